#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace core {

//! The catalogue keys that the stored values of one field are shown with: a session's "type"
//! "lesson" shows the text of "ders". A value the server sends is data, never a text to show as
//! it stands; each module declares its tables (`AppModule::valueKeyTables`) so that the
//! catalogue check finds every key in every language.
struct ValueKeys
{
    //! Where the values come from, for messages: "tavelo: session type".
    QString field;
    //! Stored value, then its catalogue key.
    QList<std::pair<QString, QString>> keys;

    //! The key of `value` (compared without regard to case); empty when the table lacks it.
    QString keyOf(const QString &value) const;
    //! The text of `value` in the interface language: its key's text, or, for a value the table
    //! does not know (one the server added since), the value as it came. Empty stays empty.
    QString text(const QString &value) const;
};

} // namespace core
