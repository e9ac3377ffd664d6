#pragma once

// What other modules and the program may know of the branch module: the running window's branch
// state and the rule that narrows the club's branches to those a user may work with.

#include "core/model/server_record.h"

#include <QList>
#include <optional>

namespace widget {
class BranchNotifier;
} // namespace widget

namespace branch {

//! The running window's branch state, owned by the registered branch module; null before a
//! window exists (tests without one) or when no branch module is registered.
widget::BranchNotifier *branchNotifier();

//! The branches the signed-in user may work with and the branch to start with.
struct UserBranches
{
    QList<core::ServerRecord> tesisler;
    std::optional<core::ServerRecord> tesis;
};

//! Narrows the club's branches, in server order: administrators get all; others the branches
//! granted by "branch-ac-" + id, else their home branch when it is listed, else all. When one
//! branch is left it is preset as the current branch; with more none is (all branches).
UserBranches branchesForUser(const QList<core::ServerRecord> &all);

} // namespace branch
