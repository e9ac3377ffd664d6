#pragma once

// The payment institution as the stand-in plays it. A real one takes the typed card, keeps it
// and hands back a token; 3-D Secure and the charge itself happen on its side and are out of
// reach here. What the stand-in keeps of a card is its token, its brand and its last four
// digits: never the number, the expiry, the code or the holder's name.
//
// `keepCard` is the one check of a typed card number that every route taking a new card runs
// (the package sale's card plan, the recurring payments); `checkAsGateway` adds what a gateway
// refuses before it stores a card for repeated charges: a wrong check digit, a card that has
// expired and the test cards it declines.

#include <QDate>
#include <QString>

namespace standin::cardgateway {

//! A card as the institution keeps it.
struct KeptCard
{
    QString token;
    QString brand;
    QString last4;
};

//! The brand of a card number by its first digit: VISA, MASTERCARD (5 and 2), AMEX, TROY or
//! DIGER.
QString brandOf(const QString &pan);

//! The typed number without its blanks when it is 12 to 19 digits; refuses (400, "Kart
//! bilgileri geçersiz.") anything else. The kept card has a new token.
KeptCard keepCard(QString pan);

//! The gateway's own checks of a typed card, in this order: the number as keepCard takes it,
//! its check digit (Luhn), the expiry ("MM.YY" or "MM/YY", a month 1 to 12, not before the
//! month of `today`) and the declined test cards. Each refusal is a 400 with its Turkish text.
KeptCard checkAsGateway(const QString &pan, const QString &expiry, const QDate &today);

//! The test cards the gateway declines, with its answer.
QString declineOf(const QString &digits);

} // namespace standin::cardgateway
