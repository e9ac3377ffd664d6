#pragma once

// Quantities, unit prices and rates of document lines as exact decimals of four places, and the
// one rounding rule of line figures: half away from zero to the kuruş.

#include "core/money/money.h"

#include <QString>
#include <optional>

namespace muhasebe {

//! A decimal with exactly four fraction digits, kept as ten-thousandths: 98,3333 is 983333.
class Fixed4
{
public:
    static constexpr qint64 kScale = 10000;

    constexpr Fixed4() = default;
    static constexpr Fixed4 fromUnits(qint64 units) { return Fixed4(units); }
    static constexpr Fixed4 fromInt(qint64 whole) { return Fixed4(whole * kScale); }
    //! Reads "12,5", "12.5", "1.234,5678" or "20" strictly (the amount reader's rules); more
    //! than four decimals, blanks or anything else give none.
    static std::optional<Fixed4> parse(const QString &text);
    //! The nearest ten-thousandth of a server number (half away from zero); none for NaN,
    //! infinity or amounts beyond the range.
    static std::optional<Fixed4> fromDouble(double value);

    constexpr qint64 units() const { return m_units; }
    double toDouble() const { return double(m_units) / double(kScale); }
    //! The plain wire text with `digits` decimals (at most four), a point before them:
    //! "98.3333", "2.00"; the value is rounded half away from zero when digits are dropped.
    QString toPlainText(int digits = 4) const;
    //! Turkish form with `digits` decimals: "1.234,5000".
    QString toTurkish(int digits = 4) const;

    constexpr bool isZero() const { return m_units == 0; }
    constexpr auto operator<=>(const Fixed4 &) const = default;

private:
    constexpr explicit Fixed4(qint64 units)
        : m_units(units)
    {}
    qint64 m_units = 0;
};

//! numerator ÷ denominator rounded half away from zero; the denominator must not be 0.
qint64 roundedQuotient(__int128 numerator, __int128 denominator);

//! `base` × `rate` percent, rounded to the kuruş: 20 % of 98,33 is 19,67.
core::Money percentOf(core::Money base, Fixed4 ratePercent);

} // namespace muhasebe
