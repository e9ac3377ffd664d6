/*
 * Shows records in a QTableView: a delegate paints the text cells, and real widgets are laid over
 * the cells that ask for one. `setItems` fixes the row rules, fills the model and calls
 * `rebuildRows`, which lays out the columns, measures the rows and sets the table's height.
 * Scrolling, painting and relayouts only start a zero-delay timer, whose timeout brings the cell
 * widgets in line with the rows. Pointer moves go from the viewport's event filter to the hover
 * notifier and from there to the model. The header is either the view's own (sticky) or a row of
 * the model, so row numbers must be tested with `isHeaderRow`.
 */
#include "widget/table/responsive_table.h"

#include "template/template.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace widget {

namespace {

// Shared by the painting, the size hint and the cut-text test; these must agree, or tooltips
// appear for text that fits.
constexpr int kCellPadding = 5;
constexpr int kCellVerticalPadding = 10;

// Packs a cell into one hash key, row in the high half: row 2, column 3 gives 0x0000000200000003.
// `refreshCellWidgets` unpacks it with the same shift and mask. The casts through quint32 keep a
// negative column from spilling into the row's half.
quint64 cellKey(int row, int column)
{
    return (quint64(quint32(row)) << 32) | quint32(column);
}

//! Paints every cell of a table: the row's background, the text on one line and the cell's
//! right and bottom lines (the first column and row also draw the outer left and top ones).
class TableDelegate final : public QStyledItemDelegate
{
public:
    explicit TableDelegate(const ResponsiveTableModel *model, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_model(model)
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QRect rect = option.rect;
        painter->fillRect(rect, index.data(Qt::BackgroundRole).value<QColor>());

        // A widget cell gets only its background and lines here; its content is the widget laid
        // over it.
        if (!index.data(ResponsiveTableModel::HasWidgetRole).toBool()) {
            const QString text = index.data(Qt::DisplayRole).toString();
            if (!text.isEmpty()) {
                const QFont font = index.data(Qt::FontRole).value<QFont>();
                const QRect textRect = rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
                // Turns leading and trailing alignment into left or right for the layout
                // direction.
                const auto alignment = QStyle::visualAlignment(
                    option.direction, Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
                painter->setFont(font);
                painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
                painter->drawText(
                    textRect, int(alignment),
                    QFontMetrics(font).elidedText(text, Qt::ElideRight, textRect.width()));
            }
        }

        // The colour is read from the model at each paint, so a theme change needs only a repaint.
        painter->setPen(QPen(m_model->colors().border, 1));
        // Neighbours share one line, since a cell leaves its left and top edges to the cells
        // before it.
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        if (index.column() == 0)
            painter->drawLine(rect.topLeft(), rect.bottomLeft());
        if (index.row() == 0)
            painter->drawLine(rect.topLeft(), rect.topRight());
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // Must use the font that `paint` uses. A font 19 high gives a row of 39, with 10 added
        // above and below.
        const QFontMetrics metrics(index.data(Qt::FontRole).value<QFont>());
        const int width = index.data(ResponsiveTableModel::HasWidgetRole).toBool()
                              ? 0
                              : metrics.horizontalAdvance(index.data().toString());
        return {width + 2 * kCellPadding, metrics.height() + 2 * kCellVerticalPadding};
    }

private:
    const ResponsiveTableModel *m_model;
};

} // namespace

ResponsiveTable::ResponsiveTable(QList<TableSize> columnWidths, QList<TableCell> headers,
                                 QList<QVariant> items, QList<TableSize> mobileColumnWidths,
                                 TableRowBuilder rowBuilder, Options options, QWidget *parent)
    : QWidget(parent)
    , m_columnWidths(std::move(columnWidths))
    , m_mobileColumnWidths(std::move(mobileColumnWidths))
    , m_options(options)
{
    // The order below matters: the view and delegate need the model, `restyle` needs the view, and
    // `setItems` ends by starting the cell widget timer, so it comes last.
    m_model = new ResponsiveTableModel(std::move(headers), std::move(rowBuilder), this, this);
    m_view = new QTableView(this);
    m_view->setModel(m_model);
    m_view->setItemDelegate(new TableDelegate(m_model, m_view));
    m_view->verticalHeader()->hide();
    m_view->setShowGrid(false);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setWordWrap(false);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without tracking, moves arrive only while a button is held, and hovering would not work.
    m_view->setMouseTracking(true);
    // The viewport, not the view, receives the mouse, paint and tooltip events that `eventFilter`
    // handles.
    m_view->viewport()->installEventFilter(this);
    QHeaderView *header = m_view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    // Lets a column be as narrow as the layout says, below the style's own minimum.
    header->setMinimumSectionSize(0);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    m_view->verticalHeader()->setMinimumSectionSize(0);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    m_box = new QVBoxLayout(this);
    m_box->setContentsMargins(0, 0, 0, 0);
    m_box->setSpacing(0);
    m_box->addWidget(m_view, 1);
    // The layout makes the widget a child of this table, which then owns it.
    if (m_options.extraBottomWidget)
        m_box->addWidget(m_options.extraBottomWidget);

    m_cellWidgetTimer = new QTimer(this);
    m_cellWidgetTimer->setSingleShot(true);
    // Fires once the event loop is free again, so a burst of scroll and paint events costs one
    // refresh and no widget is created inside a paint event.
    m_cellWidgetTimer->setInterval(0);
    connect(m_cellWidgetTimer, &QTimer::timeout, this, &ResponsiveTable::refreshCellWidgets);
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ResponsiveTable::scheduleCellWidgets);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &ResponsiveTable::scheduleCellWidgets);
    connect(&m_hover, &core::TableHoverNotifier::changed, this,
            [this] { m_model->setHoveredRow(m_hover.hoveredIndex()); });
    style::followTheme(this, [this] { restyle(); });

    restyle();
    setItems(std::move(items));
}

ResponsiveTable::~ResponsiveTable() = default;

void ResponsiveTable::setItems(QList<QVariant> items)
{
    // Cleared first, so the old row number does not highlight a different record in the new list.
    setHovered(std::nullopt);
    // Everything that shapes the rows is set before they arrive: changing the layout, the
    // column count or the row extent of a filled table walks every row again.
    const bool sticky = m_options.stickyHeader.value_or(false);
    m_model->setHeaderInRows(!sticky);
    // Takes the longest of the three lists while the model is being set up; `relayout` then sets
    // the count for the width list in use.
    m_model->setColumnCount(
        std::max<int>(int(m_model->headers().size()),
                      int(std::max(m_columnWidths.size(), m_mobileColumnWidths.size()))));
    // 100 items are still measured by content; 101 get the fixed height.
    m_fixedRows = items.size() > kContentHeightLimit || m_options.staticRowHeight.value_or(false);
    applyRowHeights();
    m_model->setItems(std::move(items));
    rebuildRows();
}

bool ResponsiveTable::hasFixedRowHeight() const
{
    return m_fixedRows;
}

void ResponsiveTable::rebuildRows()
{
    const bool sticky = m_options.stickyHeader.value_or(false);
    m_view->horizontalHeader()->setVisible(sticky);
    m_view->setVerticalScrollBarPolicy(
        m_options.useScrool.value_or(false) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_view->setSizePolicy(QSizePolicy::Expanding, m_options.useScrool.value_or(false)
                                                      ? QSizePolicy::Expanding
                                                      : QSizePolicy::Fixed);
    // Lays out the columns first, as the height below depends on whether they need a horizontal
    // scroll bar.
    relayout();
    if (!m_fixedRows)
        m_view->resizeRowsToContents();
    // The height set within `relayout` came before the rows were measured, so it is taken again.
    updateNaturalHeight();
    scheduleCellWidgets();
}

void ResponsiveTable::applyRowHeights()
{
    QHeaderView *rows = m_view->verticalHeader();
    const bool fixed = m_fixedRows;
    // A uniform extent lets the view place any row without measuring the others.
    const int extent = fixed ? kFixedRowHeight : rows->defaultSectionSize();
    if (rows->defaultSectionSize() != extent)
        rows->setDefaultSectionSize(extent);
    // Equal minimum and maximum pin the rows at 50. Content rows need both limits opened again, or
    // they would keep the height of an earlier fixed list.
    if (rows->minimumSectionSize() != (fixed ? kFixedRowHeight : 0))
        rows->setMinimumSectionSize(fixed ? kFixedRowHeight : 0);
    if (rows->maximumSectionSize() != (fixed ? kFixedRowHeight : QWIDGETSIZE_MAX))
        rows->setMaximumSectionSize(fixed ? kFixedRowHeight : QWIDGETSIZE_MAX);
    QHeaderView *header = m_view->horizontalHeader();
    header->setMinimumHeight(fixed ? kFixedRowHeight : kStickyHeaderMinHeight);
}

void ResponsiveTable::updateNaturalHeight()
{
    if (m_options.useScrool.value_or(false)) {
        // Lifts the limits that `setFixedHeight` sets, so that the layout decides the height.
        m_view->setMinimumHeight(0);
        m_view->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    // The rows do not scroll here: the table is as high as all its rows and the page scrolls.
    int height = m_view->verticalHeader()->length();
    // A sticky header counts only once it is really visible, which it is not before the table is
    // shown; the relayout in `showEvent` then adds it.
    if (m_view->horizontalHeader()->isVisible())
        height += m_view->horizontalHeader()->sizeHint().height();
    int columnsWidth = 0;
    for (int w : m_layout.widths)
        columnsWidth += w;
    // Columns wider than the viewport bring up the horizontal scroll bar, which would otherwise
    // cover part of the last row.
    if (columnsWidth > m_view->viewport()->width())
        height += m_view->horizontalScrollBar()->sizeHint().height();
    // Qt allows no widget higher than this; at 50 a row the limit is reached after about 335,000
    // rows.
    height = std::min(height, QWIDGETSIZE_MAX);
    m_view->setFixedHeight(height);
}

void ResponsiveTable::relayout()
{
    // Resizing sections can resize the viewport, whose event calls this method again; the flag
    // stops that inner call.
    if (m_inRelayout)
        return;
    m_inRelayout = true;
    m_usesMobileWidths = tmpl::Template::isMobileView(this);
    const QList<TableSize> &widths = m_usesMobileWidths ? m_mobileColumnWidths : m_columnWidths;
    const int columns = std::max<int>(int(m_model->headers().size()), int(widths.size()));
    // Set before the widths are applied, because the header has sections only for columns the
    // model reports.
    m_model->setColumnCount(columns);
    m_layout = layoutTableColumns(normalizedColumnWidths(widths, columns),
                                  m_view->viewport()->width(), m_usesMobileWidths);
    QHeaderView *header = m_view->horizontalHeader();
    for (int i = 0; i < m_layout.widths.size(); ++i) {
        // Unchanged sections are left alone, so repeated relayouts at the same width cost little.
        if (header->sectionSize(i) != m_layout.widths.at(i))
            header->resizeSection(i, m_layout.widths.at(i));
    }
    // Cleared before the height is set: a resize that follows from the new height may run a full
    // relayout, and this settles once the height comes out the same.
    m_inRelayout = false;
    if (!m_options.useScrool.value_or(false))
        updateNaturalHeight();
    scheduleCellWidgets();
}

QSize ResponsiveTable::sizeHint() const
{
    const QSize base = QWidget::sizeHint();
    // Asks for room for all columns, so a parent that follows the hint can show them without
    // horizontal scrolling.
    return {std::max(base.width(), int(m_layout.total)), base.height()};
}

bool ResponsiveTable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view->viewport()) {
        switch (event->type()) {
        case QEvent::Resize:
            relayout();
            break;
        case QEvent::Paint:
            // Also fires when an enclosing page scrolls this table into view.
            scheduleCellWidgets();
            break;
        case QEvent::MouseMove: {
            const int row =
                m_view->rowAt(static_cast<QMouseEvent *>(event)->position().toPoint().y());
            // `rowAt` gives -1 below the last row; that empty space and a header row in the body
            // both end the hover.
            setHovered(row < 0 || m_model->isHeaderRow(row) ? std::nullopt
                                                            : std::optional<int>(row));
            break;
        }
        case QEvent::Leave:
            setHovered(std::nullopt);
            break;
        case QEvent::ToolTip:
            // Only a tooltip shown here is consumed; other events go on to the view as usual.
            if (showCutText(static_cast<QHelpEvent *>(event)))
                return true;
            break;
        default:
            break;
        }
    } else if (watched == m_watchedWindow && event->type() == QEvent::Resize) {
        // Crossing a width class switches the width list even when the table keeps its size.
        if (tmpl::Template::isMobileView(this) != m_usesMobileWidths)
            relayout();
    }
    return QWidget::eventFilter(watched, event);
}

void ResponsiveTable::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void ResponsiveTable::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The table can be shown again inside another window, so the filter moves along with it. When
    // the table is itself the window, `resizeEvent` already covers its resizes.
    if (window() != this && window() != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    relayout();
}

bool ResponsiveTable::showCutText(const QHelpEvent *help)
{
    // A cell narrower than its text, or running past the table's edge (a card narrower than
    // the columns), reads whole in its tooltip.
    const QModelIndex index = m_view->indexAt(help->pos());
    // Empty space and the header row in the body get no tooltip from here.
    if (!index.isValid() || m_model->isHeaderRow(index.row()))
        return false;
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return false;
    // Only the part of the cell inside the viewport counts. With 40 of a cell's 100 pixels
    // showing, a text 60 wide needs 70 with its padding and gets a tooltip; one 30 wide just fits.
    const QRect shown = m_view->visualRect(index).intersected(m_view->viewport()->rect());
    const QFontMetrics metrics(index.data(Qt::FontRole).value<QFont>());
    if (metrics.horizontalAdvance(text) + 2 * kCellPadding <= shown.width())
        return false;
    // Passing the visible part makes the tooltip go away when the pointer leaves the cell.
    QToolTip::showText(help->globalPos(), text, m_view->viewport(), shown);
    return true;
}

void ResponsiveTable::setHovered(std::optional<int> row)
{
    // The notifier speaks on every call; the pointer moving within a row is no change.
    if (row == m_hover.hoveredIndex())
        return;
    if (row)
        m_hover.setHoveredIndex(*row);
    else
        m_hover.clearHoveredIndex();
}

void ResponsiveTable::scheduleCellWidgets()
{
    // Requests made while the timer is running join the refresh already due.
    if (!m_cellWidgetTimer->isActive())
        m_cellWidgetTimer->start();
}

// Drops widgets outside the wanted range, then creates the missing ones. Widgets already in place
// are kept with their state, so a run in which nothing changed creates none, and the paint events
// that new widgets cause do not lead to endless refreshes.
void ResponsiveTable::refreshCellWidgets()
{
    const int rows = m_model->rowCount();
    const int columns = m_model->columnCount();
    const bool fixed = hasFixedRowHeight();
    // Rows measured by content all keep their widgets, since their heights depend on them. There
    // are at most 100 items in that case, as longer lists get fixed rows.
    int first = 0;
    int last = rows - 1;
    if (fixed) {
        // Only rows on screen get widgets; with the fixed extent a list of any length costs the
        // same.
        const QRect visible = m_view->viewport()->visibleRegion().boundingRect();
        if (visible.isEmpty() || !isVisible()) {
            // An empty range: the first loop removes every widget and the second creates none.
            last = -1;
        } else {
            // With rows 50 high and pixels 0 to 399 visible at the top of the list, the range is
            // rows 0 to 7. A bottom edge below the last row gives -1 and is read as the last row.
            first = std::max(0, m_view->rowAt(visible.top()));
            last = m_view->rowAt(visible.bottom());
            if (last < 0)
                last = rows - 1;
        }
    }

    for (auto it = m_cellWidgets.begin(); it != m_cellWidgets.end();) {
        const int row = int(it.key() >> 32);
        const int column = int(it.key() & 0xffffffffu);
        // A null pointer means the widget is already destroyed and only its entry remains. The
        // column test catches columns lost when the other, shorter width list took over.
        if (!it.value() || row < first || row > last || column >= columns) {
            // Setting null makes the view delete the widget it held.
            if (it.value())
                m_view->setIndexWidget(m_model->index(row, column), nullptr);
            // `erase` returns the next entry, so the iterator advances by hand only when an entry
            // is kept.
            it = m_cellWidgets.erase(it);
        } else {
            ++it;
        }
    }

    bool created = false;
    for (int row = first; row <= last; ++row) {
        for (int column = 0; column < columns; ++column) {
            const TableCell *cell = m_model->cell(row, column);
            if (!cell || !cell->widget || m_cellWidgets.contains(cellKey(row, column)))
                continue;
            QWidget *widget = cell->widget();
            // No entry is stored for a null result, so such a cell is asked again at the next
            // refresh.
            if (!widget)
                continue;
            // The view takes ownership; the hash only watches the widget through a QPointer.
            m_view->setIndexWidget(m_model->index(row, column), widget);
            m_cellWidgets.insert(cellKey(row, column), widget);
            created = true;
        }
    }
    // `resizeRowsToContents` takes the size hints of the new widgets into account, so rows and
    // table may grow. Fixed rows keep their 50 whatever they hold.
    if (created && !fixed) {
        m_view->resizeRowsToContents();
        updateNaturalHeight();
    }
}

void ResponsiveTable::restyle()
{
    const TableColors colors = TableColors::current();
    m_model->setColors(colors);
    // The delegate does not paint the view's own header, so a sticky one gets the table's colours
    // and the 5 pixel side padding of the cells from a style sheet. HexArgb keeps the alpha of
    // translucent colours.
    m_view->horizontalHeader()->setStyleSheet(
        QStringLiteral(
            "QHeaderView::section { background-color: %1; color: %2; border: 1px solid %3;"
            " padding-left: 5px; padding-right: 5px; }")
            .arg(colors.background.name(QColor::HexArgb), colors.text.name(QColor::HexArgb),
                 colors.border.name(QColor::HexArgb)));
    m_view->viewport()->update();
}

} // namespace widget
