#pragma once

// Answers the lock forms' calls get in tests without a server.

#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QStringList>

namespace cabinettest {

inline QCoro::Task<core::RestResult> answerWith(core::RestResult result)
{
    co_return result;
}

//! A member group list of `ids`, each named as its id.
inline core::RestResult groupsOf(const QStringList &ids)
{
    core::RestResult result = core::RestResult::ok();
    for (const QString &id : ids)
        result.results.append(
            QJsonObject{{"__className", "MusteriGrubu"}, {"objectId", id}, {"name", id}});
    return result;
}

} // namespace cabinettest
