#pragma once

// Every test program (add_app_test) links private_home.cpp: before `main` runs,
// HOME and the XDG data, config, cache and state folders point into a temporary folder of the
// program's own, removed when the program ends. Preferences, saved logins, keys, caches and
// downloads of a test therefore never land in the home folder of whoever runs the tests.

#include <QString>

namespace testsupport {

//! The program's temporary home folder.
QString privateHome();
//! HOME as it was when the program started (the real one under ctest).
QString homeBeforePrivateHome();

} // namespace testsupport
