/*
 * Reads, rounds and prints decimal amounts as digit texts, so a value keeps the digits it was
 * written with. Texts enter through readAmount, which settles what each dot and comma means and
 * refuses what it cannot settle, while doubles enter through fromDouble. Both finish in one helper
 * that strips leading zeros and drops the sign of a zero, and the rounding and output methods rely
 * on that normal form.
 */
#include "core/money/decimal_amount.h"

#include "core/i18n/lang.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace core {

namespace {

// Accepts only the ASCII digits, not those of other scripts. An empty text counts as all digits,
// so callers must test for emptiness themselves.
bool allDigits(QStringView text)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QString withoutLeadingZeros(const QString &digits)
{
    // The loop stops before the last digit, so "007" becomes "7" and "000" becomes "0".
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits.at(first) == u'0')
        ++first;
    const QString rest = digits.mid(first);
    return rest.isEmpty() ? QStringLiteral("0") : rest;
}

// "1.234.567": a first group of one to three digits that does not start with 0, then groups of
// exactly three. "0.125" is therefore never a grouped number.
bool isThousandsGrouped(const QString &text)
{
    const QStringList groups = text.split(u'.');
    if (groups.size() < 2)
        return false;
    const QString &head = groups.first();
    if (head.isEmpty() || head.size() > 3 || head.at(0) == u'0' || !allDigits(head))
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i) {
        if (groups.at(i).size() != 3 || !allDigits(groups.at(i)))
            return false;
    }
    return true;
}

AmountReading refused(AmountError error)
{
    return {std::nullopt, error};
}

AmountReading accepted(bool negative, const QString &integerPart, const QString &fraction)
{
    // One side may be missing: ",5" reads as 0,5 and "5," as 5. A lone separator leaves both sides
    // empty and is refused here.
    if (integerPart.isEmpty() && fraction.isEmpty())
        return refused(AmountError::NotANumber);
    DecimalAmount amount;
    amount.integerDigits =
        withoutLeadingZeros(integerPart.isEmpty() ? QStringLiteral("0") : integerPart);
    amount.fractionDigits = fraction;
    // The sign is set last because isZero looks at the digits stored above; "-0,00" becomes a
    // plain zero.
    amount.negative = negative && !amount.isZero();
    return {amount, AmountError::None};
}

} // namespace

std::optional<DecimalAmount> DecimalAmount::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // The shortest text that reads back as the same double: 1.005 stays "1.005" instead of
    // 1.00499999999999989..., so rounding afterwards matches what a person reads.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    // The 'f' format never uses an exponent, so cutting at the dot is enough even for very large
    // values.
    const qsizetype dot = text.indexOf(u'.');
    return accepted(negative, dot < 0 ? text : text.left(dot),
                    dot < 0 ? QString() : text.mid(dot + 1))
        .amount;
}

bool DecimalAmount::isZero() const
{
    for (QChar c : integerDigits) {
        if (c != u'0')
            return false;
    }
    for (QChar c : fractionDigits) {
        if (c != u'0')
            return false;
    }
    return true;
}

DecimalAmount DecimalAmount::rounded(int digits) const
{
    digits = qMax(0, digits);
    DecimalAmount result = *this;
    // Too few digits means padding and no rounding: 12.5 at two digits becomes 12.50.
    if (fractionDigits.size() <= digits) {
        result.fractionDigits = fractionDigits + QString(digits - fractionDigits.size(), u'0');
        result.negative = negative && !result.isZero();
        return result;
    }
    // The first dropped digit alone decides. The digits carry no sign, so rounding up moves
    // negative amounts away from zero too.
    const bool roundUp = fractionDigits.at(digits) >= u'5';
    // Joining both parts lets a carry cross the decimal point. For 9.995 at two digits, "999"
    // turns into "000", gains a leading 1 and is cut into "10" and "00".
    QString all = integerDigits + fractionDigits.left(digits);
    if (roundUp) {
        qsizetype i = all.size() - 1;
        while (i >= 0 && all.at(i) == u'9') {
            all[i] = u'0';
            --i;
        }
        if (i < 0)
            all.prepend(u'1');
        else
            all[i] = QChar(all.at(i).unicode() + 1);
    }
    // The cut is counted from the right because a carry may have made the text one digit longer.
    result.integerDigits = withoutLeadingZeros(all.left(all.size() - digits));
    result.fractionDigits = all.right(digits);
    // Rounding can leave only zeros, as for -0.004 at two digits, and the sign must then go.
    result.negative = negative && !result.isZero();
    return result;
}

QString DecimalAmount::toTurkish() const
{
    QString grouped;
    const qsizetype n = integerDigits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A dot goes in wherever a multiple of three digits remains: in "1234567" that is before
        // the 2 and before the 5, giving "1.234.567".
        if (i > 0 && (n - i) % 3 == 0)
            grouped += u'.';
        grouped += integerDigits.at(i);
    }
    // The fields are public, so a zero marked negative can get here; the extra test keeps "-0"
    // from being shown.
    QString text = (negative && !isZero()) ? u'-' + grouped : grouped;
    if (!fractionDigits.isEmpty())
        text += u',' + fractionDigits;
    return text;
}

double DecimalAmount::toDouble() const
{
    const QString text = (negative ? QStringLiteral("-") : QString()) + integerDigits + u'.' +
                         (fractionDigits.isEmpty() ? QStringLiteral("0") : fractionDigits);
    return text.toDouble();
}

AmountReading readAmount(const QString &text, AmountForm form)
{
    QString body = text.trimmed();
    if (body.isEmpty())
        return refused(AmountError::Empty);
    if (form == AmountForm::PointDecimal) {
        const qsizetype dot = body.indexOf(u'.');
        // With the dot taken out only digits may remain, which refuses signs, commas and inner
        // blanks together. "1.250" then splits into 1 and 250.
        if (body.count(u'.') > 1 || !allDigits(QString(body).remove(u'.')))
            return refused(AmountError::NotANumber);
        return dot < 0 ? accepted(false, body, QString())
                       : accepted(false, body.left(dot), body.mid(dot + 1));
    }
    // Only one leading minus is taken off; a second one, a plus or a blank after it fails in the
    // loop below.
    const bool negative = body.startsWith(u'-');
    if (negative)
        body.remove(0, 1);
    qsizetype dots = 0;
    qsizetype commas = 0;
    for (QChar c : std::as_const(body)) {
        if (c == u'.')
            ++dots;
        else if (c == u',')
            ++commas;
        else if (c < u'0' || c > u'9')
            return refused(AmountError::NotANumber);
    }
    if (commas > 1)
        return refused(AmountError::NotANumber);

    if (commas == 1) {
        const qsizetype comma = body.indexOf(u',');
        const QString integerPart = body.left(comma);
        const QString fraction = body.mid(comma + 1);
        if (fraction.contains(u'.'))
            return refused(AmountError::NotANumber); // "1,234.56" is not a form we read
        // "1.234,56" passes as 1234 and 56, while "12.34,5" is refused for its two-digit group.
        if (dots > 0) {
            if (!isThousandsGrouped(integerPart))
                return refused(AmountError::NotANumber);
            return accepted(negative, QString(integerPart).remove(u'.'), fraction);
        }
        // A lone comma before exactly three digits reads as a Turkish decimal comma or as an
        // English thousands comma; guessing either way can be off by a factor of a thousand.
        if (form == AmountForm::Typed && fraction.size() == 3 &&
            isThousandsGrouped(integerPart + u'.' + fraction))
            return refused(AmountError::Ambiguous);
        // "0,125" and "1234,567" get here even when typed, since neither a leading 0 nor a
        // four-digit head can start a grouped number.
        return accepted(negative, integerPart, fraction);
    }

    if (dots == 0)
        return accepted(negative, body, QString());

    // In the display form a dot can only group, so "12.5" is refused, and several dots cannot be
    // decimal marks in any form.
    if (form == AmountForm::Display || dots > 1) {
        if (!isThousandsGrouped(body))
            return refused(AmountError::NotANumber);
        return accepted(negative, QString(body).remove(u'.'), QString());
    }

    // One dot in a typed text: a plain decimal point, unless it could also group thousands.
    if (isThousandsGrouped(body))
        return refused(AmountError::Ambiguous);
    // What is left has one clear meaning, such as "1234.56" or "0.125".
    const qsizetype dot = body.indexOf(u'.');
    return accepted(negative, body.left(dot), body.mid(dot + 1));
}

// readAmount itself reports only the empty, not-a-number and ambiguous cases; the decimals and
// size refusals come from Money::parse.
QString amountErrorMessage(AmountError error)
{
    switch (error) {
    case AmountError::None:
        return {};
    case AmountError::Empty:
        return Lang::txt(QStringLiteral("tutar_bos"));
    case AmountError::NotANumber:
        return Lang::txt(QStringLiteral("tutar_gecersiz"));
    case AmountError::Ambiguous:
        return Lang::txt(QStringLiteral("tutar_belirsiz"));
    case AmountError::TooManyDecimals:
        return Lang::txt(QStringLiteral("tutar_fazla_ondalik"));
    case AmountError::TooLarge:
        return Lang::txt(QStringLiteral("tutar_cok_buyuk"));
    }
    return {};
}

} // namespace core
