#pragma once

#include "web/host/web_view_host.h"

#include <QPointer>

class QWebChannel;
class QWebEngineView;

namespace web {

class ScriptBridge;

//! The host over Qt WebEngine: a QWebEngineView on the shared profile, the bridge offered
//! through a QWebChannel in the page's main world.
class EngineWebViewHost final : public WebViewHost
{
    Q_OBJECT
public:
    explicit EngineWebViewHost(QObject *parent = nullptr);
    ~EngineWebViewHost() override;

    QWidget *view() override;
    void load(const QWebEngineHttpRequest &request) override;
    void stop() override;
    void release() override;
    QUrl currentUrl() const override;
    void setBridgeAvailable(bool available) override;
    bool isBridgeAvailable() const override;

    //! The engine's page; null after `release`.
    QWebEnginePage *page() const;

    //! The factory of production pages.
    static WebViewHostFactory factory();

private:
    class Page;
    friend class Page;

    QPointer<QWebEngineView> m_view;
    QPointer<Page> m_page;
    QWebChannel *m_channel = nullptr;
    ScriptBridge *m_bridge = nullptr;
};

} // namespace web
