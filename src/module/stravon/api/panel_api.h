#pragma once

// The home dashboard's client: module path "stravon-panel".

#include "core/api/api_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace stravon {

class Panelapi : public core::ApiRequest
{
public:
    //! GET "home-page" ?branch&versiyon: the figures of today for the branch (a bare "branch"
    //! without one) as the classic ("v1") or the standard ("v3") page asks. Never throws.
    QCoro::Task<core::RestResult> getHomePage(std::optional<QString> branchId, QString version);
};

} // namespace stravon
