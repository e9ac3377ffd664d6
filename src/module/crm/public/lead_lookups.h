#pragma once

// The five lead lookup editors as record-list pages: lead sources (`LeadSource`, grouped into
// social and other sources, a social one tied to one platform), categories (`LeadCategory`),
// status reasons (`LeadStatusReason`), playbooks (`LeadPlaybook`, an HTML description) and
// action templates (`LeadActionTemplate`). Each has its descriptor (calls, fields, rights,
// texts) and its composer (the app bar, the groups, the card actions); the factory combines
// them.

#include "page/record_list/record_list_descriptor.h"

class QWidget;

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace crm {

recordlist::Descriptor leadSourceDescriptor();
recordlist::Descriptor leadCategoryDescriptor();
recordlist::Descriptor leadStatusReasonDescriptor();
recordlist::Descriptor leadPlaybookDescriptor();
recordlist::Descriptor leadActionTemplateDescriptor();

//! The app bar (back labelled with the page's title, the add button); the sources' two headed
//! groups; the playbooks' view action.
void composeLeadSourcePage(recordlist::RecordListPage &page);
void composeLeadLookupPage(recordlist::RecordListPage &page);
void composeLeadPlaybookPage(recordlist::RecordListPage &page);

recordlist::RecordListPage *createLeadSourcePage(recordlist::Calls calls = {});
recordlist::RecordListPage *createLeadCategoryPage(recordlist::Calls calls = {});
recordlist::RecordListPage *createLeadStatusReasonPage(recordlist::Calls calls = {});
recordlist::RecordListPage *createLeadPlaybookPage(recordlist::Calls calls = {});
recordlist::RecordListPage *createLeadActionTemplatePage(recordlist::Calls calls = {});

} // namespace crm
