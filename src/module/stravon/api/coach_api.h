#pragma once

// The coaches' client: module path "stravon-panel/staff".

#include "core/api/api_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QString>

namespace stravon {

class CoachApi : public core::ApiRequest
{
public:
    static inline const QString kModulePath = QStringLiteral("stravon-panel/staff");

    //! `modulePath` is the coaches' (another only in benchmarks).
    explicit CoachApi(QString modulePath = kModulePath)
        : m_modulePath(std::move(modulePath))
    {}

    //! GET "coach-list": the club's coaches as records with "nameSurname". Never throws.
    QCoro::Task<core::RestResult> getCoachList();

private:
    QString m_modulePath;
};

} // namespace stravon
