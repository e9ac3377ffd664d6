/*
 * Fits the general `StaffBranchPanel` to the trainer role: `arRole` names the record fields the
 * panel works with, and `arServerAssign` is the server call used unless the caller supplies
 * another.
 */
#include "module/antreman/view/setting/antrenor_role_fix.h"

#include "module/antreman/api/antreman_api.h"

namespace antreman {

namespace {

// Shared by the panel's role and `isAssigned`, so both look at the same field.
const QString kArAssignments = QStringLiteral("antrenorSubeler");

brinvale::StaffBranchPanel::Role arRole()
{
    return {.flagKey = QStringLiteral("isCoach"),
            .assignmentsKey = kArAssignments,
            .namePrefix = QStringLiteral("antrenor"),
            .changeWhat = "trainer branch change"};
}

// Awaiting here, inside the coroutine, keeps the local `api` alive until the reply arrives.
QCoro::Task<core::RestResult> arServerAssign(QString userId, QString branchId, bool add)
{
    AntrenorApi api;
    if (add)
        co_return co_await api.antrenorSubeEkle(std::move(userId), std::move(branchId));
    co_return co_await api.antrenorSubeSil(std::move(userId), std::move(branchId));
}

} // namespace

AntrenorRoleFix::AntrenorRoleFix(core::ServerRecord staffUser, QWidget *parent)
    : AntrenorRoleFix(std::move(staffUser), windowBranches(), {}, {}, parent)
{}

// An empty `assign` selects the server call; `reload` is passed on even when empty.
AntrenorRoleFix::AntrenorRoleFix(core::ServerRecord staffUser, QList<core::ServerRecord> branches,
                                 AssignCall assign, ReloadCall reload, QWidget *parent)
    : brinvale::StaffBranchPanel(arRole(), std::move(staffUser), std::move(branches),
                                 assign ? std::move(assign) : AssignCall(&arServerAssign),
                                 std::move(reload), parent)
{}

bool AntrenorRoleFix::isAssigned(const core::ServerRecord &staffUser, const QString &branchId)
{
    return StaffBranchPanel::isAssigned(staffUser, kArAssignments, branchId);
}

} // namespace antreman
