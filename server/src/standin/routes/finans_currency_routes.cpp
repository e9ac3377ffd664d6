// Module path "finans/currency": the club's currencies.
//
// Every currency the club can use is one "ParaBirimi" record: its ISO code ("code"), name,
// symbol ("icon"), whether the club uses it ("aktif"), whether it is the main currency
// ("birincil"), and its buying and selling rate ("alisKur", "satisKur"). The catalogue is every
// record; the active list those with "aktif". Hiding a currency clears "aktif"; the records are
// never deleted, so a hidden currency can be activated again from the catalogue.
//
// Rules: a rate is a number above zero; exactly one active currency is the main one, switched in
// one write; the main currency cannot be hidden.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

namespace standin {
namespace {

const QString kCurrencyModule = QStringLiteral("finans");
const QString kCurrencyEditKey = QStringLiteral("paraBirimDuzenleme");
const QString kCurrencyClass = QStringLiteral("ParaBirimi");
const QString kCurrencyActive = QStringLiteral("aktif");
const QString kCurrencyMain = QStringLiteral("birincil");
const QString kCurrencyBuying = QStringLiteral("alisKur");
const QString kCurrencySelling = QStringLiteral("satisKur");

// A club has a few dozen currencies at most.
constexpr int kCurrencyMaxRecords = 1000;
// Rates are sent as JSON numbers; beyond this they are no rate.
constexpr double kCurrencyMaxRate = 1e9;

QList<Record> currencyRecords(const RequestContext &context)
{
    ListQuery query;
    query.limit = kCurrencyMaxRecords;
    QList<Record> records = context.store->list(context.accountNo, kCurrencyClass, query);
    std::stable_sort(records.begin(), records.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("code")).toString() <
               b.fields.value(QStringLiteral("code")).toString();
    });
    return records;
}

// The active list's record: the stored fields and the names the currencies page reads, in the
// caller's language.
QJsonObject currencyActiveJson(const Record &record, const QString &langCode)
{
    QJsonObject json = tahsilat::currencyJson(record, langCode);
    json.insert(QStringLiteral("currencyCode"),
                record.fields.value(QStringLiteral("code")).toString());
    return json;
}

Reply currencyActiveList(const RequestContext &context)
{
    QJsonArray list;
    for (const Record &record : currencyRecords(context)) {
        if (record.fields.value(kCurrencyActive).toBool(false))
            list.append(currencyActiveJson(record, context.langCode));
    }
    return okList(list);
}

Reply currencyCatalogue(const RequestContext &context)
{
    QJsonArray list;
    for (const Record &record : currencyRecords(context)) {
        list.append(QJsonObject{
            {QStringLiteral("objectId"), record.objectId},
            {QStringLiteral("code"), record.fields.value(QStringLiteral("code")).toString()},
            {QStringLiteral("name"), tahsilat::currencyName(record, context.langCode)},
            {QStringLiteral("icon"), record.fields.value(QStringLiteral("icon")).toString()},
            {kCurrencyActive, record.fields.value(kCurrencyActive).toBool(false)},
        });
    }
    return okList(list);
}

std::optional<Record> currencyOfRequest(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    if (!isPlainId(id))
        return std::nullopt;
    return context.store->get(context.accountNo, kCurrencyClass, id);
}

Reply currencyActivate(const RequestContext &context)
{
    const QString code =
        requireText(context.body, QStringLiteral("code"),
                    {.maxLength = 8, .refusal = QStringLiteral("Para birimi kodu boş olamaz.")})
            .toUpper();
    WriteTransaction write(*context.store);
    for (const Record &record : currencyRecords(context)) {
        if (record.fields.value(QStringLiteral("code")).toString().toUpper() != code)
            continue;
        if (record.fields.value(kCurrencyActive).toBool(false))
            return error(409, QStringLiteral("Bu para birimi zaten aktif."));
        context.store->update(context.accountNo, kCurrencyClass, record.objectId,
                              {{kCurrencyActive, true}});
        write.commit();
        return ok(QJsonObject{{QStringLiteral("objectId"), record.objectId}});
    }
    return error(404, texts::currencyNotFound());
}

// A rate as sent: a JSON number (or a plain decimal text) above zero.
double currencyRequireRate(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    double rate = std::nan("");
    if (value.isDouble()) {
        rate = value.toDouble();
    } else if (value.isString()) {
        bool read = false;
        const double parsed = value.toString().trimmed().toDouble(&read);
        if (read)
            rate = parsed;
    }
    if (!std::isfinite(rate) || rate > kCurrencyMaxRate)
        throw Refusal(400, QStringLiteral("Geçersiz kur değeri."));
    if (rate <= 0)
        throw Refusal(400, QStringLiteral("Kur sıfırdan büyük olmalıdır."));
    return rate;
}

Reply currencyUpdateRates(const RequestContext &context)
{
    const double buying = currencyRequireRate(context.body, kCurrencyBuying);
    const double selling = currencyRequireRate(context.body, kCurrencySelling);
    const std::optional<Record> currency = currencyOfRequest(context);
    if (!currency || !currency->fields.value(kCurrencyActive).toBool(false))
        return error(404, texts::currencyNotFound());
    context.store->update(context.accountNo, kCurrencyClass, currency->objectId,
                          {{kCurrencyBuying, buying}, {kCurrencySelling, selling}});
    return ok(QJsonObject{{QStringLiteral("objectId"), currency->objectId}});
}

Reply currencyMakePrimary(const RequestContext &context)
{
    WriteTransaction write(*context.store);
    const std::optional<Record> currency = currencyOfRequest(context);
    if (!currency || !currency->fields.value(kCurrencyActive).toBool(false))
        return error(404, texts::currencyNotFound());
    // One write: the old main currency steps down as the new one takes its place.
    for (const Record &record : currencyRecords(context)) {
        const bool isNew = record.objectId == currency->objectId;
        if (record.fields.value(kCurrencyMain).toBool(false) != isNew)
            context.store->update(context.accountNo, kCurrencyClass, record.objectId,
                                  {{kCurrencyMain, isNew}});
    }
    write.commit();
    return ok(QJsonObject{{QStringLiteral("objectId"), currency->objectId}});
}

Reply currencyHide(const RequestContext &context)
{
    WriteTransaction write(*context.store);
    const std::optional<Record> currency = currencyOfRequest(context);
    if (!currency || !currency->fields.value(kCurrencyActive).toBool(false))
        return error(404, texts::currencyNotFound());
    if (currency->fields.value(kCurrencyMain).toBool(false))
        return error(409, QStringLiteral("Ana para birimi pasif yapılamaz."));
    context.store->update(context.accountNo, kCurrencyClass, currency->objectId,
                          {{kCurrencyActive, false}});
    write.commit();
    return ok(QJsonObject{{QStringLiteral("objectId"), currency->objectId}});
}

void register_finans_currency(RouteSetup &setup)
{
    Router &routes = setup.routes;
    routes.add("GET", QStringLiteral("finans/currency/liste"), currencyActiveList, Guard::staff());
    routes.add("GET", QStringLiteral("finans/currency/all"), currencyCatalogue, Guard::staff());
    routes.add("POST", QStringLiteral("finans/currency/aktif-et"), currencyActivate,
               Guard::permission(kCurrencyModule, kCurrencyEditKey));
    routes.add("PATCH", QStringLiteral("finans/currency/kur-guncelle/:id"), currencyUpdateRates,
               Guard::permission(kCurrencyModule, kCurrencyEditKey));
    routes.add("PATCH", QStringLiteral("finans/currency/birincil-yap/:id"), currencyMakePrimary,
               Guard::permission(kCurrencyModule, kCurrencyEditKey));
    routes.add("DELETE", QStringLiteral("finans/currency/gizle/:id"), currencyHide,
               Guard::permission(kCurrencyModule, kCurrencyEditKey));
}

const RouteFile registered{"finans-currency", &register_finans_currency};

} // namespace
} // namespace standin
