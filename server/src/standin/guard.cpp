/*
 * Decides whether a signed-in caller may use a route, and which branches that caller may touch.
 * The role and permission check reads just the caller's record and returns a refusal as a value,
 * while the branch checks also read the store and refuse by throwing. callerBranches is the base
 * of those branch checks: an empty optional from it means no limit, whereas a set names the
 * permitted branches, so callers must test for the optional before looking inside.
 */
#include "standin/guard.h"

#include "core/session/permission_rule.h"
#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/router.h"
#include "standin/users.h"

#include <QJsonObject>
#include <stdexcept>

namespace standin {

Guard Guard::anyOf(std::initializer_list<Guard> permissions, QString refusal)
{
    QList<Right> rights;
    // Rights are flattened into one list, so anyOf({permission(a, x), anyPermission(b, {y, z})})
    // holds three alternatives, and one match is enough. An empty list would give a guard that
    // refuses everyone, administrators included, because the role checks run once per right.
    for (const Guard &guard : permissions) {
        if (guard.m_kind != Kind::Permission)
            throw std::logic_error("Guard::anyOf takes permission guards only");
        rights.append(guard.m_rights);
        if (refusal.isEmpty())
            refusal = guard.m_refusal;
    }
    return Guard(Kind::Permission, std::move(rights), std::move(refusal));
}

std::optional<Reply> Guard::refusalFor(const Record &caller) const
{
    Q_ASSERT(m_kind != Kind::Public);
    // A text given to the guard wins over the default of its kind.
    const auto refuse = [this](const QString &fallback) {
        return error(403, m_refusal.isEmpty() ? fallback : m_refusal);
    };
    switch (m_kind) {
    case Kind::Public:
    case Kind::Session:
        return std::nullopt;
    case Kind::Staff:
        if (!users::isStaff(caller))
            return refuse(texts::staffOnly());
        return std::nullopt;
    case Kind::Manager:
        if (!users::isStaff(caller) || !core::isAdminOrManager(caller.fields))
            return refuse(texts::managerOnly());
        return std::nullopt;
    case Kind::Administrator:
        if (!users::isStaff(caller) || !users::isAdmin(caller))
            return refuse(texts::administratorOnly());
        return std::nullopt;
    case Kind::Permission:
        // The same rule the client applies before it offers the action.
        if (users::isStaff(caller)) {
            for (const Right &right : m_rights) {
                // An empty module marks a right made by authority(): its code is looked up as a
                // whole key, and administrators and managers need their own check here.
                const bool granted =
                    right.module.isEmpty()
                        ? core::isAdminOrManager(caller.fields) ||
                              core::authorityGranted(
                                  caller.fields.value(QLatin1String("authorities")).toObject(),
                                  right.code)
                        : core::modulePermissionGranted(caller.fields, right.module, right.code);
                if (granted)
                    return std::nullopt;
            }
        }
        return refuse(texts::permissionMissing());
    case Kind::AnyRight: {
        if (!users::isStaff(caller))
            return refuse(texts::permissionMissing());
        if (core::isAdminOrManager(caller.fields))
            return std::nullopt;
        const QJsonObject authorities =
            caller.fields.value(QLatin1String("authorities")).toObject();
        // Being present is not enough: a key can be stored without being granted, so each one is
        // put to authorityGranted.
        for (auto it = authorities.begin(); it != authorities.end(); ++it) {
            if (core::authorityGranted(authorities, it.key()))
                return std::nullopt;
        }
        return refuse(texts::permissionMissing());
    }
    case Kind::Cashier:
        // The till's own rule: the sale screen opens for administrators and cashiers.
        if (users::isStaff(caller) &&
            (users::isAdmin(caller) || caller.fields.value(QLatin1String("isCashier")).toBool()))
            return std::nullopt;
        return refuse(texts::permissionMissing());
    }
    // Reached only if m_kind holds no known enumerator; such a guard refuses.
    return refuse(texts::permissionMissing());
}

std::optional<QSet<QString>> Guard::callerBranches(const RequestContext &context)
{
    const Record &caller = context.caller;
    if (users::isAdmin(caller))
        return std::nullopt;
    // The club's branches as the branch list offers them: passive ones are not listed.
    QSet<QString> listed;
    for (const Record &branch : context.store->list(context.accountNo, users::kBranchClass)) {
        // A record without "remove" counts as listed.
        if (!branch.fields.value(QLatin1String("remove")).toBool(false))
            listed.insert(branch.objectId);
    }
    const QJsonObject authorities = caller.fields.value(QLatin1String("authorities")).toObject();
    QSet<QString> granted;
    // Starting from the listed branches drops grants for passive ones: with A listed and B
    // passive, grants for both give {A}, and a grant for B alone falls through to the home branch.
    for (const QString &id : std::as_const(listed)) {
        if (core::authorityGranted(authorities, QLatin1String("branch-ac-") + id))
            granted.insert(id);
    }
    if (!granted.isEmpty())
        return granted;
    const QString home = caller.fields.value(QLatin1String("branchId")).toString();
    if (!home.isEmpty() && listed.contains(home))
        return QSet<QString>{home};
    return std::nullopt;
}

void Guard::requireBranch(const RequestContext &context, const QString &branchId)
{
    if (branchId.isEmpty())
        return;
    const std::optional<QSet<QString>> own = callerBranches(context);
    if (own && !own->contains(branchId))
        throw Refusal(403, texts::branchNotPermitted());
}

void Guard::requireRecordBranch(const RequestContext &context, const QString &branchId)
{
    // An empty id must be handled here, since requireBranch lets it pass.
    if (branchId.isEmpty() && callerBranches(context))
        throw Refusal(403, texts::branchNotPermitted());
    requireBranch(context, branchId);
}

std::optional<QSet<QString>> Guard::branchFilter(const RequestContext &context, const QString &key)
{
    std::optional<QSet<QString>> asked = optionalBranchFilter(context.query, key);
    const std::optional<QSet<QString>> own = callerBranches(context);
    if (!own)
        return asked;
    if (!asked)
        return own;
    // One foreign branch refuses the whole request instead of narrowing it: own {A, B} and asked
    // {A, C} gives 403, not a report on A.
    for (const QString &id : std::as_const(*asked)) {
        if (!own->contains(id))
            throw Refusal(403, texts::branchNotPermitted());
    }
    return asked;
}

} // namespace standin
