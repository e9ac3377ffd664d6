/*
 * Draws a tappable card with an optional icon, centred text lines and up to two corner badges, all
 * taken from the `Face` given at construction. Mouse and keyboard both end in `tap()`, which calls
 * the stored callback. Painting and the tooltip check share `lineFont()` and the same side
 * margins, so the tooltip appears when a line is too wide to be drawn whole.
 */
#include "module/otomat/view/widgets/otomat_card.h"

#include "template/icon/material_icon.h"
#include "widget/style/style.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace otomat {

namespace {

const QColor kBrown(0x79, 0x55, 0x48);
const QColor kOrange(0xFB, 0x8C, 0x00);

void drawGlyph(QPainter &painter, const QString &name, const QRectF &box, const QColor &color)
{
    QFont font(tmpl::MaterialIcon::fontFamily());
    font.setPixelSize(int(box.height()));
    painter.setFont(font);
    painter.setPen(color);
    // A glyph's code point may need two UTF-16 units, so it is converted from UCS-4 and not cast
    // to a single `QChar`.
    const char32_t code = tmpl::MaterialIcon::codePoint(name);
    painter.drawText(box, Qt::AlignCenter, QString::fromUcs4(&code, 1));
}

} // namespace

OtomatCard::OtomatCard(Face face, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_face(std::move(face))
    , m_onTap(std::move(onTap))
{
    setFixedHeight(m_face.height);
    // Dimming changes the cursor here and the text colour in `paintEvent()`; `tap()` does not look
    // at it.
    setCursor(m_face.dimmed ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // Lets the card take focus by Tab as well as by click, which the key handling needs.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(m_face.lines.join(u' '));
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void OtomatCard::tap()
{
    if (m_onTap)
        m_onTap();
}

QFont OtomatCard::lineFont() const
{
    QFont text = font();
    text.setPointSize(12);
    return text;
}

void OtomatCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A name cut to fit the card is read whole in its tooltip.
    const QFontMetrics metrics(lineFont());
    const bool cut =
        std::any_of(m_face.lines.cbegin(), m_face.lines.cend(), [&](const QString &line) {
            // The 16 pixels are the 8 on each side that `paintEvent()` leaves free: a card 160
            // wide flags lines over 144. Change both together.
            return metrics.horizontalAdvance(line) > width() - 16;
        });
    setToolTip(cut ? m_face.lines.join(u'\n') : QString());
}

QSize OtomatCard::sizeHint() const
{
    return {160, m_face.height};
}

QSize OtomatCard::minimumSizeHint() const
{
    return {90, m_face.height};
}

void OtomatCard::paintEvent(QPaintEvent *)
{
    const widget::SchemeColors scheme = widget::style::scheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel outline on whole pixels, keeping it sharp and
    // inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(frame, 10, 10);
    painter.fillPath(path, hasFocus() ? scheme.surfaceVariant : scheme.surface);
    painter.setPen(QPen(scheme.outline, 1));
    painter.drawPath(path);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // A badge is 16 wide and 10 from the edge, hence 26: on a card 160 wide the far one starts at
    // 134. Right-to-left layouts swap the two.
    const QRectF startBadge(rtl ? width() - 26 : 10, 10, 16, 16);
    const QRectF endBadge(rtl ? 10 : width() - 26, 10, 16, 16);
    if (!m_face.startBadge.isEmpty())
        drawGlyph(painter, m_face.startBadge, startBadge, kBrown);
    if (!m_face.endBadge.isEmpty())
        drawGlyph(painter, m_face.endBadge, endBadge, kOrange);

    const QFont text = lineFont();
    const QFontMetrics metrics(text);
    const int lineHeight = metrics.height();
    const int iconHeight = m_face.icon.isEmpty() ? 0 : m_face.iconSize + 6;
    const int block = iconHeight + lineHeight * int(m_face.lines.size());
    // Centres icon and lines as one block, but never starts above 8. At height 120, a 32-pixel
    // icon and two 20-pixel lines make 38 + 40 = 78, so y is 21; at height 60 the result of -9
    // becomes 8.
    qreal y = std::max<qreal>(8, (height() - block) / 2.0);
    if (!m_face.icon.isEmpty()) {
        drawGlyph(painter, m_face.icon,
                  QRectF((width() - m_face.iconSize) / 2.0, y, m_face.iconSize, m_face.iconSize),
                  scheme.primary);
        y += iconHeight;
    }
    painter.setFont(text);
    painter.setPen(m_face.dimmed ? scheme.onSurfaceVariant : scheme.textColor());
    for (const QString &line : m_face.lines) {
        const QString shown = metrics.elidedText(line, Qt::ElideRight, width() - 16);
        painter.drawText(QRectF(8, y, width() - 16, lineHeight), Qt::AlignCenter, shown);
        y += lineHeight;
    }
}

void OtomatCard::mouseReleaseEvent(QMouseEvent *event)
{
    // Acts on release inside the card, so dragging off before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

void OtomatCard::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        tap();
        // Returning here keeps the key from travelling on to the parent; other keys get the
        // default handling.
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace otomat
