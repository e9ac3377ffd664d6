#pragma once

// The bounds of a document line and of a rate, shared by the till, the orders and the invoices.
// A quantity, a price and a line total beyond these are refused rather than computed: their
// product would leave the range of the integer kuruş the ledger books (and of the exact
// numbers the wire carries).

#include "standin/record_store.h"

#include <QtGlobal>
#include <optional>

namespace standin::bounds {

//! Quantities in ten-thousandths: at most 1 000 000 of a unit on a line.
constexpr qint64 kMaxQuantityUnits = 1'000'000LL * 10'000;
//! Unit prices in ten-thousandths of a lira: at most 100 000 000 lira.
constexpr qint64 kMaxPriceUnits = 100'000'000LL * 10'000;
//! A line's total, in kuruş: at most 10 000 000 000 lira.
constexpr qint64 kMaxLineKurus = 10'000'000'000LL * 100;

//! quantity × unit price in kuruş (each factor scaled by `scaleA`, `scaleB`), rounded half away
//! from zero; none when a factor is out of range or the product beyond kMaxLineKurus.
inline std::optional<qint64> lineKurus(qint64 quantity, qint64 maxQuantity, qint64 price,
                                       qint64 maxPrice, qint64 divisor)
{
    if (quantity < 0 || price < 0 || quantity > maxQuantity || price > maxPrice)
        return std::nullopt;
    qint64 product = 0;
    if (__builtin_mul_overflow(quantity, price, &product))
        return std::nullopt;
    const qint64 kurus = (product + divisor / 2) / divisor;
    if (kurus > kMaxLineKurus)
        return std::nullopt;
    return kurus;
}

//! Whether `rateScaled` (main-currency units per unit, scaled by `scale`) is plausible for
//! `currency`: within a tenth and ten times its stored buying or selling rate, and at most
//! 1 000 000 when it has none.
inline bool plausibleRate(const Record &currency, qint64 rateScaled, qint64 scale)
{
    if (rateScaled <= 0)
        return false;
    const double rate = double(rateScaled) / double(scale);
    double reference = currency.fields.value(QStringLiteral("satisKur")).toDouble(0);
    if (reference <= 0)
        reference = currency.fields.value(QStringLiteral("alisKur")).toDouble(0);
    if (reference <= 0)
        return rate <= 1'000'000.0;
    return rate >= reference / 10.0 && rate <= reference * 10.0;
}

} // namespace standin::bounds
