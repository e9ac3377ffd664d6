/*
 * Turns exchange rates and whole-unit amounts between text, JSON and digit strings, and orders and
 * searches currency records. Typed rates pass two gates: the entry filter lets through text that
 * is still being typed, and readRate then settles the value or names an error for
 * rateErrorMessage. Server values go through rateFromJson instead, which is stricter about
 * separators but accepts zero and negative values. Both routes share the same digit helpers and
 * keep the digits as text. The functions hold no state of their own, so they can be called in any
 * order.
 */
#include "module/finans/model/currency_rules.h"

#include "core/i18n/lang.h"

#include <algorithm>

namespace finans {

using core::Lang;

namespace {

// Compares with '0' to '9' directly because QChar::isDigit also accepts the digits of other
// scripts.
bool rateIsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Point and comma both mark the decimals; there is no thousands grouping, so a typed "1.234" is a
// little over one, and "1.234,5" is refused for its second separator.
bool rateIsSeparator(QChar c)
{
    return c == u'.' || c == u',';
}

// Digits, then at most one separator and digits; without `allowTrailingSeparator` a separator
// must have a digit after it.
bool rateIsPlainDecimal(const QString &text, bool allowTrailingSeparator)
{
    // A leading digit is required, so ".5", "-5" and "+5" all fail here; a caller that allows a
    // sign has to remove it first.
    if (text.isEmpty() || !rateIsDigit(text.front()))
        return false;
    bool separatorSeen = false;
    for (const QChar c : text) {
        if (rateIsDigit(c))
            continue;
        if (rateIsSeparator(c) && !separatorSeen) {
            separatorSeen = true;
            continue;
        }
        return false;
    }
    return allowTrailingSeparator || !rateIsSeparator(text.back());
}

// Stops before the last digit so that a zero survives: "007" gives "7" and "000" gives "0". Only
// empty input gives an empty result.
QString rateStripZeros(const QString &digits)
{
    qsizetype first = 0;
    while (first + 1 < digits.size() && digits.at(first) == u'0')
        ++first;
    return digits.mid(first);
}

} // namespace

// ---- typing and reading a rate ----------------------------------------------------------------

bool RateEntryFilter::keeps(const QString &text)
{
    // Empty text is kept so the field can be cleared, and "40," so the decimals can still be
    // typed; readRate refuses the empty one later.
    return text.isEmpty() || rateIsPlainDecimal(text, true);
}

QValidator::State RateEntryFilter::validate(QString &input, int &pos) const
{
    const QString trimmed = input.trimmed();
    // Pasted text may carry spaces around it. The cursor moves back by the leading ones only and
    // is clamped to the new length: in "  40" with the cursor at 4, it ends at 2.
    if (trimmed.size() != input.size()) {
        qsizetype leading = 0;
        while (leading < input.size() && input.at(leading).isSpace())
            ++leading;
        pos = int(std::clamp<qsizetype>(pos - leading, 0, trimmed.size()));
        input = trimmed;
    }
    // Never answers Intermediate: a half-typed "40," already counts as acceptable, and readRate
    // takes it as 40.
    return keeps(input) ? Acceptable : Invalid;
}

// Normalises the text into digit strings: "040,50" gives integer digits "40" and fraction digits
// "5".
RateReading readRate(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {.rate = std::nullopt, .error = RateError::Empty};
    if (!rateIsPlainDecimal(trimmed, true))
        return {.rate = std::nullopt, .error = RateError::NotANumber};
    // indexOf gives -1 for a missing character and the check above allows one separator at most,
    // so the larger result is its position, or -1 when there is none.
    const qsizetype separator = std::max(trimmed.indexOf(u'.'), trimmed.indexOf(u','));
    ExchangeRate rate;
    rate.integerDigits = rateStripZeros(separator < 0 ? trimmed : trimmed.left(separator));
    QString fraction = separator < 0 ? QString() : trimmed.mid(separator + 1);
    // Trailing zeros say nothing about the rate; they only count against the digit limit.
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    rate.fractionDigits = fraction;
    // Measured after stripping, so leading zeros use up none of the limit either.
    if (rate.integerDigits.size() > kRateMaxIntegerDigits ||
        rate.fractionDigits.size() > kRateMaxFractionDigits)
        return {.rate = std::nullopt, .error = RateError::TooLong};
    // "0" and "0,00" are well formed but refused, because the rate serves as a divisor.
    if (rate.isZero())
        return {.rate = std::nullopt, .error = RateError::Zero};
    return {.rate = rate, .error = RateError::None};
}

QString rateErrorMessage(RateError error)
{
    switch (error) {
    case RateError::None:
        return {};
    case RateError::Empty:
        return Lang::txt(QStringLiteral("kur_bos_birakilamaz"));
    case RateError::NotANumber:
        return Lang::txt(QStringLiteral("kur_sayi_olmali"));
    case RateError::Zero:
        return Lang::txt(QStringLiteral("kur_sifirdan_buyuk_olmali"));
    case RateError::TooLong:
        return Lang::txt(QStringLiteral("kur_cok_uzun"),
                         {{QStringLiteral("tam"), QString::number(kRateMaxIntegerDigits)},
                          {QStringLiteral("ondalik"), QString::number(kRateMaxFractionDigits)}});
    }
    return {};
}

// ---- showing a rate ---------------------------------------------------------------------------

std::optional<ExchangeRate> rateFromJson(const QJsonValue &value)
{
    // A JSON number has already been through binary floating point; the text branch below copies
    // its digits exactly and sets no length limit.
    if (value.isDouble())
        return core::DecimalAmount::fromDouble(value.toDouble());
    if (value.isString()) {
        QString text = value.toString().trimmed();
        bool negative = false;
        if (text.startsWith(u'-')) {
            negative = true;
            text.remove(0, 1);
        }
        // The server writes a point; a comma is not expected and not guessed at.
        if (text.contains(u',') || !rateIsPlainDecimal(text, false))
            return std::nullopt;
        const qsizetype point = text.indexOf(u'.');
        ExchangeRate rate;
        rate.negative = negative;
        rate.integerDigits = rateStripZeros(point < 0 ? text : text.left(point));
        rate.fractionDigits = point < 0 ? QString() : text.mid(point + 1);
        return rate;
    }
    return std::nullopt;
}

QString rateCardText(const QJsonValue &value)
{
    // An unreadable value falls back to a default-constructed rate, so a card always has text to
    // show, while rateFieldText gives an empty string in that case and does not round.
    const ExchangeRate rate = rateFromJson(value).value_or(ExchangeRate{}).rounded(4);
    return rateWireText(rate);
}

QString rateFieldText(const QJsonValue &value)
{
    const std::optional<ExchangeRate> rate = rateFromJson(value);
    return rate ? rateWireText(*rate) : QString();
}

// ---- ordering and searching -------------------------------------------------------------------

QString recordId(const QJsonObject &record)
{
    const QJsonValue id = record.value(QLatin1String("objectId"));
    // toString on a numeric JSON value returns an empty string, so a number is formatted here as a
    // whole number, dropping any fraction.
    if (id.isDouble())
        return QString::number(qint64(id.toDouble()));
    return id.toString();
}

bool codePointLess(const QString &a, const QString &b)
{
    // UTF-16 units order the letters of the basic plane as their code points do; only a pair of
    // surrogates (above U+FFFF) would sort before U+E000..U+FFFF, so those compare as code points.
    const QList<uint> left = a.toUcs4();
    const QList<uint> right = b.toUcs4();
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
}

bool currencyBefore(const QJsonObject &a, const QJsonObject &b)
{
    // A missing or non-text name compares as empty and therefore sorts first.
    return codePointLess(a.value(currencyfield::name).toString(),
                         b.value(currencyfield::name).toString());
}

QList<QJsonObject> sortCurrencies(QList<QJsonObject> records)
{
    // Stable, so currencies with equal names keep the order they came in.
    std::stable_sort(records.begin(), records.end(), currencyBefore);
    return records;
}

QList<QJsonObject> filterCatalogue(const QList<QJsonObject> &catalogue, const QString &search)
{
    if (search.isEmpty())
        return catalogue;
    // Lowered once for the whole loop; a match may start anywhere in the name, and spaces in the
    // search text count.
    const QString needle = search.toLower();
    QList<QJsonObject> found;
    for (const QJsonObject &record : catalogue) {
        if (record.value(QLatin1String("name")).toString().toLower().contains(needle))
            found.append(record);
    }
    return found;
}

// ---- payment type amounts ---------------------------------------------------------------------

WholeAmountReading readWholeAmount(const QString &text)
{
    const core::MoneyParse parsed = core::Money::parse(text);
    switch (parsed.error) {
    case core::AmountError::None:
        break;
    case core::AmountError::Empty:
        return {.amount = std::nullopt, .error = WholeAmountError::Empty};
    // More decimals than Money can hold means a fraction was typed, so it gets the same error as
    // the kuruş check below.
    case core::AmountError::TooManyDecimals:
        return {.amount = std::nullopt, .error = WholeAmountError::NotWhole};
    case core::AmountError::TooLarge:
        return {.amount = std::nullopt, .error = WholeAmountError::TooLarge};
    case core::AmountError::Ambiguous:
        return {.amount = std::nullopt, .error = WholeAmountError::Ambiguous};
    case core::AmountError::NotANumber:
        return {.amount = std::nullopt, .error = WholeAmountError::NotANumber};
    }
    if (!parsed.value)
        return {.amount = std::nullopt, .error = WholeAmountError::NotANumber};
    if (parsed.value->isNegative())
        return {.amount = std::nullopt, .error = WholeAmountError::Negative};
    // 12,50 is 1250 kuruş and leaves 50, so it is refused; 12,00 leaves 0 and passes, as does
    // zero. The sign was tested first, so -12,50 reports Negative.
    if (parsed.value->kurus() % 100 != 0)
        return {.amount = std::nullopt, .error = WholeAmountError::NotWhole};
    return {.amount = parsed.value, .error = WholeAmountError::None};
}

QString wholeAmountErrorMessage(WholeAmountError error)
{
    switch (error) {
    case WholeAmountError::None:
        return {};
    case WholeAmountError::Empty:
        return core::amountErrorMessage(core::AmountError::Empty);
    case WholeAmountError::NotANumber:
        return core::amountErrorMessage(core::AmountError::NotANumber);
    case WholeAmountError::Ambiguous:
        return core::amountErrorMessage(core::AmountError::Ambiguous);
    case WholeAmountError::NotWhole:
        return Lang::txt(QStringLiteral("tutar_tam_sayi_olmali"));
    case WholeAmountError::Negative:
        return Lang::txt(QStringLiteral("tutar_eksi_olamaz"));
    case WholeAmountError::TooLarge:
        return core::amountErrorMessage(core::AmountError::TooLarge);
    }
    return {};
}

QString wholeAmountFieldText(const QJsonValue &value)
{
    // Text is shown exactly as received, even when it is no number; null and other types end up as
    // an empty field.
    if (value.isString())
        return value.toString();
    const std::optional<ExchangeRate> amount = rateFromJson(value);
    return amount ? rateWireText(*amount) : QString();
}

} // namespace finans
