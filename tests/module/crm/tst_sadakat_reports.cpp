// The loyalty and blacklist reports against the stand-in's loyalty club: the first queries as
// sent, a threshold chosen, the rows and their phones, a press on a phone offering the number
// copied as stored and the chat built from it (never the number as it came), and a holder of the
// whole CRM module
// refused both reports with nothing sent.

#include "core/i18n/lang.h"
#include "module/crm/view/report/sadakat/etiket_vip_reports.h"
#include "module/crm/view/report/sadakat/sadakat_reports.h"
#include "report/notifier/report_notifier.h"
#include "support/report_window.h"
#include "support/sadakat_seed.h"
#include "support/signed_in_app.h"
#include "widget/dialog/template_dialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <ctime>

using core::Lang;
using namespace testsupport;

namespace {

constexpr int kWait = 15000;

// Looks only through the rows the engine has loaded and returns the first with this userId. A
// missing row comes back as an empty object, whose fields read as empty strings, so a test that
// relies on the row being there has to check for that or compare a value that is not empty.
QJsonObject rowOf(const report::ReportNotifier &engine, const QString &userId)
{
    for (const QJsonObject &row : engine.items) {
        if (row.value(QStringLiteral("userId")).toString() == userId)
            return row;
    }
    return {};
}

} // namespace

class TestSadakatReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Built inside each test and not in an init(), because the staff rights differ: most tests
    // sign in as admin, the refusal test with a single grant.
    std::unique_ptr<SignedInApp> m_app;
    ReportWindow m_window;

private slots:
    void initTestCase()
    {
        // A zone away from UTC, so that a moment shown without conversion reads otherwise.
        qputenv("TZ", "Europe/Istanbul");
        // Makes the C library read TZ again. It has to run before the first conversion to local
        // time, or the VIP moment test would depend on the zone of the machine.
        tzset();
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        QString error;
        QVERIFY2(seedSadakatClub(m_standin->store(), &error), qPrintable(error));
    }
    void cleanup()
    {
        // Runs after each test, also one that stopped at a failed check. The window closes while
        // the app behind its page still exists, and the URL handler is dropped because it may hold
        // a reference to a local list of the finished test.
        m_window.close();
        m_app.reset();
        widget::UrlLauncher::reset();
    }
    void cleanupTestCase() { m_standin.reset(); }

    void loyalRowsAndTheirChat()
    {
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY(m_app->isReady());
        QList<QUrl> opened;
        // Records the address in the list, so the test can count and compare what the page tried
        // to open.
        widget::UrlLauncher::setHandler([&opened](const QUrl &url) {
            opened.append(url);
            return true;
        });
        auto *page = m_window.show(new crm::SadakatReport(crm::SadakatReport::Kind::sadik));
        // Settling is awaited apart from success: the error is checked next, so a failed load
        // reports its own message and not a missing row.
        QTRY_VERIFY_WITH_TIMEOUT(settled(engineOf(page)), kWait);
        const report::ReportNotifier &engine = engineOf(page);
        QVERIFY2(!engine.error, qPrintable(engine.error.value_or(QString())));
        const QJsonObject local = rowOf(engine, "sadakatYerel");
        QCOMPARE(local.value("gsmNo").toString(), QStringLiteral("0532 123 45 67"));
        // Offers the phone and then finds the menu by its object name. A null result means that no
        // menu was put up for that row.
        const auto phoneMenu = [page](const QJsonObject &row) {
            page->offerPhone(row);
            return page->findChild<QMenu *>("sadakatTelefonMenusu");
        };
        QMenu *menu = phoneMenu(local);
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 2);
        menu->actions().at(0)->trigger(); // the number as stored, spaces and all
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0532 123 45 67"));
        // The second action opens the chat. From 0532 123 45 67 the spaces go, the leading zero
        // gives way to +90, and the plus is percent-encoded, which leaves %2B905321234567.
        menu->actions().at(1)->trigger();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().toString(), QStringLiteral("https://wa.me/%2B905321234567"));
        menu->close();
        // The old menu must be gone before the next offer. It has the same object name, so
        // phoneMenu() would find it again and the check on the bare prefix would fail for the
        // wrong reason.
        QTRY_VERIFY(!page->findChild<QMenu *>("sadakatTelefonMenusu"));
        // A number that is only the prefix has neither.
        QVERIFY(!phoneMenu({{"gsmNo", "+90"}}));
        QCOMPARE(opened.size(), 1);

        // The first query sends no thresholds; a chosen one goes as chosen.
        const crm::CrmSadakatApi::LoyalQuery first = page->loyalQuery(50, 0, std::nullopt);
        // The condition has a value, AND, before anything is chosen, while the two thresholds are
        // unset optionals.
        QCOMPARE(first.whereType, QStringLiteral("AND"));
        QVERIFY(!first.haftalik && !first.yenileme);
        // The choice is followed by refresh(), and the rows are read only after the engine has
        // settled again. With this threshold sadakatYabanci must no longer be among them.
        page->chooseWeekly(page->weeklyOptions().at(7));
        page->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(settled(engineOf(page)), kWait);
        QStringList members;
        for (const QJsonObject &row : engineOf(page).items)
            members.append(row.value("userId").toString());
        QVERIFY(!members.contains("sadakatYabanci"));
    }

    void riskyFirstQuery()
    {
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY(m_app->isReady());
        auto *page = m_window.show(new crm::SadakatReport(crm::SadakatReport::Kind::riskli));
        QTRY_VERIFY_WITH_TIMEOUT(settled(engineOf(page)), kWait);
        QVERIFY(!engineOf(page).error);
        // The subscription condition starts as hepsi, a value of its own, whereas the weekly
        // threshold starts unset.
        const crm::CrmSadakatApi::RiskyQuery first = page->riskyQuery(50, 0, std::nullopt);
        QCOMPARE(first.abonelikKosul, QStringLiteral("hepsi"));
        QVERIFY(!first.haftalik);
        // Checked first because rowOf() returns an empty object for a missing member. The row
        // itself keeps the stored +90; turning that into no number is left to the phone rule,
        // where shownPhone("+90") is empty.
        QVERIFY(!rowOf(engineOf(page), "sadakatBos").isEmpty());
        QCOMPARE(rowOf(engineOf(page), "sadakatBos").value("gsmNo").toString(),
                 QStringLiteral("+90"));
    }

    void wholeModuleHolderRefusedWithNothingSent_data()
    {
        // The rows hold a number and not a page, since a page can be built only after the test has
        // signed in.
        QTest::addColumn<int>("which");
        QTest::newRow("loyal") << 0;
        QTest::newRow("risky") << 1;
        QTest::newRow("blacklist") << 2;
    }
    void wholeModuleHolderRefusedWithNothingSent()
    {
        QFETCH(int, which);
        m_app = SignedInApp::withServer(*m_standin, Staff().grant("crm-full"));
        QVERIFY(m_app->isReady());
        // Signing in may already have filled part of the log, so the scan below starts at this
        // length and judges only what came after it.
        const int before = int(m_standin->requestLog().size());
        // The cast gives both branches of the conditional the common type QWidget *, as the two
        // report classes are different types.
        QWidget *page = which == 2
                            ? static_cast<QWidget *>(new crm::KaraListeReport)
                            : new crm::SadakatReport(which == 0 ? crm::SadakatReport::Kind::sadik
                                                                : crm::SadakatReport::Kind::riskli);
        m_window.show(page);
        QTRY_VERIFY_WITH_TIMEOUT(engineOf(page).refusal.has_value(), kWait);
        // Leaves time for a request sent despite the refusal to reach the log before it is read.
        QTest::qWait(100);
        for (qsizetype i = before; i < m_standin->requestLog().size(); ++i) {
            const QString path = m_standin->requestLog().at(i).path;
            // Other requests are allowed; only a path containing sadakat or black-list fails the
            // test.
            QVERIFY2(!path.contains("sadakat") && !path.contains("black-list"), qPrintable(path));
        }
    }

    // The record moment was shown as written (UTC) while the export wrote local time.
    void vipMomentInLocalTimeOnScreenAsExported()
    {
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY(m_app->isReady());
        auto *page = m_window.show(new crm::VipMusterilerRapor);
        QTRY_VERIFY_WITH_TIMEOUT(settled(engineOf(page)), kWait);
        // Half past eleven at night UTC on 1 March is 02:30 on 2 March in Istanbul, three hours
        // ahead. Both the day and the hour change, so a moment left in UTC would show in either
        // part of the cell.
        const QJsonObject row{
            {"createdAt", "2026-03-01T23:30:00.000Z"}, {"customername", "A"}, {"vipLevel", 2}};
        const QList<report::CellView> cells = page->sItemCells(row);
        QCOMPARE(cells.at(0).text, QStringLiteral("02.03.2026"));
        QCOMPARE(cells.at(0).detail, QStringLiteral("02:30"));
        QCOMPARE(crm::VipMusterilerRapor::exportRow(row).first(), QStringLiteral("02-03-2026"));
        // The row has no value for the last exported column, and a dash stands in for it.
        QCOMPARE(crm::VipMusterilerRapor::exportRow(row).last(), QStringLiteral("-"));
        // Text that cannot be read as a moment gives a dash too.
        QCOMPARE(page->sItemCells({{"createdAt", "dün"}}).at(0).text, QStringLiteral("-"));
    }

    void vipReportByRepresentative()
    {
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY(m_app->isReady());
        auto *page = m_window.show(new crm::VipMusterilerRapor);
        QTRY_VERIFY_WITH_TIMEOUT(settled(engineOf(page)), kWait);
        QVERIFY(engineOf(page).totalCount > 60);
        // The representatives are waited for separately, as settled rows do not show that this
        // list has arrived.
        QTRY_VERIFY_WITH_TIMEOUT(!page->representatives().isEmpty(), kWait);
        std::optional<core::ServerRecord> nazli;
        for (const core::ServerRecord &record : page->representatives())
            if (record.objectId() == u"temsilciKdk1")
                nazli = record;
        // Without this check a missing representative would go on into chooseRepresentative() as
        // an empty optional.
        QVERIFY(nazli);
        page->chooseRepresentative(nazli);
        page->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(settled(engineOf(page)), kWait);
        // The loop below would pass over an empty list without comparing anything, so the rows
        // must be there first.
        QVERIFY(!engineOf(page).items.isEmpty());
        for (const QJsonObject &row : engineOf(page).items)
            QCOMPARE(row.value("satisTemsilciId").toString(), QStringLiteral("temsilciKdk1"));
    }

    void tagPoolAndItsCustomers()
    {
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY(m_app->isReady());
        auto *pool = m_window.show(new crm::EtiketHavuzuRapor);
        QTRY_VERIFY_WITH_TIMEOUT(settled(engineOf(pool)), kWait);
        QVERIFY2(!engineOf(pool).error, qPrintable(engineOf(pool).error.value_or(QString())));
        QVERIFY(engineOf(pool).shownRowCount() >= 4);
        // The cells are built from hand-written rows. The kind is matched without regard to case,
        // so HOBI gets the label of hobi; a row without a kind shows a dash and one without a
        // count shows 0.
        const QList<report::CellView> hobi =
            pool->sItemCells({{"etiket", "Dağcılık"}, {"etiketTipi", "HOBI"}});
        QCOMPARE(hobi.at(1).text, Lang::txt("hobi"));
        QCOMPARE(pool->sItemCells({{"etiket", "x"}}).at(1).text, QStringLiteral("-"));
        QCOMPARE(pool->sItemCells({{"etiket", "x"}}).at(2).text, QStringLiteral("0"));

        auto *customers = m_window.show(new crm::EtiketMusterileriRapor("Pilates", "hobi"));
        QTRY_VERIFY_WITH_TIMEOUT(settled(engineOf(customers)), kWait);
        QVERIFY(!engineOf(customers).error);
        // An exact total, so it has to change together with the customers seeded for this tag.
        QCOMPARE(engineOf(customers).totalCount, 40);
    }

    void blacklistReportListsEntriesInForce()
    {
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY(m_app->isReady());
        auto *page = m_window.show(new crm::KaraListeReport);
        QTRY_VERIFY_WITH_TIMEOUT(settled(engineOf(page)), kWait);
        const report::ReportNotifier &engine = engineOf(page);
        // An engine that failed with no rows would still satisfy the check that the old entry is
        // absent, so the error is ruled out first.
        QVERIFY(!engine.error);
        QStringList reasons;
        for (const QJsonObject &row : engine.items)
            reasons.append(row.value("reason").toString());
        QVERIFY(reasons.contains("Kaba davranış."));
        QVERIFY(!reasons.contains("Eski kayıt."));
    }
};

QTEST_MAIN(TestSadakatReports)
#include "tst_sadakat_reports.moc"
