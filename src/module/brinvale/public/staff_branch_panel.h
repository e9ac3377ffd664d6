#pragma once

// The branch panel under a staff role of the permission editor, for the modules whose roles
// serve branches (trainers, dietitians).

#include "module/brinvale/view/profile/staff_branch_panel.h"
