#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace core {

//! The switches of a start address's query, as read by initialisation.
struct StartQuery
{
    //! The decoded "account" object; none when absent, "null" or malformed.
    std::optional<QJsonObject> account;
    bool webViewMode = false;
    //! "inappview" was "ok" besides "mode" "webview": the web bridge is started.
    bool inAppView = false;
    QString webViewPage;
    bool webViewDark = false;
    //! The decoded "args" value; none when absent, "null" or malformed.
    std::optional<QJsonValue> webViewArgs;
};

//! Decodes one value of the start query: "=" appended to a multiple of 4, URL-safe Base64,
//! UTF-8, JSON. On failure returns none and names the kind of error (never the value).
std::optional<QJsonValue> decodeStartValue(const QString &value, QString *errorKind);

//! Reads the query of a start address ("mode=webview&page=...", a leading "?" allowed). A
//! malformed "account" is logged as "Account decode hatası: " and the kind of error only.
StartQuery parseStartQuery(const QString &query);

//! Applies the switches to the application context: the account becomes the signed-in one
//! (`AccountService::remoteLogin`), web-view mode and its values are set, the bridge started.
void applyStartQuery(const StartQuery &query);

} // namespace core
