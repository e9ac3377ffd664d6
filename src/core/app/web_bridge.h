#pragma once

namespace core {

//! The script channel to a hosting web view; in this client it only announces itself.
void initWebBridge();

} // namespace core
