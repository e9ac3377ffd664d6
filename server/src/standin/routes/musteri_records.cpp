/*
 * Gives the member routes their store reads and the small rules that interpret a record's loosely
 * typed JSON fields. referenceId and registeredAt hide the different ways a reference or a
 * registration moment can be stored, and flag reads a missing field as false, so the predicates
 * built on it need no presence checks. The list builders fetch all records first, then filter or
 * sort them in memory and convert them to JSON. No state is kept between calls.
 */
#include "standin/routes/musteri_records.h"

#include "standin/users.h"

#include <algorithm>
#include <utility>

namespace standin::musteri {

QList<Record> listAll(const RecordStore &store, const QString &accountNo, const QString &className)
{
    // The limit is raised because callers filter, sort and count the result themselves; a shorter
    // page would make them miss records without any sign of it.
    ListQuery query;
    query.limit = kAllRecords;
    return store.list(accountNo, className, query);
}

QJsonArray customFieldsJson(const RecordStore &store, const QString &accountNo,
                            const std::function<bool(const Record &field)> &keep)
{
    QList<Record> fields = listAll(store, accountNo, kCustomFieldClass);
    fields.removeIf([&keep](const Record &field) { return !keep(field); });
    // A field without a numeric "order" reads as 0 and so comes before those numbered from 1. The
    // stable sort leaves fields of equal order in store order.
    std::stable_sort(fields.begin(), fields.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("order")).toDouble() <
               b.fields.value(QStringLiteral("order")).toDouble();
    });
    QJsonArray json;
    for (const Record &field : std::as_const(fields))
        json.append(field.toJson());
    return json;
}

bool flag(const Record &record, const QString &key)
{
    // Only a JSON true counts: a missing field, the number 1 or the text "true" all read as false.
    return record.fields.value(key).toBool(false);
}

bool isMember(const Record &user)
{
    return !users::isStaff(user) &&
           user.fields.value(QStringLiteral("tip")).toString() == QStringLiteral("musteri");
}

// The staff test comes first and looks at the record alone, so even an administrator is refused a
// staff user's record here. For an administrator's record that is not staff, the caller must be
// both staff and administrator.
std::optional<Reply> customerChangeRefusal(const Record &caller, const Record &user)
{
    // A staff user's e-mail is its login: changed here, a password recovery to the new address
    // would hand its rights to whoever changed it.
    if (users::isStaff(user))
        return error(403, texts::staffRecordNotCustomer());
    if (users::isAdmin(user) && !(users::isStaff(caller) && users::isAdmin(caller)))
        return error(403, texts::administratorRecordOnly());
    return std::nullopt;
}

bool isProspect(const Record &user)
{
    // "isCustomer" must be an explicit false to make a prospect. A record without the field is not
    // one unless "potansiyel" is true, which is why isBool is tested before the value.
    const QJsonValue customer = user.fields.value(QStringLiteral("isCustomer"));
    return flag(user, QStringLiteral("potansiyel")) || (customer.isBool() && !customer.toBool());
}

bool isDeleted(const Record &user)
{
    return flag(user, QStringLiteral("isDeleted"));
}

bool isListedCustomer(const Record &user)
{
    return isMember(user) && !isDeleted(user);
}

bool isCoach(const Record &user)
{
    return flag(user, QStringLiteral("isCoach")) && !isDeleted(user);
}

bool isRepresentative(const Record &user)
{
    return flag(user, QStringLiteral("isTemsilci")) && !isDeleted(user);
}

QString referenceId(const QJsonObject &fields, const QString &key)
{
    // A missing field, or a nested record without an objectId, gives an empty string, which
    // callers take as no reference.
    const QJsonValue value = fields.value(key);
    if (value.isObject())
        return value.toObject().value(QStringLiteral("objectId")).toString();
    return value.toString();
}

QString groupId(const QJsonObject &fields)
{
    const QString nested = referenceId(fields, QStringLiteral("group"));
    return nested.isEmpty() ? referenceId(fields, QStringLiteral("musteriGrubu")) : nested;
}

QDateTime registeredAt(const Record &user)
{
    // A fraction is cut off, and zero or a negative number leaves the stored moment as it is, so
    // the shift can only go back in time: 12 gives a moment twelve days before createdAt.
    const qint64 days = qint64(user.fields.value(kDaysBeforeSeed).toDouble(0));
    return days > 0 ? user.createdAt.addDays(-days) : user.createdAt;
}

QJsonObject memberJson(const Record &user)
{
    QJsonObject json = user.toJson();
    // The helper field is removed once its effect is in "createdAt"; a reader that saw both could
    // apply the shift a second time.
    json.remove(kDaysBeforeSeed);
    json.insert(QStringLiteral("createdAt"),
                registeredAt(user).toUTC().toString(Qt::ISODateWithMs));
    return json;
}

QStringList bloodGroups(const RecordStore &store, const QString &accountNo)
{
    QList<Record> records = listAll(store, accountNo, kBloodGroupClass);
    // The standard names stand in only when the club has no records of this class. If it has
    // records but all their names are blank, the result is an empty list.
    if (records.isEmpty()) {
        return {QStringLiteral("0 RH +"),  QStringLiteral("0 RH -"), QStringLiteral("A RH +"),
                QStringLiteral("A RH -"),  QStringLiteral("B RH +"), QStringLiteral("B RH -"),
                QStringLiteral("AB RH +"), QStringLiteral("AB RH -")};
    }
    std::stable_sort(records.begin(), records.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("order")).toDouble() <
               b.fields.value(QStringLiteral("order")).toDouble();
    });
    QStringList names;
    for (const Record &record : std::as_const(records)) {
        const QString name = record.fields.value(QStringLiteral("name")).toString().trimmed();
        // Names are compared after trimming, so "A RH +" with a trailing space is a duplicate; the
        // one with the lower "order" is kept.
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    return names;
}

QString branchName(const RecordStore &store, const QString &accountNo, const QString &branchId)
{
    if (branchId.isEmpty())
        return {};
    const std::optional<Record> branch = store.get(accountNo, users::kBranchClass, branchId);
    if (!branch)
        return {};
    const QString name = branch->fields.value(QStringLiteral("branchName")).toString();
    // An existing branch with neither name gives an empty string, the same as an unknown id, so
    // callers cannot tell the two apart.
    return name.isEmpty() ? branch->fields.value(QStringLiteral("name")).toString() : name;
}

QJsonArray staffChoices(const RecordStore &store, const QString &accountNo,
                        bool (*kind)(const Record &))
{
    QList<std::pair<QString, Record>> chosen;
    // The folded name is computed once for each chosen user and kept beside the record, so the
    // sort does not fold again at each comparison.
    for (const Record &user : users::all(store, accountNo)) {
        if (kind(user))
            chosen.append(
                {users::fold(user.fields.value(QStringLiteral("nameSurname")).toString()), user});
    }
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QJsonArray json;
    for (const auto &[key, user] : std::as_const(chosen)) {
        json.append(QJsonObject{
            {QStringLiteral("objectId"), user.objectId},
            {QStringLiteral("__className"), users::kClassName},
            {QStringLiteral("nameSurname"), user.fields.value(QStringLiteral("nameSurname"))},
            {QStringLiteral("uname"), user.fields.value(QStringLiteral("uname"))},
            {QStringLiteral("isCoach"), flag(user, QStringLiteral("isCoach"))},
            {QStringLiteral("isTemsilci"), flag(user, QStringLiteral("isTemsilci"))},
            {QStringLiteral("branchIds"), user.fields.value(QStringLiteral("branchIds")).toArray()},
        });
    }
    return json;
}

QJsonArray sortedByName(const QList<Record> &records)
{
    // The pairs point into `records` instead of copying them, so that list must stay unchanged
    // until the JSON is built.
    QList<std::pair<QString, const Record *>> keyed;
    keyed.reserve(records.size());
    for (const Record &record : records)
        keyed.append(
            {users::fold(record.fields.value(QStringLiteral("name")).toString()), &record});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first < b.first;
        // Equal names are ordered by id, which makes the result independent of store order.
        return a.second->objectId < b.second->objectId;
    });
    QJsonArray json;
    for (const auto &entry : std::as_const(keyed))
        json.append(entry.second->toJson());
    return json;
}

QJsonObject memberChoices(const RecordStore &store, const QString &accountNo)
{
    // The staff lists differ only in the predicate passed to staffChoices, so a user who is both
    // coach and representative appears in both.
    return {
        {QStringLiteral("meslekler"), sortedByName(listAll(store, accountNo, kProfessionClass))},
        {QStringLiteral("gruplar"), sortedByName(listAll(store, accountNo, kGroupClass))},
        {QStringLiteral("kanallar"), sortedByName(listAll(store, accountNo, kChannelClass))},
        {QStringLiteral("temsilciler"), staffChoices(store, accountNo, &isRepresentative)},
        {QStringLiteral("antrenorler"), staffChoices(store, accountNo, &isCoach)},
    };
}

} // namespace standin::musteri
