#pragma once

// The call list of one call group (`AramaListesiPage`): counters, the member search that adds a
// target (for "aramaHedefGuncelle"), a search over the targets' names and the targets in a
// `QListView` painted by `AramaListesiDelegate`, filtered in place. Each target's row opens the
// member's profile from its name, its note dialog from the edit button and removes it from the
// delete button. Every change reloads the group; only the latest load is shown. A failed load
// shows the error with "tekrar_dene"; a refused change says the server's text, and a refused
// note is kept for the next try.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "module/crm/api/arama/arama_api.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;

namespace crm {

//! One target as the list shows it.
struct AramaHedef
{
    QString listItemId;
    QString customerId;
    QString customerName;
    QString lastMessage;
    //! The name in Turkish lower case, searched.
    QString searchName;
};

AramaHedef aramaHedefFrom(const QJsonObject &entry);
//! The targets of a reply's "items", one for each object among them, in their order.
QList<AramaHedef> aramaHedefler(const QJsonArray &items);

//! The group's targets and those the search text leaves, in the server's order.
class AramaListesiModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { ListItemIdRole = Qt::UserRole + 1, CustomerIdRole, LastMessageRole };

    using QAbstractListModel::QAbstractListModel;

    void setEntries(QList<AramaHedef> entries);
    //! Narrows the shown rows to the names holding `text` (case-blind, Turkish letters kept).
    void setSearch(const QString &text);
    int totalCount() const { return int(m_all.size()); }
    const AramaHedef &hedefAt(int row) const { return m_all.at(m_shown.at(row)); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    void refilter();

    QList<AramaHedef> m_all;
    QList<int> m_shown;
    QString m_search;
};

//! Paints a target's card: icon tile, name, last note, edit and delete buttons.
class AramaListesiDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum class Part { none, name, edit, remove };
    static constexpr int kRowHeight = 76;

    using QStyledItemDelegate::QStyledItemDelegate;

    //! Which part of the card at `rect` lies under `point` (mirrored for right-to-left).
    static Part partAt(const QRect &rect, const QPoint &point, Qt::LayoutDirection direction);
    static QRect partRect(const QRect &rect, Part part, Qt::LayoutDirection direction);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    void partClicked(int row, crm::AramaListesiDelegate::Part part);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};

class AramaListesiPage final : public QWidget
{
    Q_OBJECT
public:
    using Loader = std::function<QCoro::Task<core::RestResult>(QString groupId)>;

    explicit AramaListesiPage(QString groupId, QWidget *parent = nullptr);
    //! The page over `loader` in place of the server's list (benchmarks, tests).
    AramaListesiPage(QString groupId, Loader loader, QWidget *parent = nullptr);

    //! Replaces the load of the group's entries (tests and benchmarks).
    void setLoader(Loader loader) { m_loader = std::move(loader); }
    //! Loads the group afresh; an earlier load still on its way is dropped when it answers.
    QCoro::Task<> load();
    void search(const QString &text);

    //! A new target; true when the server took it (the list reloads either way).
    QCoro::Task<bool> addTarget(QString memberId);
    QCoro::Task<bool> removeTarget(QString listItemId);
    //! Writes a note on a target; a refused note stays in `noteDraft` for the next try.
    QCoro::Task<bool> writeNote(QString listItemId, QString note);
    //! The note dialog of a target: writes the note the user confirms.
    QCoro::Task<> openNoteDialog(QString listItemId);

    AramaListesiModel *model() const { return m_model; }
    QListView *listView() const { return m_list; }
    bool isLoading() const { return m_loading; }
    const std::optional<core::RestResult> &failure() const { return m_failure; }
    QString noteDraft() const { return m_noteDraft; }

private:
    //! Starts `load` without waiting for it.
    void startLoad(const char *what);
    void showState();
    void updateCounters();
    void onPart(int row, AramaListesiDelegate::Part part);
    QCoro::Task<bool> change(std::function<QCoro::Task<core::RestResult>()> call,
                             QString successKey);

    QString m_groupId;
    std::shared_ptr<AramaListesiApi> m_api = std::make_shared<AramaListesiApi>();
    Loader m_loader;
    core::LatestRequest m_loads;
    bool m_loading = false;
    bool m_loadedOnce = false;
    std::optional<core::RestResult> m_failure;
    QString m_noteDraft;

    AramaListesiModel *m_model = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_errorHolder = nullptr;
    QWidget *m_busy = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_filtered = nullptr;
    QLineEdit *m_search = nullptr;
    QListView *m_list = nullptr;
    QWidget *m_empty = nullptr;
};

} // namespace crm
