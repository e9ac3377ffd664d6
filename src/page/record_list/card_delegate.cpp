/*
 * Gives the cards of a record-list page their defaults, the button checks and the drawing helpers
 * they share. Buttons depend on two grants that add up: the page's editable flag and the card
 * actions the user holds. A press is matched against a list of areas and leaves as one signal
 * carrying the row.
 */
#include "page/record_list/card_delegate.h"

#include "core/i18n/lang.h"
#include "page/record_list/record_notice.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/toast.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace recordlist {

// A null rectangle contains no point, so an area left at this default can never be hit in
// `tellPress`.
QRect CardDelegate::actionArea(const QJsonObject &, const QRect &, Qt::LayoutDirection,
                               const QAction *) const
{
    return {};
}

bool CardDelegate::isStacked(const QWidget *) const
{
    return false;
}

bool CardDelegate::showsButtons(const QJsonObject &record) const
{
    return m_editable || (m_actions && !m_actions->offeredFor(record).isEmpty());
}

// Looks at rights alone, so it can be true while `showsButtons` is false for a record that offers
// none of the held actions.
bool CardDelegate::showsAnyButtons() const
{
    return m_editable || (m_actions && m_actions->anyHeld());
}

bool CardDelegate::tellPress(int row, const QPoint &point, const QList<CardPress> &parts)
{
    // Order matters where areas overlap: a button must stand before a card-wide open area, or the
    // press would open the record.
    for (const CardPress &part : parts) {
        if (!part.area.contains(point))
            continue;
        switch (part.ask) {
        case CardPress::Ask::edit:
            emit editRequested(row);
            break;
        case CardPress::Ask::remove:
            emit deleteRequested(row);
            break;
        case CardPress::Ask::open:
            emit openRequested(row);
            break;
        case CardPress::Ask::action:
            if (part.action)
                emit actionRequested(row, part.action);
            break;
        case CardPress::Ask::nothing:
            break;
        }
        // Reached for `nothing` and for a null action too: the press is taken though no signal
        // goes out.
        return true;
    }
    return false;
}

QFont cardFont(QFont font, int pixels, bool bold)
{
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void paintCardGround(QPainter &painter, const QRect &card, qreal radius, const QPen &outline)
{
    QPainterPath ground;
    // The half-pixel inset centres a one-pixel line on the pixels: a card 100 wide gets its path
    // from 0.5 to 99.5, so the outline stays inside `card`.
    ground.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(ground, tmpl::getColors().surface);
    painter.setPen(outline);
    painter.drawPath(ground);
}

void copyCardValue(QWidget *view, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    widget::ToastLayer::of(view)->show(core::Lang::txt(QStringLiteral("kopyalandi")),
                                       tmpl::getColors().primary, kNoticeToastMs);
}

} // namespace recordlist
