#pragma once

// The unread panel's list: the records as a list model with an id index, one painted card per
// record (no widget per row), and the view that turns a horizontal drag of a card into a swipe.

#include "module/notification/public/notification_display.h"

#include <QAbstractListModel>
#include <QHash>
#include <QJsonObject>
#include <QListView>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>

class QVariantAnimation;

namespace notification {

//! The listed notification records in the server's order.
class UnreadModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { IdRole = Qt::UserRole + 1, RecordRole, PendingRole };

    using QAbstractListModel::QAbstractListModel;

    void setRecords(QList<QJsonObject> records);
    //! Appends the records not listed yet; returns how many were new.
    int appendRecords(const QList<QJsonObject> &records);
    void clear();
    //! Removes the record `id`; false when it is not listed.
    bool removeId(const QString &id);
    bool contains(const QString &id) const { return idIndex().contains(id); }
    //! The row of `id`, or -1.
    int rowOf(const QString &id) const { return idIndex().value(id, -1); }

    //! Marks a swiped record whose mark-read call is on its way (its card shows the check).
    void setPending(const QString &id, bool pending);
    bool isPending(const QString &id) const { return m_pending.contains(id); }

    const QJsonObject &record(int row) const { return m_records.at(row); }
    const QList<QJsonObject> &records() const { return m_records; }
    QStringList ids() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    //! Display role: the title as the card shows it.
    QVariant data(const QModelIndex &index, int role) const override;

private:
    void reindexFrom(int row);
    //! The row of each listed id (its first), built when first asked for: a page of thousands
    //! of records is shown before its ids are indexed.
    const QHash<QString, int> &idIndex() const;

    QList<QJsonObject> m_records;
    mutable QHash<QString, int> m_rows;
    mutable bool m_indexed = true;
    QSet<QString> m_pending;
};

//! The title of a card: the record's, or "Bildirim".
QString cardTitle(const QJsonObject &record);

//! Paints one card: the kind's icon on a tinted square, the title, up to four lines of the
//! message and the relative time under a clock; while swiped, the card moves towards the start
//! edge over a green strip with a check mark. Mirrored for right-to-left layouts.
class UnreadDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    UnreadDelegate(NowFunction now, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    //! The row being dragged and how far (towards the start edge, in pixels).
    void setSwipe(int row, int offset);
    int swipeRow() const { return m_swipeRow; }

    //! The list whose width the cards' heights are measured at.
    void setView(QWidget *viewport) { m_viewport = viewport; }

    //! The relative time a card shows for `record` now.
    QString timeText(const QJsonObject &record) const;

    static constexpr int kGap = 8;
    static constexpr int kMessageLines = 4;

private:
    const QPixmap &icon(const QString &name, const QColor &color, int size, qreal ratio) const;

    NowFunction m_now;
    QPointer<QWidget> m_viewport;
    int m_swipeRow = -1;
    int m_swipeOffset = 0;
    mutable QHash<QString, QPixmap> m_icons;
};

//! The list of cards. A press and release without moving opens a card; a horizontal drag
//! towards the start edge swipes it (past a third of the width it counts); a vertical drag
//! scrolls, as dragging does in every other list of the program.
class UnreadListView final : public QListView
{
    Q_OBJECT
public:
    explicit UnreadListView(QWidget *parent = nullptr);

    void setUnreadDelegate(UnreadDelegate *delegate) { m_delegate = delegate; }

    //! The share of the width past which a released drag counts as a swipe.
    static constexpr double kSwipeShare = 1.0 / 3.0;
    //! How far a drag from the top must pull to refresh.
    static constexpr int kPullDistance = 80;

signals:
    void cardOpened(int row);
    void cardSwiped(int row);
    //! The list was dragged down from its top by more than `kPullDistance`.
    void pulledDown();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    enum class Drag { none, undecided, swipe, scroll };

    void setOffset(int offset);

    UnreadDelegate *m_delegate = nullptr;
    Drag m_drag = Drag::none;
    int m_row = -1;
    QPoint m_pressPos;
    int m_scrollStart = 0;
    int m_offset = 0;
};

} // namespace notification
