/*
 * Filters the complete text of a field after an edit, not the single key pressed. The allow-list,
 * upper-case and mask filters rewrite the text and accept it, while the decimal filter leaves it
 * alone and accepts or refuses. A chain hands one text and one caret through its filters in turn,
 * so their order decides the result.
 */
#include "widget/input/input_formatters.h"

#include "core/text/turkish_text.h"

namespace widget {

AllowListFilter::AllowListFilter(const QString &characterPattern, QObject *parent)
    : QValidator(parent)
    , m_pattern(QRegularExpression::anchoredPattern(characterPattern))
{}

// The caret steps back once for each dropped character in front of it: "1a2" with the caret at 3
// becomes "12" with the caret at 2.
QValidator::State AllowListFilter::validate(QString &input, int &pos) const
{
    QString kept;
    kept.reserve(input.size());
    int newPos = pos;
    for (int i = 0; i < input.size(); ++i) {
        if (m_pattern.match(QStringView(input).mid(i, 1)).hasMatch())
            kept.append(input.at(i));
        else if (i < pos)
            --newPos;
    }
    input = kept;
    pos = newPos;
    return Acceptable;
}

bool DecimalEntryFormatter::keeps(const QString &text)
{
    if (text.isEmpty())
        return true;
    if (text == u"-" || text == u"." || text == u",")
        return true;
    const qsizetype minusCount = text.count(u'-');
    if (minusCount > 1 || (minusCount == 1 && !text.startsWith(u'-')))
        return false;
    const qsizetype dots = text.count(u'.');
    const qsizetype commas = text.count(u',');
    if ((dots > 0 && commas > 0) || dots > 1 || commas > 1)
        return false;
    // Only the copy is unified, so the field keeps the comma the user typed.
    QString unified = text;
    unified.replace(u',', u'.');
    // Lets "-." through on the way to "-.5"; the pattern below would refuse it.
    if (unified.endsWith(u'.'))
        return true;
    // Digits may be missing before the separator ("-.5"), never after the sign alone.
    static const QRegularExpression number(QStringLiteral("^-?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    return number.match(unified).hasMatch();
}

QValidator::State DecimalEntryFormatter::validate(QString &input, int &) const
{
    return keeps(input) ? Acceptable : Invalid;
}

QString UpperCaseTextFormatter::format(const QString &text)
{
    return text.isEmpty() ? text : core::TurkishText::toUpper(text);
}

QValidator::State UpperCaseTextFormatter::validate(QString &input, int &) const
{
    input = format(input);
    return Acceptable;
}

MaskTextInputFormatter::MaskTextInputFormatter(QString mask, QObject *parent)
    : QValidator(parent)
    , m_mask(std::move(mask))
{}

// The caret is counted in digits, because mask characters shift positions. "123" with the caret at
// 3 has three digits before it; the third lands as the fourth character of "12/3", so the caret
// becomes 4.
QString MaskTextInputFormatter::format(const QString &text, int *pos) const
{
    QString digits;
    int digitsBeforeCaret = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // An explicit range, since `isDigit` would also take digits of other scripts.
        if (c >= u'0' && c <= u'9') {
            digits.append(c);
            if (pos && i < *pos)
                ++digitsBeforeCaret;
        }
    }
    QString out;
    int next = 0;
    int caret = 0;
    // Digits beyond the last "#" are dropped, such as a ninth one for "##/##/####".
    for (int m = 0; m < m_mask.size() && next < digits.size(); ++m) {
        if (m_mask.at(m) == u'#') {
            out.append(digits.at(next++));
            if (next <= digitsBeforeCaret)
                caret = int(out.size());
        } else {
            out.append(m_mask.at(m));
        }
    }
    if (pos)
        *pos = digitsBeforeCaret == 0 ? 0 : caret;
    return out;
}

QValidator::State MaskTextInputFormatter::validate(QString &input, int &pos) const
{
    input = format(input, &pos);
    return Acceptable;
}

FormatterChain::FormatterChain(QList<QValidator *> formatters, QObject *parent)
    : QValidator(parent)
{
    // The filters are held by QPointer and not owned; one deleted elsewhere is skipped.
    for (QValidator *formatter : formatters)
        m_formatters.append(formatter);
}

QList<QValidator *> FormatterChain::formatters() const
{
    QList<QValidator *> out;
    for (const auto &formatter : m_formatters) {
        if (formatter)
            out.append(formatter);
    }
    return out;
}

QValidator::State FormatterChain::validate(QString &input, int &pos) const
{
    State state = Acceptable;
    for (const auto &formatter : m_formatters) {
        if (!formatter)
            continue;
        const State step = formatter->validate(input, pos);
        if (step == Invalid)
            return Invalid;
        // Remembered without stopping, so later filters still run and may refuse.
        if (step == Intermediate)
            state = Intermediate;
    }
    return state;
}

// The order matters: a pasted "1 000" loses its space first and passes as "1000", while the
// decimal check alone would refuse it.
QList<QValidator *> decimalEntryFormatters(QObject *parent)
{
    return {new AllowListFilter(QStringLiteral("[0-9.,\\-]"), parent),
            new DecimalEntryFormatter(parent)};
}

} // namespace widget
