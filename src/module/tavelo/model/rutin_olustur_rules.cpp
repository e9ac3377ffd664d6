/*
 * Keeps a per-day selection of JSON slot objects and turns it into the weekly occurrences a
 * routine class is created with. The caller owns the SlotChoice: toggleSlot, chooseAllFree and
 * clearDay change it in place, while keptChoice rebuilds it against a newly loaded list. Slots are
 * matched by the text of their id, so a reloaded copy still counts as the same slot.
 * slotOccurrences then reads the selection strictly into times, and manualOccurrence computes them
 * from a start and a length. Nothing is remembered between calls.
 */
#include "module/tavelo/model/rutin_olustur_rules.h"

#include "module/tavelo/model/seans_rules.h"

#include <QJsonValue>
#include <QSet>
#include <algorithm>

namespace tavelo {

namespace {

const QString kId = QStringLiteral("studiotimeid");

// A part's decimal text (a number is taken as its text too), or none.
std::optional<int> strictPart(const QJsonValue &value, int max)
{
    // Stays false for a boolean, null, a missing value or a number with a fraction such as 9.5, so
    // these end in the same refusal as a part outside 0..max.
    bool ok = false;
    int number = -1;
    if (value.isString())
        number = value.toString().trimmed().toInt(&ok);
    else if (value.isDouble() && value.toDouble() == double(int(value.toDouble()))) {
        number = int(value.toDouble());
        ok = true;
    }
    if (!ok || number < 0 || number > max)
        return std::nullopt;
    return number;
}

// Points into `choice` itself so the caller can edit the day in place; the pointer is good only
// until a day is added or removed. Null when nothing is chosen on that day.
DaySlots *dayOf(SlotChoice &choice, int dayNo)
{
    for (DaySlots &day : choice) {
        if (day.dayNo == dayNo)
            return &day;
    }
    return nullptr;
}

qsizetype indexOf(const QList<QJsonObject> &list, const QString &id)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (slotId(list.at(i)) == id)
            return i;
    }
    return -1;
}

} // namespace

QString slotId(const QJsonObject &slot)
{
    // Goes through QVariant so that a numeric id becomes text too; QJsonValue::toString gives an
    // empty string for a number.
    return slot.value(kId).toVariant().toString();
}

bool slotFree(const QJsonObject &slot)
{
    const QJsonValue free = slot.value(QStringLiteral("isavailable"));
    return free.isBool() && free.toBool();
}

QString slotStartText(const QJsonObject &slot)
{
    return fmtTime(readTimePart(slot.value(QStringLiteral("startTimeHour"))),
                   readTimePart(slot.value(QStringLiteral("startTimeMinute"))));
}

QString slotText(const QJsonObject &slot)
{
    const auto part = [&slot](const char *key) {
        return slot.value(QLatin1String(key)).toVariant().toString();
    };
    return part("startTimeHour") + u':' + part("startTimeMinute") + QStringLiteral(" - ") +
           part("expiryTimeHour") + u':' + part("expiryTimeMinute");
}

QList<QJsonObject> slotsOfDay(const QList<QJsonObject> &listed, int dayNo)
{
    QList<QJsonObject> day;
    for (const QJsonObject &slot : listed) {
        // A dayNo that is missing or not a number reads as -1 and so matches no weekday.
        if (slot.value(QStringLiteral("dayNo")).toInt(-1) == dayNo)
            day.append(slot);
    }
    // Text order equals time order thanks to the padding: "09:00" sorts before "10:00", where
    // "9:00" would sort after it.
    std::stable_sort(day.begin(), day.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return slotStartText(a) < slotStartText(b);
    });
    return day;
}

bool isSlotChosen(const SlotChoice &choice, const QString &id, int dayNo)
{
    for (const DaySlots &day : choice) {
        if (day.dayNo == dayNo)
            return indexOf(day.picked, id) >= 0;
    }
    return false;
}

int chosenCount(const SlotChoice &choice, int dayNo)
{
    for (const DaySlots &day : choice) {
        if (day.dayNo == dayNo)
            return int(day.picked.size());
    }
    return 0;
}

int chosenCount(const SlotChoice &choice)
{
    int count = 0;
    for (const DaySlots &day : choice)
        count += int(day.picked.size());
    return count;
}

void toggleSlot(SlotChoice &choice, int dayNo, const QJsonObject &slot)
{
    const QString id = slotId(slot);
    if (DaySlots *day = dayOf(choice, dayNo)) {
        const qsizetype at = indexOf(day->picked, id);
        // Removal comes before the free check, so a slot that was taken after being picked can
        // still be deselected.
        if (at >= 0) {
            day->picked.removeAt(at);
            // An emptied day must not stay in the choice. clearDay removes the element `day`
            // points to, so the pointer may not be used after it.
            if (day->picked.isEmpty())
                clearDay(choice, dayNo);
            return;
        }
        if (slotFree(slot))
            day->picked.append(slot);
        return;
    }
    if (slotFree(slot))
        choice.append({dayNo, {slot}});
}

void chooseAllFree(SlotChoice &choice, int dayNo, const QList<QJsonObject> &daySlots)
{
    // Each free slot once, should the list name one twice.
    QList<QJsonObject> free;
    for (const QJsonObject &slot : daySlots) {
        if (slotFree(slot) && indexOf(free, slotId(slot)) < 0)
            free.append(slot);
    }
    if (free.isEmpty()) {
        clearDay(choice, dayNo);
        return;
    }
    // The earlier picks are overwritten, not merged: one that is not free in `daySlots` goes.
    if (DaySlots *day = dayOf(choice, dayNo))
        day->picked = free;
    else
        choice.append({dayNo, free});
}

void clearDay(SlotChoice &choice, int dayNo)
{
    choice.removeIf([dayNo](const DaySlots &day) { return day.dayNo == dayNo; });
}

SlotChoice keptChoice(const SlotChoice &choice, const QList<QJsonObject> &listed)
{
    SlotChoice kept;
    for (const DaySlots &day : choice) {
        // Looks at the same day only, so a slot that moved to another weekday counts as gone.
        const QList<QJsonObject> offered = slotsOfDay(listed, day.dayNo);
        DaySlots still{day.dayNo, {}};
        for (const QJsonObject &slot : day.picked) {
            const qsizetype at = indexOf(offered, slotId(slot));
            // Stores the new list's copy, so changed times reach slotOccurrences. With 5, 8 and 9
            // picked, 8 now taken and 9 no longer listed, only 5 stays.
            if (at >= 0 && slotFree(offered.at(at)))
                still.picked.append(offered.at(at));
        }
        if (!still.picked.isEmpty())
            kept.append(still);
    }
    return kept;
}

QJsonObject RutinGunu::toJson() const
{
    return {{QStringLiteral("dayCode"), dayCode},
            {QStringLiteral("startHour"), start.hour},
            {QStringLiteral("startMinute"), start.minute},
            {QStringLiteral("endHour"), end.hour},
            {QStringLiteral("endMinute"), end.minute}};
}

RutinGunu manualOccurrence(int dayNo, Saat start, int minutes)
{
    // 23:30 is minute 1410; adding 60 gives 1470, which is 30 past a full day of 1440 and so
    // becomes 00:30.
    return {dayNo, start, fromMinutes(start.minutes() + minutes)};
}

std::optional<RutinGunu> slotOccurrence(int dayNo, const QJsonObject &slot)
{
    const auto part = [&slot](const char *key, int max) {
        return strictPart(slot.value(QLatin1String(key)), max);
    };
    // Hours end at 23, so an end sent as "24" gives no occurrence instead of being read as
    // midnight.
    const auto sh = part("startTimeHour", 23);
    const auto sm = part("startTimeMinute", 59);
    const auto eh = part("expiryTimeHour", 23);
    const auto em = part("expiryTimeMinute", 59);
    if (!sh || !sm || !eh || !em)
        return std::nullopt;
    return RutinGunu{dayNo, {*sh, *sm}, {*eh, *em}};
}

// One unreadable slot voids the whole result, so a partial set is not returned. An empty choice
// gives an empty list, which is not the same as none.
std::optional<QList<RutinGunu>> slotOccurrences(const SlotChoice &choice)
{
    QList<RutinGunu> days;
    for (const DaySlots &day : choice) {
        for (const QJsonObject &slot : day.picked) {
            const std::optional<RutinGunu> occurrence = slotOccurrence(day.dayNo, slot);
            if (!occurrence)
                return std::nullopt;
            days.append(*occurrence);
        }
    }
    return days;
}

QList<int> manualDurations()
{
    QList<int> minutes;
    for (int m = 15; m <= 180; m += 15)
        minutes.append(m);
    return minutes;
}

std::optional<QString> rutinOlusturRefusal(const RutinOlusturCheck &form)
{
    // The first failing check returns, so the order of these blocks decides which message the user
    // sees.
    if (form.title.trimmed().isEmpty())
        return QStringLiteral("ders_basligi_bos_olamaz");
    if (!form.branch)
        return QStringLiteral("sube_secilmeli");
    if (!form.coach)
        return QStringLiteral("antrenor_secilmeli");
    if (!form.category)
        return QStringLiteral("kategori_secilmeli");
    if (!form.service)
        return QStringLiteral("hizmet_secilmeli");
    if (!form.room)
        return QStringLiteral("oda_secilmeli");
    // Blank is tested before parseCapacity so that it gets its own message. With isPt both
    // capacity checks are skipped, whatever the field holds.
    if (!form.isPt && form.capacity.trimmed().isEmpty())
        return QStringLiteral("katilimci_limiti_bos_olamaz");
    if (!form.isPt && !parseCapacity(form.capacity))
        return QStringLiteral("gecerli_katilimci_limiti_giriniz");
    // Each mode looks at its own count: slots left over from slot mode do not satisfy manual mode,
    // nor the reverse.
    if (form.manual && form.manualDays == 0)
        return QStringLiteral("en_az_bir_gun_secilmeli");
    if (!form.manual && form.chosenSlots == 0)
        return QStringLiteral("en_az_bir_saat_secilmeli");
    return std::nullopt;
}

QList<widget::SDropDownModel> dropdownEntries(const QList<QJsonObject> &records,
                                              const QString &labelKey, const QString &fallback,
                                              bool unique)
{
    QList<widget::SDropDownModel> entries;
    QSet<QString> listed;
    for (const QJsonObject &record : records) {
        const QString id = record.value(QStringLiteral("objectId")).toString();
        // With `unique`, the first record of an id wins, and its label with it. An objectId that
        // is not text reads as empty and is skipped as well.
        if (id.isEmpty() || (unique && listed.contains(id)))
            continue;
        listed.insert(id);
        const QString label = record.value(labelKey).toString();
        entries.append({id, label.isEmpty() ? fallback : label});
    }
    return entries;
}

} // namespace tavelo
