/*
 * Paints one workout day's exercises as fixed-height cards and turns clicks and drops on them into
 * requests. setRows() fills the model, paint() reads those rows directly, and hits on the edit and
 * delete buttons leave editorEvent() as signals carrying a row index. A drag passes startDrag()
 * only after a press on the handle, travels as a row number in the mime data and ends in the move
 * handler, so nothing here reorders m_rows. Painting and hit testing use the same static
 * rectangles, which are computed left to right first and then mirrored by QStyle::visualRect() for
 * right-to-left layouts.
 */
#include "module/antreman/view/page/plan/plan_row_list.h"

#include "core/i18n/lang.h"
#include "module/antreman/model/hareket_record.h"
#include "module/antreman/model/plan_document.h"
#include "module/antreman/view/setting/hareket_card_delegate.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"

#include <QDataStream>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace antreman {

namespace {

// Painting and hit testing both build on these, so a change moves the drawn icons and their
// clickable areas together. The card's inset (8 and 4) and the 40-pixel number square are written
// out separately where they are used.
constexpr int kPrPad = 12;
constexpr int kPrChip = 22;
constexpr int kPrGap = 6;
constexpr int kPrButton = 30;

// Alpha runs from 0 to 255, so 28 covers about 11 percent. The colour is a copy, which leaves the
// caller's theme colour unchanged.
QColor prTint(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

// `size` is in logical pixels; the ratio comes from the device being painted on, so a scaled
// screen gets an icon made for its own density.
QPixmap prIcon(const QString &name, const QColor &color, int size, QPainter *painter)
{
    return tmpl::MaterialIcon::pixmap(name, color, size, painter->device()->devicePixelRatioF());
}

} // namespace

namespace plancard {

// Leaves the painter with the 11-pixel bold font and the last chip's pen, so a caller must set its
// own font and pen before drawing more text. `row` is the unmirrored strip and `item` the
// rectangle it is mirrored in.
void chips(QPainter *painter, const QList<PlanCardChip> &chips, const QRect &row, const QRect &item,
           Qt::LayoutDirection direction)
{
    QFont font = painter->font();
    font.setPixelSize(11);
    font.setBold(true);
    painter->setFont(font);
    const QFontMetrics metrics(font);
    int x = row.left();
    for (const PlanCardChip &chip : chips) {
        // The 34 is 24 before the text (icon and its margins), 6 of slack around it and 4 after
        // it. A text 40 wide gives a chip of 74: the icon takes 6 to 20, the text box 24 to 70.
        const int width = metrics.horizontalAdvance(chip.text) + 34;
        // Stops at the first chip that does not fit, so a shorter one further on is not pulled
        // forward and the order stays readable from the start.
        if (x + width > row.right())
            break;
        const QRect area = QStyle::visualRect(direction, item, QRect(x, row.top(), width, kPrChip));
        QPainterPath path;
        // Half a pixel inwards puts the one-pixel outline on pixel centres, which keeps its
        // straight edges crisp under antialiasing.
        path.addRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        painter->fillPath(path, prTint(chip.color, 28));
        painter->setPen(prTint(chip.color, 90));
        painter->drawPath(path);
        const QRect icon = QStyle::visualRect(direction, item, QRect(x + 6, row.top() + 4, 14, 14));
        painter->drawPixmap(icon, prIcon(chip.icon, chip.color, 14, painter));
        const QRect text =
            QStyle::visualRect(direction, item, QRect(x + 24, row.top(), width - 28, kPrChip));
        painter->setPen(chip.color.darker(120));
        painter->drawText(text, Qt::AlignCenter, chip.text);
        x += width + kPrGap;
    }
}

// paint() recognises the muscle-group badge by its position and icon, so that badge must stay
// first and no other badge here may use "fitness_center".
QList<PlanCardChip> exerciseBadges(const QJsonObject &exercise)
{
    QList<PlanCardChip> badges;
    const QJsonValue group = exercise.value(QStringLiteral("kasgrubu"));
    // The library's lists name the group beside the exercise instead of embedding it.
    const QString groupName = group.isObject()
                                  ? group.toObject().value(QStringLiteral("name")).toString()
                                  : exercise.value(QStringLiteral("kasgrupadi")).toString();
    // An embedded group gives a badge even when its name is empty; the flat "kasgrupadi" form
    // gives one only for a non-empty name.
    if (group.isObject() || !groupName.isEmpty())
        badges.append({QStringLiteral("fitness_center"), QColor(0x51, 0x2d, 0xa8), groupName});
    const QString equipment = exercise.value(QStringLiteral("ekipman")).toString();
    if (!equipment.isEmpty())
        badges.append({QStringLiteral("sports_gymnastics"), QColor(0x19, 0x76, 0xd2),
                       equipmentKeys().text(equipment)});
    // The difficulty text goes through difficultyBadge(), which may return nothing; the badge is
    // then left out rather than drawn blank.
    if (const std::optional<PlanCardChip> difficulty =
            difficultyBadge(exercise.value(QStringLiteral("zorlukSeviyesi")).toString()))
        badges.append(*difficulty);
    return badges;
}

// An exercise without a picture address never reaches `thumbs`; it gets the same placeholder as
// one whose pixmap is not available.
void picture(QPainter *painter, HareketThumbs *thumbs, const QJsonObject &exercise,
             const QRect &logical, const QRect &item, Qt::LayoutDirection direction)
{
    const QRect area = QStyle::visualRect(direction, item, logical);
    const QString address = exercisePicture(exercise);
    const QPixmap *pixmap = address.isEmpty() ? nullptr : thumbs->picture(address);
    if (pixmap) {
        painter->drawPixmap(area, *pixmap);
        return;
    }
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QPainterPath box;
    box.addRoundedRect(QRectF(area), 8, 8);
    painter->fillPath(box, prTint(colors.onSurfaceVariant, 30));
    // Half of the 32-pixel icon is taken off the centre point to get its top-left corner, so the
    // two numbers must change together.
    painter->drawPixmap(
        area.center() - QPoint(16, 16),
        prIcon(QStringLiteral("fitness_center"), colors.onSurfaceVariant, 32, painter));
}

} // namespace plancard

PlanRowModel::PlanRowModel(QObject *parent)
    : QAbstractListModel(parent)
{}

// A valid parent is a card, and cards have no children in this flat list; answering with the row
// count there would make the model look like a tree.
int PlanRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

// Gives the exercise name as display and accessible text and the row's own objectId as user data.
// The card delegate does not go through here: it reads the whole JSON row from rows().
QVariant PlanRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const QJsonObject &row = m_rows.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return row.value(QStringLiteral("hareket"))
            .toObject()
            .value(QStringLiteral("name"))
            .toString();
    if (role == Qt::UserRole)
        return row.value(QStringLiteral("objectId")).toString();
    return {};
}

Qt::ItemFlags PlanRowModel::flags(const QModelIndex &index) const
{
    // The list itself is no item: it only takes drops (between rows) while the plan is open.
    if (!index.isValid())
        return m_readOnly ? Qt::NoItemFlags : Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (!m_readOnly)
        flags |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    return flags;
}

Qt::DropActions PlanRowModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

QStringList PlanRowModel::mimeTypes() const
{
    return {QString::fromLatin1(kMimeType)};
}

// Only the first index is written, as decimal text: dragging the fourth card stores "3". The
// number is valid only for the order in which the drag began.
QMimeData *PlanRowModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(kMimeType), QByteArray::number(indexes.first().row()));
    return data;
}

// Both numbers passed on count positions in the list as it stands before the move, with the
// dragged row still in it. In a list of five, a drop between the third and fourth card gives `to`
// 3, one onto the third card gives 2, and one on the empty end gives 5. The handler's own result
// is not used.
bool PlanRowModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int,
                                const QModelIndex &parent)
{
    if (m_readOnly || action != Qt::MoveAction || !data ||
        !data->hasFormat(QString::fromLatin1(kMimeType)) || !m_onMove)
        return false;
    // Text that is no number would convert to 0 and look like the first row; the flag tells the
    // two apart.
    bool read = false;
    const int from = data->data(QString::fromLatin1(kMimeType)).toInt(&read);
    if (!read)
        return false;
    // Dropped onto a card: before it; onto the empty end of the list: at the end.
    const int to = row >= 0 ? row : parent.isValid() ? parent.row() : int(m_rows.size());
    m_onMove(from, to);
    return false;
}

// Rows and read-only state change inside one reset, so the view never combines new rows with the
// old drag flags. Model indexes held from before the call are invalid afterwards.
void PlanRowModel::setRows(const QList<QJsonObject> &rows, bool readOnly)
{
    beginResetModel();
    m_rows = rows;
    m_readOnly = readOnly;
    endResetModel();
}

PlanRowDelegate::PlanRowDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_thumbs(new HareketThumbs(this))
{}

// The height does not depend on the row, which setUniformItemSizes() in the list relies on. Below
// a width of 320 the card keeps 320.
QSize PlanRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {std::max(option.rect.width(), 320), kHeight};
}

// For an item at 0,0 of 400 by 176 the card's right edge is 391, so the handle starts at x = 391 -
// 12 - 30 = 349 and y = 16. In a right-to-left layout the same box is mirrored to x = 21.
QRect PlanRowDelegate::handleArea(const QRect &item, Qt::LayoutDirection direction)
{
    const QRect card = item.adjusted(8, 4, -8, -4);
    return QStyle::visualRect(
        direction, item,
        QRect(card.right() - kPrPad - kPrButton, card.top() + kPrPad, kPrButton, kPrButton));
}

// In that 400-wide item the button sits at x = 349, straight below the handle, and at y = 171 - 12
// - 30 + 4 = 133.
QRect PlanRowDelegate::deleteArea(const QRect &item, Qt::LayoutDirection direction)
{
    const QRect card = item.adjusted(8, 4, -8, -4);
    return QStyle::visualRect(direction, item,
                              QRect(card.right() - kPrPad - kPrButton,
                                    card.bottom() - kPrPad - kPrButton + 4, kPrButton, kPrButton));
}

// One button and one gap before the delete button: x = 391 - 12 - 60 - 6 = 313 in the same item,
// which leaves 6 pixels between the two click areas.
QRect PlanRowDelegate::editArea(const QRect &item, Qt::LayoutDirection direction)
{
    const QRect card = item.adjusted(8, 4, -8, -4);
    return QStyle::visualRect(direction, item,
                              QRect(card.right() - kPrPad - 2 * kPrButton - kPrGap,
                                    card.bottom() - kPrPad - kPrButton + 4, kPrButton, kPrButton));
}

// Draws from top to bottom: number, picture, name and badges, then description, divider and value
// chips. With a model of another type, such as a proxy, it paints nothing, because the rows are
// read through PlanRowModel itself.
void PlanRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    const auto *model = qobject_cast<const PlanRowModel *>(index.model());
    if (!model || index.row() >= model->rows().size())
        return;
    const QJsonObject &row = model->rows().at(index.row());
    const QJsonObject exercise = row.value(QStringLiteral("hareket")).toObject();
    const bool writable = !model->isReadOnly();
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const Qt::LayoutDirection direction = option.direction;
    const QRect &item = option.rect;
    // Pairs with the restore() at the end; the fonts, pens and render hint set in between would
    // otherwise carry over to the next card.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    const QRect card = item.adjusted(8, 4, -8, -4);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(card), 12, 12);
    painter->fillPath(outline, colors.surface);
    painter->setPen(prTint(colors.outlineOrFallback(), 60));
    painter->drawPath(outline);

    // The order number.
    const QRect number = QStyle::visualRect(
        direction, item, QRect(card.left() + kPrPad, card.top() + kPrPad, 40, 40));
    QPainterPath square;
    square.addRoundedRect(QRectF(number), 8, 8);
    painter->fillPath(square, prTint(colors.primary, 35));
    QFont bold = option.font;
    bold.setPixelSize(18);
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(colors.primary);
    painter->drawText(number, Qt::AlignCenter, QString::number(index.row() + 1));

    const int pictureLeft = card.left() + kPrPad + 40 + kPrPad;
    plancard::picture(
        painter, m_thumbs, exercise,
        QRect(pictureLeft, card.top() + kPrPad, HareketThumbs::kSide, HareketThumbs::kSide), item,
        direction);

    const int left = pictureLeft + HareketThumbs::kSide + kPrPad;
    // A writable card gives up 36 pixels at the end for the handle. In a 400-wide item the text
    // limit is 391 - 12 - 36 = 343, just short of the handle at 349; a read-only card uses that
    // space for the name.
    const int right = card.right() - kPrPad - (writable ? kPrButton + kPrGap : 0);
    QFont nameFont = option.font;
    nameFont.setPixelSize(15);
    nameFont.setBold(true);
    painter->setFont(nameFont);
    painter->setPen(colors.onSurface);
    const QFontMetrics nameMetrics(nameFont);
    const QRect nameRect = QStyle::visualRect(
        direction, item, QRect(left, card.top() + kPrPad, right - left, nameMetrics.height()));
    painter->drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeading,
                      nameMetrics.elidedText(exercise.value(QStringLiteral("name")).toString(),
                                             Qt::ElideRight, nameRect.width()));
    const QList<PlanCardChip> badges = plancard::exerciseBadges(exercise);
    int y = card.top() + kPrPad + nameMetrics.height() + 6;
    // The muscle group gets a line of its own and the other badges go below it. Without a group
    // they move up to the first line, so no empty line is left.
    if (!badges.isEmpty() && badges.first().icon == QStringLiteral("fitness_center")) {
        plancard::chips(painter, {badges.first()}, QRect(left, y, right - left, kPrChip), item,
                        direction);
        y += kPrChip + kPrGap;
        plancard::chips(painter, badges.mid(1), QRect(left, y, right - left, kPrChip), item,
                        direction);
    } else {
        plancard::chips(painter, badges, QRect(left, y, right - left, kPrChip), item, direction);
    }

    // The 30-pixel click area shrinks by 3 on each side to 24, the size of the icon, so the pixmap
    // is not scaled.
    if (writable)
        painter->drawPixmap(
            handleArea(item, direction).adjusted(3, 3, -3, -3),
            prIcon(QStringLiteral("drag_indicator"), colors.onSurfaceVariant, 24, painter));

    // The description, one line, under the head.
    int bottom = card.top() + kPrPad + HareketThumbs::kSide + 6;
    const QString description = exercise.value(QStringLiteral("description")).toString();
    QFont small = option.font;
    small.setPixelSize(12);
    painter->setFont(small);
    if (!description.isEmpty()) {
        const QFontMetrics metrics(small);
        const QRect box = QStyle::visualRect(
            direction, item, QRect(card.left() + kPrPad, bottom, card.width() - 2 * kPrPad, 20));
        QPainterPath grey;
        grey.addRoundedRect(QRectF(box), 6, 6);
        painter->fillPath(grey, QColor(0xf2, 0xf2, 0xf2));
        painter->setPen(QColor(0x61, 0x61, 0x61));
        // The text is inset by 8 on both sides, hence the 16 taken off the width for eliding. Line
        // breaks become spaces because the box holds a single line.
        painter->drawText(box.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeading,
                          metrics.elidedText(QString(description).replace(u'\n', u' '),
                                             Qt::ElideRight, box.width() - 16));
    }
    // Added with or without a description, so the divider and the value chips sit at the same
    // height on every card.
    bottom += 24;
    painter->setPen(prTint(colors.outlineOrFallback(), 40));
    // Needs no mirroring: the card is inset equally on both sides, so the line covers the same
    // pixels in either direction.
    painter->drawLine(card.left() + kPrPad, bottom, card.right() - kPrPad, bottom);

    // Room for both buttons and their gaps, 72 pixels in all, is kept free on a writable card. In
    // a 400-wide item the chips must end before 307, while the edit button starts at 313.
    const int chipsRight = card.right() - kPrPad - (writable ? 2 * kPrButton + 2 * kPrGap : 0);
    plancard::chips(
        painter, rowValueChips(row),
        QRect(card.left() + kPrPad, bottom + 8, chipsRight - card.left() - kPrPad, kPrChip), item,
        direction);
    if (writable) {
        painter->drawPixmap(editArea(item, direction).adjusted(4, 4, -4, -4),
                            prIcon(QStringLiteral("edit"), colors.primary, 22, painter));
        painter->drawPixmap(
            deleteArea(item, direction).adjusted(4, 4, -4, -4),
            prIcon(QStringLiteral("delete"), QColor(0xd3, 0x2f, 0x2f), 22, painter));
    }
    painter->restore();
}

// Acts on the mouse release and tests the areas with option.rect, the same rectangle paint() gets,
// so clicks follow the drawn icons in both layout directions. A handled release returns true and
// goes no further; everything else, including all events of a read-only day, takes the default
// path.
bool PlanRowDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                  const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const auto *rows = qobject_cast<PlanRowModel *>(model);
    if (event->type() == QEvent::MouseButtonRelease && rows && !rows->isReadOnly() &&
        index.row() < rows->rows().size()) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (editArea(option.rect, option.direction).contains(at)) {
            emit editRequested(index.row());
            return true;
        }
        if (deleteArea(option.rect, option.direction).contains(at)) {
            emit deleteRequested(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

PlanRowList::PlanRowList(QWidget *parent)
    : QListView(parent)
{
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    // Without overwrite mode a drop near a card's edge counts as a gap between cards, which is
    // where dropMimeData() gets a `row` of 0 or more.
    setDragDropOverwriteMode(false);
    setDropIndicatorShown(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Correct only as long as the delegate returns one height for all rows; cards of varying
    // height would be laid out wrongly.
    setUniformItemSizes(true);
    setResizeMode(QListView::Adjust);
    // Scrolling by item would jump a whole 176-pixel card at a time.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("QListView{background:transparent;}"
                                 "QListView::item:selected{background:transparent;}"));
    viewport()->setAutoFillBackground(false);
}

// The flag is set afresh on each press, before the base class handles it, so a press on empty
// space or elsewhere on a card clears an earlier one. On a read-only day it can still become true;
// there the model's missing drag flag prevents the drag.
void PlanRowList::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    m_pressOnHandle =
        index.isValid() && PlanRowDelegate::handleArea(visualRect(index), layoutDirection())
                               .contains(event->position().toPoint());
    QListView::mousePressEvent(event);
}

void PlanRowList::startDrag(Qt::DropActions actions)
{
    // A card moves only by its handle; a press elsewhere is a click on the card.
    if (m_pressOnHandle)
        QListView::startDrag(actions);
}

} // namespace antreman
