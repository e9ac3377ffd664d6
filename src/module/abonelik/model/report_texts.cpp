/*
 * Derives display values for report rows: amounts and day counts cut out of Turkish message texts,
 * and a colour, icon and text for a movement's type or direction. The extract functions each pair
 * a pattern with rtFirstGroup and add the unit only when something was found, so an empty result
 * means there is nothing to show. The kind functions compare exact codes and fall back to a grey
 * style, so an unknown code still gets a colour and an icon.
 */
#include "module/abonelik/model/report_texts.h"

#include "report/model/value_text.h"

#include <QRegularExpression>

namespace abonelik::rapor {

namespace {

// The material palette's primary colours.
const QColor kGreen(0x4c, 0xaf, 0x50);
const QColor kRed(0xf4, 0x43, 0x36);
const QColor kBlue(0x21, 0x96, 0xf3);
const QColor kOrange(0xff, 0x98, 0x00);
const QColor kPurple(0x9c, 0x27, 0xb0);
const QColor kBrown(0x79, 0x55, 0x48);
const QColor kGrey(0x9e, 0x9e, 0x9e);

// The first group of the first match, or "" (also for a value that is not a text).
QString rtFirstGroup(const QJsonValue &message, const QRegularExpression &pattern)
{
    // A null, missing or numeric message ends here, so the callers can pass a report value on
    // without checking its type.
    if (!message.isString())
        return QString();
    const QRegularExpressionMatch match = pattern.match(message.toString());
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

QString extractPrice(const QJsonValue &message)
{
    // "1250.50 try" gives "1250.50 ₺". The fraction is optional, the spaces too, and the word
    // after the number must be in lower case. Being static, the pattern is built once and reused
    // by later calls.
    static const QRegularExpression pattern(
        QStringLiteral("(\\d+(?:\\.\\d+)?)\\s*(?:try|ücretiyle)"));
    const QString number = rtFirstGroup(message, pattern);
    return number.isEmpty() ? QString() : number + QStringLiteral(" ₺");
}

QString extractDuration(const QJsonValue &message)
{
    static const QRegularExpression pattern(QStringLiteral("(\\d+)\\s*gün"));
    const QString days = rtFirstGroup(message, pattern);
    return days.isEmpty() ? QString() : days + QStringLiteral(" gün");
}

QString extractDayAmount(const QJsonValue &message, const QJsonValue &type)
{
    // The type decides which wording is searched: "15 Gün Eklendi" gives "15 gün" for "addtime"
    // but the empty text for "removetime".
    static const QRegularExpression added(QStringLiteral("(\\d+)\\s*Gün\\s*Eklendi"));
    static const QRegularExpression removed(QStringLiteral("(\\d+)\\s*Gün\\s*Düşürüldü"));
    const QString kind = type.toString();
    const QRegularExpression *pattern = kind == QLatin1String("addtime")      ? &added
                                        : kind == QLatin1String("removetime") ? &removed
                                                                              : nullptr;
    if (!pattern)
        return QString();
    const QString days = rtFirstGroup(message, *pattern);
    return days.isEmpty() ? QString() : days + QStringLiteral(" gün");
}

QString operationType(const QJsonValue &direction, const QJsonValue &type)
{
    // Tested before the direction, so a "decredit" movement is shown as usage even when its
    // direction is "in" or "out".
    if (type.toString() == QLatin1String("decredit"))
        return QStringLiteral("Kullanım");
    const QString way = direction.toString();
    if (way == QLatin1String("in"))
        return QStringLiteral("Ekleme");
    if (way == QLatin1String("out"))
        return QStringLiteral("Azaltma");
    return QStringLiteral("Diğer");
}

KindStyle movementKind(const QJsonValue &type)
{
    const QString kind = type.isString() ? type.toString() : QString();
    struct Entry
    {
        const char *type;
        // A reference to one of the colour constants above. The table is static, so whatever an
        // entry refers to must live as long as the program.
        const QColor &colour;
        const char *icon;
    };
    static const Entry table[] = {
        {"create", kGreen, "add_circle"},     {"cancel", kRed, "cancel"},
        {"freeze", kBlue, "pause_circle"},    {"unfreeze", kOrange, "play_circle"},
        {"addtime", kPurple, "arrow_upward"}, {"removetime", kBrown, "arrow_downward"},
    };
    for (const Entry &entry : table) {
        if (kind == QLatin1String(entry.type))
            return {entry.colour, QString::fromLatin1(entry.icon), kind};
    }
    // An unlisted type keeps its own text beside the grey style; a value that is not a text leaves
    // it empty.
    return {kGrey, QStringLiteral("info"), kind};
}

// Colours differ from movementKind for the same code: "addtime" is green here and purple there.
// Codes are matched with their case, so "updateTime" needs its capital T.
KindStyle durationKind(const QJsonValue &type)
{
    const QString kind = type.toString();
    if (kind == QLatin1String("addtime"))
        return {kGreen, QStringLiteral("add_circle_outline"), QStringLiteral("Ekleme")};
    if (kind == QLatin1String("removetime"))
        return {kRed, QStringLiteral("remove_circle_outline"), QStringLiteral("Azaltma")};
    if (kind == QLatin1String("updateTime"))
        return {kBlue, QStringLiteral("edit_calendar"), QStringLiteral("Güncelleme")};
    return {kGrey, QStringLiteral("schedule"), QString()};
}

KindStyle directionKind(const QJsonValue &direction)
{
    const QString way = direction.toString();
    if (way == QLatin1String("in"))
        return {kGreen, QStringLiteral("add_circle"), QString()};
    if (way == QLatin1String("out"))
        return {kRed, QStringLiteral("remove_circle"), QString()};
    return {kGrey, QStringLiteral("swap_horiz"), QString()};
}

QColor directionColour(const QJsonValue &direction)
{
    // Taken from directionKind so that a colour used alone matches the one shown with the icon.
    return directionKind(direction).colour;
}

} // namespace abonelik::rapor
