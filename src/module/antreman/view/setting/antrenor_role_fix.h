#pragma once

// `AntrenorRoleFix`: under the trainer staff role of the permission editor, the branches a
// trainer works in ("antrenorSubeler"), through the base module's staff branch panel.

#include "module/brinvale/public/staff_branch_panel.h"

namespace antreman {

class AntrenorRoleFix final : public brinvale::StaffBranchPanel
{
    Q_OBJECT
public:
    //! The branches of the window's branch list, assigned through `AntrenorApi`.
    explicit AntrenorRoleFix(core::ServerRecord staffUser, QWidget *parent = nullptr);
    AntrenorRoleFix(core::ServerRecord staffUser, QList<core::ServerRecord> branches,
                    AssignCall assign, ReloadCall reload, QWidget *parent = nullptr);

    static bool isAssigned(const core::ServerRecord &staffUser, const QString &branchId);
};

} // namespace antreman
