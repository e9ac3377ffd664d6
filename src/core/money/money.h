#pragma once

#include "core/money/decimal_amount.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

namespace core {

struct MoneyParse;

//! An amount of money in kuruş (hundredths), exact for sums, comparisons and splits.
class Money
{
public:
    constexpr Money() = default;

    //! An amount of `kurus` hundredths.
    static constexpr Money fromKurus(qint64 kurus) { return Money(kurus); }
    //! The nearest kuruş (half away from zero) of a server number; none for NaN, infinity or
    //! amounts beyond the range.
    static std::optional<Money> fromDouble(double amount);
    //! Reads a typed amount strictly: "1.234,56", "1234.56", "1234,56", "12,5", "-5". A text that
    //! could mean two amounts ("1.234"), more than two decimals or anything else is refused.
    static MoneyParse parse(const QString &text);
    //! The nearest kuruş (half away from zero) of an exact decimal; none beyond the range.
    static std::optional<Money> fromDecimal(const DecimalAmount &amount);

    constexpr qint64 kurus() const { return m_kurus; }
    //! The amount as the number that the wire carries.
    double toDouble() const { return double(m_kurus) / 100.0; }
    //! The exact decimal of this amount, two fraction digits.
    DecimalAmount toDecimal() const;
    //! "tr_TR" display without currency symbol and with two decimals: "1.234,56", "-7,00".
    QString toString() const;

    constexpr bool isZero() const { return m_kurus == 0; }
    constexpr bool isNegative() const { return m_kurus < 0; }

    //! `parts` shares that add up exactly to this amount; the remainder goes to the last share.
    //! No shares for a count below one.
    QList<Money> split(int parts) const;

    constexpr Money operator-() const { return Money(-m_kurus); }
    constexpr Money operator+(Money other) const { return Money(m_kurus + other.m_kurus); }
    constexpr Money operator-(Money other) const { return Money(m_kurus - other.m_kurus); }
    constexpr Money operator*(qint64 factor) const { return Money(m_kurus * factor); }
    Money &operator+=(Money other)
    {
        m_kurus += other.m_kurus;
        return *this;
    }
    Money &operator-=(Money other)
    {
        m_kurus -= other.m_kurus;
        return *this;
    }
    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(qint64 kurus)
        : m_kurus(kurus)
    {}
    qint64 m_kurus = 0;
};

//! The outcome of reading a typed amount: the amount, or the refusal and its message.
struct MoneyParse
{
    std::optional<Money> value;
    AmountError error = AmountError::None;

    bool ok() const { return error == AmountError::None; }
    //! The translated explanation shown next to the field; empty when the text was accepted.
    QString message() const { return amountErrorMessage(error); }
};

} // namespace core
