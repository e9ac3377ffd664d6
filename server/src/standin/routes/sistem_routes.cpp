// Module path "sistem": what the administration module changes on staff users.

#include "standin/record_store.h"
#include "standin/router.h"
#include "standin/routes/all_routes.h"
#include "standin/users.h"

namespace standin {

namespace {

constexpr int kMaxRoleLength = 100;

// Grants ("add") or withdraws ("remove") one permission key of a staff user.
Reply updateRole(const RequestContext &context)
{
    const std::optional<Record> caller = users::sessionUser(context);
    if (!caller)
        return error(401, texts::invalidSession());
    if (!users::isAdmin(*caller) && !users::isManager(*caller))
        return error(403, QStringLiteral("Yetkileri yalnızca yönetici değiştirebilir."));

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
        return error(404, QStringLiteral("Personel bulunamadı."));

    QJsonObject authorities = user->fields.value(QStringLiteral("authorities")).toObject();
    if (type == QStringLiteral("add"))
        authorities.insert(role, true);
    else
        authorities.remove(role);
    const std::optional<Record> updated =
        context.store->update(context.accountNo, users::kClassName, userId,
                              {{QStringLiteral("authorities"), authorities}});
    if (!updated)
        return error(404, QStringLiteral("Personel bulunamadı."));
    return ok(users::staffJson(*context.store, *updated));
}

} // namespace

void registerSistemRoutes(Router &router)
{
    router.add("PATCH", QStringLiteral("sistem/yetki-guncelle/:id"), updateRole);
}

} // namespace standin
