/*
 * Turns the query text of a start address into a StartQuery, then copies that into the application
 * context. Parsing changes no program state: it splits the query, decodes "account" and "args"
 * through the same decoder, and logs a malformed value by its kind of error alone. Applying is a
 * separate step that signs the account in first and touches the web-view fields only in web-view
 * mode.
 */
#include "core/app/start_query.h"

#include "core/app/startup_hooks.h"
#include "core/app/web_bridge.h"
#include "core/app_context.h"
#include "core/session/account_model.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringDecoder>
#include <QUrlQuery>

namespace core {

namespace {

// The bare word "null" counts as absent, like an empty value, so neither is decoded nor logged as
// malformed.
bool carriesValue(const QString &value)
{
    return !value.isEmpty() && value != QLatin1String("null");
}

} // namespace

std::optional<QJsonValue> decodeStartValue(const QString &value, QString *errorKind)
{
    auto fail = [errorKind](const QString &kind) -> std::optional<QJsonValue> {
        if (errorKind)
            *errorKind = kind;
        return std::nullopt;
    };
    // For example, 6 characters gain two "=" to reach 8, while a length already divisible by 4 is
    // left as it is.
    QByteArray encoded = value.toLatin1();
    // The web page strips the padding; Qt's decoder wants it back.
    while (encoded.size() % 4 != 0)
        encoded.append('=');
    const auto decoded = QByteArray::fromBase64Encoding(
        encoded, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return fail(QStringLiteral("invalid Base64"));

    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder works lazily: converting to QString runs it, so hasError() means something only
    // after this line.
    const QString text = utf8(*decoded);
    if (utf8.hasError())
        return fail(QStringLiteral("invalid UTF-8"));

    // Wrapped in a list so that a bare scalar ("args" may be any JSON value) parses too.
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray("[" + text.toUtf8() + "]"), &error);
    // The count matters because of the added brackets: the text 1,2 parses as a list of two and
    // empty text as a list of none, and both are refused as "not one value".
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return fail(QStringLiteral("invalid JSON (") +
                    (error.error != QJsonParseError::NoError ? error.errorString()
                                                             : QStringLiteral("not one value")) +
                    u')');
    return document.array().at(0);
}

StartQuery parseStartQuery(const QString &query)
{
    StartQuery parsed;
    QString text = query;
    if (text.startsWith(u'?'))
        text.remove(0, 1);
    const QUrlQuery items(text);
    auto item = [&items](const char *key) {
        return items.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    };

    // Read before the mode check, so an account is taken from a query without web-view mode too.
    const QString account = item("account");
    if (carriesValue(account)) {
        QString kind;
        const auto value = decodeStartValue(account, &kind);
        // Decoding succeeded here and left `kind` empty, so the reason for refusing a list or
        // scalar is set by hand.
        if (value && !value->isObject())
            kind = QStringLiteral("not a JSON object");
        if (value && value->isObject())
            parsed.account = value->toObject();
        else
            qCWarning(lcStartup).noquote() << QStringLiteral("Account decode hatası: ") + kind;
    }

    // Outside web-view mode the remaining keys are ignored and their fields keep the defaults.
    if (item("mode") != QLatin1String("webview"))
        return parsed;
    parsed.webViewMode = true;
    parsed.inAppView = item("inappview") == QLatin1String("ok");
    parsed.webViewPage = item("page");
    parsed.webViewDark = items.hasQueryItem(QStringLiteral("dark")) && item("dark") == u'1';
    const QString args = item("args");
    if (carriesValue(args)) {
        // A malformed value must not stop the start: the page opens without arguments.
        QString kind;
        parsed.webViewArgs = decodeStartValue(args, &kind);
        if (!parsed.webViewArgs)
            qCWarning(lcStartup).noquote() << QStringLiteral("Args decode hatası: ") + kind;
    }
    return parsed;
}

// A query without web-view mode leaves the context's web-view fields as they were; it does not
// reset them.
void applyStartQuery(const StartQuery &query)
{
    if (query.account)
        AccountService::remoteLogin(*query.account);
    if (!query.webViewMode)
        return;
    if (query.inAppView)
        initWebBridge();
    AppContext &c = AppContext::instance();
    c.webViewMode = true;
    c.webViewPage = query.webViewPage;
    c.webViewDark = query.webViewDark;
    c.webViewArgs = query.webViewArgs;
}

} // namespace core
