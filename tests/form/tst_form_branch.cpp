// The branch state and the branch selector against the stand-in server: the branch list route,
// loads that follow the current branch, a late reply of an earlier branch that must not win,
// and a retry after a failed load.

#include "core/api/api_request.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "support/await_within.h"
#include "support/signed_in_app.h"
#include "widget/branch/branch_notifier.h"
#include "widget/branch/branch_selector_widget.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using core::RestResult;
using core::ServerRecord;
using testsupport::SignedInApp;
using widget::BranchNotifier;
using widget::BranchSelectorWidget;

namespace {

const QString kMerkezPath = QStringLiteral("/api/100200/records/Sube/subeMerkez");

//! The outcome of a branch list load: true, false (dropped) or the thrown message.
struct LoadOutcome
{
    // Stays empty when the load threw, which keeps a failed load apart from a dropped one (false).
    std::optional<bool> loaded;
    QString error;
};

// Turns an ApiException into a value so that a test can inspect it after waiting; other exceptions
// pass through. The notifier must outlive the task, as the coroutine keeps only the pointer.
QCoro::Task<LoadOutcome> loadOutcome(BranchNotifier *notifier)
{
    LoadOutcome outcome;
    try {
        outcome.loaded = co_await notifier->loadBranches();
    } catch (const core::ApiException &error) {
        outcome.error = error.message();
    }
    co_return outcome;
}

//! The page's loader: one record per branch, the branch list when none is selected.
//! Notes each start in `calls` and each reply in `done`.
QCoro::Task<RestResult> loadForBranch(QStringList *calls, QStringList *done,
                                      std::optional<ServerRecord> branch)
{
    const QString id = branch ? branch->objectId() : QStringLiteral("-");
    // Logged before the request, while `done` is written after it. If the request throws, the id
    // is in `calls` but not in `done`.
    calls->append(id);
    // One co_await per statement: GCC 12 miscompiles co_await inside a conditional operator.
    const QString module = branch ? QStringLiteral("records") : QStringLiteral("branch");
    // For subeMerkez, module and path make records/Sube/subeMerkez, the tail of kMerkezPath, so a
    // rule injected for that path meets this request.
    const QString path = branch ? QStringLiteral("Sube/") + branch->objectId() : QString();
    const RestResult result = co_await core::ApiRequest().get(module, path);
    done->append(id);
    co_return result;
}

// The text is taken from the reply and not from the branch record, so the label proves which reply
// the selector used. Without a branch the reply is ignored and a fixed text is shown.
QWidget *branchBody(QWidget *, std::optional<ServerRecord> branch, QJsonObject result)
{
    auto *label = new QLabel(branch ? result.value(QStringLiteral("name")).toString()
                                    : QStringLiteral("tüm şubeler"));
    label->setObjectName(QStringLiteral("body"));
    return label;
}

// Gives an empty text while the content is missing or is no label, so it can be polled during
// loading.
QString bodyText(const BranchSelectorWidget &selector)
{
    const auto *label = qobject_cast<const QLabel *>(selector.content());
    return label ? label->text() : QString();
}

} // namespace

class TstFormBranch : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void branchListComesFromTheServer();
    void branchListNeedsASession();
    void followsTheCurrentBranch();
    void lateReplyOfAnEarlierBranchIsDropped();
    void retryAfterAFailedLoad();
    void keyRefreshesTheSelector();

private:
    BranchSelectorWidget *makeSelector(core::BranchSelectorKey key = {});
    ServerRecord branch(const QString &id);

    // The members are declared in the order they are created. Destruction runs in reverse and so
    // matches cleanup(): window, notifier, app.
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<BranchNotifier> m_notifier;
    std::unique_ptr<QWidget> m_window;
    QStringList m_calls;
    QStringList m_done;
};

void TstFormBranch::init()
{
    m_app = SignedInApp::withServer();
    QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    QVERIFY(core::Lang::load(QStringLiteral("tr")));
    m_notifier = std::make_unique<BranchNotifier>();
    // One test object serves all slots, so the logs would otherwise carry over from the test
    // before.
    m_calls.clear();
    m_done.clear();
}

void TstFormBranch::cleanup()
{
    // The selector in the window was built with a reference to the notifier, so the window has to
    // go first.
    m_window.reset();
    m_notifier.reset();
    m_app.reset();
}

// The selector becomes a child of m_window through the layout. The returned pointer is valid until
// cleanup() or the next call of makeSelector(), which replaces the window.
BranchSelectorWidget *TstFormBranch::makeSelector(core::BranchSelectorKey key)
{
    m_window = std::make_unique<QWidget>();
    auto *selector = new BranchSelectorWidget(
        *m_notifier,
        [this](std::optional<ServerRecord> branch) {
            return loadForBranch(&m_calls, &m_done, branch);
        },
        branchBody, key);
    (new QVBoxLayout(m_window.get()))->addWidget(selector);
    m_window->resize(400, 300);
    m_window->show();
    // QVERIFY returns without a value and can't be used in a function with a result, so a hidden
    // window only gives a warning.
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        qWarning("the test window was not exposed");
    return selector;
}

// Searches the loaded list and gives an empty record for an unknown id, also when the list has not
// been loaded yet.
ServerRecord TstFormBranch::branch(const QString &id)
{
    for (const ServerRecord &record : m_notifier->tesisler()) {
        if (record.objectId() == id)
            return record;
    }
    return {};
}

void TstFormBranch::branchListComesFromTheServer()
{
    const std::optional<LoadOutcome> outcome =
        testsupport::awaitWithin(loadOutcome(m_notifier.get()));
    QVERIFY(outcome);
    QCOMPARE(outcome->loaded, std::optional(true));
    QCOMPARE(m_notifier->tesisler().size(), 2);
    const ServerRecord merkez = branch(QStringLiteral("subeMerkez"));
    QCOMPARE(merkez.get(QStringLiteral("branchName")).toString(),
             QStringLiteral("Kadıköy Merkez Şube"));
    // Loading the list selects no branch by itself.
    QVERIFY(!m_notifier->tesis());

    // Two loads at once: only the later one counts.
    auto first = loadOutcome(m_notifier.get());
    // A QCoro task starts running when it is called, so the first load is already under way here.
    // The second overtakes it, and the first must then report false instead of an error.
    const std::optional<LoadOutcome> second =
        testsupport::awaitWithin(loadOutcome(m_notifier.get()));
    const std::optional<LoadOutcome> earlier = testsupport::awaitWithin(std::move(first));
    QVERIFY(second && earlier);
    QCOMPARE(second->loaded, std::optional(true));
    QCOMPARE(earlier->loaded, std::optional(false));
}

void TstFormBranch::branchListNeedsASession()
{
    // Breaks the session so that the server refuses the request: the load throws, `loaded` stays
    // empty and no branches appear in the notifier.
    core::AppContext::instance().currentAccount->sessionToken = QStringLiteral("gecersiz");
    const std::optional<LoadOutcome> outcome =
        testsupport::awaitWithin(loadOutcome(m_notifier.get()));
    QVERIFY(outcome);
    QVERIFY(!outcome->loaded);
    QVERIFY(!outcome->error.isEmpty());
    QVERIFY(m_notifier->tesisler().isEmpty());
}

void TstFormBranch::followsTheCurrentBranch()
{
    QVERIFY(testsupport::awaitWithin(loadOutcome(m_notifier.get())));
    BranchSelectorWidget *selector = makeSelector();
    // No branch selected: the loader gets nothing and the body is still shown.
    QCOMPARE(selector->state(), BranchSelectorWidget::State::Loading);
    QTRY_COMPARE_WITH_TIMEOUT(selector->state(), BranchSelectorWidget::State::Body, 10000);
    QCOMPARE(bodyText(*selector), QStringLiteral("tüm şubeler"));

    QSignalSpy changes(m_notifier.get(), &BranchNotifier::changed);
    m_notifier->setTesis(branch(QStringLiteral("subeAtashr")));
    // The signal is sent inside setTesis(), so it can be counted without waiting.
    QCOMPARE(changes.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(bodyText(*selector), QStringLiteral("Ataşehir Şube"), 10000);

    // An equal record again: listeners hear of it, the page does not load again.
    m_notifier->setTesis(ServerRecord(branch(QStringLiteral("subeAtashr"))));
    QCOMPARE(changes.size(), 2);
    QCOMPARE(selector->state(), BranchSelectorWidget::State::Body);
    // "-" is the load made before a branch was selected. The equal record raised the signal count
    // to 2 but added no third entry here.
    QCOMPARE(m_calls, (QStringList{"-", "subeAtashr"}));
}

void TstFormBranch::lateReplyOfAnEarlierBranchIsDropped()
{
    QVERIFY(testsupport::awaitWithin(loadOutcome(m_notifier.get())));
    // Selected before the selector exists, so its first load is already for this branch and the
    // log has no "-".
    m_notifier->setTesis(branch(QStringLiteral("subeAtashr")));
    BranchSelectorWidget *selector = makeSelector();
    QTRY_COMPARE_WITH_TIMEOUT(bodyText(*selector), QStringLiteral("Ataşehir Şube"), 10000);

    standin::Injection slow;
    slow.method = "GET";
    slow.path = kMerkezPath;
    // Holds back the reply for subeMerkez long enough for the next load to overtake it.
    slow.delayMs = 600;
    slow.times = 1;
    m_app->standin().server().inject(slow);
    m_notifier->setTesis(branch(QStringLiteral("subeMerkez")));
    // The slow request must have started before the branch changes again, or there would be no
    // late reply to drop.
    QTRY_COMPARE(m_calls.size(), 2);
    m_notifier->setTesis(branch(QStringLiteral("subeAtashr")));
    QTRY_COMPARE_WITH_TIMEOUT(bodyText(*selector), QStringLiteral("Ataşehir Şube"), 10000);

    // The slow reply arrives last; it must not replace the later branch's body.
    QTRY_COMPARE_WITH_TIMEOUT(m_done, (QStringList{"subeAtashr", "subeAtashr", "subeMerkez"}),
                              10000);
    // Started second but answered last: subeMerkez is in the middle here and at the end of m_done.
    QCOMPARE(m_calls, (QStringList{"subeAtashr", "subeMerkez", "subeAtashr"}));
    QCOMPARE(bodyText(*selector), QStringLiteral("Ataşehir Şube"));
    QCOMPARE(selector->branch()->objectId(), QStringLiteral("subeAtashr"));
}

void TstFormBranch::retryAfterAFailedLoad()
{
    QVERIFY(testsupport::awaitWithin(loadOutcome(m_notifier.get())));
    standin::Injection failure;
    failure.method = "GET";
    failure.path = kMerkezPath;
    failure.status = 503;
    // Only one request fails, so the retry gets through without removing the rule.
    failure.times = 1;
    m_app->standin().server().inject(failure);
    // Set before the selector is built, so that its very first load meets the failure.
    m_notifier->setTesis(branch(QStringLiteral("subeMerkez")));
    BranchSelectorWidget *selector = makeSelector();
    QTRY_COMPARE_WITH_TIMEOUT(selector->state(), BranchSelectorWidget::State::Error, 10000);
    QVERIFY(selector->retryButton());
    QCOMPARE(selector->retryButton()->text(), core::Lang::txt(QStringLiteral("tekrar_dene")));

    // The simulated click needs a button that is on screen, and the button can exist before it is
    // shown.
    QTRY_VERIFY(selector->retryButton()->isVisible());
    QTest::mouseClick(selector->retryButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(selector->state(), BranchSelectorWidget::State::Body, 10000);
    QCOMPARE(bodyText(*selector), QStringLiteral("Kadıköy Merkez Şube"));
    // The retry runs the loader again for the same branch.
    QCOMPARE(m_calls, (QStringList{"subeMerkez", "subeMerkez"}));
}

void TstFormBranch::keyRefreshesTheSelector()
{
    core::BranchSelectorKey key;
    // A key that no selector holds has nothing to refresh and says so with false.
    QVERIFY(!key.refresh());
    BranchSelectorWidget *selector = makeSelector(key);
    QTRY_COMPARE_WITH_TIMEOUT(selector->state(), BranchSelectorWidget::State::Body, 10000);
    // The key was passed by value, yet this copy reaches the selector, so copies of a key must
    // stay linked to the same selector.
    QVERIFY(key.refresh());
    // The change to Loading happens inside refresh(), before the event loop runs again.
    QCOMPARE(selector->state(), BranchSelectorWidget::State::Loading);
    QTRY_COMPARE_WITH_TIMEOUT(selector->state(), BranchSelectorWidget::State::Body, 10000);
    QCOMPARE(m_calls, (QStringList{"-", "-"}));
}

QTEST_MAIN(TstFormBranch)
#include "tst_form_branch.moc"
