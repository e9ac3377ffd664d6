#pragma once

// Price, discount, campaign and currency of a sale, as exact amounts.
//
// The price, the discount amount and the discount rate move together: whichever the user types,
// the other two follow from the list price L. Amounts are core::Money (kuruş), the rate a
// Percent (hundredths of a percent, two decimals like every money text); divisions round half
// away from zero to the last kept digit, so a price of 1.200,00 on 1.500,00 is exactly 20,00 %.
//
// In a foreign currency every amount of the catalogue (list price, floor price, a fixed
// campaign amount) is converted at the same rate, so the price never differs from the list
// price by the conversion alone. Rates are core::DecimalAmount and keep all their decimals.

#include "core/money/decimal_amount.h"
#include "core/money/money.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace abonelik::sale {

//! A percentage with two decimals, kept in hundredths: 20,00 % is 2000.
struct Percent
{
    qint64 hundredths = 0;

    static constexpr Percent whole(qint64 percent) { return Percent{percent * 100}; }
    //! Reads a typed rate like a typed amount ("20", "12,5", "12.50"); refused as Money::parse
    //! refuses.
    static std::optional<Percent> parse(const QString &text);
    //! "20,00", the money text form.
    QString toString() const;
    constexpr auto operator<=>(const Percent &) const = default;
};

//! The three linked values of the price row.
struct PriceEntry
{
    core::Money price;
    core::Money discountAmount;
    Percent discountRate;
    bool operator==(const PriceEntry &) const = default;
};

//! `amount` × `rate` ÷ 100, rounded to the kuruş.
core::Money percentOf(core::Money amount, Percent rate);
//! `part` ÷ `whole` × 100, rounded to hundredths of a percent; none for a `whole` of 0 or less.
std::optional<Percent> shareOf(core::Money part, core::Money whole);

//! The list price itself: no discount.
PriceEntry listPriceEntry(core::Money listPrice);
//! The price typed: blank (none) gives the whole list price as discount and 100 %; below the
//! list price the difference and its share; at or above it no discount. With a list price of 0
//! the rate stays `current`'s.
PriceEntry priceTyped(core::Money listPrice, std::optional<core::Money> price,
                      const PriceEntry &current);
//! The discount amount typed: price = L − amount; the rate its share of L (kept when L is 0).
PriceEntry discountAmountTyped(core::Money listPrice, core::Money amount,
                               const PriceEntry &current);
//! The discount rate typed: amount = rate of L, price = L − amount.
PriceEntry discountRateTyped(core::Money listPrice, Percent rate);

//! A campaign as it bears on the price.
struct CampaignTerms
{
    enum class Kind {
        None,    //!< no campaign chosen
        Rate,    //!< "yuzde": `rate` of the list price
        Fixed,   //!< "sabit": `amount` off the list price (in the main currency as stored)
        Unknown, //!< any other kind: changes nothing
    };
    Kind kind = Kind::None;
    Percent rate;
    core::Money amount;
};
//! Reads "indirimTutarTuru", "indirimOran" and "indirimTutar" of a campaign record (none: no
//! campaign). Unreadable numbers count as 0.
CampaignTerms campaignTerms(const std::optional<QJsonObject> &campaign);
//! The price row for a chosen campaign; none for an unknown kind (nothing changes). A fixed
//! amount must already be in the sale's currency (convertCampaign).
std::optional<PriceEntry> campaignApplied(core::Money listPrice, const CampaignTerms &campaign,
                                          const PriceEntry &current);

//! `amount` of the main currency in a currency that costs `rate` of it, rounded to the kuruş;
//! none for a rate that is not above zero.
std::optional<core::Money> convertAmount(core::Money amount, const core::DecimalAmount &rate);
//! The campaign with its fixed amount converted at `rate` (a rate campaign is unchanged).
CampaignTerms convertCampaign(CampaignTerms campaign, const core::DecimalAmount &rate);

//! The catalogue amounts of a sale in the chosen currency.
struct CurrencyPrices
{
    core::Money listPrice;
    core::Money floorPrice;
};
//! List and floor price converted at `rate`; none for a rate that is not above zero.
std::optional<CurrencyPrices> convertPrices(core::Money listPrice, core::Money floorPrice,
                                            const core::DecimalAmount &rate);

//! Which of a currency's rates applies.
enum class RateKind {
    Buying,  //!< "alis": "exchangeRate"
    Selling, //!< "satis": "satisExchangeRate"
};
//! The rate of a currency record: exactly 1 for the main currency ("mainCurrency"), else the
//! rate of that kind (a number or a text); none when missing, unreadable or not above zero.
std::optional<core::DecimalAmount> currencyRate(const QJsonObject &currency, RateKind kind);
//! A rate read from its input (all decimals kept; "35,125" is 35.125 as rateText writes it);
//! none when blank, unreadable or not above 0.
std::optional<core::DecimalAmount> parseRate(const QString &text);
//! The input text of a rate: Turkish form with every decimal it has ("30,1234").
QString rateText(const core::DecimalAmount &rate);

//! A record's amount key (a number or a typed text) as money; none when missing or unreadable.
std::optional<core::Money> recordMoney(const QJsonObject &record, const QString &key);

} // namespace abonelik::sale
