/*
 * Paints an on/off switch and turns a click into a request. The click passes the opposite of
 * `m_on` to the callback and leaves the picture as it is; the knob moves when the owner answers
 * with `setOn`.
 */
#include "module/abonelik/view/widget/on_off_switch.h"

#include "core/i18n/lang.h"
#include "template/theme/theme_access.h"

#include <QPainter>

namespace abonelik {

OnOffSwitch::OnOffSwitch(bool on, std::function<void(bool)> onToggle, QWidget *parent)
    : QAbstractButton(parent)
    , m_on(on)
{
    setCursor(Qt::PointingHandCursor);
    setCheckable(false);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Goes through `setOn` so that the accessible name is set from the start too.
    setOn(on);
    connect(this, &QAbstractButton::clicked, this, [this, onToggle = std::move(onToggle)] {
        // `m_on` is not changed here, so a request the owner ignores leaves the switch where it
        // was.
        if (onToggle)
            onToggle(!m_on);
    });
}

void OnOffSwitch::setOn(bool on)
{
    m_on = on;
    setAccessibleName(core::Lang::txt(on ? QStringLiteral("aktif") : QStringLiteral("pasif")));
    update();
}

QSize OnOffSwitch::sizeHint() const
{
    return {46, 28};
}

void OnOffSwitch::paintEvent(QPaintEvent *)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At the hinted 46 by 28 this leaves a track of 42 by 20, with ends rounded by 10.
    const QRectF track = QRectF(rect()).adjusted(2, 4, -2, -4);
    QColor trackColor = m_on ? colors.primary : QColor(0xbd, 0xbd, 0xbd);
    if (!isEnabled())
        trackColor.setAlphaF(0.4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal knob = height() - 4;
    // "On" puts the knob at the end of the line, which is the left under right-to-left.
    const bool atEnd = m_on != isRightToLeft();
    // At 46 by 28 the knob is 24 wide, so x is 46 - 24 - 2 = 20 at the end and 2 at the start.
    const qreal x = atEnd ? width() - knob - 2 : 2;
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
    painter.drawEllipse(QRectF(x, 2, knob, knob));
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colors.primary, 1, Qt::DotLine));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0,
                                height() / 2.0);
    }
}

} // namespace abonelik
