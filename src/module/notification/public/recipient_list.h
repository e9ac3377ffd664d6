#pragma once

// The members a bulk send goes to, as the server prepared them: a list model over the reply's
// records and a delegate that paints each member as one row with its remove cross. Tens of
// thousands of members cost one model over the reply's array and no widget per row. The bulk
// notification and the bulk SMS pages list their recipients with them.

#include <QAbstractListModel>
#include <QHash>
#include <QJsonArray>
#include <QPixmap>
#include <QStringList>
#include <QStyledItemDelegate>

class QListView;

namespace notification {

//! The members of one preparation, in the server's order. Rows read the reply's records as they
//! are painted; removing a member removes its row.
class AliciListModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        ObjectIdRole = Qt::UserRole + 1,
        //! The member's "gsmNo", trimmed; empty when the record has none.
        GsmNoRole,
    };

    using QAbstractListModel::QAbstractListModel;

    //! Shows `users` (member records, each with "objectId", "name" and perhaps "gsmNo") in place
    //! of the list.
    void setUsers(QJsonArray users);
    //! Removes the member of `row`; nothing for a row that is not there.
    void removeRecipient(int row);
    //! The members' "objectId" texts in list order.
    QStringList ids() const;
    //! The members' numbers ("gsmNo", trimmed) in list order; a member without one is left out.
    QStringList numbers() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    //! Display role: the member's "name" (empty when absent); ObjectIdRole: its "objectId";
    //! GsmNoRole: its number.
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QJsonArray m_users;
};

//! One member per row: the name at the start, a red cross at the end that removes the member.
//! With a detail line (`setDetailLine`) the row is taller and shows, under the name in small
//! bold type, the text of a role, or the missing text in red when the role gives none. Rows are
//! all one height, so the list lays out any number of them at once. Mirrored for right-to-left
//! layouts.
class AliciDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int kRowHeight = 40;
    static constexpr int kTwoLineRowHeight = 56;
    static constexpr int kCross = 20;

    //! Shows the text of `role` under the name; `missing` (already translated) where it is
    //! empty.
    void setDetailLine(int role, QString missing);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    //! Where a row's cross is, in the view's coordinates.
    static QRect crossRect(const QStyleOptionViewItem &option);

signals:
    void removeRequested(int row);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    const QPixmap &cross(qreal ratio) const;

    mutable QHash<qreal, QPixmap> m_crosses;
    int m_detailRole = -1;
    QString m_missing;
};

//! The list of the members of `model` under `parent`, named `objectName`: one row per member
//! painted by `delegate` (which the list takes), whose cross removes the member; no frame, on
//! the background of the dialog, at least 300 high.
QListView *recipientListView(AliciListModel *model, AliciDelegate *delegate,
                             const QString &objectName, QWidget *parent);

} // namespace notification
