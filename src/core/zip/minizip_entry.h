#pragma once

// minizip lives in a library of its own that the program loads when a zip archive is first read
// (core::pluginTable), so that a start maps none of it. Its header declares the types only;
// zip_reader.cpp, its only user, calls it through this table.

#include <minizip/unzip.h>

namespace core {

inline constexpr char kZipLibrary[] = "zip";

//! The functions of minizip that zip_reader.cpp calls, under their own names.
struct MinizipEntry
{
    decltype(&::unzOpen2_64) unzOpen2_64;
    decltype(&::unzClose) unzClose;
    decltype(&::unzGetGlobalInfo64) unzGetGlobalInfo64;
    decltype(&::unzGoToFirstFile) unzGoToFirstFile;
    decltype(&::unzGoToNextFile) unzGoToNextFile;
    decltype(&::unzGetCurrentFileInfo64) unzGetCurrentFileInfo64;
    decltype(&::unzOpenCurrentFile) unzOpenCurrentFile;
    decltype(&::unzReadCurrentFile) unzReadCurrentFile;
    decltype(&::unzCloseCurrentFile) unzCloseCurrentFile;
};

} // namespace core
