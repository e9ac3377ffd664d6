#pragma once

// `LeadKanbanBoard`: the club's leads as a board of columns, one per status the server lists,
// under a bar of filters (branch, source, category, representative) and a refresh. Each column
// is a list view over `LeadColumnModel` painted by `LeadCardDelegate`, so a board of many
// thousands of leads builds no widget per card. A card opens the lead; the board reloads when
// the lead page closes.

#include "core/model/server_record.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QJsonArray>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class QListView;
class QVBoxLayout;

namespace crm {

class BoardColumnHead;
class LeadPanoNotifier;
struct BoardGroups;

//! One column's cards (`LeadPanoItemModel` is the record itself): places in the board's reply,
//! each lead read from it when a card is painted or opened.
class LeadColumnModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { LeadRole = Qt::UserRole + 1 };
    explicit LeadColumnModel(QObject *parent = nullptr);
    void setLeads(QJsonArray items, QList<qsizetype> rows);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    core::ServerRecord lead(int row) const;

private:
    QJsonArray m_items;
    QList<qsizetype> m_rows;
};

//! Paints one lead card, every card of one height: avatar initials, name and date, priority, owner
//! or the unassigned warning, category, description, the next task (with an owner only) and source
//! and branch.
class LeadCardDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit LeadCardDelegate(QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    //! The clock of the due words; the system clock unless a test sets one.
    static void setClock(std::function<QDateTime()> clock);
};

class LeadKanbanBoard final : public QWidget
{
    Q_OBJECT
public:
    //! The user's branches from the window's branch state.
    explicit LeadKanbanBoard(QWidget *parent = nullptr);
    LeadKanbanBoard(QList<core::ServerRecord> branches,
                    std::optional<core::ServerRecord> currentBranch, QWidget *parent = nullptr);
    ~LeadKanbanBoard() override;

    LeadPanoNotifier &notifier() const { return *m_notifier; }
    //! The list view of a status column; null when the board has no such column.
    QListView *column(const QString &status) const;
    QStringList columnKeys() const;
    //! Opens the lead of a card as a tap does, then reloads.
    void openLead(const QString &leadId);
    static constexpr int kColumnWidth = 340;
    //! How a card opens its lead (tests stand in for the lead page); completes when it closes.
    using LeadOpener = std::function<QCoro::Task<QVariant>(QWidget *context, QString leadId)>;
    static void setLeadOpener(LeadOpener opener);

signals:
    //! The board shows the reply of a finished load.
    void boardShown();

private:
    void setUp(QList<core::ServerRecord> branches, std::optional<core::ServerRecord> current);
    void rebuildFilters();
    void rebuildBoard();
    //! What the columns built for `groups` look like; the same shape is updated in place.
    QStringList boardShape(const BoardGroups &groups) const;
    //! Gives the column of `status` its leads and count from `groups`.
    void showColumn(const BoardGroups &groups, const QString &status);
    //! Shows column `index` of `m_fillOrder` from `m_filling`, then the next one in the next
    //! turn of the event loop, unless the board was rebuilt meanwhile (`round`); the board is
    //! shown after the last.
    void fillColumn(quint64 round, int index);
    void updateState();

    LeadPanoNotifier *m_notifier;
    QVBoxLayout *m_root = nullptr;
    QWidget *m_bar = nullptr;
    QWidget *m_progress = nullptr;
    QWidget *m_error = nullptr;
    QWidget *m_boardHost = nullptr;
    QHBoxLayout *m_columns = nullptr;
    QHash<QString, QListView *> m_views;
    QHash<QString, LeadColumnModel *> m_models;
    //! Each column's head, which shows its count.
    QHash<QString, BoardColumnHead *> m_counts;
    std::optional<QStringList> m_shape;
    //! Whether the columns show a long board's first look (its counts still open).
    bool m_firstLookShown = false;
    //! Counts the board's rebuilds; a column fill of an earlier one stops.
    quint64 m_round = 0;
    //! The columns being filled one by one, and the groups they are filled from.
    QStringList m_fillOrder;
    std::shared_ptr<const BoardGroups> m_filling;
    QStringList m_filterState;
    LeadCardDelegate *m_delegate = nullptr;
};

QWidget *createLeadKanbanBoard();

} // namespace crm
