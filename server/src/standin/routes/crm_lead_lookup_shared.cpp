/*
 * Holds the fixed word lists and the route description that the lead lookup pages share. A page's
 * route file passes its hooks to crmLookupRoutes, which fills in order, paths and guards and
 * returns the description for registerCrud. When a body arrives, the page's read hook calls
 * crmLookupName for the name and may check a value against one of the lists. The lists are built
 * on first use and then stay unchanged, so the returned references remain valid.
 */
#include "standin/routes/crm_lead_lookup_shared.h"

#include "standin/body_readers.h"

namespace standin {
namespace crm {

const QStringList &crmSocialPlatforms()
{
    static const QStringList platforms{
        QStringLiteral("instagram"), QStringLiteral("whatsapp"), QStringLiteral("facebook"),
        QStringLiteral("telegram"),  QStringLiteral("twitter"),  QStringLiteral("tiktok"),
        QStringLiteral("youtube"),   QStringLiteral("linkedin"), QStringLiteral("google_business"),
        QStringLiteral("yandex"),    QStringLiteral("discord"),  QStringLiteral("threads"),
        QStringLiteral("pinterest"), QStringLiteral("other")};
    return platforms;
}

const QStringList &crmReasonStatuses()
{
    static const QStringList statuses{QStringLiteral("contacted"), QStringLiteral("qualified"),
                                      QStringLiteral("proposal"),  QStringLiteral("negotiation"),
                                      QStringLiteral("won"),       QStringLiteral("lost")};
    return statuses;
}

const QStringList &crmTemplateActionTypes()
{
    // The activityTypes list of the report routes begins with these same twelve words; a type
    // added here must be added there too before the reports accept it as a "type" filter.
    static const QStringList types{
        QStringLiteral("note"),         QStringLiteral("call_in"),   QStringLiteral("call_out"),
        QStringLiteral("social_media"), QStringLiteral("sms"),       QStringLiteral("email"),
        QStringLiteral("whatsapp"),     QStringLiteral("meeting"),   QStringLiteral("appointment"),
        QStringLiteral("visit"),        QStringLiteral("follow_up"), QStringLiteral("trial")};
    return types;
}

QString crmLookupName(const RequestContext &context, const QString &refusal)
{
    return requireText(context.body, QStringLiteral("name"),
                       {.maxLength = textlimit::kName, .refusal = refusal});
}

CrudRoutes crmLookupRoutes(const QString &className, const QString &path, const QString &editCode,
                           CrudHooks hooks)
{
    // For the path "category" this gives "crm/lead/category/", and the update route becomes
    // "crm/lead/category/update/:id".
    const QString base = QStringLiteral("crm/lead/") + path + u'/';
    // Order and listing are set for each lookup here, replacing whatever the caller put in those
    // two hooks; its other hooks, such as read and inUse, pass through.
    hooks.order = crud::oldestFirst;
    hooks.listAll = crud::kEveryRecord;
    return {.className = className,
            .guards = CrudGuards::readWrite(Guard::staff(), Guard::permission(kModule, editCode)),
            .paths = CrudPaths{.list = base + QStringLiteral("list"),
                               .create = base + QStringLiteral("add"),
                               .update = base + QStringLiteral("update/:id"),
                               .remove = base + QStringLiteral("delete/:id")},
            .hooks = std::move(hooks)};
}

} // namespace crm
} // namespace standin
