// Module path "muhasebe/fatura": an invoice's detail, the draft's line corrections, order lines
// added to it and its deletion; the customers' billing parties, the invoice's chosen party and
// the taxpayer registry; the sales editor's preparation. Only drafts change (409 otherwise);
// a line grows at most by what its order line still has free, the last line is never deleted,
// and an added order line must be one this invoice is missing. Every refusal is checked before
// the first write, and every change is one transaction behind the request's idempotency key.
//
// The sales save ("satis-kaydet") checks before its first write: the document type; a customer
// (a retail receipt may go without); an e-invoice needs one of that customer's billing parties
// and a branch that issues e-invoices; a known currency, and for any but the main one a rate
// above 0; every line is computed again from its quantity, price, rates and switches by the
// editor's rule (each step rounded half away from zero to the kuruş) and a line whose figures
// differ is refused with 422; payments from the branch's registers and accounts, every amount
// above 0, every instalment dated in ISO-8601; payments, instalments and wallet credit together
// within the net payable, and the credit within the customer's wallet balance. The invoice, its
// lines, the customer's debit, the wallet spend with the credit it pays on the account, its
// payments and instalments are one transaction behind the request's idempotency key, and every
// check runs inside it.

#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/idempotency.h"
#include "standin/ledger.h"
#include "standin/line_bounds.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/routes/muhasebe_shared.h"
#include "standin/routes/muhasebe_siparis_shared.h"
#include "standin/texts.h"
#include "standin/wallet_ledger.h"

#include <QRegularExpression>
#include <cmath>

namespace standin::muhasebe {
namespace {

// Runs the invoice side of the accounting module: editing drafts, saving a sale, invoicing an
// order, keeping billing parties and answering the invoice lists. Edits load the draft, check the
// request and then write inside mhChange, with the invoice total set again after its lines change.
// A sale takes a longer path: checkSale() turns the body into a CheckedSale with every line
// recomputed, and saveSale() books from that result. Amounts are whole kuruş, while quantities and
// unit prices are ten-thousandths. The sales lists share pagedRows(), which sorts, sums and pages.
const QString kBase = QStringLiteral("muhasebe/fatura/");

const QStringList kPartyKeys{"name",
                             "receiverPersonSurName",
                             "identificationNumber",
                             "alias",
                             "registerNumber",
                             "receiverStreet",
                             "receiverBuildingName",
                             "receiverBuildingNumber",
                             "receiverDoorNumber",
                             "receiverSmallTown",
                             "receiverDistrict",
                             "receiverZipCode",
                             "receiverCity",
                             "receiverCountry",
                             "receiverPhoneNumber",
                             "receiverFaxNumber",
                             "receiverEmail",
                             "receiverWebSite",
                             "receiverTaxOffice"};

constexpr int kMaxPartyText = 300;

// A quantity above 0 with at most four decimals, in ten-thousandths.
qint64 quantityUnits(const QJsonValue &value)
{
    // A number sent as text is refused here, unlike in fourPlaces(), which also reads text.
    if (!value.isDouble())
        throw Refusal(400, QStringLiteral("Miktar sayı olmalıdır."));
    const double scaled = value.toDouble() * 10000.0;
    const double rounded = std::round(scaled);
    // 1.5 becomes 15000 and passes. 0.00005 scales to 0.5, rounds to 1 and is refused because the
    // two differ by more than the tolerance. The tolerance only absorbs floating-point noise from
    // the multiplication. The upper limit of 1e12 is a quantity of 100 million, which keeps the
    // cast to qint64 in range.
    if (!std::isfinite(scaled) || rounded <= 0 || rounded > 1e12 ||
        std::fabs(scaled - rounded) > 1e-6)
        throw Refusal(400, texts::amountAndQuantityNotPositive());
    return qint64(rounded);
}

// The VAT of a total that includes it, and the unit price of the rest, for `rate` percent.
void priceLine(QJsonObject &fields, qint64 totalKurus, qint64 quantity, double rate)
{
    // With 12000 kuruş at 20 % the base is 12000 × 100 / 120 = 10000. The VAT is then taken as the
    // difference, 2000, instead of being rounded by itself, so base and VAT add up to the total
    // exactly.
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
    // "eFaturaStatus" at this level is a plain true, while the field of the same name on a stored
    // invoice is a number. Keep the two apart when reading the answer.
    QJsonObject result{{QStringLiteral("fatura"), mhInvoiceJson(invoice)},
                       {QStringLiteral("items"), lines},
                       {QStringLiteral("faturaBilgileri"), mhPartiesOf(context, customerId)},
                       {QStringLiteral("eFaturaStatus"), true},
                       {QStringLiteral("eksikKalemler"), missing}};
    // The "customer" key is present only when the invoice names a customer whose record is found,
    // so a retail receipt without one is answered without the key.
    if (!customerId.isEmpty())
        if (const auto customer =
                context.store->get(context.accountNo, QStringLiteral("_User"), customerId))
            result.insert(QStringLiteral("customer"), customer->toJson());
    return ok(result);
}

Reply deleteInvoice(const RequestContext &context)
{
    const Record invoice = mhDraftInvoice(context, context.param(QStringLiteral("id")));
    return mhChange(context, QStringLiteral("DELETE fatura-sil"), [&] {
        // The lines go first and the invoice after them, within one change. Lines point to their
        // invoice by "faturaId", so a half-finished deletion would leave lines that belong to
        // nothing.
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
    // The address names only the line; the invoice is found through the line's "faturaId". Its
    // draft check must run on that invoice, because the line itself carries no status.
    const QString invoiceId = line.fields.value(QStringLiteral("faturaId")).toString();
    mhDraftInvoice(context, invoiceId);
    // Two lines allow one deletion and a single line allows none. An invoice that should lose its
    // last line has to be deleted as a whole through deleteInvoice().
    if (mhLines(context, invoiceId).size() <= 1)
        throw Refusal(409, QStringLiteral("Faturanın son kalemi silinemez; faturayı iptal edin."));
    return mhChange(context, QStringLiteral("DELETE kalem-sil"), [&] {
        context.store->remove(context.accountNo, kKalem, line.objectId);
        // The total is set again after the removal, in the same change, so the invoice does not
        // keep the amount of a line that is gone.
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
        throw Refusal(400, texts::amountAndQuantityNotPositive());
    // The line may always keep its present amount, and the free rest of its order line comes on
    // top. A line of 20000 kuruş whose order line has 15000 free can go up to 35000. Without an
    // order line, or when that record is not found, the present amount is the ceiling and the line
    // can only stay or shrink.
    qint64 maximum = mhKurus(line, "totalKurus");
    const QString orderItemId = line.fields.value(QStringLiteral("orderItemId")).toString();
    if (!orderItemId.isEmpty())
        if (const auto item = context.store->get(context.accountNo, kSiparisKalem, orderItemId))
            maximum += mhRemaining(context, *item);
    if (amount > maximum)
        throw Refusal(400, texts::amountOverRemainder());
    return mhChange(context, QStringLiteral("PATCH kalem-guncelle"), [&] {
        QJsonObject changes;
        // The tax rate stays the one stored on the line; the request sets only amount and
        // quantity, and base, VAT and unit price follow from them.
        priceLine(changes, amount, quantity,
                  line.fields.value(QStringLiteral("taxRate")).toDouble());
        context.store->update(context.accountNo, kKalem, line.objectId, changes);
        mhRetotal(context, invoiceId);
        return ok({{QStringLiteral("objectId"), line.objectId}});
    });
}

// Writes a line of `invoiceId` for each order line and amount, priced from the order line,
// and sets the invoice's total. Call inside the write transaction.
void addOrderLines(const RequestContext &context, const QString &invoiceId,
                   const QList<QPair<Record, qint64>> &lines)
{
    for (const auto &[item, amount] : lines) {
        QJsonObject fields{
            {QStringLiteral("faturaId"), invoiceId},
            {QStringLiteral("orderItemId"), item.objectId},
            {QStringLiteral("itemName"), item.fields.value(QStringLiteral("itemName"))},
            {QStringLiteral("unitCode"), item.fields.value(QStringLiteral("unitCode"))},
            {QStringLiteral("taxRate"), item.fields.value(QStringLiteral("taxRate"))}};
        const qint64 itemQuantity = mhKurus(item, "quantityUnits");
        // An order line without a usable quantity is taken as one piece, 10000 units, because
        // priceLine() divides by the quantity.
        priceLine(fields, amount, itemQuantity > 0 ? itemQuantity : 10000,
                  item.fields.value(QStringLiteral("taxRate")).toDouble());
        context.store->create(context.accountNo, kKalem, fields);
    }
    // A single recalculation after the loop covers all the new lines. The callers create or load
    // the invoice first, since each line needs its id.
    mhRetotal(context, invoiceId);
}

Reply addLines(const RequestContext &context)
{
    const Record invoice = mhDraftInvoice(context, context.param(QStringLiteral("id")));
    const QJsonArray requested = optionalList(context.body, QStringLiteral("kalemler"));
    if (requested.isEmpty())
        throw Refusal(400, QStringLiteral("Lütfen kalem seçin."));
    // The missing order lines are indexed once by id, so each requested entry can be checked and
    // later copied without another search.
    QHash<QString, Record> missing;
    for (const Record &item : mhMissing(context, invoice))
        missing.insert(item.objectId, item);
    QList<QPair<Record, qint64>> adds;
    QSet<QString> seen;
    for (const QJsonValue &value : requested) {
        const QJsonObject entry = value.toObject();
        const QString id = requireId(entry, QStringLiteral("orderItemId"));
        // A repeated id is refused because each entry is compared with the free amount by itself.
        // With 5000 kuruş left, two entries of 5000 for the same order line would both pass and
        // together invoice 10000.
        if (!missing.contains(id) || seen.contains(id))
            throw Refusal(400, QStringLiteral("Kalem bu faturanın eksik kalemlerinden değil."));
        seen.insert(id);
        const qint64 amount = requireMoney(entry, QStringLiteral("tutar"));
        if (amount <= 0 || amount > mhRemaining(context, missing.value(id)))
            throw Refusal(400, texts::amountOverRemainder());
        // The checked pairs are only collected here. Nothing is written until the whole list has
        // passed, so one bad entry refuses the request without leaving some lines behind.
        adds.append({missing.value(id), amount});
    }
    return mhChange(context, QStringLiteral("POST kalem-ekle"), [&] {
        addOrderLines(context, invoice.objectId, adds);
        return ok({{QStringLiteral("objectId"), invoice.objectId}});
    });
}

Record partyOfPath(const RequestContext &context)
{
    return mhRecord(context, kBilgi, context.param(QStringLiteral("id")),
                    texts::invoicePartyNotFound());
}

Reply chooseParty(const RequestContext &context)
{
    const Record invoice = mhDraftInvoice(context, context.param(QStringLiteral("id")));
    const Record party =
        mhRecord(context, kBilgi, requireId(context.body, QStringLiteral("faturaBilgisiId")),
                 texts::invoicePartyNotFound());
    // The customer of the party must equal the customer of the invoice; otherwise an invoice could
    // be issued with another customer's tax details.
    if (party.fields.value(QStringLiteral("customerId")) !=
        invoice.fields.value(QStringLiteral("customerId")))
        throw Refusal(400, QStringLiteral("Fatura bilgisi bu faturanın müşterisine ait değil."));
    return mhChange(context, QStringLiteral("PATCH fatura-bilgisi-sec"), [&] {
        context.store->update(context.accountNo, kFatura, invoice.objectId,
                              {{QStringLiteral("faturaBilgisiId"), party.objectId}});
        return ok({{QStringLiteral("objectId"), invoice.objectId}});
    });
}

// A party a draft invoice has chosen stays.
void refusePartyOfDraft(const RequestContext &context, const Record &party)
{
    for (const Record &invoice :
         mhAll(context, kFatura, {{QStringLiteral("faturaBilgisiId"), party.objectId}}))
        if (invoice.fields.value(QStringLiteral("status")).toString() == kDraft)
            throw Refusal(409,
                          QStringLiteral("Bir taslak faturanın seçili fatura bilgisi silinemez."));
}

// The party map of the form: "tip" and the nineteen texts, under the form's own checks.
QJsonObject readParty(const RequestContext &context, QString *tip)
{
    const QJsonObject bilgi = context.body.value(QStringLiteral("bilgi")).toObject();
    *tip = requireOneOf(bilgi, QStringLiteral("tip"),
                        {QStringLiteral("gercek"), QStringLiteral("tuzel")});
    QJsonObject fields;
    // Every key is written, and a missing one becomes an empty text, so the checks below can
    // compare with empty alone. The texts are trimmed first, so a name made of blanks fails as an
    // empty one. The length limit applies to the text before trimming.
    for (const QString &key : kPartyKeys)
        fields.insert(
            key,
            optionalText(bilgi, key, {.maxLength = kMaxPartyText}).value_or(QString()).trimmed());
    const bool company = *tip == QLatin1String("tuzel");
    const auto value = [&](const char *key) {
        return fields.value(QString::fromLatin1(key)).toString();
    };
    const QString identity = value("identificationNumber");
    // Ten or eleven digits pass for both kinds of party. The exact length for a company or a
    // person is enforced only when an e-invoice is sent.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{10,11}\\z"));
    static const QRegularExpression email(QStringLiteral("^[\\w.-]+@([\\w-]+\\.)+[\\w-]{2,4}\\z"));
    if (value("name").isEmpty())
        throw Refusal(400, company ? QStringLiteral("Şirket adı boş olamaz.")
                                   : QStringLiteral("Ad boş olamaz."));
    if (!company && value("receiverPersonSurName").isEmpty())
        throw Refusal(400, QStringLiteral("Soyad boş olamaz."));
    if (!digits.match(identity).hasMatch())
        throw Refusal(400,
                      QStringLiteral("Kimlik veya vergi numarası 10 ya da 11 rakam olmalıdır."));
    // A person may be saved without an alias, and the email below may stay empty for either kind.
    // Sending an e-invoice asks for both, so a party accepted here can still be refused there.
    if (company && value("alias").isEmpty())
        throw Refusal(400, QStringLiteral("Alias boş olamaz."));
    if (value("receiverStreet").isEmpty() || value("receiverDistrict").isEmpty() ||
        value("receiverCity").isEmpty())
        throw Refusal(400, QStringLiteral("Adres, ilçe ve il boş olamaz."));
    if (!value("receiverEmail").isEmpty() && !email.match(value("receiverEmail")).hasMatch())
        throw Refusal(400, texts::emailInvalid());
    return fields;
}

// A new party belongs to the customer of the address; a change keeps its customer.
QJsonObject partyWrite(const RequestContext &context, const Record *stored)
{
    // The ":id" of the address has two meanings: on creation it is the customer, and on a change
    // it is the party itself. It is therefore read as a customer only when there is no stored
    // record.
    std::optional<Record> customer;
    if (!stored)
        customer = mhRecord(context, QStringLiteral("_User"), context.param(QStringLiteral("id")),
                            texts::userNotFound());
    QString tip;
    const QJsonObject bilgiler = readParty(context, &tip);
    QJsonObject fields{{QStringLiteral("tip"), tip}, {QStringLiteral("bilgiler"), bilgiler}};
    // On a change the key is left out of the returned fields, so this function never assigns a
    // stored party to another customer.
    if (customer)
        fields.insert(QStringLiteral("customerId"), customer->objectId);
    return fields;
}

Reply taxpayerQuery(const RequestContext &context)
{
    const QString vkn =
        context.query.queryItemValue(QStringLiteral("vkn"), QUrl::FullyDecoded).trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{10,11}\\z"));
    if (!digits.match(vkn).hasMatch())
        throw Refusal(400,
                      QStringLiteral("Vergi veya kimlik numarası 10 ya da 11 rakam olmalıdır."));
    QJsonArray results;
    // The number must match a registry entry exactly. Several entries with one number give several
    // results, and an unknown number gives an empty list instead of an error.
    for (const Record &entry : mhAll(context, kMukellef, {{QStringLiteral("Identifier"), vkn}}))
        results.append(QJsonObject{
            {QStringLiteral("Title"), entry.fields.value(QStringLiteral("Title"))},
            {QStringLiteral("Alias"), entry.fields.value(QStringLiteral("Alias"))},
            {QStringLiteral("Identifier"), vkn},
            {QStringLiteral("AppType"), entry.fields.value(QStringLiteral("AppType"))}});
    return okList(results);
}

Reply salePreparation(const RequestContext &context)
{
    const QString branch =
        context.query.queryItemValue(QStringLiteral("branch"), QUrl::FullyDecoded);
    // The branch must exist before the user's right to it is tested by the next call, so an
    // unknown branch is reported as a missing branch and not as a missing right.
    if (!isPlainId(branch) ||
        !context.store->get(context.accountNo, QStringLiteral("Sube"), branch))
        throw Refusal(400, texts::branchMissing());
    Guard::requireBranch(context, branch);
    const QString cariId =
        context.query.queryItemValue(QStringLiteral("cariId"), QUrl::FullyDecoded);
    QJsonObject result = mhPreparationLists(context, branch);
    result.insert(QStringLiteral("eFaturaStatus"), true);
    // The customer is optional while a sale is being prepared. An absent or malformed id is passed
    // on as an empty text instead of refusing the whole preparation.
    result.insert(QStringLiteral("faturaBilgileri"),
                  mhPartiesOf(context, isPlainId(cariId) ? cariId : QString()));
    // These three lists are answered empty, so the keys are present in the answer even though
    // nothing is looked up for them.
    result.insert(QStringLiteral("projeler"), QJsonArray());
    result.insert(QStringLiteral("siparisDurumlari"), QJsonArray());
    result.insert(QStringLiteral("satisTemsilcileri"), QJsonArray());
    return ok(result);
}

const QString kInvoiceKind = QStringLiteral("fatura");
const QStringList kSaleTypes{QStringLiteral("retail"), QStringLiteral("paper"),
                             QStringLiteral("eArchive"), QStringLiteral("eInvoice")};
const QStringList kSaleDepartments{QStringLiteral("muhasebe"), QStringLiteral("market"),
                                   QStringLiteral("otomat"), QStringLiteral("gym")};

// n ÷ d to the nearest integer, halves away from zero.
qint64 halfAway(__int128 n, __int128 d)
{
    const bool negative = (n < 0) != (d < 0);
    // The sign is taken off first, because integer division cuts toward zero. 5 ÷ 2 becomes (5 +
    // 1) / 2 = 3, and -5 ÷ 2 becomes -3, not -2. An odd divisor works too: 7 ÷ 3 becomes (7 + 1) /
    // 3 = 2. The divisor must not be 0.
    const __int128 a = n < 0 ? -n : n;
    const __int128 b = d < 0 ? -d : d;
    const __int128 q = (a + b / 2) / b;
    return qint64(negative ? -q : q);
}

// A decimal of the line in ten-thousandths (four places at most); refused otherwise.
qint64 fourPlaces(const QJsonValue &value, const QString &what)
{
    // A missing or null value becomes NaN and is refused by the finite check below, so a caller
    // with an optional field has to test for it beforehand, as the VAT rate does.
    const double number = value.isString() ? value.toString().toDouble() : value.toDouble(NAN);
    const double scaled = number * 10000.0;
    if (!std::isfinite(scaled) || std::fabs(scaled) > 1e15 ||
        std::fabs(scaled - std::round(scaled)) > 1e-4)
        throw Refusal(400, QStringLiteral("%1 okunamadı.").arg(what));
    return qint64(std::llround(scaled));
}

qint64 wireKurus(const QJsonObject &line, const char *key)
{
    const QJsonValue value = line.value(QString::fromLatin1(key));
    // 12.34 gives 1234, while 12.345 scales to 1234.5 and is refused as unreadable. A missing
    // figure or one sent as text turns into NaN and is refused the same way, so all the figures
    // compared by recomputeLine() have to be sent as numbers.
    const double scaled = value.toDouble(NAN) * 100.0;
    if (!std::isfinite(scaled) || std::fabs(scaled - std::round(scaled)) > 1e-4)
        throw Refusal(400, texts::lineAmountUnreadable());
    return qint64(std::llround(scaled));
}

qint64 percent(qint64 baseKurus, qint64 rateUnits)
{
    // The rate is in ten-thousandths of a percent, so 100 % is 1,000,000 and 20 % is 200,000:
    // 10000 kuruş × 200,000 / 1,000,000 = 2000. The product is formed in 128 bits because 10^13
    // kuruş times a full rate is already more than a qint64 can hold.
    return halfAway(__int128(baseKurus) * rateUnits, 1'000'000);
}

// One sales line after recalculation, with the sent object kept beside it for storing. The gross
// is the amount after discount and before taxes, the VAT is what remains after the withheld share,
// and the total includes all taxes. The vatRate is in percent, unlike the integer units of
// quantity and price.
struct SaleLine
{
    QJsonObject wire;
    qint64 grossKurus = 0;
    qint64 vatKurus = 0;
    qint64 totalKurus = 0;
    qint64 quantityUnits = 0;
    qint64 priceUnits = 0;
    double vatRate = 0;
};

// The line as the editor computes a sales line: subtotal, discount, ÖTV, VAT on base plus ÖTV,
// the withheld share of the VAT, accommodation tax on the base; then every sent figure must be
// the computed one.
SaleLine recomputeLine(const QJsonObject &line, int index)
{
    // The index counts from 0, and the messages name the line as the user counts it, from 1.
    const QString number = QString::number(index + 1);
    const QJsonObject product =
        line.value(QStringLiteral("model")).toObject().value(QStringLiteral("product")).toObject();
    if (product.isEmpty())
        throw Refusal(422, QStringLiteral("%1. kalemde ürün seçilmemiş.").arg(number));
    SaleLine out;
    out.wire = line;
    out.quantityUnits = fourPlaces(line.value(QStringLiteral("adet")), QStringLiteral("Miktar"));
    out.priceUnits = fourPlaces(line.value(QStringLiteral("fiyat")), QStringLiteral("Fiyat"));
    if (out.quantityUnits <= 0 || out.priceUnits < 0)
        throw Refusal(422,
                      QStringLiteral("%1. kalemin miktarı sıfırdan büyük olmalıdır.").arg(number));
    // Quantity and price both carry a factor of 10,000, so their product divided by 1,000,000 is
    // in kuruş: 2 pieces at 50 lira are 20000 × 500000 / 1,000,000 = 10000. An empty result means
    // a limit was exceeded and becomes the refusal below.
    const std::optional<qint64> bounded =
        bounds::lineKurus(out.quantityUnits, bounds::kMaxQuantityUnits, out.priceUnits,
                          bounds::kMaxPriceUnits, 1'000'000);
    if (!bounded)
        throw Refusal(422, QStringLiteral("%1. kalemin miktarı, fiyatı veya tutarı izin verilen "
                                          "sınırı aşıyor.")
                               .arg(number));
    const qint64 subtotal = *bounded;
    qint64 discount = 0;
    // The discount is read even when its switch is off, so "indirim" has to be present in each
    // line. The ÖTV and lodging rates further down are read only when their switches are on.
    const qint64 discountUnits =
        fourPlaces(line.value(QStringLiteral("indirim")), QStringLiteral("İndirim"));
    if (line.value(QStringLiteral("a_ind")).toBool() && discountUnits > 0) {
        // A fixed discount of 12.50 is 125000 units and becomes 1250 kuruş. A rate above 100 % is
        // turned into -1, so that the range check below refuses it together with a fixed amount
        // larger than the subtotal. Any other kind leaves the discount at 0.
        const QString kind = line.value(QStringLiteral("indirim_tur")).toString();
        if (kind == QLatin1String("sabit"))
            discount = halfAway(discountUnits, 100);
        else if (kind == QLatin1String("oran"))
            discount = discountUnits > 100 * 10000 ? -1 : percent(subtotal, discountUnits);
        if (discount < 0 || discount > subtotal)
            throw Refusal(422, QStringLiteral("%1. kalemin indirimi tutarı aşıyor.").arg(number));
    }
    const qint64 gross = subtotal - discount;
    const qint64 otv =
        line.value(QStringLiteral("a_otv")).toBool()
            ? percent(gross, fourPlaces(line.value(QStringLiteral("p_otv")), QStringLiteral("ÖTV")))
            : 0;
    const QJsonValue vat = line.value(QStringLiteral("vergi"));
    const qint64 vatUnits =
        vat.isNull() || vat.isUndefined() ? 0 : fourPlaces(vat, QStringLiteral("KDV"));
    out.vatRate = vatUnits / 10000.0;
    // VAT is charged on the discounted amount plus ÖTV. For a gross of 9000 kuruş, no ÖTV and 20 %
    // it is 1800.
    qint64 vatKurus = vatUnits > 0 ? percent(gross + otv, vatUnits) : 0;
    qint64 withheld = 0;
    if (vatUnits > 0 && line.value(QStringLiteral("a_tev")).toBool()) {
        const QString share = line.value(QStringLiteral("p_tev")).toString();
        if (share == QLatin1String("all")) {
            withheld = vatKurus;
        } else {
            // The share arrives as a fraction such as "5/10": of 1800 kuruş VAT, 1800 × 5 / 10 =
            // 900 is withheld. Both parts must be whole numbers of at least 1, and the first may
            // not exceed the second, so the share never passes the full VAT or divides by 0.
            const QStringList parts = share.split(QLatin1Char('/'));
            bool okA = false;
            bool okB = false;
            const qint64 a = parts.size() == 2 ? parts.at(0).toLongLong(&okA) : 0;
            const qint64 b = parts.size() == 2 ? parts.at(1).toLongLong(&okB) : 0;
            if (!okA || !okB || a < 1 || b < 1 || a > b)
                throw Refusal(400,
                              QStringLiteral("%1. kalemin tevkifat oranı geçersiz.").arg(number));
            withheld = halfAway(__int128(vatKurus) * a, b);
        }
    }
    const qint64 lodging = line.value(QStringLiteral("a_kon")).toBool()
                               ? percent(gross, fourPlaces(line.value(QStringLiteral("p_kon")),
                                                           QStringLiteral("Konaklama vergisi")))
                               : 0;
    // From here on vatKurus is the VAT after withholding, and that is also what "v_kdvTutar" must
    // hold. With 9000 gross, 900 of VAT left and 2 % lodging tax of 180, the total is 9000 + 900 +
    // 180 = 10080. Subtracting earlier would distort the withheld share.
    vatKurus -= withheld;
    const qint64 total = gross + otv + vatKurus + lodging;
    // Each figure is compared exactly, with no tolerance of a kuruş. A change to the rounding or
    // to the order of the steps above must therefore be made in the editor as well, or its lines
    // will be refused.
    const bool same =
        wireKurus(line, "v_araTolam") == subtotal &&
        wireKurus(line, "v_toplamIndirimTutar") == discount &&
        wireKurus(line, "v_burutTutar") == gross && wireKurus(line, "v_otvToplam") == otv &&
        wireKurus(line, "v_kdvTutar") == vatKurus &&
        wireKurus(line, "v_tevkifatTutar") == withheld &&
        wireKurus(line, "v_konaklamaTutar") == lodging && wireKurus(line, "v_toplam") == total;
    if (!same)
        throw Refusal(422, texts::lineFiguresDisagree(index + 1));
    out.grossKurus = gross;
    out.vatKurus = vatKurus;
    out.totalKurus = total;
    return out;
}

// What a sale has passed on from its checks to its booking. saveSale() takes the amounts, ids and
// rate from here instead of from the request, so that it books the checked values. totalKurus is
// the sum of the line totals; netKurus is that sum after the withholding on the gross, and it is
// what the customer owes.
struct CheckedSale
{
    QString type;
    QString branch;
    QString customer; //!< empty for a retail receipt without one
    QString partyId;
    QString currencyId;
    QString currencyCode;
    qint64 rateScaled = tahsilat::kRateScale;
    QList<SaleLine> lines;
    qint64 totalKurus = 0;
    qint64 netKurus = 0;
    MhCollections money;
};

CheckedSale checkSale(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    CheckedSale sale;
    sale.type = requireOneOf(body, QStringLiteral("documentType"), kSaleTypes,
                             QStringLiteral("Belge tipi seçilmelidir."));
    sale.branch = requireId(body, QStringLiteral("branch"), texts::branchMissing());
    const Record branch =
        mhRecord(context, QStringLiteral("Sube"), sale.branch, texts::branchNotFound());
    Guard::requireBranch(context, sale.branch);
    const QJsonValue customer = body.value(QStringLiteral("cariId"));
    // A retail receipt may leave out the customer, but one that is sent is checked like any other.
    // For the other types a missing id is refused by requireId.
    if (sale.type != QLatin1String("retail") || !(customer.isNull() || customer.isUndefined())) {
        sale.customer = requireId(body, QStringLiteral("cariId"), texts::customerMissing());
        mhRecord(context, QStringLiteral("_User"), sale.customer, texts::customerNotFound());
    }
    if (sale.type == QLatin1String("eInvoice")) {
        // A branch without the "eFaturaAktif" field counts as issuing e-invoices; only a stored
        // false stops the sale.
        if (!branch.fields.value(QStringLiteral("eFaturaAktif")).toBool(true))
            throw Refusal(400, QStringLiteral("Şubede e-fatura kullanımı aktif değil."));
        sale.partyId = requireId(body, QStringLiteral("faturaBilgiId"),
                                 QStringLiteral("Fatura bilgisi seçilmelidir."));
        const Record party = mhRecord(context, kBilgi, sale.partyId, texts::invoicePartyNotFound());
        // This comparison relies on sale.customer being filled above, which holds because an
        // e-invoice cannot go without a customer.
        if (party.fields.value(QStringLiteral("customerId")).toString() != sale.customer)
            throw Refusal(400, QStringLiteral("Fatura bilgisi bu müşteriye ait değil."));
    }
    const QString department = body.value(QStringLiteral("departman")).toString();
    if (!department.isEmpty() && !kSaleDepartments.contains(department))
        throw Refusal(400, QStringLiteral("Departman tanınmıyor."));
    sale.currencyId = requireId(body, QStringLiteral("doviz"), texts::foreignCurrencyMissing());
    const Record currency = mhRecord(context, QStringLiteral("ParaBirimi"), sale.currencyId,
                                     texts::foreignCurrencyNotFound());
    sale.currencyCode = currency.fields.value(QStringLiteral("code")).toString();
    // The rate must be readable even for the main currency, although its value is then replaced by
    // kRateScale, which stands for 1.
    const std::optional<qint64> rate = tahsilat::readRate(body.value(QStringLiteral("kur")));
    if (!rate)
        throw Refusal(400, texts::exchangeRateNotPositive());
    sale.rateScaled = currency.fields.value(QStringLiteral("birincil")).toBool(false)
                          ? tahsilat::kRateScale
                          : *rate;
    // The main currency is exempt from the plausibility test because its rate was just set to 1
    // and does not come from the request.
    if (!bounds::plausibleRate(currency, sale.rateScaled, tahsilat::kRateScale) &&
        !currency.fields.value(QStringLiteral("birincil")).toBool(false))
        throw Refusal(400, QStringLiteral("Döviz kuru olağan sınırların dışında."));
    const QJsonArray lines = optionalList(body, QStringLiteral("kalemler"));
    if (lines.isEmpty())
        throw Refusal(400, texts::linesMissing());
    qint64 gross = 0;
    for (int i = 0; i < lines.size(); ++i) {
        // The sums are built from the recomputed lines. The gross is summed separately because the
        // withholding below is charged on it and not on the total with taxes.
        sale.lines.append(recomputeLine(lines.at(i).toObject(), i));
        sale.totalKurus += sale.lines.last().totalKurus;
        gross += sale.lines.last().grossKurus;
    }
    const qint64 stopaj =
        fourPlaces(body.value(QStringLiteral("stopajOrani")), QStringLiteral("Stopaj oranı"));
    if (stopaj < 0 || stopaj > 100 * 10000)
        throw Refusal(400, texts::withholdingRateInvalid());
    // With a gross of 9000 kuruş, a total of 10080 and a rate of 20 %, the withholding is 1800 and
    // 8280 remains payable. The rate was held between 0 and 100 % just above.
    sale.netKurus = sale.totalKurus - percent(gross, stopaj);

    // The collections are read last because they are measured against the branch, the customer and
    // the net amount found above.
    sale.money = mhReadCollections(context, sale.branch, sale.customer, sale.netKurus, false);
    return sale;
}

QJsonObject saleInvoiceFields(const RequestContext &context, const CheckedSale &sale)
{
    const QJsonObject &body = context.body;
    // Inserting an undefined value into a QJsonObject drops the key. Turning it into null keeps
    // optional fields such as "projeId" visible in the stored invoice.
    const auto orNull = [&](const char *key) {
        const QJsonValue value = body.value(QString::fromLatin1(key));
        return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
    };
    // An e-document stays a draft until it is sent; a receipt or a paper invoice is complete.
    const bool eDocument =
        sale.type == QLatin1String("eInvoice") || sale.type == QLatin1String("eArchive");
    QJsonObject fields{
        {QStringLiteral("documentType"), sale.type},
        {QStringLiteral("status"), eDocument ? kDraft : QStringLiteral("approved")},
        {QStringLiteral("direction"), QStringLiteral("out")},
        {QStringLiteral("customerId"),
         sale.customer.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(sale.customer)},
        {QStringLiteral("branchId"), sale.branch},
        {QStringLiteral("currencyCode"), sale.currencyCode},
        {QStringLiteral("currencyId"), sale.currencyId},
        {QStringLiteral("kur"), body.value(QStringLiteral("kur"))},
        {QStringLiteral("kurAlisSatis"), body.value(QStringLiteral("kurAlisSatis"))},
        {QStringLiteral("stopajOrani"), body.value(QStringLiteral("stopajOrani"))},
        {QStringLiteral("stokDurumu"), body.value(QStringLiteral("stokDurumu"))},
        {QStringLiteral("invoiceDate"), body.value(QStringLiteral("tarih"))},
        {QStringLiteral("faturaNo"), body.value(QStringLiteral("faturaNo")).toString()},
        {QStringLiteral("projeId"), orNull("projeId")},
        {QStringLiteral("departman"), orNull("departman")},
        {QStringLiteral("temsilciId"), orNull("temsilciId")},
        {QStringLiteral("faturaToplamiKurus"), double(sale.totalKurus)},
        {QStringLiteral("netOdenecekKurus"), double(sale.netKurus)},
        {QStringLiteral("usedCreditKurus"), double(sale.money.creditKurus)},
        {QStringLiteral("eFaturaStatus"), 0}};
    // The key is set only when a party was checked, which checkSale() does for e-invoices alone. A
    // draft of another type has no "faturaBilgisiId" at first.
    if (!sale.partyId.isEmpty())
        fields.insert(QStringLiteral("faturaBilgisiId"), sale.partyId);
    return fields;
}

QJsonObject saleLineFields(const QString &invoiceId, const SaleLine &line)
{
    const QJsonObject model = line.wire.value(QStringLiteral("model")).toObject();
    const QJsonObject product = model.value(QStringLiteral("product")).toObject();
    const QJsonObject unit = line.wire.value(QStringLiteral("birim")).toObject();
    // "taxAmountKurus" is the VAT after withholding, and the whole sent line is kept under "kalem"
    // beside the computed fields. No "orderItemId" is set, so updateLine() finds no order line to
    // draw from and a later correction of this line cannot exceed its present total.
    return {
        {QStringLiteral("faturaId"), invoiceId},
        {QStringLiteral("itemName"), product.value(QStringLiteral("productName"))
                                         .toString(model.value(QStringLiteral("str")).toString())},
        {QStringLiteral("productId"), product.value(QStringLiteral("objectId"))},
        {QStringLiteral("unitCode"),
         unit.value(QStringLiteral("code")).toString(QStringLiteral("C62"))},
        {QStringLiteral("taxRate"), line.vatRate},
        {QStringLiteral("totalKurus"), double(line.totalKurus)},
        {QStringLiteral("taxAmountKurus"), double(line.vatKurus)},
        {QStringLiteral("unitPriceUnits"), double(line.priceUnits)},
        {QStringLiteral("quantityUnits"), double(line.quantityUnits)},
        {QStringLiteral("depoId"),
         line.wire.value(QStringLiteral("depo")).toObject().value(QStringLiteral("objectId"))},
        {QStringLiteral("aciklama"), line.wire.value(QStringLiteral("aciklama")).toString()},
        {QStringLiteral("kalem"), line.wire}};
}

Reply saveSale(const RequestContext &context)
{
    // The checks run inside the transaction: the wallet credit is checked against the balance
    // this booking spends from, and a repeat of the key gets the first answer before any check.
    return idempotency::runIdempotent(
        context, idempotency::keyOf(context), QStringLiteral("POST fatura/satis-kaydet"),
        [&](const WriteTransaction &transaction) {
            // Everything below uses this result, and a refusal inside checkSale() comes before the
            // first write.
            const CheckedSale sale = checkSale(context);
            const Record invoice =
                context.store->create(context.accountNo, kFatura, saleInvoiceFields(context, sale));
            for (const SaleLine &line : sale.lines)
                context.store->create(context.accountNo, kKalem,
                                      saleLineFields(invoice.objectId, line));
            const QDateTime now = QDateTime::currentDateTimeUtc();
            if (!sale.customer.isEmpty()) {
                // The debit is booked in the main currency, converted from the net amount at the
                // checked rate. A sale without a customer, or one whose converted amount is 0,
                // leaves no debit on the ledger.
                const qint64 mainKurus = tahsilat::toMain(sale.netKurus, sale.rateScaled);
                if (mainKurus > 0) {
                    ledger::append(
                        *context.store, transaction, context.accountNo,
                        ledger::posting(ledger::Direction::Debit, kInvoiceKind, mainKurus,
                                        {.memberId = sale.customer,
                                         .branchId = sale.branch,
                                         .date = now,
                                         .source = ledger::sourceOf(kFatura, invoice.objectId)}));
                }
            }
            // The credit is spent after the sale's own debit is booked, and it uses the same
            // source reference, so both entries lead back to this invoice.
            if (sale.money.creditKurus > 0)
                mhPayFromWallet(context, transaction, sale.customer, sale.branch,
                                sale.money.creditKurus, ledger::sourceOf(kFatura, invoice.objectId),
                                QStringLiteral("Fatura"), now);
            // payments and sources are parallel lists: entry i of one belongs to entry i of the
            // other, so they must have the same length and order. Each booking keeps the amount in
            // the sale's currency as entryKurus and its converted value as mainKurus.
            for (qsizetype i = 0; i < sale.money.payments.size(); ++i) {
                tahsilat::PaymentBooking booking;
                booking.memberId = sale.customer;
                booking.branchId = sale.branch;
                booking.source = sale.money.sources.at(i);
                booking.entryKurus = sale.money.payments.at(i);
                booking.mainKurus = tahsilat::toMain(sale.money.payments.at(i), sale.rateScaled);
                booking.currencyId = sale.currencyId;
                booking.rateScaled = sale.rateScaled;
                booking.kurAlisSatis =
                    context.body.value(QStringLiteral("kurAlisSatis")).toString();
                booking.moment = now;
                booking.extra = {{QStringLiteral("faturaId"), invoice.objectId}};
                tahsilat::bookPayment(context, transaction, booking);
            }
            // Instalments are only created as open items tied to the invoice; no payment is booked
            // for them here.
            for (const auto &[due, amount] : sale.money.instalments)
                context.store->create(
                    context.accountNo, tahsilat::kInstalmentClass,
                    tahsilat::openInstalmentFields(
                        {.branchId = sale.branch,
                         .memberId = sale.customer,
                         .amountKurus = amount,
                         .due = due,
                         .origin = {{QStringLiteral("faturaId"), invoice.objectId}}}));
            return ok({{QStringLiteral("objectId"), invoice.objectId},
                       {QStringLiteral("faturaToplami"), moneyToWire(sale.totalKurus)}});
        });
}

// ---- invoice lists ---------------------------------------------------------------------------

QueryPage invoicePage(const RequestContext &context)
{
    // A request that names no limit gets 30 rows.
    return queryPage(context.query, {.defaultLimit = 30, .maxLimit = 1000, .maxSkip = 1'000'000});
}

// A list row of a sales invoice: the fields the reports read, amounts as wire numbers, the
// branch and the customer resolved.
QJsonObject saleRowJson(const RequestContext &context, const Record &invoice)
{
    qint64 matrah = 0;
    qint64 vat = 0;
    for (const Record &line : mhLines(context, invoice.objectId)) {
        vat += mhKurus(line, "taxAmountKurus");
        // The base is rebuilt from the lines as total minus tax: lines of 12000 with 2000 VAT and
        // 6000 with 1000 give a base of 15000 and a VAT of 3000. The invoice total below is the
        // stored one and is not summed again.
        matrah += mhKurus(line, "totalKurus") - mhKurus(line, "taxAmountKurus");
    }
    const qint64 total = mhKurus(invoice, "faturaToplamiKurus");
    QJsonObject row = mhInvoiceJson(invoice);
    const QString branchId = invoice.fields.value(QStringLiteral("branchId")).toString();
    if (const auto branch = context.store->get(context.accountNo, QStringLiteral("Sube"), branchId))
        row.insert(QStringLiteral("branch"),
                   QJsonObject{{QStringLiteral("objectId"), branchId},
                               {QStringLiteral("branchName"),
                                branch->fields.value(QStringLiteral("branchName"))}});
    const QString customerId = invoice.fields.value(QStringLiteral("customerId")).toString();
    QString name;
    // A new QJsonValue is null, not undefined. A row without a customer record is therefore
    // answered with "company" as null, while a customer without a company name gets no such key at
    // all.
    QJsonValue company;
    if (!customerId.isEmpty())
        if (const auto customer =
                context.store->get(context.accountNo, QStringLiteral("_User"), customerId)) {
            name = customer->fields.value(QStringLiteral("nameSurname")).toString();
            company = customer->fields.value(QStringLiteral("companyName"));
        }
    row.insert(QStringLiteral("userId"), customerId);
    row.insert(QStringLiteral("uname"), name);
    row.insert(QStringLiteral("customerName"), name);
    if (!company.isUndefined())
        row.insert(QStringLiteral("company"), company);
    // The object id stands in only when no "faturaNo" text is stored. "createdAt" below falls back
    // to the invoice date by the same rule.
    row.insert(QStringLiteral("invoiceId"),
               invoice.fields.value(QStringLiteral("faturaNo")).toString(invoice.objectId));
    row.insert(QStringLiteral("matrah"), moneyToWire(matrah));
    row.insert(QStringLiteral("araToplam"), moneyToWire(matrah));
    row.insert(QStringLiteral("kdvToplam"), moneyToWire(vat));
    row.insert(QStringLiteral("kdvToplami"), moneyToWire(vat));
    row.insert(QStringLiteral("faturaToplami"), moneyToWire(total));
    row.insert(QStringLiteral("createdAt"),
               invoice.fields.value(QStringLiteral("createdAt"))
                   .toString(invoice.fields.value(QStringLiteral("invoiceDate")).toString()));
    return row;
}

Reply pagedRows(const RequestContext &context, QList<Record> invoices,
                const std::function<void(QJsonObject &)> &adjust = {})
{
    // The stored dates are compared as text, newest first. Equal dates are ordered by object id,
    // because std::sort does not keep the order of equal elements and a row could otherwise move
    // between pages from one request to the next.
    std::sort(invoices.begin(), invoices.end(), [](const Record &a, const Record &b) {
        const QString da = a.fields.value(QStringLiteral("invoiceDate")).toString();
        const QString db = b.fields.value(QStringLiteral("invoiceDate")).toString();
        return da == db ? a.objectId < b.objectId : da > db;
    });
    const QueryPage page = invoicePage(context);
    QJsonArray items;
    qint64 sum = 0;
    for (int i = 0; i < invoices.size(); ++i) {
        // The sum takes in every invoice that was passed, not just the page, and matches
        // "totalCount". The row itself is built only for the page, since saleRowJson() reads the
        // lines, branch and customer of each invoice.
        sum += mhKurus(invoices.at(i), "faturaToplamiKurus");
        if (page.holds(i)) {
            QJsonObject row = saleRowJson(context, invoices.at(i));
            if (adjust)
                adjust(row);
            items.append(row);
        }
    }
    return ok(QJsonObject{{QStringLiteral("items"), items},
                          {QStringLiteral("totalCount"), double(invoices.size())},
                          {QStringLiteral("sum"), moneyToWire(sum)}});
}

QList<Record> salesOf(const RequestContext &context, bool draftsOnly)
{
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    QList<Record> out;
    for (const Record &invoice : mhAll(context, kFatura)) {
        // Only outgoing invoices count as sales; one stored without a direction is left out as
        // well.
        if (invoice.fields.value(QStringLiteral("direction")).toString() != QLatin1String("out"))
            continue;
        if (draftsOnly && invoice.fields.value(QStringLiteral("status")).toString() != kDraft)
            continue;
        if (branches && !branches->isEmpty() &&
            !branches->contains(invoice.fields.value(QStringLiteral("branchId")).toString()))
            continue;
        out.append(invoice);
    }
    return out;
}

Reply salesList(const RequestContext &context)
{
    return pagedRows(context, salesOf(context, false));
}

Reply draftList(const RequestContext &context)
{
    return pagedRows(context, salesOf(context, true));
}

// A member's invoices with their payment state: "draft" while a draft, else the stored
// "odemeDurumu" ("paid", "pending" or "overdue"), "pending" when none is stored.
Reply memberInvoices(const RequestContext &context)
{
    const QString member = context.param(QStringLiteral("member"));
    if (!isPlainId(member))
        throw Refusal(400, texts::memberMissing());
    // The adjustment runs on the finished row, so the stored invoice keeps its own status. An
    // "approved" invoice with "odemeDurumu" set to "paid" is shown as "paid", and one without that
    // field as "pending".
    return pagedRows(
        context, mhAll(context, kFatura, {{QStringLiteral("customerId"), member}}),
        [](QJsonObject &row) {
            const QString status = row.value(QStringLiteral("status")).toString();
            row.insert(
                QStringLiteral("status"),
                status == kDraft
                    ? kDraft
                    : row.value(QStringLiteral("odemeDurumu")).toString(QStringLiteral("pending")));
        });
}

// Incoming e-invoices, newest first; "startDate" and "expiryDate" (ISO-8601, local) bound the
// execution date when given.
Reply incomingList(const RequestContext &context)
{
    // An absent date means no limit on that side, while a text that cannot be read is refused
    // instead of being ignored, which would quietly widen the list.
    const auto bound = [&](const char *key) -> std::optional<QDateTime> {
        const QString text =
            context.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
        if (text.isEmpty())
            return std::nullopt;
        const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!moment.isValid())
            throw Refusal(400, QStringLiteral("Tarih okunamadı."));
        return moment;
    };
    const std::optional<QDateTime> from = bound("startDate");
    const std::optional<QDateTime> to = bound("expiryDate");
    QList<Record> invoices;
    for (const Record &invoice : mhAll(context, kGelenFatura)) {
        const QDateTime at = QDateTime::fromString(
            invoice.fields.value(QStringLiteral("executionDate")).toString(), Qt::ISODateWithMs);
        // Both limits are inclusive: an invoice dated exactly at the start or the end stays in the
        // list.
        if ((from && at < *from) || (to && at > *to))
            continue;
        invoices.append(invoice);
    }
    std::sort(invoices.begin(), invoices.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("executionDate")).toString() >
               b.fields.value(QStringLiteral("executionDate")).toString();
    });
    const QueryPage page = invoicePage(context);
    QJsonArray items;
    double sum = 0;
    for (int i = 0; i < invoices.size(); ++i) {
        // "totalAmount" is stored in whole currency units, so this sum is a double and needs no
        // conversion, unlike the kuruş sum in pagedRows(). It too covers all the matching invoices
        // and not only the page.
        sum += invoices.at(i).fields.value(QStringLiteral("totalAmount")).toDouble();
        if (page.holds(i))
            items.append(invoices.at(i).toJson());
    }
    return ok(QJsonObject{{QStringLiteral("items"), items},
                          {QStringLiteral("totalCount"), double(invoices.size())},
                          {QStringLiteral("sum"), sum}});
}

// POST siparisten-fatura/:id {"documentType"}: an invoice of what the sales order still has to
// invoice, each line not left out of invoicing with its remaining amount. An e-invoice stays a
// draft until it is sent; a receipt or a paper invoice is complete. The order's own debit
// stays the member's debt: the invoice books nothing on the ledger. 409 when nothing is left.
Reply invoiceFromOrder(const RequestContext &context)
{
    const QString type = requireOneOf(
        context.body, QStringLiteral("documentType"),
        {QStringLiteral("retail"), QStringLiteral("paper"), QStringLiteral("eInvoice")},
        QStringLiteral("Belge türü fiş, kağıt fatura ya da e-fatura olmalıdır."));
    const Record order =
        mhRecord(context, kSiparis, context.param(QStringLiteral("id")), texts::orderNotFound());
    // The branch comes from the order, not from the request, so the user's right is tested against
    // the branch that will own the invoice.
    Guard::requireBranch(context, order.fields.value(QStringLiteral("branchId")).toString());
    return mhChange(context, QStringLiteral("POST fatura/siparisten-fatura"), [&] {
        // The order is read again inside the change, and its state and free amounts are judged on
        // this copy. The first read served only the lookup and the branch right, and the order may
        // have changed since.
        const Record current = mhRecord(context, kSiparis, order.objectId, texts::orderNotFound());
        if (mhOrderCancelled(current) || !mhOrderActive(current))
            throw Refusal(409,
                          QStringLiteral("İptal edilmiş ya da kapanmış sipariş faturalanamaz."));
        // The two flags are spelled differently: "noInovice" on the order and "noInvoice" on its
        // lines. Both spellings are part of the stored data, so changing one here would silently
        // stop that check.
        if (current.fields.value(QStringLiteral("noInovice")).toBool(false) ||
            current.fields.value(QStringLiteral("direction")).toString() == QLatin1String("in"))
            throw Refusal(409, QStringLiteral("Bu sipariş faturalanmaz."));
        QList<QPair<Record, qint64>> lines;
        for (const Record &item :
             mhAll(context, kSiparisKalem, {{QStringLiteral("orderId"), current.objectId}})) {
            if (item.fields.value(QStringLiteral("noInvoice")).toBool(false))
                continue;
            // The amount already invoiced is left out, so an order can be invoiced in several
            // steps. A line with nothing left is skipped, and when this holds for every line the
            // request ends with 409.
            const qint64 remaining = mhRemaining(context, item);
            if (remaining > 0)
                lines.append({item, remaining});
        }
        if (lines.isEmpty())
            throw Refusal(409, QStringLiteral("Siparişin faturalanacak kalemi kalmadı."));
        // "TRY" applies when the order's currency record is not found or has no code.
        QString currencyCode = QStringLiteral("TRY");
        const QString currencyId = current.fields.value(QStringLiteral("currency")).toString();
        if (const auto currency =
                context.store->get(context.accountNo, QStringLiteral("ParaBirimi"), currencyId))
            currencyCode = currency->fields.value(QStringLiteral("code")).toString(currencyCode);
        // The second part is padded to five digits: with 41 stored invoices it reads 00042. An
        // e-invoice does not receive this number; its "faturaNo" stays empty and sending gives it
        // an "eInvoiceNumber".
        const QString number =
            QStringLiteral("SF-%1-%2")
                .arg(QDate::currentDate().year())
                .arg(mhAll(context, kFatura).size() + 1, 5, 10, QLatin1Char('0'));
        // No total is given here because the lines do not exist yet. addOrderLines() needs the new
        // invoice's id, writes the lines and then sets the total through mhRetotal().
        const Record invoice = context.store->create(
            context.accountNo, kFatura,
            {{QStringLiteral("documentType"), type},
             {QStringLiteral("status"),
              type == QLatin1String("eInvoice") ? kDraft : QStringLiteral("approved")},
             {QStringLiteral("direction"), QStringLiteral("out")},
             {QStringLiteral("orderId"), current.objectId},
             {QStringLiteral("customerId"), current.fields.value(QStringLiteral("customerId"))},
             {QStringLiteral("branchId"), current.fields.value(QStringLiteral("branchId"))},
             {QStringLiteral("currencyCode"), currencyCode},
             {QStringLiteral("currencyId"), currencyId},
             {QStringLiteral("kur"), current.fields.value(QStringLiteral("kur"))},
             {QStringLiteral("invoiceDate"), tahsilat::isoText(QDateTime::currentDateTimeUtc())},
             {QStringLiteral("faturaNo"), type == QLatin1String("eInvoice") ? QString() : number},
             {QStringLiteral("eFaturaStatus"), 0}});
        addOrderLines(context, invoice.objectId, lines);
        return ok({{QStringLiteral("objectId"), invoice.objectId}});
    });
}

void registerMuhasebeFaturaRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const Guard read = Guard::permission(kModule, QStringLiteral("home"));
    const Guard write = Guard::permission(kModule, QStringLiteral("satisKaydet"));
    routes.add("GET", kBase + QStringLiteral("satis-hazirla"), salePreparation, read);
    routes.add("POST", kBase + QStringLiteral("satis-kaydet"), saveSale, write);
    routes.add("GET", kBase + QStringLiteral("satis-faturalari"), salesList, read);
    routes.add("GET", kBase + QStringLiteral("taslak-satis-faturalari"), draftList, read);
    routes.add("GET", kBase + QStringLiteral("faturalar/:member"), memberInvoices, read);
    routes.add("GET", kBase + QStringLiteral("gelen-e-faturalar"), incomingList, read);
    routes.add("GET", kBase + QStringLiteral("detay/:id"), detail, read);
    routes.add("DELETE", kBase + QStringLiteral("fatura-sil/:id"), deleteInvoice, write);
    routes.add("DELETE", kBase + QStringLiteral("kalem-sil/:id"), deleteLine, write);
    routes.add("PATCH", kBase + QStringLiteral("kalem-guncelle/:id"), updateLine, write);
    routes.add("POST", kBase + QStringLiteral("kalem-ekle/:id"), addLines, write);
    routes.add("POST", kBase + QStringLiteral("siparisten-fatura/:id"), invoiceFromOrder, write);
    routes.add("PATCH", kBase + QStringLiteral("fatura-bilgisi-sec/:id"), chooseParty, write);
    // The billing parties go through the shared create, update and remove handling, with hooks for
    // what is special to them. The address of a creation carries the customer's id and the other
    // two carry the party's. The find hook ignores the id it is handed and reads the address
    // itself through partyOfPath(). refusePartyOfDraft() runs before a removal, and all three
    // operations need the write permission.
    registerCrud(
        routes, {.className = kBilgi,
                 .guards = {.create = write, .update = write, .remove = write},
                 .paths = CrudPaths{.create = kBase + QStringLiteral("fatura-bilgisi-ekle/:id"),
                                    .update = kBase + QStringLiteral("fatura-bilgisi-guncelle/:id"),
                                    .remove = kBase + QStringLiteral("fatura-bilgi-sil/:id")},
                 .hooks = {.read = partyWrite,
                           .beforeRemove = refusePartyOfDraft,
                           .find = [](const RequestContext &context,
                                      const QString &) { return partyOfPath(context); },
                           .answer = [](const RequestContext &,
                                        const Record &party) { return mhPartyJson(party); },
                           .removed = crud::answerObjectId,
                           .idempotent = true}});
    routes.add("GET", kBase + QStringLiteral("mukellef-sorgula"), taxpayerQuery, read);
}

// Nothing here calls the registration function directly; this constant passes its address to the
// registry under the given name.
const RouteFile registered{"muhasebe_fatura", &registerMuhasebeFaturaRoutes};

} // namespace
} // namespace standin::muhasebe
