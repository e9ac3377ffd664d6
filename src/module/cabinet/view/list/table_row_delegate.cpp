/*
 * Turns a list view's records into table rows. One function, widths(), splits a row's width among
 * the columns, and painting, hit testing and the header all take their geometry from it, so the
 * headings stay over their cells and a press lands on the cell that was painted. cellRect() places
 * a cell from those widths, columnAt() searches the cells for a point, and editorEvent() turns the
 * name it finds into signals. output() walks the same column list to produce the export, taking
 * its texts from cellText(). Column names are the keys throughout and have to be unique, because
 * the lookups stop at the first match.
 */
#include "module/cabinet/view/list/table_row_delegate.h"

#include "page/record_list/record_list_model.h"
#include "report/view/report_cell_delegate.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace cabinet {

namespace {

constexpr int kPadding = 6;

// Lays the header's sections out as the rows whenever the list's viewport changes width.
class HeaderFollower final : public QObject
{
public:
    // The header becomes the parent, so the follower goes away with it. The width function given
    // by makeHeader() holds a bare pointer to the delegate, which must therefore live as long as
    // the header does.
    HeaderFollower(QHeaderView *header, std::function<QList<int>(int)> widths, QWidget *viewport)
        : QObject(header)
        , m_header(header)
        , m_widths(std::move(widths))
        , m_viewport(viewport)
    {
        viewport->installEventFilter(this);
        // Sizes the sections once straight away, as the viewport may already have its width and
        // send no further resize.
        apply();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_viewport && event->type() == QEvent::Resize)
            apply();
        // Returning false lets the viewport go on to handle its own resize.
        return false;
    }

private:
    void apply()
    {
        // Measures the viewport and not the header, because the rows are laid out at the
        // viewport's width.
        const QList<int> widths = m_widths(m_viewport->width());
        for (int column = 0; column < widths.size(); ++column)
            m_header->resizeSection(column, widths.at(column));
    }

    QHeaderView *m_header;
    std::function<QList<int>(int)> m_widths;
    QWidget *m_viewport;
};

} // namespace

TableRowDelegate::TableRowDelegate(QList<RowColumn> columns, QString editColumn,
                                   QString deleteColumn, QListView *list)
    : recordlist::CardDelegate(list)
    , m_columns(std::move(columns))
    , m_editColumn(std::move(editColumn))
    , m_deleteColumn(std::move(deleteColumn))
    , m_list(list)
{
    // A table's ground and frame around the rows, which meet without gaps.
    list->setSpacing(0);
    list->setStyleSheet(QStringLiteral("QListView{padding:0px;}"));
    list->viewport()->setAutoFillBackground(true);
    list->viewport()->setBackgroundRole(QPalette::Base);
}

QStringList TableRowDelegate::columnNames() const
{
    QStringList names;
    for (const RowColumn &column : m_columns)
        names.append(column.name);
    return names;
}

// Returns a pointer into m_columns, or null for an unknown name. The constructor is the one place
// here that sets the list, so the pointer holds while the delegate lives.
const RowColumn *TableRowDelegate::column(const QString &name) const
{
    for (const RowColumn &each : m_columns) {
        if (each.name == name)
            return &each;
    }
    return nullptr;
}

QString TableRowDelegate::cellText(const QJsonObject &record, const QString &name) const
{
    const RowColumn *shown = column(name);
    if (!shown || shown->flag)
        return QString();
    // A column's own text function wins over the record's value. Without one, a value that is
    // missing or is not a JSON string becomes "", since toString() does not convert numbers.
    return shown->text ? shown->text(record) : record.value(name).toString();
}

// Headings, sizes and row cells are all filled in the order of m_columns, so index i means the
// same column in each. A cell with no text still adds an empty string, otherwise the later texts
// of that row would move under the wrong headings.
report::ReportOutput TableRowDelegate::output(const QList<QJsonObject> &records) const
{
    report::ReportOutput output;
    for (const RowColumn &column : m_columns) {
        output.header << column.title;
        output.columnSizes << qreal(column.width);
    }
    output.rows.reserve(records.size(), m_columns.size());
    for (const QJsonObject &record : records) {
        QStringList texts;
        for (const RowColumn &column : m_columns)
            texts << (column.button ? QString() : cellText(record, column.name));
        output.rows.append(texts);
    }
    return output;
}

// Three answers are possible: true or false from the column's function, and nullopt when the
// column is unknown or shows text. Callers must tell nullopt from false.
std::optional<bool> TableRowDelegate::cellFlag(const QJsonObject &record, const QString &name) const
{
    const RowColumn *shown = column(name);
    if (!shown || !shown->flag)
        return std::nullopt;
    return shown->flag(record);
}

// For a fixed column of 60 and two flexible ones with least widths 100 and 150, this gives 60 +
// 100 + 150 = 310.
int TableRowDelegate::leastWidth() const
{
    int least = 0;
    for (const RowColumn &each : m_columns)
        least += each.width > 0 ? each.width : each.least;
    return least;
}

QList<int> TableRowDelegate::widths(int width) const
{
    // Flexible columns share what the fixed ones leave, never below their least width.
    int fixed = 0;
    int flexibleLeast = 0;
    int flexible = 0;
    for (const RowColumn &column : m_columns) {
        if (column.width > 0) {
            fixed += column.width;
        } else {
            ++flexible;
            flexibleLeast += column.least;
        }
    }
    // With width 401, one fixed column of 100 and two flexible ones of least 100, spare is 401 -
    // 100 - 200 = 101 and extra is 50.5. Each flexible column gets int(150.5) = 150, so the row
    // ends one pixel short of its width. In a row narrower than the least widths spare is 0, and
    // the cells run past the row's edge.
    const double spare = qMax(0.0, double(width - fixed - flexibleLeast));
    const double extra = flexible > 0 ? spare / flexible : 0;
    QList<int> widths;
    for (const RowColumn &column : m_columns)
        widths.append(column.width > 0 ? column.width : int(column.least + extra));
    return widths;
}

QRect TableRowDelegate::cellRect(const QString &column, const QRect &itemRect,
                                 Qt::LayoutDirection direction) const
{
    const QList<int> sizes = widths(itemRect.width());
    int start = 0;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).name == column) {
            // QRect::right() is left + width - 1, hence the + 1. In a row at x 0, 300 wide, with
            // columns of 100 and 200, the first column starts at 0 left to right and at 299 + 1 -
            // 0 - 100 = 200 right to left.
            const int left = direction == Qt::RightToLeft
                                 ? itemRect.right() + 1 - start - sizes.at(i)
                                 : itemRect.left() + start;
            return QRect(left, itemRect.top(), sizes.at(i), itemRect.height());
        }
        start += sizes.at(i);
    }
    return {};
}

// Asks cellRect() for each column, so the mirrored layout is covered here too. The cells adjoin,
// which leaves "" for points outside the row or in the few pixels that rounding leaves after the
// last column.
QString TableRowDelegate::columnAt(const QPoint &at, const QRect &itemRect,
                                   Qt::LayoutDirection direction) const
{
    for (const RowColumn &column : m_columns) {
        if (cellRect(column.name, itemRect, direction).contains(at))
            return column.name;
    }
    return QString();
}

QHeaderView *TableRowDelegate::makeHeader(QWidget *parent)
{
    // The view does not take ownership of its model, so the titles get the same parent as the
    // header.
    auto *titles = new QStandardItemModel(0, int(m_columns.size()), parent);
    for (int i = 0; i < m_columns.size(); ++i)
        titles->setHeaderData(i, Qt::Horizontal, m_columns.at(i).title);
    auto *header = new QHeaderView(Qt::Horizontal, parent);
    header->setObjectName(QStringLiteral("tableHeader"));
    header->setModel(titles);
    header->setHighlightSections(false);
    // Fixed stops the user from dragging the sections out of line with the cells; resizeSection()
    // in the follower still works.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(false);
    // As tall as its titles, as a table's own header stands.
    header->ensurePolished();
    // The size hint is read after polishing, since the style can change the font and margins it
    // depends on.
    header->setFixedHeight(header->sizeHint().height());
    new HeaderFollower(
        header, [this](int width) { return widths(width); }, m_list->viewport());
    return header;
}

QWidget *TableRowDelegate::table(QWidget *rows)
{
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("tableFrame"));
    frame->setFrameShape(QFrame::StyledPanel);
    // The scroll area stretches this frame to its own width but not below this minimum. That
    // minimum is what brings up sideways scrolling in a narrow window.
    frame->setMinimumWidth(leastWidth() + 2);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader(frame));
    column->addWidget(rows, 1);
    // Sideways only: the rows scroll up and down in the list itself.
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("tableScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(frame);
    // The scroll area owns the frame, and the frame owns the header and the rows. The result has
    // no parent yet, so the caller has to place it.
    return scroll;
}

QColor TableRowDelegate::gridColour(const QStyleOptionViewItem &option) const
{
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // The style hint returns the colour packed in an int, which is read back as an ARGB value.
    return QColor::fromRgba(
        QRgb(style->styleHint(QStyle::SH_Table_GridLineColor, &option, widget)));
}

void TableRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const QJsonObject record = index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
    painter->save();
    painter->setPen(gridColour(option));
    for (const RowColumn &column : m_columns) {
        const QRect cell = cellRect(column.name, option.rect, option.direction);
        // The grid line along the cell's bottom and its right edge, as a table draws it.
        painter->setPen(gridColour(option));
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        painter->drawLine(cell.topRight(), cell.bottomRight());
        // The inner save and restore undo the clip and any pen or font paintCell() sets. Without
        // them the next cell's grid lines would be clipped to this cell.
        painter->save();
        // Drops the last pixel row and column, where the grid lines have just been drawn, so
        // content cannot paint over them.
        const QRect inner = cell.adjusted(0, 0, -1, -1);
        painter->setClipRect(inner);
        paintCell(painter, option, column, record, inner);
        painter->restore();
    }
    painter->restore();
}

void TableRowDelegate::paintCell(QPainter *painter, const QStyleOptionViewItem &option,
                                 const RowColumn &column, const QJsonObject &record,
                                 const QRect &rect) const
{
    // Padding is taken from the sides only: a cell 100 wide leaves 88 for its text, and longer
    // text is elided to that width.
    const QRect area = rect.adjusted(kPadding, 0, -kPadding, 0);
    if (column.flag) {
        report::paintYesNo(painter, area, column.flag(record));
        return;
    }
    const QString text = column.text ? column.text(record) : record.value(column.name).toString();
    painter->setPen(option.palette.color(QPalette::Text));
    painter->setFont(option.font);
    // Centred on the line a report's table cell sets its text on, a pixel above the cell's
    // middle.
    painter->drawText(area.adjusted(0, 0, 0, -2), int(Qt::AlignVCenter | column.align),
                      option.fontMetrics.elidedText(text, Qt::ElideRight, area.width()));
}

QSize TableRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // Takes the viewport's width, so the item rectangle spans the list and widths() shares out the
    // same width as for the header.
    return QSize(m_list->viewport()->width(), kRowHeight);
}

bool TableRowDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        const QString column = columnAt(at, option.rect, option.direction);
        if (!column.isEmpty()) {
            // A press on the edit or delete column sends two signals, the request first and then
            // cellPressed. If both columns had the same name, the edit request would win. An empty
            // name matches nothing, because an empty hit was ruled out above.
            if (column == m_editColumn)
                emit editRequested(index.row());
            else if (column == m_deleteColumn)
                emit deleteRequested(index.row());
            emit cellPressed(index.row(), column, at);
            return true;
        }
    }
    // Reached for other events and for releases outside the cells; a release on a cell is consumed
    // above and does not get to the base class.
    return recordlist::CardDelegate::editorEvent(event, model, option, index);
}

QRect TableRowDelegate::editArea(const QJsonObject &, const QRect &itemRect,
                                 Qt::LayoutDirection direction) const
{
    // An empty rectangle means the row has no edit area, either because no column was named or
    // because the delegate is not editable.
    return m_editColumn.isEmpty() || !isEditable() ? QRect()
                                                   : cellRect(m_editColumn, itemRect, direction);
}

QRect TableRowDelegate::deleteArea(const QJsonObject &, const QRect &itemRect,
                                   Qt::LayoutDirection direction) const
{
    return m_deleteColumn.isEmpty() || !isEditable()
               ? QRect()
               : cellRect(m_deleteColumn, itemRect, direction);
}

} // namespace cabinet
