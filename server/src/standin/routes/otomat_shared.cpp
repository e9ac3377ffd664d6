/*
 * Keeps a club's vending machines, shelves, sessions, sales and log lines in the record store,
 * shapes them for the wire, and books a simulated vend. Lookups by id pass through one checked
 * getter, and the find-or-refuse helpers turn a missing record into a Refusal that the route
 * answers. The vend ties the helpers together: it resolves machine, member, shelf, product and
 * warehouse, then price and credit, and only after the last check writes the sale, the debit, the
 * stock movement, the shelf count and the log line. Nothing is cached between calls, so each call
 * reads the store afresh. The caller opens and commits the transaction around a vend.
 */
#include "standin/routes/otomat_shared.h"

#include "standin/body_readers.h"
#include "standin/ledger.h"
#include "standin/record_store.h"
#include "standin/routes/musteri_records.h"
#include "standin/routes/stock_shared.h"
#include "standin/security_code.h"
#include "standin/texts.h"
#include "standin/users.h"
#include "standin/wallet_ledger.h"
#include "standin/write_transaction.h"

#include <QDateTime>
#include <QJsonArray>

namespace standin {
namespace otomat {

namespace {

// A club's machines, shelves and sales fit well below this.
constexpr int kAllRecords = 1000000;

// Local time with milliseconds; the text carries no UTC offset.
QString nowText()
{
    return QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
}

//! A shelf field that may be absent: the stored number, or nothing.
void copyIfPresent(QJsonObject &json, const QJsonObject &fields, const QString &key)
{
    const QJsonValue value = fields.value(key);
    // Undefined, null and the empty string count as absent. A stored 0 or false is a real value
    // and is still copied.
    if (!value.isUndefined() && !value.isNull() &&
        !(value.isString() && value.toString().isEmpty()))
        json.insert(key, value);
}

} // namespace

// An empty `equals` narrows nothing and lists the whole class of the account. The limit is set
// explicitly, so a caller never has to page.
QList<Record> otAll(const RequestContext &context, const QString &className,
                    const QJsonObject &equals)
{
    ListQuery query;
    query.equals = equals;
    query.limit = kAllRecords;
    return context.store->list(context.accountNo, className, query);
}

std::optional<Record> otGet(const RequestContext &context, const QString &className,
                            const QString &id)
{
    // An id of the wrong form is answered like an unknown one, without asking the store. Callers
    // therefore need only one "not found" path.
    if (!isPlainId(id))
        return std::nullopt;
    return context.store->get(context.accountNo, className, id);
}

// `either` wins over `v1`, and it is true by default: passing `v1` alone still searches both
// generations. A caller that wants exactly one must also pass `either` as false, as otVend does.
// With both allowed, the v3 class is tried first.
Record otMachine(const RequestContext &context, const QString &id, bool v1, bool either)
{
    if (either || !v1) {
        if (const auto machine = otGet(context, kV3Class, id))
            return *machine;
    }
    if (either || v1) {
        const auto machine = otGet(context, kV1Class, id);
        // A converted v1 machine stays stored but counts as gone here, so its old id ends in the
        // 404 below unless a v3 machine carries the same id.
        if (machine && !machine->fields.value(QStringLiteral("converted")).toBool(false))
            return *machine;
    }
    throw Refusal(404, QStringLiteral("Otomat bulunamadı."));
}

Record otShelf(const RequestContext &context, const QString &id)
{
    const auto shelf = otGet(context, kShelfClass, id);
    if (!shelf)
        throw Refusal(404, QStringLiteral("Raf bulunamadı."));
    return *shelf;
}

Record otUpdate(const RequestContext &context, const QString &className, const QString &id,
                const QJsonObject &changes)
{
    // The store answers no record when there is nothing to update; otherwise callers get the
    // record as it stands after the merge, not their earlier copy.
    const auto updated = context.store->update(context.accountNo, className, id, changes);
    if (!updated)
        throw Refusal(404, texts::recordNotFound());
    return *updated;
}

QString otMachineName(const Record &machine)
{
    // The record's class decides which field is read, so `className` must be filled in. Anything
    // but the v1 class is read as a v3 machine.
    return machine.fields
        .value(machine.className == kV1Class ? QStringLiteral("nameSurname")
                                             : QStringLiteral("name"))
        .toString();
}

QJsonObject otMachineJson(const RequestContext &context, const Record &machine)
{
    // Starts from the whole stored record, so a field newly added to a machine reaches the lists
    // unless it is removed here.
    QJsonObject json = machine.toJson();
    json.remove(QStringLiteral("offline"));
    json.remove(QStringLiteral("jam"));
    // The wire's class name differs from the stored one: a v3 machine goes out as "Otomat",
    // without the generation.
    json.insert(QStringLiteral("__className"), machine.className == kV1Class
                                                   ? QStringLiteral("OtomatV1")
                                                   : QStringLiteral("Otomat"));
    const QString branchId = machine.fields.value(QStringLiteral("branchId")).toString();
    if (const auto branch = otGet(context, stock::kBranchClass, branchId)) {
        const QJsonObject fields = branch->fields;
        // "name" steps in only when "branchName" is missing or no string; an empty "branchName" is
        // kept as it is.
        json.insert(QStringLiteral("branchName"),
                    fields.value(QStringLiteral("branchName"))
                        .toString(fields.value(QStringLiteral("name")).toString()));
    }
    const QString depoId = machine.fields.value(QStringLiteral("depoId")).toString();
    // A warehouse that can't be found takes "depoId" out of the answer too, so a reader never gets
    // an id without its name. The branch is treated differently: its id stays even when no name
    // can be added.
    if (const auto depo = otGet(context, stock::kDepoClass, depoId))
        json.insert(QStringLiteral("depoAdi"), depo->fields.value(QStringLiteral("depoAdi")));
    else
        json.remove(QStringLiteral("depoId"));
    // Overwrites any stored "type"; a machine without a model code gets none from here.
    if (json.contains(QStringLiteral("modelCode")))
        json.insert(QStringLiteral("type"), json.value(QStringLiteral("modelCode")));
    return json;
}

QJsonObject otProductJson(const Record &product)
{
    // The stock module builds the full wire form, and the loop below picks from it, so name and
    // price read the same here as on the stock pages.
    const QJsonObject full = stock::skProductJson(product, {});
    QJsonObject json{{QStringLiteral("__className"), QStringLiteral("Urun")},
                     {QStringLiteral("objectId"), product.objectId}};
    for (const QString &key : {QStringLiteral("productName"), QStringLiteral("productCode"),
                               QStringLiteral("productPrice"), QStringLiteral("productImageUrl")}) {
        // A key the full form lacks is left out rather than sent as null.
        if (full.contains(key))
            json.insert(key, full.value(key));
    }
    return json;
}

bool otIsVendingProduct(const Record &product)
{
    // A product without "usingModules" yields an empty array and so is not a vending product.
    return product.fields.value(QStringLiteral("usingModules")).toArray().contains(kProductModule);
}

qint64 otShelfPriceKurus(const RequestContext &context, const Record &shelf)
{
    // The shelf's own price applies even when it is 0 or missing, which makes the shelf free; it
    // doesn't fall back to the product's price.
    if (shelf.fields.value(QStringLiteral("useRafPrice")).toBool(false))
        return shelf.fields.value(QStringLiteral("rafFiyatiKurus")).toInteger();
    const auto product = otGet(context, stock::kProductClass,
                               shelf.fields.value(QStringLiteral("productId")).toString());
    // A shelf without a product has no price to report. otVend refuses such a shelf before it asks
    // for the price, so this 0 never becomes a free sale.
    if (!product)
        return 0;
    // The product's price is taken from its wire form and turned back into kuruş, so the amount
    // charged is the one the pages show.
    return stock::skKurus(stock::skProductJson(*product, {}).value(QStringLiteral("productPrice")));
}

QJsonObject otShelfJson(const RequestContext &context, const Record &shelf)
{
    const QJsonObject &fields = shelf.fields;
    QJsonObject json{{QStringLiteral("__className"), QStringLiteral("OtomatRaf")},
                     {QStringLiteral("objectId"), shelf.objectId}};
    for (const QString &key :
         {QStringLiteral("otomatId"), QStringLiteral("motorKod"), QStringLiteral("motorAdi"),
          QStringLiteral("raf"), QStringLiteral("motor"), QStringLiteral("kapasite"),
          QStringLiteral("kritikStokSayisi")})
        copyIfPresent(json, fields, key);
    // Unlike the optional fields above, the flags are always sent: an absent one goes out as
    // false.
    for (const QString &key : {QStringLiteral("needExtra"), QStringLiteral("disable"),
                               QStringLiteral("useRafPrice"), QStringLiteral("stokKontrolu")})
        json.insert(key, fields.value(key).toBool(false));
    json.insert(QStringLiteral("urunSayisi"), fields.value(QStringLiteral("urunSayisi")).toInt(0));
    // This is the shelf's own price even while "useRafPrice" is off, so it may differ from what a
    // vend charges; otShelfPriceKurus gives that amount.
    json.insert(QStringLiteral("rafFiyati"),
                moneyToWire(fields.value(QStringLiteral("rafFiyatiKurus")).toInteger()));
    const QString productId = fields.value(QStringLiteral("productId")).toString();
    // "productId" is sent only together with the product it names. A shelf whose product is gone
    // looks like an empty one.
    if (const auto product = otGet(context, stock::kProductClass, productId)) {
        json.insert(QStringLiteral("productId"), productId);
        json.insert(QStringLiteral("product"), otProductJson(*product));
    }
    return json;
}

QString otBalanceType(const Record &machine)
{
    const QString type = machine.fields.value(QStringLiteral("data"))
                             .toObject()
                             .value(QStringLiteral("bakiyeTuru"))
                             .toString();
    // Missing data or an unknown type falls back to "bakiye", so only two values can leave here
    // and the two-way choices in the vend cover them all.
    return type == u"sanalcuzdan" ? type : QStringLiteral("bakiye");
}

qint64 otAvailableKurus(const RequestContext &context, const QString &balanceType,
                        const QString &memberId)
{
    // The account is kept as debt, so its sign is turned: a debt of -5000 is 5000 in hand, while a
    // debt of 2000 becomes -2000 and is raised to 0 below. The wallet's balance is already a
    // credit.
    const qint64 available =
        balanceType == u"sanalcuzdan"
            ? wallet::balanceKurus(*context.store, context.accountNo, memberId)
            : -ledger::memberDebtKurus(*context.store, context.accountNo, memberId);
    return std::max<qint64>(0, available);
}

void otLog(const RequestContext &context, const Record &machine, const QString &type,
           const QString &userId, const QString &message, const QString &shelfId,
           const QJsonObject &extra)
{
    QJsonObject fields = extra;
    const QJsonObject own{
        {QStringLiteral("otomatId"), machine.objectId},
        {QStringLiteral("otomatAdi"), otMachineName(machine)},
        {QStringLiteral("branchId"), machine.fields.value(QStringLiteral("branchId"))},
        {QStringLiteral("type"), type},
        {QStringLiteral("userId"), userId},
        {QStringLiteral("rafId"), shelfId},
        {QStringLiteral("message"), message},
        {QStringLiteral("createdUserId"), context.caller.objectId},
        {QStringLiteral("at"), nowText()}};
    // The line's own fields go in after `extra` and replace any of the same name, so a caller can
    // add fields but not change the line's type, member or time.
    for (auto it = own.begin(); it != own.end(); ++it)
        fields.insert(it.key(), it.value());
    context.store->create(context.accountNo, kLogClass, fields);
}

void otRequireCode(const RequestContext &context)
{
    const QString given = context.body.value(QStringLiteral("updateKod")).toString().trimmed();
    const auto settings = otGet(context, kSettingsClass, QStringLiteral("club"));
    // A club that has not stored a code passes an empty hash on; requireSecurityCode decides what
    // that means.
    const QString stored =
        settings ? settings->fields.value(QStringLiteral("updateKodHash")).toString() : QString();
    requireSecurityCode(context, given, stored, 403, QStringLiteral("Güvenlik kodu hatalı."));
}

std::optional<Record> otOpenSession(const RequestContext &context, const QString &machineId)
{
    const QList<Record> open =
        otAll(context, kSessionClass,
              {{QStringLiteral("otomatId"), machineId}, {QStringLiteral("open"), true}});
    // When several sessions are open, the first in the store's list order is the one answered.
    if (open.isEmpty())
        return std::nullopt;
    return open.first();
}

namespace {

//! The machine's shelf the motor identifier names: by its code, else by its motor number.
std::optional<Record> shelfOfMotor(const RequestContext &context, const Record &machine,
                                   const QString &motorId)
{
    // Without this check an empty identifier would match, in the second loop, a shelf that has
    // neither a code nor a motor number.
    if (motorId.isEmpty())
        return std::nullopt;
    const QList<Record> shelves =
        otAll(context, kShelfClass, {{QStringLiteral("otomatId"), machine.objectId}});
    // Codes are tried on all shelves before any motor number. With "12" asked for, a shelf whose
    // code is "12" wins over an uncoded shelf on motor 12, whatever their order in the list; a
    // single loop would make it depend on that order.
    for (const Record &shelf : shelves) {
        if (shelf.fields.value(QStringLiteral("motorKod")).toString() == motorId)
            return shelf;
    }
    for (const Record &shelf : shelves) {
        // Only a shelf without a code answers to its motor number: one with code "A1" on motor 3
        // is not found by "3". The variant lets the number match whether it is stored as a number
        // or as text.
        if (shelf.fields.value(QStringLiteral("motorKod")).toString().isEmpty() &&
            shelf.fields.value(QStringLiteral("motor")).toVariant().toString() == motorId)
            return shelf;
    }
    return std::nullopt;
}

} // namespace

Record otRequireMember(const RequestContext &context, const QString &userId)
{
    const auto user = otGet(context, stock::kUserClass, userId);
    // An unknown id, a staff user and a deleted member get the same answer, so the caller can't
    // tell which it was.
    if (!user || users::isStaff(*user) || musteri::isDeleted(*user))
        throw Refusal(404, texts::customerNotFound());
    return *user;
}

Reply otVend(const RequestContext &context, const WriteTransaction &transaction,
             const VendOrder &order)
{
    // Strict about the generation: a v3 id ordered with `v1` set is refused, and the reverse too.
    const Record machine = otMachine(context, order.machineId, order.v1, false);
    const Record member = otRequireMember(context, order.userId);
    if (machine.fields.value(QStringLiteral("offline")).toBool(false))
        throw Refusal(409, QStringLiteral("Otomat çevrimdışı; komut iletilemedi."));
    const auto shelf = shelfOfMotor(context, machine, order.motorId);
    if (!shelf)
        throw Refusal(404, QStringLiteral("Otomatta bu motora ait raf bulunamadı."));
    const QJsonObject &fields = shelf->fields;
    if (fields.value(QStringLiteral("disable")).toBool(false))
        throw Refusal(409, QStringLiteral("Raf kapalı; bu raftan satış yapılamaz."));
    const auto product =
        otGet(context, stock::kProductClass, fields.value(QStringLiteral("productId")).toString());
    // Covers both a shelf with no product assigned and one whose product no longer exists.
    if (!product)
        throw Refusal(409, QStringLiteral("Rafta tanımlı ürün yok."));
    // An absent count reads as 0 and is refused. The value read here is also the one the shelf
    // update below lowers, so both belong in the same transaction.
    const int count = fields.value(QStringLiteral("urunSayisi")).toInt(0);
    if (count <= 0)
        throw Refusal(409, QStringLiteral("Rafta ürün kalmadı."));
    const bool needsExtra = fields.value(QStringLiteral("needExtra")).toBool(false);
    static const QStringList levels{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                    QStringLiteral("3")};
    // "0" is a choice of no sugar and differs from an empty text, which means nothing was chosen.
    // A shelf that needs the choice refuses the empty text; one that doesn't refuses everything
    // else.
    if (needsExtra ? !levels.contains(order.extra) : !order.extra.isEmpty())
        throw Refusal(400, needsExtra ? QStringLiteral("Şeker oranı seçilmelidir (0-3).")
                                      : QStringLiteral("Bu raf şeker seçimi almaz."));
    const auto depo = otGet(context, stock::kDepoClass,
                            machine.fields.value(QStringLiteral("depoId")).toString());
    // The sale books its stock movement against this warehouse, so without one there is nothing to
    // take the product from.
    if (!depo)
        throw Refusal(409, QStringLiteral("Otomata depo bağlanmamış; satış yapılamaz."));
    const QString balanceType = otBalanceType(machine);
    const qint64 priceKurus = otShelfPriceKurus(context, *shelf);
    // Credit equal to the price is enough: at 1500 kuruş, 1500 in hand passes and 1499 is refused.
    // A free product passes even for a member in debt, as 0 is not above 0.
    if (priceKurus > otAvailableKurus(context, balanceType, member.objectId))
        throw Refusal(409, balanceType == u"sanalcuzdan"
                               ? QStringLiteral("Sanal cüzdan bakiyesi yetersiz.")
                               : QStringLiteral("Üye bakiyesi yetersiz."));
    // The last check before the first write, which is what makes its "no charge" message true. Any
    // other reason for refusal is reported ahead of a jam.
    if (machine.fields.value(QStringLiteral("jam")).toBool(false))
        throw Refusal(409, QStringLiteral("Otomat ürünü veremedi; ücret alınmadı."));

    // One moment serves both the sale and its posting, so the two carry the same time.
    const QDateTime now = QDateTime::currentDateTime();
    const QString branchId = machine.fields.value(QStringLiteral("branchId")).toString();
    const QString productName =
        otProductJson(*product).value(QStringLiteral("productName")).toString();
    // Created before the posting, which needs the sale's id as its source. The names are copied
    // in, so a later renaming of machine or product leaves past sales as they were.
    const Record sale = context.store->create(
        context.accountNo, kSaleClass,
        {{QStringLiteral("otomatId"), machine.objectId},
         {QStringLiteral("otomatAdi"), otMachineName(machine)},
         {QStringLiteral("rafId"), shelf->objectId},
         {QStringLiteral("motorAdi"), fields.value(QStringLiteral("motorAdi"))},
         {QStringLiteral("productId"), product->objectId},
         {QStringLiteral("productName"), productName},
         {QStringLiteral("userId"), member.objectId},
         {QStringLiteral("branchId"), branchId},
         {QStringLiteral("depoId"), depo->objectId},
         {QStringLiteral("amountKurus"), priceKurus},
         {QStringLiteral("toplam_tutar"), moneyToWire(priceKurus)},
         {QStringLiteral("bakiyeTuru"), balanceType},
         {QStringLiteral("extra"), order.extra},
         {QStringLiteral("via"), order.via},
         {QStringLiteral("createdUserId"), context.caller.objectId},
         {QStringLiteral("at"), now.toString(Qt::ISODateWithMs)}});
    // A free vend posts nothing to wallet or ledger, but its sale, stock movement, shelf count and
    // log line are still written.
    if (priceKurus > 0) {
        const QString source = ledger::sourceOf(kSaleClass, sale.objectId);
        // Must choose the same side as otAvailableKurus; otherwise the credit would be checked in
        // one place and taken from the other.
        if (balanceType == u"sanalcuzdan") {
            wallet::append(*context.store, transaction, context.accountNo,
                           wallet::posting(wallet::Kind::Spend, priceKurus,
                                           {.memberId = member.objectId,
                                            .branchId = branchId,
                                            .date = now,
                                            .title = QStringLiteral("Otomat satışı"),
                                            .staffId = context.caller.objectId,
                                            .source = source,
                                            .products = productName}));
        } else {
            ledger::append(*context.store, transaction, context.accountNo,
                           ledger::posting(ledger::Direction::Debit, QStringLiteral("otomat"),
                                           priceKurus,
                                           {.memberId = member.objectId,
                                            .branchId = branchId,
                                            .date = now,
                                            .source = source}));
        }
    }
    stock::skWriteMovement(context, *product, *depo, QStringLiteral("out"), 1000,
                           QStringLiteral("otomat_satis"), QStringLiteral("otomat"),
                           QStringLiteral("Otomat satışı: ") + otMachineName(machine));
    // The count was at least 1 above, so it can't fall below 0: a shelf at 1 goes to 0, and the
    // next vend is refused.
    context.store->update(context.accountNo, kShelfClass, shelf->objectId,
                          {{QStringLiteral("urunSayisi"), count - 1}});
    // The line's user is the member who received the product; the caller who ordered the vend is
    // recorded separately by otLog.
    otLog(context, machine, QStringLiteral("sale"), member.objectId,
          productName + QStringLiteral(" verildi"), shelf->objectId,
          {{QStringLiteral("productName"), productName},
           {QStringLiteral("productPrice"), moneyToWire(priceKurus)}});
    return ok({{QStringLiteral("objectId"), sale.objectId},
               {QStringLiteral("message"), QStringLiteral("Ürün verildi.")}});
}

} // namespace otomat
} // namespace standin
