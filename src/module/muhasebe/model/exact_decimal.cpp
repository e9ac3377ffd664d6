/*
 * Turns text and doubles into ten-thousandths and back, and holds the rounding shared by line and
 * document figures. Both readers end in fromExact, which limits the size before it converts;
 * toTurkish builds on the digits of toPlainText. Halves are decided on integers in
 * roundedQuotient, so no binary fraction can tip a result.
 */
#include "module/muhasebe/model/exact_decimal.h"

#include "core/money/decimal_amount.h"

#include <cmath>

namespace muhasebe {

namespace {
// Twelve integer digits keep every product of a price and a quantity inside 128 bits with room.
constexpr qsizetype kMaxIntegerDigits = 12;

std::optional<Fixed4> fromExact(const core::DecimalAmount &amount)
{
    if (amount.integerDigits.size() > kMaxIntegerDigits)
        return std::nullopt;
    const core::DecimalAmount four = amount.rounded(4);
    // Joining the digits gives the units directly, "98" and "3333" becoming 983333, which holds
    // only while rounded(4) leaves exactly four fraction digits. Twelve integer digits plus four
    // stay well within qint64.
    const qint64 magnitude = QString(four.integerDigits + four.fractionDigits).toLongLong();
    return Fixed4::fromUnits(four.negative ? -magnitude : magnitude);
}
} // namespace

std::optional<Fixed4> Fixed4::parse(const QString &text)
{
    // A fifth decimal is refused here because fromExact would round it away without telling the
    // user.
    const core::AmountReading reading = core::readAmount(text, core::AmountForm::Typed);
    if (!reading.amount || reading.amount->fractionDigits.size() > 4)
        return std::nullopt;
    return fromExact(*reading.amount);
}

std::optional<Fixed4> Fixed4::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const std::optional<core::DecimalAmount> exact = core::DecimalAmount::fromDouble(value);
    if (!exact)
        return std::nullopt;
    return fromExact(*exact);
}

QString Fixed4::toPlainText(int digits) const
{
    digits = qBound(0, digits, 4);
    qint64 divisor = 1;
    for (int i = digits; i < 4; ++i)
        divisor *= 10;
    // Rounding comes before the split into whole and fraction so that a carry reaches the whole
    // part: 1,9999 with two digits is 19999 / 100, rounded to 200, hence "2.00". The sign is taken
    // from the rounded value, so -0,0040 gives "0.00".
    const qint64 scaled = roundedQuotient(m_units, divisor);
    const quint64 magnitude = scaled < 0 ? 0 - quint64(scaled) : quint64(scaled);
    qint64 unit = 1;
    for (int i = 0; i < digits; ++i)
        unit *= 10;
    QString text = QString::number(magnitude / quint64(unit));
    if (digits > 0)
        text += QLatin1Char('.') +
                QStringLiteral("%1").arg(magnitude % quint64(unit), digits, 10, QLatin1Char('0'));
    return scaled < 0 ? QLatin1Char('-') + text : text;
}

QString Fixed4::toTurkish(int digits) const
{
    core::DecimalAmount amount;
    const QString plain = toPlainText(digits);
    amount.negative = plain.startsWith(QLatin1Char('-'));
    const QString body = amount.negative ? plain.mid(1) : plain;
    const qsizetype point = body.indexOf(QLatin1Char('.'));
    amount.integerDigits = point < 0 ? body : body.left(point);
    amount.fractionDigits = point < 0 ? QString() : body.mid(point + 1);
    return amount.toTurkish();
}

qint64 roundedQuotient(__int128 numerator, __int128 denominator)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const bool negative = numerator < 0;
    const __int128 magnitude = negative ? -numerator : numerator;
    // Adding half the divisor, with both sides doubled to stay in integers: 5 / 2 becomes (10 + 2)
    // / 4 = 3, and -5 / 2 gives -3. The caller must keep the result within qint64.
    const __int128 quotient = (magnitude * 2 + denominator) / (denominator * 2);
    return qint64(negative ? -quotient : quotient);
}

core::Money percentOf(core::Money base, Fixed4 ratePercent)
{
    // kuruş × (percent × 10^4) ÷ (100 × 10^4)
    return core::Money::fromKurus(roundedQuotient(__int128(base.kurus()) * ratePercent.units(),
                                                  __int128(100) * Fixed4::kScale));
}

} // namespace muhasebe
