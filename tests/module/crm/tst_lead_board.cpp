// The lead board against the stand-in: one branch (no branch filter, its id sent from the first
// request, the category filter shown) and several (no branch sent, the category filter only
// with a branch, clearing the branch clears the category), filters that wait for the refresh,
// the reload after a lead page closes, the latest of two loads winning and a failed load shown.
// With STRAVON_RENDER_DIR set it writes the board's screens.

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/crm/notifier/lead/lead_pano_notifier.h"
#include "module/crm/view/page/lead/lead_kanban_board.h"
#include "module/crm/view/widget/board/board_column_head.h"
#include "support/answer_hold.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

using namespace testsupport;

namespace {

// Milliseconds, the ceiling for waits that depend on a server answer. The QTRY macros poll and go
// on as soon as their condition holds, so a high value costs time only when a test fails.
constexpr int kLimit = 15000;

// Builds just enough of a branch for the board: an id and a name. The id is plain ASCII and is
// read as Latin-1, while the name goes through fromUtf8 because names such as "Kadıköy" have
// letters outside Latin-1.
core::ServerRecord branchRecord(const char *id, const char *name)
{
    return core::ServerRecord(QStringLiteral("Sube"),
                              QJsonObject{{QStringLiteral("objectId"), QLatin1String(id)},
                                          {QStringLiteral("branchName"), QString::fromUtf8(name)}});
}

// Keeps the order of the group, so callers can compare whole lists and not only look for a member.
QStringList leadIds(const crm::LeadPanoNotifier &notifier, const QString &status)
{
    QStringList ids;
    for (const core::ServerRecord &lead : notifier.groups().leads(status))
        ids.append(lead.objectId());
    return ids;
}

// Goes through the groups in the order of their keys and through each group's leads in turn. Exact
// comparisons such as {"crmLeadYeni", "crmLeadKaybedildi"} rely on that order: group first, then
// place in the group.
QStringList allIds(const crm::LeadPanoNotifier &notifier)
{
    QStringList ids;
    for (const QString &key : notifier.groups().keys)
        ids += leadIds(notifier, key);
    return ids;
}

} // namespace

class TestLeadBoard : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;

    // Shows a board and hands it to the caller without waiting for its data; callers wait on
    // settled() or on a held answer. A single branch is also passed as the current one. With
    // several, current stays empty and the board starts without a chosen branch.
    std::unique_ptr<crm::LeadKanbanBoard> open(QList<core::ServerRecord> branches,
                                               QSize size = {1366, 768})
    {
        std::optional<core::ServerRecord> current;
        if (branches.size() == 1)
            current = branches.first();
        auto board = std::make_unique<crm::LeadKanbanBoard>(branches, current);
        board->resize(size);
        board->show();
        return board;
    }
    // Not loading is not enough: that also holds when no answer has brought columns yet. Asking
    // for at least one column as well makes sure a load has delivered a board.
    static bool settled(const crm::LeadKanbanBoard &board)
    {
        return !board.notifier().isLoading() && !board.notifier().groups().columns.isEmpty();
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void init()
    {
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    void cleanup()
    {
        // The seam and the lead opener are static and outlive the board. The test lambdas capture
        // locals by reference, so they must be gone before the next test builds a board.
        crm::LeadPanoNotifier::setSeam({});
        crm::LeadKanbanBoard::setLeadOpener({});
        m_app.reset();
    }

    // Giving the board its only branch as the current one must hide the branch filter, show the
    // category filter and limit both leads and staff to that branch without any further call.
    void oneBranch()
    {
        auto board = open({branchRecord("subeMerkez", "Kadıköy Merkez Şube")});
        QTRY_VERIFY_WITH_TIMEOUT(settled(*board), kLimit);
        crm::LeadPanoNotifier &n = board->notifier();
        QCOMPARE(n.groups().columns.size(), 7);
        QVERIFY(!board->findChild<widget::SParseDropDown *>("leadBoardBranch"));
        QVERIFY(board->findChild<widget::SParseDropDown *>("leadBoardCategory"));
        // Only Kadıköy's leads, from the first request on.
        QVERIFY(leadIds(n, "new").contains("crmLeadYeni"));
        QVERIFY(!allIds(n).contains("crmLeadIletisim"));
        QVERIFY(idsOfStaff(n).contains("temsilciKdk1"));
        QVERIFY(!idsOfStaff(n).contains("temsilciAts1"));
        QVERIFY(board->column("new"));
        // The view's model must hold as many rows as the notifier's group. The cast is there
        // because QCOMPARE wants both sides of the same type.
        QCOMPARE(board->column("new")->model()->rowCount(), int(leadIds(n, "new").size()));
        // A filter waits for the refresh.
        n.setOwner(recordOf(n.staffList(), "temsilciKdk1"));
        // Choosing an owner changes no lead by itself: the won lead, which the owner filter leaves
        // out, is still listed here and disappears only with the load below.
        QVERIFY(allIds(n).contains("crmLeadKazanildi"));
        QCoro::waitFor(n.load());
        QCOMPARE(allIds(n), (QStringList{"crmLeadYeni", "crmLeadKaybedildi"}));
    }

    // Walks the branch filter through its states: none chosen, one chosen together with a
    // category, then cleared again. The leads are checked after each step, since they must follow
    // load() and not the setters.
    void severalBranches()
    {
        auto board = open({branchRecord("subeMerkez", "Kadıköy Merkez Şube"),
                           branchRecord("subeAtashr", "Ataşehir Şube")});
        QTRY_VERIFY_WITH_TIMEOUT(settled(*board), kLimit);
        crm::LeadPanoNotifier &n = board->notifier();
        QVERIFY(!n.selectedBranch());
        QVERIFY(board->findChild<widget::SParseDropDown *>("leadBoardBranch"));
        QVERIFY(!board->findChild<widget::SParseDropDown *>("leadBoardCategory"));
        QVERIFY(allIds(n).contains("crmLeadYeni") && allIds(n).contains("crmLeadIletisim"));
        // A lead without a status is grouped under "unknown", a column the server does not list.
        QVERIFY(leadIds(n, "unknown").contains("crmLeadDurumsuz"));
        QVERIFY(!board->column("unknown"));

        n.setBranch(branchRecord("subeAtashr", "Ataşehir Şube"));
        // Waited for because the staff and the categories of the new branch are read right below.
        // It leaves the leads alone: crmLeadYeni, which belongs to the other branch, is still on
        // the board afterwards.
        QCoro::waitFor(n.init());
        QTRY_VERIFY(board->findChild<widget::SParseDropDown *>("leadBoardCategory"));
        QVERIFY(idsOfStaff(n).contains("temsilciAts1"));
        QVERIFY(allIds(n).contains("crmLeadYeni")); // not reloaded yet
        n.setCategory(recordOf(n.categories(), "leadSicak"));
        QCoro::waitFor(n.load());
        QCOMPARE(allIds(n), QStringList{"crmLeadSahipsiz"});
        // Clearing the branch hides the category filter and clears it too.
        n.setBranch(std::nullopt);
        // Checked before anything is awaited, so the category has to be cleared within setBranch
        // itself. If it stayed, the next load would still be narrowed by a filter the user can no
        // longer see.
        QVERIFY(!n.selectedCategory());
        QCoro::waitFor(n.load());
        QVERIFY(allIds(n).contains("crmLeadYeni") && allIds(n).contains("crmLeadIletisim"));
        QTRY_VERIFY(!board->findChild<widget::SParseDropDown *>("leadBoardCategory"));
    }

    // Replaces the lead page with a task that changes the lead in the store and ends at once. The
    // board must then reload by itself, as the test never calls load().
    void reloadsAfterTheLeadPageCloses()
    {
        auto board = open({branchRecord("subeMerkez", "Kadıköy Merkez Şube")});
        QTRY_VERIFY_WITH_TIMEOUT(settled(*board), kLimit);
        QVERIFY(leadIds(board->notifier(), "negotiation").contains("crmLeadPazarlik"));
        // Both columns keep the item-model contract while the reload moves the lead.
        QAbstractItemModelTester negotiationTester(
            board->column("negotiation")->model(),
            QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester wonTester(board->column("won")->model(),
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The lead is won on its page; the board shows it in the won column once it closes.
        crm::LeadKanbanBoard::setLeadOpener([this](QWidget *,
                                                   QString leadId) -> QCoro::Task<QVariant> {
            // Written straight to the server's store, so the board can learn of the new status
            // only by asking again.
            m_standin->store().update(StandinFixture::kDemoAccountNo, QStringLiteral("CrmLead"),
                                      leadId, {{QStringLiteral("status"), QStringLiteral("won")}});
            co_return QVariant();
        });
        // Set up before the click, so a reload that ends quickly is not missed.
        QSignalSpy shown(board.get(), &crm::LeadKanbanBoard::boardShown);
        const QListView *negotiation = board->column("negotiation");
        const QModelIndex card = negotiation->model()->index(0, 0);
        // Makes sure the first card is the expected lead; otherwise the click below would open,
        // and win, a different one.
        QCOMPARE(card.data(crm::LeadColumnModel::LeadRole).toString(),
                 QStringLiteral("crmLeadPazarlik"));
        // visualRect() is in viewport coordinates, so the click goes to the viewport and not to
        // the list view.
        QTest::mouseClick(negotiation->viewport(), Qt::LeftButton, {},
                          negotiation->visualRect(card).center());
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), kLimit);
        QVERIFY(leadIds(board->notifier(), "won").contains("crmLeadPazarlik"));
        // Both outcomes are accepted: the column has gone from the board, or it is still there
        // without rows.
        QVERIFY(!board->column("negotiation") ||
                board->column("negotiation")->model()->rowCount() == 0);
        // Puts the seeded status back, because the store is shared with the tests that follow.
        m_standin->store().update(StandinFixture::kDemoAccountNo, QStringLiteral("CrmLead"),
                                  QStringLiteral("crmLeadPazarlik"),
                                  {{QStringLiteral("status"), QStringLiteral("negotiation")}});
    }

    // Holds back the answer of the first board load, lets a second one overtake it, then releases
    // the first. After that a load is refused and a good one follows, to see the error come and
    // go.
    void latestLoadWinsAndFailureIsShown()
    {
        AnswerHold hold;
        crm::LeadPanoNotifier::setSeam(
            [&hold](std::function<QCoro::Task<core::RestResult>()> call, bool boardLoad) {
                // Only board loads go through the hold. The staff list must still arrive while the
                // first load waits, because the owner for the second load is picked from it.
                if (!boardLoad)
                    return call();
                return hold.pass(call());
            });
        // Must come before the board is opened, since opening it starts the load that is to be
        // held.
        hold.holdNext();
        auto board = open({branchRecord("subeMerkez", "Kadıköy Merkez Şube")});
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        crm::LeadPanoNotifier &n = board->notifier();
        // A second load for another owner answers first; the held first one must not win.
        QTRY_VERIFY_WITH_TIMEOUT(!n.staffList().isEmpty(), kLimit);
        n.setOwner(recordOf(n.staffList(), "temsilciKdk1"));
        QCoro::waitFor(n.load());
        QCOMPARE(allIds(n), (QStringList{"crmLeadYeni", "crmLeadKaybedildi"}));
        hold.release();
        // Waits until the late answer has gone through as well. Without this the comparison below
        // could run before the old answer had its chance to overwrite the newer leads.
        QTRY_COMPARE(hold.passed(), 2);
        QCOMPARE(allIds(n), (QStringList{"crmLeadYeni", "crmLeadKaybedildi"}));

        // A refused load keeps the board and says why.
        crm::LeadPanoNotifier::setSeam([](std::function<QCoro::Task<core::RestResult>()>,
                                          bool) -> QCoro::Task<core::RestResult> {
            co_return core::RestResult::failure(QStringLiteral("Sunucuya ulaşılamadı"));
        });
        QCoro::waitFor(n.load());
        QCOMPARE(n.failure(), QStringLiteral("Sunucuya ulaşılamadı"));
        QTRY_VERIFY(board->findChild<QWidget *>("leadBoardError"));
        QCOMPARE(allIds(n), (QStringList{"crmLeadYeni", "crmLeadKaybedildi"}));
        // With the real requests back, one good load must clear both the failure text and the
        // error widget.
        crm::LeadPanoNotifier::setSeam({});
        QCoro::waitFor(n.load());
        QVERIFY(n.failure().isEmpty());
        QTRY_VERIFY(!board->findChild<QWidget *>("leadBoardError"));
    }

    // A long board shows its first leads at once, still loading and its counts open, then the
    // whole of it once a worker has grouped every lead; a later load started meanwhile wins.
    void longBoardShowsItsFirstLeadsThenTheWhole()
    {
        // Makes a board reply without the server. Every third lead, starting with the first, is
        // won and the others are new: 6000 leads give 2000 won (i = 0, 3, 6 and so on) and 4000
        // new. The order in statusList is the column order the counts are compared in.
        const auto longBoard = [](int count, const char *prefix) {
            QJsonArray items;
            for (int i = 0; i < count; ++i)
                items.append(QJsonObject{{"__className", "CrmLead"},
                                         {"objectId", QStringLiteral("%1%2").arg(prefix).arg(i)},
                                         {"status", i % 3 ? "new" : "won"}});
            core::RestResult reply = core::RestResult::ok();
            reply.result = QJsonObject{{"statusList", QJsonArray{"new", "won"}}, {"items", items}};
            return reply;
        };
        // Captured by reference, so changing it changes the size of the boards answered from then
        // on without setting the seam again.
        int count = 6000;
        crm::LeadPanoNotifier::setSeam([&](std::function<QCoro::Task<core::RestResult>()> call,
                                           bool boardLoad) -> QCoro::Task<core::RestResult> {
            if (!boardLoad)
                co_return co_await call();
            co_return longBoard(count, "uzun");
        });
        auto board = open({branchRecord("subeMerkez", "Kadıköy Merkez Şube")});
        crm::LeadPanoNotifier &n = board->notifier();
        // The first leads are shown while the groups are still incomplete, so the totals are
        // compared only once complete is set.
        QTRY_VERIFY_WITH_TIMEOUT(!n.isLoading() && n.groups().complete, kLimit);
        QCOMPARE(n.groups().count("new"), 4000);
        QCOMPARE(n.groups().count("won"), 2000);
        QCOMPARE(n.groups().leads("won").first().objectId(), QStringLiteral("uzun0"));
        // The columns take the whole one after the other; the last shows it too.
        QTRY_COMPARE_WITH_TIMEOUT(columnCounts(*board), (QStringList{"4000", "2000"}), kLimit);
        QCOMPARE(board->column("new")->model()->rowCount(), 4000);
        QCOMPARE(board->column("won")->model()->rowCount(), 2000);
        QCOMPARE(board->column("won")->model()->index(0, 0).data(crm::LeadColumnModel::LeadRole),
                 QVariant(QStringLiteral("uzun0")));

        // Two loads in a row: the first one's worker ends after the second began.
        count = 9000;
        core::fireAndForget(n.load(), "first long load");
        count = 4500;
        QCoro::waitFor(n.load());
        QTRY_VERIFY_WITH_TIMEOUT(!n.isLoading() && n.groups().complete, kLimit);
        // The sum tells which load won: 4500 is the second one, while 9000 would mean the first
        // had overwritten it.
        QCOMPARE(n.groups().count("new") + n.groups().count("won"), 4500);
        QTRY_COMPARE_WITH_TIMEOUT(columnCounts(*board), (QStringList{"3000", "1500"}), kLimit);

        // A short board answering while the columns still take a long one's whole: no column
        // of the long one is shown after it.
        count = 6000;
        QCoro::waitFor(n.load());
        QTRY_VERIFY_WITH_TIMEOUT(!n.isLoading() && n.groups().complete, kLimit);
        count = 30;
        QCoro::waitFor(n.load());
        // Gives column updates left over from the long board ten turns to arrive. Polling for the
        // expected counts would not do, as it would stop at the first match and miss a late
        // update.
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
        QCOMPARE(columnCounts(*board), (QStringList{"20", "10"}));
        QCOMPARE(board->column("won")->model()->rowCount(), 10);
        crm::LeadPanoNotifier::setSeam({});
    }

    // Compares no pictures; it only saves them for someone to look at. Two languages at two sizes
    // give four files, such as lead-board-1366x768-tr.png.
    void screens()
    {
        const QString renders = testsupport::renderDir();
        if (renders.isEmpty())
            QSKIP("STRAVON_RENDER_DIR is not set");
        for (const QString &language : {QStringLiteral("tr"), QStringLiteral("ar")}) {
            // Opened before the board and closed after it, so the board spends its whole life in
            // this language.
            LanguageScope scope(language);
            for (const QSize size : {QSize(1366, 768), QSize(700, 900)}) {
                auto board = open({branchRecord("subeMerkez", "Kadıköy Merkez Şube"),
                                   branchRecord("subeAtashr", "Ataşehir Şube")},
                                  size);
                QTRY_VERIFY_WITH_TIMEOUT(settled(*board), kLimit);
                // Lets pending layout and paint events run before the board is grabbed.
                QApplication::processEvents();
                board->grab().save(renders + QStringLiteral("/lead-board-%1x%2-%3.png")
                                                 .arg(size.width())
                                                 .arg(size.height())
                                                 .arg(language));
            }
        }
    }

private:
    //! The counts the column headers show, left to right.
    static QStringList columnCounts(const crm::LeadKanbanBoard &board)
    {
        // Finds each column by object name, for example "leadColumn_new". A missing column or
        // header adds an empty string instead of being skipped, so the list stays in step with
        // columnKeys() and a gap shows up in the comparison.
        QStringList counts;
        for (const QString &key : board.columnKeys()) {
            const auto *column = board.findChild<QWidget *>(QStringLiteral("leadColumn_") + key);
            const auto *head =
                column
                    ? column->findChild<crm::BoardColumnHead *>(QStringLiteral("leadColumnHeader"))
                    : nullptr;
            counts.append(head ? head->count() : QString());
        }
        return counts;
    }
    static QStringList idsOfStaff(const crm::LeadPanoNotifier &n)
    {
        QStringList ids;
        for (const core::ServerRecord &user : n.staffList())
            ids.append(user.objectId());
        return ids;
    }
    static core::ServerRecord recordOf(const QList<core::ServerRecord> &list, const char *id)
    {
        for (const core::ServerRecord &record : list) {
            if (record.objectId() == QLatin1String(id))
                return record;
        }
        // An id that is not in the list gives an empty record and no failure here; the checks
        // after the call have to notice it.
        return {};
    }
};

// Creates the application object before the test class, which the widgets need. The moc include
// below is required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestLeadBoard)
#include "tst_lead_board.moc"
