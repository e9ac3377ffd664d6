#pragma once

#include "core/model/server_record.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace brinvale {

//! The account's system settings as the server sent them ("tum-sistem-ayarlari"): records with
//! "code", "type" ("string" or "bool"), "stringVal" and "boolVal", in the server's order. The
//! settings page reads every value through it.
class SistemAyarReader
{
public:
    SistemAyarReader() = default;
    explicit SistemAyarReader(QList<core::ServerRecord> records)
        : m_records(std::move(records))
    {}

    //! The value of `code`, from the first record with that code: its "stringVal" as a QString
    //! when the type is "string", its "boolVal" as a bool when the type is "bool". An invalid
    //! QVariant (nothing) when no record has the code, when the first one has another type, or
    //! when its value is not of the JSON type its type names (a "string" setting whose
    //! "stringVal" is a number or missing).
    QVariant value(const QString &code) const;

    const QList<core::ServerRecord> &records() const { return m_records; }

private:
    QList<core::ServerRecord> m_records;
};

} // namespace brinvale
