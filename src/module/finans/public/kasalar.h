#pragma once

// The club's cash registers (`KasalarPage`) as a record-list page: each card shows the register's
// name, the main register's badge and its branch (or "tum_subeler"); users who hold
// "kasaDuzenleme" add a register, change a register's branch and name, and make one the main
// register. "Every branch" always goes out as null.

#include "core/model/server_record.h"
#include "page/record_list/record_list_descriptor.h"

#include <QList>

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace finans {

//! The registers' page over `branches` (the branch choices of its form): calls, permission,
//! fields, texts and looks; the registers keep the server's order. A rename and a make-main
//! change the loaded records in place.
recordlist::Descriptor kasalarDescriptor(QList<core::ServerRecord> branches);
//! The same over the app's branch list as it is now (read once).
recordlist::Descriptor kasalarDescriptor();
//! What the page's factory adds to the kit's page: the app bar with its back block and the add
//! button in its frame.
void composeKasalarPage(recordlist::RecordListPage &page);

} // namespace finans
