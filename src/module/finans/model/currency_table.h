#pragma once

#include "core/model/server_record.h"

#include <QList>
#include <QString>

namespace finans {

//! The program's fixed table of currencies: for each ISO 4217 alphabetic code its Turkish name
//! and its symbol. Built into the program on first use; nothing reads it from the server or
//! changes it.
class CurrencyEntity
{
public:
    CurrencyEntity() = delete;

    //! Class name of the table's rows.
    static inline const QString kClassName = QStringLiteral("Currency");
    //! The code whose symbol stands for a document without a currency.
    static inline const QString kFallbackCode = QStringLiteral("TRY");

    //! The symbol of a currency code, its characters in stored (logical) order. The code is
    //! looked up in upper case (locale-independent) and untrimmed. A null or empty code gives
    //! the lira's "₺"; a code the table lacks gives that upper-cased code itself, so a foreign
    //! amount is never shown as lira.
    static QString getIcon(const QString &code);

    //! A money text followed directly by the symbol of `code` (`getIcon`). A symbol written in
    //! a right-to-left script is set inside a right-to-left isolate, so that its full stops stay
    //! where the script puts them and the amount's digits keep their own order, in a line of
    //! either direction.
    static QString withIcon(const QString &amountText, const QString &code);

    //! The 156 rows in code order: records of class "Currency" with the texts "code", "name"
    //! and "icon"; created locally, never saved.
    static const QList<core::ServerRecord> &currencies();
};

} // namespace finans
