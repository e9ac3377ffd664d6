/*
 * Lays the pages of a PDF out in one column and paints them from images made on a worker thread.
 * Painting drives the work: paintEvent draws what m_rendered holds and starts m_renderTimer when a
 * page in view lacks an image of its current size. renderNext then hands one such page to the
 * thread pool, and takeRendered stores the result, repaints and starts the timer again until
 * nothing in view is missing. setDocument invalidates m_documents, so an image still under way for
 * the previous document is discarded on arrival.
 */
#include "media/pdf/pdf_page_list.h"

#include "widget/style/style.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QScrollBar>
#include <QThreadPool>
#include <algorithm>
#include <cmath>

namespace media {

namespace {

// Pages whose size cannot be read are laid out as A4.
const QSizeF kFallbackPointSize(595.28, 841.89);
// Rasterised pages kept beyond the ones in view, for scrolling back and forth.
constexpr int kKeptAround = 3;

} // namespace

PdfPageList::PdfPageList(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(40);
    m_renderTimer.setSingleShot(true);
    // Several paint events that ask for images before the timer fires lead to a single renderNext
    // call, outside of painting.
    m_renderTimer.setInterval(0);
    connect(&m_renderTimer, &QTimer::timeout, this, &PdfPageList::renderNext);
    widget::style::followTheme(this, [this] { viewport()->update(); });
}

PdfPageList::~PdfPageList() = default;

void PdfPageList::setDocument(std::shared_ptr<QPdfDocument> document)
{
    m_renderTimer.stop();
    m_rendered.clear();
    m_documents.invalidate();
    // A worker may still be busy with the old document. Clearing the flag lets the new one start
    // at once; takeRendered must therefore reject an old image before it touches the flag.
    m_rendering = false;
    m_pages.clear();
    m_firstShown = false;
    m_document = std::move(document);
    if (m_document) {
        const int count = m_document->pageCount();
        m_pages.reserve(count);
        for (int page = 0; page < count; ++page) {
            QSizeF size = m_document->pagePointSize(page);
            // Written as a negation so that NaN falls back too, not just zero or negative sizes;
            // relayout divides by the width.
            if (!(size.width() > 0 && size.height() > 0))
                size = kFallbackPointSize;
            m_pages.append(Page{size, {}, 0});
        }
    }
    m_layoutWidth = -1;
    relayout();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

// All pages share one scale, set by the widest. In a viewport 1000 wide, 968 is available and the
// cap makes it 900: a page 842 points wide is drawn 900 wide, and a 595 x 842 page in the same
// document becomes 900 * 595 / 842 = 636 wide and 900 high.
void PdfPageList::relayout()
{
    const int width = viewport()->width();
    const int available = std::max(1, width - 2 * kGap);
    const int widest = std::min(available, kMaxPageWidth);
    qreal widestPoints = 1;
    for (const Page &page : std::as_const(m_pages))
        widestPoints = std::max(widestPoints, page.pointSize.width());

    int top = kGap;
    for (Page &page : m_pages) {
        const int pageWidth =
            std::max(1, int(std::lround(widest * page.pointSize.width() / widestPoints)));
        const int pageHeight = std::max(
            1, int(std::lround(pageWidth * page.pointSize.height() / page.pointSize.width())));
        page.size = QSize(pageWidth, pageHeight);
        page.top = top;
        top += pageHeight + kGap;
    }
    m_contentHeight = m_pages.isEmpty() ? 0 : top;
    m_layoutWidth = width;
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, std::max(0, m_contentHeight - viewport()->height()));
}

QRect PdfPageList::pageRect(int page) const
{
    if (page < 0 || page >= m_pages.size())
        return {};
    const Page &entry = m_pages.at(page);
    const int x = (viewport()->width() - entry.size.width()) / 2;
    return QRect(QPoint(x, entry.top - verticalScrollBar()->value()), entry.size);
}

bool PdfPageList::isShown(int page) const
{
    const auto found = m_rendered.constFind(page);
    return found != m_rendered.constEnd() && found->shown && page < m_pages.size() &&
           found->size == m_pages.at(page).size;
}

// The binary search relies on lower edges growing with the index. With pages 900 high at 16, 932
// and 1848, in a view 600 high scrolled to 500, page 0 ends at 916, past 500, and page 1 starts
// before 1100, so the range is 0 to 1.
std::pair<int, int> PdfPageList::visibleRange() const
{
    if (m_pages.isEmpty())
        return {0, -1};
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    // The first page whose lower edge is below the top of the view.
    const auto first = std::partition_point(m_pages.cbegin(), m_pages.cend(), [top](const Page &p) {
        return p.top + p.size.height() < top;
    });
    int firstIndex = int(first - m_pages.cbegin());
    int lastIndex = firstIndex;
    while (lastIndex + 1 < m_pages.size() && m_pages.at(lastIndex + 1).top < bottom)
        ++lastIndex;
    if (firstIndex >= m_pages.size())
        firstIndex = lastIndex = int(m_pages.size()) - 1;
    return {firstIndex, lastIndex};
}

void PdfPageList::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const bool dark = widget::style::isDarkMode();
    painter.fillRect(event->rect(), dark ? QColor(0x30, 0x30, 0x30) : QColor(0xdc, 0xdc, 0xdc));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    const auto [first, last] = visibleRange();
    bool missing = false;
    for (int page = first; page <= last; ++page) {
        const QRect box = pageRect(page);
        if (!box.intersects(event->rect()))
            continue;
        painter.fillRect(box.translated(0, 2).adjusted(-1, -1, 1, 1), QColor(0, 0, 0, 40));
        painter.fillRect(box, Qt::white);
        const auto found = m_rendered.find(page);
        if (found == m_rendered.end()) {
            missing = true;
            continue;
        }
        if (!found->image.isNull())
            painter.drawImage(QRectF(box), found->image);
        if (found->size != box.size()) {
            // Drawn scaled from an earlier width until it is rasterised again.
            missing = true;
            continue;
        }
        // An image that came out null keeps its entry and leaves the page white: it does not count
        // as shown and is not requested again at this size.
        if (!found->shown && !found->image.isNull()) {
            found->shown = true;
            if (!m_firstShown) {
                m_firstShown = true;
                // Queued, so that receivers run after this paint event is over.
                QMetaObject::invokeMethod(this, &PdfPageList::firstPageShown, Qt::QueuedConnection);
            }
        }
    }
    if (missing && !m_renderTimer.isActive())
        m_renderTimer.start();
}

void PdfPageList::renderNext()
{
    if (!m_document || m_rendering)
        return;
    const auto [first, last] = visibleRange();
    const auto needsImage = [this](int page) {
        const auto found = m_rendered.constFind(page);
        return found == m_rendered.constEnd() || found->size != m_pages.at(page).size;
    };
    int page = first;
    while (page <= last && !needsImage(page))
        ++page;
    if (page > last) {
        dropFarPages(first, last);
        return;
    }
    const QSize size = m_pages.at(page).size;
    const qreal ratio = devicePixelRatioF();
    m_rendering = true;
    // The PDF engine serialises its calls, so the worker may rasterise while this thread asks
    // the same document for sizes. The document travels back with the image: its last owner
    // lets it go on this thread.
    QThreadPool::globalInstance()->start([self = QPointer<PdfPageList>(this), document = m_document,
                                          generation = m_documents.current(), page, size,
                                          ratio]() mutable {
        QImage image = document->render(page, (QSizeF(size) * ratio).toSize());
        image.setDevicePixelRatio(ratio);
        // Posted to the application rather than to the list, so the call is delivered even if the
        // list is gone, and the worker's share of the document is still released on the GUI
        // thread.
        QMetaObject::invokeMethod(
            qApp,
            [self, document = std::move(document), generation, page, size,
             image = std::move(image)]() mutable {
                if (self)
                    self->takeRendered(generation, page, size, std::move(image));
            },
            Qt::QueuedConnection);
    });
}

void PdfPageList::takeRendered(quint64 generation, int page, QSize size, QImage image)
{
    if (!m_documents.isCurrent(generation))
        return;
    m_rendering = false;
    // If the list was resized meanwhile, this size no longer matches the page's; the image is
    // drawn stretched and the next paint asks for a new one.
    m_rendered.insert(page, Rendered{std::move(image), size, false});
    viewport()->update(pageRect(page));
    // The next page in view, if any, on the next turn.
    m_renderTimer.start();
}

// Called once the pages in view all have images. With 5 to 6 in view, pages 2 to 9 keep theirs.
void PdfPageList::dropFarPages(int first, int last)
{
    for (auto it = m_rendered.begin(); it != m_rendered.end();) {
        if (it.key() < first - kKeptAround || it.key() > last + kKeptAround)
            it = m_rendered.erase(it);
        else
            ++it;
    }
}

void PdfPageList::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Keep the same place in the document when the pages change size.
    const qreal fraction =
        m_contentHeight > 0 ? qreal(verticalScrollBar()->value()) / m_contentHeight : 0.0;
    // The fraction has to be taken before this call, which changes m_contentHeight and may clamp
    // the scroll value. Scrolled to 1000 of 4000 it is 0.25, so a new height of 3000 puts the view
    // at 750.
    relayout();
    verticalScrollBar()->setValue(int(std::lround(fraction * m_contentHeight)));
}

void PdfPageList::scrollContentsBy(int dx, int dy)
{
    // Pages take their position from the scroll bar when painted, and the repaint also makes
    // paintEvent request the pages that came into view.
    Q_UNUSED(dx)
    Q_UNUSED(dy)
    viewport()->update();
}

} // namespace media
