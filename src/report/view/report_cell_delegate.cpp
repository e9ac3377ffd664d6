/*
 * Paints and measures report cells from the CellView the model gives for an index. Painting lets
 * the style fill the background first, then draws the content by cell kind inside a padded area,
 * with the painter's state saved around it. Measuring walks the same kinds with the same fonts,
 * line splitting and constants, so a change to how a kind is drawn needs its twin in the measuring
 * code, or columns and rows get the wrong room. Text cells take one of three forms, tried in this
 * order: badge, icon above a label, plain lines.
 */
#include "report/view/report_cell_delegate.h"

#include "report/model/report_row_model.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"

#include <QApplication>
#include <QPainter>

namespace report {

namespace {

// Room at the left and right of the content; the avatar's name also keeps this distance from the
// circle.
constexpr int kPadding = 6;
//! Room above and below a cell's content.
constexpr int kVerticalPadding = 4;

// Two fields come out as "Code: 12  Name: X". Drawing and measuring share this, so the measured
// width fits the drawn text.
QString fieldsText(const CellView &view)
{
    QStringList parts;
    for (const auto &[label, value] : view.fields)
        parts << label + QStringLiteral(": ") + value;
    return parts.join(QStringLiteral("  "));
}

QFont sizedFont(const QFont &base, int pixelSize)
{
    QFont font = base;
    font.setPixelSize(pixelSize);
    return font;
}

//! One line of a plain text cell: the text's own lines (a list the server joined with line
//! breaks), then the detail under them.
struct TextLine
{
    QString text;
    QFont font;
    bool detail = false;
};

// Splits a view into the lines to draw, each with its font: a text of two lines with a detail of
// one gives three, the last marked as detail. A view with neither gives an empty list, which
// leaves the cell without content.
QList<TextLine> textLines(const QFont &base, const CellView &view)
{
    QList<TextLine> lines;
    if (!view.text.isEmpty()) {
        // small wins over pixelSize, and a pixelSize of 0 keeps the base font's size.
        QFont font = view.small           ? sizedFont(base, 10)
                     : view.pixelSize > 0 ? sizedFont(base, view.pixelSize)
                                          : base;
        font.setBold(view.bold);
        // Set after bold, so an explicit weight replaces the one bold chose.
        if (view.weight > 0)
            font.setWeight(QFont::Weight(view.weight));
        for (const QString &line : view.text.split(u'\n'))
            lines.append({line, font, false});
    }
    if (!view.detail.isEmpty()) {
        for (const QString &line : view.detail.split(u'\n'))
            lines.append({line, sizedFont(base, 12), true});
    }
    return lines;
}

QFont badgeFont(const QFont &base, const CellView &view)
{
    QFont font = sizedFont(base, view.pixelSize > 0 ? view.pixelSize : 12);
    if (view.weight > 0)
        font.setWeight(QFont::Weight(view.weight));
    return font;
}

constexpr int kIconAboveSide = 20;

QFont iconLabelFont(const QFont &base)
{
    QFont font = sizedFont(base, 10);
    font.setWeight(QFont::Medium);
    return font;
}

constexpr int kAvatarSide = 24;

// One line, or the text above its detail; a badge is a tinted rounded tag around the text.
// A cell's own colour (a link's primary, a state's tone) is the page's choice for a light table;
// on the ground it is painted on (a dark table, a selected row) it is taken just far enough
// from that ground to read.
void paintText(QPainter *painter, const QStyleOptionViewItem &option, const QRect &area,
               const CellView &view, const QColor &textColour, const QColor &ground)
{
    const int alignment =
        int(Qt::AlignVCenter | (view.centred ? Qt::AlignHCenter : Qt::AlignLeading)) |
        (view.leftToRight ? int(Qt::TextForceLeftToRight) : 0);
    const QColor colour = view.colour ? tmpl::legibleOn(*view.colour, ground) : textColour;
    const bool rtl = option.direction == Qt::RightToLeft;
    const int iconGap = view.text.isEmpty() ? 0 : 4;
    // With text, a 16 pixel icon takes 20 with its gap; an icon alone takes no gap. Only the badge
    // form uses this width and iconSize.
    const int iconWidth = view.icon.isEmpty() ? 0 : view.iconSize + iconGap;
    const auto drawIcon = [&](const QRect &box) {
        const QPixmap glyph = tmpl::MaterialIcon::pixmap(view.icon, colour, view.iconSize,
                                                         painter->device()->devicePixelRatioF());
        // QRect::right() is the last pixel inside, hence the + 1: in a box over 0 to 99 a 16 pixel
        // icon starts at 84 in right-to-left layout.
        const int left = rtl ? box.right() - view.iconSize + 1 : box.left();
        painter->drawPixmap(QPoint(left, box.center().y() - view.iconSize / 2 + 1), glyph);
    };
    if (view.badge) {
        const QFont font = badgeFont(option.font, view);
        const QFontMetrics metrics(font);
        // The 20 covers the 8 pixel inset on each side and 4 spare. Text of 40 with a 16 pixel
        // icon asks for 80: the inset leaves 64, the icon and its gap leave 44. In a narrower cell
        // the tag shrinks to the area and the text is elided.
        const int width = qMin(area.width(), metrics.horizontalAdvance(view.text) + 20 + iconWidth);
        const int height = qMax(metrics.height(), view.icon.isEmpty() ? 0 : view.iconSize) + 6;
        const bool atEnd = !view.centred && view.trailing;
        // atEnd != rtl picks the right edge for a trailing badge in left-to-right layout and for a
        // leading one in right-to-left; the other two cases go left.
        const int left = view.centred     ? area.center().x() - width / 2
                         : (atEnd != rtl) ? area.right() - width + 1
                                          : area.left();
        const QRect tag(left, area.center().y() - height / 2, width, height);
        painter->setRenderHint(QPainter::Antialiasing);
        QColor tint = colour;
        tint.setAlphaF(0.1);
        painter->setPen(view.bordered ? QPen(colour, 1) : QPen(Qt::NoPen));
        painter->setBrush(tint);
        // The half pixel inset puts the 1 pixel border on pixel centres, so it is not smeared over
        // two rows.
        painter->drawRoundedRect(QRectF(tag).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        QRect inner = tag.adjusted(8, 0, -8, 0);
        if (!view.icon.isEmpty()) {
            drawIcon(inner);
            if (rtl)
                inner.setRight(inner.right() - iconWidth);
            else
                inner.setLeft(inner.left() + iconWidth);
        }
        painter->setFont(font);
        // The label stands on the tint mixed with the ground, not on the ground itself, so its
        // contrast is taken against that mix.
        painter->setPen(tmpl::legibleOn(colour, tmpl::flattened(tint, ground)));
        painter->drawText(inner, int(Qt::AlignCenter),
                          metrics.elidedText(view.text, Qt::ElideRight, inner.width()));
        painter->setFont(option.font);
        return;
    }
    if (!view.icon.isEmpty()) {
        // The icon above a small label, both centred in the cell (a movement's kind).
        constexpr int kIconSide = kIconAboveSide;
        const QFont font = iconLabelFont(option.font);
        const QFontMetrics metrics(font);
        // Icon and label are centred as one block: a 12 pixel label makes 32, so in a cell with
        // its centre at y 17 the icon starts at 1 and the label at 21.
        const int total = kIconSide + (view.text.isEmpty() ? 0 : metrics.height());
        const int top = area.center().y() - total / 2;
        const QPixmap glyph = tmpl::MaterialIcon::pixmap(view.icon, colour, kIconSide,
                                                         painter->device()->devicePixelRatioF());
        painter->drawPixmap(QRect(area.center().x() - kIconSide / 2, top, kIconSide, kIconSide),
                            glyph);
        if (!view.text.isEmpty()) {
            painter->setFont(font);
            painter->setPen(colour);
            const QRect band(area.left(), top + kIconSide, area.width(), metrics.height());
            painter->drawText(band, int(Qt::AlignCenter),
                              metrics.elidedText(view.text, Qt::ElideRight, band.width()));
            painter->setFont(option.font);
        }
        return;
    }
    const QList<TextLine> lines = textLines(option.font, view);
    if (lines.isEmpty())
        return;
    const QColor detailColour =
        view.detailColour ? tmpl::legibleOn(*view.detailColour, ground) : textColour;
    int total = 0;
    for (const TextLine &line : lines)
        total += QFontMetrics(line.font).height();
    // Lines taller together than the cell start above it; the clip set by paint cuts the overflow
    // at both ends.
    int top = area.center().y() - total / 2;
    for (const TextLine &line : lines) {
        const QFontMetrics metrics(line.font);
        painter->setFont(line.font);
        painter->setPen(line.detail ? detailColour : colour);
        const QRect band(area.left(), top, area.width(), metrics.height());
        painter->drawText(band, alignment,
                          metrics.elidedText(line.text, Qt::ElideRight, band.width()));
        top += metrics.height();
    }
    painter->setFont(option.font);
    painter->setPen(textColour);
}

} // namespace

void paintYesNo(QPainter *painter, const QRect &area, bool yes)
{
    // At most 18 pixels, with 4 kept free in low cells: height 36 gives 18, height 20 gives 16.
    const int side = qMin(area.height() - 4, 18);
    const QRect circle(area.left(), area.center().y() - side / 2, side, side);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(yes ? QColor(0x2e, 0x7d, 0x32) : QColor(0xc6, 0x28, 0x28));
    painter->drawEllipse(circle);
    painter->setPen(QPen(Qt::white, 2));
    const QRectF inner =
        QRectF(circle).adjusted(side * 0.28, side * 0.28, -side * 0.28, -side * 0.28);
    if (yes) {
        painter->drawPolyline(QList<QPointF>{{inner.left(), inner.center().y()},
                                             {inner.center().x() - 1, inner.bottom()},
                                             {inner.right(), inner.top()}});
    } else {
        painter->drawLine(inner.topLeft(), inner.bottomRight());
        painter->drawLine(inner.topRight(), inner.bottomLeft());
    }
}

void paintViewItemBackground(QPainter *painter, QStyleOptionViewItem option)
{
    // The parameter is a copy, so the caller's option keeps its text.
    option.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &option, painter, widget);
}

void ReportCellDelegate::paintItemBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    // The text is what costs (a report cell makes it from its row) and it is not drawn here, so
    // the model is not asked for it where nothing drawn depends on it: the style fills a plain
    // cell's background from its rectangle alone. Where the text's place shapes the picture (a
    // selected, focused or hovered cell's highlight and focus frame stand around it; a check box
    // or a decoration is laid out beside it) the option is made whole, as the style reads it.
    QModelRoleData roles[] = {QModelRoleData(Qt::CheckStateRole),
                              QModelRoleData(Qt::DecorationRole),
                              QModelRoleData(Qt::BackgroundRole)};
    index.multiData(roles);
    const auto given = [](const QModelRoleData &role) {
        return role.data().isValid() && !role.data().isNull();
    };
    constexpr QStyle::State kAroundText =
        QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver;
    QStyleOptionViewItem base = option;
    if ((option.state & kAroundText) || given(roles[0]) || given(roles[1])) {
        initStyleOption(&base, index);
    } else {
        base.index = index;
        // Without a background role this is a default QBrush, which has no pattern and fills
        // nothing.
        base.backgroundBrush = qvariant_cast<QBrush>(roles[2].data());
        // initStyleOption clears this too, which keeps style animations out of item views.
        base.styleObject = nullptr;
    }
    paintViewItemBackground(painter, std::move(base));
}

QPixmap ReportCellDelegate::iconPixmap(const QString &name, const QColor &colour, int size) const
{
    // The key holds the colour with its alpha, as in home|#ff1e88e5|24. A new theme colour makes a
    // new key, so a theme change needs no clearing; entries stay for the delegate's lifetime.
    const QString key = name + u'|' + colour.name(QColor::HexArgb) + u'|' + QString::number(size);
    auto found = m_icons.constFind(key);
    if (found == m_icons.constEnd())
        found = m_icons.insert(key, tmpl::MaterialIcon::pixmap(name, colour, size));
    return *found;
}

void ReportCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const QVariant viewValue = index.data(ReportRowModel::CellViewRole);
    if (!viewValue.canConvert<CellView>()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const CellView view = viewValue.value<CellView>();
    // Background and selection as the style draws them; the content is ours.
    paintItemBackground(painter, option, index);

    const QRect area = option.rect.adjusted(kPadding, 0, -kPadding, 0);
    // The view uses the same painter for the next cell, so pen, brush, font, clip and antialiasing
    // set below must be undone. Every case leaves the switch by break to reach the restore; a
    // return here would skip it.
    painter->save();
    painter->setClipRect(option.rect);
    const bool selected = option.state & QStyle::State_Selected;
    const QColor textColour =
        option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // Read at paint time, so a change of theme reaches the rows already shown.
    const QVariant background = index.data(Qt::BackgroundRole);
    // The colour the content stands on, in order of precedence: selection, then a brush from the
    // model, then the palette's base. Legibility of the cell's own colours is measured against it.
    const QColor ground =
        selected ? option.palette.color(QPalette::Highlight)
        : background.canConvert<QBrush>() && background.value<QBrush>().style() != Qt::NoBrush
            ? background.value<QBrush>().color()
            : option.palette.color(QPalette::Base);
    painter->setPen(textColour);
    switch (view.kind) {
    case CellKind::Empty:
        break;
    case CellKind::Text:
        paintText(painter, option, area, view, textColour, ground);
        break;
    case CellKind::Number: {
        painter->drawText(area, int(Qt::AlignVCenter | Qt::AlignTrailing), view.text);
        break;
    }
    case CellKind::Date:
        painter->setPen(QColor(Qt::gray));
        painter->drawText(area, int(Qt::AlignVCenter | Qt::AlignLeading), view.text);
        break;
    case CellKind::Boolean:
        paintYesNo(painter, area, view.flag);
        break;
    case CellKind::Fields:
        painter->drawText(
            area, int(Qt::AlignVCenter | Qt::AlignLeading),
            option.fontMetrics.elidedText(fieldsText(view), Qt::ElideRight, area.width()));
        break;
    case CellKind::Avatar: {
        // A 36 pixel row gives the full 24; a 24 pixel one gives 20.
        const int side = qMin(area.height() - 4, kAvatarSide);
        const bool rtl = option.direction == Qt::RightToLeft;
        // The circle at the leading edge, the name after it in the room that is left.
        const int left = view.centred ? area.center().x() - side / 2
                         : rtl        ? area.right() - side + 1
                                      : area.left();
        const QRect circle(left, area.center().y() - side / 2, side, side);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(view.avatar.isWoman ? QColor(0xd8, 0x1b, 0x60)
                                              : QColor(0x1e, 0x88, 0xe5));
        painter->drawEllipse(circle);
        if (!view.initials.isEmpty()) {
            QFont initials = option.font;
            // A circle of 24 gives 9 pixel initials; below a side of 20 the floor of 8 holds.
            initials.setPixelSize(qMax(8, side * 2 / 5));
            initials.setBold(true);
            painter->setFont(initials);
            painter->setPen(Qt::white);
            painter->drawText(circle, int(Qt::AlignCenter), view.initials);
            painter->setFont(option.font);
        }
        const QRect nameArea = rtl ? area.adjusted(0, 0, -(side + kPadding), 0)
                                   : area.adjusted(side + kPadding, 0, 0, 0);
        // A column sized by contentSize leaves 24 pixels inside the padding, less than the circle
        // and its gap of 30, so the name is dropped and the circle stands alone.
        if (nameArea.width() > 0 && !view.avatar.nameSurname.isEmpty()) {
            painter->setPen(textColour);
            painter->drawText(nameArea, int(Qt::AlignVCenter | Qt::AlignLeading),
                              option.fontMetrics.elidedText(view.avatar.nameSurname, Qt::ElideRight,
                                                            nameArea.width()));
        }
        break;
    }
    }
    painter->restore();
}

QSize ReportCellDelegate::contentSize(const QStyleOptionViewItem &option, const CellView &view)
{
    const QFontMetrics plain(option.font);
    // A default QSize is invalid and counts as empty, so kinds that set nothing end in the empty
    // return below.
    QSize content;
    switch (view.kind) {
    case CellKind::Empty:
        break;
    case CellKind::Text: {
        const int iconWidth =
            view.icon.isEmpty() ? 0 : view.iconSize + (view.text.isEmpty() ? 0 : 4);
        if (view.badge) {
            // The same sums as in paintText's badge, where the 20 and the 6 must stay equal to
            // these.
            const QFontMetrics metrics(badgeFont(option.font, view));
            content = QSize(metrics.horizontalAdvance(view.text) + 20 + iconWidth,
                            qMax(metrics.height(), view.icon.isEmpty() ? 0 : view.iconSize) + 6);
        } else if (!view.icon.isEmpty()) {
            const QFontMetrics metrics(iconLabelFont(option.font));
            content = view.text.isEmpty()
                          ? QSize(kIconAboveSide, kIconAboveSide)
                          : QSize(qMax(kIconAboveSide, metrics.horizontalAdvance(view.text)),
                                  kIconAboveSide + metrics.height());
        } else {
            for (const TextLine &line : textLines(option.font, view)) {
                const QFontMetrics metrics(line.font);
                content.setWidth(qMax(content.width(), metrics.horizontalAdvance(line.text)));
                content.setHeight(content.height() + metrics.height());
            }
        }
        break;
    }
    case CellKind::Number:
    case CellKind::Date:
        content = QSize(plain.horizontalAdvance(view.text), plain.height());
        break;
    case CellKind::Boolean:
        // The largest circle paintYesNo draws.
        content = QSize(18, 18);
        break;
    case CellKind::Fields:
        content = QSize(plain.horizontalAdvance(fieldsText(view)), plain.height());
        break;
    // The 4 is what paint takes off the cell height for the circle: 24 + 4 and twice the vertical
    // padding of 4 make 36, the minimum row height, so the circle keeps its full 24.
    case CellKind::Avatar:
        // The picture; the name beside it takes what room the column has (a picture column of
        // its own shows the circle alone).
        content = QSize(kAvatarSide, kAvatarSide + 4);
        break;
    }
    // No padding for an empty cell, or a column of blanks would still ask for width. Text of zero
    // width ends here as well.
    if (content.isEmpty())
        return {};
    return content + QSize(2 * kPadding, 2 * kVerticalPadding);
}

QSize ReportCellDelegate::sizeHint(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const QVariant viewValue = index.data(ReportRowModel::CellViewRole);
    QSize size = viewValue.canConvert<CellView>() ? contentSize(option, viewValue.value<CellView>())
                                                  : QStyledItemDelegate::sizeHint(option, index);
    // This also gives an empty cell, whose size is invalid, the height of a row.
    size.setHeight(qMax(size.height(), kMinimumRowHeight));
    return size;
}

} // namespace report
