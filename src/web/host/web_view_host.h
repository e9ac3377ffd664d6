#pragma once

#include <QObject>
#include <QUrl>
#include <QVariantList>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <functional>

class QWidget;

namespace web {

//! How a navigation came about.
enum class NavigationKind {
    own,      //!< a load the host was asked for (`WebViewHost::load`)
    redirect, //!< the server redirected the running load
    other     //!< links, forms, scripts, history, reloads
};

//! What a web view asks its host before it acts: the host answers synchronously.
struct WebViewPolicy
{
    //! May the view go to `url`? `mainFrame` is false for embedded frames.
    std::function<bool(const QUrl &url, NavigationKind kind, bool mainFrame)> navigation;
    //! May the page at `origin` use `feature` (camera, microphone, location, ...)?
    std::function<bool(const QUrl &origin, QWebEnginePage::Feature feature)> permission;
};

//! The browser view behind a web view page: it loads requests with extra headers, reports the
//! load and its progress, asks its policy about navigations and permission requests, and passes
//! the calls of the page's scripts to the bridge on. The page owns its host and holds every rule;
//! the host only carries them out, so the rules are tested against a fake host.
class WebViewHost : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~WebViewHost() override = default;

    //! The widget showing the page; owned by the host until the page's layout takes it.
    virtual QWidget *view() = 0;
    //! Starts a load of the request's address with its headers. An empty address shows a blank
    //! page.
    virtual void load(const QWebEngineHttpRequest &request) = 0;
    //! Stops the running load, if any.
    virtual void stop() = 0;
    //! Tears the browser down; nothing is loaded or reported afterwards. May throw.
    virtual void release() = 0;
    //! The address of the document the main frame shows now.
    virtual QUrl currentUrl() const = 0;
    //! Offers the script bridge to the documents loaded from now on, or takes it away (also
    //! from the document shown now).
    virtual void setBridgeAvailable(bool available) = 0;
    virtual bool isBridgeAvailable() const = 0;

    void setPolicy(WebViewPolicy policy) { m_policy = std::move(policy); }
    const WebViewPolicy &policy() const { return m_policy; }

signals:
    void loadStarted(const QUrl &url);
    void loadFinished(const QUrl &url, bool ok);
    //! The main frame's address changed (a new document, or the page's own history changes).
    void urlChanged(const QUrl &url);
    //! Whole percent, 0 to 100.
    void loadProgress(int percent);
    //! A script of the page called the bridge handler `name` with `arguments`.
    void bridgeCalled(const QString &name, const QVariantList &arguments);

protected:
    //! The policy's answer; refused when the page set none.
    bool allowsNavigation(const QUrl &url, NavigationKind kind, bool mainFrame) const
    {
        return m_policy.navigation && m_policy.navigation(url, kind, mainFrame);
    }
    bool allowsPermission(const QUrl &origin, QWebEnginePage::Feature feature) const
    {
        return m_policy.permission && m_policy.permission(origin, feature);
    }

private:
    WebViewPolicy m_policy;
};

//! Makes the host of a new web view page; the page takes ownership.
using WebViewHostFactory = std::function<WebViewHost *()>;

} // namespace web
