/*
 * Keeps price, discount and rate consistent in integer arithmetic, and converts catalogue amounts
 * between currencies. Percentages and conversions both end in saleRoundedDivision, so they round
 * alike. A campaign record is read into CampaignTerms, converted if its amount is fixed, and then
 * applied through the same functions that handle a typed discount. Rates from records and from
 * input share one text reader.
 */
#include "module/abonelik/model/sale_pricing.h"

#include <QJsonValue>

namespace abonelik::sale {

using core::DecimalAmount;
using core::Money;

namespace {

//! num ÷ den rounded half away from zero; den above zero.
qint64 saleRoundedDivision(__int128 num, __int128 den)
{
    // Rounding works on the magnitude so that both signs go away from zero: 5 ÷ 2 is (10 + 2) / 4
    // = 3, and −5 ÷ 2 is −3. Doubling both sides avoids halving an odd divisor.
    const bool negative = num < 0;
    const __int128 magnitude = negative ? -num : num;
    const __int128 quotient = (magnitude * 2 + den) / (den * 2);
    return qint64(negative ? -quotient : quotient);
}

//! A positive decimal as digits ÷ 10^scale, at most nine fraction digits (rounded beyond).
struct ScaledRate
{
    __int128 digits = 0;
    __int128 scale = 1;
};

// 30,1234 becomes digits 301234 and scale 10000. At most 18 integer and 9 fraction digits make 27,
// which fits in 128 bits.
std::optional<ScaledRate> scaledRate(const DecimalAmount &value)
{
    // Rounding comes before the zero test: a rate of 0,0000000001 rounds to 0 and is refused here,
    // so convertAmount never divides by zero.
    const DecimalAmount kept = value.fractionDigits.size() > 9 ? value.rounded(9) : value;
    if (kept.negative || kept.isZero() || kept.integerDigits.size() > 18)
        return std::nullopt;
    ScaledRate out;
    const QString allDigits = kept.integerDigits + kept.fractionDigits;
    for (const QChar c : allDigits)
        out.digits = out.digits * 10 + c.digitValue();
    for (qsizetype i = 0; i < kept.fractionDigits.size(); ++i)
        out.scale *= 10;
    return out;
}

bool isAboveZero(const DecimalAmount &value)
{
    return !value.negative && !value.isZero();
}

//! A rate text: typed forms first; where they cannot tell ("35,125"), the Turkish display form
//! that rateText writes, in which a comma is always the decimal comma.
std::optional<DecimalAmount> readRateText(const QString &text)
{
    core::AmountReading read = core::readAmount(text, core::AmountForm::Typed);
    // Only an ambiguous reading gets the second try; any other error refuses the text.
    if (read.error == core::AmountError::Ambiguous)
        read = core::readAmount(text, core::AmountForm::Display);
    if (read.error != core::AmountError::None || !read.amount || !isAboveZero(*read.amount))
        return std::nullopt;
    return read.amount;
}

} // namespace

std::optional<Percent> Percent::parse(const QString &text)
{
    const core::MoneyParse read = Money::parse(text);
    if (!read.ok() || !read.value)
        return std::nullopt;
    // Kuruş are hundredths of a lira, so the money reader's result is already in hundredths of a
    // percent: "12,5" gives 1250.
    return Percent{read.value->kurus()};
}

QString Percent::toString() const
{
    return Money::fromKurus(hundredths).toString();
}

Money percentOf(Money amount, Percent rate)
{
    // The divisor is 100 for the percent times 100 for its hundredths: 150000 kuruş at 2000 give
    // 30000, or 300,00. The product is formed in 128 bits, as it can exceed 64.
    return Money::fromKurus(saleRoundedDivision(__int128(amount.kurus()) * rate.hundredths, 10000));
}

std::optional<Percent> shareOf(Money part, Money whole)
{
    if (whole.kurus() <= 0)
        return std::nullopt;
    // The inverse of percentOf: 30000 of 150000 kuruş gives 2000, which is 20,00 %.
    return Percent{saleRoundedDivision(__int128(part.kurus()) * 10000, whole.kurus())};
}

PriceEntry listPriceEntry(Money listPrice)
{
    return PriceEntry{listPrice, Money(), Percent()};
}

PriceEntry priceTyped(Money listPrice, std::optional<Money> price, const PriceEntry &current)
{
    if (!price)
        return PriceEntry{Money(), listPrice, Percent::whole(100)};
    // A price above the list price is kept as typed, and the discount stays at 0 instead of going
    // negative.
    if (*price >= listPrice)
        return PriceEntry{*price, Money(), Percent()};
    const Money discount = listPrice - *price;
    return PriceEntry{*price, discount,
                      shareOf(discount, listPrice).value_or(current.discountRate)};
}

PriceEntry discountAmountTyped(Money listPrice, Money amount, const PriceEntry &current)
{
    return PriceEntry{listPrice - amount, amount,
                      shareOf(amount, listPrice).value_or(current.discountRate)};
}

PriceEntry discountRateTyped(Money listPrice, Percent rate)
{
    // The rate is returned as typed, not derived again from the rounded discount: 33,33 % of 0,10
    // is 0,03, whose own share would read 30,00 %.
    const Money discount = percentOf(listPrice, rate);
    return PriceEntry{listPrice - discount, discount, rate};
}

std::optional<Money> recordMoney(const QJsonObject &record, const QString &key)
{
    const QJsonValue value = record.value(key);
    if (value.isDouble())
        return Money::fromDouble(value.toDouble());
    if (value.isString()) {
        const core::MoneyParse read = Money::parse(value.toString());
        return read.ok() ? read.value : std::nullopt;
    }
    return std::nullopt;
}

CampaignTerms campaignTerms(const std::optional<QJsonObject> &campaign)
{
    CampaignTerms terms;
    if (!campaign)
        return terms;
    const QString kind = campaign->value(QLatin1String("indirimTutarTuru")).toString();
    if (kind == QLatin1String("yuzde")) {
        terms.kind = CampaignTerms::Kind::Rate;
        // A rate is read as money and its kuruş are taken as hundredths, as in Percent::parse.
        terms.rate = Percent{
            recordMoney(*campaign, QStringLiteral("indirimOran")).value_or(Money()).kurus()};
    } else if (kind == QLatin1String("sabit")) {
        terms.kind = CampaignTerms::Kind::Fixed;
        terms.amount = recordMoney(*campaign, QStringLiteral("indirimTutar")).value_or(Money());
    } else {
        terms.kind = CampaignTerms::Kind::Unknown;
    }
    return terms;
}

std::optional<PriceEntry> campaignApplied(Money listPrice, const CampaignTerms &campaign,
                                          const PriceEntry &current)
{
    // None and Unknown differ: no campaign resets the row to the list price, while an unknown kind
    // returns nothing, so the caller has no new row to apply.
    switch (campaign.kind) {
    case CampaignTerms::Kind::None:
        return listPriceEntry(listPrice);
    case CampaignTerms::Kind::Rate:
        return discountRateTyped(listPrice, campaign.rate);
    case CampaignTerms::Kind::Fixed:
        return discountAmountTyped(listPrice, campaign.amount, current);
    case CampaignTerms::Kind::Unknown:
        break;
    }
    return std::nullopt;
}

std::optional<Money> convertAmount(Money amount, const DecimalAmount &rate)
{
    const std::optional<ScaledRate> r = scaledRate(rate);
    if (!r)
        return std::nullopt;
    // Dividing by digits ÷ scale is multiplying by scale and dividing by digits, so no fraction is
    // lost before the single rounding. 1.500,00 at 37,5 is 150000 × 10 ÷ 375 = 4000 kuruş, or
    // 40,00.
    return Money::fromKurus(saleRoundedDivision(__int128(amount.kurus()) * r->scale, r->digits));
}

CampaignTerms convertCampaign(CampaignTerms campaign, const DecimalAmount &rate)
{
    // With a rate that cannot be used the amount stays as it was, whereas convertPrices returns
    // none for that same rate.
    if (campaign.kind == CampaignTerms::Kind::Fixed)
        campaign.amount = convertAmount(campaign.amount, rate).value_or(campaign.amount);
    return campaign;
}

std::optional<CurrencyPrices> convertPrices(Money listPrice, Money floorPrice,
                                            const DecimalAmount &rate)
{
    const std::optional<Money> list = convertAmount(listPrice, rate);
    const std::optional<Money> floor = convertAmount(floorPrice, rate);
    if (!list || !floor)
        return std::nullopt;
    return CurrencyPrices{*list, *floor};
}

std::optional<DecimalAmount> currencyRate(const QJsonObject &currency, RateKind kind)
{
    // The main-currency flag wins over any rate stored in the record; a rate of 1 lets the same
    // conversion path run and leaves amounts unchanged.
    if (currency.value(QLatin1String("mainCurrency")).toBool(false)) {
        DecimalAmount one;
        one.integerDigits = QStringLiteral("1");
        return one;
    }
    const QJsonValue value =
        currency.value(kind == RateKind::Buying ? QLatin1String("exchangeRate")
                                                : QLatin1String("satisExchangeRate"));
    std::optional<DecimalAmount> rate;
    if (value.isDouble())
        rate = DecimalAmount::fromDouble(value.toDouble());
    else if (value.isString())
        rate = readRateText(value.toString());
    // readRateText has already refused zero and negative texts; this check is needed for rates
    // that came as JSON numbers.
    if (!rate || !isAboveZero(*rate))
        return std::nullopt;
    return rate;
}

std::optional<DecimalAmount> parseRate(const QString &text)
{
    return readRateText(text);
}

QString rateText(const DecimalAmount &rate)
{
    return rate.toTurkish();
}

} // namespace abonelik::sale
