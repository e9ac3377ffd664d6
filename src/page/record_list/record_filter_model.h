#pragma once

// Between a record-list page's records and its view: the cards' order, the typed search and the
// drop-down filters.

#include "page/record_list/record_list_descriptor.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSortFilterProxyModel>
#include <QString>
#include <functional>
#include <optional>

namespace recordlist {

class RecordListModel;

//! A drop-down beside the search: the records shown are those whose `matches` accepts the chosen
//! entry's value; its empty entry (`allKey`) shows every record.
struct Filter
{
    //! The filter's key (`RecordFilterModel::setFilter`) and its drop-down's object-name suffix.
    QString key;
    QString allKey;
    QList<Choice> choices;
    std::function<bool(const QJsonObject &record, const QString &value)> matches{};
};

//! Whether a record matches the typed search (never empty).
using SearchRule = std::function<bool(const QJsonObject &record, const QString &search)>;

//! The records of a `RecordListModel` as the cards show them: in the descriptor's order
//! (`Descriptor::sort`: by each record's folded name, `RecordListModel::SortKeyRole`, where it
//! has none; in the server's order no column is sorted at all), equal ones in the server's
//! order, and only those the search and the chosen drop-downs let through. The search and the
//! choices hold for later loads too.
//!
//! A sort and filter proxy: it follows each change of the records row by row, and a change of
//! the sift removes and inserts the rows it hides and shows again; only a load resets it.
class RecordFilterModel final : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    //! The records of `records` in `order`, sifted as the page asks.
    RecordFilterModel(CardOrder order, RecordListModel *records, QObject *parent = nullptr);

    using QSortFilterProxyModel::index;
    //! The index of shown row `row`.
    QModelIndex index(int row) const { return index(row, 0); }

    //! The records shown, in their order; all of them without a search or a choice.
    QList<QJsonObject> records() const;
    QJsonObject record(int row) const;
    //! The records under the proxy.
    RecordListModel *recordModel() const { return m_records; }

    //! What the search matches; unset: the record's name contains the text, both in Unicode
    //! lower case.
    void setSearchRule(SearchRule rule);
    //! The drop-downs whose choices the records must pass.
    void setFilters(QList<Filter> filters);
    //! Shows only the records that match `text`; "" shows all.
    void search(const QString &text);
    const QString &searchText() const { return m_search; }
    //! Chooses `value` in the drop-down `key`; none shows every record again.
    void setFilter(const QString &key, std::optional<QString> value);
    std::optional<QString> filterValue(const QString &key) const;
    //! True while a drop-down has a choice.
    bool hasFilterChoice() const { return !m_chosen.isEmpty(); }
    //! Empties the search and every drop-down.
    void clearFilters();
    //! True while the search or a drop-down hides records.
    bool sifts() const { return !m_search.isEmpty() || !m_chosen.isEmpty(); }

    //! Moves the cards as the records below them, where each card stands on its record's row:
    //! in the server's order with nothing sifted.
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                  const QModelIndex &destinationParent, int destinationChild) override;

signals:
    //! The search or a drop-down's choice changed.
    void siftChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    //! By the page's rule, else by the folded names; equal ones as the server gave them.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    void sift();
    //! Whether the search and the chosen drop-downs let `record` through.
    bool accepts(const QJsonObject &record) const;

    CardOrder m_order;
    RecordListModel *m_records;
    SearchRule m_rule;
    QList<Filter> m_filters;
    QString m_search;
    //! `m_search` in lower case, as the default matching rule compares it.
    QString m_searchLower;
    QMap<QString, QString> m_chosen;
};

} // namespace recordlist
