/*
 * Restarts the start-up sequence with no current account and the update check marked as done.
 */
#include "shell/simple_pages.h"

#include "core/app_context.h"
#include "shell/app_root.h"

namespace shell {

void switchAccount()
{
    auto &c = core::AppContext::instance();
    c.currentAccount.reset();
    c.updateChecked = true;
    restartAtAppStart();
}

} // namespace shell
