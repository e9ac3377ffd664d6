/*
 * Builds the path, query or ordered JSON body of each calendar, trainer, room, category, service,
 * bonus, routine class and report operation, then hands the request to the inherited request
 * layer. Most calls pass through `core::checkedCall` with the shared `kTaveloChecks` and their own
 * log texts: two for failures and, on writes, a third for success. A few return the request
 * layer's task directly, so their callers must read the result themselves. The free functions at
 * the end turn replies into records and load the trainer and room lists together for one branch.
 */
#include "module/tavelo/api/tavelo_api.h"

#include "core/api/checked_call.h"
#include "core/api/wire_query.h"
#include "core/app_context.h"
#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "core/model/ordered_json.h"
#include "module/tavelo/model/seans_rules.h"
#include "module/tavelo/tavelo_constants.h"

#include <QLoggingCategory>
#include <QSettings>

// The category carried by `kTaveloChecks`, so the log lines of the checked calls can be filtered
// by this one name.
Q_LOGGING_CATEGORY(lcTavelo, "stravon.tavelo.api")

namespace tavelo {

namespace {

const QString kModule = QStringLiteral("tavelo");

// Missing and empty count as the same here. The text isn't trimmed, so a single space still counts
// as present.
bool present(const std::optional<QString> &value)
{
    return value && !value->isEmpty();
}

// "branch" only for a real branch: none, empty and the all-branches choice send nothing.
core::WireQuery branchQuery(const std::optional<QString> &branchId)
{
    // With "b1" the query is branch=b1; with no value, "" or "hepsi" it is empty. The comparison
    // is case-sensitive, so the choice must arrive in exactly this spelling.
    if (!present(branchId) || *branchId == QLatin1String("hepsi"))
        return {};
    return {{QStringLiteral("branch"), *branchId}};
}

// Leaves the key out altogether when there is no value, unlike the occurrence query of the
// sessions client, which keeps the key.
void addIfPresent(core::WireQuery &query, const QString &key, const std::optional<QString> &value)
{
    if (present(value))
        query.append({key, *value});
}

// Common to adding and updating a trainer's hours; the callers append their own keys afterwards.
// The end of the slot goes out under the expiryTime names, and the four texts are sent as given,
// with no padding or range check.
core::OrderedJsonObject hourBody(const QString &startHour, const QString &startMinute,
                                 const QString &endHour, const QString &endMinute)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("startTimeHour"), startHour);
    body.insert(QStringLiteral("startTimeMinute"), startMinute);
    body.insert(QStringLiteral("expiryTimeHour"), endHour);
    body.insert(QStringLiteral("expiryTimeMinute"), endMinute);
    return body;
}

// Used for the success log line, not for the request: "09", "30", "10", "15" gives "09:30 -
// 10:15". Parts are joined as given, so "9" and "5" would show as "9:5".
QString hourRange(const QString &startHour, const QString &startMinute, const QString &endHour,
                  const QString &endMinute)
{
    return startHour + QLatin1Char(':') + startMinute + QStringLiteral(" - ") + endHour +
           QLatin1Char(':') + endMinute;
}

core::OrderedJsonObject roomBody(const QString &odaAdi, const QString &branch, bool tekSeans)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("odaAdi"), odaAdi);
    body.insert(QStringLiteral("branch"), branch);
    // Sent as the number 1 or 0, not as a JSON boolean like the flags in the other bodies.
    body.insert(QStringLiteral("ayniAndaTekSeans"), tekSeans ? 1 : 0);
    return body;
}

core::OrderedJsonObject categoryBody(const QString &name, const QString &type, bool showOnline,
                                     const std::optional<QString> &branch)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), name);
    body.insert(QStringLiteral("type"), type);
    body.insert(QStringLiteral("showOnline"), showOnline);
    // A missing branch goes out as an empty string here, whereas `serviceBody` sends null for it.
    // Keep the two apart when sharing code between them.
    body.insert(QStringLiteral("branch"), branch.value_or(QString()));
    return body;
}

// Keeps "not set" distinct from zero: an empty optional becomes null, while 0 stays the number 0.
QJsonValue optionalInt(const std::optional<int> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// Used for both creating and updating a service, so an update sends this full set of keys and the
// caller must supply the unchanged values as well.
core::OrderedJsonObject serviceBody(const HizmetValues &v)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), v.name);
    // A default-constructed QJsonValue is null, so a missing branch is null, while an empty one
    // stays an empty string.
    body.insert(QStringLiteral("branch"), v.branch ? QJsonValue(*v.branch) : QJsonValue());
    body.insert(QStringLiteral("showOnline"), v.showOnline);
    body.insert(QStringLiteral("anlikTekSeans"), v.anlikTekSeans);
    body.insert(QStringLiteral("onlineMazeret"), v.onlineMazeret);
    body.insert(QStringLiteral("pesinDus"), v.pesinDus);
    body.insert(QStringLiteral("otomatikMazeret"), v.otomatikMazeret);
    body.insert(QStringLiteral("onlineBaslamaDk"), v.onlineBaslamaDk);
    body.insert(QStringLiteral("onlineBitisDk"), v.onlineBitisDk);
    // Both hour limits go through `optionalInt`, so an unset limit still has its key in the body,
    // with null.
    body.insert(QStringLiteral("mazeretSaat"), optionalInt(v.mazeretSaat));
    body.insert(QStringLiteral("ucretsizMazeretSaatLimit"),
                optionalInt(v.ucretsizMazeretSaatLimit));
    return body;
}

// Common to the three participant reports. A limit of 50 with a skip of 100 asks for limit=50 and
// skip=100. The dates are put in without a presence test; only the branch is left out when missing
// or empty.
core::WireQuery reportQuery(const ReportPage &page)
{
    core::WireQuery query{{QStringLiteral("limit"), QString::number(page.limit)},
                          {QStringLiteral("skip"), QString::number(page.skip)},
                          {QStringLiteral("startDate"), page.startDate},
                          {QStringLiteral("expiryDate"), page.expiryDate}};
    addIfPresent(query, QStringLiteral("branch"), page.branch);
    return query;
}

// A refusal logs the operation's two lines (never reply data) and is raised with its message.
const core::CallChecks kTaveloChecks{lcTavelo};

} // namespace

// ---------------------------------------------------------------------------------------------
// Session calendar, trainers, rooms and branches

QCoro::Task<core::RestResult> TaveloApi::getDersler(DerslerQuery query)
{
    // The six filters are independent: each one is added only when it has text, so a query with
    // none of them set sends no filter at all. The order of these calls is the order of the pairs
    // in the query.
    core::WireQuery wire;
    addIfPresent(wire, QStringLiteral("branch"), query.branch);
    addIfPresent(wire, QStringLiteral("coachId"), query.coachId);
    addIfPresent(wire, QStringLiteral("odaId"), query.odaId);
    addIfPresent(wire, QStringLiteral("startDate"), query.startDate);
    addIfPresent(wire, QStringLiteral("endDate"), query.endDate);
    addIfPresent(wire, QStringLiteral("gosterim"), query.gosterim);
    return core::checkedCall(
        kTaveloChecks, get(kModule, core::withQuery(QStringLiteral("takvim/seanslar"), wire)),
        {QStringLiteral("Dersler getirme hatası: "), QStringLiteral("Dersler API hatası: ")});
}

QCoro::Task<core::RestResult> TaveloApi::getAntrenorler(std::optional<QString> branchId)
{
    // Two log texts are enough for a read. Writes pass a third one, which names what was changed.
    return core::checkedCall(
        kTaveloChecks,
        get(kModule, core::withQuery(QStringLiteral("antrenorler"), branchQuery(branchId))),
        {QStringLiteral("Antrenör listesi getirme hatası: "),
         QStringLiteral("Antrenör listesi API hatası: ")});
}

QCoro::Task<core::RestResult> TaveloApi::getOdalar(std::optional<QString> branchId)
{
    // Filters by branch exactly as the trainer list does, through `branchQuery`, so one branch
    // choice can drive both lists.
    return core::checkedCall(
        kTaveloChecks,
        get(kModule, core::withQuery(QStringLiteral("oda/liste"), branchQuery(branchId))),
        {QStringLiteral("Oda listesi getirme hatası: "),
         QStringLiteral("Oda listesi API hatası: ")});
}

QCoro::Task<core::RestResult> TaveloApi::getSubeler()
{
    // The one call here that leaves the module path: it asks the "branch" module itself, with an
    // empty endpoint.
    return core::checkedCall(kTaveloChecks, get(QStringLiteral("branch"), QString()),
                             {QStringLiteral("Şube listesi getirme hatası: "),
                              QStringLiteral("Şube listesi API hatası: ")});
}

// ---------------------------------------------------------------------------------------------
// Trainers' weekly hours

QCoro::Task<core::RestResult> TaveloApi::getAntrenorSaatleri(QString coachId)
{
    // `core::withId` puts the id at the end of the path, which is why these endpoint texts end in
    // a slash.
    return core::checkedCall(
        kTaveloChecks,
        get(kModule, core::withId(QStringLiteral("antrenor-saatleri/liste/"), coachId)),
        {QStringLiteral("Antrenör saatleri getirme hatası: "),
         QStringLiteral("Antrenör saatleri API hatası: ")});
}

QCoro::Task<core::RestResult> TaveloApi::antrenorSaatiEkle(QString coachId, int dayNo,
                                                           QString startHour, QString startMinute,
                                                           QString endHour, QString endMinute)
{
    // The four time keys come first and dayNo follows; the update keeps the same order and adds
    // coachId last.
    core::OrderedJsonObject body = hourBody(startHour, startMinute, endHour, endMinute);
    body.insert(QStringLiteral("dayNo"), dayNo);
    // The trainer is named in the path here, so the body has no coachId.
    return core::checkedCall(
        kTaveloChecks,
        postOrdered(kModule, core::withId(QStringLiteral("antrenor-saatleri/ekle/"), coachId),
                    body),
        {QStringLiteral("Antrenör saati ekleme hatası: "),
         QStringLiteral("Antrenör saati ekleme API hatası: "),
         QStringLiteral("Antrenör saati başarıyla eklendi: ") +
             hourRange(startHour, startMinute, endHour, endMinute)});
}

QCoro::Task<core::RestResult> TaveloApi::antrenorSaatiGuncelle(QString slotId, QString coachId,
                                                               int dayNo, QString startHour,
                                                               QString startMinute, QString endHour,
                                                               QString endMinute)
{
    core::OrderedJsonObject body = hourBody(startHour, startMinute, endHour, endMinute);
    body.insert(QStringLiteral("dayNo"), dayNo);
    // The path of an update names the slot, not the trainer, so the trainer's id has to travel in
    // the body.
    body.insert(QStringLiteral("coachId"), coachId);
    return core::checkedCall(
        kTaveloChecks,
        patchOrdered(kModule, core::withId(QStringLiteral("antrenor-saatleri/guncelle/"), slotId),
                     body),
        {QStringLiteral("Antrenör saati güncelleme hatası: "),
         QStringLiteral("Antrenör saati güncelleme API hatası: "),
         QStringLiteral("Antrenör saati başarıyla güncellendi: ") +
             hourRange(startHour, startMinute, endHour, endMinute)});
}

QCoro::Task<core::RestResult> TaveloApi::antrenorSaatiSil(QString slotId)
{
    // Only the id is known at this point, so the success line shows the slot id instead of an hour
    // range.
    return core::checkedCall(
        kTaveloChecks, del(kModule, core::withId(QStringLiteral("antrenor-saatleri/sil/"), slotId)),
        {QStringLiteral("Antrenör saati silme hatası: "),
         QStringLiteral("Antrenör saati silme API hatası: "),
         QStringLiteral("Antrenör saati başarıyla silindi: ") + slotId});
}

// ---------------------------------------------------------------------------------------------
// Rooms

QCoro::Task<core::RestResult> TaveloApi::odaEkle(QString odaAdi, QString branch, bool tekSeans)
{
    // The branch is a plain string and is sent as given; the "hepsi" filter of `branchQuery`
    // applies to the lists, not to saving a room.
    return core::checkedCall(
        kTaveloChecks,
        postOrdered(kModule, QStringLiteral("oda/olustur"), roomBody(odaAdi, branch, tekSeans)),
        {QStringLiteral("Oda ekleme hatası: "), QStringLiteral("Oda ekleme API hatası: "),
         QStringLiteral("Oda başarıyla eklendi: ") + odaAdi});
}

QCoro::Task<core::RestResult> TaveloApi::odaGuncelle(QString odaId, QString odaAdi, QString branch,
                                                     bool tekSeans)
{
    // Sends the same three values as creating a room, so even a plain rename needs the current
    // branch and the current tekSeans flag.
    return core::checkedCall(
        kTaveloChecks,
        patchOrdered(kModule, core::withId(QStringLiteral("oda/guncelle/"), odaId),
                     roomBody(odaAdi, branch, tekSeans)),
        {QStringLiteral("Oda güncelleme hatası: "), QStringLiteral("Oda güncelleme API hatası: "),
         QStringLiteral("Oda başarıyla güncellendi: ") + odaAdi});
}

// ---------------------------------------------------------------------------------------------
// Service categories

QCoro::Task<core::RestResult> TaveloApi::getKategoriler()
{
    // Takes no branch and sends no filter.
    return core::checkedCall(kTaveloChecks, get(kModule, QStringLiteral("kategori/liste")),
                             {QStringLiteral("Kategori listesi getirme hatası: "),
                              QStringLiteral("Kategori listesi API hatası: ")});
}

QCoro::Task<core::RestResult> TaveloApi::kategoriEkle(QString name, QString type, bool showOnline,
                                                      std::optional<QString> branch)
{
    // Creation has no id to put in the path, so the endpoint is used whole and the success line
    // falls back on the name.
    return core::checkedCall(kTaveloChecks,
                             postOrdered(kModule, QStringLiteral("kategori/olustur"),
                                         categoryBody(name, type, showOnline, branch)),
                             {QStringLiteral("Kategori ekleme hatası: "),
                              QStringLiteral("Kategori ekleme API hatası: "),
                              QStringLiteral("Kategori başarıyla eklendi: ") + name});
}

QCoro::Task<core::RestResult> TaveloApi::kategoriGuncelle(QString kategoriId, QString name,
                                                          QString type, bool showOnline,
                                                          std::optional<QString> branch)
{
    // The id goes into the path and the full category body is sent again. Passing no branch here
    // writes an empty string to the body; it doesn't leave the branch out.
    return core::checkedCall(
        kTaveloChecks,
        patchOrdered(kModule, core::withId(QStringLiteral("kategori/guncelle/"), kategoriId),
                     categoryBody(name, type, showOnline, branch)),
        {QStringLiteral("Kategori güncelleme hatası: "),
         QStringLiteral("Kategori güncelleme API hatası: "),
         QStringLiteral("Kategori başarıyla güncellendi: ") + name});
}

QCoro::Task<core::RestResult> TaveloApi::kategoriSil(QString kategoriId)
{
    // Logs the id on success because the category's name isn't passed in.
    return core::checkedCall(
        kTaveloChecks, del(kModule, core::withId(QStringLiteral("kategori/sil/"), kategoriId)),
        {QStringLiteral("Kategori silme hatası: "), QStringLiteral("Kategori silme API hatası: "),
         QStringLiteral("Kategori başarıyla silindi: ") + kategoriId});
}

QCoro::Task<core::RestResult> TaveloApi::getTipeGoreKategoriler(QString tip,
                                                                std::optional<QString> branchId)
{
    // Both keys are listed whether or not a branch is given, unlike the lists that use
    // `branchQuery`. Passing "hepsi" would send it as it stands.
    const core::WireQuery query{{QStringLiteral("tip"), tip},
                                {QStringLiteral("branchId"), branchId}};
    // Returned without `core::checkedCall`: no log texts are attached, and the caller has to look
    // at the result to notice a refusal.
    return get(kModule, core::withQuery(QStringLiteral("kategori/tipe-gore-kategoriler"), query));
}

// ---------------------------------------------------------------------------------------------
// Services

QCoro::Task<core::RestResult> TaveloApi::getHizmetler(QString kategoriId)
{
    // The category is part of the path, so services are read one category at a time.
    return core::checkedCall(
        kTaveloChecks, get(kModule, core::withId(QStringLiteral("hizmet/liste/"), kategoriId)),
        {QStringLiteral("Hizmet listesi getirme hatası: "),
         QStringLiteral("Hizmet listesi API hatası: ")});
}

QCoro::Task<core::RestResult> TaveloApi::hizmetEkle(QString kategoriId, HizmetValues values)
{
    // The id in this path is the category the service is added to. In the update below, the id in
    // the same place is the service itself, and the category isn't sent.
    return core::checkedCall(
        kTaveloChecks,
        postOrdered(kModule, core::withId(QStringLiteral("hizmet/ekle/"), kategoriId),
                    serviceBody(values)),
        {QStringLiteral("Hizmet ekleme hatası: "), QStringLiteral("Hizmet ekleme API hatası: "),
         QStringLiteral("Hizmet başarıyla eklendi: ") + values.name});
}

QCoro::Task<core::RestResult> TaveloApi::hizmetGuncelle(QString hizmetId, HizmetValues values)
{
    // Sends the whole `serviceBody`, not just the changed values; an unset hour limit goes out as
    // null.
    return core::checkedCall(
        kTaveloChecks,
        patchOrdered(kModule, core::withId(QStringLiteral("hizmet/guncelle/"), hizmetId),
                     serviceBody(values)),
        {QStringLiteral("Hizmet güncelleme hatası: "),
         QStringLiteral("Hizmet güncelleme API hatası: "),
         QStringLiteral("Hizmet başarıyla güncellendi: ") + values.name});
}

QCoro::Task<core::RestResult> TaveloApi::hizmetSil(QString hizmetId)
{
    // A delete by path alone; the success line can only show the id.
    return core::checkedCall(
        kTaveloChecks, del(kModule, core::withId(QStringLiteral("hizmet/sil/"), hizmetId)),
        {QStringLiteral("Hizmet silme hatası: "), QStringLiteral("Hizmet silme API hatası: "),
         QStringLiteral("Hizmet başarıyla silindi: ") + hizmetId});
}

// ---------------------------------------------------------------------------------------------
// Package bonuses

QCoro::Task<core::RestResult> TaveloApi::getPrimListesi()
{
    // Reads the whole list in one call, with neither a filter nor paging.
    return core::checkedCall(kTaveloChecks, get(kModule, QStringLiteral("prim/liste")),
                             {QStringLiteral("Prim listesi getirme hatası: "),
                              QStringLiteral("Prim listesi API hatası: ")});
}

QCoro::Task<core::RestResult> TaveloApi::paketPrimGuncelle(QString paketId, QString type,
                                                           double value)
{
    // The two keys are sent together in each update, with value as a JSON number, so changing one
    // means passing the other again.
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("type"), type);
    body.insert(QStringLiteral("value"), value);
    return core::checkedCall(
        kTaveloChecks,
        patchOrdered(kModule, core::withId(QStringLiteral("prim/paket-prim-guncelle/"), paketId),
                     body),
        {QStringLiteral("Paket prim güncelleme hatası: "),
         QStringLiteral("Paket prim güncelleme API hatası: "),
         QStringLiteral("Paket prim başarıyla güncellendi: ") + paketId});
}

QCoro::Task<core::RestResult> TaveloApi::primIstisnaGuncelle(QJsonArray istisnaData,
                                                             QString paketId)
{
    core::OrderedJsonObject body;
    // The array is wrapped in an object under a single key and forwarded as received. The package
    // it belongs to is named only in the path.
    body.insert(QStringLiteral("istisnaData"), istisnaData);
    return core::checkedCall(
        kTaveloChecks,
        patchOrdered(kModule,
                     core::withId(QStringLiteral("prim/paket-prim-istisnalar-guncelle/"), paketId),
                     body),
        {QStringLiteral("Prim istisna güncelleme hatası: "),
         QStringLiteral("Prim istisna güncelleme API hatası: "),
         QStringLiteral("Prim istisna başarıyla güncellendi: ") + paketId});
}

QCoro::Task<core::RestResult> TaveloApi::antrenorPrimHesapla(QString coachId, QDateTime startDate,
                                                             QDateTime expiryDate)
{
    // Both ends of the range are turned into text by `isoLocal` before they enter the query.
    const core::WireQuery query{{QStringLiteral("startDate"), isoLocal(startDate)},
                                {QStringLiteral("expiryDate"), isoLocal(expiryDate)}};
    // The id must be joined before the query is added; the other way round it would end up behind
    // the query string instead of in the path.
    return core::checkedCall(
        kTaveloChecks,
        get(kModule,
            core::withQuery(core::withId(QStringLiteral("prim/hesapla/"), coachId), query)),
        {QStringLiteral("Antrenör prim hesaplama hatası: "),
         QStringLiteral("Antrenör prim hesaplama API hatası: ")});
}

// ---------------------------------------------------------------------------------------------
// Routine classes

QCoro::Task<core::RestResult> TaveloApi::getRutinDersler(std::optional<QString> branch,
                                                         std::optional<QString> coachId,
                                                         std::optional<QString> odaId)
{
    // Builds its filters like `getDersler`: a missing or empty value leaves its key out, and with
    // none set the request has no filter.
    core::WireQuery wire;
    addIfPresent(wire, QStringLiteral("branch"), branch);
    addIfPresent(wire, QStringLiteral("coachId"), coachId);
    addIfPresent(wire, QStringLiteral("odaId"), odaId);
    return core::checkedCall(kTaveloChecks,
                             get(kModule, core::withQuery(QStringLiteral("rutin/liste"), wire)),
                             {QStringLiteral("Rutin dersler getirme hatası: "),
                              QStringLiteral("Rutin dersler API hatası: ")});
}

QCoro::Task<core::RestResult> TaveloApi::getRutinDersDetay(QString dersId)
{
    // Not wrapped in `core::checkedCall`, so the result comes back as received and the caller
    // judges it.
    return get(kModule, core::withId(QStringLiteral("rutin/detay/"), dersId));
}

QCoro::Task<core::RestResult> TaveloApi::getRutinDersHazirla(QString branchId, QString coachId,
                                                             bool isPt)
{
    // The path takes the trainer first and the branch second, the reverse of the parameters:
    // branchId "b2" and coachId "c1" give rutin/hazirla/c1/b2. Both are QString, so a swap would
    // compile without a warning.
    const QString endpoint = core::withId(
        core::withId(QStringLiteral("rutin/hazirla/"), coachId) + QLatin1Char('/'), branchId);
    return core::checkedCall(
        kTaveloChecks,
        get(kModule,
            core::withQuery(endpoint, {{QStringLiteral("isPt"),
                                        isPt ? QStringLiteral("true") : QStringLiteral("false")}})),
        {QStringLiteral("Rutin ders hazırlama hatası: "),
         QStringLiteral("Rutin ders hazırlama API hatası: ")});
}

QCoro::Task<core::RestResult> TaveloApi::rutinDersOlustur(RutinDersForm form)
{
    // Builds the creation body in three runs: the form's main values, a block of fixed settings,
    // then the form's service, branch, limit, days and customer values. Most keys are written
    // without a check, so the form must be complete when it arrives.
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("title"), form.title);
    // A missing description, like a missing studio below, goes out as an empty string and not as
    // null.
    body.insert(QStringLiteral("description"), form.description.value_or(QString()));
    // Creation uses the names coach_id and studio_id, while `rutinDersGuncelle` uses coachId and
    // studioId. The two bodies can't share a builder without changing what is sent.
    body.insert(QStringLiteral("coach_id"), form.coachId);
    body.insert(QStringLiteral("studio_id"), form.studioId.value_or(QString()));
    body.insert(QStringLiteral("isPt"), form.isPt);
    body.insert(QStringLiteral("isFree"), form.isFree);
    // From here to mobilMazeretLimit the values are constants, the same for every class created
    // through this client. The form has no influence on them.
    body.insert(QStringLiteral("isOnline"), true);
    body.insert(QStringLiteral("useCreditNow"), true);
    body.insert(QStringLiteral("gelmeyenMazeretVarsaKullan"), true);
    body.insert(QStringLiteral("autoClosed"), true);
    body.insert(QStringLiteral("autoUseCredit"), true);
    body.insert(QStringLiteral("useCategoryPack"), false);
    body.insert(QStringLiteral("mobileJoin"), false);
    // The two clock bounds and the later mobilMazeretLimit are sent as empty strings, so their
    // keys are present without a value.
    body.insert(QStringLiteral("mobileJoinMinClock"), QString());
    body.insert(QStringLiteral("mobileJoinMaxClock"), QString());
    body.insert(QStringLiteral("mobilMazeret"), true);
    body.insert(QStringLiteral("mobilMazeretLimit"), QString());
    // Values from the form resume here.
    body.insert(QStringLiteral("hizmetId"), form.hizmetId);
    body.insert(QStringLiteral("randevuKategoriId"), form.randevuKategoriId);
    body.insert(QStringLiteral("branch"), form.branch);
    body.insert(QStringLiteral("userLimit"), form.userLimit);
    body.insert(QStringLiteral("rutinDays"), form.rutinDays);
    body.insert(QStringLiteral("customerId"), form.customerId);
    // The reply goes through the common check; the success line names the class by its title, as
    // no id is known before creation.
    return core::checkedCall(kTaveloChecks,
                             postOrdered(kModule, QStringLiteral("rutin/olustur"), body),
                             {QStringLiteral("Rutin ders oluşturma hatası: "),
                              QStringLiteral("Rutin ders oluşturma API hatası: "),
                              QStringLiteral("Rutin ders başarıyla oluşturuldu: ") + form.title});
}

QCoro::Task<core::RestResult> TaveloApi::rutinDersGuncellemeHazirla(QString dersId)
{
    // The preparing read for an edit, again without `core::checkedCall`. `rutinDersGuncelle` is
    // likewise unchecked, so the caller reads the outcome of both.
    return get(kModule, core::withId(QStringLiteral("rutin/duzenle-hazirla/"), dersId));
}

QCoro::Task<core::RestResult> TaveloApi::rutinDersGuncelle(QString dersId, RutinDersUpdate v)
{
    // Replaces the listed values as a set: each key is written whatever its content, onPause
    // included. Someone changing only the pause state still has to pass the title, trainer,
    // studio, service and limit. Days and hours aren't part of it; `rutinDersGunSaatGuncelle`
    // sends those.
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("title"), v.title);
    body.insert(QStringLiteral("description"), v.description);
    body.insert(QStringLiteral("coachId"), v.coachId);
    body.insert(QStringLiteral("studioId"), v.studioId);
    body.insert(QStringLiteral("isFree"), v.isFree);
    body.insert(QStringLiteral("hizmetId"), v.hizmetId);
    body.insert(QStringLiteral("userLimit"), v.userLimit);
    body.insert(QStringLiteral("onPause"), v.onPause);
    body.insert(QStringLiteral("kategoriId"), v.kategoriId);
    return patchOrdered(kModule, core::withId(QStringLiteral("rutin/guncelle/"), dersId), body);
}

QCoro::Task<core::RestResult>
TaveloApi::rutinDersGunSaatGuncelle(QString dersId, QString gunNo, QString startHour,
                                    QString startMinute, QString endHour, QString endMinute)
{
    // The keys here are startHour and endHour, not the startTimeHour and expiryTimeHour of
    // `hourBody`, so that helper can't be used. The day is a text too, where the trainers' hours
    // send dayNo as a number.
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("gunNo"), gunNo);
    body.insert(QStringLiteral("startHour"), startHour);
    body.insert(QStringLiteral("startMinute"), startMinute);
    body.insert(QStringLiteral("endHour"), endHour);
    body.insert(QStringLiteral("endMinute"), endMinute);
    return patchOrdered(kModule, core::withId(QStringLiteral("rutin/gun-saat-guncelle/"), dersId),
                        body);
}

QCoro::Task<core::RestResult> TaveloApi::rutinDersTipGuncelle(QString dersId, QString categoryId,
                                                              QString hizmetId, bool isPt)
{
    // Category, service and the isPt flag are changed in one request so that they reach the server
    // together. Note that the category's key is categoryId here and kategoriId in
    // `rutinDersGuncelle`.
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("categoryId"), categoryId);
    body.insert(QStringLiteral("hizmetId"), hizmetId);
    body.insert(QStringLiteral("isPt"), isPt);
    return core::checkedCall(
        kTaveloChecks,
        patchOrdered(kModule, core::withId(QStringLiteral("rutin/tip-guncelle/"), dersId), body),
        {QStringLiteral("Rutin ders tip güncelleme hatası: "),
         QStringLiteral("Rutin ders tip güncelleme API hatası: "),
         QStringLiteral("Rutin ders tipi başarıyla güncellendi: ") + dersId});
}

QCoro::Task<core::RestResult> TaveloApi::rutinDersIptal(QString dersId)
{
    // Cancelling is sent as a delete request with the class id in the path.
    return core::checkedCall(kTaveloChecks,
                             del(kModule, core::withId(QStringLiteral("rutin/iptal/"), dersId)),
                             {QStringLiteral("Rutin ders iptal hatası: "),
                              QStringLiteral("Rutin ders iptal API hatası: "),
                              QStringLiteral("Rutin ders başarıyla iptal edildi: ") + dersId});
}

QCoro::Task<core::RestResult> TaveloApi::rutinDersKatilimciEkle(QString dersId, QString customerId,
                                                                std::optional<QString> startDate)
{
    core::OrderedJsonObject body;
    // The key is always in the body; without a date its value is null.
    body.insert(QStringLiteral("startDate"), startDate ? QJsonValue(*startDate) : QJsonValue());
    // Both ids are path segments, class first: "d1" and "c7" give rutin/katilimci-ekle/d1/c7. The
    // slash between them is added by hand because `core::withId` is given a path that already ends
    // in one.
    const QString endpoint = core::withId(
        core::withId(QStringLiteral("rutin/katilimci-ekle/"), dersId) + QLatin1Char('/'),
        customerId);
    // The success line names the class, not the customer.
    return core::checkedCall(
        kTaveloChecks, postOrdered(kModule, endpoint, body),
        {QStringLiteral("Katılımcı ekleme hatası: "),
         QStringLiteral("Katılımcı ekleme API hatası: "),
         QStringLiteral("Rutin derse katılımcı başarıyla eklendi: ") + dersId});
}

QCoro::Task<core::RestResult> TaveloApi::rutinDersKatilimciSil(QString dersId, QString customerId)
{
    // Same path order as adding, class and then customer. No start date is involved, so a delete
    // without a body is enough.
    const QString endpoint = core::withId(
        core::withId(QStringLiteral("rutin/katilimci-sil/"), dersId) + QLatin1Char('/'),
        customerId);
    return core::checkedCall(
        kTaveloChecks, del(kModule, endpoint),
        {QStringLiteral("Katılımcı silme hatası: "), QStringLiteral("Katılımcı silme API hatası: "),
         QStringLiteral("Rutin dersten katılımcı başarıyla silindi: ") + dersId});
}

// ---------------------------------------------------------------------------------------------
// Participant reports

QCoro::Task<core::RestResult> TaveloApi::getDemoKatilimciRaporu(ReportPage page)
{
    // The page's limit and skip are passed on as they are; asking for the next page is up to the
    // caller, who raises skip and calls again.
    return core::checkedCall(
        kTaveloChecks,
        get(kModule,
            core::withQuery(QStringLiteral("report/demo-katilimcilar"), reportQuery(page))),
        {QStringLiteral("Demo Katılımcılar Raporu Çekilirken hata: "),
         QStringLiteral("Demo Katılımcılar Raporu API Hatası: ")});
}

QCoro::Task<core::RestResult> TaveloApi::getYokSayilanKullanicilarRaporu(ReportPage page)
{
    // Differs from the demo report only in the endpoint and the log texts; the paging, dates and
    // branch come from the same `reportQuery`.
    return core::checkedCall(
        kTaveloChecks,
        get(kModule,
            core::withQuery(QStringLiteral("report/yok-sayilan-katilimcilar"), reportQuery(page))),
        {QStringLiteral("Yok Sayılan Kullanıcılar Raporu Çekilirken hata: "),
         QStringLiteral("Yok Sayılan Kullanıcılar Raporu API Hatası: ")});
}

QCoro::Task<core::RestResult> TaveloApi::getAntrenorSeansKatilimciRaporu(QString dokumId,
                                                                         ReportPage page)
{
    // Kept in a variable because both ways out need it: the refusal below and the checked request.
    const core::CallLines log{QStringLiteral("Rapor Çekilirken  hata: "),
                              QStringLiteral("Rapor Çekilirken Api Hatası: ")};
    // Without a report id there is no path to ask for, so the call ends here through
    // `core::notSent` with a translated message. The check has to stay before the endpoint is
    // built.
    if (core::idMissing(dokumId))
        return core::notSent(
            kTaveloChecks, log,
            core::Lang::txt(QStringLiteral("seans_katilimci_dokumu_ayarlanmamis")));
    const QString endpoint =
        core::withId(QStringLiteral("report/antrenor-seans-katilimci-dokumu/"), dokumId);
    // Once the id is known, this report is paged and filtered like the other two.
    return core::checkedCall(kTaveloChecks,
                             get(kModule, core::withQuery(endpoint, reportQuery(page))), log);
}

// Looks up the id in the stored preferences first and in the environment second, trimming spaces
// either way, so " 7 " becomes "7".
QString seansKatilimciDokumuId()
{
    const QString key(kDokumIdPreference);
    QSettings &preferences = core::AppContext::instance().preferences();
    // Tests whether the key exists, not whether it has text. A stored blank value therefore wins
    // and gives an empty id, without a look at the environment.
    if (preferences.contains(key))
        return preferences.value(key).toString().trimmed();
    // An unset variable reads as an empty string, so the result is then empty too and callers must
    // expect that.
    return qEnvironmentVariable(kDokumIdEnvironment).trimmed();
}

// Gives callers one list whichever of the two fields of the result holds the records.
QList<core::ServerRecord> recordsOf(const core::RestResult &result)
{
    QList<core::ServerRecord> list = result.items;
    // The raw results are only a fallback: if items has even one record, they aren't read, so the
    // two are never merged and nothing is counted twice.
    if (list.isEmpty()) {
        for (const QJsonValue &value : result.results) {
            // Entries that aren't objects are skipped without notice, so the list can be shorter
            // than results: an object, a null and a text give one record.
            if (value.isObject())
                list.append(core::ServerRecord::fromJson(value.toObject()));
        }
    }
    return list;
}

// Fills in only the calls that are still empty; a function the caller has already set is kept. The
// parameters are references, so the caller's own variables are changed.
void defaultListCalls(TaveloApi &api, BranchListCall &trainers, BranchListCall &rooms)
{
    // The lambda holds `api` by reference. The object must outlive both stored functions and the
    // tasks they start.
    if (!trainers)
        trainers = [&api](std::optional<QString> branch) {
            return api.getAntrenorler(std::move(branch));
        };
    if (!rooms)
        rooms = [&api](std::optional<QString> branch) { return api.getOdalar(std::move(branch)); };
}

// Loads both lists for one branch and returns them with a single failure text and a flag for being
// up to date. This is a coroutine that keeps `requests` as a reference across its waits, so that
// object must live until the task ends. The two functions must not be empty; `defaultListCalls`
// can fill them beforehand.
QCoro::Task<TrainersAndRooms>
loadTrainersAndRooms(QObject *owner, const core::LatestRequest &requests, quint64 request,
                     BranchListCall trainers, BranchListCall rooms, std::optional<QString> branch)
{
    // Both tasks are created before the first wait. QCoro tasks start running when they are
    // created, so the two requests are under way together; awaiting the first before creating the
    // second would make them run one after the other.
    QCoro::Task<core::CallOutcome> trainerCall = core::awaitLatestCall(
        owner, requests, request, [trainers, branch] { return trainers(branch); });
    // Uses the same request number as the trainer call, so both are measured against the same
    // latest request.
    QCoro::Task<core::CallOutcome> roomCall =
        core::awaitLatestCall(owner, requests, request, [rooms, branch] { return rooms(branch); });
    // The order of waiting doesn't decide which reply may arrive first; it only means that both
    // outcomes are in hand before anything is filled in.
    const core::CallOutcome trainerOutcome = co_await std::move(trainerCall);
    const core::CallOutcome roomOutcome = co_await std::move(roomCall);
    // The flag only reports: the lists and the failure text below are filled whatever it says. The
    // caller has to check `latest` before showing any of them.
    TrainersAndRooms lists;
    // Another branch's lists, answered late, are dropped.
    lists.latest = trainerOutcome.latest && roomOutcome.latest;
    // The two outcomes are judged separately, so one failure doesn't discard the other list. If
    // trainers load and rooms fail, trainers are filled, rooms stay empty and the failure text is
    // that of the rooms.
    if (trainerOutcome.ok())
        lists.trainers = recordsOf(trainerOutcome.result);
    else
        lists.failure = trainerOutcome.failureText();
    // When both fail, the trainers' text is kept and the rooms' text is dropped, because only one
    // message is returned.
    if (roomOutcome.ok())
        lists.rooms = recordsOf(roomOutcome.result);
    else if (!lists.failure)
        lists.failure = roomOutcome.failureText();
    co_return lists;
}

} // namespace tavelo
