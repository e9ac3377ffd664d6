/*
 * Registers the note and reminder pages by class name: three go into the hash the caller passes,
 * the member page straight into the shared member registry.
 */
#include "module/crm/view/page/gorusme/gorusme_pages.h"

#include "module/crm/view/profile/gorusme/gorusme_kayitlari_profile.h"
#include "module/crm/view/report/gorusme/gorusme_reports.h"

namespace crm {

void registerGorusmePages(QHash<QString, CrmPageBuilder> &pages)
{
    // insert replaces a builder stored under the same key, so registering twice leaves one entry
    // per name.
    pages.insert(QStringLiteral("TumGorusmeKayitlari"),
                 []() -> QWidget * { return new TumGorusmeKayitlari; });
    pages.insert(QStringLiteral("HatirlatmalarRapor"),
                 []() -> QWidget * { return new HatirlatmalarRapor; });
    pages.insert(QStringLiteral("CrmHatirlatmalarReport"),
                 []() -> QWidget * { return new CrmHatirlatmalarRapor; });
    crmMemberPageFactories().insert(QStringLiteral("GorusmeKayitlariProfile"),
                                    [](const core::ServerRecord &member) -> QWidget * {
                                        return new GorusmeKayitlariProfile(member);
                                    });
}

} // namespace crm
