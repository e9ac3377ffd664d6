#pragma once

// The contract template list on the record-list kit: its description and what the page adds
// (the header and the editor pages).

#include "page/record_list/record_list_page.h"

namespace sozlesme {

//! The templates: the type as a badge, the branch and description as the second line, edits
//! and deletes for "sozlesmeDuzenle".
recordlist::Descriptor sozlesmelerDescriptor();
//! The page's own header with "yeni_sozlesme".
void composeSozlesmelerPage(recordlist::RecordListPage &page);
//! New and edited templates open the editor full screen; the list loads again when it closes.
void editsSozlesmelerOnPages(recordlist::RecordListPage &page);
//! The started page.
QWidget *createSozlesmelerPage();

} // namespace sozlesme
