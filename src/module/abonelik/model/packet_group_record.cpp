/*
 * Turns the package groups of a server reply into records with a fixed set of keys, which the
 * other functions filter, count and label, and turns an editor's form back into a request body.
 * packetGroupFromServer settles missing and wrongly typed values once, leaving only the gender as
 * it came. The filter, the figures, the text key and the icon therefore all read the gender
 * through packetGroupGender and cannot disagree about it. The functions share no state beyond the
 * constant key names, so they can be called in any order.
 */
#include "module/abonelik/model/packet_group_record.h"

#include "core/async/awaited_call.h"
#include "report/model/value_text.h"
#include "template/template.h"

#include <QJsonArray>

namespace abonelik {

namespace {

const QString kRecName = QStringLiteral("name");
const QString kRecGender = QStringLiteral("gender");
const QString kRecUseTimeLimit = QStringLiteral("useTimeLimit");
const QString kRecData = QStringLiteral("data");
const QString kRecPasslimit = QStringLiteral("passlimit");

// The value of `key` when it is of the kind the record keeps, else null.
QJsonValue recStringOrNull(const QJsonObject &server, const QString &key)
{
    const QJsonValue value = server.value(key);
    // A missing key reads as undefined, and QJsonObject::insert removes a key that is given an
    // undefined value. Returning null instead keeps the key in the record.
    return value.isString() ? value : QJsonValue();
}

QJsonValue recObjectOrNull(const QJsonObject &server, const QString &key)
{
    const QJsonValue value = server.value(key);
    return value.isObject() ? value : QJsonValue();
}

} // namespace

QJsonObject packetGroupFromServer(const QJsonObject &server)
{
    QJsonObject record;
    record.insert(QStringLiteral("objectId"), recStringOrNull(server, QStringLiteral("objectId")));
    // A missing or non-text name becomes the empty text, so a record's name is a string in every
    // case.
    record.insert(kRecName, server.value(kRecName).toString());
    // Kept as the server sent it: readers compare it with "true" and "false" only.
    const QJsonValue gender = server.value(kRecGender);
    // Only undefined is replaced, since inserting it would drop the key. A boolean or a number
    // stays in the record and is read as no gender later.
    record.insert(kRecGender, gender.isUndefined() ? QJsonValue() : gender);
    record.insert(kRecUseTimeLimit, server.value(kRecUseTimeLimit).toBool(false));
    record.insert(kRecData, recObjectOrNull(server, kRecData));
    record.insert(kRecPasslimit, recObjectOrNull(server, kRecPasslimit));
    record.insert(QStringLiteral("remove"), server.value(QStringLiteral("remove")).toBool(false));
    const QJsonValue branches = server.value(QStringLiteral("branchIdList"));
    // An empty list stays an empty array, distinct from the null of a missing or non-array value.
    record.insert(QStringLiteral("branchIdList"), branches.isArray() ? branches : QJsonValue());
    for (const char *key :
         {"createdAt", "updatedAt", "createdUserId", "updatedUserId", "__className"})
        record.insert(QLatin1String(key), recStringOrNull(server, QLatin1String(key)));
    return record;
}

bool packetGroupPasses(const QJsonObject &group, const PacketGroupFilters &filters)
{
    const QString query = filters.searchQuery.toLower();
    if (!query.isEmpty() && !group.value(kRecName).toString().toLower().contains(query))
        return false;
    // A group for everyone yields none here, which differs from a chosen "true" or "false".
    // Choosing a gender therefore hides the groups open to everyone.
    if (filters.gender && packetGroupGender(group.value(kRecGender)) != filters.gender)
        return false;
    return !filters.timeLimit || group.value(kRecUseTimeLimit).toBool(false) == *filters.timeLimit;
}

QList<QJsonObject> filterPacketGroups(const QList<QJsonObject> &groups,
                                      const PacketGroupFilters &filters)
{
    QList<QJsonObject> shown;
    for (const QJsonObject &group : groups) {
        if (packetGroupPasses(group, filters))
            shown.append(group);
    }
    return shown;
}

// With five loaded groups, of which three are shown with the genders "true", "false" and null,
// `total` is 5, `shown` 3 and `women` 1.
PacketGroupStats packetGroupStats(const QList<QJsonObject> &all, const QList<QJsonObject> &shown)
{
    PacketGroupStats stats;
    stats.total = int(all.size());
    stats.shown = int(shown.size());
    for (const QJsonObject &group : shown) {
        if (packetGroupGender(group.value(kRecGender)) == QStringLiteral("true"))
            ++stats.women;
        if (group.value(kRecUseTimeLimit).toBool(false))
            ++stats.timeLimited;
    }
    return stats;
}

std::optional<QString> packetGroupGender(const QJsonValue &gender)
{
    // Only a text counts: the JSON boolean true gives the empty text here, and so none, unlike the
    // string "true".
    const QString text = gender.isString() ? gender.toString() : QString();
    if (text == QStringLiteral("true") || text == QStringLiteral("false"))
        return text;
    return std::nullopt;
}

QString genderTextKey(const QJsonValue &gender)
{
    const std::optional<QString> value = packetGroupGender(gender);
    if (!value)
        return QStringLiteral("tumu");
    return *value == QStringLiteral("true") ? QStringLiteral("kadin") : QStringLiteral("erkek");
}

QString genderIconName(const QJsonValue &gender)
{
    const std::optional<QString> value = packetGroupGender(gender);
    if (!value)
        return QStringLiteral("people");
    return *value == QStringLiteral("true") ? QStringLiteral("female") : QStringLiteral("male");
}

QString timeLimitTextKey(const QJsonValue &useTimeLimit)
{
    return useTimeLimit.isBool() && useTimeLimit.toBool() ? QStringLiteral("var")
                                                          : QStringLiteral("yok");
}

// Reads the limits nested in "data", not the record's own top-level "passlimit". A "data" that is
// no object is taken as an empty one and gives none.
std::optional<QJsonObject> packetGroupPasslimit(const QJsonObject &group)
{
    const QJsonValue passlimit = group.value(kRecData).toObject().value(kRecPasslimit);
    if (!passlimit.isObject())
        return std::nullopt;
    return passlimit.toObject();
}

core::OrderedJsonObject packetGroupBody(const QJsonObject &formData, bool isUpdate)
{
    core::OrderedJsonObject body;
    body.insert(kRecName, formData.value(kRecName).toString());
    const QJsonValue gender = formData.value(kRecGender);
    body.insert(kRecGender, gender.isString() ? gender : QJsonValue());
    const bool useTimeLimit = formData.value(kRecUseTimeLimit).toBool(false);
    body.insert(kRecUseTimeLimit, useTimeLimit);

    // The group's other data stays; only its time limits follow the form.
    QJsonObject data = formData.value(kRecData).toObject();
    const QJsonValue passlimit = formData.value(kRecPasslimit);
    // The form's limits come from its top-level "passlimit" and are written inside "data". With
    // the time limit off, stored data holding "passlimit" and one other key keeps just the other
    // key.
    if (useTimeLimit && passlimit.isObject())
        data.insert(kRecPasslimit, passlimit);
    else
        data.remove(kRecPasslimit);
    // Data that held nothing but "passlimit" is empty once the time limit is off, which is where a
    // create and an update part ways.
    if (!data.isEmpty())
        body.insert(kRecData, data);
    else if (isUpdate)
        body.insert(kRecData, QJsonValue());
    return body;
}

QString formatPacketGroupDate(const QJsonValue &value)
{
    return report::dateOrEmpty(value, QStringLiteral("dd-MM-yyyy"));
}

QList<QJsonObject> packetGroupsFromServer(const QJsonArray &results)
{
    QList<QJsonObject> groups;
    for (const QJsonObject &group : core::resultObjects(results))
        groups.append(packetGroupFromServer(group));
    return groups;
}

} // namespace abonelik
