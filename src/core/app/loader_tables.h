#pragma once

#include <cstddef>

namespace core {

//! Gives back the memory of the relocation tables of the program and of every library loaded so
//! far. The loader reads each table once, while it binds the libraries at start, and its pages
//! would then stay resident for the program's life (3 to 4 MiB: the program's own table is
//! 1.5 MiB, Qt Widgets' 0.6). They are unchanged pages of read-only file mappings, so dropping
//! them loses nothing: the kernel reads a page back from its file should it be read again.
//! Tables in writable memory, or in an object whose code the loader wrote to, are left alone.
//! Returns the bytes given back; 0 where the platform has no such tables.
std::size_t releaseRelocationTables();

} // namespace core
