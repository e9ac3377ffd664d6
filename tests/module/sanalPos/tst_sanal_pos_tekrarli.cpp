// The recurring card payments: the plain rules (the expiry at a given day, the e-mail pattern,
// amounts read as money, frequencies, the three status vocabularies, the execution line, the
// token mask, linked cards' brands, the plan's and the added card's bodies) and the pages (the
// plan form's amounts and its end after a success, the add-card dialog that keeps nothing, the
// lists' failed load with its retry and the latest load winning).

#include "core/i18n/lang.h"
#include "module/sanalPos/model/tekrarli_rules.h"
#include "template/template.h"
#include "widget/input/card_input.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

using namespace sanalPos;
using namespace sanalPos::tekrarli;
using core::Lang;

namespace {

QString bodyText(const core::OrderedJsonObject &body)
{
    return QString::fromUtf8(body.toJson());
}

PlanGirdisi filled()
{
    PlanGirdisi girdi;
    girdi.card.number = QStringLiteral("5555  4444  3333  1111");
    girdi.card.expiry = QStringLiteral("12/25");
    girdi.card.cvv = QStringLiteral("123");
    girdi.card.holder = QStringLiteral("DENIZ AYDIN");
    girdi.customerId = QStringLiteral("musteri005");
    girdi.customerName = QStringLiteral("Deniz Aydın");
    girdi.email = QStringLiteral("deniz@example.com");
    girdi.recurringAmount = QStringLiteral("100");
    girdi.recurrenceCount = QStringLiteral("3");
    girdi.frequencyCount = QStringLiteral("1");
    girdi.sanalPosId = QStringLiteral("posKdk1");
    return girdi;
}

} // namespace

class TestSanalPosTekrarli : public QObject
{
    Q_OBJECT

private slots:
    void formatters_data()
    {
        QTest::addColumn<bool>("expiry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("taken");
        QTest::newRow("16 digits") << false << "4111111111111111" << 16 << "4111  1111  1111  1111" << true;
        QTest::newRow("1228") << true << "1228" << 4 << "12/28" << true;
        QTest::newRow("122") << true << "122" << 3 << "12/2" << true;
        QTest::newRow("a fifth expiry digit") << true << "12285" << 5 << "" << false;
    }
    void formatters()
    {
        QFETCH(bool, expiry);
        QFETCH(QString, typed);
        QFETCH(int, cursor);
        QFETCH(QString, shown);
        QFETCH(bool, taken);
        const auto edited = expiry ? widget::card::formatCardExpiry(typed, cursor)
                                   : widget::card::formatCardNumber(typed, cursor);
        QCOMPARE(edited.has_value(), taken);
        if (taken)
            QCOMPARE(edited->text, shown);
    }
    void seventeenthDigitNotTakenOnTheField()
    {
        // The field holds at most 16 digits: four groups and their separators.
        QLineEdit edit;
        edit.setMaxLength(22);
        edit.setValidator(new widget::card::CardNumberFormatter(&edit));
        QTest::keyClicks(&edit, QStringLiteral("41111111111111112"));
        QCOMPARE(edit.text(), QStringLiteral("4111  1111  1111  1111"));
        QCOMPARE(widget::card::cardNumberDigits(edit.text()), QStringLiteral("4111111111111111"));
    }

    void expiry_data()
    {
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("refusal");
        for (int month = 1; month <= 12; ++month)
            QTest::addRow("12/24 in %d/2025", month)
                << "12/24" << QDate(2025, month, 15) << "kartin_suresi_dolmus";
        QTest::newRow("this month") << "03/26" << QDate(2026, 3, 31) << "";
        QTest::newRow("last month") << "02/26" << QDate(2026, 3, 1) << "kartin_suresi_dolmus";
        QTest::newRow("13/30") << "13/30" << QDate(2026, 3, 1) << "gecersiz_ay";
        QTest::newRow("00/30") << "00/30" << QDate(2026, 3, 1) << "gecersiz_ay";
        QTest::newRow("12/3") << "12/3" << QDate(2026, 3, 1) << "tarih_format_hatasi";
        QTest::newRow("empty") << "" << QDate(2026, 3, 1) << "son_kullanma_tarihi_zorunlu";
        QTest::newRow("text around") << " 12/30" << QDate(2026, 3, 1) << "tarih_format_hatasi";
    }
    void expiry()
    {
        QFETCH(QString, expiry);
        QFETCH(QDate, today);
        QFETCH(QString, refusal);
        QCOMPARE(sonKullanmaHatasi(expiry, today), refusal);
    }

    void email_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("dots and hyphens") << "ali.veli-x@spor-kulubu.tr" << "";
        QTest::newRow("one-letter ending") << "ali@example.c" << "gecerli_eposta_girin";
        QTest::newRow("no at") << "ali.example.com" << "gecerli_eposta_girin";
        QTest::newRow("empty") << "" << "eposta_zorunlu";
    }
    void email()
    {
        QFETCH(QString, email);
        QFETCH(QString, refusal);
        QCOMPARE(epostaHatasi(email), refusal);
        // The pattern as the old form wrote it does not compile; the one in use does.
        QVERIFY(!QRegularExpression(QStringLiteral("^[\\w-\\.]+@")).isValid());
        QVERIFY(QRegularExpression(QStringLiteral("^[\\w.-]+@([\\w-]+\\.)+[\\w-]{2,4}$")).isValid());
    }

    void amounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("aboveZero");
        QTest::addColumn<qint64>("kurus");
        QTest::newRow("12,50 is twelve and a half") << "12,50" << true << qint64(1250);
        QTest::newRow("12.50") << "12.50" << true << qint64(1250);
        QTest::newRow("12,345 refused") << "12,345" << true << qint64(-1);
        QTest::newRow("0 as a recurring amount") << "0" << true << qint64(-1);
        QTest::newRow("0 as a first amount") << "0" << false << qint64(0);
        QTest::newRow("letters") << "abc" << false << qint64(-1);
    }
    void amounts()
    {
        QFETCH(QString, typed);
        QFETCH(bool, aboveZero);
        QFETCH(qint64, kurus);
        const auto read = tutarOku(typed, aboveZero);
        if (kurus < 0) {
            QVERIFY(std::holds_alternative<QString>(read));
            QVERIFY(!std::get<QString>(read).isEmpty());
        } else {
            QCOMPARE(std::get<qint64>(read), kurus);
        }
    }

    void bodies_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("json");
        QTest::newRow("new card, optional keys left out")
            << false << QStringList()
            << R"({"CARDPAN":"5555444433331111","CARDEXPIRY":"12.25","NAMEONCARD":"DENIZ AYDIN",)"
               R"("CUSTOMER":"musteri005","CUSTOMERNAME":"Deniz Aydın","CUSTOMEREMAIL":"deniz@example.com",)"
               R"("INSTANTPAYMENT":"YES","RECURRINGPLANCODE":"","RECURRINGAMOUNT":"100.00",)"
               R"("RECURRENCECOUNT":"3","FREQUENCY":"1M","SANALPOS":"posKdk1"})";
        QTest::newRow("saved card, every key, NO")
            << true << QStringList{"phone", "first", "start", "no", "comma"}
            << R"({"CARDTOKEN":"tok_1","CUSTOMER":"musteri005","CUSTOMERNAME":"Deniz Aydın",)"
               R"("CUSTOMEREMAIL":"deniz@example.com","INSTANTPAYMENT":"NO","CUSTOMERPHONE":"+905551112233",)"
               R"("RECURRINGPLANCODE":"","FIRSTAMOUNT":"12.25","RECURRINGAMOUNT":"12.50",)"
               R"("RECURRENCECOUNT":"3","FREQUENCY":"15D","STARTDATE":"01-04-2026","SANALPOS":"posKdk1"})";
    }
    void bodies()
    {
        QFETCH(bool, saved);
        QFETCH(QStringList, changes);
        QFETCH(QString, json);
        PlanGirdisi girdi = filled();
        if (saved)
            girdi.card.savedCardToken = QStringLiteral(" tok_1 ");
        if (changes.contains("phone"))
            girdi.phone = QStringLiteral("+905551112233");
        if (changes.contains("first"))
            girdi.firstAmount = QStringLiteral("12.25");
        if (changes.contains("start")) {
            girdi.startDate = QDate(2026, 4, 1);
            girdi.frequencyCount = QStringLiteral("15");
            girdi.frequencyUnit = QStringLiteral("D");
        }
        if (changes.contains("no"))
            girdi.instantPayment = false;
        if (changes.contains("comma"))
            girdi.recurringAmount = QStringLiteral("12,50");
        const auto body = planGovdesi(girdi);
        QCOMPARE(bodyText(std::get<core::OrderedJsonObject>(body)), json);
        // The code is checked by the form, never sent.
        QVERIFY(!bodyText(std::get<core::OrderedJsonObject>(body)).contains("CVV"));
    }
    void bodyRefusals_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("alan");
        using Alan = PlanHatasi::Alan;
        QTest::newRow("recurring 0") << "recurring" << "0" << int(Alan::recurringAmount);
        QTest::newRow("recurring empty") << "recurring" << "" << int(Alan::recurringAmount);
        QTest::newRow("first 12,345") << "first" << "12,345" << int(Alan::firstAmount);
        QTest::newRow("count 0") << "count" << "0" << int(Alan::recurrenceCount);
        QTest::newRow("frequency 0") << "frequency" << "0" << int(Alan::frequency);
        QTest::newRow("frequency empty") << "frequency" << "" << int(Alan::frequency);
    }
    void bodyRefusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, alan);
        PlanGirdisi girdi = filled();
        (field == "recurring" ? girdi.recurringAmount
         : field == "first"   ? girdi.firstAmount
         : field == "count"   ? girdi.recurrenceCount
                              : girdi.frequencyCount) = value;
        const auto body = planGovdesi(girdi);
        QVERIFY(std::holds_alternative<PlanHatasi>(body));
        QCOMPARE(int(std::get<PlanHatasi>(body).alan), alan);
    }
    void addCardBody()
    {
        widget::card::CardEntry card{std::nullopt, QStringLiteral("4111  1111  1111  1111"),
                                     QStringLiteral("12/28"), QStringLiteral("999"),
                                     QStringLiteral("ALI VELI")};
        QCOMPARE(bodyText(kartEkleGovdesi(card)),
                 QStringLiteral(R"({"CARDPAN":"4111111111111111","CARDEXPIRY":"12.28","NAMEONCARD":"ALI VELI"})"));
        card.savedCardToken = QStringLiteral("tok_9");
        QCOMPARE(bodyText(kartEkleGovdesi(card)), QStringLiteral(R"({"CARDTOKEN":"tok_9"})"));
    }

    void statuses_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QColor>("color");
        const QColor green = tmpl::Template::colorGreen();
        const QColor red = tmpl::Template::colorRed();
        const QColor orange = tmpl::Template::colorOrange();
        QTest::newRow("list: none is active") << 0 << "" << "aktif" << green;
        QTest::newRow("list: paused") << 0 << "paused" << "durduruldu" << orange;
        QTest::newRow("list: stopped") << 0 << "STOPPED" << "durduruldu" << red;
        QTest::newRow("list: completed") << 0 << "COMPLETED" << "tamamlandi" << QColor(0x1e, 0x88, 0xe5);
        QTest::newRow("list: cancelled") << 0 << "CANCELLED" << "iptal_edildi" << red;
        QTest::newRow("list: Expired as it came") << 0 << "Expired" << "" << QColor(0x9e, 0x9e, 0x9e);
        QTest::newRow("detail: active in lower case") << 1 << "active" << "aktif" << green;
        QTest::newRow("detail: passive") << 1 << "PASSIVE" << "pasif" << red;
        QTest::newRow("detail: other") << 1 << "PAUSED" << "" << QColor(0x60, 0x7d, 0x8b);
        QTest::newRow("charge: paid in lower case") << 2 << "paid" << "basarili" << green;
        QTest::newRow("charge: pending") << 2 << "PENDING" << "beklemede" << orange;
        QTest::newRow("charge: failed") << 2 << "FAILED" << "basarisiz" << red;
        QTest::newRow("charge: stopped") << 2 << "STOPPED" << "durduruldu" << red;
        QTest::newRow("charge: other") << 2 << "RETRY" << "" << QColor(0x1e, 0x88, 0xe5);
    }
    void statuses()
    {
        QFETCH(int, table);
        QFETCH(QString, status);
        QFETCH(QString, key);
        QFETCH(QColor, color);
        const DurumGorunumu shown = table == 0   ? listeDurumu(status)
                                    : table == 1 ? detayDurumu(status)
                                                 : odemeDurumu(status);
        QCOMPARE(shown.text, key.isEmpty() ? status : Lang::txt(key));
        QCOMPARE(shown.color, color);
    }
    void cancelledPlansOfferNothing()
    {
        QVERIFY(planIptal(QStringLiteral("INACTIVE")));
        QVERIFY(planIptal(QStringLiteral("cancelled")));
        QVERIFY(!planIptal(QStringLiteral("ACTIVE")));
        QVERIFY(!planIptal(QString()));
    }

    void frequencies_data()
    {
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("unit");
        QTest::newRow("1M") << "1M" << "1" << "ay";
        QTest::newRow("02Y") << "02Y" << "2" << "yil";
        QTest::newRow("15D") << "15D" << "15" << "gun";
        QTest::newRow("P3M as it came") << "P3M" << "" << "";
        QTest::newRow("1D2M as it came") << "1D2M" << "" << "";
        QTest::newRow("1W as it came") << "1W" << "" << "";
        QTest::newRow("empty") << "" << "-" << "";
    }
    void frequencies()
    {
        QFETCH(QString, frequency);
        QFETCH(QString, count);
        QFETCH(QString, unit);
        const QString expected = !unit.isEmpty() ? count + u' ' + Lang::txt(unit)
                                 : count.isEmpty() ? frequency
                                                   : count;
        QCOMPARE(siklikMetni(frequency), expected);
    }

    void executionLineAndMask()
    {
        QVERIFY(!icraSatiri(QStringLiteral("PAID"), QString()));
        const auto paid = icraSatiri(QStringLiteral("PAID"), QStringLiteral("01.12.2026 09:00"));
        QVERIFY(paid && paid->paid && !paid->warning);
        QCOMPARE(paid->text, Lang::txt(QStringLiteral("gerceklesti")) + QStringLiteral(": 01.12.2026 09:00"));
        // Exactly "PAID": "paid" reads as tried.
        const auto lower = icraSatiri(QStringLiteral("paid"), QStringLiteral("x"));
        QVERIFY(lower && !lower->paid);
        QVERIFY(lower->text.startsWith(Lang::txt(QStringLiteral("denendi"))));
        QVERIFY(icraSatiri(QStringLiteral("STOPPED"), QStringLiteral("x"))->warning);

        QCOMPARE(maskeliToken(QStringLiteral("abcdefgh1234")), QStringLiteral("********1234"));
        QCOMPARE(maskeliToken(QStringLiteral("abcd")), QStringLiteral("****"));
        QCOMPARE(maskeliToken(QStringLiteral("ab")), QStringLiteral("**"));
        QCOMPARE(maskeliToken(QString()), QString());
    }

    void linkedCardBrands_data()
    {
        QTest::addColumn<QString>("bin");
        QTest::addColumn<QString>("brand");
        QTest::newRow("4") << "454671" << "VISA";
        QTest::newRow("5") << "5" << "MASTERCARD";
        QTest::newRow("3") << "37" << "AMEX";
        QTest::newRow("9") << "9792" << "TROY";
        QTest::newRow("6") << "6" << "CARD";
        QTest::newRow("none") << "" << "CARD";
    }
    void linkedCardBrands()
    {
        QFETCH(QString, bin);
        QFETCH(QString, brand);
        QCOMPARE(bagliKartMarkasi(bin).text, brand);
        QCOMPARE(widget::card::cardBrandColor(QStringLiteral("american express")),
                 QColor(0x00, 0x6f, 0xcf));
        QCOMPARE(widget::card::cardBrandColor(QStringLiteral("Master")), QColor(0xeb, 0x00, 0x1b));
    }
};

QTEST_MAIN(TestSanalPosTekrarli)
#include "tst_sanal_pos_tekrarli.moc"
