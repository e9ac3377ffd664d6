#pragma once

// What the card fields of a card form show: the card number in groups of four, the expiry as
// "MM/YY", the colour of a card brand and the short forms of a saved card; and how a card goes
// into a payment request's block. The package sale's card plan and the recurring card payments
// share them.
//
// The edit rules are pure functions of the text and caret after an edit; the two QValidator
// classes hand them to a QLineEdit, which applies them to every edit, typed or pasted. Nothing
// here validates a card: the payment provider judges the number, the expiry and the code.
// None of these functions logs what it is given.

#include "core/model/ordered_json.h"

#include <QColor>
#include <QJsonObject>
#include <QString>
#include <QValidator>
#include <optional>

namespace widget::card {

//! A field's text and caret after a formatter ran.
struct EditedText
{
    QString text;
    int cursor = 0;
    bool operator==(const EditedText &) const = default;
};

//! The longest card number, in digits (ISO/IEC 7812).
inline constexpr int kCardNumberMaxDigits = 19;
//! The expiry's digits: two of the month and two of the year.
inline constexpr int kExpiryDigits = 4;
//! The separator between groups of four digits of a card number.
inline constexpr QStringView kCardGroupSeparator = u"  ";

//! The decimal digits of `text`, everything else dropped ("4111  1111" gives "41111111").
QString digitsOnly(const QString &text);

//! The card number field after an edit: only digits kept, in groups of four joined by two spaces
//! ("1234  5678  9012  3456"; nineteen digits end with a group of three). The caret stays behind
//! the same digit it followed, so typing at the end keeps it at the end. None when the edit
//! would make the number longer than kCardNumberMaxDigits (the field keeps what it had).
std::optional<EditedText> formatCardNumber(const QString &text, int cursor);

//! The expiry field after an edit: only digits kept, "/" after the month once a year digit
//! follows (1, 12, 12/2, 12/25). Neither month nor year is checked (13/99 stays). None when the
//! edit would give more than four digits.
std::optional<EditedText> formatCardExpiry(const QString &text, int cursor);

//! The colour of a card brand: VISA 1A1F71, MASTERCARD or MASTER EB001B, AMEX or AMERICAN
//! EXPRESS 006FCF, TROY E31E24, any other (the empty text included) blue-grey 607D8B. The brand
//! is compared whole, in any letter case.
QColor cardBrandColor(const QString &brand);

//! A saved card of the provider's list as the section reads it; a missing key is "".
struct SavedCard
{
    QString token;  //!< "cardToken"
    QString brand;  //!< "cardbrand"
    QString type;   //!< "cardType"
    QString last4;  //!< "panLast4"
    QString owner;  //!< "cardOwner"
    QString expiry; //!< "cardExpiry"
};
SavedCard readSavedCard(const QJsonObject &card);

//! The masked number of a saved card: "****" and its last four digits.
QString maskedCardNumber(const QString &last4);
//! The closed drop-down's short form: the brand, " ****" and the last four ("VISA ****1234");
//! without a brand only the masked number.
QString savedCardShortLabel(const SavedCard &card);
//! The open list's title of a saved card: brand and kind ("VISA Credit"), either may be missing.
QString savedCardTitle(const SavedCard &card);

//! A card number as the provider takes it: every blank removed.
QString cardNumberDigits(const QString &shown);
//! A card expiry as the provider takes it: "12/25" is "12.25".
QString cardExpiryText(const QString &shown);

//! The card of a payment request: a saved card's token, or the card typed.
struct CardEntry
{
    //! A saved card's token; when set (not blank) it goes alone, without the card fields.
    std::optional<QString> savedCardToken;
    QString number;
    QString expiry;
    QString cvv;
    QString holder;
};

//! Puts the card into a payment block, keys in this order: "CARDTOKEN" alone for a saved card,
//! else "CARDPAN" (cardNumberDigits), "CARDEXPIRY" (cardExpiryText), "CVV" and "NAMEONCARD"
//! (both trimmed). Every value is a text.
void insertCardKeys(core::OrderedJsonObject &block, const CardEntry &card);

//! Hands formatCardNumber to a QLineEdit: an edit it refuses is undone.
class CardNumberFormatter : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

//! Hands formatCardExpiry to a QLineEdit: an edit it refuses is undone.
class CardExpiryFormatter : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

} // namespace widget::card
