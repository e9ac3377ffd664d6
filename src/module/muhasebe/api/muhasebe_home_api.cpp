/*
 * Sends one GET without parameters and hands its task straight back.
 */
#include "module/muhasebe/api/muhasebe_home_api.h"

namespace muhasebe {

QCoro::Task<core::RestResult> MuhasebeHomeApi::getHomeContent()
{
    return get(kModulePath, QStringLiteral("home-page"));
}

} // namespace muhasebe
