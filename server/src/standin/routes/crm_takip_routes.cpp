// Module path "crm", the follow-up system: followed customers ("takip/*"), the catalogue of
// follow-up states, the won, lost and cancelled follow-ups, the target pool and the wishes and
// suggestions ("dilek-oneri/liste").
//
// Classes:
// - "CrmTakip": one customer's follow-up ("userId", "branchId" of the customer,
//   "takipPersonelId" the follower, "takipDurumId" of "CrmTakipDurum", "takipHedefSonTarih",
//   "takipDurumu" the empty text it starts with). "sonuc" is empty while the customer is
//   followed and "iptal", "kazanildi" or "kaybedildi" once it ended ("sonucTarihi" when,
//   "message" the note or the reason); an ended follow-up is listed among the outcomes and
//   nothing changes it any more. A customer has at most one follow-up without "sonuc".
// - "CrmTakipDurum": the states ({"name"}), names unique Turkish-folded; one a follow-up names
//   is not deleted.
// - "CrmDilekOneri": a customer's wish or suggestion ("userId", "branchId", "message").
//
// Each route is behind the key of the page or action that calls it; reports take the branch
// filter under the branch rule (Guard::branchFilter). Refusals write nothing.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/guard.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/crm_lead_shared.h"
#include "standin/routes/crm_takip_shared.h"
#include "standin/users.h"

#include <QJsonArray>
#include <algorithm>

namespace standin {
namespace crm {
namespace {

// Runs follow-ups of customers from start to outcome and turns the records into the rows the
// reports return. A "CrmTakip" with an empty "sonuc" is the current one, and tkCurrent finds it
// for the handlers that start, release or show a follow-up. Handlers that change a follow-up check
// and write inside crmChange. The reports take the branch filter, collect their rows, sort them
// newest first except for the pool, and page through tkPage. tkTakipJson builds the same follow-up
// object wherever one is returned, and the state catalogue is left to registerCrud.
const QString kTakipClass = QStringLiteral("CrmTakip");
const QString kDurumClass = QStringLiteral("CrmTakipDurum");
const QString kDilekClass = QStringLiteral("CrmDilekOneri");

constexpr int kDefaultPage = 50;

Guard tkKey(const char *code)
{
    return Guard::permission(kModule, QString::fromLatin1(code));
}

// A missing key and a value that is not a text both come back as an empty text. The code below
// leans on this: a follow-up without any "sonuc" key counts as current just like one that stores
// "".
QString tkField(const Record &record, const char *key)
{
    return record.fields.value(QLatin1String(key)).toString();
}

Record tkCustomer(const RequestContext &context, const QString &id)
{
    // An id that finds no user and a user marked "remove" get the same 404, so callers go on with
    // a customer who is not deleted.
    std::optional<Record> user = crmGet(context, QStringLiteral("_User"), id);
    if (!user || user->fields.value(QStringLiteral("remove")).toBool(false))
        throw Refusal(404, QStringLiteral("Müşteri bulunamadı."));
    return *user;
}

bool tkServes(const Record &user)
{
    // A follower is either staff by users::isStaff or a user flagged "isTemsilci"; a deleted user
    // fails whichever of the two applies. takipEkle asks this before storing the id as
    // "takipPersonelId".
    return !user.fields.value(QStringLiteral("remove")).toBool(false) &&
           (users::isStaff(user) || user.fields.value(QStringLiteral("isTemsilci")).toBool(false));
}

//! The customer's current follow-up, if any.
std::optional<Record> tkCurrent(const RequestContext &context, const QString &customerId)
{
    // Walks through the customer's follow-ups, ended ones included, and returns the first open
    // one. One result is enough because takipEkle refuses a new follow-up while this finds one. A
    // customer whose earlier follow-ups all have a "sonuc" yields nullopt and can be followed
    // again.
    for (const Record &takip : crmAll(context, kTakipClass, {{"userId", customerId}})) {
        if (tkField(takip, "sonuc").isEmpty())
            return takip;
    }
    return std::nullopt;
}

QString tkBranchName(const RequestContext &context, const QString &branchId,
                     QHash<QString, QString> &cache)
{
    if (branchId.isEmpty())
        return {};
    if (const auto it = cache.constFind(branchId); it != cache.constEnd())
        return *it;
    const std::optional<Record> branch = crmGet(context, users::kBranchClass, branchId);
    const QString name = branch ? tkField(*branch, "branchName") : QString();
    // An unknown branch is cached too, with an empty name, so a pool of 200 entries in one branch
    // asks the store for it once. The hash belongs to a single request, so a renamed branch shows
    // its new name on the next one.
    cache.insert(branchId, name);
    return name;
}

bool tkInBranches(const std::optional<QSet<QString>> &branches, const QString &branchId)
{
    // No filter at all lets every branch through, while an empty set lets none through. A record
    // without a branch has the id "" and passes a set just when that set contains "".
    return !branches || branches->contains(branchId);
}

QJsonObject tkTakipJson(const RequestContext &context, const Record &takip)
{
    QJsonObject json;
    const QString customerId = tkField(takip, "userId");
    const std::optional<Record> customer = crmGet(context, QStringLiteral("_User"), customerId);
    json.insert(QStringLiteral("__className"), kTakipClass);
    json.insert(QStringLiteral("objectId"), takip.objectId);
    json.insert(QStringLiteral("userId"), customerId);
    json.insert(QStringLiteral("customername"),
                customer ? customer->fields.value(QStringLiteral("nameSurname")) : QJsonValue());
    if (customer) {
        for (const char *key : {"avatarUrl", "isWoman"}) {
            const QJsonValue value = customer->fields.value(QLatin1String(key));
            if (!value.isUndefined() && !value.isNull())
                json.insert(QLatin1String(key), value);
        }
    }
    json.insert(QStringLiteral("createdAt"), crmMomentText(crmRecordTime(takip)));
    const QString follower = tkField(takip, "takipPersonelId");
    json.insert(QStringLiteral("takipPersonelId"), follower);
    json.insert(QStringLiteral("takippersoneli"), crmUserName(context, follower));
    const QString durumId = tkField(takip, "takipDurumId");
    if (!durumId.isEmpty()) {
        json.insert(QStringLiteral("takipDurumId"), durumId);
        if (const std::optional<Record> durum = crmGet(context, kDurumClass, durumId))
            json.insert(QStringLiteral("takipdurumadi"), tkField(*durum, "name"));
    }
    const QString deadline = tkField(takip, "takipHedefSonTarih");
    if (!deadline.isEmpty())
        json.insert(QStringLiteral("takipHedefSonTarih"), deadline);
    json.insert(QStringLiteral("takipDurumu"), tkField(takip, "takipDurumu"));
    return json;
}

Reply tkPage(const RequestContext &context, const QList<QJsonObject> &rows)
{
    return crmItemsPage(context, rows, kDefaultPage);
}

// ---- followed customers ---------------------------------------------------------------------

Reply takipListe(const RequestContext &context)
{
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    const QString staffId = crmQuery(context, "staffId");
    QList<Record> current;
    for (const Record &takip : crmAll(context, kTakipClass)) {
        // Ended follow-ups are skipped here and reported by tkOutcomes instead. The branch tested
        // is the one stored on the follow-up, not the customer's present one, so no customer has
        // to be looked up to filter.
        if (!tkField(takip, "sonuc").isEmpty() ||
            !tkInBranches(branches, tkField(takip, "branchId")))
            continue;
        if (!staffId.isEmpty() && tkField(takip, "takipPersonelId") != staffId)
            continue;
        current.append(takip);
    }
    // The comparison has to be a strict >, as std::stable_sort needs an ordering in which equal
    // moments do not precede each other. Follow-ups with the same time keep the order crmAll gave
    // them.
    std::stable_sort(current.begin(), current.end(), [](const Record &a, const Record &b) {
        return crmRecordTime(a) > crmRecordTime(b);
    });
    QList<QJsonObject> rows;
    for (const Record &takip : current)
        rows.append(tkTakipJson(context, takip));
    return tkPage(context, rows);
}

Reply takipEkle(const RequestContext &context)
{
    const QString customerId = context.param(QStringLiteral("userId"));
    const QString followerId =
        requireText(context.body, QStringLiteral("takipPersonelId"),
                    {.maxLength = textlimit::kName,
                     .refusal = QStringLiteral("Takip edecek personel seçilmedi.")});
    return crmChange(context, QStringLiteral("POST takip/ekle"), [&] {
        const Record customer = tkCustomer(context, customerId);
        const std::optional<Record> follower = crmGet(context, QStringLiteral("_User"), followerId);
        // The id comes from the body and can name any user, a customer included. An unfit one is a
        // 400, being a wrong value in the body, while an unknown customer in the path is a 404.
        if (!follower || !tkServes(*follower))
            throw Refusal(400, QStringLiteral("Takip edecek kişi bir personel değil."));
        // This keeps a customer to one open follow-up. Lookup and create sit in the same crmChange
        // call; moved out of it, the lookup could be stale by the time the record is created.
        if (tkCurrent(context, customerId))
            throw Refusal(409, QStringLiteral("Bu müşteri zaten takipte."));
        // The customer's branch is copied into the follow-up, and the reports filter on that copy.
        // A customer who moves later does not take existing follow-ups along.
        const QString branchId = tkField(customer, "branchId");
        Guard::requireBranch(context, branchId);
        const Record takip = context.store->create(context.accountNo, kTakipClass,
                                                   {{QStringLiteral("userId"), customerId},
                                                    {QStringLiteral("branchId"), branchId},
                                                    {QStringLiteral("takipPersonelId"), followerId},
                                                    {QStringLiteral("takipDurumu"), QString()},
                                                    {QStringLiteral("sonuc"), QString()}});
        return ok(tkTakipJson(context, takip));
    });
}

Reply takipIptal(const RequestContext &context)
{
    const QString customerId = context.param(QStringLiteral("userId"));
    return crmChange(context, QStringLiteral("DELETE takip/iptal"), [&] {
        tkCustomer(context, customerId);
        // The route names the customer, not the follow-up, so the open one is looked up. A second
        // release finds none and gets the 409, which keeps the first end time and the first caller
        // on the record.
        const std::optional<Record> takip = tkCurrent(context, customerId);
        if (!takip)
            throw Refusal(409, QStringLiteral("Bu müşteri takipte değil."));
        Guard::requireBranch(context, tkField(*takip, "branchId"));
        // The update gets a full copy of the stored fields with three keys set, so follower, state
        // and branch stay on the record for the outcome report. The non-empty "sonuc" is what
        // makes tkCurrent pass over it from now on.
        QJsonObject fields = takip->fields;
        fields.insert(QStringLiteral("sonuc"), QStringLiteral("iptal"));
        fields.insert(QStringLiteral("sonucTarihi"),
                      crmMomentText(QDateTime::currentDateTimeUtc()));
        fields.insert(QStringLiteral("iptalEdenId"), context.caller.objectId);
        context.store->update(context.accountNo, kTakipClass, takip->objectId, fields);
        return ok();
    });
}

Reply takipDetay(const RequestContext &context)
{
    const Record customer = tkCustomer(context, context.param(QStringLiteral("userId")));
    const std::optional<Record> takip = tkCurrent(context, customer.objectId);
    QJsonArray staff;
    // The candidates come from the customer's branch, not the caller's, and are listed whether or
    // not a follow-up exists, so they can be offered for a first follow.
    for (const Record &user : crmOwnerCandidates(context, tkField(customer, "branchId")))
        staff.append(crmPersonJson(user));
    // Without a current follow-up "takip" is an empty object and not null, so a client tells the
    // two cases apart by the missing "objectId".
    return ok({{QStringLiteral("takip"), takip ? tkTakipJson(context, *takip) : QJsonObject()},
               {QStringLiteral("temsilciler"), staff}});
}

Reply takipDurumuGuncelle(const RequestContext &context)
{
    const QString durumId = requireText(
        context.body, QStringLiteral("durumId"),
        {.maxLength = textlimit::kName, .refusal = QStringLiteral("Takip durumu seçilmedi.")});
    const QString takipId = context.param(QStringLiteral("id"));
    return crmChange(context, QStringLiteral("PATCH takip/takip-durumunu-guncelle"), [&] {
        const std::optional<Record> takip = crmGet(context, kTakipClass, takipId);
        if (!takip)
            throw Refusal(404, QStringLiteral("Takip bulunamadı."));
        // The id in the path may belong to an ended follow-up. Refusing it here keeps the state
        // under which it ended as it was.
        if (!tkField(*takip, "sonuc").isEmpty())
            throw Refusal(409, QStringLiteral("Bu müşteri takipte değil."));
        // The catalogue refuses to delete a state in use, and this is the other half of that rule:
        // an id that names no state is not written to a follow-up.
        if (!crmGet(context, kDurumClass, durumId))
            throw Refusal(404, QStringLiteral("Takip durumu bulunamadı."));
        Guard::requireBranch(context, tkField(*takip, "branchId"));
        QJsonObject fields = takip->fields;
        fields.insert(QStringLiteral("takipDurumId"), durumId);
        const std::optional<Record> saved =
            context.store->update(context.accountNo, kTakipClass, takipId, fields);
        return ok(tkTakipJson(context, saved.value_or(*takip)));
    });
}

// ---- outcomes -------------------------------------------------------------------------------

QDateTime tkOutcomeTime(const Record &takip)
{
    // The stored end time wins. Without a valid one, a numeric "sonucMinutesBeforeSeed" counts
    // back from createdAt: 90 becomes -90 * 60 = -5400 seconds, so a record created at 12:00 ended
    // at 10:30. With neither, the record's own time is used, so the reports still have a moment to
    // filter and sort by.
    const QDateTime stored = crmParseMoment(tkField(takip, "sonucTarihi"));
    if (stored.isValid())
        return stored;
    const QJsonValue age = takip.fields.value(QStringLiteral("sonucMinutesBeforeSeed"));
    if (age.isDouble())
        return takip.createdAt.addSecs(-qint64(age.toDouble()) * 60);
    return crmRecordTime(takip);
}

Reply tkOutcomes(const RequestContext &context, const QString &sonuc)
{
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    const QString staffId = crmQuery(context, "staffId");
    const QDateTime from = crmParseMoment(crmQuery(context, "startDate"));
    const QDateTime to = crmParseMoment(crmQuery(context, "endDate"));
    QList<std::pair<QDateTime, Record>> ended;
    for (const Record &takip : crmAll(context, kTakipClass, {{"sonuc", sonuc}})) {
        const QDateTime at = tkOutcomeTime(takip);
        // Both limits are inclusive: an outcome exactly at "startDate" or "endDate" stays. A limit
        // that did not parse to a valid moment is not applied, so each end of the period can be
        // open by itself.
        if (!tkInBranches(branches, tkField(takip, "branchId")) ||
            (!staffId.isEmpty() && tkField(takip, "takipPersonelId") != staffId) ||
            (from.isValid() && at < from) || (to.isValid() && at > to))
            continue;
        ended.append({at, takip});
    }
    std::stable_sort(ended.begin(), ended.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<QJsonObject> rows;
    for (const auto &[at, takip] : ended) {
        const QString customerId = tkField(takip, "userId");
        const QString staff = tkField(takip, "takipPersonelId");
        // Here "createdAt" is the time the follow-up ended, unlike in tkTakipJson, where the same
        // key holds the time of the record.
        QJsonObject row{{QStringLiteral("objectId"), takip.objectId},
                        {QStringLiteral("createdAt"), crmMomentText(at)},
                        {QStringLiteral("userId"), customerId},
                        {QStringLiteral("uname"), crmUserName(context, customerId)},
                        {QStringLiteral("staffId"), staff}};
        if (const std::optional<Record> person = crmGet(context, QStringLiteral("_User"), staff))
            row.insert(QStringLiteral("staff"), crmPersonJson(*person));
        const QString message = tkField(takip, "message");
        if (!message.isEmpty())
            row.insert(QStringLiteral("message"), message);
        rows.append(row);
    }
    return tkPage(context, rows);
}

Reply tkPool(const RequestContext &context)
{
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    QHash<QString, QString> branchNames;
    QList<QJsonObject> rows;
    for (const Record &entry : crmAll(context, kPoolClass)) {
        const QString branchId = tkField(entry, "branchId");
        if (!tkInBranches(branches, branchId))
            continue;
        const QString customerId = tkField(entry, "userId");
        const std::optional<Record> customer = crmGet(context, QStringLiteral("_User"), customerId);
        // An entry whose customer record can't be found has no name or phone to show, so the whole
        // entry is skipped.
        if (!customer)
            continue;
        QJsonObject row{
            {QStringLiteral("objectId"), entry.objectId},
            {QStringLiteral("userId"), customerId},
            {QStringLiteral("nameSurname"), tkField(*customer, "nameSurname")},
            {QStringLiteral("branchName"), tkBranchName(context, branchId, branchNames)},
            {QStringLiteral("segmentTipi"), entry.fields.value(QStringLiteral("segmentTipi"))}};
        const QString phone = tkField(*customer, "gsmNo");
        if (!phone.isEmpty())
            row.insert(QStringLiteral("gsmNo"), phone);
        // The representative is read from the object embedded in the customer, so the name is the
        // one saved there and is not looked up anew. A customer without one gives an empty object,
        // and both keys stay out of the row.
        const QJsonObject representative =
            customer->fields.value(QStringLiteral("temsilci")).toObject();
        if (!representative.isEmpty()) {
            row.insert(QStringLiteral("temsilciId"),
                       representative.value(QStringLiteral("objectId")));
            row.insert(QStringLiteral("temcilsiadi"),
                       representative.value(QStringLiteral("nameSurname")));
        }
        const QList<Record> packages =
            crmAll(context, QStringLiteral("GymUserPackets"), {{"userId", customerId}});
        // The test has to come first, since last() must not be called on an empty list. One
        // package fills the row, the last in the order crmAll returns them: with three packages,
        // the third.
        if (!packages.isEmpty()) {
            row.insert(QStringLiteral("paketAdi"), tkField(packages.last(), "packName"));
            const QString expiry = tkField(packages.last(), "expiryDate");
            if (!expiry.isEmpty())
                row.insert(QStringLiteral("expiryDate"), expiry);
        }
        // Pool entries and follow-ups are tied through the customer id alone. A customer who is
        // already followed stays in the pool, and "takipData" tells the client who follows.
        if (const std::optional<Record> takip = tkCurrent(context, customerId))
            row.insert(QStringLiteral("takipData"), tkTakipJson(context, *takip));
        rows.append(row);
    }
    return tkPage(context, rows);
}

// ---- wishes ---------------------------------------------------------------------------------

Reply dilekListe(const RequestContext &context)
{
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    QList<Record> wishes;
    for (const Record &wish : crmAll(context, kDilekClass)) {
        // Filtering on the wish's own branch comes before sorting and paging, so the pages are cut
        // from the visible wishes alone.
        if (tkInBranches(branches, tkField(wish, "branchId")))
            wishes.append(wish);
    }
    std::stable_sort(wishes.begin(), wishes.end(), [](const Record &a, const Record &b) {
        return crmRecordTime(a) > crmRecordTime(b);
    });
    QList<QJsonObject> rows;
    for (const Record &wish : wishes) {
        const QString customerId = tkField(wish, "userId");
        QJsonObject row{{QStringLiteral("objectId"), wish.objectId},
                        {QStringLiteral("createdAt"), crmMomentText(crmRecordTime(wish))},
                        {QStringLiteral("userId"), customerId}};
        const QString name = crmUserName(context, customerId);
        if (!name.isEmpty())
            row.insert(QStringLiteral("customername"), name);
        const QString message = tkField(wish, "message");
        if (!message.isEmpty())
            row.insert(QStringLiteral("message"), message);
        rows.append(row);
    }
    return tkPage(context, rows);
}

void registerCrmTakipRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString base = QStringLiteral("crm/takip/");
    routes.add("GET", base + QStringLiteral("liste"), takipListe, tkKey("takiptekiMusteriler"));
    routes.add("POST", base + QStringLiteral("ekle/:userId"), takipEkle, tkKey("takipEkleme"));
    routes.add("DELETE", base + QStringLiteral("iptal/:userId"), takipIptal, tkKey("takipIptal"));
    // The follow dialog reads the detail before a follow or a release.
    routes.add("GET", base + QStringLiteral("takip-detay/:userId"), takipDetay,
               Guard::anyPermission(kModule,
                                    {QStringLiteral("takipEkleme"), QStringLiteral("takipIptal")}));
    // This route takes the id of the follow-up itself, while ekle, iptal and takip-detay take the
    // customer's.
    routes.add("PATCH", base + QStringLiteral("takip-durumunu-guncelle/:id"), takipDurumuGuncelle,
               tkKey("takibinDurumunuGuncelle"));
    // The three outcome routes share tkOutcomes and differ in the "sonuc" they ask for and the key
    // that guards them. The text goes into the query's filter, so "iptal" has to stay the same as
    // what takipIptal stores.
    routes.add(
        "GET", base + QStringLiteral("kazanilan-musteriler"),
        [](const RequestContext &c) { return tkOutcomes(c, QStringLiteral("kazanildi")); },
        tkKey("kazanilanMusteriler"));
    routes.add(
        "GET", base + QStringLiteral("kaybedilen-musteriler"),
        [](const RequestContext &c) { return tkOutcomes(c, QStringLiteral("kaybedildi")); },
        tkKey("kaybedilenMusteriler"));
    routes.add(
        "GET", base + QStringLiteral("iptal-edilen-takipler"),
        [](const RequestContext &c) { return tkOutcomes(c, QStringLiteral("iptal")); },
        tkKey("birakilanTakipler"));
    routes.add("GET", base + QStringLiteral("hedef-musteri-havuzu"), tkPool,
               tkKey("musteriHavuzu"));
    routes.add("GET", QStringLiteral("crm/dilek-oneri/liste"), dilekListe, tkKey("dilekOneriler"));

    // The state catalogue: the editor lists it, and so does the followed customers' state dialog.
    registerCrud(
        routes,
        {.className = kDurumClass,
         .guards = {.list =
                        Guard::anyPermission(kModule, {QStringLiteral("takipDurumlari"),
                                                       QStringLiteral("takibinDurumunuGuncelle")}),
                    .get = tkKey("takipDurumlari"),
                    .create = tkKey("takipDurumOlustur"),
                    .update = tkKey("takipDurumGuncelle"),
                    .remove = tkKey("takipDurumSil")},
         .paths = {.list = base + QStringLiteral("takip-durumlari"),
                   .create = base + QStringLiteral("takip-durum-olustur"),
                   .update = base + QStringLiteral("takip-durum-guncelle/:id"),
                   .remove = base + QStringLiteral("takip-durum-sil/:id")},
         .hooks = {.notFound = QStringLiteral("Takip durumu bulunamadı."),
                   .read = crmNameReader(QStringLiteral("Takip durumunun adı boş olamaz.")),
                   .unique = {{.key = QStringLiteral("name"),
                               .refusal = QStringLiteral("Bu adla bir takip durumu zaten var."),
                               .folded = true}},
                   .inUse = {{.className = kTakipClass,
                              .key = QStringLiteral("takipDurumId"),
                              .refusal = QStringLiteral(
                                  "Bu durumda takip edilen müşteriler var; durum silinemez.")}},
                   .listAll = 1000}});
}

// Constructed during static initialization, this hands over the function's address; the routes are
// added when registerCrmTakipRoutes is called with a setup.
const RouteFile registered{"crm_takip", &registerCrmTakipRoutes};

} // namespace
} // namespace crm
} // namespace standin
