#pragma once

// libphonenumber (with protobuf, ICU's i18n part and abseil) lives in a library of its own that
// the program loads when a phone number is first read or a country list first shown
// (core::pluginTable), so that a start maps none of them. phone_text.cpp is its only user.

#include <QString>
#include <QStringList>

namespace widget {

inline constexpr char kPhoneNumbersLibrary[] = "phone_numbers";

//! libphonenumber's answers that phone_text.cpp reads, in Qt's types.
struct PhoneNumbersEntry
{
    //! Every region code libphonenumber knows ("TR", ...).
    QStringList (*supportedRegions)();
    //! The main region of a calling code; "001" for a non-geographic code, "ZZ" for none.
    QString (*regionForCallingCode)(int callingCode);
    //! Every region that shares a calling code, its main one first.
    QStringList (*regionsSharingCallingCode)(int callingCode);
    //! The calling code of a region; 0 for an unknown one.
    int (*callingCodeForRegion)(const QString &region);
    //! Reads an international number ("+90532..."): false when it cannot be parsed; else its
    //! calling code and the region it belongs to.
    bool (*parseInternational)(const QString &number, int *callingCode, QString *region);
    //! Whether an international number has a possible length for a fixed line or a mobile.
    bool (*isPossibleFixedOrMobile)(const QString &number);
};

} // namespace widget
