/*
 * Pairs the status values found in document rows with translation keys; statusFace and
 * alertStatusFace compare against the same values, so a value added here also needs a branch there
 * to get its own colour and icon.
 */
#include "module/evraktakip/model/evrak_value_keys.h"

namespace evraktakip {

core::ValueKeys evrakStatusKeys()
{
    return {QStringLiteral("evraktakip: document status"),
            {{QStringLiteral("waiting"), QStringLiteral("beklemede")},
             {QStringLiteral("completed"), QStringLiteral("tamamlandi")},
             {QStringLiteral("cancelled"), QStringLiteral("iptal_edildi")},
             {QStringLiteral("archived"), QStringLiteral("arsivlenmis")}}};
}

core::ValueKeys alertStatusKeys()
{
    return {QStringLiteral("evraktakip: alert status"),
            {{QStringLiteral("active"), QStringLiteral("aktif")},
             {QStringLiteral("disable"), QStringLiteral("pasif")}}};
}

} // namespace evraktakip
