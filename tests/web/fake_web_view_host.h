#pragma once

// A web view host without a browser: it records what the page asks of it and lets a test play
// the browser's part (navigations, permission requests, script calls into the bridge).

#include "web/host/web_view_host.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <stdexcept>

class FakeWebViewHost final : public web::WebViewHost
{
    Q_OBJECT
public:
    FakeWebViewHost()
        : m_view(new QWidget)
    {
        m_view->setObjectName(QStringLiteral("fakeView"));
    }
    ~FakeWebViewHost() override { delete m_view.data(); }

    QWidget *view() override { return m_view; }
    void load(const QWebEngineHttpRequest &request) override
    {
        loads.append(request);
        // A load is a main-frame navigation the policy is asked about, as in the engine.
        if (!request.url().isEmpty() &&
            !policy().navigation(request.url(), web::NavigationKind::own, true))
            return;
        m_current = request.url();
        emit loadStarted(m_current);
        emit urlChanged(m_current);
    }
    void stop() override
    {
        ++stops;
        if (record)
            record->append(QStringLiteral("stop"));
    }
    void release() override
    {
        ++releases;
        if (record)
            record->append(QStringLiteral("release"));
        if (failRelease)
            throw std::runtime_error("renderer gone");
        delete m_view.data();
    }
    QUrl currentUrl() const override { return m_current; }
    void setBridgeAvailable(bool available) override { m_bridge = available; }
    bool isBridgeAvailable() const override { return m_bridge; }

    //! The page's scripts (or a click) take the view to `url`: true when the policy let it.
    bool navigate(const QUrl &url, bool mainFrame = true,
                  web::NavigationKind kind = web::NavigationKind::other)
    {
        if (!policy().navigation(url, kind, mainFrame))
            return false;
        if (mainFrame) {
            m_current = url;
            emit loadStarted(url);
            emit urlChanged(url);
            emit loadFinished(url, true);
        }
        return true;
    }
    bool askPermission(const QUrl &origin, QWebEnginePage::Feature feature)
    {
        return policy().permission(origin, feature);
    }
    //! A script of the shown document calls the bridge; dropped when it is not offered.
    void callBridge(const QString &name, const QVariantList &arguments = {})
    {
        if (m_bridge)
            emit bridgeCalled(name, arguments);
    }
    //! The same call, as a document that kept a handle on the transport would make it.
    void callBridgeRegardless(const QString &name, const QVariantList &arguments = {})
    {
        emit bridgeCalled(name, arguments);
    }
    void reportProgress(int percent) { emit loadProgress(percent); }

    QList<QWebEngineHttpRequest> loads;
    int stops = 0;
    int releases = 0;
    bool failRelease = false;
    //! Where `stop` and `release` are written down, to be read after the host is gone.
    QStringList *record = nullptr;

private:
    QPointer<QWidget> m_view;
    QUrl m_current;
    bool m_bridge = false;
};
