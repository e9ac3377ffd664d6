// Module path "crm/lead/category": the lead categories; a category a lead names is kept.

#include "standin/body_readers.h"
#include "standin/route_registry.h"
#include "standin/routes/crm_lead_lookup_shared.h"

namespace standin {
namespace crm {
namespace {

// The read hook of the category routes. Its record argument is unnamed and unused, so the body
// alone decides the result; code and branchId are stored as null whatever the body sends.
QJsonObject categoryFields(const RequestContext &context, const Record *)
{
    return {{QStringLiteral("name"),
             crmLookupName(context, QStringLiteral("Kategori adı boş olamaz."))},
            {QStringLiteral("code"), QJsonValue::Null},
            {QStringLiteral("branchId"), QJsonValue::Null}};
}

void registerCrmLeadCategoryRoutes(RouteSetup &setup)
{
    // Adds to the shared lookup routes the rule that guards deletion: leads are matched by their
    // categoryId, and the given text is the refusal when one still names the category.
    registerCrud(setup.routes,
                 crmLookupRoutes(
                     kCategoryClass, QStringLiteral("category"), QStringLiteral("leadCategoryEdit"),
                     {.read = categoryFields,
                      .inUse = {{.className = kLeadClass,
                                 .key = QStringLiteral("categoryId"),
                                 .refusal = QStringLiteral(
                                     "Bu kategori bir lead'de kullanılıyor; silinemez.")}}}));
}

const RouteFile registered{"crm_lead_category", &registerCrmLeadCategoryRoutes};

} // namespace
} // namespace crm
} // namespace standin
