#pragma once

// The recipients of a bulk notification as the server prepared them: a list model over the
// reply's records, a delegate that paints each member as one row with its remove cross, and the
// dialog body that shows the count above the list. Tens of thousands of members cost one model
// over the reply's array and no widget per row.

#include <QAbstractListModel>
#include <QHash>
#include <QJsonArray>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QWidget>

class QLabel;
class QListView;

namespace notification {

//! The members of one preparation, in the server's order. Rows read the reply's records as they
//! are painted; removing a member removes its row.
class AliciListModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { ObjectIdRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    //! Shows `users` (member records, each with "objectId" and "name") in place of the list.
    void setUsers(QJsonArray users);
    //! Removes the member of `row`; nothing for a row that is not there.
    void removeRecipient(int row);
    //! The members' "objectId" texts in list order.
    QStringList ids() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    //! Display role: the member's "name" (empty when absent); ObjectIdRole: its "objectId".
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QJsonArray m_users;
};

//! One member per row: the name at the start, a red cross at the end that removes the member.
//! Rows are all one height, so the list lays out any number of them at once. Mirrored for
//! right-to-left layouts.
class AliciDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int kRowHeight = 40;
    static constexpr int kCross = 20;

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
};

//! The recipients view of the dialog: a full-width box with a person icon, the number of
//! recipients in bold and "alici_sayisi", and under it the list. The number follows removals.
class AliciListesi final : public QWidget
{
    Q_OBJECT
public:
    explicit AliciListesi(AliciListModel *model, QWidget *parent = nullptr);

    QListView *list() const { return m_list; }
    QLabel *countLabel() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshCount();

    AliciListModel *m_model;
    QListView *m_list;
    QLabel *m_count;
};

} // namespace notification
