#include "standin/routes/muhasebe_siparis_shared.h"

#include "standin/routes/muhasebe_shared.h"

namespace standin::muhasebe {

bool mhOrderActive(const Record &order)
{
    const QString status = order.fields.value(QStringLiteral("status")).toString();
    return status != QLatin1String("closed") && status != QLatin1String("cancelled");
}

bool mhOrderUninvoiced(const RequestContext &context, const Record &order)
{
    if (order.fields.value(QStringLiteral("direction")).toString() == QLatin1String("in"))
        return false;
    for (const Record &item :
         mhAll(context, kSiparisKalem, {{QStringLiteral("orderId"), order.objectId}}))
        if (mhRemaining(context, item) > 0)
            return true;
    return false;
}

} // namespace standin::muhasebe
