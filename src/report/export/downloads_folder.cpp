/*
 * Finds the folder for exports, from the platform or from a given path, and turns an empty path
 * into none so that callers test one thing.
 */
#include "report/export/downloads_folder.h"

#include <QStandardPaths>

namespace report {

std::optional<QString> StandardDownloadsFolder::path() const
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

std::optional<QString> FixedDownloadsFolder::path() const
{
    if (m_path.isEmpty())
        return std::nullopt;
    return m_path;
}

} // namespace report
