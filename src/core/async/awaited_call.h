#pragma once

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace core {

//! What one awaited server call came to: the reply or the text of what the call threw, and
//! whether the object that started it may still act on it.
struct CallOutcome
{
    //! The reply; an unsuccessful default result when the call threw.
    RestResult result{};
    //! The text of the exception the call threw.
    std::optional<QString> thrown{};
    //! False when the owner was destroyed during the wait: then none of its members may be
    //! touched, though `result` and `thrown` still tell how the call ended.
    bool ownerAlive = true;
    //! False when the owner is gone or, for `awaitLatestCall`, a later request was started
    //! meanwhile; such a reply is dropped.
    bool latest = true;

    //! The reply; for a call that threw, a failed reply whose message is the thrown text.
    RestResult reply() const { return thrown ? RestResult::failure(*thrown) : result; }
    //! True when the call returned and the server accepted it.
    bool ok() const { return !thrown && result.success; }
    //! The thrown text, else the result's message, else `fallback`.
    QString failureText(const QString &fallback = QString()) const
    {
        return thrown ? *thrown : result.messageOr(fallback);
    }
    //! What a retry panel shows: `failureText()`, or the generic "islem_basarisiz_oldu" when
    //! that is blank.
    QString failureNotice() const;
};

//! Awaits `call` and catches what it throws as text (a std::exception's own, else the generic
//! "islem_basarisiz_oldu"). `owner` is watched
//! through a guarded pointer; `ownerAlive` tells whether it survived the wait. The caller's
//! own state is never touched here.
QCoro::Task<CallOutcome> awaitCall(QObject *owner, std::function<QCoro::Task<RestResult>()> call);

//! `awaitCall` for a load where only the latest request counts: `request` is the number
//! `requests.next()` gave when the load started, and `latest` is true only when the owner
//! still exists and no later request was started. `requests` belongs to the owner and is read
//! only while the owner exists.
QCoro::Task<CallOutcome> awaitLatestCall(QObject *owner, const LatestRequest &requests,
                                         quint64 request,
                                         std::function<QCoro::Task<RestResult>()> call);

//! The elements of an envelope's "results" that are objects, in order; others are skipped.
QList<QJsonObject> resultObjects(const QJsonArray &results);

} // namespace core
