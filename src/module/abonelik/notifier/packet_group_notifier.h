#pragma once

// The form of the package group being edited: its name, gender, time-limit switch, stored data
// and the weekly time limits, which the group form and the time-limit settings edit together.

#include "core/page/base_notifier.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace abonelik {

//! `PacketGroupNotifier`: the editor's form of one package group. Each change notifies.
class PacketGroupNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    explicit PacketGroupNotifier(QObject *parent = nullptr);
    ~PacketGroupNotifier() override;

    // The editor's form.
    void clearFormData();
    //! The form of an existing group; its time limits are a copy that edits never reach the
    //! listed record through.
    void loadFormDataFromGroup(const QJsonObject &group);
    void updateFormData(const QString &key, const QJsonValue &value);
    //! Switches the time limit: on starts from the default object unless the form has one, off
    //! discards the form's time limits.
    void enableTimeLimit(bool on);

    //! The editor's form: "name", "gender" ("true", "false" or null), "useTimeLimit", "data" and
    //! "passlimit" (the weekly time limits being edited, or null while the group has none).
    QJsonObject formData;

    // The weekly time limits of the form's "passlimit" (notifier/packet_group_time_limits.cpp).
    // Each change notifies; without a time-limit object in the form they change nothing.
    void setPasslimitEnable(bool on);
    bool isAllDaysActive() const;
    void setAllDaysActive(bool on);
    void applyTimeToAllDays(const QString &start, const QString &expiry);
    void updateDayTimeLimit(const QString &dayKey, const QString &start, const QString &expiry,
                            bool status, bool block);

    // Display texts of a record.
    static QString getGenderText(const QJsonValue &gender);
    static QString getGenderIcon(const QJsonValue &gender);
    static QString getTimeLimitText(const QJsonValue &useTimeLimit);
};

} // namespace abonelik
