#pragma once

// The text form of a customer's phone number: the country's dial code followed directly by the
// national number as the user typed it ("+90" "5321234567"). These functions read and write that
// form with libphonenumber's country data; they hold no state and draw nothing.

#include <QList>
#include <QString>

namespace widget {

//! A stored phone text taken apart: the country it dials and what follows its dial code.
struct StoredPhone
{
    QString region;   //!< two-letter region code ("TR"), upper case
    QString national; //!< the rest of the text, as stored

    friend bool operator==(const StoredPhone &, const StoredPhone &) = default;
};

//! One country of the phone input's picker.
struct PhoneCountry
{
    QString region;   //!< "TR"
    QString name;     //!< English name ("Turkey"); the region code when Qt has no name for it
    QString dialCode; //!< "+90"
    QString flag;     //!< the flag emoji (two regional indicator symbols)
};

//! Takes a stored phone text apart. Only a dial code at the very start counts: the text must
//! begin with "+" and the digits after it must start with a calling code that libphonenumber
//! assigns to a country; blanks, "-" and "." right after the code are dropped, the rest is the
//! national number untouched ("+90" elsewhere in the text stays). For a code several countries
//! share the country is the one the number is valid in, else `defaultRegion` when it has that
//! code, else the code's main country. Any other text (no "+", "00" in its place, an unknown or
//! non-geographic code) is all national, with `defaultRegion` as the country.
StoredPhone splitStoredPhone(const QString &stored, const QString &defaultRegion);

//! "+" and the calling code of `region` ("+90" for "TR", case ignored); empty for a region
//! libphonenumber does not know.
QString dialCodeFor(const QString &region);

//! The stored form of a number: the dial code of `region` followed directly by `national` as
//! typed. A national number of nothing but blanks stores as the empty text, so clearing the field
//! clears the stored phone instead of leaving a bare dial code behind.
QString composeStoredPhone(const QString &region, const QString &national);

//! True when `national`, typed for `region`, has a length that numbers of that country can have
//! (libphonenumber's possible-number test; a national trunk prefix such as Turkey's "0" is
//! allowed). False for empty text, for a "+" or a letter in it, and for an unknown region.
bool isPossibleNumberFor(const QString &region, const QString &national);

//! True when libphonenumber knows `region` as a country with a dial code (case ignored).
bool isSupportedPhoneRegion(const QString &region);

//! Every country libphonenumber knows, sorted by English name; built once.
const QList<PhoneCountry> &phoneCountries();

//! The flag emoji of a two-letter region code; empty for anything else.
QString flagEmoji(const QString &region);

} // namespace widget
