/*
 * Serves a flat list of JSON records to views and turns each new load into the smallest change it
 * can, so that selection and scroll position can survive a reload. `setLoaded` hands a load to
 * `follow`, which tells single row steps, or falls back to a reset. Sort keys are cached by row in
 * `m_cache` and must take every step the records take; card contents are cached by record id in
 * `m_cards` and need no such care. A drop or a move asked for by a view changes no row here: it is
 * described as a `RecordDrop` and handed to the drop handler, whose answer is the result.
 */
#include "page/record_list/record_list_model.h"

#include "page/record_list/keyed_rows_p.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeData>
#include <algorithm>

namespace recordlist {

RecordListModel::RecordListModel(QString nameKey, CardReader readCard, QObject *parent)
    : QAbstractListModel(parent)
    , m_nameKey(std::move(nameKey))
    , m_readCard(std::move(readCard))
{}

QString RecordListModel::nameOf(const QJsonObject &record) const
{
    return record.value(m_nameKey).toString();
}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return {};
    // Answered before the record is copied out, as sorting asks for this role again and again.
    if (role == SortKeyRole)
        return sortKeyAt(index.row());
    const QJsonObject record = m_records.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
        return nameOf(record);
    if (role == IdRole)
        return idOf(record);
    if (role == RecordRole)
        return record;
    // The card roles are tested as one range, so a role added for cards must lie between
    // `subtitle` and `ticks`. Other roles leave here without having the card read.
    if (role < CardRole::subtitle || role > CardRole::ticks || !m_readCard)
        return {};
    const CardContent &content = contentOf(record);
    switch (role) {
    case CardRole::subtitle:
        return content.subtitle;
    case CardRole::accent:
        // No accent is an invalid variant, which is how `cardContentOf` tells it from a set one.
        return content.accent ? QVariant::fromValue(*content.accent) : QVariant();
    case CardRole::badge:
        return content.badge;
    case CardRole::badgeColor:
        return content.badgeColor;
    case CardRole::figures:
        return QVariant::fromValue(content.figures);
    case CardRole::ticks:
        return QVariant::fromValue(content.ticks);
    default:
        return {};
    }
}

void RecordListModel::setCardReader(CardReader reader)
{
    // The cached contents came from the earlier reader, and comparing records would not show that,
    // so all of them go. An empty list has no first and last row to tell.
    m_readCard = std::move(reader);
    m_cards.clear();
    if (!m_records.isEmpty())
        emit dataChanged(index(0), index(rowCount() - 1));
}

const CardContent &RecordListModel::contentOf(const QJsonObject &record) const
{
    // Keyed by id and checked against the record, the cache holds across the row-by-row
    // changes: a record that moved keeps its content, one that changed is read again.
    const QString id = idOf(record);
    auto found = m_cards.find(id);
    // Inserting under a known id replaces its entry. Records that share an id therefore share one
    // slot, and each is read again when its turn comes after the other. The returned reference
    // holds only until the cache next changes.
    if (found == m_cards.end() || found->first != record)
        found = m_cards.insert(id, {record, m_readCard(record)});
    return found->second;
}

// Gathers the content back through the roles instead of the cache, so an index of a proxy that
// passes these roles on serves as well as one of the model itself.
CardContent cardContentOf(const QModelIndex &index)
{
    CardContent content;
    content.subtitle = index.data(CardRole::subtitle).toString();
    if (const QVariant accent = index.data(CardRole::accent); accent.isValid())
        content.accent = accent.value<CardAccent>();
    content.badge = index.data(CardRole::badge).toString();
    content.badgeColor = index.data(CardRole::badgeColor).value<QColor>();
    content.figures = index.data(CardRole::figures).value<QList<Figure>>();
    content.ticks = index.data(CardRole::ticks).value<QList<Tick>>();
    return content;
}

Qt::ItemFlags RecordListModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QAbstractListModel::flags(index);
    // Without a drop handler the cards can be neither dragged nor dropped. With one, a card can be
    // dragged, and only the invalid index, the list itself, accepts a drop.
    if (!m_drop)
        return flags;
    // Records are dropped between the cards, never onto one.
    return index.isValid() ? flags | Qt::ItemIsDragEnabled : flags | Qt::ItemIsDropEnabled;
}

int RecordListModel::rowOf(const QString &id) const
{
    return int(m_records.rowOf(id));
}

const QString &RecordListModel::sortKeyAt(int row) const
{
    // A size that differs from the records' is the only sign of a stale cache. After a reset to 5
    // records it is 0 against 5, and five unmade entries are laid out here. Equal sizes count as
    // valid, so a row change that leaves the cache behind would give rows each other's keys.
    if (m_cache.size() != m_records.size())
        m_cache = QList<Cached>(m_records.size());
    Cached &cached = m_cache[row];
    // The flag, not an empty key, marks what is still to be made, since a record without a name
    // has an empty key.
    if (!cached.made) {
        cached.sortKey = sortKey(nameOf(m_records.at(row)));
        cached.made = true;
    }
    return cached.sortKey;
}

QList<QString> RecordListModel::idsOf(const QList<QJsonObject> &records) const
{
    QList<QString> ids;
    ids.reserve(records.size());
    for (const QJsonObject &record : records)
        ids.append(idOf(record));
    return ids;
}

void RecordListModel::setLoaded(const LoadedRecords &records)
{
    if (records == m_records)
        return;
    // Filling an empty list or emptying a full one is a reset, as there is no row to keep; so is a
    // load that `follow` cannot reach by steps.
    if (m_records.isEmpty() || records.isEmpty() || !follow(records))
        resetTo(records);
}

void RecordListModel::resetTo(const LoadedRecords &records)
{
    beginResetModel();
    m_records = records;
    m_cache.clear();
    // A load reads its cards afresh.
    m_cards.clear();
    endResetModel();
}

bool RecordListModel::follow(const LoadedRecords &records)
{
    // The same records in the same rows, some of them changed (a rename shown in place, a
    // reload after one): each changed row is told, nothing else. Records shared with the
    // earlier list compare at once.
    if (records.size() == m_records.size()) {
        QList<int> changed;
        bool sameRows = true;
        // Stops at the first row whose id differs: going from a, b, c to a, c, b ends at row 1,
        // and the step path below takes over.
        for (int row = 0; row < int(records.size()) && sameRows; ++row) {
            const QJsonObject now = records.at(row);
            const QJsonObject was = m_records.at(row);
            if (now == was)
                continue;
            sameRows = idOf(now) == idOf(was);
            changed.append(row);
        }
        if (sameRows) {
            takeChanged(records, changed);
            return true;
        }
    }
    const QList<QJsonObject> &after = records.list();
    // The steps work on the model's own list, so after each one the views read rows that match
    // what they were told.
    QList<QJsonObject> &rows = m_records.edit();
    const QList<QString> afterIds = idsOf(after);
    // Must be asked before a step alters the rows: with 5 records and 5 cached keys, asking after
    // one removal would compare 5 with 4 and wrongly call the cache stale.
    const auto cacheKept = [this] { return m_cache.size() == m_records.size(); };
    const RowSteps steps{
        .remove =
            [&](int first, int last) {
                beginRemoveRows({}, first, last);
                const bool cached = cacheKept();
                rows.remove(first, last - first + 1);
                if (cached)
                    m_cache.remove(first, last - first + 1);
                endRemoveRows();
            },
        .move =
            [&](int from, int before) {
                beginMoveRows({}, from, from, {}, before);
                // `beginMoveRows` counts the target with the moved row still in place, while
                // `QList::move` wants its final position. Moving row 1 before row 4 ends at 3;
                // moving row 4 before row 1 ends at 1.
                const int to = before > from ? before - 1 : before;
                const bool cached = cacheKept();
                rows.move(from, to);
                if (cached)
                    m_cache.move(from, to);
                endMoveRows();
            },
        .reorder =
            [&](const QList<int> &order) {
                emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
                const bool cached = cacheKept();
                QList<int> newRow(order.size());
                QList<QJsonObject> reordered;
                QList<Cached> cache;
                reordered.reserve(order.size());
                for (int row = 0; row < int(order.size()); ++row) {
                    // `order` gives the old row for each new one, and `newRow` is its inverse: {2,
                    // 0, 1} puts old row 2 first and yields newRow {1, 2, 0}.
                    newRow[order.at(row)] = row;
                    reordered.append(rows.at(order.at(row)));
                    if (cached)
                        cache.append(m_cache.at(order.at(row)));
                }
                rows = std::move(reordered);
                // Without a valid cache this leaves it empty, so that `sortKeyAt` lays it out
                // anew.
                m_cache = std::move(cache);
                // Persistent indexes still carry their old rows here. They have to be led to the
                // new ones before `layoutChanged`, or selections and the current card would point
                // at other records.
                const QModelIndexList persistent = persistentIndexList();
                QModelIndexList moved;
                moved.reserve(persistent.size());
                for (const QModelIndex &index : persistent)
                    moved.append(this->index(newRow.at(index.row())));
                changePersistentIndexList(persistent, moved);
                emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
            },
        .insert =
            [&](int first, int last) {
                beginInsertRows({}, first, last);
                const bool cached = cacheKept();
                for (int row = first; row <= last; ++row) {
                    // The record is taken from the same row of the new list, so an insert step
                    // must name rows by their final numbers.
                    rows.insert(row, after.at(row));
                    if (cached)
                        m_cache.insert(row, Cached{});
                }
                endInsertRows();
            },
    };
    if (!followKeys(idsOf(rows), afterIds, steps))
        return false;
    // Every row holds its record's id now; what changed under an id is told.
    QList<int> changed;
    for (int row = 0; row < int(after.size()); ++row) {
        if (rows.at(row) != after.at(row))
            changed.append(row);
    }
    // Also replaces the edited list by the loaded one, so that the model holds exactly what was
    // handed in.
    takeChanged(records, changed);
    return true;
}

void RecordListModel::insertRecord(int row, const QJsonObject &record)
{
    // A row equal to the count is allowed and appends; anything beyond is ignored.
    if (row < 0 || row > rowCount())
        return;
    // Asked before the insert, while both sizes still describe the same rows.
    const bool cached = m_cache.size() == m_records.size();
    beginInsertRows({}, row, row);
    m_records.edit().insert(row, record);
    if (cached)
        m_cache.insert(row, Cached{});
    endInsertRows();
}

void RecordListModel::removeRecord(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    const bool cached = m_cache.size() == m_records.size();
    beginRemoveRows({}, row, row);
    m_records.edit().remove(row);
    if (cached)
        m_cache.remove(row);
    endRemoveRows();
}

void RecordListModel::moveRecord(int from, int before)
{
    // `before` is counted with the record still in place, so `from` and `from + 1` both mean that
    // it stays. `beginMoveRows` refuses these two, and going on would unbalance its `endMoveRows`.
    if (from < 0 || from >= rowCount() || before < 0 || before > rowCount() || before == from ||
        before == from + 1)
        return;
    const bool cached = m_cache.size() == m_records.size();
    beginMoveRows({}, from, from, {}, before);
    const int to = before > from ? before - 1 : before;
    m_records.edit().move(from, to);
    if (cached)
        m_cache.move(from, to);
    endMoveRows();
}

void RecordListModel::takeChanged(const LoadedRecords &records, const QList<int> &changed)
{
    m_records = records;
    // Both paths of `follow` arrive with as many new records as there were rows, so the sizes
    // still tell whether the cache is valid after the assignment.
    const bool cached = m_cache.size() == m_records.size();
    // Only the sort keys of changed rows are dropped. Their card contents need no clearing,
    // because `contentOf` compares the record before it reuses one.
    for (const auto &[first, last] : rowRuns(changed)) {
        if (cached) {
            for (int row = first; row <= last; ++row)
                m_cache[row] = Cached{};
        }
        emit dataChanged(index(first), index(last));
    }
}

// ---- drag and drop ----------------------------------------------------------------------------

void RecordListModel::setDropHandler(DropHandler drop)
{
    // Whether a handler is set switches dragging and dropping as a whole: flags, actions,
    // `canDropMimeData` and `moveRows` all ask it.
    m_drop = std::move(drop);
}

QString RecordListModel::dragSource() const
{
    // The model's address as hexadecimal text: it tells living lists apart within this process and
    // means nothing outside it.
    return QString::number(quintptr(this), 16);
}

QStringList RecordListModel::mimeTypes() const
{
    return {QString::fromLatin1(kMimeType)};
}

QMimeData *RecordListModel::mimeData(const QModelIndexList &indexes) const
{
    QList<int> rows;
    for (const QModelIndex &index : indexes) {
        // Skips indexes of other models and repeated rows, so each record travels once.
        if (index.isValid() && index.model() == this && !rows.contains(index.row()))
            rows.append(index.row());
    }
    if (rows.isEmpty())
        return nullptr;
    // Indexes may come in the order they were selected; sorting lets the records travel in list
    // order.
    std::sort(rows.begin(), rows.end());
    QJsonArray ids;
    QJsonArray records;
    QStringList idTexts;
    for (const int row : std::as_const(rows)) {
        const QJsonObject one = m_records.at(row);
        ids.append(idOf(one));
        idTexts.append(idOf(one));
        records.append(one);
    }
    // The caller takes ownership, as Qt expects of `mimeData`.
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(kMimeType),
                  QJsonDocument(QJsonObject{{QStringLiteral("source"), dragSource()},
                                            {QStringLiteral("ids"), ids},
                                            {QStringLiteral("records"), records}})
                      .toJson(QJsonDocument::Compact));
    data->setText(idTexts.join(u'\n'));
    return data;
}

Qt::DropActions RecordListModel::supportedDragActions() const
{
    return m_drop ? Qt::MoveAction : Qt::IgnoreAction;
}

Qt::DropActions RecordListModel::supportedDropActions() const
{
    return m_drop ? Qt::MoveAction : Qt::IgnoreAction;
}

std::optional<RecordDrop> RecordListModel::readDrop(const QMimeData *data, int row)
{
    if (!data || !data->hasFormat(QString::fromLatin1(kMimeType)))
        return std::nullopt;
    // Data that is no JSON object reads as an empty one and is refused below for its missing
    // source.
    const QJsonObject read =
        QJsonDocument::fromJson(data->data(QString::fromLatin1(kMimeType))).object();
    RecordDrop drop;
    drop.source = read.value(QLatin1String("source")).toString();
    drop.row = row;
    const QJsonArray ids = read.value(QLatin1String("ids")).toArray();
    const QJsonArray records = read.value(QLatin1String("records")).toArray();
    // `ids` and `records` run in parallel, so unequal lengths refuse the whole drop, as does a
    // single entry of the wrong type.
    if (drop.source.isEmpty() || ids.isEmpty() || ids.size() != records.size())
        return std::nullopt;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (!ids.at(i).isString() || !records.at(i).isObject())
            return std::nullopt;
        drop.ids.append(ids.at(i).toString());
        drop.records.append(records.at(i).toObject());
    }
    return drop;
}

bool RecordListModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int, int,
                                      const QModelIndex &) const
{
    // Looks at the format alone, since views ask this while a drag hovers; the content is read
    // only at the drop.
    return m_drop && action == Qt::MoveAction && data &&
           data->hasFormat(QString::fromLatin1(kMimeType));
}

bool RecordListModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                   int column, const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // Onto a card: before it; after the last card or onto no card: at the end.
    const int before = row >= 0           ? std::min(row, rowCount())
                       : parent.isValid() ? parent.row()
                                          : rowCount();
    const std::optional<RecordDrop> drop = readDrop(data, before);
    return drop && m_drop(*drop);
}

bool RecordListModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                               const QModelIndex &destinationParent, int destinationChild)
{
    // A target within or at either edge of the moved block changes nothing and is refused: for
    // rows 2 and 3 these are 2, 3 and 4, while 1 and 5 pass.
    if (!m_drop || sourceParent.isValid() || destinationParent.isValid() || count <= 0 ||
        sourceRow < 0 || sourceRow + count > rowCount() || destinationChild < 0 ||
        destinationChild > rowCount() ||
        (destinationChild >= sourceRow && destinationChild <= sourceRow + count))
        return false;
    // Naming this list as the source makes the move look to the handler like a drag within the
    // list.
    RecordDrop drop{.source = dragSource(), .ids = {}, .records = {}, .row = destinationChild};
    for (int row = sourceRow; row < sourceRow + count; ++row) {
        drop.records.append(m_records.at(row));
        drop.ids.append(idOf(drop.records.last()));
    }
    return m_drop(drop);
}

} // namespace recordlist
