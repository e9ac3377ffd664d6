#pragma once

// Headed groups of records: a proxy over the records' model that puts a heading row before each
// group (`RecordListPage::showGroups`, painted by `GroupHeadingDelegate`).

#include <QAbstractProxyModel>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>

namespace recordlist {

//! The records of its source (`RecordListModel::RecordRole`) under one heading row per group:
//! the groups in the order of their first record, each group's records in their source order.
//! A heading row has no source row; its text is its `Qt::DisplayRole`, and `HeadingRole` is
//! true on it alone. Records whose group is empty stand first, under no heading.
//!
//! It follows its source row by row, the records told apart by their ids
//! (`RecordListModel::IdRole`): a record that changes its group moves under the other heading,
//! a group that empties loses its heading and a new one gains one; only the source's reset
//! resets it.
class RecordGroupModel : public QAbstractProxyModel
{
    Q_OBJECT
public:
    static constexpr int HeadingRole = Qt::UserRole + 20;
    //! A heading's glyph (a Material icon's name), where the page gives its headings one.
    static constexpr int HeadingIconRole = Qt::UserRole + 21;
    //! The number of records under a heading, where the page shows it.
    static constexpr int HeadingCountRole = Qt::UserRole + 22;

    //! The group a record is in, as its heading shows it.
    using GroupOf = std::function<QString(const QJsonObject &record)>;

    //! The glyph of a group's heading.
    using IconOf = std::function<QString(const QString &group)>;

    explicit RecordGroupModel(GroupOf groupOf, QObject *parent = nullptr);

    //! Headings with a glyph before their name.
    void setHeadingIcons(IconOf iconOf) { m_iconOf = std::move(iconOf); }
    //! Headings with their number of records after their name, "(3)".
    void setHeadingCounts(bool shown) { m_counted = shown; }

    //! Whether `index` is a heading row.
    static bool isHeading(const QModelIndex &index);

    void setSourceModel(QAbstractItemModel *source) override;
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    //! A heading can be neither chosen nor reached by the keys: the current card moves from a
    //! card to the next one.
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    //! A row of the proxy: a source row, or a heading (source -1).
    struct Row
    {
        int source = -1;
        QString heading;
        //! The record's group (for a heading: its own).
        QString group;
        //! What tells the row apart across changes: the record's id, or the heading.
        QString key;
    };

    //! The rows the source's records make now.
    QList<Row> grouped() const;
    //! Leads the rows to what the source makes now, step by step.
    void follow();
    void resetTo(QList<Row> rows);
    void mapSourceRows();
    //! A change of records `first` to `last` of the source: a record that changed its group
    //! moves; the rows are told changed.
    void followChange(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                      const QList<int> &roles);

    GroupOf m_groupOf;
    IconOf m_iconOf;
    bool m_counted = false;
    QList<Row> m_rows;
    //! The proxy row of each source row.
    QList<int> m_fromSource;
};

} // namespace recordlist
