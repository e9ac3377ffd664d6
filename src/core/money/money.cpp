/*
 * Converts between decimal amounts and whole kuruş, and splits amounts. Doubles, decimals and
 * typed texts all pass through one helper that checks the size and rounds to two digits.
 */
#include "core/money/money.h"

namespace core {

namespace {
// 15 integer digits of lira keep every sum of a few thousand amounts far inside qint64.
constexpr qsizetype kMaxIntegerDigits = 15;

std::optional<Money> fromExact(const DecimalAmount &amount)
{
    // Counting digits before converting keeps toLongLong within range, even when rounding carries
    // into a sixteenth digit.
    if (amount.integerDigits.size() > kMaxIntegerDigits)
        return std::nullopt;
    const DecimalAmount kurus = amount.rounded(2);
    // Two fixed fraction digits make joining the texts a multiplication by 100: "1234" and "50"
    // give 123450.
    const qint64 magnitude = QString(kurus.integerDigits + kurus.fractionDigits).toLongLong();
    return Money::fromKurus(kurus.negative ? -magnitude : magnitude);
}
} // namespace

std::optional<Money> Money::fromDouble(double amount)
{
    const std::optional<DecimalAmount> exact = DecimalAmount::fromDouble(amount);
    if (!exact)
        return std::nullopt;
    return fromExact(*exact);
}

std::optional<Money> Money::fromDecimal(const DecimalAmount &amount)
{
    return fromExact(amount);
}

MoneyParse Money::parse(const QString &text)
{
    const AmountReading reading = readAmount(text, AmountForm::Typed);
    if (!reading.amount)
        return {std::nullopt, reading.error};
    // This must precede fromExact, which would silently round "0,125" to 0,13.
    if (reading.amount->fractionDigits.size() > 2)
        return {std::nullopt, AmountError::TooManyDecimals};
    const std::optional<Money> money = fromExact(*reading.amount);
    if (!money)
        return {std::nullopt, AmountError::TooLarge};
    return {money, AmountError::None};
}

DecimalAmount Money::toDecimal() const
{
    DecimalAmount amount;
    // Negating as unsigned also works for the lowest qint64, which has no positive counterpart.
    const quint64 magnitude = m_kurus < 0 ? 0 - quint64(m_kurus) : quint64(m_kurus);
    amount.negative = m_kurus < 0;
    amount.integerDigits = QString::number(magnitude / 100);
    amount.fractionDigits = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return amount;
}

QString Money::toString() const
{
    return toDecimal().toTurkish();
}

QList<Money> Money::split(int parts) const
{
    QList<Money> shares;
    if (parts < 1)
        return shares;
    const qint64 share = m_kurus / parts;
    shares.fill(Money(share), parts);
    // 100 kuruş in three parts gives 33, 33, 34; -100 gives -33, -33, -34, as division truncates
    // toward zero.
    shares.last() = Money(m_kurus - share * (parts - 1));
    return shares;
}

} // namespace core
