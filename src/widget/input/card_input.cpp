#include "widget/input/card_input.h"

namespace widget::card {

namespace {

//! The digits of `text` and how many of them stand before `cursor`.
struct CardFmtDigits
{
    QString digits;
    int beforeCursor = 0;
};

CardFmtDigits cardFmtDigitsOf(const QString &text, int cursor)
{
    CardFmtDigits out;
    out.digits.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            continue;
        out.digits.append(c);
        if (i < cursor)
            ++out.beforeCursor;
    }
    return out;
}

//! `digits` with `separator` after every `groupSize` digits that are not the last ones; the
//! caret goes right behind the `beforeCursor`-th digit, so that a backspace there removes a
//! digit rather than a separator the next edit would put back.
EditedText cardFmtGrouped(const CardFmtDigits &read, int groupSize, QStringView separator)
{
    EditedText out;
    const QString &digits = read.digits;
    for (int k = 1; k <= digits.size(); ++k) {
        out.text.append(digits.at(k - 1));
        if (k == read.beforeCursor)
            out.cursor = int(out.text.size());
        if (k % groupSize == 0 && k != digits.size())
            out.text.append(separator);
    }
    return out;
}

QString cardFmtText(const QJsonObject &card, QLatin1String key)
{
    const QJsonValue value = card.value(key);
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'f', 0);
    return {};
}

} // namespace

QString digitsOnly(const QString &text)
{
    return cardFmtDigitsOf(text, 0).digits;
}

std::optional<EditedText> formatCardNumber(const QString &text, int cursor)
{
    const CardFmtDigits read = cardFmtDigitsOf(text, cursor);
    if (read.digits.size() > kCardNumberMaxDigits)
        return std::nullopt;
    return cardFmtGrouped(read, 4, kCardGroupSeparator);
}

std::optional<EditedText> formatCardExpiry(const QString &text, int cursor)
{
    const CardFmtDigits read = cardFmtDigitsOf(text, cursor);
    if (read.digits.size() > kExpiryDigits)
        return std::nullopt;
    return cardFmtGrouped(read, 2, u"/");
}

QColor cardBrandColor(const QString &brand)
{
    const QString name = brand.trimmed().toUpper();
    if (name == QLatin1String("VISA"))
        return QColor(0x1A, 0x1F, 0x71);
    if (name == QLatin1String("MASTERCARD") || name == QLatin1String("MASTER"))
        return QColor(0xEB, 0x00, 0x1B);
    if (name == QLatin1String("AMEX") || name == QLatin1String("AMERICAN EXPRESS"))
        return QColor(0x00, 0x6F, 0xCF);
    if (name == QLatin1String("TROY"))
        return QColor(0xE3, 0x1E, 0x24);
    return QColor(0x60, 0x7D, 0x8B);
}

SavedCard readSavedCard(const QJsonObject &card)
{
    return SavedCard{
        .token = cardFmtText(card, QLatin1String("cardToken")),
        .brand = cardFmtText(card, QLatin1String("cardbrand")),
        .type = cardFmtText(card, QLatin1String("cardType")),
        .last4 = cardFmtText(card, QLatin1String("panLast4")),
        .owner = cardFmtText(card, QLatin1String("cardOwner")),
        .expiry = cardFmtText(card, QLatin1String("cardExpiry")),
    };
}

QString maskedCardNumber(const QString &last4)
{
    return QStringLiteral("****") + last4;
}

QString savedCardShortLabel(const SavedCard &card)
{
    const QString brand = card.brand.trimmed();
    const QString masked = maskedCardNumber(card.last4);
    return brand.isEmpty() ? masked : QString(brand + u' ' + masked);
}

QString savedCardTitle(const SavedCard &card)
{
    return QString(card.brand.trimmed() + u' ' + card.type.trimmed()).trimmed();
}

QValidator::State CardNumberFormatter::validate(QString &input, int &pos) const
{
    const std::optional<EditedText> edited = formatCardNumber(input, pos);
    if (!edited)
        return Invalid;
    input = edited->text;
    pos = edited->cursor;
    return Acceptable;
}

QValidator::State CardExpiryFormatter::validate(QString &input, int &pos) const
{
    const std::optional<EditedText> edited = formatCardExpiry(input, pos);
    if (!edited)
        return Invalid;
    input = edited->text;
    pos = edited->cursor;
    return Acceptable;
}

QString cardNumberDigits(const QString &shown)
{
    QString digits;
    digits.reserve(shown.size());
    for (const QChar c : shown) {
        if (!c.isSpace())
            digits.append(c);
    }
    return digits;
}

QString cardExpiryText(const QString &shown)
{
    QString text = shown.trimmed();
    text.replace(u'/', u'.');
    return text;
}

void insertCardKeys(core::OrderedJsonObject &block, const CardEntry &card)
{
    const QString token = card.savedCardToken.value_or(QString()).trimmed();
    if (!token.isEmpty()) {
        block.insert(QStringLiteral("CARDTOKEN"), token);
        return;
    }
    block.insert(QStringLiteral("CARDPAN"), cardNumberDigits(card.number));
    block.insert(QStringLiteral("CARDEXPIRY"), cardExpiryText(card.expiry));
    block.insert(QStringLiteral("CVV"), card.cvv.trimmed());
    block.insert(QStringLiteral("NAMEONCARD"), card.holder.trimmed());
}

} // namespace widget::card
