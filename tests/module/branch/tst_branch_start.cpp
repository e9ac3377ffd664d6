// The program's branch wiring: which branches a signed-in user may work with and which one is
// preset, the start-up hook with its permission entries and app-bar drop-down (also across an
// account switch and a logout), the branch list sent beside the session check, and the branch-aware
// page frame the program installs for module pages (its error panel is the request error view).
#include "app/app_assembly.h"
#include "core/api/api_request.h"
#include "core/app/startup_hooks.h"
#include "core/app_context.h"
#include "core/page/page_types.h"
#include "module/branch/branch_module.h"
#include "module/branch/public/branch_state.h"
#include "module/branch/view/widget/branch_app_bar_item.h"
#include "shell/api_error_widget.h"
#include "shell/app_root.h"
#include "startup/startup_fixture.h"
#include "support/raw_http_peer.h"
#include "support/signed_in_app.h"
#include "widget/branch/branch_notifier.h"
#include "widget/branch/branch_selector_widget.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace core;

namespace {

ServerRecord branchRecord(const QString &id)
{
    return ServerRecord(
        QStringLiteral("Branch"),
        QJsonObject{{QStringLiteral("objectId"), id},
                    {QStringLiteral("branchName"), QString(QStringLiteral("Şube ") + id)}});
}

QStringList ids(const QList<ServerRecord> &records)
{
    QStringList out;
    for (const ServerRecord &record : records)
        out.append(record.objectId());
    return out;
}

QCoro::Task<RestResult> failedLoad(int *loads)
{
    ++*loads;
    RestResult failed = RestResult::failure(QStringLiteral("Şube listesi alınamadı"));
    co_return failed;
}

//! The branch list reply of a club: ids, each named "Şube <id>" unless the id is listed in
//! `unnamed`.
QByteArray clubReply(const QStringList &club, const QStringList &unnamed = {})
{
    QJsonArray results;
    for (const QString &id : club) {
        QJsonObject branch{{QStringLiteral("__className"), QStringLiteral("Sube")},
                           {QStringLiteral("objectId"), id}};
        if (!unnamed.contains(id))
            branch.insert(QStringLiteral("branchName"), QString(QStringLiteral("Şube ") + id));
        results.append(branch);
    }
    return QJsonDocument(
               QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("results"), results}})
        .toJson(QJsonDocument::Compact);
}

//! The branch module as the only module, its requests going to `peer`.
branch::BranchModule &branchModuleOn(const testsupport::RawHttpPeer &peer)
{
    auto &c = AppContext::instance();
    c.primaryApiUrl = peer.baseUrl().toString() + QStringLiteral("/api");
    c.backupApiUrl = c.primaryApiUrl;
    c.extraModule.clear();
    c.extraModule.push_back(std::make_unique<branch::BranchModule>());
    return static_cast<branch::BranchModule &>(*c.extraModule.front());
}

QStringList entryCodes(const QList<CoreAuthModel> &entries)
{
    QStringList out;
    for (const CoreAuthModel &entry : entries)
        out.append(entry.code + u'=' + entry.name);
    return out;
}

//! What the app bar's drop-down offers ("" is the all-branches entry); "hidden" without one.
QStringList offered(const branch::BranchModule &module)
{
    const QList<AppModuleAppBarButonModel> items = module.appBarItems();
    if (items.size() != 1)
        return {QStringLiteral("items: ") + QString::number(items.size())};
    std::unique_ptr<QWidget> built(items.first().builder(nullptr));
    auto *item = qobject_cast<branch::BranchAppBarItem *>(built.get());
    if (!item)
        return {QStringLiteral("no item")};
    if (!item->dropDown())
        return {QStringLiteral("hidden")};
    return item->dropDown()->offeredValues();
}

} // namespace

class TestBranchStart : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupContext> m_context;

private slots:
    void init() { m_context = std::make_unique<StartupContext>(); }
    void cleanup() { m_context.reset(); }

    void branchesForUser_data()
    {
        QTest::addColumn<QStringList>("club");
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("preset");

        const QStringList abc{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        const auto grants = [](std::initializer_list<std::pair<const char *, bool>> list) {
            QJsonObject authorities;
            for (const auto &[id, value] : list)
                authorities.insert(QStringLiteral("branch-ac-") + QLatin1String(id), value);
            return QJsonObject{{QStringLiteral("authorities"), authorities}};
        };
        QTest::newRow("administrator gets all, none preset")
            << abc << QJsonObject{{QStringLiteral("isAdmin"), true}} << abc << QString();
        QTest::newRow("manager is filtered like staff")
            << abc
            << QJsonObject{{QStringLiteral("isManager"), true},
                           {QStringLiteral("branchId"), QStringLiteral("C")}}
            << QStringList{QStringLiteral("C")} << QStringLiteral("C");
        QTest::newRow("granted two of three, server order")
            << abc << grants({{"C", true}, {"B", true}})
            << QStringList{QStringLiteral("B"), QStringLiteral("C")} << QString();
        // One branch left is the user's scope: "all branches" is not one the user works in.
        QTest::newRow("granted one of three is preset")
            << abc << grants({{"B", true}}) << QStringList{QStringLiteral("B")}
            << QStringLiteral("B");
        QTest::newRow("false grants nothing, no home: all")
            << abc << grants({{"A", false}}) << abc << QString();
        QTest::newRow("home branch not listed: all")
            << abc << QJsonObject{{QStringLiteral("branchId"), QStringLiteral("Z")}} << abc
            << QString();
        QTest::newRow("one-branch club is preset for everyone")
            << QStringList{QStringLiteral("A")} << QJsonObject{} << QStringList{QStringLiteral("A")}
            << QStringLiteral("A");
    }

    void branchesForUser()
    {
        QFETCH(QStringList, club);
        QFETCH(QJsonObject, staff);
        QFETCH(QStringList, expected);
        QFETCH(QString, preset);
        testsupport::signInLocally(staff);
        QList<ServerRecord> all;
        for (const QString &id : club)
            all.append(branchRecord(id));
        const branch::UserBranches result = branch::branchesForUser(all);
        QCOMPARE(ids(result.tesisler), expected);
        QCOMPARE(result.tesis ? result.tesis->objectId() : QString(), preset);
    }

    // The start-up hook against a server that answers the club's branch list: the user's
    // branches, the preset, one permission entry per branch of the club and the drop-down.
    void startUpHook_data()
    {
        QTest::addColumn<QStringList>("club");
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QStringList>("dropDown");

        const QStringList abc{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        const auto grants = [](std::initializer_list<std::pair<const char *, bool>> list) {
            QJsonObject authorities;
            for (const auto &[id, value] : list)
                authorities.insert(QStringLiteral("branch-ac-") + QLatin1String(id), value);
            return QJsonObject{{QStringLiteral("authorities"), authorities}};
        };
        QTest::newRow("administrator: all, none preset, all entry")
            << abc << QJsonObject{{QStringLiteral("isAdmin"), true}} << abc << QString()
            << QStringList{QString(), QStringLiteral("A"), QStringLiteral("B"),
                           QStringLiteral("C")};
        QTest::newRow("one-branch club: preset, no all entry")
            << QStringList{QStringLiteral("A")} << QJsonObject{{QStringLiteral("isAdmin"), true}}
            << QStringList{QStringLiteral("A")} << QStringLiteral("A")
            << QStringList{QStringLiteral("A")};
        QTest::newRow("granted two: all entry")
            << abc << grants({{"B", true}, {"C", true}})
            << QStringList{QStringLiteral("B"), QStringLiteral("C")} << QString()
            << QStringList{QString(), QStringLiteral("B"), QStringLiteral("C")};
        QTest::newRow("granted one of three: preset, no all entry")
            << abc << grants({{"B", true}, {"A", false}}) << QStringList{QStringLiteral("B")}
            << QStringLiteral("B") << QStringList{QStringLiteral("B")};
        QTest::newRow("home branch without grants")
            << abc << QJsonObject{{QStringLiteral("branchId"), QStringLiteral("C")}}
            << QStringList{QStringLiteral("C")} << QStringLiteral("C")
            << QStringList{QStringLiteral("C")};
        QTest::newRow("empty club: no drop-down, no entries")
            << QStringList() << QJsonObject{{QStringLiteral("isAdmin"), true}} << QStringList()
            << QString() << QStringList{QStringLiteral("hidden")};
    }

    void startUpHook()
    {
        QFETCH(QStringList, club);
        QFETCH(QJsonObject, staff);
        QFETCH(QStringList, expected);
        QFETCH(QString, preset);
        QFETCH(QStringList, dropDown);

        testsupport::RawHttpPeer peer;
        QVERIFY(peer.listen());
        branch::BranchModule &module = branchModuleOn(peer);
        shell::AppNotifiers notifiers;
        testsupport::signInLocally(staff);

        // A branch without a name gets the entry's default name.
        peer.setAnswer(200, clubReply(club, {QStringLiteral("C")}));
        finishWithin(module.startUpFunctionSync(nullptr, RestResult::ok()));
        widget::BranchNotifier &state = *branch::branchNotifier();
        QCOMPARE(ids(state.tesisler()), expected);
        QCOMPARE(state.tesis() ? state.tesis()->objectId() : QString(), preset);
        QStringList entries;
        for (const QString &id : club) {
            const QString code = QStringLiteral("ac-") + id;
            entries.append(code + u'=' +
                           (id == QLatin1String("C") ? CoreAuthModel::defaultLabel(code)
                                                     : QString(QStringLiteral("Şube ") + id)));
        }
        QCOMPARE(entryCodes(module.authorizations()), entries);
        QCOMPARE(offered(module), dropDown);
        QCOMPARE(peer.requests().size(), 1);
        QCOMPARE(peer.requests().first().target, QByteArray("/api/100200/branch"));
    }

    // The branch list goes out with the session check, and the hook reads that answer instead
    // of asking again; one sent for another sign-in is not used, and an early failure is the
    // hook's failure as the request sent by the hook would have been.
    void branchListGoesOutWithTheSessionCheck()
    {
        testsupport::RawHttpPeer peer;
        QVERIFY(peer.listen());
        branch::BranchModule &module = branchModuleOn(peer);
        shell::AppNotifiers notifiers;
        widget::BranchNotifier &state = *branch::branchNotifier();
        const QStringList ab{QStringLiteral("A"), QStringLiteral("B")};
        const QStringList onlyC{QStringLiteral("C")};

        // The session check itself sends it: also when the check fails, whose hook never runs
        // and so never reads it.
        testsupport::signInLocally(testsupport::Staff::admin());
        peer.setAnswer(500, R"({"success":false})");
        bool sessionFailed = false;
        SessionCallbacks callbacks;
        callbacks.onSessionError = [&sessionFailed](std::optional<RestResult>) {
            sessionFailed = true;
        };
        finishWithin(AppContext::instance().currentAccount->setParseCurrentUser(callbacks));
        QVERIFY(sessionFailed);
        QTRY_COMPARE_WITH_TIMEOUT(peer.requests().size(), 2, 5000);
        QVERIFY(peer.requests().at(0).target.startsWith("/api/100200/session/become"));
        QCOMPARE(peer.requests().at(1).target, QByteArray("/api/100200/branch"));
        QVERIFY(state.tesisler().isEmpty());

        peer.setAnswer(200, clubReply(ab));
        runSessionCheckSentHooks();
        QTRY_COMPARE_WITH_TIMEOUT(peer.requests().size(), 3, 5000);
        // What a second request would be answered.
        peer.setAnswer(200, clubReply(onlyC));
        finishWithin(module.startUpFunctionSync(nullptr, RestResult::ok()));
        QCOMPARE(ids(state.tesisler()), ab);
        QCOMPARE(module.authorizations().size(), 2);
        QCOMPARE(peer.requests().size(), 3);

        // Sent for another session: asked again with the current one.
        runSessionCheckSentHooks();
        QTRY_COMPARE_WITH_TIMEOUT(peer.requests().size(), 4, 5000);
        testsupport::signInLocally(testsupport::Staff::admin(),
                                   {.token = QStringLiteral("another")});
        finishWithin(module.startUpFunctionSync(nullptr, RestResult::ok()));
        QCOMPARE(ids(state.tesisler()), onlyC);
        QCOMPARE(peer.requests().size(), 5);
        QCOMPARE(peer.requests().last().header("x-parse-session-token"), QByteArray("another"));

        // An early refusal with a message throws from the hook and leaves no branches.
        peer.setAnswer(500, R"({"success":false,"error":"Şube listesi alınamadı"})");
        runSessionCheckSentHooks();
        QTRY_COMPARE_WITH_TIMEOUT(peer.requests().size(), 6, 5000);
        QVERIFY_THROWS_EXCEPTION(
            ApiException, finishWithin(module.startUpFunctionSync(nullptr, RestResult::ok())));
        QVERIFY(state.tesisler().isEmpty());
        QVERIFY(module.authorizations().isEmpty());
        QCOMPARE(peer.requests().size(), 6);

        // An early request the hook never read is not read by the next sign-in's hook either.
        peer.setAnswer(200, clubReply(ab));
        runSessionCheckSentHooks();
        QTRY_COMPARE_WITH_TIMEOUT(peer.requests().size(), 7, 5000);
        finishWithin(AccountService::logout());
        testsupport::signInLocally(testsupport::Staff::admin());
        peer.setAnswer(200, clubReply(onlyC));
        finishWithin(module.startUpFunctionSync(nullptr, RestResult::ok()));
        QCOMPARE(ids(state.tesisler()), onlyC);
        QCOMPARE(peer.requests().size(), 8);
    }

    // The drop-down is the program's writer of the current branch: a branch, or none for the
    // all-branches entry; every change rebuilds it with the new choice.
    void dropDownChoosesTheCurrentBranch()
    {
        auto &c = AppContext::instance();
        c.extraModule.clear();
        c.extraModule.push_back(std::make_unique<branch::BranchModule>());
        auto &module = static_cast<branch::BranchModule &>(*c.extraModule.front());
        shell::AppNotifiers notifiers;
        widget::BranchNotifier &state = *branch::branchNotifier();
        state.setTesisler({branchRecord(QStringLiteral("A")), branchRecord(QStringLiteral("B"))});
        std::unique_ptr<QWidget> built(module.appBarItems().first().builder(nullptr));
        auto *item = qobject_cast<branch::BranchAppBarItem *>(built.get());
        QVERIFY(item && item->dropDown());
        QCOMPARE(item->dropDown()->shownText(), QStringLiteral(" - "));
        QSignalSpy changes(&state, &widget::BranchNotifier::tesisChanged);

        emit item->dropDown()->button()->activated(2);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(state.tesis() ? state.tesis()->objectId() : QString(), QStringLiteral("B"));
        QTRY_COMPARE(item->dropDown()->shownText(), QStringLiteral("Şube B"));

        emit item->dropDown()->button()->activated(0);
        QCOMPARE(changes.size(), 2);
        QVERIFY(!state.tesis());
    }

    // The previous user's branches never outlive the sign-in: a logout clears them, and so does
    // the next hook before its request, also when that request fails.
    void accountSwitchLeavesNoOtherUsersBranches()
    {
        testsupport::RawHttpPeer peer;
        QVERIFY(peer.listen());
        branch::BranchModule &module = branchModuleOn(peer);
        shell::AppNotifiers notifiers;
        widget::BranchNotifier &state = *branch::branchNotifier();
        const auto signInAdminWithBranches = [&] {
            testsupport::signInLocally(testsupport::Staff::admin());
            peer.setAnswer(200, clubReply({QStringLiteral("A"), QStringLiteral("B")}));
            finishWithin(module.startUpFunctionSync(nullptr, RestResult::ok()));
            state.setTesis(state.tesisler().constLast());
            QCOMPARE(state.tesisler().size(), 2);
            QCOMPARE(module.authorizations().size(), 2);
        };
        const auto expectNothingLeft = [&] {
            QVERIFY(state.tesisler().isEmpty());
            QVERIFY(!state.tesis());
            QVERIFY(module.authorizations().isEmpty());
            QCOMPARE(offered(module), QStringList{QStringLiteral("hidden")});
        };

        // Another user signs in and the branch request fails with a message: the hook throws
        // (the start-up caller logs it) and nothing of the administrator is left.
        signInAdminWithBranches();
        testsupport::signInLocally(testsupport::Staff().grant(QStringLiteral("branch-ac-A")),
                                   {.userId = QStringLiteral("u2")});
        peer.setAnswer(500, R"({"success":false,"error":"Şube listesi alınamadı"})");
        QVERIFY_THROWS_EXCEPTION(
            ApiException, finishWithin(module.startUpFunctionSync(nullptr, RestResult::ok())));
        expectNothingLeft();

        // A failure without a message leaves an empty list as well.
        signInAdminWithBranches();
        peer.setAnswer(500, R"({"success":false})");
        try {
            finishWithin(module.startUpFunctionSync(nullptr, RestResult::ok()));
        } catch (const ApiException &) {
        }
        expectNothingLeft();

        // Logging out forgets them at once.
        signInAdminWithBranches();
        finishWithin(AccountService::logout());
        expectNothingLeft();
    }

    // Module pages get the branch frame over the window's one branch state; a failed load shows
    // the request error view around the retry button.
    void programInstallsBranchFrameWithErrorView()
    {
        auto &c = AppContext::instance();
        c.extraModule.clear();
        c.extraModule.push_back(std::make_unique<branch::BranchModule>());
        app::installShell();
        QVERIFY(!branch::branchNotifier());
        shell::AppNotifiers notifiers;
        QVERIFY(branch::branchNotifier());

        BranchSelectorArgs args;
        int loads = 0;
        args.query = [&loads](std::optional<ServerRecord>) { return failedLoad(&loads); };
        args.body = [](Context, QJsonObject) { return new QLabel(QStringLiteral("gövde")); };
        std::unique_ptr<QWidget> page(c.pageFactories.branchSelector(std::move(args)));
        auto *frame = qobject_cast<widget::BranchSelectorWidget *>(page.get());
        QVERIFY(frame);
        QTRY_COMPARE_WITH_TIMEOUT(frame->state(), widget::BranchSelectorWidget::State::Error, 5000);
        QVERIFY(qobject_cast<shell::ApiErrorWidget *>(frame->content()));
        QCOMPARE(loads, 1);

        // The current branch changing reloads the frame.
        branch::branchNotifier()->setTesis(branchRecord(QStringLiteral("B")));
        QTRY_COMPARE_WITH_TIMEOUT(loads, 2, 5000);
    }
};

QTEST_MAIN(TestBranchStart)
#include "tst_branch_start.moc"
