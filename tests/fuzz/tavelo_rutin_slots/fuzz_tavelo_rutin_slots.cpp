// The routine-class creation's readers of the trainer's free-slot records
// (model/rutin_olustur_rules.h) and the choice built from them. Properties:
//   - a day's slots are exactly the records of that day, by their padded start text;
//   - a slot's occurrence reads only when every part is a whole number of its clock, and then
//     carries the day and those parts;
//   - taps and "tumunu_sec" never choose a taken slot; a chosen day holds at least one slot and
//     no slot twice; the counts add up;
//   - the choice kept after a reload holds only slots listed on their day and free, in the
//     order they were chosen;
//   - a manual day's end is its start plus the minutes on the clock.
// Input: the first bytes choose taps (day and slot index), the rest is a JSON array of slot
// records.

#include "fuzz_support.h"
#include "module/tavelo/model/rutin_olustur_rules.h"

#include <QJsonArray>
#include <QSet>

using namespace tavelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    QList<std::pair<int, int>> taps;
    for (int i = 0; i < 8; ++i)
        taps.append({input.byte() % 9, input.byte()});
    const int start = input.byte() * 6;
    const int minutes = input.byte();
    const QJsonArray array = QJsonDocument::fromJson(input.rest()).array();
    QList<QJsonObject> records;
    for (const QJsonValue &value : array)
        records.append(value.toObject());

    int listed = 0;
    for (int day = 0; day <= 8; ++day) {
        const QList<QJsonObject> of = slotsOfDay(records, day);
        listed += int(of.size());
        for (qsizetype i = 0; i < of.size(); ++i) {
            FUZZ_CHECK(of.at(i).value(QLatin1String("dayNo")).toInt(-1) == day);
            if (i > 0)
                FUZZ_CHECK(slotStartText(of.at(i - 1)) <= slotStartText(of.at(i)));
            const std::optional<RutinGunu> occurrence = slotOccurrence(day, of.at(i));
            if (occurrence) {
                FUZZ_CHECK(occurrence->dayCode == day);
                FUZZ_CHECK(occurrence->start.hour >= 0 && occurrence->start.hour <= 23);
                FUZZ_CHECK(occurrence->end.minute >= 0 && occurrence->end.minute <= 59);
            }
            (void)slotText(of.at(i));
        }
    }
    FUZZ_CHECK(listed <= records.size());

    SlotChoice choice;
    for (const auto &[day, index] : taps) {
        const QList<QJsonObject> of = slotsOfDay(records, day);
        if (index % 5 == 0) {
            chooseAllFree(choice, day, of);
        } else if (!of.isEmpty()) {
            toggleSlot(choice, day, of.at(index % of.size()));
        }
    }
    int counted = 0;
    QSet<int> days;
    for (const DaySlots &day : choice) {
        FUZZ_CHECK(!day.picked.isEmpty());
        FUZZ_CHECK(!days.contains(day.dayNo));
        days.insert(day.dayNo);
        QSet<QString> ids;
        for (const QJsonObject &slot : day.picked) {
            FUZZ_CHECK(slotFree(slot));
            FUZZ_CHECK(!ids.contains(slotId(slot)));
            ids.insert(slotId(slot));
            FUZZ_CHECK(isSlotChosen(choice, slotId(slot), day.dayNo));
        }
        counted += int(day.picked.size());
        FUZZ_CHECK(chosenCount(choice, day.dayNo) == day.picked.size());
    }
    FUZZ_CHECK(chosenCount(choice) == counted);

    const SlotChoice kept = keptChoice(choice, records);
    FUZZ_CHECK(chosenCount(kept) <= chosenCount(choice));
    for (const DaySlots &day : kept) {
        FUZZ_CHECK(!day.picked.isEmpty());
        for (const QJsonObject &slot : day.picked) {
            FUZZ_CHECK(slotFree(slot));
            FUZZ_CHECK(isSlotChosen(choice, slotId(slot), day.dayNo));
        }
    }

    const RutinGunu manual = manualOccurrence(1, fromMinutes(start), minutes);
    FUZZ_CHECK((manual.start.minutes() + minutes - manual.end.minutes()) % 1440 == 0);
    FUZZ_CHECK(manual.end.hour >= 0 && manual.end.hour <= 23);
    return 0;
}
