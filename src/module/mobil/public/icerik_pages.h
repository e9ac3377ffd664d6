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

//! The page of announcements ("userDuyuruPage") or slides ("userSlaytPage") over the server's
//! calls, those `calls` has in their place, its first load started: its form, cards, permission
//! and texts under the app bar with its back block, count and add button.
recordlist::RecordListPage *createDuyuruPage(recordlist::Calls calls = {});
recordlist::RecordListPage *createSlaytPage(recordlist::Calls calls = {});

} // namespace mobil
