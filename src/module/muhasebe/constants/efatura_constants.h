#pragma once

// What the server's e-invoice codes look like on screen: label, colour and icon of the outgoing
// e-invoice and e-archive status, the incoming status, the invoice type and the profile. A code
// a table does not hold, and a missing code, get the table's fallback.

#include <QColor>
#include <QString>
#include <optional>

namespace muhasebe {

class EFaturaConstants
{
public:
    using Code = std::optional<int>;

    static QString getGidenEFaturaStatusLabel(Code code);
    static QColor getGidenEFaturaStatusColor(Code code);
    static QString getGidenEFaturaStatusIcon(Code code);

    static QString getGidenEArsivStatusLabel(Code code);
    static QColor getGidenEArsivStatusColor(Code code);
    static QString getGidenEArsivStatusIcon(Code code);

    //! Translated, except the fallback, which is the literal "Bilinmeyen".
    static QString getGelenStatusLabel(Code code);
    static QColor getGelenStatusColor(Code code);
    static QString getGelenStatusIcon(Code code);

    static QString getTipTypeLabel(Code code);
    static QColor getTipTypeColor(Code code);
    static QString getTipTypeIcon(Code code);

    static QString getTypeLabel(Code code);
    static QColor getTypeColor(Code code);
    static QString getTypeIcon(Code code);

    //! The outgoing table an invoice's "eFaturaStatus" is read in: e-archive for "eArchive",
    //! else e-invoice.
    static QString gidenStatusLabel(const QString &documentType, Code code);
    static QColor gidenStatusColor(const QString &documentType, Code code);
    static QString gidenStatusIcon(const QString &documentType, Code code);
};

} // namespace muhasebe
