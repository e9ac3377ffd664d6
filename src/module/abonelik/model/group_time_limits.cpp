/*
 * Builds the default weekly limit object of a package group, maps day keys to name keys, and
 * converts picker times to and from text. One constant table of days feeds both the key list and
 * the name lookups, so keys and names cannot drift apart. Reading a time is lenient about padding,
 * writing it is not, so a text that passes through both comes out in the two-digit form.
 */
#include "module/abonelik/model/group_time_limits.h"

#include <array>

namespace abonelik {

namespace {

struct DayNames
{
    const char16_t *key;
    const char16_t *name;
    const char16_t *shortName;
};

// The row order is the order groupDayKeys returns. A key changed here also changes the keys
// written into new limit objects.
constexpr std::array<DayNames, 7> kDays{{
    {u"d_1", u"pazartesi", u"pzt"},
    {u"d_2", u"sali", u"sal"},
    {u"d_3", u"carsamba", u"car"},
    {u"d_4", u"persembe", u"per"},
    {u"d_5", u"cuma", u"cum"},
    {u"d_6", u"cumartesi", u"cmt"},
    {u"d_7", u"pazar", u"paz"},
}};

// Compares exactly, case included, so "D_1" finds nothing. The pointer leads into the constant
// table and stays valid for the whole run; callers must handle nullptr.
const DayNames *findDay(const QString &dayKey)
{
    for (const DayNames &day : kDays) {
        if (dayKey == QStringView(day.key))
            return &day;
    }
    return nullptr;
}

} // namespace

const QStringList &groupDayKeys()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QStringList keys = [] {
        QStringList list;
        for (const DayNames &day : kDays)
            list.append(QString::fromUtf16(day.key));
        return list;
    }();
    return keys;
}

QJsonObject createDefaultPasslimit()
{
    // The key literals here match the constants of grouplimit in the header; a renamed key has to
    // change in both places.
    QJsonObject passlimit{
        {QStringLiteral("enable"), true},
        {QStringLiteral("all"), QJsonObject{{QStringLiteral("start"), QString()},
                                            {QStringLiteral("expiry"), QString()},
                                            {QStringLiteral("status"), false}}},
    };
    for (const QString &day : groupDayKeys()) {
        passlimit.insert(day, QJsonObject{{QStringLiteral("block"), false},
                                          {QStringLiteral("start"), QString()},
                                          {QStringLiteral("expiry"), QString()},
                                          {QStringLiteral("status"), false}});
    }
    return passlimit;
}

QString getDayName(const QString &dayKey)
{
    const DayNames *day = findDay(dayKey);
    return day ? QString::fromUtf16(day->name) : dayKey;
}

QString getDayShort(const QString &dayKey)
{
    const DayNames *day = findDay(dayKey);
    return day ? QString::fromUtf16(day->shortName) : dayKey;
}

std::optional<QTime> parsePickerTime(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Exactly two parts are needed: "7" gives one and "07:05:00" gives three, and both are
    // refused.
    const QStringList parts = text.split(u':');
    if (parts.size() != 2)
        return std::nullopt;
    bool hourRead = false;
    bool minuteRead = false;
    // Each part is trimmed on its own, so "7 : 5" still reads as 07:05; in "7:" the empty minute
    // fails to convert.
    const int hour = parts.at(0).trimmed().toInt(&hourRead);
    const int minute = parts.at(1).trimmed().toInt(&minuteRead);
    if (!hourRead || !minuteRead)
        return std::nullopt;
    // Whole numbers that name no time of day ("25:00", "-1:30") would only confuse the picker.
    if (!QTime::isValid(hour, minute, 0))
        return std::nullopt;
    return QTime(hour, minute);
}

QTime pickerStartTime(const QString &text, const QTime &fallback)
{
    return parsePickerTime(text).value_or(fallback);
}

QString formatPickerTime(const QTime &time)
{
    // An invalid time gives the empty text, which is also the stored form of no time.
    return time.toString(QStringLiteral("HH:mm"));
}

} // namespace abonelik
