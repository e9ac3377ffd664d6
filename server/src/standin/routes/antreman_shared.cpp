#include "standin/routes/antreman_shared.h"

#include "standin/users.h"

#include <QJsonDocument>

namespace standin::antreman {

namespace {

constexpr int kPageOfRecords = 1000;
const QString kBranchClass = QStringLiteral("Sube");

} // namespace

QList<Record> allRecords(const RecordStore &store, const QString &tenant, const QString &className)
{
    QList<Record> out;
    ListQuery query;
    query.limit = kPageOfRecords;
    for (;;) {
        const QList<Record> page = store.list(tenant, className, query);
        out += page;
        if (page.size() < kPageOfRecords)
            return out;
        query.skip += kPageOfRecords;
    }
}

QJsonObject planJson(const RecordStore &store, const Record &plan)
{
    QJsonObject json = plan.toJson();
    const auto resolve = [&json, &plan](const QString &relative, const QString &key) {
        if (json.contains(relative) && !json.contains(key)) {
            json.insert(key, plan.createdAt.addSecs(qint64(json.value(relative).toDouble() * 86400))
                                 .toUTC()
                                 .toString(Qt::ISODateWithMs));
        }
        json.remove(relative);
    };
    resolve(QStringLiteral("startDaysFromSeed"), QStringLiteral("startDate"));
    resolve(QStringLiteral("expiryDaysFromSeed"), QStringLiteral("expiryDate"));
    if (json.contains(QStringLiteral("createdDaysFromSeed"))) {
        resolve(QStringLiteral("createdDaysFromSeed"), QStringLiteral("planCreatedAt"));
        json.insert(QStringLiteral("createdAt"), json.take(QStringLiteral("planCreatedAt")));
    }

    const QString userId = json.value(QStringLiteral("userId")).toString();
    if (const std::optional<Record> member =
            userId.isEmpty() ? std::nullopt : store.get(plan.tenant, users::kClassName, userId)) {
        const QString name = member->fields.value(QStringLiteral("uname")).toString();
        json.insert(QStringLiteral("uname"), name);
        json.insert(QStringLiteral("customername"), name);
        json.insert(QStringLiteral("avatarUrl"), member->fields.value(QStringLiteral("avatarUrl")));
        json.insert(QStringLiteral("isWoman"), member->fields.value(QStringLiteral("isWoman")));
        json.insert(
            QStringLiteral("avatar"),
            QJsonObject{
                {QStringLiteral("avatarUrl"), member->fields.value(QStringLiteral("avatarUrl"))},
                {QStringLiteral("uname"), name},
                {QStringLiteral("isWoman"), member->fields.value(QStringLiteral("isWoman"))}});
    }
    const QString branchId = json.value(QStringLiteral("branchId")).toString();
    if (const std::optional<Record> branch =
            branchId.isEmpty() ? std::nullopt : store.get(plan.tenant, kBranchClass, branchId))
        json.insert(QStringLiteral("branch"), branch->toJson());
    return json;
}

QDateTime planMoment(const QJsonObject &plan, const QString &key)
{
    const QJsonValue value = plan.value(key);
    const QString text = value.isObject() ? value.toObject().value(QStringLiteral("iso")).toString()
                                          : value.toString();
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

QSet<QString> branchFilter(const QString &text)
{
    QSet<QString> out;
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('['))) {
        for (const QJsonValue &id : QJsonDocument::fromJson(trimmed.toUtf8()).array()) {
            if (id.isString() && !id.toString().isEmpty())
                out.insert(id.toString());
        }
    } else if (!trimmed.isEmpty()) {
        out.insert(trimmed);
    }
    return out;
}

bool inBranches(const QSet<QString> &branches, const Record &record)
{
    return branches.isEmpty() ||
           branches.contains(record.fields.value(QStringLiteral("branchId")).toString());
}

QList<Record> members(const RecordStore &store, const QString &tenant)
{
    QList<Record> out;
    for (const Record &user : allRecords(store, tenant, users::kClassName)) {
        if (!users::isStaff(user) && !user.fields.value(QStringLiteral("isCompany")).toBool() &&
            !user.fields.value(QStringLiteral("isAdmin")).toBool())
            out.append(user);
    }
    return out;
}

bool isCoach(const Record &user)
{
    return user.fields.value(QStringLiteral("isCoach")).toBool() ||
           user.fields.value(QStringLiteral("authorities"))
               .toObject()
               .value(QStringLiteral("antreman-Coach"))
               .toBool();
}

void addTrainerFields(const RecordStore &store, const Record &user, QJsonObject &json)
{
    json.insert(QStringLiteral("isCoach"), isCoach(user));
    ListQuery query;
    query.limit = kPageOfRecords;
    query.equals = {{QStringLiteral("userId"), user.objectId}};
    QJsonArray assignments;
    for (const Record &row : store.list(user.tenant, kTrainerBranchClass, query))
        assignments.append(QJsonObject{
            {QStringLiteral("branchId"), row.fields.value(QStringLiteral("branchId"))}});
    json.insert(QStringLiteral("antrenorSubeler"), assignments);
}

} // namespace standin::antreman
