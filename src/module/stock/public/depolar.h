#pragma once

// The club's warehouses (`DepoIslemleriPage`) as a record-list page under its own app bar: each
// card carries the warehouse's branch as a badge; users who hold "depoDuzenleme" of "stock" add
// a warehouse to a branch, rename or move it, and delete it. A form without a branch or with a
// blank name sends nothing; a refused write keeps the form on what was chosen and typed.

#include "page/record_list/record_list_page.h"

#include <QJsonObject>
#include <QList>

class QWidget;

namespace widget {
class BranchNotifier;
} // namespace widget

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace stock {

//! The warehouses' page: the branch drop-down and the name, calls, permission, texts and looks.
//! The form offers the branches of `branches`; none: those of the window's branch state.
recordlist::Descriptor depolarDescriptor(widget::BranchNotifier *branches = nullptr);
//! Whether warehouse row `a` comes before `b`: by "depoAdi" in Turkish lower case (a missing
//! name is the empty text), compared character by character.
bool depoBefore(const QJsonObject &a, const QJsonObject &b);
//! Orders warehouse rows by `depoBefore`; equal names keep their order.
void sortDepolar(QList<QJsonObject> &rows);
//! What the page's factory adds to the kit's page: the app bar with its back block and the add
//! button in its frame, and the empty panel framed in the middle of the page,
//! and a progress indicator in place of the form while it saves.
void composeDepolarPage(recordlist::RecordListPage &page);
//! The page of the named page and the all-operations entry "depolar" over the server's calls,
//! those `calls` has in their place, its first load started (`composeDepolarPage`). The form
//! offers the branches of `branches`; none: those of the window's branch state, or, with none,
//! the club's whole list.
recordlist::RecordListPage *createDepolarPage(recordlist::Calls calls = {},
                                              widget::BranchNotifier *branches = nullptr);

} // namespace stock
