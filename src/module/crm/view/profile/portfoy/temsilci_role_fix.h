#pragma once

// `TemsilciRoleFix`: under the sales representative role ("isTemsilci") of the permission
// editor, the branches the representative serves ("temsilciSubeler"), through the base
// module's staff branch panel: each tick is sent at once, a refusal is told, then the staff user
// is read again.

#include "module/brinvale/public/staff_branch_panel.h"

namespace crm {

class TemsilciRoleFix final : public brinvale::StaffBranchPanel
{
    Q_OBJECT
public:
    //! The branches of the window's branch state, assigned through `CrmTemsilciApi`.
    explicit TemsilciRoleFix(core::ServerRecord staffUser, QWidget *parent = nullptr);
    TemsilciRoleFix(core::ServerRecord staffUser, QList<core::ServerRecord> branches,
                    AssignCall assign, ReloadCall reload, QWidget *parent = nullptr);
};

} // namespace crm
