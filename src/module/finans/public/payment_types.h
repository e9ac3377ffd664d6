#pragma once

// The club's income and expense types (`PaymentTypesPage`) as a record-list page: each card
// shows the direction's arrow, the name, "gelir" or "gider" and the default amount in the
// direction's colour; users who hold "odemeTipDuzenle" create, edit and delete them. The form
// asks for the name, the direction, a whole default amount (its reason beside the field) and the
// branch, and confirms before it sends.

#include "core/model/server_record.h"
#include "page/record_list/record_list_descriptor.h"

#include <QList>
#include <optional>

class QWidget;

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace finans {

//! The payment types' page: calls, permission, fields, texts and looks; the types keep the
//! server's order, and the branches offered are `branches` (none given: the app's branch list).
recordlist::Descriptor
paymentTypesDescriptor(std::optional<QList<core::ServerRecord>> branches = std::nullopt);
//! What the page's factory adds to the kit's page: the app bar with its back block and the add
//! button in its frame.
void composePaymentTypesPage(recordlist::RecordListPage &page);

} // namespace finans
