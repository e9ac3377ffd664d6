/*
 * Presents a flat source list as one list with heading rows put between the groups of records.
 * grouped() computes the wanted rows from the source, `m_rows` holds those now shown, and
 * `m_fromSource` is the way back from a source row. A source reset rebuilds everything; on other
 * changes follow() compares the keys of old and new rows and turns the difference into removes,
 * moves and inserts, so that views can keep their selection and scroll position. Whenever the rows
 * have changed, mapSourceRows() has to run before the source map is used again.
 */
#include "page/record_list/record_group_model.h"

#include "page/record_list/keyed_rows_p.h"
#include "page/record_list/record_list_model.h"

#include <QHash>

namespace recordlist {

// Without a `groupOf` function all records fall into the empty group, and the model shows them
// without a heading.
RecordGroupModel::RecordGroupModel(GroupOf groupOf, QObject *parent)
    : QAbstractProxyModel(parent)
    , m_groupOf(std::move(groupOf))
{}

bool RecordGroupModel::isHeading(const QModelIndex &index)
{
    // Works for an invalid index too: its data is an empty variant, which reads as false.
    return index.data(HeadingRole).toBool();
}

void RecordGroupModel::setSourceModel(QAbstractItemModel *source)
{
    beginResetModel();
    // The old source must no longer reach this model, or its later changes would regroup rows that
    // are not its own.
    if (sourceModel())
        sourceModel()->disconnect(this);
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        // A load resets the source, and the groups with it; every other change is followed row
        // by row once the source has made it.
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this,
                &RecordGroupModel::beginResetModel);
        // Closes the reset that modelAboutToBeReset opened. The rows and the source map are
        // rebuilt in between, so a view that asks after endResetModel() finds them complete.
        connect(source, &QAbstractItemModel::modelReset, this, [this] {
            m_rows = grouped();
            mapSourceRows();
            endResetModel();
        });
        connect(source, &QAbstractItemModel::layoutChanged, this, &RecordGroupModel::follow);
        connect(source, &QAbstractItemModel::rowsInserted, this, &RecordGroupModel::follow);
        connect(source, &QAbstractItemModel::rowsRemoved, this, &RecordGroupModel::follow);
        connect(source, &QAbstractItemModel::rowsMoved, this, &RecordGroupModel::follow);
        connect(source, &QAbstractItemModel::dataChanged, this, &RecordGroupModel::followChange);
    }
    m_rows = grouped();
    mapSourceRows();
    endResetModel();
}

// Records keep their source order within a group. With the groups A, B, A and none for source rows
// 0 to 3, the result is record 3, heading A, records 0 and 2, heading B, record 1. It only
// computes; `m_rows` is left alone.
QList<RecordGroupModel::Row> RecordGroupModel::grouped() const
{
    QAbstractItemModel *source = sourceModel();
    const int count = source ? source->rowCount() : 0;
    // The groups in the order of their first record.
    QList<QString> groups;
    QHash<QString, QList<Row>> members;
    for (int row = 0; row < count; ++row) {
        const QModelIndex index = source->index(row, 0);
        const QJsonObject record = index.data(RecordListModel::RecordRole).toJsonObject();
        const QString group = m_groupOf ? m_groupOf(record) : QString();
        auto found = members.find(group);
        if (found == members.end()) {
            // Records without a group come before every heading.
            if (group.isEmpty())
                groups.prepend(group);
            else
                groups.append(group);
            found = members.insert(group, {});
        }
        const QString id = index.data(RecordListModel::IdRole).toString();
        // The prefixes keep records and headings apart: a record with the id "x" has the key "rx",
        // the heading of a group "x" has "hx". A record without an id gets an empty key.
        found->append(Row{.source = row,
                          .heading = {},
                          .group = group,
                          .key = id.isEmpty() ? QString() : u'r' + id});
    }
    QList<Row> rows;
    rows.reserve(count + groups.size());
    for (const QString &group : std::as_const(groups)) {
        if (!group.isEmpty())
            rows.append(Row{.source = -1, .heading = group, .group = group, .key = u'h' + group});
        rows.append(members.value(group));
    }
    return rows;
}

// Inverts `m_rows`. For the rows 3, heading, 0, 2, heading, 1 the map becomes 2, 5, 3, 0: source
// row 0 is shown in row 2. A source row that is not shown stays at -1.
void RecordGroupModel::mapSourceRows()
{
    m_fromSource.fill(-1, sourceModel() ? sourceModel()->rowCount() : 0);
    for (int row = 0; row < int(m_rows.size()); ++row) {
        const int source = m_rows.at(row).source;
        if (source >= 0 && source < m_fromSource.size())
            m_fromSource[source] = row;
    }
}

// A reset makes views drop their selection and persistent indexes, so it is the last resort of
// follow().
void RecordGroupModel::resetTo(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    mapSourceRows();
    endResetModel();
}

// Runs after the source has changed, while `m_rows` still has the old order. The steps below
// change `m_rows` one at a time, each between its begin and end call, so views see a consistent
// model at any point.
void RecordGroupModel::follow()
{
    QList<Row> next = grouped();
    QList<QString> before;
    before.reserve(m_rows.size());
    for (const Row &row : std::as_const(m_rows))
        before.append(row.key);
    QList<QString> after;
    QHash<QString, int> nextRow;
    after.reserve(next.size());
    nextRow.reserve(next.size());
    for (int row = 0; row < int(next.size()); ++row) {
        after.append(next.at(row).key);
        nextRow.insert(next.at(row).key, row);
    }
    // The rows that stay read their records' new source rows from here on: the source has
    // changed already.
    const QList<Row> was = m_rows;
    // Only the source rows are renewed here, not the order. A record that has gone gets -1, so
    // nothing asks the source for a row that is no longer its own.
    for (Row &row : m_rows) {
        const auto found = nextRow.constFind(row.key);
        if (row.source >= 0)
            row.source = found == nextRow.cend() ? -1 : next.at(*found).source;
    }
    const RowSteps steps{
        .remove =
            [this](int first, int last) {
                beginRemoveRows({}, first, last);
                m_rows.remove(first, last - first + 1);
                endRemoveRows();
            },
        .move =
            [this](int from, int before) {
                // The two calls count differently: beginMoveRows() takes the row to insert before
                // as counted before the move, QList::move() the final position. Moving row 1
                // before row 4 is therefore move(1, 3); moving row 4 before row 1 is move(4, 1).
                beginMoveRows({}, from, from, {}, before);
                m_rows.move(from, before > from ? before - 1 : before);
                endMoveRows();
            },
        .reorder =
            [this](const QList<int> &order) {
                emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
                // `order` lists the old row for each new one, and this is its inverse, which the
                // persistent indexes need. The order 2, 0, 1 gives 1, 2, 0: old row 0 is now row
                // 1.
                QList<int> newRow(order.size());
                QList<Row> reordered;
                reordered.reserve(order.size());
                for (int row = 0; row < int(order.size()); ++row) {
                    newRow[order.at(row)] = row;
                    reordered.append(m_rows.at(order.at(row)));
                }
                m_rows = std::move(reordered);
                // Persistent indexes still carry their old rows here; they have to be changed
                // before layoutChanged is sent, or selections would stick to the position instead
                // of the record.
                const QModelIndexList persistent = persistentIndexList();
                QModelIndexList moved;
                moved.reserve(persistent.size());
                for (const QModelIndex &index : persistent)
                    moved.append(this->index(newRow.at(index.row()), index.column()));
                changePersistentIndexList(persistent, moved);
                emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
            },
        .insert =
            [this, &next](int first, int last) {
                beginInsertRows({}, first, last);
                for (int row = first; row <= last; ++row)
                    m_rows.insert(row, next.at(row));
                endInsertRows();
            },
    };
    // Where the keys cannot be followed in steps, the model falls back to a reset with the same
    // new rows.
    if (!followKeys(before, after, steps)) {
        m_rows = was;
        resetTo(std::move(next));
        return;
    }
    // The steps brought the keys into place; a row that stayed may still hold an outdated heading
    // or group, so the freshly computed rows replace them all.
    m_rows = std::move(next);
    mapSourceRows();
}

void RecordGroupModel::followChange(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                    const QList<int> &roles)
{
    if (!topLeft.isValid() || !bottomRight.isValid() || topLeft.parent().isValid())
        return;
    // A record that changed its group moves under its new heading first.
    bool regroup = false;
    for (int source = topLeft.row(); source <= bottomRight.row() && !regroup; ++source) {
        const int row = m_fromSource.value(source, -1);
        const QJsonObject record =
            sourceModel()->index(source, 0).data(RecordListModel::RecordRole).toJsonObject();
        // A source row that is not mapped counts as regrouped too. One such row is enough, since
        // follow() deals with the whole list.
        regroup = row < 0 || (m_groupOf ? m_groupOf(record) : QString()) != m_rows.at(row).group;
    }
    if (regroup)
        follow();
    QList<int> changed;
    // The map is read anew, because follow() may have moved the rows.
    for (int source = topLeft.row(); source <= bottomRight.row(); ++source) {
        const int row = m_fromSource.value(source, -1);
        if (row >= 0)
            changed.append(row);
    }
    // Neighbours in the source can lie apart here: source rows 0 to 2 shown in rows 2, 5 and 3 are
    // sorted to 2, 3, 5 and reported as 2 to 3 and 5, which leaves out the heading between them.
    std::sort(changed.begin(), changed.end());
    for (const auto &[first, last] : rowRuns(changed))
        emit dataChanged(index(first, 0), index(last, 0), roles);
}

QModelIndex RecordGroupModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= m_rows.size())
        return {};
    return createIndex(row, column);
}

QModelIndex RecordGroupModel::parent(const QModelIndex &) const
{
    return {};
}

int RecordGroupModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RecordGroupModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QModelIndex RecordGroupModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || proxyIndex.row() >= m_rows.size() || !sourceModel())
        return {};
    const int source = m_rows.at(proxyIndex.row()).source;
    // A heading has no source row and maps to an invalid index; callers have to expect that.
    return source < 0 ? QModelIndex() : sourceModel()->index(source, proxyIndex.column());
}

QModelIndex RecordGroupModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid() || sourceIndex.row() >= m_fromSource.size())
        return {};
    // For a source row that is not shown the map holds -1, which index() turns into an invalid
    // index.
    return index(m_fromSource.at(sourceIndex.row()), sourceIndex.column());
}

QVariant RecordGroupModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    // A record's data comes from the source, except for the heading role, which the source is not
    // asked about.
    if (row.source >= 0)
        return role == HeadingRole ? QVariant(false) : QAbstractProxyModel::data(index, role);
    if (role == HeadingRole)
        return true;
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return row.heading;
    if (role == HeadingIconRole)
        return m_iconOf ? QVariant(m_iconOf(row.group)) : QVariant();
    if (role == HeadingCountRole && m_counted) {
        // The rows after the heading up to the next one are its group's.
        int count = 0;
        // Headings are the rows with a negative source. With heading A in row 1, records in rows 2
        // and 3 and heading B in row 4, the count for A is 2.
        for (qsizetype next = index.row() + 1; next < m_rows.size() && m_rows.at(next).source >= 0;
             ++next)
            ++count;
        return count;
    }
    return {};
}

Qt::ItemFlags RecordGroupModel::flags(const QModelIndex &index) const
{
    // Without flags a heading is neither enabled nor selectable, so clicks and keyboard steps in a
    // view do not make it the current row.
    if (isHeading(index))
        return Qt::NoItemFlags;
    return QAbstractProxyModel::flags(index);
}

} // namespace recordlist
