// The order list: status and department labels and their colours, the money text, the summary
// over the page shown, the printed row in local time; and over the stand-in, the list of the
// demo club's orders with its department filter and its printout.

#include "core/i18n/lang.h"
#include "module/muhasebe/model/fis_fatura_item.h"
#include "module/muhasebe/muhasebe_module.h"
#include "module/muhasebe/view/siparis/siparis_raporu.h"
#include "report/notifier/report_notifier.h"
#include "support/language_scope.h"
#include "support/report_window.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"

#include <QJsonArray>
#include <QTest>

using namespace muhasebe;
namespace sr = muhasebe::siparis_raporu;
using testsupport::SignedInApp;
using testsupport::Staff;

// Qt Test calls these slots in order, and a slot ending in _data feeds rows to the slot of the
// same name. Apart from listOverTheServer() they call the sr:: functions on hand-built JSON and
// need neither a window nor a server.
class TestSiparisRaporu : public QObject
{
    Q_OBJECT

private slots:
    // The rows fix the order of precedence: cancel wins over closed, closed wins over the
    // remainder, and only then does the remainder decide. An order closed with 10 still due is
    // therefore "kapali", not "acik".
    void statuses_data()
    {
        QTest::addColumn<QJsonObject>("order");
        QTest::addColumn<QString>("key");
        QTest::newRow("cancelled and closed")
            << QJsonObject{{"cancel", true}, {"closed", true}} << "iptal_edildi";
        QTest::newRow("closed") << QJsonObject{{"closed", true}, {"remainder", 10}} << "kapali";
        // An overpaid order (-5) and one without the field both count as paid, so the test for
        // open is "greater than zero", not "different from zero".
        QTest::newRow("negative remainder") << QJsonObject{{"remainder", -5}} << "odendi";
        QTest::newRow("no remainder") << QJsonObject{} << "odendi";
        // One kuruş still due is enough to keep an order open.
        QTest::newRow("open") << QJsonObject{{"remainder", 0.01}} << "acik";
    }
    void statuses()
    {
        QFETCH(QJsonObject, order);
        QFETCH(QString, key);
        QCOMPARE(sr::statusKey(order), key);
    }

    // A known type is matched whatever its case, as "GYMPACK" shows. An unknown type is shown as
    // it came, and a missing one gets the translated word for unknown; both share the same
    // fallback blue.
    void departments_data()
    {
        QTest::addColumn<QJsonObject>("order");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("GYMPACK") << QJsonObject{{"type", "GYMPACK"}} << "Gym Paketi"
                                 << QColor(0xFF, 0x98, 0x00);
        QTest::newRow("restaurant")
            << QJsonObject{{"type", "restaurant"}} << "Restaurant" << QColor(0x4C, 0xAF, 0x50);
        QTest::newRow("another") << QJsonObject{{"type", "market"}} << "market"
                                 << QColor(0x21, 0x96, 0xF3);
        QTest::newRow("missing") << QJsonObject{} << core::Lang::txt("bilinmiyor")
                                 << QColor(0x21, 0x96, 0xF3);
    }
    void departments()
    {
        QFETCH(QJsonObject, order);
        QFETCH(QString, label);
        QFETCH(QColor, colour);
        QCOMPARE(sr::departmentLabel(order), label);
        // The colour is looked up from the label shown, not from the order's type, so a change to
        // a label's text has to stay in step with departmentColor().
        QCOMPARE(sr::departmentColor(label), colour);
    }

    // Status and department values are shown through the module's tables, and their colours
    // hold in another language. Regression: the status colours compared the Turkish words, so
    // in Arabic every status was grey.
    void valuesInArabic()
    {
        // Has to outlive the checks below, since the labels and the colours are both worked out in
        // the language set here.
        testsupport::LanguageScope arabic(QStringLiteral("ar"));
        const QString gym = sr::departmentLabel(QJsonObject{{"type", "GYM"}});
        QCOMPARE(gym, core::Lang::txt(QStringLiteral("siparis_departmani_gym")));
        // Shows that the Arabic label really differs from the Latin one. Without it the colour
        // check on the next line could pass on an untranslated word.
        QVERIFY(gym != QStringLiteral("Gym"));
        QCOMPARE(sr::departmentColor(gym), QColor(0xFF, 0x98, 0x00));
        QCOMPARE(sr::departmentColor(sr::departmentLabel(QJsonObject{{"type", "restaurant"}})),
                 QColor(0x4C, 0xAF, 0x50));
        QCOMPARE(sr::departmentLabel(QJsonObject{{"type", "market"}}), QStringLiteral("market"));
        // Takes the status text from cell 4 of the printed row and asks for its colour, so the
        // colour is found from the translated word, just as a reader of the list sees it.
        const auto statusOf = [](const QJsonObject &order) {
            return sr::statusColor(sr::printRow(order).at(4));
        };
        QCOMPARE(statusOf({{"cancel", true}}), QColor(0xF4, 0x43, 0x36));
        QCOMPARE(statusOf({{"closed", true}}), QColor(0x4C, 0xAF, 0x50));
        QCOMPARE(statusOf({{"remainder", 0}}), QColor(0x21, 0x96, 0xF3));
        QCOMPARE(statusOf({{"remainder", 5}}), QColor(0xFF, 0x98, 0x00));
        // The tables are read by position: index 1 maps department values to catalogue keys, and
        // index 2 begins with "gym". Reordering them in valueKeyTables() breaks these checks.
        // "GymPack" in mixed case must still find its lower-case key.
        const QList<core::ValueKeys> tables = MuhasebeModule().valueKeyTables();
        QCOMPARE(tables.size(), 3);
        QCOMPARE(tables[1].keyOf(QStringLiteral("GymPack")),
                 QStringLiteral("siparis_departmani_gympack"));
        QCOMPARE(tables[2].keys.first().first, QStringLiteral("gym"));
    }

    // The summary counts a cancelled and closed order as closed, while its status line says
    // cancelled; a missing amount adds nothing and reads "0,00 ₺".
    void summaryOverThePage()
    {
        // A null value stands for an absent amount. The next line shows the Turkish form, with a
        // dot between thousands and a comma before two decimals.
        QCOMPARE(sr::moneyText(QJsonValue()), QStringLiteral("0,00 ₺"));
        QCOMPARE(sr::moneyText(1234.5), QStringLiteral("1.234,50 ₺"));
        // Each order lands in one counter: the first is closed although also cancelled, the second
        // open, the third cancelled. The total is 100 + 50 + nothing = 150,00, held as 15000
        // kuruş.
        const sr::Summary summary = sr::summarize(
            {QJsonObject{{"cancel", true}, {"closed", true}, {"type", "gym"}, {"orderTotal", 100}},
             QJsonObject{{"type", "gym"}, {"orderTotal", 50}, {"paidTotal", 20}, {"remainder", 30}},
             QJsonObject{{"cancel", true}, {"type", "market"}}});
        QCOMPARE(summary.count, 3);
        QCOMPARE(summary.closed, 1);
        QCOMPARE(summary.cancelled, 1);
        QCOMPARE(summary.open, 1);
        QCOMPARE(summary.totalKurus, 15000);
        QCOMPARE(summary.byDepartment.first(), qMakePair(QStringLiteral("Gym"), 2));
        // byStatus follows the status line instead of the counters, so the first and third orders
        // are both cancelled here and give 2, while summary.cancelled is 1.
        QCOMPARE(summary.byStatus.first().first, core::Lang::txt("iptal_edildi"));
        QCOMPARE(summary.byStatus.first().second, 2);
        QCOMPARE(summary.amountByDepartment.first().second, qint64(15000));
    }

    // Regression: the printout wrote "createdAt" in the zone its text gave, the screen in local
    // time; both are local now. A short key prints whole.
    void printedRowInLocalTime()
    {
        // Late evening in UTC, so that a zone ahead of it also changes the day: at UTC+3 the cell
        // reads "02.12.2026 01:30".
        const QString utc = QStringLiteral("2026-12-01T22:30:00.000Z");
        const QStringList row = sr::printRow({{"objectId", "abcdefghijk"},
                                              {"orderKey", "K12"},
                                              {"createdAt", utc},
                                              {"type", "gym"}});
        // The eleven characters of the object id are cut to the first eight; the order key beside
        // it is left whole.
        QCOMPARE(row.at(0), QStringLiteral("abcdefgh"));
        QCOMPARE(row.at(1), QStringLiteral("K12"));
        QCOMPARE(row.at(2), QStringLiteral("-"));
        QCOMPARE(row.at(8), QDateTime::fromString(utc, Qt::ISODateWithMs)
                                .toLocalTime()
                                .toString(QStringLiteral("dd.MM.yyyy HH:mm")));
        // An empty order still yields a full row, with a dash where the date would be.
        QCOMPARE(sr::printRow({}).at(8), QStringLiteral("-"));
    }

    // Books one sale per department through a client of its own, then opens the page and checks
    // that the list holds the gym sale and that the filter leaves gym orders.
    void listOverTheServer()
    {
        std::unique_ptr<SignedInApp> app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        // Today's sale of the gym and of the shop; the list opens on today.
        testsupport::StandinClient admin;
        app->standin().signInAdmin(admin);
        QStringList made;
        for (const char *department : {"gym", "market"}) {
            FisFaturaItemModel line(FaturaType::satis, QStringLiteral("k"));
            line.adet = *Fixed4::parse(QStringLiteral("1"));
            line.fiyat = *Fixed4::parse(QStringLiteral("100"));
            line.vergi = SDropDownModel{QStringLiteral("20"), QStringLiteral("20")};
            line.model = StockSearchResultModel{QStringLiteral("Deneme"), {}};
            // Works out the line's amounts from the count, price and VAT rate set above, so it has
            // to run before toJson() writes them into the body.
            line.calculateItem();
            const QJsonObject body{
                {"branch", "subeMerkez"},
                {"cariId", "musteri003"},
                {"departman", department},
                {"documentType", "order"},
                {"doviz", "dovizTRY"},
                {"kur", "1.0000"},
                {"tarih", QDateTime::currentDateTime().toString(Qt::ISODateWithMs)},
                {"faturaNo", ""},
                {"kalemler", QJsonArray{line.toJson().toObject()}}};
            const auto saved = admin.sendNow("POST", "muhasebe/siparis/satis-kaydet", body,
                                             QByteArray("rapor-") + department);
            QCOMPARE(saved.status, 200);
            made.append(saved.json.value("result").toObject().value("objectId").toString());
        }
        SiparisRaporu page;
        page.resize(1366, 768);
        page.show();
        // The rows arrive asynchronously; reading the engine before the report has settled would
        // find an empty or half-loaded list.
        QTRY_VERIFY(testsupport::reportSettled(static_cast<QWidget *>(&page)));
        report::ReportNotifier &engine = testsupport::engineOf(static_cast<QWidget *>(&page));
        QVERIFY(!engine.error);
        QVERIFY(!engine.items.isEmpty());
        // The sale is looked up by its id, not by its place, so other orders in the list do not
        // disturb the check.
        bool seen = false;
        for (const QJsonObject &row : engine.items)
            seen = seen || row.value("objectId").toString() == made.first();
        QVERIFY(seen);
        QVERIFY(page.reportPage());
        page.setDepartment(QStringLiteral("gym"));
        QTRY_VERIFY(testsupport::reportSettled(static_cast<QWidget *>(&page)));
        for (const QJsonObject &row : testsupport::engineOf(static_cast<QWidget *>(&page)).items)
            QCOMPARE(row.value("type").toString(), QStringLiteral("gym"));
        // One request for opening and at least one more for the filter, which shows that the
        // department is asked of the server and not just applied to the rows already loaded.
        QVERIFY(app->standin().requestCount("muhasebe/siparis/liste", "GET") >= 2);
    }
};

QTEST_MAIN(TestSiparisRaporu)
#include "tst_siparis_raporu.moc"
