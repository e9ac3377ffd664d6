#pragma once

// The rows of a workout day as one list model painted by a card delegate, and the list view
// that reorders them by dragging a card's handle. A day of hundreds of rows costs the model and
// the cards on screen: every card has the same height, so the view lays them out by arithmetic.
// A drop is handed to the editor state as "from, to" and changes nothing here; the list shows
// the state's order when it next notifies. The same painting serves the exercise picker's tiles.

#include <QAbstractListModel>
#include <QJsonObject>
#include <QListView>
#include <QStyledItemDelegate>
#include <functional>

class QPainter;

namespace antreman {

class HareketThumbs;
struct PlanCardChip;

//! Painting shared by the row cards and the picker's tiles.
namespace plancard {
//! Paints pill chips from the start of `row`; those that no longer fit are left out.
void chips(QPainter *painter, const QList<PlanCardChip> &chips, const QRect &row, const QRect &item,
           Qt::LayoutDirection direction);
//! The muscle-group, equipment and difficulty badges of an exercise, in that order.
QList<PlanCardChip> exerciseBadges(const QJsonObject &exercise);
//! The exercise's picture (or a placeholder) at `logical`.
void picture(QPainter *painter, HareketThumbs *thumbs, const QJsonObject &exercise,
             const QRect &logical, const QRect &item, Qt::LayoutDirection direction);
} // namespace plancard

class PlanRowModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr const char *kMimeType = "application/x-stravon-plan-row";
    using MoveHandler = std::function<bool(int from, int to)>;

    explicit PlanRowModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    //! Reports the move to the handler and returns false: the rows change only through the
    //! state, so the view never removes the dragged source itself.
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

    void setRows(const QList<QJsonObject> &rows, bool readOnly);
    const QList<QJsonObject> &rows() const { return m_rows; }
    bool isReadOnly() const { return m_readOnly; }
    void setMoveHandler(MoveHandler handler) { m_onMove = std::move(handler); }

private:
    QList<QJsonObject> m_rows;
    bool m_readOnly = true;
    MoveHandler m_onMove;
};

class PlanRowDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kHeight = 176;

    explicit PlanRowDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    //! Where a card at `item` has its drag handle, edit and delete buttons.
    static QRect handleArea(const QRect &item, Qt::LayoutDirection direction);
    static QRect editArea(const QRect &item, Qt::LayoutDirection direction);
    static QRect deleteArea(const QRect &item, Qt::LayoutDirection direction);

    HareketThumbs *thumbs() const { return m_thumbs; }

signals:
    void editRequested(int row);
    void deleteRequested(int row);

private:
    HareketThumbs *m_thumbs;
};

//! The day's list: drags start only on a card's handle.
class PlanRowList final : public QListView
{
    Q_OBJECT
public:
    explicit PlanRowList(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void startDrag(Qt::DropActions actions) override;

private:
    bool m_pressOnHandle = false;
};

} // namespace antreman
