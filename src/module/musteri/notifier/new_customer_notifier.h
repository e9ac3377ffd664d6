#pragma once

#include "core/async/latest_request.h"
#include "module/musteri/notifier/customer_notifier.h"

#include <QCoroTask>
#include <functional>

namespace musteri {

//! State of the new customer form (member, company or CRM prospect).
class NewCustomerNotifier : public CustomerNotifier
{
    Q_OBJECT
public:
    using CustomerNotifier::CustomerNotifier;

    bool returnResult = false;
    bool isCrm = false;
    //! The message of the last failed branch load, shown with a retry; empty after a success.
    QString loadError;

    //! Stores the flags, loads the selected branch, clears the loading flag.
    QCoro::Task<> init(bool returnResult, bool isCrm);
    //! Loads the selected branch's lists, custom fields and rules; nothing without a branch.
    //! Only the latest load writes the state.
    QCoro::Task<> initBranchSelects();
    //! Selects the branch and reloads; typed values and the other selections stay.
    QCoro::Task<> setSelectedBranch(core::ServerRecord branch);
    //! Validates (persons and companies), then sends the create request. Refused while the
    //! branch's preparation failed; a success without "objectId" comes back as a failure with
    //! a message. The loading flag is the form's.
    QCoro::Task<core::RestResult> createCustomer();

    //! Where a branch's preparation reply comes from: the server (the CRM or the member
    //! request) unless a test puts its own here.
    using LoadSource = std::function<QCoro::Task<core::RestResult>(std::optional<QString>)>;
    LoadSource loadSource;

private:
    core::LatestRequest m_loads;
    quint64 m_branchChanges = 0;
};

} // namespace musteri
