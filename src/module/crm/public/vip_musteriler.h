#pragma once

// The VIP customers page on the record-list kit: its description and the page made from it, for
// the module and its tests alike.

#include "page/record_list/record_list_descriptor.h"

#include <QCoroTask>
#include <QJsonObject>

class QWidget;

namespace recordlist {
class RecordListPage;
}

namespace crm {

//! VIP rows ("vip/liste", every page up to "totalCount"), each named by its member ("userId"
//! serves as the row's id), changed under "crm" / "vipMusteriTanimlaGuncelleSil" with a star
//! level and a note; a form closes only once the server took it.
recordlist::Descriptor vipMusterilerDescriptor();
//! The two counts over the cards, the search by name (kept across reloads), the member search
//! whose pick starts the make-VIP form, a tap opening the member's profile.
void composeVipMusterilerPage(recordlist::RecordListPage &page);
//! The make-VIP form for `member` (a member record: "objectId", "nameSurname"), as a pick of
//! the page's member search opens it.
QCoro::Task<> makeVipFor(recordlist::RecordListPage &page, QJsonObject member);
//! `VipMusterilerPage`.
recordlist::RecordListPage *createVipMusterilerPage(recordlist::Calls calls = {});

} // namespace crm
