// Module path "crm/arama": the call groups ("listeler", "liste-grup-olustur"), each group's
// targets ("liste/:groupId", "hedef-ekle/:groupId", "hedef-sil/:listItemId"), notes on a target
// ("ekle/:listItemId") and the positive, negative and all-calls lists of the call reports.
//
// Classes:
// - "CallListGroup": a call group ({"name"}), names unique Turkish-folded.
// - "CallListItem": one target of a group ("groupId", "customerId", "lastMessage",
//   "lastCallAt"); a member is a target of a group once.
// - "CrmArama": a call ("customerId", "arayanId" the caller, "listItemId" when written on a
//   target, "arama_turu", "arama_durumu", "customerResult", "message", "arananNumara",
//   "branchId"; "aramaTarihi" keeps a time as the records were imported, with or without a
//   zone). A note is a call with an empty "arama_durumu".
//
// The positive and negative lists split the calls by their stored outcome: the four positive and
// the six negative codes; the all-calls list holds every call, notes included.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/guard.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/crm_lead_shared.h"
#include "standin/routes/crm_takip_shared.h"

#include <QJsonArray>
#include <algorithm>

namespace standin {
namespace crm {
namespace {

// Puts members on call groups, logs notes on them and lists the stored calls by outcome. The
// registration at the end binds each path to a handler and a permission guard. Readers fetch
// records through crmGet and crmAll and shape them as JSON rows; writers check the body first, if
// they have one, and do their lookups and store changes inside crmChange. A note touches two
// records: it creates a call, and it sets the last message and time on the group's entry, which
// the target list then shows. The reports read the call records and not the entries.
const QString kGroupClass = QStringLiteral("CallListGroup");
const QString kItemClass = QStringLiteral("CallListItem");
const QString kCallClass = QStringLiteral("CrmArama");

// Used by the three call reports; the target list passes 0 in its place.
constexpr int kDefaultPage = 50;

// Built once, at the first call, and handed out by reference. The match in calls is exact and
// case-sensitive, so "Olumlu" would not count as positive.
const QStringList &arPositive()
{
    static const QStringList codes{QStringLiteral("tesise_gelecek"),
                                   QStringLiteral("randevulasildi"), QStringLiteral("ilgilendi"),
                                   QStringLiteral("olumlu")};
    return codes;
}

// No code stands both here and in arPositive, so a call is in at most one of the two reports. A
// code in neither list shows only among all calls, so a new outcome has to be added to one of them
// to be reported there.
const QStringList &arNegative()
{
    static const QStringList codes{
        QStringLiteral("acmadi"),        QStringLiteral("ulasilamiyor"),
        QStringLiteral("baskasi_acti"),  QStringLiteral("numara_kullanilmiyor"),
        QStringLiteral("yanlis_numara"), QStringLiteral("ters_konustu")};
    return codes;
}

Guard arKey(const char *code)
{
    return Guard::permission(kModule, QString::fromLatin1(code));
}

// A missing field and a value that is not a string both read as empty text, so callers test
// isEmpty and need no separate check for presence.
QString arField(const Record &record, const char *key)
{
    return record.fields.value(QLatin1String(key)).toString();
}

// Throws for an unknown id, so callers get a usable record and need no check of their own.
Record arGroup(const RequestContext &context, const QString &id)
{
    const std::optional<Record> group = crmGet(context, kGroupClass, id);
    if (!group)
        throw Refusal(404, QStringLiteral("Arama grubu bulunamadı."));
    return *group;
}

// Works as arGroup does, for an entry of a group. Both callers use it inside their change, just
// before they write.
Record arItem(const RequestContext &context, const QString &id)
{
    const std::optional<Record> item = crmGet(context, kItemClass, id);
    if (!item)
        throw Refusal(404, QStringLiteral("Aranacak müşteri bulunamadı."));
    return *item;
}

// The time of a call or of an entry's last call as the wire carries it: the stored text as it
// was written, else the record's own time.
QJsonValue arTime(const Record &record, const char *storedKey)
{
    const QString stored = arField(record, storedKey);
    if (!stored.isEmpty())
        return stored;
    // Reached when the stored text is empty or absent, so a call without one still gets a time on
    // the wire.
    return crmMomentText(crmRecordTime(record));
}

// ---- a group's targets ----------------------------------------------------------------------

Reply liste(const RequestContext &context)
{
    // An unknown group is refused here, before any target is read; a known group without targets
    // gives an empty list.
    const Record group = arGroup(context, context.param(QStringLiteral("groupId")));
    // An optional without a value means no narrowing by branch, and the test in the loop then
    // drops nothing.
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    QList<QJsonObject> rows;
    for (const Record &item : crmAll(context, kItemClass, {{"groupId", group.objectId}})) {
        const QString customerId = arField(item, "customerId");
        // The entry stores just the member's id, so name and branch are looked up for each row.
        // When no user record is found, the row is still built, without customerName.
        const std::optional<Record> customer = crmGet(context, QStringLiteral("_User"), customerId);
        // This is the member's present branch. With a filter of {"b1"}, a member of "b2" is left
        // out; a member who is not found counts as branch "" and is left out too, unless the set
        // holds the empty text.
        if (branches && !branches->contains(customer ? arField(*customer, "branchId") : QString()))
            continue;
        QJsonObject row{{QStringLiteral("listItemId"), item.objectId},
                        {QStringLiteral("customerId"), customerId}};
        if (customer)
            row.insert(QStringLiteral("customerName"), arField(*customer, "nameSurname"));
        // The last message and the last call time are sent only when set, so a target without a
        // note has neither key. aramaEkle fills both together.
        const QString note = arField(item, "lastMessage");
        if (!note.isEmpty())
            row.insert(QStringLiteral("lastMessage"), note);
        if (!arField(item, "lastCallAt").isEmpty())
            row.insert(QStringLiteral("lastCallAt"), arField(item, "lastCallAt"));
        rows.append(row);
    }
    // Without a page size the page has every target of the group.
    return crmItemsPage(context, rows, 0);
}

// The shape of the whole list is checked before the change starts; whether the members exist and
// are new to the group is checked inside it, one by one. One unusable id ends the request with a
// refusal and is not skipped.
Reply hedefEkle(const RequestContext &context)
{
    const QJsonValue users = context.body.value(QStringLiteral("users"));
    // A missing "users" key gives an undefined value, which is no array, so it gets the same
    // answer as an empty list.
    if (!users.isArray() || users.toArray().isEmpty())
        throw Refusal(400, QStringLiteral("Eklenecek müşteri seçilmedi."));
    QStringList ids;
    for (const QJsonValue &id : users.toArray()) {
        // Trimming serves the blank test only; the id goes on as it was sent.
        if (!id.isString() || id.toString().trimmed().isEmpty())
            throw Refusal(400, QStringLiteral("Eklenecek müşteri seçilmedi."));
        ids.append(id.toString());
    }
    const QString groupId = context.param(QStringLiteral("groupId"));
    return crmChange(context, QStringLiteral("POST arama/hedef-ekle"), [&] {
        const Record group = arGroup(context, groupId);
        // Read once and then extended by the loop, so the duplicate test needs no new query for
        // each id.
        QList<Record> present = crmAll(context, kItemClass, {{"groupId", group.objectId}});
        for (const QString &id : ids) {
            const std::optional<Record> member = crmGet(context, QStringLiteral("_User"), id);
            // A member marked "remove" still has a record, so finding one is not enough. A missing
            // flag counts as false.
            if (!member || member->fields.value(QStringLiteral("remove")).toBool(false))
                throw Refusal(404, QStringLiteral("Müşteri bulunamadı."));
            for (const Record &item : std::as_const(present)) {
                if (arField(item, "customerId") == id)
                    throw Refusal(409, QStringLiteral("Bu müşteri zaten bu arama grubunda."));
            }
            // Adding the new entry to the list makes the duplicate test cover the request itself:
            // with ["u1", "u1"] the first id creates an entry, the second finds it in present and
            // is refused with 409.
            present.append(context.store->create(
                context.accountNo, kItemClass,
                {{QStringLiteral("groupId"), group.objectId}, {QStringLiteral("customerId"), id}}));
        }
        return ok();
    });
}

// Removes the entry alone; nothing here changes the calls that carry its "listItemId".
Reply hedefSil(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("listItemId"));
    return crmChange(context, QStringLiteral("DELETE arama/hedef-sil"), [&] {
        // The lookup turns an id that is not there into a 404, so deleting the same entry a second
        // time is refused.
        const Record item = arItem(context, id);
        context.store->remove(context.accountNo, kItemClass, item.objectId);
        return ok();
    });
}

Reply aramaEkle(const RequestContext &context)
{
    // Read before the change starts, so a blank note is refused without any lookup.
    const QString note = requireText(
        context.body, QStringLiteral("message"),
        {.maxLength = textlimit::kNote, .refusal = QStringLiteral("Arama notu boş olamaz.")});
    const QString id = context.param(QStringLiteral("listItemId"));
    return crmChange(context, QStringLiteral("POST arama/ekle"), [&] {
        const Record item = arItem(context, id);
        const QString customerId = arField(item, "customerId");
        // The note does not depend on the user record: when it is not found, the call is stored
        // with an empty "branchId".
        const std::optional<Record> customer = crmGet(context, QStringLiteral("_User"), customerId);
        // Taken once, so the call's "aramaTarihi" and the entry's "lastCallAt" hold the same text.
        const QString at = crmMomentText(QDateTime::currentDateTimeUtc());
        // The branch is copied from the member as it is now, so the call does not follow a later
        // change of the member's branch.
        context.store->create(
            context.accountNo, kCallClass,
            {{QStringLiteral("customerId"), customerId},
             {QStringLiteral("arayanId"), context.caller.objectId},
             {QStringLiteral("listItemId"), item.objectId},
             {QStringLiteral("arama_durumu"), QString()},
             {QStringLiteral("message"), note},
             {QStringLiteral("branchId"), customer ? arField(*customer, "branchId") : QString()},
             {QStringLiteral("aramaTarihi"), at}});
        // Copies the stored fields and changes two, so the object given to update still holds
        // "groupId" and "customerId". A later note overwrites both values; the earlier text stays
        // in its own call record.
        QJsonObject fields = item.fields;
        fields.insert(QStringLiteral("lastMessage"), note);
        fields.insert(QStringLiteral("lastCallAt"), at);
        context.store->update(context.accountNo, kItemClass, item.objectId, fields);
        return ok();
    });
}

// ---- call reports ---------------------------------------------------------------------------

enum class Kind { positive, negative, every };

// The first pass picks the calls and works out a sort time for each, the second builds their rows
// in sorted order. Rows are built for all chosen calls before crmItemsPage gets them, so the work
// grows with the number of calls and not with the page size.
Reply calls(const RequestContext &context, Kind kind)
{
    // The all-calls list is never narrowed by branch.
    const std::optional<QSet<QString>> branches =
        kind == Kind::every ? std::nullopt : Guard::branchFilter(context);
    QList<std::pair<QDateTime, Record>> chosen;
    for (const Record &call : crmAll(context, kCallClass)) {
        const QString outcome = arField(call, "arama_durumu");
        // Kind::every fails both conditions, so no outcome is dropped for it, not even an empty
        // one.
        if ((kind == Kind::positive && !arPositive().contains(outcome)) ||
            (kind == Kind::negative && !arNegative().contains(outcome)))
            continue;
        // Tests the branch stored on the call itself, while liste asks for the member's present
        // branch.
        if (branches && !branches->contains(arField(call, "branchId")))
            continue;
        // Stored texts may or may not have a zone, so they are parsed and compared as moments, not
        // as strings. A missing or unreadable text falls back to the record's own time, which
        // gives such a call a real place in the order.
        QDateTime at = crmParseMoment(arField(call, "aramaTarihi"));
        if (!at.isValid())
            at = crmRecordTime(call);
        chosen.append({at, call});
    }
    // Newest first; calls with equal times keep the order in which crmAll gave them.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<QJsonObject> rows;
    for (const auto &[at, call] : chosen) {
        // Starts from the whole stored record and takes keys away, so a field added to the class
        // reaches the client unless it is removed here.
        QJsonObject row = call.toJson();
        row.remove(QStringLiteral("minutesBeforeSeed"));
        row.remove(QStringLiteral("aramaTarihi"));
        row.remove(QStringLiteral("arayanId"));
        // Replaces a "createdAt" that toJson may have set. A text that is filled but does not
        // parse is sent as stored, although the sort used the record's time for it.
        row.insert(QStringLiteral("createdAt"), arTime(call, "aramaTarihi"));
        const QString customerId = arField(call, "customerId");
        const QString name = crmUserName(context, customerId);
        if (!name.isEmpty())
            row.insert(QStringLiteral("uname"), name);
        const std::optional<Record> caller =
            crmGet(context, QStringLiteral("_User"), arField(call, "arayanId"));
        // The person object stands in for the "arayanId" taken out above. When the caller's record
        // is not found, the row has neither.
        if (caller)
            row.insert(QStringLiteral("arayan"), crmPersonJson(*caller));
        rows.append(row);
    }
    return crmItemsPage(context, rows, kDefaultPage);
}

void registerCrmAramaRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString base = QStringLiteral("crm/arama/");
    // The groups page and the call-list report's group filter read the groups.
    const Guard groupsRead = Guard::anyPermission(
        kModule, {QStringLiteral("aramaListeGruplari"), QStringLiteral("aramaListeleri")});
    // The generic handlers do the work for groups; the hooks add the name check, the folded
    // uniqueness and a list reply that wraps the array with its count.
    registerCrud(
        routes,
        {.className = kGroupClass,
         .guards = {.list = groupsRead,
                    .get = groupsRead,
                    .create = arKey("aramaListeGruplariGuncelle")},
         .paths = {.list = base + QStringLiteral("listeler"),
                   .create = base + QStringLiteral("liste-grup-olustur")},
         .hooks = {.read = crmNameReader(QStringLiteral("Arama grubunun adı boş olamaz.")),
                   .unique = {{.key = QStringLiteral("name"),
                               .refusal = QStringLiteral("Bu adla bir arama grubu zaten var."),
                               .folded = true}},
                   .listReply = [](const RequestContext &, const QJsonArray &groups) {
                       return ok({{QStringLiteral("items"), groups},
                                  {QStringLiteral("totalCount"), int(groups.size())}});
                   }}});
    routes.add("GET", base + QStringLiteral("liste/:groupId"), liste, groupsRead);
    routes.add("POST", base + QStringLiteral("hedef-ekle/:groupId"), hedefEkle,
               arKey("aramaHedefGuncelle"));
    // Whoever opens a group's call list removes its targets and writes notes on them.
    routes.add("DELETE", base + QStringLiteral("hedef-sil/:listItemId"), hedefSil,
               arKey("aramaListeGruplari"));
    routes.add("POST", base + QStringLiteral("ekle/:listItemId"), aramaEkle,
               arKey("aramaListeGruplari"));
    // Each lambda fixes the Kind at registration, so a request cannot choose it. The three reports
    // have a right each, and holding one does not open the others.
    routes.add(
        "GET", base + QStringLiteral("olumlu-aramalar"),
        [](const RequestContext &c) { return calls(c, Kind::positive); }, arKey("olumluAramalar"));
    routes.add(
        "GET", base + QStringLiteral("olumsuz-aramalar"),
        [](const RequestContext &c) { return calls(c, Kind::negative); }, arKey("olumsuzAramalar"));
    routes.add(
        "GET", base + QStringLiteral("tum-aramalar"),
        [](const RequestContext &c) { return calls(c, Kind::every); }, arKey("tumAramalar"));
}

// Objects in one source file are initialised from top to bottom, so the class names above are
// ready before this one is constructed.
const RouteFile registered{"crm_arama", &registerCrmAramaRoutes};

} // namespace
} // namespace crm
} // namespace standin
