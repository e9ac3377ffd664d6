#pragma once

// The rules of the routine-class creation as plain functions: a day's free slots and the
// selection among them, the occurrence a manual day or a slot becomes, the form's checks in
// their order, and the drop-down entries of its lists.

#include "module/tavelo/model/saat_rules.h"
#include "widget/dropdown/drop_down_model.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace tavelo {

// ---------------------------------------------------------------------------------------------
// Free slots

//! A slot's id ("studiotimeid" as text).
QString slotId(const QJsonObject &slot);
//! Only a slot the server offers as free ("isavailable" the boolean true) can be chosen.
bool slotFree(const QJsonObject &slot);
//! The slot's start as a clock text, each part padded ("9" and "09" alike): its order in a day.
QString slotStartText(const QJsonObject &slot);
//! The slot card's text as the server sent the parts, not padded: "9:0 - 10:30".
QString slotText(const QJsonObject &slot);
//! The slots of `dayNo`, by start text (equal starts keep their order).
QList<QJsonObject> slotsOfDay(const QList<QJsonObject> &listed, int dayNo);

//! The slots chosen on one day, in the order chosen.
struct DaySlots
{
    int dayNo = 0;
    QList<QJsonObject> picked;
};
//! The slot mode's choice: the days in the order first chosen, each holding at least one slot.
using SlotChoice = QList<DaySlots>;

bool isSlotChosen(const SlotChoice &choice, const QString &id, int dayNo);
int chosenCount(const SlotChoice &choice, int dayNo);
int chosenCount(const SlotChoice &choice);
//! A tap on a slot: a chosen one leaves (and its day with its last slot); a free one enters at
//! the end of its day; a taken one changes nothing.
void toggleSlot(SlotChoice &choice, int dayNo, const QJsonObject &slot);
//! "tumunu_sec": the day holds every free slot of `daySlots` (each id once), in their order,
//! and keeps its place among the days; with none free the day is left out.
void chooseAllFree(SlotChoice &choice, int dayNo, const QList<QJsonObject> &daySlots);
void clearDay(SlotChoice &choice, int dayNo);
//! The choice after the slots were loaded again: each chosen slot as the new list has it, the
//! ones no longer listed on their day or no longer free dropped, emptied days too.
SlotChoice keptChoice(const SlotChoice &choice, const QList<QJsonObject> &listed);

// ---------------------------------------------------------------------------------------------
// Occurrences

//! One weekly occurrence the creation sends ("rutinDays").
struct RutinGunu
{
    int dayCode = 0;
    Saat start{};
    Saat end{};

    QJsonObject toJson() const;
    friend bool operator==(const RutinGunu &, const RutinGunu &) = default;
};
//! A manual day: `minutes` after `start`, the end wrapping past midnight (23:30 + 60 → 00:30).
RutinGunu manualOccurrence(int dayNo, Saat start, int minutes);
//! A slot's occurrence from its decimal texts; none when a part is no whole number in its range.
std::optional<RutinGunu> slotOccurrence(int dayNo, const QJsonObject &slot);
//! Every chosen slot's occurrence, days and slots in their order; none when one does not read.
std::optional<QList<RutinGunu>> slotOccurrences(const SlotChoice &choice);

//! The durations a manual day offers: 15, 30, ... 180 minutes.
QList<int> manualDurations();

// ---------------------------------------------------------------------------------------------
// The form

//! What the checks read of the creation form.
struct RutinOlusturCheck
{
    QString title;
    bool branch = false;
    bool coach = false;
    bool category = false;
    bool service = false;
    bool room = false;
    bool isPt = false;
    QString capacity;
    //! Manual mode (days) rather than slot mode.
    bool manual = false;
    int manualDays = 0;
    int chosenSlots = 0;
};
//! The key of the first check that fails, or none: a blank title, no branch, trainer,
//! category, service or room, a group capacity blank or no whole number of at least 1, no day
//! (manual mode) or slot (slot mode).
std::optional<QString> rutinOlusturRefusal(const RutinOlusturCheck &form);

//! The entries of a drop-down over records: each record's "objectId" and its `labelKey` (else
//! `fallback`), records without an id left out; with `unique`, an id listed once.
QList<widget::SDropDownModel> dropdownEntries(const QList<QJsonObject> &records,
                                              const QString &labelKey, const QString &fallback,
                                              bool unique = false);

} // namespace tavelo
