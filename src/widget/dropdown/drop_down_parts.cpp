/*
 * Supplies the text styles, the button and the floating layer that drop-downs are built from. The
 * button and its menu delegate both resolve their style through dropItemTextStyle() and their size
 * through fittedDropFontSize(), so an entry follows the same rules in the closed box and in the
 * open list. DropOverlay is independent of the button: it covers the anchor's window, keeps a
 * panel placed below the anchor as the window resizes, and reports presses outside the panel.
 */
#include "widget/dropdown/drop_down_parts.h"

#include "template/theme/module_template_manager.h"
#include "template/theme/theme_access.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

namespace widget {

namespace {

constexpr int kMaxDropFontSize = 12;
constexpr int kMinDropFontSize = 2;
constexpr int kArrowSize = 24;
constexpr char32_t kArrowDropDown = 0xe5c5;
constexpr qreal kCornerRadius = 6;

// Takes only the size from the theme, rounded to whole pixels; the weight comes from the caller
// and the colour from the current scheme. Until a theme manager is set, themeStyle is ignored and
// fallbackSize is used.
TextStyle fromTheme(const tmpl::TextStyle &themeStyle, int fallbackSize, int weight)
{
    TextStyle out;
    out.size = tmpl::ModuleTemplateManager::isSet() ? qRound(themeStyle.size) : fallbackSize;
    out.weight = weight;
    out.color = style::scheme().textColor();
    return out;
}

TextStyle dropItemTextStyle(const std::optional<TextStyle> &itemStyle)
{
    return itemStyle ? *itemStyle : dropBodyMedium();
}

//! Paints the menu entries with the same shrinking label as the button.
class DropItemDelegate final : public QStyledItemDelegate
{
public:
    // Holds a function rather than a style, so each paint asks for the item style in force at that
    // moment. The const_cast is there because a QObject parent must be non-const.
    DropItemDelegate(const DropDownButton *button, std::function<TextStyle()> itemStyle)
        : QStyledItemDelegate(const_cast<DropDownButton *>(button))
        , m_itemStyle(std::move(itemStyle))
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        if (option.state & QStyle::State_MouseOver)
            painter->fillRect(option.rect, style::withOpacity(style::scheme().primary, 0.1));
        const TextStyle itemStyle = m_itemStyle();
        const QString text = index.data().toString();
        // The text is measured and drawn in the same inset box: a row 120 pixels wide leaves 104
        // for it.
        const QRect box = option.rect.adjusted(8, 0, -8, 0);
        const int size = fittedDropFontSize(text, itemStyle, box.width());
        painter->setFont(style::font(size, itemStyle.weight));
        painter->setPen(itemStyle.color.isValid() ? itemStyle.color : style::scheme().textColor());
        painter->drawText(
            box,
            int(QStyle::visualAlignment(option.direction, Qt::AlignLeading | Qt::AlignVCenter)),
            text);
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {0, 40};
    }

private:
    std::function<TextStyle()> m_itemStyle;
};

} // namespace

TextStyle dropBodySmall()
{
    // The theme is read only when a manager is set; otherwise an empty style is passed and the
    // fallback size of 12 applies.
    return fromTheme(tmpl::ModuleTemplateManager::isSet() ? tmpl::getTextTheme().bodySmall
                                                          : tmpl::TextStyle{},
                     12, 400);
}

TextStyle dropBodyMedium(int weight)
{
    return fromTheme(tmpl::ModuleTemplateManager::isSet() ? tmpl::getTextTheme().bodyMedium
                                                          : tmpl::TextStyle{},
                     14, weight);
}

// Walks down one pixel at a time. A 14-pixel style starts at 12; if 12 and 11 are too wide and 10
// fits, the result is 10. Size 2 is returned without being measured, so at that size the text may
// still be wider than the box.
int fittedDropFontSize(const QString &text, const TextStyle &textStyle, int width)
{
    int size = std::min(textStyle.size, kMaxDropFontSize);
    for (; size > kMinDropFontSize; --size) {
        if (QFontMetrics(style::font(size, textStyle.weight)).horizontalAdvance(text) <= width)
            break;
    }
    // Matters for a style size below 2, where the loop never runs.
    return std::max(size, kMinDropFontSize);
}

DropDownButton::DropDownButton(QWidget *parent)
    : QComboBox(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setPlaceholderText(QStringLiteral(" - "));
    setItemDelegate(new DropItemDelegate(this, [this] { return dropItemTextStyle(m_itemStyle); }));
    // The stylesheet stores the colour as fixed text, so it has to be built again for a new
    // scheme. HexArgb keeps the colour's alpha.
    const auto restyleMenu = [this] {
        view()->setStyleSheet(
            QStringLiteral("QAbstractItemView { background-color: %1; border-radius: 6px; }")
                .arg(style::scheme().primaryContainerOrPrimary().name(QColor::HexArgb)));
        update();
    };
    restyleMenu();
    style::followTheme(this, restyleMenu);
}

void DropDownButton::setItemStyle(std::optional<TextStyle> itemStyle)
{
    m_itemStyle = itemStyle;
    update();
}

void DropDownButton::setUseBorder(bool useBorder)
{
    m_useBorder = useBorder;
    update();
}

void DropDownButton::setUnderline(bool underline)
{
    m_underline = underline;
    update();
}

void DropDownButton::setHorizontalInset(int inset)
{
    m_inset = inset;
    update();
}

QString DropDownButton::shownText() const
{
    return currentIndex() >= 0 ? itemText(currentIndex()) : placeholderText();
}

QSize DropDownButton::sizeHint() const
{
    return {120, 48};
}

QSize DropDownButton::minimumSizeHint() const
{
    // Covers the arrow and both insets, 2 * 8 + 24 = 40 pixels by default; no width is reserved
    // for the text, which shrinks instead.
    return {2 * m_inset + kArrowSize, 40};
}

void DropDownButton::paintEvent(QPaintEvent *)
{
    const SchemeColors colors = style::scheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moved in by half a pixel so that the 1-pixel outline runs along pixel centres and stays
    // inside the widget.
    QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_useBorder) {
        QPainterPath path;
        path.addRoundedRect(box, kCornerRadius, kCornerRadius);
        painter.fillPath(path, colors.surface);
        painter.setPen(QPen(colors.shadowOrBlack(), 1));
        painter.drawPath(path);
    }

    const bool hasChoice = currentIndex() >= 0;
    // The hint has its own lighter weight of 300 and ignores m_itemStyle, which applies to a
    // chosen entry only.
    const TextStyle textStyle = hasChoice ? dropItemTextStyle(m_itemStyle) : dropBodyMedium(300);
    const QString text = shownText();
    // The arrow sits at the trailing edge. At width 120 and inset 8 it starts at 88 and the text
    // spans 8 to 88; right to left, the arrow starts at 8 and the text box moves to 32.
    const QRect arrowBox(isRightToLeft() ? m_inset : width() - m_inset - kArrowSize,
                         (height() - kArrowSize) / 2, kArrowSize, kArrowSize);
    QRect textBox = rect().adjusted(m_inset, 0, -m_inset - kArrowSize, 0);
    if (isRightToLeft())
        textBox.translate(kArrowSize, 0);
    const int size = fittedDropFontSize(text, textStyle, textBox.width());
    painter.setFont(style::font(size, textStyle.weight));
    painter.setPen(textStyle.color.isValid() ? textStyle.color : colors.textColor());
    painter.drawText(
        textBox,
        int(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter)), text);

    QFont iconFont(style::iconFamily());
    iconFont.setPixelSize(kArrowSize);
    iconFont.setStyleStrategy(QFont::NoFontMerging); // as style::paintIcon draws its glyphs
    painter.setFont(iconFont);
    painter.setPen(isEnabled() ? colors.primary : colors.textColor());
    painter.drawText(arrowBox, Qt::AlignCenter, QString::fromUcs4(&kArrowDropDown, 1));

    if (m_underline) {
        painter.setPen(QPen(colors.outline.isValid() ? colors.outline : colors.textColor(), 1));
        painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    }
}

DropOverlay::DropOverlay(QWidget *anchor, QWidget *panel, int gap)
    : QWidget(anchor->window())
    , m_anchor(anchor)
    , m_panel(panel)
    , m_gap(gap)
{
    setAttribute(Qt::WA_NoSystemBackground);
    m_panel->setParent(this);
    // The panel's current height is taken as the wanted one, so size the panel before building the
    // overlay or call setPanelHeight() afterwards.
    m_panelHeight = m_panel->height();
    // A child widget does not follow its parent's size by itself, so the window's resize events
    // are watched to keep the layer covering it.
    parentWidget()->installEventFilter(this);
    setGeometry(parentWidget()->rect());
    reposition();
    raise();
    show();
    // setParent() hides the widget it moves, so the panel has to be shown explicitly.
    m_panel->show();
}

void DropOverlay::setPanelHeight(int height)
{
    m_panelHeight = height;
    reposition();
}

void DropOverlay::reposition()
{
    // The anchor can be destroyed while the overlay lives on; the panel then stays where it was.
    if (!m_anchor)
        return;
    const QPoint bottomLeft = m_anchor->mapTo(parentWidget(), QPoint(0, m_anchor->height()));
    // In a window 600 high, with the anchor ending at 500 and a gap of 4, room is 96, so a panel
    // of 200 is cut to 96. m_panelHeight keeps the 200, and the panel grows back when the window
    // does.
    const int room = this->height() - bottomLeft.y() - m_gap;
    const int height = room > 0 ? std::min(m_panelHeight, room) : m_panelHeight;
    m_panel->setGeometry(bottomLeft.x(), bottomLeft.y() + m_gap, m_anchor->width(), height);
}

bool DropOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // The layer is resized first because reposition() computes the room from the layer's own
        // height.
        setGeometry(parentWidget()->rect());
        reposition();
    }
    return QWidget::eventFilter(watched, event);
}

void DropOverlay::mousePressEvent(QMouseEvent *event)
{
    // A press that the panel leaves unhandled propagates up to this layer, so the position must be
    // checked. The layer only emits the signal and stays open; closing it is up to the receiver.
    if (!m_panel->geometry().contains(event->position().toPoint()))
        emit dismissed();
}

} // namespace widget
