// Module path "sistem", the staff lists of the administration module: administrators, staff,
// trainers, cashiers, panel users and API users, each a page of rows in the report framework's
// result form ("items", "totalCount"), filtered by branch.

#include "standin/body_readers.h"
#include "standin/guard.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/users.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>

namespace standin {

namespace {

const QString kModule = QStringLiteral("brinvale");

bool flag(const Record &user, const char *name)
{
    return user.fields.value(QLatin1String(name)).toBool(false);
}

bool isApiUser(const Record &user)
{
    return flag(user, "isApi");
}

bool isPanelUser(const Record &user)
{
    return user.fields.value(QStringLiteral("authorities"))
               .toObject()
               .value(QStringLiteral("PanelShow")) == QJsonValue(true);
}

QString branchNameOf(const RecordStore &store, const QString &accountNo, const Record &user,
                     QHash<QString, QString> &cache)
{
    const QString branchId = user.fields.value(QStringLiteral("branchId")).toString();
    if (branchId.isEmpty())
        return {};
    if (const auto it = cache.constFind(branchId); it != cache.constEnd())
        return *it;
    QString name;
    if (const std::optional<Record> branch = store.get(accountNo, users::kBranchClass, branchId))
        name = branch->fields.value(QStringLiteral("branchName")).toString();
    cache.insert(branchId, name);
    return name;
}

QString displayName(const Record &user)
{
    const QString name = user.fields.value(QStringLiteral("nameSurname")).toString();
    return name.isEmpty() ? user.fields.value(QStringLiteral("username")).toString() : name;
}

QJsonObject row(const RecordStore &store, const QString &accountNo, const Record &user,
                QHash<QString, QString> &branches)
{
    const QString name = displayName(user);
    QJsonObject row{
        {QStringLiteral("objectId"), user.objectId},
        {QStringLiteral("uname"), name},
        {QStringLiteral("branchName"), branchNameOf(store, accountNo, user, branches)},
        {QStringLiteral("avatar"),
         QJsonObject{{QStringLiteral("avatarUrl"),
                      user.fields.value(QStringLiteral("avatarUrl")).toString()},
                     {QStringLiteral("uname"), name},
                     {QStringLiteral("isWoman"), flag(user, "isWoman")}}},
        {QStringLiteral("isStaff"), flag(user, "isStaff")},
        {QStringLiteral("isCoach"), flag(user, "isCoach")},
    };
    const QString gsm = user.fields.value(QStringLiteral("gsm")).toString();
    if (!gsm.isEmpty())
        row.insert(QStringLiteral("gsmNo"), gsm);
    const QString email = user.fields.value(QStringLiteral("email")).toString();
    if (!email.isEmpty())
        row.insert(QStringLiteral("email"), email);
    // Present only while the administrator's verification holds.
    if (users::isVerifiedAdmin(user))
        row.insert(QStringLiteral("adminID"), user.fields.value(QStringLiteral("adminID")));
    return row;
}

using Kind = std::function<bool(const Record &)>;

Reply staffList(const RequestContext &context, const Kind &kind)
{
    const auto [limit, skip] = queryPage(context.query);
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);

    QList<Record> matching;
    for (const Record &user : users::all(*context.store, context.accountNo)) {
        if (!kind(user))
            continue;
        if (branches &&
            !branches->contains(user.fields.value(QStringLiteral("branchId")).toString()))
            continue;
        matching.append(user);
    }
    std::stable_sort(matching.begin(), matching.end(), [](const Record &a, const Record &b) {
        return users::fold(displayName(a)) < users::fold(displayName(b));
    });

    QJsonArray items;
    QHash<QString, QString> branchNames;
    const qint64 end =
        limit == 0 ? matching.size() : std::min<qint64>(matching.size(), skip + limit);
    for (qint64 index = skip; index < end; ++index)
        items.append(row(*context.store, context.accountNo, matching.at(index), branchNames));
    return ok({{QStringLiteral("items"), items},
               {QStringLiteral("totalCount"), qint64(matching.size())}});
}

// The club's staff users by name, without their permissions.
Reply staffUserList(const RequestContext &context)
{
    QJsonArray results;
    for (const Record &user : users::all(*context.store, context.accountNo)) {
        if (!users::isStaff(user))
            continue;
        results.append(QJsonObject{
            {QStringLiteral("objectId"), user.objectId},
            {QStringLiteral("__className"), users::kClassName},
            {QStringLiteral("username"), user.fields.value(QStringLiteral("username")).toString()},
            {QStringLiteral("nameSurname"), displayName(user)},
            {QStringLiteral("branchId"), user.fields.value(QStringLiteral("branchId")).toString()},
        });
    }
    return okList(results);
}

void registerStaffListRoutes(RouteSetup &setup)
{
    setup.routes.add("GET", QStringLiteral("stravon-panel/staff/user-list"), staffUserList,
                     Guard::staff());
    struct List
    {
        const char *endpoint;
        const char *code;
        Kind kind;
    };
    const QList<List> lists{
        {"adminler", "adminListesi",
         [](const Record &user) { return users::isStaff(user) && users::isAdmin(user); }},
        // Staff who are neither administrators nor API users.
        {"personeller", "personelListesi",
         [](const Record &user) {
             return users::isStaff(user) && !users::isAdmin(user) && !isApiUser(user);
         }},
        {"antrenorler", "antrenorListesi",
         [](const Record &user) { return users::isStaff(user) && flag(user, "isCoach"); }},
        {"kasiyerler", "kasiyerListesi",
         [](const Record &user) { return users::isStaff(user) && flag(user, "isCashier"); }},
        // The panel users list has no key of its own: it is part of the staff list.
        {"panel-yetkilileri", "personelListesi",
         [](const Record &user) { return !isApiUser(user) && isPanelUser(user); }},
        {"apiler", "apiListesi", [](const Record &user) { return isApiUser(user); }},
    };
    for (const List &list : lists) {
        const Kind kind = list.kind;
        setup.routes.add(
            "GET", QStringLiteral("sistem/") + QLatin1String(list.endpoint),
            [kind](const RequestContext &context) { return staffList(context, kind); },
            Guard::permission(kModule, QLatin1String(list.code)));
    }
}

const RouteFile registered{"sistem-staff-lists", &registerStaffListRoutes};

} // namespace
} // namespace standin
