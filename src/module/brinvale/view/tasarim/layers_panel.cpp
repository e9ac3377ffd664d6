/*
 * Shows the design's layers as a list in which rows can be renamed, hidden, locked, selected,
 * dragged to a new place and added from a menu. Clicks, edits and drops end in a call on the
 * controller, and no row data is changed here directly. The controller answers with its changed
 * signal, on which the model rebuilds or refreshes its rows and the panel picks the list or the
 * hint. Painting and hit testing share one geometry function, so what is drawn and what reacts to
 * a click stay aligned.
 */
#include "module/brinvale/view/tasarim/layers_panel.h"

#include "core/i18n/lang.h"
#include "module/brinvale/view/tasarim/editor_geometry.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/style/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace brinvale::tasarim {

using core::Lang;

// Looks the kind up by its type string, not by its label. For example "qr" yields the translation
// of "qr_kod", while a kind missing from the table falls back to the label it was registered with.
// The table holds translation keys rather than translated text, so the text is fetched anew on
// each call.
QString layerTypeLabel(const widget::LayerTypeDef &type)
{
    static const QHash<QString, QString> keys{
        {QStringLiteral("text"), QStringLiteral("metin")},
        {QStringLiteral("image"), QStringLiteral("gorsel")},
        {QStringLiteral("dynamic_text"), QStringLiteral("dinamik_metin")},
        {QStringLiteral("qr"), QStringLiteral("qr_kod")},
        {QStringLiteral("barcode"), QStringLiteral("barkod")},
        {QStringLiteral("shape_rect"), QStringLiteral("dikdortgen")},
        {QStringLiteral("shape_ellipse"), QStringLiteral("daire_elips")},
        {QStringLiteral("shape_line"), QStringLiteral("cizgi")},
    };
    const auto key = keys.constFind(type.type);
    return key == keys.cend() ? type.label : Lang::txt(*key);
}

// --- Model -------------------------------------------------------------------------------

LayersModel::LayersModel(EditorController *controller, QObject *parent)
    : QAbstractListModel(parent)
    , m_controller(controller)
{
    connect(controller, &EditorController::changed, this, &LayersModel::sync);
    sync();
}

// Rows run opposite to the stored order: with four layers, row 0 is layers[3] and row 3 is
// layers[0]. The ids decide how much the view is told, since a changed list of ids means layers
// were added, removed or moved.
void LayersModel::sync()
{
    // These two kinds of change leave the rows and the held pointers as they are. A kind that
    // replaces, adds or removes layers must not return here, or m_layers would keep pointing at
    // the old objects.
    const EditorChange::Kind kind = m_controller->lastChange().kind;
    if (kind == EditorChange::Kind::Bounds || kind == EditorChange::Kind::View)
        return;
    QStringList ids;
    QList<widget::LayerBase *> rows;
    const auto &layers = m_controller->model().layers;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        ids << (*it)->id;
        rows << it->get();
    }
    // A reset makes the view drop its indexes and any open name editor, so it is kept for when the
    // ids or their order differ. Ids and pointers are swapped together between begin and end, so
    // both lists stay the same length.
    if (ids != m_ids) {
        beginResetModel();
        m_ids = ids;
        m_layers = rows;
        endResetModel();
        return;
    }
    // Equal ids do not prove equal objects, so the pointers are taken again even when no row
    // moved. The signal names no roles and thus covers them all, selection included.
    m_layers = rows;
    if (!m_ids.isEmpty())
        emit dataChanged(index(0), index(int(m_ids.size()) - 1));
}

int LayersModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_ids.size());
}

// Gives null for a row out of range, including the -1 of an invalid index, so callers test the
// pointer instead of the row. The pointer belongs to the design and should not be kept past the
// next change.
widget::LayerBase *LayersModel::layerAt(int row) const
{
    return row >= 0 && row < m_layers.size() ? m_layers.at(row) : nullptr;
}

QVariant LayersModel::data(const QModelIndex &index, int role) const
{
    const widget::LayerBase *layer = layerAt(index.row());
    if (!layer)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return layer->name;
    case IdRole:
        return layer->id;
    case VisibleRole:
        return layer->visible;
    case LockedRole:
        return layer->locked;
    case SelectedRole:
        // Selection lives in the controller and is asked for at each read, so the model has no
        // copy to keep in step.
        return m_controller->isSelected(layer->id);
    case IconRole:
        return uint(layer->icon().codePoint);
    default:
        return {};
    }
}

// Takes the text from the name editor and passes it on as typed, even when empty. It emits no
// dataChanged itself; the row is refreshed through the controller's changed signal and sync().
bool LayersModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const widget::LayerBase *layer = layerAt(index.row());
    if (!layer || role != Qt::EditRole)
        return false;
    m_controller->renameLayer(layer->id, value.toString());
    return true;
}

Qt::ItemFlags LayersModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return QAbstractListModel::flags(index);
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
}

// --- Delegate ----------------------------------------------------------------------------

LayerRowDelegate::LayerRowDelegate(EditorController *controller, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_controller(controller)
{}

// Places the parts for left-to-right first, then mirrors them. In a row 200 wide starting at 0,
// the handle covers 4 to 27, the icon 28 to 51, the name 56 to 143, the eye 147 to 170 and the
// lock 171 to 194. The name takes whatever width is left, so a wider row only lengthens the name.
QRect LayerRowDelegate::partRect(const QRect &row, Part part, Qt::LayoutDirection direction)
{
    constexpr int kIcon = 24;
    const int top = row.top() + (row.height() - kIcon) / 2;
    QRect rect;
    switch (part) {
    case Part::Handle:
        rect = QRect(row.left() + 4, top, kIcon, kIcon);
        break;
    case Part::Icon:
        rect = QRect(row.left() + 4 + kIcon, top, kIcon, kIcon);
        break;
    case Part::Name:
        rect = QRect(row.left() + 8 + 2 * kIcon, row.top(), row.width() - 16 - 4 * kIcon,
                     row.height());
        break;
    case Part::Eye:
        rect = QRect(row.right() - 4 - 2 * kIcon, top, kIcon, kIcon);
        break;
    case Part::Lock:
        rect = QRect(row.right() - 4 - kIcon, top, kIcon, kIcon);
        break;
    }
    // Reflects the rectangle within the row: the handle at 4 to 27 of a row ending at 199 moves to
    // 0 + 199 - 27 = 172, and so ends at 195, again 4 pixels from the edge.
    if (direction == Qt::RightToLeft)
        rect.moveLeft(row.left() + row.right() - rect.right());
    return rect;
}

void LayerRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QRect row = option.rect;
    const Qt::LayoutDirection direction = option.direction;
    painter->save();
    // The highlight comes from the model's role because the view's own selection is switched off.
    if (index.data(LayersModel::SelectedRole).toBool()) {
        // The primary colour lightly: the scheme's container colour is white in some themes.
        QColor highlight = colors.primary;
        highlight.setAlphaF(0.16);
        painter->fillRect(row, highlight);
    }
    painter->setPen(colors.outline.lighter(130));
    painter->drawLine(row.bottomLeft(), row.bottomRight());
    const bool visible = index.data(LayersModel::VisibleRole).toBool();
    const bool locked = index.data(LayersModel::LockedRole).toBool();
    const QColor muted = colors.onSurfaceVariant;
    widget::style::paintIcon(*painter, partRect(row, Part::Handle, direction),
                             widget::IconData{0xe945}, muted, 18);
    widget::style::paintIcon(*painter, partRect(row, Part::Icon, direction),
                             widget::IconData{char32_t(index.data(LayersModel::IconRole).toUInt())},
                             locked ? muted : colors.onSurface, 18);
    // A hidden layer keeps its row, with its name struck through and faded. The same font goes to
    // the metrics below, so the text is shortened to the width it is really drawn with.
    QFont font = option.font;
    font.setStrikeOut(!visible);
    painter->setFont(font);
    QColor nameColor = visible ? colors.onSurface : muted;
    if (!visible)
        nameColor.setAlphaF(0.6);
    painter->setPen(nameColor);
    const QRect name = partRect(row, Part::Name, direction);
    painter->drawText(
        name, Qt::AlignVCenter | (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft),
        QFontMetrics(font).elidedText(index.data().toString(), Qt::ElideRight, name.width()));
    widget::style::paintIcon(*painter, partRect(row, Part::Eye, direction),
                             widget::IconData{visible ? char32_t(0xe8f4) : char32_t(0xe8f5)},
                             colors.onSurfaceVariant, 18);
    widget::style::paintIcon(*painter, partRect(row, Part::Lock, direction),
                             widget::IconData{locked ? char32_t(0xe897) : char32_t(0xe898)},
                             colors.onSurfaceVariant, 18);
    painter->restore();
}

QSize LayerRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), kRowHeight};
}

// Only the widget is made here. The base delegate fills it from EditRole and writes it back
// through setData(), using the line edit's text property.
QWidget *LayerRowDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("katmanAdiDuzenle"));
    editor->setFrame(false);
    return editor;
}

// Covers the name alone, so the icons on both sides stay visible during a rename.
void LayerRowDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &) const
{
    editor->setGeometry(partRect(option.rect, Part::Name, option.direction));
}

// Acts on release of the left button; other events keep the base handling, which the double-click
// rename relies on. A release on the eye or lock flips that flag, one on the icon or name selects
// the layer, and one on the handle is swallowed without effect.
bool LayerRowDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    // The cast is unchecked, so this delegate works only on a view whose model is a LayersModel
    // itself, not a proxy around one.
    const widget::LayerBase *layer = static_cast<LayersModel *>(model)->layerAt(index.row());
    if (!layer)
        return false;
    const QPoint at = mouse->position().toPoint();
    // A copy, so the id passed on does not depend on the layer object while the controller changes
    // the design.
    const QString id = layer->id;
    if (partRect(option.rect, Part::Eye, option.direction).contains(at))
        m_controller->setLayerVisible(id, !layer->visible);
    else if (partRect(option.rect, Part::Lock, option.direction).contains(at))
        m_controller->setLayerLocked(id, !layer->locked);
    else if (!partRect(option.rect, Part::Handle, option.direction).contains(at))
        m_controller->selectOnly(id);
    return true;
}

// --- View --------------------------------------------------------------------------------

LayersView::LayersView(EditorController *controller, QWidget *parent)
    : QListView(parent)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("katmanListesi"));
    setEditTriggers(QAbstractItemView::DoubleClicked);
    // With the view's selection off, the controller's selection is the only one shown.
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
    // Holds because sizeHint() gives every row the same height; rows of differing height would
    // need this removed.
    setUniformItemSizes(true);
    setMouseTracking(true);
}

// Returns a gap between rows, from 0 above the first to the row count below the last. For a row 2
// spanning 72 to 107, the middle is 89, so y = 80 gives gap 2 and y = 95 gives gap 3.
int LayersView::positionAt(const QPoint &point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return point.y() < 0 ? 0 : model()->rowCount();
    const QRect rect = visualRect(index);
    return point.y() < rect.center().y() ? index.row() : index.row() + 1;
}

// A press on the handle starts a drag and is kept from the base class, so it neither edits nor
// reaches the delegate. Other presses go through unchanged.
void LayersView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton &&
        LayerRowDelegate::partRect(visualRect(index), LayerRowDelegate::Part::Handle,
                                   layoutDirection())
            .contains(event->position().toPoint())) {
        m_dragRow = index.row();
        m_dropPosition = index.row();
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}

void LayersView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragRow) {
        m_dropPosition = positionAt(event->position().toPoint());
        viewport()->update();
        return;
    }
    QListView::mouseMoveEvent(event);
}

void LayersView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragRow) {
        const int from = *m_dragRow;
        const int to = positionAt(event->position().toPoint());
        // The drag state is cleared before the drop, so a repaint set off by the reordering finds
        // no drag and draws no drop line.
        m_dragRow.reset();
        m_dropPosition.reset();
        viewport()->update();
        dropRow(from, to);
        return;
    }
    QListView::mouseReleaseEvent(event);
}

void LayersView::dropRow(int fromRow, int toPosition)
{
    // Dropped where it was: nothing moves.
    if (toPosition == fromRow || toPosition == fromRow + 1)
        return;
    // The row and the gap count from the top while the design stores its layers bottom first, so
    // both are converted using the layer count before the controller is called.
    const ReorderIndices indices =
        reorderIndices(int(m_controller->model().layers.size()), fromRow, toPosition);
    m_controller->reorderLayer(indices.source, indices.target);
}

// Draws the drop line after the rows so that it lies over them. It marks the top of the row at the
// gap, or the bottom of the last row when the gap is past the end and has no row of its own.
void LayersView::paintEvent(QPaintEvent *event)
{
    QListView::paintEvent(event);
    if (!m_dragRow || !m_dropPosition)
        return;
    QPainter painter(viewport());
    painter.setPen(QPen(tmpl::getColors().primary, 2));
    const int rows = model()->rowCount();
    int y = 0;
    if (*m_dropPosition < rows)
        y = visualRect(model()->index(*m_dropPosition, 0)).top();
    else if (rows > 0)
        y = visualRect(model()->index(rows - 1, 0)).bottom();
    painter.drawLine(0, y, viewport()->width(), y);
}

// --- Panel -------------------------------------------------------------------------------

LayersPanel::LayersPanel(EditorController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_model(new LayersModel(controller, this))
    , m_list(new LayersView(controller, this))
    , m_add(new QToolButton(this))
    , m_empty(new QLabel(Lang::txt(QStringLiteral("katman_yok_ipucu")), this))
    , m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("katmanlarPaneli"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(12, 8, 8, 8);
    auto *title = new QLabel(Lang::txt(QStringLiteral("katmanlar")), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    header->addWidget(title, 1);
    m_add->setObjectName(QStringLiteral("katmanEkle"));
    m_add->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("add"), tmpl::getColors().primary, 20));
    m_add->setToolTip(Lang::txt(QStringLiteral("yeni_katman_ekle")));
    m_add->setAutoRaise(true);
    m_add->setPopupMode(QToolButton::InstantPopup);
    // The button does not take ownership of a menu set on it, so the parent given here is what
    // deletes it.
    auto *menu = new QMenu(m_add);
    menu->setObjectName(QStringLiteral("katmanEkleMenu"));
    for (const widget::LayerTypeDef &type : widget::LayerRegistry::all()) {
        QAction *action = menu->addAction(
            tmpl::MaterialIcon::icon(type.icon.codePoint, tmpl::getColors().onSurface, 18),
            layerTypeLabel(type));
        action->setData(type.type);
        // The key is copied into the lambda, which runs long after the loop's reference is gone.
        connect(action, &QAction::triggered, this,
                [controller, key = type.type] { controller->addLayerByType(key); });
    }
    m_add->setMenu(menu);
    header->addWidget(m_add);
    column->addLayout(header);
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color:%1;").arg(tmpl::getColors().outline.name()));
    column->addWidget(divider);
    m_list->setModel(m_model);
    // The view does not own its delegate either; the list is made its parent for that reason.
    m_list->setItemDelegate(new LayerRowDelegate(controller, m_list));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setMargin(16);
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_empty);
    column->addWidget(m_stack, 1);
    // The model connected to the same signal when it was constructed, so its rows are already
    // updated when the page is chosen here.
    connect(controller, &EditorController::changed, this, &LayersPanel::sync);
    sync();
}

void LayersPanel::sync()
{
    // The cast gives both branches a common type, as the label and the list convert to each other
    // in neither direction.
    m_stack->setCurrentWidget(m_controller->model().layers.empty() ? static_cast<QWidget *>(m_empty)
                                                                   : m_list);
}

} // namespace brinvale::tasarim
