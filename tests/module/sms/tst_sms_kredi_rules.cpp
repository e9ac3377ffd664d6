// The SMS credit as the credit page reads it: the level table around 100, 500 and 1000, the
// gauge's whole percentage, the per-day, per-week and per-month figures, the Turkish grouping,
// and the reading of a reply (the first known key, whole-valued numbers only; anything else is
// no credit, never 0).

#include "module/sms/api/sv_sms_api.h"
#include "module/sms/model/kredi_rules.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <optional>

using sms::KrediLevel;

// Both types travel through the test data tables, whose columns Qt Test stores by meta-type, so
// they are declared here for addColumn and QFETCH.
Q_DECLARE_METATYPE(KrediLevel)
Q_DECLARE_METATYPE(std::optional<qint64>)

class TestSmsKrediRules : public QObject
{
    Q_OBJECT

private slots:
    // The rows sit on both sides of each threshold, because the lower bounds are exclusive: 1001
    // is good but 1000 is already low. The percentage is the share of a 5000 scale, so 1001 gives
    // 20.02 and shows 20.
    void levels_data()
    {
        QTest::addColumn<qint64>("kredi");
        QTest::addColumn<KrediLevel>("level");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("percent");
        QTest::newRow("1001") << qint64(1001) << KrediLevel::good
                              << QStringLiteral("kredi_durumu_iyi") << 20;
        QTest::newRow("1000") << qint64(1000) << KrediLevel::low
                              << QStringLiteral("kredi_durumu_dikkat") << 20;
        QTest::newRow("501") << qint64(501) << KrediLevel::low
                             << QStringLiteral("kredi_durumu_dikkat") << 10;
        QTest::newRow("500") << qint64(500) << KrediLevel::critical
                             << QStringLiteral("kredi_durumu_kritik") << 10;
        QTest::newRow("101") << qint64(101) << KrediLevel::critical
                             << QStringLiteral("kredi_durumu_kritik") << 2;
        // Critical and empty share one status key, so the text alone cannot tell 101 from 100;
        // only the level column does.
        QTest::newRow("100") << qint64(100) << KrediLevel::empty
                             << QStringLiteral("kredi_durumu_kritik") << 2;
        QTest::newRow("0") << qint64(0) << KrediLevel::empty
                           << QStringLiteral("kredi_durumu_kritik") << 0;
        // A negative credit is held at 0 percent instead of giving a negative gauge.
        QTest::newRow("negative") << qint64(-20) << KrediLevel::empty
                                  << QStringLiteral("kredi_durumu_kritik") << 0;
        // 2499 of 5000 is 49.98 percent. Rounding would show 50, so this row proves the fraction
        // is dropped.
        QTest::newRow("2499, fraction cut off")
            << qint64(2499) << KrediLevel::good << QStringLiteral("kredi_durumu_iyi") << 49;
        QTest::newRow("5000 full")
            << qint64(5000) << KrediLevel::good << QStringLiteral("kredi_durumu_iyi") << 100;
        // 80000 would be 1600 percent; the gauge stops at 100.
        QTest::newRow("above the scale")
            << qint64(80000) << KrediLevel::good << QStringLiteral("kredi_durumu_iyi") << 100;
    }
    void levels()
    {
        QFETCH(qint64, kredi);
        QFETCH(KrediLevel, level);
        QFETCH(QString, status);
        QFETCH(int, percent);
        QCOMPARE(sms::krediLevel(kredi), level);
        QCOMPARE(sms::krediDurumKey(level), status);
        QCOMPARE(sms::krediPercent(kredi), percent);
        // The bounds matter for -20 and 80000, where an unclamped share of 5000 would be -0.004
        // and 16.
        QVERIFY(sms::krediRatio(kredi) >= 0 && sms::krediRatio(kredi) <= 1);
    }

    // The figures are rounded, not cut: 45 / 30 = 1.5 gives 2, and 45 / 4 = 11.25 gives 11.
    void perPeriod_data()
    {
        QTest::addColumn<qint64>("kredi");
        QTest::addColumn<qint64>("daily");
        QTest::addColumn<qint64>("weekly");
        QTest::newRow("45") << qint64(45) << qint64(2) << qint64(11);
        QTest::newRow("15, half rounds up") << qint64(15) << qint64(1) << qint64(4);
        // 14 / 30 is about 0.47 and falls to 0, while 14 / 4 = 3.5 rises to 4.
        QTest::newRow("14") << qint64(14) << qint64(0) << qint64(4);
        QTest::newRow("0") << qint64(0) << qint64(0) << qint64(0);
        // -45 / 30 = -1.5 must give -2; rounding halves upwards would give -1.
        QTest::newRow("-45, away from zero") << qint64(-45) << qint64(-2) << qint64(-11);
    }
    void perPeriod()
    {
        QFETCH(qint64, kredi);
        QFETCH(qint64, daily);
        QFETCH(qint64, weekly);
        // The second argument is the divisor: 30 for a day's share, 4 for a week's.
        QCOMPARE(sms::krediPer(kredi, 30), daily);
        QCOMPARE(sms::krediPer(kredi, 4), weekly);
    }

    void grouping()
    {
        // No locale is set before this call, so the dots are expected under whatever default the
        // run starts with.
        QCOMPARE(sms::formattedKredi(1234567), QStringLiteral("1.234.567"));
        QCOMPARE(sms::formattedKredi(999), QStringLiteral("999"));
    }

    void reading_data()
    {
        QTest::addColumn<QJsonValue>("result");
        QTest::addColumn<std::optional<qint64>>("kredi");
        // QJsonObject keeps its keys sorted, not in the order listed here, so a row with several
        // keys tests the reader's own order of preference.
        const auto map = [](std::initializer_list<std::pair<QString, QJsonValue>> pairs) {
            QJsonObject object;
            for (const auto &[key, value] : pairs)
                object.insert(key, value);
            return QJsonValue(object);
        };
        using Kredi = std::optional<qint64>;
        QTest::newRow("kredi as a number") << map({{"kredi", 1200}}) << Kredi(1200);
        QTest::newRow("a whole-valued real") << map({{"kredi", 250.0}}) << Kredi(250);
        QTest::newRow("kalanKredi as a text, kredi absent")
            << map({{"kalanKredi", QStringLiteral("750")}}) << Kredi(750);
        // A null counts as absent, so the reading goes on to "credit".
        QTest::newRow("kredi null: the next key")
            << map({{"kredi", QJsonValue::Null}, {"credit", 42}}) << Kredi(42);
        // By sorted keys "credit" would come first and give 1; the expected 3 shows that
        // "kalan_kredi" ranks above both others.
        QTest::newRow("the first present key wins")
            << map({{"credit", 1}, {"smsKredi", 2}, {"kalan_kredi", 3}}) << Kredi(3);
        QTest::newRow("kullanımHakkı") << map({{QStringLiteral("kullanımHakkı"), 9}}) << Kredi(9);
        QTest::newRow("a text with blanks")
            << map({{"balance", QStringLiteral(" 88 ")}}) << Kredi(88);
        QTest::newRow("no known key") << map({{"redSmsKod", QStringLiteral("IPTAL")}}) << Kredi();
        QTest::newRow("empty map") << map({}) << Kredi();
        // 250.5 is neither rounded nor cut, while the real 250.0 above is accepted.
        QTest::newRow("a fraction") << map({{"kredi", 250.5}}) << Kredi();
        // A flag must not turn into a credit of 1.
        QTest::newRow("a flag") << map({{"kredi", true}}) << Kredi();
        QTest::newRow("a text that is no number")
            << map({{"kredi", QStringLiteral("çok")}}) << Kredi();
        // Texts are read more strictly than numbers: the text "250.0" is refused although the
        // number 250.0 passes.
        QTest::newRow("a text with a fraction")
            << map({{"kredi", QStringLiteral("250.0")}}) << Kredi();
        QTest::newRow("a list") << map({{"kredi", QJsonArray{1}}}) << Kredi();
        QTest::newRow("a bare number") << QJsonValue(300) << Kredi(300);
        QTest::newRow("a bare text") << QJsonValue(QStringLiteral("301")) << Kredi(301);
        QTest::newRow("a bare flag") << QJsonValue(false) << Kredi();
        // 1e300 lies far beyond the qint64 limit of about 9.2e18, and converting such a double is
        // undefined in C++, so it must be turned down before the cast.
        QTest::newRow("too large to be exact") << map({{"kredi", 1e300}}) << Kredi();
    }
    void reading()
    {
        QFETCH(QJsonValue, result);
        QFETCH(std::optional<qint64>, kredi);
        // Comparing the optionals themselves keeps "no credit" apart from a credit of 0.
        QCOMPARE(sms::SvSmsApi::krediOf(result), kredi);
    }
};

// The rules need no window, so a plain QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestSmsKrediRules)
#include "tst_sms_kredi_rules.moc"
