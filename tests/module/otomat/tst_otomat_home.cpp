// The remote vend: which path a machine takes, what a shelf sends, the monthly chart, and the
// home page over the stand-in as reception uses it.

#include "module/otomat/model/vend_rules.h"

#include <QJsonArray>
#include <QTest>

using namespace otomat;

namespace {

core::ServerRecord record(const QJsonObject &fields)
{
    return core::ServerRecord(QStringLiteral("OtomatRaf"), fields);
}

} // namespace

class TestOtomatHome : public QObject
{
    Q_OBJECT

private slots:
    void vendPath_data()
    {
        QTest::addColumn<QJsonValue>("connection");
        QTest::addColumn<bool>("mdb");
        QTest::newRow("mdb") << QJsonValue("mdb") << true;
        QTest::newRow("MDB in capitals") << QJsonValue("MDB") << false;
        QTest::newRow("serial") << QJsonValue("serial") << false;
        QTest::newRow("none") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void vendPath()
    {
        QFETCH(QJsonValue, connection);
        QFETCH(bool, mdb);
        QJsonObject fields{{"objectId", "m1"}};
        if (!connection.isUndefined())
            fields.insert("connectionType", connection);
        QCOMPARE(vendPathOf(core::ServerRecord("Otomat", fields)) == VendPath::mdb, mdb);
    }

    void motorId_data()
    {
        QTest::addColumn<QJsonObject>("shelf");
        QTest::addColumn<QString>("motorId");
        QTest::newRow("code") << QJsonObject{{"motorKod", "K1"}, {"motor", 1}} << "K1";
        QTest::newRow("no code: the motor") << QJsonObject{{"motor", 3}} << "3";
        QTest::newRow("empty code: the motor")
            << QJsonObject{{"motorKod", ""}, {"motor", "7"}} << "7";
        QTest::newRow("null code") << QJsonObject{{"motorKod", QJsonValue()}, {"motor", 2}}
                                   << "2";
        QTest::newRow("neither") << QJsonObject{} << "";
    }
    void motorId()
    {
        QFETCH(QJsonObject, shelf);
        QFETCH(QString, motorId);
        QCOMPARE(motorIdOf(record(shelf)), motorId);
    }

    void extra_data()
    {
        QTest::addColumn<QJsonObject>("shelf");
        QTest::addColumn<int>("sugar");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QString>("extra");
        QTest::newRow("no sugar level") << QJsonObject{{"needExtra", false}} << -1 << false << "";
        QTest::newRow("needExtra missing") << QJsonObject{} << -1 << false << "";
        QTest::newRow("needExtra as text") << QJsonObject{{"needExtra", "true"}} << -1 << false
                                           << "";
        QTest::newRow("sekersiz") << QJsonObject{{"needExtra", true}} << 0 << true << "0";
        QTest::newRow("orta_seker") << QJsonObject{{"needExtra", true}} << 2 << true << "2";
        QTest::newRow("cok_seker") << QJsonObject{{"needExtra", true}} << 3 << true << "3";
    }
    void extra()
    {
        QFETCH(QJsonObject, shelf);
        QFETCH(int, sugar);
        QFETCH(bool, asks);
        QFETCH(QString, extra);
        QCOMPARE(needsSugar(record(shelf)), asks);
        QCOMPARE(extraText(sugar < 0 ? std::nullopt : std::optional<int>(sugar)), extra);
    }

    void sugarOptions()
    {
        QStringList keys;
        QList<int> levels;
        for (const SugarOption &option : kSugarOptions) {
            keys.append(QLatin1String(option.key));
            levels.append(option.level);
        }
        QCOMPARE(keys, (QStringList{"sekersiz", "az_seker", "orta_seker", "cok_seker"}));
        QCOMPARE(levels, (QList<int>{0, 1, 2, 3}));
    }

    void chart_data()
    {
        QTest::addColumn<QJsonArray>("entries");
        QTest::addColumn<QList<QDate>>("months");
        QTest::addColumn<QList<double>>("totals");
        QTest::addColumn<double>("interval");
        QTest::newRow("no entries") << QJsonArray() << QList<QDate>() << QList<double>() << 20.0;
        QTest::newRow("all 0")
            << QJsonArray{QJsonObject{{"ay", "2026-11"}, {"toplam_tutar", 0}},
                          QJsonObject{{"ay", "2026-12"}, {"toplam_tutar", "0"}}}
            << QList<QDate>{QDate(2026, 11, 1), QDate(2026, 12, 1)} << QList<double>{0, 0}
            << 10.0;
        QTest::newRow("bare year skipped, text and missing totals")
            << QJsonArray{QJsonObject{{"ay", "2026"}, {"toplam_tutar", 900}},
                          QJsonObject{{"ay", "2026-3"}, {"toplam_tutar", "101.5"}},
                          QJsonObject{{"ay", "2026-04"}},
                          QJsonObject{{"ay", "2026-05"}, {"toplam_tutar", "yok"}},
                          QJsonObject{{"toplam_tutar", 5}}}
            << QList<QDate>{QDate(2026, 3, 1), QDate(2026, 4, 1), QDate(2026, 5, 1)}
            << QList<double>{101.5, 0, 0} << 21.0;
        QTest::newRow("a month that is not one")
            << QJsonArray{QJsonObject{{"ay", "2026-13"}, {"toplam_tutar", 50}},
                          QJsonObject{{"ay", "2026-02"}, {"toplam_tutar", 50}}}
            << QList<QDate>{QDate(2026, 2, 1)} << QList<double>{50} << 10.0;
    }
    void chart()
    {
        QFETCH(QJsonArray, entries);
        QFETCH(QList<QDate>, months);
        QFETCH(QList<double>, totals);
        QFETCH(double, interval);
        const SalesChart chart = salesChart(entries);
        QCOMPARE(chart.months, months);
        QCOMPARE(chart.totals, totals);
        QCOMPARE(chart.interval, interval);
    }

    // v3 machines first, then v1, each marked with its generation and labelled by its own field.
    void homeReply()
    {
        const QJsonObject reply{
            {"v1Otomatlar", QJsonArray{QJsonObject{{"__className", "OtomatV1"},
                                                   {"objectId", "old"},
                                                   {"nameSurname", "Eski"},
                                                   {"name", "yanlış"}}}},
            {"v3Otomatlar", QJsonArray{QJsonObject{{"__className", "Otomat"},
                                                   {"objectId", "new"},
                                                   {"name", "Yeni"}},
                                       QJsonObject{{"__className", "Otomat"}, {"objectId", "x"}}}}};
        const QList<HomeMachine> machines = homeMachines(reply);
        QCOMPARE(machines.size(), 3);
        QCOMPARE(machines[0].record.objectId(), QStringLiteral("new"));
        QCOMPARE(machines[0].label, QStringLiteral("Yeni"));
        QCOMPARE(machines[0].record.get("ver").toString(), QStringLiteral("v3"));
        QVERIFY(!machines[0].isV1);
        QCOMPARE(machines[1].label, QString());
        QCOMPARE(machines[2].label, QStringLiteral("Eski"));
        QVERIFY(machines[2].isV1);
        QCOMPARE(machines[2].record.get("ver").toString(), QStringLiteral("v1"));
        QVERIFY(homeMachines({}).isEmpty());
    }
};

QTEST_MAIN(TestOtomatHome)
#include "tst_otomat_home.moc"
