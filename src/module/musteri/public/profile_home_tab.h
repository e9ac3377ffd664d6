#pragma once

// The member profile's home tab as the program installs it: the profile-home page factory
// (ModulePageManager::getUserProfileHomePage) returns it for the member's record.

#include "core/model/server_record.h"

class QWidget;

namespace musteri {

//! `UserProfileHomeTab` for the member's server record; it loads the member's summary at once.
QWidget *createUserProfileHomeTab(const core::ServerRecord &member);

} // namespace musteri
