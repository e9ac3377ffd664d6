// Module path "stravon-panel/abone": a member's packages and their sale. Also the saved cards
// of the virtual POS ("sanalpos/kayitli-kartlar"), which only the sale page reads.
//
// Records: member packages "GymUserPackets" (keys the client reads: see the packages page),
// orders "Siparis", instalments "Taksit" (the keys the finance routes read), saved cards
// "KayitliKart" (token, brand and last four digits only), virtual POS accounts "SanalPosHesap".
// Money owed and paid goes to the ledger (ledger.h): a sale debits the member with the price
// and credits each payment taken; instalments only schedule the rest of the debt.
//
// A sale or an upgrade writes everything in one WriteTransaction, together with its idempotency
// key (idempotency.h): a save sent twice books once. The catalogue package's gift packages
// become member packages of their own ("isHediye") in the same transaction. Every refusal is
// checked before the first write, so a refused save leaves nothing behind.
//
// Amounts on the wire are lira (JSON numbers or texts), read exactly into kuruş. A sale in a
// foreign currency ("currencyId" of a currency that is not the main one) carries its amounts in
// that currency: the catalogue's list price, campaign and floor price are converted to it at
// the currency's selling rate ("satisKur") for the checks, and the ledger books the amounts in
// the main currency at the same rate.

#include "core/session/permission_rule.h"
#include "standin/body_readers.h"
#include "standin/idempotency.h"
#include "standin/ledger.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/abone_shared.h"
#include "standin/routes/card_gateway.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/routes/sanalpos_shared.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace standin {
namespace {

using abone::isRemoved;
using abone::listAll;
using abone::presented;

const QString kModule = QStringLiteral("abonelik");
const QString kAddCode = QStringLiteral("st_user_paket_add");
const QString kPriceCode = QStringLiteral("st_user_paket_update_price");
const QString kAuthError = QStringLiteral("auth_error");

const QString kUserClass = QStringLiteral("_User");
const QString kBranchClass = QStringLiteral("Sube");
const QString kPackageClass = QStringLiteral("GymPackets");
const QString kUserPackClass = QStringLiteral("GymUserPackets");
const QString kOrderClass = QStringLiteral("Siparis");
const QString kInstalmentClass = QStringLiteral("Taksit");
const QString kRegisterClass = QStringLiteral("Kasa");
const QString kBankClass = QStringLiteral("Banka");
const QString kAccountClass = QStringLiteral("BankaHesap");
const QString kCampaignClass = QStringLiteral("PaketKampanya");
const QString kCurrencyClass = QStringLiteral("ParaBirimi");
const QString kGroupClass = QStringLiteral("AbonelikPacketGroup");
using sanalpos::kPosClass;
const QString kCardClass = QStringLiteral("KayitliKart");
const QString kLeadClass = QStringLiteral("Lead");
const QString kLeadCategoryClass = QStringLiteral("LeadKategori");

//! Rates are kept to this many decimals when amounts are converted.
constexpr qint64 kRateScale = 10000;

// Refusals of a save (each 400, nothing written).
QString textNoBranch()
{
    return texts::branchNotFound();
}
QString textNoPackage()
{
    return texts::packageNotFound();
}
QString textNoMember()
{
    return texts::memberNotFound();
}
QString textBadAmount()
{
    return texts::amountNotTwoDecimals();
}
QString textUnderFloor()
{
    return QStringLiteral("Satış fiyatı paketin taban fiyatının altında olamaz.");
}
QString textBadDates()
{
    return texts::periodMissing();
}
QString textEndBeforeStart()
{
    return texts::endNotAfterStart();
}
QString textPaymentNotPositive()
{
    return texts::collectionAmountNotPositive();
}
QString textInstalmentNotPositive()
{
    return texts::instalmentAmountNotPositive();
}
QString textInstalmentUndated()
{
    return QStringLiteral("Taksit için bir tarih seçin.");
}
QString textOverPrice()
{
    return QStringLiteral("Tahsilat ve taksitlerin toplamı satış fiyatını aşamaz.");
}
QString textBadSource()
{
    return texts::paymentTypeInvalid();
}
QString textRegisterOfOtherBranch()
{
    return texts::registerOfOtherBranch();
}
QString textAccountOfOtherBranch()
{
    return texts::bankAccountOfOtherBranch();
}
QString textAccountUnfit()
{
    return texts::bankAccountNotForPaymentType();
}
QString textBadCurrency()
{
    return texts::currencyNotFound();
}
QString textBadCampaign()
{
    return texts::campaignNotFound();
}
QString textBadPos()
{
    return QStringLiteral("Sanal POS bu şubeye ait değil.");
}
QString textBadCard()
{
    return QStringLiteral("Kart bilgileri geçersiz.");
}
QString textNoOldPack()
{
    return QStringLiteral("Yükseltilecek paket bulunamadı.");
}

QJsonArray jsonOf(const QList<Record> &records)
{
    QJsonArray list;
    for (const Record &record : records)
        list.append(presented(record));
    return list;
}

std::optional<Record> liveRecord(const RequestContext &context, const QString &className,
                                 const QString &id)
{
    if (!isPlainId(id))
        return std::nullopt;
    std::optional<Record> record = context.store->get(context.accountNo, className, id);
    if (!record || isRemoved(*record))
        return std::nullopt;
    return record;
}

// Moments on the wire: the finance routes' readers and writers.
using tahsilat::isoMoment;
using tahsilat::isoText;

// An amount of a save: lira with at most two decimals; `positive` refuses zero and less.
qint64 saveAmount(const QJsonObject &object, const QString &key, const QString &notPositive)
{
    const qint64 kurus =
        requireMoney(object, key, {.minKurus = -kMaxMoneyKurus, .refusal = textBadAmount()});
    if (!notPositive.isEmpty() && kurus <= 0)
        throw Refusal(400, notPositive);
    return kurus;
}

// A catalogue amount in kuruş (a stored lira number); 0 when missing or unreadable.
qint64 catalogueKurus(const Record &record, const QString &key)
{
    try {
        return optionalMoney(record.fields, key, {.minKurus = 0}).value_or(0);
    } catch (const Refusal &) {
        return 0;
    }
}

// The list price of a catalogue package: its product's price when above zero, else its own.
qint64 packageListKurus(const Record &package)
{
    const QJsonObject product = package.fields.value(QStringLiteral("product")).toObject();
    qint64 productKurus = 0;
    try {
        productKurus =
            optionalMoney(product, QStringLiteral("productPrice"), {.minKurus = 0}).value_or(0);
    } catch (const Refusal &) {
        productKurus = 0;
    }
    return productKurus > 0 ? productKurus : catalogueKurus(package, QStringLiteral("price"));
}

// A campaign's discount on `listKurus`: a fixed amount ("sabit", kuruş kept) or a percent
// ("yuzde"); a campaign of another kind discounts nothing, as the sale page applies none.
qint64 campaignDiscountKurus(const QJsonObject &campaign, qint64 listKurus)
{
    const QString kind = campaign.value(QStringLiteral("indirimTutarTuru")).toString();
    if (kind == QLatin1String("sabit")) {
        try {
            return optionalMoney(campaign, QStringLiteral("indirimTutar"), {.minKurus = 0})
                .value_or(0);
        } catch (const Refusal &) {
            return 0;
        }
    }
    if (kind == QLatin1String("yuzde")) {
        const qint64 percent = campaign.value(QStringLiteral("indirimOran")).toInteger(0);
        return (listKurus * percent + 50) / 100;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Reading a save

struct Payment
{
    QString source; //!< "cash", "kk", "eft"
    qint64 kurus = 0;
    QString registerId;
    QString accountId;
};

struct Instalment
{
    qint64 kurus = 0;
    QDateTime due;
};

struct Sale
{
    QString memberId;
    Record branch;
    Record package;
    std::optional<Record> oldUserPack;
    std::optional<Record> campaign;
    QString currencyId;
    //! Selling rate of a foreign currency, scaled by kRateScale; kRateScale for the main one.
    qint64 rateScaled = kRateScale;
    qint64 priceKurus = 0;
    qint64 listKurus = 0;
    QDateTime start;
    QDateTime expiry;
    QDateTime invoiceDate;
    QList<Payment> payments;
    QList<Instalment> instalments;
    //! The card plan without any card number: POS account, card token and the plan's texts.
    QJsonObject cardPlan;
    //! A card to keep (token, brand, last four) when the plan came with a card number.
    QJsonObject newCard;
};

qint64 toForeign(qint64 mainKurus, qint64 rateScaled)
{
    // Rounded to the nearest kuruş, as the sale page converts.
    return (mainKurus * kRateScale + rateScaled / 2) / rateScaled;
}

qint64 toMain(qint64 foreignKurus, qint64 rateScaled)
{
    return (foreignKurus * rateScaled + kRateScale / 2) / kRateScale;
}

void readCardPlan(const RequestContext &context, const QJsonObject &body, Sale &sale)
{
    const QJsonValue value = body.value(QStringLiteral("sanalPosData"));
    if (value.isNull() || value.isUndefined())
        return;
    if (!value.isObject())
        throw Refusal(400, textBadCard());
    const QJsonObject plan = value.toObject();
    const QString posId = plan.value(QStringLiteral("SANALPOS")).toString();
    const std::optional<Record> pos = liveRecord(context, kPosClass, posId);
    if (!pos || pos->fields.value(QStringLiteral("branchId")).toString() != sale.branch.objectId)
        throw Refusal(400, textBadPos());

    QString token = plan.value(QStringLiteral("CARDTOKEN")).toString().trimmed();
    if (token.isEmpty()) {
        // The institution hands back a token for the card; only the token, the brand and the
        // last four digits are kept.
        const cardgateway::KeptCard kept =
            cardgateway::keepCard(plan.value(QStringLiteral("CARDPAN")).toString());
        token = kept.token;
        sale.newCard = {{QStringLiteral("userId"), sale.memberId},
                        {QStringLiteral("sanalPosId"), posId},
                        {QStringLiteral("cardToken"), token},
                        {QStringLiteral("cardbrand"), kept.brand},
                        {QStringLiteral("panLast4"), kept.last4}};
    } else {
        const QList<Record> cards =
            listAll(context, kCardClass, {{QStringLiteral("cardToken"), token}});
        if (cards.isEmpty() ||
            cards.first().fields.value(QStringLiteral("userId")).toString() != sale.memberId)
            throw Refusal(400, textBadCard());
    }
    sale.cardPlan = {{QStringLiteral("sanalPosId"), posId}, {QStringLiteral("cardToken"), token}};
    for (const char *key : {"CUSTOMEREMAIL", "FIRSTAMOUNT", "RECURRINGAMOUNT", "RECURRENCECOUNT",
                            "FREQUENCY", "INSTANTPAYMENT", "STARTDATE"}) {
        const QString name = QString::fromLatin1(key);
        if (plan.contains(name))
            sale.cardPlan.insert(name, plan.value(name));
    }
}

// A chosen record of the sale form: null for null, an absent key or an empty text; else the id
// of a live record of `className` that `accept` takes. A value of another type, or an id of
// nothing, is refused naming the key: it must not be stored, nor read as "none chosen".
QJsonValue knownId(const RequestContext &context, const QString &key, const QString &className,
                   const std::function<bool(const Record &)> &accept = {})
{
    const QString id =
        optionalText(context.body, key, {.minLength = 0, .maxLength = 64}).value_or(QString());
    if (id.isEmpty())
        return QJsonValue(QJsonValue::Null);
    const std::optional<Record> record = liveRecord(context, className, id);
    if (!record || (accept && !accept(*record)))
        throw Refusal(400, texts::fieldUnknownRecord(key));
    return id;
}

// The freeze terms of the sale: whole numbers from nothing to ten years.
qint64 freezeTerm(const QJsonObject &body, const char *key)
{
    return optionalInt(body, QLatin1String(key), {.min = 0, .max = 3650}).value_or(0);
}

// The form's references, checked before anything is written.
void checkSaleReferences(const RequestContext &context)
{
    knownId(context, QStringLiteral("packGroupId"), kGroupClass);
    knownId(context, QStringLiteral("salesRepresentativeId"), kUserClass, [](const Record &user) {
        return user.fields.value(QStringLiteral("isTemsilci")).toBool() ||
               user.fields.value(QStringLiteral("isStaff")).toBool();
    });
    freezeTerm(context.body, "freezeRight");
    freezeTerm(context.body, "freezeDurationPerRight");
}

Sale readSale(const RequestContext &context, const QString &memberId, bool withCardPlan)
{
    const QJsonObject &body = context.body;
    Sale sale;
    sale.memberId = memberId;
    checkSaleReferences(context);

    const std::optional<Record> member = liveRecord(context, kUserClass, memberId);
    if (!member || member->fields.value(QStringLiteral("isStaff")).toBool(false))
        throw Refusal(404, textNoMember());
    const std::optional<Record> branch =
        liveRecord(context, kBranchClass, body.value(QStringLiteral("branch")).toString());
    if (!branch)
        throw Refusal(400, textNoBranch());
    Guard::requireBranch(context, branch->objectId);
    sale.branch = *branch;
    const std::optional<Record> package =
        liveRecord(context, kPackageClass, body.value(QStringLiteral("packId")).toString());
    if (!package)
        throw Refusal(400, textNoPackage());
    sale.package = *package;

    // The currency: none or the main one books as sent; a foreign one at the rate the price
    // was converted at (the sale page offers the buying and the selling rate), else selling.
    QList<qint64> foreignRates;
    sale.currencyId = body.value(QStringLiteral("currencyId")).toString();
    if (!sale.currencyId.isEmpty()) {
        const std::optional<Record> currency = liveRecord(context, kCurrencyClass, sale.currencyId);
        if (!currency || !currency->fields.value(QStringLiteral("aktif")).toBool(false))
            throw Refusal(400, textBadCurrency());
        if (!currency->fields.value(QStringLiteral("birincil")).toBool(false)) {
            for (const char *key : {"satisKur", "alisKur"}) {
                const double rate = currency->fields.value(QLatin1String(key)).toDouble(0);
                if (std::llround(rate * kRateScale) > 0)
                    foreignRates.append(std::llround(rate * kRateScale));
            }
            if (foreignRates.isEmpty())
                throw Refusal(400, textBadCurrency());
            sale.rateScaled = foreignRates.first();
        }
    }

    // A price of nothing is a gift at a floor of nothing; below nothing is no price at all.
    sale.priceKurus = saveAmount(body, QStringLiteral("price"), {});
    if (sale.priceKurus < 0)
        throw Refusal(400, QStringLiteral("Satış fiyatı sıfırdan küçük olamaz."));
    // The discount goes as the form shows it ("150,00", "10,00"); the booking follows the price.
    optionalDisplayMoney(body, QStringLiteral("discountPrice"), {.refusal = textBadAmount()});
    optionalDisplayMoney(body, QStringLiteral("discountPercent"),
                         {.maxKurus = 100 * 100, .refusal = textBadAmount()});

    // List price (the product's price, else the package's) less the campaign; another price
    // needs the price permission.
    sale.listKurus = packageListKurus(sale.package);
    qint64 expectedMain = sale.listKurus;
    const QString offerId =
        optionalText(body, QStringLiteral("offerId"), {.minLength = 0, .maxLength = 64})
            .value_or(QString());
    if (!offerId.isEmpty()) {
        sale.campaign = liveRecord(context, kCampaignClass, offerId);
        if (!sale.campaign)
            throw Refusal(400, textBadCampaign());
        expectedMain = std::max<qint64>(
            0, sale.listKurus - campaignDiscountKurus(sale.campaign->fields, sale.listKurus));
    }
    bool listLessCampaign = foreignRates.isEmpty() && sale.priceKurus == expectedMain;
    for (const qint64 rate : foreignRates) {
        if (!listLessCampaign && sale.priceKurus == toForeign(expectedMain, rate)) {
            sale.rateScaled = rate;
            listLessCampaign = true;
        }
    }
    const qint64 floorKurus =
        toForeign(catalogueKurus(sale.package, QStringLiteral("dipFiyat")), sale.rateScaled);
    if (sale.priceKurus < floorKurus)
        throw Refusal(400, textUnderFloor());
    if (!listLessCampaign &&
        !core::modulePermissionGranted(context.caller.fields, kModule, kPriceCode))
        throw Refusal(403, kAuthError);

    const auto start = isoMoment(body.value(QStringLiteral("startDate")));
    const auto expiry = isoMoment(body.value(QStringLiteral("expiryDate")));
    if (!start || !expiry)
        throw Refusal(400, textBadDates());
    if (*expiry <= *start)
        throw Refusal(400, textEndBeforeStart());
    sale.start = *start;
    sale.expiry = *expiry;
    sale.invoiceDate = isoMoment(body.value(QStringLiteral("invoiceDate")))
                           .value_or(QDateTime::currentDateTimeUtc());

    qint64 total = 0;
    for (const QJsonValue &value : optionalList(body, QStringLiteral("payments"))) {
        const QJsonObject entry = value.toObject();
        Payment payment;
        payment.source = entry.value(QStringLiteral("source")).toString();
        payment.kurus = saveAmount(entry, QStringLiteral("price"), textPaymentNotPositive());
        if (payment.source == QLatin1String("cash")) {
            payment.registerId = entry.value(QStringLiteral("kasaId")).toString();
            const std::optional<Record> kasa =
                liveRecord(context, kRegisterClass, payment.registerId);
            const QString owner =
                kasa ? kasa->fields.value(QStringLiteral("branchId")).toString() : QString();
            if (!kasa || (!owner.isEmpty() && owner != sale.branch.objectId))
                throw Refusal(400, textRegisterOfOtherBranch());
        } else if (payment.source == QLatin1String("kk") ||
                   payment.source == QLatin1String("eft")) {
            payment.accountId = entry.value(QStringLiteral("bankAccountId")).toString();
            const std::optional<Record> account =
                liveRecord(context, kAccountClass, payment.accountId);
            const QString owner =
                account ? account->fields.value(QStringLiteral("branchId")).toString() : QString();
            if (!account || (!owner.isEmpty() && owner != sale.branch.objectId))
                throw Refusal(400, textAccountOfOtherBranch());
            const QString fit = payment.source == QLatin1String("kk") ? QStringLiteral("pos")
                                                                      : QStringLiteral("eft");
            if (!account->fields.value(fit).toBool(false))
                throw Refusal(400, textAccountUnfit());
        } else {
            throw Refusal(400, textBadSource());
        }
        total += payment.kurus;
        sale.payments.append(payment);
    }
    for (const QJsonValue &value : optionalList(body, QStringLiteral("installments"))) {
        const QJsonObject entry = value.toObject();
        Instalment instalment;
        instalment.kurus =
            saveAmount(entry, QStringLiteral("vadeTutar"), textInstalmentNotPositive());
        const auto due = isoMoment(entry.value(QStringLiteral("vadeTarih")));
        if (!due)
            throw Refusal(400, textInstalmentUndated());
        instalment.due = *due;
        total += instalment.kurus;
        sale.instalments.append(instalment);
    }
    if (total > sale.priceKurus)
        throw Refusal(400, textOverPrice());

    if (withCardPlan)
        readCardPlan(context, body, sale);
    return sale;
}

// ---------------------------------------------------------------------------------------------
// Writing a sale

QJsonObject nestedPackage(const Record &package)
{
    const QJsonObject &fields = package.fields;
    return {
        {QStringLiteral("__className"), kPackageClass},
        {QStringLiteral("objectId"), package.objectId},
        {QStringLiteral("name"), fields.value(QStringLiteral("name"))},
        {QStringLiteral("ailePaketi"), fields.value(QStringLiteral("ailePaketi")).toBool(false)},
        {QStringLiteral("aileKullaniciSayisi"),
         fields.value(QStringLiteral("aileKullaniciSayisi")).toInt(0)}};
}

// The gift packages a catalogue package names ("hediyePaketId", "hediyaPaket2Id", or the ids of
// the "hediyepaket" and "hediyepaket2" references the sale page shows), those still sold.
QList<Record> giftPackagesOf(const RequestContext &context, const Record &package)
{
    QList<Record> gifts;
    const QJsonObject &fields = package.fields;
    for (const auto &[idKey, referenceKey] :
         {std::pair{"hediyePaketId", "hediyepaket"}, std::pair{"hediyaPaket2Id", "hediyepaket2"}}) {
        QString id = fields.value(QLatin1String(idKey)).toString();
        if (id.isEmpty())
            id = fields.value(QLatin1String(referenceKey))
                     .toObject()
                     .value(QStringLiteral("objectId"))
                     .toString();
        if (id.isEmpty())
            continue;
        if (std::optional<Record> gift = liveRecord(context, kPackageClass, id))
            gifts.append(*gift);
    }
    return gifts;
}

Reply writeSale(const RequestContext &context, const WriteTransaction &transaction,
                const Sale &sale)
{
    RecordStore &store = *context.store;
    const QString &tenant = context.accountNo;
    const QJsonObject &body = context.body;
    const QJsonObject &package = sale.package.fields;
    const bool creditable = package.value(QStringLiteral("isCreditable")).toBool(false);
    int credits = body.value(QStringLiteral("creditCount")).toString().trimmed().toInt();
    if (credits <= 0)
        credits = package.value(QStringLiteral("seansCredit")).toInt(0);

    const QString userPackId = RecordStore::newObjectId();
    const QString orderId = RecordStore::newObjectId();
    const QString source = ledger::sourceOf(kUserPackClass, userPackId);
    const qint64 priceMain = toMain(sale.priceKurus, sale.rateScaled);

    QJsonObject userPack{
        {QStringLiteral("userId"), sale.memberId},
        {QStringLiteral("user"), QJsonObject{{QStringLiteral("__className"), kUserClass},
                                             {QStringLiteral("objectId"), sale.memberId}}},
        {QStringLiteral("branchId"), sale.branch.objectId},
        {QStringLiteral("gymPacket"), nestedPackage(sale.package)},
        {QStringLiteral("packName"), package.value(QStringLiteral("name"))},
        {QStringLiteral("status"), QStringLiteral("aktif")},
        {QStringLiteral("startDate"), isoText(sale.start)},
        {QStringLiteral("expiryDate"), isoText(sale.expiry)},
        {QStringLiteral("isCreditable"), creditable},
        {QStringLiteral("creditCount"), creditable ? credits : 0},
        {QStringLiteral("startCreditCount"), creditable ? credits : 0},
        // The opening price in the main currency.
        {QStringLiteral("price"), moneyToWire(priceMain)},
        {QStringLiteral("description"), body.value(QStringLiteral("description")).toString()},
        {QStringLiteral("cancel"), false},
        {QStringLiteral("remove"), false},
        {QStringLiteral("devredildi"), false},
        {QStringLiteral("dondurulmus"), false},
        {QStringLiteral("dondurmaHakkiSayisi"), freezeTerm(body, "freezeRight")},
        {QStringLiteral("dondurmaHakkiGunSayisi"), freezeTerm(body, "freezeDurationPerRight")},
        {QStringLiteral("dondurmaSayisi"), 0},
        {QStringLiteral("dondurulanToplamGun"), 0},
        {QStringLiteral("ailePaketi"), package.value(QStringLiteral("ailePaketi")).toBool(false)},
        {QStringLiteral("aileKullaniciSayisi"),
         package.value(QStringLiteral("aileKullaniciSayisi")).toInt(0)},
        {QStringLiteral("aileKatilanKullaniciSayisi"), 0},
        {QStringLiteral("aileClient"), false},
        {QStringLiteral("isHediye"), false},
        {QStringLiteral("activemeetingcount"), 0},
        {QStringLiteral("packetGroupId"),
         knownId(context, QStringLiteral("packGroupId"), kGroupClass)},
        {QStringLiteral("offerId"),
         sale.campaign ? QJsonValue(sale.campaign->objectId) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("salesRepresentativeId"),
         knownId(context, QStringLiteral("salesRepresentativeId"), kUserClass)},
        {QStringLiteral("orderId"), orderId},
    };
    if (sale.oldUserPack)
        userPack.insert(QStringLiteral("oldUserPacket"), sale.oldUserPack->objectId);
    if (!sale.cardPlan.isEmpty())
        userPack.insert(QStringLiteral("sanalPos"), sale.cardPlan);
    const Record stored = store.create(tenant, kUserPackClass, userPack, userPackId);
    // The sale's entry in the package log, in the wording the assignment report reads back
    // ("30 gün", "1500.50 try"): the days by the calendar, the price in the main currency.
    const qint64 saleDays =
        sale.start.toLocalTime().date().daysTo(sale.expiry.toLocalTime().date());
    abone::writeMovement(context, userPackId, abone::Movement::Created, creditable ? credits : 0,
                         {QString::number(saleDays), QString::number(creditable ? credits : 0),
                          QStringLiteral("%1.%2")
                              .arg(priceMain / 100)
                              .arg(priceMain % 100, 2, 10, QLatin1Char('0'))});

    // The gifts the sale page announces ("hediye_edilecektir"): each a member package of its
    // own from the sale's start for the gift's length, free of charge, in the same transaction.
    for (const Record &gift : giftPackagesOf(context, sale.package)) {
        const QJsonObject &giftFields = gift.fields;
        const bool giftCredits = giftFields.value(QStringLiteral("isCreditable")).toBool(false);
        const int giftSessions =
            giftCredits ? giftFields.value(QStringLiteral("seansCredit")).toInt(0) : 0;
        const int giftDays = giftFields.value(QStringLiteral("expiryDateLimit")).toInt(0);
        QJsonObject giftPack = userPack;
        giftPack.insert(QStringLiteral("gymPacket"), nestedPackage(gift));
        giftPack.insert(QStringLiteral("packName"), giftFields.value(QStringLiteral("name")));
        giftPack.insert(QStringLiteral("expiryDate"),
                        isoText(giftDays > 0 ? sale.start.addDays(giftDays) : sale.expiry));
        giftPack.insert(QStringLiteral("isCreditable"), giftCredits);
        giftPack.insert(QStringLiteral("creditCount"), giftSessions);
        giftPack.insert(QStringLiteral("startCreditCount"), giftSessions);
        giftPack.insert(QStringLiteral("price"), moneyToWire(0));
        giftPack.insert(QStringLiteral("description"), QString());
        giftPack.insert(QStringLiteral("dondurmaHakkiSayisi"),
                        giftFields.value(QStringLiteral("dondurmaHakki")).toInt(0));
        giftPack.insert(QStringLiteral("dondurmaHakkiGunSayisi"),
                        giftFields.value(QStringLiteral("dondurmaHakkiGunSayisi")).toInt(0));
        giftPack.insert(QStringLiteral("ailePaketi"),
                        giftFields.value(QStringLiteral("ailePaketi")).toBool(false));
        giftPack.insert(QStringLiteral("aileKullaniciSayisi"),
                        giftFields.value(QStringLiteral("aileKullaniciSayisi")).toInt(0));
        giftPack.insert(QStringLiteral("isHediye"), true);
        giftPack.insert(QStringLiteral("hediyeSourceUserPackId"), userPackId);
        giftPack.remove(QStringLiteral("oldUserPacket"));
        giftPack.remove(QStringLiteral("sanalPos"));
        giftPack.remove(QStringLiteral("offerId"));
        store.create(tenant, kUserPackClass, giftPack);
    }

    store.create(tenant, kOrderClass,
                 {{QStringLiteral("userId"), sale.memberId},
                  {QStringLiteral("branchId"), sale.branch.objectId},
                  {QStringLiteral("userPackId"), userPackId},
                  {QStringLiteral("type"), QStringLiteral("paket")},
                  {QStringLiteral("tutar"), moneyToWire(sale.priceKurus)},
                  {QStringLiteral("listeFiyati"), moneyToWire(sale.listKurus)},
                  {QStringLiteral("currencyId"), sale.currencyId},
                  {QStringLiteral("invoiceType"), body.value(QStringLiteral("invoiceType"))},
                  {QStringLiteral("invoiceDate"), isoText(sale.invoiceDate)},
                  {QStringLiteral("invoiceNo"), body.value(QStringLiteral("invoiceNo"))},
                  {QStringLiteral("staffId"), context.caller.objectId},
                  {QStringLiteral("cancel"), false}},
                 orderId);

    ledger::Posting debit =
        ledger::posting(ledger::Direction::Debit, QStringLiteral("paket"), priceMain,
                        {.memberId = sale.memberId,
                         .branchId = sale.branch.objectId,
                         .date = sale.invoiceDate,
                         .source = source});
    if (debit.amountKurus > 0)
        ledger::append(store, transaction, tenant, debit);
    QString paymentCurrency = sale.currencyId;
    if (paymentCurrency.isEmpty()) {
        if (const std::optional<Record> main = tahsilat::mainCurrency(context))
            paymentCurrency = main->objectId;
    }
    // A collection taken at the sale is a payment of its own, tied to the sale's order, so the
    // statement's row opens it like any other collection.
    for (const Payment &payment : sale.payments) {
        tahsilat::PaymentBooking booking;
        booking.memberId = sale.memberId;
        booking.branchId = sale.branch.objectId;
        booking.source = {.type = payment.source == QLatin1String("cash") ? QStringLiteral("nakit")
                                                                          : payment.source,
                          .registerId = payment.registerId,
                          .accountId = payment.accountId};
        booking.mainKurus = toMain(payment.kurus, sale.rateScaled);
        booking.entryKurus = payment.kurus;
        booking.currencyId = paymentCurrency;
        booking.rateScaled = sale.rateScaled;
        booking.moment = sale.invoiceDate;
        booking.aciklama = package.value(QStringLiteral("name")).toString();
        booking.extra.insert(QStringLiteral("orderId"), orderId);
        const Record stored = tahsilat::bookPayment(context, transaction, booking);
        tahsilat::linkPayment(context, stored.objectId, sale.memberId,
                              {{QStringLiteral("orderId"), orderId}}, booking.mainKurus,
                              booking.entryKurus);
    }
    for (const Instalment &instalment : sale.instalments) {
        store.create(tenant, kInstalmentClass,
                     tahsilat::openInstalmentFields(
                         {.branchId = sale.branch.objectId,
                          .memberId = sale.memberId,
                          .amountKurus = toMain(instalment.kurus, sale.rateScaled),
                          .due = instalment.due,
                          .description = package.value(QStringLiteral("name")).toString(),
                          .origin = {{QStringLiteral("userPackId"), userPackId},
                                     {QStringLiteral("orderId"), orderId}}}));
    }
    if (!sale.newCard.isEmpty())
        store.create(tenant, kCardClass, sale.newCard);
    if (sale.oldUserPack) {
        store.update(tenant, kUserPackClass, sale.oldUserPack->objectId,
                     {{QStringLiteral("newUserPacket"), userPackId},
                      {QStringLiteral("status"), QStringLiteral("yukseltildi")}});
    }
    return ok({{QStringLiteral("objectId"), userPackId},
               {QStringLiteral("orderId"), orderId},
               {QStringLiteral("userPacket"), stored.toJson()}});
}

// POST abone-paket-ekle/:userId: sells a package to the member.
Reply addUserPacket(const RequestContext &context)
{
    const QString key = idempotency::keyOf(context);
    return idempotency::runIdempotent(
        context, key, QStringLiteral("POST abone-paket-ekle"),
        [&](const WriteTransaction &transaction) {
            // Read inside the transaction: what the checks saw is what the writes build on.
            const Sale sale = readSale(context, context.param(QStringLiteral("userId")), true);
            return writeSale(context, transaction, sale);
        });
}

// POST paket-yukselt: exchanges a member package for another package.
Reply upgradeUserPacket(const RequestContext &context)
{
    const QString key = idempotency::keyOf(context);
    return idempotency::runIdempotent(
        context, key, QStringLiteral("POST paket-yukselt"),
        [&](const WriteTransaction &transaction) {
            const std::optional<Record> old =
                liveRecord(context, kUserPackClass,
                           context.body.value(QStringLiteral("oldUserPackId")).toString());
            if (!old || old->fields.value(QStringLiteral("cancel")).toBool(false) ||
                old->fields.contains(QStringLiteral("newUserPacket")))
                throw Refusal(400, textNoOldPack());
            Sale sale =
                readSale(context, old->fields.value(QStringLiteral("userId")).toString(), false);
            sale.oldUserPack = old;
            return writeSale(context, transaction, sale);
        });
}

// ---------------------------------------------------------------------------------------------
// Reading

// GET get-user-packets/:userId: {"userPackets", "salePackets"}.
Reply userPackets(const RequestContext &context)
{
    const QString memberId = context.param(QStringLiteral("userId"));
    const std::optional<Record> member = liveRecord(context, kUserClass, memberId);
    if (!member || member->fields.value(QStringLiteral("isStaff")).toBool(false))
        return error(404, textNoMember());
    QList<Record> packs = listAll(context, kUserPackClass, {{QStringLiteral("userId"), memberId}});
    packs.removeIf(isRemoved);
    QList<Record> catalogue = listAll(context, kPackageClass);
    catalogue.removeIf([](const Record &record) {
        return isRemoved(record) || record.fields.value(QStringLiteral("blockSale")).toBool(false);
    });
    return ok({{QStringLiteral("userPackets"), jsonOf(packs)},
               {QStringLiteral("salePackets"), jsonOf(catalogue)}});
}

// GET get-user-packet-info/:id: the member package record.
Reply userPacketInfo(const RequestContext &context)
{
    const std::optional<Record> pack =
        liveRecord(context, kUserPackClass, context.param(QStringLiteral("id")));
    if (!pack)
        return error(404, texts::recordNotFound());
    return ok(presented(*pack));
}

// A currency as the sale page reads it: the stored record with the client's names for the main
// flag, the icon, the name and both rates.
QJsonObject aboneCurrencyJson(const Record &record, const QString &langCode)
{
    return tahsilat::withCurrencyNames(presented(record), record, langCode);
}

// The package as the sale page reads it: its list price under "product"."productPrice".
QJsonObject aboneSalePacketJson(const Record &package)
{
    QJsonObject json = package.toJson();
    if (!json.value(QStringLiteral("product")).isObject()) {
        json.insert(QStringLiteral("product"),
                    QJsonObject{{QStringLiteral("productPrice"),
                                 package.fields.value(QStringLiteral("price"))}});
    }
    return json;
}

// GET yeni-abonelik-hazirla?packetId&branch&targetUserId: the choice lists of a sale in the
// branch and the package as it is sold there.
Reply prepareSale(const RequestContext &context)
{
    const auto item = [&context](const char *key) {
        return context.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    };
    const std::optional<Record> branch = liveRecord(context, kBranchClass, item("branch"));
    if (!branch)
        return error(400, textNoBranch());
    Guard::requireBranch(context, branch->objectId);
    const std::optional<Record> package = liveRecord(context, kPackageClass, item("packetId"));
    if (!package)
        return error(404, textNoPackage());
    const QString memberId = item("targetUserId");
    const QString branchId = branch->objectId;
    const auto live = [&context](const QString &className,
                                 const std::function<bool(const Record &)> &keep) {
        QList<Record> records = listAll(context, className);
        records.removeIf(
            [&keep](const Record &record) { return isRemoved(record) || !keep(record); });
        return jsonOf(records);
    };
    // The branch's POS accounts without their secrets, as every route answers them.
    QJsonArray posAccounts;
    for (const Record &pos :
         listAll(context, kPosClass, {{QStringLiteral("branchId"), branchId}})) {
        if (!isRemoved(pos))
            posAccounts.append(sanalpos::posWithoutSecrets(pos));
    }
    QJsonArray activeCurrencies;
    for (const Record &record : listAll(context, kCurrencyClass)) {
        if (!isRemoved(record) && record.fields.value(QStringLiteral("aktif")).toBool(false))
            activeCurrencies.append(aboneCurrencyJson(record, context.langCode));
    }
    const auto all = [](const Record &) { return true; };
    const auto ofBranchOrAll = [&branchId](const Record &record) {
        const QString owner = record.fields.value(QStringLiteral("branchId")).toString();
        return owner.isEmpty() || owner == branchId;
    };
    const auto ofMember = [&memberId](const QString &key) {
        return [&memberId, key](const Record &record) {
            return !memberId.isEmpty() && record.fields.value(key).toString() == memberId;
        };
    };
    return ok({
        {QStringLiteral("satisTemsilcileri"),
         live(kUserClass,
              [&branchId](const Record &record) {
                  return record.fields.value(QStringLiteral("isTemsilci")).toBool(false) &&
                         (record.fields.value(QStringLiteral("branchIds")).toArray().isEmpty() ||
                          record.fields.value(QStringLiteral("branchIds"))
                              .toArray()
                              .contains(branchId));
              })},
        {QStringLiteral("sanalPoslar"), posAccounts},
        {QStringLiteral("leadKategorileri"), live(kLeadCategoryClass, all)},
        {QStringLiteral("activeLeads"), live(kLeadClass, ofMember(QStringLiteral("user")))},
        {QStringLiteral("kasalar"), live(kRegisterClass, ofBranchOrAll)},
        {QStringLiteral("bankalar"), live(kBankClass, ofBranchOrAll)},
        {QStringLiteral("hesaplar"), live(kAccountClass, ofBranchOrAll)},
        {QStringLiteral("userPaketler"), live(kUserPackClass, ofMember(QStringLiteral("userId")))},
        {QStringLiteral("currencyItems"), activeCurrencies},
        {QStringLiteral("kampanyalar"), live(kCampaignClass, all)},
        {QStringLiteral("paketGruplari"), live(kGroupClass, all)},
        {QStringLiteral("packet"), aboneSalePacketJson(*package)},
    });
}

// GET sanalpos/kayitli-kartlar/:userId?sanalPosId: the member's saved cards (at that POS
// account when given). Only token, brand and last four digits are kept; the other keys the
// client reads come back empty.
Reply savedCards(const RequestContext &context)
{
    // Another branch's member's cards are not the caller's to charge.
    if (const auto member =
            liveRecord(context, kUserClass, context.param(QStringLiteral("userId"))))
        Guard::requireBranch(context, member->fields.value(QStringLiteral("branchId")).toString());
    const QString posId =
        context.query.queryItemValue(QStringLiteral("sanalPosId"), QUrl::FullyDecoded);
    QJsonArray cards;
    for (const Record &record :
         listAll(context, kCardClass,
                 {{QStringLiteral("userId"), context.param(QStringLiteral("userId"))}})) {
        const QJsonObject &fields = record.fields;
        if (!posId.isEmpty() && fields.value(QStringLiteral("sanalPosId")).toString() != posId)
            continue;
        cards.append(
            QJsonObject{{QStringLiteral("cardToken"), fields.value(QStringLiteral("cardToken"))},
                        {QStringLiteral("cardbrand"), fields.value(QStringLiteral("cardbrand"))},
                        {QStringLiteral("cardType"), QString()},
                        {QStringLiteral("panLast4"), fields.value(QStringLiteral("panLast4"))},
                        {QStringLiteral("cardOwner"), QString()},
                        {QStringLiteral("cardExpiry"), QString()}});
    }
    return okList(cards);
}

void registerAboneRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString base = QStringLiteral("stravon-panel/abone/");
    const Guard seller = Guard::permission(kModule, kAddCode, kAuthError);
    // "abonelik-full" grants the sale's permission as well.
    const Guard upgrader = Guard::permission(kModule, QStringLiteral("full"), kAuthError);
    // The member profile's packages button.
    routes.add("GET", base + QStringLiteral("get-user-packets/:userId"), userPackets,
               Guard::permission(kModule, QStringLiteral("st_paket_goruntuleme"), kAuthError));
    routes.add("GET", base + QStringLiteral("get-user-packet-info/:id"), userPacketInfo,
               Guard::permission(kModule, QStringLiteral("st_paket_goruntuleme"), kAuthError));
    routes.add("GET", base + QStringLiteral("yeni-abonelik-hazirla"), prepareSale, seller);
    routes.add("POST", base + QStringLiteral("abone-paket-ekle/:userId"), addUserPacket, seller);
    routes.add("POST", base + QStringLiteral("paket-yukselt"), upgradeUserPacket, upgrader);
    routes.add("GET", QStringLiteral("sanalpos/kayitli-kartlar/:userId"), savedCards, seller);
}

const RouteFile registered{"abone", &registerAboneRoutes};

} // namespace
} // namespace standin
