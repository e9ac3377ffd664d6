#pragma once

// The sales representatives page on the record-list kit: its description and the page made
// from it, for the module and its tests alike.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "page/record_list/record_list_descriptor.h"

#include <QCoroTask>
#include <QStringList>
#include <functional>

namespace recordlist {
class RecordListPage;
}

namespace crm {

//! The requests the page makes; the defaults go to "crm/temsilci". A strict call's refusal
//! comes back as a failed result with the server's message.
struct TemsilciCalls
{
    std::function<QCoro::Task<core::RestResult>()> list{};
    std::function<QCoro::Task<core::RestResult>(QStringList branches, QString userId)> define{};
    std::function<QCoro::Task<core::RestResult>(QString id)> remove{};
    std::function<QCoro::Task<core::RestResult>(QString branchId, QString id, bool serve)> branch{};
    //! The branches offered (each "objectId", "branchName"); the window's branch list when unset.
    std::function<QList<core::ServerRecord>()> branches{};

    //! The server's calls.
    static TemsilciCalls server();
};

//! The description: "temsilci" records by "nameSurname", changed under "crm" /
//! "satisTemsilcileriGuncelle", a removal asked with the representative's name, each change
//! ending when the server answered.
recordlist::Descriptor temsilcilerDescriptor(const TemsilciCalls &calls);

//! `CrmTemsilciPage`: the representatives with a tick per branch (each tick sent at once, a
//! refusal told, then the list reloaded), the customers of each (for "temsilcilerdenMusteriler"),
//! removal, and the define dialog that a staff pick starts.
recordlist::RecordListPage *createCrmTemsilciPage(TemsilciCalls calls = TemsilciCalls::server());

} // namespace crm
