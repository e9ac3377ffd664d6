/*
 * Lays a column head out from the outside in: the icon at the leading edge, the count pill at the
 * trailing edge, then the title in the space left between them. The widget only stores a look and
 * hands it to the free painting function on each paint event, so a change of layout there reaches
 * both uses.
 */
#include "module/crm/view/widget/board/board_column_head.h"

#include "template/icon/material_icon.h"

#include <QFontMetrics>
#include <QPainter>

namespace crm {

namespace {

constexpr int kBchInset = 12;
constexpr int kBchIcon = 20;
constexpr int kBchPill = 20;

} // namespace

void paintBoardColumnHead(QPainter &p, const QRect &cell, const BoardColumnHeadLook &look,
                          Qt::LayoutDirection direction)
{
    const bool rtl = direction == Qt::RightToLeft;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(look.edge.isValid() ? QPen(look.edge, 1) : QPen(Qt::NoPen));
    p.setBrush(look.ground);
    // The half-pixel inset centres the one-pixel outline on whole pixels; without it antialiasing
    // would blur the line and half of it would fall outside the cell.
    p.drawRoundedRect(QRectF(cell).adjusted(0.5, 0.5, -0.5, -0.5), look.radius, look.radius);

    const QRect inner = cell.adjusted(kBchInset, 0, -kBchInset, 0);
    const int middle = inner.center().y();
    const QRect icon(rtl ? inner.right() - kBchIcon + 1 : inner.left(), middle - kBchIcon / 2,
                     kBchIcon, kBchIcon);
    p.drawPixmap(icon, tmpl::MaterialIcon::pixmap(look.icon, look.iconColour, kBchIcon));

    QFont bold = look.titleFont;
    bold.setBold(true);
    // Measured in bold because both the count and the title are drawn in bold.
    const QFontMetrics metrics(bold);
    const int pillWidth = metrics.horizontalAdvance(look.count) + 16;
    const QRect pill(rtl ? inner.left() : inner.right() - pillWidth + 1, middle - kBchPill / 2,
                     pillWidth, kBchPill);
    p.setPen(Qt::NoPen);
    p.setBrush(look.pillGround);
    p.drawRoundedRect(pill, kBchPill / 2, kBchPill / 2);
    p.setFont(bold);
    p.setPen(look.pillText);
    p.drawText(pill, Qt::AlignCenter, look.count);

    // QRect::right() is the last pixel inside, so +9 leaves a gap of 8 pixels and -17 keeps the
    // same gap at the far end: with the icon ending at 31 and the pill starting at 204, the title
    // runs from 40 to 195.
    const QRect name =
        rtl ? QRect(pill.right() + 9, inner.top(), icon.left() - pill.right() - 17, inner.height())
            : QRect(icon.right() + 9, inner.top(), pill.left() - icon.right() - 17, inner.height());
    p.setPen(look.titleColour);
    p.drawText(name, (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
               metrics.elidedText(look.title, Qt::ElideRight, std::max(0, name.width())));
    p.restore();
}

BoardColumnHead::BoardColumnHead(BoardColumnHeadLook look, QWidget *parent)
    : QWidget(parent)
    , m_look(std::move(look))
{
    setFixedHeight(kHeight);
    setAccessibleName(m_look.title);
}

void BoardColumnHead::setCount(const QString &count)
{
    if (count == m_look.count)
        return;
    m_look.count = count;
    update();
}

QSize BoardColumnHead::sizeHint() const
{
    return {240, kHeight};
}

void BoardColumnHead::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBoardColumnHead(painter, rect(), m_look, layoutDirection());
}

} // namespace crm
