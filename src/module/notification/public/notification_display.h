#pragma once

// What the notification views show of a pushed notification or a stored one, as plain functions:
// the kind's colour and icon, the relative time of a card with an injectable clock, the full date
// of the detail, and text cut to a number of lines.

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace notification {

//! The colour and Material icon of a notification kind.
struct NotificationKind
{
    QColor color;
    QString icon;

    friend bool operator==(const NotificationKind &, const NotificationKind &) = default;
};

//! The toast's kind of `type` (compared in lower case): warning orange, error red, success green,
//! info blue; any other text a blue bell.
NotificationKind toastKind(const QString &type);
//! The unread list's kind: as the toast, but any other type (or none) is a grey bell.
NotificationKind listKind(const QString &type);

//! A notification pushed under the WebSocket key "notification", with the defaults of absent
//! fields applied.
struct PushedNotification
{
    //! The display time of a push that names none (or 0).
    static constexpr int kDefaultDurationMs = 2000;

    QString title;
    QString message;
    QString type = QStringLiteral("info");
    int durationMs = kDefaultDurationMs;

    //! Reads a pushed value; anything that is not an object gives the defaults.
    static PushedNotification fromValue(const QJsonValue &value);
};

//! The clock the relative times read; tests set a fixed one.
using NowFunction = std::function<QDateTime()>;

//! The current local time.
QDateTime systemNow();

//! The relative time of a card: "Az önce", "<n> dakika önce", "<n> saat önce" within the day,
//! "Dün HH:mm" the day after, "<n> gün önce" up to 6 days, then "dd.MM.yyyy HH:mm"; empty for an
//! invalid moment. Days are whole 24-hour spans of the difference, in local time.
QString relativeTime(const QDateTime &createdAt, const QDateTime &now);

//! The detail's date: "dd MMMM yyyy, HH:mm" with Turkish month names, in local time; empty for
//! an invalid moment.
QString fullDate(const QDateTime &createdAt);

//! A record's "createdAt" (ISO-8601 text or a {"iso": ...} date) as a moment; invalid for none.
QDateTime createdAtOf(const QJsonObject &record);

//! `text` word-wrapped to `width` in `font`, at most `maxLines` lines; a cut text ends its last
//! line with an ellipsis.
QStringList wrappedLines(const QString &text, const QFont &font, int width, int maxLines);

} // namespace notification
