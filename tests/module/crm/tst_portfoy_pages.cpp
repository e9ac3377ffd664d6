// The representative and portfolio pages against the stand-in, as a new user meets them: the
// portfolio report and its hidden day filter, the customers-by-representative report (nothing
// sent before a choice, rows named for the representative they were listed for), a
// representative's 120 customers scrolled to the end as 120 distinct rows, the transfer page
// (default flags, no target, a refused preparation), the change of a member's representative
// (its checks), and the representatives page (branch ticks and their refusal, removal, and
// nothing to change without "satisTemsilcileriGuncelle").

#include "core/i18n/lang.h"
#include "module/crm/notifier/temsilci/crm_temsilci_notifier.h"
#include "module/crm/public/temsilciler.h"
#include "module/crm/view/page/portfoy/portfoy_aktarim.h"
#include "module/crm/view/page/temsilci/crm_temsilci_musterileri_page.h"
#include "module/crm/view/profile/portfoy/temsilci_degistir.h"
#include "module/crm/view/report/portfoy/portfoy_reports.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "report/notifier/report_notifier.h"
#include "support/await_within.h"
#include "support/day_boundary.h"
#include "support/language_scope.h"
#include "support/portfolio_seed.h"
#include "support/render.h"
#include "support/signed_in_app.h"

#include <QAction>
#include <QListView>
#include <QScrollBar>
#include <QSet>
#include <QTest>

using namespace testsupport;
using core::Lang;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

// A plain task has no value to hand back, so a finished one could not be told from one that ran
// out of time. The true returned here marks the finish, and finished() reads its absence as false.
QCoro::Task<bool> ended(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

bool finished(QCoro::Task<> task)
{
    return awaitWithin(ended(std::move(task))).value_or(false);
}

core::ServerRecord record(const QString &className, const QJsonObject &fields)
{
    return core::ServerRecord(className, fields);
}

// Takes the place of the confirmation question and agrees at once, so transfer() does not wait for
// a user.
QCoro::Task<bool> yes(QWidget *)
{
    co_return true;
}

} // namespace

// Each test gets its own seeded server and signed-in app from init(), so tests may change records
// without affecting one another. Pages load asynchronously, which is why a check on loaded data is
// preceded by a wait with a 15 second limit.
class TestPortfoyPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;

    // Reads the server's own store, so a check sees what was really saved and not what a page
    // shows. A record that is not there gives an empty object.
    QJsonObject stored(const QString &className, const QString &id)
    {
        const auto found = m_standin->store().get(kDemo, className, id);
        return found ? found->fields : QJsonObject();
    }

private slots:
    void init()
    {
        stayClearOfMidnight();
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        QString seedError;
        // The club is seeded before the app is created, so the app's first requests already find
        // it.
        QVERIFY2(testsupport::seedPortfolioClub(m_standin->store(), &seedError),
                 qPrintable(seedError));
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    void cleanup()
    {
        m_app.reset();
        m_standin.reset();
    }

    void portfolioAndItsHiddenDayFilter()
    {
        crm::PortfoyPage page;
        page.resize(1366, 768);
        page.show();
        report::ReportNotifier &engine = page.reportPage()->engine();
        QTRY_VERIFY_WITH_TIMEOUT(!page.representatives().isEmpty(), 15000);
        // Fetches and waits for the end of the load, so the totals read next belong to this
        // request.
        QVERIFY(finished(engine.fetchAndWait()));
        QVERIFY(engine.totalCount >= 124);
        // A day count chosen, then a segment that hides its filter: nothing narrows unseen.
        page.chooseDays(QStringLiteral("5"));
        // Shows that the day count really reaches the query, so that its absence after the next
        // choice means something.
        QCOMPARE(page.query(50, 0, std::nullopt).gun, std::optional<QString>(QStringLiteral("5")));
        page.chooseSegment(QStringLiteral("pasif"));
        // The filter is gone altogether, not sent as an empty text.
        QCOMPARE(page.query(50, 0, std::nullopt).gun, std::nullopt);
        QVERIFY(finished(engine.fetchAndWait()));
        // The portfolio streams its rows compactly.
        QVERIFY(engine.compactItems);
        // Without a row the loop below would pass and check nothing.
        QVERIFY(engine.shownRowCount() > 0);
        for (qsizetype i = 0; i < engine.shownRowCount(); ++i)
            QCOMPARE(engine.compactItems->value(i, QStringLiteral("segmentTipi")).toString(),
                     QStringLiteral("pasif"));
        // Cells: the lead-state badge, the segment badge, the row's action.
        const QList<report::CellView> cells = page.sItemCells(engine.compactItems->object(0));
        // The count is checked before cell 9, the segment badge, is read by its position. A column
        // added or moved in the report means changing these numbers.
        QCOMPARE(cells.size(), 11);
        QVERIFY(cells.at(9).badge);
        QCOMPARE(cells.at(9).text, Lang::txt(QStringLiteral("pasif")));
    }

    void customersReportNamesTheListedRepresentative()
    {
        crm::SatisTemsilcilerindenMusterilerContent page;
        page.resize(1366, 768);
        page.show();
        report::ReportNotifier &engine = page.reportPage()->engine();
        QTRY_VERIFY_WITH_TIMEOUT(page.representatives().size() == 4, 15000);
        // Counted before the fetch without a choice, so the comparison below proves that the
        // message comes from the page and no request went out.
        const int before = m_standin->requestCount(QStringLiteral("temsilcilerin-musterileri"));
        QVERIFY(finished(engine.fetchAndWait()));
        QCOMPARE(engine.error.value_or(QString()),
                 Lang::txt(QStringLiteral("satis_temsilcisi_secin")));
        QCOMPARE(m_standin->requestCount(QStringLiteral("temsilcilerin-musterileri")), before);

        core::ServerRecord ece;
        core::ServerRecord other;
        // Picks one representative by id; "other" ends as the last of the remaining three, and
        // which of them it is makes no difference.
        for (const core::ServerRecord &representative : page.representatives()) {
            if (representative.objectId() == u"temsilciIkiSube")
                ece = representative;
            else
                other = representative;
        }
        page.chooseRepresentative(ece);
        QVERIFY(finished(engine.fetchAndWait()));
        // The total counts all the representative's customers, not only the rows loaded so far.
        QCOMPARE(engine.totalCount, 120);
        // Choosing another one without listing again leaves the rows named as listed.
        page.chooseRepresentative(other);
        // The name belongs to the last fetch, not to the current choice. If the cells followed the
        // choice, customers of one representative would be shown under the name of another until
        // the next fetch.
        QCOMPARE(page.listedName(), QStringLiteral("Ece Kaptan"));
        QCOMPARE(page.sItemCells(engine.items.first()).at(1).text, QStringLiteral("Ece Kaptan"));
    }

    void hundredTwentyCustomersScrolled()
    {
        crm::CrmTemsilciMusterileriPage page(QStringLiteral("temsilciIkiSube"));
        page.resize(700, 900);
        page.show();
        // Customers come in pages of 50, so the 120 take three loads: 50, 100, 120.
        QTRY_COMPARE_WITH_TIMEOUT(page.model()->rowCount(), 50, 15000);
        QScrollBar *bar = page.list()->verticalScrollBar();
        // Two turns are enough when each loads a page. The limit of ten makes paging that stalls
        // end in the failed comparison below instead of an endless loop.
        for (int turn = 0; turn < 10 && page.model()->rowCount() < 120; ++turn) {
            bar->setValue(bar->maximum());
            QTRY_VERIFY_WITH_TIMEOUT(!page.notifier().loadingCustomers(), 15000);
            // Handles the pending events before the next turn, so the scroll bar's maximum can
            // take in the rows just added.
            QCoreApplication::processEvents();
        }
        QCOMPARE(page.model()->rowCount(), 120);
        QVERIFY(!page.notifier().hasMore());
        // The row count alone would not notice a page loaded twice: overlapping pages could also
        // add up to 120 rows, but with fewer distinct ids.
        QSet<QString> ids;
        for (int row = 0; row < page.model()->rowCount(); ++row)
            ids.insert(page.model()
                           ->index(row)
                           .data(crm::TemsilciMusteriModel::RecordRole)
                           .toJsonObject()
                           .value(QStringLiteral("objectId"))
                           .toString());
        QCOMPARE(ids.size(), 120);
        // At the end no further page is asked for.
        const int asked = m_standin->requestCount(QStringLiteral("temsilcilerin-musterileri"));
        bar->setValue(bar->maximum());
        // A request that should not happen cannot be waited for, so a late one gets a short time
        // to show up.
        QTest::qWait(100);
        QCOMPARE(m_standin->requestCount(QStringLiteral("temsilcilerin-musterileri")), asked);
    }

    void transferPage()
    {
        crm::PortfoyAktarim page;
        // Set before the first transfer, so that no real question opens during the test.
        page.setConfirm(&yes);
        page.show();
        // The default transfer moves the members only.
        const crm::PortfoyApi::Transfer defaults = page.request();
        QVERIFY(defaults.temsilcilikleriAktar && !defaults.tumLeadAktar &&
                !defaults.aktifLeadAktar);

        // Choosing a branch starts loading its representatives. The wait asks for a finished load
        // and a filled list, because source and target are picked from it.
        page.chooseBranch(record("Sube", {{"objectId", "subeMerkez"}, {"branchName", "Kadıköy"}}));
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading() && !page.representatives().isEmpty(), 15000);
        core::ServerRecord nazli;
        core::ServerRecord ece;
        for (const core::ServerRecord &r : page.representatives()) {
            if (r.objectId() == u"temsilciKdk1")
                nazli = r;
            if (r.objectId() == u"temsilciIkiSube")
                ece = r;
        }
        // No target: nothing is sent and the page does not hang in loading.
        page.chooseSource(nazli);
        const int sent = m_standin->requestCount(QStringLiteral("portfoy-aktar"));
        // A transfer that never returned would make finished() false here. The next two checks
        // cover the other ways to go wrong: a page left loading, and a request sent without a
        // target.
        QVERIFY(finished(page.transfer()));
        QVERIFY(!page.loading());
        QCOMPARE(m_standin->requestCount(QStringLiteral("portfoy-aktar")), sent);

        // Both lead flags are sent as held.
        page.chooseTarget(ece);
        // Setting one flag must not clear the other, so both are read back from the request before
        // it is sent.
        page.setMoveActiveLeads(true);
        page.setMoveAllLeads(true);
        QVERIFY(page.request().tumLeadAktar && page.request().aktifLeadAktar);
        QVERIFY(finished(page.transfer()));
        QVERIFY(!page.loading());
        // The member refers to the representative through an object, so the id is compared inside
        // it. The lead below keeps its owner as a plain id.
        QCOMPARE(stored("_User", "portfoyAktif").value("temsilci").toObject().value("objectId"),
                 QJsonValue("temsilciIkiSube"));
        QCOMPARE(stored("CrmLead", "crmLeadKaybedildi").value("ownerId"),
                 QJsonValue("temsilciIkiSube"));

        // A refused preparation leaves no representative of the previous branch behind.
        page.chooseBranch(record("Sube", {{"objectId", "subeYok"}, {"branchName", "Yok"}}));
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 15000);
        QVERIFY(page.representatives().isEmpty());
        // The earlier choices must go as well as the list. Otherwise the next transfer could pair
        // the new branch with a source and a target of the old one.
        QVERIFY(!page.source() && !page.target());
    }

    // Feeds hand-made replies to the change and sends nothing. prepare() takes the offered list
    // and the current representative from a reply, and refusal() then returns the key of the
    // message that stops the change, or nothing when it may go.
    void changeOfRepresentativeChecks()
    {
        crm::TemsilciDegisim change;
        // A result left as constructed stands for a failed preparation. Nothing is selected
        // afterwards, so the user is asked to choose.
        core::RestResult refused;
        change.prepare(refused);
        QCOMPARE(change.refusal(), std::optional<QString>(QStringLiteral("temsilci_secin")));

        core::RestResult reply;
        reply.success = true;
        const QJsonObject nazli{{"__className", "_User"}, {"objectId", "t1"}, {"nameSurname", "N"}};
        const QJsonObject ece{{"__className", "_User"}, {"objectId", "t2"}, {"nameSurname", "E"}};
        // The current representative is t1, so t1 is preselected. Sending that would change
        // nothing, and refusal() says so until another one is chosen.
        reply.result = QJsonObject{{"temsilciler", QJsonArray{nazli, ece}}, {"temsilciId", "t1"}};
        change.prepare(reply);
        QCOMPARE(change.selected->objectId(), QStringLiteral("t1"));
        QCOMPARE(change.refusal(), std::optional<QString>(QStringLiteral("temsilci_ayni")));
        // Moving the active leads is on by default here, unlike on the transfer page, where both
        // lead flags start off.
        QVERIFY(change.moveActiveLeads);
        // t2 differs from the current t1, so nothing stands in the way any more.
        change.selected = change.offered.at(1);
        QCOMPARE(change.refusal(), std::nullopt);

        // A member without a representative: no preselection, any choice may go.
        reply.result =
            QJsonObject{{"temsilciler", QJsonArray{nazli}}, {"temsilciId", QJsonValue()}};
        // The same object is prepared again on purpose: t2, selected above, and the current id t1
        // must not survive into a reply that names no representative.
        change.prepare(reply);
        QVERIFY(!change.selected && !change.currentId);
        // This is t1 again, refused above as the same one. It is allowed now because there is no
        // current representative to compare it with.
        change.selected = change.offered.first();
        QCOMPARE(change.refusal(), std::nullopt);
    }

    void representativesPageTicksAndRemoval()
    {
        crm::TemsilciCalls calls = crm::TemsilciCalls::server();
        calls.branches = [] {
            return QList<core::ServerRecord>{
                record("Sube", {{"objectId", "subeMerkez"}, {"branchName", "Kadıköy"}}),
                record("Sube", {{"objectId", "subeAtashr"}, {"branchName", "Ataşehir"}}),
                record("Sube", {{"objectId", "subeYok"}, {"branchName", "Yok"}})};
        };
        std::unique_ptr<recordlist::RecordListPage> page(crm::createCrmTemsilciPage(calls));
        page->resize(1366, 768);
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(page->model()->rowCount() == 4, 15000);
        QVERIFY(page->canEdit());
        // The row is looked up by id, so the test does not depend on the order of the list. It
        // stays -1 when the representative is missing, and the check after the loop stops the test
        // there.
        int row = -1;
        for (int i = 0; i < page->model()->rowCount(); ++i) {
            if (page->model()->record(i).value("objectId").toString() == u"temsilciKdk1")
                row = i;
        }
        QVERIFY(row >= 0);
        // Ticking Ataşehir is sent at once; the reload shows the server's ticks.
        auto *atasehir = page->findChild<QAction *>(QStringLiteral("temsilciSube_subeAtashr"));
        // The branch actions are found by object name, "temsilciSube_" followed by the branch id.
        // A change of that naming shows up here.
        QVERIFY(atasehir);
        page->triggerAction(row, atasehir);
        QTRY_VERIFY_WITH_TIMEOUT(stored("_User", "temsilciKdk1")
                                     .value("branchIds")
                                     .toArray()
                                     .contains(QJsonValue("subeAtashr")),
                                 15000);
        // A refused tick (an unknown branch) changes nothing and reloads.
        const int loads = m_standin->requestCount(QStringLiteral("satis-temsilcileri"));
        // The number of list requests was taken just before this tick, so a higher one proves that
        // the page loaded again after the refusal. Without the reload the page could go on showing
        // a tick the server never accepted.
        auto *unknown = page->findChild<QAction *>(QStringLiteral("temsilciSube_subeYok"));
        page->triggerAction(row, unknown);
        QTRY_VERIFY_WITH_TIMEOUT(
            m_standin->requestCount(QStringLiteral("satis-temsilcileri")) > loads, 15000);
        // Still two: Ataşehir, added above, and the one branch held before it.
        QCOMPARE(stored("_User", "temsilciKdk1").value("branchIds").toArray().size(), 2);

        // Removal through the source: the mark and the branches go together.
        const auto removed = awaitWithin(page->notifier().remove(QStringLiteral("temsilciKdk1")));
        QVERIFY(removed && removed->success);
        // A mark that is absent reads as false too, so the check passes whether the server clears
        // the field or drops it.
        QVERIFY(!stored("_User", "temsilciKdk1").value("isTemsilci").toBool());
        // The list follows the removal on its own, from four rows to three, without a reload asked
        // for by the test.
        QTRY_COMPARE_WITH_TIMEOUT(page->model()->rowCount(), 3, 15000);
    }

    // What the pages look like (written when STRAVON_RENDER_DIR is set), in Turkish and Arabic.
    void screens_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("tr") << "tr";
        QTest::newRow("ar") << "ar";
    }
    void screens()
    {
        QFETCH(QString, language);
        // A normal run reports this test as skipped, not passed, because no picture was made or
        // checked.
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR is not set");
        // Set before the pages are created, so that they are built in the row's language.
        testsupport::LanguageScope scope(language);
        for (const QSize size : {QSize(1366, 768), QSize(700, 900)}) {
            // Gives each picture its own name, for example "portfoy-tr-1366x768", so that the
            // languages and sizes do not overwrite one another.
            const QString tail =
                QStringLiteral("-%1-%2x%3").arg(language).arg(size.width()).arg(size.height());
            crm::PortfoyPage portfolio;
            portfolio.resize(size);
            portfolio.show();
            QVERIFY(finished(portfolio.reportPage()->engine().fetchAndWait()));
            testsupport::renderAt(portfolio, QStringLiteral("portfoy") + tail, size);

            crm::PortfoyAktarim transfer;
            transfer.chooseBranch(record(
                "Sube", {{"objectId", "subeMerkez"}, {"branchName", "Kadıköy Merkez Şube"}}));
            // Waits for the branch's representatives, so the picture shows the filled page and not
            // its loading state.
            QTRY_VERIFY_WITH_TIMEOUT(!transfer.loading(), 15000);
            testsupport::renderAt(transfer, QStringLiteral("portfoy-aktarim") + tail, size);

            crm::TemsilciCalls calls = crm::TemsilciCalls::server();
            calls.branches = [] {
                return QList<core::ServerRecord>{
                    record("Sube",
                           {{"objectId", "subeMerkez"}, {"branchName", "Kadıköy Merkez Şube"}}),
                    record("Sube", {{"objectId", "subeAtashr"}, {"branchName", "Ataşehir Şube"}})};
            };
            std::unique_ptr<recordlist::RecordListPage> page(crm::createCrmTemsilciPage(calls));
            page->resize(size);
            page->show();
            // An empty list would render without complaint, so the first rows are awaited before
            // the picture is made.
            QTRY_VERIFY_WITH_TIMEOUT(page->model()->rowCount() > 0, 15000);
            testsupport::renderAt(*page, QStringLiteral("temsilciler") + tail, size);

            crm::CrmTemsilciMusterileriPage customers(QStringLiteral("temsilciIkiSube"));
            customers.resize(size);
            customers.show();
            QTRY_VERIFY_WITH_TIMEOUT(customers.model()->rowCount() > 0, 15000);
            testsupport::renderAt(customers, QStringLiteral("temsilci-musterileri") + tail, size);
        }
    }

    // The staff user may see the list but not change it. The page must still load its rows and
    // offer none of the ways to edit them.
    void representativesPageWithoutTheChangeKey()
    {
        m_standin->store().update(kDemo, QStringLiteral("_User"), StandinFixture::kStaffUserId,
                                  {{"authorities", QJsonObject{{"crm-satisTemsilcileri", true}}}});
        // Replaces the administrator's app from init(). The new app is built before the assignment
        // releases the old one.
        m_app = SignedInApp::withServer(*m_standin, Staff().grant("crm-satisTemsilcileri"),
                                        {.userId = StandinFixture::kStaffUserId});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        std::unique_ptr<recordlist::RecordListPage> page(crm::createCrmTemsilciPage());
        page->resize(1366, 768);
        page->show();
        // The later look at the actions of row 0 needs a row, and the loaded rows also show that
        // the right to view is enough for the list.
        QTRY_VERIFY_WITH_TIMEOUT(page->model()->rowCount() > 0, 15000);
        QVERIFY(!page->canEdit());
        // Both ways of not offering the button are accepted: none created, or one that is hidden.
        QVERIFY(!page->addButton() || !page->addButton()->isVisible());
        QVERIFY(!page->actionsFor(0).contains(page->removeAction()));
    }
};

QTEST_MAIN(TestPortfoyPages)
#include "tst_portfoy_pages.moc"
