/*
 * Turns option structs into configured gradient faces and adds a separate small icon button. Each
 * gradient class stores its colours, calls `build`, then sets its size and either a tap callback
 * or the face-only mode. The colours are worked out on every paint from the stored options and the
 * current scheme, so nothing derived from the theme is kept. `SIconButton` does not use the
 * gradient shell; it draws through `paintIconButton`, which other painters can call as well.
 */
#include "widget/button/s_button.h"

#include "core/i18n/lang.h"
#include "widget/button/icon_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace widget {

namespace {
// Returns null when neither is given, so that `build` adds no leading box and no gap; `iconWidget`
// alone would return an empty widget.
QWidget *leadingOf(IconData iconData, QWidget *icon)
{
    if (iconData.isNull() && !icon)
        return nullptr;
    return SButton::iconWidget(iconData, icon);
}
} // namespace

SButton::SButton(const QString &buttonText, Options options, QWidget *parent)
    : RaisedGradientButton(parent)
    , m_isActive(options.isActive)
    , m_bgColor(options.bgColor)
{
    const QColor textColor =
        options.buttonTextStyle.color.isValid() ? options.buttonTextStyle.color : Qt::white;
    build(buttonText, leadingOf(options.iconData, options.icon), true, options.buttonTextStyle.size,
          options.buttonTextStyle.weight, textColor);
    setBoxSize(options.width, options.height);
    // A glyph wins over `icon`, which then never enters the layout. Without a parent nothing would
    // delete it, so it is released here; with one, it stays the parent's.
    if (options.icon && !options.iconData.isNull() && !options.icon->parent())
        options.icon->deleteLater();
    // Without a callback the button still takes presses and shows the ripple, but a release calls
    // nothing and it gets no keyboard focus.
    if (options.onTab)
        setOnTab(std::move(options.onTab));
    else
        setCursor(Qt::ArrowCursor);
}

QWidget *SButton::iconWidget(IconData iconData, QWidget *icon)
{
    if (!iconData.isNull())
        return new IconView(iconData, 24, Qt::white);
    if (icon)
        return icon;
    auto *empty = new QWidget;
    empty->setFixedSize(0, 0);
    return empty;
}

void SButton::setActive(bool active)
{
    if (active == m_isActive)
        return;
    m_isActive = active;
    update();
}

// The active state wins even over an explicit `bgColor`, which shows again once the button is
// inactive.
QColor SButton::baseColor() const
{
    if (m_isActive)
        return style::scheme().secondary;
    return m_bgColor.value_or(style::scheme().primary);
}

std::pair<QColor, QColor> SButton::gradientColors() const
{
    const QColor c = baseColor();
    return {c, style::withOpacity(c, 0.9)};
}

SButtonGrandient::SButtonGrandient(const QString &text, std::function<void()> onTab,
                                   Options options, QWidget *parent)
    : RaisedGradientButton(parent)
    , m_top(options.colorTop)
    , m_bottom(options.colorBottom)
{
    // With `translateText` set, `text` is a key for the language table; otherwise it is shown as
    // given.
    const QString shown = options.translateText ? core::Lang::txt(text) : text;
    const QColor textColor =
        options.buttonTextStye.color.isValid() ? options.buttonTextStye.color : Qt::white;
    build(shown, nullptr, true, options.buttonTextStye.size, options.buttonTextStye.weight,
          textColor);
    setDirection(GradientDirection::Vertical);
    setBoxSize(160, options.height);
    if (onTab)
        setOnTab(std::move(onTab));
}

// Each end falls back on its own, so with only the top colour set the face runs from it to the
// primary colour.
std::pair<QColor, QColor> SButtonGrandient::gradientColors() const
{
    const QColor primary = style::scheme().primary;
    return {m_top.value_or(primary), m_bottom.value_or(primary)};
}

SButtonContent::SButtonContent(const QString &text, Options options, QWidget *parent)
    : RaisedGradientButton(parent)
    , m_bgColor(options.bgColor)
{
    // The false flag keeps the icon on the left of the text in both layout directions.
    build(text, leadingOf(options.iconData, options.icon), false, 14, 700, Qt::white);
    setDirection(GradientDirection::Vertical);
    setBoxSize(options.width, options.height);
    if (options.icon && !options.iconData.isNull() && !options.icon->parent())
        options.icon->deleteLater();
    makeFaceOnly();
}

std::pair<QColor, QColor> SButtonContent::gradientColors() const
{
    const QColor c = m_bgColor.value_or(style::scheme().primary);
    return {c, style::withOpacity(c, 0.9)};
}

SIconButton::SIconButton(IconData iconData, OnTab onTab, Options options, QWidget *parent)
    : QWidget(parent)
    , m_icon(iconData)
    , m_onTab(std::move(onTab))
    , m_options(options)
{
    setFixedSize(35, 35);
    setCursor(Qt::PointingHandCursor);
    style::followTheme(this);
}

// An explicit colour comes first, then the scheme's `onSecondaryContainer`, and `onSecondary` when
// that one is not valid.
QColor SIconButton::iconColor() const
{
    if (m_options.iconColor)
        return *m_options.iconColor;
    const SchemeColors s = style::scheme();
    return s.onSecondaryContainer.isValid() ? s.onSecondaryContainer : s.onSecondary;
}

void paintIconButton(QPainter &painter, const QRectF &rect, const IconData &icon,
                     const QColor &iconColor, const QColor &fill, bool border, bool pressed)
{
    // The painter may belong to a card that goes on drawing, so its pen, brush and hints are put
    // back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside
    // `rect`.
    path.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    if (fill.isValid())
        painter.fillPath(path, fill);
    if (pressed)
        painter.fillPath(path, style::withOpacity(iconColor, 0.12));
    if (border) {
        painter.setPen(QPen(style::scheme().primary, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    // The 8-pixel inset leaves 35 - 16 = 19 in an `SIconButton`, the same as the glyph size
    // passed.
    style::paintIcon(painter, rect.adjusted(8, 8, -8, -8), icon, iconColor, 19);
    painter.restore();
}

void SIconButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintIconButton(p, QRectF(rect()), m_icon, iconColor(),
                    m_options.bgColor ? *m_options.bgColor : QColor(), !m_options.hideBorder,
                    m_pressed);
}

// The event stays accepted, as the base class is not called, so the press does not reach the row
// or card beneath and the release comes back here.
void SIconButton::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    update();
}

// The pressed look is cleared first, whatever button was released and wherever; the callback runs
// last and only for a left release inside.
void SIconButton::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    update();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_onTab)
        m_onTab(false, QString());
}

} // namespace widget
