/*
 * Paints scroll bars from kept pixmaps and fits scroll areas out with them. paintEvent describes
 * the bar's present state, looks for a drawing kept for an equal state, and has the style draw
 * only when there is none. The press and release handlers keep a flag that sends painting to the
 * base class instead. useCachedScrollBars replaces an area's bars while thinScrollBars styles the
 * ones present at that moment, so an area that gets both must have its bars replaced first.
 */
#include "widget/display/cached_scroll_bar.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace widget {

CachedScrollBar::CachedScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{}

namespace {
// Enough for a bar that a page's busy bar shortens and lengthens again, and one more state.
constexpr qsizetype kKeptDrawings = 3;
} // namespace

bool CachedScrollBar::sameDrawing(const Drawing &drawing, const QStyleOptionSlider &option,
                                  qreal ratio) const
{
    // The colour group is compared beside the palette's key because a window losing activation can
    // change the group while the key stays the same. The style is compared by address only.
    const QStyleOptionSlider &drawn = drawing.option;
    return drawing.style == style() && drawing.ratio == ratio && drawn.rect == option.rect &&
           drawn.state == option.state && drawn.direction == option.direction &&
           drawn.palette.cacheKey() == option.palette.cacheKey() &&
           drawn.palette.currentColorGroup() == option.palette.currentColorGroup() &&
           drawn.orientation == option.orientation && drawn.minimum == option.minimum &&
           drawn.maximum == option.maximum && drawn.sliderPosition == option.sliderPosition &&
           drawn.sliderValue == option.sliderValue && drawn.singleStep == option.singleStep &&
           drawn.pageStep == option.pageStep && drawn.upsideDown == option.upsideDown &&
           drawn.subControls == option.subControls &&
           drawn.activeSubControls == option.activeSubControls;
}

void CachedScrollBar::paintEvent(QPaintEvent *event)
{
    // Hovered or pressed parts are drawn from the bar's own state, which only it can read.
    if (m_pressed || isSliderDown() || underMouse()) {
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Set before the lookup because sameDrawing compares both fields, and the drawing below uses
    // the same option.
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    const qreal ratio = devicePixelRatioF();
    qsizetype found = -1;
    for (qsizetype index = 0; index < m_drawings.size() && found < 0; ++index) {
        if (sameDrawing(m_drawings.at(index), option, ratio))
            found = index;
    }
    if (found < 0) {
        // The pixmap is sized in device pixels: a 12 by 300 bar at ratio 1.5 needs 18 by 450.
        // Setting the ratio on it afterwards lets the style go on drawing in the widget's own
        // coordinates.
        Drawing drawing{option, ratio, style(), QPixmap((QSizeF(size()) * ratio).toSize())};
        drawing.pixmap.setDevicePixelRatio(ratio);
        drawing.pixmap.fill(Qt::transparent);
        {
            QPainter painter(&drawing.pixmap);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        }
        // New and reused drawings both go to the front, so the one unused for longest drops off
        // the end. States A, B, A, C, D leave D, C, A, and B has to be drawn again.
        m_drawings.prepend(std::move(drawing));
        if (m_drawings.size() > kKeptDrawings)
            m_drawings.removeLast();
        found = 0;
    } else if (found > 0) {
        m_drawings.move(found, 0);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_drawings.constFirst().pixmap);
}

void CachedScrollBar::mousePressEvent(QMouseEvent *event)
{
    // Set before the base handler so that a repaint during it already takes the plain path; the
    // release handler clears it only after the base has finished.
    m_pressed = true;
    QScrollBar::mousePressEvent(event);
}

void CachedScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    QScrollBar::mouseReleaseEvent(event);
    m_pressed = false;
    update();
}

void useCachedScrollBars(QAbstractScrollArea *area)
{
    const Qt::ScrollBarPolicy horizontal = area->horizontalScrollBarPolicy();
    const Qt::ScrollBarPolicy vertical = area->verticalScrollBarPolicy();
    auto *across = new CachedScrollBar(Qt::Horizontal, area);
    auto *down = new CachedScrollBar(Qt::Vertical, area);
    // The area takes ownership of the new bar, carries the old one's slider properties over to it
    // and deletes the old one, so pointers to the former bars must not be used after this.
    area->setHorizontalScrollBar(across);
    area->setVerticalScrollBar(down);
    area->setHorizontalScrollBarPolicy(horizontal);
    area->setVerticalScrollBarPolicy(vertical);
    // The scroll area links a bar it is given; an item view links its own bars only once, when
    // it is made, so the new ones are linked to its (protected) handlers here.
    if (qobject_cast<QAbstractItemView *>(area)) {
        // Connected by name because the protected slots cannot be named as member pointers from
        // here. A wrong name or signature would compile and only give a warning at run time.
        QObject::connect(down, SIGNAL(actionTriggered(int)), area,
                         SLOT(verticalScrollbarAction(int)));
        QObject::connect(across, SIGNAL(actionTriggered(int)), area,
                         SLOT(horizontalScrollbarAction(int)));
        QObject::connect(down, SIGNAL(valueChanged(int)), area,
                         SLOT(verticalScrollbarValueChanged(int)));
        QObject::connect(across, SIGNAL(valueChanged(int)), area,
                         SLOT(horizontalScrollbarValueChanged(int)));
    }
}

void thinScrollBars(QAbstractScrollArea *area, int thickness)
{
    const QString look =
        QStringLiteral("QScrollBar:horizontal{height:%1px;background:transparent;margin:0;}"
                       "QScrollBar:vertical{width:%1px;background:transparent;margin:0;}"
                       "QScrollBar::handle{background:rgba(128,128,128,140);border-radius:%2px;"
                       "min-width:24px;min-height:24px;}"
                       "QScrollBar::add-line,QScrollBar::sub-line{width:0;height:0;}"
                       "QScrollBar::add-page,QScrollBar::sub-page{background:none;}")
            .arg(thickness)
            .arg(thickness / 2);
    area->horizontalScrollBar()->setStyleSheet(look);
    area->verticalScrollBar()->setStyleSheet(look);
}

} // namespace widget
