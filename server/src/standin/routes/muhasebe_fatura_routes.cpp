// Module path "muhasebe/fatura": an invoice's detail, the draft's line corrections, order lines
// added to it and its deletion; the customers' billing parties, the invoice's chosen party and
// the taxpayer registry; the sales editor's preparation. Only drafts change (409 otherwise);
// a line grows at most by what its order line still has free, the last line is never deleted,
// and an added order line must be one this invoice is missing. Every refusal is checked before
// the first write, and every change is one transaction behind the request's idempotency key.

#include "standin/body_readers.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/muhasebe_shared.h"
#include "standin/texts.h"

#include <QRegularExpression>
#include <cmath>

namespace standin::muhasebe {
namespace {

const QString kBase = QStringLiteral("muhasebe/fatura/");

const QStringList kPartyKeys{
    "name",          "receiverPersonSurName", "identificationNumber",  "alias",
    "registerNumber", "receiverStreet",       "receiverBuildingName",  "receiverBuildingNumber",
    "receiverDoorNumber", "receiverSmallTown", "receiverDistrict",     "receiverZipCode",
    "receiverCity",  "receiverCountry",       "receiverPhoneNumber",   "receiverFaxNumber",
    "receiverEmail", "receiverWebSite",       "receiverTaxOffice"};

constexpr int kMaxPartyText = 300;

// A quantity above 0 with at most four decimals, in ten-thousandths.
qint64 quantityUnits(const QJsonValue &value)
{
    if (!value.isDouble())
        throw Refusal(400, QStringLiteral("Miktar sayı olmalıdır."));
    const double scaled = value.toDouble() * 10000.0;
    const double rounded = std::round(scaled);
    if (!std::isfinite(scaled) || rounded <= 0 || rounded > 1e12 || std::fabs(scaled - rounded) > 1e-6)
        throw Refusal(400, QStringLiteral("Tutar ve miktar sıfırdan büyük olmalıdır."));
    return qint64(rounded);
}

// The VAT of a total that includes it, and the unit price of the rest, for `rate` percent.
void priceLine(QJsonObject &fields, qint64 totalKurus, qint64 quantity, double rate)
{
    const qint64 base = qint64(std::llround(double(totalKurus) * 100.0 / (100.0 + rate)));
    fields.insert(QStringLiteral("totalKurus"), double(totalKurus));
    fields.insert(QStringLiteral("taxAmountKurus"), double(totalKurus - base));
    fields.insert(QStringLiteral("quantityUnits"), double(quantity));
    // kuruş × 100 = ten-thousandths of a lira; per ten-thousandth of the quantity × 10^4
    fields.insert(QStringLiteral("unitPriceUnits"),
                  double(std::llround(double(base) * 100.0 * 10000.0 / double(quantity))));
}

Reply detail(const RequestContext &context)
{
    const Record invoice = mhInvoice(context, context.param(QStringLiteral("id")));
    QJsonArray lines;
    for (const Record &line : mhLines(context, invoice.objectId))
        lines.append(mhLineJson(context, line));
    QJsonArray missing;
    for (const Record &item : mhMissing(context, invoice))
        missing.append(mhMissingJson(context, item));
    const QString customerId = invoice.fields.value(QStringLiteral("customerId")).toString();
    QJsonObject result{{QStringLiteral("fatura"), mhInvoiceJson(invoice)},
                       {QStringLiteral("items"), lines},
                       {QStringLiteral("faturaBilgileri"), mhPartiesOf(context, customerId)},
                       {QStringLiteral("eFaturaStatus"), true},
                       {QStringLiteral("eksikKalemler"), missing}};
    if (!customerId.isEmpty())
        if (const auto customer = context.store->get(context.accountNo, QStringLiteral("_User"), customerId))
            result.insert(QStringLiteral("customer"), customer->toJson());
    return ok(result);
}

Reply deleteInvoice(const RequestContext &context)
{
    const Record invoice = mhDraftInvoice(context, context.param(QStringLiteral("id")));
    return mhChange(context, QStringLiteral("DELETE fatura-sil"), [&] {
        for (const Record &line : mhLines(context, invoice.objectId))
            context.store->remove(context.accountNo, kKalem, line.objectId);
        context.store->remove(context.accountNo, kFatura, invoice.objectId);
        return ok({{QStringLiteral("objectId"), invoice.objectId}});
    });
}

Record lineOfPath(const RequestContext &context)
{
    return mhRecord(context, kKalem, context.param(QStringLiteral("id")),
                    QStringLiteral("Fatura kalemi bulunamadı."));
}

Reply deleteLine(const RequestContext &context)
{
    const Record line = lineOfPath(context);
    const QString invoiceId = line.fields.value(QStringLiteral("faturaId")).toString();
    mhDraftInvoice(context, invoiceId);
    if (mhLines(context, invoiceId).size() <= 1)
        throw Refusal(409, QStringLiteral("Faturanın son kalemi silinemez; faturayı iptal edin."));
    return mhChange(context, QStringLiteral("DELETE kalem-sil"), [&] {
        context.store->remove(context.accountNo, kKalem, line.objectId);
        mhRetotal(context, invoiceId);
        return ok({{QStringLiteral("objectId"), line.objectId}});
    });
}

Reply updateLine(const RequestContext &context)
{
    const Record line = lineOfPath(context);
    const QString invoiceId = line.fields.value(QStringLiteral("faturaId")).toString();
    mhDraftInvoice(context, invoiceId);
    const qint64 amount = requireMoney(context.body, QStringLiteral("tutar"));
    const qint64 quantity = quantityUnits(context.body.value(QStringLiteral("miktar")));
    if (amount <= 0)
        throw Refusal(400, QStringLiteral("Tutar ve miktar sıfırdan büyük olmalıdır."));
    qint64 maximum = mhKurus(line, "totalKurus");
    const QString orderItemId = line.fields.value(QStringLiteral("orderItemId")).toString();
    if (!orderItemId.isEmpty())
        if (const auto item = context.store->get(context.accountNo, kSiparisKalem, orderItemId))
            maximum += mhRemaining(context, *item);
    if (amount > maximum)
        throw Refusal(400, QStringLiteral("Tutar kalan tutardan fazla olamaz."));
    return mhChange(context, QStringLiteral("PATCH kalem-guncelle"), [&] {
        QJsonObject changes;
        priceLine(changes, amount, quantity, line.fields.value(QStringLiteral("taxRate")).toDouble());
        context.store->update(context.accountNo, kKalem, line.objectId, changes);
        mhRetotal(context, invoiceId);
        return ok({{QStringLiteral("objectId"), line.objectId}});
    });
}

Reply addLines(const RequestContext &context)
{
    const Record invoice = mhDraftInvoice(context, context.param(QStringLiteral("id")));
    const QJsonArray requested = context.body.value(QStringLiteral("kalemler")).toArray();
    if (requested.isEmpty())
        throw Refusal(400, QStringLiteral("Lütfen kalem seçin."));
    QHash<QString, Record> missing;
    for (const Record &item : mhMissing(context, invoice))
        missing.insert(item.objectId, item);
    QList<QPair<Record, qint64>> adds;
    QSet<QString> seen;
    for (const QJsonValue &value : requested) {
        const QJsonObject entry = value.toObject();
        const QString id = requireId(entry, QStringLiteral("orderItemId"));
        if (!missing.contains(id) || seen.contains(id))
            throw Refusal(400, QStringLiteral("Kalem bu faturanın eksik kalemlerinden değil."));
        seen.insert(id);
        const qint64 amount = requireMoney(entry, QStringLiteral("tutar"));
        if (amount <= 0 || amount > mhRemaining(context, missing.value(id)))
            throw Refusal(400, QStringLiteral("Tutar kalan tutardan fazla olamaz."));
        adds.append({missing.value(id), amount});
    }
    return mhChange(context, QStringLiteral("POST kalem-ekle"), [&] {
        for (const auto &[item, amount] : adds) {
            QJsonObject fields{{QStringLiteral("faturaId"), invoice.objectId},
                               {QStringLiteral("orderItemId"), item.objectId},
                               {QStringLiteral("itemName"), item.fields.value(QStringLiteral("itemName"))},
                               {QStringLiteral("unitCode"), item.fields.value(QStringLiteral("unitCode"))},
                               {QStringLiteral("taxRate"), item.fields.value(QStringLiteral("taxRate"))}};
            const qint64 itemQuantity = mhKurus(item, "quantityUnits");
            priceLine(fields, amount, itemQuantity > 0 ? itemQuantity : 10000,
                      item.fields.value(QStringLiteral("taxRate")).toDouble());
            context.store->create(context.accountNo, kKalem, fields);
        }
        mhRetotal(context, invoice.objectId);
        return ok({{QStringLiteral("objectId"), invoice.objectId}});
    });
}

Record partyOfPath(const RequestContext &context)
{
    return mhRecord(context, kBilgi, context.param(QStringLiteral("id")),
                    QStringLiteral("Fatura bilgisi bulunamadı."));
}

Reply chooseParty(const RequestContext &context)
{
    const Record invoice = mhDraftInvoice(context, context.param(QStringLiteral("id")));
    const Record party = mhRecord(context, kBilgi, requireId(context.body, QStringLiteral("faturaBilgisiId")),
                                  QStringLiteral("Fatura bilgisi bulunamadı."));
    if (party.fields.value(QStringLiteral("customerId")) != invoice.fields.value(QStringLiteral("customerId")))
        throw Refusal(400, QStringLiteral("Fatura bilgisi bu faturanın müşterisine ait değil."));
    return mhChange(context, QStringLiteral("PATCH fatura-bilgisi-sec"), [&] {
        context.store->update(context.accountNo, kFatura, invoice.objectId,
                              {{QStringLiteral("faturaBilgisiId"), party.objectId}});
        return ok({{QStringLiteral("objectId"), invoice.objectId}});
    });
}

Reply deleteParty(const RequestContext &context)
{
    const Record party = partyOfPath(context);
    for (const Record &invoice : mhAll(context, kFatura, {{QStringLiteral("faturaBilgisiId"), party.objectId}}))
        if (invoice.fields.value(QStringLiteral("status")).toString() == kDraft)
            throw Refusal(409, QStringLiteral("Bir taslak faturanın seçili fatura bilgisi silinemez."));
    return mhChange(context, QStringLiteral("DELETE fatura-bilgi-sil"), [&] {
        context.store->remove(context.accountNo, kBilgi, party.objectId);
        return ok({{QStringLiteral("objectId"), party.objectId}});
    });
}

// The party map of the form: "tip" and the nineteen texts, under the form's own checks.
QJsonObject readParty(const RequestContext &context, QString *tip)
{
    const QJsonObject bilgi = context.body.value(QStringLiteral("bilgi")).toObject();
    *tip = requireOneOf(bilgi, QStringLiteral("tip"), {QStringLiteral("gercek"), QStringLiteral("tuzel")});
    QJsonObject fields;
    for (const QString &key : kPartyKeys)
        fields.insert(key, optionalText(bilgi, key, {.maxLength = kMaxPartyText}).value_or(QString()).trimmed());
    const bool company = *tip == QLatin1String("tuzel");
    const auto value = [&](const char *key) { return fields.value(QString::fromLatin1(key)).toString(); };
    const QString identity = value("identificationNumber");
    static const QRegularExpression digits(QStringLiteral("^[0-9]{10,11}$"));
    static const QRegularExpression email(QStringLiteral("^[\\w.-]+@([\\w-]+\\.)+[\\w-]{2,4}$"));
    if (value("name").isEmpty())
        throw Refusal(400, company ? QStringLiteral("Şirket adı boş olamaz.") : QStringLiteral("Ad boş olamaz."));
    if (!company && value("receiverPersonSurName").isEmpty())
        throw Refusal(400, QStringLiteral("Soyad boş olamaz."));
    if (!digits.match(identity).hasMatch())
        throw Refusal(400, QStringLiteral("Kimlik veya vergi numarası 10 ya da 11 rakam olmalıdır."));
    if (company && value("alias").isEmpty())
        throw Refusal(400, QStringLiteral("Alias boş olamaz."));
    if (value("receiverStreet").isEmpty() || value("receiverDistrict").isEmpty() || value("receiverCity").isEmpty())
        throw Refusal(400, QStringLiteral("Adres, ilçe ve il boş olamaz."));
    if (!value("receiverEmail").isEmpty() && !email.match(value("receiverEmail")).hasMatch())
        throw Refusal(400, QStringLiteral("Geçersiz e-posta adresi."));
    return fields;
}

Reply addParty(const RequestContext &context)
{
    const Record customer = mhRecord(context, QStringLiteral("_User"), context.param(QStringLiteral("id")),
                                     texts::userNotFound());
    QString tip;
    const QJsonObject bilgiler = readParty(context, &tip);
    return mhChange(context, QStringLiteral("POST fatura-bilgisi-ekle"), [&] {
        const Record party = context.store->create(
            context.accountNo, kBilgi,
            {{QStringLiteral("customerId"), customer.objectId}, {QStringLiteral("tip"), tip},
             {QStringLiteral("bilgiler"), bilgiler}});
        return ok(mhPartyJson(party));
    });
}

Reply updateParty(const RequestContext &context)
{
    const Record party = partyOfPath(context);
    QString tip;
    const QJsonObject bilgiler = readParty(context, &tip);
    return mhChange(context, QStringLiteral("PATCH fatura-bilgisi-guncelle"), [&] {
        const auto updated = context.store->update(
            context.accountNo, kBilgi, party.objectId,
            {{QStringLiteral("tip"), tip}, {QStringLiteral("bilgiler"), bilgiler}});
        return ok(mhPartyJson(*updated));
    });
}

Reply taxpayerQuery(const RequestContext &context)
{
    const QString vkn = context.query.queryItemValue(QStringLiteral("vkn"), QUrl::FullyDecoded).trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{10,11}$"));
    if (!digits.match(vkn).hasMatch())
        throw Refusal(400, QStringLiteral("Vergi veya kimlik numarası 10 ya da 11 rakam olmalıdır."));
    QJsonArray results;
    for (const Record &entry : mhAll(context, kMukellef, {{QStringLiteral("Identifier"), vkn}}))
        results.append(QJsonObject{{QStringLiteral("Title"), entry.fields.value(QStringLiteral("Title"))},
                                   {QStringLiteral("Alias"), entry.fields.value(QStringLiteral("Alias"))},
                                   {QStringLiteral("Identifier"), vkn},
                                   {QStringLiteral("AppType"), entry.fields.value(QStringLiteral("AppType"))}});
    return okList(results);
}

Reply salePreparation(const RequestContext &context)
{
    const QString branch = context.query.queryItemValue(QStringLiteral("branch"), QUrl::FullyDecoded);
    if (!isPlainId(branch) || !context.store->get(context.accountNo, QStringLiteral("Sube"), branch))
        throw Refusal(400, QStringLiteral("Şube seçilmelidir."));
    const QString cariId = context.query.queryItemValue(QStringLiteral("cariId"), QUrl::FullyDecoded);
    QJsonObject result = mhPreparationLists(context, branch);
    result.insert(QStringLiteral("eFaturaStatus"), true);
    result.insert(QStringLiteral("faturaBilgileri"), mhPartiesOf(context, isPlainId(cariId) ? cariId : QString()));
    result.insert(QStringLiteral("projeler"), QJsonArray());
    result.insert(QStringLiteral("siparisDurumlari"), QJsonArray());
    result.insert(QStringLiteral("satisTemsilcileri"), QJsonArray());
    return ok(result);
}

void registerMuhasebeFaturaRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const Guard read = Guard::permission(kModule, QStringLiteral("home"));
    const Guard write = Guard::permission(kModule, QStringLiteral("satisKaydet"));
    routes.add("GET", kBase + QStringLiteral("satis-hazirla"), salePreparation, read);
    routes.add("GET", kBase + QStringLiteral("detay/:id"), detail, read);
    routes.add("DELETE", kBase + QStringLiteral("fatura-sil/:id"), deleteInvoice, write);
    routes.add("DELETE", kBase + QStringLiteral("kalem-sil/:id"), deleteLine, write);
    routes.add("PATCH", kBase + QStringLiteral("kalem-guncelle/:id"), updateLine, write);
    routes.add("POST", kBase + QStringLiteral("kalem-ekle/:id"), addLines, write);
    routes.add("PATCH", kBase + QStringLiteral("fatura-bilgisi-sec/:id"), chooseParty, write);
    routes.add("DELETE", kBase + QStringLiteral("fatura-bilgi-sil/:id"), deleteParty, write);
    routes.add("POST", kBase + QStringLiteral("fatura-bilgisi-ekle/:id"), addParty, write);
    routes.add("PATCH", kBase + QStringLiteral("fatura-bilgisi-guncelle/:id"), updateParty, write);
    routes.add("GET", kBase + QStringLiteral("mukellef-sorgula"), taxpayerQuery, read);
}

const RouteFile registered{"muhasebe_fatura", &registerMuhasebeFaturaRoutes};

} // namespace
} // namespace standin::muhasebe
