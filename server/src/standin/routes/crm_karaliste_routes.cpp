// Module path "crm/black-list": the blacklist.
//
// An entry ("KaraListe": user, reason, remove, removeDate, branchId, createdUserId) flags one
// member; a removal only marks it ("remove" true, "removeDate"), so the member's history keeps
// it. A member's profile answer lists only the entries in force; "profile/:user" lists them all.
//
// - "liste" (managers, as the report admits): the entries in force as report rows, newest
//   first, narrowed by the member's "branch", paged, {"items", "totalCount"}.
// - "profile/:user" ("profileKaraliste"): the member's entries, newest first, with the adding
//   staff user's name and avatar and the branch record.
// - "add" and "remove/:id" ("karaListeDuzenle"): a reason of 1 to 1000 characters; removing an
//   entry already removed is refused (409).

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/guard.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/crm_lead_shared.h"
#include "standin/routes/crm_sadakat_shared.h"
#include "standin/routes/musteri_records.h"

#include <QJsonArray>

namespace standin {
namespace {

// Shared by the two list handlers and the CRUD registration, so entries are written and read under
// one class name. It stands above `registered` because objects in one source file are initialised
// in order, which makes the name ready first.
const QString kKaraListeClass = QStringLiteral("KaraListe");

// Every right built here sits under the "crm" module; callers pass only the code within it.
Guard karaListeRight(const char *code)
{
    return Guard::permission(QStringLiteral("crm"), QString::fromLatin1(code));
}

// Sorts its own by-value copy. The sort is stable, so entries with equal registration times keep
// the order they came in.
QList<Record> karaListeNewestFirst(QList<Record> entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const Record &a, const Record &b) {
        return musteri::registeredAt(a) > musteri::registeredAt(b);
    });
    return entries;
}

// Builds the branch record from an id alone, looking the name up at answer time, so a renamed
// branch shows its current name. Both callers skip it when the id is empty.
QJsonObject karaListeBranch(const RequestContext &context, const QString &branchId)
{
    return {{QStringLiteral("__className"), QStringLiteral("Sube")},
            {QStringLiteral("objectId"), branchId},
            {QStringLiteral("branchName"),
             musteri::branchName(*context.store, context.accountNo, branchId)}};
}

// Serves both the profile list and the CRUD answer, so a freshly added entry has the same shape as
// a listed one.
QJsonObject karaListeEntryJson(const RequestContext &context, const Record &entry)
{
    QJsonObject json = musteri::memberJson(entry);
    json.insert(QStringLiteral("createdAt"), crm::crmMomentText(musteri::registeredAt(entry)));
    // Entries stored before removals were marked carry no flag: they are in force.
    json.insert(QStringLiteral("remove"),
                entry.fields.value(QStringLiteral("remove")).toBool(false));
    const QString creatorId = entry.fields.value(QStringLiteral("createdUserId")).toString();
    // If the creator's user record can't be found, both keys are left out and the entry is still
    // returned.
    if (const std::optional<Record> creator =
            crm::crmGet(context, QStringLiteral("_User"), creatorId)) {
        json.insert(QStringLiteral("createdusername"),
                    creator->fields.value(QStringLiteral("nameSurname")));
        json.insert(QStringLiteral("createdavatar"),
                    creator->fields.value(QStringLiteral("avatarUrl")).toString());
    }
    const QString branchId = entry.fields.value(QStringLiteral("branchId")).toString();
    // The raw id always goes, even when empty; clients get the "branch" record in its place, or no
    // branch key at all.
    json.remove(QStringLiteral("branchId"));
    if (!branchId.isEmpty())
        json.insert(QStringLiteral("branch"), karaListeBranch(context, branchId));
    return json;
}

Reply karaListeReport(const RequestContext &context)
{
    // No value means no narrowing by branch. An empty set is different: it lets no entry through.
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    const QueryPage page = queryPage(context.query, {.defaultLimit = 50, .maxLimit = 1000});
    // Rows are collected in full before paging, because "totalCount" must count what passed the
    // filters. With 120 matching entries and a first page of 50, "items" holds 50 and "totalCount"
    // is 120.
    QList<QJsonObject> rows;
    for (const Record &entry : karaListeNewestFirst(crm::crmAll(context, kKaraListeClass))) {
        // A missing flag reads as false, so older unmarked entries stay in the report, in line
        // with karaListeEntryJson.
        if (entry.fields.value(QStringLiteral("remove")).toBool(false))
            continue;
        const QString branchId = entry.fields.value(QStringLiteral("branchId")).toString();
        // An entry without a branch has the id "" here, so under a branch filter it drops out
        // unless the set itself holds "".
        if (branches && !branches->contains(branchId))
            continue;
        const QString userId = entry.fields.value(QStringLiteral("user")).toString();
        // The lookup is optional: an entry whose member record is gone still gets a row, with
        // "userId" but no name or avatar.
        const std::optional<Record> member = crm::crmGet(context, QStringLiteral("_User"), userId);
        QJsonObject row{{QStringLiteral("objectId"), entry.objectId},
                        {QStringLiteral("userId"), userId},
                        {QStringLiteral("reason"), entry.fields.value(QStringLiteral("reason"))}};
        if (member) {
            row.insert(QStringLiteral("customername"),
                       member->fields.value(QStringLiteral("nameSurname")));
            row.insert(QStringLiteral("customeravatar"),
                       member->fields.value(QStringLiteral("avatarUrl")).toString());
        }
        if (!branchId.isEmpty())
            row.insert(QStringLiteral("branch"), karaListeBranch(context, branchId));
        rows.append(row);
    }
    QJsonArray items;
    for (qsizetype i = page.begin(rows.size()); i < page.end(rows.size()); ++i)
        items.append(rows.at(i));
    return ok({{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), int(rows.size())}});
}

Reply karaListeProfile(const RequestContext &context)
{
    // The filter below uses the id of the resolved record, the same value that the add route
    // stores in "user".
    const Record member = crm::crmSadakatMember(context, context.param(QStringLiteral("user")));
    QJsonArray results;
    for (const Record &entry : karaListeNewestFirst(
             crm::crmAll(context, kKaraListeClass, {{QStringLiteral("user"), member.objectId}})))
        results.append(karaListeEntryJson(context, entry));
    return okList(results);
}

void registerCrmKaraListeRoutes(RouteSetup &setup)
{
    setup.routes.add("GET", QStringLiteral("crm/black-list/liste"), karaListeReport,
                     Guard::manager());
    setup.routes.add("GET", QStringLiteral("crm/black-list/profile/:user"), karaListeProfile,
                     karaListeRight("profileKaraliste"));
    registerCrud(
        setup.routes,
        {.className = kKaraListeClass,
         .guards = CrudGuards::readWrite(karaListeRight("profileKaraliste"),
                                         karaListeRight("karaListeDuzenle")),
         .paths = {.create = QStringLiteral("crm/black-list/add"),
                   .remove = QStringLiteral("crm/black-list/remove/:id")},
         .hooks = {
             .notFound = QStringLiteral("Kara liste kaydı bulunamadı."),
             .read =
                 [](const RequestContext &context, const Record *) {
                     // The reason is read before the member, so a body with both wrong is refused
                     // for its reason.
                     const QString reason =
                         requireText(context.body, QStringLiteral("reason"),
                                     {.maxLength = textlimit::kLine,
                                      .refusal = QStringLiteral("Sebep boş veya çok uzun.")});
                     const Record member = crm::crmSadakatMember(
                         context, requireId(context.body, QStringLiteral("userId"),
                                            QStringLiteral("Müşteri seçilmedi.")));
                     // The creator is taken from the signed-in caller, not from the body, so a
                     // client can't name someone else.
                     QJsonObject fields{{QStringLiteral("user"), member.objectId},
                                        {QStringLiteral("reason"), reason},
                                        {QStringLiteral("remove"), false},
                                        {QStringLiteral("createdUserId"), context.caller.objectId}};
                     // The branch is copied at the time of adding. The report filters on this
                     // copy, so a member who later moves from branch A to B still has the old
                     // entry listed under A.
                     const QString branchId =
                         member.fields.value(QStringLiteral("branchId")).toString();
                     if (!branchId.isEmpty())
                         fields.insert(QStringLiteral("branchId"), branchId);
                     return fields;
                 },
             .beforeRemove =
                 [](const RequestContext &, const Record &entry) {
                     // Refusing a second removal also keeps the first "removeDate" from being
                     // overwritten.
                     if (entry.fields.value(QStringLiteral("remove")).toBool(false))
                         throw Refusal(409, QStringLiteral("Bu kayıt zaten kaldırıldı."));
                 },
             .answer = karaListeEntryJson,
             .remove =
                 [](const RequestContext &context, const Record &entry) {
                     // Marks the entry instead of deleting it: karaListeReport then skips it,
                     // while karaListeProfile still lists it with "remove" true. The date is taken
                     // in UTC.
                     context.store->update(context.accountNo, kKaraListeClass, entry.objectId,
                                           {{QStringLiteral("remove"), true},
                                            {QStringLiteral("removeDate"),
                                             crm::crmMomentText(QDateTime::currentDateTimeUtc())}});
                 }}});
}

// Nothing in this file calls the registration function; it is handed over through this object,
// built during static initialisation.
const RouteFile registered{"crm_karaliste", &registerCrmKaraListeRoutes};

} // namespace
} // namespace standin
