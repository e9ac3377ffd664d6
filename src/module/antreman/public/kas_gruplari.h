#pragma once

// The muscle groups by which the library groups exercises (`KasGruplariPage`), as a record-list
// page: the list, a new group, renaming and deleting one. The name is trimmed and a blank one is
// refused in the dialog before anything is sent; a refused save keeps the dialog open with the
// server's message; a failed load shows its reason with "tekrar_dene".

#include "page/record_list/record_list_descriptor.h"

class QWidget;

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace antreman {

//! The muscle groups' page: calls, texts and looks (anyone who opens it may change it).
recordlist::Descriptor kasGruplariDescriptor();
//! What the page's factory adds to the kit's page: the app bar with its back block, the add
//! button as a pill among its centred items the refresh button,
//! and a form without a title.
void composeKasGruplariPage(recordlist::RecordListPage &page);
//! The page, loading.
recordlist::RecordListPage *createKasGruplariPage(recordlist::Calls calls = {});

} // namespace antreman
