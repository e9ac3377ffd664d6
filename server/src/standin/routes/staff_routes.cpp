// Module path "staff": the club's staff and sales representatives as the follow-up pages offer
// them as followers ("list": objectId, nameSurname, isWoman, avatarUrl, gsmNo and the branch by
// name), in name order.

#include "standin/guard.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/crm_lead_shared.h"
#include "standin/users.h"

#include <QJsonArray>
#include <algorithm>

namespace standin {
namespace {

Reply staffList(const RequestContext &context)
{
    QList<Record> staff;
    for (const Record &user : crm::crmAll(context, QStringLiteral("_User"))) {
        const QJsonObject &f = user.fields;
        // A user without a "remove" flag counts as present. The test comes before the role check,
        // so a removed representative is left out as well.
        if (f.value(QStringLiteral("remove")).toBool(false))
            continue;
        if (users::isStaff(user) || f.value(QStringLiteral("isTemsilci")).toBool(false))
            staff.append(user);
    }
    // Names are compared in their folded form, the same folding the product search uses. Users
    // whose folded names are equal keep the order in which crmAll gave them, which only a stable
    // sort guarantees.
    std::stable_sort(staff.begin(), staff.end(), [](const Record &a, const Record &b) {
        return users::fold(a.fields.value(QStringLiteral("nameSurname")).toString()) <
               users::fold(b.fields.value(QStringLiteral("nameSurname")).toString());
    });
    // Filled on first need and shared by all rows of one reply: fifty people spread over two
    // branches cost two branch reads, not fifty.
    QHash<QString, QString> branchNames;
    QJsonArray rows;
    for (const Record &user : staff) {
        const QJsonObject &f = user.fields;
        QJsonObject row{{QStringLiteral("objectId"), user.objectId},
                        {QStringLiteral("nameSurname"), f.value(QStringLiteral("nameSurname"))},
                        {QStringLiteral("isWoman"), f.value(QStringLiteral("isWoman")).toBool()}};
        // An empty or non-text value leaves the key out of the row altogether, so a reader has to
        // test for the key and not for an empty string.
        for (const char *key : {"avatarUrl", "gsmNo"}) {
            const QString value = f.value(QLatin1String(key)).toString();
            if (!value.isEmpty())
                row.insert(QLatin1String(key), value);
        }
        const QString branchId = f.value(QStringLiteral("branchId")).toString();
        if (!branchId.isEmpty()) {
            // A branch that is not found is stored as an empty name. Its id is then not looked up
            // again for the next user, and the test further down leaves "branch" out of the row.
            if (!branchNames.contains(branchId)) {
                const std::optional<Record> branch =
                    crm::crmGet(context, users::kBranchClass, branchId);
                branchNames.insert(
                    branchId, branch ? branch->fields.value(QStringLiteral("branchName")).toString()
                                     : QString());
            }
            if (!branchNames.value(branchId).isEmpty())
                row.insert(QStringLiteral("branch"), QJsonObject{{QStringLiteral("branchName"),
                                                                  branchNames.value(branchId)}});
        }
        rows.append(row);
    }
    return okList(rows);
}

void registerStaffRoutes(RouteSetup &setup)
{
    // The add-followed-customer page picks the follower here.
    setup.routes.add("GET", QStringLiteral("staff/list"), staffList,
                     Guard::permission(QStringLiteral("crm"), QStringLiteral("takipEkleme")));
}

const RouteFile registered{"staff", &registerStaffRoutes};

} // namespace
} // namespace standin
