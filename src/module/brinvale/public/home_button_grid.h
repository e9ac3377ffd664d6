#pragma once

// The home button grid for the main module's home page, and the "user" client whose
// `setOldHomePage` switches between the classic and the standard home page. The grid's plain
// functions (default list, merge of a stored arrangement, stored form) come with it.

#include "module/brinvale/api/user_api.h"
#include "module/brinvale/view/widget/home_button_grid.h"
#include "module/brinvale/view/widget/home_button_model.h"
