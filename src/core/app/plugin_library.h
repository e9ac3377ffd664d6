#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcPluginLibrary)

namespace core {

//! The parts of the program that bring large libraries with them (the web engine, the PDF
//! reader, video and the camera) live in libraries of their own that the program loads when a
//! page first needs one, so a start maps none of them. Each such library exports one function,
//! `stravon_<name>_entry`, that returns its table of entry points.
//!
//! Returns the table of library `name` (the file `libstravon_<name>.so` in the program's
//! library folder), loading it on the first call; later calls return the same table. Null when
//! the library cannot be loaded or has no entry: `errorString` (when given) then says why, and
//! the reason is logged once.
const void *pluginEntry(const char *name, QString *errorString = nullptr);

//! `pluginEntry` as the entry table's type.
template <typename Table> const Table *pluginTable(const char *name, QString *errorString = nullptr)
{
    return static_cast<const Table *>(pluginEntry(name, errorString));
}

//! The folders searched for the libraries, in order: the folder "lib" beside the program's own
//! folder, then the build tree's library folder.
QStringList pluginFolders();

} // namespace core
