/*
 * Lets a user compose a dataset query by dragging columns from a sidebar into SELECT, WHERE, ORDER
 * BY and GROUP BY zones, and saves it. The query lives in m_state; the SELECT model, the delegate
 * and the refresh methods read it from there instead of keeping copies. A drop, click or keystroke
 * first changes m_state and then calls the refresh method of the zones that show the change, or
 * changed(), which picks them. load() has to bring the schemas, and a stored query if there is
 * one, before a table can be shown; the sidebar and zones are built on the first changed() that
 * finds a main table. Row numbers and group paths captured in handlers hold until the next
 * rebuild, so a zone is refreshed after its list changes.
 */
#include "module/intelligence/view/builder/dataset_builder_page.h"

#include "core/async/fire_and_forget.h"
#include "core/page/navigator.h"
#include "module/intelligence/public/dataset/dataset_report_view.h"
#include "module/intelligence/public/dataset/dataset_rules.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/cached_scroll_bar.h"
#include "widget/input/input.h"
#include "widget/layout/flow_layout.h"
#include "widget/layout/rebuild.h"

#include <QComboBox>
#include <QDebug>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace intelligence::builder {

using core::Lang;

namespace {

// One accent colour for each zone and its empty hint. The same values are written out again in the
// alias field, the filter icon, the sort badges and the quick chips, so a new colour here has to
// be carried there too.
const QColor kSelectColour(0x1E88E5);
const QColor kWhereColour(0xFB8C00);
const QColor kOrderColour(0x43A047);
const QColor kGroupColour(0x8E24AA);
const QColor kRed(0xEF5350);
// Drag format of a SELECT card; the payload is the row number as decimal text. The list takes
// drags of this format alone, which keeps them apart from the columns dragged out of the sidebar.
constexpr QLatin1StringView kRowMime{"application/x-stravon-dataset-row"};

//! A fresh body widget in place of `old` in `zone`'s body.
QWidget *replaceBody(DropZone *zone, QWidget *&old)
{
    // `old` is null on the first call, when the zone has no body yet. It is a reference to the
    // page's member, so the member points to the new widget once this returns.
    if (old) {
        zone->body()->removeWidget(old);
        // Deletion waits for the event loop, and a widget taken out of its layout still keeps its
        // place on screen; without hiding it, the old body would show over the new one until then.
        old->hide();
        // Deferred because the refresh may have been started by a signal from a widget inside this
        // body, which must live until its handler returns.
        old->deleteLater();
    }
    old = new QWidget(zone);
    zone->body()->addWidget(old);
    return old;
}

//! A rounded box of `size`, filled and outlined with a 1 px line, drawn once and then reused:
//! stroking an antialiased outline is most of what a SELECT card's paint costs, and a drop
//! repaints every card in sight. Drawn at the same half-pixel inset, so the pixels are the
//! same as drawing the box in place.
QPixmap roundedBox(QSize size, qreal ratio, const QColor &fill, const QColor &line, qreal radius)
{
    // Everything that shapes the box is part of the key, the colours as hex with their alpha. A
    // further parameter has to be added here too, or two different boxes would share one picture.
    const QString key = QStringLiteral("dsb-box-%1x%2-%3-%4-%5-%6")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio)
                            .arg(fill.rgba(), 0, 16)
                            .arg(line.rgba(), 0, 16)
                            .arg(radius);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    // The pixmap is sized in device pixels while the drawing below stays in logical ones: an alias
    // box of 220x34 at a ratio of 2 becomes 440x68 pixels, and the painter still draws into
    // 220x34.
    pixmap = QPixmap((QSizeF(size) * ratio).toSize());
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content; the corners outside the rounded outline have to be
    // cleared to let the background through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(line, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5),
                            radius, radius);
    // The painter is closed first, so the pixmap is no longer being drawn on when the cache takes
    // its copy.
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QPushButton *chip(const QString &text, const QString &style, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(style);
    return button;
}

} // namespace

// ---- the SELECT list ---------------------------------------------------------------------------

SelectedColumnsModel::SelectedColumnsModel(BuilderHost *host, QObject *parent)
    : QAbstractListModel(parent)
    , m_host(host)
{}

// Returns the stored count and not the size of the list in m_state. The state is changed before
// the model is told, and the view must see the old count until begin/endInsertRows or
// begin/endRemoveRows has announced the difference.
int SelectedColumnsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

// Rows have no data of their own beyond the alias, read live from the state; the delegate takes
// the rest from the state itself. The range test covers the moment when the state has already lost
// a row that the model still counts.
QVariant SelectedColumnsModel::data(const QModelIndex &index, int role) const
{
    const QList<SelectedColumn> &selected = m_host->state().query().selectedColumns;
    if (!index.isValid() || index.row() >= selected.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return selected.at(index.row()).alias.value_or(QString());
    return {};
}

// Editable is added for the alias. The view switches its edit triggers off, so a field opens
// through openAlias() and not by a double click or a key.
Qt::ItemFlags SelectedColumnsModel::flags(const QModelIndex &index) const
{
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
}

// For changes that touch the order or the list as a whole. A reset makes the view drop its open
// editor and its persistent indexes, which is why a single insert or removal goes through
// inserted() or removed() instead.
void SelectedColumnsModel::resetAll()
{
    beginResetModel();
    m_rows = int(m_host->state().query().selectedColumns.size());
    endResetModel();
}

// To be called after the state holds the new column. With 3 cards and a drop at the end the state
// has 4 entries while rowCount() still says 3; beginInsertRows(3, 3) announces the row, m_rows
// becomes 4, and endInsertRows lets the view lay it out.
void SelectedColumnsModel::inserted(int row)
{
    beginInsertRows({}, row, row);
    m_rows = int(m_host->state().query().selectedColumns.size());
    endInsertRows();
}

// The mirror of inserted(): the state has already dropped the column, and `row` is the place it
// had before. Indexes of the cards below move up by one, and an editor open on another card stays
// with its card.
void SelectedColumnsModel::removed(int row)
{
    beginRemoveRows({}, row, row);
    m_rows = int(m_host->state().query().selectedColumns.size());
    endRemoveRows();
}

// Makes the view repaint this one card and offer the new value to its open field through
// setEditorData().
void SelectedColumnsModel::changedRow(int row)
{
    emit dataChanged(index(row), index(row));
}

SelectedColumnDelegate::SelectedColumnDelegate(BuilderHost *host, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_host(host)
{}

// A column counts as a pointer here when it belongs to the main table and has pointer data; one
// that came in through a join does not. `row` must be a valid index into the selected columns. The
// answer decides whether a card has a tune button and where the parts beside it lie.
bool SelectedColumnDelegate::isPointer(int row) const
{
    const SelectedColumn &entry = m_host->state().query().selectedColumns.at(row);
    return !entry.joinId && entry.column.pointer.has_value();
}

// Where a part of the card lies on screen, for painting, for hit testing and for placing the alias
// field alike. As the three share this, a click lands on what is drawn. A null rectangle, meaning
// that the card lacks the part, is passed on unmirrored.
QRect SelectedColumnDelegate::partRect(const QRect &rect, int row, Part part) const
{
    const QRect ltr = ltrPartRect(rect, row, part);
    if (!m_host->isRightToLeft() || ltr.isNull())
        return ltr;
    // Mirrors within the row. In a row from 0 to 399 the remove button spans 365 to 392; its new
    // left is 0 + 399 - 392 = 7, so it spans 7 to 34 and keeps the same distance to the other
    // edge.
    return QRect(rect.left() + rect.right() - ltr.right(), ltr.top(), ltr.width(), ltr.height());
}

// Lays the parts out from the right edge inwards. For a plain main-table column in a row 400 wide:
// right is 393, remove starts at 365, filter at 335, and the alias takes 199 to 328. A pointer
// column puts tune at 335, which moves filter to 305 and the alias to 169 to 298.
QRect SelectedColumnDelegate::ltrPartRect(const QRect &rect, int row, Part part) const
{
    const SelectedColumn &entry = m_host->state().query().selectedColumns.at(row);
    // A joined column's card is indented by 28 to stand under the main table's cards. paintCard()
    // computes the same rectangle for the background, so the indent and the 3 px gaps must stay
    // equal in both.
    const QRect card = rect.adjusted(entry.joinId ? 28 : 0, 3, 0, -3);
    const int mid = card.center().y();
    const int right = card.right() - 6;
    switch (part) {
    case Part::handle:
        return QRect(card.left() + 4, mid - 12, 24, 24);
    case Part::remove:
        return QRect(right - 28, mid - 14, 28, 28);
    // Without pointer data the rectangle is null and contains no point, so partAt() cannot report
    // this part for such a card.
    case Part::tune:
        return isPointer(row) ? QRect(right - 58, mid - 14, 28, 28) : QRect();
    case Part::filter:
        return QRect(right - (isPointer(row) ? 88 : 58), mid - 14, 28, 28);
    case Part::alias: {
        const int end = right - (isPointer(row) ? 94 : 64);
        // Half of what is left after 140 px, held between 120 and 220: a card of 400 gives 130, a
        // joined one of 372 would give 116 and gets 120, and from 580 on the width stays at 220.
        const int width = std::min(220, std::max(120, (card.width() - 140) / 2));
        return QRect(end - width, mid - 17, width, 34);
    }
    case Part::none:
        break;
    }
    return {};
}

// Which part is under `pos`, given in the same coordinates as `rect`. Part::none means the free
// area of the card.
SelectedColumnDelegate::Part SelectedColumnDelegate::partAt(const QRect &rect, int row,
                                                            const QPoint &pos) const
{
    // The order settles overlaps on narrow cards. At a width of 200 a plain card's alias would
    // start at 9 while the handle spans 4 to 27; the handle is tested first and stays reachable.
    for (Part part : {Part::handle, Part::alias, Part::filter, Part::tune, Part::remove})
        if (partRect(rect, row, part).contains(pos))
            return part;
    return Part::none;
}

// The same for all rows, as the view's uniform item sizes require. The page multiplies rowHeight
// by the number of cards to size the list, so a different height has to come through that
// constant.
QSize SelectedColumnDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(400, rowHeight);
}

void SelectedColumnDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const QList<SelectedColumn> &selected = m_host->state().query().selectedColumns;
    // The state may already be shorter than the model's count when a repaint comes in, and an
    // empty rectangle would give an empty pixmap to draw on.
    if (index.row() >= selected.size() || option.rect.isEmpty())
        return;
    // A card is drawn once and then taken from the pixmap cache until something it shows
    // changes: a drop lays the list out again and repaints every card in sight, and shaping
    // their texts and outlining their boxes each time was most of a drop's cost.
    const SelectedColumn &entry = selected.at(index.row());
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    // While the alias field is open the card is drawn without its alias box. An option without an
    // item view as its widget counts as not editing.
    const bool editing = view && view->isPersistentEditorOpen(index);
    const qreal ratio = painter->device()->devicePixelRatioF();
    QString joinLine;
    // The join's left column is shown on the card but is not part of the entry, so it is looked up
    // and put in the key: a changed join then gives a new picture.
    if (entry.joinId) {
        const JoinRule *join = m_host->state().join(*entry.joinId);
        joinLine = QStringLiteral("join ") + (join ? join->leftColumn.label() : QString());
    }
    const std::optional<TableSchema> &main = m_host->state().query().mainTable;
    // Lists what paintCard() reads. Anything new it draws must be added here, or a card drawn
    // earlier would be shown for a changed one. An alias "total" enters as "=total", an empty one
    // as "=", a missing one as "!". The separator character keeps neighbouring fields apart: "ab"
    // and "c" give another key than "a" and "bc". The text for a missing alias is included so that
    // another language gets its own picture.
    const QString key =
        QStringList{QStringLiteral("dsb-card"), QString::number(option.rect.width()),
                    QString::number(option.rect.height()), QString::number(ratio),
                    QString::number(int(m_host->isRightToLeft())), QString::number(int(editing)),
                    option.font.key(), entry.column.label(), entry.column.type,
                    QString::number(int(isPointer(index.row()))), joinLine, entry.table.label(),
                    main ? main->table : QString(), main ? main->label() : QString(),
                    entry.table.table,
                    // An open field covers the alias: the card does not change as it is typed.
                    editing       ? QString()
                    : entry.alias ? QStringLiteral("=") + *entry.alias
                                  : QStringLiteral("!"),
                    editing ? QString() : T("dsb_zorunlu")}
            .join(QChar(0x1F));
    QPixmap card;
    if (!QPixmapCache::find(key, &card)) {
        card = QPixmap((QSizeF(option.rect.size()) * ratio).toSize());
        card.setDevicePixelRatio(ratio);
        // The row is larger than the card: the gaps above and below it and the indent of a joined
        // column have to stay see-through.
        card.fill(Qt::transparent);
        QPainter onCard(&card);
        QStyleOptionViewItem local(option);
        // The pixmap begins at 0,0, so the row is moved there for drawing. The part rectangles
        // follow, as they are computed from this one; the real position comes back in when the
        // pixmap is drawn.
        local.rect = QRect(QPoint(0, 0), option.rect.size());
        paintCard(&onCard, local, index, editing);
        onCard.end();
        QPixmapCache::insert(key, card);
    }
    painter->drawPixmap(option.rect.topLeft(), card);
}

// Draws a whole card for the cache. Positions are counted left to right in `x`; rectangles made
// from it pass through V, while those from partRect() are mirrored already and must not pass
// through it again.
void SelectedColumnDelegate::paintCard(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index, bool editing) const
{
    const QList<SelectedColumn> &selected = m_host->state().query().selectedColumns;
    const SelectedColumn &entry = selected.at(index.row());
    const DatasetBuilderState &state = m_host->state();
    const bool joined = entry.joinId.has_value();
    const bool pointer = isPointer(index.row());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Drawn left to right, then mirrored in a right-to-left window: every rectangle below goes
    // through V, every text is aligned to its reading start.
    const bool rtl = m_host->isRightToLeft();
    const QRect row = option.rect;
    // Same mirroring as in partRect(), for rectangles that are not parts of the card.
    const auto V = [rtl, row](const QRect &r) {
        return rtl ? QRect(row.left() + row.right() - r.right(), r.top(), r.width(), r.height())
                   : r;
    };
    // Top left corner for an icon. Its logical size is used, because a pixmap for a dense screen
    // has more pixels than the space it takes, and mirroring with those would shift it.
    const auto P = [&V](int x, int y, const QPixmap &pixmap) {
        return V(QRect(QPoint(x, y), pixmap.deviceIndependentSize().toSize())).topLeft();
    };
    // Qt turns a plain left alignment to the right in a right-to-left painter.
    const Qt::Alignment start = Qt::AlignLeft;
    const auto drawIcon = [&](int x0, int y0, const QPixmap &pixmap) {
        painter->drawPixmap(P(x0, y0, pixmap), pixmap);
    };
    const QRect card = option.rect.adjusted(joined ? 28 : 0, 3, 0, -3);
    const qreal ratio = painter->device()->devicePixelRatioF();
    // The box has its own cache entry, so a card redrawn for a new alias still reuses its
    // background.
    painter->drawPixmap(V(card).topLeft(),
                        roundedBox(card.size(), ratio, joined ? QColor(0xE8EAF6) : QColor(0xE3F2FD),
                                   joined ? QColor(0xC5CAE9) : QColor(0xBBDEFB), 8));
    const int mid = card.center().y();
    painter->drawPixmap(
        partRect(option.rect, index.row(), Part::handle).topLeft(),
        tmpl::MaterialIcon::pixmap(QStringLiteral("drag_indicator"), QColor(0x9E9E9E), 24));
    // The handle ends at 27 from the card's edge. On a main-table card in a row starting at 0 the
    // type icon comes at 32 and the label at 58; on a joined one the card starts at 28, the arrow
    // comes at 60, the icon at 82 and the label at 108.
    int x = card.left() + 32;
    if (joined) {
        drawIcon(x, mid - 9,
                 tmpl::MaterialIcon::pixmap(rtl ? QStringLiteral("subdirectory_arrow_left")
                                                : QStringLiteral("subdirectory_arrow_right"),
                                            QColor(0x5C6BC0), 18));
        x += 22;
    }
    const TypeMark mark = typeMark(entry.column.type);
    drawIcon(x, mid - 10,
             tmpl::MaterialIcon::pixmap(pointer ? QStringLiteral("link") : mark.icon,
                                        pointer ? QColor(0x1976D2) : mark.colour, 20));
    x += 26;
    // Mirrored already and used as it is for the alias box; the next line needs the unmirrored
    // one, since it is compared with `x`.
    const QRect alias = partRect(option.rect, index.row(), Part::alias);
    // Leaves 26 px before the alias for the 16 px arrow drawn 4 px after the label. For a plain
    // column in a row 400 wide the alias starts at 199, so the label may run from 58 to 173.
    const int labelEnd = ltrPartRect(option.rect, index.row(), Part::alias).left() - 26;
    QFont bold = option.font;
    bold.setWeight(QFont::DemiBold);
    painter->setFont(bold);
    painter->setPen(pointer ? QColor(0x0D47A1) : QColor(0x212121));
    const QFontMetrics boldMetrics(bold);
    // A pointer column gives up 56 px of its label for the badge: a gap of 6, the badge of 46 and
    // 4 to spare. The lower limit of 20 keeps the width positive on a very narrow card.
    QString label = boldMetrics.elidedText(entry.column.label(), Qt::ElideRight,
                                           std::max(20, labelEnd - x - (pointer ? 56 : 0)));
    painter->drawText(V(QRect(x, mid - 19, labelEnd - x, 18)), start | Qt::AlignVCenter, label);
    if (pointer) {
        // Placed after the shortened text and not after the full name, so the badge follows
        // directly on what is shown.
        const int badgeX = x + boldMetrics.horizontalAdvance(label) + 6;
        QFont small = option.font;
        small.setPointSizeF(option.font.pointSizeF() * 0.8);
        painter->setFont(small);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0xBBDEFB));
        painter->drawRoundedRect(V(QRect(badgeX, mid - 17, 46, 15)), 4, 4);
        painter->setPen(QColor(0x1565C0));
        painter->drawText(V(QRect(badgeX, mid - 17, 46, 15)), Qt::AlignCenter,
                          QStringLiteral("pointer"));
    }
    QString tableLine;
    if (joined) {
        const JoinRule *join = state.join(*entry.joinId);
        tableLine = join ? QString(QStringLiteral("↳ ") + join->leftColumn.label() +
                                   QStringLiteral(" → ") + entry.table.label())
                         : QString(QStringLiteral("↳ ") + entry.table.label());
    } else {
        const std::optional<TableSchema> &main = state.query().mainTable;
        // For a column of the main table the label comes from the query's main table; an entry of
        // another table without a join falls back on the label stored with it.
        tableLine = main && entry.table.table == main->table ? main->label() : entry.table.label();
    }
    QFont small = option.font;
    small.setPointSizeF(option.font.pointSizeF() * 0.85);
    painter->setFont(small);
    painter->setPen(joined ? QColor(0x303F9F) : QColor(0x757575));
    painter->drawText(
        V(QRect(x, mid + 1, labelEnd - x, 16)), start | Qt::AlignVCenter,
        QFontMetrics(small).elidedText(tableLine, Qt::ElideRight, std::max(20, labelEnd - x)));
    drawIcon(labelEnd + 4, mid - 8,
             tmpl::MaterialIcon::pixmap(rtl ? QStringLiteral("arrow_back")
                                            : QStringLiteral("arrow_forward"),
                                        QColor(0x9E9E9E), 16));
    // The alias field as painted while its editor is closed.
    const bool missing = !entry.alias || entry.alias->isEmpty();
    // With the field open a real line edit lies on this spot, so nothing is drawn under it.
    // Otherwise a missing or empty alias gets a red outline and the text for a required value.
    if (!editing) {
        painter->drawPixmap(alias.topLeft(),
                            roundedBox(alias.size(), ratio, Qt::white,
                                       missing ? QColor(0xF44336) : QColor(0x90A4AE), 5));
        painter->setPen(missing ? QColor(0xF44336) : QColor(0x212121));
        painter->setFont(option.font);
        // The alias is an identifier: written left to right in every language.
        painter->drawText(alias.adjusted(8, 0, -8, 0),
                          Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter,
                          missing ? T("dsb_zorunlu") : entry.alias.value_or(QString()));
    }
    // The icons are 20 px wide in areas of 28, so an offset of 4 centres them and leaves a margin
    // that can also be clicked.
    painter->drawPixmap(
        partRect(option.rect, index.row(), Part::filter).topLeft() + QPoint(4, 4),
        tmpl::MaterialIcon::pixmap(QStringLiteral("filter_alt"), QColor(0xFB8C00), 20));
    if (pointer)
        painter->drawPixmap(
            partRect(option.rect, index.row(), Part::tune).topLeft() + QPoint(4, 4),
            tmpl::MaterialIcon::pixmap(QStringLiteral("tune"), QColor(0x1976D2), 20));
    painter->drawPixmap(partRect(option.rect, index.row(), Part::remove).topLeft() + QPoint(4, 4),
                        tmpl::MaterialIcon::pixmap(QStringLiteral("close"), kRed, 20));
    painter->restore();
}

// Creates the alias field, and sends what is typed straight to the page instead of writing it back
// through the model when editing ends. The host must be a DatasetBuilderPage, as the cast below
// does not check it.
QWidget *SelectedColumnDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                              const QModelIndex &index) const
{
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("aliasField"));
    editor->setPlaceholderText(QStringLiteral("as ..."));
    editor->setLayoutDirection(Qt::LeftToRight);
    editor->setText(index.data(Qt::EditRole).toString());
    editor->setStyleSheet(QStringLiteral(
        "QLineEdit{border:1px solid #1E88E5;border-radius:5px;padding:0 6px;background:white;}"));
    // A persistent index follows its card. With the field open on row 2 and a column inserted at
    // row 0, at.row() gives 3, and the text still goes to the right column; a plain row number
    // would hit the neighbour.
    QPersistentModelIndex at(index);
    auto *host = m_host;
    // textEdited reports typing but not setText(), so a value put in by setEditorData() does not
    // come back as an edit. The editor is the context, which ends the connection with the field.
    connect(editor, &QLineEdit::textEdited, editor, [host, at](const QString &text) {
        if (at.isValid())
            static_cast<DatasetBuilderPage *>(host)->updateAlias(at.row(), text);
    });
    return editor;
}

void SelectedColumnDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // The field keeps what is being typed: an accepted alias never replaces it under the caret.
    auto *line = static_cast<QLineEdit *>(editor);
    // An alias that was refused differs from the text in the field; while the field has the focus
    // the typed text stays so that it can be corrected.
    if (!line->hasFocus() && line->text() != index.data(Qt::EditRole).toString())
        line->setText(index.data(Qt::EditRole).toString());
}

// Puts the field exactly over the painted alias box by asking partRect() for it, which also covers
// right-to-left windows. The view calls this again after a resize.
void SelectedColumnDelegate::updateEditorGeometry(QWidget *editor,
                                                  const QStyleOptionViewItem &option,
                                                  const QModelIndex &index) const
{
    const QRect alias = partRect(option.rect, index.row(), Part::alias);
    editor->setMinimumSize(0, 0);
    editor->setFixedSize(alias.size());
    editor->move(alias.topLeft());
}

SelectedColumnsView::SelectedColumnsView(BuilderHost *host, SelectedColumnsModel *model,
                                         SelectedColumnDelegate *delegate, QWidget *parent)
    : QListView(parent)
    , m_host(host)
    , m_delegate(delegate)
{
    setObjectName(QStringLiteral("selectedColumns"));
    setModel(model);
    setItemDelegate(delegate);
    // Lets the view measure one row and use the size for the others; it holds because sizeHint()
    // gives the same for all.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The page makes the list as tall as its cards, so the canvas around it does the scrolling and
    // the list needs no bars of its own.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setAcceptDrops(true);
    setMouseTracking(true);
    viewport()->setAcceptDrops(true);
    setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
}

// The field open on a row, or null when the row has none.
QLineEdit *SelectedColumnsView::aliasEditor(int row) const
{
    return qobject_cast<QLineEdit *>(indexWidget(model()->index(row, 0)));
}

// Opens the alias field of a card and gives it the focus; a field that is open already is just
// focused again. Returns null for a row that does not exist.
QLineEdit *SelectedColumnsView::openAlias(int row)
{
    const QModelIndex index = model()->index(row, 0);
    if (!index.isValid())
        return nullptr;
    // One field at a time: the one open on another card is closed first. After a model reset
    // m_open is no longer valid and there is nothing to close.
    if (m_open.isValid() && m_open != index)
        closePersistentEditor(m_open);
    m_open = index;
    if (!isPersistentEditorOpen(index))
        openPersistentEditor(index);
    QLineEdit *editor = aliasEditor(row);
    if (editor)
        editor->setFocus();
    return editor;
}

// The view does not reorder anything itself. It hands the move to the page, which changes the
// state and resets the model.
void SelectedColumnsView::moveRow(int from, int to)
{
    if (onMove)
        onMove(from, to);
}

// The buttons on a card are painted and not widgets, so a press is matched against the same
// rectangles that were drawn. A press on a part is used up here; one on free space goes on to the
// base class.
void SelectedColumnsView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) {
        QListView::mousePressEvent(event);
        return;
    }
    const int row = index.row();
    switch (m_delegate->partAt(visualRect(index), row, event->position().toPoint())) {
    case SelectedColumnDelegate::Part::alias:
        openAlias(row);
        return;
    case SelectedColumnDelegate::Part::filter:
        // The callbacks are set by the page after construction, and without one the press has no
        // effect.
        if (onFilter)
            onFilter(row);
        return;
    case SelectedColumnDelegate::Part::tune:
        if (onTune)
            onTune(row);
        return;
    case SelectedColumnDelegate::Part::remove:
        if (onRemove)
            onRemove(row);
        return;
    case SelectedColumnDelegate::Part::handle: {
        // The handle moves the card at once, without a long press.
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        mime->setData(QString(kRowMime), QByteArray::number(row));
        drag->setMimeData(mime);
        // A picture of the card as it is on screen follows the pointer, and the hot spot keeps the
        // pointer at the place where the card was gripped.
        QPixmap look = viewport()->grab(visualRect(index));
        drag->setPixmap(look);
        drag->setHotSpot(event->position().toPoint() - visualRect(index).topLeft());
        // Runs until the drag has ended. A drop in this list has been handled by dropEvent() by
        // then, so the result is not needed, and no row is taken out here in spite of the move
        // action.
        drag->exec(Qt::MoveAction);
        return;
    }
    case SelectedColumnDelegate::Part::none:
        break;
    }
    QListView::mousePressEvent(event);
}

void SelectedColumnsView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // The open alias field follows its card when the canvas's width changes.
    updateEditorGeometries();
}

// Other formats are ignored instead of being accepted and dropped: Qt then offers the drag to the
// widgets around the list. The base class is left out, because it would judge the drag by the
// model's drop flags, and flags() adds none.
void SelectedColumnsView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QString(kRowMime)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void SelectedColumnsView::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasFormat(QString(kRowMime)))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Turns the drop point into a gap between cards and passes it on with the dragged row. The gap is
// counted with the dragged card still in its old place.
void SelectedColumnsView::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasFormat(QString(kRowMime))) {
        event->ignore();
        return;
    }
    const int from = event->mimeData()->data(QString(kRowMime)).toInt();
    const QPoint pos = event->position().toPoint();
    const QModelIndex over = indexAt(pos);
    // Below the last card the gap is the end. Otherwise the half of the card decides: over row 2,
    // the upper half gives 2 and the lower half 3.
    int to = model()->rowCount();
    if (over.isValid())
        to = pos.y() > visualRect(over).center().y() ? over.row() + 1 : over.row();
    event->acceptProposedAction();
    moveRow(from, to);
}

QuickChipDelegate::QuickChipDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

// A chip is as wide as its text plus 12 px on both sides: a text of 40 px gives 64x26. Text widths
// are remembered by their text, because fitQuickView() lays out all chips again after a change and
// measuring is the costly part.
QSize QuickChipDelegate::sizeHint(const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    if (option.font != m_widthsFont) {
        // Remembered widths belong to one font, so another font empties the table.
        m_widths.clear();
        m_widthsFont = option.font;
    }
    const QString text = index.data().toString();
    auto width = m_widths.constFind(text);
    if (width == m_widths.cend()) {
        // Aliases make new texts while they are being typed. The table is emptied when it has
        // grown past 4096 entries, before the insertion that gives `width` its new position.
        if (m_widths.size() > 4096)
            m_widths.clear();
        width = m_widths.insert(text, QFontMetrics(option.font).horizontalAdvance(text));
    }
    return QSize(*width + 24, 26);
}

// Shows the state that syncQuickChip() has stored: the user role gives the colours, and the tick
// is already part of the text.
void QuickChipDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    const bool on = index.data(Qt::UserRole).toBool();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(on ? QColor(0x8E24AA) : QColor(0xF5F5F5));
    painter->drawRoundedRect(QRectF(option.rect).adjusted(1, 1, -1, -1), 12, 12);
    painter->setPen(on ? Qt::white : Qt::black);
    painter->drawText(option.rect, Qt::AlignCenter, index.data().toString());
    painter->restore();
}

// ---- the page ----------------------------------------------------------------------------------

DatasetBuilderPage::DatasetBuilderPage(std::optional<QJsonObject> dataset, DocumentOrder order,
                                       QWidget *parent)
    : BuilderHost(intelligenceFlavour(), parent)
    , m_dataset(std::move(dataset))
    , m_order(std::move(order))
    , m_filters(
          this, intelligenceFilterLook(),
          [this](QFrame *row, QHBoxLayout *line, QVBoxLayout *, const GroupPath &path, int rule) {
              return ruleLead(row, line, path, rule);
          },
          [this] { refreshWhere(); })
{
    setObjectName(QStringLiteral("datasetBuilderPage"));
    // An existing dataset's query is not known until it has been read: a save before that
    // would overwrite it with another one.
    m_state.setStoredQueryUnread(m_dataset.has_value());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildAppBar();
    column->addWidget(m_appBar);
    m_stack = new QStackedWidget(this);
    // The empty state has to be added first, since changed() goes back to it by index 0. The error
    // holder follows, and the builder itself is added later by changed().
    m_stack->addWidget(buildEmptyState());
    m_errorHolder = new QWidget(m_stack);
    // showError() takes the layout from the holder, so it must exist before the first load can
    // fail.
    new QVBoxLayout(m_errorHolder);
    m_stack->addWidget(m_errorHolder);
    column->addWidget(m_stack, 1);
    // With no main table and no columns yet, this hides the title chip and the settings button
    // while the schemas are being fetched.
    refreshAppBar();
    // Started last, because load() fills the table choice and switches the stack that are built
    // above.
    core::fireAndForget(load(), "dataset builder schemas");
}

// Fetches the schemas, reads the stored query of an existing dataset into the state, fills the
// table choice and then shows the page. A failure at one of these steps shows the error page and
// ends here; its retry button starts the whole sequence again.
QCoro::Task<> DatasetBuilderPage::load()
{
    QPointer<DatasetBuilderPage> self(this);
    QCoro::Task<core::RestResult> asking = m_api.getSchemas();
    const core::RestResult result = co_await std::move(asking);
    // The page may have been closed while the answer was on its way, and no member may be touched
    // then. The same test follows the other awaits in this class.
    if (!self)
        co_return;
    if (!result.success) {
        qDebug().noquote() << "Schema yükleme hatası:" << result.messageOr(T("baglanti_hatasi"));
        showError(result.messageOr(T("baglanti_hatasi")));
        co_return;
    }
    const SchemaRead read = readSchemas(result.result.toObject(), m_state.flavour());
    if (!read.ok()) {
        qDebug().noquote() << "Schema yükleme hatası:" << read.error;
        showError(read.error);
        co_return;
    }
    m_state.setSchemas(read.tables);
    // A new dataset skips this part and starts without a main table, which leads to the empty
    // state at the end.
    if (m_dataset) {
        const QJsonValue payload = m_dataset->value(QStringLiteral("payload"));
        QString failure;
        if (!payload.isObject())
            failure = T("dsb_kayitli_sorgu_nesne_degil");
        else
            failure = m_state.importDocument(payload.toObject(), m_order);
        if (!failure.isEmpty()) {
            qDebug().noquote() << "Schema yükleme hatası:" << failure;
            showError(T("dsb_kayitli_sorgu_okunamadi", {{QStringLiteral("neden"), failure}}));
            co_return;
        }
        // Lifted after the import has succeeded and not before: a dataset that could not be read
        // keeps its mark, so its stored query stays protected from a save.
        m_state.setStoredQueryUnread(false);
    }
    // The choice already holds the placeholder from buildEmptyState(), so it is emptied before
    // being filled. An entry carries the table's name as its data; the placeholder carries an
    // empty one.
    m_mainChoice->clear();
    m_mainChoice->addItem(T("dsb_tablo_secin"), QString());
    for (const TableSchema &table : m_state.schemas())
        m_mainChoice->addItem(table.label(), table.table);
    // Also leaves the error page after a successful retry: changed() selects either the empty
    // state or the builder in the stack.
    changed(Change::everything);
}

// Replaces what an earlier failure left in the holder and switches to it. The page stays there
// during a retry, until load() gets through to changed().
void DatasetBuilderPage::showError(const QString &message)
{
    QLayout *layout = m_errorHolder->layout();
    widget::clearLayout(layout);
    QPointer<DatasetBuilderPage> self(this);
    auto *retry = shell::retryButton([self] {
        if (self)
            core::fireAndForget(self->load(), "dataset builder retry");
    });
    retry->setObjectName(QStringLiteral("builderRetry"));
    auto *view =
        new shell::ApiErrorWidget(core::RestResult::failure(message), retry, m_errorHolder);
    view->setObjectName(QStringLiteral("builderError"));
    layout->addWidget(view);
    m_stack->setCurrentWidget(m_errorHolder);
}

// Creates the title chip first, as the shared app bar takes it in, and adds the run and save
// buttons behind what that bar brings. What is visible is decided later by refreshAppBar().
void DatasetBuilderPage::buildAppBar()
{
    m_titleChip = new QLabel;
    m_titleChip->setObjectName(QStringLiteral("mainTableChip"));
    m_titleChip->setStyleSheet(QStringLiteral(
        "color:white;background:rgba(255,255,255,0.2);border-radius:10px;padding:2px 10px;"));
    const BuilderAppBar made = builderAppBar(this, m_titleChip);
    m_appBar = made.bar;
    m_settingsButton = made.settings;
    QHBoxLayout *row = made.row;
    QPointer<DatasetBuilderPage> self(this);
    auto *divider = new QFrame(m_appBar);
    divider->setFixedSize(1, 28);
    divider->setStyleSheet(QStringLiteral("background:rgba(255,255,255,0.4);"));
    row->addWidget(divider);
    row->addWidget(iconButton(
        QStringLiteral("play_arrow"), Qt::white, T("dsb_calistir"), QStringLiteral("runButton"),
        [self] {
            if (self)
                self->run();
        },
        m_appBar));
    auto *save = new QPushButton(
        tmpl::MaterialIcon::icon(QStringLiteral("save"), tmpl::getColors().secondary, 18),
        T("kaydet"), m_appBar);
    save->setObjectName(QStringLiteral("saveButton"));
    save->setCursor(Qt::PointingHandCursor);
    save->setStyleSheet(QStringLiteral("QPushButton{background:white;color:%1;border:none;border-"
                                       "radius:6px;padding:6px 14px;font-weight:bold;}")
                            .arg(tmpl::getColors().secondary.name()));
    connect(save, &QPushButton::clicked, this, [self] {
        if (self)
            core::fireAndForget(self->save(), "dataset save");
    });
    row->addWidget(save);
}

// The first page of the stack, where the main table is chosen. It also creates m_mainChoice, which
// load() fills.
QWidget *DatasetBuilderPage::buildEmptyState()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("builderEmptyState"));
    auto *outer = new QVBoxLayout(page);
    outer->addStretch(1);
    auto *column = new QWidget(page);
    column->setFixedWidth(560);
    auto *layout = new QVBoxLayout(column);
    layout->setSpacing(14);
    auto *badge = new QLabel(column);
    badge->setFixedSize(80, 80);
    badge->setAlignment(Qt::AlignCenter);
    QColor soft = tmpl::getColors().secondary;
    soft.setAlphaF(0.12);
    // The name with alpha is needed for the soft tint; the plain form of the colour would lose the
    // transparency and give a solid disc.
    badge->setStyleSheet(
        QStringLiteral("background:%1;border-radius:40px;").arg(soft.name(QColor::HexArgb)));
    badge->setPixmap(
        tmpl::MaterialIcon::pixmap(QStringLiteral("table_chart"), tmpl::getColors().secondary, 40));
    layout->addWidget(badge, 0, Qt::AlignHCenter);
    auto *title = new QLabel(T("dsb_veri_kaynagi_secin"), column);
    title->setStyleSheet(QStringLiteral("font-size:22px;font-weight:bold;"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto *text = new QLabel(T("dsb_veri_kaynagi_aciklama"), column);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("color:#757575;"));
    layout->addWidget(text);
    auto *card = new QFrame(column);
    card->setObjectName(QStringLiteral("mainTableCard"));
    card->setStyleSheet(QStringLiteral(
        "#mainTableCard{background:white;border:1px solid #E0E0E0;border-radius:10px;}"));
    auto *cardLayout = new QVBoxLayout(card);
    auto *label = new QLabel(T("dsb_ana_tablo"), card);
    label->setStyleSheet(QStringLiteral("color:#616161;"));
    cardLayout->addWidget(label);
    m_mainChoice = new QComboBox(card);
    m_mainChoice->setObjectName(QStringLiteral("mainTableChoice"));
    m_mainChoice->addItem(T("dsb_tablo_secin"), QString());
    m_mainChoice->setMinimumHeight(36);
    cardLayout->addWidget(m_mainChoice);
    // `activated` comes from a choice made by the user and not from filling the list, so load()
    // can clear and refill it without picking a table. The placeholder has an empty name and is
    // passed over.
    connect(m_mainChoice, &QComboBox::activated, this, [this](int index) {
        const QString table = m_mainChoice->itemData(index).toString();
        if (!table.isEmpty())
            chooseMainTable(table);
    });
    layout->addWidget(card);
    auto *tip = new QLabel(
        QStringLiteral("<b>%1</b><br>%2").arg(T("dsb_ipucu"), T("dsb_ipucu_metni")), column);
    tip->setWordWrap(true);
    tip->setStyleSheet(
        QStringLiteral("background:#E3F2FD;border-radius:8px;padding:10px;color:#0D47A1;"));
    layout->addWidget(tip);
    outer->addWidget(column, 0, Qt::AlignHCenter);
    outer->addStretch(2);
    return page;
}

// Both the first choice and a later change end here. The whole page is refreshed, as a different
// main table affects the sidebar and the zones alike.
void DatasetBuilderPage::chooseMainTable(const QString &table)
{
    m_state.setMainTable(table);
    changed(Change::everything);
}

// Asks for confirmation if the state wants it, then lets the user pick a table in a dialog.
// Refusing, closing the dialog or losing the page on the way leaves the query as it was.
QCoro::Task<> DatasetBuilderPage::changeMainTable()
{
    QPointer<DatasetBuilderPage> self(this);
    if (m_state.mainTableChangeNeedsConfirmation()) {
        widget::ConfirmOptions ask;
        ask.title = T("dsb_tablo_degistir_soru");
        ask.description = T("dsb_tablo_degistir_aciklama");
        ask.destructive = true;
        const std::function<void()> none;
        const bool yes = co_await widget::Template::confirmDialog(this, none, ask);
        if (!self || !yes)
            co_return;
    }
    // Shared between the dialog's combo box, which writes it, and this coroutine, which reads it
    // after the dialog has closed. It stays empty when the dialog is closed without a choice.
    auto chosen = std::make_shared<QString>();
    // Taken as copies, so the dialog's builder does not reach into the page's state.
    const QList<TableSchema> schemas = m_state.schemas();
    const QString current =
        m_state.query().mainTable ? m_state.query().mainTable->table : QString();
    core::DialogOptions options;
    options.title = T("dsb_ana_tablo_sec");
    options.scrollable = false;
    options.constraints = QSize(440, 240);
    core::DialogBodyBuilder body = [schemas, current, chosen](core::Context,
                                                              core::DialogRefresh) -> QWidget * {
        auto *content = new QWidget;
        content->setObjectName(QStringLiteral("chooseMainTable"));
        content->setMinimumWidth(400);
        auto *layout = new QVBoxLayout(content);
        layout->addWidget(new QLabel(T("dsb_tablo"), content));
        auto *box = new QComboBox(content);
        box->setObjectName(QStringLiteral("mainTableChoice"));
        for (const TableSchema &table : schemas)
            box->addItem(table.label(), table.table);
        // findData() gives -1 when the current table is not among the schemas; the first entry is
        // shown then.
        box->setCurrentIndex(std::max(0, box->findData(current)));
        layout->addWidget(box);
        QObject::connect(box, &QComboBox::activated, content, [box, chosen, content](int index) {
            *chosen = box->itemData(index).toString();
            // The content becomes a child of the dialog when it is shown, so the dialog is
            // searched among its parents at the moment of the choice. Picking an entry closes it;
            // there is no separate button for that.
            for (QObject *o = content; o; o = o->parent())
                if (auto *dialog = qobject_cast<core::OverlayDialog *>(o)) {
                    dialog->closeWith(true);
                    break;
                }
        });
        return content;
    };
    co_await core::Manager::openDialog(std::move(body), this, options);
    if (self && !chosen->isEmpty())
        chooseMainTable(*chosen);
}

// Checks the query, asks for a name, stores the dataset and then opens its report. No step begins
// before the one ahead of it has succeeded.
QCoro::Task<> DatasetBuilderPage::save()
{
    const BuilderNotice refusal = m_state.saveCheck();
    if (!refusal.isNone()) {
        notify(refusal);
        co_return;
    }
    QPointer<DatasetBuilderPage> self(this);
    // Taken before the first await: the document that is stored and the one the report shows are
    // the same snapshot.
    const core::OrderedJsonObject document = m_state.savedDocument();
    const QString previousName =
        m_dataset ? m_dataset->value(QStringLiteral("name")).toString() : QString();
    const std::optional<QString> answer =
        co_await widget::Input::changeValueBox(this, QString(), previousName);
    // A closed box and the box's own marker for no value both end the save without a message.
    if (!self || !answer || *answer == widget::Input::nonValue)
        co_return;
    const QString name = answer->trimmed();
    // An id makes this an update of the dataset the page was opened with, or of the one an earlier
    // save on this page has returned; without a dataset a new one is created.
    const std::optional<QString> id =
        m_dataset ? std::optional<QString>(m_dataset->value(QStringLiteral("objectId")).toString())
                  : std::nullopt;
    // The save comes first: a refusal shows the server's message, starts no report and keeps
    // the dataset this page edits.
    std::function<QCoro::Task<core::RestResult>()> call =
        [this, id, name, document]() -> QCoro::Task<core::RestResult> {
        if (id)
            return m_api.updateReport(*id, name, document);
        return m_api.saveReport(name, document);
    };
    core::SaveBusy busy;
    // The page has no busy display for a save, so the setter is there but does nothing.
    busy.set = [](bool) {};
    const std::optional<core::RestResult> saved =
        co_await core::awaitedSave(this, busy, std::move(call));
    if (!self || !saved)
        co_return;
    core::MessageDialog::show(T("rapor_kaydedildi"), core::MessageDialogType::success);
    // The record from the server becomes the page's dataset, so a second save after creating one
    // updates it instead of creating another. An empty answer leaves a known dataset in place.
    const QJsonObject record = saved->result.toObject();
    if (!record.isEmpty())
        m_dataset = record;
    else if (!m_dataset)
        m_dataset = QJsonObject{{QStringLiteral("name"), name}};
    core::DialogOptions options;
    options.title = name;
    options.scrollable = false;
    options.constraints = QSize(1100, 720);
    // The ordered document is turned into a plain JSON object by way of its text, since the report
    // view takes that type. A QJsonObject does not keep the order of insertion, so the ordered
    // form is the one sent to the server.
    const QJsonObject plain = QJsonDocument::fromJson(document.toJson()).object();
    const WidthTable widths = m_state.query().columnSizes;
    core::DialogBodyBuilder report = [plain, widths](core::Context,
                                                     core::DialogRefresh) -> QWidget * {
        auto *view = new DatasetBuilderReportView(plain, widths, intelligenceFlavour());
        view->setObjectName(QStringLiteral("builderReport"));
        view->setMinimumSize(900, 560);
        return view;
    };
    // Waits until the report is closed; the page may be gone by then, hence the test before the
    // app bar is refreshed.
    co_await core::Manager::openDialog(std::move(report), this, options);
    if (self)
        self->changed(Change::appBar);
}

// ---- the main layout ---------------------------------------------------------------------------

QWidget *DatasetBuilderPage::buildMain()
{
    // Builds the sidebar and the four zones with their handlers, but puts no query content in
    // them; the refresh methods do that. changed() calls it once and keeps the result, so widgets
    // made here live on while their content is replaced.
    auto *main = new QWidget(m_stack);
    main->setObjectName(QStringLiteral("builderMain"));
    auto *row = new QHBoxLayout(main);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The sidebar.
    auto *sidebar = new QFrame(main);
    sidebar->setObjectName(QStringLiteral("builderSidebar"));
    sidebar->setFixedWidth(260);
    sidebar->setStyleSheet(
        QStringLiteral("#builderSidebar{background:white;border-right:1px solid #E0E0E0;}"));
    auto *side = new QVBoxLayout(sidebar);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(0);
    auto *header = new QFrame(sidebar);
    header->setObjectName(QStringLiteral("sidebarHeader"));
    QColor tint = tmpl::getColors().secondary;
    tint.setAlphaF(0.08);
    header->setStyleSheet(
        QStringLiteral("#sidebarHeader{background:%1;border-bottom:1px solid #EEEEEE;}")
            .arg(tint.name(QColor::HexArgb)));
    auto *headerRow = new QHBoxLayout(header);
    auto *square = new QLabel(header);
    square->setFixedSize(28, 28);
    square->setAlignment(Qt::AlignCenter);
    square->setStyleSheet(
        QStringLiteral("background:%1;border-radius:6px;").arg(tmpl::getColors().secondary.name()));
    square->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("storage"), Qt::white, 16));
    headerRow->addWidget(square);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    auto *caption = new QLabel(T("dsb_ana_tablo_baslik"), header);
    caption->setStyleSheet(
        QStringLiteral("color:#757575;font-size:10px;font-weight:bold;letter-spacing:1px;"));
    m_mainLabel = new QLabel(header);
    m_mainLabel->setObjectName(QStringLiteral("sidebarMainTable"));
    m_mainLabel->setStyleSheet(QStringLiteral("font-weight:bold;"));
    names->addWidget(caption);
    names->addWidget(m_mainLabel);
    headerRow->addLayout(names, 1);
    // The handlers below capture this guarded pointer, which turns null when the page is
    // destroyed.
    QPointer<DatasetBuilderPage> self(this);
    headerRow->addWidget(iconButton(
        QStringLiteral("swap_horiz"), tmpl::getColors().secondary, T("dsb_tabloyu_degistir"),
        QStringLiteral("changeMainTable"),
        [self] {
            if (self)
                core::fireAndForget(self->changeMainTable(), "main table");
        },
        header));
    side->addWidget(header);
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(10, 8, 10, 4);
    m_searchField = new QLineEdit(sidebar);
    m_searchField->setObjectName(QStringLiteral("columnSearch"));
    m_searchField->setPlaceholderText(T("dsb_kolon_ara"));
    m_searchField->addAction(
        tmpl::MaterialIcon::icon(QStringLiteral("search"), QColor(0x757575), 18),
        QLineEdit::LeadingPosition);
    m_searchField->setStyleSheet(
        QStringLiteral("QLineEdit{background:#F5F5F5;border:none;border-radius:6px;padding:6px;}"));
    searchRow->addWidget(m_searchField);
    m_searchClear = iconButton(
        QStringLiteral("clear"), QColor(0x757575), QString(), QStringLiteral("clearSearch"),
        [self] {
            if (!self)
                return;
            // clear() does not raise textEdited, so the search text has to be emptied by hand and
            // a refresh asked for.
            self->m_searchField->clear();
            self->m_search.clear();
            self->changed(Change::joins);
        },
        sidebar);
    searchRow->addWidget(m_searchClear);
    side->addLayout(searchRow);
    connect(m_searchField, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Stored trimmed and in lower case, because refreshSidebar() looks for it in lower-cased
        // names: " Name " finds what "name" finds. Typing rebuilds the sidebar alone and leaves
        // the zones as they are.
        m_search = text.trimmed().toLower();
        refreshSidebar();
    });
    auto *hint = new QLabel(T("dsb_kolonlari_surukleyin"), sidebar);
    hint->setStyleSheet(
        QStringLiteral("background:#FFF8E1;color:#8D6E63;padding:6px 10px;font-size:11px;"));
    side->addWidget(hint);
    auto *scroll = new QScrollArea(sidebar);
    scroll->setObjectName(QStringLiteral("sidebarScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A plain bar repaints its whole height on every repaint of the page; a thin one its handle.
    widget::thinScrollBars(scroll, 8);
    auto *list = new QWidget(scroll);
    auto *listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(8, 8, 8, 8);
    // Holds the table cards and nothing else, so refreshSidebar() can empty it while the join
    // button below stays.
    m_groups = new QWidget(list);
    new QVBoxLayout(m_groups);
    m_groups->layout()->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(m_groups);
    listLayout->addSpacing(12);
    auto *addJoin = new QPushButton(
        tmpl::MaterialIcon::icon(QStringLiteral("add_link"), tmpl::getColors().secondary, 18),
        T("dsb_tablo_ekle_join"), list);
    addJoin->setObjectName(QStringLiteral("addJoinButton"));
    addJoin->setStyleSheet(
        QStringLiteral("QPushButton{color:%1;border:1px solid %1;border-radius:6px;padding:6px;}")
            .arg(tmpl::getColors().secondary.name()));
    connect(addJoin, &QPushButton::clicked, this,
            [self] { core::fireAndForget(showAddJoin(self.data()), "add join"); });
    listLayout->addWidget(addJoin);
    listLayout->addStretch(1);
    scroll->setWidget(list);
    side->addWidget(scroll, 1);
    row->addWidget(sidebar);

    // The canvas.
    auto *canvasScroll = new QScrollArea(main);
    canvasScroll->setObjectName(QStringLiteral("builderCanvas"));
    canvasScroll->setWidgetResizable(true);
    canvasScroll->setFrameShape(QFrame::NoFrame);
    canvasScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    widget::thinScrollBars(canvasScroll, 8);
    auto *canvas = new QWidget(canvasScroll);
    canvas->setObjectName(QStringLiteral("builderCanvasBody"));
    // Its palette, not a style sheet: the scroll area fills its widget already, and a styled
    // background would fill the whole canvas a second time on every repaint.
    QPalette canvasColours = canvas->palette();
    canvasColours.setColor(QPalette::Window, QColor(0xF5F6F8));
    canvas->setPalette(canvasColours);
    canvas->setAutoFillBackground(true);
    auto *zones = new QVBoxLayout(canvas);
    zones->setContentsMargins(16, 16, 16, 16);
    zones->setSpacing(14);

    m_selectZone = new DropZone(QStringLiteral("selectZone"), QStringLiteral("view_column"),
                                T("dsb_select_baslik"), kSelectColour, canvas);
    m_selectZone->setDropped([self](const DraggedColumn &c) {
        if (self)
            self->dropOnSelect(c);
    });
    m_selectClear = iconButton(
        QStringLiteral("clear_all"), kRed, T("dsb_tumunu_temizle"), QStringLiteral("selectClear"),
        [self] {
            if (!self)
                return;
            self->m_state.clearSelected();
            self->changed(Change::select);
            self->refreshOrderBy();
        },
        m_selectZone);
    m_selectZone->trailing()->addWidget(m_selectClear);
    // This hint lives as long as the zone and is shown or hidden by count, so the hover handler
    // can use the member. The other three zones make their hints anew on a refresh.
    m_selectHint = new EmptyHint(T("dsb_sol_panelden_surukleyin"), kSelectColour, m_selectZone);
    m_selectZone->body()->addWidget(m_selectHint);
    m_selectZone->onHover = [self](bool on) {
        if (self)
            self->m_selectHint->setActive(on);
    };
    // Model and delegate belong to the page and are shared with the one view; both read the
    // selected columns through the host.
    m_selectModel = new SelectedColumnsModel(this, this);
    auto *delegate = new SelectedColumnDelegate(this, this);
    m_selectView = new SelectedColumnsView(this, m_selectModel, delegate, m_selectZone);
    m_selectView->onRemove = [self](int r) {
        if (self)
            self->removeSelected(r);
    };
    m_selectView->onFilter = [self](int r) {
        if (!self)
            return;
        // The notice of the state is passed on whether or not a rule was added, and the zone is
        // redrawn in both cases.
        self->notify(self->m_state.addFilterFromSelected(r));
        self->refreshWhere();
    };
    // Reached for pointer columns of the main table alone, since other cards have no tune part
    // that could be hit.
    m_selectView->onTune = [self](int r) {
        if (self)
            core::fireAndForget(
                showPointerColumns(self.data(), self->m_state.query().selectedColumns.at(r).column),
                "pointer");
    };
    m_selectView->onMove = [self](int from, int to) {
        if (!self)
            return;
        self->m_state.moveSelected(from, to);
        // A move shifts several rows at once, so the model is reset rather than told of one
        // change; an open alias field closes with it.
        self->m_selectModel->resetAll();
    };
    m_selectZone->body()->addWidget(m_selectView);
    zones->addWidget(m_selectZone);

    m_whereZone = new DropZone(QStringLiteral("whereZone"), QStringLiteral("filter_alt"),
                               T("dsb_where_baslik"), kWhereColour, canvas);
    m_whereZone->setDropped([self](const DraggedColumn &c) {
        if (self)
            self->dropOnWhere(c);
    });
    auto *menuButton = new QToolButton(m_whereZone);
    menuButton->setObjectName(QStringLiteral("whereFromSelect"));
    menuButton->setIcon(
        tmpl::MaterialIcon::icon(QStringLiteral("playlist_add"), QColor(0xF57C00), 20));
    menuButton->setToolTip(T("dsb_selectten_filtre"));
    menuButton->setAutoRaise(true);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(menuButton);
    menuButton->setMenu(menu);
    // The entries are made at the moment of opening, so they match the SELECT list as it is then,
    // with its present aliases. That is also what makes the index captured for an entry valid.
    connect(menu, &QMenu::aboutToShow, this, [self, menu] {
        menu->clear();
        if (!self)
            return;
        const QList<SelectedColumn> &selected = self->m_state.query().selectedColumns;
        for (qsizetype i = 0; i < selected.size(); ++i) {
            const SelectedColumn &entry = selected.at(i);
            QAction *action = menu->addAction(
                tmpl::MaterialIcon::icon(typeMark(entry.column.type).icon,
                                         typeMark(entry.column.type).colour, 18),
                (entry.joinId ? QStringLiteral("↳ ") : QString()) + entry.shownName() +
                    QStringLiteral("   ") + entry.column.label() + QStringLiteral(" • ") +
                    entry.table.label());
            connect(action, &QAction::triggered, self, [self, i] {
                if (!self)
                    return;
                self->notify(self->m_state.addFilterFromSelected(int(i)));
                self->refreshWhere();
            });
        }
    });
    m_whereMenu = menuButton;
    m_whereZone->trailing()->addWidget(menuButton);
    m_whereClear = iconButton(
        QStringLiteral("clear_all"), kRed, T("dsb_tumunu_temizle"), QStringLiteral("whereClear"),
        [self] {
            if (!self)
                return;
            self->m_state.clearFilters();
            self->refreshWhere();
        },
        m_whereZone);
    m_whereZone->trailing()->addWidget(m_whereClear);
    // Looked up when the pointer enters, and not kept in a pointer: the hint is part of a body
    // that refreshWhere() replaces, and there is none while rules are shown.
    m_whereZone->onHover = [self](bool on) {
        if (self)
            for (EmptyHint *hint : self->m_whereZone->findChildren<EmptyHint *>())
                hint->setActive(on);
    };
    zones->addWidget(m_whereZone);

    m_orderZone = new DropZone(QStringLiteral("orderByZone"), QStringLiteral("sort"),
                               T("dsb_orderby_baslik"), kOrderColour, canvas);
    m_orderZone->setDropped([self](const DraggedColumn &c) {
        if (self)
            self->dropOnOrderBy(c);
    });
    m_orderClear = iconButton(
        QStringLiteral("clear_all"), kRed, T("dsb_temizle"), QStringLiteral("orderClear"),
        [self] {
            if (!self)
                return;
            self->m_state.clearSort();
            self->refreshOrderBy();
        },
        m_orderZone);
    m_orderZone->trailing()->addWidget(m_orderClear);
    m_orderZone->onHover = [self](bool on) {
        if (self)
            for (EmptyHint *hint : self->m_orderZone->findChildren<EmptyHint *>())
                hint->setActive(on);
    };
    zones->addWidget(m_orderZone);

    m_groupZone = new DropZone(QStringLiteral("groupByZone"), QStringLiteral("workspaces"),
                               T("dsb_groupby_baslik"), kGroupColour, canvas);
    // The one zone here with a test of its own before the drop: a column that the state would not
    // group by is turned away while it is still being dragged.
    m_groupZone->setAccepts([self](const DraggedColumn &c) {
        return self && self->m_state.groupByAccepts(c.column, c.joinId);
    });
    m_groupZone->setDropped([self](const DraggedColumn &c) {
        if (self)
            self->dropOnGroupBy(c);
    });
    m_groupClear = iconButton(
        QStringLiteral("clear_all"), kRed, T("dsb_temizle"), QStringLiteral("groupClear"),
        [self] {
            if (!self)
                return;
            self->m_state.clearGroupBy();
            self->refreshGroupBy();
        },
        m_groupZone);
    m_groupZone->trailing()->addWidget(m_groupClear);
    m_groupZone->onHover = [self](bool on) {
        if (self)
            for (EmptyHint *hint : self->m_groupZone->findChildren<EmptyHint *>())
                hint->setActive(on);
    };
    zones->addWidget(m_groupZone);
    zones->addStretch(1);
    canvasScroll->setWidget(canvas);
    row->addWidget(canvasScroll, 1);
    return main;
}

// The central way to bring the screen in line with m_state after a change. It chooses the page of
// the stack, refreshes the zones the change can affect and finishes with the app bar.
void DatasetBuilderPage::changed(Change change)
{
    // Without a main table there is nothing to build from, so the choice of a table is shown and
    // the zones are left alone.
    if (!m_state.query().mainTable) {
        m_stack->setCurrentIndex(0);
        refreshAppBar();
        return;
    }
    // Built on first need and then kept. refreshSelect() and refreshWhere() use their zones
    // without a null test, so they must not run before this.
    if (!m_main) {
        m_main = buildMain();
        m_stack->addWidget(m_main);
    }
    m_stack->setCurrentWidget(m_main);
    // A change of the joins counts as a full one, as it alters the sidebar and may reach columns
    // in each zone. A change of SELECT also reaches ORDER BY and GROUP BY; the remaining cases
    // touch their own zone.
    switch (change) {
    case Change::everything:
    case Change::joins:
        refreshSidebar();
        refreshSelect();
        refreshWhere();
        refreshOrderBy();
        refreshGroupBy();
        break;
    case Change::select:
        refreshSelect();
        refreshOrderBy();
        refreshGroupBy();
        break;
    case Change::where:
        refreshWhere();
        break;
    case Change::orderBy:
        refreshOrderBy();
        break;
    case Change::groupBy:
        refreshGroupBy();
        break;
    case Change::appBar:
        break;
    }
    refreshAppBar();
}

// Uses app bar widgets alone, so the constructor can call it before the rest of the page exists.
// Settings are offered once at least one column is selected.
void DatasetBuilderPage::refreshAppBar()
{
    const std::optional<TableSchema> &main = m_state.query().mainTable;
    m_titleChip->setVisible(main.has_value());
    if (main)
        m_titleChip->setText(main->label());
    m_settingsButton->setVisible(!m_state.query().selectedColumns.isEmpty());
}

// Rebuilds the table cards, first the main table and then the joined ones, with the columns that
// match the search. Which cards are open is kept in m_expanded and so survives the rebuild.
void DatasetBuilderPage::refreshSidebar()
{
    const std::optional<TableSchema> &main = m_state.query().mainTable;
    if (!main || !m_groups)
        return;
    m_mainLabel->setText(main->label());
    m_searchClear->setVisible(!m_search.isEmpty());
    QLayout *layout = m_groups->layout();
    widget::clearLayout(layout);
    QPointer<DatasetBuilderPage> self(this);
    const auto group = [&](const TableSchema &table, const std::optional<QString> &joinId) {
        QList<ColumnSchema> shown;
        // A column matches by its name or by its label; both are compared in lower case with the
        // already lower-cased search text.
        for (const ColumnSchema &column : *table.columns)
            if (m_search.isEmpty() || column.name.toLower().contains(m_search) ||
                column.label().toLower().contains(m_search))
                shown.append(column);
        // While searching, a table without a match is left out altogether; with an empty search it
        // is shown even if it has no columns.
        if (!m_search.isEmpty() && shown.isEmpty())
            return;
        const QString key = joinId.value_or(QStringLiteral("<main>"));
        // A card the user has opened or closed keeps that state, during a search too. Without such
        // a choice the main table is open, and a joined one is closed until a search is typed, so
        // that matches can be seen.
        const bool expanded = m_expanded.value(key, !joinId || !m_search.isEmpty());
        auto *card = new QFrame(m_groups);
        // A name a style sheet can select: "<main>" cannot be parsed, and the main table's
        // card lost its frame.
        card->setObjectName(QStringLiteral("tableGroup_") +
                            joinId.value_or(QStringLiteral("main")));
        card->setStyleSheet(
            QStringLiteral(
                "QFrame#%1{border:1px solid #EEEEEE;border-radius:8px;background:white;}")
                .arg(card->objectName()));
        auto *cardLayout = new QVBoxLayout(card);
        cardLayout->setContentsMargins(6, 6, 6, 6);
        cardLayout->setSpacing(4);
        auto *head = new QHBoxLayout;
        auto *toggle = new QToolButton(card);
        toggle->setObjectName(QStringLiteral("groupToggle"));
        toggle->setAutoRaise(true);
        toggle->setIcon(tmpl::MaterialIcon::icon(expanded ? QStringLiteral("expand_less")
                                                          : QStringLiteral("expand_more"),
                                                 QColor(0x757575), 18));
        auto *icon = new QLabel(card);
        icon->setPixmap(tmpl::MaterialIcon::pixmap(
            joinId ? QStringLiteral("link") : QStringLiteral("table_rows"),
            joinId ? QColor(0xAB47BC) : tmpl::getColors().secondary, 18));
        head->addWidget(icon);
        auto *names = new QVBoxLayout;
        names->setSpacing(0);
        auto *label = new QLabel(table.label(), card);
        label->setStyleSheet(QStringLiteral("font-weight:bold;"));
        names->addWidget(label);
        if (joinId) {
            const JoinRule *join = m_state.join(*joinId);
            if (!join && !m_state.query().joins.isEmpty())
                join = &m_state.query().joins.first();
            if (join) {
                // Picked by the numeric value of the join type, so the order of these texts has to
                // follow that of the enum.
                static const char *labels[] = {"INNER JOIN", "LEFT JOIN", "RIGHT JOIN",
                                               "FULL OUTER JOIN"};
                auto *second = new QLabel(QString::fromLatin1(labels[int(join->type)]) +
                                              QStringLiteral(" • ") + join->leftColumn.label(),
                                          card);
                second->setStyleSheet(QStringLiteral("color:#757575;font-size:11px;"));
                names->addWidget(second);
            }
        }
        head->addLayout(names, 1);
        // The main table has no remove button. The handler copies the join's id, because the
        // removal destroys the join and the rebuild after it destroys this card.
        if (joinId)
            head->addWidget(iconButton(
                QStringLiteral("delete_outline"), kRed, QString(), QStringLiteral("removeJoin"),
                [self, id = *joinId] {
                    if (!self)
                        return;
                    self->m_state.removeJoin(id);
                    self->changed(Change::joins);
                },
                card));
        head->addWidget(toggle);
        cardLayout->addLayout(head);
        auto *body = new QWidget(card);
        auto *bodyLayout = new QVBoxLayout(body);
        bodyLayout->setContentsMargins(0, 0, 0, 0);
        bodyLayout->setSpacing(4);
        // A chip carries the column's name and the join's id, not the schema itself; resolve()
        // finds the column again in the state when it is dropped.
        for (const ColumnSchema &column : shown)
            bodyLayout->addWidget(new ColumnChip(column, DraggedColumn{column.name, joinId}, body));
        body->setVisible(expanded);
        cardLayout->addWidget(body);
        // Opens or closes the card in place without a rebuild, and records the choice for the next
        // one.
        connect(toggle, &QToolButton::clicked, card, [this, key, body, toggle] {
            const bool open = !body->isVisible();
            body->setVisible(open);
            m_expanded.insert(key, open);
            toggle->setIcon(tmpl::MaterialIcon::icon(open ? QStringLiteral("expand_less")
                                                          : QStringLiteral("expand_more"),
                                                     QColor(0x757575), 18));
        });
        layout->addWidget(card);
    };
    group(*main, std::nullopt);
    for (const JoinRule &join : m_state.query().joins)
        group(join.table, join.joinId);
}

// Brings the SELECT zone in line with the state: subtitle, hint, cards and the height of the list.
void DatasetBuilderPage::refreshSelect()
{
    const int count = int(m_state.query().selectedColumns.size());
    m_selectZone->setSubtitle(
        count == 0 ? T("dsb_kolonlari_buraya_surukle")
                   : T("dsb_kolon_secildi", {{QStringLiteral("sayi"), QString::number(count)}}));
    m_selectClear->setVisible(count > 0);
    m_selectHint->setVisible(count == 0);
    // A reset is kept for a different count or an empty list. With the same number of rows it is
    // enough to announce new data, which repaints the cards and leaves an open alias field alone.
    if (m_selectModel->rowCount() != count || count == 0)
        m_selectModel->resetAll();
    else
        emit m_selectModel->dataChanged(m_selectModel->index(0), m_selectModel->index(count - 1));
    m_selectView->setVisible(count > 0);
    // The list gets the full height of its cards, so it does not scroll inside the scrolling
    // canvas.
    m_selectView->setFixedHeight(count * SelectedColumnDelegate::rowHeight + 4);
}

// Adds a column and updates just what shows it, instead of going through changed(). If the column
// cannot be resolved, or the state refuses it, the list stays as it is.
void DatasetBuilderPage::dropOnSelect(const DraggedColumn &dragged)
{
    const std::optional<ResolvedColumn> column = resolve(m_state, dragged);
    if (!column)
        return;
    // Filled in by the state with the position of the new column, which the model and the quick
    // chips need.
    int at = -1;
    const BuilderNotice said =
        m_state.dropSelect(column->column, column->table, column->joinId, &at);
    if (!said.isNone()) {
        notify(said);
        return;
    }
    // Only the new row is laid out; the cards around it, and a field being typed in, stay.
    m_selectModel->inserted(at);
    const int count = int(m_state.query().selectedColumns.size());
    m_selectZone->setSubtitle(
        T("dsb_kolon_secildi", {{QStringLiteral("sayi"), QString::number(count)}}));
    m_selectClear->setVisible(true);
    m_selectHint->setVisible(false);
    m_selectView->setVisible(true);
    m_selectView->setFixedHeight(count * SelectedColumnDelegate::rowHeight + 4);
    // The quick chips are exactly one behind: with 3 chips and 4 columns a single chip is put in
    // at the same row. The first column has no chip list yet, so the other branch has the zones
    // built in full.
    if (m_quickModel && m_quickModel->rowCount() == count - 1) {
        m_quickModel->insertRow(at, new QStandardItem);
        syncQuickChip(at);
        fitQuickView();
        // The menu that makes filters from SELECT is otherwise shown by refreshWhere(), which this
        // branch does not call.
        m_whereMenu->setVisible(true);
    } else {
        refreshGroupBy();
        refreshWhere();
    }
    refreshAppBar();
    // Comes last, when the new card is already in place. A pointer column of the main table brings
    // in the join to the table it points to; a joined column does not lead to a further join.
    if (!column->joinId && column->column.pointer)
        autoAddPointerJoin(this, column->column);
}

// Runs on each edit in the alias field. If the state refuses the text, the message is shown and
// neither the card nor the chips are touched.
void DatasetBuilderPage::updateAlias(int row, const QString &text)
{
    const BuilderNotice said = m_state.updateAlias(row, text);
    if (!said.isNone()) {
        notify(said);
        return;
    }
    m_selectModel->changedRow(row);
    // The quick-choice chips of GROUP BY and the rules of WHERE show the alias.
    if (m_quickModel)
        syncQuickChip(row);
    // Rebuilding the rules is the costly part of a keystroke, so it is left out while there are
    // none.
    if (m_state.filterCount() > 0)
        refreshWhere();
}

// Removes a column from the state first and then from the two models, which compare their old
// counts with the new one. A row out of range is ignored.
void DatasetBuilderPage::removeSelected(int row)
{
    if (row < 0 || row >= m_state.query().selectedColumns.size())
        return;
    m_state.removeSelected(row);
    // Only the removed card goes; an alias field open on another card stays.
    m_selectModel->removed(row);
    // The matching chip is taken out by its row, so refreshGroupBy() finds equal counts and
    // relabels the rest in place instead of making them again.
    if (m_quickModel && m_quickModel->rowCount() == m_state.query().selectedColumns.size() + 1)
        m_quickModel->removeRow(row);
    // refreshSelect() now finds the model's count equal to the state's and does not reset it,
    // which is what keeps the other card's alias field open.
    changed(Change::select);
}

// A drop that no longer resolves to a column is ignored. The rule is made from the column and its
// table; the join's id is not passed on.
void DatasetBuilderPage::dropOnWhere(const DraggedColumn &dragged)
{
    const std::optional<ResolvedColumn> column = resolve(m_state, dragged);
    if (!column)
        return;
    m_state.addFilter(column->column, column->table);
    refreshWhere();
}

// The state may refuse the column; the zone is then left as it is and the notice tells why.
void DatasetBuilderPage::dropOnOrderBy(const DraggedColumn &dragged)
{
    const std::optional<ResolvedColumn> column = resolve(m_state, dragged);
    if (!column)
        return;
    const BuilderNotice said = m_state.dropOrderBy(column->column, column->table, column->joinId);
    notify(said);
    if (said.isNone())
        refreshOrderBy();
}

// Passes on the name and the join's id as dragged, without resolving them to a schema column
// first.
void DatasetBuilderPage::dropOnGroupBy(const DraggedColumn &dragged)
{
    const BuilderNotice said = m_state.dropGroupBy(dragged.column, dragged.joinId);
    notify(said);
    if (said.isNone())
        refreshGroupBy();
}

// ---- WHERE -------------------------------------------------------------------------------------

void DatasetBuilderPage::refreshWhere()
{
    // Counts the rules rather than the groups, so groups without a rule still give the empty hint.
    const int count = m_state.filterCount();
    m_whereZone->setSubtitle(
        count > 0 ? T("dsb_filtre_aktif", {{QStringLiteral("sayi"), QString::number(count)}})
                  : T("dsb_filtreleme_icin_surukle"));
    m_whereMenu->setVisible(!m_state.query().selectedColumns.isEmpty());
    m_whereClear->setVisible(!m_state.query().filterGroups.isEmpty() && count > 0);
    // The whole body is made again on a refresh, so the cards below can rely on their group paths
    // and rule numbers.
    QWidget *body = replaceBody(m_whereZone, m_whereBody);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    if (count == 0) {
        auto *hint = new EmptyHint(T("dsb_filtrelemek_istedigin"), kWhereColour, body);
        // The new hint takes over the zone's present highlight, as a refresh can happen while a
        // column is held over it and no new hover would be reported.
        hint->setActive(m_whereZone->isHighlighted());
        layout->addWidget(hint);
        return;
    }
    // A group is addressed by a path of indexes from the top, so a top-level one has the path {i};
    // it is drawn at depth 0.
    for (int i = 0; i < m_state.query().filterGroups.size(); ++i)
        layout->addWidget(m_filters.groupCard({i}, 0));
}

// Fills the front of a filter rule with the type icon and two lines of text. `path` and `rule`
// must name an existing rule, as they are used without a test. A column labelled Amount from the
// table Orders, selected as total, reads "total as" over "Amount • Orders"; without an alias it
// reads "Amount" over "Orders".
bool DatasetBuilderPage::ruleLead(QFrame *row, QHBoxLayout *line, const GroupPath &path, int rule)
{
    const FilterRule &filter = m_state.group(path)->filters.at(rule);
    const TypeMark mark = typeMark(filter.column.type);
    auto *icon = new QLabel(row);
    icon->setPixmap(tmpl::MaterialIcon::pixmap(mark.icon, mark.colour, 18));
    line->addWidget(icon);
    // Points into the list of the state and is used within this call alone; a change of the
    // selected columns would leave it dangling.
    const SelectedColumn *named = nullptr;
    // A rule does not know its SELECT entry, so it is found by comparing the column and the
    // table's alias. If the same column is selected twice, the first entry gives the name.
    for (const SelectedColumn &entry : m_state.query().selectedColumns)
        if (entry.column == filter.column && entry.table.tableAlias == filter.table.tableAlias) {
            named = &entry;
            break;
        }
    QString top;
    QString below;
    if (named && named->alias && !named->alias->isEmpty()) {
        // The label is rich text, so the alias is escaped: one typed as <b> is shown with its
        // brackets instead of turning the text bold.
        top = QStringLiteral(
                  "<span style='color:#E65100;font-weight:600'>%1</span> <span "
                  "style='background:#FFE0B2;color:#E65100;font-weight:bold'>&nbsp;as&nbsp;</span>")
                  .arg(named->alias->toHtmlEscaped());
        below = filter.column.label() + QStringLiteral(" • ") + filter.table.label();
    } else {
        top = filter.column.label().toHtmlEscaped();
        below = filter.table.label();
    }
    auto *labels = new QVBoxLayout;
    labels->setSpacing(0);
    auto *topLabel = new QLabel(top, row);
    topLabel->setObjectName(QStringLiteral("ruleLabel"));
    auto *belowLabel = new QLabel(below, row);
    belowLabel->setStyleSheet(QStringLiteral("color:#757575;font-size:11px;"));
    labels->addWidget(topLabel);
    labels->addWidget(belowLabel);
    line->addLayout(labels, 3);
    return true;
}

// ---- ORDER BY and GROUP BY ---------------------------------------------------------------------

namespace {

//! An ORDER BY row list that takes its own rows' drags and moves them.
class SortRows final : public QWidget
{
public:
    // Called with the dragged row and the gap it was dropped in, counted with that row still in
    // its place.
    std::function<void(int, int)> onMove;
    explicit SortRows(QWidget *parent)
        : QWidget(parent)
    {
        setAcceptDrops(true);
    }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (event->mimeData()->hasFormat(QStringLiteral("application/x-stravon-sort-row")))
            event->acceptProposedAction();
    }
    // The format was checked when the drag came in, so moves within the list are simply accepted.
    void dragMoveEvent(QDragMoveEvent *event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent *event) override
    {
        const int from =
            event->mimeData()->data(QStringLiteral("application/x-stravon-sort-row")).toInt();
        int to = 0;
        // The gap is the number of rows whose middle lies above the drop point. With three rows of
        // 30 px and no spacing the middles are at 14, 44 and 74; a drop at 50 gives 2. Rows are
        // found by their object name among the direct children, so the name set in
        // refreshOrderBy() has to stay the same.
        for (QWidget *row :
             findChildren<QWidget *>(QStringLiteral("sortRow"), Qt::FindDirectChildrenOnly))
            if (event->position().y() > row->geometry().center().y())
                ++to;
        event->acceptProposedAction();
        if (onMove)
            onMove(from, to);
    }
};

// The grip of one ORDER BY row: a press starts the drag at once and sends the row's number as
// text. The number is set at construction, which holds because the list is made anew after a move.
class SortHandle final : public QLabel
{
public:
    SortHandle(int row, QWidget *parent)
        : QLabel(parent)
        , m_row(row)
    {
        setObjectName(QStringLiteral("sortHandle"));
        setPixmap(
            tmpl::MaterialIcon::pixmap(QStringLiteral("drag_indicator"), QColor(0x9E9E9E), 20));
        setCursor(Qt::SizeVerCursor);
    }

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *drag = new QDrag(this);
        auto *mime = new QMimeData;
        mime->setData(QStringLiteral("application/x-stravon-sort-row"), QByteArray::number(m_row));
        drag->setMimeData(mime);
        // The picture is of the parent, which is the row itself, and not of the small grip icon.
        drag->setPixmap(parentWidget()->grab());
        drag->exec(Qt::MoveAction);
    }

private:
    int m_row;
};

} // namespace

// Rebuilds the ORDER BY rows from the state. Without a zone, before the builder has been made, it
// does nothing.
void DatasetBuilderPage::refreshOrderBy()
{
    if (!m_orderZone)
        return;
    const QList<SortRule> &rules = m_state.query().sortRules;
    m_orderZone->setSubtitle(
        rules.isEmpty()
            ? T("dsb_siralamak_icin_surukle")
            : T("dsb_siralama_sayisi", {{QStringLiteral("sayi"), QString::number(rules.size())}}));
    m_orderClear->setVisible(!rules.isEmpty());
    QWidget *body = replaceBody(m_orderZone, m_orderBody);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    if (rules.isEmpty()) {
        auto *hint = new EmptyHint(T("dsb_siralama_icin_surukle"), kOrderColour, body);
        hint->setActive(m_orderZone->isHighlighted());
        layout->addWidget(hint);
        return;
    }
    auto *list = new SortRows(body);
    list->setObjectName(QStringLiteral("sortRows"));
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    QPointer<DatasetBuilderPage> self(this);
    list->onMove = [self](int from, int to) {
        if (!self)
            return;
        self->m_state.moveSort(from, to);
        // The rebuild waits for the next turn of the event loop, because this call comes from a
        // drop handler of the very list that refreshOrderBy() replaces. The same delay is used for
        // the buttons of a row.
        QTimer::singleShot(0, self, [self] {
            if (self)
                self->refreshOrderBy();
        });
    };
    for (int i = 0; i < rules.size(); ++i) {
        const SortRule &rule = rules.at(i);
        auto *row = new QFrame(list);
        row->setObjectName(QStringLiteral("sortRow"));
        row->setStyleSheet(QStringLiteral(
            "QFrame#sortRow{background:#E8F5E9;border:1px solid #C8E6C9;border-radius:6px;}"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(6, 4, 4, 4);
        line->addWidget(new SortHandle(i, row));
        // The position shown starts at 1: the first row is the leading sort key, and the later
        // ones order what is equal in it.
        auto *badge = new QLabel(QString::number(i + 1), row);
        badge->setObjectName(QStringLiteral("sortPosition"));
        badge->setAlignment(Qt::AlignCenter);
        badge->setFixedSize(22, 22);
        badge->setStyleSheet(
            QStringLiteral("background:#43A047;color:white;font-weight:bold;border-radius:11px;"));
        line->addWidget(badge);
        auto *label =
            new QLabel(rule.column.label() + QStringLiteral("  •  ") + rule.table.label(), row);
        label->setObjectName(QStringLiteral("sortLabel"));
        label->setStyleSheet(QStringLiteral("font-weight:600;"));
        line->addWidget(label, 1);
        auto *asc = new QPushButton(QStringLiteral("ASC ↑"), row);
        asc->setObjectName(QStringLiteral("sortAsc"));
        auto *desc = new QPushButton(QStringLiteral("DESC ↓"), row);
        desc->setObjectName(QStringLiteral("sortDesc"));
        // The two buttons are not tied together in a group. A click on the checked ASC would
        // uncheck it; the refresh after the click sets both again from the rule, so that exactly
        // one is checked.
        for (QPushButton *button : {asc, desc}) {
            button->setCheckable(true);
            button->setStyleSheet(
                QStringLiteral("QPushButton{border:1px solid #A5D6A7;padding:2px "
                               "8px;background:white;font-size:11px;}"
                               "QPushButton:checked{background:#43A047;color:white;}"));
            line->addWidget(button);
        }
        asc->setChecked(!rule.descending);
        desc->setChecked(rule.descending);
        // The handlers keep the row number and not the rule, since the list in the state may
        // change. The number stays right because the rows are rebuilt after a move, a removal or a
        // new direction.
        connect(asc, &QPushButton::clicked, row, [self, i] {
            if (!self)
                return;
            self->m_state.setSortDescending(i, false);
            QTimer::singleShot(0, self, [self] {
                if (self)
                    self->refreshOrderBy();
            });
        });
        connect(desc, &QPushButton::clicked, row, [self, i] {
            if (!self)
                return;
            self->m_state.setSortDescending(i, true);
            QTimer::singleShot(0, self, [self] {
                if (self)
                    self->refreshOrderBy();
            });
        });
        line->addWidget(iconButton(
            QStringLiteral("close"), kRed, QString(), QStringLiteral("removeSort"),
            [self, i] {
                if (!self)
                    return;
                self->m_state.removeSort(i);
                QTimer::singleShot(0, self, [self] {
                    if (self)
                        self->refreshOrderBy();
                });
            },
            row));
        rows->addWidget(row);
    }
    layout->addWidget(list);
}

// Shows one of two bodies: a note while SELECT is empty, or the grouped chips above a list for
// quick choice. The second is built once and then updated in place, so typing an alias or toggling
// a chip does not make the list view again.
void DatasetBuilderPage::refreshGroupBy()
{
    if (!m_groupZone)
        return;
    const QList<SelectedColumn> &selected = m_state.query().selectedColumns;
    const QList<SelectedColumn> &grouped = m_state.query().groupByColumns;
    m_groupZone->setSubtitle(grouped.isEmpty()
                                 ? T("dsb_gruplama_alt_baslik")
                                 : T("dsb_kolon_ile_gruplaniyor",
                                     {{QStringLiteral("sayi"), QString::number(grouped.size())}}));
    m_groupClear->setVisible(!grouped.isEmpty());
    QPointer<DatasetBuilderPage> self(this);
    if (selected.isEmpty()) {
        // Both are children of the body that is about to be replaced, so the pointers are cleared
        // along with it. Being null, they also tell the next refresh to build the list again, and
        // dropOnSelect() that there is no chip to insert.
        m_quickModel = nullptr;
        m_quickView = nullptr;
        QWidget *body = replaceBody(m_groupZone, m_groupBody);
        auto *layout = new QVBoxLayout(body);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *note = new QLabel(T("dsb_gruplamak_icin_once"), body);
        note->setObjectName(QStringLiteral("groupNote"));
        note->setStyleSheet(QStringLiteral("background:#FFF8E1;border:1px solid "
                                           "#FFE082;border-radius:6px;padding:8px;color:#FF6F00;"));
        layout->addWidget(note);
        return;
    }
    if (!m_quickView) {
        QWidget *body = replaceBody(m_groupZone, m_groupBody);
        auto *layout = new QVBoxLayout(body);
        layout->setContentsMargins(0, 0, 0, 0);
        m_groupChips = new QWidget(body);
        new widget::FlowLayout(m_groupChips);
        layout->addWidget(m_groupChips);
        auto *divider = new QFrame(body);
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color:#E0E0E0;"));
        layout->addWidget(divider);
        auto *caption = new QLabel(T("dsb_hizli_secim"), body);
        caption->setStyleSheet(QStringLiteral("color:#757575;font-size:11px;font-weight:600;"));
        layout->addWidget(caption);
        // Owned by the body, so model and view go together when the body is replaced by the note.
        m_quickModel = new QStandardItemModel(body);
        m_quickView = new QListView(body);
        m_quickView->setObjectName(QStringLiteral("quickChoice"));
        m_quickView->setModel(m_quickModel);
        m_quickView->setItemDelegate(new QuickChipDelegate(m_quickView));
        m_quickView->setFlow(QListView::LeftToRight);
        m_quickView->setWrapping(true);
        m_quickView->setResizeMode(QListView::Adjust);
        m_quickView->setSpacing(3);
        m_quickView->setFrameShape(QFrame::NoFrame);
        m_quickView->setSelectionMode(QAbstractItemView::NoSelection);
        m_quickView->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_quickView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_quickView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_quickView->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
        connect(m_quickView, &QListView::clicked, m_quickView, [self](const QModelIndex &index) {
            if (!self)
                return;
            // Row n of the quick list stands for selected column n, so the clicked row can be used
            // as an index into SELECT.
            const SelectedColumn &entry = self->m_state.query().selectedColumns.at(index.row());
            self->m_state.setGrouped(index.row(),
                                     !self->m_state.isGrouped(entry.column.name, entry.joinId));
            // The refresh is put off until the view has finished with the click it is reporting.
            QTimer::singleShot(0, self, [self] {
                if (self)
                    self->refreshGroupBy();
            });
        });
        layout->addWidget(m_quickView);
    }
    // The grouped chips.
    widget::clearLayout(m_groupChips->layout());
    if (grouped.isEmpty()) {
        auto *hint = new EmptyHint(T("dsb_selectteki_bir_kolonu"), kGroupColour, m_groupChips);
        hint->setActive(m_groupZone->isHighlighted());
        m_groupChips->layout()->addWidget(hint);
    }
    for (const SelectedColumn &entry : grouped) {
        auto *chipButton = chip(
            entry.shownName() + QStringLiteral("  ✕"),
            QStringLiteral(
                "QPushButton{background:#E1BEE7;border:none;border-radius:12px;padding:4px 10px;}"),
            m_groupChips);
        chipButton->setObjectName(QStringLiteral("groupedChip"));
        // The entry is captured as a copy, since the grouped list it comes from can change before
        // the click.
        connect(chipButton, &QPushButton::clicked, chipButton, [self, entry] {
            if (!self)
                return;
            // Grouping is switched by position in SELECT, which may have moved since the chip was
            // made, so it is looked up again by name and join.
            const int index = self->m_state.selectedIndex(entry.column.name, entry.joinId);
            if (index >= 0)
                self->m_state.setGrouped(index, false);
            else
                self->m_state.clearGroupBy();
            QTimer::singleShot(0, self, [self] {
                if (self)
                    self->refreshGroupBy();
            });
        });
        m_groupChips->layout()->addWidget(chipButton);
    }
    // The quick-choice chips: rows of a flowing list view, relabelled in place; only a change
    // of count rebuilds the rows.
    if (m_quickModel->rowCount() != selected.size()) {
        // Clears the rows and adds blank items; their texts and states are set by the loop below,
        // which serves both new and existing chips.
        m_quickModel->clear();
        for (qsizetype i = 0; i < selected.size(); ++i)
            m_quickModel->appendRow(new QStandardItem);
    }
    for (qsizetype i = 0; i < selected.size(); ++i)
        syncQuickChip(int(i));
    fitQuickView();
}

// Sets the chip's text and its grouped state from the state of the query: a grouped column shown
// as total reads "✓ total", and without grouping "total". A row missing from either list is passed
// over.
void DatasetBuilderPage::syncQuickChip(int row)
{
    const QList<SelectedColumn> &selected = m_state.query().selectedColumns;
    QStandardItem *item = m_quickModel->item(row);
    if (!item || row >= selected.size())
        return;
    const bool on = m_state.isGrouped(selected.at(row).column.name, selected.at(row).joinId);
    const QString text = (on ? QStringLiteral("✓ ") : QString()) + selected.at(row).shownName();
    // Setting a value on an item makes the view update, so text and state are written just when
    // they differ.
    if (item->text() != text)
        item->setText(text);
    if (item->data(Qt::UserRole).toBool() != on)
        item->setData(on, Qt::UserRole);
}

// Makes the quick list as tall as its wrapped chips need, as its scroll bars are switched off. To
// be called after chips have been added or relabelled, since a longer text can start a new line.
void DatasetBuilderPage::fitQuickView()
{
    // The view would otherwise lay its items out later, and the position read below would be that
    // of the old layout.
    m_quickView->doItemsLayout();
    const int rows = m_quickModel->rowCount();
    // Chips flow line by line, so the last one is on the lowest line and its bottom gives the
    // height. visualRect() is relative to the scrolled view, so the scroll offset is added back: a
    // bottom of 60 in a list scrolled by 32 gives 92, and a height of 100.
    const int bottom = rows > 0
                           ? m_quickView->visualRect(m_quickModel->index(rows - 1, 0)).bottom() +
                                 m_quickView->verticalScrollBar()->value()
                           : 0;
    // The minimum of 30 covers an empty list, where the sum would be 8.
    const int height = std::max(30, bottom + 8);
    // Skipped when the height is already right, which spares the layouts around the list another
    // pass.
    if (m_quickView->height() != height)
        m_quickView->setFixedHeight(height);
}

} // namespace intelligence::builder
