#pragma once

// The sale page's state put on the wire: the payment and instalment objects, the monthly card
// plan's block and the sale (or upgrade) request built from them.
//
// Pure functions: they read values and build JSON, and decide nothing. Whether a save may be
// sent at all (an undated instalment, a card plan without a POS account, no currency...) is
// the state's saveRefusal, which runs first; what reaches these functions is sendable.
//
// Amounts: the payments' "price" and the instalments' "vadeTutar" are JSON numbers of the
// exact kuruş amount; the sale "price" is the NET price (after discount or campaign), never the
// list price; the discount texts are money display texts ("300,00", "20,00"). The card plan's
// amounts are the planned amounts in the plan's number form ("1500.0"), never the typed texts.
//
// Card data goes into the card-plan block only and is never logged from here.

#include "core/model/ordered_json.h"
#include "core/money/money.h"
#include "module/abonelik/api/abonelik_wire.h"
#include "module/abonelik/model/sale_plan.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

namespace abonelik {

class AbonePaketTanimlaNotifier;

namespace sale {

//! One payment object: {"source": "cash", "price", "kasaId"} for "nakit", {"source": "kk" or
//! "eft", "price", "bankAccountId"} for a card or transfer; none for any other source.
std::optional<QJsonObject> paymentObject(const Collection &collection);
//! The payment objects in list order; entries of an unknown source are left out.
QJsonArray paymentObjects(const QList<Collection> &collections);

//! One instalment object {"vadeTutar", "vadeTarih" as local ISO text}; none when undated.
std::optional<QJsonObject> instalmentObject(const Instalment &instalment);
//! The instalment objects in list order (undated ones are refused before and left out here).
QJsonArray instalmentObjects(const QList<Instalment> &instalments);

//! What the card-plan block is made of.
struct CardPlanPayment
{
    //! A saved card's token; when set (not blank) it goes alone, without the card fields.
    std::optional<QString> savedCardToken;
    //! The card typed (used without a token).
    QString cardNumber;
    QString cardExpiry;
    QString cvv;
    QString holder;
    QString email;
    //! The plan as read; its amounts go out as planned.
    CardPlan plan;
    //! "M": the plan counts its step in months.
    QString frequencyUnit = QStringLiteral("M");
    bool instantPayment = true;
    QString sanalPosId;
};

//! The "sanalPosData" block, keys in this order: the card as widget::card::insertCardKeys puts
//! it ("CARDTOKEN" alone for a saved card, else "CARDPAN", "CARDEXPIRY", "CVV", "NAMEONCARD");
//! then "CUSTOMEREMAIL", "FIRSTAMOUNT",
//! "RECURRINGAMOUNT", "RECURRENCECOUNT", "FREQUENCY", "INSTANTPAYMENT", "STARTDATE"
//! (dd-MM-yyyy, only with a start day) and "SANALPOS". Every value is a text.
core::OrderedJsonObject cardPlanBlock(const CardPlanPayment &payment);

//! The card-plan inputs of the state: the chosen saved card's token while a saved card is
//! used, else the typed card.
CardPlanPayment cardPlanPaymentOf(const AbonePaketTanimlaNotifier &state);

//! The representative a sale is booked to: an active lead's "ownerId", else the chosen
//! representative; none when neither. An upgrade passes `withLead` false (a lead plays no part).
std::optional<QString> salesRepresentativeOf(const AbonePaketTanimlaNotifier &state, bool withLead);

//! The terms shared by a sale and an upgrade, from the state.
PackageSaleTerms saleTerms(const AbonePaketTanimlaNotifier &state, bool upgrade);
//! The sale request: the terms, the lead keys and, with the card plan on, its block.
PackageSale saleRequest(const AbonePaketTanimlaNotifier &state);
//! The upgrade request: the terms and the member package being replaced; no lead, no card plan.
PackageUpgrade upgradeRequest(const AbonePaketTanimlaNotifier &state);

} // namespace sale
} // namespace abonelik
