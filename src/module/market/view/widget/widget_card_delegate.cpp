#include "module/market/view/widget/widget_card_delegate.h"

#include "page/record_list/record_list_model.h"

#include <QEvent>
#include <QListView>
#include <QVBoxLayout>

namespace market {

WidgetCardDelegate::WidgetCardDelegate(QListView *list, Make make, int margin, int gap)
    : recordlist::CardDelegate(list)
    , m_list(list)
    , m_make(std::move(make))
    , m_margin(margin)
    , m_gap(gap)
{
    // Rows of their own heights, without the kit's room above the first card.
    list->setUniformItemSizes(false);
    list->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
    // After the view's own handling of each change: a reset lets the cards of the old records
    // go, a removed row its card; rows that come get theirs, a changed record its card anew.
    QAbstractItemModel *model = list->model();
    connect(model, &QAbstractItemModel::modelReset, this, &WidgetCardDelegate::makeCards);
    connect(model, &QAbstractItemModel::layoutChanged, this, &WidgetCardDelegate::makeCards);
    connect(model, &QAbstractItemModel::rowsInserted, this, &WidgetCardDelegate::makeCards);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &WidgetCardDelegate::makeCards);
    connect(model, &QAbstractItemModel::rowsMoved, this, &WidgetCardDelegate::makeCards);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                    remake(row);
            });
    list->viewport()->installEventFilter(this);
    makeCards();
}

bool WidgetCardDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // The cards follow the list's width at once, also when its scroll bar comes or goes. The
    // list is found from the viewport, not through m_list: the viewport still has events while
    // the list is being destroyed, when it is no longer a list view and m_list not yet cleared.
    if (event->type() == QEvent::Resize) {
        if (auto *list = qobject_cast<QListView *>(watched->parent());
            list && watched == list->viewport())
            list->doItemsLayout();
    }
    return recordlist::CardDelegate::eventFilter(watched, event);
}

void WidgetCardDelegate::makeCards()
{
    if (!m_list)
        return;
    QAbstractItemModel *model = m_list->model();
    const int rows = model->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model->index(row, 0);
        QWidget *holder = m_list->indexWidget(index);
        if (!holder) {
            // The card inside a holder that keeps the gaps, so the row's rectangle is the card's.
            holder = new QWidget;
            holder->setAttribute(Qt::WA_TranslucentBackground);
            auto *column = new QVBoxLayout(holder);
            column->setSpacing(0);
            column->addWidget(
                m_make(index.data(recordlist::RecordListModel::RecordRole).toJsonObject()));
            m_list->setIndexWidget(index, holder);
        }
        // The margin above the first card and below the last, a gap under each other one.
        holder->layout()->setContentsMargins(m_margin, row == 0 ? m_margin : 0, m_margin,
                                             row == rows - 1 ? m_margin : m_gap);
    }
}

QWidget *WidgetCardDelegate::cardAt(int row) const
{
    if (!m_list)
        return nullptr;
    QWidget *holder = m_list->indexWidget(m_list->model()->index(row, 0));
    if (!holder || !holder->layout() || !holder->layout()->itemAt(0))
        return nullptr;
    return holder->layout()->itemAt(0)->widget();
}

void WidgetCardDelegate::remake(int row)
{
    QWidget *old = cardAt(row);
    if (!old)
        return;
    const QModelIndex index = m_list->model()->index(row, 0);
    QLayout *holder = m_list->indexWidget(index)->layout();
    // The old card may be the sender of what asked for the new one: it goes once that is over.
    old->hide();
    holder->removeWidget(old);
    old->deleteLater();
    holder->addWidget(m_make(index.data(recordlist::RecordListModel::RecordRole).toJsonObject()));
    emit sizeHintChanged(index);
}

void WidgetCardDelegate::paint(QPainter *, const QStyleOptionViewItem &, const QModelIndex &) const
{
    // The card widget paints itself.
}

QSize WidgetCardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    if (!m_list)
        return {};
    const int width = m_list->viewport()->width();
    QWidget *holder = m_list->indexWidget(index);
    if (!holder)
        return QSize(width, 0);
    const int height =
        holder->hasHeightForWidth() ? holder->heightForWidth(width) : holder->sizeHint().height();
    return QSize(width, height);
}

QRect WidgetCardDelegate::editArea(const QJsonObject &, const QRect &, Qt::LayoutDirection) const
{
    return {};
}

QRect WidgetCardDelegate::deleteArea(const QJsonObject &, const QRect &, Qt::LayoutDirection) const
{
    return {};
}

} // namespace market
