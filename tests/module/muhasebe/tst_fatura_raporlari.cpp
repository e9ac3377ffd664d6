// The invoice lists: zoned times shown in local time, amounts in kuruş, the status chips, the
// member tab's summary; the sales, draft and member lists against the stand-in, the member tab
// without date or branch filters.

#include "core/i18n/lang.h"
#include "module/muhasebe/muhasebe_module.h"
#include "module/muhasebe/view/report/fatura_raporlari.h"
#include "report/notifier/report_notifier.h"
#include "support/signed_in_app.h"

#include <QJsonArray>
#include <QTest>
#include <ctime>

using namespace muhasebe;
using testsupport::SignedInApp;
using testsupport::Staff;

// The first tests check the text and summary helpers on fixed values; the others open the real
// widgets. Those load their rows asynchronously, so the tests wait with the QTRY macros before
// they read a row.
class TestFaturaRaporlari : public QObject
{
    Q_OBJECT
    std::unique_ptr<SignedInApp> m_app;

private slots:
    void initTestCase()
    {
        // Three hours east of UTC all year: a zoned time must move, not stay as written.
        qputenv("TZ", "Europe/Istanbul");
        // Makes the C library read the changed TZ; setting the variable alone need not reach a
        // time zone that has already been loaded.
        tzset();
    }
    void init()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    void cleanup() { m_app.reset(); }

    void cellTexts()
    {
        // 21:30 UTC is 00:30 in Istanbul, so the date moves to the 11th as well. The next value
        // carries no zone and keeps its clock time.
        QCOMPARE(localTimeText(QJsonValue("2026-12-10T21:30:00.000Z"), "dd.MM.yyyy HH:mm"),
                 QStringLiteral("11.12.2026 00:30"));
        QCOMPARE(localTimeText(QJsonValue("2024-03-05T14:07:09"), "dd.MM.yyyy HH:mm:ss"),
                 QStringLiteral("05.03.2024 14:07:09"));
        // Text that is no date and a null value both show a dash. A null amount further down shows
        // 0,00 instead.
        QCOMPARE(localTimeText(QJsonValue("yok"), "dd.MM.yyyy"), QStringLiteral("-"));
        QCOMPARE(localTimeText(QJsonValue(), "dd.MM.yyyy"), QStringLiteral("-"));
        QCOMPARE(liraText(QJsonValue(1234567.891)), QStringLiteral("1.234.567,89 ₺"));
        // The sum is slightly above 0,3 in binary floating point, and the text must not show it.
        QCOMPARE(liraText(QJsonValue(0.1 + 0.2)), QStringLiteral("0,30 ₺"));
        QCOMPARE(liraText(QJsonValue()), QStringLiteral("0,00 ₺"));
        // An empty status reads as unknown, while a status without a known label is shown as it
        // came.
        QCOMPARE(saleStatusChip("APPROVED").label, core::Lang::txt("onaylandi"));
        QCOMPARE(saleStatusChip("").label, core::Lang::txt("bilinmiyor"));
        QCOMPARE(saleStatusChip("yeni").label, QStringLiteral("yeni"));
        QCOMPARE(memberStatusChip("PAID").label, core::Lang::txt("odendi"));
        QCOMPARE(memberStatusChip("draft").label, core::Lang::txt("taslak"));
    }

    // Rows with the same status fall into one group, in the order seen here: 100 + 50,5 = 150,50
    // paid, then 20,00 overdue, together 170,50. Without rows there are no groups.
    void memberSummary()
    {
        const QList<QJsonObject> rows{{{"status", "paid"}, {"faturaToplami", 100}},
                                      {{"status", "paid"}, {"faturaToplami", 50.5}},
                                      {{"status", "overdue"}, {"faturaToplami", 20}}};
        const MemberInvoiceSummary summary = memberInvoiceSummary(rows);
        QCOMPARE(summary.count, 3);
        QCOMPARE(summary.total.toString(), QStringLiteral("170,50"));
        QCOMPARE(summary.groups.size(), 2);
        QCOMPARE(summary.groups.at(0).label, core::Lang::txt("odendi"));
        QCOMPARE(summary.groups.at(0).count, 2);
        QCOMPARE(summary.groups.at(0).amount.toString(), QStringLiteral("150,50"));
        QCOMPARE(summary.groups.at(1).amount.toString(), QStringLiteral("20,00"));
        QVERIFY(memberInvoiceSummary({}).groups.isEmpty());
    }

    void memberTabListsTheMembersInvoices()
    {
        ProfilFaturalari tab(QJsonObject{{"objectId", "musteri004"}});
        tab.resize(1366, 768);
        tab.show();
        report::CoreAutoReportPage *page = tab.reportPage();
        QVERIFY(page);
        // Polls while the event loop runs, until the three invoices have arrived or the time limit
        // is reached.
        QTRY_COMPARE(page->engine().items.size(), 3);
        QVERIFY(page->engine().model()->disableTimeSelect);
        QVERIFY(!page->engine().model()->showBranch);
        // The loaded rows give the same group amounts as the fixed ones in memberSummary().
        const MemberInvoiceSummary summary = memberInvoiceSummary(page->engine().items);
        QCOMPARE(summary.groups.at(0).amount.toString(), QStringLiteral("150,50"));
        QCOMPARE(summary.groups.at(1).amount.toString(), QStringLiteral("20,00"));
    }

    void profileButtonOpensTheMembersTab()
    {
        const MuhasebeModule module;
        const core::ServerRecord member(QStringLiteral("Musteri"),
                                        QJsonObject{{"objectId", "musteri004"}});
        // The builder gets no parent, so the test owns the widget and the unique_ptr deletes it.
        // Using first() relies on the invoices button being at the head of the list.
        std::unique_ptr<QWidget> opened(
            module.aboneProfilButtonlari().first().builder(nullptr, member));
        // Gives null when the button opens some other widget, so the check has to come before tab
        // is used.
        auto *tab = qobject_cast<ProfilFaturalari *>(opened.get());
        QVERIFY(tab);
        tab->resize(1366, 768);
        tab->show();
        QVERIFY(tab->reportPage());
        QTRY_COMPARE(tab->reportPage()->engine().items.size(), 3);
    }

    void salesAndDraftLists()
    {
        SatisFaturaRaporu sales(SatisFaturaRaporu::Mode::satis);
        sales.resize(1366, 768);
        sales.show();
        QTRY_VERIFY(!sales.reportPage()->engine().items.isEmpty());
        // Without this flag the loop would also pass if the expected invoice were absent from the
        // list.
        bool seen = false;
        for (const QJsonObject &row : sales.reportPage()->engine().items)
            if (row.value("objectId").toString() == QLatin1String("faturaGonderildiEF")) {
                seen = true;
                // The row carries the total in lira, not kuruş, and the branch as a nested object
                // rather than a bare id.
                QCOMPARE(row.value("faturaToplami").toDouble(), 12000.0);
                QCOMPARE(row.value("branch").toObject().value("objectId").toString(),
                         QStringLiteral("subeMerkez"));
            }
        QVERIFY(seen);
        SatisFaturaRaporu drafts(SatisFaturaRaporu::Mode::taslak);
        drafts.resize(1366, 768);
        drafts.show();
        // Waiting for at least one row keeps the loop below from passing on a list that has not
        // loaded yet.
        QTRY_VERIFY(!drafts.reportPage()->engine().items.isEmpty());
        for (const QJsonObject &row : drafts.reportPage()->engine().items)
            QCOMPARE(row.value("status").toString(), QStringLiteral("draft"));
    }
};

QTEST_MAIN(TestFaturaRaporlari)
#include "tst_fatura_raporlari.moc"
