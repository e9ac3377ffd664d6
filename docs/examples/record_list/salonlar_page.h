#pragma once

// The record-list kit's example page (src/page/record_list/README.md shows salonlar_page.cpp):
// the club's halls, each card with a capacity button that opens the page's own dialog.

#include "core/model/rest_result.h"
#include "page/record_list/record_list_descriptor.h"

#include <QCoroTask>
#include <QString>
#include <functional>

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace example {

//! The halls' server calls: the kit's (list, add, rename, delete) and the capacity's.
struct SalonCalls
{
    recordlist::Calls records{};
    std::function<QCoro::Task<core::RestResult>(QString id, int capacity)> setCapacity{};
};

//! The halls' page over `calls`, its first load started.
recordlist::RecordListPage *createSalonlarPage(SalonCalls calls);

} // namespace example
