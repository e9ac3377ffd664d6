/*
 * Sets up the shared staff branch panel for sales representatives by giving it the role's field
 * names and a call that adds or removes one branch on the server.
 */
#include "module/crm/view/profile/portfoy/temsilci_role_fix.h"

#include "module/crm/api/crm_api.h"

namespace crm {

namespace {

brinvale::StaffBranchPanel::Role trRole()
{
    return {.flagKey = QStringLiteral("isTemsilci"),
            .assignmentsKey = QStringLiteral("temsilciSubeler"),
            .namePrefix = QStringLiteral("temsilci"),
            .changeWhat = "representative branch change"};
}

// Takes its strings by value because they must live in the coroutine frame across the request; the
// local api lives there too.
QCoro::Task<core::RestResult> trServerAssign(QString userId, QString branchId, bool add)
{
    CrmTemsilciApi api;
    if (add)
        co_return co_await api.temsilciSubeTanimla(std::move(branchId), std::move(userId));
    co_return co_await api.temsilciSubeIptal(std::move(branchId), std::move(userId));
}

} // namespace

TemsilciRoleFix::TemsilciRoleFix(core::ServerRecord staffUser, QWidget *parent)
    : TemsilciRoleFix(std::move(staffUser), windowBranches(), {}, {}, parent)
{}

// An empty assign falls back to the server call, which is how the shorter constructor gets it. An
// empty reload is handed on as it is.
TemsilciRoleFix::TemsilciRoleFix(core::ServerRecord staffUser, QList<core::ServerRecord> branches,
                                 AssignCall assign, ReloadCall reload, QWidget *parent)
    : brinvale::StaffBranchPanel(trRole(), std::move(staffUser), std::move(branches),
                                 assign ? std::move(assign) : AssignCall(&trServerAssign),
                                 std::move(reload), parent)
{}

} // namespace crm
