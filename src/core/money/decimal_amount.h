#pragma once

#include <QString>
#include <optional>

namespace core {

//! Why a text was refused as an amount.
enum class AmountError {
    None,
    Empty,           //!< nothing but blanks
    NotANumber,      //!< letters, blanks inside, several decimal separators, bad grouping
    Ambiguous,       //!< "1.234" or "12,500": grouping or decimal separator cannot be told
    TooManyDecimals, //!< more fraction digits than the amount may carry
    TooLarge,        //!< beyond what the amount type holds
};

//! How a text is expected to be written.
enum class AmountForm {
    //! Typed by a user or sent as text: Turkish grouped "1.234,56" or plain "1234.56"/"1234,56".
    Typed,
    //! Produced by Template::toMoney: "." only groups thousands, "," only separates the fraction.
    Display,
    //! A number field's text: digits and at most one "." as the decimal mark ("1.250" is 1,25);
    //! no sign, no comma, no grouping.
    PointDecimal,
};

//! An exact decimal amount kept as digit texts, so that reading, rounding and formatting never
//! pass through binary floating point.
struct DecimalAmount
{
    bool negative = false;
    QString integerDigits = QStringLiteral("0"); //!< no leading zeros, "0" at least
    QString fractionDigits;                      //!< as many as were given

    //! The exact decimal that a finite double prints as (shortest round-trip form).
    static std::optional<DecimalAmount> fromDouble(double value);

    bool isZero() const;
    //! Rounded half away from zero to exactly `digits` fraction digits; zero is never negative.
    DecimalAmount rounded(int digits) const;
    //! "tr_TR" number form: "." groups thousands, "," before the fraction, "-" for negatives.
    QString toTurkish() const;
    double toDouble() const;
};

//! The outcome of reading a text as an amount: the amount, or why it was refused.
struct AmountReading
{
    std::optional<DecimalAmount> amount;
    AmountError error = AmountError::None;
};

//! The one strict reader of amount texts; surrounding blanks are ignored, nothing else is.
AmountReading readAmount(const QString &text, AmountForm form = AmountForm::Typed);

//! The user-facing, translated explanation of a refusal (empty for AmountError::None).
QString amountErrorMessage(AmountError error);

} // namespace core
