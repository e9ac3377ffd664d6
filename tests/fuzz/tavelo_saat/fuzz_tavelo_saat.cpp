// The trainers' weekly hours page's readers of hour records (model/saat_rules.h) and the plans
// it builds from them. Properties:
//   - a time part is read from a number or a text of a decimal integer, anything else 0; a
//     record's start and end are times of one day (0:00 to 23:59), so its duration lies within
//     a day either way and its clock text is "HH:mm - HH:mm";
//   - a day is none or 1 to 7; a record is removed exactly for the boolean true; a day's hours
//     are exactly its live records, earliest first; the week counts every live record and sums
//     their durations;
//   - minutes reduced to a day stay within it and differ from the minutes by whole days;
//   - the slots of a window start in order, each ending by the window's end;
//   - an edited range starts at 00:00 or later and ends after its start by 23:59; a bulk edit
//     moves only chosen hours, within the day, and counts the rest as refused; a day copied
//     deletes only the target days' live hours and adds the source day's to every target.
// Input: the first bytes give a shift and an extension (each -1440 to 1439), a slot length,
// a gap, the target day and three day choices; the rest is a JSON array of hour records.

#include "fuzz_support.h"
#include "module/tavelo/model/saat_rules.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <cmath>

using namespace tavelo;

namespace {

int signedMinutes(fuzz::Input &input)
{
    const int raw = (input.byte() << 8) | input.byte();
    return raw % 2880 - 1440;
}

void checkTime(Saat time)
{
    FUZZ_CHECK(time.hour >= 0 && time.hour <= 23 && time.minute >= 0 && time.minute <= 59);
}

QString idOf(const QJsonObject &hour)
{
    return hour.value(QLatin1String("objectId")).toVariant().toString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    const int shift = signedMinutes(input);
    const int extension = signedMinutes(input);
    const int length = input.byte() * 3;
    const int gap = int(input.byte()) - 128;
    const int targetByte = input.byte();
    const std::optional<int> targetDay =
        targetByte % 9 == 0 ? std::nullopt : std::optional<int>(targetByte % 9);
    QList<int> days;
    for (int i = 0; i < 3; ++i)
        days.append(input.byte() % 9);
    const QJsonArray array = QJsonDocument::fromJson(input.rest()).array();

    QList<QJsonObject> hours;
    for (const QJsonValue &value : array) {
        const QJsonObject hour = value.toObject();
        hours.append(hour);
        for (const QJsonValue &part : hour) {
            const int read = readTimePart(part);
            const double number = part.toDouble();
            if (part.isDouble() && number == std::trunc(number) && std::abs(number) <= 1e9)
                FUZZ_CHECK(read == number);
            if (!part.isDouble() && !part.isString())
                FUZZ_CHECK(read == 0);
        }
        const Saat start = hourStart(hour);
        const Saat end = hourEnd(hour);
        checkTime(start);
        checkTime(end);
        const int duration = durationMinutes(hour);
        FUZZ_CHECK(duration == end.minutes() - start.minutes());
        FUZZ_CHECK(duration > -1440 && duration < 1440);
        (void)durationText(duration);
        static const QRegularExpression clock(QStringLiteral("^\\d\\d:\\d\\d - \\d\\d:\\d\\d$"));
        FUZZ_CHECK(clock.match(saatStr(hour)).hasMatch());
        const std::optional<int> day = dayOf(hour);
        FUZZ_CHECK(!day || (*day >= 1 && *day <= 7));
        FUZZ_CHECK(dayOrMonday(hour) == day.value_or(1));
        const QJsonValue remove = hour.value(QLatin1String("remove"));
        FUZZ_CHECK(isRemoved(hour) == (remove.isBool() && remove.toBool()));
        const Saat reduced = fromMinutes(shift * 1000 + extension);
        checkTime(reduced);
        FUZZ_CHECK((qint64(shift) * 1000 + extension - reduced.minutes()) % 1440 == 0);
    }

    // The days and the week: the week counts the hours its columns show; an hour of an
    // unreadable day is set apart for repair and counts nowhere.
    int live = 0;
    int unreadable = 0;
    qint64 liveMinutes = 0;
    for (const QJsonObject &hour : std::as_const(hours)) {
        if (isRemoved(hour))
            continue;
        if (!dayOf(hour)) {
            ++unreadable;
            continue;
        }
        ++live;
        liveMinutes += durationMinutes(hour);
    }
    const HaftaOzeti week = weekSummary(hours);
    FUZZ_CHECK(week.count == live && week.minutes == liveMinutes);
    FUZZ_CHECK(unreadableDayHours(hours).size() == unreadable);
    for (int day = 0; day <= 8; ++day) {
        const QList<QJsonObject> of = dayHours(hours, day);
        const auto expected = std::count_if(hours.cbegin(), hours.cend(), [day](const auto &h) {
            return !isRemoved(h) && dayOf(h) == day;
        });
        FUZZ_CHECK(of.size() == expected);
        for (qsizetype i = 0; i < of.size(); ++i) {
            FUZZ_CHECK(!isRemoved(of.at(i)) && dayOf(of.at(i)) == day);
            if (i > 0)
                FUZZ_CHECK(hourStart(of.at(i - 1)).minutes() <= hourStart(of.at(i)).minutes());
        }
    }

    // Slots between the first record's start and end.
    if (!hours.isEmpty()) {
        const Saat from = hourStart(hours.first());
        const Saat to = hourEnd(hours.first());
        const QList<Saat> starts = previewStarts(from, to, length, gap);
        for (qsizetype i = 0; i < starts.size(); ++i) {
            checkTime(starts.at(i));
            FUZZ_CHECK(starts.at(i).minutes() + length <= to.minutes());
            if (i > 0)
                FUZZ_CHECK(starts.at(i - 1).minutes() < starts.at(i).minutes());
        }
        const QList<SaatIstegi> adds = bulkAddPlan(days, length, starts);
        FUZZ_CHECK(adds.size() == days.size() * starts.size());
        for (const SaatIstegi &add : adds) {
            checkTime(add.start);
            checkTime(add.end);
        }
    }

    // A bulk edit of every other record.
    QStringList ids;
    for (qsizetype i = 0; i < hours.size(); i += 2)
        ids.append(idOf(hours.at(i)));
    const TopluDuzenlemePlani plan = bulkEditPlan(hours, ids, targetDay, shift, extension);
    FUZZ_CHECK(plan.refused >= 0 && plan.updates.size() + plan.refused <= ids.size());
    for (const SaatIstegi &update : plan.updates) {
        FUZZ_CHECK(ids.contains(update.id));
        checkTime(update.start);
        checkTime(update.end);
        FUZZ_CHECK(update.start.minutes() < update.end.minutes());
        FUZZ_CHECK(update.dayNo == targetDay.value_or(update.dayNo));
    }
    for (const QJsonObject &hour : std::as_const(hours)) {
        const auto range =
            editedRange(hourStart(hour).minutes(), hourEnd(hour).minutes(), shift, extension);
        if (range)
            FUZZ_CHECK(range->first >= 0 && range->first < range->second &&
                       range->second <= 23 * 60 + 59);
    }

    // A day copied onto the chosen days.
    const int source = days.first();
    const bool clear = targetByte & 1;
    const QList<SaatIstegi> copy = copyPlan(hours, source, days, clear);
    const QList<QJsonObject> sourceHours = dayHours(hours, source);
    qsizetype next = 0;
    for (int target : std::as_const(days)) {
        if (clear) {
            for (const QJsonObject &old : dayHours(hours, target)) {
                FUZZ_CHECK(next < copy.size() && copy.at(next).deleteId == idOf(old));
                ++next;
            }
        }
        for (const QJsonObject &hour : sourceHours) {
            FUZZ_CHECK(next < copy.size());
            const SaatIstegi &add = copy.at(next++);
            FUZZ_CHECK(add.dayNo == target && add.start == hourStart(hour) &&
                       add.end == hourEnd(hour));
            checkTime(add.start);
            checkTime(add.end);
        }
    }
    FUZZ_CHECK(next == copy.size());
    FUZZ_CHECK(tappedDay(days, source, false) == QList<int>{source});
    return 0;
}
