/*
 * Offers the media widgets through one constant table of functions, so that a program can find
 * them by a single exported name without linking their classes.
 */
#include "media/media_entry.h"

#include "media/file/file_view.h"
#include "media/pdf/pdf_page_list.h"
#include "media/pdf/pdf_view_page.h"
#include "media/video/video_player_widget.h"

#include <QBuffer>
#include <QPdfDocument>
#include <memory>

namespace {

// The initialisers must keep the field order of MediaEntry, and the lambdas must capture nothing,
// or they would not convert to plain function pointers.
const media::MediaEntry kEntry{
    .videoPlayer = [](const QString &url, bool showControls, bool autoPlay, QWidget *parent)
        -> QWidget * { return new media::VideoPlayerWidget(url, showControls, autoPlay, parent); },
    .fileView = [](const QString &url, std::optional<int> width, std::optional<int> height,
                   QWidget *parent) -> QWidget * {
        return new media::FileView(url, width, height, parent);
    },
    .pdfPages = [](const QByteArray &pdf, QWidget *parent) -> QWidget * {
        auto *pages = new media::PdfPageList(parent);
        auto document = std::make_shared<QPdfDocument>();
        // The document reads its bytes from the buffer for as long as it lives.
        auto *buffer = new QBuffer(document.get());
        buffer->setData(pdf);
        buffer->open(QIODevice::ReadOnly);
        document->load(buffer);
        // The list takes over the document; the buffer is its child and goes with it.
        pages->setDocument(std::move(document));
        return pages;
    },
    .pdfViewPage = [](const QString &url, QWidget *parent) -> QWidget * {
        return new media::PdfViewPage(url, parent);
    },
};

} // namespace

// C linkage keeps the exported name unmangled.
extern "C" Q_DECL_EXPORT const void *stravon_media_entry()
{
    return &kEntry;
}
