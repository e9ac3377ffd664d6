#pragma once

#include <QJsonArray>
#include <QObject>
#include <QString>
#include <QVariantList>

namespace web {

//! The object a web page's scripts reach through the web channel. A script calls
//! `stravon.callHandler(name, ...arguments)`; the call arrives here and is passed on as
//! `called` while the bridge is open. A closed bridge drops every call.
class ScriptBridge : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    //! The name the object is registered under in the web channel.
    static QString channelName();
    //! The script put into every document before its own scripts run: the web channel's client
    //! and the `stravon.callHandler` entry point (also offered as
    //! `flutter_inappwebview.callHandler`, for pages written against that name).
    static QString pageScript();

    void setOpen(bool open) { m_open = open; }
    bool isOpen() const { return m_open; }

    //! Called by the page's scripts through the channel.
    Q_INVOKABLE void callHandler(const QString &name, const QJsonArray &arguments);

signals:
    void called(const QString &name, const QVariantList &arguments);

private:
    bool m_open = false;
};

} // namespace web
