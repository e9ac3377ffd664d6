/*
 * Builds the lead page's whole state from one detail reply, or returns nothing, so a caller never
 * gets a half-filled state. The record lists are checked and read first; then the activities are
 * sorted into notes, communications and interactions by the kind tests of the lead rules, and the
 * actions are grouped as tasks.
 */
#include "module/crm/model/lead/lead_page_state.h"

#include <QJsonArray>

namespace crm {

namespace {

// One entry without a text "__className" voids the whole list, and an entry that is not an object
// fails the same way. An empty array is a valid, empty list.
std::optional<QList<core::ServerRecord>> lpRecords(const QJsonObject &result, const char *key)
{
    const QJsonValue value = result.value(QLatin1String(key));
    if (!value.isArray())
        return std::nullopt;
    QList<core::ServerRecord> records;
    const QJsonArray list = value.toArray();
    records.reserve(list.size());
    for (const QJsonValue &entry : list) {
        const QJsonObject object = entry.toObject();
        if (!object.value(QLatin1String("__className")).isString())
            return std::nullopt;
        records.append(core::ServerRecord::fromJson(object));
    }
    return records;
}

} // namespace

std::optional<core::ServerRecord> LeadData::activity(const QString &objectId) const
{
    // Searches `activities` only, so a record found just in `allActivities` gives none.
    for (const core::ServerRecord &record : activities) {
        if (record.objectId() == objectId)
            return record;
    }
    return std::nullopt;
}

std::optional<LeadData> leadDataFromReply(const core::RestResult &reply, const QDateTime &now)
{
    if (!reply.success)
        return std::nullopt;
    const QJsonObject result = reply.result.toObject();
    const QJsonObject lead = result.value(QLatin1String("lead")).toObject();
    if (!lead.value(QLatin1String("__className")).isString())
        return std::nullopt;
    LeadData data;
    data.lead = core::ServerRecord::fromJson(lead);
    auto activities = lpRecords(result, "activities");
    auto all = lpRecords(result, "allActivities");
    auto playbooks = lpRecords(result, "playbooks");
    auto actions = lpRecords(result, "actions");
    if (!activities || !all || !playbooks || !actions)
        return std::nullopt;
    data.activities = std::move(*activities);
    data.allActivities = std::move(*all);
    data.playbooks = std::move(*playbooks);
    data.actions = std::move(*actions);
    // Channels are optional, unlike the four lists: a missing array reads as empty, and a channel
    // without code or name gets empty texts.
    for (const QJsonValue &entry : result.value(QLatin1String("socialChannels")).toArray()) {
        const QJsonObject channel = entry.toObject();
        data.socialChannels.append({channel.value(QLatin1String("code")).toString(),
                                    channel.value(QLatin1String("name")).toString()});
    }
    // A type that fits none of the three tests, such as "status_change", stays in `activities`
    // alone.
    for (const core::ServerRecord &activity : data.activities) {
        const QString type = activity.get(QStringLiteral("activityType")).toString();
        if (isNoteKind(type))
            data.notes.append(activity);
        else if (isCommunicationKind(type))
            data.communications.append(activity);
        else if (isInteractionKind(type))
            data.interactions.append(activity);
    }
    // Runs after the actions have been moved into `data`, because the local list no longer holds
    // them.
    data.tasks = groupTasks(data.actions, now);
    return data;
}

} // namespace crm
