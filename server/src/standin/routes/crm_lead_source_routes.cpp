// Module path "crm/lead/source": the lead sources. A social source is tied to one of the
// fourteen platforms ("socialCode" in the body, stored and answered as "code"), and no two
// sources hold the same platform key; a source a lead names is kept.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/routes/crm_lead_lookup_shared.h"

namespace standin {
namespace crm {
namespace {

QJsonObject sourceFields(const RequestContext &context, const Record *)
{
    const QString name = crmLookupName(context, QStringLiteral("Kaynak adı boş olamaz."));
    const bool social = optionalBool(context.body, QStringLiteral("isSocial")).value_or(false);
    QJsonValue code = QJsonValue::Null;
    if (social) {
        code = requireOneOf(context.body, QStringLiteral("socialCode"), crmSocialPlatforms(),
                            QStringLiteral("Sosyal medya kaynağı için bir platform seçilmelidir."));
    }
    return {{QStringLiteral("name"), name},
            {QStringLiteral("branchId"), QJsonValue::Null},
            {QStringLiteral("isSocial"), social},
            {QStringLiteral("code"), code}};
}

//! A platform key is held by one source, social or not (a source stored with a code before it
//! was social still holds it); the source being changed may keep its own.
void sourceCheck(const RequestContext &context, const QJsonObject &values, const Record *stored)
{
    const QString code = values.value(QStringLiteral("code")).toString();
    if (code.isEmpty())
        return;
    for (const Record &source : crmAll(context, kSourceClass, {{"code", code}})) {
        if (!stored || source.objectId != stored->objectId)
            throw Refusal(409, QStringLiteral("Bu platform zaten kayıtlı."));
    }
}

void registerCrmLeadSourceRoutes(RouteSetup &setup)
{
    registerCrud(
        setup.routes,
        crmLookupRoutes(kSourceClass, QStringLiteral("source"), QStringLiteral("leadSourceEdit"),
                        {.read = sourceFields,
                         .check = sourceCheck,
                         .inUse = {{.className = kLeadClass,
                                    .key = QStringLiteral("sourceId"),
                                    .refusal = QStringLiteral(
                                        "Bu kaynak bir lead'de kullanılıyor; silinemez.")}}}));
}

const RouteFile registered{"crm_lead_source", &registerCrmLeadSourceRoutes};

} // namespace
} // namespace crm
} // namespace standin
