#pragma once

// The club's vending machines as a record-list page: a card of its own per machine with its
// seven columns; adding and editing open the machine's own pages, the warehouse's change button
// opens the binding dialog, and a delete asks for the club's security code first.

#include "page/record_list/record_list_page.h"

#include <QString>
#include <memory>

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace otomat {

//! The security code typed for the deletion under way: the remove call reads it, the deletion
//! empties it as soon as the call is answered.
struct PendingCode
{
    QString code;
};

//! The machines' page over the server's calls; the remove call sends the code `pending` holds.
recordlist::Descriptor otomatlarDescriptor(std::shared_ptr<PendingCode> pending);
//! What the page adds to the kit's page: the add button across the content over the cards, the
//! warehouse binding and the deletion that asks for the security code into `pending` (the
//! descriptor's).
void composeOtomatlarPage(recordlist::RecordListPage &page, std::shared_ptr<PendingCode> pending);
//! Adding and editing open the machine's own pages full screen; the list loads again when
//! they close.
void editsMachinesOnPages(recordlist::RecordListPage &page);
//! The machines' page ("otomatlarPage": `otomatlarDescriptor`, `composeOtomatlarPage`,
//! `editsMachinesOnPages`) over the server's calls, those `calls` has in their place, its first
//! load started.
recordlist::RecordListPage *createOtomatlarPage(recordlist::Calls calls = {});

} // namespace otomat
