#pragma once

// `SanalPoslar`: the club's virtual POS accounts as a record-list page
// (`src/page/record_list/`). Each card shows the account's name, its branch and the bank
// account it pays out into, or a badge asking for one. Adding and editing open `SanalPosEkle` /
// `SanalPosGuncelle` full screen and the list loads again when they close; there is no delete.
// The warning "kendi_posunuzu_ekleyemezsiniz" stands over the cards in every state; a failed
// load shows why with "tekrar_dene".

#include "module/sanalPos/public/sanal_pos_lists.h"
#include "page/record_list/record_list_descriptor.h"

#include <QCoroTask>
#include <functional>

namespace recordlist {
class RecordListPage;
}

namespace sanalPos {

//! The list's descriptor over `list` (the module's `SanalPosApi::sanalPoslar` where unset).
recordlist::Descriptor sanalPoslarDescriptor(std::function<QCoro::Task<core::RestResult>()> list);
//! The editor pages of `editor` (the module's forms where unset).
void editsSanalPoslarOnPages(recordlist::RecordListPage &page, recordlist::EditorFactory editor);

} // namespace sanalPos
