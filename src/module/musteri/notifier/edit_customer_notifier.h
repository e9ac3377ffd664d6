#pragma once

#include "core/async/latest_request.h"
#include "module/musteri/notifier/customer_notifier.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <functional>

namespace musteri {

//! State of the edit customer form.
class EditCustumerNotifier : public CustomerNotifier
{
    Q_OBJECT
public:
    using CustomerNotifier::CustomerNotifier;

    QString userId;
    bool isNameLocked = false;
    bool isVerifiedAdmin = false;
    //! The stored record as the last successful load carried it.
    QJsonObject customer;
    //! True once a load succeeded; until then the form cannot be saved.
    bool loaded = false;
    //! The message of the last failed load, shown with a retry; empty after a success.
    QString loadError;

    //! The clock of the name lock; tests replace it.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    //! Stores the id, loads, clears the loading flag.
    QCoro::Task<> editInit(QString userId);
    //! Loads the record and the selected branch's lists; only the latest load writes the state.
    QCoro::Task<> execEdit(QString userId);
    //! Selects the branch and reloads its lists, rules and fields; what the user typed stays.
    QCoro::Task<> setSelectedBranch(core::ServerRecord branch);
    //! Rebuilds the per-branch trainer and representative lists.
    void initBranchSelects();
    //! Validates and sends the edit; refused without a successful load, and while the last
    //! load (a branch change) failed. The loading flag is the form's.
    QCoro::Task<core::RestResult> updateCustomer();

    //! Where the record and the branch's lists come from (branch id, user id): the server
    //! unless a test puts its own here.
    using LoadSource =
        std::function<QCoro::Task<core::RestResult>(std::optional<QString>, QString)>;
    LoadSource loadSource;

private:
    //! Writes the stored record's values into the inputs (the first successful load only).
    void applyRecord(const QJsonObject &record);
    //! The stored custom-field values, except under the keys whose input was kept.
    void applyCustomFieldValues(const QJsonObject &stored, const QSet<QString> &kept);

    core::LatestRequest m_loads;
    quint64 m_branchChanges = 0;
};

//! Whole 24-hour days from `createdAt` to `now`, for the name lock (15 or more locks it).
int wholeDaysBetween(const QDateTime &createdAt, const QDateTime &now);

} // namespace musteri
