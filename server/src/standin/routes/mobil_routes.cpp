// Module paths "stravon-panel/mobile", "stravon-panel/duyuru" and "stravon-panel/slayt": what the
// members' mobile application offers and shows.
//
// - The app's feature switches are one "MobilAppConfig" record per club (objectId "appConfig"):
//   server key to boolean. "app-config" answers the keys the club has set (a null among them
//   as stored), "app-config-fields" every known key with its default, and
//   "app-config-update" changes exactly one known key to a boolean. "mobil-mobilAyarlar".
// - The members' announcements ("MobilDuyuru") and the start screen's slides ("MobilSlayt"),
//   apart from the platform's own announcements to staff ("SistemDuyuru"). Records keep the
//   keys the app reads: "title", "description", "unlimited", "startDate", "expiryDate",
//   "bannerImageUrl", "branchId" ("" for every branch), and for announcements
//   "closeButtonLabel", "clientView", "adminView", "isPrivate", for slides "row" and
//   "contentImageUrl". Texts and images are required, the end does not lie before the start,
//   and the branch rule holds on the branch a record leaves and the one it goes to (one of
//   every branch only for a caller of every branch). "mobil-userDuyuru", "mobil-userSlayt".

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"

#include <QDateTime>
#include <QJsonArray>

namespace standin {
namespace {

// Module half of the permissions guarding this file's routes; the other half is "mobilAyarlar" for
// the switches and ContentKind::code for announcements and slides.
const QString kModule = QStringLiteral("mobil");
const QString kConfigClass = QStringLiteral("MobilAppConfig");
// The fixed id is what keeps the switches to one record per account: every get, update and create
// below addresses the same id under the caller's accountNo.
const QString kConfigId = QStringLiteral("appConfig");

// The switches the app knows, with the value it uses while the club has set none.
const QList<QPair<QString, bool>> &configKeys()
{
    // Built once, on the first call, and handed out by reference afterwards. This table decides
    // both which keys an update may write and which stored keys are shown, so removing an entry
    // hides a club's stored value without deleting it.
    static const QList<QPair<QString, bool>> keys = {
        {QStringLiteral("a_appNasilYapilir"), false},
        {QStringLiteral("a_appOlcumSistemi"), true},
        {QStringLiteral("a_addOlcum"), true},
        {QStringLiteral("a_appSuTuketimi"), false},
        {QStringLiteral("a_appSlider"), true},
        {QStringLiteral("a_appChat"), false},
        {QStringLiteral("a_appPt"), true},
        {QStringLiteral("a_app_kod_olustur"), true},
        {QStringLiteral("a_app_salonYogunluk"), true},
        {QStringLiteral("a_app_antrenorler"), true},
        {QStringLiteral("a_rezervasyonlar"), true},
        {QStringLiteral("a_online_rezervasyon"), true},
        {QStringLiteral("a_app_otomatik_dolap"), true},
        {QStringLiteral("a_app_otomat"), true},
        {QStringLiteral("a_app_mobil_dondurma"), true},
        {QStringLiteral("a_app_hesap_hareketleri"), true},
        {QStringLiteral("a_app_hesap_bilgileri"), true},
        {QStringLiteral("a_sanal_cuzdan"), true},
        {QStringLiteral("a_bakiye_islemleri"), true},
        {QStringLiteral("a_hesap_extre"), true},
        {QStringLiteral("a_taksitler"), true},
        {QStringLiteral("a_taksit_odeme"), false},
        {QStringLiteral("a_online_register"), true},
        {QStringLiteral("a_online_pack_sale"), false},
        {QStringLiteral("a_online_pack_re_sale"), false},
        {QStringLiteral("a_online_balance"), false},
        {QStringLiteral("a_show_pack_price"), true},
        {QStringLiteral("a_app_appEgzersiz"), true},
        {QStringLiteral("a_app_egzersiz_sablonlari"), true},
        {QStringLiteral("a_app_appBeslenme"), true},
        {QStringLiteral("a_egzersiz_tab"), true},
        {QStringLiteral("a_beslenme_tab"), true},
        {QStringLiteral("a_custom_antreman_plan"), true},
        {QStringLiteral("a_app_appAbonelikPaketleri"), true},
        {QStringLiteral("a_abonelik_tab"), true},
        {QStringLiteral("a_app_dilek_oneri"), true},
        {QStringLiteral("a_mobil_market"), true},
        {QStringLiteral("a_tesis_ziyaretleri"), true},
        {QStringLiteral("a_sozlesemeler"), true},
        {QStringLiteral("a_club_bilgileri"), true},
        {QStringLiteral("a_antrenorler"), true},
        {QStringLiteral("a_studyolar"), true},
    };
    return keys;
}

// Exact, case-sensitive match over the table; the default beside each key plays no part.
bool knownKey(const QString &key)
{
    for (const auto &[known, fallback] : configKeys())
        if (known == key)
            return true;
    return false;
}

// Defaults are not filled in: a club without a record gets an empty object, and a client has to
// combine the answer with app-config-fields to know the effective value of an unset switch. Stored
// keys outside the table are left out.
Reply appConfig(const RequestContext &context)
{
    const std::optional<Record> stored =
        context.store->get(context.accountNo, kConfigClass, kConfigId);
    QJsonObject result;
    if (stored)
        for (auto it = stored->fields.begin(); it != stored->fields.end(); ++it)
            if (knownKey(it.key()))
                result.insert(it.key(), it.value());
    return ok(result);
}

// Takes nothing from the request, so the answer is the same for every club. For example, a_appChat
// is answered as type "boolean" with default false.
Reply appConfigFields(const RequestContext &)
{
    QJsonObject result;
    for (const auto &[key, fallback] : configKeys())
        result.insert(key, QJsonObject{{QStringLiteral("type"), QStringLiteral("boolean")},
                                       {QStringLiteral("default"), fallback}});
    return ok(result);
}

// Checks run from shape to key to value, and each refusal returns before the transaction is
// opened, so a refused request writes nothing.
Reply appConfigUpdate(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    // Has to come first: the lines below dereference body.begin(), which is only valid when the
    // object holds an entry. An empty body is refused here as well as one with two keys.
    if (body.size() != 1)
        return error(400, QStringLiteral("Bir seferde tek bir ayar güncellenebilir."));
    const QString key = body.begin().key();
    if (!knownKey(key))
        return error(400, QStringLiteral("Bilinmeyen mobil uygulama ayarı: %1").arg(key));
    // Strict on type: 1, "true" and null are all refused, so this route cannot return a switch to
    // its unset state.
    if (!body.begin().value().isBool())
        return error(400, QStringLiteral("Mobil uygulama ayarları yalnızca açık ya da kapalı "
                                         "olabilir."));
    // Opened before the lookup, so that the existence check and the write chosen from it fall
    // within the same transaction. The first switch a club sets creates the record, later ones
    // update it. The update is given just the one changed key, so the other switches survive only
    // as long as the store merges fields instead of replacing the record.
    WriteTransaction transaction(*context.store);
    if (context.store->get(context.accountNo, kConfigClass, kConfigId))
        context.store->update(context.accountNo, kConfigClass, kConfigId, body);
    else
        context.store->create(context.accountNo, kConfigClass, body, kConfigId);
    transaction.commit();
    // Echoes the changed pair, not the whole configuration.
    return ok(body);
}

// A moment of the display window: an ISO 8601 text; none when absent, null or empty.
std::optional<QDateTime> contentDate(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // Refuses by throwing, unlike the switch handlers that return an error reply, because the
    // return value here already stands for "a date" or "no date".
    if (!value.isString())
        throw Refusal(400, QStringLiteral("Tarihler metin olarak gönderilmelidir."));
    // Trimmed before the empty test, so a text of blanks counts as no date and is not refused as
    // unreadable.
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Also catches well-formed texts that name no real day, such as 30 February.
    if (!date.isValid())
        throw Refusal(400, QStringLiteral("Tarih okunamadı: %1").arg(text));
    return date;
}

// What an announcement and a slide differ in.
struct ContentKind
{
    QString className;
    // Path prefix of the kind's routes, with its trailing slash.
    QString base;
    QString code;
    QString notFound;
    QString titleMissing;
    QString textMissing;
    // Read only for slides; announcements leave it empty.
    QString imageMissing;
    // The request's key of the unlimited flag and of the cover image.
    QString unlimitedKey;
    QString bannerKey;
    // Chooses the branch in contentRead: content image and row for a slide, button label and view
    // flags for an announcement.
    bool slide = false;
};

// The fields of a create (stored null) or of an update (the keys sent, the others kept).
QJsonObject contentRead(const ContentKind &kind, const RequestContext &context,
                        const Record *stored)
{
    const QJsonObject &body = context.body;
    // Decides what an absent key means throughout: on create it is refused or given a default, on
    // update it is left out of the result so that the stored value stays.
    const bool creating = stored == nullptr;
    QJsonObject fields;
    // Reads the request key "from" and stores it as "to", since the two can differ: an
    // announcement's "bannerImage" becomes "bannerImageUrl". On create an absent key still reaches
    // requireText and gets its refusal; on update it is skipped, but a key that is sent passes the
    // same check as on create.
    const auto text = [&](const QString &from, const QString &to, const QString &refusal,
                          int maxLength) {
        if (!creating && !body.contains(from))
            return;
        fields.insert(to, requireText(body, from, {.maxLength = maxLength, .refusal = refusal}));
    };
    text(QStringLiteral("title"), QStringLiteral("title"), kind.titleMissing, 100);
    text(QStringLiteral("description"), QStringLiteral("description"), kind.textMissing, 500);
    text(kind.bannerKey, QStringLiteral("bannerImageUrl"),
         QStringLiteral("Kapak resmi adresi boş olamaz."), textlimit::kLine);
    if (kind.slide) {
        text(QStringLiteral("contentImageUrl"), QStringLiteral("contentImageUrl"),
             kind.imageMissing, textlimit::kLine);
        // Zero is a valid row, and a new slide sent without one gets 1. The upper bound also keeps
        // the conversion to double exact.
        if (const auto row = optionalInt(
                body, QStringLiteral("row"),
                {.min = 0,
                 .max = 1'000'000,
                 .refusal = QStringLiteral("Slayt sırası sıfır ya da daha büyük bir tam "
                                           "sayı olmalıdır.")}))
            fields.insert(QStringLiteral("row"), double(*row));
        else if (creating)
            fields.insert(QStringLiteral("row"), 1);
    } else {
        text(QStringLiteral("closeButtonLabel"), QStringLiteral("closeButtonLabel"),
             QStringLiteral("Onay butonu yazısı boş olamaz."), 50);
        // The defaults make a new announcement visible in both views and not private unless the
        // request says otherwise.
        if (creating) {
            fields.insert(QStringLiteral("clientView"),
                          optionalBool(body, QStringLiteral("clientView")).value_or(true));
            fields.insert(QStringLiteral("adminView"),
                          optionalBool(body, QStringLiteral("adminView")).value_or(true));
            fields.insert(QStringLiteral("isPrivate"),
                          optionalBool(body, QStringLiteral("isPrivate")).value_or(false));
        }
    }
    // The request key varies by kind ("unLimited" or "unlimited"), but the value is always stored
    // as "unlimited", the name the end-date rule below and contentCheck look up.
    if (const auto unlimited = optionalBool(body, kind.unlimitedKey,
                                            QStringLiteral("Süresiz gösterim açık ya da kapalı "
                                                           "olmalıdır.")))
        fields.insert(QStringLiteral("unlimited"), *unlimited);
    else if (creating)
        fields.insert(QStringLiteral("unlimited"), false);
    // On create this always runs, so a new record always carries a branchId. On update, leaving
    // "branch" out keeps the record where it is, while sending null or "" moves it to every
    // branch.
    if (body.contains(QStringLiteral("branch")) || creating) {
        const QJsonValue branch = body.value(QStringLiteral("branch"));
        // Other types must be refused before the conversion: toString() gives an empty text for a
        // number, so a branch sent as 5 would otherwise be stored as "", meaning every branch.
        if (!branch.isUndefined() && !branch.isNull() && !branch.isString())
            throw Refusal(400, QStringLiteral("Şube metin olarak gönderilmelidir."));
        fields.insert(QStringLiteral("branchId"), branch.toString().trimmed());
    }
    for (const QString &key : {QStringLiteral("startDate"), QStringLiteral("expiryDate")}) {
        // Absent and null differ here. A create without startDate starts now, in the server's
        // local time, whereas a startDate sent as null or blank is stored as null.
        if (!body.contains(key)) {
            if (creating && key == QLatin1String("startDate"))
                fields.insert(key, QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
            continue;
        }
        // The parsed date only validates the input and tells empty from set; what is stored is the
        // sender's own trimmed text, so its precision and any UTC offset are kept.
        const std::optional<QDateTime> date = contentDate(body, key);
        fields.insert(key, date ? body.value(key).toString().trimmed() : QJsonValue());
    }
    // An unlimited display has no end.
    if (fields.value(QStringLiteral("unlimited")).toBool())
        fields.insert(QStringLiteral("expiryDate"), QJsonValue());
    return fields;
}

// Judges the record as it will be after the write, not just the keys sent. An update carrying only
// expiryDate is thus compared with the stored startDate.
void contentCheck(const ContentKind &, const RequestContext &, const QJsonObject &values,
                  const Record *stored)
{
    const auto merged = [&](const QString &key) {
        // Tests for presence, not for a value, so a null sent to clear a date wins over the stored
        // date.
        if (values.contains(key))
            return values.value(key);
        return stored ? stored->fields.value(key) : QJsonValue();
    };
    // Leaves before the dates are looked at, because an unlimited display has no end to compare.
    if (merged(QStringLiteral("unlimited")).toBool())
        return;
    const QString start = merged(QStringLiteral("startDate")).toString();
    const QString end = merged(QStringLiteral("expiryDate")).toString();
    // A null or missing date reads as an empty text, and a window open on either side has nothing
    // to violate.
    if (start.isEmpty() || end.isEmpty())
        return;
    // Compared as moments, not as texts, because offsets may differ: 10:00+03:00 is 07:00 UTC and
    // so lies before 08:00Z, although its text sorts after it. Equal start and end are accepted.
    if (QDateTime::fromString(end, Qt::ISODateWithMs) <
        QDateTime::fromString(start, Qt::ISODateWithMs))
        throw Refusal(400, QStringLiteral("Bitiş zamanı başlama zamanından önce olamaz."));
}

void registerContent(RouteSetup &setup, const ContentKind &kind)
{
    // One permission covers both reading and writing, so whoever may see the list may also edit
    // it.
    const Guard editor = Guard::permission(kModule, kind.code);
    // The hooks capture the kind by value because the callers pass a temporary that is gone once
    // this function returns; a reference would dangle when a request arrives later. The branchKey
    // must stay the name contentRead stores, "branchId", not the request's "branch".
    registerCrud(
        setup.routes,
        {.className = kind.className,
         .guards = CrudGuards::readWrite(editor, editor),
         .paths = CrudPaths::settingsList(kind.base, QStringLiteral("liste")),
         .hooks = {
             .notFound = kind.notFound,
             .read = [kind](const RequestContext &context,
                            const Record *stored) { return contentRead(kind, context, stored); },
             .check = [kind](const RequestContext &context, const QJsonObject &values,
                             const Record *stored) { contentCheck(kind, context, values, stored); },
             .branchKey = QStringLiteral("branchId"),
             .order = crud::oldestFirst,
             .listAll = crud::kEveryRecord,
             .removed = crud::answerObjectId}});
}

void registerMobilRoutes(RouteSetup &setup)
{
    // Shared by the three switch routes, so reading the switches needs the same permission as
    // changing them.
    const Guard settings = Guard::permission(kModule, QStringLiteral("mobilAyarlar"));
    setup.routes.add("GET", QStringLiteral("stravon-panel/mobile/app-config"), appConfig, settings);
    setup.routes.add("GET", QStringLiteral("stravon-panel/mobile/app-config-fields"),
                     appConfigFields, settings);
    setup.routes.add("PATCH", QStringLiteral("stravon-panel/mobile/app-config-update"),
                     appConfigUpdate, settings);
    // Announcements use request keys that differ from the stored ones, "unLimited" and
    // "bannerImage"; contentRead maps them.
    registerContent(setup, {.className = QStringLiteral("MobilDuyuru"),
                            .base = QStringLiteral("stravon-panel/duyuru/"),
                            .code = QStringLiteral("userDuyuru"),
                            .notFound = QStringLiteral("Duyuru bulunamadı."),
                            .titleMissing = QStringLiteral("Duyuru başlığı boş olamaz."),
                            .textMissing = QStringLiteral("Duyuru yazısı boş olamaz."),
                            .imageMissing = {},
                            .unlimitedKey = QStringLiteral("unLimited"),
                            .bannerKey = QStringLiteral("bannerImage"),
                            .slide = false});
    // For slides the request keys and the stored names are the same, and imageMissing is filled
    // because the content image is required.
    registerContent(setup, {.className = QStringLiteral("MobilSlayt"),
                            .base = QStringLiteral("stravon-panel/slayt/"),
                            .code = QStringLiteral("userSlayt"),
                            .notFound = QStringLiteral("Slayt bulunamadı."),
                            .titleMissing = QStringLiteral("Slayt başlığı boş olamaz."),
                            .textMissing = QStringLiteral("Slayt içeriği boş olamaz."),
                            .imageMissing = QStringLiteral("Gövde resmi adresi boş olamaz."),
                            .unlimitedKey = QStringLiteral("unlimited"),
                            .bannerKey = QStringLiteral("bannerImageUrl"),
                            .slide = true});
}

// The function above has internal linkage, so this object is the only thing that hands it out.
// Being defined last, it is constructed after the constants at the top of the file, which the
// registration uses.
const RouteFile registered{"mobil", &registerMobilRoutes};

} // namespace
} // namespace standin
