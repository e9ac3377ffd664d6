#pragma once

// The contract template list on the record-list kit.

#include "page/record_list/record_list_page.h"

namespace sozlesme {

//! The templates ("sozlesmelerPage") over the server's calls, those `calls` has in their place,
//! its first load started: the type as a badge, the branch and description as the second line,
//! edits and deletes for "sozlesmeDuzenle", the page's own header with "yeni_sozlesme"; new and
//! edited templates open the editor full screen, and the list loads again when it closes.
recordlist::RecordListPage *createSozlesmelerPage(recordlist::Calls calls = {});

} // namespace sozlesme
