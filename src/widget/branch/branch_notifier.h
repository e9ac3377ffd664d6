#pragma once

#include "core/api/api_request.h"
#include "core/async/latest_request.h"
#include "core/model/server_record.h"
#include "core/page/base_notifier.h"

#include <QCoroTask>
#include <QList>
#include <optional>

namespace widget {

//! The app-wide branch state: the branches the user may work with (`tesisler`) and the current
//! branch (`tesis`; none means all branches).
class BranchNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    using BaseNotifier::BaseNotifier;

    const QList<core::ServerRecord> &tesisler() const { return m_tesisler; }
    //! Replaces the branch list without notifying (the start-up hook fills it before the shell
    //! is built).
    void setTesisler(QList<core::ServerRecord> tesisler) { m_tesisler = std::move(tesisler); }
    const std::optional<core::ServerRecord> &tesis() const { return m_tesis; }
    //! Sets the current branch without notifying (the start-up hook, before the shell exists).
    void presetTesis(std::optional<core::ServerRecord> tesis) { m_tesis = std::move(tesis); }
    //! Stores the current branch and notifies, also when it did not change.
    void setTesis(std::optional<core::ServerRecord> tesis);

    //! Loads the club's branch list from the server (module path "branch") into `tesisler`.
    //! False when a later load started meanwhile and this one's reply was dropped. Throws
    //! core::ApiException with the server's message when the load failed with one; a failure
    //! without a message leaves an empty list. An `early` request that went out as this load's
    //! would go now gives its answer in place of a new request.
    QCoro::Task<bool> loadBranches(std::optional<core::EarlyGet> early = std::nullopt);

signals:
    //! The current branch was set (`setTesis`).
    void tesisChanged();

private:
    QList<core::ServerRecord> m_tesisler;
    std::optional<core::ServerRecord> m_tesis;
    core::LatestRequest m_loads;
};

} // namespace widget
