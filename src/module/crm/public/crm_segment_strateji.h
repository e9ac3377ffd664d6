#pragma once

// The CRM's customer segments, strategies with their goals and question-and-answer flows as
// record-list pages: each a descriptor (what it has: fields, calls, texts, rules), a composer
// (its app bar with the centred add button, its empty panel, its own handlers) and the page
// the CRM home opens, made from both.

#include "page/record_list/record_list_descriptor.h"

#include <QString>

class QWidget;

namespace recordlist {
class RecordListPage;
}

namespace crm {

//! Segments: name and description; no delete where a segment's "removable" is false.
recordlist::Descriptor crmSegmentDescriptor();
void composeCrmSegmentPage(recordlist::RecordListPage &page);
recordlist::RecordListPage *createCrmSegmentPage(recordlist::Calls calls = {});

//! Strategies: name, type, description and goal rows (`stratejiFormBody`); goals of a stored
//! strategy change only with "hedefler"; no delete where a strategy's "remove" is true.
recordlist::Descriptor crmStratejiDescriptor();
void composeCrmStratejiPage(recordlist::RecordListPage &page);
recordlist::RecordListPage *createCrmStratejiPage(recordlist::Calls calls = {});

//! Flows: created with a name and one of the four types, never changed here; a tap opens the
//! flow's detail page.
recordlist::Descriptor crmAkisDescriptor();
void composeCrmAkisPage(recordlist::RecordListPage &page);
recordlist::RecordListPage *createCrmAkisPage(recordlist::Calls calls = {});

} // namespace crm
