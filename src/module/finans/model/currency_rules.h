#pragma once

// The rules of the currencies and payment types pages, kept apart from the widgets: how a rate
// is typed, read and shown, how the active currencies are ordered, how the catalogue is
// searched, and how a payment type's whole amount is read.

#include "core/money/money.h"
#include "module/finans/api/finans_wire.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QValidator>
#include <optional>

namespace finans {

//! What the rate fields take while typing: a run of digits, then at most one decimal separator
//! (a point or a comma, kept as typed) and the digits after it. An edit that would make anything
//! else (a sign, a leading separator, a second separator, letters) is undone as a whole, so a
//! misplaced key never eats digits already there. Blanks around a pasted text are dropped.
class RateEntryFilter : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    //! True when `text` is a rate being typed (the empty text included).
    static bool keeps(const QString &text);
    State validate(QString &input, int &pos) const override;
};

//! Why a typed rate was refused.
enum class RateError {
    None,
    Empty,      //!< nothing typed
    NotANumber, //!< anything but digits with one separator
    Zero,       //!< zero is no rate
    TooLong,    //!< more digits than the wire carries exactly
};

//! The outcome of reading a rate field.
struct RateReading
{
    std::optional<ExchangeRate> rate;
    RateError error = RateError::None;
};

//! Integer and fraction digits a rate may have: the body carries a JSON number, which keeps
//! fifteen significant digits exactly.
constexpr int kRateMaxIntegerDigits = 9;
constexpr int kRateMaxFractionDigits = 6;

//! Reads a rate field: "12,5" and "12.5" are twelve and a half; a zero rate is refused.
RateReading readRate(const QString &text);
//! The translated reason beside the field; empty for RateError::None.
QString rateErrorMessage(RateError error);

//! A rate as the server sent it (a number, or a plain decimal text); none when missing or
//! unreadable.
std::optional<ExchangeRate> rateFromJson(const QJsonValue &value);
//! The card's form: exactly four decimals with a point, "1.0000", "32.5000"; a missing or
//! unreadable rate shows as "0.0000".
QString rateCardText(const QJsonValue &value);
//! The rate dialog's starting text: the plain text of the rate as received ("34.12", "1"); the
//! empty text when missing.
QString rateFieldText(const QJsonValue &value);

//! Fields of an active currency record.
namespace currencyfield {
inline const QString id = QStringLiteral("objectId");
inline const QString name = QStringLiteral("currencyName");
inline const QString code = QStringLiteral("currencyCode");
inline const QString icon = QStringLiteral("currencyIcon");
inline const QString main = QStringLiteral("mainCurrency");
inline const QString buying = QStringLiteral("exchangeRate");
inline const QString selling = QStringLiteral("satisExchangeRate");
} // namespace currencyfield

//! A record's identifier as text (a number identifier in its digits).
QString recordId(const QJsonObject &record);

//! True when `a` comes before `b` comparing Unicode code points one by one (so "Z" before "a",
//! and "Zloti" before "Şekel").
bool codePointLess(const QString &a, const QString &b);
//! Whether currency `a` comes before `b`: by `currencyName` in code-point order.
bool currencyBefore(const QJsonObject &a, const QJsonObject &b);
//! The active currencies in `currencyBefore`'s order; equal names keep the order they came in.
QList<QJsonObject> sortCurrencies(QList<QJsonObject> records);
//! The catalogue records whose `name` contains `search`, both lower-cased; all of them for an
//! empty search. Only the name is searched.
QList<QJsonObject> filterCatalogue(const QList<QJsonObject> &catalogue, const QString &search);

//! Why a payment type's amount was refused.
enum class WholeAmountError {
    None,
    Empty,
    NotANumber, //!< letters, blanks inside, several separators
    Ambiguous,  //!< "1.500": grouping or a decimal point cannot be told
    NotWhole,   //!< "150,5"
    Negative,
    TooLarge,
};

//! The outcome of reading a payment type's amount.
struct WholeAmountReading
{
    std::optional<core::Money> amount;
    WholeAmountError error = WholeAmountError::None;
};

//! Reads a default amount that must be a whole, non-negative number of lira: "150", "1500",
//! "150,00"; "150,5" is refused, never sent as 0.
WholeAmountReading readWholeAmount(const QString &text);
//! The translated reason beside the field; empty for WholeAmountError::None.
QString wholeAmountErrorMessage(WholeAmountError error);
//! The amount field's text for a stored `tutar`: its whole digits ("250"); the empty text when
//! missing.
QString wholeAmountFieldText(const QJsonValue &value);

} // namespace finans
