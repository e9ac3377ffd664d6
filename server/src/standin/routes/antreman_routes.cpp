// Module path "antreman": the training dashboard's counts, the muscle groups and the exercise
// library. Groups are records of class "AntremanKasGrubu" ({"name"}); exercises of class
// "AntremanHareket" hold the editor's record, with "categoryId" (the group) and "isV3" beside it,
// and are answered with "kasgrupadi" (the group's name).
//
// Reading needs a staff user of the club; every write needs "antreman-hareketGrupDuzenleme"
// (administrators, managers and "antreman-full" pass). Refused: a blank group name or one another
// group has (compared without case and surrounding blanks), deleting a group that still has
// exercises, an exercise without a name, an existing group, a difficulty, an equipment, a goal or
// a primary muscle, and a timed exercise without a duration above zero.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/antreman_shared.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"

#include <QJsonArray>

namespace standin {
namespace {

using namespace antreman;

// Serves the dashboard counts, the muscle groups and the exercise library from the same record
// store. Group and exercise writes run through registerCrud, whose hooks supply the checked fields
// and the answer, while searches, group listings and counts have handlers of their own. An
// exercise points to its group by "categoryId": the write check demands an existing group, and the
// in-use rule keeps a group with exercises from being deleted. The group's name is joined in when
// an exercise is answered, so renaming a group needs no change to its exercises.
const QString kEditCode = QStringLiteral("hareketGrupDuzenleme");
constexpr int kMaxName = 100;
constexpr int kMaxText = 4000;
// The refusal text in exerciseFields spells out this number, so the two must change together.
constexpr int kMaxImages = 6;
constexpr int kMaxSearchHits = 50;

QString groupNotFound()
{
    return QStringLiteral("Kas grubu bulunamadı.");
}

// Looks up the group under the exercise's own tenant. If no such group is stored, the answer goes
// out without "kasgrupadi" instead of failing.
QJsonObject exerciseJson(const RecordStore &store, const Record &exercise)
{
    QJsonObject json = exercise.toJson();
    const QString groupId = json.value(QStringLiteral("categoryId")).toString();
    if (const std::optional<Record> group = store.get(exercise.tenant, kGroupClass, groupId))
        json.insert(QStringLiteral("kasgrupadi"), group->fields.value(QStringLiteral("name")));
    return json;
}

Reply listGroupExercises(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    // Tells an unknown group, answered with 404, from a known one without exercises, which gives
    // an empty list.
    if (!context.store->get(context.accountNo, kGroupClass, id))
        return error(404, groupNotFound());
    ListQuery query;
    query.equals = {{QStringLiteral("categoryId"), id}};
    // Set high so that the whole group comes back in one answer; the route itself reads no paging
    // from the query.
    query.limit = 100000;
    QJsonArray results;
    for (const Record &record : context.store->list(context.accountNo, kExerciseClass, query))
        results.append(exerciseJson(*context.store, record));
    return okList(results);
}

Reply searchExercises(const RequestContext &context)
{
    // Trimmed and upper-cased to be compared with "normalizedName", so a lower-case search matches
    // only if that field holds capitals. QString::toUpper ignores the locale: "i" becomes "I", not
    // the dotted Turkish capital.
    const QString text =
        context.query.queryItemValue(QStringLiteral("str"), QUrl::FullyDecoded).trimmed().toUpper();
    QJsonArray results;
    // An empty text is contained in every name, so without this exit a blank search would return
    // the first exercises of the library.
    if (text.isEmpty())
        return okList(results);
    for (const Record &record : allRecords(*context.store, context.accountNo, kExerciseClass)) {
        if (record.fields.value(QStringLiteral("normalizedName")).toString().contains(text)) {
            results.append(exerciseJson(*context.store, record));
            // Stops at the limit in store order. The hits are not ranked, so a broad search shows
            // the first 50 matches, not the best ones.
            if (results.size() >= kMaxSearchHits)
                break;
        }
    }
    return okList(results);
}

// One bad entry fails the whole list: ["a", " "] is refused just like an empty list, because the
// blank second entry ends the loop with false.
bool nonEmptyList(const QJsonObject &body, const QString &key)
{
    const QJsonArray list = optionalList(body, key);
    for (const QJsonValue &item : list) {
        if (!item.isString() || item.toString().trimmed().isEmpty())
            return false;
    }
    return !list.isEmpty();
}

// The stored fields of an exercise body, after every check.
QJsonObject exerciseFields(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    // Called for its check alone. The result is dropped, and the name is stored as it stands in
    // the body.
    requireText(body, QStringLiteral("name"),
                {.maxLength = kMaxName, .refusal = QStringLiteral("Hareket adı boş olamaz.")});
    const QString category = body.value(QStringLiteral("category")).toString();
    // The group is looked up in the caller's club, so an id from another club is refused like an
    // unknown one.
    if (category.isEmpty() || !context.store->get(context.accountNo, kGroupClass, category))
        throw Refusal(400, QStringLiteral("Hareketin kas grubu seçilmelidir."));
    if (body.value(QStringLiteral("description")).toString().size() > kMaxText)
        throw Refusal(400, texts::descriptionTooLong());
    if (body.value(QStringLiteral("zorlukSeviyesi")).toString().trimmed().isEmpty())
        throw Refusal(400, QStringLiteral("Zorluk seviyesi seçilmelidir."));
    if (body.value(QStringLiteral("ekipman")).toString().trimmed().isEmpty())
        throw Refusal(400, QStringLiteral("Ekipman seçilmelidir."));
    if (!nonEmptyList(body, QStringLiteral("hedefler")))
        throw Refusal(400, QStringLiteral("En az bir hedef seçilmelidir."));
    if (!nonEmptyList(body, QStringLiteral("birincilHedefKaslar")))
        throw Refusal(400, QStringLiteral("En az bir birincil hedef kas seçilmelidir."));
    if (body.value(QStringLiteral("zamanliHareket")).toBool() &&
        body.value(QStringLiteral("sure")).toDouble() <= 0)
        throw Refusal(400, texts::timedExerciseDurationMissing());
    if (optionalList(body, QStringLiteral("resimler")).size() > kMaxImages)
        throw Refusal(400, QStringLiteral("Bir harekete en fazla 6 resim eklenebilir."));
    // Starts from the whole body, so keys that are not checked above are stored too. The four keys
    // removed next belong to the record itself; a body that sends back an earlier answer must not
    // carry them into the fields.
    QJsonObject fields = body;
    fields.remove(QStringLiteral("objectId"));
    fields.remove(QStringLiteral("createdAt"));
    fields.remove(QStringLiteral("updatedAt"));
    fields.remove(QStringLiteral("__className"));
    // The group id is stored under the key that the group listing and the in-use rule search by.
    // "category" stays beside it as sent.
    fields.insert(QStringLiteral("categoryId"), category);
    return fields;
}

// An exercise as stored after a create or an update: an update replaces the record, so keys
// the editor left out are cleared.
QJsonObject exerciseWrite(const RequestContext &context, const Record *stored)
{
    QJsonObject fields = exerciseFields(context);
    // No stored record means a create, where there is nothing to clear.
    if (stored) {
        for (auto it = stored->fields.begin(); it != stored->fields.end(); ++it) {
            // Keys missing from the body are written as null. If the stored record has "name" and
            // "sure" and the body brings only a new "name", then "sure" becomes null and its old
            // value does not linger.
            if (!fields.contains(it.key()))
                fields.insert(it.key(), QJsonValue::Null);
        }
    }
    // Set after the body was copied, so an "isV3" sent by the editor cannot override it.
    fields.insert(QStringLiteral("isV3"), true);
    return fields;
}

// Marks every exercise of the club as following the current standard.
Reply updateLibrary(const RequestContext &context)
{
    // Covers the whole loop, so the commit takes in the marks of all exercises together.
    WriteTransaction transaction(*context.store);
    for (const Record &record : allRecords(*context.store, context.accountNo, kExerciseClass)) {
        // Exercises already marked are skipped, so calling the route again writes nothing for
        // them.
        if (!record.fields.value(QStringLiteral("isV3")).toBool())
            context.store->update(context.accountNo, kExerciseClass, record.objectId,
                                  {{QStringLiteral("isV3"), true}});
    }
    transaction.commit();
    return ok();
}

// Wraps a count in the nested form of the dashboard answer: 12 becomes {"value": {"total": 12}}.
QJsonObject total(qint64 value)
{
    return {{QStringLiteral("value"), QJsonObject{{QStringLiteral("total"), value}}}};
}

Reply homePage(const RequestContext &context)
{
    const QSet<QString> branches =
        branchFilter(context.query.queryItemValue(QStringLiteral("branch"), QUrl::FullyDecoded));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    qint64 lastThirtyDays = 0;
    qint64 ended = 0;
    QSet<QString> planned;
    for (const Record &plan : allRecords(*context.store, context.accountNo, kPlanClass)) {
        // Must stand before the branch test. A plan given in another branch still makes its member
        // planned; moved below the test, the count of members without a plan would rise as soon as
        // a branch is chosen.
        planned.insert(plan.fields.value(QStringLiteral("userId")).toString());
        if (!inBranches(branches, plan))
            continue;
        const QJsonObject json = planJson(*context.store, plan);
        const QDateTime start = planMoment(json, QStringLiteral("startDate"));
        const QDateTime expiry = planMoment(json, QStringLiteral("expiryDate"));
        // The window is open at its old end and closed at now. At 31 March 12:00, a start of 1
        // March 12:00 is outside and 1 March 12:01 inside; a start in the future is not counted.
        if (start.isValid() && start <= now && start > now.addDays(-30))
            ++lastThirtyDays;
        // Independent of the test above: a plan begun 20 days ago that expired 5 days ago adds to
        // both counts.
        if (expiry.isValid() && expiry < now)
            ++ended;
    }
    qint64 neverPlanned = 0;
    for (const Record &member : members(*context.store, context.accountNo)) {
        // The branch is taken from the member here, while the plan counts above go by the plan's
        // own branch.
        if (inBranches(branches, member) && !planned.contains(member.objectId))
            ++neverPlanned;
    }
    return ok({{QStringLiteral("son30GunVerilenPlan"), total(lastThirtyDays)},
               {QStringLiteral("planAlmamisSayisi"), total(neverPlanned)},
               {QStringLiteral("planiBitenSayisi"), total(ended)}});
}

void registerAntremanRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString base = QStringLiteral("antreman/");
    // The one guard for all writes below, shared by groups, exercises and the library update.
    const Guard editor = Guard::permission(kModule, kEditCode);
    routes.add("GET", base + QStringLiteral("home-page"), homePage, Guard::staff());
    registerCrud(
        routes,
        {.className = kGroupClass,
         .guards = CrudGuards::readWrite(Guard::staff(), editor),
         .paths = CrudPaths{.list = base + QStringLiteral("kas-gruplari"),
                            .create = base + QStringLiteral("kas-grubu-ekle"),
                            .update = base + QStringLiteral("kas-grubu-guncelle/:id"),
                            .remove = base + QStringLiteral("kas-grubu-sil/:id")},
         .hooks = {.notFound = groupNotFound(),
                   .read =
                       [](const RequestContext &context, const Record *) {
                           // Only the name is taken from the body, so other keys sent with a group
                           // are not stored. Exercises differ: their hook keeps the whole body.
                           return QJsonObject{{QStringLiteral("name"),
                                               requireText(context.body, QStringLiteral("name"),
                                                           {.maxLength = kMaxName,
                                                            .refusal = QStringLiteral(
                                                                "Kas grubu adı boş olamaz.")})}};
                       },
                   .unique = {{.key = QStringLiteral("name"),
                               .refusal = QStringLiteral("Bu adla bir kas grubu zaten var."),
                               .status = 400}},
                   .inUse = {{.className = kExerciseClass,
                              .key = QStringLiteral("categoryId"),
                              .refusal = QStringLiteral("Bu kas grubunda hareketler var; grup "
                                                        "silinemez.")}},
                   .listAll = crud::kEveryRecord}});
    // This path and "hareketler/:id" share one handler and so give the same answer for the same
    // group.
    routes.add("GET", base + QStringLiteral("sistem-hareketler/:id"), listGroupExercises,
               Guard::staff());
    routes.add("GET", base + QStringLiteral("hareketler/:id"), listGroupExercises, Guard::staff());
    routes.add("GET", base + QStringLiteral("hareket-ara"), searchExercises, Guard::staff());
    // Only create and update paths are given. Exercises are read through the group listings and
    // the search.
    registerCrud(routes,
                 {.className = kExerciseClass,
                  .guards = {.create = editor, .update = editor},
                  .paths = CrudPaths{.create = base + QStringLiteral("hareket-ekle"),
                                     .update = base + QStringLiteral("hareket-guncelle/:id")},
                  .hooks = {.notFound = QStringLiteral("Hareket bulunamadı."),
                            .read = exerciseWrite,
                            .answer = [](const RequestContext &context, const Record &record) {
                                // Gives the answer of a write the same shape as the lists, group
                                // name included.
                                return exerciseJson(*context.store, record);
                            }}});
    // A GET route that writes, hence the editor guard where the other GET routes added here
    // directly ask for staff only.
    routes.add("GET", base + QStringLiteral("update-antremanlar"), updateLibrary, editor);
}

// The registration function is local to this file and is handed over only here, so the module's
// routes depend on this object.
const RouteFile registered{"antreman", &registerAntremanRoutes};

} // namespace
} // namespace standin
