#include "shell/main_screen.h"

#include "core/app/startup_hooks.h"
#include "core/app_context.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/module/module_nav_manager.h"
#include "core/session/account_model.h"
#include "core/websocket/websocket_notifier.h"
#include "shell/api_error_widget.h"
#include "shell/app_root.h"
#include "shell/manager_home_page.h"
#include "shell/simple_pages.h"
#include "template/theme/theme_access.h"
#include "template/theme/theme_notifier.h"
#include "widget/display/busy_bar.h"
#include "widget/layout/rebuild.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {

using core::Lang;

namespace {

//! Reports the signed-in first screen once the page has been painted for the first time, runs
//! `after` once that paint is done, and goes with it.
class FirstPaintReport final : public QObject
{
public:
    FirstPaintReport(QWidget *page, std::function<void()> after)
        : QObject(page)
        , m_after(std::move(after))
    {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_reported) {
            m_reported = true;
            watched->removeEventFilter(this);
            deleteLater();
            core::AppContext::instance().firstScreen.reportShown();
            // Queued: the frame is painted and shown first.
            if (m_after)
                QTimer::singleShot(0, watched, m_after);
        }
        return false;
    }

private:
    std::function<void()> m_after;
    bool m_reported = false;
};

//! How long the socket and the asynchronous hooks wait for the shell's first frame at most.
constexpr int kServicesAfterMs = 250;

} // namespace

MainScreen::MainScreen(QWidget *parent)
    : QWidget(parent)
    , m_loadingText(Lang::txt(QStringLiteral("baglanti_bilgileri_aliniyor")))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_content = buildContent();
    layout->addWidget(m_content);
    // The start waits for the first frame, like the screen it replaces.
    QTimer::singleShot(0, this, &MainScreen::start);
}

void MainScreen::start()
{
    auto &c = core::AppContext::instance();
    if (AppNotifiers *notifiers = AppNotifiers::current())
        notifiers->templates().restoreRightNav();
    c.accountNotifier.resetSilently();

    if (!c.currentAccount) {
        setState(State::loggedOut);
        return;
    }
    core::fireAndForget(confirmSession(QPointer<MainScreen>(this)), "session confirmation");
}

QCoro::Task<> MainScreen::confirmSession(QPointer<MainScreen> self)
{
    const std::optional<core::AccountModel> account = core::AppContext::instance().currentAccount;
    if (!account)
        co_return;
    core::SessionCallbacks callbacks;
    callbacks.onStart = [self] {
        if (self)
            self->setState(State::loading, Lang::txt(QStringLiteral("oturum_sorgulaniyor")));
    };
    callbacks.onSessionResult = [self](core::RestResult result) {
        return onSessionResult(self, std::move(result));
    };
    auto to = [self](State state) {
        return [self, state] {
            if (!self)
                return;
            if (state == State::ready)
                self->m_socketStarted = false;
            self->setState(state);
        };
    };
    callbacks.onFirstStart = to(State::firstStart);
    callbacks.onAdminValidate = to(State::adminValidate);
    callbacks.onAnnouncement = to(State::duyuruVar);
    callbacks.onReady = to(State::ready);
    callbacks.onSessionError = [self](std::optional<core::RestResult> result) {
        if (!self)
            return;
        self->m_sessionResult = std::move(result);
        self->setState(State::sessionError);
    };
    co_await account->setParseCurrentUser(std::move(callbacks));
}

QCoro::Task<> MainScreen::onSessionResult(QPointer<MainScreen> self, core::RestResult result)
{
    if (!self)
        co_return;
    self->setState(State::loading, Lang::txt(QStringLiteral("sistem_hazirlaniyor")));
    co_await core::runStartUpFunctionsSync(self.data(), std::move(result));
}

void MainScreen::setState(State state, std::optional<QString> loadingText)
{
    if (loadingText)
        m_loadingText = *loadingText;
    const bool sameView = state == m_state && state == State::loading && m_loadingView;
    const bool enteringShell = state == State::ready && m_state != State::ready;
    m_state = state;
    if (sameView) {
        if (m_loadingLabel)
            m_loadingLabel->setText(m_loadingText);
    } else {
        m_loadingLabel = nullptr;
        m_loadingView = nullptr;
        QWidget *next = buildContent();
        if (m_content) {
            layout()->removeWidget(m_content);
            widget::retireWidget(m_content);
        }
        m_content = next;
        layout()->addWidget(m_content);
        // A screen on display takes the new page at once, laid out in its place: shown from the
        // event loop, a repaint the replaced page had asked for painted the screen with neither
        // page first, and the new page only a frame later.
        if (isVisible()) {
            layout()->activate();
            m_content->show();
        }
        // The layout shows the new page from the event loop; right after that, the repaints its
        // widgets asked for on being shown (one each) are taken in at once. Left queued, a repaint
        // already waiting for the page it replaces painted the new page first, and those requests
        // then had all of it painted again at the same geometry.
        QMetaObject::invokeMethod(
            this, [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater); },
            Qt::QueuedConnection);
    }
    // Each arrival at the shell writes the first-screen line once; a rebuild does not. The
    // socket and the modules' asynchronous hooks start after that frame: the first screen needs
    // neither, and they are started from an idle window as soon as it is on screen.
    if (enteringShell) {
        QPointer<MainScreen> self(this);
        new FirstPaintReport(m_content, [self] {
            if (self)
                self->startShellServices();
        });
    }
    if (state == State::sessionError) {
        core::AppContext::instance().firstScreen.reportSignInFailed(
            m_sessionResult ? m_sessionResult->messageOr(Lang::txt(QStringLiteral("hata")))
                            : Lang::txt(QStringLiteral("hata")));
    }
    handOffWebSocket();
    emit stateChanged(m_state);
}

void MainScreen::rebuild()
{
    if (m_state == State::ready)
        setState(State::ready);
}

void MainScreen::handOffWebSocket()
{
    if (m_state == State::ready && !m_socketStarted) {
        if (!m_servicesPending) {
            m_servicesPending = true;
            // Should the shell never paint (a hidden window), the services still start.
            QTimer::singleShot(kServicesAfterMs, this, &MainScreen::startShellServices);
        }
    } else if (m_state != State::ready) {
        m_servicesPending = false;
        if (m_socketStarted) {
            core::WebSocketNotifier::instance().disconnect();
            m_socketStarted = false;
        }
    }
}

void MainScreen::startShellServices()
{
    if (m_state != State::ready || m_socketStarted || !m_servicesPending)
        return;
    m_servicesPending = false;
    core::WebSocketNotifier::instance().reConnect();
    m_socketStarted = true;
    core::runStartUpFunctionsAsync(this, QStringLiteral("Module startUpFunctionAsync error: "));
}

QWidget *MainScreen::buildContent()
{
    switch (m_state) {
    case State::loading: {
        // Empty at first: most loads (the session confirmation on a near server, the first
        // look at the saved logins) end within a glance, and a busy view built for them would
        // be shown for a frame before the next page replaced it.
        auto *view = new QWidget;
        m_loadingView = view;
        QTimer::singleShot(widget::kBusyViewAfterMs, view, [this, view] {
            if (m_loadingView == view)
                fillLoadingView(view);
        });
        return view;
    }
    case State::loggedOut:
        if (QWidget *page = core::ModulePageManager::getLoginPage())
            return page;
        return new QLabel(Lang::txt(QStringLiteral("hata")));
    case State::sessionError:
        return buildSessionErrorView();
    case State::adminValidate:
        return new AdminValidate;
    case State::firstStart:
        return new FirstStartPage;
    case State::duyuruVar:
        return new SistemDuyuruPage;
    case State::ready:
        // A child from the start: the shell and its first page take their layout from the
        // window's width, which a page without a window would take for a phone's.
        return new ManagerHomePage(this);
    }
    return new QWidget;
}

void MainScreen::fillLoadingView(QWidget *view)
{
    auto *column = new QVBoxLayout(view);
    column->addStretch(1);
    m_loadingLabel = new QLabel(m_loadingText, view);
    m_loadingLabel->setObjectName(QStringLiteral("loadingText"));
    QFont font = m_loadingLabel->font();
    font.setPointSize(22);
    font.setBold(true);
    m_loadingLabel->setFont(font);
    m_loadingLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(m_loadingLabel);
    column->addSpacing(25);
    auto *progress = widget::busyBar(QString(), view, widget::kNativeBusyBar);
    progress->setMaximumWidth(480);
    column->addWidget(progress, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

QWidget *MainScreen::buildSessionErrorView()
{
    auto *view = new QWidget;
    auto *column = new QVBoxLayout(view);
    // The buttons travel as the error view's extra content: the session-expired re-login form
    // stands alone and leaves them out.
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->addStretch(1);
    // Flat buttons draw their text over the page, where the palette's button text (meant for
    // filled buttons) would vanish.
    QPalette flat = buttons->palette();
    const QColor page = tmpl::getCustomColors().pageBackground.isValid()
                            ? tmpl::getCustomColors().pageBackground
                            : tmpl::getColors().surface;
    flat.setColor(QPalette::ButtonText, tmpl::legibleOn(tmpl::getColors().primary, page));
    auto *retryButton = new QPushButton(Lang::txt(QStringLiteral("tekrar_dene")), buttons);
    retryButton->setObjectName(QStringLiteral("retryButton"));
    retryButton->setFlat(true);
    retryButton->setPalette(flat);
    connect(retryButton, &QPushButton::clicked, this, &MainScreen::retry);
    auto *logoutButton = new QPushButton(Lang::txt(QStringLiteral("oturumu_kapat")), buttons);
    logoutButton->setObjectName(QStringLiteral("logoutButton"));
    logoutButton->setFlat(true);
    logoutButton->setPalette(flat);
    connect(logoutButton, &QPushButton::clicked, this, [this] {
        core::fireAndForget(logoutAndRestart(QPointer<MainScreen>(this)), "logout");
    });
    row->addWidget(retryButton);
    row->addWidget(logoutButton);
    row->addStretch(1);
    column->addWidget(new ApiErrorWidget(m_sessionResult, buttons, view), 1);
    return view;
}

void MainScreen::retry()
{
    setState(State::loading, Lang::txt(QStringLiteral("baglanti_bilgileri_aliniyor")));
    start();
}

QCoro::Task<> MainScreen::logoutAndRestart(QPointer<MainScreen> self)
{
    co_await core::AccountService::logout();
    if (self)
        restartAtAppStart();
}

} // namespace shell
