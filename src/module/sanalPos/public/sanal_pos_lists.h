#pragma once

// The virtual POS pages on the record-list kit, as their descriptor and what their factory
// composes: the POS accounts, the three payment link lists and the recurring payment lists.

#include "module/sanalPos/public/sanal_pos_pages.h"
#include "page/record_list/record_list_descriptor.h"

namespace recordlist {
class RecordListPage;
}

namespace sanalPos {

//! The POS accounts over the server's list.
recordlist::Descriptor sanalPoslarDescriptor();
//! The app bar with "sanal_poslar" and its add button, the warning over the cards.
void composeSanalPoslarPage(recordlist::RecordListPage &page);
//! Adding and editing open `SanalPosEkle` / `SanalPosGuncelle` full screen; the list loads
//! again when they close.
void editsSanalPoslarOnPages(recordlist::RecordListPage &page);

//! A payment link list over the server's list and cancel.
recordlist::Descriptor odemeLinkleriDescriptor(OdemeLinkListesi liste);
//! The waiting list's bar; the member, "Kopyala" and "Aç" card actions.
void composeOdemeLinkleriPage(recordlist::RecordListPage &page, OdemeLinkListesi liste);
//! The waiting list's new-link button opens the create page; the list loads again after it.
void editsOdemeLinkleriOnPages(recordlist::RecordListPage &page);

//! A recurring payment list over the server's list (the profile's needs its member: see
//! `createTekrarliOdemeler`).
recordlist::Descriptor tekrarliOdemelerDescriptor(TekrarliListe liste);
//! The active list's bar with "hepsini_kontrol_et"; the member's name; the detail page on a tap.
void composeTekrarliOdemelerPage(recordlist::RecordListPage &page, TekrarliListe liste);
//! The active list's "yeni_tekrarli_odeme" opens the plan form; the list loads again after it.
void editsTekrarliOdemelerOnPages(recordlist::RecordListPage &page);

} // namespace sanalPos
