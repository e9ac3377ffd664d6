#pragma once

// The two list pages of the follow-up system on the record-list kit: the catalogue of follow-up
// states (`CrmTakipDurumu`: add, rename and delete, each behind its own key) and the call groups
// (`AramaGruplariPage`: the groups with their counters and search; a group is only added, and a
// tap opens its call list).

#include "page/record_list/record_list_descriptor.h"

class QWidget;

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace crm {

//! The states: "name" required; who opens the page may read, "takipDurumOlustur" adds,
//! "takipDurumGuncelle" renames, "takipDurumSil" deletes; the cards in the Turkish-folded order
//! of their names; every success says "islem_basarili", a refusal the server's message.
recordlist::Descriptor takipDurumlariDescriptor();
//! The app bar with the add button "takip_durumu_ekle" and the per-key rights.
void composeTakipDurumlariPage(recordlist::RecordListPage &page);
recordlist::RecordListPage *createTakipDurumlariPage(recordlist::Calls calls = {});

//! The call groups: created only ("aramaListeGruplariGuncelle"), never renamed or deleted, in
//! the server's order.
recordlist::Descriptor aramaGruplariDescriptor();
//! The counters panel ("toplam_grup", "filtrelenen_grup" and the add button), the search over the
//! names, and a tap opening the group's call list.
void composeAramaGruplariPage(recordlist::RecordListPage &page);
recordlist::RecordListPage *createAramaGruplariPage(recordlist::Calls calls = {});

} // namespace crm
