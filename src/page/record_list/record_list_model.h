#pragma once

// The records of a record-list page as a list model.

#include "page/record_list/card_look.h"
#include "page/record_list/loaded_records.h"
#include "page/record_list/record_list_descriptor.h"

#include <QAbstractListModel>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

class QMimeData;

namespace recordlist {

//! Records dragged onto a list (`RecordListModel::dropMimeData`, `moveRows`): which list they
//! come from, their ids and records, and the row they go before.
struct RecordDrop
{
    //! The dragging list's `RecordListModel::dragSource`.
    QString source;
    QStringList ids;
    QList<QJsonObject> records;
    //! The row of the list the records go before (its row count: at the end).
    int row = 0;
};

//! The records as a list model: the name as display and accessible text, the record itself
//! below, each row found by its record's id (`rowOf`).
//!
//! A load resets the model once. A later load, or the records changed in place after an
//! accepted change, is followed row by row, the records told apart by their ids: the rows that
//! went are removed, the ones that came inserted, a new order moved, and a changed record is
//! `dataChanged` on its row, so the view keeps its scroll position and its current card.
class RecordListModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int IdRole = Qt::UserRole + 1;
    //! The record itself, as a QJsonObject.
    static constexpr int RecordRole = Qt::UserRole + 4;
    //! The order's key: the record's name with Turkish letters folded and case ignored, worked
    //! out once per record (again when the record changes).
    static constexpr int SortKeyRole = Qt::UserRole + 5;
    //! The type of the records' drag data: the dragging list, the ids and the records as JSON.
    static constexpr auto kMimeType = "application/x-stravon-records";

    //! Decides a drop of records on the list; true when it is taken (the records then come
    //! through the next `setLoaded`).
    using DropHandler = std::function<bool(const RecordDrop &drop)>;

    //! Records named under `nameKey`, their cards' content read by `readCard` (none: no
    //! content beside the name).
    explicit RecordListModel(QString nameKey, CardReader readCard = {}, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    //! Replaces the records, following them row by row (`setLoaded`).
    void setRecords(const QList<QJsonObject> &records) { setLoaded(LoadedRecords(records)); }
    //! Shows a load's records, each read when its row is asked for. From none, or to none, the
    //! model resets; otherwise it follows them row by row (a reset only where two records share
    //! an id or one has none, and they cannot be told apart).
    void setLoaded(const LoadedRecords &records);
    //! One accepted change told as it is, without comparing the lists (a card dropped on a
    //! board of thousands): `record` put before row `row` (the row count: at the end),
    //! the record of row `row` taken out, the record of row `from` put before row `before`.
    //! A row outside the list changes nothing.
    void insertRecord(int row, const QJsonObject &record);
    void removeRecord(int row);
    void moveRecord(int from, int before);
    //! Every record (read from the reply at the first call after a load).
    const QList<QJsonObject> &records() const { return m_records.list(); }
    //! The record in row `row`, read from the reply when it has not been yet.
    QJsonObject record(int row) const { return m_records.at(row); }
    //! A record's name (under the model's name key), "" when missing.
    QString nameOf(const QJsonObject &record) const;
    //! The row of the record with `id`; -1 when none has it.
    int rowOf(const QString &id) const;
    //! The order's key of the record in row `row` (`SortKeyRole`), kept until it changes.
    const QString &sortKeyAt(int row) const;
    //! What each record's card shows, served in `CardRole`s: read once per record, and again
    //! only when the record changed.
    void setCardReader(CardReader reader);

    // Drag and drop: the records' ids and the records themselves, handed to `DropHandler`.
    //! The records can be dragged, and dropped on the list where `drop` takes them.
    void setDropHandler(DropHandler drop);
    //! What names this list in its drag data.
    QString dragSource() const;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    //! Moves rows within the list by asking the drop handler, as a drop of those records.
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                  const QModelIndex &destinationParent, int destinationChild) override;
    //! The drop of drag data (`mimeData`) before row `row`; none when it is no records'.
    static std::optional<RecordDrop> readDrop(const QMimeData *data, int row);

private:
    //! What a row keeps beside its record, worked out once.
    struct Cached
    {
        QString sortKey;
        bool made = false;
    };

    void resetTo(const LoadedRecords &records);
    //! Follows `records` row by row; false when they cannot be told apart.
    bool follow(const LoadedRecords &records);
    //! Tells the rows whose record differs from the one `records` holds there, and takes
    //! `records` as the model's.
    void takeChanged(const LoadedRecords &records, const QList<int> &changed);
    QList<QString> idsOf(const QList<QJsonObject> &records) const;

    //! The card's content of `record`, from the cache while the record is the one it was read
    //! from.
    const CardContent &contentOf(const QJsonObject &record) const;

    QString m_nameKey;
    LoadedRecords m_records;
    CardReader m_readCard;
    //! By record id: the record as read and its card's content.
    mutable QHash<QString, std::pair<QJsonObject, CardContent>> m_cards;
    //! Beside each row while something was cached; empty until then.
    mutable QList<Cached> m_cache;
    DropHandler m_drop;
};

} // namespace recordlist
