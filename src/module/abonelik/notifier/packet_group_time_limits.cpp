// The weekly time limits of the package group being edited: the operations of
// PacketGroupNotifier on the "passlimit" object of its form. Without that object (a group whose
// time limit is off, or one marked as limited that brought none) every change is a no-op; the
// editor's time-limit switch creates it.

#include "module/abonelik/model/group_time_limits.h"
#include "module/abonelik/notifier/packet_group_notifier.h"

#include <optional>

namespace abonelik {

namespace grouplimitform {

//! The form's time-limit object, or none while the form holds none.
std::optional<QJsonObject> passlimitOf(const QJsonObject &form)
{
    const QJsonValue value = form.value(grouplimit::kPasslimit);
    if (!value.isObject())
        return std::nullopt;
    return value.toObject();
}

} // namespace grouplimitform

void PacketGroupNotifier::setPasslimitEnable(bool on)
{
    std::optional<QJsonObject> passlimit = grouplimitform::passlimitOf(formData);
    if (!passlimit)
        return;
    passlimit->insert(grouplimit::kEnable, on);
    formData.insert(grouplimit::kPasslimit, *passlimit);
    notifyListeners();
}

bool PacketGroupNotifier::isAllDaysActive() const
{
    const std::optional<QJsonObject> passlimit = grouplimitform::passlimitOf(formData);
    if (!passlimit)
        return false;
    return passlimit->value(grouplimit::kAll).toObject().value(grouplimit::kStatus).toBool(false);
}

void PacketGroupNotifier::setAllDaysActive(bool on)
{
    std::optional<QJsonObject> passlimit = grouplimitform::passlimitOf(formData);
    if (!passlimit || !passlimit->value(grouplimit::kAll).isObject())
        return;
    QJsonObject all = passlimit->value(grouplimit::kAll).toObject();
    all.insert(grouplimit::kStatus, on);
    passlimit->insert(grouplimit::kAll, all);
    // Turning the every-day window on leaves the days as they are; turning it off ends them too.
    if (!on) {
        for (const QString &dayKey : groupDayKeys()) {
            if (!passlimit->value(dayKey).isObject())
                continue;
            QJsonObject day = passlimit->value(dayKey).toObject();
            day.insert(grouplimit::kStatus, false);
            passlimit->insert(dayKey, day);
        }
    }
    formData.insert(grouplimit::kPasslimit, *passlimit);
    notifyListeners();
}

void PacketGroupNotifier::applyTimeToAllDays(const QString &start, const QString &expiry)
{
    std::optional<QJsonObject> passlimit = grouplimitform::passlimitOf(formData);
    if (!passlimit)
        return;
    QJsonObject all = passlimit->value(grouplimit::kAll).toObject();
    all.insert(grouplimit::kStart, start);
    all.insert(grouplimit::kExpiry, expiry);
    all.insert(grouplimit::kStatus, true);
    passlimit->insert(grouplimit::kAll, all);
    // The every-day window is written into each day, which opens it and lifts its refusal.
    for (const QString &dayKey : groupDayKeys()) {
        if (!passlimit->value(dayKey).isObject())
            continue;
        QJsonObject day = passlimit->value(dayKey).toObject();
        day.insert(grouplimit::kStart, start);
        day.insert(grouplimit::kExpiry, expiry);
        day.insert(grouplimit::kStatus, true);
        day.insert(grouplimit::kBlock, false);
        passlimit->insert(dayKey, day);
    }
    formData.insert(grouplimit::kPasslimit, *passlimit);
    notifyListeners();
}

void PacketGroupNotifier::updateDayTimeLimit(const QString &dayKey, const QString &start,
                                             const QString &expiry, bool status, bool block)
{
    std::optional<QJsonObject> passlimit = grouplimitform::passlimitOf(formData);
    if (!passlimit || !groupDayKeys().contains(dayKey) || !passlimit->value(dayKey).isObject())
        return;
    QJsonObject day = passlimit->value(dayKey).toObject();
    day.insert(grouplimit::kStart, start);
    day.insert(grouplimit::kExpiry, expiry);
    day.insert(grouplimit::kStatus, status);
    day.insert(grouplimit::kBlock, block);
    passlimit->insert(dayKey, day);
    formData.insert(grouplimit::kPasslimit, *passlimit);
    notifyListeners();
}

} // namespace abonelik
