#pragma once

#include "core/module/module_manager.h"

namespace app {

//! Creates the business modules in their fixed order and appends them to the registry.
void appendModules();
//! Records the display order of the member-profile buttons and of the main navigation.
void recordNavigationOrder();
//! The templates, factories, priorities and locales handed to the registry's run.
core::RunOptions runOptions();
//! Hands the core what it cannot reach itself: the shell's pages behind the page factories,
//! the template registration and the device identifier generator.
void installShell();

} // namespace app
