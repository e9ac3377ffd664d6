// Module path "sistem": what the administration module changes on staff users.

#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/users.h"

namespace standin {

namespace {

constexpr int kMaxRoleLength = 100;

// Grants ("add") or withdraws ("remove") one permission key of a staff user.
Reply updateRole(const RequestContext &context)
{
    const QString role = context.body.value(QStringLiteral("role")).toString().trimmed();
    const QString type = context.body.value(QStringLiteral("type")).toString();
    if (role.isEmpty() || role.size() > kMaxRoleLength)
        return error(400, QStringLiteral("Geçersiz yetki adı."));
    if (type != QStringLiteral("add") && type != QStringLiteral("remove"))
        return error(400, QStringLiteral("İşlem türü \"add\" ya da \"remove\" olmalıdır."));

    const QString userId = context.param(QStringLiteral("id"));
    const std::optional<Record> user =
        context.store->get(context.accountNo, users::kClassName, userId);
    if (!user || !users::isStaff(*user))
        return error(404, texts::staffNotFound());

    QJsonObject authorities = user->fields.value(QStringLiteral("authorities")).toObject();
    if (type == QStringLiteral("add"))
        authorities.insert(role, true);
    else
        authorities.remove(role);
    const std::optional<Record> updated =
        context.store->update(context.accountNo, users::kClassName, userId,
                              {{QStringLiteral("authorities"), authorities}});
    if (!updated)
        return error(404, texts::staffNotFound());
    return ok(users::staffJson(*context.store, *updated));
}

void registerSistemRoutes(RouteSetup &setup)
{
    setup.routes.add("PATCH", QStringLiteral("sistem/yetki-guncelle/:id"), updateRole,
                     Guard::manager(QStringLiteral("Yetkileri yalnızca yönetici değiştirebilir.")));
}

const RouteFile registered{"sistem", &registerSistemRoutes};

} // namespace
} // namespace standin
