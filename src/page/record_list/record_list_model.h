#pragma once

// The records of a record-list page as a list model.

#include "page/record_list/card_look.h"
#include "page/record_list/loaded_records.h"
#include "page/record_list/record_list_descriptor.h"

#include <QAbstractListModel>
#include <QHash>
#include <QJsonObject>
#include <QList>

namespace recordlist {

//! The records as a list model: the name as display text, the record itself below.
class RecordListModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int IdRole = Qt::UserRole + 1;
    //! The record itself, as a QJsonObject.
    static constexpr int RecordRole = Qt::UserRole + 4;

    RecordListModel(const Descriptor &descriptor, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    //! Replaces the records; the view resets only when they changed.
    void setRecords(const QList<QJsonObject> &records) { setLoaded(LoadedRecords(records)); }
    //! Replaces the records with a load's, each read when its row is asked for.
    void setLoaded(const LoadedRecords &records);
    //! Every record (read from the reply at the first call after a load).
    const QList<QJsonObject> &records() const { return m_records.list(); }
    //! The record in row `row`, read from the reply when it has not been yet.
    QJsonObject record(int row) const { return m_records.at(row); }
    //! Counts the times the records were replaced: what was worked out from them (sort keys)
    //! holds while it stays the same, across a `relayout` too.
    quint64 generation() const { return m_generation; }
    //! Makes the view measure its rows again (the cards changed their shape).
    void relayout();
    //! What each record's card shows, served in `CardRole`s: read once per record, and again
    //! only when the record changed.
    void setCardReader(CardReader reader);

private:
    const Descriptor &m_descriptor;
    //! The card's content of `record`, from the cache while the record is the one it was read
    //! from.
    const CardContent &contentOf(const QJsonObject &record) const;

    LoadedRecords m_records;
    quint64 m_generation = 0;
    CardReader m_readCard;
    //! By record id: the record as read and its card's content.
    mutable QHash<QString, std::pair<QJsonObject, CardContent>> m_cards;
};

} // namespace recordlist
