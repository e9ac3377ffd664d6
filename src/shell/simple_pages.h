#pragma once

// The start-up pages between sign-in and the shell, and the account switch.
#include "shell/admin_validate.h"
#include "shell/first_start_page.h"
#include "shell/sistem_duyuru_page.h"

namespace shell {

//! Clears the signed-in account and starts again at the saved-logins page.
void switchAccount();

} // namespace shell
