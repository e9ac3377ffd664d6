/*
 * Configures the shared staff branch panel for dietitians by giving it the role's keys and the
 * server call that adds or removes a branch. The short constructor delegates to the long one,
 * where a caller can supply its own branches and calls.
 */
#include "module/diyetisyen/view/page/diyetisyen_role_fix.h"

#include "module/diyetisyen/api/diyetisyen_api.h"

namespace diyetisyen {

namespace {

// Shared by the role description and isAssigned, so the panel and the static check read the same
// field of the record.
const QString kDrAssignments = QStringLiteral("diyetisyenSubeler");

brinvale::StaffBranchPanel::Role drRole()
{
    return {.flagKey = QStringLiteral("isDietician"),
            .assignmentsKey = kDrAssignments,
            .namePrefix = QStringLiteral("diyetisyen"),
            .changeWhat = "dietitian branch change"};
}

// The ids are taken by value and the api object is a local, so all of them live in the coroutine
// frame until the reply arrives.
QCoro::Task<core::RestResult> drServerAssign(QString userId, QString branchId, bool add)
{
    DiyetisyenApi api;
    if (add)
        co_return co_await api.diyetisyenSubeEkle(std::move(userId), std::move(branchId));
    co_return co_await api.diyetisyenSubeSil(std::move(userId), std::move(branchId));
}

} // namespace

DiyetisyenRoleFix::DiyetisyenRoleFix(core::ServerRecord staffUser, QWidget *parent)
    : DiyetisyenRoleFix(std::move(staffUser), windowBranches(), {}, {}, parent)
{}

// An empty assign call is replaced by drServerAssign, while an empty reload call is handed on as
// it is.
DiyetisyenRoleFix::DiyetisyenRoleFix(core::ServerRecord staffUser,
                                     QList<core::ServerRecord> branches, AssignCall assign,
                                     ReloadCall reload, QWidget *parent)
    : brinvale::StaffBranchPanel(drRole(), std::move(staffUser), std::move(branches),
                                 assign ? std::move(assign) : AssignCall(&drServerAssign),
                                 std::move(reload), parent)
{}

bool DiyetisyenRoleFix::isAssigned(const core::ServerRecord &staffUser, const QString &branchId)
{
    return StaffBranchPanel::isAssigned(staffUser, kDrAssignments, branchId);
}

} // namespace diyetisyen
