#pragma once

// The package groups client: list, add, update and delete a package group (a member's package
// names its group by "packetGroupId"). Module path "stravon-panel".
//
// Success or throw: an operation completes with the server's RestResult only when it succeeded.
// A failed answer (a refusal or a transport failure) writes the operation's failure line with the
// server's message, throws core::ApiException with that message (the text "null" when the
// answer carried none), writes the operation's API-failure line and reaches the caller as the
// exception. An empty group id sends nothing and takes the same road.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QString>

namespace abonelik {

//! The package groups client. A call in flight does not need the object to stay alive.
class PacketGroupApi : public core::ApiRequest
{
public:
    PacketGroupApi() = default;

    //! GET "abonelik-packet-group/list".
    QCoro::Task<core::RestResult> getPacketGroupList();
    //! POST "abonelik-packet-group/ekle" with the group body, unchanged.
    QCoro::Task<core::RestResult> createPacketGroup(core::OrderedJsonObject body);
    //! PATCH "abonelik-packet-group/guncelle/<groupId>" with the group body, unchanged.
    QCoro::Task<core::RestResult> updatePacketGroup(QString groupId, core::OrderedJsonObject body);
    //! DELETE "abonelik-packet-group/sil/<groupId>".
    QCoro::Task<core::RestResult> deletePacketGroup(QString groupId);
};

} // namespace abonelik
