/*
 * Turns raw notification data into what the toast and the lists show: colour and icon by type, a
 * parsed push, time texts and wrapped message lines. Input from outside is read leniently, so a
 * missing or malformed value ends in a default, an empty text or an invalid date rather than an
 * error. createdAtOf feeds that convention: the invalid date it returns for a bad record makes
 * relativeTime and fullDate return an empty text.
 */
#include "module/notification/public/notification_display.h"

#include "template/template.h"

#include <QFontMetrics>
#include <QLocale>
#include <QTextLayout>

namespace notification {

namespace {

// Material orange, red, green, blue and grey.
const QColor kOrange(0xFF, 0x98, 0x00);
const QColor kRed(0xF4, 0x43, 0x36);
const QColor kGreen(0x4C, 0xAF, 0x50);
const QColor kBlue(0x21, 0x96, 0xF3);
const QColor kGrey(0x9E, 0x9E, 0x9E);

std::optional<NotificationKind> knownKind(const QString &type)
{
    const QString lower = type.toLower();
    if (lower == QLatin1String("warning"))
        return NotificationKind{kOrange, QStringLiteral("warning")};
    if (lower == QLatin1String("error"))
        return NotificationKind{kRed, QStringLiteral("error_outline")};
    if (lower == QLatin1String("success"))
        return NotificationKind{kGreen, QStringLiteral("check_circle_outline")};
    if (lower == QLatin1String("info"))
        return NotificationKind{kBlue, QStringLiteral("info_outline")};
    // No match is left open here because the toast and the list fall back to different colours.
    return std::nullopt;
}

QString textOr(const QJsonObject &object, const char *key, const QString &fallback)
{
    // Any value that is not a text (absent, null, a number) takes the fallback. An empty text is
    // kept, so a push with an empty type does not become "info" but reaches toastKind's own
    // fallback.
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : fallback;
}

} // namespace

NotificationKind toastKind(const QString &type)
{
    return knownKind(type).value_or(NotificationKind{kBlue, QStringLiteral("notifications_none")});
}

NotificationKind listKind(const QString &type)
{
    return knownKind(type).value_or(NotificationKind{kGrey, QStringLiteral("notifications_none")});
}

PushedNotification PushedNotification::fromValue(const QJsonValue &value)
{
    PushedNotification pushed;
    // A value that is no object gives an empty one, and with it an empty title and message, the
    // type "info" and the default duration.
    const QJsonObject object = value.toObject();
    pushed.title = textOr(object, "title", QString());
    pushed.message = textOr(object, "message", QString());
    pushed.type = textOr(object, "type", QStringLiteral("info"));
    // A number, or a text of digits, above 0; anything else keeps the default.
    const QJsonValue duration = object.value(QLatin1String("duration"));
    // At most a day: a card that stays longer is a wrong value, and a huge number must not
    // overflow on the way.
    constexpr qint64 kDayMs = 24LL * 3600 * 1000;
    qint64 ms = 0;
    if (duration.isDouble()) {
        const double number = duration.toDouble();
        // The limit is compared before the cast, since converting a double beyond the range of
        // qint64 is undefined. 1500.9 becomes 1500, while 0.5 and negative numbers become 0 and so
        // keep the default.
        ms = number >= double(kDayMs) ? kDayMs : (number >= 1 ? qint64(number) : 0);
    } else if (duration.isString()) {
        // toLongLong gives 0 for a text it cannot read, so "abc", "12.5" and a number too long for
        // 64 bits keep the default; " 5000 " gives 5000.
        ms = duration.toString().trimmed().toLongLong();
    }
    // A day is 86,400,000 ms, which fits an int, so the narrowing after the cap loses nothing.
    if (ms > 0)
        pushed.durationMs = int(std::min(ms, kDayMs));
    return pushed;
}

QDateTime systemNow()
{
    return QDateTime::currentDateTime();
}

QString relativeTime(const QDateTime &createdAt, const QDateTime &now)
{
    if (!createdAt.isValid())
        return QString();
    const QDateTime local = createdAt.toLocalTime();
    // A moment in the future gives a negative span, which fails each of the tests above 0 below
    // and reads "Az önce".
    const qint64 seconds = local.secsTo(now.toLocalTime());
    // Days are full spans of 86,400 seconds, not calendar days: 23 hours ago reads "23 saat önce"
    // even across midnight, and 90,000 seconds give 1 and read "Dün" with the clock time.
    const qint64 days = seconds / 86400;
    if (days <= 0) {
        const qint64 hours = seconds / 3600;
        if (hours > 0)
            return QString::number(hours) + QStringLiteral(" saat önce");
        const qint64 minutes = seconds / 60;
        if (minutes > 0)
            return QString::number(minutes) + QStringLiteral(" dakika önce");
        return QStringLiteral("Az önce");
    }
    if (days == 1)
        return QStringLiteral("Dün ") + local.toString(QStringLiteral("HH:mm"));
    if (days < 7)
        return QString::number(days) + QStringLiteral(" gün önce");
    return local.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString fullDate(const QDateTime &createdAt)
{
    if (!createdAt.isValid())
        return QString();
    // The locale is fixed so that month names are Turkish whatever the system's language; it is
    // built once and reused.
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish.toString(createdAt.toLocalTime(), QStringLiteral("dd MMMM yyyy, HH:mm"));
}

QDateTime createdAtOf(const QJsonObject &record)
{
    // A value that is no date (a number, a malformed text) shows as none rather than failing
    // the whole list.
    try {
        const std::optional<QDateTime> moment =
            tmpl::Template::toDate(record.value(QLatin1String("createdAt")));
        return moment.value_or(QDateTime());
    } catch (const std::exception &) {
        return QDateTime();
    }
}

QStringList wrappedLines(const QString &text, const QFont &font, int width, int maxLines)
{
    QStringList lines;
    // A card too narrow for its fixed parts asks with a width of 0 or less and gets no lines.
    if (text.isEmpty() || width <= 0 || maxLines <= 0)
        return lines;
    // Line breaks of the text break the lines too; QTextLayout only knows its own separator.
    QString prepared = text;
    // The pair goes first: replacing its two characters one by one would turn one line break into
    // two and add a blank line.
    prepared.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    prepared.replace(QLatin1Char('\n'), QChar::LineSeparator);
    prepared.replace(QLatin1Char('\r'), QChar::LineSeparator);
    const QFontMetrics metrics(font);
    QTextLayout layout(prepared, font);
    QTextOption option;
    // A word wider than the line, such as a long link, is broken inside rather than running out of
    // the box.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        QString lineText = prepared.mid(line.textStart(), line.textLength());
        // The separator belongs to the line's range and must not be drawn. A blank line of the
        // text stays as an empty entry and counts towards maxLines.
        lineText.remove(QChar::LineSeparator);
        lineText = lineText.trimmed();
        const bool more = line.textStart() + line.textLength() < prepared.size();
        // With maxLines 2 this holds on the second line, when one line is already stored and text
        // is left over.
        if (lines.size() == maxLines - 1 && more) {
            // The last line allowed, with text after it: it ends in an ellipsis.
            QString cut = lineText + QChar(0x2026);
            if (metrics.horizontalAdvance(cut) > width) {
                // The ellipsis did not fit behind the wrapped line, so the whole remaining text is
                // shortened to the width instead, its line breaks turned into spaces because it is
                // drawn as one line.
                QString rest = prepared.mid(line.textStart());
                rest.replace(QChar::LineSeparator, QLatin1Char(' '));
                cut = metrics.elidedText(rest, Qt::ElideRight, width);
            }
            lines.append(cut);
            break;
        }
        lines.append(lineText);
    }
    layout.endLayout();
    return lines;
}

} // namespace notification
