#pragma once

// The staff permission tab, for the program and for tools outside the module (the benchmark):
// the factory the member profile and the web-view pages call, and the editor with its state.

#include "module/brinvale/notifier/profile_yetki_notifier.h"
#include "module/brinvale/view/profile/role_widget.h"
#include "module/brinvale/view/profile/user_yetki_tab.h"
