// Module path "tavelo" of the trainer assistant: the session calendar (weekly classes expanded
// into occurrences), the trainers and rooms of a branch (the rooms' add and edit on
// registerCrud), the service categories and their services (registerCrud) and the three
// participant reports. The trainers' weekly hours are in tavelo_saat_routes.cpp, the bonuses
// in tavelo_prim_routes.cpp, the routine classes in tavelo_rutin_routes.cpp.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/envelope.h"
#include "standin/guard.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/tavelo_shared.h"
#include "standin/texts.h"
#include "standin/users.h"

#include <QJsonArray>

namespace standin {

namespace {

using namespace tavelo;

// The blank text stands for a key that was not sent as well as for one sent empty, because
// QUrlQuery answers a missing key with an empty string. The callers rely on this and test
// isEmpty() to see whether a filter was given. Percent escapes are decoded before the trim, so
// "%20" around a value is removed too.
QString queryText(const RequestContext &context, const QString &key)
{
    return context.query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
}

// Turns a missing moment and one that readLocal can't read into the same 400, so callers hold a
// usable QDateTime and need no check of their own. The key differs by route: the calendar ends its
// range with "endDate", the participant reports with "expiryDate".
QDateTime requireQueryMoment(const RequestContext &context, const QString &key)
{
    const auto moment = readLocal(queryText(context, key));
    if (!moment)
        throw Refusal(400, QStringLiteral("Başlangıç ve bitiş tarihi gereklidir."));
    return *moment;
}

// "hepsi" (also when not sent), "aktif", "kapali" or "iptal".
bool shownIn(const Occurrence &o, const QString &gosterim)
{
    // A cancelled occurrence counts as cancelled even when it is closed too. With both flags set
    // it shows under "iptal" and not under "kapali", so the three narrow views never share an
    // occurrence.
    const bool cancel = o.flag(QStringLiteral("cancel"));
    const bool closed = o.flag(QStringLiteral("closed"));
    if (gosterim == QLatin1String("aktif"))
        return !cancel && !closed;
    if (gosterim == QLatin1String("kapali"))
        return closed && !cancel;
    if (gosterim == QLatin1String("iptal"))
        return cancel;
    // Reached for "hepsi" and for the empty text of a filter that was not sent. Any other word
    // would end up here as well and show everything, which is why calendar() refuses unknown words
    // before it calls this.
    return true;
}

// GET takvim/seanslar ?branch&coachId&odaId&startDate&endDate&gosterim
Reply calendar(const RequestContext &context)
{
    // Both ends of the range and the view are checked before any occurrence is expanded, so a bad
    // query is answered with 400 and costs no store work for the sessions.
    const QDateTime from = requireQueryMoment(context, QStringLiteral("startDate"));
    const QDateTime to = requireQueryMoment(context, QStringLiteral("endDate"));
    const QString gosterim = queryText(context, QStringLiteral("gosterim"));
    if (!gosterim.isEmpty() && !QStringList{"hepsi", "aktif", "kapali", "iptal"}.contains(gosterim))
        throw Refusal(400, QStringLiteral("Gösterim tanınmıyor."));
    // Without a value there is no limit on branches. With a set, only its branches pass, so an
    // empty set hides every session and must not be confused with the missing one.
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    const QString coachId = queryText(context, QStringLiteral("coachId"));
    const QString odaId = queryText(context, QStringLiteral("odaId"));
    QJsonArray rows;
    // Expansion comes first and the filters run on its result: a weekly class yields one entry per
    // occurrence in the range, and each entry is tested on its own. The branch, trainer and room
    // come from the record behind the occurrence, while shownIn() asks the occurrence itself for
    // its flags.
    for (const Occurrence &o : occurrencesBetween(context, from, to)) {
        const QJsonObject &f = o.record.fields;
        if (branches && !branches->contains(f.value(QStringLiteral("branch")).toString()))
            continue;
        if (!coachId.isEmpty() && f.value(QStringLiteral("coachId")).toString() != coachId)
            continue;
        // The query calls the room "odaId" but a session stores it as "studioId"; an empty filter
        // lets sessions of every room through, those without a room included.
        if (!odaId.isEmpty() && f.value(QStringLiteral("studioId")).toString() != odaId)
            continue;
        if (!shownIn(o, gosterim))
            continue;
        rows.append(calendarRow(context, o));
    }
    return okList(rows);
}

// GET antrenorler ?branch: the club's trainers, of one branch when given.
Reply trainers(const RequestContext &context)
{
    // An empty branch text is passed on as it is when the query names none; trainersOf() receives
    // it in place of a separate "all branches" case.
    return okList(trainersOf(context, queryText(context, QStringLiteral("branch"))));
}

// ---------------------------------------------------------------------------------------------
// Rooms: "TaveloOda" {studioName, branch, ayniAndaTekSeans (a boolean)}. The body names them
// "odaAdi", "branch" and "ayniAndaTekSeans" (0 or 1); the list answers each room with the keys
// the rooms page reads beside the stored ones: "branchId", "subeadi" (the branch's name) and
// "onlySingleSeans".

QJsonObject roomFields(const RequestContext &context, const Record *stored)
{
    // `stored` is null while a room is being created, and then all three fields are required. On
    // an edit only the keys present in the body are read, so the answer holds just the changes: a
    // body of {"odaAdi": "Salon 2"} yields studioName alone.
    const QJsonObject &body = context.body;
    QJsonObject fields;
    if (!stored || body.contains(QStringLiteral("odaAdi")))
        fields.insert(QStringLiteral("studioName"),
                      requireText(body, QStringLiteral("odaAdi"),
                                  {.maxLength = textlimit::kName,
                                   .refusal = QStringLiteral("Oda adı boş olamaz.")}));
    // The test is for the key's presence, not for a value. An edit that sends "branch" as null
    // therefore goes through requireId() like any other value instead of counting as "not sent".
    if (!stored || body.contains(QStringLiteral("branch"))) {
        fields.insert(QStringLiteral("branch"),
                      requireId(body, QStringLiteral("branch"), texts::branchMissing()));
    }
    if (!stored || body.contains(QStringLiteral("ayniAndaTekSeans"))) {
        const QString refusal = QStringLiteral("Aynı anda tek seans 0 ya da 1 olmalıdır.");
        const QJsonValue flag = body.value(QStringLiteral("ayniAndaTekSeans"));
        // Only a JSON number passes, so true and the text "1" are refused here before requireInt()
        // sees them. A missing key on creation is undefined, not a number, and gets the same
        // refusal.
        if (!flag.isDouble())
            throw Refusal(400, refusal);
        // The comparison turns the wire's number into the stored boolean: 1 becomes true, 0
        // becomes false. roomAnswer() reads it back with toBool(), which would give false for a
        // stored number 1, so the type matters.
        fields.insert(QStringLiteral("ayniAndaTekSeans"),
                      requireInt(body, QStringLiteral("ayniAndaTekSeans"),
                                 {.min = 0, .max = 1, .refusal = refusal}) == 1);
    }
    return fields;
}

// Starts from the stored record and adds the page's own names for the same values, so a client may
// read "branch" or "branchId". Used as the answer hook of registerCrud, it leaves the stored
// record unchanged.
QJsonObject roomAnswer(const RequestContext &context, const Record &room)
{
    QJsonObject json = room.toJson();
    const QString branch = room.fields.value(QStringLiteral("branch")).toString();
    json.insert(QStringLiteral("branchId"), branch);
    const QString branchName =
        nameOf(context, users::kBranchClass, branch, QStringLiteral("branchName"));
    // A branch whose name can't be found leaves the key out altogether, so a reader has to expect
    // "subeadi" to be absent rather than empty.
    if (!branchName.isEmpty())
        json.insert(QStringLiteral("subeadi"), branchName);
    // A room record without the flag is answered as false, meaning that toBool() supplies the
    // default and the key is present in every answer.
    json.insert(QStringLiteral("onlySingleSeans"),
                room.fields.value(QStringLiteral("ayniAndaTekSeans")).toBool());
    return json;
}

// GET oda/liste ?branch, POST oda/olustur, PATCH oda/guncelle/:id; rooms are never removed.
void registerRoomRoutes(Router &router)
{
    // Adding and editing share one permission. The removal permission is empty because no remove
    // path is registered below; adding such a path would need a real permission name here. The
    // list guard is replaced on the next line, so reading rooms takes Guard::staff() and not the
    // edit permission.
    CrudGuards guards = CrudGuards::permissions(kModule, QStringLiteral("odaGuncelle"),
                                                QStringLiteral("odaGuncelle"), QString());
    guards.list = Guard::staff();
    registerCrud(router,
                 {.className = kOda,
                  .guards = guards,
                  .paths = {.list = QStringLiteral("tavelo/oda/liste"),
                            .create = QStringLiteral("tavelo/oda/olustur"),
                            .update = QStringLiteral("tavelo/oda/guncelle/:id")},
                  .hooks = {.notFound = texts::roomNotFound(),
                            .read = roomFields,
                            // The branch it goes to and the one it leaves.
                            .branchKey = QStringLiteral("branch"),
                            .scope =
                                [](const RequestContext &context) {
                                    const QString branch =
                                        queryText(context, QStringLiteral("branch"));
                                    // The empty object sets no condition on the branch. Putting
                                    // the blank text into the condition instead would ask for
                                    // rooms whose branch is "", not for the rooms of all branches.
                                    return branch.isEmpty()
                                               ? QJsonObject{}
                                               : QJsonObject{{QStringLiteral("branch"), branch}};
                                },
                            .listAll = crud::kEveryRecord,
                            .answer = roomAnswer}});
}

// The participants of the occurrences of a report's range that `keep` picks, one page of them.
template <typename Row> Reply participantReport(const RequestContext &context, Row row)
{
    // Shared frame of the three reports: it reads the range and the page, walks the occurrences,
    // and leaves to `row` both the choice of participants and their columns. `row` is called only
    // during this call, which is why the reports may hand in lambdas that hold `context` by
    // reference.
    const QDateTime from = requireQueryMoment(context, QStringLiteral("startDate"));
    const QDateTime to = requireQueryMoment(context, QStringLiteral("expiryDate"));
    const QueryPage page = queryPage(context.query, {.defaultLimit = 30});
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    QJsonArray all;
    for (const Occurrence &o : occurrencesBetween(context, from, to)) {
        // The caller's branches are applied here, once per occurrence and before its participants
        // are read, so no report has to repeat the check in its own `row`.
        if (branches &&
            !branches->contains(o.record.fields.value(QStringLiteral("branch")).toString()))
            continue;
        for (const QJsonValue &value : o.participants()) {
            // No value means that the participant does not belong in this report. Such
            // participants are dropped before paging and so don't count towards the total either.
            const std::optional<QJsonObject> built = row(o, value.toObject());
            if (built)
                all.append(*built);
        }
    }
    // The page is cut only after every matching row has been built, since the total must cover the
    // whole range. With 45 matching participants and a page of 30, "items" holds at most 30 rows
    // while "totalCount" stays 45. The cost therefore follows the length of the range, not the
    // page size.
    QJsonArray items;
    for (qsizetype i = page.begin(all.size()); i < page.end(all.size()); ++i)
        items.append(all.at(i));
    return ok({{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), all.size()}});
}

// The columns that demoReport() and ignoredReport() have in common; each adds its own flags to the
// returned row. "createdAt" is the moment the participant joined the session ("joinedAt"), not the
// creation time of the member's record.
QJsonObject memberColumns(const RequestContext &context, const Occurrence &o, const QJsonObject &p)
{
    const QString userId = p.value(QStringLiteral("userId")).toString();
    const auto member = context.store->get(context.accountNo, users::kClassName, userId);
    QJsonObject row{{QStringLiteral("userId"), userId},
                    {QStringLiteral("seansbaslama"), localText(o.start)},
                    {QStringLiteral("seansbitis"), localText(o.end)},
                    {QStringLiteral("createdAt"), p.value(QStringLiteral("joinedAt"))}};
    // A participant whose member record is gone still gets a row with the id and the times. Only
    // the name, gender and picture keys are missing then, so the report's count does not depend on
    // the member still existing.
    if (member) {
        row.insert(QStringLiteral("nameSurname"),
                   member->fields.value(QStringLiteral("nameSurname")));
        row.insert(QStringLiteral("isWoman"), member->fields.value(QStringLiteral("isWoman")));
        row.insert(QStringLiteral("avatarUrl"), member->fields.value(QStringLiteral("avatarUrl")));
    }
    return row;
}

// Keeps the participants marked "isDemo". Whether the session is free comes from the occurrence
// and whether the person attended from the participant entry. "isDemo" can be written as a
// constant because the test above has already settled it.
Reply demoReport(const RequestContext &context)
{
    return participantReport(
        context,
        [&context](const Occurrence &o, const QJsonObject &p) -> std::optional<QJsonObject> {
            if (!p.value(QStringLiteral("isDemo")).toBool())
                return std::nullopt;
            QJsonObject row = memberColumns(context, o, p);
            row.insert(QStringLiteral("katildi"), p.value(QStringLiteral("katildi")).toBool());
            row.insert(QStringLiteral("isFree"), o.flag(QStringLiteral("isFree")));
            row.insert(QStringLiteral("isDemo"), true);
            return row;
        });
}

// Keeps the participants marked "bugunYokSay" and shows, as real booleans, whether the absence was
// excused and whether the credit was used. A flag missing from the entry reads as false.
Reply ignoredReport(const RequestContext &context)
{
    return participantReport(
        context,
        [&context](const Occurrence &o, const QJsonObject &p) -> std::optional<QJsonObject> {
            if (!p.value(QStringLiteral("bugunYokSay")).toBool())
                return std::nullopt;
            QJsonObject row = memberColumns(context, o, p);
            row.insert(QStringLiteral("bugunYokSay"), true);
            row.insert(QStringLiteral("mazeretli"), p.value(QStringLiteral("mazeretli")).toBool());
            row.insert(QStringLiteral("usedCreditStatus"),
                       p.value(QStringLiteral("usedCreditStatus")).toBool());
            return row;
        });
}

// The breakdown report sends its yes and no columns as display text, unlike the other two reports,
// which send booleans. A client must not test these columns for truth: "Hayır" is a non-empty
// string.
QString yesNo(bool value)
{
    return value ? QStringLiteral("Evet") : QStringLiteral("Hayır");
}

// GET report/antrenor-seans-katilimci-dokumu/:id: every participant of the range with the
// package that pays for the occurrence.
Reply breakdownReport(const RequestContext &context)
{
    // Only the existence of the report definition matters: the returned record is not used and its
    // content does not shape the rows. The check stands before the report so that an unknown id is
    // refused before any session is expanded.
    requireRecord(context, kRaporTanim, context.params.value(QStringLiteral("id")),
                  QStringLiteral("Rapor tanımı bulunamadı."));
    return participantReport(
        context,
        [&context](const Occurrence &o, const QJsonObject &p) -> std::optional<QJsonObject> {
            const QJsonObject &f = o.record.fields;
            const QString userId = p.value(QStringLiteral("userId")).toString();
            const QString coachId = f.value(QStringLiteral("coachId")).toString();
            // The package is worked out per participant for the day on which the occurrence
            // starts, so the same member may show different packages on two dates of one report.
            const QJsonObject outlook = creditOutlook(context, userId, o.start.date(),
                                                      f.value(QStringLiteral("isFree")).toBool());
            const QJsonObject used = outlook.value(QStringLiteral("usedPacket")).toObject();
            const auto pack =
                context.store->get(context.accountNo, QStringLiteral("GymUserPackets"),
                                   used.value(QStringLiteral("packetId")).toString());
            // Without a member package both the price and the session count fall to 0, and the
            // participant still gets a row: "0.00" in the price columns and in "seansbirim".
            const double price = pack ? pack->fields.value(QStringLiteral("price")).toDouble() : 0;
            const int sessions =
                pack ? pack->fields.value(QStringLiteral("startCreditCount")).toInt() : 0;
            // "usedCreditStatus" tells whether the credit was taken, which is independent of
            // attendance. A participant with the credit taken and "katildi" false gets
            // "Kullanıldı" and a "cezaliDusuldu" of "Evet"; one who attended gets "Hayır" there,
            // whatever the credit. "seansbirim" divides the price by the package's starting
            // credits: 1000 over 8 gives "125.00", 1000 over 3 gives "333.33". The division runs
            // only for a count above 0.
            const bool settled = p.value(QStringLiteral("usedCreditStatus")).toBool();
            return QJsonObject{
                {QStringLiteral("startDate"), localText(o.start)},
                {QStringLiteral("expiryDate"), localText(o.end)},
                {QStringLiteral("musteriadi"),
                 nameOf(context, users::kClassName, userId, QStringLiteral("nameSurname"))},
                {QStringLiteral("musteriid"), userId},
                {QStringLiteral("kapalimi"), yesNo(o.flag(QStringLiteral("closed")))},
                {QStringLiteral("cezaliDusuldu"),
                 yesNo(settled && !p.value(QStringLiteral("katildi")).toBool())},
                {QStringLiteral("kredidurum"),
                 settled ? QStringLiteral("Kullanıldı") : QStringLiteral("Kullanılmadı")},
                {QStringLiteral("katildi"), yesNo(p.value(QStringLiteral("katildi")).toBool())},
                {QStringLiteral("hizmetadi"),
                 nameOf(context, kHizmet, f.value(QStringLiteral("hizmetId")).toString(),
                        QStringLiteral("name"))},
                {QStringLiteral("paketfiyati"), QString::number(price, 'f', 2)},
                {QStringLiteral("ordertotal"), QString::number(price, 'f', 2)},
                {QStringLiteral("seansbirim"),
                 sessions > 0 ? QString::number(price / sessions, 'f', 2) : QStringLiteral("0.00")},
                {QStringLiteral("packname"), used.value(QStringLiteral("packetName")).toString()},
                {QStringLiteral("creditCount"),
                 used.value(QStringLiteral("creditAfter")).toVariant().toString()},
                {QStringLiteral("antrenoradi"),
                 nameOf(context, users::kClassName, coachId, QStringLiteral("nameSurname"))},
                {QStringLiteral("antrenorid"), coachId}};
        });
}

// The service catalogue: categories ("pt", "grup", "diyet"; one branch or all) and the services
// of each. Both keep removed records marked with "remove": true; a category's branch is stored
// under "branch" ("" or "hepsi": every branch) and answered as "branchId" too.

const QStringList kCategoryTypes{QStringLiteral("pt"), QStringLiteral("grup"),
                                 QStringLiteral("diyet")};
// readService() requires each of these as a boolean on creation and on every edit. The key itself
// opens the refusal text, so a name added here becomes a required body field and appears in the
// message without further code.
const QStringList kServiceFlags{QStringLiteral("showOnline"), QStringLiteral("anlikTekSeans"),
                                QStringLiteral("onlineMazeret"), QStringLiteral("pesinDus"),
                                QStringLiteral("otomatikMazeret")};

// Kept as a function so that the text is built when the routes are registered, when the service
// hooks take it as their notFound answer.
QString serviceNotFound()
{
    return QStringLiteral("Hizmet bulunamadı.");
}

// A missing or null branch becomes "", which means every branch. readCategory() and readService()
// call this on edits too, so an edit that leaves "branch" out stores "" over an earlier branch.
// "hepsi" is kept as sent and only folded to "" in answeredBranch().
QString storedBranch(const QJsonObject &body)
{
    const QJsonValue value = body.value(QStringLiteral("branch"));
    if (value.isNull() || value.isUndefined())
        return QString();
    if (!value.isString())
        throw Refusal(400, QStringLiteral("Şube geçersiz."));
    return value.toString().trimmed();
}

// The answered branch: "" for every branch.
QString answeredBranch(const Record &record)
{
    const QString branch = record.fields.value(QStringLiteral("branch")).toString();
    return branch == QLatin1String("hepsi") ? QString() : branch;
}

// A category the routes see, or 404.
Record liveCategory(const RequestContext &context, const QString &id)
{
    // A removed category is answered exactly like one that never existed. Creating a service and
    // listing the services of a category both pass through here, so neither works under a removed
    // category.
    const auto category = context.store->get(context.accountNo, kKategori, id);
    if (!category || !crud::notRemoved(context, *category))
        throw Refusal(404, texts::categoryNotFound());
    return *category;
}

// Stands in for deletion: the record stays in the store and crud::notRemoved hides it. Marking a
// category does not touch its services, whose own "remove" stays as it was; their list is closed
// off because liveCategory() refuses the category.
void markRemoved(const RequestContext &context, const Record &record)
{
    context.store->update(context.accountNo, record.className, record.objectId,
                          {{QStringLiteral("remove"), true}});
}

// The stored record is ignored, so an edit needs the full body just as a creation does: name, type
// and showOnline are required each time. This differs from roomFields(), where an edit may send a
// single key.
QJsonObject readCategory(const RequestContext &context, const Record *)
{
    const QJsonObject &body = context.body;
    QJsonObject fields;
    fields.insert(QStringLiteral("name"),
                  requireText(body, QStringLiteral("name"),
                              {.maxLength = textlimit::kName,
                               .refusal = QStringLiteral("Kategori adı boş olamaz.")}));
    fields.insert(QStringLiteral("type"),
                  requireOneOf(body, QStringLiteral("type"), kCategoryTypes,
                               QStringLiteral("Kategori tipi pt, grup veya diyet olmalıdır.")));
    fields.insert(QStringLiteral("showOnline"),
                  requireBool(body, QStringLiteral("showOnline"),
                              QStringLiteral("Online görünürlük evet ya da hayır olmalıdır.")));
    fields.insert(QStringLiteral("branch"), storedBranch(body));
    return fields;
}

QJsonObject answerCategory(const RequestContext &context, const Record &record)
{
    QJsonObject json = record.toJson();
    json.insert(QStringLiteral("branchId"), answeredBranch(record));
    // The raised limit keeps the count from stopping at a default page size. The query runs once
    // for each category answered, so listing the categories costs one more store read per
    // category.
    ListQuery query;
    query.limit = 1000000;
    query.equals = {{QStringLiteral("kategoriId"), record.objectId}};
    int live = 0;
    // The store query can't leave out removed services by its equality alone, so they are sifted
    // here: five services of which two are marked removed give a "hizmetSayisi" of 3.
    for (const Record &service : context.store->list(context.accountNo, kHizmet, query))
        live += crud::notRemoved(context, service) ? 1 : 0;
    json.insert(QStringLiteral("hizmetSayisi"), live);
    return json;
}

QJsonObject readService(const RequestContext &context, const Record *stored)
{
    const QJsonObject &body = context.body;
    QJsonObject fields;
    // The category is taken from the path and only on creation. The edit path carries the
    // service's own id and no "kategori", so the stored kategoriId is left out of the changes and
    // a service stays in its category.
    if (!stored) {
        fields.insert(
            QStringLiteral("kategoriId"),
            liveCategory(context, context.params.value(QStringLiteral("kategori"))).objectId);
    }
    fields.insert(QStringLiteral("name"),
                  requireText(body, QStringLiteral("name"),
                              {.maxLength = textlimit::kName,
                               .refusal = QStringLiteral("Hizmet adı boş olamaz.")}));
    fields.insert(QStringLiteral("branch"), storedBranch(body));
    for (const QString &flag : kServiceFlags)
        fields.insert(
            flag, requireBool(body, flag, flag + QStringLiteral(" evet ya da hayır olmalıdır.")));
    // These two are required whole numbers from 0 up, on edits as well. They have no "none" state,
    // in contrast to the pair read below.
    for (const char *key : {"onlineBaslamaDk", "onlineBitisDk"}) {
        const QString name = QString::fromLatin1(key);
        fields.insert(name,
                      requireInt(body, name,
                                 {.min = 0,
                                  .refusal = name + QStringLiteral(" 0 veya daha büyük bir tam "
                                                                   "sayı olmalıdır.")}));
    }
    // Here 0 and null are different values. The test asks whether the optional holds something,
    // not whether the number is non-zero, so 0 is stored as 0 and only an absent value is stored
    // as null.
    for (const char *key : {"mazeretSaat", "ucretsizMazeretSaatLimit"}) {
        const QString name = QString::fromLatin1(key);
        const std::optional<qint64> value = optionalInt(
            body, name,
            {.min = 0,
             .refusal = name + QStringLiteral(" boş ya da 0 veya daha büyük bir tam sayı "
                                              "olmalıdır.")});
        // Null clears a stored value: the service has none.
        fields.insert(name, value ? QJsonValue(*value) : QJsonValue());
    }
    return fields;
}

// Adds the branch under its second name with "hepsi" folded to "". The "branch" key copied from
// the record keeps the stored text, so a service stored with "hepsi" is answered with both forms.
QJsonObject answerService(const RequestContext &, const Record &record)
{
    QJsonObject json = record.toJson();
    json.insert(QStringLiteral("branchId"), answeredBranch(record));
    return json;
}

// GET kategori/tipe-gore-kategoriler ?tip&branchId: the categories a class of the type may take
// in the branch (the routine-class type change).
Reply categoriesOfType(const RequestContext &context)
{
    // Narrower than kCategoryTypes on purpose of the route: "diyet" is a valid type for a category
    // but is refused here, as is a missing "tip", since only "pt" and "grup" are types a class can
    // take.
    const QString type = queryText(context, QStringLiteral("tip"));
    if (type != QLatin1String("pt") && type != QLatin1String("grup"))
        throw Refusal(400, QStringLiteral("Kategori tipi pt veya grup olmalıdır."));
    return okList(categoriesFor(context, type, queryText(context, QStringLiteral("branchId"))));
}

void registerCatalogueRoutes(Router &r)
{
    r.add("GET", QStringLiteral("tavelo/kategori/tipe-gore-kategoriler"), categoriesOfType,
          Guard::staff());
    CrudGuards categoryGuards = CrudGuards::permissions(
        QStringLiteral("tavelo"), QStringLiteral("hizmetKategorileriGuncelle"),
        QStringLiteral("hizmetKategorileriGuncelle"), QStringLiteral("hizmetKategorileriGuncelle"));
    // The list guard must be replaced before `categoryGuards` is copied into the registerCrud
    // argument below. Reading then takes Guard::staff(), while adding, editing and removing share
    // one permission.
    categoryGuards.list = Guard::staff();
    registerCrud(r, {.className = kKategori,
                     .guards = categoryGuards,
                     .paths = {.list = QStringLiteral("tavelo/kategori/liste"),
                               .create = QStringLiteral("tavelo/kategori/olustur"),
                               .update = QStringLiteral("tavelo/kategori/guncelle/:id"),
                               .remove = QStringLiteral("tavelo/kategori/sil/:id")},
                     .hooks = {.notFound = texts::categoryNotFound(),
                               .read = readCategory,
                               .branchKey = QStringLiteral("branch"),
                               .everyBranch = {QString(), QStringLiteral("hepsi")},
                               .visible = crud::notRemoved,
                               .order = crud::oldestFirst,
                               .listAll = crud::kEveryRecord,
                               .answer = answerCategory,
                               .remove = markRemoved}});

    CrudGuards serviceGuards =
        CrudGuards::permissions(QStringLiteral("tavelo"), QStringLiteral("hizmetGuncelle"),
                                QStringLiteral("hizmetGuncelle"), QStringLiteral("hizmetGuncelle"));
    serviceGuards.list = Guard::staff();
    // The ":id" of the list path is a category's id, whereas in the edit and remove paths it is
    // the service's own. The scope hook below relies on the first meaning. `everyBranch` names
    // both stored spellings of "every branch", "" and "hepsi", and has to agree with
    // answeredBranch().
    registerCrud(
        r, {.className = kHizmet,
            .guards = serviceGuards,
            .paths = {.list = QStringLiteral("tavelo/hizmet/liste/:id"),
                      .create = QStringLiteral("tavelo/hizmet/ekle/:kategori"),
                      .update = QStringLiteral("tavelo/hizmet/guncelle/:id"),
                      .remove = QStringLiteral("tavelo/hizmet/sil/:id")},
            .hooks = {.notFound = serviceNotFound(),
                      .read = readService,
                      .branchKey = QStringLiteral("branch"),
                      .everyBranch = {QString(), QStringLiteral("hepsi")},
                      .visible = crud::notRemoved,
                      .scope =
                          [](const RequestContext &context) {
                              // Looking the category up, rather than filtering by the raw id,
                              // makes the list of an unknown or removed category a 404 instead of
                              // an empty list.
                              const Record category =
                                  liveCategory(context, context.params.value(QStringLiteral("id")));
                              return QJsonObject{{QStringLiteral("kategoriId"), category.objectId}};
                          },
                      .order = crud::oldestFirst,
                      .listAll = crud::kEveryRecord,
                      .answer = answerService,
                      .remove = markRemoved}});
}

// Each route is tied to its guard here, and the handlers do not repeat that check; what they add
// is the branch filter inside the calendar and the reports. The breakdown is open to
// Guard::manager(), while the two other reports each have a named permission.
void registerTaveloRoutes(RouteSetup &setup)
{
    Router &r = setup.routes;
    r.add("GET", QStringLiteral("tavelo/takvim/seanslar"), calendar, lessonsGuard());
    r.add("GET", QStringLiteral("tavelo/antrenorler"), trainers, Guard::staff());
    registerRoomRoutes(r);
    r.add("GET", QStringLiteral("tavelo/report/demo-katilimcilar"), demoReport,
          operation("demoKatilimcilar", "Demo katılımcılar raporunu görme"));
    r.add("GET", QStringLiteral("tavelo/report/yok-sayilan-katilimcilar"), ignoredReport,
          operation("yokSayilanKatilimcilar", "Yok sayılan katılımcılar raporunu görme"));
    r.add("GET", QStringLiteral("tavelo/report/antrenor-seans-katilimci-dokumu/:id"),
          breakdownReport, Guard::manager());
    registerCatalogueRoutes(r);
}

// Nothing else in the file refers to registerTaveloRoutes(), so its routes depend on this object.
// The anonymous namespace lets the bonus routes use the same name for their own object without a
// clash.
const RouteFile registered{"tavelo", &registerTaveloRoutes};

} // namespace
} // namespace standin
