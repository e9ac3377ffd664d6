/*
 * Sends the cashier-account requests and translates between server records and the account
 * structs. For an edit, a stored definition passes through KasiyerFlags::ofRecord, the flags may
 * be changed, and guncelleBody writes them back; a new account goes through ekleBody, which fixes
 * two of the values itself. Preparation replies are split into choice lists by choicesOf. Methods
 * that address an existing account test its id first and answer with a local failure when it is
 * missing.
 */
#include "module/market/api/market_kasiyer_api.h"

#include "core/api/wire_query.h"
#include "module/market/market_constants.h"

#include <QJsonArray>

namespace market {

namespace {

// The message is taken by value, so the coroutine frame owns its text however long the caller
// keeps the task.
QCoro::Task<core::RestResult> kasApiRefused(QString message)
{
    co_return core::RestResult::failure(std::move(message));
}

// A missing id becomes JSON null, so its key stays in the body. An id that is set but empty is
// sent as an empty text, unlike the branch in MarketApi::grupBody, which turns into null.
QJsonValue kasApiId(const std::optional<QString> &id)
{
    return id ? QJsonValue(*id) : QJsonValue(QJsonValue::Null);
}

// A key that is absent or holds something other than an array gives an empty list, because value()
// then returns an undefined or differently typed value. Entries of a real array still have to be
// server records, or the parse throws.
QList<core::ServerRecord> kasApiList(const QJsonObject &result, const char *key)
{
    const QJsonValue list = result.value(QLatin1String(key));
    return list.isArray() ? core::ProviderController::toParseItemsList(list.toArray())
                          : QList<core::ServerRecord>();
}

} // namespace

KasiyerFlags KasiyerFlags::ofRecord(const core::ServerRecord &record)
{
    // Only a JSON true counts as set: the number 1 or the text "true" reads as false.
    const auto flag = [&record](const char *key) {
        return record.get(QLatin1String(key)).toBool(false);
    };
    // Starts from the defaults of a new account, where most flags are true. Each flag therefore
    // has to be assigned below; one left out would show a permission the record does not grant. A
    // flag added to the struct needs its line here too.
    KasiyerFlags flags;
    flags.aboneArama = flag("aboneArama");
    flags.nakitTahsilat = flag("nakitTahsilat");
    flags.kkTahsilat = flag("kkTahsilat");
    flags.sanalCuzdanTahsilat = flag("sanalCuzdanTahsilat");
    flags.cariTahsilat = flag("cariTahsilat");
    flags.kuponKullanimi = flag("kuponKullanimi");
    flags.puanKullanimi = flag("puanKullanimi");
    flags.indirimYapabilir = flag("indirimYapabilir");
    flags.stokDisiSatis = flag("stokDisiSatis");
    const QJsonValue limit = record.get(QStringLiteral("indirimLimit"));
    // A null or a text leaves the limit unset, while a stored 0 is kept as a limit of 0.
    // guncelleBody relies on this difference.
    if (limit.isDouble())
        flags.indirimLimit = limit.toDouble();
    return flags;
}

MarketKasiyerApi::MarketKasiyerApi()
    : modulePath(kKasiyerPath)
{}

QCoro::Task<core::RestResult> MarketKasiyerApi::kasiyerListesi()
{
    return get(QString(kKasiyerPath), QStringLiteral("liste"));
}

QCoro::Task<core::RestResult> MarketKasiyerApi::kasiyerSil(QString id)
{
    // Without an id the path would end at "sil/" and name no account.
    if (core::idMissing(id))
        return kasApiRefused(QStringLiteral("Kayıt numarası boş olduğu için istek gönderilmedi."));
    return del(QString(kKasiyerPath), core::withId(QStringLiteral("sil/"), id));
}

QCoro::Task<core::RestResult> MarketKasiyerApi::kasiyerEkleHazirlik(std::optional<QString> branch)
{
    // An empty branch counts as none, and the query object then stays empty; there is no bare key
    // as in MarketApi::branchQuery.
    QJsonObject query;
    if (branch && !branch->isEmpty())
        query.insert(QStringLiteral("branch"), *branch);
    return get(QString(kKasiyerPath), QStringLiteral("ekle-hazirla"), query);
}

QCoro::Task<core::RestResult> MarketKasiyerApi::kasiyerGuncelleHazirla(QString id)
{
    if (core::idMissing(id))
        return kasApiRefused(QStringLiteral("Kayıt numarası boş olduğu için istek gönderilmedi."));
    return get(QString(kKasiyerPath), core::withId(QStringLiteral("duzenle-hazirla/"), id));
}

// Nothing is tested before sending: a binding that was not chosen goes out as null. A caller that
// needs all three asks KasiyerBindings::complete() first.
QCoro::Task<core::RestResult> MarketKasiyerApi::kasiyerEkle(QString userId,
                                                            std::optional<QString> branchId,
                                                            KasiyerBindings bindings,
                                                            KasiyerFlags flags)
{
    return postOrdered(QString(kKasiyerPath), QStringLiteral("ekle"),
                       ekleBody(userId, branchId, bindings, flags));
}

// The flags should come from ofRecord on the stored definition. A freshly built KasiyerFlags has
// no limit, so the update would send null in place of the stored one.
QCoro::Task<core::RestResult>
MarketKasiyerApi::kasiyerGuncelle(QString id, KasiyerBindings bindings, KasiyerFlags flags)
{
    if (core::idMissing(id))
        return kasApiRefused(QStringLiteral("Kayıt numarası boş olduğu için istek gönderilmedi."));
    return patchOrdered(QString(kKasiyerPath), core::withId(QStringLiteral("guncelle/"), id),
                        guncelleBody(bindings, flags));
}

core::OrderedJsonObject MarketKasiyerApi::ekleBody(const QString &userId,
                                                   const std::optional<QString> &branchId,
                                                   const KasiyerBindings &bindings,
                                                   const KasiyerFlags &flags)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("branchId"), kasApiId(branchId));
    body.insert(QStringLiteral("userId"), userId);
    body.insert(QStringLiteral("nakitTahsilat"), flags.nakitTahsilat);
    body.insert(QStringLiteral("kkTahsilat"), flags.kkTahsilat);
    body.insert(QStringLiteral("cariTahsilat"), flags.cariTahsilat);
    body.insert(QStringLiteral("kuponKullanimi"), flags.kuponKullanimi);
    body.insert(QStringLiteral("puanKullanimi"), flags.puanKullanimi);
    // Written as null whatever the flags hold: flags copied from an account with a limit of 10
    // still create one without a limit.
    body.insert(QStringLiteral("indirimLimit"), QJsonValue(QJsonValue::Null));
    body.insert(QStringLiteral("depoId"), kasApiId(bindings.depoId));
    body.insert(QStringLiteral("kasaId"), kasApiId(bindings.kasaId));
    body.insert(QStringLiteral("bankAccountId"), kasApiId(bindings.bankAccountId));
    body.insert(QStringLiteral("sanalCuzdanTahsilat"), flags.sanalCuzdanTahsilat);
    // Also independent of the flags passed in, unlike in guncelleBody.
    body.insert(QStringLiteral("stokDisiSatis"), false);
    body.insert(QStringLiteral("indirimYapabilir"), flags.indirimYapabilir);
    body.insert(QStringLiteral("aboneArama"), flags.aboneArama);
    return body;
}

// Branch and user are not part of the body, so an update cannot move an account to another branch
// or person. The key order also differs from ekleBody, so the two lists are kept separately, and a
// new flag has to be added to both.
core::OrderedJsonObject MarketKasiyerApi::guncelleBody(const KasiyerBindings &bindings,
                                                       const KasiyerFlags &flags)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("nakitTahsilat"), flags.nakitTahsilat);
    body.insert(QStringLiteral("kkTahsilat"), flags.kkTahsilat);
    body.insert(QStringLiteral("cariTahsilat"), flags.cariTahsilat);
    body.insert(QStringLiteral("kuponKullanimi"), flags.kuponKullanimi);
    body.insert(QStringLiteral("puanKullanimi"), flags.puanKullanimi);
    // The test asks whether a limit is present, not whether it is above zero: 15 is sent as 15, 0
    // as 0, and only an unset limit as null.
    body.insert(QStringLiteral("indirimLimit"), flags.indirimLimit ? QJsonValue(*flags.indirimLimit)
                                                                   : QJsonValue(QJsonValue::Null));
    body.insert(QStringLiteral("depoId"), kasApiId(bindings.depoId));
    body.insert(QStringLiteral("kasaId"), kasApiId(bindings.kasaId));
    body.insert(QStringLiteral("bankAccountId"), kasApiId(bindings.bankAccountId));
    // Passed through as read, so a stored true survives an edit of the other flags.
    body.insert(QStringLiteral("stokDisiSatis"), flags.stokDisiSatis);
    body.insert(QStringLiteral("sanalCuzdanTahsilat"), flags.sanalCuzdanTahsilat);
    body.insert(QStringLiteral("indirimYapabilir"), flags.indirimYapabilir);
    body.insert(QStringLiteral("aboneArama"), flags.aboneArama);
    return body;
}

// The success of the result is not looked at here, so the caller tests it first; otherwise a reply
// without data looks like a branch with nothing to choose.
KasiyerChoices MarketKasiyerApi::choicesOf(const core::RestResult &result)
{
    KasiyerChoices choices;
    // toObject() gives an empty object when the result is not an object, and all three lists then
    // come out empty.
    const QJsonObject map = result.result.toObject();
    choices.kasalar = kasApiList(map, "kasalar");
    choices.bankaHesaplari = kasApiList(map, "bankaHesaplari");
    choices.depolar = kasApiList(map, "depolar");
    return choices;
}

} // namespace market
