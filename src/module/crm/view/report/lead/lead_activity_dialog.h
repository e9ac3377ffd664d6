#pragma once

// The activities of one lead of the representative interaction report, as cards in a list
// view: the type with its icon and time, a status change as two chips, the call result and the
// detail text, each part shown only when the activity carries it. The cards are painted by a
// delegate (no widget per card), so a lead with thousands of activities opens at once.

#include <QAbstractListModel>
#include <QJsonObject>
#include <QList>
#include <QListView>
#include <QStyledItemDelegate>

namespace crm {

//! What one card shows, read once from the activity.
struct LeadActivityCard
{
    QString typeText;
    QString typeIcon;
    QColor typeColour;
    //! "dd-MM-yyyy HH:mm" local; empty when "createdAt" is no date.
    QString time;
    //! Both statuses of a status change, else empty.
    QString oldStatus;
    QString newStatus;
    QColor oldColour;
    QColor newColour;
    QString resultText;
    QString resultIcon;
    QString detail;
};
LeadActivityCard leadActivityCard(const QJsonObject &activity);

class LeadActivityModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { CardRole = Qt::UserRole + 1 };
    explicit LeadActivityModel(QList<QJsonObject> activities, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    const LeadActivityCard &card(int row) const;

private:
    QList<QJsonObject> m_activities;
    // Cards are read when first painted.
    mutable QList<std::optional<LeadActivityCard>> m_cards;
};

class LeadActivityDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

//! The list of cards the dialog shows.
QListView *createLeadActivityList(QList<QJsonObject> activities, QWidget *parent = nullptr);

//! Opens the activity dialog ("activities") over `context`.
void openLeadActivitiesDialog(QWidget *context, QList<QJsonObject> activities);

} // namespace crm
