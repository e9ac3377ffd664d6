// Locker panels and locks, module path "cabinet/panel": the panels of the chosen branches, a
// panel's identity and settings, its locks (one at a time, in bulk, by their system settings)
// and the conversion of a v1 panel into a v3 panel.
//
// Creating a lock and changing its system settings need the panel's security code (403 when it
// does not match); the code is never answered. A panel edit with an empty security code keeps
// the stored one. A lock edit that leaves "userGroupId" out keeps the lock's group.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/cabinet_shared.h"
#include "standin/texts.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace standin {
namespace cabinet {
namespace {

//! The branch filter of the list: a JSON list of ids, one bare id, or nothing (every branch).
QStringList branchFilter(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The text "null" counts as no filter, just like blank text. The empty result is how listReply
    // is told to keep every panel, so it must not come to mean "no branch".
    if (trimmed.isEmpty() || trimmed == u"null")
        return {};
    // The first character decides how the rest is read: ["a","b"] gives two ids, while a bare a
    // falls through to the last line and becomes a list of one. An empty list gives no ids, so it
    // filters nothing.
    if (trimmed.startsWith(u'[')) {
        QStringList ids;
        for (const QJsonValue id : QJsonDocument::fromJson(trimmed.toUtf8()).array())
            ids.append(id.toString());
        return ids;
    }
    return {trimmed};
}

// The list's answer: the panels of the chosen branches, in the report engine's shape.
Reply listReply(const RequestContext &context, const QJsonArray &panels)
{
    // The filter works on panels that are already JSON, not on records, so that JSON has to carry
    // "branchId". A panel without one compares as an empty id and drops out once a branch is
    // chosen.
    const QStringList branches =
        branchFilter(context.query.queryItemValue(QStringLiteral("branch"), QUrl::FullyDecoded));
    QJsonArray items;
    for (const QJsonValue &panel : panels) {
        if (branches.isEmpty() || branches.contains(panel[QStringLiteral("branchId")].toString()))
            items.append(panel);
    }
    // The count is taken after the filter: with five panels, two of them in the chosen branch,
    // totalCount is 2.
    return ok(QJsonObject{{QStringLiteral("items"), items},
                          {QStringLiteral("totalCount"), items.size()}});
}

// Gives the body's branch id only once a stored "Sube" record answers to it, so a create or an
// edit through identity cannot tie a panel to an unknown branch. A missing id and an unknown one
// get different messages.
QString requireBranch(const RequestContext &context)
{
    const QString branch =
        requireId(context.body, QStringLiteral("branchId"), texts::branchMissing());
    if (!cbGet(context, QStringLiteral("Sube"), branch))
        throw Refusal(400, texts::branchNotFound());
    return branch;
}

// The fields that a create and an edit share. The values of a braced list are worked out from top
// to bottom, so a body with several faults is refused for its branch first, then its name, then
// its token.
QJsonObject identity(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    QJsonObject fields{
        {QStringLiteral("branchId"), requireBranch(context)},
        {QStringLiteral("name"), requireText(body, QStringLiteral("name"),
                                             {.refusal = QStringLiteral("Panel adı boş olamaz.")})},
        {QStringLiteral("token"),
         requireText(body, QStringLiteral("token"),
                     {.refusal = QStringLiteral("Panel token'ı boş olamaz.")})}};
    return fields;
}

// A new panel needs its security code (a secret of the class: an edit with an empty one keeps the
// stored code), and a v1 panel is converted before it is edited.
QJsonObject panelFields(const RequestContext &context, const Record *stored)
{
    // `stored` is null on a create. An edit finds its panel through cbPanel, which gives v1 panels
    // as well, so without this check a v1 record would be written with v3 fields.
    if (stored && stored->className != kV3Class)
        throw Refusal(409, QStringLiteral("V1 paneller düzenlenemez; önce V3'e çevirin."));
    QJsonObject fields = identity(context);
    // A value that is not text reads as empty here, so a missing, null or numeric code is treated
    // the same as a blank one.
    const QString code = context.body.value(QStringLiteral("secureCode")).toString().trimmed();
    if (!stored && code.isEmpty())
        throw Refusal(400, QStringLiteral("Güvenlik kodu boş olamaz."));
    // On an edit the empty code is passed on as it is; it is the "secrets" entry in the route
    // registration that keeps the stored code. The two belong together: taking "secureCode" off
    // that list would let a blank field overwrite the code.
    fields.insert(QStringLiteral("secureCode"), code);
    // Settings are read from the body on a create only, with an empty object when "data" is
    // missing or no object. An edit leaves them out of its fields, and they change through
    // panelSettings instead.
    if (!stored)
        fields.insert(QStringLiteral("data"),
                      context.body.value(QStringLiteral("data")).toObject());
    return fields;
}

// A panel goes with its locks.
void removePanel(const RequestContext &context, const Record &panel)
{
    // The locks point at their panel by "panelId". They go first, because a lock left behind would
    // name a panel that can no longer be found.
    for (const Record &lock :
         cbAll(context, kLockClass, {{QStringLiteral("panelId"), panel.objectId}}))
        context.store->remove(context.accountNo, kLockClass, lock.objectId);
    // The class comes from the record found, so the same hook removes a v1 panel and a v3 panel.
    context.store->remove(context.accountNo, panel.className, panel.objectId);
}

// Writes the body's "data" as one whole field and does not merge it here with the stored settings,
// so a client sends the full set each time. There is no class check as in panelFields: the panel
// is updated in its own class, v1 or v3.
Reply panelSettings(const RequestContext &context)
{
    const Record panel = cbPanel(context, context.param(QStringLiteral("id")));
    // Refused before cbChange starts, so a body without settings writes nothing. An empty object
    // passes.
    if (!context.body.value(QStringLiteral("data")).isObject())
        throw Refusal(400, QStringLiteral("Panel ayarları (data) gönderilmelidir."));
    return cbChange(context, QStringLiteral("PATCH cabinet/panel ayar-guncelle"), [&] {
        return ok(cbPanelJson(*context.store->update(
            context.accountNo, panel.className, panel.objectId,
            {{QStringLiteral("data"), context.body.value(QStringLiteral("data"))}})));
    });
}

// ---- locks --------------------------------------------------------------------------------------

Reply locks(const RequestContext &context)
{
    const Record panel = cbPanel(context, context.param(QStringLiteral("id")));
    QList<Record> all = cbAll(context, kLockClass, {{QStringLiteral("panelId"), panel.objectId}});
    // "sira" is stored as text and compared as a number, since as text "10" would come before "9".
    // Text that is no number counts as 0 and so sorts ahead of 1. The stable sort keeps locks of
    // equal rank in the order cbAll gave them.
    std::stable_sort(all.begin(), all.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("sira")).toString().toInt() <
               b.fields.value(QStringLiteral("sira")).toString().toInt();
    });
    QJsonArray items;
    for (const Record &lock : all)
        items.append(cbLockJson(context, lock));
    return ok(QJsonObject{{QStringLiteral("items"), items},
                          {QStringLiteral("totalCount"), items.size()}});
}

// Gives JSON null for an absent gender as well as for a null one. The callers write the result in
// either case, so an edit that leaves "gender" out clears the stored one, unlike the group, which
// is kept.
QJsonValue genderOf(const QJsonObject &body)
{
    const QJsonValue gender = body.value(QStringLiteral("gender"));
    if (gender.isNull() || gender.isUndefined())
        return QJsonValue();
    // The comparison is between JSON values, so type and letter case both count: "Woman" and 1 are
    // refused.
    if (gender != QJsonValue(QStringLiteral("woman")) &&
        gender != QJsonValue(QStringLiteral("man")))
        throw Refusal(400, QStringLiteral("Cinsiyet \"woman\", \"man\" ya da boş olmalıdır."));
    return gender;
}

//! The group of the body: a known group id, null for none, or absent (keep the stored one).
std::optional<QJsonValue> groupOf(const RequestContext &context)
{
    const QJsonValue group = context.body.value(QStringLiteral("userGroupId"));
    if (group.isUndefined())
        return std::nullopt;
    // An optional that holds a null is not an empty optional. Without the key the callers write
    // nothing; with "userGroupId": null they find a value, write the null and so take the lock out
    // of its group.
    if (group.isNull())
        return QJsonValue();
    if (!cbGet(context, kGroupClass, group.toString()))
        throw Refusal(400, QStringLiteral("Müşteri grubu bulunamadı."));
    return group;
}

// Lock fields are stored as text whichever way the client sends them: 12 and " 12 " both become
// "12". The duplicate check in addLock and the sorting by "sira" rely on this one form.
QString textOf(const QJsonObject &body, const char *key)
{
    const QJsonValue value = body.value(QString::fromLatin1(key));
    if (value.isDouble())
        return QString::number(value.toDouble());
    // A value that is neither number nor text, or is absent, becomes an empty text here. Only the
    // name is refused for that; the other fields are stored empty.
    return value.toString().trimmed();
}

//! The fields a create or a system change writes.
QJsonObject systemFields(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    const QString name = textOf(body, "name");
    if (name.isEmpty())
        throw Refusal(400, QStringLiteral("Kilit adı boş olamaz."));
    // Apart from "isBroken" and the group, each key is written whether or not the body has it: a
    // missing text becomes empty and a missing flag false. A system change therefore has to send
    // the complete set, or it wipes what it leaves out.
    QJsonObject fields{
        {QStringLiteral("name"), name},
        {QStringLiteral("sira"), textOf(body, "sira")},
        {QStringLiteral("number"), textOf(body, "number")},
        {QStringLiteral("code"), textOf(body, "code")},
        {QStringLiteral("cardCode"), textOf(body, "cardCode")},
        {QStringLiteral("gender"), genderOf(body)},
        {QStringLiteral("showDirect"), body.value(QStringLiteral("showDirect")).toBool(false)},
        {QStringLiteral("isRentable"), body.value(QStringLiteral("isRentable")).toBool(false)},
        {QStringLiteral("isVip"), body.value(QStringLiteral("isVip")).toBool(false)}};
    // The wire calls it "isBroken" and the record "broken". When it is absent the key stays out of
    // the fields, so a system change keeps the stored mark.
    if (body.contains(QStringLiteral("isBroken")))
        fields.insert(QStringLiteral("broken"),
                      body.value(QStringLiteral("isBroken")).toBool(false));
    if (const auto group = groupOf(context))
        fields.insert(QStringLiteral("userGroupId"), *group);
    return fields;
}

Reply addLock(const RequestContext &context)
{
    const Record panel = cbPanel(context, requireId(context.body, QStringLiteral("panelId"),
                                                    QStringLiteral("Panel seçilmelidir.")));
    // The code is checked before the lock's own fields are read, so a request with a wrong code
    // gets that refusal whatever else its body holds.
    cbRequireSecureCode(panel, context.body);
    QJsonObject fields = systemFields(context);
    fields.insert(QStringLiteral("panelId"), panel.objectId);
    // A new lock has no stored group to keep, so an absent group is written as null and the record
    // has the key from the start.
    if (!fields.contains(QStringLiteral("userGroupId")))
        fields.insert(QStringLiteral("userGroupId"), QJsonValue());
    // A new lock starts working, empty and not rented. This line also overrides a "broken" that
    // systemFields took from the body, so its place after that call matters.
    fields.insert(QStringLiteral("broken"), false);
    fields.insert(QStringLiteral("isFull"), false);
    fields.insert(QStringLiteral("isRented"), false);
    const QString number = fields.value(QStringLiteral("number")).toString();
    // Numbers are unique within one panel, not across the club: two panels may each have a lock
    // "5". An empty number is not compared, so several locks may go without one.
    if (!number.isEmpty() &&
        !cbAll(context, kLockClass,
               {{QStringLiteral("panelId"), panel.objectId}, {QStringLiteral("number"), number}})
             .isEmpty())
        throw Refusal(409, QStringLiteral("Bu numarada bir kilit panelde zaten var."));
    return cbChange(context, QStringLiteral("POST cabinet/panel kilit-ekle"), [&] {
        const Record stored = context.store->create(context.accountNo, kLockClass, fields);
        return ok(cbLockJson(context, stored));
    });
}

// Changes the everyday settings without asking for the security code. Name, order, number and
// codes are not among the fields, so they stay as stored; systemUpdateLock is the way to change
// those.
Reply updateLock(const RequestContext &context)
{
    const Record lock =
        cbLock(context, requireId(context.body, QStringLiteral("kilitId"), texts::lockMissing()));
    const QJsonObject &body = context.body;
    // A flag missing from the body is written as false, "broken" included. So this edit clears a
    // fault mark that the body does not repeat, whereas systemFields would keep it.
    QJsonObject fields{
        {QStringLiteral("gender"), genderOf(body)},
        {QStringLiteral("showDirect"), body.value(QStringLiteral("showDirect")).toBool(false)},
        {QStringLiteral("isRentable"), body.value(QStringLiteral("isRentable")).toBool(false)},
        {QStringLiteral("broken"), body.value(QStringLiteral("isBroken")).toBool(false)},
        {QStringLiteral("isVip"), body.value(QStringLiteral("isVip")).toBool(false)}};
    if (const auto group = groupOf(context))
        fields.insert(QStringLiteral("userGroupId"), *group);
    return cbChange(context, QStringLiteral("PATCH cabinet/panel kilit-guncelle"), [&] {
        return ok(cbLockJson(
            context, *context.store->update(context.accountNo, kLockClass, lock.objectId, fields)));
    });
}

// The body names only the lock, and the code belongs to the panel, so the lock is read first and
// leads to the panel by its "panelId". Once a v1 panel is converted, its locks name the v3 panel
// and are checked against the code copied there.
Reply systemUpdateLock(const RequestContext &context)
{
    const Record lock =
        cbLock(context, requireId(context.body, QStringLiteral("kilitId"), texts::lockMissing()));
    const Record panel = cbPanel(context, lock.fields.value(QStringLiteral("panelId")).toString());
    cbRequireSecureCode(panel, context.body);
    // Occupancy and rental state are not part of systemFields, so a rented or occupied lock stays
    // so through this change.
    const QJsonObject fields = systemFields(context);
    return cbChange(context, QStringLiteral("PATCH cabinet/panel kilit-sistem-guncelle"), [&] {
        return ok(cbLockJson(
            context, *context.store->update(context.accountNo, kLockClass, lock.objectId, fields)));
    });
}

// Turns the whole list into records before the caller begins to write, so an id that cbLock
// refuses ends the request with no lock changed.
QList<Record> listedLocks(const RequestContext &context)
{
    const QJsonArray ids = requireList(context.body, QStringLiteral("kilitler"),
                                       {.nonEmpty = true, .refusal = texts::lockMissing()});
    QList<Record> found;
    for (const QJsonValue id : ids)
        found.append(cbLock(context, id.toString()));
    return found;
}

Reply bulkUpdateLocks(const RequestContext &context)
{
    const QList<Record> all = listedLocks(context);
    const QJsonObject &body = context.body;
    // One set of fields is built and written to each lock of the list, so differences between them
    // in these settings are lost. Only the group can be left out, and then each lock keeps its
    // own.
    QJsonObject fields{
        {QStringLiteral("gender"), genderOf(body)},
        {QStringLiteral("showDirect"), body.value(QStringLiteral("showDirect")).toBool(false)},
        {QStringLiteral("isRentable"), body.value(QStringLiteral("isRentable")).toBool(false)},
        {QStringLiteral("broken"), body.value(QStringLiteral("isBroken")).toBool(false)},
        {QStringLiteral("isVip"), body.value(QStringLiteral("isVip")).toBool(false)}};
    if (const auto group = groupOf(context))
        fields.insert(QStringLiteral("userGroupId"), *group);
    return cbChange(context, QStringLiteral("PATCH cabinet/panel kilit-toplu-guncelle"), [&] {
        for (const Record &lock : all)
            context.store->update(context.accountNo, kLockClass, lock.objectId, fields);
        // The count is of list entries: an id sent twice is written twice and adds 2.
        return ok({{QStringLiteral("count"), all.size()}});
    });
}

Reply removeLock(const RequestContext &context)
{
    const Record lock = cbLock(context, context.param(QStringLiteral("id")));
    return cbChange(context, QStringLiteral("DELETE cabinet/panel kilit-sil"), [&] {
        context.store->remove(context.accountNo, kLockClass, lock.objectId);
        return ok({{QStringLiteral("objectId"), lock.objectId}});
    });
}

Reply bulkRemoveLocks(const RequestContext &context)
{
    // DELETE carries its list in the query: "kilitler" as a JSON list (or repeated items).
    QJsonArray ids;
    const QString text =
        context.query.queryItemValue(QStringLiteral("kilitler"), QUrl::FullyDecoded);
    // The bracket tells the two query forms apart: kilitler=["a","b"] is parsed as one JSON list,
    // while kilitler=a&kilitler=b is collected item by item. Both give the same ids.
    if (text.startsWith(u'['))
        ids = QJsonDocument::fromJson(text.toUtf8()).array();
    else
        for (const QString &id :
             context.query.allQueryItemValues(QStringLiteral("kilitler"), QUrl::FullyDecoded))
            ids.append(id);
    // The body is asked only when the query gave no id, so ids in the query win over a list in the
    // body.
    if (ids.isEmpty())
        ids = optionalList(context.body, QStringLiteral("kilitler"));
    if (ids.isEmpty())
        throw Refusal(400, texts::lockMissing());
    QList<Record> all;
    // Every id is looked up before the first removal, as in listedLocks.
    for (const QJsonValue id : ids)
        all.append(cbLock(context, id.toString()));
    return cbChange(context, QStringLiteral("DELETE cabinet/panel toplu-kilit-sil"), [&] {
        for (const Record &lock : all)
            context.store->remove(context.accountNo, kLockClass, lock.objectId);
        return ok({{QStringLiteral("count"), all.size()}});
    });
}

// ---- v1 to v3 -----------------------------------------------------------------------------------

Reply prepareConversion(const RequestContext &context)
{
    // A converted v1 panel stays in the store with its mark, so the mark has to be tested here. A
    // record without the field counts as not yet converted.
    QJsonArray items;
    for (const Record &panel : cbAll(context, kV1Class)) {
        if (!panel.fields.value(QStringLiteral("converted")).toBool(false))
            items.append(cbPanelJson(panel));
    }
    return ok(QJsonObject{{QStringLiteral("items"), items}});
}

Reply convert(const RequestContext &context)
{
    const QString id = requireId(context.body, QStringLiteral("oldDeviceId"),
                                 QStringLiteral("Çevrilecek panel seçilmelidir."));
    const auto old = cbGet(context, kV1Class, id);
    // An unknown panel and one already converted get the same refusal. This keeps a second
    // conversion from making another v3 panel out of the same v1 panel.
    if (!old || old->fields.value(QStringLiteral("converted")).toBool(false))
        throw Refusal(404, QStringLiteral("Çevrilecek V1 panel bulunamadı."));
    return cbChange(context, QStringLiteral("POST cabinet/panel v1-to-v3"), [&] {
        // The new panel is created first because the locks need its id. The v1 name is held in
        // "nameSurname"; the token is made from the old id, so a panel "abc" gets "v3-abc"; the
        // settings start empty; "convertedFrom" leads back to the source.
        const Record panel = context.store->create(
            context.accountNo, kV3Class,
            QJsonObject{
                {QStringLiteral("name"), old->fields.value(QStringLiteral("nameSurname"))},
                {QStringLiteral("branchId"), old->fields.value(QStringLiteral("branchId"))},
                {QStringLiteral("token"), QString(QStringLiteral("v3-") + old->objectId)},
                {QStringLiteral("secureCode"), old->fields.value(QStringLiteral("secureCode"))},
                {QStringLiteral("data"), QJsonObject()},
                {QStringLiteral("convertedFrom"), old->objectId}});
        // The locks are moved, not copied: only "panelId" changes. They keep their ids and all
        // their other fields, so records that name a lock by its id still find it.
        for (const Record &lock :
             cbAll(context, kLockClass, {{QStringLiteral("panelId"), old->objectId}}))
            context.store->update(context.accountNo, kLockClass, lock.objectId,
                                  {{QStringLiteral("panelId"), panel.objectId}});
        // The v1 record is marked and not removed. The mark is what takes it off the conversion
        // list and the door board.
        context.store->update(context.accountNo, kV1Class, old->objectId,
                              {{QStringLiteral("converted"), true}});
        return ok(cbPanelJson(panel));
    });
}

void registerCabinetPanelRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    // One permission covers all the routes here, the reading ones included.
    const Guard editing = Guard::permission(kModule, QStringLiteral("panelDuzenleme"));
    const QString base = QStringLiteral("cabinet/panel/");
    // The list shows the v3 panels; the other routes find a v1 panel too.
    registerCrud(routes,
                 {.className = kV3Class,
                  .guards = CrudGuards::readWrite(editing, editing),
                  .paths = CrudPaths{.list = base + QStringLiteral("liste"),
                                     .create = base + QStringLiteral("add"),
                                     .update = base + QStringLiteral("edit/:id"),
                                     .remove = base + QStringLiteral("remove/:id")},
                  .hooks = {.read = panelFields,
                            .secrets = {QStringLiteral("secureCode")},
                            .find = cbPanel,
                            .listAll = crud::kEveryRecord,
                            .answer = [](const RequestContext &,
                                         const Record &panel) { return cbPanelJson(panel); },
                            .listReply = listReply,
                            .remove = removePanel,
                            .removed = crud::answerObjectId,
                            .idempotent = true}});
    // The routes below are those that registerCrud does not cover. The ":id" part reaches the
    // handler as context.param("id"): it is a panel's id in the first two and a lock's id in
    // "kilit-sil".
    routes.add("PATCH", base + QStringLiteral("ayar-guncelle/:id"), panelSettings, editing);
    routes.add("GET", base + QStringLiteral("kilitler/:id"), locks, editing);
    routes.add("POST", base + QStringLiteral("kilit-ekle"), addLock, editing);
    routes.add("PATCH", base + QStringLiteral("kilit-guncelle"), updateLock, editing);
    routes.add("PATCH", base + QStringLiteral("kilit-sistem-guncelle"), systemUpdateLock, editing);
    routes.add("PATCH", base + QStringLiteral("kilit-toplu-guncelle"), bulkUpdateLocks, editing);
    routes.add("DELETE", base + QStringLiteral("kilit-sil/:id"), removeLock, editing);
    routes.add("DELETE", base + QStringLiteral("toplu-kilit-sil"), bulkRemoveLocks, editing);
    routes.add("GET", base + QStringLiteral("v1-to-v3-hazirla"), prepareConversion, editing);
    routes.add("POST", base + QStringLiteral("v1-to-v3"), convert, editing);
}

// Nothing else in this file calls registerCabinetPanelRoutes; this object hands on its address, so
// without it the routes above would not be set up.
const RouteFile registered{"cabinet_panel", &registerCabinetPanelRoutes};

} // namespace
} // namespace cabinet
} // namespace standin
