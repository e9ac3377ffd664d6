#pragma once

#include "core/api/api_request.h"
#include "core/module/app_module.h"
#include "web/host/web_view_host.h"

#include <QCoroTask>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QStackedLayout;
class QToolButton;

namespace web {

//! What "goAppStart" (and "clearSession" after it) runs: the shell installs its restart at the
//! first screen here, since this library cannot reach the shell.
void setAppStartHandler(std::function<void()> handler);

//! A web page of the application server inside the program, loaded with the session's request
//! headers. The page's scripts reach five bridge handlers: "closeWebView", "goAppStart",
//! "reloadPageWebViewSource", "goWebViewNewPage" and "clearSession".
//!
//! Only the address it was opened with counts as the page's own: the session headers go only
//! with the loads the page starts itself to that origin; the bridge, the camera and the
//! microphone are offered only to documents of that origin; the view goes only to http and
//! https addresses.
class WebViewPage : public QWidget
{
    Q_OBJECT
public:
    WebViewPage(QString url, QString title = {}, bool noAppBar = false, QWidget *parent = nullptr);
    //! A page over hosts made by `hostFactory` (a fake host in tests).
    WebViewPage(QString url, QString title, bool noAppBar, WebViewHostFactory hostFactory,
                QWidget *parent = nullptr);
    ~WebViewPage() override;

    //! Pushes a new page from `context` and completes with the value it was closed with.
    static QCoro::Task<QVariant> open(core::Context context, QString url, QString title = {},
                                      bool noAppBar = false);

    const QString &url() const { return m_url; }
    const QString &title() const { return m_title; }
    bool noAppBar() const { return m_noAppBar; }

    //! The address the page regards as its own now.
    const QString &currentAddress() const { return m_currentAddress; }
    //! The running load's progress, 0 to 1.
    qreal progress() const { return m_progress; }
    bool headersReady() const { return m_headersReady; }
    //! The headers of the page's own loads to its origin; empty until they are ready.
    const core::HeaderList &headers() const { return m_headers; }
    //! The browser, once the headers are ready; null before and after the page closed.
    WebViewHost *host() const { return m_host; }
    //! Null when the page has no app bar.
    QWidget *appBar() const { return m_appBar; }
    QToolButton *backButton() const { return m_back; }
    QProgressBar *progressBar() const { return m_progressBar; }
    //! True once the page closed; bridge calls are ignored from then on.
    bool isClosed() const { return m_closed; }

    //! An http or https address with a host.
    static bool isWebAddress(const QUrl &url);
    //! Same scheme, host and port (default ports filled in).
    static bool isSameOrigin(const QUrl &a, const QUrl &b);

signals:
    //! The page closed itself (bridge or back button) with `result`; emitted before the route
    //! holding it closes. An opener that placed the page in an area of its own listens here.
    void finished(const QVariant &result);

protected:
    enum class Kind { signedIn, remote };
    WebViewPage(Kind kind, QString url, QString title, bool noAppBar,
                WebViewHostFactory hostFactory, QWidget *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildAppBar();
    void takeHeaders();
    void showWebView();
    //! Says in place of the view that the address is not one the page opens.
    void showRefusal();
    void setCurrentAddress(const QUrl &url);
    void setProgress(int percent);
    //! Loads `target` as the page's own load: with the headers when it is on the page's origin.
    void loadOwn(const QUrl &target);
    bool allowsNavigation(const QUrl &url, NavigationKind kind, bool mainFrame);
    bool allowsPermission(const QUrl &origin, QWebEnginePage::Feature feature) const;
    void onBridgeCall(const QString &name, const QVariantList &arguments);
    void goAppStart();
    void clearSession();
    //! Closes the route that holds the page (its navigator entry, its dialog or its window).
    void closeRoute(QVariant result);
    //! Stops the load and disposes the browser; failures are logged and the page still closes.
    void releaseHost();

    Kind m_kind;
    QString m_url;
    QString m_title;
    bool m_noAppBar;
    QUrl m_origin;
    WebViewHostFactory m_hostFactory;

    core::HeaderList m_headers;
    bool m_headersReady = false;
    QString m_currentAddress;
    qreal m_progress = 0;
    bool m_closed = false;
    //! The main frame's running load is one of the page's own that carries the headers.
    bool m_headersInFlight = false;

    QPointer<WebViewHost> m_host;
    QWidget *m_appBar = nullptr;
    QToolButton *m_back = nullptr;
    QLabel *m_titleLabel = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_spinner = nullptr;
    QWidget *m_viewArea = nullptr;
    QProgressBar *m_progressBar = nullptr;
};

//! A web page that does not belong to the application server: it gets the tenant, the device
//! and the user agent, never the session token or the language, and never shows an app bar.
class RemoteWebViewPage : public WebViewPage
{
    Q_OBJECT
public:
    explicit RemoteWebViewPage(QString url, QWidget *parent = nullptr);
    //! A page over hosts made by `hostFactory` (a fake host in tests).
    RemoteWebViewPage(QString url, WebViewHostFactory hostFactory, QWidget *parent = nullptr);

    //! Pushes a new page from `context` and completes with the value it was closed with.
    static QCoro::Task<QVariant> open(core::Context context, QString url);
};

} // namespace web
