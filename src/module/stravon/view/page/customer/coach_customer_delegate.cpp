#include "module/stravon/view/page/customer/coach_customer_delegate.h"

#include "report/model/report_row_model.h"
#include "report/view/report_cell_delegate.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/display/display_components.h"
#include "widget/display/visible_avatar_store.h"
#include "widget/style/style.h"

#include <QPainter>
#include <QPixmapCache>
#include <QTextOption>

namespace stravon {

namespace {

constexpr int kCoachCellPadding = 8;
const QColor kCoachInertGrey(0x9e, 0x9e, 0x9e);

// A box of `width` × `height` at the cell's start (in its reading direction) or centred.
QRect coachCellBox(const QRect &area, int width, int height, bool atStart,
                   Qt::LayoutDirection direction)
{
    width = qMin(width, area.width());
    const int top = area.center().y() - height / 2 + 1;
    if (!atStart)
        return QRect(area.center().x() - width / 2 + 1, top, width, height);
    const int left = direction == Qt::RightToLeft ? area.right() - width + 1 : area.left();
    return QRect(left, top, width, height);
}

// One line of text in `box`: at its start (the table's reading direction) or centred. The text
// reads in its own direction (a Turkish name in an Arabic table keeps its ellipsis at its end);
// a number always left to right.
void coachCellLine(QPainter *painter, const QRect &box, const QString &text, bool atStart,
                   Qt::LayoutDirection direction, bool leftToRight = false)
{
    Qt::Alignment alignment = Qt::AlignHCenter;
    if (atStart)
        alignment = direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    QTextOption textOption(alignment | Qt::AlignVCenter | Qt::AlignAbsolute);
    textOption.setWrapMode(QTextOption::NoWrap);
    textOption.setTextDirection(leftToRight ? Qt::LeftToRight : Qt::LayoutDirectionAuto);
    painter->drawText(QRectF(box), text, textOption);
}

QColor coachCellTint(QColor colour, qreal alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

} // namespace

CoachCustomerDelegate::CoachCustomerDelegate(Texts texts, widget::VisibleAvatarStore *avatars,
                                             QObject *parent)
    : QStyledItemDelegate(parent)
    , m_texts(std::move(texts))
    , m_avatars(avatars)
{}

CoachCustomerRow CoachCustomerDelegate::rowAt(const QModelIndex &index)
{
    return CoachCustomerRow::read(index.data(report::ReportRowModel::RowRole).toJsonObject());
}

bool CoachCustomerDelegate::acts(const QModelIndex &index) const
{
    if (!index.isValid())
        return false;
    const CoachCustomerRow row = rowAt(index);
    switch (index.column()) {
    case Name:
        return row.opensMember();
    case Coach:
        return row.opensCoach(m_texts.noCoach);
    case Phone:
        return row.copiesPhone();
    default:
        return false;
    }
}

QPixmap CoachCustomerDelegate::phoneIcon(const QColor &colour, int size, qreal ratio)
{
    // Drawn once per colour, size and pixel ratio: the table paints a chip per row on screen.
    const QString key = QStringLiteral("coachCustomerPhone|%1|%2|%3")
                            .arg(colour.name(QColor::HexArgb))
                            .arg(size)
                            .arg(ratio);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = tmpl::MaterialIcon::pixmap(QStringLiteral("phone"), colour, size, ratio);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

QSize CoachCustomerDelegate::sizeHint(const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(qMax(size.height(), kRowHeight));
    return size;
}

void CoachCustomerDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    // Background and selection as the style draws them; the content is ours. No
    // initStyleOption: the texts it would ask for are not painted.
    report::paintViewItemBackground(painter, option);

    const CoachCustomerRow row = rowAt(index);
    painter->save();
    painter->setClipRect(option.rect);
    painter->setRenderHint(QPainter::Antialiasing);
    switch (index.column()) {
    case Picture:
        paintPicture(painter, option.rect, row);
        break;
    case Branch:
        paintBranch(painter, option, row);
        break;
    case Name:
        paintName(painter, option, row);
        break;
    case Coach:
        paintCoach(painter, option, row);
        break;
    case Phone:
        paintPhone(painter, option, row);
        break;
    default:
        break;
    }
    painter->restore();
}

void CoachCustomerDelegate::paintPicture(QPainter *painter, const QRect &cell,
                                         const CoachCustomerRow &row) const
{
    const QRect circle(cell.center().x() - kPictureSide / 2 + 1,
                       cell.center().y() - kPictureSide / 2 + 1, kPictureSide, kPictureSide);
    const QColor accent = widget::SAvatar::accentColor(row.isWoman);
    const QPixmap *picture = m_avatars ? m_avatars->picture(row.avatarUrl) : nullptr;
    if (picture) {
        painter->setBrush(widget::style::withOpacity(accent, 0.1));
        painter->setPen(QPen(widget::style::withOpacity(accent, 0.3), 2));
        painter->drawEllipse(QRectF(circle).adjusted(1, 1, -1, -1));
        const QSize shown = picture->deviceIndependentSize().toSize();
        painter->drawPixmap(circle.center().x() - shown.width() / 2 + 1,
                            circle.center().y() - shown.height() / 2 + 1, *picture);
        return;
    }
    // No picture (yet): the initials on the accent colour, as the avatar component shows them.
    painter->setPen(Qt::NoPen);
    painter->setBrush(accent);
    painter->drawEllipse(circle);
    QFont font = painter->font();
    font.setBold(true);
    font.setPixelSize(kPictureSide * 2 / 5);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(circle, int(Qt::AlignCenter), widget::SAvatar::initialsOf(row.nameSurname));
}

void CoachCustomerDelegate::paintBranch(QPainter *painter, const QStyleOptionViewItem &option,
                                        const CoachCustomerRow &row) const
{
    if (row.branchName.isEmpty())
        return;
    QFont font = option.font;
    font.setPointSizeF(font.pointSizeF() * 0.85);
    const QFontMetrics metrics(font);
    const QRect area = option.rect.adjusted(kCoachCellPadding, 0, -kCoachCellPadding, 0);
    const QString text =
        metrics.elidedText(row.branchName, Qt::ElideRight, qMax(0, area.width() - 16));
    const int height = metrics.height() + 6;
    const QRect pill =
        coachCellBox(area, metrics.horizontalAdvance(text) + 16, height, false, option.direction);
    const QColor primary = widget::style::scheme().primary;
    painter->setPen(Qt::NoPen);
    painter->setBrush(coachCellTint(primary, 0.12));
    painter->drawRoundedRect(QRectF(pill), 6, 6);
    painter->setFont(font);
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                             : option.palette.color(QPalette::Text));
    coachCellLine(painter, pill, text, false, option.direction);
}

void CoachCustomerDelegate::paintName(QPainter *painter, const QStyleOptionViewItem &option,
                                      const CoachCustomerRow &row) const
{
    const QRect area = option.rect.adjusted(kCoachCellPadding, 2, -kCoachCellPadding, -2);
    const bool selected = option.state & QStyle::State_Selected;
    QFont font = option.font;
    font.setWeight(QFont::Medium);
    const QFontMetrics metrics(font);
    QFont small = option.font;
    small.setPointSizeF(small.pointSizeF() * 0.8);
    const QFontMetrics smallMetrics(small);
    const int badgeHeight = smallMetrics.height() + 2;

    QRect line = area;
    if (row.isCustomer) {
        const int both = metrics.height() + 3 + badgeHeight;
        line = QRect(area.left(), area.center().y() - both / 2, area.width(), metrics.height());
    }
    painter->setFont(font);
    painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                             : widget::style::scheme().primary);
    coachCellLine(painter, line, metrics.elidedText(row.nameSurname, Qt::ElideRight, area.width()),
                  true, option.direction);
    if (!row.isCustomer)
        return;
    const QColor green = tmpl::Template::colorGreen();
    const QString badgeText = m_texts.customerBadge;
    QRect badge(0, line.bottom() + 4, smallMetrics.horizontalAdvance(badgeText) + 12, badgeHeight);
    badge.moveLeft(option.direction == Qt::RightToLeft ? area.right() - badge.width() + 1
                                                       : area.left());
    painter->setPen(Qt::NoPen);
    painter->setBrush(coachCellTint(green, 0.15));
    painter->drawRoundedRect(QRectF(badge), 4, 4);
    painter->setFont(small);
    painter->setPen(green.darker(115));
    coachCellLine(painter, badge, badgeText, false, option.direction);
}

void CoachCustomerDelegate::paintCoach(QPainter *painter, const QStyleOptionViewItem &option,
                                       const CoachCustomerRow &row) const
{
    const QRect area = option.rect.adjusted(kCoachCellPadding, 0, -kCoachCellPadding, 0);
    const QString text = row.coachName.isEmpty() ? m_texts.noCoach : row.coachName;
    const bool selected = option.state & QStyle::State_Selected;
    QColor colour =
        row.opensCoach(m_texts.noCoach) ? widget::style::scheme().primary : kCoachInertGrey;
    if (selected)
        colour = option.palette.color(QPalette::HighlightedText);
    QFont font = option.font;
    font.setWeight(QFont::Medium);
    painter->setFont(font);
    painter->setPen(colour);
    coachCellLine(painter, area, QFontMetrics(font).elidedText(text, Qt::ElideRight, area.width()),
                  true, option.direction);
}

void CoachCustomerDelegate::paintPhone(QPainter *painter, const QStyleOptionViewItem &option,
                                       const CoachCustomerRow &row) const
{
    const bool selected = option.state & QStyle::State_Selected;
    if (!row.copiesPhone()) {
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                                 : kCoachInertGrey);
        coachCellLine(painter, option.rect, QStringLiteral("-"), false, option.direction);
        return;
    }
    // A whole number fits the column's 150 points: a small font and a tight chip.
    const QRect area = option.rect.adjusted(4, 0, -4, 0);
    QFont font = option.font;
    font.setPointSizeF(font.pointSizeF() * 0.8);
    const QFontMetrics metrics(font);
    const int iconSize = metrics.height() - 2;
    constexpr int kInner = 6;
    constexpr int kGap = 3;
    const QString number = metrics.elidedText(row.phone, Qt::ElideRight,
                                              qMax(0, area.width() - iconSize - kGap - 2 * kInner));
    const int height = metrics.height() + 8;
    const QRect chip =
        coachCellBox(area, metrics.horizontalAdvance(number) + iconSize + kGap + 2 * kInner, height,
                     false, option.direction);
    const QColor primary = widget::style::scheme().primary;
    painter->setPen(QPen(coachCellTint(primary, 0.35), 1));
    painter->setBrush(coachCellTint(primary, 0.06));
    painter->drawRoundedRect(QRectF(chip).adjusted(0.5, 0.5, -0.5, -0.5), height / 2.0,
                             height / 2.0);
    // The icon always stands before the number: the number reads left to right everywhere.
    const QRect iconBox(chip.left() + kInner, chip.center().y() - iconSize / 2 + 1, iconSize,
                        iconSize);
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(iconBox.topLeft(), phoneIcon(primary, iconSize, ratio));
    painter->setFont(font);
    painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                             : option.palette.color(QPalette::Text));
    const QRect textBox(iconBox.right() + 1 + kGap, chip.top(),
                        chip.right() - iconBox.right() - kGap - kInner + 1, chip.height());
    coachCellLine(painter, textBox, number, true, Qt::LeftToRight, true);
}

} // namespace stravon
