/*
 * Draws a navigation button by hand: a surface, an icon cell or a thick side bar, a label cell and
 * an optional trailing glyph. colors() resolves the palette for the variant at each paint, taking
 * custom colours first and the scheme's colours where none is set. The text is a child label,
 * which placeLabel() fits between the painted parts, so the rectangles used there and in
 * paintEvent must agree. A left click released inside the button calls the callback with the label
 * text. The three public classes choose the variant, and the secondary one can hold a child widget
 * in place of the icon and text.
 */
#include "widget/button/page_nav_button.h"

#include "widget/display/shrink_label.h"
#include "widget/style/style.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVBoxLayout>

namespace widget {

namespace {
constexpr int kIconCell = 45;
constexpr int kGlyph = 19;

QColor orElse(const QColor &value, const QColor &fallback)
{
    return value.isValid() ? value : fallback;
}
} // namespace

PageNavButtonBase::PageNavButtonBase(Variant variant, const QString &label, IconData icon,
                                     IconData trailing, OnTab onTab, bool boldLabel,
                                     QWidget *parent)
    : QWidget(parent)
    , m_variant(variant)
    , m_text(label)
    , m_icon(icon)
    , m_trailing(trailing)
    , m_onTab(std::move(onTab))
{
    m_label = new ShrinkLabel(label, this);
    m_label->setFontSizeRange(5, 14);
    m_label->setMaxLines(2);
    m_label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    m_label->setWeight(boldLabel && hasIconCell() ? 700 : 400);
    // The label lies over most of the button; without this, presses on the text would go to the
    // label first.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(45);
    if (m_onTab)
        setCursor(Qt::PointingHandCursor);
    // The label keeps its own copy of the colour, so a theme change has to push it again; the
    // painted parts pick theirs up in paintEvent.
    style::followTheme(this, [this] {
        m_label->setColor(colors().label);
        update();
    });
    m_label->setColor(colors().label);
}

QSize PageNavButtonBase::sizeHint() const
{
    return {200, 49};
}

// `surface` keeps the custom background before any fallback, because its validity also decides the
// shadow. For Active with no custom colours the surface is the scheme's secondary, the label cell
// its primary, and the button is raised. With navButtonActiveBackground set, both take that colour
// and the shadow goes. `iconCell` has no fallback: left invalid, it tells paintEvent to let the
// surface show through.
PageNavButtonBase::Colors PageNavButtonBase::colors() const
{
    const SchemeColors s = style::scheme();
    const KitCustomColors c = style::customColors();
    Colors out;
    QColor surface;
    switch (m_variant) {
    case Variant::Plain:
        surface = c.navButtonBackground;
        out.surface = orElse(surface, s.primary);
        out.iconCell = c.navButtonIconBackground;
        out.frame = orElse(c.navButtonIconBackground, s.secondary);
        out.glyph = orElse(c.navButtonIcon, s.onSecondary);
        out.label = orElse(c.navButtonText, orElse(s.onPrimaryContainer, s.onPrimary));
        out.labelCellTop = orElse(c.navButtonBackground, s.primaryContainerOrPrimary());
        out.labelCellBottom = out.labelCellTop;
        break;
    case Variant::Active:
        surface = c.navButtonActiveBackground;
        out.surface = orElse(surface, s.secondary);
        out.iconCell = c.navButtonActiveIconBackground;
        out.frame = orElse(c.navButtonActiveIconBackground, s.primary);
        out.glyph = orElse(c.navButtonActiveIcon, s.onSecondary);
        out.label = orElse(c.navButtonActiveText, s.onSecondary);
        out.labelCellTop = orElse(c.navButtonActiveBackground, s.primary);
        out.labelCellBottom = style::withOpacity(out.labelCellTop, 0.95);
        break;
    case Variant::Secondary:
        surface = c.navButtonSecondaryBackground;
        out.surface = orElse(surface, s.secondary);
        out.iconCell = c.navButtonSecondaryIconBackground;
        out.frame = orElse(c.navButtonSecondaryIconBackground, s.primary);
        out.glyph = orElse(c.navButtonSecondaryIcon, s.onSecondary);
        out.label = orElse(c.navButtonText, s.onSecondary);
        out.labelCellTop = orElse(c.navButtonSecondaryBackground, s.primary);
        out.labelCellBottom = style::withOpacity(out.labelCellTop, 0.95);
        break;
    }
    out.raised = !surface.isValid();
    return out;
}

QRect PageNavButtonBase::iconCellRect() const
{
    if (!hasIconCell())
        return {};
    // Mirrors the cell in right-to-left layouts: in a button 200 wide it covers x 0 to 44, or 155
    // to 199 when mirrored.
    return QStyle::visualRect(layoutDirection(), rect(), QRect(0, 0, kIconCell, height()));
}

QRect PageNavButtonBase::labelCellRect() const
{
    // Leaves room for the 6-wide bar, which is not mirrored, so neither is this rectangle.
    if (!hasIconCell())
        return rect().adjusted(6, 0, 0, 0);
    return QStyle::visualRect(layoutDirection(), rect(),
                              QRect(kIconCell, 0, width() - kIconCell, height()));
}

// Example, left to right, 200 by 49 with both glyphs: the label cell starts at 45 and is 155 wide.
// Taking 13 from the left and 8 + 19 + 4 = 31 from the right leaves a label 111 wide, from x 58 up
// to 169. The 9 above and below leave it 31 high.
void PageNavButtonBase::placeLabel()
{
    QRect cell = labelCellRect();
    QMargins inner;
    if (hasIconCell()) {
        // 5-wide gap, then the label with 8 of padding; a trailing glyph takes 19 + 4 at the end.
        const int end = 8 + (m_trailing.isNull() ? 0 : kGlyph + 4);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        inner = QMargins(rtl ? end : 13, 9, rtl ? 13 : end, 9);
    } else {
        inner = QMargins(5, 5, 5, 5);
    }
    m_label->setGeometry(cell.marginsRemoved(inner));
}

void PageNavButtonBase::resizeEvent(QResizeEvent *event)
{
    placeLabel();
    QWidget::resizeEvent(event);
}

void PageNavButtonBase::changeEvent(QEvent *event)
{
    // A change of direction moves the cells without resizing the button, so resizeEvent would not
    // place the label again.
    if (event->type() == QEvent::LayoutDirectionChange)
        placeLabel();
    QWidget::changeEvent(event);
}

void PageNavButtonBase::paintEvent(QPaintEvent *)
{
    const Colors c = colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer = rect();
    if (c.raised)
        style::paintShadow(p, outer, 2, style::withOpacity(style::scheme().shadowOrBlack(), 0.35),
                           2, 5);
    QPainterPath surface;
    surface.addRoundedRect(outer, 2, 2);
    p.fillPath(surface, c.surface);
    if (m_surfaceOnly)
        return;
    // Fills the whole rounded shape, not just the icon cell; the label cell painted next covers
    // the rest.
    if (c.iconCell.isValid())
        p.fillPath(surface, c.iconCell);

    const QRectF cell = labelCellRect();
    if (m_variant == Variant::Plain) {
        p.fillRect(cell, c.labelCellTop);
    } else {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The gradient runs from the leading top corner to the trailing bottom corner, so it is
        // mirrored along with the cells.
        QLinearGradient g(rtl ? cell.topRight() : cell.topLeft(),
                          rtl ? cell.bottomLeft() : cell.bottomRight());
        g.setColorAt(0, c.labelCellTop);
        g.setColorAt(1, c.labelCellBottom);
        p.fillRect(cell, g);
    }

    if (hasIconCell()) {
        style::paintIcon(p, QRectF(iconCellRect()).adjusted(2, 2, -2, -2), m_icon, c.glyph, kGlyph);
        // Top, right and bottom sides of the label cell; they keep their side in both directions.
        p.setPen(QPen(c.frame, 1));
        // A pen 1 wide is centred on its line; the half-pixel inset puts the stroke on whole
        // pixels inside the cell instead of spreading it over two.
        const QRectF b = cell.adjusted(0.5, 0.5, -0.5, -0.5);
        p.drawLine(b.topLeft(), b.topRight());
        p.drawLine(b.topRight(), b.bottomRight());
        p.drawLine(b.bottomLeft(), b.bottomRight());
    } else {
        // The thick bar stays on the left in both directions.
        p.fillRect(QRectF(0, 0, 6, height()), c.frame);
    }
    if (!m_trailing.isNull()) {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Must match the space placeLabel() reserves. At 200 by 49, left to right, x is 200 - 4 -
        // 19 = 177 and y is 24.5 - 9.5 = 15, which leaves 8 between label and glyph.
        const QRectF t(rtl ? cell.left() + 4 : cell.right() - 4 - kGlyph,
                       cell.center().y() - kGlyph / 2.0, kGlyph, kGlyph);
        style::paintIcon(p, t, m_trailing, c.label, kGlyph);
    }
    if (m_pressed)
        p.fillPath(surface, style::withOpacity(c.label, 0.1));
}

void PageNavButtonBase::mousePressEvent(QMouseEvent *event)
{
    // Without a callback the base class ignores the event, so it passes on to the parent widget.
    if (!m_onTab)
        return QWidget::mousePressEvent(event);
    m_pressed = event->button() == Qt::LeftButton;
    update();
}

void PageNavButtonBase::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_onTab)
        return QWidget::mouseReleaseEvent(event);
    // Cleared before the position is tested, so dragging off the button and letting go removes the
    // tint without calling the callback.
    m_pressed = false;
    update();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        m_onTab(false, m_text);
}

SPageNavButton::SPageNavButton(const QString &label, IconData icon, OnTab onTab,
                               IconData trailingIcon, QWidget *parent)
    : PageNavButtonBase(Variant::Plain, label, icon, trailingIcon, std::move(onTab), false, parent)
{}

SPageNavButtonActive::SPageNavButtonActive(const QString &label, IconData icon, OnTab onTab,
                                           IconData trailingIcon, QWidget *parent)
    : PageNavButtonBase(Variant::Active, label, icon, trailingIcon, std::move(onTab), false, parent)
{}

// With a child the callback is dropped, so the button itself shows no hand cursor and handles no
// clicks. Adding the child to the layout makes this button its parent, which then deletes it.
SPageNavButtonSecondary::SPageNavButtonSecondary(Options options, QWidget *parent)
    : PageNavButtonBase(Variant::Secondary, options.label, options.icon, {},
                        options.child ? OnTab() : std::move(options.onTab), options.boldLabel,
                        parent)
    , m_child(options.child)
{
    if (m_child) {
        label()->hide();
        // Makes paintEvent stop after the shadow and the surface, leaving no cells or glyphs
        // behind the child.
        m_surfaceOnly = true;
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_child);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
}

} // namespace widget
