// Module path "sistem", the permission editor's bulk operations: permission templates (their
// list, saving a user's permissions as one, deleting one, giving a user one), withdrawing all of
// a user's permissions, and moving a user's legacy permissions to the panel permissions.
// Templates are for administrators; the rest also for managers; nobody changes their own record.

#include "standin/routes/yetki_routes.h"

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/market_kasiyer_shared.h"
#include "standin/texts.h"
#include "standin/users.h"

#include <QJsonArray>

namespace standin {

namespace yetki {

std::optional<Reply> changeRefusal(const Record &caller, const QString &userId, const QString &role)
{
    if (!userId.isEmpty() && userId == caller.objectId)
        return error(403, QStringLiteral("Kendi yetkilerinizi değiştiremezsiniz."));
    if (role == kAdminKey && !users::isAdmin(caller))
        return error(403, QStringLiteral(
                              "Yönetici yetkisini yalnızca yönetici verebilir veya kaldırabilir."));
    return std::nullopt;
}

std::optional<Reply> targetRefusal(const Record &caller, const Record &target)
{
    if (users::isAdmin(target) && !users::isAdmin(caller))
        return error(403, texts::administratorRecordOnly());
    return std::nullopt;
}

} // namespace yetki

namespace {

constexpr int kMaxTemplateName = 100;

const QString kAuthorities = QStringLiteral("authorities");

//! The staff user a bulk change is about, after the caller's rights on that record.
Record targetStaff(const RequestContext &context, const QString &userId)
{
    if (const std::optional<Reply> refusal = yetki::changeRefusal(context.caller, userId))
        throw Refusal(refusal->status, refusal->body.value(QStringLiteral("error")).toString());
    const std::optional<Record> user =
        context.store->get(context.accountNo, users::kClassName, userId);
    if (userId.isEmpty() || !user || !users::isStaff(*user))
        throw Refusal(404, texts::staffNotFound());
    if (const std::optional<Reply> refusal = yetki::targetRefusal(context.caller, *user))
        throw Refusal(refusal->status, refusal->body.value(QStringLiteral("error")).toString());
    return *user;
}

//! Replaces a user's permission map; "Admin" keeps its state (only the administrator routes
//! change it). `endsCashier`: the user is no cashier afterwards, whatever the map held.
Reply storeAuthorities(const RequestContext &context, const Record &user, QJsonObject authorities,
                       bool endsCashier = false)
{
    const QJsonObject before = user.fields.value(kAuthorities).toObject();
    authorities.remove(yetki::kAdminKey);
    if (before.value(yetki::kAdminKey).toBool())
        authorities.insert(yetki::kAdminKey, true);
    // The shop's role "Cashier" is what makes a staff user a cashier at the till: a change of
    // it changes the flag.
    QJsonObject fields{{kAuthorities, authorities}};
    const bool cashier = authorities.value(kasiyer::kCashierRole).toBool();
    if (cashier != before.value(kasiyer::kCashierRole).toBool() || endsCashier)
        fields.insert(QStringLiteral("isCashier"), cashier);
    const std::optional<Record> updated =
        context.store->update(context.accountNo, users::kClassName, user.objectId, fields);
    if (!updated)
        return error(404, texts::staffNotFound());
    return ok(users::staffJson(*context.store, *updated));
}

// A template of the staff user's present permissions (the administrator's flag left out), under
// the trimmed name of the body.
QJsonObject templateOfUser(const RequestContext &context, const Record *)
{
    const Record user = targetStaff(context, context.param(QStringLiteral("id")));
    const QJsonValue name = context.body.value(QStringLiteral("name"));
    if (!name.isString())
        throw Refusal(400, texts::fieldMissing(QStringLiteral("name")));
    const QString trimmed = name.toString().trimmed();
    if (trimmed.isEmpty())
        throw Refusal(400, QStringLiteral("Şablon adı boş olamaz."));
    if (trimmed.size() > kMaxTemplateName)
        throw Refusal(400, texts::fieldTooLong(QStringLiteral("name"), kMaxTemplateName));
    QJsonObject authorities = user.fields.value(kAuthorities).toObject();
    authorities.remove(yetki::kAdminKey);
    return {{QStringLiteral("name"), trimmed}, {kAuthorities, authorities}};
}

Reply applyTemplate(const RequestContext &context)
{
    const QString templateId = requireText(context.body, QStringLiteral("sablonId"));
    const Record user = targetStaff(context, requireText(context.body, QStringLiteral("userId")));
    const std::optional<Record> found =
        context.store->get(context.accountNo, yetki::kTemplateClass, templateId);
    if (!found)
        return error(404, texts::permissionTemplateNotFound());
    return storeAuthorities(context, user, found->fields.value(kAuthorities).toObject());
}

Reply removeAll(const RequestContext &context)
{
    const Record user = targetStaff(context, context.param(QStringLiteral("id")));
    // The till's flag goes too: a cashier may hold it without the role's key.
    return storeAuthorities(context, user, {}, true);
}

// The legacy keys that have a panel permission of their own; every other legacy key stays as
// it is (other parts of the system still check them).
const QList<std::pair<QString, QString>> &legacyToPanel()
{
    static const QList<std::pair<QString, QString>> map{
        {QStringLiteral("st_user_rifd_update"), QStringLiteral("brinvale-st_user_rifd_update")},
        {QStringLiteral("st_user_rifd_destroy"), QStringLiteral("brinvale-st_user_rifd_destroy")},
        {QStringLiteral("st_user_add"), QStringLiteral("musteri-st_user_add")},
        {QStringLiteral("st_user_update_avatar"), QStringLiteral("musteri-st_user_update_avatar")},
        {QStringLiteral("UserQuery"), QStringLiteral("PanelShow")},
    };
    return map;
}

Reply moveLegacy(const RequestContext &context)
{
    const Record user = targetStaff(context, requireText(context.body, QStringLiteral("staffId")));
    QJsonObject authorities = user.fields.value(kAuthorities).toObject();
    for (const auto &[legacyKey, panelKey] : legacyToPanel())
        if (authorities.value(legacyKey).toBool())
            authorities.insert(panelKey, true);
    return storeAuthorities(context, user, authorities);
}

void registerYetkiRoutes(RouteSetup &setup)
{
    const QString templatesRefusal =
        QStringLiteral("Yetki şablonlarını yalnızca yönetici kullanabilir.");
    const QString changeRefusal = texts::permissionsManagerOnly();
    Router &routes = setup.routes;
    const Guard administrators = Guard::administrator(templatesRefusal);
    registerCrud(
        routes,
        {.className = yetki::kTemplateClass,
         .guards = {.list = administrators, .create = administrators, .remove = administrators},
         .paths = CrudPaths{.list = QStringLiteral("sistem/yetki-gruplari"),
                            .create = QStringLiteral("sistem/yetki-sablon-kaydet/:id"),
                            .remove = QStringLiteral("sistem/yetki-sablon-sil/:id")},
         .hooks = {.notFound = texts::permissionTemplateNotFound(),
                   .read = templateOfUser,
                   .listAll = 1000}});
    routes.add("POST", QStringLiteral("sistem/sablondan-yetki-tanimla"), applyTemplate,
               Guard::administrator(templatesRefusal));
    routes.add("DELETE", QStringLiteral("sistem/tum-yetkileri-kaldir/:id"), removeAll,
               Guard::manager(changeRefusal));
    routes.add("POST", QStringLiteral("sistem/personel-yetki-v3-tasi"), moveLegacy,
               Guard::manager(changeRefusal));
}

const RouteFile registered{"yetki", &registerYetkiRoutes};

} // namespace
} // namespace standin
