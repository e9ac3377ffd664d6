/*
 * Shows a web address inside the program, loading it with the account's headers and giving scripts
 * of its origin a bridge into the program. Control runs from the constructor through the event
 * loop to takeHeaders, showWebView and loadOwn; from then on the host calls back into
 * allowsNavigation, allowsPermission and onBridgeCall. m_origin, taken from the first address, is
 * the measure for headers, bridge and capture devices alike. Once m_closed is set, those callbacks
 * are turned away.
 */
#include "web/web_view_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "core/session/account_model.h"
#include "page/manager.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "web/host/engine_web_view_host.h"
#include "web/web_engine.h"
#include "widget/display/busy_spinner.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace web {

namespace {

// A static inside a function is made on the first call, so the handler does not depend on the
// order in which globals are initialised. The returned reference lets setAppStartHandler and
// goAppStart share it.
std::function<void()> &appStartHandler()
{
    static std::function<void()> handler;
    return handler;
}

constexpr int kProgressBarHeight = 3;

// The circular indicator shown until the headers are known.
int defaultPort(const QUrl &url)
{
    // An explicit port wins; otherwise the scheme decides, so https without a port yields 443 and
    // http yields 80. Other schemes without a port give -1.
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return url.port(443);
    if (scheme == QLatin1String("http"))
        return url.port(80);
    return url.port();
}

// These documents have no host, so isWebAddress turns them away; allowsNavigation needs this
// second test to let blank pages and inline frames through.
bool isBlank(const QUrl &url)
{
    return url.scheme() == QLatin1String("about") &&
           (url.path() == QLatin1String("blank") || url.path() == QLatin1String("srcdoc"));
}

bool isCaptureFeature(QWebEnginePage::Feature feature)
{
    return feature == QWebEnginePage::MediaAudioCapture ||
           feature == QWebEnginePage::MediaVideoCapture ||
           feature == QWebEnginePage::MediaAudioVideoCapture;
}

} // namespace

void setAppStartHandler(std::function<void()> handler)
{
    appStartHandler() = std::move(handler);
}

bool WebViewPage::isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// Scheme, host and effective port must agree: https with and without an explicit 443 match, http
// and https on the same host do not. An address that is not a web address matches nothing, not
// even itself, so a blank document never counts as the page's own.
bool WebViewPage::isSameOrigin(const QUrl &a, const QUrl &b)
{
    return isWebAddress(a) && isWebAddress(b) &&
           a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && defaultPort(a) == defaultPort(b);
}

WebViewPage::WebViewPage(QString url, QString title, bool noAppBar, QWidget *parent)
    : WebViewPage(Kind::signedIn, std::move(url), std::move(title), noAppBar,
                  EngineWebViewHost::factory(), parent)
{}

WebViewPage::WebViewPage(QString url, QString title, bool noAppBar, WebViewHostFactory hostFactory,
                         QWidget *parent)
    : WebViewPage(Kind::signedIn, std::move(url), std::move(title), noAppBar,
                  std::move(hostFactory), parent)
{}

// Builds only the frame and the spinner; the browser is made later by showWebView. A remote page
// gets no bar, whatever noAppBar says.
WebViewPage::WebViewPage(Kind kind, QString url, QString title, bool noAppBar,
                         WebViewHostFactory hostFactory, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_url(std::move(url))
    , m_title(std::move(title))
    , m_noAppBar(noAppBar || kind == Kind::remote)
    , m_origin(QUrl(m_url))
    , m_hostFactory(std::move(hostFactory))
{
    setObjectName(QStringLiteral("webViewPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!m_noAppBar) {
        buildAppBar();
        column->addWidget(m_appBar);
    }
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("webViewBody"));
    m_stack = new QStackedLayout(body);
    m_spinner = new QWidget(body);
    auto *spinnerBox = new QVBoxLayout(m_spinner);
    spinnerBox->addWidget(
        new widget::BusySpinner(40, widget::BusySpinner::Look{4, tmpl::getColors().primary},
                                m_spinner),
        0, Qt::AlignCenter);
    m_stack->addWidget(m_spinner);
    m_viewArea = new QWidget(body);
    m_viewArea->setObjectName(QStringLiteral("webViewArea"));
    auto *viewBox = new QVBoxLayout(m_viewArea);
    viewBox->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_viewArea);
    m_viewArea->installEventFilter(this);
    column->addWidget(body, 1);

    m_currentAddress = m_url;
    // The headers come after the first paint, so the spinner shows while they are gathered.
    QTimer::singleShot(0, this, [this] { takeHeaders(); });
}

WebViewPage::~WebViewPage()
{
    m_closed = true;
    releaseHost();
}

// url and title are taken by value, since a coroutine can still be suspended when its caller's
// variables are gone.
QCoro::Task<QVariant> WebViewPage::open(core::Context context, QString url, QString title,
                                        bool noAppBar)
{
    auto *page = new WebViewPage(std::move(url), std::move(title), noAppBar);
    core::PageOptions options;
    options.noAppBar = true; // the page draws its own bar
    QCoro::Task<QVariant> pushed = core::Manager::openExtrenalPage(page, context, options);
    co_return co_await std::move(pushed);
}

void WebViewPage::buildAppBar()
{
    const auto &colors = tmpl::getColors();
    const QColor background = colors.primaryContainerOrPrimary();
    const QColor foreground = colors.onPrimaryContainerOrOnPrimary();
    m_appBar = new QWidget(this);
    m_appBar->setObjectName(QStringLiteral("webViewAppBar"));
    m_appBar->setAttribute(Qt::WA_StyledBackground);
    m_appBar->setFixedHeight(core::Manager::pageAppBarHeight());
    // A hairline under the bar: the primary container is as light as most pages in several
    // templates, and the bar would run into the page without it.
    QColor line = colors.outlineOrFallback();
    line.setAlphaF(0.2);
    m_appBar->setStyleSheet(
        QStringLiteral("#webViewAppBar{background:%1;border-bottom:1px solid %3;}"
                       " QToolButton{border:none;} QLabel{color:%2;}")
            .arg(background.name(QColor::HexArgb), foreground.name(QColor::HexArgb),
                 line.name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(m_appBar);
    row->setContentsMargins(8, 0, 16, 0);
    row->setSpacing(8);
    m_back = new QToolButton(m_appBar);
    m_back->setObjectName(QStringLiteral("webViewBack"));
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    m_back->setIcon(tmpl::MaterialIcon::icon(
        rightToLeft ? QStringLiteral("arrow_forward") : QStringLiteral("arrow_back"), foreground));
    m_back->setIconSize(QSize(24, 24));
    m_back->setCursor(Qt::PointingHandCursor);
    m_back->setToolTip(core::Lang::txt(QStringLiteral("geri")));
    row->addWidget(m_back);
    m_titleLabel = new QLabel(m_title, m_appBar);
    m_titleLabel->setObjectName(QStringLiteral("webViewTitle"));
    const auto &theme = tmpl::ActiveTheme::instance().theme();
    m_titleLabel->setFont(theme.textTheme.titleMedium.font(theme.fontFamily));
    row->addWidget(m_titleLabel, 1);
    connect(m_back, &QToolButton::clicked, this, [this] {
        // The route closes later, from the event loop, so a second click can still arrive; the
        // flag keeps it from closing twice.
        if (!m_closed)
            closeRoute(QVariant());
    });
}

void WebViewPage::takeHeaders()
{
    if (m_closed || m_headersReady)
        return;
    const core::ProviderController client;
    // Taken once: a later change of the signed-in account does not reach this page.
    m_headers = m_kind == Kind::remote ? client.getRemoteHeaders() : client.getHeaders();
    m_headersReady = true;
    showWebView();
}

void WebViewPage::showWebView()
{
    // Without a factory, or when it yields null, the spinner stays up, because the stack is
    // switched further down.
    if (!m_hostFactory)
        return;
    m_host = m_hostFactory();
    if (!m_host)
        return;
    m_host->setParent(this);
    // The policy has to be in place before the first load: without one, the host's check refuses
    // even the page's own address.
    WebViewPolicy policy;
    policy.navigation = [this](const QUrl &url, NavigationKind kind, bool mainFrame) {
        return allowsNavigation(url, kind, mainFrame);
    };
    policy.permission = [this](const QUrl &origin, QWebEnginePage::Feature feature) {
        return allowsPermission(origin, feature);
    };
    m_host->setPolicy(std::move(policy));
    // Starts closed; allowsNavigation opens it once a main-frame target proves to be of the page's
    // origin.
    m_host->setBridgeAvailable(false);
    connect(m_host, &WebViewHost::loadStarted, this,
            [this](const QUrl &url) { setCurrentAddress(url); });
    connect(m_host, &WebViewHost::loadFinished, this,
            [this](const QUrl &url, bool) { setCurrentAddress(url); });
    connect(m_host, &WebViewHost::urlChanged, this, [this](const QUrl &url) {
        // A document of another origin never keeps the bridge, whichever way it came.
        if (m_host && !isSameOrigin(url, m_origin))
            m_host->setBridgeAvailable(false);
        setCurrentAddress(url);
    });
    connect(m_host, &WebViewHost::loadProgress, this, &WebViewPage::setProgress);
    connect(m_host, &WebViewHost::bridgeCalled, this, &WebViewPage::onBridgeCall);

    if (QWidget *view = m_host->view()) {
        view->setParent(m_viewArea);
        static_cast<QVBoxLayout *>(m_viewArea->layout())->addWidget(view);
    }
    // Kept out of the layout, so it floats over the top of the view without taking space. It
    // therefore has to be placed and raised by hand, here and in eventFilter.
    m_progressBar = new QProgressBar(m_viewArea);
    m_progressBar->setObjectName(QStringLiteral("webViewProgress"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedHeight(kProgressBarHeight);
    const auto &colors = tmpl::getColors();
    QColor track = colors.primary;
    track.setAlphaF(0.15);
    m_progressBar->setStyleSheet(
        QStringLiteral("QProgressBar{border:none;background:%1;}"
                       "QProgressBar::chunk{background:%2;}")
            .arg(track.name(QColor::HexArgb), colors.primary.name(QColor::HexArgb)));
    m_progressBar->setGeometry(0, 0, m_viewArea->width(), kProgressBarHeight);
    m_progressBar->raise();
    m_progress = 0;
    m_stack->setCurrentWidget(m_viewArea);

    if (!isWebAddress(m_origin)) {
        qCWarning(lcWeb) << "[WebView] Not a web address, nothing loaded; scheme:"
                         << m_origin.scheme();
        showRefusal();
        return;
    }
    loadOwn(m_origin);
}

void WebViewPage::showRefusal()
{
    m_progressBar->hide();
    auto *message =
        new QLabel(core::Lang::txt(QStringLiteral("webview_gecersiz_adres")), m_viewArea);
    message->setObjectName(QStringLiteral("webViewRefused"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->setMargin(24);
    if (m_host && m_host->view())
        m_host->view()->hide();
    m_viewArea->layout()->addWidget(message);
}

// The filter is installed in the constructor, before the bar exists, hence the null test. The
// event is not consumed, so m_viewArea still receives it.
bool WebViewPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewArea && event->type() == QEvent::Resize && m_progressBar) {
        m_progressBar->setGeometry(0, 0, m_viewArea->width(), kProgressBarHeight);
        m_progressBar->raise();
    }
    return QWidget::eventFilter(watched, event);
}

void WebViewPage::setCurrentAddress(const QUrl &url)
{
    m_currentAddress = url.toString();
}

void WebViewPage::setProgress(int percent)
{
    // 45 gives 0.45 and a visible bar; 100, or anything above, gives 1 and hides it.
    m_progress = qBound(0, percent, 100) / 100.0;
    if (!m_progressBar)
        return;
    m_progressBar->setValue(qBound(0, percent, 100));
    m_progressBar->setVisible(m_progress < 1);
}

// Starts the loads the page asks for itself: the first one, those requested over the bridge, and
// restarted redirects. The headers go along only when the target is of m_origin, and
// m_headersInFlight records that for allowsNavigation. With no headers to send the flag is false,
// and redirects then run on without a restart.
void WebViewPage::loadOwn(const QUrl &target)
{
    if (!m_host)
        return;
    QWebEngineHttpRequest request(target);
    m_headersInFlight = isSameOrigin(target, m_origin) && !m_headers.isEmpty();
    if (m_headersInFlight) {
        for (const auto &[name, value] : std::as_const(m_headers))
            request.setHeader(name, value);
    }
    if (m_progressBar) {
        m_progressBar->setValue(0);
        m_progressBar->show();
    }
    m_host->load(request);
}

// Answers the host and sets flag and bridge along the way. Say a same-origin load with headers is
// redirected to another host: the redirect is refused, the flag cleared and loadOwn queued. That
// load is foreign, so it carries no headers, arrives here as own and is allowed with the bridge
// closed. A redirect within the origin passes and leaves the flag set for the next hop. Embedded
// frames have only their address checked.
bool WebViewPage::allowsNavigation(const QUrl &url, NavigationKind kind, bool mainFrame)
{
    if (m_closed)
        return false;
    const bool allowed = isWebAddress(url) || isBlank(url);
    if (mainFrame && kind == NavigationKind::redirect && m_headersInFlight &&
        !isSameOrigin(url, m_origin)) {
        // The engine would repeat the load's headers to wherever the server redirects; the
        // redirect is refused and its target loaded afresh, without them.
        m_headersInFlight = false;
        // A redirect to another scheme, such as ftp, ends without a new load. The load is queued
        // because the engine is still waiting for this answer.
        if (allowed) {
            QTimer::singleShot(0, this, [this, url] {
                if (!m_closed)
                    loadOwn(url);
            });
        }
        return false;
    }
    if (mainFrame && kind == NavigationKind::other)
        m_headersInFlight = false;
    // Decided before the new document exists, so that it never sees the bridge unless it is
    // of the page's own origin.
    if (allowed && mainFrame && m_host)
        m_host->setBridgeAvailable(isSameOrigin(url, m_origin));
    return allowed;
}

// Grants camera and microphone only, and only when both the asking origin and the document in the
// main frame are the page's own; a same-origin frame inside a foreign document is refused.
bool WebViewPage::allowsPermission(const QUrl &origin, QWebEnginePage::Feature feature) const
{
    if (m_closed || !m_host)
        return false;
    return isCaptureFeature(feature) && isSameOrigin(origin, m_origin) &&
           isSameOrigin(m_host->currentUrl(), m_origin);
}

void WebViewPage::onBridgeCall(const QString &name, const QVariantList &arguments)
{
    // An open bridge is not enough: allowsNavigation opens it before the new document replaces the
    // old one, so a foreign document on its way out could still call. Hence the look at the
    // address shown now.
    if (m_closed || !m_host || !m_host->isBridgeAvailable() ||
        !isSameOrigin(m_host->currentUrl(), m_origin)) {
        qCInfo(lcWeb) << "[WebView] Bridge call ignored:" << name;
        return;
    }
    if (name == QLatin1String("closeWebView")) {
        closeRoute(arguments.isEmpty() ? QVariant() : arguments.first());
    } else if (name == QLatin1String("goAppStart")) {
        goAppStart();
    } else if (name == QLatin1String("reloadPageWebViewSource")) {
        // Goes through loadOwn instead of the engine's reload, so the headers are set again if the
        // address is still of the page's origin.
        loadOwn(QUrl(m_currentAddress));
    } else if (name == QLatin1String("goWebViewNewPage")) {
        if (arguments.isEmpty() || arguments.first().typeId() != QMetaType::QVariantMap) {
            qCWarning(lcWeb) << "[WebView] goWebViewNewPage needs an object with \"url\"";
            return;
        }
        const QString address = arguments.first().toMap().value(QStringLiteral("url")).toString();
        const QUrl target(address);
        // A missing or empty url passes this test and loads an empty address, for which the host
        // shows a blank page.
        if (!address.isEmpty() && !isWebAddress(target)) {
            qCWarning(lcWeb) << "[WebView] goWebViewNewPage refused, scheme:" << target.scheme();
            return;
        }
        m_currentAddress = address;
        loadOwn(target);
    } else if (name == QLatin1String("clearSession")) {
        clearSession();
    } else {
        qCInfo(lcWeb) << "[WebView] Unknown bridge handler:" << name;
    }
}

void WebViewPage::goAppStart()
{
    m_closed = true;
    // Runs after this call returns: the restart deletes the page, and the browser is still
    // inside the call that brought us here.
    QTimer::singleShot(0, qApp, [] {
        // The timer hangs on qApp, not on the page, so the handler still runs if the page is
        // deleted first.
        if (const auto &handler = appStartHandler())
            handler();
        else
            qCWarning(lcWeb) << "[WebView] No first screen to go back to";
    });
}

void WebViewPage::clearSession()
{
    // Forgets the signed-in account on this machine only: the saved logins and the session on
    // the server stay.
    core::fireAndForget(core::AccountService::logout(), "web view clearSession");
    goAppStart();
}

// Marks the page closed now and leaves the rest to the event loop: release the browser, emit
// finished, then close the nearest container with the result. The search goes outwards and stops
// at the first overlay, dialog or navigator, so a page in a dialog inside a navigator closes the
// dialog alone.
void WebViewPage::closeRoute(QVariant result)
{
    m_closed = true;
    // Queued: the browser must not be torn down inside its own call into the bridge.
    QTimer::singleShot(0, this, [this, result = std::move(result)] {
        releaseHost();
        emit finished(result);
        for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
            if (auto *overlay = qobject_cast<core::OverlayDialog *>(w)) {
                overlay->closeWith(result);
                return;
            }
            if (auto *dialog = qobject_cast<QDialog *>(w)) {
                dialog->setProperty("webViewResult", result);
                dialog->accept();
                return;
            }
            if (auto *navigator = qobject_cast<core::Navigator *>(w)) {
                QWidget *top = navigator->topPage();
                // Pops only while this page, or one that holds it, is on top; otherwise the pop
                // would remove another page.
                if (top && (top == this || top->isAncestorOf(this)))
                    navigator->pop(result);
                return;
            }
        }
        if (isWindow())
            close();
    });
}

// Can run twice, from closeRoute and then from the destructor; the second call finds m_host null.
// It is cleared before the stop, so handlers that test it do nothing meanwhile.
void WebViewPage::releaseHost()
{
    if (!m_host)
        return;
    QPointer<WebViewHost> host = m_host;
    m_host = nullptr;
    // release may throw, and the destructor comes through here too, so no exception may get out.
    try {
        host->stop();
        host->release();
    } catch (const std::exception &error) {
        qCWarning(lcWeb).noquote()
            << QStringLiteral("WebView dispose error: ") + QString::fromUtf8(error.what());
    } catch (...) {
        qCWarning(lcWeb).noquote() << QStringLiteral("WebView dispose error: unknown");
    }
    if (host)
        host->deleteLater();
}

// A remote page has no title and no bar, and takeHeaders fetches the remote set of headers for it.
RemoteWebViewPage::RemoteWebViewPage(QString url, QWidget *parent)
    : WebViewPage(Kind::remote, std::move(url), {}, true, EngineWebViewHost::factory(), parent)
{}

RemoteWebViewPage::RemoteWebViewPage(QString url, WebViewHostFactory hostFactory, QWidget *parent)
    : WebViewPage(Kind::remote, std::move(url), {}, true, std::move(hostFactory), parent)
{}

QCoro::Task<QVariant> RemoteWebViewPage::open(core::Context context, QString url)
{
    auto *page = new RemoteWebViewPage(std::move(url));
    core::PageOptions options;
    options.noAppBar = true;
    QCoro::Task<QVariant> pushed = core::Manager::openExtrenalPage(page, context, options);
    co_return co_await std::move(pushed);
}

} // namespace web
