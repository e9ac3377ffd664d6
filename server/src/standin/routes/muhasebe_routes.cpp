// Module path "muhasebe": the accounting home page's figures. Every branch sees the same figures,
// so the request names none.

#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/muhasebe_shared.h"
#include "standin/routes/muhasebe_siparis_shared.h"

namespace standin::muhasebe {
namespace {

Reply homePage(const RequestContext &context)
{
    const qsizetype drafts = mhAll(context, kFatura, {{QStringLiteral("status"), kDraft}}).size();
    const qsizetype awaiting
        = mhAll(context, kTeklif, {{QStringLiteral("status"), QStringLiteral("waiting")}}).size();
    qsizetype active = 0;
    qsizetype uninvoiced = 0;
    for (const Record &order : mhAll(context, kSiparis)) {
        if (!mhOrderActive(order))
            continue;
        ++active;
        if (mhOrderUninvoiced(context, order))
            ++uninvoiced;
    }
    return ok({{QStringLiteral("taslakFatura"), double(drafts)},
               {QStringLiteral("onaydakiTeklif"), double(awaiting)},
               {QStringLiteral("aktifSiparisSayisi"), double(active)},
               {QStringLiteral("faturalandirilmamisSiparisler"), double(uninvoiced)}});
}

void registerMuhasebeRoutes(RouteSetup &setup)
{
    setup.routes.add("GET", QStringLiteral("muhasebe/home-page"), homePage,
                     Guard::permission(kModule, QStringLiteral("homeContent")));
}

const RouteFile registered{"muhasebe", &registerMuhasebeRoutes};

} // namespace
} // namespace standin::muhasebe
