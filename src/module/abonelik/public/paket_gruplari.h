#pragma once

// The package groups (`PaketGruplari`) as a record-list page opened inside the frame's app bar:
// the search with its gender and time-limit drop-downs, the figures beside the add button, and
// one card per group (gender badge, name, gender and time-limit chips, creation date, details);
// users who hold "sistemPaketGruplariDuzenleme" of "abonelik" create, edit and delete them in the
// group form, whose weekly time limits are set in a settings dialog of their own.

#include "page/record_list/record_list_page.h"

class QWidget;

namespace abonelik {

//! The groups' page: its cards, its form, calls, permission and texts; the groups keep the
//! server's order, and a change is shown on the loaded groups without a reload.
recordlist::Descriptor paketGruplariDescriptor();
//! A card's details button opens the group's details, for everybody who sees the list.
void opensGroupDetails(recordlist::RecordListPage &page);
//! What the page's factory adds to the kit's page: the details (`opensGroupDetails`), the search
//! with its drop-downs, the figures over the records with the
//! add button beside them (shown once the groups have loaded), the framed empty panel with its
//! note, and the loading panel while there are no groups.
void composePaketGruplariPage(recordlist::RecordListPage &page);
//! The page of the all-operations entry "paket_gruplari" (`composePaketGruplariPage`) over the
//! server's calls, those `calls` has in their place, its first load started.
recordlist::RecordListPage *createPaketGruplariPage(recordlist::Calls calls = {});

} // namespace abonelik
