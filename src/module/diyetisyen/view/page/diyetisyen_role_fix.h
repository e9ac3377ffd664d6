#pragma once

// `DiyetisyenRoleFix`: under the dietitian staff role of the permission editor, the branches a
// dietitian serves ("diyetisyenSubeler"), through the base module's staff branch panel.

#include "module/brinvale/public/staff_branch_panel.h"

namespace diyetisyen {

class DiyetisyenRoleFix final : public brinvale::StaffBranchPanel
{
    Q_OBJECT
public:
    //! The branches of the window's branch state, assigned through `DiyetisyenApi`.
    explicit DiyetisyenRoleFix(core::ServerRecord staffUser, QWidget *parent = nullptr);
    DiyetisyenRoleFix(core::ServerRecord staffUser, QList<core::ServerRecord> branches,
                      AssignCall assign, ReloadCall reload, QWidget *parent = nullptr);

    //! Whether the record holds an assignment to `branchId`.
    static bool isAssigned(const core::ServerRecord &staffUser, const QString &branchId);
};

} // namespace diyetisyen
