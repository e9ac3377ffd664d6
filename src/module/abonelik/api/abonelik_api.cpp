/*
 * Sends the membership module's requests and hands each answer back as a RestResult task. A
 * typical method checks the identifiers that go into the path, has a wire:: function build the
 * query or body, starts the request through the inherited get, postOrdered, patchOrdered or del,
 * and wraps it in guardedCall, which turns exceptions into failure results. Methods that skip
 * guardedCall let an exception of the request reach the caller's co_await. Refusals made here look
 * like any other failure result, but nothing is sent or logged for them. The methods themselves
 * are not coroutines: they only assemble a task and return it.
 */
#include "module/abonelik/api/abonelik_api.h"

#include "module/abonelik/model/catalogue_texts.h"

#include <QLoggingCategory>

// Logging filter rules address this file's messages by this category string.
Q_LOGGING_CATEGORY(lcAbonelikApi, "stravon.abonelik.api")

namespace abonelik {

namespace {

// Failure text for callers: it says that no request was sent because the record number is empty.
const QString kApiEmptyId = QStringLiteral("Kayıt numarası boş olduğu için istek gönderilmedi.");

// An identifier in a path must be there: an empty one would address another endpoint.
bool apiIdMissing(const QString &id)
{
    // Blank counts as missing, so "  " is refused just like "". The trimmed copy serves the test
    // only: an id such as " 42" passes and travels on with its space.
    return id.trimmed().isEmpty();
}

QCoro::Task<core::RestResult> apiRefused(QString message)
{
    // The message is taken by value so that it lives in the coroutine's frame; a reference could
    // dangle before the task is awaited. Being a task, a refusal fits wherever a request would.
    co_return core::RestResult::failure(std::move(message));
}

QCoro::Task<core::RestResult> apiRefusedEmptyId()
{
    return apiRefused(kApiEmptyId);
}

QString apiOp(const char *name)
{
    // The name ends up only in the log line of a failed call, so renaming one does not affect any
    // request.
    return QString::fromLatin1(name);
}

// Outside the coroutine: the logging macro's local types must not end up in a public frame.
void apiLogGuardError(const QString &operation, const QString &error)
{
    // noquote keeps QString from being printed in quotes with escapes. A line reads, for example:
    // AbonelikApi.getUserPackets error: unknown error.
    qCWarning(lcAbonelikApi).noquote()
        << QStringLiteral("AbonelikApi.") + operation + QStringLiteral(" error: ") + error;
}

} // namespace

// Covers only what the pending task throws. The arguments are evaluated before this function is
// entered, so an exception from a wire:: function that builds a body or query is not caught here.
// Both parameters are by value because the coroutine outlives the call that made it.
QCoro::Task<core::RestResult> guardedCall(QString operation, QCoro::Task<core::RestResult> pending)
{
    // Filled by whichever handler runs, so that logging and the failure result are written once,
    // after the handlers.
    QString error;
    try {
        // An exception stored in the task is rethrown at this co_await, which is why it has to
        // stand inside the try. A failure result that arrives without an exception passes through
        // unchanged and is not logged here.
        co_return co_await std::move(pending);
    } catch (const core::ApiException &exception) {
        // This handler stays first: were the type also a std::exception, the next handler would
        // otherwise take it and lose message().
        error = exception.message();
    } catch (const std::exception &exception) {
        error = QString::fromUtf8(exception.what());
    } catch (...) {
        // Catches whatever is not an exception class known above, so the awaiting caller still
        // gets a failure result with some text.
        error = QStringLiteral("unknown error");
    }
    apiLogGuardError(operation, error);
    // The caller receives the same text that was logged, without the operation name.
    co_return core::RestResult::failure(error);
}

QCoro::Task<core::RestResult> AbonelikApi::getWith(const QString &module, QString endpoint,
                                                   const WireQuery &query)
{
    // The request layer sorts a QJsonObject's keys and writes "key=" for null, so the ordered
    // query travels in the endpoint; the request layer's own query stays empty.
    const QString encoded = abonelik::encodeQuery(query);
    // Without parameters the endpoint stays as it is, with no trailing question mark. With an
    // encoded query of "a=1", "home-page" becomes "home-page?a=1".
    if (!encoded.isEmpty())
        endpoint += u'?' + encoded;
    // The query has been read completely before the task is returned, which is what lets callers
    // pass a temporary. Turning this function into a coroutine would leave that reference
    // dangling.
    return get(module, std::move(endpoint));
}

// ---------------------------------------------------------------------------------------------
// Package catalogue

QCoro::Task<core::RestResult> AbonelikApi::sistemPaketHazirla()
{
    return guardedCall(apiOp("sistemPaketHazirla"),
                       get(path::sistem, QStringLiteral("paket-hazirla")));
}

QCoro::Task<core::RestResult> AbonelikApi::sistemPaketGuncelleHazirla(QString packageId)
{
    // The check comes before the endpoint is put together, so an empty id never reaches
    // endpointWithIds. The other methods with an id in the path follow the same order.
    if (apiIdMissing(packageId))
        return apiRefusedEmptyId();
    return guardedCall(
        apiOp("sistemPaketGuncelleHazirla"),
        get(path::sistem, endpointWithIds(QStringLiteral("paket-guncelle-hazirla"), {packageId})));
}

QCoro::Task<core::RestResult> AbonelikApi::sistemPaketOlustur(core::OrderedJsonObject body)
{
    // The body goes out as the caller built it, in its key order; nothing in it is checked here.
    return guardedCall(apiOp("sistemPaketOlustur"),
                       postOrdered(path::sistem, QStringLiteral("paket-olustur"), std::move(body)));
}

QCoro::Task<core::RestResult> AbonelikApi::sistemPaketGuncelle(QString packageId,
                                                               core::OrderedJsonObject body)
{
    if (apiIdMissing(packageId))
        return apiRefusedEmptyId();
    return guardedCall(apiOp("sistemPaketGuncelle"),
                       patchOrdered(path::sistem,
                                    endpointWithIds(QStringLiteral("paket-guncelle"), {packageId}),
                                    std::move(body)));
}

QCoro::Task<core::RestResult> AbonelikApi::getSystemAbonelikPaketleri(CatalogueQuery query)
{
    // Same query builder as the list of deleted packages below: the two calls differ in their
    // endpoint and in the guard, so a change to wire::catalogueQuery affects both.
    return guardedCall(apiOp("getSystemAbonelikPaketleri"),
                       getWith(path::sistem, QStringLiteral("abonelik-paketleri-listesi"),
                               wire::catalogueQuery(query)));
}

QCoro::Task<core::RestResult> AbonelikApi::getSystemSilinmisAbonelikPaketleri(CatalogueQuery query)
{
    // Returned without guardedCall, so the caller has to handle an exception of the request
    // itself.
    return getWith(path::sistem, QStringLiteral("silinmis-abonelik-paketleri-listesi"),
                   wire::catalogueQuery(query));
}

QCoro::Task<core::RestResult> AbonelikApi::paketiGeriGetir(QString packageId)
{
    // This id travels in the body and not in the path, yet an empty one is refused all the same.
    // The request is not guarded.
    if (apiIdMissing(packageId))
        return apiRefusedEmptyId();
    return postOrdered(path::sistem, QStringLiteral("silinen-paketi-geri-getir"),
                       wire::restoreBody(packageId));
}

QCoro::Task<core::RestResult> AbonelikApi::sistemPaketSatisaDurumGuncelle(QString packageId,
                                                                          bool status)
{
    if (apiIdMissing(packageId))
        return apiRefusedEmptyId();
    // The wanted state is sent as such, true or false; this method does not read or flip the
    // current one.
    return guardedCall(apiOp("sistemPaketSatisaDurumGuncelle"),
                       patchOrdered(path::sistem,
                                    endpointWithIds(QStringLiteral("satisa-ac-kapat"), {packageId}),
                                    wire::saleStatusBody(status)));
}

QCoro::Task<core::RestResult> AbonelikApi::sistemPaketFiyatGuncelle(QString packageId,
                                                                    core::Money price, QString tax)
{
    if (apiIdMissing(packageId))
        return apiRefusedEmptyId();
    // Takes a price that is already a Money value; the overload below is for typed text and ends
    // up here. Exceptions reach the caller.
    return patchOrdered(path::sistem,
                        endpointWithIds(QStringLiteral("paket-fiyat-guncelle"), {packageId}),
                        wire::priceUpdateBody(price, tax));
}

QCoro::Task<core::RestResult> AbonelikApi::sistemPaketFiyatGuncelle(QString packageId,
                                                                    QString typedPrice, QString tax)
{
    // Reading the text yields either a price or the reason for refusing it, and that reason
    // becomes the failure message without a request being sent.
    const katalog::PriceReading reading = katalog::readPrice(typedPrice);
    if (!reading.price)
        return apiRefused(reading.refusal);
    // The id is checked only now, in the other overload. With both a bad price and an empty id,
    // the caller therefore sees the price's refusal. The Money argument is what selects that
    // overload and keeps this call from recursing.
    return sistemPaketFiyatGuncelle(std::move(packageId), *reading.price, std::move(tax));
}

// ---------------------------------------------------------------------------------------------
// Packages on offer and the sale

QCoro::Task<core::RestResult> AbonelikApi::getAbonelikPaketleri()
{
    // The endpoint has the same name as in getSystemAbonelikPaketleri but sits under path::abone,
    // and its query is fixed: the caller cannot filter the offer.
    return guardedCall(
        apiOp("getAbonelikPaketleri"),
        getWith(path::abone, QStringLiteral("abonelik-paketleri-listesi"), wire::saleOfferQuery()));
}

QCoro::Task<core::RestResult>
AbonelikApi::yeniPaketSatisHazirla(QString packetId, std::optional<QString> branch,
                                   std::optional<QString> targetUserId)
{
    // The package id goes into the query, so the rule for ids in a path does not apply. The
    // optional values are passed on unopened; wire::salePrepareQuery decides how an absent one is
    // written.
    return guardedCall(apiOp("yeniPaketSatisHazirla"),
                       getWith(path::abone, QStringLiteral("yeni-abonelik-hazirla"),
                               wire::salePrepareQuery(packetId, branch, targetUserId)));
}

QCoro::Task<core::RestResult> AbonelikApi::profilPaketEkle(PackageSale sale, QString userId)
{
    // Only the buyer's id is tested, because it is part of the path. The sale itself goes into the
    // body unread.
    if (apiIdMissing(userId))
        return apiRefusedEmptyId();
    return guardedCall(apiOp("profilPaketEkle"),
                       postOrdered(path::abone,
                                   endpointWithIds(QStringLiteral("abone-paket-ekle"), {userId}),
                                   wire::saleBody(sale)));
}

QCoro::Task<core::RestResult> AbonelikApi::profilPaketYukselt(PackageUpgrade upgrade)
{
    // Everything about the upgrade is in the body, so there is no path id to test.
    return guardedCall(
        apiOp("profilPaketYukselt"),
        postOrdered(path::abone, QStringLiteral("paket-yukselt"), wire::upgradeBody(upgrade)));
}

// ---------------------------------------------------------------------------------------------
// A member's packages

QCoro::Task<core::RestResult> AbonelikApi::getUserPackets(QString userId)
{
    if (apiIdMissing(userId))
        return apiRefusedEmptyId();
    // Takes the member's id, whereas the calls that follow take the id of one package the member
    // holds. Both are plain QStrings, so the compiler will not notice a mix-up.
    return guardedCall(
        apiOp("getUserPackets"),
        get(path::abone, endpointWithIds(QStringLiteral("get-user-packets"), {userId})));
}

QCoro::Task<core::RestResult> AbonelikApi::getUserPacketInfo(QString userPackId)
{
    if (apiIdMissing(userPackId))
        return apiRefusedEmptyId();
    return guardedCall(
        apiOp("getUserPacketInfo"),
        get(path::abone, endpointWithIds(QStringLiteral("get-user-packet-info"), {userPackId})));
}

QCoro::Task<core::RestResult> AbonelikApi::getUserPacketFreezeInfo(QString userPackId)
{
    if (apiIdMissing(userPackId))
        return apiRefusedEmptyId();
    return guardedCall(
        apiOp("getUserPacketFreezeInfo"),
        get(path::abone,
            endpointWithIds(QStringLiteral("get-user-packet-freeze-info"), {userPackId})));
}

QCoro::Task<core::RestResult> AbonelikApi::profilPaketHareketleri(QString userPackId)
{
    if (apiIdMissing(userPackId))
        return apiRefusedEmptyId();
    return guardedCall(
        apiOp("profilPaketHareketleri"),
        get(path::abone, endpointWithIds(QStringLiteral("paket-hareketleri"), {userPackId})));
}

QCoro::Task<core::RestResult> AbonelikApi::paketIptal(QString userPackId)
{
    if (apiIdMissing(userPackId))
        return apiRefusedEmptyId();
    // Sends a DELETE with the id in the path and no body. It is not guarded, so an exception
    // reaches the code that awaits the cancellation.
    return del(path::abone, endpointWithIds(QStringLiteral("paket-iptal"), {userPackId}));
}

QCoro::Task<core::RestResult> AbonelikApi::paketDondur(QString userPackId, PackageFreeze freeze)
{
    if (apiIdMissing(userPackId))
        return apiRefusedEmptyId();
    return guardedCall(apiOp("paketDondur"),
                       postOrdered(path::abone,
                                   endpointWithIds(QStringLiteral("paket-dondur"), {userPackId}),
                                   wire::freezeBody(freeze)));
}

QCoro::Task<core::RestResult> AbonelikApi::paketDondurmaBoz(QString userPackId)
{
    if (apiIdMissing(userPackId))
        return apiRefusedEmptyId();
    // The path already says which package to unfreeze, so the body is an empty object.
    return guardedCall(
        apiOp("paketDondurmaBoz"),
        postOrdered(path::abone,
                    endpointWithIds(QStringLiteral("paket-dondurma-boz"), {userPackId}),
                    core::OrderedJsonObject()));
}

QCoro::Task<core::RestResult> AbonelikApi::dondurmaHaklariGuncelle(QString userPackId, QString defa,
                                                                   QString gun)
{
    if (apiIdMissing(userPackId))
        return apiRefusedEmptyId();
    // Both values, defa and gun, are strings and go to wire::freezeRightsBody as given; swapping
    // them would compile.
    return guardedCall(
        apiOp("dondurmaHaklariGuncelle"),
        patchOrdered(path::abone,
                     endpointWithIds(QStringLiteral("dondurma-hakki-guncelle"), {userPackId}),
                     wire::freezeRightsBody(defa, gun)));
}

QCoro::Task<core::RestResult> AbonelikApi::updateUserPackDate(QString userPackId, QString startDate,
                                                              QString expiryDate)
{
    if (apiIdMissing(userPackId))
        return apiRefusedEmptyId();
    // The two dates stay strings here and are not compared with each other; their order in the
    // call is start, then expiry.
    return guardedCall(
        apiOp("updateUserPackDate"),
        patchOrdered(path::abone,
                     endpointWithIds(QStringLiteral("update-user-packet-date"), {userPackId}),
                     wire::packDateBody(startDate, expiryDate)));
}

QCoro::Task<core::RestResult> AbonelikApi::setSeansHakki(QString userPackId, QString seansHakki)
{
    if (apiIdMissing(userPackId))
        return apiRefusedEmptyId();
    return guardedCall(
        apiOp("setSeansHakki"),
        patchOrdered(path::abone,
                     endpointWithIds(QStringLiteral("seans-hakki-guncelle"), {userPackId}),
                     wire::creditCountBody(seansHakki)));
}

QCoro::Task<core::RestResult> AbonelikApi::setAcilisFiyati(QString userPackId, core::Money fiyat)
{
    if (apiIdMissing(userPackId))
        return apiRefusedEmptyId();
    // The price arrives as Money, so no text is parsed here, in contrast to setSeansHakki, which
    // takes its count as a string.
    return guardedCall(
        apiOp("setAcilisFiyati"),
        patchOrdered(path::abone,
                     endpointWithIds(QStringLiteral("ilk-satis-fiyat-guncelle"), {userPackId}),
                     wire::openingPriceBody(fiyat)));
}

QCoro::Task<core::RestResult> AbonelikApi::setDescription(QString userPackId, QString description)
{
    if (apiIdMissing(userPackId))
        return apiRefusedEmptyId();
    // Only the package id can cause a refusal. An empty description is still sent.
    return guardedCall(
        apiOp("setDescription"),
        patchOrdered(path::abone,
                     endpointWithIds(QStringLiteral("paket-aciklama-guncelle"), {userPackId}),
                     wire::descriptionBody(description)));
}

QCoro::Task<core::RestResult> AbonelikApi::updatePaketGrubu(QString userPackId, QString grupId)
{
    if (apiIdMissing(userPackId))
        return apiRefusedEmptyId();
    return guardedCall(
        apiOp("updatePaketGrubu"),
        patchOrdered(path::abone,
                     endpointWithIds(QStringLiteral("paket-grubu-guncelle"), {userPackId}),
                     wire::packGroupBody(grupId)));
}

QCoro::Task<core::RestResult> AbonelikApi::paketAileyeEkle(QString sourceUserPackId,
                                                           QString targetUserId)
{
    // Both ids travel in the body, so neither is tested here.
    return guardedCall(apiOp("paketAileyeEkle"),
                       postOrdered(path::abone, QStringLiteral("aile-ekle"),
                                   wire::familyBody(sourceUserPackId, targetUserId)));
}

QCoro::Task<core::RestResult> AbonelikApi::paketDevirSorgula(QString userPackId,
                                                             QString targetUserId)
{
    // Both ids are path segments, so one blank id is enough to refuse: "7" with " " sends nothing.
    // Their order in the list below is part of the address, the package first and then the
    // receiving member.
    if (apiIdMissing(userPackId) || apiIdMissing(targetUserId))
        return apiRefusedEmptyId();
    return guardedCall(apiOp("paketDevirSorgula"),
                       get(path::abone, endpointWithIds(QStringLiteral("paket-devir-sorgula"),
                                                        {userPackId, targetUserId})));
}

QCoro::Task<core::RestResult> AbonelikApi::paketAktariminiYap(PackageTransfer transfer)
{
    return guardedCall(
        apiOp("paketAktariminiYap"),
        postOrdered(path::abone, QStringLiteral("paket-devret"), wire::transferBody(transfer)));
}

// ---------------------------------------------------------------------------------------------
// Dashboard and reports

QCoro::Task<core::RestResult> AbonelikApi::getHomePage(std::optional<QString> branch)
{
    // A missing branch is still passed to wire::branchQuery; if the query comes out empty, getWith
    // sends the bare endpoint.
    return guardedCall(apiOp("getHomePage"), getWith(path::abone, QStringLiteral("home-page"),
                                                     wire::branchQuery(branch)));
}

QCoro::Task<core::RestResult> AbonelikApi::aktifAboneler(ActiveMembersQuery query)
{
    return guardedCall(
        apiOp("aktifAboneler"),
        getWith(path::abone, QStringLiteral("aktif-aboneler"), wire::activeMembersQuery(query)));
}

QCoro::Task<core::RestResult> AbonelikApi::paketiAzalanlar(RunningLowQuery query)
{
    return guardedCall(
        apiOp("paketiAzalanlar"),
        getWith(path::abone, QStringLiteral("paketi-azalanlar"), wire::runningLowQuery(query)));
}

QCoro::Task<core::RestResult> AbonelikApi::pasifeDusmusler(PassiveMembersQuery query)
{
    return guardedCall(apiOp("pasifeDusmusler"),
                       getWith(path::abone, QStringLiteral("pasife-dusmus-aboneler"),
                               wire::passiveMembersQuery(query)));
}

QCoro::Task<core::RestResult> AbonelikApi::aktifDondurmalar(std::optional<QString> branch,
                                                            ReportWindow window)
{
    return guardedCall(apiOp("aktifDondurmalar"),
                       getWith(path::abone, QStringLiteral("aktif-dondurmalar"),
                               wire::activeFreezesQuery(branch, window)));
}

QCoro::Task<core::RestResult> AbonelikApi::satislar(PackageSalesQuery query)
{
    // Not guarded, unlike the other reports here: an exception reaches the caller.
    return getWith(path::abone, QStringLiteral("paket-satislari"), wire::packageSalesQuery(query));
}

// Shared path of the nine date-range reports, which differ only in log name, endpoint and flag. It
// must stay a plain function: the report is a reference to the calling method's own parameter,
// which is gone once that method returns, so it has to be read before the task is handed back.
QCoro::Task<core::RestResult> AbonelikApi::dateRange(const char *operation, const char *endpoint,
                                                     bool emptyPaketIdList,
                                                     const DateRangeReport &report)
{
    return guardedCall(apiOp(operation), getWith(path::abone, QString::fromLatin1(endpoint),
                                                 wire::dateRangeQuery(report, emptyPaketIdList)));
}

QCoro::Task<core::RestResult> AbonelikApi::paketDondurmaBozmalari(DateRangeReport report)
{
    // The flag is passed through to wire::dateRangeQuery. Six reports set it to true, and the last
    // three in this file set it to false.
    return dateRange("paketDondurmaBozmalari", "paket-dondurma-bozmalari", true, report);
}

QCoro::Task<core::RestResult> AbonelikApi::paketDondurmalari(DateRangeReport report)
{
    return dateRange("paketDondurmalari", "paket-dondurmalari", true, report);
}

QCoro::Task<core::RestResult> AbonelikApi::sureGuncellemeleri(DateRangeReport report)
{
    return dateRange("sureGuncellemeleri", "sure-guncellemeleri", true, report);
}

QCoro::Task<core::RestResult> AbonelikApi::paketIptalleri(DateRangeReport report)
{
    return dateRange("paketIptalleri", "paket-iptalleri", true, report);
}

QCoro::Task<core::RestResult> AbonelikApi::paketTanimlamalari(DateRangeReport report)
{
    return dateRange("paketTanimlamalari", "paket-tanimlamalari", true, report);
}

QCoro::Task<core::RestResult> AbonelikApi::seansHakkiGuncellemeleri(DateRangeReport report)
{
    return dateRange("seansHakkiGuncellemeleri", "seans-hakki-guncellemeleri", true, report);
}

QCoro::Task<core::RestResult> AbonelikApi::paketYenilemeleri(DateRangeReport report)
{
    // From here on the flag is false. Keep it per report when adding or copying one, since it
    // changes what the query builder is told.
    return dateRange("paketYenilemeleri", "paket-yenilemeleri", false, report);
}

QCoro::Task<core::RestResult> AbonelikApi::yeniKayitlar(DateRangeReport report)
{
    return dateRange("yeniKayitlar", "yeni-kayitlar", false, report);
}

QCoro::Task<core::RestResult> AbonelikApi::sonPaketHareketleri(DateRangeReport report)
{
    // Covers movements over a date range; profilPaketHareketleri above asks "paket-hareketleri"
    // for those of a single package.
    return dateRange("sonPaketHareketleri", "son-paket-hareketleri", false, report);
}

} // namespace abonelik
