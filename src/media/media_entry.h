#pragma once

// The players and previews of stored files (video, PDF, the file tile that opens them) bring the
// multimedia and PDF libraries with them. The program does not link them: the pages call the
// functions below, which load the media library when one is first needed
// (core::pluginTable), so a start maps none of it. Tests link the library and use its classes.

#include "core/app/plugin_library.h"

#include <QByteArray>
#include <QLabel>
#include <QString>
#include <optional>

namespace media {

//! The library's name for core::pluginTable.
inline constexpr char kMediaLibrary[] = "media";

//! The entry points of the media library.
struct MediaEntry
{
    //! A `VideoPlayerWidget`.
    QWidget *(*videoPlayer)(const QString &url, bool showControls, bool autoPlay, QWidget *parent);
    //! A `FileView`.
    QWidget *(*fileView)(const QString &url, std::optional<int> width, std::optional<int> height,
                         QWidget *parent);
    //! A `PdfPageList` over the PDF document `pdf`.
    QWidget *(*pdfPages)(const QByteArray &pdf, QWidget *parent);
    //! A `PdfViewPage` of the PDF at the address `url`.
    QWidget *(*pdfViewPage)(const QString &url, QWidget *parent);
};

namespace detail {

inline QWidget *mediaUnavailable(QWidget *parent)
{
    QString reason;
    core::pluginEntry(kMediaLibrary, &reason);
    auto *label = new QLabel(QStringLiteral("This file cannot be shown: ") + reason, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace detail

//! A video player of `url` (see VideoPlayerWidget).
inline QWidget *createVideoPlayer(const QString &url, bool showControls, bool autoPlay,
                                  QWidget *parent = nullptr)
{
    const auto *entry = core::pluginTable<MediaEntry>(kMediaLibrary);
    return entry ? entry->videoPlayer(url, showControls, autoPlay, parent)
                 : detail::mediaUnavailable(parent);
}

//! A preview tile of the stored file at `url` (see FileView).
inline QWidget *createFileView(const QString &url, std::optional<int> width = {},
                               std::optional<int> height = {}, QWidget *parent = nullptr)
{
    const auto *entry = core::pluginTable<MediaEntry>(kMediaLibrary);
    return entry ? entry->fileView(url, width, height, parent) : detail::mediaUnavailable(parent);
}

//! The pages of the PDF document `pdf` in a scrolling list (see PdfPageList).
inline QWidget *createPdfPages(const QByteArray &pdf, QWidget *parent = nullptr)
{
    const auto *entry = core::pluginTable<MediaEntry>(kMediaLibrary);
    return entry ? entry->pdfPages(pdf, parent) : detail::mediaUnavailable(parent);
}

//! The PDF page of the document at the absolute address `url` (see PdfViewPage).
inline QWidget *createPdfViewPage(const QString &url, QWidget *parent = nullptr)
{
    const auto *entry = core::pluginTable<MediaEntry>(kMediaLibrary);
    return entry ? entry->pdfViewPage(url, parent) : detail::mediaUnavailable(parent);
}

} // namespace media
