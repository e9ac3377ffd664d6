// Module path "muhasebe/siparis": the order editor's preparations, the sales and purchase
// saves, and the edit's preparation and update.
//
// Every line is checked against its own figures in kuruş (subtotal = quantity × price to the
// kuruş, gross = subtotal − discount, VAT on gross plus ÖTV, total = gross + ÖTV + VAT +
// accommodation tax, less the withheld VAT on a purchase); a line that does not add up is
// refused with 422. A sales order debits the customer's ledger with its net total in the main
// currency and books its collections against it; a purchase books its payments out and carries
// neither instalments nor wallet credit; a sale's credit stays within the customer's wallet
// balance and is spent from it, paying that share of the debit, and collections are read and
// checked as the sales invoice's are. A save is one transaction behind the request's idempotency
// key. An update keeps the branch, never takes an invoiced line below what was invoiced of it (409)
// nor drops it, and keeps every stored key the request leaves out.

#include "standin/body_readers.h"
#include "standin/idempotency.h"
#include "standin/ledger.h"
#include "standin/ledger_queries.h"
#include "standin/line_bounds.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/routes/muhasebe_shared.h"
#include "standin/routes/muhasebe_siparis_shared.h"
#include "standin/standin_server.h"
#include "standin/test_control.h"
#include "standin/texts.h"
#include "standin/wallet_ledger.h"
#include "standin/wallet_payment.h"
#include "standin/write_transaction.h"

#include <cmath>

namespace standin::muhasebe {
namespace {

// Turns order requests into stored records, ledger postings and payments, and reads them back for
// the forms, the list and the detail. checkOrder makes a CheckedOrder from a request body, and
// orderFields and lineFields turn that into the stored fields, so save and update share one set of
// checks. Money is held as whole kuruş, while quantities, unit prices and percentages are whole
// ten-thousandths. An order and its postings are tied only by the source text built from its
// objectId: debiting, cancelling, crediting and repricing must use the same text to find each
// other's postings. Handlers refuse by throwing Refusal, and the registration at the end binds
// each one to its path and permission.
const QString kBase = QStringLiteral("muhasebe/siparis/");
// The ledger kind of a sale's debit. debitSale and the test generator both post with it, so
// generated orders look like saved ones in the ledger.
const QString kSaleKind = QStringLiteral("siparis");
// The two save permissions double as the update permissions: the route lets either of them in, and
// update then asks for the one that fits the stored order's direction.
const QString kSaleWrite = QStringLiteral("satisKaydet");
const QString kPurchaseWrite = QStringLiteral("alisKaydet");
// The values "departman" may take; the chosen one is stored as the order's "type". Orders of type
// "credit" are barred from wallet credit in updateCreditUse. The generator picks entries by index
// modulo the size, so the list must never be empty.
const QStringList kDepartments{QStringLiteral("muhasebe"), QStringLiteral("market"),
                               QStringLiteral("otomat"),   QStringLiteral("gym"),
                               QStringLiteral("credit"),   QStringLiteral("direct")};
// Checked only when the request names a document type; orderFields stores "order" when the key is
// missing.
const QStringList kDocumentTypes{QStringLiteral("order"), QStringLiteral("retail"),
                                 QStringLiteral("paper"), QStringLiteral("eArchive"),
                                 QStringLiteral("eInvoice")};
// The keys an update may leave out to keep what is stored.
const QStringList kKeptKeys{QStringLiteral("kur"), QStringLiteral("kurAlisSatis"),
                            QStringLiteral("stokDurumu"), QStringLiteral("stopajOrani"),
                            QStringLiteral("kayitAdi")};

// Negative amounts are let through down to -kMaxMoneyKurus, so the sign of a figure is judged by
// the sums in checkLine and not here.
qint64 lineMoney(const QJsonObject &line, const char *key)
{
    return requireMoney(line, QString::fromLatin1(key),
                        {.minKurus = -kMaxMoneyKurus, .refusal = texts::lineAmountUnreadable()});
}

// A decimal of the line ("adet", "fiyat", a rate) in ten-thousandths; refused when unreadable.
qint64 lineUnits(const QJsonValue &value)
{
    // The NAN default makes a missing key, null or a boolean fail the finite test below instead of
    // counting as zero. Numbers and numeric strings are both read: 2.5 and "2.5" give 25000.
    const double number = value.isString() ? value.toString().toDouble() : value.toDouble(NAN);
    // The limit of 1e12 keeps the scaled value at 1e16 or less, well inside qint64, so llround
    // below cannot overflow.
    if (!std::isfinite(number) || std::abs(number) > 1e12)
        throw Refusal(400, QStringLiteral("Kalem miktarı veya fiyatı okunamadı."));
    return qint64(std::llround(number * 10000.0));
}

// Divides and rounds to the nearest whole number, halves away from zero: 5/2 gives 3 and -5/2
// gives -3. The 128-bit operands let kuruş be multiplied by a scaled rate before the division
// without overflow. The denominator must not be zero and the quotient must fit qint64.
qint64 roundedDiv(__int128 numerator, __int128 denominator)
{
    // The sign is set aside because integer division truncates towards zero, so adding half the
    // denominator works only on positive numbers. For -8/5, (-8+2)/5 would give -1, while (8+2)/5
    // with the sign put back gives the right -2.
    const bool negative = (numerator < 0) != (denominator < 0);
    const __int128 n = numerator < 0 ? -numerator : numerator;
    const __int128 d = denominator < 0 ? -denominator : denominator;
    const __int128 q = (n + d / 2) / d;
    return qint64(negative ? -q : q);
}

// A line whose figures have passed checkLine. That function fills it by position, so the members'
// order must match its return statement.
struct CheckedLine
{
    // The request's line as it was sent. It is stored whole as "kalem", and update reads the
    // stored line's "id" from it.
    QJsonObject wire;
    qint64 totalKurus = 0;
    // The amount after discount and before any tax; checkOrder sums it as the base of the stopaj
    // deduction.
    qint64 grossKurus = 0;
    qint64 withheldKurus = 0;
};

// The line's own figures must add up, in kuruş; 422 with the line's number otherwise.
CheckedLine checkLine(const QJsonObject &line, int index, bool purchase)
{
    const qint64 subtotal = lineMoney(line, "v_araTolam");
    const qint64 discount = lineMoney(line, "v_toplamIndirimTutar");
    const qint64 gross = lineMoney(line, "v_burutTutar");
    const qint64 otv = lineMoney(line, "v_otvToplam");
    const qint64 vat = lineMoney(line, "v_kdvTutar");
    const qint64 withheld = lineMoney(line, "v_tevkifatTutar");
    const qint64 lodging = lineMoney(line, "v_konaklamaTutar");
    const qint64 total = lineMoney(line, "v_toplam");
    // Quantity and price become ten-thousandths, so 2 pieces at 15.50 read as 20000 and 155000.
    const qint64 quantity = lineUnits(line.value(QStringLiteral("adet")));
    const qint64 price = lineUnits(line.value(QStringLiteral("fiyat")));
    // An explicit null means no VAT. A missing "vergi" is undefined rather than null, so it
    // reaches lineUnits and is refused with 400.
    const qint64 rate = line.value(QStringLiteral("vergi")).isNull()
                            ? 0
                            : lineUnits(line.value(QStringLiteral("vergi")));
    // Two factors in ten-thousandths give a product in hundred-millionths of a lira, and dividing
    // by 1,000,000 brings it to kuruş: 20000 × 155000 = 3,100,000,000 becomes 3100, which is
    // 31.00. An empty result means a factor or the amount is beyond its bound, and the line is
    // refused before its figures are compared.
    const std::optional<qint64> bounded = bounds::lineKurus(
        quantity, bounds::kMaxQuantityUnits, price, bounds::kMaxPriceUnits, 1'000'000);
    if (!bounded)
        throw Refusal(422, QStringLiteral("%1. kalemin miktarı, fiyatı veya tutarı izin verilen "
                                          "sınırı aşıyor.")
                               .arg(index + 1));
    const qint64 expectedSubtotal = *bounded;
    // The rate is a percentage in ten-thousandths, so the divisor is 100 × 10,000. With a base of
    // 3100 kuruş and 20 %, 3100 × 200000 / 1,000,000 gives 620. A rate of zero or below expects no
    // VAT.
    const qint64 expectedVat = rate <= 0 ? 0 : roundedDiv(__int128(gross + otv) * rate, 1'000'000);
    // A sale sends its VAT already reduced by the withheld part, a purchase sends it in full. With
    // 620 VAT and 310 withheld, a sale sends 310 and gets 310 added back here, while a purchase
    // sends 620. Both are then compared with the same expected 620.
    const qint64 netVat = purchase ? vat : vat + withheld;
    // Only a purchase subtracts the withheld VAT, since a sale's figure is already without it.
    // With a gross of 3100 and the VAT above, both come to 3410: 3100 + 310 for the sale, 3100 +
    // 620 - 310 for the purchase.
    const qint64 expectedTotal = gross + otv + vat + lodging - (purchase ? withheld : 0);
    // Only the VAT has slack, one kuruş either way, because it may be rounded differently by the
    // sender. The total is built on the VAT as sent: for a gross of 3000 at 20 %, a VAT of 601
    // passes if the total is 3601. A quantity of zero or less is refused even when its sums agree.
    const bool fits = subtotal == expectedSubtotal && gross == subtotal - discount &&
                      std::llabs(netVat - expectedVat) <= 1 && total == expectedTotal &&
                      quantity > 0;
    if (!fits)
        throw Refusal(422, texts::lineFiguresDisagree(index + 1));
    return {line, total, gross, withheld};
}

// The checked content of a save or an update. Both totals are in the order's own currency:
// totalKurus is the sum of the lines, netKurus the same less the stopaj. The net is what
// collections are checked against and what the customer is debited with. rateScaled starts at a
// rate of one, the main currency.
struct CheckedOrder
{
    QString branch;
    QString customer;
    QList<CheckedLine> lines;
    qint64 totalKurus = 0;
    qint64 netKurus = 0;
    qint64 rateScaled = tahsilat::kRateScale;
};

// Reads the stopaj percentage in ten-thousandths. A missing or null value means none, and both
// ends of the range 0 to 100 % are allowed, so the largest result is 1,000,000.
qint64 readStopajUnits(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return 0;
    const qint64 units = lineUnits(value);
    if (units < 0 || units > 100 * 10000)
        throw Refusal(400, texts::withholdingRateInvalid());
    return units;
}

qint64 readRateScaled(const QJsonObject &body, const QJsonObject &stored)
{
    // Presence decides, not content: a "kur" sent as null is judged as it stands and does not fall
    // back to the stored one. On a first save `stored` is empty, so a foreign-currency order must
    // bring its own rate or be refused with 400.
    const QJsonValue kur = body.contains(QStringLiteral("kur"))
                               ? body.value(QStringLiteral("kur"))
                               : stored.value(QStringLiteral("kur"));
    const std::optional<qint64> rate = tahsilat::readRate(kur);
    if (!rate)
        throw Refusal(400, texts::exchangeRateNotPositive());
    return *rate;
}

// Customer, branch, currency, rate and lines of a save or an update; `stored` is the order an
// update changes (its kept keys stand in for those the request leaves out).
CheckedOrder checkOrder(const RequestContext &context, bool purchase,
                        const QJsonObject &stored = {})
{
    CheckedOrder order;
    const QJsonObject &body = context.body;
    order.branch = requireId(body, QStringLiteral("branch"), texts::branchMissing());
    // The branch has to exist before the caller's access to it is tested, so an unknown id is
    // answered as not found and a foreign one as forbidden.
    mhRecord(context, QStringLiteral("Sube"), order.branch, texts::branchNotFound());
    Guard::requireBranch(context, order.branch);
    order.customer = requireId(body, QStringLiteral("cariId"), texts::customerMissing());
    mhRecord(context, QStringLiteral("_User"), order.customer, texts::customerNotFound());
    const QString currency =
        requireId(body, QStringLiteral("doviz"), texts::foreignCurrencyMissing());
    const Record doviz =
        mhRecord(context, QStringLiteral("ParaBirimi"), currency, texts::foreignCurrencyNotFound());
    // The primary currency takes a rate of one whatever "kur" says, in the request or in the
    // stored order. Only another currency needs a readable rate.
    order.rateScaled = doviz.fields.value(QStringLiteral("birincil")).toBool(false)
                           ? tahsilat::kRateScale
                           : readRateScaled(body, stored);
    if (!body.value(QStringLiteral("documentType")).toString().isEmpty())
        requireOneOf(body, QStringLiteral("documentType"), kDocumentTypes);
    // The optional choices are checked only when present, because their absence has a meaning of
    // its own: on an update the stored value stays.
    if (body.contains(QStringLiteral("stokDurumu")))
        requireOneOf(body, QStringLiteral("stokDurumu"),
                     {QStringLiteral("aktif"), QStringLiteral("pasif")});
    if (body.contains(QStringLiteral("kurAlisSatis")))
        requireOneOf(body, QStringLiteral("kurAlisSatis"),
                     {QStringLiteral("alis"), QStringLiteral("satis")});
    // An order without lines is refused, whether the list is missing or empty. An entry that is
    // not an object is treated as an empty one, and its missing "adet" is then enough to refuse
    // it.
    const QJsonArray lines = optionalList(body, QStringLiteral("kalemler"));
    if (lines.isEmpty())
        throw Refusal(400, texts::linesMissing());
    qint64 gross = 0;
    for (int i = 0; i < lines.size(); ++i) {
        order.lines.append(checkLine(lines.at(i).toObject(), i, purchase));
        order.totalKurus += order.lines.last().totalKurus;
        gross += order.lines.last().grossKurus;
    }
    const QJsonValue stopaj = body.contains(QStringLiteral("stopajOrani"))
                                  ? body.value(QStringLiteral("stopajOrani"))
                                  : stored.value(QStringLiteral("stopajOrani"));
    // The stopaj is taken on the summed gross, not on the VAT, and is rounded once for the whole
    // order instead of line by line. For a total of 3600, a gross of 3000 and 20 %, 3000 × 200000
    // / 1,000,000 = 600 comes off and the net is 3000.
    order.netKurus =
        order.totalKurus - roundedDiv(__int128(gross) * readStopajUnits(stopaj), 1'000'000);
    return order;
}

// Builds the stored form of a line, for new and changed lines alike. A line with no picked product
// takes the typed search text as its name, and the unit falls back from its code to its objectId
// and then to "C62".
QJsonObject lineFields(const QString &orderId, const CheckedLine &line)
{
    const QJsonObject &wire = line.wire;
    const QJsonObject product =
        wire.value(QStringLiteral("model")).toObject().value(QStringLiteral("product")).toObject();
    const QString search =
        wire.value(QStringLiteral("model")).toObject().value(QStringLiteral("str")).toString();
    const QJsonObject depo = wire.value(QStringLiteral("depo")).toObject();
    const QJsonObject birim = wire.value(QStringLiteral("birim")).toObject();
    QJsonObject fields{
        {QStringLiteral("orderId"), orderId},
        {QStringLiteral("itemName"),
         product.isEmpty() ? search
                           : product.value(QStringLiteral("productName")).toString(search)},
        {QStringLiteral("unitCode"),
         birim.value(QStringLiteral("code"))
             .toString(birim.value(QStringLiteral("objectId")).toString(QStringLiteral("C62")))},
        {QStringLiteral("taxRate"), wire.value(QStringLiteral("vergi")).toVariant().toDouble()},
        {QStringLiteral("totalKurus"), double(line.totalKurus)},
        {QStringLiteral("quantityUnits"), double(lineUnits(wire.value(QStringLiteral("adet"))))},
        {QStringLiteral("unitPriceUnits"), double(lineUnits(wire.value(QStringLiteral("fiyat"))))},
        {QStringLiteral("depoId"), depo.value(QStringLiteral("objectId")).toString()},
        {QStringLiteral("depo"), depo},
        {QStringLiteral("kalem"), wire}};
    // The key is written only for a picked product, since editPreparation tests for its presence
    // before passing it on.
    if (!product.isEmpty())
        fields.insert(QStringLiteral("product"), product);
    return fields;
}

// Maps a checked order to the fields of its record, for save and update alike. Amounts come from
// the checked order, not from the body, so the stored totals are the ones that were verified.
QJsonObject orderFields(const RequestContext &context, const CheckedOrder &order, bool purchase)
{
    const QJsonObject &body = context.body;
    // A key the body lacks reads as Undefined, and QJsonObject drops such an entry, so an omitted
    // "tarih" or "projeId" is absent from the result rather than null. "status" and "direction"
    // are meant for a new order, and update removes them again.
    QJsonObject fields{
        {QStringLiteral("direction"), purchase ? QStringLiteral("in") : QStringLiteral("out")},
        {QStringLiteral("status"), QStringLiteral("active")},
        {QStringLiteral("branchId"), order.branch},
        {QStringLiteral("customerId"), order.customer},
        {QStringLiteral("currency"), body.value(QStringLiteral("doviz"))},
        {QStringLiteral("documentType"),
         body.value(QStringLiteral("documentType")).toString(QStringLiteral("order"))},
        {QStringLiteral("tarih"), body.value(QStringLiteral("tarih"))},
        {QStringLiteral("faturaNo"), body.value(QStringLiteral("faturaNo")).toString()},
        {QStringLiteral("projeId"), body.value(QStringLiteral("projeId"))},
        {QStringLiteral("totalKurus"), double(order.totalKurus)},
        {QStringLiteral("netKurus"), double(order.netKurus)}};
    // A kept key enters the fields only when it was sent. On an update the stored value therefore
    // survives an omission, and checkOrder has already used that same stored rate and stopaj for
    // its figures.
    for (const QString &key : kKeptKeys)
        if (body.contains(key))
            fields.insert(key, body.value(key));
    // The request and the record name these differently: "departman" becomes "type",
    // "siparisDurumu" becomes "siparisDurumId" and "temsilciId" becomes "satisTemsilciId".
    // Purchases carry none of them.
    if (!purchase) {
        fields.insert(QStringLiteral("type"), body.value(QStringLiteral("departman")));
        fields.insert(QStringLiteral("siparisDurumId"),
                      body.value(QStringLiteral("siparisDurumu")));
        fields.insert(QStringLiteral("satisTemsilciId"), body.value(QStringLiteral("temsilciId")));
    }
    return fields;
}

// Writes the customer's debt for a sale. Callers must pass a transaction and, when repricing,
// cancel the earlier postings first, as this only adds one.
void debitSale(const RequestContext &context, const WriteTransaction &transaction,
               const QString &orderId, const CheckedOrder &order, const QDateTime &moment)
{
    // The net is converted from the order's currency to the main one: 100.00 at a rate of 32.5 is
    // debited as 3250.00. A stopaj of 100 % leaves a net of zero, and then no posting is written.
    const qint64 mainKurus = tahsilat::toMain(order.netKurus, order.rateScaled);
    if (mainKurus <= 0)
        return;
    ledger::append(*context.store, transaction, context.accountNo,
                   ledger::posting(ledger::Direction::Debit, kSaleKind, mainKurus,
                                   {.memberId = order.customer,
                                    .branchId = order.branch,
                                    .date = moment,
                                    .source = ledger::sourceOf(kSiparis, orderId)}));
}

// Shared by both kinds of save. The order is checked and the collections are read before the first
// record is created; after that the order record comes first, because its lines, postings,
// payments and instalments all carry its objectId.
Reply save(const RequestContext &context, bool purchase)
{
    const QJsonObject &body = context.body;
    // Only a sale has a department; it is refused here before the idempotency key is put to use.
    if (!purchase) {
        const QString department = body.value(QStringLiteral("departman")).toString();
        if (!kDepartments.contains(department))
            throw Refusal(400, texts::departmentMissing());
    }
    // Sales and purchases pass distinct route names along with the idempotency key, so the two
    // operations are told apart.
    const QString route = purchase ? QStringLiteral("POST siparis/alis-kaydet")
                                   : QStringLiteral("POST siparis/satis-kaydet");
    return idempotency::runIdempotent(
        context, idempotency::keyOf(context), route, [&](const WriteTransaction &transaction) {
            // Checked inside the transaction: the credit against the balance it spends from.
            const CheckedOrder order = checkOrder(context, purchase);
            // Collections are measured against the net, after stopaj, since that is the amount the
            // customer comes to owe. The result holds the wallet credit, the immediate payments
            // and the instalments still to come.
            const MhCollections money =
                mhReadCollections(context, order.branch, order.customer, order.netKurus, purchase);
            const Record stored = context.store->create(context.accountNo, kSiparis,
                                                        orderFields(context, order, purchase));
            for (const CheckedLine &line : order.lines)
                context.store->create(context.accountNo, kSiparisKalem,
                                      lineFields(stored.objectId, line));
            // One moment is used for the debit and the wallet share, so the statement can show the
            // two on the sale's row; updateCreditUse copies the debit's date for the same reason.
            const QDateTime now = QDateTime::currentDateTimeUtc();
            if (!purchase)
                debitSale(context, transaction, stored.objectId, order, now);
            // Runs after the debit and under the order's own source, which is how update and
            // updateCreditUse later find the share that was spent.
            if (money.creditKurus > 0)
                mhPayFromWallet(context, transaction, order.customer, order.branch,
                                money.creditKurus, ledger::sourceOf(kSiparis, stored.objectId),
                                QStringLiteral("Sipariş"), now);
            // payments and sources are parallel lists: entry i of one belongs to entry i of the
            // other.
            for (qsizetype i = 0; i < money.payments.size(); ++i) {
                tahsilat::PaymentBooking booking;
                // The direction of the money: true takes it in from the customer of a sale, false
                // pays it out for a purchase.
                booking.collection = !purchase;
                booking.memberId = order.customer;
                booking.branchId = order.branch;
                booking.source = money.sources.at(i);
                // Each payment carries both amounts. In an order at a rate of 32, a payment of
                // 50.00 has 5000 kuruş as its entry and 160000 kuruş in the main currency.
                booking.entryKurus = money.payments.at(i);
                booking.mainKurus = tahsilat::toMain(money.payments.at(i), order.rateScaled);
                booking.currencyId = body.value(QStringLiteral("doviz")).toString();
                booking.rateScaled = order.rateScaled;
                booking.kurAlisSatis = body.value(QStringLiteral("kurAlisSatis")).toString();
                booking.moment = QDateTime::currentDateTimeUtc();
                booking.extra = {{QStringLiteral("orderId"), stored.objectId}};
                const Record payment = tahsilat::bookPayment(context, transaction, booking);
                // The link is what makes a collection appear on the order, since orderDetail lists
                // payments by their links and not by the payments' own "orderId". Payments of a
                // purchase are booked without one.
                if (!purchase)
                    tahsilat::linkPayment(context, payment.objectId, order.customer,
                                          {{QStringLiteral("orderId"), stored.objectId}},
                                          booking.mainKurus, booking.entryKurus);
            }
            // Each instalment keeps the order's id as its origin, by which orderDetail lists it
            // and cancelOrder closes it.
            for (const auto &[due, amount] : money.instalments)
                context.store->create(
                    context.accountNo, tahsilat::kInstalmentClass,
                    tahsilat::openInstalmentFields(
                        {.branchId = order.branch,
                         .memberId = order.customer,
                         .amountKurus = amount,
                         .due = due,
                         .origin = {{QStringLiteral("orderId"), stored.objectId}}}));
            // The answer gives the sum of the lines before stopaj, not the net amount that was
            // debited.
            return ok({{QStringLiteral("objectId"), stored.objectId},
                       {QStringLiteral("toplam"), moneyToWire(order.totalKurus)}});
        });
}

Reply saveSale(const RequestContext &context)
{
    return save(context, false);
}

Reply savePurchase(const RequestContext &context)
{
    return save(context, true);
}

// The lists an order form needs, shared by the new-order preparations and the edit. Projects and
// sales representatives are answered as empty arrays, so the keys are present in each reply.
QJsonObject preparation(const RequestContext &context, const QString &branchId)
{
    QJsonObject result = mhPreparationLists(context, branchId);
    result.insert(QStringLiteral("projeler"), QJsonArray());
    QList<Record> statuses = mhAll(context, kSiparisDurum);
    // The sort is stable, so statuses with an equal "sira" keep the order in which they were read.
    // A status without a number counts as 0 and comes among the first.
    std::stable_sort(statuses.begin(), statuses.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("sira")).toInteger() <
               b.fields.value(QStringLiteral("sira")).toInteger();
    });
    QJsonArray durumlar;
    for (const Record &status : std::as_const(statuses))
        durumlar.append(status.toJson());
    result.insert(QStringLiteral("siparisDurumlari"), durumlar);
    result.insert(QStringLiteral("satisTemsilcileri"), QJsonArray());
    return result;
}

// Serves both the sales and the purchase preparation. Without a "branch" the lookup is skipped,
// but the guard still decides on the empty value; a named branch must exist first.
Reply prepare(const RequestContext &context)
{
    const QString branch =
        context.query.queryItemValue(QStringLiteral("branch"), QUrl::FullyDecoded);
    if (!branch.isEmpty())
        mhRecord(context, QStringLiteral("Sube"), branch, texts::branchNotFound());
    Guard::requireBranch(context, branch);
    return ok(preparation(context, branch));
}

// What has been invoiced of a line, derived from its total and what is left: a line of 12000 with
// 5000 remaining has 7000 invoiced. Nothing is stored for it, so it follows the invoices.
qint64 invoicedKurus(const RequestContext &context, const Record &item)
{
    return mhKurus(item, "totalKurus") - mhRemaining(context, item);
}

// Answers the form lists of the order's stored branch together with the order and its lines, in
// the units the form works with.
Reply editPreparation(const RequestContext &context)
{
    const Record order = mhRecord(context, kSiparis, context.params.value(QStringLiteral("id")),
                                  texts::orderNotFound());
    QJsonObject result =
        preparation(context, order.fields.value(QStringLiteral("branchId")).toString());
    QJsonObject json = order.toJson();
    // The raw kuruş fields and the customer's id are taken out, as the form gets "total" as money
    // and "customer" as a record instead. If the customer's record is gone, the "customer" key is
    // left out and the rest is still answered.
    for (const char *internal : {"totalKurus", "netKurus", "customerId"})
        json.remove(QString::fromLatin1(internal));
    const QString customerId = order.fields.value(QStringLiteral("customerId")).toString();
    if (const auto customer =
            context.store->get(context.accountNo, QStringLiteral("_User"), customerId))
        json.insert(QStringLiteral("customer"), customer->toJson());
    json.insert(QStringLiteral("total"), moneyToWire(mhKurus(order, "totalKurus")));
    QJsonArray items;
    for (const Record &item :
         mhAll(context, kSiparisKalem, {{QStringLiteral("orderId"), order.objectId}})) {
        const qint64 invoiced = invoicedKurus(context, item);
        // Ten-thousandths are turned back into decimals, so 25000 is answered as 2.5.
        // "faturalandimi" is already true when only part of the line is invoiced.
        QJsonObject line{
            {QStringLiteral("objectId"), item.objectId},
            {QStringLiteral("amount"), mhKurus(item, "quantityUnits") / 10000.0},
            {QStringLiteral("itemName"), item.fields.value(QStringLiteral("itemName"))},
            {QStringLiteral("unitCode"), item.fields.value(QStringLiteral("unitCode"))},
            {QStringLiteral("tax"), item.fields.value(QStringLiteral("taxRate"))},
            {QStringLiteral("birimTutar"), mhKurus(item, "unitPriceUnits") / 10000.0},
            {QStringLiteral("total"), moneyToWire(mhKurus(item, "totalKurus"))},
            {QStringLiteral("faturalandimi"), invoiced > 0},
            {QStringLiteral("faturalanmisToplamTutar"), moneyToWire(invoiced)},
            {QStringLiteral("__className"), kSiparisKalem}};
        const QString depoId = item.fields.value(QStringLiteral("depoId")).toString();
        // A line without a warehouse gets neither of the two keys, rather than an empty object.
        if (!depoId.isEmpty()) {
            line.insert(QStringLiteral("depoId"), depoId);
            line.insert(QStringLiteral("depo"), item.fields.value(QStringLiteral("depo")));
        }
        if (item.fields.contains(QStringLiteral("product")))
            line.insert(QStringLiteral("product"), item.fields.value(QStringLiteral("product")));
        items.append(line);
    }
    result.insert(QStringLiteral("order"), json);
    result.insert(QStringLiteral("orderItems"), items);
    return ok(result);
}

// Checks the whole request against the stored order before anything is written, then rewrites the
// record, its lines and, for a sale, its postings in one transaction.
Reply update(const RequestContext &context)
{
    const Record stored = mhRecord(context, kSiparis, context.params.value(QStringLiteral("id")),
                                   texts::orderNotFound());
    // Only "in" counts as a purchase; any other stored direction is handled as a sale. The
    // direction is read from the record, so the request cannot switch it.
    const bool purchase =
        stored.fields.value(QStringLiteral("direction")).toString() == QLatin1String("in");
    // A purchase order is changed with the purchase key, a sales order with the sales key.
    if (const std::optional<Reply> refusal =
            Guard::permission(kModule, purchase ? kPurchaseWrite : kSaleWrite)
                .refusalFor(context.caller))
        return *refusal;
    if (!mhOrderActive(stored))
        throw Refusal(409, QStringLiteral("Kapanmış sipariş değiştirilemez."));
    // The equality also carries the access check: checkOrder tests the caller against the branch
    // in the body, which by then is the stored order's branch. A body without "branch" is refused
    // here as a change.
    if (context.body.value(QStringLiteral("branch")).toString() !=
        stored.fields.value(QStringLiteral("branchId")).toString())
        throw Refusal(409, QStringLiteral("Siparişin şubesi değiştirilemez."));
    const QString department = context.body.value(QStringLiteral("departman")).toString();
    if (!purchase && !kDepartments.contains(department))
        throw Refusal(400, texts::departmentMissing());
    // The stored fields go along so that an omitted "kur" or "stopajOrani" still counts in the new
    // net total.
    const CheckedOrder order = checkOrder(context, purchase, stored.fields);
    // Stored lines come back by their "id"; an invoiced one must stay and keep its invoiced part.
    QHash<QString, Record> items;
    // Holds the lines of this order alone, so an "id" that belongs to another order is not found
    // and gets 404.
    for (const Record &item :
         mhAll(context, kSiparisKalem, {{QStringLiteral("orderId"), stored.objectId}}))
        items.insert(item.objectId, item);
    QSet<QString> kept;
    for (const CheckedLine &line : order.lines) {
        const QString id = line.wire.value(QStringLiteral("id")).toString();
        // A line without an "id" is new and has nothing to compare with.
        if (id.isEmpty())
            continue;
        if (!items.contains(id))
            throw Refusal(404, QStringLiteral("Sipariş kalemi bulunamadı."));
        kept.insert(id);
        // The line may shrink exactly to its invoiced part: with 7000 invoiced, a new total of
        // 7000 passes and 6999 is refused.
        if (line.totalKurus < invoicedKurus(context, items.value(id)))
            throw Refusal(
                409, QStringLiteral("Faturalanmış kalem faturalanan tutarın altına indirilemez."));
    }
    // Stored lines the request does not name will be removed, which is allowed only while nothing
    // of them is invoiced.
    for (const Record &item : std::as_const(items))
        if (!kept.contains(item.objectId) && invoicedKurus(context, item) > 0)
            throw Refusal(409, QStringLiteral("Faturalanmış kalem silinemez."));
    return idempotency::runIdempotent(
        context, idempotency::keyOf(context), QStringLiteral("PATCH siparis/siparis-guncelle"),
        [&](const WriteTransaction &transaction) {
            // orderFields always sets "status" and "direction" as for a new order; without their
            // removal an edit would write them again.
            QJsonObject fields = orderFields(context, order, purchase);
            fields.remove(QStringLiteral("status"));
            fields.remove(QStringLiteral("direction"));
            if (purchase)
                for (const char *key : {"type", "siparisDurumId", "satisTemsilciId"})
                    fields.remove(QString::fromLatin1(key));
            else {
                fields.insert(QStringLiteral("type"), department);
            }
            context.store->update(context.accountNo, kSiparis, stored.objectId, fields);
            // Lines the request no longer names are deleted, named ones are updated in place and
            // those without an "id" are created. Updating in place keeps a line's objectId.
            for (const Record &item : std::as_const(items))
                if (!kept.contains(item.objectId))
                    context.store->remove(context.accountNo, kSiparisKalem, item.objectId);
            for (const CheckedLine &line : order.lines) {
                const QString id = line.wire.value(QStringLiteral("id")).toString();
                if (id.isEmpty())
                    context.store->create(context.accountNo, kSiparisKalem,
                                          lineFields(stored.objectId, line));
                else
                    context.store->update(context.accountNo, kSiparisKalem, id,
                                          lineFields(stored.objectId, line));
            }
            if (!purchase) {
                // The sale's debit follows the new net total: the old postings are cancelled, new
                // ones written, so the ledger never holds a changed posting. The wallet share
                // spent on the order stays spent and pays its part of the new debit.
                const QString source = ledger::sourceOf(kSiparis, stored.objectId);
                // Read before the postings are cancelled, because the cancellation takes in the
                // wallet share as well and its amount would be lost.
                const qint64 walletShare =
                    ledger::sourceTotalKurus(*context.store, context.accountNo, source,
                                             ledger::Direction::Credit, ledger::kWalletShareKind);
                if (walletShare > 0) {
                    // The share came out of the earlier customer's wallet, so it cannot pay
                    // another customer's debt.
                    if (order.customer !=
                        stored.fields.value(QStringLiteral("customerId")).toString())
                        throw Refusal(409, QStringLiteral("Cüzdan kredisi kullanılmış siparişin "
                                                          "müşterisi değiştirilemez."));
                    // Both sides are in the main currency: with 5000 kuruş of credit spent, a new
                    // net worth 4999 is refused and one worth 5000 passes. Throwing here, inside
                    // the transaction, also gives up the record and line changes made above.
                    if (walletShare > tahsilat::toMain(order.netKurus, order.rateScaled))
                        throw Refusal(422, QStringLiteral("Sipariş tutarı kullanılan cüzdan "
                                                          "kredisinin altına indirilemez."));
                }
                // From here the order matters: cancel, debit anew, then put the share back. A
                // debit written before the cancellation would be cancelled with the rest, since it
                // has the same source.
                ledger::cancelBySource(*context.store, transaction, context.accountNo, source);
                const QDateTime now = QDateTime::currentDateTimeUtc();
                debitSale(context, transaction, stored.objectId, order, now);
                if (walletShare > 0) {
                    // Only the customer account gets the share again. The wallet was charged when
                    // the credit was first used and is not charged a second time.
                    wallet::SalePayment share;
                    share.memberId = order.customer;
                    share.branchId = order.branch;
                    share.amountKurus = walletShare;
                    share.date = now;
                    share.source = source;
                    wallet::bookShareOnAccount(*context.store, transaction, context.accountNo,
                                               share);
                }
            }
            return ok({{QStringLiteral("objectId"), stored.objectId}});
        });
}

// ---- the order book: list, detail, cancellation, credit use, line invoicing ------------------

const QString kListRead = QStringLiteral("siparisListeGoruntule");
// List and detail have separate permissions, so a caller may hold one without the other.
const QString kDetailRead = QStringLiteral("siparisDetayGoruntule");
const QString kCancel = QStringLiteral("siparisIptal");
// Covers the change of wallet credit and of a line's invoicing state. Editing the order itself
// goes by the save permissions instead.
const QString kChange = QStringLiteral("siparisGuncelle");

// The order's figures in its own currency: the ledger keeps main-currency kuruş, an order in
// another currency shows them at its rate.
qint64 inOrderCurrency(const Record &order, qint64 mainKurus)
{
    // The reverse of the conversion in debitSale: 325000 main kuruş at a rate of 32.5 come back as
    // 10000. With no readable rate, or a rate of one, the amount is returned unchanged, so the
    // division never runs without a rate.
    const std::optional<qint64> rate =
        tahsilat::readRate(order.fields.value(QStringLiteral("kur")));
    if (!rate || *rate == tahsilat::kRateScale)
        return mainKurus;
    return roundedDiv(__int128(mainKurus) * tahsilat::kRateScale, *rate);
}

QString currencyCodeOf(const RequestContext &context, const Record &order)
{
    // Falls back to "TRY" when the order's currency record cannot be found.
    const QString id = order.fields.value(QStringLiteral("currency")).toString();
    if (const auto currency =
            context.store->get(context.accountNo, QStringLiteral("ParaBirimi"), id))
        return currency->fields.value(QStringLiteral("code")).toString();
    return QStringLiteral("TRY");
}

// A short form of a user. An empty id or a deleted user gives an empty object, which orderJson
// tests before adding the creator and the avatar.
QJsonObject userJson(const RequestContext &context, const QString &id)
{
    if (id.isEmpty())
        return {};
    const auto user = context.store->get(context.accountNo, QStringLiteral("_User"), id);
    if (!user)
        return {};
    QJsonObject json{
        {QStringLiteral("objectId"), user->objectId},
        {QStringLiteral("__className"), QStringLiteral("_User")},
        {QStringLiteral("nameSurname"), user->fields.value(QStringLiteral("nameSurname"))}};
    // Optional details are copied only if the record has them, so the reader can tell a missing
    // value from an empty one.
    for (const char *key : {"isCompany", "companyName", "uname", "avatarUrl", "isWoman"})
        if (user->fields.contains(QString::fromLatin1(key)))
            json.insert(QString::fromLatin1(key), user->fields.value(QString::fromLatin1(key)));
    return json;
}

qint64 lineTaxKurus(const Record &item)
{
    // A saved line has its VAT in the request copy, in lira, and that figure is preferred because
    // it was checked on saving.
    const QJsonValue vat =
        item.fields.value(QStringLiteral("kalem")).toObject().value(QStringLiteral("v_kdvTutar"));
    if (vat.isDouble())
        return qint64(std::llround(vat.toDouble() * 100.0));
    // Otherwise the VAT is worked out of the tax-inclusive total: 12000 at 20 % holds 12000 × 100
    // / 120 = 10000 net, so 2000 is tax. Generated lines have no "kalem" and take this way.
    const double rate = item.fields.value(QStringLiteral("taxRate")).toDouble();
    const qint64 total = mhKurus(item, "totalKurus");
    return total - qint64(std::llround(double(total) * 100.0 / (100.0 + rate)));
}

//! The order as the detail and the list answer it.
QJsonObject orderJson(const RequestContext &context, const Record &order)
{
    // These figures are in the main currency and pass through inOrderCurrency below. The sums over
    // the lines are already in the order's currency and must not be converted again.
    const MhOrderFigures figures = mhOrderFigures(context, order);
    qint64 tax = 0;
    qint64 lines = 0;
    for (const Record &item :
         mhAll(context, kSiparisKalem, {{QStringLiteral("orderId"), order.objectId}})) {
        tax += lineTaxKurus(item);
        lines += mhKurus(item, "totalKurus");
    }
    const QString customerId = order.fields.value(QStringLiteral("customerId")).toString();
    const QJsonObject customer = userJson(context, customerId);
    const QString status = order.fields.value(QStringLiteral("status")).toString();
    // Both "remove" and "cancel" say whether the order is cancelled. "araToplam" is the lines'
    // total less their tax: lines of 12000 and 24000 with 6000 tax give 30000. An order without a
    // stored "orderKey" shows its objectId in capitals.
    QJsonObject json{
        {QStringLiteral("objectId"), order.objectId},
        {QStringLiteral("__className"), kSiparis},
        {QStringLiteral("remove"), mhOrderCancelled(order)},
        {QStringLiteral("cancel"), mhOrderCancelled(order)},
        {QStringLiteral("closed"), status == QLatin1String("closed")},
        {QStringLiteral("type"), order.fields.value(QStringLiteral("type"))},
        {QStringLiteral("direction"), order.fields.value(QStringLiteral("direction"))},
        {QStringLiteral("isSystemRecord"),
         order.fields.value(QStringLiteral("isSystemRecord")).toBool(false)},
        {QStringLiteral("noInovice"),
         order.fields.value(QStringLiteral("noInovice")).toBool(false)},
        {QStringLiteral("customer"), customer},
        {QStringLiteral("uname"), customer.value(QStringLiteral("nameSurname"))},
        {QStringLiteral("orderKey"),
         order.fields.value(QStringLiteral("orderKey")).toString(order.objectId.toUpper())},
        {QStringLiteral("base_date"), order.fields.value(QStringLiteral("tarih"))},
        {QStringLiteral("tarih"), order.fields.value(QStringLiteral("tarih"))},
        {QStringLiteral("createdAt"), tahsilat::isoText(order.createdAt)},
        {QStringLiteral("branchId"), order.fields.value(QStringLiteral("branchId"))},
        {QStringLiteral("siparisDurumId"), order.fields.value(QStringLiteral("siparisDurumId"))},
        {QStringLiteral("currencyCode"), currencyCodeOf(context, order)},
        {QStringLiteral("araToplam"), moneyToWire(lines - tax)},
        {QStringLiteral("totalTax"), moneyToWire(tax)},
        {QStringLiteral("orderTotal"), moneyToWire(inOrderCurrency(order, figures.totalKurus))},
        {QStringLiteral("paidTotal"), moneyToWire(inOrderCurrency(order, figures.paidKurus))},
        {QStringLiteral("usedCredit"), moneyToWire(inOrderCurrency(order, figures.creditKurus))},
        {QStringLiteral("kalanTaksitTutari"),
         moneyToWire(inOrderCurrency(order, figures.scheduledKurus))},
        {QStringLiteral("remainder"),
         moneyToWire(inOrderCurrency(order, figures.remainderKurus()))}};
    const QJsonObject creator =
        userJson(context, order.fields.value(QStringLiteral("createdBy")).toString());
    if (!creator.isEmpty())
        json.insert(QStringLiteral("createduser"), creator);
    if (!customer.isEmpty())
        json.insert(
            QStringLiteral("avatar"),
            QJsonObject{{QStringLiteral("avatarUrl"), customer.value(QStringLiteral("avatarUrl"))},
                        {QStringLiteral("uname"), customer.value(QStringLiteral("nameSurname"))},
                        {QStringLiteral("isWoman"), customer.value(QStringLiteral("isWoman"))}});
    return json;
}

//! The order of the path, in a branch of the caller (404 for none, 403 for another branch).
Record orderOfPath(const RequestContext &context, const QString &param = QStringLiteral("id"))
{
    const Record order =
        mhRecord(context, kSiparis, context.params.value(param), texts::orderNotFound());
    // The branch comes from the stored order and not from the request, so a caller cannot pass by
    // naming a branch of their own.
    Guard::requireBranch(context, order.fields.value(QStringLiteral("branchId")).toString());
    return order;
}

// Reads an optional date bound. An empty value and the text "null" both mean no bound, while any
// other text that is not a date is refused rather than ignored.
std::optional<QDateTime> listMoment(const RequestContext &context, const QString &key)
{
    const QString text = context.query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
    if (text.isEmpty() || text == QLatin1String("null"))
        return std::nullopt;
    const std::optional<QDateTime> moment = tahsilat::isoMoment(text);
    if (!moment)
        throw Refusal(400, QStringLiteral("Tarih ISO-8601 biçiminde olmalıdır."));
    return moment;
}

// Lists sales only. Filtering and sorting run over the full set before the page is cut out, so
// "totalCount" counts every match and not just the page.
Reply orderList(const RequestContext &context)
{
    // No value means the caller is not limited to certain branches; a set, even an empty one,
    // limits the list to its members.
    const std::optional<QSet<QString>> branches = Guard::branchFilter(context);
    const QString department =
        context.query.queryItemValue(QStringLiteral("departman"), QUrl::FullyDecoded).trimmed();
    if (!department.isEmpty() && department != QLatin1String("null") &&
        !kDepartments.contains(department))
        throw Refusal(400, texts::departmentMissing());
    // The text "null" counts as no department, as it does for the dates.
    const bool anyDepartment = department.isEmpty() || department == QLatin1String("null");
    const std::optional<QDateTime> from = listMoment(context, QStringLiteral("startDate"));
    const std::optional<QDateTime> to = listMoment(context, QStringLiteral("expiryDate"));
    const QueryPage page = queryPage(context.query, {.defaultLimit = 50, .maxLimit = 1000});
    QList<Record> orders;
    for (const Record &order : mhAll(context, kSiparis)) {
        if (order.fields.value(QStringLiteral("direction")).toString() == QLatin1String("in"))
            continue;
        if (branches &&
            !branches->contains(order.fields.value(QStringLiteral("branchId")).toString()))
            continue;
        if (!anyDepartment && order.fields.value(QStringLiteral("type")).toString() != department)
            continue;
        const std::optional<QDateTime> moment =
            tahsilat::isoMoment(order.fields.value(QStringLiteral("tarih")));
        // An order whose date cannot be read is placed by its creation time when the bounds are
        // applied. Both bounds are inclusive.
        const QDateTime when = moment ? *moment : order.createdAt;
        if ((from && when < *from) || (to && when > *to))
            continue;
        orders.append(order);
    }
    // Newest first, by the order's date.
    std::stable_sort(orders.begin(), orders.end(), [](const Record &a, const Record &b) {
        // Dates are compared as text, which follows time only among dates of one ISO form and
        // offset. Orders without a text date compare as empty and go last.
        return a.fields.value(QStringLiteral("tarih")).toString() >
               b.fields.value(QStringLiteral("tarih")).toString();
    });
    QJsonArray items;
    // The full JSON is built only for the orders on the page, because each one reads its lines,
    // figures and users.
    for (qsizetype i = page.begin(orders.size()); i < page.end(orders.size()); ++i)
        items.append(orderJson(context, orders.at(i)));
    return ok(
        {{QStringLiteral("items"), items}, {QStringLiteral("totalCount"), double(orders.size())}});
}

// One line as the detail shows it: the invoiced and the remaining amount always add up to the
// line's total.
QJsonObject detailLineJson(const RequestContext &context, const Record &item)
{
    const qint64 invoiced = invoicedKurus(context, item);
    return {{QStringLiteral("objectId"), item.objectId},
            {QStringLiteral("__className"), kSiparisKalem},
            {QStringLiteral("itemName"), item.fields.value(QStringLiteral("itemName"))},
            {QStringLiteral("amount"), mhKurus(item, "quantityUnits") / 10000.0},
            {QStringLiteral("unitCode"), item.fields.value(QStringLiteral("unitCode"))},
            {QStringLiteral("birimTutar"), mhKurus(item, "unitPriceUnits") / 10000.0},
            {QStringLiteral("tax"), item.fields.value(QStringLiteral("taxRate"))},
            {QStringLiteral("totalTax"), moneyToWire(lineTaxKurus(item))},
            {QStringLiteral("total"), moneyToWire(mhKurus(item, "totalKurus"))},
            {QStringLiteral("faturalanmisToplamTutar"), moneyToWire(invoiced)},
            {QStringLiteral("kalanTutar"), moneyToWire(mhRemaining(context, item))},
            {QStringLiteral("noInvoice"),
             item.fields.value(QStringLiteral("noInvoice")).toBool(false)}};
}

// Gathers the order with its lines, payments, instalments and invoices, all found by the order's
// id. The order is looked up with its branch check first, so nothing is read for a caller who may
// not see it.
Reply orderDetail(const RequestContext &context)
{
    const Record order = orderOfPath(context);
    QJsonArray lines;
    for (const Record &item :
         mhAll(context, kSiparisKalem, {{QStringLiteral("orderId"), order.objectId}}))
        lines.append(detailLineJson(context, item));
    QJsonArray payments;
    QJsonArray instalments;
    for (const Record &link :
         mhAll(context, tahsilat::kLinkClass, {{QStringLiteral("orderId"), order.objectId}})) {
        const QString paymentId = link.fields.value(QStringLiteral("paymentId")).toString();
        const auto payment =
            context.store->get(context.accountNo, tahsilat::kPaymentClass, paymentId);
        // A link with a "taksitId" pays an instalment, and its money shows in that instalment's
        // paid figure below; listing it here too would show it twice. Links whose payment record
        // is gone are passed over.
        if (!payment || !link.fields.value(QStringLiteral("taksitId")).toString().isEmpty())
            continue;
        // "baglananTutar" is the part linked to this order, "amount" the payment's whole total.
        // The row counts as cancelled if either the link or the payment is.
        QJsonObject json{
            {QStringLiteral("__className"), tahsilat::kLinkClass},
            {QStringLiteral("objectId"), link.objectId},
            {QStringLiteral("paymentId"), paymentId},
            {QStringLiteral("orderId"), payment->fields.value(QStringLiteral("orderId"))},
            {QStringLiteral("cancel"),
             link.fields.value(QStringLiteral("cancel")).toBool(false) ||
                 payment->fields.value(QStringLiteral("cancel")).toBool(false)},
            {QStringLiteral("baglananTutar"),
             moneyToWire(link.fields.value(QStringLiteral("entryKurus")).toInteger())},
            {QStringLiteral("amount"), payment->fields.value(QStringLiteral("total"))},
            {QStringLiteral("base_date"), payment->fields.value(QStringLiteral("tarih"))},
            {QStringLiteral("source"), payment->fields.value(QStringLiteral("sourceType"))},
            {QStringLiteral("note"), payment->fields.value(QStringLiteral("aciklama"))},
            {QStringLiteral("cancelMessage"),
             payment->fields.value(QStringLiteral("cancelMessage"))}};
        const QString kasaId = payment->fields.value(QStringLiteral("kasaId")).toString();
        if (const auto kasa = kasaId.isEmpty() ? std::nullopt
                                               : context.store->get(context.accountNo,
                                                                    QStringLiteral("Kasa"), kasaId))
            json.insert(
                QStringLiteral("kasa"),
                QJsonObject{{QStringLiteral("name"), kasa->fields.value(QStringLiteral("name"))}});
        payments.append(json);
    }
    for (const Record &instalment : mhAll(context, tahsilat::kInstalmentClass,
                                          {{QStringLiteral("orderId"), order.objectId}})) {
        // "baglananToplam" and "tutar" carry the same total; the paid and the open part stand
        // beside it.
        const tahsilat::InstalmentFigures figures = tahsilat::instalmentFigures(instalment);
        QJsonObject json = tahsilat::instalmentJson(instalment);
        json.insert(QStringLiteral("orderId"), order.objectId);
        json.insert(QStringLiteral("cancel"), tahsilat::isCancelled(instalment));
        json.insert(QStringLiteral("baglananToplam"), moneyToWire(figures.totalKurus));
        json.insert(QStringLiteral("tutar"), moneyToWire(figures.totalKurus));
        json.insert(QStringLiteral("baglananOdenenToplam"), moneyToWire(figures.paidKurus));
        json.insert(QStringLiteral("baglananKalanToplam"), moneyToWire(figures.openKurus()));
        instalments.append(json);
    }
    QJsonArray invoices;
    for (const Record &invoice :
         mhAll(context, kFatura, {{QStringLiteral("orderId"), order.objectId}}))
        invoices.append(mhInvoiceJson(invoice));
    return ok({{QStringLiteral("order"), orderJson(context, order)},
               {QStringLiteral("orderItems"), lines},
               {QStringLiteral("payments"), payments},
               {QStringLiteral("taksitler"), instalments},
               {QStringLiteral("faturalar"), invoices}});
}

void refuseClosed(const Record &order)
{
    // Cancelled orders are tested first so that they get their own message rather than the one for
    // closed orders.
    if (mhOrderCancelled(order))
        throw Refusal(409, QStringLiteral("Sipariş zaten iptal edilmiş."));
    if (!mhOrderActive(order))
        throw Refusal(409, QStringLiteral("Kapanmış sipariş değiştirilemez."));
}

// DELETE iptal/:id: the order is marked removed and what it still owed is credited back, with
// its open instalments cancelled, in one transaction; collections already taken stay.
Reply cancelOrder(const RequestContext &context)
{
    const Record order = orderOfPath(context);
    // The lookup above settles 404 and 403 before the idempotency key is used; the order's state
    // is judged only inside the transaction.
    return idempotency::runIdempotent(
        context, idempotency::keyOf(context), QStringLiteral("DELETE siparis/iptal"),
        [&](const WriteTransaction &transaction) {
            // Read again inside the transaction, since the order may have changed after the first
            // lookup. A second cancellation under another key meets the cancelled state here and
            // gets 409.
            const Record current =
                mhRecord(context, kSiparis, order.objectId, texts::orderNotFound());
            refuseClosed(current);
            // A single invoice on the order is enough to refuse, whatever its amount.
            if (!mhAll(context, kFatura, {{QStringLiteral("orderId"), current.objectId}}).isEmpty())
                throw Refusal(409, QStringLiteral("Faturası kesilmiş sipariş iptal edilemez."));
            // Taken before any write below, so the remainder is the one the order had when the
            // cancellation began.
            const MhOrderFigures figures = mhOrderFigures(context, current);
            const QString customer = current.fields.value(QStringLiteral("customerId")).toString();
            // Only what the ledger holds is reversed: an order booked before the ledger owes
            // nothing there.
            const bool debited =
                ledger::sourceTotalKurus(*context.store, context.accountNo, mhOrderSource(current),
                                         ledger::Direction::Debit) > 0;
            // Only the unpaid part is credited. A sale of 12000 with 5000 collected gets a credit
            // of 7000, which settles the debit together with the 5000 already taken. Fully paid
            // orders and orders without a customer get no posting.
            if (debited && figures.remainderKurus() > 0 && !customer.isEmpty())
                ledger::append(
                    *context.store, transaction, context.accountNo,
                    ledger::posting(
                        ledger::Direction::Credit, kOrderCancelKind, figures.remainderKurus(),
                        {.memberId = customer,
                         .branchId = current.fields.value(QStringLiteral("branchId")).toString(),
                         .date = QDateTime::currentDateTimeUtc(),
                         .source = mhOrderSource(current)}));
            // An instalment with any payment on it is left as it is, as cancelling it would hide
            // money already received.
            for (const Record &instalment : mhAll(context, tahsilat::kInstalmentClass,
                                                  {{QStringLiteral("orderId"), current.objectId}}))
                if (!tahsilat::isCancelled(instalment) &&
                    tahsilat::instalmentFigures(instalment).paidKurus == 0)
                    context.store->update(
                        context.accountNo, tahsilat::kInstalmentClass, instalment.objectId,
                        {{QStringLiteral("cancel"), true},
                         {QStringLiteral("cancelledBy"), context.caller.objectId}});
            // Both marks are written along with who cancelled; the lines and earlier payments stay
            // in place.
            context.store->update(context.accountNo, kSiparis, current.objectId,
                                  {{QStringLiteral("remove"), true},
                                   {QStringLiteral("status"), QStringLiteral("cancelled")},
                                   {QStringLiteral("cancelledBy"), context.caller.objectId}});
            return ok({{QStringLiteral("objectId"), current.objectId}});
        });
}

// PATCH sanal-kredi-kullanim-guncelle {"orderId", "creditCount"}: the wallet credit spent on the
// order becomes "creditCount". The earlier share goes back to the wallet and the new one is
// spent, in one transaction behind the idempotency key.
Reply updateCreditUse(const RequestContext &context)
{
    const qint64 wanted = requireMoney(
        context.body, QStringLiteral("creditCount"),
        {.refusal = QStringLiteral("Kredi tutarı sıfır ya da daha büyük bir tutar olmalıdır.")});
    const QString orderId =
        requireId(context.body, QStringLiteral("orderId"), texts::orderNotFound());
    // Existence and branch are settled first; the state and the amounts are judged on a fresh read
    // inside the transaction.
    const Record order = mhRecord(context, kSiparis, orderId, texts::orderNotFound());
    Guard::requireBranch(context, order.fields.value(QStringLiteral("branchId")).toString());
    return idempotency::runIdempotent(
        context, idempotency::keyOf(context),
        QStringLiteral("PATCH siparis/sanal-kredi-kullanim-guncelle"),
        [&](const WriteTransaction &transaction) {
            const Record current = mhRecord(context, kSiparis, orderId, texts::orderNotFound());
            refuseClosed(current);
            // Wallet credit is for sales only, and an order of type "credit" cannot be paid with
            // it either.
            if (current.fields.value(QStringLiteral("direction")).toString() ==
                    QLatin1String("in") ||
                current.fields.value(QStringLiteral("type")).toString() == QLatin1String("credit"))
                throw Refusal(409, QStringLiteral("Bu siparişte sanal kredi kullanılamaz."));
            const QString customer = current.fields.value(QStringLiteral("customerId")).toString();
            const MhOrderFigures figures = mhOrderFigures(context, current);
            // The paid figure includes the wallet credit, so the credit is taken out to leave the
            // other collections. With a total of 12000 and 5000 paid, 2000 of it credit, the
            // others come to 3000 and up to 9000 may be credit.
            const qint64 payable = figures.totalKurus - (figures.paidKurus - figures.creditKurus);
            const qint64 wallet = wallet::balanceKurus(*context.store, context.accountNo, customer);
            if (wanted > payable)
                throw Refusal(
                    409, QStringLiteral("Kullanılan kredi siparişin ödenecek tutarını aşıyor."));
            // Only more credit draws on the wallet: a wallet in debit still takes its credit back.
            if (wanted > figures.creditKurus && wanted - figures.creditKurus > wallet)
                throw Refusal(409, QStringLiteral("Kullanılan kredi cüzdan bakiyesini aşıyor."));
            // An unchanged amount ends here, without cancelling and rewriting the same postings.
            if (wanted == figures.creditKurus)
                return ok({{QStringLiteral("objectId"), orderId},
                           {QStringLiteral("usedCredit"), moneyToWire(wanted)}});
            const QString source = mhOrderSource(current);
            // The debit's moment, so that the statement shows the new share on the sale's row.
            QDateTime moment = QDateTime::currentDateTimeUtc();
            // Cancelled postings are skipped, since an edited order keeps its old debits beside
            // the current one. With no live debit the present time is used.
            for (const ledger::Posting &posting :
                 ledger::listBySource(*context.store, context.accountNo, source))
                if (!posting.cancelled && posting.direction == ledger::Direction::Debit)
                    moment = posting.date;
            if (figures.creditKurus > 0) {
                // The credit lives in two places and both are undone: this call gives it back to
                // the wallet, and the loop cancels its share on the customer account. The loop
                // picks that kind alone, because cancelling by source there would also take away
                // the sale's debit.
                wallet::cancelBySource(*context.store, transaction, context.accountNo, source);
                for (const ledger::Posting &posting :
                     ledger::listBySource(*context.store, context.accountNo, source))
                    if (!posting.cancelled && posting.kind == ledger::kWalletShareKind)
                        context.store->update(context.accountNo, ledger::kPostingClass,
                                              posting.objectId,
                                              {{QStringLiteral("cancelled"), true}});
            }
            // Must follow the cancellation, or the earlier share would still be spent while the
            // new one is drawn. A wanted amount of zero ends with the credit given back.
            if (wanted > 0)
                mhPayFromWallet(context, transaction, customer,
                                current.fields.value(QStringLiteral("branchId")).toString(), wanted,
                                source, QStringLiteral("Sipariş"), moment);
            return ok({{QStringLiteral("objectId"), orderId},
                       {QStringLiteral("usedCredit"), moneyToWire(wanted)}});
        });
}

// PATCH kalem-faturalandirma-durum-guncelle/:id {"status"}: the line is left out of invoicing
// (true) or taken back in (false).
Reply updateLineInvoicing(const RequestContext &context)
{
    const bool excluded = requireBool(context.body, QStringLiteral("status"),
                                      QStringLiteral("Durum true ya da false olmalıdır."));
    const Record item = mhRecord(context, kSiparisKalem, context.params.value(QStringLiteral("id")),
                                 QStringLiteral("Sipariş kalemi bulunamadı."));
    // The line itself has no branch, so its order is fetched to test the caller's access.
    const Record order =
        mhRecord(context, kSiparis, item.fields.value(QStringLiteral("orderId")).toString(),
                 texts::orderNotFound());
    Guard::requireBranch(context, order.fields.value(QStringLiteral("branchId")).toString());
    return mhChange(
        context, QStringLiteral("PATCH siparis/kalem-faturalandirma-durum-guncelle"), [&] {
            // The order is read anew within the change, so a cancellation made in the meantime is
            // noticed. Only cancelled orders are refused here; a closed one still lets its lines
            // be changed.
            const Record current =
                mhRecord(context, kSiparis, order.objectId, texts::orderNotFound());
            if (mhOrderCancelled(current))
                throw Refusal(409,
                              QStringLiteral("İptal edilmiş siparişin kalemi değiştirilemez."));
            // A line with any invoiced part keeps its state, whether it is to be left out or taken
            // back in.
            if (invoicedKurus(context, item) > 0)
                throw Refusal(409, QStringLiteral("Faturalanmış kalemin durumu değiştirilemez."));
            context.store->update(context.accountNo, kSiparisKalem, item.objectId,
                                  {{QStringLiteral("noInvoice"), excluded}});
            return ok({{QStringLiteral("objectId"), item.objectId},
                       {QStringLiteral("noInvoice"), excluded}});
        });
}

//! {"accountNo", "count" 1–100000, "lines" 1–2000 (default 2), "customerId" (default
//! "musteri003"), "branchId" (default "subeMerkez")}: `count` open sales "Üretilen sipariş
//! 000000" on, a day apart backwards from now, over the departments in turn, each of `lines`
//! lines of 1 to 3 pieces at 100 ₺ with 20 % VAT; each debited to the member as a saved sale is,
//! all in one transaction. For load tests and benchmarks.
Reply controlGenerateOrders(StandinServer &server, const QJsonObject &body)
{
    const QString accountNo = requireClub(server.store(), body);
    // A missing or non-numeric count reads as 0 and is refused by the range test, whereas missing
    // "lines" means 2.
    const qint64 count = body.value(QStringLiteral("count")).toInteger(0);
    if (count < 1 || count > 100'000)
        throw Refusal(400, QStringLiteral("\"count\" 1 ile 100000 arasında olmalıdır."));
    const qint64 lineCount = body.value(QStringLiteral("lines")).toInteger(2);
    if (lineCount < 1 || lineCount > 2'000)
        throw Refusal(400, QStringLiteral("\"lines\" 1 ile 2000 arasında olmalıdır."));
    const QString customer =
        body.value(QStringLiteral("customerId")).toString(QStringLiteral("musteri003"));
    const QString branch =
        body.value(QStringLiteral("branchId")).toString(QStringLiteral("subeMerkez"));
    RecordStore &store = server.store();
    if (!store.get(accountNo, QStringLiteral("_User"), customer))
        throw Refusal(404, texts::customerNotFound());
    if (!store.get(accountNo, QStringLiteral("Sube"), branch))
        throw Refusal(404, texts::branchNotFound());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Opened only after all input is checked. Nothing is kept unless the commit at the end is
    // reached.
    WriteTransaction transaction(store);
    for (qint64 i = 0; i < count; ++i) {
        // Padded with zeros to six digits, so 42 gives "000042" and the names sort as the numbers
        // do.
        const QString number = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        const QDateTime moment = now.addDays(-i);
        qint64 totalKurus = 0;
        QList<QJsonObject> lines;
        for (qint64 l = 0; l < lineCount; ++l) {
            // Pieces run 1, 2, 3 and start again. Each piece is 12,000 kuruş, 100.00 plus 20 %
            // VAT, so an order with the default two lines comes to 12,000 + 24,000 = 36,000.
            const qint64 pieces = 1 + l % 3;
            const qint64 lineKurus = pieces * 12'000;
            totalKurus += lineKurus;
            // Lines are collected first, as the order needs their total and they in turn need the
            // order's id, which is added once the order exists.
            lines.append(QJsonObject{
                {QStringLiteral("itemName"), QStringLiteral("Üretilen kalem %1").arg(l + 1)},
                {QStringLiteral("unitCode"), QStringLiteral("C62")},
                {QStringLiteral("taxRate"), 20},
                {QStringLiteral("totalKurus"), double(lineKurus)},
                {QStringLiteral("quantityUnits"), double(pieces * 10'000)},
                {QStringLiteral("unitPriceUnits"), double(1'000'000)}});
        }
        // Written directly in the shape a saved sale has, without going through checkOrder. With
        // no stopaj and a rate of one, the net equals the total and needs no conversion for the
        // ledger.
        const Record order = store.create(
            accountNo, kSiparis,
            {{QStringLiteral("direction"), QStringLiteral("out")},
             {QStringLiteral("status"), QStringLiteral("active")},
             {QStringLiteral("branchId"), branch},
             {QStringLiteral("customerId"), customer},
             {QStringLiteral("currency"), QStringLiteral("dovizTRY")},
             {QStringLiteral("documentType"), QStringLiteral("order")},
             {QStringLiteral("type"), kDepartments.at(i % kDepartments.size())},
             {QStringLiteral("tarih"), moment.toString(Qt::ISODateWithMs)},
             {QStringLiteral("faturaNo"), QString()},
             {QStringLiteral("kur"), QStringLiteral("1.0000")},
             {QStringLiteral("kurAlisSatis"), QStringLiteral("alis")},
             {QStringLiteral("stokDurumu"), QStringLiteral("aktif")},
             {QStringLiteral("stopajOrani"), QStringLiteral("0.0")},
             {QStringLiteral("kayitAdi"), QStringLiteral("Üretilen sipariş %1").arg(number)},
             {QStringLiteral("orderKey"), QString(QStringLiteral("URETILEN-") + number)},
             {QStringLiteral("totalKurus"), double(totalKurus)},
             {QStringLiteral("netKurus"), double(totalKurus)}});
        for (QJsonObject &line : lines) {
            line.insert(QStringLiteral("orderId"), order.objectId);
            store.create(accountNo, kSiparisKalem, line);
        }
        // Dated like the order and not with the present time, so the debits spread over the days
        // as the orders do.
        ledger::append(store, transaction, accountNo,
                       ledger::posting(ledger::Direction::Debit, kSaleKind, totalKurus,
                                       {.memberId = customer,
                                        .branchId = branch,
                                        .date = moment,
                                        .source = ledger::sourceOf(kSiparis, order.objectId)}));
    }
    transaction.commit();
    return ok({{QStringLiteral("count"), double(count)}});
}

// Binds the paths to their handlers. The guards here decide by permission only; branch access is
// tested in the handlers, once the order or the requested branch is known.
void registerMuhasebeSiparisRoutes(RouteSetup &setup)
{
    setup.registerTestControlAction(QStringLiteral("muhasebe-generate-orders"), "POST",
                                    controlGenerateOrders);
    Router &routes = setup.routes;
    const Guard read = Guard::permission(kModule, QStringLiteral("home"));
    // An update passes either key here; the order's own direction picks the one it needs.
    const QStringList writeCodes{kSaleWrite, kPurchaseWrite};
    // Both preparations answer the same lists, so one handler serves the two paths.
    routes.add("GET", kBase + QStringLiteral("satis-hazirla"), prepare, read);
    routes.add("GET", kBase + QStringLiteral("alis-hazirla"), prepare, read);
    routes.add("POST", kBase + QStringLiteral("satis-kaydet"), saveSale,
               Guard::permission(kModule, kSaleWrite));
    routes.add("POST", kBase + QStringLiteral("alis-kaydet"), savePurchase,
               Guard::permission(kModule, kPurchaseWrite));
    routes.add("GET", kBase + QStringLiteral("siparis-guncelle-hazirla/:id"), editPreparation,
               read);
    routes.add("PATCH", kBase + QStringLiteral("siparis-guncelle/:id"), update,
               Guard::anyPermission(kModule, writeCodes));
    routes.add("GET", kBase + QStringLiteral("liste"), orderList,
               Guard::permission(kModule, kListRead));
    routes.add("GET", kBase + QStringLiteral("detay/:id"), orderDetail,
               Guard::permission(kModule, kDetailRead));
    routes.add("DELETE", kBase + QStringLiteral("iptal/:id"), cancelOrder,
               Guard::permission(kModule, kCancel));
    routes.add("PATCH", kBase + QStringLiteral("sanal-kredi-kullanim-guncelle"), updateCreditUse,
               Guard::permission(kModule, kChange));
    routes.add("PATCH", kBase + QStringLiteral("kalem-faturalandirma-durum-guncelle/:id"),
               updateLineInvoicing, Guard::permission(kModule, kChange));
}

// Its construction at program start is what puts the routes forward, as nothing else here calls
// the registration function. It stands after the constants above, which are initialised in the
// order they are written.
const RouteFile registered{"muhasebe_siparis", &registerMuhasebeSiparisRoutes};

} // namespace
} // namespace standin::muhasebe
