#pragma once

// The program's fixed table of units of measure, for every page that shows or picks the unit of
// a product, an invoice line or an order line ("unitCode").

#include "core/model/server_record.h"

#include <QList>
#include <QString>

namespace stock {

//! The unit codes (UN/ECE Recommendations 20 and 21) with their Turkish descriptions. The table
//! is compiled in, built once on first use with a lookup by code, and never changes; nothing is
//! read from or written to the server.
class UnitEntity
{
public:
    //! The code every unknown, empty or null code falls back to ("Adet").
    static constexpr QLatin1StringView kDefaultCode{"C62"};

    //! The description of `code`, looked up in upper case: "kgm" gives "Kilogram". A null, empty
    //! or unknown code gives the description of "C62" ("Adet"). Descriptions are returned
    //! exactly as stored ("FTK" gives "Ayak Kare " with its trailing blank).
    static QString getName(const QString &code);
    //! The whole unit record (class "Unit": "objectId", "id", "code", "description", "format",
    //! "isEnabled", "createdDate", "updatedDate", "isSelectedUnitCode", "unitPrice", "primary")
    //! found as `getName` finds it; an unknown code gives the "C62" record. Never a null record.
    static core::ServerRecord getUnit(const QString &code);
    //! Every unit record in table order (67 entries, "C62" first).
    static const QList<core::ServerRecord> &units();
};

} // namespace stock
