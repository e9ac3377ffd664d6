#pragma once

// minizip reads and writes archives through these functions, so that an archive can be any
// QIODevice: a file named by a QString (whatever its letters, on every platform) or a buffer.

#include <minizip/ioapi.h>

namespace core {

//! minizip's file functions over a QIODevice. The "path" handed to minizip's open is the device
//! itself; it is opened in the mode minizip asks for unless it is open already, and minizip's
//! close closes it. The device stays the caller's.
zlib_filefunc64_def deviceFileFunctions();

} // namespace core
