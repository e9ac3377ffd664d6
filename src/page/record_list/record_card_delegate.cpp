#include "page/record_list/record_card_delegate.h"

#include "page/record_list/card_geometry.h"
#include "page/record_list/record_list_model.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/container/containers.h"
#include "widget/layout/responsive_grid_layout.h"

#include <QAction>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <algorithm>

namespace recordlist {

namespace {

// The badge under the name (`CardPaint::badgeBelow`): its text, pill and border.
const QColor kBadgeText{0x1b, 0x5e, 0x20};
const QColor kBadgeFill{0xe8, 0xf5, 0xe9};
const QColor kBadgeBorder{0x66, 0xbb, 0x6a};
// The trailing text of a card that derives from the kit's.
constexpr int kTrailingSize = 17;

} // namespace

CardPaint CardPaint::of(const CardLook &look)
{
    CardPaint paint;
    paint.rowHeight = look.rowHeight;
    paint.primaryName = look.primaryName;
    paint.buttonGap = look.buttonGap;
    paint.buttonSize = look.buttonSize;
    paint.padding = look.padding;
    paint.tileGap = look.tileGap;
    paint.iconSize = look.iconSize;
    paint.nameSize = look.nameSize;
    paint.subtitleSize = look.subtitleSize;
    switch (look.style) {
    case CardLook::Style::plain:
        break;
    case CardLook::Style::outlined:
        paint.stackOnNarrow = false;
        paint.tileAlpha = 0.1;
        paint.borderAlpha = 0.3;
        paint.buttons = Buttons::outlined;
        break;
    case CardLook::Style::framed:
        paint.framed = true;
        paint.tileSize = 60;
        paint.buttons = Buttons::outlined;
        break;
    case CardLook::Style::tinted:
        paint.tinted = true;
        paint.buttons = Buttons::glyph;
        break;
    }
    return paint;
}

RecordCardDelegate::RecordCardDelegate(CardLook look, QObject *parent)
    : CardDelegate(parent)
    , m_look(CardPaint::of(look))
{}

std::function<CardDelegate *(QListView *list)> RecordCardDelegate::with(CardLook look)
{
    return [look = std::move(look)](QListView *list) -> CardDelegate * {
        return new RecordCardDelegate(look, list);
    };
}

std::optional<QString> RecordCardDelegate::trailing(const QJsonObject &) const
{
    return std::nullopt;
}

RecordCardDelegate::Areas RecordCardDelegate::areasFor(const QRect &itemRect,
                                                       Qt::LayoutDirection direction, bool editable,
                                                       const QJsonObject &record) const
{
    const bool stacked = showsAnyButtons() && isStacked(qobject_cast<const QWidget *>(parent()));
    return areas(itemRect, direction, stacked, editable, record);
}

QRect RecordCardDelegate::actionArea(const QJsonObject &record, const QRect &itemRect,
                                     Qt::LayoutDirection direction, const QAction *action) const
{
    if (!actions() || !action)
        return {};
    const Areas parts = areasFor(itemRect, direction, isEditable(), record);
    return parts.actions.value(int(actions()->all().indexOf(action)));
}

QRect RecordCardDelegate::editArea(const QJsonObject &record, const QRect &itemRect,
                                   Qt::LayoutDirection direction) const
{
    return areasFor(itemRect, direction, isEditable(), record).edit;
}

QRect RecordCardDelegate::deleteArea(const QJsonObject &record, const QRect &itemRect,
                                     Qt::LayoutDirection direction) const
{
    return areasFor(itemRect, direction, isEditable(), record).remove;
}

bool RecordCardDelegate::isStacked(const QWidget *view) const
{
    if (!m_look.stackOnNarrow)
        return false;
    const QWidget *window = view ? view->window() : nullptr;
    const widget::WidthClass widthClass = widget::widthClassOf(window ? window->width() : 0);
    return kNameSpan.at(widthClass) + kButtonSpan.at(widthClass) > 12;
}

RecordCardDelegate::Areas RecordCardDelegate::areas(const QRect &itemRect,
                                                    Qt::LayoutDirection direction, bool stacked,
                                                    bool editable, const QJsonObject &record,
                                                    const CardContent &content) const
{
    const CardPaint &look = m_look;
    const int maxWidth = frame().maxWidth;
    const int figureCount = int(content.figures.size());
    const int tickCount = int(content.ticks.size());
    const bool hasTrailing = trailing(record).has_value();
    // A record the per-record rule keeps from deleting leaves the delete's place empty, so
    // the other buttons stand where they stand on every card.
    const bool deletes = editable && frame().deletes;
    const int rowHeight = look.rowHeight;
    Areas areas;
    const int gap = look.gap;
    areas.card = itemRect.adjusted(kCardMarginX, gap, -kCardMarginX, -gap);
    if (maxWidth > 0 && areas.card.width() > maxWidth) {
        // Centred up to the content's width; the list itself, and its scroll bar, span the
        // page.
        areas.card.setLeft(areas.card.left() + (areas.card.width() - maxWidth) / 2);
        areas.card.setWidth(maxWidth);
    }
    const QRect card = areas.card;
    const int centre = card.top() + rowHeight / 2;
    // A tinted card has no icon tile: the name starts at the card's padding.
    const QRect tile = look.tinted || !look.tile
                           ? QRect()
                           : QRect(card.left() + look.padding, centre - look.tileSize / 2,
                                   look.tileSize, look.tileSize);
    const int textStart = tile.isNull() ? card.left() + look.padding : tile.right() + look.tileGap;
    // The name part ends where the button part begins (8 of 12 columns), or at the card's end
    // when the buttons wrap under it.
    // A trailing text keeps the last third of the first row.
    const int partEnd = card.left() + card.width() * 8 / 12;
    // The card actions this user may use on this record: those a read-only user holds the
    // right of show as well.
    const QList<QAction *> offered = actions() ? actions()->offeredFor(record) : QList<QAction *>();
    const bool buttons = editable || !offered.isEmpty();
    const int nameEnd = (stacked || !buttons) && !hasTrailing ? card.right() - 12 : partEnd - 8;
    const int textWidth = std::max(0, nameEnd - textStart);
    QRect name(textStart, card.top(), textWidth, rowHeight);
    QRect subtitle;
    QList<QRect> figures;
    QList<QRect> ticks;
    if (figureCount > 0 || tickCount > 0) {
        // The name on the first line, the figures or the ticks in equal parts of the line
        // under it.
        name = QRect(textStart, card.top() + 10, textWidth, 28);
        const int parts = figureCount > 0 ? figureCount : tickCount;
        const int count = std::max(1, parts);
        const int top = name.bottom() + 6;
        const int width = std::max(0, nameEnd - textStart) / count;
        for (int i = 0; i < parts; ++i)
            (figureCount > 0 ? figures : ticks)
                .append(
                    QRect(textStart + i * width, top, width, card.top() + rowHeight - 10 - top));
    } else if (!content.subtitle.isEmpty()) {
        // Two lines inside the row's padding: the name above, the second line under it; a
        // record without a second line shows its name alone.
        const QRect text(name.left(), card.top() + 8, textWidth, rowHeight - 16);
        name = QRect(text.left(), text.top(), text.width(), text.height() / 2 + 4);
        subtitle = QRect(text.left(), name.bottom(), text.width(), text.height() - name.height());
    }
    QRect edit;
    QRect remove;
    const QList<QAction *> added = this->actions() ? this->actions()->all() : QList<QAction *>();
    QList<QRect> actions(added.size());
    QRect trailingArea;
    const int size = look.buttonSize;
    // With a trailing text beside them the buttons sit at the row's foot, the text above them.
    const bool trailingAbove = hasTrailing && buttons && !stacked;
    if (buttons) {
        const int buttonCentre = stacked         ? card.top() + rowHeight + 22
                                 : trailingAbove ? card.top() + rowHeight - 12 - size / 2
                                                 : centre;
        // From the card's end: delete, the further actions (the last nearest delete), edit.
        QRect next(card.right() - 12 - size, buttonCentre - size / 2, size, size);
        const int step = size + look.buttonGap;
        if (deletes) {
            if (rights().offersRemove(record))
                remove = next;
            next.translate(-step, 0);
        }
        for (qsizetype i = added.size() - 1; i >= 0; --i) {
            if (!offered.contains(added.at(i)))
                continue;
            actions[i] = next;
            next.translate(-step, 0);
        }
        if (editable && rights().offersEdit(record))
            edit = next;
    }
    if (hasTrailing) {
        const int width = card.right() - 12 - partEnd;
        const int foot = edit.isNull() ? card.top() + rowHeight - 12 - size : edit.top();
        trailingArea = trailingAbove ? QRect(partEnd, card.top() + 8, width, foot - card.top() - 12)
                                     : QRect(partEnd, card.top(), width, rowHeight);
    }
    const auto mirror = [&](const QRect &rect) {
        return rect.isNull() ? rect : QStyle::visualRect(direction, card, rect);
    };
    areas.tile = mirror(tile);
    areas.name = mirror(name);
    areas.subtitle = mirror(subtitle);
    areas.trailing = mirror(trailingArea);
    for (const QRect &figure : std::as_const(figures))
        areas.figures.append(mirror(figure));
    for (const QRect &tick : std::as_const(ticks))
        areas.ticks.append(mirror(tick));
    areas.edit = mirror(edit);
    areas.remove = mirror(remove);
    for (const QRect &action : std::as_const(actions)) {
        areas.actions.append(mirror(action));
        if (areas.action.isNull())
            areas.action = areas.actions.last();
    }
    return areas;
}

QSize RecordCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const bool stacked = showsAnyButtons() && isStacked(option.widget);
    const int height = m_look.rowHeight + (stacked ? kStackedExtra : 0) + 2 * m_look.gap;
    return QSize(option.rect.width() > 0 ? option.rect.width() : 300, height);
}

void RecordCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const bool stacked = showsAnyButtons() && isStacked(option.widget);
    const QJsonObject record = index.data(RecordListModel::RecordRole).toJsonObject();
    const CardPaint &look = m_look;
    const CardContent content = cardContentOf(index);
    const QList<Figure> &figures = content.figures;
    const QList<Tick> &ticks = content.ticks;
    const Areas parts =
        areas(option.rect, option.direction, stacked, isEditable(), record, content);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    const qreal radius = look.tinted ? 10 : 12;
    if (look.framed) {
        // A thin primary frame, and a wide bar of it at the line's start.
        const QRectF outer = QRectF(parts.card).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath frame;
        frame.addRoundedRect(outer, 3, 3);
        painter->fillPath(frame, colors.primaryContainerOrPrimary());
        painter->setPen(QPen(colors.primary, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(frame);
        QRectF bar(outer.left(), outer.top(), 6, outer.height());
        if (option.direction == Qt::RightToLeft)
            bar.moveRight(outer.right());
        painter->setPen(Qt::NoPen);
        painter->setBrush(colors.primary);
        painter->drawRoundedRect(bar, 2, 2);
    } else if (look.tinted) {
        QPainterPath card;
        card.addRoundedRect(QRectF(parts.card).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        painter->fillPath(card, colors.primaryContainerOrPrimary());
    } else {
        QColor border = colors.outlineOrFallback();
        border.setAlphaF(option.state & QStyle::State_MouseOver ? 0.6 : look.borderAlpha);
        paintCardGround(*painter, parts.card, radius, QPen(border, 1));
    }

    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const CardAccent accent = content.accent.value_or(CardAccent{frame().icon, colors.primary});
    const QColor cardFill =
        look.framed || look.tinted ? colors.primaryContainerOrPrimary() : colors.surface;
    // In dark mode the primary colour or an accent is often as dark as the card, and in light
    // mode a green or yellow primary is as light as its own tile: an icon is lightened (or
    // darkened) only as far as it then stands out from what it is drawn on. A colour that
    // already does stays as the template has it.
    const auto seen = [](const QColor &icon, const QColor &ground) {
        return tmpl::legibleOn(icon, ground, tmpl::kGraphicContrast);
    };
    if (!parts.tile.isNull()) {
        QColor tileFill = accent.color;
        tileFill.setAlphaF(look.tileAlpha);
        const QColor glyph =
            seen(accent.color, accent.outlined ? cardFill : tmpl::flattened(tileFill, cardFill));
        if (accent.outlined) {
            painter->setPen(QPen(accent.color, 2));
            painter->setBrush(Qt::NoBrush);
        } else {
            painter->setPen(Qt::NoPen);
            painter->setBrush(tileFill);
        }
        const QRectF tileRect =
            accent.outlined ? QRectF(parts.tile).adjusted(1, 1, -1, -1) : QRectF(parts.tile);
        if (look.tileRadius < 0)
            painter->drawEllipse(tileRect);
        else
            painter->drawRoundedRect(tileRect, look.tileRadius, look.tileRadius);
        const int half = look.iconSize / 2;
        painter->drawPixmap(parts.tile.center() - QPoint(half, half),
                            tmpl::MaterialIcon::pixmap(accent.icon, glyph, look.iconSize, ratio));
    }

    // Absolute: the rectangles are already mirrored, and the painter would mirror again.
    const Qt::Alignment start =
        Qt::AlignVCenter | Qt::AlignAbsolute |
        (option.direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    QFont font = option.font;
    font.setPixelSize(look.nameSize);
    font.setWeight(look.tinted ? QFont::DemiBold : QFont::Bold);
    painter->setFont(font);
    // The primary colour as it stands was a dark blue or red on the dark mode's dark card: it is
    // lightened (or darkened) only as far as the name then reads on the card's own colour.
    painter->setPen(tmpl::legibleOn(look.tinted        ? colors.onPrimaryContainerOrOnPrimary()
                                    : look.primaryName ? colors.primary
                                                       : colors.onSurface,
                                    cardFill));
    const QString name = index.data(Qt::DisplayRole).toString();
    const QString &badge = content.badge;
    QFont badgeFont = option.font;
    badgeFont.setPixelSize(11);
    badgeFont.setWeight(QFont::Bold);
    const int badgeWidth =
        badge.isEmpty() ? 0 : QFontMetrics(badgeFont).horizontalAdvance(badge) + 20;
    if (!badge.isEmpty() && look.badgeBelow) {
        // The name above the middle of the row, the badge under it.
        const int lineHeight = QFontMetrics(font).height();
        const int middle = parts.name.top() + look.rowHeight / 2;
        const QRect nameRect(parts.name.left(), middle - 3 - lineHeight, parts.name.width(),
                             lineHeight);
        painter->drawText(nameRect, int(start),
                          QFontMetrics(font).elidedText(name, Qt::ElideRight, nameRect.width()));
        QFont small = option.font;
        small.setPixelSize(12);
        painter->setFont(small);
        // The painter's own measure: a pixmap of another density lays text out its own way.
        const QFontMetrics metrics = painter->fontMetrics();
        const int width = std::min(metrics.horizontalAdvance(badge) + 20, parts.name.width());
        QRect pill(parts.name.left(), middle + 3, width, metrics.height() + 6);
        if (option.direction == Qt::RightToLeft)
            pill.moveRight(parts.name.right());
        painter->setPen(QPen(kBadgeBorder, 1));
        painter->setBrush(kBadgeFill);
        painter->drawRoundedRect(QRectF(pill).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        painter->setPen(kBadgeText);
        painter->drawText(pill.adjusted(8, 0, -8, 0), int(Qt::AlignCenter),
                          metrics.elidedText(badge, Qt::ElideRight, pill.width() - 16));
        painter->setFont(font);
    }
    const QString shownName = QFontMetrics(font).elidedText(
        name, Qt::ElideRight, std::max(0, parts.name.width() - (badgeWidth ? badgeWidth + 8 : 0)));
    if (badge.isEmpty() || !look.badgeBelow)
        painter->drawText(parts.name, int(start), shownName);
    if (badgeWidth && !look.badgeBelow) {
        // A pill in the record's colour (else the primary one) right after the name.
        const int nameWidth = QFontMetrics(font).horizontalAdvance(shownName);
        const bool rtl = option.direction == Qt::RightToLeft;
        const QRect &nameLine = parts.name;
        QRect pill(0, nameLine.center().y() - 11, badgeWidth, 22);
        pill.moveLeft(rtl ? nameLine.right() - nameWidth - 8 - badgeWidth
                          : nameLine.left() + nameWidth + 8);
        painter->setPen(Qt::NoPen);
        painter->setBrush(content.badgeColor.isValid() ? content.badgeColor : colors.primary);
        painter->drawRoundedRect(pill, 11, 11);
        painter->setFont(badgeFont);
        painter->setPen(Qt::white);
        painter->drawText(pill, Qt::AlignCenter, badge);
        painter->setFont(font);
    }
    if (!parts.subtitle.isNull()) {
        QFont small = option.font;
        small.setPixelSize(look.subtitleSize);
        painter->setFont(small);
        // The accent or the template's grey, as far as it takes to read on the card.
        painter->setPen(tmpl::legibleOn(
            content.accent && accent.tintsText ? accent.color : colors.onSurfaceVariant, cardFill));
        painter->drawText(parts.subtitle, int(start), content.subtitle);
    }
    for (int i = 0; i < figures.size() && i < parts.figures.size(); ++i) {
        // The first figure at the line's start, the last at its end, any between centred.
        const Figure &figure = figures.at(i);
        const QRect box = parts.figures.at(i);
        const bool rtl = option.direction == Qt::RightToLeft;
        const Qt::Alignment side = i == 0 ? (rtl ? Qt::AlignRight : Qt::AlignLeft)
                                   : i == figures.size() - 1
                                       ? (rtl ? Qt::AlignLeft : Qt::AlignRight)
                                       : Qt::AlignHCenter;
        QFont label = option.font;
        label.setPixelSize(13);
        QFont value = option.font;
        value.setPixelSize(15);
        value.setWeight(QFont::Bold);
        // A pixel or two of room: the painted advance may round above the measured one.
        const int width =
            std::min(box.width(), std::max(QFontMetrics(label).horizontalAdvance(figure.label),
                                           QFontMetrics(value).horizontalAdvance(figure.text)) +
                                      3);
        // Label and value share one column, its texts at the column's start.
        const QRect column = QStyle::alignedRect(Qt::LeftToRight, side | Qt::AlignTop,
                                                 QSize(width, box.height()), box);
        const Qt::Alignment textStart = Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft);
        painter->setFont(label);
        painter->setPen(colors.onSurface);
        painter->drawText(QRect(column.left(), column.top(), column.width(), 18),
                          int(textStart | Qt::AlignVCenter), figure.label);
        painter->setFont(value);
        painter->setPen(figure.color);
        painter->drawText(
            QRect(column.left(), column.top() + 20, column.width(), 22),
            int(textStart | Qt::AlignVCenter),
            // Isolated left to right: a minus stays in front of its number in Arabic too.
            QChar(0x2066) +
                QFontMetrics(value).elidedText(figure.text, Qt::ElideRight, column.width()) +
                QChar(0x2069));
    }
    for (int i = 0; i < ticks.size() && i < parts.ticks.size(); ++i) {
        // A box, ticked or not, before its label.
        const Tick &tick = ticks.at(i);
        const QRect box = parts.ticks.at(i);
        const bool rtl = option.direction == Qt::RightToLeft;
        const QRect mark(rtl ? box.right() - 19 : box.left(), box.center().y() - 10, 20, 20);
        const QColor on = seen(colors.primary, cardFill);
        painter->drawPixmap(
            mark.topLeft(),
            tmpl::MaterialIcon::pixmap(tick.ticked ? QStringLiteral("check_box")
                                                   : QStringLiteral("check_box_outline_blank"),
                                       tick.ticked ? on : colors.onSurfaceVariant, 20, ratio));
        QFont label = option.font;
        label.setPixelSize(13);
        painter->setFont(label);
        painter->setPen(tmpl::legibleOn(colors.onSurface, cardFill));
        const QRect text = rtl ? box.adjusted(0, 0, -26, 0) : box.adjusted(26, 0, 0, 0);
        painter->drawText(text, int(start),
                          QFontMetrics(label).elidedText(tick.label, Qt::ElideRight, text.width()));
    }
    if (!parts.trailing.isNull()) {
        QFont strong = option.font;
        strong.setPixelSize(kTrailingSize);
        strong.setWeight(QFont::Bold);
        painter->setFont(strong);
        painter->setPen(
            tmpl::legibleOn(accent.tintsText ? accent.color : colors.onSurface, cardFill));
        const Qt::Alignment end =
            Qt::AlignVCenter | Qt::AlignAbsolute |
            (option.direction == Qt::RightToLeft ? Qt::AlignLeft : Qt::AlignRight);
        const QString text = trailing(record).value_or(QString());
        painter->drawText(
            parts.trailing, int(end),
            QFontMetrics(strong).elidedText(text, Qt::ElideLeft, parts.trailing.width()));
    }

    {
        const auto drawButton = [&](const QRect &rect, QColor colour, const QString &glyph,
                                    bool enabled = true) {
            // A disabled action stands dimmed.
            if (!enabled)
                colour.setAlphaF(colour.alphaF() * 0.38);
            switch (look.buttons) {
            case CardPaint::Buttons::glyph:
                painter->drawPixmap(rect.center() - QPoint(10, 10),
                                    tmpl::MaterialIcon::pixmap(glyph, colour, 20, ratio));
                return;
            case CardPaint::Buttons::outlined:
                painter->setPen(QPen(colour, 1));
                painter->setBrush(Qt::NoBrush);
                painter->drawRoundedRect(QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
                painter->drawPixmap(rect.center() - QPoint(9, 9),
                                    tmpl::MaterialIcon::pixmap(glyph, colour, 18, ratio));
                return;
            case CardPaint::Buttons::filled:
                break;
            }
            painter->setPen(Qt::NoPen);
            painter->setBrush(colour);
            painter->drawRoundedRect(rect, 8, 8);
            painter->drawPixmap(rect.center() - QPoint(9, 9),
                                tmpl::MaterialIcon::pixmap(glyph, Qt::white, 18, ratio));
        };
        // A filled button carries a white glyph on its colour; a bare or outlined one is its
        // glyph on the card, in dark mode the delete glyph in the theme's own error colour.
        const bool filled = look.buttons == CardPaint::Buttons::filled;
        const QColor edit = look.tinted           ? colors.onPrimaryContainerOrOnPrimary()
                            : look.neutralButtons ? colors.onSurface
                                                  : colors.primary;
        const QColor editColor = filled ? edit : seen(edit, cardFill);
        const QColor deleteColor = !filled && colors.dark ? seen(colors.error, cardFill)
                                   : look.tinted          ? QColor(0xf4, 0x43, 0x36)
                                                          : tmpl::Template::colorRed();
        if (!parts.edit.isNull())
            drawButton(parts.edit, editColor, QStringLiteral("edit"));
        const QList<QAction *> added = actions() ? actions()->all() : QList<QAction *>();
        for (int i = 0; i < parts.actions.size() && i < added.size(); ++i) {
            if (!parts.actions.at(i).isNull())
                drawButton(parts.actions.at(i), editColor, actions()->icon(added.at(i)),
                           added.at(i)->isEnabled());
        }
        if (!parts.remove.isNull())
            drawButton(parts.remove, deleteColor, QStringLiteral("delete"));
    }
    painter->restore();
}

bool RecordCardDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                     const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const QJsonObject record = index.data(RecordListModel::RecordRole).toJsonObject();
        const CardContent content = cardContentOf(index);
        const Areas parts =
            areas(option.rect, option.direction, showsAnyButtons() && isStacked(option.widget),
                  isEditable(), record, content);
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        {
            // Edit, the card actions, the ticks, delete: the first that holds the press (an
            // area the card does not show is null and holds none).
            QList<CardPress> pressable{{parts.edit, CardPress::Ask::edit}};
            const QList<QAction *> added = actions() ? actions()->all() : QList<QAction *>();
            for (int i = 0; i < parts.actions.size() && i < added.size(); ++i)
                pressable.append({parts.actions.at(i), CardPress::Ask::action, added.at(i)});
            const QList<Tick> &ticks = content.ticks;
            for (int i = 0; isEditable() && i < ticks.size() && i < parts.ticks.size(); ++i)
                pressable.append({parts.ticks.at(i), CardPress::Ask::action, ticks.at(i).action});
            pressable.append({parts.remove, CardPress::Ask::remove});
            if (tellPress(index.row(), at, pressable))
                return true;
        }
        // The tap is told, and goes on to the view as before.
        if (parts.card.contains(at))
            emit openRequested(index.row());
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace recordlist
