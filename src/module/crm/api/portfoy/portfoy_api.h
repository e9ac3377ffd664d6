#pragma once

// "crm/portfoy": the representatives' portfolios, the members nobody holds and the portfolio
// transfer. Every call hands back what the request layer returns; nothing throws. A filter the
// caller has no value for goes as null.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QJsonObject>
#include <optional>

namespace crm {

class PortfoyApi : public core::ApiRequest
{
public:
    struct Query
    {
        int limit = 0;
        int skip = 0;
        //! One branch id or a JSON array text of ids (the report's branch choice).
        std::optional<QString> branch = {};
        std::optional<QString> ownerId = {};
        //! A segment code, or the empty text for the filter's empty entry.
        std::optional<QString> segment = {};
        //! "1" to "365": members whose package ends within that many days.
        std::optional<QString> gun = {};
    };
    QCoro::Task<core::RestResult> portfoy(Query query);
    //! The query `portfoy` sends (the streamed all-rows read sends the same).
    static QJsonObject parameters(const Query &query);
    QCoro::Task<core::RestResult> temsilcisizUyeler(int limit, int skip,
                                                    std::optional<QString> branch);
    //! The branch's representatives in the items.
    QCoro::Task<core::RestResult> portfoyAktarimHazirlik(QString branchId);

    struct Transfer
    {
        QString branchId;
        QString eskiTemsilciId;
        QString yeniTemsilciId;
        bool tumLeadAktar = false;
        bool aktifLeadAktar = false;
        bool temsilcilikleriAktar = true;
    };
    QCoro::Task<core::RestResult> portfoyAktar(Transfer transfer);

private:
    const QString m_module = QStringLiteral("crm/portfoy");
};

} // namespace crm
