// The page framework driven with real widgets offscreen: navigation stacks, the narrow-window
// rule, the page app bar, named routes, the loader dialog, message toasts and permissions.
#include "../widget/theme_fixture.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/session/account_model.h"
#include "page/framed_dialog.h"
#include "page/loader_dialog.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "page/page_mixin.h"
#include "page/page_shell.h"
#include "support/language_scope.h"
#include "support/loader_checks.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "widget/dialog/toast.h"

#include <QApplication>
#include <QCoroTask>
#include <QCoroTimer>
#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace core;

namespace {

// A window as the shell builds it: the root navigator holds the shell (recorded as
// `mainContext`), whose content area beside a 200-pixel navigation column has its own
// navigator; `caller` is a widget on the content area's first page.
struct ShellWindow
{
    explicit ShellWindow(int width)
    {
        window = std::make_unique<QWidget>();
        window->resize(width, 600);
        // All margins and the spacing are zero so that widths can be computed exactly: a window of
        // 1024 leaves the content navigator 1024 - 200 = 824 pixels.
        auto *windowLayout = new QHBoxLayout(window.get());
        windowLayout->setContentsMargins(0, 0, 0, 0);
        shell = new QWidget;
        auto *shellLayout = new QHBoxLayout(shell);
        shellLayout->setContentsMargins(0, 0, 0, 0);
        shellLayout->setSpacing(0);
        auto *navigation = new QWidget;
        navigation->setFixedWidth(200);
        shellLayout->addWidget(navigation);
        caller = new QLabel(QStringLiteral("content"));
        // The label becomes the bottom page, so the content navigator starts at depth 1, as the
        // root navigator does with the shell.
        content = new Navigator(caller);
        shellLayout->addWidget(content, 1);
        root = new Navigator(shell);
        windowLayout->addWidget(root);
        // Root navigator and main context are recorded before the window is shown, so page and
        // dialog calls made by a test find both.
        Navigator::setRoot(root);
        Manager::setMainContext(shell);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Owns the whole tree. The four raw pointers below point into it and are valid for as long as
    // this window lives.
    std::unique_ptr<QWidget> window;
    Navigator *root = nullptr;
    Navigator *content = nullptr;
    QWidget *shell = nullptr;
    QWidget *caller = nullptr;
};

// The smallest page that PageMixin accepts. Its module name matters to the tests below: permission
// entries are looked up with it as prefix, such as "crm-rapor", and the page factory receives it.
class CrmHome final : public PageMixin
{
public:
    QString moduleName() const override { return QStringLiteral("crm"); }
    QString titleKey() const override { return QStringLiteral("crm"); }
    QList<QWidget *> navigationItems(Context) override { return {}; }
    QWidget *body(Context, BranchSelectorKey) override { return new QWidget; }
};

} // namespace

class TestPageFramework : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_theme.emplace(); }
    void cleanup()
    {
        // A check that fails returns from its test at once and can leave a dialog open. Such a
        // dialog has to go before the next test, since tests look up the visible dialog by type
        // and expect no active modal widget. It is deleted while the theme still stands.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog *>(top))
                delete top;
        }
        m_theme.reset();
    }

    void pushCompletesWithThePoppedResult()
    {
        ShellWindow shell(1024);
        auto *page = new QLabel(QStringLiteral("page"));
        // The task stays pending while the page is open, but the push itself takes effect at once:
        // the next check finds the page on top without any event being processed.
        auto task = shell.content->push(page);
        QCOMPARE(shell.content->topPage(), page);
        QVERIFY(shell.content->pop(QStringLiteral("chosen")));
        // The depth drops within the pop call. The result reaches the caller later, through the
        // event queue, which is why the task is waited for.
        QCOMPARE(shell.content->depth(), 1);
        QCOMPARE(QCoro::waitFor(std::move(task)), QVariant(QStringLiteral("chosen")));
        // The bottom page never pops.
        QVERIFY(!shell.content->pop());
    }

    void poppedResultOutlivesEarlyDeferredDeletes()
    {
        // Deferred deletes sent straight after one pass of the other events (as QTest's waits
        // do) must not take the route, and with it the queued resumption of the page's caller.
        ShellWindow shell(1024);
        auto task = shell.content->push(new QLabel);
        QVERIFY(shell.content->pop(QStringLiteral("chosen")));
        QCoreApplication::sendPostedEvents(); // the route's completion: `closed` goes out
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(); // the caller resumes
        // Checked without waiting: the three sends above must be enough to resume the caller. A
        // wait here would process further events and hide a resumption that came too late.
        QVERIFY(task.isReady());
        QCOMPARE(QCoro::waitFor(std::move(task)), QVariant(QStringLiteral("chosen")));
    }

    void popUntilRootEndsEveryOpenPageWithoutResult()
    {
        ShellWindow shell(1024);
        auto first = shell.content->push(new QLabel);
        auto second = shell.content->push(new QLabel);
        // Both pages end in one call. Each has its own suspended caller, and both must resume with
        // an invalid QVariant; a task left pending would block the waits below.
        shell.content->popUntilRoot();
        QCOMPARE(shell.content->topPage(), shell.caller);
        QCOMPARE(QCoro::waitFor(std::move(first)), QVariant());
        QCOMPARE(QCoro::waitFor(std::move(second)), QVariant());
    }

    void aNavigatorThatGoesEndsItsPagesWithoutResult()
    {
        auto navigator = std::make_unique<Navigator>(new QLabel);
        auto task = navigator->push(new QLabel);
        // The navigator is destroyed with a page still open. The caller's coroutine must still be
        // resumed, with no result, or it would stay suspended with everything it holds.
        navigator.reset();
        QCOMPARE(QCoro::waitFor(std::move(task)), QVariant());
    }

    void narrowWindowsCoverTheWindowWideOnesStayBesideTheNavigation_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("coversWindow");
        // The boundary is tested from both sides: 767 is the widest window that gets covered, 768
        // the first where the page stays beside the navigation.
        QTest::newRow("767 covers the window") << 767 << true;
        QTest::newRow("768 stays in the content area") << 768 << false;
        QTest::newRow("1200 stays in the content area") << 1200 << false;
    }
    void narrowWindowsCoverTheWindowWideOnesStayBesideTheNavigation()
    {
        QFETCH(int, width);
        QFETCH(bool, coversWindow);
        ShellWindow shell(width);
        auto *content = new QLabel(QStringLiteral("page"));
        auto task =
            Manager::openExtrenalPage(content, shell.caller, {.title = QStringLiteral("T")});
        // The page must land on exactly one of the two navigators. Checking the depth of the other
        // one as well rules out a page that was pushed on both.
        Navigator *holder = coversWindow ? shell.root : shell.content;
        Navigator *other = coversWindow ? shell.content : shell.root;
        QCOMPARE(holder->depth(), 2);
        QCOMPARE(other->depth(), 1);
        // Retried because the new page gets its size from the layout, which may need events to
        // settle.
        QTRY_COMPARE(holder->topPage()->width(), holder->width());
        // Worked through: at 767 the page is 767 wide and hides the navigation column; at 768 it
        // is 768 - 200 = 568 wide, at 1200 it is 1000.
        if (coversWindow)
            QCOMPARE(holder->topPage()->width(), shell.window->width());
        else
            QCOMPARE(holder->topPage()->width(), shell.window->width() - 200);
        // The app bar's close button closes the page without a result.
        auto *page = qobject_cast<PageShell *>(holder->topPage());
        QVERIFY(page && page->appBar());
        QCOMPARE(page->appBar()->backButton()->text(), QStringLiteral("T"));
        QTest::mouseClick(page->appBar()->closeButton(), Qt::LeftButton);
        QCOMPARE(QCoro::waitFor(std::move(task)), QVariant());
        QCOMPARE(holder->depth(), 1);
    }

    void pageAppBarHeightFollowsTheLeftNavigationPreference_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("height");
        // An absent preference counts like true: both give a bar of 60, and only a stored false
        // gives 50.
        QTest::newRow("absent") << QVariant() << 60;
        QTest::newRow("true") << QVariant(true) << 60;
        QTest::newRow("false") << QVariant(false) << 50;
    }
    void pageAppBarHeightFollowsTheLeftNavigationPreference()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, height);
        // An invalid variant marks the "absent" row. The key is then left unwritten, so the
        // default is exercised instead of a stored empty value.
        if (stored.isValid())
            AppContext::instance().preferences().setValue(QStringLiteral("pelvaro_left_nav_mode"),
                                                          stored);
        ShellWindow shell(1024);
        auto task = Manager::openExtrenalPage(new QLabel, shell.caller);
        // The height is checked twice, as the number Manager reports and as the height the bar
        // really gets in the layout, so the two cannot drift apart.
        QCOMPARE(Manager::pageAppBarHeight(), height);
        auto *page = qobject_cast<PageShell *>(shell.content->topPage());
        QVERIFY(page && page->appBar());
        QTRY_COMPARE(page->appBar()->height(), height);
        shell.content->pop(1);
        QCOMPARE(QCoro::waitFor(std::move(task)), QVariant(1));
    }

    // The page's own bar: the back block with its label only on wide windows, centred items,
    // the framed right element and the refresh button; the framework's bar keeps its layout
    // (back, stretch, close), which pages extend by index.
    void ownAppBarOptions_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("label");
        QTest::newRow("wide") << 1300 << true;
        QTest::newRow("mobile sized") << 700 << false;
    }
    void ownAppBarOptions()
    {
        QFETCH(int, width);
        QFETCH(bool, label);
        PageAppBar framework(QStringLiteral("Başlık"), QVariant());
        QVERIFY(framework.backButton() && framework.closeButton());
        QCOMPARE(framework.layout()->count(), 3);
        // Index 2 is fixed here on purpose: pages that add their own items by index depend on this
        // order.
        QCOMPARE(framework.layout()->itemAt(2)->widget(), framework.closeButton());

        QWidget window;
        window.resize(width, 400);
        auto *column = new QVBoxLayout(&window);
        int refreshed = 0;
        PageAppBarOptions options;
        options.showBack = true;
        options.backTitle = QStringLiteral("Gruplar");
        options.backWidth = 140;
        options.position = AppBarPosition::center;
        options.items = {new QLabel(QStringLiteral("12 grup"))};
        options.rightWidget = new QPushButton(QStringLiteral("Ekle"));
        options.framedRight = true;
        options.onRefresh = [&refreshed] { ++refreshed; };
        // The options are moved into the bar, so the local is not read again. The checks below
        // reach the item and the right element through bar->options().
        auto *bar = new PageAppBar(std::move(options));
        column->addWidget(bar);
        // Sets a title and leaves every other option at its default, as the counterpart to the
        // full bar above.
        auto *plain = new PageAppBar(PageAppBarOptions{.title = QStringLiteral("Başlık")});
        column->addWidget(plain);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!bar->closeButton());
        QVERIFY(bar->backButton());
        QCOMPARE(bar->showsBackTitle(), label);
        // The configured 140 is an upper limit and not a fixed width: without its label, as at 700
        // pixels, the back block may be narrower.
        QVERIFY(bar->backButton()->width() <= 140);
        QVERIFY(bar->rightBlock());
        // Ancestry is checked instead of direct parenthood, because the element may sit inside a
        // frame between it and the block.
        QVERIFY(bar->rightBlock()->isAncestorOf(bar->options().rightWidget));
        QVERIFY(bar->itemsRow()->isAncestorOf(bar->options().items.first()));
        QTest::mouseClick(bar->refreshButton(), Qt::LeftButton);
        QCOMPARE(refreshed, 1);

        // Without a back flag, refresh or right element: none of them.
        QVERIFY(!plain->backButton() && !plain->refreshButton() && !plain->rightBlock());
        QCOMPARE(plain->titleLabel()->text(), QStringLiteral("Başlık"));
    }

    void namedRoutes_data()
    {
        QTest::addColumn<bool>("hidden");
        // An empty optional means that the flag was not given, which differs from an explicit
        // false: false on the route demands the app bar even when the caller asks to leave it out.
        QTest::addColumn<std::optional<bool>>("routeNoAppBar");
        QTest::addColumn<std::optional<bool>>("callerNoAppBar");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("hasAppBar");
        QTest::newRow("hidden route cannot open")
            << true << std::optional<bool>() << std::optional<bool>() << false << false;
        QTest::newRow("no flags: app bar")
            << false << std::optional<bool>() << std::optional<bool>() << true << true;
        QTest::newRow("caller leaves it out")
            << false << std::optional<bool>() << std::optional<bool>(true) << true << false;
        // The route says false and the caller says true; the route is asked first, so the page has
        // an app bar. In the row before, the route is silent and the caller's true takes effect.
        QTest::newRow("route's own flag wins")
            << false << std::optional<bool>(false) << std::optional<bool>(true) << true << true;
    }
    void namedRoutes()
    {
        QFETCH(bool, hidden);
        QFETCH(std::optional<bool>, routeNoAppBar);
        QFETCH(std::optional<bool>, callerNoAppBar);
        QFETCH(bool, opens);
        QFETCH(bool, hasAppBar);
        ShellWindow shell(1024);
        // Counts the builder's runs. A hidden route must be turned away before its page is built,
        // so the count stays 0 there and is exactly 1 otherwise.
        int built = 0;
        CoreNamedRouter route;
        route.name = QStringLiteral("uye_listesi");
        route.title = QStringLiteral("Üyeler");
        route.builder = [&built](Context) {
            ++built;
            return new QLabel;
        };
        route.isHide = [hidden] { return hidden; };
        route.noAppBar = routeNoAppBar;
        // Routes are found by their name in this index, so the entry has to be in place before the
        // page is asked for.
        AppContext::instance().namedRoutesIndex.insert(route.name, route);

        auto task = Manager::openNamedPage(shell.caller, QStringLiteral("uye_listesi"),
                                           {.noAppBar = callerNoAppBar});
        QCOMPARE(built, opens ? 1 : 0);
        QCOMPARE(shell.content->depth(), opens ? 2 : 1);
        if (opens) {
            auto *page = qobject_cast<PageShell *>(shell.content->topPage());
            QVERIFY(page);
            QCOMPARE(page->appBar() != nullptr, hasAppBar);
            if (hasAppBar)
                QCOMPARE(page->appBar()->backButton()->text(), QStringLiteral("Üyeler"));
            shell.content->pop(QStringLiteral("done"));
        }
        // For a hidden route nothing was pushed and nothing will be popped, so the task has to
        // finish by itself with an invalid QVariant.
        QCOMPARE(QCoro::waitFor(std::move(task)),
                 opens ? QVariant(QStringLiteral("done")) : QVariant());
    }

    void loaderDialogResults_data()
    {
        QTest::addColumn<int>("outcome"); // 0 success, 1 failed result, 2 thrown error
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<QString>("errorText");
        QTest::newRow("success closes itself with true") << 0 << QString() << true << QString();
        QTest::newRow("failure shows its message") << 1 << QStringLiteral("Kayıt bulunamadı")
                                                   << false << QStringLiteral("Kayıt bulunamadı");
        QTest::newRow("failure without a message") << 1 << QString() << false << QString();
        QTest::newRow("thrown error text unchanged")
            << 2 << QStringLiteral("Bağlantı koptu") << false << QStringLiteral("Bağlantı koptu");
    }
    void loaderDialogResults()
    {
        QFETCH(int, outcome);
        QFETCH(QString, message);
        QFETCH(bool, expected);
        QFETCH(QString, errorText);
        ShellWindow shell(1024);
        auto successes = std::make_shared<int>(0);
        auto errors = std::make_shared<QStringList>();
        LoaderDialogOptions options;
        // This lambda is no coroutine itself; it calls one and hands over its task. The inner ones
        // take their data as parameters, which are copied into the coroutine frame, whereas
        // captures would stay in a closure that dies at the end of the statement.
        options.onExec = [outcome, message]() -> QCoro::Task<RestResult> {
            if (outcome == 2) {
                return [](QString text) -> QCoro::Task<RestResult> {
                    throw std::runtime_error(text.toStdString());
                    // Not reached, but needed: it makes the lambda a coroutine. The exception then
                    // travels in the task to whoever awaits it, instead of being thrown out of
                    // onExec directly.
                    co_return RestResult();
                }(message);
            }
            if (outcome == 1) {
                // For the row without a message the field is left as constructed, so the dialog is
                // given a failure with nothing to say.
                RestResult failed;
                if (!message.isEmpty())
                    failed.message = message;
                return [](RestResult r) -> QCoro::Task<RestResult> { co_return r; }(failed);
            }
            return []() -> QCoro::Task<RestResult> { co_return RestResult::ok(); }();
        };
        options.onSuccess = [successes](RestResult) { ++*successes; };
        options.onError = [errors](QString text) { errors->append(text); };
        // Kept small so that the success row, which waits for the dialog to close itself, ends
        // quickly.
        options.autoCloseDuration = 50;
        auto task = Manager::loaderDialog(shell.caller, options);
        // The dialog must be visible as soon as the call returns. A QPointer is used because the
        // dialog can be destroyed while the test still holds it.
        QPointer<LoaderDialog> dialog = testsupport::visible<LoaderDialog>();
        QVERIFY(dialog);
        // On success nobody presses a button: the task finishes when the dialog closes itself. The
        // remaining checks concern an error view that this row does not have.
        if (expected) {
            QCOMPARE(QCoro::waitFor(std::move(task)), true);
            QCOMPARE(*successes, 1);
            QVERIFY(errors->isEmpty());
            return;
        }
        // In the error state the dialog stays open and the task stays pending until a button is
        // pressed.
        QTRY_COMPARE(dialog->state(), LoaderDialogState::error);
        QCOMPARE(dialog->currentView()->objectName(), QStringLiteral("error"));
        QCOMPARE(dialog->errorText().value_or(QString()), errorText);
        const auto labels = dialog->currentView()->findChildren<QLabel *>();
        // The test for an empty text comes first, so that a label which happens to be empty does
        // not count as a shown message in the row without one.
        const bool messageShown = std::any_of(labels.cbegin(), labels.cend(), [&](QLabel *l) {
            return !errorText.isEmpty() && l->text() == errorText;
        });
        QCOMPARE(messageShown, !errorText.isEmpty());
        QVERIFY(dialog->retryButton() && dialog->closeButton());
        // onError hears of a failed result only when it carries a message.
        QCOMPARE(*errors, errorText.isEmpty() ? QStringList() : QStringList{errorText});
        // Closing after an error gives false, and onSuccess must not have run at any time.
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QCOMPARE(QCoro::waitFor(std::move(task)), false);
        QCOMPARE(*successes, 0);
    }

    // A refusal in a loader, through both entries of the framework, in Turkish and Arabic and
    // at a short and a long message: the card holds the message, "Kapat" and "Tekrar Dene" (it
    // was sized while the new view was still hidden: a 48 x 48 box over a locked window), and
    // Escape closes it with false, as it does while the operation still runs.
    void failedLoaderShowsItsWayOut_data()
    {
        QTest::addColumn<bool>("contentLoader");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        const QString shortText = QStringLiteral("Raf kapalı.");
        const QString longText = QStringLiteral(
            "Bu raf şu anda satışa kapalı; makinenin ayarlarından rafı açın ya da başka bir raf "
            "seçin. İşlem yapılmadı ve üyeden ücret alınmadı.");
        QTest::newRow("loader, tr") << false << QStringLiteral("tr") << shortText;
        QTest::newRow("loader, tr, long") << false << QStringLiteral("tr") << longText;
        QTest::newRow("loader, ar")
            << false << QStringLiteral("ar") << QStringLiteral("الرف مغلق.");
        QTest::newRow("content loader, tr") << true << QStringLiteral("tr") << shortText;
        QTest::newRow("content loader, ar, long") << true << QStringLiteral("ar") << longText;
    }
    void failedLoaderShowsItsWayOut()
    {
        QFETCH(bool, contentLoader);
        QFETCH(QString, language);
        QFETCH(QString, message);
        // Declared before the window, so it is destroyed after it: the language stays in force for
        // as long as the widgets exist.
        const testsupport::LanguageScope scope(language);
        ShellWindow shell(1024);
        // Captures nothing and takes the text by value, so the coroutine owns all that it needs.
        // The status 409 is HTTP's conflict, set beside the failure's message.
        const auto refused = [](QString text) -> QCoro::Task<RestResult> {
            RestResult conflict = RestResult::failure(std::move(text));
            conflict.httpStatus = 409;
            co_return conflict;
        };
        // The two entries return different task types, so there is one variable for each and just
        // one of them is filled. Later code has to pick by contentLoader before waiting.
        QCoro::Task<bool> plain;
        QCoro::Task<std::optional<bool>> content;
        if (contentLoader) {
            content = Manager::openDialogLoader(
                [](Context, RestResult, std::function<void()>) { return new QLabel("x"); },
                shell.caller, [refused, message](Context, QVariant) { return refused(message); });
        } else {
            LoaderDialogOptions options;
            options.onExec = [refused, message] { return refused(message); };
            plain = Manager::loaderDialog(shell.caller, options);
        }
        QPointer<LoaderDialog> dialog = testsupport::visible<LoaderDialog>();
        QVERIFY(dialog);
        QTRY_COMPARE(dialog->state(), LoaderDialogState::error);
        // The helper returns a description of what is wrong, or an empty string when the card
        // shows what it should. The text doubles as the failure message of the check.
        const QString shown = testsupport::failureShown(dialog);
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        // The picture is the only thing that needs the fade to be over, so ordinary runs skip this
        // wait. A view without an opacity effect counts as fully shown.
        if (testsupport::rendering()) {
            // After the cross-fade into the error view.
            QTRY_VERIFY([&] {
                auto *fade =
                    qobject_cast<QGraphicsOpacityEffect *>(dialog->currentView()->graphicsEffect());
                return !fade || fade->opacity() >= 1.0;
            }());
        }
        // As the screen shows it (a grab of the card alone leaves out its faded-in view).
        const QRect card(dialog->card()->mapToGlobal(QPoint(0, 0)), dialog->card()->size());
        // Spaces in the row's name become hyphens for the file name: "loader, tr" is saved as
        // "loader-refused-loader,-tr".
        testsupport::saveRender(
            dialog->screen()
                ->grabWindow(0, card.x(), card.y(), card.width(), card.height())
                .toImage(),
            QStringLiteral("loader-refused-") +
                QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
        QVERIFY(testsupport::escapeCloses(dialog));
        // The two entries report a dismissed failure differently: the content loader gives an
        // empty optional, since no content was shown that could answer, and the plain loader gives
        // false.
        if (contentLoader)
            QCOMPARE(QCoro::waitFor(std::move(content)), std::optional<bool>());
        else
            QCOMPARE(QCoro::waitFor(std::move(plain)), false);

        // Escape while the operation still runs: the box goes, the window is free, and the
        // operation goes on to its end without it, its callback told.
        LoaderDialogOptions waiting;
        // Shared between the test and the operation, so the test can shorten the wait afterwards
        // while the coroutine is suspended on the same timer.
        auto slow = std::make_shared<QTimer>();
        auto succeeded = std::make_shared<bool>(false);
        waiting.onExec = [slow]() -> QCoro::Task<RestResult> {
            // 60000 milliseconds is far longer than the checks take, so the operation is certain
            // to be still running when Escape is pressed.
            slow->start(60000);
            co_await qCoro(*slow).waitForTimeout();
            co_return RestResult::ok();
        };
        waiting.onSuccess = [succeeded](RestResult) { *succeeded = true; };
        auto running = Manager::loaderDialog(shell.caller, waiting);
        QPointer<LoaderDialog> busy = testsupport::visible<LoaderDialog>();
        QVERIFY(busy);
        QCOMPARE(busy->state(), LoaderDialogState::loading);
        QVERIFY(testsupport::escapeCloses(busy));
        // The caller gets its answer when the box closes, not when the operation ends. It stays
        // false although the operation succeeds later.
        QCOMPARE(QCoro::waitFor(std::move(running)), false);
        QVERIFY(!QApplication::activeModalWidget());
        // Rules out that closing the box ended the operation or reported a success early.
        QVERIFY(!*succeeded);
        // The operation ends now rather than in a minute: a coroutine left suspended on it
        // would outlive the test with everything it holds.
        slow->start(0);
        // The dialog is gone by now and onSuccess is still called. The check after it makes sure
        // that the late success brings no box back.
        QTRY_VERIFY(*succeeded);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void loaderDialogRetryRunsAgain()
    {
        ShellWindow shell(1024);
        auto runs = std::make_shared<int>(0);
        LoaderDialogOptions options;
        options.onExec = [runs]() -> QCoro::Task<RestResult> {
            ++*runs;
            // The run number is passed by value, so each run judges its own: the first fails with
            // "x", the second succeeds.
            return [](int run) -> QCoro::Task<RestResult> {
                co_return run == 1 ? RestResult::failure(QStringLiteral("x")) : RestResult::ok();
            }(*runs);
        };
        options.autoCloseDuration = 20;
        auto task = Manager::loaderDialog(shell.caller, options);
        QPointer<LoaderDialog> dialog = testsupport::visible<LoaderDialog>();
        QVERIFY(dialog);
        QTRY_COMPARE(dialog->state(), LoaderDialogState::error);
        // Retry runs onExec again in the same dialog. The task returned by the first call is still
        // the one that finishes, now with true.
        QTest::mouseClick(dialog->retryButton(), Qt::LeftButton);
        QCOMPARE(QCoro::waitFor(std::move(task)), true);
        QCOMPARE(*runs, 2);
    }

    // A body built anew (a choice that adds fields, a preparation that ends) has its room at
    // once, footer included: the card was grown only on a later turn, and a frame in between
    // showed the new body cut off by the old card.
    void rebuiltBodyFitsOnTheSameTurn_data()
    {
        QTest::addColumn<bool>("scrollable");
        QTest::addColumn<bool>("autoSize");
        QTest::newRow("scrolled, as large as its body") << true << true;
        QTest::newRow("scrolled") << true << false;
        QTest::newRow("not scrolled") << false << false;
    }
    void rebuiltBodyFitsOnTheSameTurn()
    {
        QFETCH(bool, scrollable);
        QFETCH(bool, autoSize);
        ShellWindow shell(1366);
        // ShellWindow sets a height of 600. The window is enlarged here so that the grown body has
        // room to fit.
        shell.window->resize(1366, 768);
        // The builder reads this flag each time it runs: false for the first body, true once the
        // refresh below has set it.
        auto grown = std::make_shared<bool>(false);
        // The builder stores the refresh function here, which is how the test gets hold of it from
        // outside the dialog. It is empty until the first body has been built.
        auto again = std::make_shared<DialogRefresh>();
        DialogOptions options{.title = QStringLiteral("Form")};
        options.scrollable = scrollable;
        options.autoSize = autoSize;
        options.onBottomWidget = [](Context, DialogRefresh) -> QWidget * {
            auto *save = new QPushButton(QStringLiteral("Kaydet"));
            save->setObjectName(QStringLiteral("grownSave"));
            return save;
        };
        auto task = Manager::openDialog(
            [grown, again](Context, DialogRefresh refresh) -> QWidget * {
                *again = refresh;
                auto *body = new QWidget;
                auto *layout = new QVBoxLayout(body);
                layout->addWidget(new QLabel(QStringLiteral("Tür")));
                if (*grown) {
                    auto *fields = new QWidget;
                    fields->setObjectName(QStringLiteral("grownFields"));
                    fields->setMinimumSize(520, 360);
                    layout->addWidget(fields);
                }
                return body;
            },
            shell.caller, std::move(options));
        QPointer<FramedDialog> dialog = testsupport::visible<FramedDialog>();
        QVERIFY(dialog);
        QVERIFY(testsupport::laidOut(dialog));
        QVERIFY(*again);
        // Taken after the first layout is complete, so that the later comparison measures growth
        // caused by the new fields.
        const QSize before = dialog->card()->size();

        (*again)([grown] { *grown = true; });
        // No event delivered since the rebuild.
        QWidget *card = dialog->card();
        // The card keeps 32 pixels free in each direction, 16 on a side, and respects its own
        // maximum. A dialog of 1366 x 768 would leave at most 1334 x 736.
        const QSize room = (dialog->size() - QSize(32, 32)).boundedTo(card->maximumSize());
        // The card's wish is capped by that room, so a body larger than the dialog is not demanded
        // in full.
        const QSize wanted = card->sizeHint().boundedTo(room);
        // A plain check and not a retrying one: retrying would process events and let a later
        // resize pass, which is the very delay this test excludes.
        QVERIFY2(card->width() >= wanted.width() && card->height() >= wanted.height(),
                 qPrintable(QStringLiteral("card %1x%2, body wants %3x%4")
                                .arg(card->width())
                                .arg(card->height())
                                .arg(wanted.width())
                                .arg(wanted.height())));
        // Guards the size check above: if the fields had not been added, the wish would be
        // unchanged and that check would pass without any growth.
        QVERIFY(card->height() > before.height());
        auto *save = card->findChild<QPushButton *>(QStringLiteral("grownSave"));
        QVERIFY(save && save->isVisibleTo(card));
        QVERIFY(card->rect().contains(QRect(save->mapTo(card, QPoint()), save->size())));
        auto *fields = card->findChild<QWidget *>(QStringLiteral("grownFields"));
        QVERIFY(fields && fields->isVisibleTo(card));
        // In a scrolled body the fields may reach beyond the visible part, so full containment is
        // required just for the body that does not scroll. The footer button has to be inside the
        // card in every row.
        if (!scrollable)
            QVERIFY(card->rect().contains(QRect(fields->mapTo(card, QPoint()), fields->size())));
        dialog->reject();
        QVERIFY(!QCoro::waitFor(std::move(task)).isValid());
    }

    // A shown dialog whose body grows or shrinks keeps its top-left corner and grows downward,
    // so its buttons do not jump under the pointer; grown past the window's bottom, it moves up
    // only as far as it must.
    void changedBodyKeepsTheCardInPlace()
    {
        ShellWindow shell(1366);
        shell.window->resize(1366, 768);
        // Number of rows the builder creates. Each refresh changes it and rebuilds the body, with
        // every row at least 60 pixels high.
        auto rows = std::make_shared<int>(1);
        auto again = std::make_shared<DialogRefresh>();
        DialogOptions options{.title = QStringLiteral("Yeni saat")};
        // Without scrolling the card has to take the full height of its body, so the number of
        // rows drives the card's height directly.
        options.scrollable = false;
        auto task = Manager::openDialog(
            [rows, again](Context, DialogRefresh refresh) -> QWidget * {
                *again = refresh;
                auto *body = new QWidget;
                auto *layout = new QVBoxLayout(body);
                for (int i = 0; i < *rows; ++i) {
                    auto *row = new QWidget;
                    row->setMinimumSize(420, 60);
                    layout->addWidget(row);
                }
                return body;
            },
            shell.caller, std::move(options));
        QPointer<FramedDialog> dialog = testsupport::visible<FramedDialog>();
        QVERIFY(dialog);
        QVERIFY(testsupport::laidOut(dialog));
        QWidget *card = dialog->card();
        // The reference for all later steps: the top-left corner after the first, centred
        // placement.
        const QPoint placed = card->pos();
        // Centred at first.
        QVERIFY(qAbs(card->geometry().center().y() - dialog->rect().center().y()) <= 1);

        (*again)([rows] { *rows = 4; });
        // Four rows of 60 need at least 240 pixels. The wait is for the height; after it the
        // corner must be where it was, so the growth went downward.
        QTRY_VERIFY(card->height() >= 4 * 60);
        QCOMPARE(card->pos(), placed);
        (*again)([rows] { *rows = 2; });
        // Shrinking must not centre the card again: with two rows it keeps the same corner.
        QCOMPARE(card->pos(), placed);
        (*again)([rows] { *rows = 10; });
        // Ten rows need at least 600 pixels. From the centred position of a one-row card that runs
        // past the lower limit, so now the card has to move up, while its x stays the same.
        QTRY_VERIFY(card->height() >= 600);
        QCOMPARE(card->x(), placed.x());
        QVERIFY(card->y() < placed.y());
        // The same 16 pixel margin that the card keeps at the sides of the dialog.
        QVERIFY(card->geometry().bottom() <= dialog->height() - 16);
        dialog->reject();
        QVERIFY(!QCoro::waitFor(std::move(task)).isValid());
    }

    // A body that paints to the card's bottom edge (no footer below it) keeps the card's
    // rounded corners: it is clipped to the card, its square corners never show past them.
    void bodyToTheBottomKeepsTheCardsCornersRound()
    {
        ShellWindow shell(1366);
        shell.window->resize(1366, 768);
        const QColor fill(200, 30, 30);
        DialogOptions options{.title = QStringLiteral("Liste")};
        options.scrollable = false;
        auto task = Manager::openDialog(
            [fill](Context, DialogRefresh) -> QWidget * {
                auto *body = new QWidget;
                body->setObjectName(QStringLiteral("paintedBody"));
                // Makes the body fill its whole rectangle with the palette's Window colour, square
                // corners included. Without clipping, those corners would be visible.
                body->setAutoFillBackground(true);
                QPalette palette = body->palette();
                palette.setColor(QPalette::Window, fill);
                body->setPalette(palette);
                body->setMinimumSize(420, 240);
                return body;
            },
            shell.caller, std::move(options));
        QPointer<FramedDialog> dialog = testsupport::visible<FramedDialog>();
        QVERIFY(dialog);
        QVERIFY(testsupport::laidOut(dialog));
        QWidget *card = dialog->card();
        auto *body = card->findChild<QWidget *>(QStringLiteral("paintedBody"));
        QVERIFY(body);
        // A precondition for the pixel checks: the body's lower edge must lie on the card's lower
        // edge. If it ended higher, the corners would be free of its colour without any clipping.
        QTRY_COMPARE(body->mapTo(card, QPoint(0, body->height())).y(), card->height());
        QImage shown(dialog->size(), QImage::Format_ARGB32_Premultiplied);
        // A light ground unlike the body's red, so whatever shows outside the rounded corners
        // cannot be mistaken for the body.
        shown.fill(QColor(250, 240, 200));
        dialog->render(&shown);
        testsupport::saveRender(shown, QStringLiteral("dialog_bottom_corners"));
        const QRect edge = card->geometry();
        // The middle of the lower edge must show the body's colour. This proves that the body
        // really is painted down there, which gives the corner checks their meaning.
        QCOMPARE(shown.pixelColor(edge.center().x(), edge.bottom() - 1), fill);
        // The points lie one pixel inside the card's rectangle on both axes, so they are within
        // the square corner but outside the rounded one.
        for (const QPoint corner : {QPoint(edge.left() + 1, edge.bottom() - 1),
                                    QPoint(edge.right() - 1, edge.bottom() - 1)})
            QVERIFY2(shown.pixelColor(corner) != fill,
                     qPrintable(
                         QStringLiteral("body painted at %1,%2").arg(corner.x()).arg(corner.y())));
        dialog->reject();
        QVERIFY(!QCoro::waitFor(std::move(task)).isValid());
    }

    // The tests' walk over every window takes each widget once: a dialog with a parent is a
    // window and a descendant of its parent's window alike, and the walk through each window's
    // descendants met it, and its contents, twice.
    void everyWindowWalkMeetsEachWidgetOnce()
    {
        ShellWindow shell(1024);
        auto task = Manager::openDialog(
            [](Context, DialogRefresh) -> QWidget * {
                auto *save = new QPushButton(QStringLiteral("Kaydet"));
                save->setObjectName(QStringLiteral("onlySave"));
                return save;
            },
            shell.caller, {.title = QStringLiteral("Form")});
        QPointer<FramedDialog> dialog = testsupport::visible<FramedDialog>();
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->findChild<QPushButton *>(QStringLiteral("onlySave")));
        qsizetype byWindow = 0;
        // The plain walk that counts twice: once through the main window's descendants, which
        // include the dialog, and once through the dialog as a window of its own.
        for (QWidget *window : QApplication::topLevelWidgets())
            byWindow += window->findChildren<QPushButton *>(QStringLiteral("onlySave")).size();
        // Two hits for one button. This pins down the situation, so the counts of 1 below show
        // that the helpers remove the duplicate and not that there was none.
        QCOMPARE(byWindow, 2);
        QCOMPARE(testsupport::everyWidget<QPushButton>(QStringLiteral("onlySave")).size(), 1);
        QCOMPARE(testsupport::visibleWidgets<QPushButton>(QStringLiteral("onlySave")).size(), 1);
        QCOMPARE(testsupport::everyWidget<FramedDialog>().size(), 1);
        QCOMPARE(testsupport::visible<FramedDialog>(), dialog.data());
        dialog->reject();
        QVERIFY(!QCoro::waitFor(std::move(task)).isValid());
        // After closing, the button may still exist for a while, but it must no longer count as
        // visible.
        QVERIFY(testsupport::visibleWidgets<QPushButton>(QStringLiteral("onlySave")).isEmpty());
    }

    // The overlay lays its dim in bands: over a whole frame and over a repaint of part of it
    // (starting and ending inside a band, or a single line) every pixel is dimmed exactly once,
    // as one fill of the area would dim it; a gap shows the window undimmed, an overlap darker.
    void overlayDimsItsAreaAsOneFill_data()
    {
        QTest::addColumn<QRect>("area");
        // The three areas differ in where they start and end, since errors at the joints between
        // bands would show there: the full frame, rows 37 to 337, and the single row 700.
        QTest::newRow("whole frame") << QRect(0, 0, 1366, 768);
        QTest::newRow("part, inside bands") << QRect(40, 37, 900, 301);
        QTest::newRow("one line") << QRect(0, 700, 1366, 1);
    }
    void overlayDimsItsAreaAsOneFill()
    {
        QFETCH(QRect, area);
        OverlayDialog overlay(nullptr, true);
        overlay.resize(1366, 768);
        // With the card hidden, the dim is all that is left to compare.
        overlay.card()->hide();
        QImage shown(overlay.size(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(QColor(250, 240, 200));
        // Copied before the overlay paints, so both images start from the same ground and differ
        // by the dimming alone.
        QImage expected = shown;
        // The region's top-left corner is drawn at the given offset, so passing the area's own
        // corner keeps each pixel at its place in the image.
        overlay.render(&shown, area.topLeft(), QRegion(area));
        QPainter painter(&expected);
        // One fill with alpha 138 turns a channel of 250 into about 115, since 250 x 117 / 255 =
        // 114.7. A second layer would bring it to about 53 and a gap would leave 250, so either
        // error changes the comparison.
        painter.fillRect(area, QColor(0, 0, 0, 138));
        painter.end();
        QCOMPARE(shown, expected);
    }

    void messageDialogBeforeAnyWindowShowsNothing()
    {
        // This test builds no ShellWindow. Root and main context must both be null here, so
        // windows of earlier tests may not remain recorded.
        QVERIFY(!Navigator::root());
        QVERIFY(!Manager::mainContext());
        // With nowhere to show it the message is dropped and the caller gets null, for a plain
        // text and for a RestResult alike. Callers have to allow for a null toast.
        QCOMPARE(MessageDialog::show(QStringLiteral("hata")), nullptr);
        QCOMPARE(MessageDialog::show(RestResult::failure(QStringLiteral("x"))), nullptr);
    }

    void messageDialogTexts_data()
    {
        QTest::addColumn<QVariant>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << QVariant() << QStringLiteral("İşlem başarısız oldu");
        QTest::newRow("text") << QVariant(QStringLiteral("Kaydedildi"))
                              << QStringLiteral("Kaydedildi");
        QTest::newRow("map with only error")
            << QVariant(QVariantMap{{QStringLiteral("error"), QStringLiteral("Yetki yok")}})
            << QStringLiteral("Yetki yok");
        // Both entries are present and "message" is chosen over "result".
        QTest::newRow("message wins")
            << QVariant(QVariantMap{{QStringLiteral("result"), QStringLiteral("r")},
                                    {QStringLiteral("message"), QStringLiteral("m")}})
            << QStringLiteral("m");
        // A map with none of the known entries is shown whole, as compact JSON, so that its
        // content is not lost.
        QTest::newRow("map without those entries")
            << QVariant(QVariantMap{{QStringLiteral("code"), 7}}) << QStringLiteral("{\"code\":7}");
    }
    void messageDialogTexts()
    {
        QFETCH(QVariant, message);
        QFETCH(QString, text);
        // The row without a message expects the translated default text, so Turkish has to be
        // loaded before the toast is made.
        AppContext::instance().appLangCode = QStringLiteral("tr");
        Lang::load(QStringLiteral("tr"));
        ShellWindow shell(1024);
        widget::Toast *toast = MessageDialog::show(message, MessageDialogType::alert);
        QVERIFY(toast);
        QCOMPARE(toast->text(), text);
        QCOMPARE(toast->durationMs(), 3000);
        QCOMPARE(toast->color(), MessageDialog::typeColor(MessageDialogType::alert));
    }

    // Dialogs are windows over the main window: a toast shown while one is open must sit on
    // the topmost dialog (the user would otherwise never see why it refuses), leave the focus
    // in the dialog's field, and outlive the dialog's closing on the window below.
    void toastWhileDialogIsOpenShowsOverIt_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("text");
        QTest::newRow("tr wide") << QStringLiteral("tr") << QSize(1366, 768)
                                 << QStringLiteral("Lütfen bir tarih seçin.");
        // 700 is below the 768 at which pages begin to cover the whole window, so the narrow
        // layout is included.
        QTest::newRow("tr narrow")
            << QStringLiteral("tr") << QSize(700, 900) << QStringLiteral("Lütfen bir tarih seçin.");
        QTest::newRow("ar wide") << QStringLiteral("ar") << QSize(1366, 768)
                                 << QStringLiteral("يرجى اختيار تاريخ.");
    }
    void toastWhileDialogIsOpenShowsOverIt()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(QString, text);
        const testsupport::LanguageScope scope(language);
        ShellWindow shell(size.width());
        shell.window->resize(size);
        // Filled by the dialog's builder and cleared by Qt when the field is destroyed with its
        // dialog.
        QPointer<QLineEdit> field;
        QPointer<QWidget> innerBody;
        // Makes a body builder that stores its line edit in the pointer it was given. That pointer
        // refers to a local of this test, so the builder must not run once the local is gone.
        const auto bodyWith = [](QPointer<QLineEdit> *into) {
            return [into](Context, DialogRefresh) -> QWidget * {
                auto *body = new QWidget;
                auto *layout = new QVBoxLayout(body);
                *into = new QLineEdit;
                layout->addWidget(new QLabel(QStringLiteral("Tarih")));
                layout->addWidget(*into);
                return body;
            };
        };
        auto outerTask = Manager::openDialog(bodyWith(&field), shell.caller,
                                             {.title = QStringLiteral("Randevu")});
        QPointer<FramedDialog> outer = testsupport::visible<FramedDialog>();
        QVERIFY(outer && field);
        // A widget receives keyboard focus only while its window is active, so this wait comes
        // before setFocus.
        QVERIFY(QTest::qWaitForWindowActive(outer));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());

        // The page under the dialog asks for the toast, as a form's validation does.
        QPointer<widget::Toast> toast = MessageDialog::show(text);
        QVERIFY(toast);
        QCOMPARE(toast->window(), outer.data());
        QVERIFY(toast->isVisible());
        // The toast sits on a layer and not directly on the dialog; the layer is what is raised
        // over the content and what lists the toasts.
        auto *layer = qobject_cast<widget::ToastLayer *>(toast->parentWidget());
        QVERIFY(layer);
        // Raised over the dialog's own content, wholly inside it, and the field keeps typing.
        const QList<QWidget *> stack = outer->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        // Qt keeps the children of a widget in stacking order and raising moves one to the end, so
        // the last direct child is the topmost.
        QCOMPARE(stack.last(), layer);
        QVERIFY(outer->rect().contains(QRect(toast->mapTo(outer, QPoint(0, 0)), toast->size())));
        QVERIFY(field->hasFocus());
        QCOMPARE(QApplication::focusWidget(), field.data());
        // Typing goes one step further than the focus checks: the keys must really arrive in the
        // field under the toast.
        QTest::keyClicks(field, QStringLiteral("12"));
        QCOMPARE(field->text(), QStringLiteral("12"));

        // A dialog is a window of its own, so a grab of the main window lacks it. The dialog's
        // picture is painted on top at the distance between the two windows' screen positions.
        // This runs only if a directory for renders is set.
        if (const QString renders = testsupport::renderDir(); !renders.isEmpty()) {
            QPixmap shot = shell.window->grab();
            QPainter painter(&shot);
            painter.drawPixmap(outer->mapToGlobal(QPoint(0, 0)) -
                                   shell.window->mapToGlobal(QPoint(0, 0)),
                               outer->grab());
            painter.end();
            shot.save(QStringLiteral("%1/toast-over-dialog-%2-%3x%4.png")
                          .arg(renders, language)
                          .arg(size.width())
                          .arg(size.height()));
        }

        // A dialog opened from the dialog: the toast goes on the newer one, and back on the
        // first when that one closes.
        QPointer<QLineEdit> innerField;
        auto innerTask = Manager::openDialog(bodyWith(&innerField), field.data(),
                                             {.title = QStringLiteral("Saat")});
        QTRY_VERIFY(innerField && innerField->isVisible());
        // Fetched through the field, because two framed dialogs are open now and a search by type
        // would not say which one it found.
        QPointer<QWidget> inner = innerField->window();
        QVERIFY(inner != outer.data());
        QPointer<widget::Toast> second = MessageDialog::show(text);
        QVERIFY(second);
        QCOMPARE(second->window(), inner.data());
        qobject_cast<QDialog *>(inner.data())->reject();
        QVERIFY(!QCoro::waitFor(std::move(innerTask)).isValid());
        // The toast must survive the dialog it was shown on: the closing dialog hands it over
        // before its own children go.
        QVERIFY(second);
        QCOMPARE(second->window(), outer.data());
        QVERIFY(second->isVisible());
        // The layer taken from the first dialog now holds both, the older toast first. The one
        // handed back is added behind it.
        QCOMPARE(layer->toasts(), (QList<widget::Toast *>{toast.data(), second.data()}));

        // Closing the last dialog hands both to the main window, where they run out their time.
        outer->reject();
        QVERIFY(!QCoro::waitFor(std::move(outerTask)).isValid());
        QVERIFY(toast && second);
        QCOMPARE(toast->window(), shell.window.get());
        QVERIFY(toast->isVisible() && second->isVisible());
        // Closing the outer dialog moves the complete list to the main window's layer with its
        // order unchanged.
        QCOMPARE(widget::ToastLayer::of(shell.caller)->toasts(),
                 (QList<widget::Toast *>{toast.data(), second.data()}));
        // Both pointers turn null when the toasts have run out and been deleted; up to 5 seconds
        // are allowed for that.
        QTRY_VERIFY_WITH_TIMEOUT(!toast && !second, 5000);
    }

    void isNotAuthorized_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("notAuthorized");
        // Wraps a map of permission entries the way the staff record carries it, under
        // "authorities".
        const auto authorities = [](const QJsonObject &map) {
            return QJsonObject{{QStringLiteral("authorities"), map}};
        };
        QTest::newRow("nobody signed in")
            << false << QJsonObject() << QStringLiteral("rapor") << true;
        QTest::newRow("nobody signed in, key full")
            << false << QJsonObject() << QStringLiteral("full") << true;
        QTest::newRow("administrator") << true << QJsonObject{{QStringLiteral("isAdmin"), true}}
                                       << QStringLiteral("rapor") << false;
        QTest::newRow("manager") << true << QJsonObject{{QStringLiteral("isManager"), true}}
                                 << QStringLiteral("rapor") << false;
        // Entries are named module-key. "crm-full" stands in for every key of the module, so
        // "rapor" is allowed although "crm-rapor" is not listed.
        QTest::newRow("whole module") << true << authorities({{QStringLiteral("crm-full"), true}})
                                      << QStringLiteral("rapor") << false;
        QTest::newRow("the key") << true << authorities({{QStringLiteral("crm-rapor"), true}})
                                 << QStringLiteral("rapor") << false;
        // The same key under another module does not count: the page looks for "crm-rapor" and
        // finds "finans-rapor".
        QTest::newRow("another module's key")
            << true << authorities({{QStringLiteral("finans-rapor"), true}})
            << QStringLiteral("rapor") << true;
        // An entry that is present but false refuses, so the value is read and not just the
        // presence of the name.
        QTest::newRow("key switched off")
            << true << authorities({{QStringLiteral("crm-rapor"), false}})
            << QStringLiteral("rapor") << true;
        QTest::newRow("no authorities") << true << QJsonObject() << QStringLiteral("rapor") << true;
    }
    void isNotAuthorized()
    {
        QFETCH(bool, signedIn);
        QFETCH(QJsonObject, staff);
        QFETCH(QString, key);
        QFETCH(bool, notAuthorized);
        if (signedIn)
            testsupport::signInLocally(staff);
        CrmHome home;
        // The method answers the negative question: true means that access is refused.
        QCOMPARE(home.isNotAuthorized(key), notAuthorized);
    }

    void yetkiliRemembersMissingKeys()
    {
        testsupport::signInLocally(testsupport::Staff().grant(QStringLiteral("kasa_gor")));
        CrmHome home;
        // One granted key is enough, since "x" was not granted, and the spaces around "kasa_gor"
        // are ignored in the comparison.
        QVERIFY(home.yetkili({QStringLiteral(" kasa_gor "), QStringLiteral("x")}));
        QVERIFY(!home.missingPermissions());
        // An empty list of keys is refused. The missing list is then set but empty, which differs
        // from the unset optional left by a successful check.
        QVERIFY(!home.yetkili({}));
        QCOMPARE(home.missingPermissions(), std::optional<QStringList>(QStringList()));
        // A refusal records the keys that were asked for and not held, replacing what the previous
        // call left behind.
        QVERIFY(!home.yetkili({QStringLiteral("iade")}));
        QCOMPARE(home.missingPermissions(),
                 std::optional<QStringList>(QStringList{QStringLiteral("iade")}));
    }

    void toMoneyUsesTheTurkishFormat()
    {
        // A missing amount becomes a bare "0", without the two decimals that a real amount gets.
        QCOMPARE(Manager::toMoney(QVariant()), QStringLiteral("0"));
        // Whatever the machine's locale, amounts read the Turkish way without a currency sign.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The dot groups thousands, the comma starts the decimals, and 1234.5 is filled up to two
        // places. The US default set above would have given the separators the other way round.
        QCOMPARE(Manager::toMoney(QVariant(1234.5)), QStringLiteral("1.234,50"));
        // The default locale belongs to the whole process, so it is put back for the tests that
        // follow.
        QLocale::setDefault(QLocale::c());
    }

    void pageMixinBuildsTheModulePageThroughTheShellFactory()
    {
        CrmHome home;
        // Without a registered factory there is nothing to build the page with, and build returns
        // null instead of failing.
        QCOMPARE(home.build(), nullptr);
        std::optional<CorePageArgs> seen;
        // The factory writes into a local of this test by reference, so it may be called only
        // while the test runs.
        AppContext::instance().pageFactories.corePage = [&seen](CorePageArgs args) {
            seen = args;
            return new QWidget;
        };
        // The page comes back without a parent here, so the caller has to own it.
        std::unique_ptr<QWidget> page(home.build());
        QVERIFY(page);
        QVERIFY(seen);
        QCOMPARE(seen->moduleName, QStringLiteral("crm"));
        QCOMPARE(seen->pageKey, QStringLiteral("home"));
        // The arguments must carry the page's own key: refreshing through the mixin reaches the
        // selector just when both hold the same one.
        QVERIFY(seen->branchSelectorKey == home.branchSelectorKey());
        // No branch selector holds the key yet: refreshing does nothing.
        QVERIFY(!home.branchSelectorKey().refresh());
    }

    void emptyFutureIsASuccessWithAnEmptyMap()
    {
        const RestResult result = QCoro::waitFor(SubPageMixin::getEmptyFuture());
        QVERIFY(result.success);
        QCOMPARE(result.statusCode, 200);
        // The result is an empty JSON object and not a null value, so code that reads entries from
        // it finds a map.
        QCOMPARE(result.result, QJsonValue(QJsonObject()));
    }

private:
    // An optional, so that every test can get a newly built fixture in init and drop it in
    // cleanup.
    std::optional<ThemeFixture> m_theme;
};

QTEST_MAIN(TestPageFramework)
#include "tst_page_framework.moc"
