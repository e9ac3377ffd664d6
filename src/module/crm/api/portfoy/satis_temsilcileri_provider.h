#pragma once

// The sales representatives and one representative's customers for the reports that filter by
// representative (module path "crm", endpoints under "temsilci/"). Unlike CrmTemsilciApi it
// never throws: anything thrown inside is written to the console and becomes a fresh, failed
// result without a message, so a caller keeps what it showed.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <optional>

namespace crm {

class SatisTemsilcileriProvider : public core::ApiRequest
{
public:
    //! Every sales representative of the club ("objectId", "nameSurname") in the items.
    QCoro::Task<core::RestResult> loadData();
    //! One page of `temsilciId`'s customers in `branch` (one id or a JSON array text of ids):
    //! "items" and "totalCount".
    QCoro::Task<core::RestResult> loadSatiscilardanMusteriler(QString temsilciId, int limit,
                                                              int skip,
                                                              std::optional<QString> branch);

private:
    const QString m_module = QStringLiteral("crm");
};

} // namespace crm
