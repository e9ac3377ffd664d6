/*
 * Turns amounts of several types into Turkish-style text, reads such text back, and derives the
 * text, side and colour of a member's balance. Readable input becomes a DecimalAmount, which
 * formatAmount rounds and trims for money, while toNumber keeps just the digits that carry value.
 * What happens to unreadable input differs by function: toMoney shows "0,00", fromMoney returns
 * nothing, and toNumber may hand the text back. The balance side comes from memberBalance and is
 * later passed to balanceColor.
 */
#include "core/i18n/lang.h"
#include "template/template.h"
#include "template/theme/theme_access.h"

#include <QJsonValue>

namespace tmpl {

namespace {
using core::DecimalAmount;

// Stands in for a value that can't be read as an amount, so callers of toMoney can't tell it from
// a real zero.
const QString &unreadable()
{
    static const QString zero = QStringLiteral("0,00");
    return zero;
}

// Rounded to the digit count, then fraction digits past the second are shown only when they
// are not trailing zeros: 1.234,500000 becomes 1.234,50 and 0,125000 becomes 0,125.
QString formatAmount(const DecimalAmount &amount, const MoneyFormat &format)
{
    // An explicit digit count wins over the display default of 2 and the other default of 6; a
    // negative count is raised to 0.
    const int digits = qMax(0, format.decimalDigits.value_or(format.isForDisplay ? 2 : 6));
    DecimalAmount shown = amount.rounded(digits);
    while (shown.fractionDigits.size() > 2 && shown.fractionDigits.endsWith(u'0'))
        shown.fractionDigits.chop(1);
    return shown.toTurkish();
}

// Green enough to read as "in credit" on white; dark themes lighten it through legibleOn.
const QColor &balanceCreditGreen()
{
    static const QColor green(0x2e, 0x7d, 0x32);
    return green;
}

// Types left out, bool among them, make toMoney return "0,00" instead of being converted to a
// number.
bool isNumberType(const QMetaType &type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}
} // namespace

QString Template::toMoney(const QVariant &value, const MoneyFormat &format)
{
    if (!value.isValid())
        return unreadable();
    if (value.metaType() == QMetaType::fromType<QJsonValue>())
        return toMoney(value.value<QJsonValue>(), format);
    // Text is parsed as an amount and not passed through QVariant's own number conversion, which
    // would not accept a Turkish form such as "1.234,50".
    if (value.metaType() == QMetaType::fromType<QString>()) {
        const core::AmountReading reading = core::readAmount(value.toString());
        return reading.amount ? formatAmount(*reading.amount, format) : unreadable();
    }
    if (isNumberType(value.metaType()))
        return toMoney(value.toDouble(), format);
    return unreadable();
}

QString Template::toMoney(const QJsonValue &value, const MoneyFormat &format)
{
    if (value.isDouble())
        return toMoney(value.toDouble(), format);
    // The QVariant wrapper leads to the overload that parses text. Null, bool, arrays and objects
    // fall through to "0,00".
    if (value.isString())
        return toMoney(QVariant(value.toString()), format);
    return unreadable();
}

QString Template::toMoney(double value, const MoneyFormat &format)
{
    const std::optional<DecimalAmount> amount = DecimalAmount::fromDouble(value);
    return amount ? formatAmount(*amount, format) : unreadable();
}

QString Template::toMoney(core::Money value, const MoneyFormat &format)
{
    return formatAmount(value.toDecimal(), format);
}

QString Template::toNumber(double value)
{
    std::optional<DecimalAmount> amount = DecimalAmount::fromDouble(value);
    if (!amount)
        amount = DecimalAmount{};
    // Unlike formatAmount, this keeps no minimum of two digits: a fraction of "50" becomes "5",
    // and "00" becomes empty.
    while (amount->fractionDigits.endsWith(u'0'))
        amount->fractionDigits.chop(1);
    return amount->toTurkish();
}

QString Template::toNumber(qint64 value)
{
    DecimalAmount amount;
    amount.negative = value < 0;
    // The sign is cut from the text because negating the smallest qint64 would overflow. For -42
    // the digits become "42" and the negative flag carries the sign.
    amount.integerDigits = QString::number(value);
    if (amount.negative)
        amount.integerDigits.remove(0, 1);
    return amount.toTurkish();
}

QString Template::toNumber(const QJsonValue &value)
{
    if (value.isDouble())
        return toNumber(value.toDouble());
    if (!value.isString())
        return {};
    const core::AmountReading reading = core::readAmount(value.toString());
    // Text that is no amount is returned unchanged, whereas a value that is neither number nor
    // text gives an empty string.
    return reading.amount ? toNumber(reading.amount->toDouble()) : value.toString();
}

QString Template::toRate(double value)
{
    // Turkish writes the sign in front ("%12,5"), the other languages behind it.
    return core::Lang::txt(QStringLiteral("oran_metni"),
                           {{QStringLiteral("oran"), toNumber(value)}});
}

QString Template::toRate(const QJsonValue &value)
{
    if (value.isString()) {
        const core::AmountReading reading = core::readAmount(value.toString());
        return toRate(reading.amount ? reading.amount->toDouble() : 0.0);
    }
    return toRate(value.toDouble());
}

std::optional<double> Template::fromMoney(const QString &text)
{
    // Blank input is a valid zero; an empty result is kept for text that can't be read, so callers
    // must check for it.
    if (text.trimmed().isEmpty())
        return 0.0;
    // Display texts group with "." and separate the fraction with ","; "1234.56" is not one and
    // is refused rather than read as 123456.
    const core::AmountReading reading = core::readAmount(text, core::AmountForm::Display);
    if (!reading.amount)
        return std::nullopt;
    return reading.amount->toDouble();
}

double Template::toBakiye(double value)
{
    // Flips the sign between the two ways of stating a balance. Zero is handled apart because
    // negating 0.0 gives -0.0.
    return value == 0 ? 0.0 : -value;
}

core::Money Template::toBakiye(core::Money value)
{
    return -value;
}

QString BalanceFigure::isolatedText() const
{
    // U+2066 and U+2069 isolate the figure as left-to-right, so its sign, digits and symbol keep
    // their order inside right-to-left text.
    return QChar(0x2066) + text + QChar(0x2069);
}

BalanceFigure Template::memberBalance(core::Money balance, const QString &symbol)
{
    return memberBalance(balance.toDecimal(), symbol);
}

BalanceFigure Template::memberBalance(const QJsonValue &balance, const QString &symbol)
{
    std::optional<DecimalAmount> amount;
    if (balance.isDouble())
        amount = DecimalAmount::fromDouble(balance.toDouble());
    else if (balance.isString())
        amount = core::readAmount(balance.toString()).amount;
    // A missing or unreadable balance becomes a default DecimalAmount instead of an error.
    return memberBalance(amount.value_or(DecimalAmount{}), symbol);
}

BalanceFigure Template::memberBalance(const DecimalAmount &balance, const QString &symbol)
{
    // The side is read from the amount as shown, so that text and colour agree: -0,004 is shown
    // as 0,00 and is settled, not a debt.
    const DecimalAmount shown = balance.rounded(2);
    BalanceFigure figure;
    if (!shown.isZero())
        figure.side = shown.negative ? BalanceSide::Debt : BalanceSide::Credit;
    // The text is made from the unrounded balance, so it matches the side only while the default
    // MoneyFormat also rounds to two digits.
    figure.text = formatAmount(balance, {}) + symbol;
    return figure;
}

QColor Template::balanceColor(BalanceSide side, const QColor &normal, const QColor &background)
{
    switch (side) {
    case BalanceSide::Debt:
        return legibleOn(getColors().error, background);
    case BalanceSide::Credit:
        return legibleOn(balanceCreditGreen(), background);
    case BalanceSide::Settled:
        break;
    }
    // A settled balance takes the caller's normal colour as it is, without the legibility
    // adjustment against the background.
    return normal;
}

} // namespace tmpl
