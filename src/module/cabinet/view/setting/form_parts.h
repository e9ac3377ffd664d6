#pragma once

// Pieces the locker forms share.

class QColor;
class QJsonValue;
class QLabel;
class QString;
class QWidget;

namespace cabinet {

//! A stored value as the lock forms and the locks list show it: a number without a trailing
//! ".0", a text as it is, nothing when missing.
QString storedText(const QJsonValue &value);
//! The signal colours of the locker pages.
QColor successColour();
QColor errorColour();
QColor warningColour();
//! The translation of a key written as a literal.
QString tr_(const char *key);
//! A label that starts at the reading side of the line.
QLabel *fieldLabel(const QString &text);
//! A content box titled with the translated `titleKey` (and "*" for a required value).
QWidget *titledBox(const char *titleKey, bool required, QWidget *content);
//! The page a locker form shows while its call is out: only a centred spinner.
QWidget *busyPage();

} // namespace cabinet
