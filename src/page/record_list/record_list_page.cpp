#include "page/record_list/record_list_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "page/page_shell.h"
#include "page/record_list/record_list_notifier.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/icon_view.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/display/busy_bar.h"
#include "widget/display/page_parts.h"
#include "widget/display/shrink_label.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace recordlist {

using core::Lang;

namespace {

// Card geometry, in logical pixels.
constexpr int kCardMarginX = 16;
constexpr int kCardGapY = 5;
constexpr int kStackedExtra = 44;

// The grid spans of the card's two parts.
const widget::GridSpan kNameSpan{.xs = 12, .md = 8};
const widget::GridSpan kButtonSpan{.xs = 12, .md = 4};

// A large grey icon over a grey text, centred a little above the middle.
QWidget *noticePanel(const QString &icon, const QString &text, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    auto *column = new QVBoxLayout(panel);
    column->addStretch(1);
    const QColor grey(0x9e, 0x9e, 0x9e);
    column->addWidget(widget::iconLabel(icon, grey, 72, panel));
    auto *label = widget::textLabel(text, 16, false, grey, panel);
    label->setObjectName(QStringLiteral("recordNoticeText"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    column->addWidget(label);
    column->addStretch(2);
    return panel;
}

} // namespace

// ---- model ------------------------------------------------------------------------------------

RecordListModel::RecordListModel(const Descriptor &descriptor, QObject *parent)
    : QAbstractListModel(parent)
    , m_descriptor(descriptor)
{}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return {};
    const QJsonObject &record = m_records.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return nameOf(m_descriptor, record);
    if (role == IdRole)
        return idOf(record);
    if (role == SubtitleRole)
        return m_descriptor.subtitle ? m_descriptor.subtitle(record) : QString();
    if (role == TrailingRole)
        return m_descriptor.trailing ? m_descriptor.trailing(record) : QString();
    if (role == RecordRole)
        return record;
    return {};
}

void RecordListModel::setRecords(const QList<QJsonObject> &records)
{
    if (records == m_records)
        return;
    beginResetModel();
    m_records = records;
    endResetModel();
}

void RecordListModel::relayout()
{
    beginResetModel();
    endResetModel();
}

// ---- delegate ---------------------------------------------------------------------------------

RecordCardDelegate::RecordCardDelegate(const Descriptor &descriptor, bool editable, QObject *parent)
    : CardDelegate(parent)
    , m_descriptor(descriptor)
{
    setEditable(editable);
}

QRect CardDelegate::actionArea(const QJsonObject &, const QRect &, Qt::LayoutDirection) const
{
    return {};
}

QRect RecordCardDelegate::actionArea(const QJsonObject &record, const QRect &itemRect,
                                     Qt::LayoutDirection direction) const
{
    const bool stacked =
        isEditable() && isStacked(m_descriptor, qobject_cast<const QWidget *>(parent()));
    return areas(m_descriptor, itemRect, direction, stacked, isEditable(), record).action;
}

QRect RecordCardDelegate::editArea(const QJsonObject &record, const QRect &itemRect,
                                   Qt::LayoutDirection direction) const
{
    const bool stacked =
        isEditable() && isStacked(m_descriptor, qobject_cast<const QWidget *>(parent()));
    return areas(m_descriptor, itemRect, direction, stacked, isEditable(), record).edit;
}

QRect RecordCardDelegate::deleteArea(const QJsonObject &record, const QRect &itemRect,
                                     Qt::LayoutDirection direction) const
{
    const bool stacked =
        isEditable() && isStacked(m_descriptor, qobject_cast<const QWidget *>(parent()));
    return areas(m_descriptor, itemRect, direction, stacked, isEditable(), record).remove;
}

bool RecordCardDelegate::isStacked(const Descriptor &descriptor, const QWidget *view)
{
    if (!descriptor.stackOnNarrow)
        return false;
    const QWidget *window = view ? view->window() : nullptr;
    const widget::WidthClass widthClass = widget::widthClassOf(window ? window->width() : 0);
    return kNameSpan.at(widthClass) + kButtonSpan.at(widthClass) > 12;
}

RecordCardDelegate::Areas RecordCardDelegate::areas(const Descriptor &descriptor,
                                                    const QRect &itemRect,
                                                    Qt::LayoutDirection direction, bool stacked,
                                                    bool editable, const QJsonObject &record)
{
    const int figureCount = descriptor.figures ? int(descriptor.figures(record).size()) : 0;
    const bool action = editable && descriptor.action &&
                        (!descriptor.action->shown || descriptor.action->shown(record));
    const bool removable = editable && bool(descriptor.calls.remove);
    const int rowHeight = descriptor.rowHeight;
    Areas areas;
    const int gap = descriptor.card.gap;
    areas.card = itemRect.adjusted(kCardMarginX, gap, -kCardMarginX, -gap);
    if (descriptor.header == Header::appBar && descriptor.contentMaxWidth > 0 &&
        areas.card.width() > descriptor.contentMaxWidth) {
        // Centred up to the content's width; the list itself, and its scroll bar, span the
        // page.
        areas.card.setLeft(areas.card.left() +
                           (areas.card.width() - descriptor.contentMaxWidth) / 2);
        areas.card.setWidth(descriptor.contentMaxWidth);
    }
    const QRect card = areas.card;
    const int centre = card.top() + rowHeight / 2;
    // A tinted card has no icon tile: the name starts at the card's padding.
    const QRect tile =
        descriptor.card.tinted || !descriptor.card.tile
            ? QRect()
            : QRect(card.left() + descriptor.card.padding, centre - descriptor.card.tileSize / 2,
                    descriptor.card.tileSize, descriptor.card.tileSize);
    const int textStart = tile.isNull() ? card.left() + descriptor.card.padding
                                        : tile.right() + descriptor.card.tileGap;
    // The name part ends where the button part begins (8 of 12 columns), or at the card's end
    // when the buttons wrap under it.
    // A trailing text keeps the last third of the first row.
    const int partEnd = card.left() + card.width() * 8 / 12;
    const int nameEnd =
        (stacked || !editable) && !descriptor.trailing ? card.right() - 12 : partEnd - 8;
    const int textWidth = std::max(0, nameEnd - textStart);
    QRect name(textStart, card.top(), textWidth, rowHeight);
    QRect subtitle;
    QList<QRect> figures;
    if (descriptor.figures) {
        // The name on the first line, the figures in equal parts of the line under it.
        name = QRect(textStart, card.top() + 10, textWidth, 28);
        const int count = std::max(1, figureCount);
        const int top = name.bottom() + 6;
        const int width = std::max(0, nameEnd - textStart) / count;
        for (int i = 0; i < figureCount; ++i)
            figures.append(
                QRect(textStart + i * width, top, width, card.top() + rowHeight - 10 - top));
    } else if (descriptor.subtitle) {
        // Two lines inside the row's padding: the name above, the second line under it.
        const QRect text(name.left(), card.top() + 8, textWidth, rowHeight - 16);
        name = QRect(text.left(), text.top(), text.width(), text.height() / 2 + 4);
        subtitle = QRect(text.left(), name.bottom(), text.width(), text.height() - name.height());
    }
    QRect edit;
    QRect remove;
    QRect actionArea;
    QRect trailing;
    const int size = descriptor.card.buttonSize;
    // With a trailing text beside them the buttons sit at the row's foot, the text above them.
    const bool trailingAbove = descriptor.trailing && editable && !stacked;
    if (editable) {
        const int buttonCentre = stacked         ? card.top() + rowHeight + 22
                                 : trailingAbove ? card.top() + rowHeight - 12 - size / 2
                                                 : centre;
        // From the card's end: delete, the further action, edit.
        QRect next(card.right() - 12 - size, buttonCentre - size / 2, size, size);
        const int step = size + descriptor.buttonGap;
        if (removable) {
            remove = next;
            next.translate(-step, 0);
        }
        if (action) {
            actionArea = next;
            next.translate(-step, 0);
        }
        edit = next;
    }
    if (descriptor.trailing) {
        const int width = card.right() - 12 - partEnd;
        trailing = trailingAbove
                       ? QRect(partEnd, card.top() + 8, width, edit.top() - card.top() - 12)
                       : QRect(partEnd, card.top(), width, rowHeight);
    }
    const auto mirror = [&](const QRect &rect) {
        return rect.isNull() ? rect : QStyle::visualRect(direction, card, rect);
    };
    areas.tile = mirror(tile);
    areas.name = mirror(name);
    areas.subtitle = mirror(subtitle);
    areas.trailing = mirror(trailing);
    for (const QRect &figure : std::as_const(figures))
        areas.figures.append(mirror(figure));
    areas.edit = mirror(edit);
    areas.remove = mirror(remove);
    areas.action = mirror(actionArea);
    return areas;
}

QSize RecordCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    const bool stacked = isEditable() && isStacked(m_descriptor, option.widget);
    const int height =
        m_descriptor.rowHeight + (stacked ? kStackedExtra : 0) + 2 * m_descriptor.card.gap;
    return QSize(option.rect.width() > 0 ? option.rect.width() : 300, height);
}

void RecordCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const bool stacked = isEditable() && isStacked(m_descriptor, option.widget);
    const QJsonObject record = index.data(RecordListModel::RecordRole).toJsonObject();
    const QList<Figure> figures =
        m_descriptor.figures ? m_descriptor.figures(record) : QList<Figure>();
    const Areas parts =
        areas(m_descriptor, option.rect, option.direction, stacked, isEditable(), record);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    const CardLook &look = m_descriptor.card;
    QPainterPath card;
    const qreal radius = look.tinted ? 10 : 12;
    card.addRoundedRect(QRectF(parts.card).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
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
        painter->fillPath(card, colors.primaryContainerOrPrimary());
    } else {
        painter->fillPath(card, colors.surface);
        QColor border = colors.outlineOrFallback();
        border.setAlphaF(option.state & QStyle::State_MouseOver ? 0.6 : look.borderAlpha);
        painter->setPen(QPen(border, 1));
        painter->drawPath(card);
    }

    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const CardAccent accent = m_descriptor.accent ? m_descriptor.accent(record)
                                                  : CardAccent{m_descriptor.icon, colors.primary};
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
    painter->setPen(tmpl::legibleOn(look.tinted ? colors.onPrimaryContainerOrOnPrimary()
                                    : m_descriptor.primaryName ? colors.primary
                                                               : colors.onSurface,
                                    cardFill));
    const QString name = index.data(Qt::DisplayRole).toString();
    const QString badge = m_descriptor.badge ? m_descriptor.badge(record) : QString();
    QFont badgeFont = option.font;
    badgeFont.setPixelSize(11);
    badgeFont.setWeight(QFont::Bold);
    const int badgeWidth =
        badge.isEmpty() ? 0 : QFontMetrics(badgeFont).horizontalAdvance(badge) + 20;
    if (!badge.isEmpty() && look.badgeBelow) {
        // The name above the middle of the row, the badge under it.
        const int lineHeight = QFontMetrics(font).height();
        const int middle = parts.name.top() + m_descriptor.rowHeight / 2;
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
        painter->setPen(QPen(look.badgeBorder, 1));
        painter->setBrush(look.badgeFill);
        painter->drawRoundedRect(QRectF(pill).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        painter->setPen(look.badgeText);
        painter->drawText(pill.adjusted(8, 0, -8, 0), int(Qt::AlignCenter),
                          metrics.elidedText(badge, Qt::ElideRight, pill.width() - 16));
        painter->setFont(font);
    }
    const QString shownName = QFontMetrics(font).elidedText(
        name, Qt::ElideRight, std::max(0, parts.name.width() - (badgeWidth ? badgeWidth + 8 : 0)));
    if (badge.isEmpty() || !look.badgeBelow)
        painter->drawText(parts.name, int(start), shownName);
    if (badgeWidth && !look.badgeBelow) {
        // A pill in the primary colour right after the name.
        const int nameWidth = QFontMetrics(font).horizontalAdvance(shownName);
        const bool rtl = option.direction == Qt::RightToLeft;
        const QRect &nameLine = parts.name;
        QRect pill(0, nameLine.center().y() - 11, badgeWidth, 22);
        pill.moveLeft(rtl ? nameLine.right() - nameWidth - 8 - badgeWidth
                          : nameLine.left() + nameWidth + 8);
        painter->setPen(Qt::NoPen);
        painter->setBrush(colors.primary);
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
            m_descriptor.accent && accent.tintsText ? accent.color : colors.onSurfaceVariant,
            cardFill));
        painter->drawText(parts.subtitle, int(start),
                          index.data(RecordListModel::SubtitleRole).toString());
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
    if (!parts.trailing.isNull()) {
        QFont strong = option.font;
        strong.setPixelSize(look.trailingSize);
        strong.setWeight(QFont::Bold);
        painter->setFont(strong);
        painter->setPen(
            tmpl::legibleOn(accent.tintsText ? accent.color : colors.onSurface, cardFill));
        const Qt::Alignment end =
            Qt::AlignVCenter | Qt::AlignAbsolute |
            (option.direction == Qt::RightToLeft ? Qt::AlignLeft : Qt::AlignRight);
        const QString text = index.data(RecordListModel::TrailingRole).toString();
        painter->drawText(
            parts.trailing, int(end),
            QFontMetrics(strong).elidedText(text, Qt::ElideLeft, parts.trailing.width()));
    }

    if (isEditable()) {
        const auto drawButton = [&](const QRect &rect, const QColor &colour, const QString &glyph) {
            switch (look.buttons) {
            case CardLook::Buttons::glyph:
                painter->drawPixmap(rect.center() - QPoint(10, 10),
                                    tmpl::MaterialIcon::pixmap(glyph, colour, 20, ratio));
                return;
            case CardLook::Buttons::outlined:
                painter->setPen(QPen(colour, 1));
                painter->setBrush(Qt::NoBrush);
                painter->drawRoundedRect(QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
                painter->drawPixmap(rect.center() - QPoint(9, 9),
                                    tmpl::MaterialIcon::pixmap(glyph, colour, 18, ratio));
                return;
            case CardLook::Buttons::filled:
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
        const bool filled = look.buttons == CardLook::Buttons::filled;
        const QColor edit = look.tinted           ? colors.onPrimaryContainerOrOnPrimary()
                            : look.neutralButtons ? colors.onSurface
                                                  : colors.primary;
        const QColor editColor = filled ? edit : seen(edit, cardFill);
        const QColor deleteColor = !filled && colors.dark ? seen(colors.error, cardFill)
                                   : look.tinted          ? QColor(0xf4, 0x43, 0x36)
                                                          : tmpl::Template::colorRed();
        if (!parts.edit.isNull())
            drawButton(parts.edit, editColor, QStringLiteral("edit"));
        if (!parts.action.isNull())
            drawButton(parts.action, editColor, m_descriptor.action->icon);
        if (!parts.remove.isNull())
            drawButton(parts.remove, deleteColor, QStringLiteral("delete"));
    }
    painter->restore();
}

bool RecordCardDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                     const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if ((isEditable() || m_descriptor.open) && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            const Areas parts = areas(m_descriptor, option.rect, option.direction,
                                      isStacked(m_descriptor, option.widget), isEditable(),
                                      index.data(RecordListModel::RecordRole).toJsonObject());
            const QPoint at = mouse->position().toPoint();
            if (parts.edit.contains(at)) {
                emit editRequested(index.row());
                return true;
            }
            if (parts.action.contains(at)) {
                emit actionRequested(index.row());
                return true;
            }
            if (parts.remove.contains(at)) {
                emit deleteRequested(index.row());
                return true;
            }
            if (m_descriptor.open && parts.card.contains(at)) {
                emit openRequested(index.row());
                return true;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// ---- form -------------------------------------------------------------------------------------

RecordFormDialog::RecordFormDialog(QWidget *window, RecordListNotifier *notifier,
                                   std::optional<QJsonObject> record)
    : core::OverlayDialog(window, true)
    , m_notifier(notifier)
    , m_record(std::move(record))
{
    const Descriptor &d = notifier->descriptor();
    setObjectName(d.dialogName);
    const tmpl::ColorScheme &colors = tmpl::getColors();
    card()->setFixedWidth(
        std::clamp((window ? window->width() : 480) - 40, 280, std::max(280, d.formMaxWidth)));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(12);
    const QString titleText =
        Lang::txt(m_record ? d.editTitleKey : d.addTitleKey.value_or(d.addKey));
    if (d.formFramed) {
        // The title bar spans the card: the fields keep their margins below it.
        auto *header = new QWidget(card());
        header->setObjectName(QStringLiteral("recordFormHeader"));
        header->setAttribute(Qt::WA_StyledBackground);
        header->setStyleSheet(QStringLiteral("#recordFormHeader{background:%1;border-top-left-"
                                             "radius:16px;border-top-right-radius:16px;}")
                                  .arg(colors.primary.name()));
        auto *headerRow = new QHBoxLayout(header);
        headerRow->setContentsMargins(16, 12, 12, 12);
        headerRow->setSpacing(10);
        headerRow->addWidget(
            widget::iconLabel(m_record ? QStringLiteral("edit") : QStringLiteral("add"),
                              colors.onPrimary, 22, header));
        m_title = widget::textLabel(titleText, 18, true, colors.onPrimary, header);
        m_title->setAlignment(widget::lineStart());
        headerRow->addWidget(m_title, 1);
        auto *close = new QToolButton(header);
        close->setObjectName(QStringLiteral("recordFormClose"));
        close->setAutoRaise(true);
        close->setCursor(Qt::PointingHandCursor);
        close->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), colors.onPrimary, 18));
        connect(close, &QToolButton::clicked, this, &RecordFormDialog::reject);
        headerRow->addWidget(close);
        cardLayout()->addWidget(header);
        m_close = close;
    } else if (d.formCloseButton) {
        auto *header = new QHBoxLayout;
        m_title = widget::textLabel(titleText, 18, true, colors.onSurface, card());
        header->addWidget(m_title, 1);
        auto *close = new QToolButton(card());
        close->setObjectName(QStringLiteral("recordFormClose"));
        close->setAutoRaise(true);
        close->setCursor(Qt::PointingHandCursor);
        close->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), colors.onSurface, 20));
        close->setToolTip(Lang::txt(QStringLiteral("iptal")));
        connect(close, &QToolButton::clicked, this, &RecordFormDialog::reject);
        header->addWidget(close);
        column->addLayout(header);
        m_close = close;
    } else {
        m_title = widget::textLabel(titleText, 18, true, colors.onSurface, card());
        column->addWidget(m_title);
    }
    m_title->setObjectName(QStringLiteral("recordFormTitle"));
    m_title->setVisible(d.formTitle);
    if (const QString lead = d.formLead ? d.formLead(m_record) : QString(); !lead.isEmpty()) {
        auto *leadLabel = widget::textLabel(lead, 16, true, colors.onSurface, card());
        leadLabel->setObjectName(QStringLiteral("recordFormLead"));
        leadLabel->setWordWrap(true);
        leadLabel->setAlignment(widget::lineStart());
        column->addWidget(leadLabel);
    }
    // The fields in one box, which a busy form can hide as a whole.
    m_fields = new QWidget(card());
    auto *fields = new QVBoxLayout(m_fields);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(column->spacing());
    column->addWidget(m_fields);
    if (d.formBody) {
        m_body = d.formBody(m_record);
        m_body->setParent(m_fields);
        fields->addWidget(m_body);
        m_controllers = m_body->controllers();
        connect(m_body, &RecordFormBody::reshaped, this, [this] {
            if (isVisible())
                fitCard();
        });
    }
    bool focused = false;
    for (int i = 0; i < d.fields.size() && !m_body; ++i) {
        const Field &field = d.fields.at(i);
        if (!field.captionKey.isEmpty()) {
            auto *caption =
                widget::textLabel(Lang::txt(field.captionKey), 13, false,
                                  widget::style::withOpacity(colors.onSurface, 0.75), m_fields);
            caption->setAlignment(widget::lineStart());
            fields->addWidget(caption);
        }
        auto *controller = new widget::TextController(fieldText(field, m_record), this);
        widget::STextInput *input = nullptr;
        widget::SDropDown *dropDown = nullptr;
        widget::SCheckbox *checkbox = nullptr;
        if (field.type == Field::Type::checkbox) {
            // The controller holds "1" while ticked, so the form reads every field alike.
            widget::SCheckbox::Options options;
            options.label = Lang::txt(field.hintKey);
            QPointer<widget::TextController> value = controller;
            checkbox = new widget::SCheckbox(
                [value](bool ticked) {
                    if (value)
                        value->setText(ticked ? QStringLiteral("1") : QString());
                },
                !controller->text().isEmpty(), options, m_fields);
            checkbox->setObjectName(QStringLiteral("recordCheck_") + field.key);
            connect(controller, &widget::TextController::textChanged, checkbox,
                    [checkbox](const QString &text) { checkbox->setValue(!text.isEmpty()); });
            fields->addWidget(checkbox);
        } else if (field.type == Field::Type::choice) {
            // The controller holds the chosen value, so the form reads every field alike.
            QList<widget::SDropDownModel> entries;
            const QList<Choice> choices = field.choices ? field.choices(m_record) : QList<Choice>();
            for (const Choice &choice : choices)
                entries.append({choice.value, choice.label});
            const QString current = controller->text();
            if (!current.isEmpty() &&
                std::none_of(entries.begin(), entries.end(),
                             [&current](const auto &entry) { return entry.objectId == current; }))
                entries.append({current, current});
            const auto listed = [&entries](const QString &value) {
                return std::any_of(entries.begin(), entries.end(),
                                   [&value](const auto &entry) { return entry.objectId == value; });
            };
            QPointer<widget::TextController> value = controller;
            dropDown = new widget::SDropDown(
                entries,
                [value](std::optional<widget::SDropDownModel> chosen) {
                    if (value)
                        value->setText(chosen ? chosen->objectId : QString());
                },
                // "" is a choice of its own where an entry stands for it (every branch).
                listed(current) ? QVariant(current) : QVariant(), {}, m_fields);
            dropDown->setObjectName(QStringLiteral("recordChoice_") + field.key);
            connect(controller, &widget::TextController::textChanged, dropDown,
                    [dropDown](const QString &text) {
                        const QList<widget::SDropDownModel> &shown = dropDown->shownEntries();
                        const bool known =
                            std::any_of(shown.begin(), shown.end(), [&text](const auto &entry) {
                                return entry.objectId == text;
                            });
                        dropDown->setSelected(known ? QVariant(text) : QVariant());
                    });
            fields->addWidget(dropDown);
        } else {
            widget::STextInput::Options options;
            options.hintText = field.hintKey;
            options.autoFocus = !focused;
            focused = true;
            if (field.maxLength > 0)
                options.maxLength = field.maxLength;
            if (field.type == Field::Type::wholeNumber)
                options.keyboardType = Qt::ImhDigitsOnly;
            if (field.entryFilter) {
                options.inputFormatters = {field.entryFilter()};
                options.keyboardType = Qt::ImhFormattedNumbersOnly | Qt::ImhNoPredictiveText;
            }
            options.numberInput = field.numeric;
            options.onSubmit = [this](const QString &) {
                core::fireAndForget(save(), "record form submit");
            };
            input = new widget::STextInput(controller, options, m_fields);
            input->setObjectName(i == 0 ? QStringLiteral("recordNameInput")
                                        : QStringLiteral("recordInput_") + field.key);
            fields->addWidget(input);
        }
        QLabel *fieldError = nullptr;
        if (field.check) {
            // The field's own reason stands beside it until its text changes.
            fieldError =
                widget::textLabel(QString(), 12, false, tmpl::Template::colorRed(), m_fields);
            fieldError->setObjectName(QStringLiteral("recordFieldError_") + field.key);
            fieldError->setWordWrap(true);
            fieldError->hide();
            fields->addWidget(fieldError);
            connect(controller, &widget::TextController::textChanged, fieldError,
                    [this, fieldError] {
                        if (fieldError->isHidden())
                            return;
                        fieldError->clear();
                        fieldError->hide();
                        fitCard();
                    });
        }
        m_controllers.append(controller);
        m_inputs.append(input);
        m_dropDowns.append(dropDown);
        m_checkboxes.append(checkbox);
        m_fieldErrors.append(fieldError);
    }
    m_refusal = widget::textLabel(QString(), 13, false, tmpl::Template::colorRed(), card());
    m_refusal->setObjectName(QStringLiteral("recordFormRefusal"));
    m_refusal->setWordWrap(true);
    m_refusal->hide();
    column->addWidget(m_refusal);
    if (d.formBusyPanel) {
        m_busyPanel = widget::loadingPanel(QString(), card());
        m_busyPanel->setObjectName(QStringLiteral("recordFormBusy"));
        m_busyPanel->setFixedHeight(80);
        m_busyPanel->hide();
        column->addWidget(m_busyPanel);
    }
    m_buttons = new QWidget(card());
    auto *buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    m_cancel = widget::flatButton(Lang::txt(QStringLiteral("iptal")), QColor(0xee, 0xee, 0xee),
                                  QColor(0x42, 0x42, 0x42), m_buttons);
    m_cancel->setObjectName(QStringLiteral("recordFormCancel"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    m_cancel->setVisible(d.formCancel);
    m_save = widget::flatButton(
        Lang::txt(m_record ? d.updateKey : d.saveKey),
        d.formFramed && colors.secondary.isValid() ? colors.secondary : colors.primary,
        d.formFramed ? QColor(Qt::white) : colors.onPrimary, m_buttons, d.formSaveIcon);
    m_save->setObjectName(QStringLiteral("recordFormSave"));
    connect(m_save, &QPushButton::clicked, this,
            [this] { core::fireAndForget(save(), "record form save"); });
    buttons->addWidget(m_save);
    column->addWidget(m_buttons);
    cardLayout()->addLayout(column);
}

int RecordFormDialog::fieldIndex(const QString &key) const
{
    if (!m_notifier)
        return -1;
    const QList<Field> &fields = m_notifier->descriptor().fields;
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).key == key)
            return i;
    }
    return -1;
}

widget::STextInput *RecordFormDialog::input(const QString &key) const
{
    const int i = fieldIndex(key);
    return i >= 0 && i < m_inputs.size() ? m_inputs.at(i) : nullptr;
}

widget::SDropDown *RecordFormDialog::dropDown(const QString &key) const
{
    const int i = fieldIndex(key);
    return i >= 0 && i < m_dropDowns.size() ? m_dropDowns.at(i) : nullptr;
}

widget::SCheckbox *RecordFormDialog::checkbox(const QString &key) const
{
    const int i = fieldIndex(key);
    return i >= 0 && i < m_checkboxes.size() ? m_checkboxes.at(i) : nullptr;
}

QLabel *RecordFormDialog::fieldError(const QString &key) const
{
    const int i = fieldIndex(key);
    return i >= 0 && i < m_fieldErrors.size() ? m_fieldErrors.at(i) : nullptr;
}

widget::TextController *RecordFormDialog::controller(const QString &key) const
{
    if (!m_notifier)
        return nullptr;
    const QList<Field> &fields = m_notifier->descriptor().fields;
    for (int i = 0; i < fields.size() && i < m_controllers.size(); ++i) {
        if (fields.at(i).key == key)
            return m_controllers.at(i);
    }
    return nullptr;
}

void RecordFormDialog::reject()
{
    if (m_busy && m_notifier && !m_notifier->descriptor().formCancelWhileBusy)
        return;
    core::OverlayDialog::reject();
}

QJsonObject RecordFormDialog::typed() const
{
    QJsonObject typed;
    if (m_body)
        return m_body->values();
    if (!m_notifier)
        return typed;
    const QList<Field> &fields = m_notifier->descriptor().fields;
    for (int i = 0; i < fields.size() && i < m_controllers.size(); ++i)
        typed.insert(fields.at(i).key, m_controllers.at(i)->text());
    return typed;
}

void RecordFormDialog::setBusy(bool busy)
{
    m_busy = busy;
    m_save->setEnabled(!busy);
    if (m_notifier && !m_notifier->descriptor().formCancelWhileBusy)
        m_cancel->setEnabled(!busy);
    for (widget::STextInput *input : std::as_const(m_inputs)) {
        if (input)
            input->setEnabled(!busy);
    }
    for (widget::SDropDown *dropDown : std::as_const(m_dropDowns)) {
        if (dropDown)
            dropDown->setEnabled(!busy);
    }
    if (m_body)
        m_body->setBusy(busy);
    if (m_close)
        m_close->setEnabled(!busy);
    if (m_busyPanel) {
        m_fields->setVisible(!busy);
        m_buttons->setVisible(!busy);
        m_busyPanel->setVisible(busy);
        if (isVisible())
            fitCard(false);
    }
}

void RecordFormDialog::showRefusal(const QString &text)
{
    m_refusal->setText(text);
    m_refusal->setVisible(!text.isEmpty());
    fitCard();
}

QCoro::Task<> RecordFormDialog::save()
{
    if (m_busy || !m_notifier)
        co_return;
    const Descriptor &d = m_notifier->descriptor();
    const QJsonObject typedNow = typed();
    if (const std::optional<QString> refusal =
            m_body ? m_body->refusal() : refusalFor(d, typedNow)) {
        showRefusal(*refusal);
        if (d.requiredNotice && !refusal->isEmpty())
            showRecordNotice(d, parentWidget() ? parentWidget() : this, *refusal, true);
        co_return;
    }
    showRefusal(QString());
    // Every field that refuses says why at once.
    if (const auto fieldRefusals = fieldRefusalsFor(d, typedNow); !fieldRefusals.isEmpty()) {
        for (const auto &[index, reason] : fieldRefusals) {
            if (QLabel *label = m_fieldErrors.value(index)) {
                label->setText(reason);
                label->show();
            }
        }
        fitCard();
        co_return;
    }
    QPointer<RecordListNotifier> notifier = m_notifier;
    const std::optional<QString> id =
        m_record ? std::optional<QString>(idOf(*m_record)) : std::nullopt;
    QPointer<RecordFormDialog> self = this;
    if (const std::optional<SaveQuestion> question =
            d.saveQuestion ? d.saveQuestion(id.has_value()) : std::nullopt) {
        // While the question is open the form takes no second save.
        m_busy = true;
        QPointer<widget::ConfirmDialog> confirm =
            new widget::ConfirmDialog(this, question->title, question->text);
        confirm->setObjectName(question->objectName);
        confirm->cancelButton()->setText(question->cancelText);
        confirm->confirmButton()->setText(question->confirmText);
        confirm->open();
        const int answer = co_await widget::dialogFinished(confirm.data());
        if (confirm)
            confirm->deleteLater();
        if (!self)
            co_return;
        m_busy = false;
        if (answer != QDialog::Accepted || !notifier)
            co_return;
    }
    // The values are taken once the form is to be sent: what is typed meanwhile is not sent.
    const QJsonObject values = m_body ? m_body->values() : valuesFor(d, typed());
    core::SaveBusy busy{.set = [self](bool on) {
        if (self)
            self->setBusy(on);
    }};
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, std::move(busy),
        [notifier, id, values]() -> QCoro::Task<core::RestResult> {
            if (!notifier)
                co_return core::RestResult::failure(QString());
            if (id)
                co_return co_await notifier->update(*id, values);
            co_return co_await notifier->create(values);
        },
        // The notifier has told the refusal with the page's failure text; the form stays open
        // with what was typed.
        [](const core::RestResult &) {});
    const std::optional<core::RestResult> saved = co_await std::move(saving);
    if (!self)
        co_return;
    if (saved) {
        closeWith(true);
        co_return;
    }
    if (notifier && notifier->descriptor().formRefusal != FormRefusal::notice)
        showRefusal(notifier->lastFailure());
}

// ---- page -------------------------------------------------------------------------------------

RecordListPage::RecordListPage(RecordListNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    m_notifier->setParent(this);
    const Descriptor &d = m_notifier->descriptor();
    setObjectName(d.topic + QStringLiteral("ListPage"));
    m_canEdit = !d.readOnly && (d.permission.isEmpty() ||
                                !core::AccountService::yetkiHatasi(d.module, d.permission));
    m_canAdd = m_canEdit && (!d.mayAdd || d.mayAdd());

    // The add button exists wherever changes can be allowed: a right granted while the page is
    // open shows it on the next build.
    QWidget *add = nullptr;
    if (!d.readOnly && d.centredAdd) {
        // A pill in the secondary colour among the app bar's centred items.
        const tmpl::ColorScheme &colors = tmpl::getColors();
        auto *pill =
            new QPushButton(tmpl::MaterialIcon::icon(QStringLiteral("add"), colors.onSecondary, 18),
                            Lang::txt(d.addKey));
        pill->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border-radius:8px;"
                                           "padding:8px 14px;font-weight:700;}")
                                .arg(colors.secondary.name(), colors.onSecondary.name()));
        QPointer<RecordListPage> self = this;
        connect(pill, &QPushButton::clicked, this, [self] {
            if (self)
                core::fireAndForget(self->showForm(std::nullopt), "record add form");
        });
        add = pill;
    } else if (!d.readOnly && d.textAdd) {
        // A text button: in the bar's primary block on its colour, or on the page under it.
        const tmpl::ColorScheme &colors = tmpl::getColors();
        const QColor text = d.framedAdd && !d.addBelowBar ? colors.onPrimary : colors.primary;
        auto *button = new QToolButton;
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("add"), text, 20));
        button->setText(Lang::txt(d.addKey));
        button->setStyleSheet(
            QStringLiteral("QToolButton{color:%1;font-weight:700;padding:6px;}").arg(text.name()));
        QPointer<RecordListPage> self = this;
        connect(button, &QToolButton::clicked, this, [self] {
            if (self)
                core::fireAndForget(self->showForm(std::nullopt), "record add form");
        });
        add = button;
    } else if (!d.readOnly && !(d.header == Header::none && d.above.add)) {
        QPointer<RecordListPage> self = this;
        widget::SButton::Options look;
        look.height = d.addButtonHeight;
        look.width = d.header == Header::none ? widget::SButton::fill : d.addButtonWidth;
        look.iconData = widget::Icons::add;
        if (d.header == Header::summary && !d.summaryCentred) {
            // White on the summary's primary colour, as wide as the panel.
            const tmpl::ColorScheme &colors = tmpl::getColors();
            look.iconData = widget::IconData{};
            look.icon = new widget::IconView(widget::Icons::add, 22, colors.primary);
            look.height = 38;
            look.width = widget::SButton::fill;
            look.bgColor = colors.onPrimary;
            look.buttonTextStyle = widget::TextStyle{13, 700, colors.primary};
        }
        look.onTab = [self] {
            if (self)
                core::fireAndForget(self->showForm(std::nullopt), "record add form");
        };
        add = new widget::SButton(Lang::txt(d.addKey), look);
    }
    if (add) {
        add->setObjectName(QStringLiteral("recordAdd"));
        m_addButton = add;
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_progress = widget::busyBar(QStringLiteral("recordListProgress"), this,
                                 d.busyBarKeepsRoom ? widget::BusyBarLook()
                                                    : widget::BusyBarLook().withoutSpace());
    if (d.busyBarOnTop)
        column->addWidget(m_progress);
    if (d.header == Header::appBar) {
        core::PageAppBarOptions bar;
        bar.showBack = true;
        if (d.backLabelKey)
            bar.backTitle = Lang::txt(*d.backLabelKey);
        bar.backWidth = d.backWidth;
        if (!d.titleKey.isEmpty())
            bar.title = Lang::txt(d.titleKey);
        bar.position =
            d.barItemsCentred ? core::AppBarPosition::center : core::AppBarPosition::left;
        if (!d.countKey.isEmpty())
            bar.items = {buildCountLine()};
        if (m_notifier->hasScopes()) {
            m_scopeHolder = new QWidget;
            m_scopeHolder->setObjectName(QStringLiteral("recordScopes"));
            auto *scopeRow = new QHBoxLayout(m_scopeHolder);
            scopeRow->setContentsMargins(0, 0, 0, 0);
            scopeRow->setSpacing(0);
            bar.items.append(m_scopeHolder);
        }
        // The page's own tools and a text add button share the bar's right block.
        QList<QWidget *> tools = d.barTools ? d.barTools(*this) : QList<QWidget *>();
        if (add && d.textAdd && !d.addBelowBar)
            tools.append(add);
        if (!tools.isEmpty()) {
            auto *block = new QWidget;
            auto *blockRow = new QHBoxLayout(block);
            blockRow->setContentsMargins(6, 0, 6, 0);
            blockRow->setSpacing(6);
            for (QWidget *tool : std::as_const(tools))
                blockRow->addWidget(tool);
            bar.rightWidget = block;
            bar.framedRight = d.framedAdd;
        }
        if (d.refreshButton) {
            QPointer<RecordListPage> self = this;
            bar.onRefresh = [self] {
                if (self)
                    core::fireAndForget(self->m_notifier->load(), "record list refresh");
            };
        }
        // Where the add button is the bar's whole right block, the block goes with it.
        bool addIsRightBlock = add && d.textAdd && !d.addBelowBar && tools.size() == 1;
        if (add && d.centredAdd) {
            bar.items.append(add);
        } else if (add && !d.textAdd) {
            bar.rightWidget = add;
            bar.framedRight = d.framedAdd;
            addIsRightBlock = true;
        }
        m_appBar = new core::PageAppBar(std::move(bar), this);
        if (addIsRightBlock)
            m_addHolder = m_appBar->rightBlock();
        column->addWidget(m_appBar);
        if (add && d.textAdd && d.addBelowBar)
            column->addWidget(add, 0, Qt::AlignHCenter);
    }
    if (!d.busyBarOnTop)
        column->addWidget(m_progress);
    if (d.search)
        m_searchBox = buildSearchBox();

    m_stack = new QStackedWidget(this);
    m_model = new RecordListModel(m_notifier->descriptor(), this);
    m_list = new QListView(m_stack);
    m_list->setObjectName(QStringLiteral("recordList"));
    m_list->setModel(m_model);
    m_list->setUniformItemSizes(true);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setStyleSheet(QStringLiteral("QListView{background:transparent;padding-top:%1px;}")
                              .arg(d.listTopPadding));
    m_list->viewport()->setAutoFillBackground(false);
    // A page's own cards come last: they may tune the list to their shape.
    if (d.cards) {
        m_delegate = d.cards(m_list);
        m_delegate->setEditable(m_canEdit);
    } else {
        m_delegate = new RecordCardDelegate(m_notifier->descriptor(), m_canEdit, m_list);
    }
    m_list->setItemDelegate(m_delegate);
    connect(m_delegate, &CardDelegate::editRequested, this, [this](int row) {
        if (row < m_model->records().size())
            core::fireAndForget(showForm(m_model->records().at(row)), "record rename form");
    });
    connect(m_delegate, &CardDelegate::deleteRequested, this, [this](int row) {
        if (row < m_model->records().size())
            core::fireAndForget(showDeleteDialog(m_model->records().at(row)),
                                "record delete dialog");
    });
    connect(m_delegate, &CardDelegate::openRequested, this, [this](int row) {
        if (m_notifier->descriptor().open && row < m_model->records().size())
            m_notifier->descriptor().open(*this, m_model->records().at(row));
    });
    connect(m_delegate, &CardDelegate::actionRequested, this, [this](int row) {
        if (row < m_model->records().size())
            core::fireAndForget(showActionDialog(m_model->records().at(row)),
                                "record action dialog");
    });
    m_stack->addWidget(m_list);
    m_empty = buildEmptyPanel();
    m_stack->addWidget(m_empty);
    if (d.hideWhileLoading) {
        m_blank = new QWidget(m_stack);
        m_blank->setObjectName(QStringLiteral("recordListHidden"));
        m_stack->addWidget(m_blank);
    }
    if (m_notifier->hasScopes() && !d.noScopeKey.isEmpty()) {
        m_noScope = noticePanel(d.noScopeIcon, Lang::txt(d.noScopeKey), m_stack);
        m_noScope->setObjectName(QStringLiteral("recordListNoScope"));
        m_stack->addWidget(m_noScope);
    }
    if (!d.loadingKey.isEmpty()) {
        m_loading = widget::loadingPanel(Lang::txt(d.loadingKey), m_stack);
        m_loading->setObjectName(QStringLiteral("recordListLoading"));
        m_stack->addWidget(m_loading);
    }
    if (d.header == Header::none) {
        // The page's own panel and the add button above the cards, in one column centred up
        // to the content's width.
        auto *centre = new QHBoxLayout;
        auto *box = new QWidget(this);
        if (d.contentMaxWidth > 0)
            box->setMaximumWidth(d.contentMaxWidth + 2 * kCardMarginX);
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(0, 0, 0, 0);
        boxColumn->setSpacing(0);
        // The search over everything, then the page's own panel.
        if (m_searchBox)
            boxColumn->addWidget(m_searchBox);
        auto *top = new QWidget(box);
        top->setObjectName(QStringLiteral("recordListAbove"));
        auto *topColumn = new QVBoxLayout(top);
        topColumn->setContentsMargins(kCardMarginX, m_searchBox ? 4 : 16, kCardMarginX, 8);
        topColumn->setSpacing(12);
        if (d.above.build) {
            m_above = d.above.build(*this);
            topColumn->addWidget(m_above);
        }
        if (m_above && d.above.add && !d.readOnly) {
            const PanelAdd own = d.above.add(m_above);
            if (own.button) {
                QPointer<RecordListPage> self = this;
                connect(own.button, &QAbstractButton::clicked, this, [self] {
                    if (self)
                        core::fireAndForget(self->showForm(std::nullopt), "record add form");
                });
                m_addButton = own.button;
                m_addHolder = own.holder;
            }
        }
        if (add)
            topColumn->addWidget(add);
        if (m_above || add)
            boxColumn->addWidget(top);
        else
            delete top;
        boxColumn->addWidget(m_stack, 1);
        centre->addWidget(box, 1);
        column->addLayout(centre, 1);
    } else if (d.header == Header::summary) {
        // The summary and the cards in one column, centred up to the content's width; the
        // cards keep their own margins, the summary takes the same.
        auto *centre = new QHBoxLayout;
        centre->setContentsMargins(0, 14, 0, 0);
        auto *box = new QWidget(this);
        if (d.contentMaxWidth > 0)
            box->setMaximumWidth(d.contentMaxWidth + 2 * kCardMarginX);
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(0, 0, 0, 0);
        boxColumn->setSpacing(14 - kCardGapY);
        auto *summaryRow = new QHBoxLayout;
        summaryRow->setContentsMargins(kCardMarginX, 0, kCardMarginX, 0);
        summaryRow->addWidget(buildSummary(add));
        boxColumn->addLayout(summaryRow);
        boxColumn->addWidget(m_stack, 1);
        centre->addWidget(box, 1);
        column->addLayout(centre, 1);
    } else if (d.contentMaxWidth > 0) {
        // The search and the cards centred up to the content's width.
        auto *centre = new QHBoxLayout;
        auto *box = new QWidget(this);
        box->setMaximumWidth(d.contentMaxWidth + 2 * kCardMarginX);
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(0, 0, 0, 0);
        boxColumn->setSpacing(0);
        if (m_searchBox)
            boxColumn->addWidget(m_searchBox);
        boxColumn->addWidget(m_stack, 1);
        centre->addWidget(box, 1);
        column->addLayout(centre, 1);
    } else {
        if (m_searchBox)
            column->addWidget(m_searchBox);
        column->addWidget(m_stack, 1);
    }

    QPointer<RecordListPage> self = this;
    m_notifier->setMessageCallback([self](const QString &text, bool isError) {
        if (self)
            self->showNotice(text, isError);
    });
    connect(m_notifier, &core::ChangeNotifier::changed, this, &RecordListPage::rebuild);
    connect(m_notifier, &RecordListNotifier::scopesChanged, this,
            &RecordListPage::rebuildScopeButtons);
    rebuild();
}

RecordListPage::~RecordListPage()
{
    // Calls still under way finish without showing anything.
    m_notifier->setMessageCallback({});
}

const Descriptor &RecordListPage::descriptor() const
{
    return m_notifier->descriptor();
}

void RecordListPage::start()
{
    core::fireAndForget(m_notifier->load(), "record list load");
}

QWidget *RecordListPage::buildCountLine()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *line = new QWidget;
    line->setObjectName(QStringLiteral("recordCountLine"));
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(widget::iconLabel(descriptor().icon, colors.primary, 22, line));
    m_count = new QLabel(QStringLiteral("0"), line);
    m_count->setObjectName(QStringLiteral("recordCount"));
    m_count->setStyleSheet(
        QStringLiteral("color:%1;font-weight:700;font-size:16px;").arg(colors.primary.name()));
    row->addWidget(m_count);
    auto *label = new QLabel(Lang::txt(descriptor().countKey), line);
    label->setStyleSheet(QStringLiteral("color:%1;font-size:14px;")
                             .arg((colors.dark ? QColor(Qt::white) : colors.onSurface).name()));
    row->addWidget(label);
    return line;
}

QWidget *RecordListPage::buildSummary(QWidget *add)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *header = new QWidget;
    auto *headerColumn = new QVBoxLayout(header);
    const bool centred = descriptor().summaryCentred;
    if (centred)
        headerColumn->setContentsMargins(8, 8, 8, 8);
    else
        headerColumn->setContentsMargins(12, 10, 12, 10);
    headerColumn->setSpacing(10);
    // The header sits on the primary colour.
    auto *title = widget::textLabel(Lang::txt(descriptor().summaryTitleKey), centred ? 16 : 15,
                                    true, colors.onPrimary, header);
    title->setAlignment(centred ? Qt::Alignment(Qt::AlignCenter) : widget::lineStart());
    title->setWordWrap(true);
    headerColumn->addWidget(title);
    if (add && centred)
        headerColumn->addWidget(add, 0, Qt::AlignCenter);
    else if (add)
        headerColumn->addWidget(add);
    headerColumn->addStretch(1);

    auto *body = new QWidget;
    auto *stat = new QHBoxLayout(body);
    stat->setContentsMargins(8, 4, 8, 4);
    stat->setSpacing(14);
    auto *icon = widget::iconLabel(descriptor().icon, colors.primary, 30, body);
    icon->setFixedSize(54, 54);
    icon->setStyleSheet(
        QStringLiteral("background:%1;border-radius:27px;")
            .arg(widget::style::withOpacity(colors.primary, 0.12).name(QColor::HexArgb)));
    stat->addWidget(icon);
    auto *figures = new QVBoxLayout;
    figures->setSpacing(0);
    m_count = widget::textLabel(QStringLiteral("0"), 26, true, colors.onSurface, body);
    m_count->setObjectName(QStringLiteral("recordCount"));
    m_count->setAlignment(widget::lineStart());
    figures->addWidget(m_count);
    auto *label = widget::textLabel(Lang::txt(descriptor().countKey), 14, false,
                                    widget::style::withOpacity(colors.onSurface, 0.7), body);
    label->setAlignment(widget::lineStart());
    label->setWordWrap(true);
    figures->addWidget(label);
    stat->addLayout(figures, 1);

    auto *panel = new widget::SPrimaryTabContainer(header, body);
    panel->setObjectName(QStringLiteral("recordSummary"));
    return panel;
}

QWidget *RecordListPage::buildEmptyPanel()
{
    const Descriptor &d = descriptor();
    if (d.header != Header::appBar || d.emptyFramed) {
        // A framed panel: under the summary (or the page's own panel) at the top of the list's
        // place, under the app bar in the middle of the page.
        const bool summary = d.header != Header::appBar;
        const tmpl::ColorScheme &colors = tmpl::getColors();
        auto *holder = new QWidget(m_stack);
        holder->setObjectName(QStringLiteral("recordListEmpty"));
        auto *holderColumn = new QVBoxLayout(holder);
        holderColumn->setContentsMargins(kCardMarginX, kCardGapY, kCardMarginX, 0);
        auto *body = new QWidget;
        auto *bodyColumn = new QVBoxLayout(body);
        bodyColumn->setContentsMargins(summary ? 16 : 24, 28, summary ? 16 : 24, 28);
        bodyColumn->addWidget(widget::iconLabel(
            d.emptyIcon,
            widget::style::withOpacity(colors.onSurface, summary ? 0.35 : d.emptyIconAlpha),
            summary ? 72 : d.emptyIconSize, body));
        const bool noted = !d.emptyNoteKey.isEmpty();
        auto *text = widget::textLabel(
            Lang::txt(d.emptyKey), noted ? 17 : 16, noted,
            widget::style::withOpacity(colors.onSurface, noted ? 0.75 : 0.7), body);
        text->setObjectName(QStringLiteral("recordNoticeText"));
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        bodyColumn->addWidget(text);
        if (noted) {
            auto *note = widget::textLabel(Lang::txt(d.emptyNoteKey), 13, false,
                                           widget::style::withOpacity(colors.onSurface, 0.6), body);
            note->setObjectName(QStringLiteral("recordListEmptyNote"));
            note->setAlignment(Qt::AlignCenter);
            note->setWordWrap(true);
            bodyColumn->addWidget(note);
        }
        auto *framed = new widget::SContentPrimaryContainer(body, {}, holder);
        if (summary) {
            holderColumn->addWidget(framed);
            holderColumn->addStretch(1);
        } else {
            holderColumn->addStretch(1);
            holderColumn->addWidget(framed, 0, Qt::AlignHCenter);
            holderColumn->addStretch(2);
        }
        return holder;
    }
    QWidget *panel = noticePanel(descriptor().emptyIcon, Lang::txt(descriptor().emptyKey), m_stack);
    panel->setObjectName(QStringLiteral("recordListEmpty"));
    return panel;
}

void RecordListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A page's own cards may take another shape at another width class of the window.
    const QWidget *host = window();
    const int widthClass = int(widget::widthClassOf(host ? host->width() : width()));
    if (descriptor().cards && widthClass != m_widthClass) {
        m_widthClass = widthClass;
        m_model->relayout();
    }
    const bool stacked = m_canEdit && RecordCardDelegate::isStacked(descriptor(), this);
    if (stacked != m_stacked) {
        m_stacked = stacked;
        m_model->relayout();
    }
}

QWidget *RecordListPage::shownPanel() const
{
    return m_stack->currentWidget();
}

QLabel *RecordListPage::errorLabel() const
{
    return m_errorView ? m_errorView->findChild<QLabel *>(QStringLiteral("errorMessage")) : nullptr;
}

void RecordListPage::applyPermission()
{
    const Descriptor &d = descriptor();
    const bool canEdit =
        !d.readOnly &&
        (d.permission.isEmpty() || !core::AccountService::yetkiHatasi(d.module, d.permission));
    const bool canAdd = canEdit && (!d.mayAdd || d.mayAdd());
    m_canAdd = canAdd;
    if (m_addButton)
        m_addButton->setVisible(canAdd);
    if (m_addHolder)
        m_addHolder->setVisible(canAdd);
    if (canEdit == m_canEdit)
        return;
    m_canEdit = canEdit;
    m_delegate->setEditable(canEdit);
    m_stacked = canEdit && RecordCardDelegate::isStacked(d, this);
    m_model->relayout();
    m_list->viewport()->update();
}

void RecordListPage::rebuild()
{
    applyPermission();
    showChosenScope();
    if (m_above && descriptor().above.refresh)
        descriptor().above.refresh(m_above, *this);
    const bool loading = m_notifier->isLoading();
    // Over records already shown, a page may keep them under the busy bar.
    QWidget *loadingPanel =
        m_loading && !(descriptor().loadingPanelWhenEmpty && !m_notifier->records().isEmpty())
            ? m_loading
            : nullptr;
    m_progress->setVisible(loading && !loadingPanel);
    if (m_count)
        // A failed load has no count to tell: a dash, never a "0" that reads as "none".
        m_count->setText(!loading && m_notifier->loadError() && m_notifier->records().isEmpty()
                             ? QStringLiteral("-")
                             : QString::number(m_notifier->records().size()));
    m_model->setRecords(m_notifier->shownRecords());
    if (descriptor().search) {
        const QList<Filter> &filters = descriptor().search->filters;
        for (int i = 0; i < filters.size() && i < m_filters.size(); ++i) {
            const std::optional<QString> chosen = m_notifier->filterValue(filters.at(i).key);
            m_filters.at(i)->setSelected(chosen ? QVariant(*chosen) : QVariant());
        }
        if (m_clearFilters)
            m_clearFilters->setVisible(m_notifier->hasFilterChoice());
    }
    if (m_errorView &&
        (loading || !m_notifier->loadError() ||
         (descriptor().keepRecordsOnFailedLoad && !m_notifier->records().isEmpty()))) {
        // Deferred: the retry button that started this load may still be in its signal.
        m_stack->removeWidget(m_errorView);
        m_errorView->hide();
        m_errorView->deleteLater();
        m_errorView = nullptr;
        m_retry = nullptr;
    }
    if (loading) {
        // The cards wait behind the busy bar (or the loading panel): nothing stale can be
        // tapped.
        m_list->setEnabled(false);
        m_stack->setCurrentWidget(loadingPanel ? loadingPanel : m_blank ? m_blank : m_list);
        if (m_searchBox)
            m_searchBox->setVisible(true);
        return;
    }
    m_list->setEnabled(true);
    if (m_searchBox)
        m_searchBox->setVisible(!m_notifier->loadError() || (descriptor().keepRecordsOnFailedLoad &&
                                                             !m_notifier->records().isEmpty()));
    if (m_addButton && m_notifier->hasScopes())
        m_addButton->setEnabled(m_notifier->scopesLoaded());
    // Records kept from before a failed reload stay on screen; its failure was told.
    const bool keptRecords =
        descriptor().keepRecordsOnFailedLoad && !m_notifier->records().isEmpty();
    if (const std::optional<QString> &error = m_notifier->loadError(); error && !keptRecords) {
        if (!m_errorView) {
            QPointer<RecordListPage> self(this);
            auto *retry = shell::retryButton([self] {
                if (self)
                    core::fireAndForget(self->m_notifier->load(), "record list retry");
            });
            retry->setObjectName(QStringLiteral("recordListRetry"));
            core::RestResult shown = core::RestResult::failure(*error);
            // The re-login form needs the session message as it came; any other reason gets
            // the page's heading in front of it.
            const QString &heading = descriptor().loadFailedKey;
            if (const std::optional<core::RestResult> &failure = m_notifier->loadFailure();
                failure && !heading.isEmpty()) {
                shown = *failure;
                if (failure->message != QLatin1String("session_error"))
                    shown.message = Lang::txt(heading) + QStringLiteral(": ") + *error;
            }
            auto *view = new shell::ApiErrorWidget(shown, retry);
            view->setObjectName(QStringLiteral("recordListError"));
            m_stack->addWidget(view);
            m_errorView = view;
            m_retry = retry;
        }
        m_stack->setCurrentWidget(m_errorView);
    } else if (m_noScope && m_notifier->scopesLoaded() && m_notifier->scopes().isEmpty()) {
        m_stack->setCurrentWidget(m_noScope);
    } else if (m_notifier->records().isEmpty() ||
               (!descriptor().noHitsKey.isEmpty() && m_notifier->shownRecords().isEmpty())) {
        // Nothing at all, or nothing the search and the drop-downs let through.
        const bool noHits = !m_notifier->records().isEmpty();
        if (QLabel *text = emptyText())
            text->setText(Lang::txt(noHits ? descriptor().noHitsKey : descriptor().emptyKey));
        if (QLabel *note = emptyNote())
            note->setText(
                Lang::txt(noHits ? descriptor().noHitsNoteKey : descriptor().emptyNoteKey));
        m_stack->setCurrentWidget(m_empty);
    } else {
        m_stack->setCurrentWidget(m_list);
    }
}

QLabel *RecordListPage::emptyText() const
{
    return m_empty->findChild<QLabel *>(QStringLiteral("recordNoticeText"));
}

QLabel *RecordListPage::emptyNote() const
{
    return m_empty->findChild<QLabel *>(QStringLiteral("recordListEmptyNote"));
}

widget::SDropDown *RecordListPage::filterDropDown(const QString &key) const
{
    for (widget::SDropDown *dropDown : m_filters) {
        if (dropDown->objectName() == QStringLiteral("recordFilter_") + key)
            return dropDown;
    }
    return nullptr;
}

RecordCardDelegate::Areas RecordListPage::cardAreas(int row) const
{
    const QModelIndex index = m_model->index(row);
    const QJsonObject record = index.data(RecordListModel::RecordRole).toJsonObject();
    return RecordCardDelegate::areas(
        descriptor(), m_list->visualRect(index), m_list->layoutDirection(),
        m_canEdit && RecordCardDelegate::isStacked(descriptor(), m_list), m_canEdit, record);
}

QWidget *RecordListPage::buildSearchBox()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const SearchBox &look = *descriptor().search;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *heading =
        widget::textLabel(Lang::txt(look.headingKey), 16, true, colors.onSurface, content);
    heading->setAlignment(widget::lineStart());
    if (look.icon.isEmpty()) {
        column->addWidget(heading);
    } else {
        auto *headingRow = new QHBoxLayout;
        headingRow->setSpacing(8);
        headingRow->addWidget(widget::iconLabel(look.icon, colors.primary, 20, content));
        headingRow->addWidget(heading, 1);
        column->addLayout(headingRow);
    }
    if (!look.noteKey.isEmpty()) {
        auto *note = widget::textLabel(Lang::txt(look.noteKey), 13, false,
                                       widget::style::withOpacity(colors.onSurface, 0.65), content);
        note->setAlignment(widget::lineStart());
        note->setWordWrap(true);
        column->addWidget(note);
    }
    m_search = new widget::TextController(m_notifier->searchText(), this);
    auto *clear = new QToolButton;
    clear->setObjectName(QStringLiteral("recordSearchClear"));
    clear->setAutoRaise(true);
    clear->setCursor(Qt::PointingHandCursor);
    clear->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("clear"), colors.onSurface, 18));
    m_clear = clear;
    widget::STextInput::Options options;
    options.hintText = look.hintKey;
    options.prefixIcon = widget::iconLabel(QStringLiteral("search"), colors.onSurface, 20, content);
    options.suffixIcon = clear;
    auto *input = new widget::STextInput(m_search, options, content);
    input->setObjectName(QStringLiteral("recordSearch"));
    column->addWidget(input);
    connect(clear, &QToolButton::clicked, this, [this] { m_search->clear(); });
    connect(m_search, &widget::TextController::textChanged, this, [this](const QString &text) {
        m_clear->setVisible(!text.isEmpty());
        if (text != m_notifier->searchText())
            m_notifier->search(text);
    });
    clear->setVisible(!m_search->text().isEmpty());
    if (!look.filters.isEmpty()) {
        auto *filters = new QWidget(content);
        auto *grid = new widget::ResponsiveGridLayout(filters);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setGutters(12, 8);
        for (const Filter &filter : look.filters) {
            QList<widget::SDropDownModel> entries;
            for (const Choice &choice : filter.choices)
                entries.append({choice.value, choice.label});
            widget::SDropDown::Options options;
            options.bosEkle = true;
            options.useBorder = true;
            options.emptyLabel = Lang::txt(filter.allKey);
            QPointer<RecordListPage> self = this;
            const QString key = filter.key;
            auto *dropDown = new widget::SDropDown(
                entries,
                [self, key](std::optional<widget::SDropDownModel> chosen) {
                    if (self)
                        self->m_notifier->setFilter(
                            key, chosen ? std::optional<QString>(chosen->objectId) : std::nullopt);
                },
                QVariant(), options, filters);
            dropDown->setObjectName(QStringLiteral("recordFilter_") + key);
            grid->addWidget(dropDown, {.xs = 12, .md = 6});
            m_filters.append(dropDown);
        }
        column->addWidget(filters);
    }
    if (!look.clearFiltersKey.isEmpty()) {
        auto *clearAll =
            widget::flatButton(Lang::txt(look.clearFiltersKey), tmpl::Template::colorRed(),
                               Qt::white, content, QStringLiteral("clear_all"));
        clearAll->setObjectName(QStringLiteral("recordClearFilters"));
        // The search first: emptying its text would otherwise search again after the clear.
        connect(clearAll, &QPushButton::clicked, this, [this] {
            m_search->clear();
            m_notifier->clearFilters();
        });
        clearAll->hide();
        column->addWidget(clearAll, 0, Qt::AlignLeading);
        m_clearFilters = clearAll;
    }
    QWidget *box = nullptr;
    if (look.outlined) {
        auto *frame = new QFrame;
        frame->setObjectName(QStringLiteral("recordSearchPanel"));
        frame->setStyleSheet(
            QStringLiteral("QFrame#recordSearchPanel{background:%1;border:1px solid %2;"
                           "border-radius:12px;}")
                .arg(colors.surface.name(),
                     widget::style::withOpacity(colors.outlineOrFallback(), 0.3)
                         .name(QColor::HexArgb)));
        auto *frameColumn = new QVBoxLayout(frame);
        frameColumn->setContentsMargins(18, 16, 18, 16);
        frameColumn->addWidget(content);
        box = frame;
    } else {
        box = new widget::SContentPrimaryContainer(content);
    }
    auto *holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("recordSearchBox"));
    auto *row = new QVBoxLayout(holder);
    row->setContentsMargins(kCardMarginX, 16, kCardMarginX, 8);
    row->addWidget(box);
    return holder;
}

QRect RecordListPage::editArea(int row) const
{
    if (row < 0 || row >= m_model->records().size())
        return {};
    return m_delegate->editArea(m_model->records().at(row), m_list->visualRect(m_model->index(row)),
                                m_list->layoutDirection());
}

QRect RecordListPage::deleteArea(int row) const
{
    if (row < 0 || row >= m_model->records().size())
        return {};
    return m_delegate->deleteArea(m_model->records().at(row),
                                  m_list->visualRect(m_model->index(row)),
                                  m_list->layoutDirection());
}

void RecordListPage::rebuildScopeButtons()
{
    if (!m_scopeHolder)
        return;
    // The scopes arrive with a load, never from a tap on one of these buttons; the old ones
    // still go on a later turn.
    for (widget::SButton *button : std::as_const(m_scopeButtons)) {
        button->hide();
        m_scopeHolder->layout()->removeWidget(button);
        button->deleteLater();
    }
    m_scopeButtons.clear();
    const ScopeButtons &look = descriptor().scopeButtons;
    const QList<QJsonObject> &scopes = m_notifier->scopes();
    for (int index = 0; index < scopes.size(); ++index) {
        widget::SButton::Options options;
        options.height = 40;
        options.width = look.width;
        options.buttonTextStyle = widget::TextStyle{look.textSize, 700, Qt::white};
        QPointer<RecordListPage> self = this;
        options.onTab = [self, index] {
            if (self)
                core::fireAndForget(self->m_notifier->selectScope(index), "record scope");
        };
        auto *button = new widget::SButton(scopes.at(index).value(QLatin1String("name")).toString(),
                                           options, m_scopeHolder);
        button->setObjectName(look.namePrefix + idOf(scopes.at(index)));
        button->setContentsMargins(look.margin, look.margin, look.margin, look.margin);
        m_scopeHolder->layout()->addWidget(button);
        m_scopeButtons.append(button);
    }
    showChosenScope();
}

void RecordListPage::showChosenScope()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const std::optional<QJsonObject> &chosen = m_notifier->scope();
    const QString chosenId = chosen ? idOf(*chosen) : QString();
    const QList<QJsonObject> &scopes = m_notifier->scopes();
    for (int index = 0; index < m_scopeButtons.size() && index < scopes.size(); ++index) {
        const bool active = chosen && idOf(scopes.at(index)) == chosenId;
        widget::SButton *button = m_scopeButtons.at(index);
        button->setActive(active);
        if (descriptor().scopeButtons.themedText)
            button->label()->setColor(active ? colors.onSecondary : colors.onPrimary);
    }
}

QRect RecordListPage::actionArea(int row) const
{
    if (row < 0 || row >= m_model->records().size())
        return {};
    return m_delegate->actionArea(m_model->records().at(row),
                                  m_list->visualRect(m_model->index(row)),
                                  m_list->layoutDirection());
}

void showRecordNotice(const Descriptor &descriptor, QWidget *context, const QString &text,
                      bool isError)
{
    if (descriptor.notices == NoticeStyle::dialog) {
        core::MessageDialog::show(text, isError ? core::MessageDialogType::error
                                                : core::MessageDialogType::success);
        return;
    }
    const QColor success =
        descriptor.successColor.isValid() ? descriptor.successColor : tmpl::getColors().primary;
    widget::ToastLayer::of(context)->show(text, isError ? tmpl::Template::colorRed() : success,
                                          descriptor.toastMs);
}

void RecordListPage::showNotice(const QString &text, bool isError)
{
    showRecordNotice(descriptor(), this, text, isError);
}

QCoro::Task<> RecordListPage::showForm(std::optional<QJsonObject> record)
{
    if (!m_canEdit || (!record && !m_canAdd))
        co_return;
    if (!record && descriptor().adder) {
        QCoro::Task<> adding = descriptor().adder(*this);
        co_await std::move(adding);
        co_return;
    }
    if (descriptor().editor) {
        QCoro::Task<> editing = openEditor(std::move(record));
        co_await std::move(editing);
        co_return;
    }
    QPointer<RecordFormDialog> dialog = new RecordFormDialog(window(), m_notifier, record);
    m_form = dialog;
    dialog->open();
    co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
}

QCoro::Task<> RecordListPage::openEditor(std::optional<QJsonObject> record)
{
    // The editor gets the scopes: nothing opens before they are there.
    if (m_notifier->hasScopes() && !m_notifier->scopesLoaded())
        co_return;
    QPointer<RecordListPage> self = this;
    const EditorPage editor =
        descriptor().editor(record, m_notifier->scopes(), m_notifier->scope());
    if (!editor.page)
        co_return;
    core::PageOptions options;
    options.title = editor.title;
    if (editor.noAppBar)
        options.noAppBar = true;
    QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(editor.page, this, options);
    co_await std::move(opened);
    // Saved or not, the list shows what the server holds now.
    if (self && editor.reloads)
        core::fireAndForget(self->m_notifier->load(), "record list after editor");
}

QCoro::Task<> RecordListPage::showActionDialog(QJsonObject record)
{
    const Descriptor &d = descriptor();
    if (!m_canEdit || !d.action || (d.action->shown && !d.action->shown(record)))
        co_return;
    QPointer<RecordListPage> self = this;
    const SaveQuestion question = d.action->question(record);
    QPointer<widget::ConfirmDialog> dialog =
        new widget::ConfirmDialog(window(), question.title, question.text);
    dialog->setObjectName(question.objectName);
    dialog->confirmButton()->setText(question.confirmText);
    dialog->cancelButton()->setText(question.cancelText);
    dialog->open();
    const int code = co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
    if (!self || code != QDialog::Accepted)
        co_return;
    core::fireAndForget(
        [](QPointer<RecordListNotifier> notifier, QString id) -> QCoro::Task<> {
            if (!notifier)
                co_return;
            QCoro::Task<core::RestResult> acting = notifier->act(std::move(id));
            co_await std::move(acting);
        }(m_notifier, idOf(record)),
        "record action");
}

QCoro::Task<> RecordListPage::showDeleteDialog(QJsonObject record)
{
    if (!m_canEdit || !descriptor().calls.remove)
        co_return;
    if (descriptor().remover) {
        descriptor().remover(*this, record);
        co_return;
    }
    QPointer<RecordListPage> self = this;
    const Descriptor &d = descriptor();
    const DeleteQuestion question =
        d.deleteQuestion ? d.deleteQuestion(record)
                         : DeleteQuestion{Lang::txt(d.deleteTitleKey),
                                          u'"' + nameOf(d, record) + QStringLiteral("\" ") +
                                              Lang::txt(QStringLiteral("silinecek_onay"))};
    QPointer<widget::ConfirmDialog> dialog =
        new widget::ConfirmDialog(window(), question.title, question.text, true);
    dialog->setObjectName(d.deleteDialogName);
    dialog->confirmButton()->setText(Lang::txt(d.deleteConfirmKey));
    dialog->cancelButton()->setText(Lang::txt(d.deleteCancelKey));
    dialog->open();
    const int code = co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
    if (!self || code != QDialog::Accepted)
        co_return;
    core::fireAndForget(
        [](QPointer<RecordListNotifier> notifier, QString id) -> QCoro::Task<> {
            if (!notifier)
                co_return;
            QCoro::Task<core::RestResult> removing = notifier->remove(std::move(id));
            co_await std::move(removing);
        }(m_notifier, idOf(record)),
        "record delete");
}

RecordListPage *startedPage(Descriptor descriptor, const QString &objectName)
{
    auto *page = new RecordListPage(new RecordListNotifier(std::move(descriptor)));
    if (!objectName.isEmpty())
        page->setObjectName(objectName);
    page->start();
    return page;
}

} // namespace recordlist
