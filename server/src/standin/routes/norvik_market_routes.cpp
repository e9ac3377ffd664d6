// Module path "norvik-market-panel": the shop's till. Start-up data, the sale, the basket of a
// mobile QR payment, customer and product searches, product lookups by id and barcode, coupon
// queries and a member's balances, over the stock routes' products ("Urun", stock_shared.h).
//
// Records of this file:
// - "MarketKasiyer": a cashier account. Binds a staff user ("userId") in one branch
//   ("branchId") to a register ("kasaId"), a bank account ("bankaHesapId") and a warehouse
//   ("depoId"), with the flags of market_kasiyer_shared.h ("nakitTahsilat", "kkTahsilat",
//   "cariTahsilat", "kuponKullanimi", "puanKullanimi", "sanalCuzdanTahsilat",
//   "indirimYapabilir", "aboneArama"); the start-up lists every one as stored, read by the till
//   or not.
// - "MarketUye": the till's data of a member (objectId = the member's id): "indirimOran" (the
//   member's own discount percentage), "indirimOranExpiryDate".
// - "MarketPuanHareket": one movement of a member's loyalty points ("memberId", "kurus": signed,
//   earned positive, spent negative, "source"); the points are their sum.
// - "MarketKupon": a coupon ("kod", "type" "freeproduct" or "cartdiscount", "parametreler",
//   "product" for a free product, "user" for an owned coupon, "used", "saleId").
// - "MarketSatis": a sale as booked: its order key, cashier, staff, customer, lines, payments and
//   total. The posted account data (and with it anything session-like) is never stored.
// - "MarketQrSepet": a basket prepared for a mobile QR payment: its lines, the exact amount still
//   owed ("kalanTutar"), the staff user who made it, its end ("expiresAt", "ttl" seconds after it
//   was made) and, once a member paid it, "paidBy" and "paidAt".
//
// The member application that pays a basket is outside this server; in test mode the control
// action "market-qr-pay" stands in for it: given the scanned QR text, it marks the basket paid by
// the member and pushes "market-qr-sale" {"code", "user"} to the tenant's WebSocket clients.
//
// A sale ("satis") is booked once per order key ("orderKey"): a repeat gets the first answer and
// books nothing. Every check runs inside that one write transaction, before the first write.
// The cashier account must be the caller's (administrators may use any); each payment kind needs
// its flag (points "puanKullanimi"; an unpaid rest left on a member's account needs
// "cariTahsilat"); administrators pass every flag. Wallet and points payments stay within the
// member's balances (the whole balance may be used). Without a customer the payments cover the
// total exactly; with one the rest becomes the member's debt. Goods leave the line's warehouse
// (else the cashier's) as stock movements; cash goes to the cashier's register and card money to
// its bank account, with the member's ledger postings in integer kuruş. "rfid" finds the card
// holder by the card number, takes the rest from the holder's wallet as far as it goes and
// leaves what remains on the holder's account; it answers "customer" and "bakiye". A sale whose
// customer paid its basket with the mobile QR (a "MarketQrSepet" paid by that member, of the
// amount still owed, closed by no sale yet) takes that amount as paid: a credit on the member's
// account (kind "mobil_odeme"), the basket marked with the sale ("saleId"). A wallet in debit
// stops only a share paid from the wallet.

#include "standin/body_readers.h"
#include "standin/idempotency.h"
#include "standin/ledger.h"
#include "standin/line_bounds.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/routes/market_kasiyer_shared.h"
#include "standin/routes/stock_shared.h"
#include "standin/standin_server.h"
#include "standin/texts.h"
#include "standin/users.h"
#include "standin/wallet_ledger.h"
#include "standin/wallet_payment.h"
#include "standin/write_transaction.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <cmath>
#include <optional>

namespace standin {
namespace {

namespace sk = stock;
namespace ts = tahsilat;

const QString kNmPath = QStringLiteral("norvik-market-panel/");

const QString kNmKasiyerClass = QStringLiteral("MarketKasiyer");
const QString kNmUyeClass = QStringLiteral("MarketUye");
const QString kNmPuanClass = QStringLiteral("MarketPuanHareket");
const QString kNmKuponClass = QStringLiteral("MarketKupon");
const QString kNmSaleClass = QStringLiteral("MarketSatis");
const QString kNmQrClass = QStringLiteral("MarketQrSepet");
const QString kNmCardClass = QStringLiteral("RfidKart");
const QString kNmGroupLinkClass = QStringLiteral("KategoriUrun");

constexpr int kNmMaxRows = 50;
constexpr int kNmMaxKeyLength = 100;
constexpr int kNmMaxNumberLength = 64;
constexpr int kNmQrTtlSeconds = 120;

const QString kNmCash = QStringLiteral("nakit");
const QString kNmCard = QStringLiteral("kk");
const QString kNmWallet = QStringLiteral("sanal_kredi");
const QString kNmPoints = QStringLiteral("puan");

// ---- reading ----------------------------------------------------------------------------------

QList<Record> nmAll(const RequestContext &context, const QString &className,
                    const QJsonObject &equals = {})
{
    return sk::skAll(context, className, equals);
}

bool nmLive(const Record &record)
{
    return !record.fields.value(QStringLiteral("remove")).toBool(false);
}

bool nmIsAdmin(const RequestContext &context)
{
    return users::isAdmin(context.caller);
}

QString nmField(const Record &record, const QString &key)
{
    return record.fields.value(key).toString();
}

// A text of the body, trimmed; a value of another kind is refused.
QString nmText(const QJsonObject &body, const QString &key)
{
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isString())
        throw Refusal(400, texts::fieldNotText(key));
    return value.toString().trimmed();
}

// An amount of the sale as the till writes it (a number of lira, or a decimal text with a
// point or a comma), exactly in kuruş and not below 0; `refusal` for anything else.
qint64 nmRequireKurus(const QJsonValue &value, const QString &refusal)
{
    const std::optional<qint64> kurus = optionalMoney(QJsonObject{{QStringLiteral("v"), value}},
                                                      QStringLiteral("v"), {.refusal = refusal});
    if (!kurus)
        throw Refusal(400, refusal);
    return *kurus;
}

QString nmCardHash(const QString &accountNo, const QString &number)
{
    const QByteArray salted = accountNo.toUtf8() + '\n' + number.toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(salted, QCryptographicHash::Sha256).toHex());
}

// ---- cashier accounts -------------------------------------------------------------------------

std::optional<Record> nmKasiyer(const RequestContext &context, const QString &id)
{
    std::optional<Record> kasiyer = sk::skGet(context, kNmKasiyerClass, id);
    if (!kasiyer || !nmLive(*kasiyer))
        return std::nullopt;
    return kasiyer;
}

bool nmOwns(const RequestContext &context, const Record &kasiyer)
{
    return nmIsAdmin(context) ||
           nmField(kasiyer, QStringLiteral("userId")) == context.caller.objectId;
}

// The cashier accounts the caller may use: an administrator any, others their own.
QList<Record> nmKasiyerlerOf(const RequestContext &context)
{
    QList<Record> own;
    for (const Record &kasiyer : nmAll(context, kNmKasiyerClass)) {
        if (nmLive(kasiyer) && nmOwns(context, kasiyer))
            own.append(kasiyer);
    }
    return own;
}

Record nmRequireKasiyer(const RequestContext &context, const QString &id)
{
    if (id.isEmpty())
        throw Refusal(400, texts::cashierAccountMissing());
    const std::optional<Record> kasiyer = nmKasiyer(context, id);
    if (!kasiyer)
        throw Refusal(404, texts::cashierAccountNotFound());
    if (!nmOwns(context, *kasiyer))
        throw Refusal(403, QStringLiteral("Bu kasiyer hesabı size ait değil."));
    // The account's branch is where the till sells: one the caller works in.
    Guard::requireBranch(context, nmField(*kasiyer, QStringLiteral("branchId")));
    return *kasiyer;
}

bool nmFlag(const RequestContext &context, const Record &kasiyer, const QString &flag)
{
    return nmIsAdmin(context) || kasiyer.fields.value(flag).toBool(false);
}

void nmRequireFlag(const RequestContext &context, const Record &kasiyer, const QString &flag,
                   const QString &refusal)
{
    if (!nmFlag(context, kasiyer, flag))
        throw Refusal(403, refusal);
}

QJsonObject nmKasiyerJson(const RequestContext &context, const Record &kasiyer)
{
    QJsonObject json{{QStringLiteral("__className"), kNmKasiyerClass},
                     {QStringLiteral("objectId"), kasiyer.objectId}};
    for (const char *key : {"userId", "branchId", "kasaId", "bankaHesapId"})
        json.insert(QLatin1String(key), kasiyer.fields.value(QLatin1String(key)).toString());
    for (const QString &flag : kasiyer::kFlags)
        json.insert(flag, kasiyer.fields.value(flag).toBool(false));
    const QString branchId = nmField(kasiyer, QStringLiteral("branchId"));
    const QJsonValue branchName =
        sk::skBranchJson(context, branchId).value(QStringLiteral("branchName"));
    if (branchName.isString())
        json.insert(QStringLiteral("subeAdi"), branchName);
    if (const auto kasa =
            sk::skGet(context, ts::kRegisterClass, nmField(kasiyer, QStringLiteral("kasaId"))))
        json.insert(QStringLiteral("kasaAdi"), nmField(*kasa, QStringLiteral("name")));
    if (const auto hesap =
            sk::skGet(context, ts::kAccountClass, nmField(kasiyer, QStringLiteral("bankaHesapId"))))
        json.insert(QStringLiteral("bankaHesapAdi"),
                    nmField(*hesap, QStringLiteral("accountName")));
    if (const auto depo =
            sk::skGet(context, sk::kDepoClass, nmField(kasiyer, QStringLiteral("depoId")))) {
        json.insert(QStringLiteral("depoAdi"), nmField(*depo, QStringLiteral("depoAdi")));
        json.insert(
            QStringLiteral("depo"),
            QJsonObject{{QStringLiteral("__className"), sk::kDepoClass},
                        {QStringLiteral("objectId"), depo->objectId},
                        {QStringLiteral("depoAdi"), nmField(*depo, QStringLiteral("depoAdi"))},
                        {QStringLiteral("branchId"), nmField(*depo, QStringLiteral("branchId"))}});
    }
    return json;
}

// ---- products ---------------------------------------------------------------------------------

bool nmSoldAtTill(const QJsonObject &product)
{
    if (!product.value(QStringLiteral("enable")).toBool(true))
        return false;
    const QJsonValue modules = product.value(QStringLiteral("usingModules"));
    return !modules.isArray() || modules.toArray().contains(QJsonValue(QStringLiteral("market")));
}

QString nmGroupOf(const QJsonObject &product)
{
    const QString group = product.value(QStringLiteral("productGroupId")).toString();
    return group.isEmpty() ? product.value(QStringLiteral("productGroup")).toString() : group;
}

QString nmBarcodeOf(const QJsonObject &product)
{
    return product.value(QStringLiteral("productBarcode")).toString().trimmed();
}

// A product row as the till reads it. `barcodeRow` adds the lookup's "netStokSayisi".
QJsonObject nmProductRow(const Record &product, const QHash<sk::CountKey, qint64> &counts,
                         bool barcodeRow = false)
{
    const QJsonObject json = sk::skProductJson(product, counts);
    QJsonObject row{{QStringLiteral("__className"), sk::kProductClass},
                    {QStringLiteral("objectId"), product.objectId},
                    {QStringLiteral("productName"), json.value(QStringLiteral("productName"))},
                    {QStringLiteral("productGroupId"), nmGroupOf(json)},
                    {QStringLiteral("productPrice"), json.value(QStringLiteral("productPrice"))},
                    {QStringLiteral("tax"), json.value(QStringLiteral("tax"))},
                    {QStringLiteral("remove"), json.value(QStringLiteral("remove")).toBool(false)},
                    {QStringLiteral("inSale"), nmSoldAtTill(json)}};
    const double count = sk::skQuantityWire(sk::skProductCount(counts, product.objectId));
    row.insert(barcodeRow ? QStringLiteral("netStokSayisi") : QStringLiteral("productAmount"),
               count);
    // A product without a barcode is sent without the key.
    const QString barcode = nmBarcodeOf(json);
    if (!barcode.isEmpty())
        row.insert(QStringLiteral("productBarcode"), barcode);
    const QJsonValue image = json.value(QStringLiteral("productImage"));
    if (image.isObject())
        row.insert(QStringLiteral("productImage"), image);
    return row;
}

QList<Record> nmLiveProducts(const RequestContext &context)
{
    QList<Record> products;
    for (const Record &product : nmAll(context, sk::kProductClass)) {
        if (nmLive(product))
            products.append(product);
    }
    return products;
}

// ---- members ----------------------------------------------------------------------------------

std::optional<Record> nmMember(const RequestContext &context, const QString &id)
{
    if (!isPlainId(id))
        return std::nullopt;
    std::optional<Record> member = context.store->get(context.accountNo, users::kClassName, id);
    if (!member || users::isStaff(*member) || !nmLive(*member))
        return std::nullopt;
    return member;
}

Record nmRequireMember(const RequestContext &context, const QString &id, int status = 404)
{
    const std::optional<Record> member = nmMember(context, id);
    if (!member)
        throw Refusal(status, texts::customerNotFound());
    return *member;
}

QHash<QString, qint64> nmPoints(const RequestContext &context)
{
    QHash<QString, qint64> points;
    for (const Record &movement : nmAll(context, kNmPuanClass)) {
        if (!movement.fields.value(QStringLiteral("cancelled")).toBool(false))
            points[nmField(movement, QStringLiteral("memberId"))] +=
                movement.fields.value(QStringLiteral("kurus")).toInteger();
    }
    return points;
}

qint64 nmPointsOf(const RequestContext &context, const QString &memberId)
{
    return nmPoints(context).value(memberId);
}

QString nmNameOf(const Record &member)
{
    const QString name = nmField(member, QStringLiteral("nameSurname"));
    return name.isEmpty() ? nmField(member, QStringLiteral("uname")) : name;
}

struct NmBalances
{
    QHash<QString, qint64> debts;
    QHash<QString, qint64> wallets;
    QHash<QString, qint64> points;
};

NmBalances nmBalances(const RequestContext &context)
{
    return {ledger::memberDebtsKurus(*context.store, context.accountNo),
            wallet::balancesKurus(*context.store, context.accountNo), nmPoints(context)};
}

// A member as the customer search answers it. "balance" keeps the server's sign: a debt is
// positive (the till turns it).
QJsonObject nmCustomerJson(const RequestContext &context, const Record &member,
                           const NmBalances &balances)
{
    const std::optional<Record> own = sk::skGet(context, kNmUyeClass, member.objectId);
    const QJsonValue expiry =
        own ? own->fields.value(QStringLiteral("indirimOranExpiryDate")) : QJsonValue();
    return QJsonObject{
        {QStringLiteral("__className"), users::kClassName},
        {QStringLiteral("objectId"), member.objectId},
        {QStringLiteral("accountNo"), context.accountNo},
        {QStringLiteral("nameSurname"), nmNameOf(member)},
        {QStringLiteral("avatarUrl"), nmField(member, QStringLiteral("avatarUrl"))},
        {QStringLiteral("gsmNo"), nmField(member, QStringLiteral("gsm"))},
        {QStringLiteral("cardNo"), nmField(member, QStringLiteral("cardNo"))},
        {QStringLiteral("branchId"), nmField(member, QStringLiteral("branchId"))},
        {QStringLiteral("balance"), moneyToWire(balances.debts.value(member.objectId))},
        {QStringLiteral("credit"), moneyToWire(balances.wallets.value(member.objectId))},
        {QStringLiteral("puan"), moneyToWire(balances.points.value(member.objectId))},
        {QStringLiteral("indirimOran"),
         own ? own->fields.value(QStringLiteral("indirimOran")).toDouble() : 0.0},
        {QStringLiteral("indirimOranExpiryDate"),
         expiry.isString() ? expiry : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("gunlukHarcamaLimiti"), 0},
        {QStringLiteral("tekseferHarcamaLimiti"), 0},
        {QStringLiteral("bugunHarcamaToplami"), 0},
        {QStringLiteral("yasakliUrunIdListesi"), QJsonArray()},
    };
}

// ---- coupons ----------------------------------------------------------------------------------

QJsonObject nmKuponJson(const Record &kupon)
{
    QJsonObject json{{QStringLiteral("__className"), kNmKuponClass},
                     {QStringLiteral("objectId"), kupon.objectId}};
    for (const char *key : {"kod", "type", "parametreler", "product", "user"}) {
        const QJsonValue value = kupon.fields.value(QLatin1String(key));
        if (!value.isUndefined())
            json.insert(QLatin1String(key), value);
    }
    return json;
}

std::optional<Record> nmKuponOfCode(const RequestContext &context, const QString &code)
{
    const QString folded = users::fold(code);
    for (const Record &kupon : nmAll(context, kNmKuponClass)) {
        if (nmLive(kupon) && users::fold(nmField(kupon, QStringLiteral("kod"))) == folded)
            return kupon;
    }
    return std::nullopt;
}

// ---- routes: start-up, searches and lookups ---------------------------------------------------

Reply nmStartup(const RequestContext &context)
{
    const bool allProduct =
        sk::skQuery(context, QStringLiteral("allProduct")) == QLatin1String("true");
    QJsonArray kasiyer;
    for (const Record &record : nmKasiyerlerOf(context))
        kasiyer.append(nmKasiyerJson(context, record));

    QJsonArray groups;
    QSet<QString> groupIds;
    for (const Record &group : nmAll(context, sk::kCategoryClass)) {
        if (!nmLive(group))
            continue;
        groupIds.insert(group.objectId);
        groups.append(QJsonObject{
            {QStringLiteral("__className"), sk::kCategoryClass},
            {QStringLiteral("objectId"), group.objectId},
            {QStringLiteral("groupName"), nmField(group, QStringLiteral("groupName"))},
            {QStringLiteral("enable"), group.fields.value(QStringLiteral("enable")).toBool(true)}});
    }

    const QHash<sk::CountKey, qint64> counts = sk::skCounts(context);
    QJsonArray products;
    QJsonArray links;
    for (const Record &product : nmLiveProducts(context)) {
        const QJsonObject row = nmProductRow(product, counts);
        if (!row.value(QStringLiteral("inSale")).toBool())
            continue;
        const QString group = row.value(QStringLiteral("productGroupId")).toString();
        const bool grouped = groupIds.contains(group);
        // The category tiles need their products; every barcoded one only when asked.
        if (!grouped && !(allProduct && row.contains(QStringLiteral("productBarcode"))))
            continue;
        products.append(row);
        if (grouped) {
            links.append(
                QJsonObject{{QStringLiteral("__className"), kNmGroupLinkClass},
                            {QStringLiteral("objectId"), QString(group + u'-' + product.objectId)},
                            {QStringLiteral("kategoriId"), group},
                            {QStringLiteral("productId"), product.objectId}});
        }
    }
    return ok({{QStringLiteral("kasiyer"), kasiyer},
               {QStringLiteral("kategoriProducts"), links},
               {QStringLiteral("products"), products},
               {QStringLiteral("groups"), groups}});
}

Reply nmSearchCustomers(const RequestContext &context)
{
    const QString text = users::fold(sk::skQuery(context, QStringLiteral("str")));
    const QString kasiyerId = sk::skQuery(context, QStringLiteral("kasiyerId"));
    const bool onlyBranch =
        sk::skQuery(context, QStringLiteral("onlySelectedBranch")) == QLatin1String("true");
    std::optional<Record> kasiyer;
    if (!kasiyerId.isEmpty() && kasiyerId != QLatin1String("null")) {
        kasiyer = nmRequireKasiyer(context, kasiyerId);
        nmRequireFlag(context, *kasiyer, QStringLiteral("aboneArama"),
                      QStringLiteral("Müşteri arama yetkiniz yok."));
    } else if (!nmIsAdmin(context)) {
        throw Refusal(400, texts::cashierAccountMissing());
    }
    QJsonArray results;
    if (text.isEmpty())
        return okList(results);
    const QString branchId =
        onlyBranch && kasiyer ? nmField(*kasiyer, QStringLiteral("branchId")) : QString();
    const NmBalances balances = nmBalances(context);
    for (const Record &member : nmAll(context, users::kClassName)) {
        if (users::isStaff(member) || !nmLive(member))
            continue;
        if (!branchId.isEmpty() && nmField(member, QStringLiteral("branchId")) != branchId)
            continue;
        bool matches = false;
        for (const char *key : {"nameSurname", "uname", "gsm", "cardNo"})
            matches = matches || users::fold(nmField(member, QLatin1String(key))).contains(text);
        if (!matches)
            continue;
        results.append(nmCustomerJson(context, member, balances));
        if (results.size() >= kNmMaxRows)
            break;
    }
    return okList(results);
}

Reply nmSearchProducts(const RequestContext &context)
{
    const QString text = users::fold(sk::skQuery(context, QStringLiteral("str")));
    QJsonArray results;
    if (text.isEmpty())
        return okList(results);
    const QHash<sk::CountKey, qint64> counts = sk::skCounts(context);
    for (const Record &product : nmLiveProducts(context)) {
        const QJsonObject json = sk::skProductJson(product, counts);
        bool matches = false;
        for (const char *key : {"productName", "productCode", "productBarcode", "stockCode"})
            matches =
                matches || users::fold(json.value(QLatin1String(key)).toString()).contains(text);
        if (!matches)
            continue;
        results.append(nmProductRow(product, counts));
        if (results.size() >= kNmMaxRows)
            break;
    }
    return okList(results);
}

Reply nmProductWithId(const RequestContext &context)
{
    const Record product = sk::skProduct(context, context.param(QStringLiteral("id")));
    return ok(nmProductRow(product, sk::skCounts(context)));
}

// The first live product carrying the code; a product without a barcode matches nothing.
Reply nmProductWithBarcode(const RequestContext &context)
{
    const QString code = context.param(QStringLiteral("barcode")).trimmed();
    const QString notFound = QStringLiteral("Bu barkoda ait ürün bulunamadı.");
    if (code.isEmpty() || code == QLatin1String("non"))
        throw Refusal(404, notFound);
    for (const Record &product : nmLiveProducts(context)) {
        const QJsonObject json = sk::skProductJson(product, {});
        if (nmBarcodeOf(json) == code)
            return ok(nmProductRow(product, sk::skCounts(context), true));
    }
    throw Refusal(404, notFound);
}

Reply nmMemberBalance(const RequestContext &context)
{
    const Record member = nmRequireMember(context, context.param(QStringLiteral("id")));
    return ok(
        {{QStringLiteral("objectId"), member.objectId},
         {QStringLiteral("balance"),
          moneyToWire(ledger::memberDebtKurus(*context.store, context.accountNo, member.objectId))},
         {QStringLiteral("credit"),
          moneyToWire(wallet::balanceKurus(*context.store, context.accountNo, member.objectId))},
         {QStringLiteral("puan"), moneyToWire(nmPointsOf(context, member.objectId))}});
}

Reply nmCouponQuery(const RequestContext &context)
{
    const QString code = nmText(context.body, QStringLiteral("kod"));
    if (code.isEmpty())
        throw Refusal(400, QStringLiteral("Kupon kodu giriniz."));
    const std::optional<Record> kupon = nmKuponOfCode(context, code);
    if (!kupon)
        throw Refusal(404, texts::couponNotFound());
    if (kupon->fields.value(QStringLiteral("used")).toBool(false))
        throw Refusal(409, texts::couponUsed());
    const QString cari = nmText(context.body, QStringLiteral("cari"));
    if (!cari.isEmpty())
        nmRequireMember(context, cari, 400);
    return ok({{QStringLiteral("kupon"), nmKuponJson(*kupon)}});
}

Reply nmQrBasket(const RequestContext &context)
{
    const QJsonArray items = requireList(context.body, QStringLiteral("items"),
                                         {.nonEmpty = true, .refusal = texts::cartEmpty()});
    const qint64 kalan = nmRequireKurus(context.body.value(QStringLiteral("kalanTutar")),
                                        QStringLiteral("Kalan tutar geçersiz."));
    if (kalan <= 0)
        throw Refusal(400, QStringLiteral("Ödenecek tutar kalmadı."));
    WriteTransaction transaction(*context.store);
    const Record basket = context.store->create(
        context.accountNo, kNmQrClass,
        {{QStringLiteral("items"), items},
         {QStringLiteral("kalanTutar"), moneyToWire(kalan)},
         {QStringLiteral("kalanKurus"), kalan},
         {QStringLiteral("staffId"), context.caller.objectId},
         {QStringLiteral("ttl"), kNmQrTtlSeconds},
         {QStringLiteral("expiresAt"),
          QDateTime::currentDateTimeUtc().addSecs(kNmQrTtlSeconds).toString(Qt::ISODateWithMs)}});
    transaction.commit();
    return ok({{QStringLiteral("id"), basket.objectId}, {QStringLiteral("ttl"), kNmQrTtlSeconds}});
}

// The parts of a till's QR text "3m-<staff>-<n>-<amount>-<basket>-b" that the payment needs.
// They are read from the end, so a staff id with a "-" in it does not move them.
struct NmQrCode
{
    QString amount;
    QString basketId;
};

std::optional<NmQrCode> nmReadQrCode(const QString &code)
{
    const QStringList parts = code.split(QLatin1Char('-'));
    if (parts.size() < 6 || parts.first() != u"3m" || parts.last() != u"b")
        return std::nullopt;
    return NmQrCode{parts.at(parts.size() - 3), parts.at(parts.size() - 2)};
}

// An amount in kuruş as the QR text writes it: "99.90", "0.50".
QString nmQrAmountText(qint64 kurus)
{
    const qint64 whole = kurus / 100;
    const qint64 cents = kurus % 100;
    return QString::number(whole) + QLatin1Char('.') +
           QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
}

// Test mode, in place of the member application: {"accountNo", "code" (the scanned QR text) or
// "basketId", "memberId"} marks the basket paid by the member and pushes "market-qr-sale"
// {"code", "user": {"objectId", "nameSurname"}} to the tenant's WebSocket clients; answers
// {"basketId", "delivered"}. An unknown, expired or already paid basket, a text whose amount
// differs from the basket's, or a member that is not one is refused, and nothing is pushed.
Reply nmControlQrPay(StandinServer &server, const QJsonObject &body)
{
    RecordStore &store = server.store();
    const QString accountNo = requireClub(store, body);
    QString code = body.value(QStringLiteral("code")).toString().trimmed();
    QString basketId = body.value(QStringLiteral("basketId")).toString().trimmed();
    std::optional<QString> codeAmount;
    if (!code.isEmpty()) {
        const std::optional<NmQrCode> read = nmReadQrCode(code);
        if (!read)
            throw Refusal(400, QStringLiteral("QR kodu okunamadı."));
        if (!basketId.isEmpty() && basketId != read->basketId)
            throw Refusal(400, QStringLiteral("QR kodu bu sepetin değil."));
        basketId = read->basketId;
        codeAmount = read->amount;
    }
    if (basketId.isEmpty() || !isPlainId(basketId))
        throw Refusal(404, texts::cartNotFound());
    const QString memberId = body.value(QStringLiteral("memberId")).toString().trimmed();

    WriteTransaction transaction(store);
    const std::optional<Record> basket = store.get(accountNo, kNmQrClass, basketId);
    if (!basket)
        throw Refusal(404, texts::cartNotFound());
    if (!nmField(*basket, QStringLiteral("paidBy")).isEmpty())
        throw Refusal(409, QStringLiteral("Bu sepet daha önce ödenmiş."));
    const QDateTime expiresAt =
        QDateTime::fromString(nmField(*basket, QStringLiteral("expiresAt")), Qt::ISODateWithMs);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (!expiresAt.isValid() || now >= expiresAt)
        throw Refusal(410, QStringLiteral("Sepetin süresi dolmuş."));
    const qint64 kalan = basket->fields.contains(QStringLiteral("kalanKurus"))
                             ? basket->fields.value(QStringLiteral("kalanKurus")).toInteger()
                             : nmRequireKurus(basket->fields.value(QStringLiteral("kalanTutar")),
                                              QStringLiteral("Sepetin tutarı okunamadı."));
    if (codeAmount && nmRequireKurus(QJsonValue(*codeAmount),
                                     QStringLiteral("QR kodundaki tutar geçersiz.")) != kalan)
        throw Refusal(409, QStringLiteral("QR kodundaki tutar sepetin tutarı değil."));
    const std::optional<Record> member =
        isPlainId(memberId) ? store.get(accountNo, users::kClassName, memberId) : std::nullopt;
    if (!member || users::isStaff(*member) || !nmLive(*member))
        throw Refusal(404, texts::customerNotFound());
    store.update(accountNo, kNmQrClass, basketId,
                 {{QStringLiteral("paidBy"), member->objectId},
                  {QStringLiteral("paidAt"), now.toString(Qt::ISODateWithMs)}});
    transaction.commit();

    if (code.isEmpty()) {
        // Without the scanned text the push carries the basket's own form of it.
        code = QStringLiteral("3m-") + nmField(*basket, QStringLiteral("staffId")) +
               QStringLiteral("-0-") + nmQrAmountText(kalan) + QLatin1Char('-') + basketId +
               QStringLiteral("-b");
    }
    const QJsonObject value{
        {QStringLiteral("code"), code},
        {QStringLiteral("user"), QJsonObject{{QStringLiteral("objectId"), member->objectId},
                                             {QStringLiteral("nameSurname"), nmNameOf(*member)}}}};
    const int delivered = server.wsHub().push(accountNo, QStringLiteral("market-qr-sale"), value);
    return ok({{QStringLiteral("basketId"), basketId}, {QStringLiteral("delivered"), delivered}});
}

// ---- the sale ---------------------------------------------------------------------------------

struct NmLine
{
    Record product;
    Record depo;
    qint64 thousandths = 0;
    qint64 unitKurus = 0;
    qint64 totalKurus = 0;
    bool gift = false;
    QString kuponId;
    bool tracksStock = true;
};

struct NmPayments
{
    qint64 cash = 0;
    qint64 card = 0;
    qint64 wallet = 0;
    qint64 points = 0;
    qint64 sum() const { return cash + card + wallet + points; }
};

Record nmLineDepo(const RequestContext &context, const QJsonObject &item, const Record &kasiyer)
{
    const QJsonValue depo = item.value(QStringLiteral("depo"));
    QString id;
    if (depo.isString())
        id = depo.toString();
    else if (depo.isObject())
        id = depo.toObject().value(QStringLiteral("objectId")).toString();
    if (id.isEmpty())
        id = nmField(kasiyer, QStringLiteral("depoId"));
    return sk::skDepo(context, id);
}

QList<NmLine> nmReadLines(const RequestContext &context, const QJsonObject &cart,
                          const Record &kasiyer)
{
    const QJsonArray items = requireList(cart, QStringLiteral("items"),
                                         {.nonEmpty = true, .refusal = texts::cartEmpty()});
    QList<NmLine> lines;
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        const QString productId = item.value(QStringLiteral("product"))
                                      .toObject()
                                      .value(QStringLiteral("objectId"))
                                      .toString();
        NmLine line;
        line.product = sk::skProduct(context, productId);
        const auto quantity = sk::skParseQuantity(item.value(QStringLiteral("amount")));
        if (!quantity || *quantity <= 0)
            throw Refusal(400, QStringLiteral("Ürün adedi geçersiz."));
        line.thousandths = *quantity;
        line.unitKurus = nmRequireKurus(item.value(QStringLiteral("price")),
                                        QStringLiteral("Ürün fiyatı geçersiz."));
        line.gift = item.value(QStringLiteral("isGift")).toBool(false);
        line.kuponId = item.value(QStringLiteral("kupon"))
                           .toObject()
                           .value(QStringLiteral("objectId"))
                           .toString();
        if (line.gift && (line.kuponId.isEmpty() || line.unitKurus != 0))
            throw Refusal(400,
                          QStringLiteral("Hediye ürün yalnızca bir kuponla ve ücretsiz verilir."));
        line.depo = nmLineDepo(context, item, kasiyer);
        line.tracksStock =
            sk::skProductJson(line.product, {}).value(QStringLiteral("stokKontrol")).toBool(true);
        // At most 1 000 000 of a unit (in thousandths) at 100 000 000 lira each, and a line
        // within the line bound: beyond that the product would overflow.
        const std::optional<qint64> total = bounds::lineKurus(
            line.thousandths, 1'000'000LL * 1000, line.unitKurus, 100'000'000LL * 100, 1000);
        if (!total)
            throw Refusal(400, QStringLiteral("Ürün miktarı, fiyatı veya tutarı izin verilen "
                                              "sınırı aşıyor."));
        line.totalKurus = *total;
        lines.append(line);
    }
    return lines;
}

NmPayments nmReadPayments(const RequestContext &context, const QJsonObject &cart,
                          const Record &kasiyer)
{
    NmPayments payments;
    for (const QJsonValue &value : optionalList(cart, QStringLiteral("payments"))) {
        const QJsonObject payment = value.toObject();
        const QString direction = payment.value(QStringLiteral("direction")).toString();
        if (direction != QLatin1String("in"))
            throw Refusal(400, QStringLiteral("Satışta yalnızca giren ödeme olabilir."));
        const QString type = payment.value(QStringLiteral("type")).toString();
        const qint64 kurus = nmRequireKurus(payment.value(QStringLiteral("price")),
                                            QStringLiteral("Ödeme tutarı geçersiz."));
        if (type == kNmCash) {
            nmRequireFlag(context, kasiyer, QStringLiteral("nakitTahsilat"),
                          QStringLiteral("Nakit tahsilat yetkiniz yok."));
            payments.cash += kurus;
        } else if (type == kNmCard) {
            nmRequireFlag(context, kasiyer, QStringLiteral("kkTahsilat"),
                          QStringLiteral("Kredi kartı tahsilat yetkiniz yok."));
            payments.card += kurus;
        } else if (type == kNmWallet) {
            nmRequireFlag(context, kasiyer, QStringLiteral("sanalCuzdanTahsilat"),
                          texts::walletCollectionNotPermitted());
            payments.wallet += kurus;
        } else if (type == kNmPoints) {
            nmRequireFlag(context, kasiyer, QStringLiteral("puanKullanimi"),
                          QStringLiteral("Puan ile tahsilat yetkiniz yok."));
            payments.points += kurus;
        } else {
            throw Refusal(400, QStringLiteral("Bilinmeyen ödeme türü: %1").arg(type));
        }
    }
    return payments;
}

// The card holder of an "rfid" sale.
Record nmCardHolder(const RequestContext &context, const QJsonObject &body)
{
    const QString number = nmText(body, QStringLiteral("rfidNo"));
    if (number.isEmpty())
        throw Refusal(400, texts::rfidNumberMissing());
    if (number.size() > kNmMaxNumberLength)
        throw Refusal(400, texts::fieldTooLong(QStringLiteral("rfidNo"), kNmMaxNumberLength));
    const QList<Record> cards =
        nmAll(context, kNmCardClass,
              {{QStringLiteral("rfidHash"), nmCardHash(context.accountNo, number)},
               {QStringLiteral("active"), true}});
    if (cards.isEmpty())
        throw Refusal(404, texts::cardNotFound());
    const std::optional<Record> holder =
        nmMember(context, nmField(cards.first(), QStringLiteral("userId")));
    if (!holder)
        throw Refusal(404, QStringLiteral("Kart sahibi bulunamadı."));
    return *holder;
}

// The coupons of the cart, checked: known, unused, and an owned one only for its owner.
QList<Record> nmReadCoupons(const RequestContext &context, const QJsonObject &cart,
                            const QList<NmLine> &lines, const std::optional<Record> &customer)
{
    QStringList ids;
    const QString discount = cart.value(QStringLiteral("indirimKuponu"))
                                 .toObject()
                                 .value(QStringLiteral("objectId"))
                                 .toString();
    if (!discount.isEmpty())
        ids.append(discount);
    for (const NmLine &line : lines) {
        if (!line.kuponId.isEmpty() && !ids.contains(line.kuponId))
            ids.append(line.kuponId);
    }
    QList<Record> coupons;
    for (const QString &id : ids) {
        const std::optional<Record> kupon = sk::skGet(context, kNmKuponClass, id);
        if (!kupon || !nmLive(*kupon))
            throw Refusal(404, texts::couponNotFound());
        if (kupon->fields.value(QStringLiteral("used")).toBool(false))
            throw Refusal(409, texts::couponUsed());
        const QString owner = nmField(*kupon, QStringLiteral("user"));
        if (!owner.isEmpty() && (!customer || customer->objectId != owner))
            throw Refusal(409, QStringLiteral("Kupon seçili müşteriye ait değil."));
        coupons.append(*kupon);
    }
    for (const NmLine &line : lines) {
        if (!line.gift)
            continue;
        for (const Record &kupon : coupons) {
            if (kupon.objectId == line.kuponId &&
                (nmField(kupon, QStringLiteral("type")) != QLatin1String("freeproduct") ||
                 nmField(kupon, QStringLiteral("product")) != line.product.objectId))
                throw Refusal(400, QStringLiteral("Hediye ürün kuponla uyuşmuyor."));
        }
    }
    return coupons;
}

// Money taken without a member: the movement into the register or bank account alone.
void nmBookWalkInMoney(const RequestContext &context, const ts::Source &source, qint64 kurus,
                       const QString &branchId, const QString &currencyId, const QString &saleId)
{
    QJsonObject payment{
        {QStringLiteral("direction"), QStringLiteral("in")},
        {QStringLiteral("type"), QStringLiteral("tahsilat")},
        {QStringLiteral("branchId"), branchId},
        {QStringLiteral("userId"), QString()},
        {QStringLiteral("sourceType"), source.type},
        {QStringLiteral("meblag"), moneyToWire(kurus)},
        {QStringLiteral("total"), moneyToWire(kurus)},
        {QStringLiteral("currencyId"), currencyId},
        {QStringLiteral("kurDeger"), QStringLiteral("1.000000")},
        {QStringLiteral("kurAlisSatis"), QStringLiteral("alis")},
        {QStringLiteral("tarih"), ts::isoText(QDateTime::currentDateTime())},
        {QStringLiteral("aciklama"), QStringLiteral("Market satışı")},
        {QStringLiteral("evrakNo"), QString()},
        {QStringLiteral("staffId"), context.caller.objectId},
        {QStringLiteral("cancel"), false},
        {QStringLiteral("isSystemRecord"), false},
        {QStringLiteral("source"), QStringLiteral("market")},
        {QStringLiteral("saleId"), saleId},
    };
    if (source.type == kNmCash)
        payment.insert(QStringLiteral("kasaId"), source.registerId);
    else
        payment.insert(QStringLiteral("hesapId"), source.accountId);
    context.store->create(context.accountNo, ts::kPaymentClass, payment);
}

void nmMemberCredit(const RequestContext &context, const WriteTransaction &transaction,
                    const QString &memberId, const QString &branchId, const QString &kind,
                    qint64 kurus, const QString &source)
{
    if (kurus <= 0)
        return;
    ledger::append(*context.store, transaction, context.accountNo,
                   ledger::posting(ledger::Direction::Credit, kind, kurus,
                                   {.memberId = memberId,
                                    .branchId = branchId,
                                    .date = QDateTime::currentDateTime(),
                                    .source = source}));
}

// The customer's basket paid with the mobile QR that this sale closes: paid by the customer,
// closed by no sale yet, and of exactly the amount the sale still owes.
std::optional<Record> nmPaidQrBasket(const RequestContext &context, const QString &memberId,
                                     qint64 owedKurus)
{
    if (owedKurus <= 0)
        return std::nullopt;
    const QList<Record> baskets =
        nmAll(context, kNmQrClass, {{QStringLiteral("paidBy"), memberId}});
    for (auto it = baskets.crbegin(); it != baskets.crend(); ++it) {
        if (!nmField(*it, QStringLiteral("saleId")).isEmpty())
            continue;
        if (it->fields.value(QStringLiteral("kalanKurus")).toInteger() == owedKurus)
            return *it;
    }
    return std::nullopt;
}

Reply nmBookSale(const RequestContext &context, const WriteTransaction &transaction,
                 const QString &orderKey)
{
    const QJsonObject &body = context.body;
    const QString op = requireOneOf(
        body, QStringLiteral("op"),
        {QStringLiteral("complete"), kNmCash, kNmCard, kNmWallet, QStringLiteral("rfid")});
    const Record kasiyer =
        nmRequireKasiyer(context, nmText(body, QStringLiteral("selectedKasiyerId")));
    const QJsonValue cartValue = body.value(QStringLiteral("cartModel"));
    if (!cartValue.isObject())
        throw Refusal(400, QStringLiteral("Sepet okunamadı."));
    const QJsonObject cart = cartValue.toObject();
    const QList<NmLine> lines = nmReadLines(context, cart, kasiyer);
    NmPayments payments = nmReadPayments(context, cart, kasiyer);

    std::optional<Record> customer;
    const QString cariId =
        cart.value(QStringLiteral("cari")).toObject().value(QStringLiteral("objectId")).toString();
    if (!cariId.isEmpty())
        customer = nmRequireMember(context, cariId, 400);
    const bool rfid = op == QLatin1String("rfid");
    if (rfid) {
        const Record holder = nmCardHolder(context, body);
        if (customer && customer->objectId != holder.objectId)
            throw Refusal(409, QStringLiteral("Kart sahibi seçili müşteriyle uyuşmuyor."));
        customer = holder;
    }

    qint64 total = 0;
    for (const NmLine &line : lines) {
        if (__builtin_add_overflow(total, line.totalKurus, &total) || total > bounds::kMaxLineKurus)
            throw Refusal(400, QStringLiteral("Sepet tutarı izin verilen sınırı aşıyor."));
    }
    if (payments.sum() > total)
        throw Refusal(400, QStringLiteral("Ödemeler satış tutarını aşıyor."));
    if ((payments.wallet > 0 || payments.points > 0) && !customer)
        throw Refusal(400, QStringLiteral("Cüzdan ve puan ile ödeme için müşteri seçilmelidir."));

    const QString tenant = context.accountNo;
    // A basket the customer paid with the mobile QR is paid: its amount is a payment of this sale.
    const std::optional<Record> qrBasket =
        customer ? nmPaidQrBasket(context, customer->objectId, total - payments.sum())
                 : std::nullopt;
    const qint64 qrKurus =
        qrBasket ? qrBasket->fields.value(QStringLiteral("kalanKurus")).toInteger() : 0;
    const qint64 walletBefore =
        customer ? wallet::balanceKurus(*context.store, tenant, customer->objectId) : 0;
    qint64 rest = total - payments.sum() - qrKurus;
    if (rfid && rest > 0) {
        // The card pays from its holder: the wallet as far as it goes, the rest on account.
        nmRequireFlag(context, kasiyer, QStringLiteral("sanalCuzdanTahsilat"),
                      texts::walletCollectionNotPermitted());
        const qint64 fromWallet =
            std::min(rest, std::max<qint64>(0, walletBefore - payments.wallet));
        payments.wallet += fromWallet;
        rest -= fromWallet;
    }
    if (customer && payments.points > nmPointsOf(context, customer->objectId))
        throw Refusal(400, QStringLiteral("Puan bakiyesi yetersiz."));
    if (rest > 0 && !customer)
        throw Refusal(400, QStringLiteral("Ödemeler satış tutarını karşılamıyor."));
    if (rest > 0)
        nmRequireFlag(context, kasiyer, QStringLiteral("cariTahsilat"),
                      QStringLiteral("Müşteri hesabına satış yetkiniz yok."));
    const QList<Record> coupons = nmReadCoupons(context, cart, lines, customer);

    const QString branchId = nmField(kasiyer, QStringLiteral("branchId"));
    ts::Source cashSource{kNmCash, nmField(kasiyer, QStringLiteral("kasaId")), {}};
    ts::Source cardSource{kNmCard, {}, nmField(kasiyer, QStringLiteral("bankaHesapId"))};
    if (payments.cash > 0 && !sk::skGet(context, ts::kRegisterClass, cashSource.registerId))
        throw Refusal(400, QStringLiteral("Kasiyer hesabının kasası bulunamadı."));
    if (payments.card > 0 && !sk::skGet(context, ts::kAccountClass, cardSource.accountId))
        throw Refusal(400, QStringLiteral("Kasiyer hesabının banka hesabı bulunamadı."));
    const std::optional<Record> currency = ts::mainCurrency(context);
    const QString currencyId = currency ? currency->objectId : QString();

    // ---- every check passed: the writes ----
    const QString saleId = RecordStore::newObjectId();
    const QString source = ledger::sourceOf(kNmSaleClass, saleId);
    const QDateTime now = QDateTime::currentDateTime();
    QJsonArray lineRows;
    QStringList names;
    for (const NmLine &line : lines) {
        const QString name = nmField(line.product, QStringLiteral("productName"));
        names.append(name);
        lineRows.append(QJsonObject{{QStringLiteral("productId"), line.product.objectId},
                                    {QStringLiteral("itemName"), name},
                                    {QStringLiteral("adet"), sk::skQuantityWire(line.thousandths)},
                                    {QStringLiteral("price"), moneyToWire(line.unitKurus)},
                                    {QStringLiteral("total"), moneyToWire(line.totalKurus)},
                                    {QStringLiteral("depoId"), line.depo.objectId},
                                    {QStringLiteral("isGift"), line.gift},
                                    {QStringLiteral("kuponId"), line.kuponId}});
        if (line.tracksStock) {
            sk::skWriteMovement(context, line.product, line.depo, QStringLiteral("out"),
                                line.thousandths, QStringLiteral("satis"), QStringLiteral("market"),
                                QStringLiteral("Market satışı"));
        }
        context.store->create(
            tenant, sk::kSaleClass,
            {{QStringLiteral("productId"), line.product.objectId},
             {QStringLiteral("itemName"), name},
             {QStringLiteral("adet"), sk::skQuantityWire(line.thousandths)},
             {QStringLiteral("price"), moneyToWire(line.unitKurus)},
             {QStringLiteral("tax"), line.product.fields.value(QStringLiteral("tax"))},
             {QStringLiteral("total"), moneyToWire(line.totalKurus)},
             {QStringLiteral("branchId"), branchId},
             {QStringLiteral("userId"), customer ? customer->objectId : QString()},
             {QStringLiteral("saleId"), saleId},
             {QStringLiteral("source"), QStringLiteral("market")}});
    }

    if (customer) {
        const QString memberId = customer->objectId;
        if (total > 0) {
            ledger::append(
                *context.store, transaction, tenant,
                ledger::posting(
                    ledger::Direction::Debit, QStringLiteral("market"), total,
                    {.memberId = memberId, .branchId = branchId, .date = now, .source = source}));
        }
        // Right after the debit: the statement shows the wallet share on the sale's row.
        // Only a share paid from the wallet is checked against it: a wallet in debit does not
        // stop a sale paid otherwise.
        if (payments.wallet > 0) {
            wallet::SalePayment share;
            share.memberId = memberId;
            share.branchId = branchId;
            share.amountKurus = payments.wallet;
            share.date = now;
            share.title = QStringLiteral("Market satışı");
            share.products = names.join(QStringLiteral(", "));
            share.staffId = context.caller.objectId;
            share.source = source;
            wallet::payFromWallet(*context.store, transaction, tenant, share,
                                  {400, QStringLiteral("Sanal cüzdan bakiyesi yetersiz.")});
        }
        for (const auto &[kurus, moneySource] :
             {std::pair{payments.cash, cashSource}, std::pair{payments.card, cardSource}}) {
            if (kurus <= 0)
                continue;
            ts::PaymentBooking booking;
            booking.memberId = memberId;
            booking.branchId = branchId;
            booking.source = moneySource;
            booking.mainKurus = kurus;
            booking.entryKurus = kurus;
            booking.currencyId = currencyId;
            booking.kurAlisSatis = QStringLiteral("alis");
            booking.moment = now;
            booking.aciklama = QStringLiteral("Market satışı");
            booking.extra = {{QStringLiteral("source"), QStringLiteral("market")},
                             {QStringLiteral("saleId"), saleId}};
            ts::bookPayment(context, transaction, booking);
        }
        if (qrBasket) {
            nmMemberCredit(context, transaction, memberId, branchId, QStringLiteral("mobil_odeme"),
                           qrKurus, source);
            context.store->update(tenant, kNmQrClass, qrBasket->objectId,
                                  {{QStringLiteral("saleId"), saleId}});
        }
        if (payments.points > 0) {
            context.store->create(tenant, kNmPuanClass,
                                  {{QStringLiteral("memberId"), memberId},
                                   {QStringLiteral("kurus"), -payments.points},
                                   {QStringLiteral("source"), source}});
            nmMemberCredit(context, transaction, memberId, branchId, QStringLiteral("puan"),
                           payments.points, source);
        }
    } else {
        if (payments.cash > 0)
            nmBookWalkInMoney(context, cashSource, payments.cash, branchId, currencyId, saleId);
        if (payments.card > 0)
            nmBookWalkInMoney(context, cardSource, payments.card, branchId, currencyId, saleId);
    }
    for (const Record &kupon : coupons) {
        context.store->update(tenant, kNmKuponClass, kupon.objectId,
                              {{QStringLiteral("used"), true},
                               {QStringLiteral("saleId"), saleId},
                               {QStringLiteral("usedAt"), now.toString(Qt::ISODateWithMs)}});
    }

    // Only what the sale is: the posted account data is not kept.
    QJsonObject fields{
        {QStringLiteral("orderKey"), orderKey},
        {QStringLiteral("op"), op},
        {QStringLiteral("kasiyerId"), kasiyer.objectId},
        {QStringLiteral("branchId"), branchId},
        {QStringLiteral("staffId"), context.caller.objectId},
        {QStringLiteral("cariId"), customer ? customer->objectId : QString()},
        {QStringLiteral("items"), lineRows},
        {QStringLiteral("payments"), QJsonObject{{kNmCash, moneyToWire(payments.cash)},
                                                 {kNmCard, moneyToWire(payments.card)},
                                                 {kNmWallet, moneyToWire(payments.wallet)},
                                                 {kNmPoints, moneyToWire(payments.points)},
                                                 {QStringLiteral("mobil"), moneyToWire(qrKurus)}}},
        {QStringLiteral("total"), moneyToWire(total)},
        {QStringLiteral("veresiye"), moneyToWire(rest)},
        {QStringLiteral("tarih"), now.toString(Qt::ISODateWithMs)},
    };
    context.store->create(tenant, kNmSaleClass, fields, saleId);

    QJsonObject answer{{QStringLiteral("objectId"), saleId},
                       {QStringLiteral("orderKey"), orderKey},
                       {QStringLiteral("total"), moneyToWire(total)}};
    if (rfid) {
        answer.insert(QStringLiteral("customer"),
                      QJsonObject{{QStringLiteral("objectId"), customer->objectId},
                                  {QStringLiteral("nameSurname"), nmNameOf(*customer)}});
        answer.insert(QStringLiteral("bakiye"), moneyToWire(walletBefore - payments.wallet));
    }
    return ok(answer);
}

Reply nmSale(const RequestContext &context)
{
    const QString orderKey = nmText(context.body, QStringLiteral("orderKey"));
    if (orderKey.isEmpty())
        throw Refusal(400, QStringLiteral("Satış anahtarı (orderKey) eksik."));
    if (orderKey.size() > kNmMaxKeyLength)
        throw Refusal(400, texts::fieldTooLong(QStringLiteral("orderKey"), kNmMaxKeyLength));
    // A repeat of the key answers the first booking before any check: what the first sale
    // spent (wallet, coupons) must not make its repeat look refused.
    return idempotency::runIdempotent(context, orderKey, QStringLiteral("POST satis"),
                                      [&](const WriteTransaction &transaction) {
                                          return nmBookSale(context, transaction, orderKey);
                                      });
}

void registerNorvikMarketRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString till = QStringLiteral("Kasa ekranını kullanma yetkiniz yok.");
    const auto staff = [&till] { return Guard::staff(till); };
    routes.add("GET", kNmPath + QStringLiteral("device-startup"), nmStartup, staff());
    routes.add("POST", kNmPath + QStringLiteral("satis"), nmSale, staff());
    routes.add("POST", kNmPath + QStringLiteral("qr-sepet-hazirla"), nmQrBasket, staff());
    routes.add("GET", kNmPath + QStringLiteral("musteri-ara"), nmSearchCustomers, staff());
    routes.add("GET", kNmPath + QStringLiteral("urun-ara"), nmSearchProducts, staff());
    routes.add("POST", kNmPath + QStringLiteral("kupon-sorgula"), nmCouponQuery, staff());
    routes.add("GET", kNmPath + QStringLiteral("get-product-with-id/:id"), nmProductWithId,
               staff());
    routes.add("GET", kNmPath + QStringLiteral("get-product-with-barcode/:barcode"),
               nmProductWithBarcode, staff());
    routes.add("GET", kNmPath + QStringLiteral("musteri-bakiye-al/:id"), nmMemberBalance,
               Guard::cashier(till));
    setup.registerTestControlAction(QStringLiteral("market-qr-pay"), "POST", nmControlQrPay);
}

const RouteFile registered{"norvik-market", &registerNorvikMarketRoutes};

} // namespace
} // namespace standin
