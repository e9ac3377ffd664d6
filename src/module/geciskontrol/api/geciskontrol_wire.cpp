#include "module/geciskontrol/api/geciskontrol_wire.h"

namespace geciskontrol {

QString isoText(const QDateTime &moment)
{
    if (!moment.isValid())
        return {};
    // The local form carries no offset; the server reads it in the club's time zone.
    return moment.toString(Qt::ISODateWithMs);
}

} // namespace geciskontrol
