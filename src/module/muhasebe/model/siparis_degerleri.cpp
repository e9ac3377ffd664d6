/*
 * Builds, afresh on each call, three named tables that pair a stored order value with the
 * catalogue key it is shown by. The stored value stands first in a pair and the key second, so
 * "gym" is stored and "siparis_departmani_gym" is looked up, while the statuses serve as their own
 * keys.
 */
#include "module/muhasebe/model/siparis_degerleri.h"

namespace muhasebe {

core::ValueKeys siparisDurumuKeys()
{
    return {QStringLiteral("muhasebe: order status"),
            {{QStringLiteral("acik"), QStringLiteral("acik")},
             {QStringLiteral("kapali"), QStringLiteral("kapali")},
             {QStringLiteral("odendi"), QStringLiteral("odendi")},
             {QStringLiteral("iptal_edildi"), QStringLiteral("iptal_edildi")}}};
}

core::ValueKeys siparisDepartmaniKeys()
{
    return {QStringLiteral("muhasebe: order department"),
            {{QStringLiteral("gym"), QStringLiteral("siparis_departmani_gym")},
             {QStringLiteral("restaurant"), QStringLiteral("siparis_departmani_restaurant")},
             {QStringLiteral("gympack"), QStringLiteral("siparis_departmani_gympack")}}};
}

core::ValueKeys siparisDepartmanFiltresiKeys()
{
    // "gym" uses the same key as in `siparisDepartmaniKeys`, so a renamed key has to change in
    // both tables.
    return {QStringLiteral("muhasebe: order list department filter"),
            {{QStringLiteral("gym"), QStringLiteral("siparis_departmani_gym")},
             {QStringLiteral("muhasebe"), QStringLiteral("muhasebe")},
             {QStringLiteral("market"), QStringLiteral("market")},
             {QStringLiteral("otomat"), QStringLiteral("otomat")},
             {QStringLiteral("credit"), QStringLiteral("credit")},
             {QStringLiteral("direct"), QStringLiteral("direct")}}};
}

} // namespace muhasebe
