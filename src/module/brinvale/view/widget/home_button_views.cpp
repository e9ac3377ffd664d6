/*
 * Draws the shortcut button grid and its edit list. A pager builds one view per button and shows
 * them either as pages of nine on a strip that slides behind a viewport, or, during a search, as
 * one scrolling list of rows. Every change of the buttons goes through a rebuild: old views are
 * retired, the views up to the current page are made, and the other pages' views follow later, so
 * code that needs all of them must have them added first. Clicks leave as signals that carry the
 * button's code. The edit list makes one tile per button, and a tile's drag handle drives a drag
 * in three steps: begin, move, end. The list itself reorders nothing; it reports the old index and
 * the drop slot to its owner.
 */
#include "module/brinvale/view/widget/home_button_views.h"

#include "core/i18n/lang.h"
#include "template/icon/material_icon.h"
#include "widget/layout/rebuild.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace brinvale {

namespace {

// Has to equal the gap that rowWidths() counts with, or a full row no longer fills its width. At
// width 318 the narrow buttons are (318 - 18) / 4 = 75 and the wide one is 156, and 156 + 75 + 75
// + 2 * 6 = 318.
constexpr int kButtonGap = 6;
constexpr int kPageGap = 10;
// Must stay a multiple of kRowSize: addViews() takes a button's place in its row from its place on
// the page, so each page has to begin with a fresh row.
constexpr int kPageSize = 9;
constexpr int kRowSize = 3;
constexpr int kSearchRowHeight = 72;
constexpr int kLabelMaxSize = 14;
constexpr int kLabelMinSize = 7;
constexpr int kButtonPadding = 8;
constexpr int kDotStrip = 16;

void paintButtonGlyph(QPainter &p, const QRectF &box, const QString &glyph, const QColor &color,
                      int size)
{
    widget::style::paintIcon(p, box, widget::IconData{tmpl::MaterialIcon::codePoint(glyph)}, color,
                             size);
}

// `text` broken into lines of at most `width` pixels at `font`.
QStringList wrapLabel(const QString &text, const QFont &font, qreal width)
{
    // The layout only finds the break points; nothing is drawn with it. A word wider than the line
    // is broken inside, so each line keeps to the width even for one long word.
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the next createLine(), because it decides where this line
        // ends and the next one starts.
        line.setLineWidth(width);
        // A line keeps the space it was broken at; trimming it off keeps the centred text from
        // sitting off centre.
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

} // namespace

// --- one button ---------------------------------------------------------------------------

HomeGridButtonView::HomeGridButtonView(const HomeGridButton &button, bool wide, QWidget *parent)
    : QAbstractButton(parent)
    , m_button(button)
    , m_wide(wide)
{
    // The painting takes its text from m_button, not from text(). The tooltip holds the full
    // label, also where measureLabel() had to elide it.
    setCursor(Qt::PointingHandCursor);
    setText(button.label);
    setToolTip(button.label);
    setAccessibleName(button.label);
}

QColor HomeGridButtonView::background() const
{
    // The scheme is read on each call, so a changed scheme shows with the next paint and nothing
    // has to be reset.
    return buttonBackground(m_button, m_wide, widget::style::scheme());
}

QColor HomeGridButtonView::foreground() const
{
    return buttonForeground(m_button);
}

int HomeGridButtonView::iconSize() const
{
    // The icon takes 35% of the height within 16 to 28 pixels: a button 60 high gets 21, one 100
    // high gets 35 cut to 28. measureLabel() and paintEvent() both subtract or add this size, so
    // they have to use the same function.
    return std::clamp(int(std::lround(0.35 * height())), 16, 28);
}

int HomeGridButtonView::labelFontSize() const
{
    return fitLabel().size;
}

QStringList HomeGridButtonView::labelLines() const
{
    return fitLabel().lines;
}

// Keeps the last measurement and repeats it only when the key differs. The font at the largest
// size stands for the interface font at all sizes. The label is not part of the key, since
// m_button is set in the constructor and not changed by these methods; code that changes the label
// later must also reset m_fit.
HomeGridButtonView::LabelFit HomeGridButtonView::fitLabel() const
{
    // Every paint asks (a hover paints the button again), and the answer wraps the label at up
    // to eight sizes; it changes only with the button's size or the interface font.
    const QString font = widget::style::font(kLabelMaxSize, 500).key();
    if (!m_fit || m_fitSize != size() || m_fitFont != font) {
        m_fit = measureLabel();
        m_fitSize = size();
        m_fitFont = font;
    }
    return *m_fit;
}

HomeGridButtonView::LabelFit HomeGridButtonView::measureLabel() const
{
    // What the label may use: the width without the padding on both sides, and the height without
    // padding, icon and the 4% gap. A button 100 high leaves 100 - 16 - 28 - 4 = 52 pixels for the
    // lines. The lower bound of 1 keeps a widget that has no size yet from giving a negative
    // width.
    const qreal width = std::max(1, this->width() - 2 * kButtonPadding);
    const qreal height = std::max<qreal>(1, this->height() - 2 * kButtonPadding - iconSize() -
                                                0.04 * this->height());
    LabelFit fit;
    // Goes from the largest size down and takes the first at which the label needs at most two
    // lines and these fit the height. When none does, fit still holds the result of the smallest
    // size, which the code after the loop works on.
    for (int size = kLabelMaxSize; size >= kLabelMinSize; --size) {
        const QFont font = widget::style::font(size, 500);
        const QFontMetricsF metrics(font);
        fit.size = size;
        fit.lineHeight = int(std::ceil(metrics.height()));
        fit.lines = wrapLabel(m_button.label, font, width);
        if (fit.lines.size() <= 2 && fit.lines.size() * metrics.height() <= height)
            return fit;
    }
    // Even the smallest size does not fit: two lines, the second elided.
    const QFont font = widget::style::font(kLabelMinSize, 500);
    if (fit.lines.size() > 2) {
        // The lines were trimmed when they were wrapped, so they are joined with a space again
        // before the elision. A label of four lines keeps its first, and lines two to four become
        // one elided line.
        const QString rest = QStringList(fit.lines.mid(1)).join(u' ');
        fit.lines = {fit.lines.first(),
                     QFontMetrics(font).elidedText(rest, Qt::ElideRight, int(width))};
    }
    return fit;
}

void HomeGridButtonView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    QColor fill = background();
    // Hover and press add up: a button held down under the pointer is first lightened, then
    // darkened.
    if (underMouse())
        fill = fill.lighter(108);
    if (isDown())
        fill = fill.darker(110);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, 12, 12);

    const QColor ink = foreground();
    const LabelFit fit = fitLabel();
    const int icon = iconSize();
    const qreal gap = 0.04 * height();
    // Icon, gap and lines are centred as one block. At height 100 with an icon of 28, a gap of 4
    // and two lines of 15, the block is 62 high and starts at y = 19.
    const qreal blockHeight = icon + gap + fit.lines.size() * fit.lineHeight;
    qreal y = (height() - blockHeight) / 2;
    paintButtonGlyph(p, QRectF((width() - icon) / 2.0, y, icon, icon),
                     m_button.displayIcon().glyphName(), ink, icon);
    y += icon + gap;
    p.setFont(widget::style::font(fit.size, 500));
    p.setPen(ink);
    for (const QString &line : fit.lines) {
        p.drawText(QRectF(kButtonPadding, y, width() - 2 * kButtonPadding, fit.lineHeight),
                   Qt::AlignHCenter | Qt::AlignVCenter, line);
        y += fit.lineHeight;
    }
}

void HomeGridButtonView::enterEvent(QEnterEvent *event)
{
    // paintEvent() picks the fill by underMouse(), so entering and leaving both have to ask for a
    // repaint.
    update();
    QAbstractButton::enterEvent(event);
}

void HomeGridButtonView::leaveEvent(QEvent *event)
{
    update();
    QAbstractButton::leaveEvent(event);
}

// --- the normal view ----------------------------------------------------------------------

HomeButtonPager::HomeButtonPager(QWidget *parent)
    : QWidget(parent)
{
    // Without focus the widget would get no key events, and keyPressEvent() could not turn the
    // pages.
    setFocusPolicy(Qt::StrongFocus);
    m_viewport = new QWidget(this);
    // The strip is a child of the viewport, which clips it: only the part of the strip that lies
    // inside the viewport is seen.
    m_strip = new QWidget(m_viewport);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // placeViews() gives m_rows its size by hand, so the scroll area must not resize it.
    m_scroll->setWidgetResizable(false);
    // Made without a parent, as setWidget() hands it over to the scroll area.
    m_rows = new QWidget;
    m_scroll->setWidget(m_rows);
    m_scroll->hide();
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(250);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_offset = value.toReal();
        placeStrip();
    });
}

void HomeButtonPager::setButtons(const HomeGridButtons &buttons, bool searching)
{
    m_buttons = buttons;
    m_searching = searching;
    rebuild();
}

int HomeButtonPager::pageCount() const
{
    if (m_searching)
        return m_buttons.isEmpty() ? 0 : 1;
    // Rounds up: 9 buttons make one page, 10 make two, and an empty list makes none, so callers
    // must allow for a count of 0.
    return int((m_buttons.size() + kPageSize - 1) / kPageSize);
}

int HomeButtonPager::indicatorHeight() const
{
    // Zero when there is nothing to choose between. Layout, painting and the dots' mouse handling
    // all ask here, so the strip's space is reserved exactly when dots are drawn.
    return !m_searching && pageCount() > 1 ? kDotStrip : 0;
}

// Accepts any page number and clamps it, which is why the key and wheel handlers simply pass
// m_page + 1 or m_page - 1.
void HomeButtonPager::setCurrentPage(int page, bool animated)
{
    // The target page may have no views yet, and they have to exist before the strip moves there.
    if (page != m_page)
        addRemainingViews();
    // The inner max() keeps the upper bound at 0 for an empty list; std::clamp must not be given
    // an upper bound below the lower one.
    page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    m_page = page;
    const qreal target = page * (width() + kPageGap);
    // A running turn would go on writing m_offset, so it stops before the new target is used.
    m_animation->stop();
    if (animated && isVisible()) {
        // Starts from where the strip stands now, not from the old page's position, so a turn that
        // interrupts another one goes on without a jump.
        m_animation->setStartValue(m_offset);
        m_animation->setEndValue(target);
        m_animation->start();
    } else {
        m_offset = target;
        placeStrip();
    }
    update();
}

void HomeButtonPager::rebuild()
{
    widget::retireWidgets(m_views);
    // addViews() continues at m_views.size(), so the list has to be empty for the new views to
    // start at button 0.
    m_views.clear();
    m_viewport->setVisible(!m_searching);
    m_scroll->setVisible(m_searching);
    // Keeps the page when buttons change, unless it no longer exists. A search counts as one page,
    // so starting one from page 2 sets the page to 0, and the pages begin there again afterwards.
    if (m_page >= pageCount())
        m_page = std::max(0, pageCount() - 1);
    // The search rows scroll as one list; the pages show one at a time, and the views of the
    // others follow after the first paint or as soon as another page is asked for.
    addViews(m_searching ? int(m_buttons.size())
                         : std::min<int>((m_page + 1) * kPageSize, int(m_buttons.size())));
    relayout();
    setCurrentPage(m_page, false);
}

// Makes the views from the first missing one up to `count`, without placing them. `count` has to
// end at a page's end or at the list's end: placeViews() counts a row's buttons by the views that
// exist, and must reach the same row length as the wide choice made here.
void HomeButtonPager::addViews(int count)
{
    QWidget *host = m_searching ? m_rows : m_strip;
    const int perGroup = m_searching ? kRowSize : kPageSize;
    for (int i = int(m_views.size()); i < count; ++i) {
        const int inGroup = i % perGroup;
        const int row = m_searching ? i / kRowSize : inGroup / kRowSize;
        const int inRow = inGroup % kRowSize;
        // How many buttons this row holds decides which one is wide.
        const int rowStart = i - inRow;
        // The end of the page or, in a search, of the whole list. With 11 buttons, button 9 opens
        // page 1: its row starts at 9, the group ends at 11, the row holds 2, and as row 0 is
        // wide-first, button 9 is the wide one.
        const int groupEnd =
            m_searching ? int(m_buttons.size())
                        : std::min<int>((i / perGroup + 1) * perGroup, int(m_buttons.size()));
        const int rowCount = std::min(kRowSize, groupEnd - rowStart);
        const bool wideFirst = rowIsWideFirst(row);
        const bool wide = wideFirst ? inRow == 0 : inRow == rowCount - 1;
        auto *view = new HomeGridButtonView(m_buttons.at(i), wide, host);
        // The lambda holds its own copy of the code, so it does not depend on m_buttons staying as
        // it is.
        const QString code = m_buttons.at(i).code;
        connect(view, &QAbstractButton::clicked, this, [this, code] { emit buttonTapped(code); });
        view->show();
        m_views.append(view);
    }
}

void HomeButtonPager::addRemainingViews()
{
    // Starting at the old size lets the loop below also link the last old view to the first new
    // one. When no view is missing the call does nothing, so it may be made repeatedly.
    const qsizetype first = m_views.size();
    if (first == m_buttons.size())
        return;
    addViews(int(m_buttons.size()));
    // Tab goes from button to button in order, as if every page had been made at once.
    for (qsizetype i = std::max<qsizetype>(first, 1); i < m_views.size(); ++i)
        QWidget::setTabOrder(m_views.at(i - 1), m_views.at(i));
    // Only the new views move: a page turn under way keeps its place.
    placeViews();
}

QList<HomeGridButtonView *> HomeButtonPager::buttonViews()
{
    addRemainingViews();
    return m_views;
}

void HomeButtonPager::relayout()
{
    placeViews();
    if (!m_searching) {
        // Puts the strip straight at the current page for the present width, which ends any
        // position in between.
        m_offset = m_page * (width() + kPageGap);
        placeStrip();
    }
}

void HomeButtonPager::placeViews()
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal width = this->width();
    if (m_searching) {
        m_scroll->setGeometry(rect());
        const qreal rowWidth = m_scroll->viewport()->width();
        const int rows = int((m_views.size() + kRowSize - 1) / kRowSize);
        // With no rows the formula gives -6, hence the lower bound of 0. Seven results make 3
        // rows: 3 * 72 + 2 * 6 = 228 pixels.
        m_rows->resize(int(rowWidth),
                       std::max(0, rows * kSearchRowHeight + (rows - 1) * kButtonGap));
        for (int row = 0; row < rows; ++row) {
            const int first = row * kRowSize;
            const int count = std::min<int>(kRowSize, int(m_views.size()) - first);
            const QList<qreal> widths = rowWidths(rowWidth, count, rowIsWideFirst(row));
            qreal x = 0;
            for (int k = 0; k < count; ++k) {
                // x runs in reading order and is mirrored for right-to-left. In a wide-first row
                // 318 wide, the widths 156, 75, 75 start at 0, 162, 243 from the left, or mirrored
                // at 162, 81, 0.
                const qreal left = rtl ? rowWidth - x - widths.at(k) : x;
                m_views.at(first + k)->setGeometry(QRectF(left,
                                                          row * (kSearchRowHeight + kButtonGap),
                                                          widths.at(k), kSearchRowHeight)
                                                       .toRect());
                x += widths.at(k) + kButtonGap;
            }
        }
        return;
    }
    const qreal height = this->height() - indicatorHeight();
    m_viewport->setGeometry(0, 0, int(width), int(height));
    const qreal buttonHeight = pageButtonHeight(height);
    const int pages = pageCount();
    m_strip->resize(int(std::max(0, pages) * (width + kPageGap)), int(height));
    for (int page = 0; page < pages; ++page) {
        const qreal pageLeft = page * (width + kPageGap);
        const int first = page * kPageSize;
        // Zero or negative for a page whose views are not made yet, and the row loop then does not
        // run. With 9 views of 20 buttons, page 2 gives 9 - 18 = -9.
        const int onPage = std::min<int>(kPageSize, int(m_views.size()) - first);
        for (int row = 0; row * kRowSize < onPage; ++row) {
            const int rowFirst = first + row * kRowSize;
            const int count = std::min(kRowSize, onPage - row * kRowSize);
            const QList<qreal> widths = rowWidths(width, count, rowIsWideFirst(row));
            qreal x = 0;
            for (int k = 0; k < count; ++k) {
                const qreal left = rtl ? width - x - widths.at(k) : x;
                m_views.at(rowFirst + k)
                    ->setGeometry(QRectF(pageLeft + left, row * (buttonHeight + kButtonGap),
                                         widths.at(k), buttonHeight)
                                      .toRect());
                x += widths.at(k) + kButtonGap;
            }
        }
    }
}

void HomeButtonPager::placeStrip()
{
    m_strip->move(-int(std::lround(m_offset)), 0);
}

QRectF HomeButtonPager::dotRect(int page) const
{
    const qreal size = 8;
    const qreal step = 16;
    // The row of dots is centred. At width 300 with 3 pages it is 2 * 16 + 8 = 40 wide, so the
    // dots start at 130, 146 and 162; right-to-left puts page 0 at 300 - 130 - 8 = 162.
    const qreal total = (pageCount() - 1) * step + size;
    qreal left = (width() - total) / 2 + page * step;
    if (layoutDirection() == Qt::RightToLeft)
        left = width() - left - size;
    return QRectF(left, height() - kDotStrip + (kDotStrip - size) / 2, size, size);
}

void HomeButtonPager::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The animation's end value was worked out from the old width. It is dropped, and relayout()
    // places the strip at m_page for the new one: page 1 moves from offset 310 to 410 when the
    // width goes from 300 to 400.
    m_animation->stop();
    relayout();
}

void HomeButtonPager::wheelEvent(QWheelEvent *event)
{
    if (m_searching) {
        QWidget::wheelEvent(event);
        return;
    }
    const QPoint delta = event->angleDelta();
    // Takes the axis with the larger movement, so a sideways gesture turns pages as well; a tie
    // goes to the vertical one.
    const int amount = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    // Steps that arrive during a turn are dropped, so one spin of the wheel does not run through
    // several pages. They are still accepted below and do not reach the parent.
    if (amount != 0 && m_animation->state() != QAbstractAnimation::Running)
        setCurrentPage(m_page + (amount < 0 ? 1 : -1));
    event->accept();
}

void HomeButtonPager::keyPressEvent(QKeyEvent *event)
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    switch (event->key()) {
    case Qt::Key_Right:
        // The arrows follow the dots: right-to-left, page 0 has the rightmost dot, so the right
        // arrow goes back a page.
        setCurrentPage(m_page + (rtl ? -1 : 1));
        return;
    case Qt::Key_Left:
        setCurrentPage(m_page + (rtl ? 1 : -1));
        return;
    case Qt::Key_PageDown:
        setCurrentPage(m_page + 1);
        return;
    case Qt::Key_PageUp:
        setCurrentPage(m_page - 1);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void HomeButtonPager::paintEvent(QPaintEvent *)
{
    // The zero timer makes the other pages' views once control is back in the event loop, not
    // inside the paint. Several paints may each queue a call; those after the first find no view
    // missing and return.
    if (m_views.size() < m_buttons.size())
        QTimer::singleShot(0, this, &HomeButtonPager::addRemainingViews);
    if (indicatorHeight() == 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const widget::SchemeColors scheme = widget::style::scheme();
    p.setPen(Qt::NoPen);
    for (int page = 0; page < pageCount(); ++page) {
        // m_page already names the target while the strip is still sliding, so the dot changes at
        // the start of a turn.
        p.setBrush(page == m_page ? scheme.primary
                                  : widget::style::withOpacity(scheme.onSurface, 0.25));
        p.drawEllipse(dotRect(page));
    }
}

void HomeButtonPager::mouseReleaseEvent(QMouseEvent *event)
{
    for (int page = 0; page < pageCount() && indicatorHeight() > 0; ++page) {
        // Four extra pixels on each side turn the 8-pixel dot into a 16-pixel target. As the dots
        // are 16 apart, neighbouring targets touch without overlapping.
        if (dotRect(page).adjusted(-4, -4, 4, 4).contains(event->position())) {
            setCurrentPage(page);
            return;
        }
    }
    QWidget::mouseReleaseEvent(event);
}

// --- the edit list ------------------------------------------------------------------------

namespace {

QToolButton *tileIconButton(const QString &glyph, const QColor &color, const QString &tooltip,
                            QWidget *parent)
{
    auto *button = new QToolButton(parent);
    // The colour is fixed when the icon is made; another colour needs a new button, which
    // setButtons() makes with the tiles.
    button->setIcon(tmpl::MaterialIcon::icon(glyph, color, 22));
    button->setIconSize(QSize(22, 22));
    button->setToolTip(tooltip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

//! The round badge of a tile: the button's colour with its icon.
class TileBadge : public QWidget
{
public:
    TileBadge(const HomeGridButton &button, QWidget *parent)
        : QWidget(parent)
        , m_button(button)
    {
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const widget::SchemeColors scheme = widget::style::scheme();
        // A narrow button's default colour: the primary one.
        p.setPen(Qt::NoPen);
        p.setBrush(buttonBackground(m_button, false, scheme));
        p.drawEllipse(QRectF(rect()));
        paintButtonGlyph(p, QRectF(rect()), m_button.displayIcon().glyphName(),
                         buttonForeground(m_button), 22);
    }

private:
    // An own copy, since the paint happens long after the constructor's reference may be gone.
    HomeGridButton m_button;
};

//! The drag handle: pressing it starts a drag of its tile in the list.
class DragHandle : public QToolButton
{
public:
    // `index` is the tile's place when the list was built, so a handle is valid only until the
    // next setButtons().
    DragHandle(HomeButtonEditList *list, int index, QWidget *parent)
        : QToolButton(parent)
        , m_list(list)
        , m_index(index)
    {
        setIcon(
            tmpl::MaterialIcon::icon(QStringLiteral("drag_handle"), QColor(0x75, 0x75, 0x75), 22));
        setIconSize(QSize(22, 22));
        setAutoRaise(true);
        setCursor(Qt::OpenHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return QToolButton::mousePressEvent(event);
        setCursor(Qt::ClosedHandCursor);
        // The base class does not see a left press, so the handle never goes down and emits no
        // click. The press makes Qt send the following moves and the release here too, even when
        // the pointer leaves the handle.
        m_list->beginDrag(m_index);
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // The event's own position is relative to the handle, while dragTo() expects list
        // coordinates, hence the way through the global position. Without a drag under way
        // dragTo() returns at once.
        m_list->dragTo(m_list->mapFromGlobal(event->globalPosition().toPoint()));
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        setCursor(Qt::OpenHandCursor);
        // Brings the drop slot up to the point of release before endDrag() reports it.
        m_list->dragTo(m_list->mapFromGlobal(event->globalPosition().toPoint()));
        m_list->endDrag();
        event->accept();
    }

private:
    HomeButtonEditList *m_list;
    int m_index;
};

} // namespace

HomeButtonEditList::HomeButtonEditList(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_scroll);
}

void HomeButtonEditList::setButtons(const HomeGridButtons &buttons, bool reorderable)
{
    m_reorderable = reorderable;
    // A drag under way ends without a signal, since its index and slot refer to tiles that are
    // about to go.
    m_dragIndex = -1;
    // Cleared before setWidget() deletes the old tiles, so the list holds no pointer to a deleted
    // one.
    m_tiles.clear();
    // Read before the content is exchanged, because the new widget changes the bar's range and may
    // move its value.
    const int scrollTop = m_scroll->verticalScrollBar()->value();
    m_host = new QWidget;
    m_column = new QVBoxLayout(m_host);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(4);
    for (int i = 0; i < buttons.size(); ++i) {
        QWidget *tile = makeTile(buttons.at(i), i);
        m_column->addWidget(tile);
        m_tiles.append(tile);
    }
    // Takes up the spare height, so that a few tiles stay together at the top.
    m_column->addStretch(1);
    // Not part of the column layout: dragTo() places it by hand, so showing it does not push the
    // tiles apart.
    m_dropLine = new QWidget(m_host);
    m_dropLine->setFixedHeight(3);
    m_dropLine->setStyleSheet(QStringLiteral("background:%1;border-radius:1px;")
                                  .arg(widget::style::scheme().primary.name()));
    m_dropLine->hide();
    m_scroll->setWidget(m_host); // deletes the previous tiles
    m_host->adjustSize();
    widget::restoreScroll(m_scroll->verticalScrollBar(), scrollTop);
}

QWidget *HomeButtonEditList::makeTile(const HomeGridButton &button, int index)
{
    const widget::SchemeColors scheme = widget::style::scheme();
    auto *tile = new QWidget(m_host);
    tile->setObjectName(QStringLiteral("editTile"));
    tile->setAccessibleName(button.code);
    tile->setAttribute(Qt::WA_StyledBackground);
    // The selector by object name keeps the border to the tile itself; its labels and buttons do
    // not inherit it. beginDrag() adds its rule under the same name.
    tile->setStyleSheet(
        QStringLiteral("#editTile{border-bottom:1px solid %1;}")
            .arg(widget::style::withOpacity(scheme.outline, 0.2).name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(8, 6, 4, 6);
    row->setSpacing(10);
    row->addWidget(new TileBadge(button, tile));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *title = new QLabel(button.label, tile);
    title->setFont(widget::style::font(14, 500));
    auto *subtitle = new QLabel(button.code, tile);
    subtitle->setFont(widget::style::font(11));
    subtitle->setStyleSheet(QStringLiteral("color:#8a8a8a;"));
    texts->addWidget(title);
    texts->addWidget(subtitle);
    // Sized to their text beside the badge, whichever way the window reads.
    row->addLayout(texts);
    row->addStretch(1);

    const QColor ink = scheme.onSurface.isValid() ? scheme.onSurface : QColor(Qt::black);
    const QString code = button.code;
    QToolButton *icon = tileIconButton(QStringLiteral("insert_emoticon"), ink,
                                       core::Lang::txt(QStringLiteral("ikon_sec")), tile);
    // This name, like those of the other tile controls, is the `role` by which control() finds the
    // button.
    icon->setObjectName(QStringLiteral("icon"));
    connect(icon, &QToolButton::clicked, this, [this, code] { emit iconRequested(code); });
    QToolButton *color = tileIconButton(QStringLiteral("palette"), ink,
                                        core::Lang::txt(QStringLiteral("renk_sec")), tile);
    color->setObjectName(QStringLiteral("color"));
    connect(color, &QToolButton::clicked, this, [this, code] { emit colorRequested(code); });
    QToolButton *visibility =
        button.isVisible
            ? tileIconButton(QStringLiteral("visibility"), QColor(0x2e, 0x7d, 0x32),
                             core::Lang::txt(QStringLiteral("gizle")), tile)
            : tileIconButton(QStringLiteral("visibility_off"), QColor(0x9e, 0x9e, 0x9e),
                             core::Lang::txt(QStringLiteral("goster")), tile);
    visibility->setObjectName(QStringLiteral("visibility"));
    connect(visibility, &QToolButton::clicked, this,
            [this, code] { emit visibilityToggled(code); });
    row->addWidget(icon);
    row->addWidget(color);
    row->addWidget(visibility);
    // Without a handle no drag can start from the tile, and control() gives null for "drag".
    if (m_reorderable) {
        auto *handle = new DragHandle(this, index, tile);
        handle->setObjectName(QStringLiteral("drag"));
        row->addWidget(handle);
    }
    return tile;
}

QAbstractButton *HomeButtonEditList::control(int index, const QString &role) const
{
    // value() gives null for an index out of range, where at() would assert.
    QWidget *tile = m_tiles.value(index);
    return tile ? tile->findChild<QAbstractButton *>(role) : nullptr;
}

// Counts the tiles whose middle lies above `y`, which gives a slot from 0 to the number of tiles.
// With tiles 52 high and 4 apart the middles are at 25, 81 and 137, so y = 90 gives slot 2,
// between the second and third tile. The tiles are mapped to the list's coordinates, so the scroll
// position is taken into account.
int HomeButtonEditList::slotAt(int y) const
{
    int slot = 0;
    for (QWidget *tile : m_tiles) {
        const QRect box(tile->mapTo(this, QPoint(0, 0)), tile->size());
        if (y > box.center().y())
            ++slot;
    }
    return slot;
}

void HomeButtonEditList::beginDrag(int index)
{
    if (!m_reorderable || index < 0 || index >= m_tiles.size())
        return;
    m_dragIndex = index;
    m_dropSlot = index;
    QWidget *tile = m_tiles.at(index);
    // Appended, not replaced, so the tile keeps its border line. The tint stays until setButtons()
    // makes new tiles.
    tile->setStyleSheet(tile->styleSheet() +
                        QStringLiteral("#editTile{background:%1;}")
                            .arg(widget::style::withOpacity(widget::style::scheme().primary, 0.12)
                                     .name(QColor::HexArgb)));
}

void HomeButtonEditList::dragTo(const QPoint &position)
{
    if (m_dragIndex < 0)
        return;
    m_dropSlot = slotAt(position.y());
    // Scroll when the pointer nears an edge of the list.
    QScrollBar *bar = m_scroll->verticalScrollBar();
    // Scrolls 12 pixels per call, so it goes on only while the pointer moves; the bar itself stops
    // at its ends.
    if (position.y() < 24)
        bar->setValue(bar->value() - 12);
    else if (position.y() > height() - 24)
        bar->setValue(bar->value() + 12);
    // In coordinates of m_host, as the line is its child. The line goes 2 pixels above the tile at
    // the slot, inside the 4-pixel spacing, or just below the last tile for the end slot. Above
    // the first tile this gives -2, which is raised to 0.
    int lineY = 0;
    if (m_dropSlot < m_tiles.size())
        lineY = m_tiles.at(m_dropSlot)->geometry().top() - 2;
    else if (!m_tiles.isEmpty())
        lineY = m_tiles.last()->geometry().bottom() + 1;
    m_dropLine->setGeometry(0, std::max(0, lineY), m_host->width(), 3);
    m_dropLine->show();
    m_dropLine->raise();
}

void HomeButtonEditList::endDrag()
{
    if (m_dragIndex < 0)
        return;
    // Both values are copied and the drag is closed before the signal goes out, so a receiver that
    // calls back into the list finds no drag under way. The signal is also sent when the slot
    // equals the old index.
    const int from = m_dragIndex;
    const int to = m_dropSlot;
    m_dragIndex = -1;
    m_dropLine->hide();
    // The owner rebuilds the list in answer, handle included: it connects queued.
    emit reorderRequested(from, to);
}

} // namespace brinvale
