/*
 * Builds the requests for vending machines, their shelves and product groups, and brings the
 * replies into the shape each caller needs. OtomatApi sends REST calls and mostly hands back the
 * RestResult untouched, so its callers check success themselves. OtomatProvider mostly flattens
 * structs into text maps for named cloud functions and raises a failure that has a message as
 * ApiException. OtomatProductGroupApi passes its REST calls through a shared check that also gets
 * the log texts. An id that becomes part of a REST path is tested first, and a missing one ends
 * the call before a request is made.
 */
#include "module/otomat/api/otomat_api.h"

#include "core/api/checked_call.h"
#include "core/api/wire_query.h"
#include "core/i18n/lang.h"
#include "module/otomat/otomat_constants.h"

#include <QJsonDocument>
#include <QLoggingCategory>

// Only the product-group checks further down use this category; the other two classes do not log
// through it here.
Q_LOGGING_CATEGORY(lcOtomatGrup, "stravon.otomat.grup")

namespace otomat {

namespace {

// Base path of the REST calls below; getSubeler is the one that goes to a different base.
QString panel()
{
    return QString(kPanelPath);
}

// Looked up in the catalogue on each call instead of being kept in a static, so the text is not
// frozen at the first lookup.
QString failedText()
{
    return core::Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
}

// The answer for a missing id, made without any request. It is a coroutine only so that callers
// which are plain functions can return it as the same Task type as a real request.
QCoro::Task<core::RestResult> refusedWithoutId()
{
    co_return core::RestResult::failure(failedText());
}

// For the cloud functions, whose parameters are a map of plain strings: an invalid moment cannot
// be left out there, so it becomes an empty text. isoOrBare is the counterpart for REST queries.
QString isoOrNothing(const QDateTime &moment)
{
    return moment.isValid() ? moment.toString(Qt::ISODateWithMs) : QString();
}

// An unset moment and a set but invalid one both end as nullopt, so the query builder sees a
// single form of "no date". No time zone conversion happens: the text is in the moment's own time
// spec.
std::optional<QString> isoOrBare(const std::optional<QDateTime> &moment)
{
    if (!moment || !moment->isValid())
        return std::nullopt;
    return moment->toString(Qt::ISODateWithMs);
}

// Cloud-function parameters are text, so a bool travels as "1" or "0". The REST bodies do not use
// this; they carry real JSON booleans.
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// A body with a single field. The value keeps its JSON type: a bool stays true or false, while a
// QString such as "5" goes out as a string and not as a number.
core::OrderedJsonObject one(const QString &key, const QJsonValue &value)
{
    core::OrderedJsonObject body;
    body.insert(key, value);
    return body;
}

// Takes the task by value so that it lives in this coroutine's frame until the reply is there.
// Success is not looked at: a caller cannot tell a failed call from its list, and no exception
// carries the message.
QCoro::Task<QList<core::ServerRecord>> itemsOf(QCoro::Task<core::RestResult> task)
{
    const core::RestResult result = co_await std::move(task);
    co_return result.items;
}

//! The reply's "results"; its message as an exception; an empty list without one.
QCoro::Task<QJsonArray> resultsOf(QCoro::Task<core::RestResult> task)
{
    const core::RestResult result = co_await std::move(task);
    if (result.success)
        co_return result.results;
    // Only a failure with a message is raised. One without a message falls through to the empty
    // array, which looks the same to the caller as a success with no results.
    if (result.message)
        throw core::ApiException(*result.message);
    co_return QJsonArray();
}

//! The text to show of a refused function: the request layer keeps the server's answer as it
//! came, which is the error envelope; its "error" is the server's own sentence.
QString serverText(const QString &answer)
{
    // Text that is not JSON parses to a null document, whose object is empty, so the lookup below
    // finds nothing and the answer is shown as it came.
    const QJsonObject envelope = QJsonDocument::fromJson(answer.toUtf8()).object();
    const QJsonValue text = envelope.value(QStringLiteral("error"));
    // With {"error":"Stok yok"} the result is Stok yok. With an empty "error", or one that is a
    // number or an object, the whole answer is returned, so the user never gets a blank message
    // because of the envelope.
    return text.isString() && !text.toString().isEmpty() ? text.toString() : answer;
}

} // namespace

// ---- OtomatApi
// -----------------------------------------------------------------------------------

QCoro::Task<core::RestResult> OtomatApi::rafStokKontrolDurumGuncelle(QString rafId, bool status)
{
    // The id is the last part of the path, so without it the request would address no particular
    // shelf. The same guard opens each method here that puts an id in its path.
    if (core::idMissing(rafId))
        return refusedWithoutId();
    return patchOrdered(panel(), core::withId(QStringLiteral("raf-stok-kontrol-guncelle/"), rafId),
                        one(QStringLiteral("status"), status));
}

QCoro::Task<core::RestResult> OtomatApi::rafDurumGuncelle(QString rafId, bool status)
{
    if (core::idMissing(rafId))
        return refusedWithoutId();
    return patchOrdered(panel(), core::withId(QStringLiteral("raf-durum-guncelle/"), rafId),
                        one(QStringLiteral("status"), status));
}

// The shelf id is sent twice, in the path and as "rafId" in the body. Direction and amount are
// forwarded as the caller's text, without being parsed or range-checked here.
QCoro::Task<core::RestResult> OtomatApi::rafUrunYukleCikar(QString rafId, QString yon,
                                                           QString productId, QString adet,
                                                           QString description)
{
    if (core::idMissing(rafId))
        return refusedWithoutId();
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("rafId"), rafId);
    body.insert(QStringLiteral("yon"), yon);
    body.insert(QStringLiteral("productId"), productId);
    body.insert(QStringLiteral("adet"), adet);
    // The method has no parameter for this field, so the key is always present with an empty text.
    body.insert(QStringLiteral("tarih"), QString());
    body.insert(QStringLiteral("description"), description);
    return postOrdered(panel(), core::withId(QStringLiteral("raf-urun-yukle-cikar/"), rafId),
                       std::move(body));
}

// The limit stays text up to the wire: "5" is sent as the JSON string "5". Any check that it is a
// number belongs to the caller.
QCoro::Task<core::RestResult> OtomatApi::rafKritikStokGuncelle(QString rafId, QString limit)
{
    if (core::idMissing(rafId))
        return refusedWithoutId();
    return patchOrdered(panel(), core::withId(QStringLiteral("raf-kritik-stok-guncelle/"), rafId),
                        one(QStringLiteral("limit"), limit));
}

QCoro::Task<core::RestResult> OtomatApi::rafKapasiteGuncelle(QString rafId, QString kapasite)
{
    if (core::idMissing(rafId))
        return refusedWithoutId();
    return patchOrdered(panel(), core::withId(QStringLiteral("raf-kapasite-guncelle/"), rafId),
                        one(QStringLiteral("kapasite"), kapasite));
}

// The price is neither parsed nor reformatted, so the decimal separator reaches the server just as
// the caller wrote it.
QCoro::Task<core::RestResult> OtomatApi::rafFiyatDegistir(QString rafId, QString fiyat)
{
    if (core::idMissing(rafId))
        return refusedWithoutId();
    return patchOrdered(panel(), core::withId(QStringLiteral("raf-fiyat-degistir/"), rafId),
                        one(QStringLiteral("fiyat"), fiyat));
}

// Sends only the switch; the price itself is set by rafFiyatDegistir, so changing both takes two
// calls.
QCoro::Task<core::RestResult> OtomatApi::fiyatDurumGuncelle(QString rafId, bool useRafPrice)
{
    if (core::idMissing(rafId))
        return refusedWithoutId();
    return patchOrdered(panel(), core::withId(QStringLiteral("raf-fiyat-durum-degistir/"), rafId),
                        one(QStringLiteral("useRafPrice"), useRafPrice));
}

// Only the shelf id is tested, because the product id travels in the body. Emptying a shelf has
// its own call, rafUrunTemizle.
QCoro::Task<core::RestResult> OtomatApi::rafUrunGuncelle(QString rafId, QString productId)
{
    if (core::idMissing(rafId))
        return refusedWithoutId();
    return patchOrdered(panel(), core::withId(QStringLiteral("raf-urun-degistir/"), rafId),
                        one(QStringLiteral("productId"), productId));
}

QCoro::Task<core::RestResult> OtomatApi::rafUrunTemizle(QString rafId)
{
    if (core::idMissing(rafId))
        return refusedWithoutId();
    return del(panel(), core::withId(QStringLiteral("raf-urun-temizle/"), rafId));
}

// The search text is handed over even when it is empty, unlike in
// OtomatProductGroupApi::getAllProducts, which then leaves the key out.
QCoro::Task<core::RestResult> OtomatApi::searchProduct(QString str)
{
    return get(panel(),
               core::withQuery(QStringLiteral("urun-arama"), {{QStringLiteral("str"), str}}));
}

QCoro::Task<QList<core::ServerRecord>> OtomatApi::getProductFromGroupId(QString groupId)
{
    // The refusal goes through itemsOf as well, so a missing group id gives the caller a list and
    // no exception; the failure text is dropped on the way.
    if (core::idMissing(groupId))
        return itemsOf(refusedWithoutId());
    return itemsOf(get(panel(), core::withId(QStringLiteral("kategori-urunleri/"), groupId)));
}

QCoro::Task<QList<core::ServerRecord>> OtomatApi::getProductGroups()
{
    return itemsOf(get(panel(), QStringLiteral("urun-kategori-listesi")));
}

// The machine id is an optional filter in the query and not part of the path, so there is no
// missing-id guard: nullopt is a valid argument. Paging is by count, for example limit 50 and skip
// 100 for the third page of 50.
QCoro::Task<core::RestResult> OtomatApi::otomatRaflariReport(std::optional<QString> otomatId,
                                                             int limit, int skip)
{
    return get(panel(), core::withQuery(QStringLiteral("otomat-raflari-report"),
                                        {{QStringLiteral("otomatId"), otomatId},
                                         {QStringLiteral("limit"), QString::number(limit)},
                                         {QStringLiteral("skip"), QString::number(skip)}}));
}

QCoro::Task<core::RestResult> OtomatApi::otomatRaflari(QString otomatId)
{
    if (core::idMissing(otomatId))
        return refusedWithoutId();
    return get(panel(), core::withId(QStringLiteral("otomat-raflari/"), otomatId));
}

QCoro::Task<core::RestResult> OtomatApi::getAllDevice()
{
    return get(panel(), QStringLiteral("otomatlar"));
}

// The log is paged with limit and skip and can be bounded by two moments. Each bound is optional
// by itself, and an invalid date counts as not given.
QCoro::Task<core::RestResult> OtomatApi::otomatLog(int limit, int skip,
                                                   std::optional<QDateTime> startDate,
                                                   std::optional<QDateTime> expiryDate)
{
    // "deviceId" is always passed without a value, since this method offers no way to choose a
    // device.
    return get(panel(), core::withQuery(QStringLiteral("log"),
                                        {{QStringLiteral("limit"), QString::number(limit)},
                                         {QStringLiteral("skip"), QString::number(skip)},
                                         {QStringLiteral("deviceId"), std::nullopt},
                                         {QStringLiteral("startDate"), isoOrBare(startDate)},
                                         {QStringLiteral("expiryDate"), isoOrBare(expiryDate)}}));
}

QCoro::Task<core::RestResult> OtomatApi::otomatDepoGuncellemeHazirla(QString otomatId)
{
    if (core::idMissing(otomatId))
        return refusedWithoutId();
    return get(panel(), core::withId(QStringLiteral("depo-guncelleme-hazirla/"), otomatId));
}

// The machine is named in the path and the depot in the body, so only the machine id is tested
// before sending.
QCoro::Task<core::RestResult> OtomatApi::otomatDepoGuncelle(QString otomatId, QString depoId)
{
    if (core::idMissing(otomatId))
        return refusedWithoutId();
    return patchOrdered(panel(), core::withId(QStringLiteral("depo-guncelle/"), otomatId),
                        one(QStringLiteral("depoId"), depoId));
}

QCoro::Task<core::RestResult> OtomatApi::homePage()
{
    return get(panel(), QStringLiteral("otomat-home-page"));
}

// Both ids are body fields and the path is fixed, so neither is tested here; the caller has to
// supply them.
QCoro::Task<core::RestResult> OtomatApi::mdbOturumBaslat(QString userId, QString deviceId)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("userId"), userId);
    body.insert(QStringLiteral("deviceId"), deviceId);
    return postOrdered(panel(), QStringLiteral("mdb-oturum-baslat"), std::move(body));
}

// Kept apart from the sending so that the body depends on the command alone. "isTest" is fixed to
// the text "0"; a command has no influence on it.
core::OrderedJsonObject OtomatApi::komutBody(const KomutGonder &command)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("deviceId"), command.deviceId);
    body.insert(QStringLiteral("motorId"), command.motorId);
    body.insert(QStringLiteral("extra"), command.extra);
    body.insert(QStringLiteral("userId"), command.userId);
    body.insert(QStringLiteral("isTest"), QStringLiteral("0"));
    body.insert(QStringLiteral("isV1"), command.isV1);
    return body;
}

// Deliberately no coroutine: the key is swapped, the request made and the key restored in one run
// without a suspension, so no other call on this object can pick up the command's key. If the
// object holds key A and K is passed, this request carries K and the next one A again. The
// parameter hides the method of the same name, hence the explicit this.
QCoro::Task<core::RestResult> OtomatApi::komutGonder(KomutGonder command, QString idempotencyKey)
{
    // The request takes the key when it is made, so this object's own key is back at once.
    const std::optional<QString> own = this->idempotencyKey();
    setIdempotencyKey(std::move(idempotencyKey));
    // Must stay between the two setIdempotencyKey calls. Made earlier, the request would carry the
    // object's own key instead of the command's.
    QCoro::Task<core::RestResult> sent =
        postOrdered(panel(), QStringLiteral("komut-gonder"), komutBody(command));
    setIdempotencyKey(own);
    return sent;
}

QCoro::Task<core::RestResult> OtomatApi::v1ToV3Hazirla()
{
    return get(panel(), QStringLiteral("v1-to-v3-hazirla"));
}

QCoro::Task<core::RestResult> OtomatApi::v1ToV3(QString oldDeviceId)
{
    return postOrdered(panel(), QStringLiteral("v1-to-v3"),
                       one(QStringLiteral("oldDeviceId"), oldDeviceId));
}

// ---- OtomatProvider
// ------------------------------------------------------------------------------

QMap<QString, QString> OtomatProvider::rafParams(const RafTanim &shelf,
                                                 const std::optional<QString> &id)
{
    QMap<QString, QString> params{{QStringLiteral("motorAdi"), shelf.motorAdi},
                                  {QStringLiteral("motor"), shelf.motor},
                                  {QStringLiteral("motorKod"), shelf.motorKod},
                                  {QStringLiteral("raf"), shelf.raf},
                                  {QStringLiteral("needExtra"), flag(shelf.needExtra)},
                                  {QStringLiteral("otomatId"), shelf.otomatId},
                                  {QStringLiteral("updateKod"), shelf.updateKod}};
    // The "id" key is what tells an edit from a new shelf, since both use the same cloud function.
    // It must be absent for a new one, so it is not sent as an empty value.
    if (id)
        params.insert(QStringLiteral("id"), *id);
    return params;
}

QMap<QString, QString> OtomatProvider::otomatParams(const OtomatTanim &machine)
{
    return {{QStringLiteral("name"), machine.name},
            {QStringLiteral("token"), machine.token},
            {QStringLiteral("modelCode"), machine.modelCode},
            {QStringLiteral("protokol"), machine.protokol},
            {QStringLiteral("branch"), machine.branch},
            {QStringLiteral("carpan"), machine.carpan},
            {QStringLiteral("bakiyeTuru"), machine.bakiyeTuru},
            {QStringLiteral("updateKod"), machine.updateKod}};
}

// The filter shared by the stock summary and the sales list; satisParams extends it, so a key
// added here reaches both functions.
QMap<QString, QString> OtomatProvider::stokParams(const SatisSorgu &query)
{
    // A map of strings cannot hold a list, so the product ids are packed as compact JSON text: the
    // ids 12 and 15 become ["12","15"], and no ids become []. A branch that is not set goes as an
    // empty text.
    return {{QStringLiteral("startDate"), isoOrNothing(query.startDate)},
            {QStringLiteral("expiryDate"), isoOrNothing(query.expiryDate)},
            {QStringLiteral("urunIdList"),
             QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(query.urunIdList))
                                   .toJson(QJsonDocument::Compact))},
            {QStringLiteral("branch"), query.branch.value_or(QString())}};
}

// Starts from the stock filter and adds staff, order and paging. The numbers are turned into text
// because the map holds only strings.
QMap<QString, QString> OtomatProvider::satisParams(const SatisSorgu &query)
{
    QMap<QString, QString> params = stokParams(query);
    params.insert(QStringLiteral("staffId"), query.staffId);
    params.insert(QStringLiteral("orderBy"),
                  query.ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    params.insert(QStringLiteral("skip"), QString::number(query.skip));
    params.insert(QStringLiteral("limit"), QString::number(query.limit));
    params.insert(QStringLiteral("otomatId"), QString());
    return params;
}

// Sorts a reply into three cases: a success gives its result, a failure with an error throws the
// server's sentence, and a failure without one gives `nothing`, which the caller chooses to fit
// the type it expects.
QJsonValue OtomatProvider::outcome(const core::CloudFunctionResponse &response,
                                   const QJsonValue &nothing)
{
    if (response.success)
        return response.result;
    if (response.error)
        throw core::ApiException(serverText(response.error->message));
    return nothing;
}

QCoro::Task<QJsonValue> OtomatProvider::call(QString name, QMap<QString, QString> params,
                                             QJsonValue nothing)
{
    // The function object is a local of the coroutine, so it stays alive while the reply is
    // awaited. Name and parameters are taken by value for the same reason: the caller's
    // temporaries are gone by then.
    core::MicroCloudFunction function(std::move(name));
    const core::CloudFunctionResponse response = co_await function.execute(std::move(params));
    co_return outcome(response, nothing);
}

// Serves both adding and editing: without `rafId` the parameters carry no "id". An optional that
// holds an empty string still counts as given and sends the key.
QCoro::Task<QJsonValue> OtomatProvider::rafKaydetGuncelle(RafTanim shelf,
                                                          std::optional<QString> rafId)
{
    return call(QStringLiteral("rafEkleDuzenle"), rafParams(shelf, rafId));
}

QCoro::Task<QJsonValue> OtomatProvider::rafSil(QString rafId, QString updateKod)
{
    return call(QStringLiteral("rafSil"),
                {{QStringLiteral("id"), rafId}, {QStringLiteral("updateKod"), updateKod}});
}

// Shares its name with OtomatApi::rafDurumGuncelle but not its contract: here the flag is
// "disable" and goes as "1" or "0", there it is "status" and goes as a JSON boolean. Do not pass
// the value of one to the other unexamined.
QCoro::Task<QJsonValue> OtomatProvider::rafDurumGuncelle(QString rafId, bool disable)
{
    return call(QStringLiteral("rafDurumGuncelle"),
                {{QStringLiteral("id"), rafId}, {QStringLiteral("disable"), flag(disable)}});
}

QCoro::Task<QJsonValue> OtomatProvider::otomatSil(QString otomatId, QString updateKod)
{
    return call(QStringLiteral("otomat-sil"),
                {{QStringLiteral("id"), otomatId}, {QStringLiteral("updateKod"), updateKod}});
}

// The same fields as for a new machine plus the "id". A failure that brings no error gives an
// empty array.
QCoro::Task<QJsonValue> OtomatProvider::otomatGuncelle(QString otomatId, OtomatTanim machine)
{
    QMap<QString, QString> params = otomatParams(machine);
    params.insert(QStringLiteral("id"), otomatId);
    return call(QStringLiteral("otomat-guncelle"), std::move(params), QJsonArray());
}

QCoro::Task<QJsonValue> OtomatProvider::otomatEkle(OtomatTanim machine)
{
    return call(QStringLiteral("otomat-ekle"), otomatParams(machine), QJsonArray());
}

QCoro::Task<QJsonValue> OtomatProvider::otomatSatislari(SatisSorgu query)
{
    return call(QStringLiteral("otomatSatislari"), satisParams(query));
}

// Asks the same function with the same parameters as otomatSatislari, but gets the reply in
// compact form through the report layer. A failure without a message is not raised: the caller
// receives the reply and has to check its success.
QCoro::Task<report::CompactReply> OtomatProvider::otomatSatislariAkisi(SatisSorgu query)
{
    // Declared in the coroutine so that it outlives the await below.
    report::ReportApi api;
    report::CompactReply reply = co_await api.streamFunction(
        QStringLiteral("otomatSatislari"), core::MicroCloudFunction::bodyOf(satisParams(query)));
    // As `outcome`: a failure with a message raises it.
    if (!reply.result.success && reply.result.message)
        throw core::ApiException(serverText(*reply.result.message));
    co_return reply;
}

QCoro::Task<QJsonValue> OtomatProvider::otomatStokOzet(SatisSorgu query)
{
    return call(QStringLiteral("otomatStokOzet"), stokParams(query));
}

// Reads the same address as OtomatApi::otomatRaflari but unwraps the reply to its "results" array.
// A missing id takes the same way as a refused request, through resultsOf, so callers have one
// kind of failure to handle.
QCoro::Task<QJsonArray> OtomatProvider::getOtomatRaflari(QString otomatId)
{
    core::ApiRequest request;
    if (core::idMissing(otomatId))
        return resultsOf(refusedWithoutId());
    return resultsOf(
        request.get(panel(), core::withId(QStringLiteral("otomat-raflari/"), otomatId)));
}

QCoro::Task<QJsonArray> OtomatProvider::getAllDevice()
{
    core::ApiRequest request;
    return resultsOf(request.get(panel(), QStringLiteral("otomatlar")));
}

// Uses itemsOf, so in contrast to the two methods above a refusal is not thrown but ends in the
// returned list.
QCoro::Task<QList<core::ServerRecord>> OtomatProvider::getProductGroups()
{
    core::ApiRequest request;
    return itemsOf(request.get(panel(), QStringLiteral("urun-kategori-listesi")));
}

// ---- OtomatProductGroupApi
// -----------------------------------------------------------------------

namespace {

//! A product-group call: a refusal writes its failure line and its exception line and throws
//! the message ("islem_basarisiz_oldu" from the catalogue when the server gave none).
const core::CallChecks kProductGroupChecks{lcOtomatGrup};

} // namespace

// The two texts are the log prefixes for a refusal and for an exception. The calls below that
// change data add a third one, the success line; the reading calls have none.
QCoro::Task<core::RestResult> OtomatProductGroupApi::getProductGroups()
{
    return core::checkedCall(kProductGroupChecks,
                             get(panel(), QStringLiteral("urun-kategori-listesi")),
                             {QStringLiteral("Ürün grup listesi getirme hatası: "),
                              QStringLiteral("Ürün grup listesi API hatası: ")});
}

// The branch base path is the whole address here, so no sub-path is given.
QCoro::Task<core::RestResult> OtomatProductGroupApi::getSubeler()
{
    return core::checkedCall(kProductGroupChecks, get(QString(kBranchPath), QString()),
                             {QStringLiteral("Şube listesi getirme hatası: "),
                              QStringLiteral("Şube listesi API hatası: ")});
}

QCoro::Task<core::RestResult> OtomatProductGroupApi::getProductsFromGroup(QString groupId)
{
    // Built before the id test because both ways out need the texts: a call that is not sent is
    // reported with the same lines as one the server refused.
    const core::CallLines lines{QStringLiteral("Grup ürünleri getirme hatası: "),
                                QStringLiteral("Grup ürünleri API hatası: ")};
    if (core::idMissing(groupId))
        return core::notSent(kProductGroupChecks, lines);
    return core::checkedCall(
        kProductGroupChecks,
        get(panel(), core::withId(QStringLiteral("kategori-urunleri/"), groupId)), lines);
}

QCoro::Task<core::RestResult> OtomatProductGroupApi::getAllProducts(std::optional<QString> str)
{
    core::WireQuery query;
    // Unset and empty both mean no filter, and the "str" key is then left out of the query
    // altogether.
    if (str && !str->isEmpty())
        query.append({QStringLiteral("str"), *str});
    return core::checkedCall(kProductGroupChecks,
                             get(panel(), core::withQuery(QStringLiteral("urun-arama"), query)),
                             {QStringLiteral("Ürün listesi getirme hatası: "),
                              QStringLiteral("Ürün listesi API hatası: ")});
}

// The name is used twice, as a body field and at the end of the success line, so the log shows
// which group was added.
QCoro::Task<core::RestResult> OtomatProductGroupApi::productGroupEkle(QString name, QString branch)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), name);
    // No branch goes as null: the group belongs to every branch.
    body.insert(QStringLiteral("branch"), branch.isEmpty() ? QJsonValue() : QJsonValue(branch));
    return core::checkedCall(
        kProductGroupChecks,
        postOrdered(panel(), QStringLiteral("urun-kategori-ekle"), std::move(body)),
        {QStringLiteral("Ürün grubu ekleme hatası: "),
         QStringLiteral("Ürün grubu ekleme API hatası: "),
         QStringLiteral("Ürün grubu başarıyla eklendi: ") + name});
}

// Name and branch are both sent on every update, so a caller changing only the name must pass the
// current branch too; an empty one is sent as null.
QCoro::Task<core::RestResult>
OtomatProductGroupApi::productGroupGuncelle(QString groupId, QString name, QString branch)
{
    const core::CallLines lines{QStringLiteral("Ürün grubu güncelleme hatası: "),
                                QStringLiteral("Ürün grubu güncelleme API hatası: "),
                                QStringLiteral("Ürün grubu başarıyla güncellendi: ") + name};
    if (core::idMissing(groupId))
        return core::notSent(kProductGroupChecks, lines);
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), name);
    // No branch goes as null: the group belongs to every branch.
    body.insert(QStringLiteral("branch"), branch.isEmpty() ? QJsonValue() : QJsonValue(branch));
    return core::checkedCall(
        kProductGroupChecks,
        patchOrdered(panel(), core::withId(QStringLiteral("urun-kategori-guncelle/"), groupId),
                     std::move(body)),
        lines);
}

QCoro::Task<core::RestResult> OtomatProductGroupApi::productGroupUrunEkle(QString groupId,
                                                                          QString productId)
{
    const core::CallLines lines{QStringLiteral("Ürün gruba ekleme hatası: "),
                                QStringLiteral("Ürün gruba ekleme API hatası: "),
                                QStringLiteral("Ürün gruba başarıyla eklendi")};
    if (core::idMissing(groupId))
        return core::notSent(kProductGroupChecks, lines);
    // The group is part of the path and the product goes in the body, which is why only the group
    // id is tested above. Removal below differs in this.
    return core::checkedCall(
        kProductGroupChecks,
        postOrdered(panel(), core::withId(QStringLiteral("kategori-urun-ekle/"), groupId),
                    one(QStringLiteral("productId"), productId)),
        lines);
}

QCoro::Task<core::RestResult> OtomatProductGroupApi::productGroupUrunCikar(QString groupId,
                                                                           QString productId)
{
    const core::CallLines lines{QStringLiteral("Ürün gruptan çıkarma hatası: "),
                                QStringLiteral("Ürün gruptan çıkarma API hatası: "),
                                QStringLiteral("Ürün gruptan başarıyla çıkarıldı")};
    // Both ids are path segments here, so the lack of either one stops the call.
    if (core::idMissing(groupId) || core::idMissing(productId))
        return core::notSent(kProductGroupChecks, lines);
    // The path is built from the inside out, first the group, then a slash, then the product:
    // group 7 and product 12 give kategori-urun-cikart/7/12. Swapping the two ids would still make
    // a well-formed path, but for a different pair.
    return core::checkedCall(
        kProductGroupChecks,
        del(panel(),
            core::withId(core::withId(QStringLiteral("kategori-urun-cikart/"), groupId) + u'/',
                         productId)),
        lines);
}

} // namespace otomat
