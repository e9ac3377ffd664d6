#pragma once

#include <QString>
#include <optional>

namespace report {

//! Where spreadsheet exports are saved: the seam between the report and the platform's folders.
class DownloadsFolder
{
public:
    virtual ~DownloadsFolder() = default;
    //! The folder's path, or none when the platform has no downloads folder.
    virtual std::optional<QString> path() const = 0;
};

//! The platform's downloads folder (QStandardPaths::DownloadLocation).
class StandardDownloadsFolder final : public DownloadsFolder
{
public:
    std::optional<QString> path() const override;
};

//! A folder given by path; none when the path is empty.
class FixedDownloadsFolder final : public DownloadsFolder
{
public:
    explicit FixedDownloadsFolder(QString path)
        : m_path(std::move(path))
    {}
    std::optional<QString> path() const override;

private:
    QString m_path;
};

} // namespace report
