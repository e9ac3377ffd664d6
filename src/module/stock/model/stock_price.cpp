/*
 * Computes a price's counterpart at a VAT rate and maps the price inputs to their keys.
 * `hesaplaFiyatlar` drives the calculation: `priceAmount` reads the source text, `withVat` or
 * `withoutVat` scales the amount through `srScaled`, and `priceText` writes the result into the
 * partner's text. The remaining functions are plain lookups between `PriceField`, `PriceChange`
 * and string keys. No state is kept between calls.
 */
#include "module/stock/model/stock_price.h"

namespace stock {

namespace {

// Bounds the rate so that every product below stays inside qint64 for the largest amount that
// `Money::parse` accepts (15 integer digits).
constexpr int kSrMaxVatPercent = 1000;

// The price with VAT per 100 of the price without it: 20 gives 120. The result lies in 100..1100,
// so `withoutVat` can divide by it without meeting zero.
int srRateFactor(int vatPercent)
{
    const bool usable = vatPercent >= 0 && vatPercent <= kSrMaxVatPercent;
    return 100 + (usable ? vatPercent : 0);
}

// numerator / denominator (denominator > 0) to the nearest integer, halves away from zero.
qint64 srRoundedQuotient(qint64 numerator, qint64 denominator)
{
    // The sign is set aside because integer division truncates towards zero. -250 / 100 works on
    // 250: quotient 2, remainder 50, rounded up to 3, returned as -3.
    const bool negative = numerator < 0;
    const qint64 magnitude = negative ? -numerator : numerator;
    qint64 quotient = magnitude / denominator;
    // Doubling the remainder compares it with half the denominator without fractions, which also
    // holds for odd denominators.
    if (2 * (magnitude % denominator) >= denominator)
        ++quotient;
    return negative ? -quotient : quotient;
}

// amount × multiplier / divisor in kuruş. The amount is split into a whole part that divides
// exactly and a remainder of the same sign, so that only the small remainder is rounded and no
// product overflows.
core::Money srScaled(core::Money amount, qint64 multiplier, qint64 divisor)
{
    // 19.99 at 20 % is 1999 × 120 / 100: whole 19 gives 2280, rest 99 gives 11880 / 100, rounded
    // to 119, together 2399. Since `whole * multiplier` is exact, rounding the rest alone equals
    // rounding the full quotient.
    const qint64 kurus = amount.kurus();
    const qint64 whole = kurus / divisor;
    const qint64 rest = kurus % divisor;
    return core::Money::fromKurus(whole * multiplier +
                                  srRoundedQuotient(rest * multiplier, divisor));
}

} // namespace

QString &StockPriceTexts::operator[](PriceField field)
{
    switch (field) {
    case PriceField::PurchaseExcl:
        return purchaseExcl;
    case PriceField::SaleExcl:
        return saleExcl;
    case PriceField::PurchaseIncl:
        return purchaseIncl;
    case PriceField::SaleIncl:
        break;
    }
    return saleIncl;
}

const QString &StockPriceTexts::operator[](PriceField field) const
{
    // The cast only reuses the field selection above; nothing is written, and the caller gets a
    // const reference.
    return const_cast<StockPriceTexts &>(*this)[field];
}

// The comparison is exact, so a key in another letter case or with blanks around it yields none.
std::optional<PriceChange> priceChangeFromKey(const QString &key)
{
    if (key == QLatin1StringView("vergiHaricAlis"))
        return PriceChange::VergiHaricAlis;
    if (key == QLatin1StringView("vergiDahilAlis"))
        return PriceChange::VergiDahilAlis;
    if (key == QLatin1StringView("vergiHaricSatis"))
        return PriceChange::VergiHaricSatis;
    if (key == QLatin1StringView("vergiDahilSatis"))
        return PriceChange::VergiDahilSatis;
    if (key == QLatin1StringView("kdv"))
        return PriceChange::Kdv;
    return std::nullopt;
}

PriceChange priceChangeOf(PriceField field)
{
    switch (field) {
    case PriceField::PurchaseExcl:
        return PriceChange::VergiHaricAlis;
    case PriceField::SaleExcl:
        return PriceChange::VergiHaricSatis;
    case PriceField::PurchaseIncl:
        return PriceChange::VergiDahilAlis;
    case PriceField::SaleIncl:
        break;
    }
    return PriceChange::VergiDahilSatis;
}

QLatin1StringView pricePayloadKey(PriceField field)
{
    switch (field) {
    case PriceField::PurchaseExcl:
        return QLatin1StringView("vergiHaricAlisFiyat");
    case PriceField::SaleExcl:
        return QLatin1StringView("vergiHaricSatisFiyat");
    case PriceField::PurchaseIncl:
        return QLatin1StringView("vergiDahilAlisFiyat");
    case PriceField::SaleIncl:
        break;
    }
    return QLatin1StringView("vergiDahilSatisFiyat");
}

QLatin1StringView priceLabelKey(PriceField field)
{
    switch (field) {
    case PriceField::PurchaseExcl:
        return QLatin1StringView("vergi_haric_alis");
    case PriceField::SaleExcl:
        return QLatin1StringView("vergi_haric_satis");
    case PriceField::PurchaseIncl:
        return QLatin1StringView("vergi_dahil_alis");
    case PriceField::SaleIncl:
        break;
    }
    return QLatin1StringView("vergi_dahil_satis");
}

core::Money priceAmount(const QString &text)
{
    return core::Money::parse(text).value.value_or(core::Money());
}

QString priceText(core::Money amount)
{
    const core::DecimalAmount decimal = amount.toDecimal();
    // The sign comes from its own flag because the integer part of an amount such as -0.13 is 0
    // and cannot carry it.
    QString text = decimal.negative ? QStringLiteral("-") : QString();
    return text + decimal.integerDigits + QLatin1Char('.') + decimal.fractionDigits;
}

core::Money withVat(core::Money excl, int vatPercent)
{
    return srScaled(excl, srRateFactor(vatPercent), 100);
}

core::Money withoutVat(core::Money incl, int vatPercent)
{
    // Not an exact inverse of `withVat`, as each direction rounds: at 20 %, 0.03 with VAT gives
    // 2.5 kuruş, rounded to 0.03 without, and adding VAT again gives 0.04.
    return srScaled(incl, 100, srRateFactor(vatPercent));
}

StockPriceTexts hesaplaFiyatlar(int vatPercent, PriceChange change, StockPriceTexts texts)
{
    // Both helpers write into the by-value `texts`, so the caller's copy is untouched until it
    // takes the result. With "12,5" as source at 20 %, the partner becomes "15.00" and the source
    // keeps its comma.
    const auto addVat = [&](PriceField from, PriceField to) {
        texts[to] = priceText(withVat(priceAmount(texts[from]), vatPercent));
    };
    const auto removeVat = [&](PriceField from, PriceField to) {
        texts[to] = priceText(withoutVat(priceAmount(texts[from]), vatPercent));
    };
    switch (change) {
    case PriceChange::VergiHaricAlis:
        addVat(PriceField::PurchaseExcl, PriceField::PurchaseIncl);
        break;
    case PriceChange::VergiDahilAlis:
        removeVat(PriceField::PurchaseIncl, PriceField::PurchaseExcl);
        break;
    case PriceChange::VergiHaricSatis:
        addVat(PriceField::SaleExcl, PriceField::SaleIncl);
        break;
    case PriceChange::VergiDahilSatis:
        removeVat(PriceField::SaleIncl, PriceField::SaleExcl);
        break;
    case PriceChange::Kdv:
        // An empty or unreadable text reads as 0, so without this test a price known only with VAT
        // would be overwritten by "0.00". Negative amounts are skipped too. Purchase and sale are
        // tested separately, so one may move while the other stays.
        if (priceAmount(texts.purchaseExcl) > core::Money())
            addVat(PriceField::PurchaseExcl, PriceField::PurchaseIncl);
        if (priceAmount(texts.saleExcl) > core::Money())
            addVat(PriceField::SaleExcl, PriceField::SaleIncl);
        break;
    }
    return texts;
}

} // namespace stock
