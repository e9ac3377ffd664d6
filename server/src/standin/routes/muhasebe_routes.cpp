// Module path "muhasebe": the accounting home page's figures. Every branch sees the same figures,
// so the request names none.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/muhasebe_shared.h"
#include "standin/routes/muhasebe_siparis_shared.h"
#include "standin/texts.h"

namespace standin::muhasebe {
namespace {

// Drafts and waiting offers are counted by equality filters, while the orders are listed once and
// sorted out in memory. The uninvoiced count is taken only among active orders, so it can't exceed
// the active count: with 10 orders, 6 of them active and 2 of those uninvoiced, the answer says 6
// and 2, and an uninvoiced order that is no longer active appears in neither figure.
Reply homePage(const RequestContext &context)
{
    const qsizetype drafts = mhAll(context, kFatura, {{QStringLiteral("status"), kDraft}}).size();
    const qsizetype awaiting =
        mhAll(context, kTeklif, {{QStringLiteral("status"), QStringLiteral("waiting")}}).size();
    qsizetype active = 0;
    qsizetype uninvoiced = 0;
    for (const Record &order : mhAll(context, kSiparis)) {
        if (!mhOrderActive(order))
            continue;
        ++active;
        if (mhOrderUninvoiced(context, order))
            ++uninvoiced;
    }
    return ok({{QStringLiteral("taslakFatura"), double(drafts)},
               {QStringLiteral("onaydakiTeklif"), double(awaiting)},
               {QStringLiteral("aktifSiparisSayisi"), double(active)},
               {QStringLiteral("faturalandirilmamisSiparisler"), double(uninvoiced)}});
}

// ---- projects --------------------------------------------------------------------------------
// A project ("MuhasebeProje") ties a customer to named work between two times. Times arrive as
// "yyyy-MM-dd HH:mm" in the club's local time (or full ISO-8601) and are stored and answered in
// UTC ISO-8601, so a project read and saved again keeps its times.

const QString kProje = QStringLiteral("MuhasebeProje");
// The list filter, the full update and the status change all check against this one list, so a new
// status has to be added here before any of them accepts it.
const QStringList kProjeStatuses{QStringLiteral("active"), QStringLiteral("cancel"),
                                 QStringLiteral("completed"), QStringLiteral("paused")};

// The first format carries no zone, so Qt reads it as local time of the process; with the process
// at UTC+3, "2024-05-01 10:00" becomes 07:00 UTC. Only text that fails that format is tried as
// ISO-8601, where a "Z" or an offset is honoured. A missing or non-string value reads as empty
// text, fits neither format and is refused with 400.
QDateTime projeTime(const QJsonObject &body, const QString &key)
{
    const QString text = body.value(key).toString().trimmed();
    QDateTime moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        throw Refusal(400, QStringLiteral("Başlangıç ve bitiş tarihi okunamadı."));
    return moment.toUTC();
}

// Builds the fields that a create and an update have in common; projeWrite adds the status and,
// for a create, the rest. The checks run in order (name, customer, times, representative) and the
// first failure is the one the client sees. Nothing is stored here.
QJsonObject projeFields(const RequestContext &context, const QString &userId)
{
    const QJsonObject &body = context.body;
    const QString name =
        requireText(body, QStringLiteral("name"),
                    {.maxLength = 200, .refusal = QStringLiteral("Proje adı boş olamaz.")});
    mhRecord(context, QStringLiteral("_User"), userId, texts::customerNotFound());
    const QDateTime start = projeTime(body, QStringLiteral("startDate"));
    const QDateTime end = projeTime(body, QStringLiteral("expiryDate"));
    // Equal times pass, so a project may start and end at the same minute; only an end before the
    // start is refused.
    if (end < start)
        throw Refusal(400, texts::endBeforeStart());
    const QJsonValue representative = body.value(QStringLiteral("temsilciId"));
    if (representative.isString() && !representative.toString().isEmpty())
        mhRecord(context, QStringLiteral("_User"), representative.toString(),
                 QStringLiteral("Temsilci bulunamadı."));
    // Both times are written in the same UTC layout with milliseconds, such as
    // "2024-05-01T07:00:00.000Z". projeLaterFirst compares these texts directly, so changing the
    // layout would change the list order. A representative that is absent, empty or not a string
    // is written as an explicit null instead of being left out.
    return {{QStringLiteral("projeAdi"), name},
            {QStringLiteral("userId"), userId},
            {QStringLiteral("startDate"), start.toString(Qt::ISODateWithMs)},
            {QStringLiteral("expiryDate"), end.toString(Qt::ISODateWithMs)},
            {QStringLiteral("temsilciId"),
             representative.isString() && !representative.toString().isEmpty()
                 ? representative
                 : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("updatedUserId"), context.caller.objectId}};
}

// Adds display names to the stored record, looked up on each answer, so a renamed user shows up
// without touching the project. They are extra keys of the answer and are not written back.
QJsonObject projeJson(const RequestContext &context, const Record &proje)
{
    QJsonObject json = proje.toJson();
    // An empty id, or one whose user no longer exists, gives an empty string instead of a refusal,
    // so one deleted user can't make a project or a whole list unreadable.
    const auto name = [&](const QString &id, const char *key) {
        if (id.isEmpty())
            return QJsonValue(QString());
        const auto user = context.store->get(context.accountNo, QStringLiteral("_User"), id);
        return user ? user->fields.value(QString::fromLatin1(key)) : QJsonValue(QString());
    };
    json.insert(QStringLiteral("namesurname"),
                name(proje.fields.value(QStringLiteral("userId")).toString(), "nameSurname"));
    json.insert(QStringLiteral("companyname"),
                name(proje.fields.value(QStringLiteral("userId")).toString(), "companyName"));
    json.insert(QStringLiteral("temsilci"),
                name(proje.fields.value(QStringLiteral("temsilciId")).toString(), "nameSurname"));
    return json;
}

// The lookup behind the detail, the status change and the CRUD "find" hook. A project flagged
// "remove" gets the same 404 and text as one that never existed. Code that calls mhRecord directly
// would still find the flagged record.
Record liveProje(const RequestContext &context, const QString &id)
{
    const Record proje = mhRecord(context, kProje, id, texts::projectNotFound());
    if (proje.fields.value(QStringLiteral("remove")).toBool(false))
        throw Refusal(404, texts::projectNotFound());
    return proje;
}

// The list of one status (every status when none is asked), latest start first.
QJsonObject projeStatusScope(const RequestContext &context)
{
    const QString status =
        context.query.queryItemValue(QStringLiteral("status"), QUrl::FullyDecoded);
    // A misspelt status is refused with 400; used as a filter it would give an empty list that
    // looks like a real answer.
    if (!status.isEmpty() && !kProjeStatuses.contains(status))
        throw Refusal(400, QStringLiteral("Proje durumu tanınmıyor."));
    return status.isEmpty() ? QJsonObject() : QJsonObject{{QStringLiteral("status"), status}};
}

// Comparing text is enough because the stored times are UTC and of fixed layout, so alphabetical
// order is time order. Projects with the same start fall back to ascending objectId, which keeps
// their order fixed from one page request to the next.
bool projeLaterFirst(const Record &a, const Record &b)
{
    const QString sa = a.fields.value(QStringLiteral("startDate")).toString();
    const QString sb = b.fields.value(QStringLiteral("startDate")).toString();
    return sa == sb ? a.objectId < b.objectId : sa > sb;
}

// Receives the whole filtered list and cuts the page out of it. "totalCount" is the size before
// the cut: with 45 projects and a limit of 20, at most 20 items come back beside a count of 45.
Reply projePage(const RequestContext &context, const QJsonArray &projects)
{
    const QueryPage page = queryPage(
        context.query, {.defaultLimit = 20, .minLimit = 1, .maxLimit = 200, .maxSkip = 1'000'000});
    QJsonArray items;
    for (qsizetype i = page.begin(projects.size()); i < page.end(projects.size()); ++i)
        items.append(projects.at(i));
    return ok({{QStringLiteral("items"), items},
               {QStringLiteral("totalCount"), double(projects.size())}});
}

// Offers and invoices point at the project through their "projeId", so they are found by filter
// and not through a list kept on the project.
Reply projeDetail(const RequestContext &context)
{
    const Record proje = liveProje(context, context.param(QStringLiteral("id")));
    QJsonArray offers;
    for (const Record &offer :
         mhAll(context, kTeklif, {{QStringLiteral("projeId"), proje.objectId}}))
        offers.append(offer.toJson());
    QJsonArray invoices;
    for (const Record &invoice :
         mhAll(context, kFatura, {{QStringLiteral("projeId"), proje.objectId}})) {
        QJsonObject json = mhInvoiceJson(invoice);
        // The same amount goes out under two keys. It has to be copied after mhInvoiceJson, which
        // is what puts "faturaToplami" in as a wire number.
        json.insert(QStringLiteral("orderTotal"), json.value(QStringLiteral("faturaToplami")));
        invoices.append(json);
    }
    return ok({{QStringLiteral("proje"), projeJson(context, proje)},
               {QStringLiteral("teklifler"), offers},
               {QStringLiteral("faturalar"), invoices}});
}

// A new project of the address's customer starts active; a change names its customer and status.
QJsonObject projeWrite(const RequestContext &context, const Record *stored)
{
    // A null `stored` means a create. An update takes the customer from the body and so can move
    // the project to another one; a create takes the customer from the path and ignores any status
    // in the body. "createdUserId" and "remove" are set only on a create, so an update can't alter
    // them.
    if (stored) {
        const QString userId =
            requireId(context.body, QStringLiteral("userId"), texts::customerMissing());
        QJsonObject fields = projeFields(context, userId);
        fields.insert(QStringLiteral("status"),
                      requireOneOf(context.body, QStringLiteral("status"), kProjeStatuses,
                                   texts::projectStatusMissing()));
        return fields;
    }
    QJsonObject fields = projeFields(context, context.param(QStringLiteral("user")));
    fields.insert(QStringLiteral("status"), QStringLiteral("active"));
    fields.insert(QStringLiteral("createdUserId"), context.caller.objectId);
    fields.insert(QStringLiteral("remove"), false);
    return fields;
}

// The lookup and the status check throw before mhChange is entered, so a refused request never
// reaches the write. Only the status and the user who changed it are sent to the store.
Reply projeStatus(const RequestContext &context)
{
    const Record proje = liveProje(context, context.param(QStringLiteral("id")));
    const QString status = requireOneOf(context.body, QStringLiteral("status"), kProjeStatuses,
                                        texts::projectStatusMissing());
    return mhChange(context, QStringLiteral("PATCH proje/durum-guncelle"), [&] {
        context.store->update(context.accountNo, kProje, proje.objectId,
                              {{QStringLiteral("status"), status},
                               {QStringLiteral("updatedUserId"), context.caller.objectId}});
        return ok(
            {{QStringLiteral("objectId"), proje.objectId}, {QStringLiteral("status"), status}});
    });
}

// Three permissions of the module apply: "homeContent" for the home page, "home" for reading
// projects and "satisKaydet" for every project write, the status change included.
void registerMuhasebeRoutes(RouteSetup &setup)
{
    setup.routes.add("GET", QStringLiteral("muhasebe/home-page"), homePage,
                     Guard::permission(kModule, QStringLiteral("homeContent")));
    const Guard projeRead = Guard::permission(kModule, QStringLiteral("home"));
    const Guard projeWriter = Guard::permission(kModule, QStringLiteral("satisKaydet"));
    // The hooks supply what is particular to projects: projeWrite turns a body into fields,
    // liveProje finds the record, projeJson shapes one answer and projePage the list. Since
    // projePage does the paging itself, the list must reach it complete and already sorted.
    registerCrud(setup.routes,
                 {.className = kProje,
                  .guards = CrudGuards::readWrite(projeRead, projeWriter),
                  .paths = CrudPaths{.list = QStringLiteral("muhasebe/proje/projeler"),
                                     .create = QStringLiteral("muhasebe/proje/ekle/:user"),
                                     .update = QStringLiteral("muhasebe/proje/guncelle/:id"),
                                     .remove = QStringLiteral("muhasebe/proje/sil/:id"),
                                     .updateMethod = "PUT"},
                  .hooks = {.read = projeWrite,
                            .find = liveProje,
                            .visible = crud::notRemoved,
                            .scope = projeStatusScope,
                            .order = projeLaterFirst,
                            .listAll = crud::kEveryRecord,
                            .answer = projeJson,
                            .saved = crud::answerObjectId,
                            .listReply = projePage,
                            .remove =
                                [](const RequestContext &context, const Record &proje) {
                                    // Removal only sets a flag. The record stays in the store, as
                                    // do the offers and invoices that carry its id, but from then
                                    // on liveProje answers 404 for it.
                                    context.store->update(context.accountNo, kProje, proje.objectId,
                                                          {{QStringLiteral("remove"), true}});
                                },
                            .removed = crud::answerObjectId,
                            .idempotent = true}});
    // The detail gathers the project's offers and invoices; the status changes alone.
    setup.routes.add("GET", QStringLiteral("muhasebe/proje/detay/:id"), projeDetail, projeRead);
    setup.routes.add("PATCH", QStringLiteral("muhasebe/proje/durum-guncelle/:id"), projeStatus,
                     projeWriter);
}

// Pairs the module path with the function's address while static objects are initialised; the
// routes are added only when that function is called with a RouteSetup.
const RouteFile registered{"muhasebe", &registerMuhasebeRoutes};

} // namespace
} // namespace standin::muhasebe
