#pragma once

// The state of the SMS credit page: the remaining credit of the last query that gave one, and
// the failure of the last query while it is pending.
//
// A reply that holds no whole-valued credit under any of the known keys is a failure like a
// refused query: the page shows the error card, never a credit of 0. A failure leaves the
// credit of an earlier query as it was. A refresh makes an earlier query's late reply stale.

#include "core/async/latest_request.h"
#include "core/page/base_notifier.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>

namespace sms {

class SvSmsApi;

//! See the top of this file.
class SvSmsKrediNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    explicit SvSmsKrediNotifier(QObject *parent = nullptr);
    ~SvSmsKrediNotifier() override;

    //! The first query.
    QCoro::Task<> init();
    //! Queries the credit: loading on, the pending failure cleared, the answer read.
    QCoro::Task<> krediSorgula();
    //! Clears the pending failure.
    void clearError();

    qint64 kredi() const { return m_kredi; }
    //! A query has given a credit since the page opened.
    bool hasData() const { return m_hasData; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }

private:
    std::shared_ptr<SvSmsApi> m_api;
    qint64 m_kredi = 0;
    bool m_hasData = false;
    std::optional<QString> m_errorMessage;
    core::LatestRequest m_requests;
};

} // namespace sms
