#pragma once

#include "core/module/app_module.h"

namespace usersearch {

//! The member search of the shell's app bar: on large screens a framed box with "kullanici_ara"
//! and a search icon, elsewhere the icon alone. Choosing a member opens that member's profile,
//! titled with the member's name on wider screens and "profil_sayfasi" on narrow ones.
QWidget *createAppBarSearch(core::Context context);

} // namespace usersearch
