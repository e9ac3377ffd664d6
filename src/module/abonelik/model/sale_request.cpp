/*
 * Turns the state of the sale page into the JSON values and request structs that the API layer
 * sends. saleRequest and upgradeRequest are the two entry points, and both fill the common part
 * through saleTerms, which gathers ids, dates, prices, payments and instalments. The card plan is
 * read from the state by cardPlanPaymentOf and written by cardPlanBlock, for a sale only. No
 * function here changes the state or reports an error: an absent choice becomes an empty text or
 * no value, and an unusable list entry is skipped.
 */
#include "module/abonelik/model/sale_request.h"

#include "core/model/json_value_text.h"
#include "module/abonelik/notifier/abone_paket_tanimla_notifier.h"
#include "widget/input/card_input.h"

namespace abonelik::sale {

namespace {

// For keys that are sent even without a choice: no record gives an empty id. saleOptionalId is the
// variant for fields that can stay unset.
QString saleRecordId(const std::optional<core::ServerRecord> &record)
{
    return record ? record->objectId() : QString();
}

// A record with an empty id counts as no choice, so the field stays unset instead of carrying an
// empty text.
std::optional<QString> saleOptionalId(const std::optional<core::ServerRecord> &record)
{
    if (!record || record->objectId().isEmpty())
        return std::nullopt;
    return record->objectId();
}

//! A whole-number input of the state; 0 when blank or not a whole number.
int saleWholeOrZero(const QString &text)
{
    return wholeNumber(text).value_or(0);
}

} // namespace

std::optional<QJsonObject> paymentObject(const Collection &collection)
{
    QJsonObject object;
    if (collection.type == QLatin1String("nakit")) {
        object.insert(QStringLiteral("source"), QStringLiteral("cash"));
        object.insert(QStringLiteral("price"), wire::moneyNumber(collection.amount));
        object.insert(QStringLiteral("kasaId"), saleRecordId(collection.kasa));
    } else if (collection.type == QLatin1String("kk") || collection.type == QLatin1String("eft")) {
        // The collection's own type doubles as the wire source here, while "nakit" above has to be
        // translated to "cash".
        object.insert(QStringLiteral("source"), collection.type);
        object.insert(QStringLiteral("price"), wire::moneyNumber(collection.amount));
        object.insert(QStringLiteral("bankAccountId"), saleRecordId(collection.hesap));
    } else {
        return std::nullopt;
    }
    return object;
}

QJsonArray paymentObjects(const QList<Collection> &collections)
{
    QJsonArray objects;
    for (const Collection &collection : collections) {
        if (const std::optional<QJsonObject> object = paymentObject(collection))
            objects.append(*object);
    }
    return objects;
}

std::optional<QJsonObject> instalmentObject(const Instalment &instalment)
{
    // Without a valid date there is no "vadeTarih" to write, so the whole instalment is dropped,
    // its amount included. saveRefusal stops such a form earlier for that reason.
    if (!instalment.due.isValid())
        return std::nullopt;
    return QJsonObject{{QStringLiteral("vadeTutar"), wire::moneyNumber(instalment.amount)},
                       {QStringLiteral("vadeTarih"), wire::isoText(instalment.due)}};
}

QJsonArray instalmentObjects(const QList<Instalment> &instalments)
{
    QJsonArray objects;
    for (const Instalment &instalment : instalments) {
        if (const std::optional<QJsonObject> object = instalmentObject(instalment))
            objects.append(*object);
    }
    return objects;
}

core::OrderedJsonObject cardPlanBlock(const CardPlanPayment &payment)
{
    core::OrderedJsonObject block;
    widget::card::insertCardKeys(block, {.savedCardToken = payment.savedCardToken,
                                         .number = payment.cardNumber,
                                         .expiry = payment.cardExpiry,
                                         .cvv = payment.cvv,
                                         .holder = payment.holder});
    block.insert(QStringLiteral("CUSTOMEREMAIL"), payment.email.trimmed());
    block.insert(QStringLiteral("FIRSTAMOUNT"), planAmountText(payment.plan.firstAmount));
    block.insert(QStringLiteral("RECURRINGAMOUNT"), planAmountText(payment.plan.recurringAmount));
    block.insert(QStringLiteral("RECURRENCECOUNT"), QString::number(payment.plan.chargeCount));
    // Step and unit are joined without a space: everyMonths 3 with the unit "M" gives "3M".
    block.insert(QStringLiteral("FREQUENCY"),
                 QString(QString::number(payment.plan.everyMonths) + payment.frequencyUnit));
    block.insert(QStringLiteral("INSTANTPAYMENT"),
                 payment.instantPayment ? QStringLiteral("YES") : QStringLiteral("NO"));
    // The key is left out altogether when there is no usable day. 5 March 2025 would go out as
    // "05-03-2025".
    if (payment.plan.start && payment.plan.start->isValid())
        block.insert(QStringLiteral("STARTDATE"),
                     payment.plan.start->toString(QStringLiteral("dd-MM-yyyy")));
    block.insert(QStringLiteral("SANALPOS"), payment.sanalPosId);
    return block;
}

CardPlanPayment cardPlanPaymentOf(const AbonePaketTanimlaNotifier &state)
{
    CardPlanPayment payment;
    if (state.kayitliKartKullan && state.seciliKart) {
        // A blank token leaves savedCardToken unset, so a chosen card without a token falls back
        // to the typed card fields copied below.
        const QString token =
            state.seciliKart->value(QLatin1String("cardToken")).toString().trimmed();
        if (!token.isEmpty())
            payment.savedCardToken = token;
    }
    payment.cardNumber = state.kart.number;
    payment.cardExpiry = state.kart.expiry;
    payment.cvv = state.kart.cvv;
    payment.holder = state.kart.holder;
    payment.email = state.email;
    payment.plan = state.cardPlan;
    payment.instantPayment = state.anindaOdeme;
    payment.sanalPosId = saleRecordId(state.sanalPos);
    return payment;
}

std::optional<QString> salesRepresentativeOf(const AbonePaketTanimlaNotifier &state, bool withLead)
{
    if (withLead && state.aktifLead) {
        // The owner is taken from the lead itself, even if that person is not the representative
        // chosen on the page. Only a blank owner falls through to the choice.
        const QString owner =
            core::jsonValueText(state.aktifLead->get(QStringLiteral("ownerId"))).trimmed();
        if (!owner.isEmpty())
            return owner;
    }
    return saleOptionalId(state.satisTemsilcisi);
}

// Expects a state that passed saveRefusal: a missing branch or currency would go out as an empty
// id without any complaint here.
PackageSaleTerms saleTerms(const AbonePaketTanimlaNotifier &state, bool upgrade)
{
    PackageSaleTerms terms;
    terms.branch = saleRecordId(state.selectedBranch);
    terms.packId = state.packet.value(QLatin1String("objectId")).toString();
    terms.invoiceType = state.faturaTipi;
    terms.invoiceDate = wire::isoText(state.siparisTarihi);
    terms.invoiceNo = QString();
    terms.currencyId = saleRecordId(state.currency);
    // The net price: what the member pays after the discount or campaign.
    terms.price = state.price.price;
    terms.startDate = wire::isoText(state.startDate);
    terms.expiryDate = wire::isoText(state.expiryDate);
    terms.creditCount = QString::number(state.sessionCount);
    terms.description = state.siparisNotu.trimmed();
    // With the card plan on, state.vadeler holds the schedule generated from that plan, so the
    // installments below then list the planned charges.
    terms.payments = paymentObjects(state.tahsilatlar);
    terms.installments = instalmentObjects(state.vadeler);
    // The freeze inputs are free texts in the state. "3" is sent as 3, while a blank or unreadable
    // text is sent as 0 and does not stop the sale.
    terms.freezeRight = saleWholeOrZero(state.dondurmaHakki);
    terms.freezeDurationPerRight = saleWholeOrZero(state.dondurmaGun);
    // The flag is inverted on purpose: an upgrade passes withLead as false, so a lead still
    // selected in the state cannot decide the representative.
    terms.salesRepresentativeId = salesRepresentativeOf(state, !upgrade);
    terms.offerId = saleOptionalId(state.kampanya);
    terms.packGroupId = saleOptionalId(state.paketGrubu);
    terms.discountPrice = state.price.discountAmount;
    terms.discountPercent = state.price.discountRate.toString();
    return terms;
}

PackageSale saleRequest(const AbonePaketTanimlaNotifier &state)
{
    PackageSale sale;
    sale.aktifLeadId = saleOptionalId(state.aktifLead);
    sale.yeniLeadKategoriId = saleOptionalId(state.leadKategori);
    sale.terms = saleTerms(state, false);
    sale.aylikAbonelik = state.sanalPosAktif;
    // With the plan off sanalPosData keeps its default, so card details left in the form do not
    // enter the request.
    if (state.sanalPosAktif)
        sale.sanalPosData = cardPlanBlock(cardPlanPaymentOf(state));
    return sale;
}

PackageUpgrade upgradeRequest(const AbonePaketTanimlaNotifier &state)
{
    PackageUpgrade upgrade;
    // Names the member's package being replaced, which is a different record from terms.packId,
    // the package being sold. It is empty when the state holds no eskiPaket.
    upgrade.oldUserPackId =
        state.eskiPaket ? state.eskiPaket->value(QLatin1String("objectId")).toString() : QString();
    upgrade.terms = saleTerms(state, true);
    return upgrade;
}

} // namespace abonelik::sale
