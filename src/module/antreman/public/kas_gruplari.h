#pragma once

// The muscle groups by which the library groups exercises (`KasGruplariPage`), as a record-list
// page: the list, a new group, renaming and deleting one. The name is trimmed and a blank one is
// refused in the dialog before anything is sent; a refused save keeps the dialog open with the
// server's message; a failed load shows its reason with "tekrar_dene".

#include "page/record_list/record_list_page.h"

namespace antreman {

//! The muscle groups' page (anyone who opens it may change it) over the server's calls, those
//! `calls` has in their place, its first load started: the app bar with its back block, the add
//! button as a pill among its centred items the refresh button, and a form without a title.
recordlist::RecordListPage *createKasGruplariPage(recordlist::Calls calls = {});

} // namespace antreman
