/*
 * Builds, replaces and edits formData, the JSON form of one package group, which the weekly
 * time-limit operations of the same class also work on. A form starts blank or from a stored group
 * and then changes key by key; enableTimeLimit() creates or discards the time-limit object that
 * those weekly operations need. The methods that change the form write it first and call
 * notifyListeners() last, so listeners read the finished form.
 */
#include "module/abonelik/notifier/packet_group_notifier.h"

#include "core/i18n/lang.h"
#include "module/abonelik/model/group_time_limits.h"
#include "module/abonelik/model/packet_group_record.h"

namespace abonelik {

using core::Lang;

namespace {

const QString kGrpName = QStringLiteral("name");
const QString kGrpGender = QStringLiteral("gender");
const QString kGrpUseTimeLimit = QStringLiteral("useTimeLimit");
const QString kGrpData = QStringLiteral("data");
const QString kGrpPasslimit = QStringLiteral("passlimit");

// The five keys are present from the start, with null where no value exists yet.
QJsonObject grpNewGroupForm()
{
    return QJsonObject{{kGrpName, QString()},
                       {kGrpGender, QJsonValue()},
                       {kGrpUseTimeLimit, false},
                       {kGrpData, QJsonValue()},
                       {kGrpPasslimit, QJsonValue()}};
}

} // namespace

PacketGroupNotifier::PacketGroupNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , formData(grpNewGroupForm())
{}

PacketGroupNotifier::~PacketGroupNotifier() = default;

void PacketGroupNotifier::clearFormData()
{
    formData = grpNewGroupForm();
    notifyListeners();
}

void PacketGroupNotifier::loadFormDataFromGroup(const QJsonObject &group)
{
    // QJsonObject copies on write: the form's objects are the record's own only until edited.
    const std::optional<QJsonObject> passlimit = packetGroupPasslimit(group);
    const QJsonValue data = group.value(kGrpData);
    // A missing gender becomes null, since inserting an Undefined value into a QJsonObject would
    // remove the key. Data that is not an object also becomes null.
    formData =
        QJsonObject{{kGrpName, group.value(kGrpName).toString()},
                    {kGrpGender, group.value(kGrpGender).isUndefined() ? QJsonValue()
                                                                       : group.value(kGrpGender)},
                    {kGrpUseTimeLimit, group.value(kGrpUseTimeLimit).toBool(false)},
                    {kGrpData, data.isObject() ? data : QJsonValue()},
                    {kGrpPasslimit, passlimit ? QJsonValue(*passlimit) : QJsonValue()}};
    notifyListeners();
}

void PacketGroupNotifier::updateFormData(const QString &key, const QJsonValue &value)
{
    // An Undefined value removes the key instead of storing it; null clears the value and keeps
    // the key.
    formData.insert(key, value);
    notifyListeners();
}

void PacketGroupNotifier::enableTimeLimit(bool on)
{
    formData.insert(kGrpUseTimeLimit, on);
    // Off drops the edited limits, so switching off and on again starts from the defaults.
    if (!on)
        formData.insert(kGrpPasslimit, QJsonValue());
    else if (!formData.value(kGrpPasslimit).isObject())
        formData.insert(kGrpPasslimit, createDefaultPasslimit());
    notifyListeners();
}

QString PacketGroupNotifier::getGenderText(const QJsonValue &gender)
{
    return Lang::txt(genderTextKey(gender));
}

QString PacketGroupNotifier::getGenderIcon(const QJsonValue &gender)
{
    return genderIconName(gender);
}

QString PacketGroupNotifier::getTimeLimitText(const QJsonValue &useTimeLimit)
{
    return Lang::txt(timeLimitTextKey(useTimeLimit));
}

} // namespace abonelik
