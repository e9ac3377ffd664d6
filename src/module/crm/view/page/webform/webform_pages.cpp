/*
 * Fills the caller's table with builders, so a widget is made when its entry is called and not at
 * registration. The four lead reports share one factory and differ in the LeadReportKind they
 * pass; the other two entries construct their own widget.
 */
#include "module/crm/view/page/webform/webform_pages.h"

#include "module/crm/view/page/lead/lead_temsilci_istatistik.h"
#include "module/crm/view/page/webform/crm_web_formlari.h"
#include "module/crm/view/report/lead/lead_report_frame.h"

namespace crm {

// QHash::insert replaces the value under an equal key, so a builder already stored under one of
// these names is lost.
void registerWebFormAndLeadListPages(QHash<QString, CrmPageBuilder> &pages)
{
    pages.insert(QStringLiteral("YeniLeadReport"),
                 [] { return createLeadReport(LeadReportKind::newLeads); });
    pages.insert(QStringLiteral("WonLeadReport"),
                 [] { return createLeadReport(LeadReportKind::wonLeads); });
    pages.insert(QStringLiteral("LostLeadReport"),
                 [] { return createLeadReport(LeadReportKind::lostLeads); });
    pages.insert(QStringLiteral("RemovedLeadReport"),
                 [] { return createLeadReport(LeadReportKind::removedLeads); });
    pages.insert(QStringLiteral("LeadTemsilciIstatistik"),
                 []() -> QWidget * { return new LeadTemsilciIstatistik; });
    pages.insert(QStringLiteral("CrmWebFormlari"),
                 []() -> QWidget * { return new CrmWebFormlari; });
}

} // namespace crm
