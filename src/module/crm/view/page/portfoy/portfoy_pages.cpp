#include "module/crm/view/page/portfoy/portfoy_pages.h"

#include "module/crm/public/crm_pages.h"
#include "module/crm/public/temsilciler.h"
#include "module/crm/view/page/portfoy/portfoy_aktarim.h"
#include "module/crm/view/report/portfoy/portfoy_reports.h"
#include "page/record_list/record_list_page.h"

namespace crm {

void registerPortfoyPages()
{
    QHash<QString, CrmPageBuilder> &pages = crmPageFactories();
    pages.insert(QStringLiteral("PortfoyPage"), [] { return new PortfoyPage; });
    pages.insert(QStringLiteral("TemsilcisizUyeler"), [] { return new TemsilcisizUyeler; });
    pages.insert(QStringLiteral("PortfoyAktarim"), [] { return new PortfoyAktarim; });
    pages.insert(QStringLiteral("CrmTemsilciPage"), [] { return createCrmTemsilciPage(); });
    pages.insert(QStringLiteral("SatisTemsilcilerindenMusterilerRapor"),
                 [] { return createSatisTemsilcilerindenMusterilerRapor(); });
}

} // namespace crm
