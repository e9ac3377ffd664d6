#include "web/bridge/script_bridge.h"

#include "web/web_engine.h"

#include <QFile>

namespace web {

namespace {

// Defines the entry point at once; calls made before the channel is connected wait in a queue.
// Without a transport (a document the bridge is not offered to) every call is refused.
const char kEntryPoint[] = R"JS(
(function () {
    'use strict';
    if (window.stravon && window.stravon.callHandler)
        return;
    var pending = [];
    var bridge = null;
    var failed = false;
    function send(call) {
        try {
            bridge.callHandler(call.name, call.args);
            call.resolve();
        } catch (error) {
            call.reject(error);
        }
    }
    function callHandler(name) {
        var args = Array.prototype.slice.call(arguments, 1);
        return new Promise(function (resolve, reject) {
            var call = { name: String(name), args: args, resolve: resolve, reject: reject };
            if (bridge)
                send(call);
            else if (failed)
                reject(new Error('bridge unavailable'));
            else
                pending.push(call);
        });
    }
    var entry = Object.freeze({ callHandler: callHandler });
    Object.defineProperty(window, 'stravon', { value: entry, writable: false, configurable: false });
    if (!window.flutter_inappwebview)
        Object.defineProperty(window, 'flutter_inappwebview',
                              { value: entry, writable: false, configurable: false });
    var transport = (typeof qt !== 'undefined' && qt) ? qt.webChannelTransport : undefined;
    if (!transport || typeof QWebChannel === 'undefined') {
        failed = true;
        return;
    }
    new QWebChannel(transport, function (channel) {
        bridge = channel.objects['%1'];
        if (!bridge) {
            failed = true;
            pending.forEach(function (call) { call.reject(new Error('bridge unavailable')); });
        } else {
            pending.forEach(send);
        }
        pending = [];
    });
})();
)JS";

QString channelClient()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcWeb) << "[WebView] The web channel client is missing:" << file.errorString();
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString ScriptBridge::channelName()
{
    return QStringLiteral("stravonBridge");
}

QString ScriptBridge::pageScript()
{
    static const QString script =
        channelClient() + QLatin1Char('\n') + QString::fromUtf8(kEntryPoint).arg(channelName());
    return script;
}

void ScriptBridge::callHandler(const QString &name, const QJsonArray &arguments)
{
    if (!m_open)
        return;
    emit called(name, arguments.toVariantList());
}

} // namespace web
