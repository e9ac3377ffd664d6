#pragma once

// The members' app announcements (`UserDuyuru`) and slides (`UserSlayt`) as record-list pages:
// one card per record (its branch and, for a window, its start; a slide's order number as the
// badge), the form of `IcerikFormBody`, which stays open with what was typed until the server
// accepts. Announcements keep the server's order, slides go by their order number.

#include "page/record_list/record_list_descriptor.h"

class QWidget;

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace mobil {

enum class IcerikKind;

//! The page of announcements or slides: its calls, form, cards, permission and texts.
recordlist::Descriptor icerikDescriptor(IcerikKind kind);
recordlist::Descriptor duyuruDescriptor();
recordlist::Descriptor slaytDescriptor();
//! The app bar with its back block, count and add button.
void composeIcerikPage(recordlist::RecordListPage &page);
//! The pages, loading.
QWidget *createDuyuruPage();
QWidget *createSlaytPage();

} // namespace mobil
