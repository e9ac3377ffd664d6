#pragma once

// The signature verifier of the platform the program is built for: one implementation file
// per platform (update_platform_win.cpp, update_platform_other.cpp).

#include "shell/update/update_platform.h"

namespace shell::update::detail {

//! True where the platform can check code signatures.
bool hasSignatureVerifier();
//! The signature of `filePath`; not valid where there is no verifier.
CodeSignature readSignature(const QString &filePath);

} // namespace shell::update::detail
