#pragma once

// The rules of the club's outgoing trigger settings: the receiving address, the shared token
// with which the server signs each request, and the active switch. The settings page checks them
// before it saves; the stand-in server checks them before it stores, so both refuse the same
// input with the same reason. Header-only and free of anything but QtCore, so the server uses it
// without linking the client.

#include <QHash>
#include <QString>
#include <QUrl>
#include <optional>

namespace core::trigger {

//! The longest receiving address, in characters.
constexpr int kUrlMaxLength = 500;
//! The shortest and the longest token, in characters.
constexpr int kTokenMinLength = 32;
constexpr int kTokenMaxLength = 128;
//! The length of a token the settings page generates.
constexpr int kGeneratedTokenLength = 48;

//! Why a setting is refused: a translation key and the values of its "{name}" placeholders.
struct Refusal
{
    QString key;
    QHash<QString, QString> args = {};

    bool operator==(const Refusal &) const = default;
};

//! Whether `c` may stand in a token: "A" to "Z", "a" to "z", "0" to "9", "_" and "-" (the
//! base64url alphabet).
inline bool isTokenCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
           u == u'_' || u == u'-';
}

//! Whether every character of `token` may stand in a token.
inline bool hasOnlyTokenCharacters(const QString &token)
{
    for (const QChar c : token)
        if (!isTokenCharacter(c))
            return false;
    return true;
}

inline Refusal tokenTooShort()
{
    return {QStringLiteral("trigger_api_token_kisa"),
            {{QStringLiteral("min"), QString::number(kTokenMinLength)}}};
}

//! Whether the address and token may be saved with the active flag; none when they may, else
//! the first rule they break. Both texts are trimmed first, as they are trimmed when sent.
//! An inactive setting with neither address nor token clears the configuration and is allowed.
inline std::optional<Refusal> settingsRefusal(const QString &url, const QString &token,
                                              bool isActive)
{
    const QString u = url.trimmed();
    const QString t = token.trimmed();
    if (!isActive && u.isEmpty() && t.isEmpty())
        return std::nullopt;
    if (u.isEmpty())
        return Refusal{QStringLiteral("trigger_api_url_zorunlu")};
    if (u.size() > kUrlMaxLength)
        return Refusal{QStringLiteral("trigger_api_url_cok_uzun")};
    // Letter case counts: "HTTPS://" is refused like any other scheme.
    if (!u.startsWith(QLatin1String("http://")) && !u.startsWith(QLatin1String("https://")))
        return Refusal{QStringLiteral("trigger_api_url_protokol_hatasi")};
    // An address without a host ("http://", "http:///x") names no receiver.
    const QUrl parsed(u, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return Refusal{QStringLiteral("trigger_api_url_gecersiz")};
    if (t.isEmpty())
        return Refusal{QStringLiteral("trigger_api_token_zorunlu")};
    if (t.size() < kTokenMinLength)
        return tokenTooShort();
    if (t.size() > kTokenMaxLength)
        return Refusal{QStringLiteral("trigger_api_token_uzun"),
                       {{QStringLiteral("max"), QString::number(kTokenMaxLength)}}};
    if (!hasOnlyTokenCharacters(t))
        return Refusal{QStringLiteral("trigger_api_token_gecersiz_karakter")};
    return std::nullopt;
}

} // namespace core::trigger
