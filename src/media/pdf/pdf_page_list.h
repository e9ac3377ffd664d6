#pragma once

#include "core/async/latest_request.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QTimer>
#include <memory>

class QPdfDocument;

namespace media {

//! The pages of a PDF document one below the other in a scrolling list, each as wide as the
//! list allows (at most `kMaxPageWidth`) in its own proportions. Only the pages in view are
//! rasterised, one at a time on a worker thread, so a long document shows its first page as
//! quickly as a short one and the interface never waits for a page.
class PdfPageList final : public QAbstractScrollArea
{
    Q_OBJECT
public:
    //! The widest a page is drawn, in logical pixels.
    static constexpr int kMaxPageWidth = 900;
    //! Space around and between the pages.
    static constexpr int kGap = 16;

    explicit PdfPageList(QWidget *parent = nullptr);
    ~PdfPageList() override;

    //! Shows the pages of a loaded document; null shows none.
    void setDocument(std::shared_ptr<QPdfDocument> document);
    int pageCount() const { return int(m_pages.size()); }
    //! Where page `page` lies in the viewport's coordinates.
    QRect pageRect(int page) const;
    //! True once page `page` was drawn from its rasterised image at its current size.
    bool isShown(int page) const;

signals:
    //! The first time a page of the current document was drawn with its content.
    void firstPageShown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Page
    {
        QSizeF pointSize;
        QSize size; //!< drawn size in logical pixels
        int top = 0;
    };
    struct Rendered
    {
        QImage image;
        QSize size; //!< the drawn size it was made for
        bool shown = false;
    };

    void relayout();
    //! The pages that intersect the viewport, first to last (empty when none).
    std::pair<int, int> visibleRange() const;
    void renderNext();
    //! Takes a page rasterised on the worker; dropped when the document changed meanwhile.
    void takeRendered(quint64 generation, int page, QSize size, QImage image);
    void dropFarPages(int first, int last);

    std::shared_ptr<QPdfDocument> m_document;
    QList<Page> m_pages;
    int m_contentHeight = 0;
    int m_layoutWidth = -1;
    QHash<int, Rendered> m_rendered;
    QTimer m_renderTimer;
    bool m_firstShown = false;
    bool m_rendering = false;        //!< a page is being rasterised on the worker
    core::LatestRequest m_documents; //!< late images of an earlier document are dropped
};

} // namespace media
