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
//! Makes the GL context that the web engine's contexts and the windows showing its pages share,
//! once; called before the web library is loaded, not at start: making a GL context loads the
//! GL driver (about 47 MiB with a software driver).
void shareGlContextsForWebEngine();

} // namespace app
