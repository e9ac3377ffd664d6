// Module path "crm": customer segments ("musteri-segment/"), strategies with their goals
// ("strateji/") and question-and-answer flows ("akis/").
//
// - Segments ("CrmSegment": name, description, removable): read with "segmentesyonlar", written
//   with "segmentesyonEkleGuncelleSil". A name is unique compared folded ("İnci" and "inci" are
//   one name); a segment whose "removable" is false is never deleted.
// - Strategies ("CrmStrateji": name, type, aciklama, hedefler, startDate, expiryDate, remove):
//   read with "stratejiler", written with "stratejiEkleGuncelleSil"; a change whose goals differ
//   from the stored ones (compared trimmed) also needs "hedefler". Goals are stored as sent; null
//   dates keep the stored ones. A strategy whose "remove" is true is never deleted.
// - Flows ("CrmAkis": name, type, remove) and their items ("CrmAkisItem"): read with "akislar",
//   written with "akisEkleGuncelleSil". An item's parent is none (a root question), a question of
//   the flow (an answer) or an answer of the flow (a follow-up question, at most one per answer).

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/write_transaction.h"

#include <QJsonArray>

namespace standin {
namespace {

// Serves three kinds of CRM records: two are plain CRUD lists, and the third is a tree of
// questions and answers. Segments and strategies are described to registerCrud as hooks, which
// read the body into fields, check the change and may veto a removal. Flows use registerCrud for
// listing and creating, while flowDetail and addItem work on the items, which point to their flow
// through "akisId" and to each other through "parentId". Refusals are thrown, so a handler reaches
// its write after its checks have passed.
const QString kModule = QStringLiteral("crm");
const QString kAkisClass = QStringLiteral("CrmAkis");
const QString kItemClass = QStringLiteral("CrmAkisItem");
const QStringList kAkisTypes{QStringLiteral("memnuniyet"), QStringLiteral("yenimusteri"),
                             QStringLiteral("satis"), QStringLiteral("destek")};

Guard crmRight(const char *code)
{
    return Guard::permission(kModule, QString::fromLatin1(code));
}

// Clearing a description is a change, so an empty text is kept rather than refused.
QString textOrEmpty(const QJsonObject &body, const QString &key, int maxLength)
{
    // When optionalText yields no value the result is still an empty text. Fields built with this
    // are therefore part of each create and update, and such an update writes an empty text over
    // the stored one.
    return optionalText(body, key, {.minLength = 0, .maxLength = maxLength}).value_or(QString());
}

void registerSegments(Router &routes)
{
    registerCrud(
        routes,
        {.className = QStringLiteral("CrmSegment"),
         .guards = CrudGuards::readWrite(crmRight("segmentesyonlar"),
                                         crmRight("segmentesyonEkleGuncelleSil")),
         .paths = CrudPaths::settingsList(QStringLiteral("crm/musteri-segment/"),
                                          QStringLiteral("liste")),
         .hooks = {.notFound = QStringLiteral("Segment bulunamadı."),
                   .read =
                       [](const RequestContext &context, const Record *) {
                           // Just the name and the description are taken from the body. A
                           // "removable" sent by a client is not copied into the fields, because
                           // that flag decides whether the segment can be deleted.
                           QJsonObject fields{{QStringLiteral("name"),
                                               requireText(context.body, QStringLiteral("name"),
                                                           {.maxLength = textlimit::kName,
                                                            .refusal = QStringLiteral(
                                                                "Segment adı boş olamaz.")})}};
                           fields.insert(QStringLiteral("description"),
                                         textOrEmpty(context.body, QStringLiteral("description"),
                                                     textlimit::kNote));
                           return fields;
                       },
                   .unique = {{.key = QStringLiteral("name"),
                               .refusal = QStringLiteral("Bu adla bir segment zaten var."),
                               .folded = true}},
                   .beforeRemove =
                       [](const RequestContext &, const Record &segment) {
                           // A segment without the flag counts as removable, since toBool(true)
                           // falls back to true for a missing or non-boolean value; a stored false
                           // is what gives the 409.
                           if (!segment.fields.value(QStringLiteral("removable")).toBool(true))
                               throw Refusal(409, QStringLiteral("Bu segment silinemez."));
                       },
                   .order = crud::oldestFirst,
                   .listAll = crud::kEveryRecord}});
}

// The goals as sent: a list of objects whose "hedef" and "olcum" are texts when present.
QJsonArray readGoals(const QJsonObject &body)
{
    const QJsonArray goals = requireList(body, QStringLiteral("hedefler"));
    for (const QJsonValue &goal : goals) {
        if (!goal.isObject())
            throw Refusal(400, QStringLiteral("Hedefler listesi geçersiz."));
        for (const char *key : {"hedef", "olcum"}) {
            // Both keys may be left out or null, and both cases later read as an empty text in
            // trimmedGoals. A number is refused: toString would turn {"olcum": 5} into an empty
            // text and the comparison would lose it.
            const QJsonValue value = goal.toObject().value(QLatin1String(key));
            if (!value.isUndefined() && !value.isNull() && !value.isString())
                throw Refusal(400, QStringLiteral("Hedefler listesi geçersiz."));
        }
    }
    return goals;
}

// Goals compared as the page shows them: each wording and measure trimmed.
QList<QPair<QString, QString>> trimmedGoals(const QJsonArray &goals)
{
    // Order and length count, as the lists are compared position by position. [{"hedef":" A "}]
    // and [{"hedef":"A","olcum":null}] both become one pair of "A" and an empty text and so are
    // equal, while two goals swapped count as a change.
    QList<QPair<QString, QString>> pairs;
    for (const QJsonValue &goal : goals) {
        const QJsonObject object = goal.toObject();
        pairs.append({object.value(QStringLiteral("hedef")).toString().trimmed(),
                      object.value(QStringLiteral("olcum")).toString().trimmed()});
    }
    return pairs;
}

void registerStrategies(Router &routes)
{
    registerCrud(
        routes,
        {.className = QStringLiteral("CrmStrateji"),
         .guards =
             CrudGuards::readWrite(crmRight("stratejiler"), crmRight("stratejiEkleGuncelleSil")),
         .paths = CrudPaths::settingsList(QStringLiteral("crm/strateji/"), QStringLiteral("list")),
         .hooks = {
             .notFound = QStringLiteral("Strateji bulunamadı."),
             .read =
                 [](const RequestContext &context, const Record *stored) {
                     const QJsonObject &body = context.body;
                     QJsonObject fields{
                         {QStringLiteral("name"),
                          requireText(body, QStringLiteral("name"),
                                      {.maxLength = textlimit::kName,
                                       .refusal = QStringLiteral("Strateji adı boş olamaz.")})},
                         {QStringLiteral("type"),
                          textOrEmpty(body, QStringLiteral("type"), textlimit::kName)},
                         {QStringLiteral("aciklama"),
                          textOrEmpty(body, QStringLiteral("aciklama"), textlimit::kNote)}};
                     // A create reads the goals even when the key is absent, leaving it to
                     // requireList to judge that. An update without the key leaves "hedefler" out
                     // of the fields, which keeps the stored goals and lets the check hook return
                     // early.
                     if (!stored || body.contains(QStringLiteral("hedefler")))
                         fields.insert(QStringLiteral("hedefler"), readGoals(body));
                     for (const QString &key :
                          {QStringLiteral("startDate"), QStringLiteral("expiryDate")}) {
                         // A date for which optionalText gives nothing stays out of the fields.
                         // The minimum length of 0 lets an empty text through, and that is
                         // written, which is how a date is cleared.
                         if (const auto date = optionalText(body, key, {.minLength = 0}))
                             fields.insert(key, *date);
                     }
                     // Set once, at creation. An update must not carry this key, or editing a
                     // strategy whose stored "remove" is true would lift its protection against
                     // deletion.
                     if (!stored)
                         fields.insert(QStringLiteral("remove"), false);
                     return fields;
                 },
             .check =
                 [](const RequestContext &context, const QJsonObject &values,
                    const Record *stored) {
                     if (!stored || !values.contains(QStringLiteral("hedefler")))
                         return;
                     const auto sent =
                         trimmedGoals(values.value(QStringLiteral("hedefler")).toArray());
                     const auto kept =
                         trimmedGoals(stored->fields.value(QStringLiteral("hedefler")).toArray());
                     if (sent == kept)
                         return;
                     // This right depends on what the body changes, so it is tested here and not
                     // in the route guard. A form that sends its unchanged goals back with a new
                     // name has already returned above. The status and error text come from the
                     // guard's own refusal.
                     if (const auto refusal = crmRight("hedefler").refusalFor(context.caller))
                         throw Refusal(refusal->status,
                                       refusal->body.value(QStringLiteral("error")).toString());
                 },
             .beforeRemove =
                 [](const RequestContext &, const Record &strategy) {
                     // The flag works the other way round from a segment's "removable": true
                     // blocks, and a missing or non-boolean value falls back to false and allows
                     // the deletion.
                     if (strategy.fields.value(QStringLiteral("remove")).toBool(false))
                         throw Refusal(409, QStringLiteral("Bu strateji silinemez."));
                 },
             .order = crud::oldestFirst,
             .listAll = crud::kEveryRecord}});
}

void registerFlows(Router &routes)
{
    // Paths are given for the list and the create alone. The read hook can therefore ignore the
    // stored record and set "remove" to false without overwriting an earlier value.
    registerCrud(
        routes,
        {.className = kAkisClass,
         .guards = CrudGuards::readWrite(crmRight("akislar"), crmRight("akisEkleGuncelleSil")),
         .paths = {.list = QStringLiteral("crm/akis/liste"),
                   .create = QStringLiteral("crm/akis/ekle")},
         .hooks = {.notFound = QStringLiteral("Akış bulunamadı."),
                   .read =
                       [](const RequestContext &context, const Record *) {
                           return QJsonObject{
                               {QStringLiteral("name"),
                                requireText(context.body, QStringLiteral("name"),
                                            {.maxLength = textlimit::kName,
                                             .refusal = QStringLiteral("Akış adı boş olamaz.")})},
                               {QStringLiteral("type"),
                                requireOneOf(context.body, QStringLiteral("type"), kAkisTypes,
                                             QStringLiteral("Geçersiz akış tipi."))},
                               {QStringLiteral("remove"), false}};
                       },
                   .order = crud::oldestFirst,
                   .listAll = crud::kEveryRecord}});
}

Record flowOf(const RequestContext &context)
{
    const QString id = context.params.value(QStringLiteral("id"));
    const auto flow = context.store->get(context.accountNo, kAkisClass, id);
    if (!flow)
        throw Refusal(404, QStringLiteral("Akış bulunamadı."));
    return *flow;
}

QList<Record> itemsOf(const RequestContext &context, const QString &flowId)
{
    // The largest int as limit keeps the store from cutting the list. addItem searches this list
    // for the parent and for an existing follow-up question, and a shortened list would make it
    // refuse a valid parent or allow a second follow-up.
    return context.store->list(
        context.accountNo, kItemClass,
        {.equals = {{QStringLiteral("akisId"), flowId}}, .limit = std::numeric_limits<int>::max()});
}

Reply flowDetail(const RequestContext &context)
{
    const Record flow = flowOf(context);
    QJsonArray items;
    for (const Record &item : itemsOf(context, flow.objectId))
        items.append(item.toJson());
    return ok({{QStringLiteral("detay"), flow.toJson()}, {QStringLiteral("kalemler"), items}});
}

Reply addItem(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    // Read first because it decides which text key is required, which message a missing text gets
    // and which parents are allowed further down.
    const bool isQuestion = requireBool(body, QStringLiteral("isQuestion"),
                                        QStringLiteral("isQuestion true ya da false olmalı."));
    const qint64 orderNo =
        requireInt(body, QStringLiteral("orderNo"),
                   {.min = 0, .refusal = QStringLiteral("orderNo bir tam sayı olmalı.")});
    const QString textKey =
        isQuestion ? QStringLiteral("questionText") : QStringLiteral("answerText");
    const QString text =
        requireText(body, textKey,
                    {.refusal = isQuestion ? QStringLiteral("Soru metni boş olamaz.")
                                           : QStringLiteral("Cevap metni boş olamaz.")});
    const std::optional<QString> parentId =
        optionalText(body, QStringLiteral("parentId"), {.maxLength = textlimit::kName});
    const std::optional<QString> description =
        isQuestion ? optionalText(body, QStringLiteral("description"),
                                  {.minLength = 0, .maxLength = textlimit::kNote})
                   : std::nullopt;
    const std::optional<QString> answerType =
        optionalText(body, QStringLiteral("answerType"), {.maxLength = textlimit::kName});

    // The body has been read in full by now, so a malformed one is refused before the transaction
    // opens. The flow and its items are read inside it, which puts the parent checks and the
    // create they allow in one transaction.
    WriteTransaction tx(*context.store);
    const Record flow = flowOf(context);
    const QList<Record> items = itemsOf(context, flow.objectId);
    const QString wrongParent = QStringLiteral("Üst kalem bu akışta bulunamadı.");
    if (parentId && !parentId->isEmpty()) {
        // Searching the flow's own items, rather than fetching the id from the store, also proves
        // that the parent belongs to this flow.
        const auto parent = std::find_if(items.cbegin(), items.cend(), [&](const Record &item) {
            return item.objectId == *parentId;
        });
        if (parent == items.cend())
            throw Refusal(400, wrongParent);
        const bool parentIsQuestion = parent->fields.value(QStringLiteral("isQuestion")).toBool();
        // Kinds have to alternate down the tree. With a question as parent and isQuestion true the
        // two flags are equal and the request is refused; with isQuestion false the same parent
        // accepts the answer.
        if (parentIsQuestion == isQuestion)
            throw Refusal(400, isQuestion ? QStringLiteral("Alt soru bir cevabın altına eklenir.")
                                          : QStringLiteral("Cevap bir sorunun altına eklenir."));
        // Siblings matter for questions alone: a question may have many answers, but an answer
        // leads on to one question. If answer "a1" already has a question below it, a second
        // question naming "a1" gets a 409.
        if (isQuestion) {
            for (const Record &item : items) {
                if (item.fields.value(QStringLiteral("parentId")).toString() == *parentId &&
                    item.fields.value(QStringLiteral("isQuestion")).toBool())
                    throw Refusal(409, QStringLiteral("Bu cevabın zaten bir alt sorusu var."));
            }
        }
    } else if (!isQuestion) {
        // No parent, or an empty one, is accepted for a question, which then becomes a root; a
        // flow can have several roots.
        throw Refusal(400, QStringLiteral("Cevap bir sorunun altına eklenir."));
    }

    // The text is stored under "questionText" or "answerText", depending on the kind, and the
    // creator is the request's caller, not a value from the body.
    QJsonObject fields{{QStringLiteral("isQuestion"), isQuestion},
                       {textKey, text},
                       {QStringLiteral("remove"), false},
                       {QStringLiteral("akisId"), flow.objectId},
                       {QStringLiteral("orderNo"), orderNo},
                       {QStringLiteral("createdUserId"), context.caller.objectId}};
    if (parentId && !parentId->isEmpty())
        fields.insert(QStringLiteral("parentId"), *parentId);
    if (description && !description->isEmpty())
        fields.insert(QStringLiteral("description"), *description);
    if (answerType)
        fields.insert(QStringLiteral("answerType"), *answerType);
    const Record saved = context.store->create(context.accountNo, kItemClass, fields);
    // Each refusal above leaves the function before the create, so this line is reached just after
    // the item has been stored.
    tx.commit();
    return ok(saved.toJson());
}

void registerCrmSegmentRoutes(RouteSetup &setup)
{
    registerSegments(setup.routes);
    registerStrategies(setup.routes);
    registerFlows(setup.routes);
    // The detail uses the right of the flow list, and adding an item uses the right that also
    // guards creating a flow.
    setup.routes.add("GET", QStringLiteral("crm/akis/detay/:id"), flowDetail, crmRight("akislar"));
    setup.routes.add("POST", QStringLiteral("crm/akis/kalem-ekle/:id"), addItem,
                     crmRight("akisEkleGuncelleSil"));
}

const RouteFile registered{"crm_segment", &registerCrmSegmentRoutes};

} // namespace
} // namespace standin
