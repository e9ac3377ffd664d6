/*
 * Runs a web page in Qt WebEngine and ties it to the policy and the script bridge of its base
 * class. The constructor builds view, page, script and channel once; afterwards the page asks the
 * policy before it navigates, and its signals are passed on as the host's own. setBridgeAvailable
 * moves two switches together: the bridge's open flag and the channel set on the page. After
 * release the guarded pointers are null, so load and stop do nothing.
 */
#include "web/host/engine_web_view_host.h"

#include "web/bridge/script_bridge.h"
#include "web/web_engine.h"

#include <QWebChannel>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace web {

// A subclass is needed because the engine asks about navigations through a virtual method, while
// permission and full-screen requests come as signals.
class EngineWebViewHost::Page final : public QWebEnginePage
{
public:
    Page(EngineWebViewHost *host, QObject *parent)
        : QWebEnginePage(sharedProfile(), parent)
        , m_host(host)
    {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override
    {
        if (!m_host)
            return false;
        // A load started through the page's load() arrives as typed and counts as own; a link
        // click, a form or a reload becomes other.
        const NavigationKind kind = type == NavigationTypeTyped      ? NavigationKind::own
                                    : type == NavigationTypeRedirect ? NavigationKind::redirect
                                                                     : NavigationKind::other;
        const bool allowed = m_host->allowsNavigation(url, kind, isMainFrame);
        if (!allowed)
            qCInfo(lcWeb) << "[WebView] Navigation refused, scheme:" << url.scheme();
        return allowed;
    }

    // The page's console is its own business, and may hold what it was given.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                  const QString &) override
    {}

private:
    QPointer<EngineWebViewHost> m_host;
};

EngineWebViewHost::EngineWebViewHost(QObject *parent)
    : WebViewHost(parent)
{
    // The profile first: making it decides how the engine starts (see sharedProfile).
    sharedProfile();
    // Made without a parent, since the layout of the page using the host takes it over; release
    // deletes it if it still exists.
    m_view = new QWebEngineView;
    m_page = new Page(this, this);
    auto *settings = m_page->settings();
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);

    QWebEngineScript script;
    script.setName(QStringLiteral("stravon-bridge"));
    script.setSourceCode(ScriptBridge::pageScript());
    // Runs before the document's own scripts, and in their world, because isolated worlds do not
    // share JavaScript variables with the page.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    m_page->scripts().insert(script);

    m_bridge = new ScriptBridge(this);
    m_channel = new QWebChannel(this);
    // Registering only names the object within the channel; the page gets the channel when
    // setBridgeAvailable(true) is called.
    m_channel->registerObject(ScriptBridge::channelName(), m_bridge);
    connect(m_bridge, &ScriptBridge::called, this, &WebViewHost::bridgeCalled);

    m_view->setPage(m_page);
    connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
        if (m_page)
            emit loadStarted(m_page->url());
    });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (m_page)
            emit loadFinished(m_page->url(), ok);
    });
    connect(m_page, &QWebEnginePage::urlChanged, this, &WebViewHost::urlChanged);
    connect(m_page, &QWebEnginePage::loadProgress, this, &WebViewHost::loadProgress);
    connect(m_page, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, QWebEnginePage::Feature feature) {
                if (!m_page)
                    return;
                // The request is answered either way; without a policy the answer is a denial.
                const bool granted = allowsPermission(origin, feature);
                m_page->setFeaturePermission(origin, feature,
                                             granted ? QWebEnginePage::PermissionGrantedByUser
                                                     : QWebEnginePage::PermissionDeniedByUser);
            });
    // Full screen is never granted: the view lives inside the program's window.
    connect(m_page, &QWebEnginePage::fullScreenRequested, this,
            [](QWebEngineFullScreenRequest request) { request.reject(); });
}

EngineWebViewHost::~EngineWebViewHost()
{
    // A destructor is noexcept by default, so an exception leaving it would end the program.
    try {
        release();
    } catch (...) {
    }
}

QWidget *EngineWebViewHost::view()
{
    return m_view;
}

void EngineWebViewHost::load(const QWebEngineHttpRequest &request)
{
    if (!m_page)
        return;
    // An empty address drops the whole request, its headers included.
    if (request.url().isEmpty()) {
        m_page->load(QUrl(QStringLiteral("about:blank")));
        return;
    }
    m_page->load(request);
}

void EngineWebViewHost::stop()
{
    if (m_page)
        m_page->triggerAction(QWebEnginePage::Stop);
}

void EngineWebViewHost::release()
{
    // The channel is detached while the page still exists. On a second call both pointers are
    // null, and deleting null does nothing.
    setBridgeAvailable(false);
    // The view first: it does not own the page, and must not show a page that is going.
    delete m_view.data();
    delete m_page.data();
}

QUrl EngineWebViewHost::currentUrl() const
{
    return m_page ? m_page->url() : QUrl();
}

void EngineWebViewHost::setBridgeAvailable(bool available)
{
    // The flag is set even when the page is gone. The channel is touched only when it has to
    // change, so repeating a value leaves it alone.
    if (m_bridge)
        m_bridge->setOpen(available);
    if (!m_page)
        return;
    if (available && m_page->webChannel() != m_channel)
        m_page->setWebChannel(m_channel, QWebEngineScript::MainWorld);
    else if (!available && m_page->webChannel())
        m_page->setWebChannel(nullptr);
}

bool EngineWebViewHost::isBridgeAvailable() const
{
    return m_bridge && m_bridge->isOpen();
}

QWebEnginePage *EngineWebViewHost::page() const
{
    return m_page;
}

WebViewHostFactory EngineWebViewHost::factory()
{
    return [] { return new EngineWebViewHost; };
}

} // namespace web
