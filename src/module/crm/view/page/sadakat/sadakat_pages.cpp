#include "module/crm/view/page/sadakat/sadakat_pages.h"

#include "module/crm/public/vip_musteriler.h"
#include "page/record_list/record_list_page.h"

namespace crm {

void registerSadakatPages(QHash<QString, CrmPageBuilder> &pages)
{
    pages.insert(QStringLiteral("VipMusterilerPage"),
                 []() -> QWidget * { return createVipMusterilerPage(); });
}

} // namespace crm
