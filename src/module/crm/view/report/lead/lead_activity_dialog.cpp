/*
 * Turns the raw activity objects of a lead into cards and paints them in a list inside a dialog.
 * openLeadActivitiesDialog hands the objects to createLeadActivityList, which ties a view, a model
 * and a delegate together. The model makes a card from its object on first need and keeps it;
 * sizeHint and paint both read that kept card. The delegate measures with laCardHeight and draws
 * in paint, so the two must add up the same parts with the same fonts and gaps, or cards overlap
 * or leave holes.
 */
#include "module/crm/view/report/lead/lead_activity_dialog.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/crm/model/lead/lead_rules.h"
#include "module/crm/view/report/lead/lead_report_columns.h"
#include "page/manager.h"
#include "report/model/value_text.h"
#include "template/icon/material_icon.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace crm {

namespace {

constexpr int kLaMargin = 8;
constexpr int kLaPadding = 12;
constexpr int kLaGap = 8;
constexpr int kLaChipHeight = 22;
constexpr int kLaLine = 20;

QFont laFont(const QFont &base, int pixelSize, int weight = QFont::Normal)
{
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    return font;
}

// Height of the detail part with the gap above it, or 0 without a detail, so the caller can add it
// untested. The text wraps 8 pixels in from each side of `width`. A text that wraps to 30 pixels
// gives 8 + 30 + 16 = 54.
int laDetailHeight(const QString &detail, const QFont &base, int width)
{
    if (detail.isEmpty())
        return 0;
    const QFontMetrics metrics(laFont(base, 12));
    const QRect bounds = metrics.boundingRect(QRect(0, 0, std::max(40, width - 2 * kLaGap), 100000),
                                              Qt::TextWordWrap, detail);
    return kLaGap + bounds.height() + 2 * kLaGap;
}

// A card with only its type line is 2 * 12 + 20 + 8 = 52 high; a status change adds 30 and a call
// result 28. paint takes the last 8 off again as 4 above and 4 below.
int laCardHeight(const LeadActivityCard &card, const QFont &base, int width)
{
    int height = 2 * kLaPadding + kLaLine;
    if (!card.oldStatus.isEmpty())
        height += kLaGap + kLaChipHeight;
    if (!card.resultText.isEmpty())
        height += kLaGap + kLaLine;
    // The width taken off here, 2 * (8 + 12) = 40, must equal what paint loses between option.rect
    // and `inner`; otherwise the detail wraps differently there and its box no longer fits the
    // card.
    height += laDetailHeight(card.detail, base, width - 2 * (kLaMargin + kLaPadding));
    return height + kLaMargin;
}

void laIcon(QPainter *painter, const QString &name, const QColor &colour, int size,
            const QPoint &at)
{
    painter->drawPixmap(
        at, tmpl::MaterialIcon::pixmap(name, colour, size, painter->device()->devicePixelRatioF()));
}

// Draws a chip and returns its width, so the caller can place the next thing beside it. The 16
// added is 8 on each side of the text; the radius of 11 is half the chip height, which rounds the
// ends fully.
int laChip(QPainter *painter, const QString &text, const QColor &colour, const QFont &base,
           QPoint at)
{
    const QFont font = laFont(base, 11, 600);
    const int width = QFontMetrics(font).horizontalAdvance(text) + 16;
    const QRectF box(at.x(), at.y(), width, kLaChipHeight);
    QColor fill = colour;
    fill.setAlphaF(0.1);
    QColor border = colour;
    border.setAlphaF(0.3);
    painter->setPen(QPen(border, 1));
    painter->setBrush(fill);
    painter->drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
    painter->setFont(font);
    painter->setPen(colour);
    painter->drawText(box, Qt::AlignCenter, text);
    return width;
}

} // namespace

LeadActivityCard leadActivityCard(const QJsonObject &activity)
{
    LeadActivityCard card;
    const QString type = activity.value(QStringLiteral("activityType")).toString();
    card.typeText = leadActivityTypeText(type);
    const LeadLook look = leadActivityTypeLook(type);
    card.typeIcon = look.icon;
    card.typeColour = look.color;
    card.time = report::dateTimeOrEmpty(activity.value(QStringLiteral("createdAt")));
    const QString oldStatus = activity.value(QStringLiteral("oldStatus")).toString();
    const QString newStatus = activity.value(QStringLiteral("newStatus")).toString();
    // Chips need both ends of the change. With one status missing all four status fields stay
    // unset, and the height and paint code skip the row by testing `oldStatus` alone.
    if (type == u"status_change" && !oldStatus.isEmpty() && !newStatus.isEmpty()) {
        const LeadStatusChip from = leadStatusChip(oldStatus);
        const LeadStatusChip to = leadStatusChip(newStatus);
        card.oldStatus = from.text;
        card.oldColour = from.color;
        card.newStatus = to.text;
        card.newColour = to.color;
    }
    const QString result = activity.value(QStringLiteral("result")).toString();
    if (!result.isEmpty()) {
        card.resultText = leadCallResultText(result);
        card.resultIcon = callResultIcon(result);
    }
    card.detail = activity.value(QStringLiteral("activityDetail")).toString();
    return card;
}

// `m_cards` takes its size from `m_activities`, which is declared first and so is already filled
// here; every slot starts empty.
LeadActivityModel::LeadActivityModel(QList<QJsonObject> activities, QObject *parent)
    : QAbstractListModel(parent)
    , m_activities(std::move(activities))
    , m_cards(m_activities.size())
{}

int LeadActivityModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_activities.size());
}

// Fills the slot on first use, from measuring as well as from painting. The row is not checked, so
// callers pass one below rowCount. The returned reference stays good because the list of slots
// never changes size after construction.
const LeadActivityCard &LeadActivityModel::card(int row) const
{
    std::optional<LeadActivityCard> &card = m_cards[row];
    if (!card)
        card = leadActivityCard(m_activities.at(row));
    return *card;
}

QVariant LeadActivityModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_activities.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        const LeadActivityCard &c = card(index.row());
        // Absent parts leave runs of spaces in the joined text; simplified() folds them, and line
        // breaks in the detail, into single spaces.
        return QStringList{c.typeText, c.time, c.oldStatus, c.newStatus, c.resultText, c.detail}
            .join(u' ')
            .simplified();
    }
    return {};
}

QSize LeadActivityDelegate::sizeHint(const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const auto *model = qobject_cast<const LeadActivityModel *>(index.model());
    if (!model)
        return QStyledItemDelegate::sizeHint(option, index);
    // Wrapped details are measured at the width the list gives its cards.
    const auto *view = qobject_cast<const QListView *>(parent());
    // `parent()` is the list only because createLeadActivityList makes the delegate with it. A
    // viewport not yet sized falls back to the option's rectangle, then to 600.
    const int width = view && view->viewport()->width() > 0 ? view->viewport()->width()
                      : option.rect.width() > 0             ? option.rect.width()
                                                            : 600;
    return {width, laCardHeight(model->card(index.row()), option.font, width)};
}

void LeadActivityDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const auto *model = qobject_cast<const LeadActivityModel *>(index.model());
    if (!model)
        return;
    const LeadActivityCard &card = model->card(index.row());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect box = option.rect.adjusted(kLaMargin, kLaMargin / 2, -kLaMargin, -kLaMargin / 2);
    const QPalette &palette = option.palette;
    painter->setPen(QPen(palette.color(QPalette::Mid), 1));
    painter->setBrush(palette.color(QPalette::Base));
    painter->drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

    // Sides are swapped by hand for right-to-left, so the text flags carry AlignAbsolute, which
    // keeps Qt from mirroring them once more.
    const bool rtl = option.direction == Qt::RightToLeft;
    const QRect inner = box.adjusted(kLaPadding, kLaPadding, -kLaPadding, -kLaPadding);
    int y = inner.top();
    // The type line: icon, text, and the time at the line's end.
    const int iconX = rtl ? inner.right() - 16 : inner.left();
    laIcon(painter, card.typeIcon, card.typeColour, 16, QPoint(iconX, y + 2));
    const QFont timeFont = laFont(option.font, 11);
    const int timeWidth =
        card.time.isEmpty() ? 0 : QFontMetrics(timeFont).horizontalAdvance(card.time) + kLaGap;
    // The 24 is the icon of 16 and a gap of 8. The time's width comes off before the type text is
    // elided, so a long type gives way to the time: in an inner width of 560, a time of 100 leaves
    // 560 - 24 - 108 = 428.
    const QRect typeRect =
        rtl ? QRect(inner.left() + timeWidth, y, inner.width() - 24 - timeWidth, kLaLine)
            : QRect(inner.left() + 24, y, inner.width() - 24 - timeWidth, kLaLine);
    const QFont typeFont = laFont(option.font, 13, QFont::Bold);
    painter->setFont(typeFont);
    painter->setPen(QColor(0x424242));
    painter->drawText(
        typeRect, Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft),
        QFontMetrics(typeFont).elidedText(card.typeText, Qt::ElideRight, typeRect.width()));
    if (!card.time.isEmpty()) {
        painter->setFont(timeFont);
        painter->setPen(QColor(0x757575));
        painter->drawText(QRect(inner.left(), y, inner.width(), kLaLine),
                          Qt::AlignVCenter | Qt::AlignAbsolute |
                              (rtl ? Qt::AlignLeft : Qt::AlignRight),
                          card.time);
    }
    y += kLaLine;
    if (!card.oldStatus.isEmpty()) {
        y += kLaGap;
        const QFont chipFont = laFont(option.font, 11, 600);
        // These widths repeat laChip's own font and padding, since the right-to-left row has to
        // know its total before a chip is drawn. Chips of 60 and 50 make 60 + 8 + 16 + 8 + 50 =
        // 142.
        const int oldWidth = QFontMetrics(chipFont).horizontalAdvance(card.oldStatus) + 16;
        const int newWidth = QFontMetrics(chipFont).horizontalAdvance(card.newStatus) + 16;
        const int total = oldWidth + kLaGap + 16 + kLaGap + newWidth;
        int x = rtl ? inner.right() - total : inner.left();
        // In a right-to-left card the old status stands at the right, the arrow points left.
        const QString first = rtl ? card.newStatus : card.oldStatus;
        const QColor firstColour = rtl ? card.newColour : card.oldColour;
        const QString second = rtl ? card.oldStatus : card.newStatus;
        const QColor secondColour = rtl ? card.oldColour : card.newColour;
        x += laChip(painter, first, firstColour, option.font, QPoint(x, y)) + kLaGap;
        laIcon(painter, rtl ? QStringLiteral("arrow_back") : QStringLiteral("arrow_forward"),
               QColor(0x9E9E9E), 16, QPoint(x, y + 3));
        x += 16 + kLaGap;
        laChip(painter, second, secondColour, option.font, QPoint(x, y));
        y += kLaChipHeight;
    }
    if (!card.resultText.isEmpty()) {
        y += kLaGap;
        laIcon(painter, card.resultIcon, QColor(0x757575), 14,
               QPoint(rtl ? inner.right() - 14 : inner.left(), y + 3));
        painter->setFont(laFont(option.font, 12));
        painter->setPen(QColor(0x616161));
        const QRect resultRect = rtl ? QRect(inner.left(), y, inner.width() - 18, kLaLine)
                                     : QRect(inner.left() + 18, y, inner.width() - 18, kLaLine);
        painter->drawText(resultRect,
                          Qt::AlignVCenter | Qt::AlignAbsolute |
                              (rtl ? Qt::AlignRight : Qt::AlignLeft),
                          card.resultText);
        y += kLaLine;
    }
    if (!card.detail.isEmpty()) {
        y += kLaGap;
        // laDetailHeight counts the gap above the box, which `y` has already passed, so it comes
        // off here.
        const int height = laDetailHeight(card.detail, option.font, inner.width()) - kLaGap;
        const QRect detailBox(inner.left(), y, inner.width(), height);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0xF5F5F5));
        painter->drawRoundedRect(detailBox, 6, 6);
        painter->setFont(laFont(option.font, 12));
        painter->setPen(QColor(0x424242));
        painter->drawText(detailBox.adjusted(kLaGap, kLaGap, -kLaGap, -kLaGap),
                          Qt::TextWordWrap | Qt::AlignAbsolute |
                              (rtl ? Qt::AlignRight : Qt::AlignLeft),
                          card.detail);
    }
    painter->restore();
}

// The model and the delegate are children of the view and go with it; setModel and setItemDelegate
// alone would not take ownership.
QListView *createLeadActivityList(QList<QJsonObject> activities, QWidget *parent)
{
    auto *view = new QListView(parent);
    view->setObjectName(QStringLiteral("leadActivityCards"));
    auto *model = new LeadActivityModel(std::move(activities), view);
    view->setModel(model);
    view->setItemDelegate(new LeadActivityDelegate(view));
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFrameShape(QFrame::NoFrame);
    // Adjust lays the cards out again when the list is resized, which measures their wrapped
    // details at the new width.
    view->setResizeMode(QListView::Adjust);
    // Thousands of cards: laid out in batches, so the dialog shows while the rest are measured.
    view->setLayoutMode(QListView::Batched);
    view->setBatchSize(200);
    view->setMinimumSize(420, 200);
    return view;
}

void openLeadActivitiesDialog(QWidget *context, QList<QJsonObject> activities)
{
    core::DialogOptions options;
    options.title = core::Lang::txt(QStringLiteral("activities"));
    options.constraints = QSize(800, 700);
    // The list scrolls by itself.
    options.scrollable = false;
    // The lambda captures nothing and takes its data as parameters: those live in the coroutine's
    // frame, while captures would die with the temporary lambda as the coroutine still waits.
    core::fireAndForget(
        [](QPointer<QWidget> context, QList<QJsonObject> activities,
           core::DialogOptions options) -> QCoro::Task<> {
            if (!context)
                co_return;
            // The builder keeps its own copy of the activities and hands a copy on, so running it
            // again would still find the data.
            QCoro::Task<QVariant> opened = core::Manager::openDialog(
                [activities](core::Context, core::DialogRefresh) -> QWidget * {
                    return createLeadActivityList(activities);
                },
                context, options);
            co_await std::move(opened);
        }(context, std::move(activities), std::move(options)),
        "lead activities dialog");
}

} // namespace crm
