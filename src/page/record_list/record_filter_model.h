#pragma once

// Between a record-list page's records and its view: the cards' order, the typed search and the
// drop-down filters.

#include "page/record_list/record_list_descriptor.h"

#include <QAbstractProxyModel>
#include <QJsonObject>
#include <QList>
#include <QMap>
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
//! (`Descriptor::sort`, by the folded name where it has none), equal ones in the server's order,
//! and only those the search and the chosen drop-downs let through. The search and the choices
//! hold for later loads too.
//!
//! A flat proxy of one column: the shown rows are worked out once per change of the records or
//! of the sift, never per request of an index. In the server's order with nothing sifted every
//! record is shown as it stands, with no table of rows at all; a change of the records or the
//! sift resets the model.
class RecordFilterModel final : public QAbstractProxyModel
{
    Q_OBJECT
public:
    RecordFilterModel(const Descriptor &descriptor, RecordListModel *records,
                      QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    //! The index of shown row `row`.
    QModelIndex index(int row) const { return index(row, 0); }
    QModelIndex parent(const QModelIndex &child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;

    //! The records shown, in their order; all of them without a search or a choice.
    QList<QJsonObject> records() const;
    QJsonObject record(int row) const;
    //! Makes the view measure its rows again (the cards changed their shape).
    void relayout();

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

signals:
    //! The search or a drop-down's choice changed.
    void siftChanged();

private:
    void sift();
    //! Works the shown rows out again behind one reset.
    void reworkRows();
    //! Works out the shown rows from the records, unless neither they nor the sift changed
    //! since the last time (`RecordListModel::generation`): a relayout keeps the order.
    void resift();
    //! Whether the search and the chosen drop-downs let `record` through.
    bool accepts(const QJsonObject &record) const;
    //! Whether record `a` (source row) comes before record `b` in the cards' order.
    bool before(int a, int b) const;
    //! The source row of shown row `row`, or -1.
    int sourceRow(int row) const;
    //! The sort key of the record in source row `row`, folded once per load.
    const QString &keyOf(int row) const;

    const Descriptor &m_descriptor;
    RecordListModel *m_records;
    //! True when the records are shown in the server's order with nothing sifted out: shown row
    //! n is source row n, and `m_rows` stays empty.
    bool m_asLoaded = true;
    qsizetype m_count = 0;
    //! The source rows shown, in their order (unless `m_asLoaded`).
    QList<int> m_rows;
    //! The shown row of each source row, -1 where it is sifted out; made at the first
    //! `mapFromSource` after the rows changed.
    mutable QList<int> m_fromSource;
    mutable bool m_fromSourceMade = false;
    //! The generation of the records the rows were worked out from; none: work them out again.
    std::optional<quint64> m_rowsOf;
    //! The folded names by source row, for the order by name; made at the first comparison
    //! after the records changed.
    mutable QList<QString> m_keys;
    mutable std::optional<quint64> m_keysOf;
    SearchRule m_rule;
    QList<Filter> m_filters;
    QString m_search;
    //! `m_search` in lower case, as the default matching rule compares it.
    QString m_searchLower;
    QMap<QString, QString> m_chosen;
};

//! The order in which no record comes before another: the server's (`Descriptor::sort`). The
//! records are then shown as they came, without sorting.
bool asServed(const QJsonObject &a, const QJsonObject &b);

} // namespace recordlist
