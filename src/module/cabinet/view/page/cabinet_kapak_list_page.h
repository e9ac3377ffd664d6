#pragma once

// The door board of one panel: a tile per door in a responsive grid, painted by a delegate over
// `KapakListModel` (no widget per door), following the pushed door states under a fresh
// listener id that the board removes when it goes. Tapping a tile opens the door's dialog with
// the commands its state and the user's rights allow.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/websocket/websocket_notifier.h"
#include "module/cabinet/model/door_rules.h"

#include <QCoroTask>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QListView;
class QStackedWidget;
class QProgressBar;

namespace cabinet {

class KapakListModel;

//! What the board asks of the server and of the live channel; `boardCalls()` is the real set.
struct BoardCalls
{
    std::function<QCoro::Task<core::RestResult>(QString panelId)> load;
    std::function<QCoro::Task<core::RestResult>(QString kapakId)> open;
    std::function<QCoro::Task<core::RestResult>(QString kapakId)> empty;
    std::function<QCoro::Task<core::RestResult>(QString kapakId, QString customerId)> assign;
    std::function<QCoro::Task<core::RestResult>(QString kilitId)> endRental;
    std::function<void(const QString &id, core::WebSocketNotifier::Callback)> subscribe;
    std::function<void(const QString &id)> unsubscribe;
};
BoardCalls boardCalls();

//! Paints one door tile: its state's colour, the primary-coloured border and four lines.
class KapakDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    //! The tile's background for a state; invalid (none) for a free door.
    static QColor background(TileState state);
};

class CabinetKapakListPage final : public QWidget
{
    Q_OBJECT
public:
    explicit CabinetKapakListPage(QString panelId, QWidget *parent = nullptr);
    CabinetKapakListPage(QString panelId, BoardCalls calls, QWidget *parent = nullptr);
    ~CabinetKapakListPage() override;

    KapakListModel *model() const { return m_model; }
    QListView *view() const { return m_view; }
    const QString &subscriptionId() const { return m_subscriptionId; }
    bool isLoading() const { return m_loading; }
    //! The failure shown in place of the tiles with "tekrar_dene"; null while there is none.
    QWidget *errorPanel() const { return m_error; }
    //! Finished loads (successful or not), for the tests.
    int finishedLoads() const { return m_finishedLoads; }

    //! Loads the doors again (latest request wins); pushes that arrive meanwhile are kept.
    void reload();
    //! Runs a door command as the dialog does, without the dialog: the toast, then a reload
    //! for empty, assign and end-rental (never for open). Completes with the call's success.
    QCoro::Task<bool> runCommand(DoorAction action, QJsonObject door,
                                 std::optional<core::ServerRecord> member = {});
    //! Opens the dialog of the door in `row`.
    void openDoorDialog(int row);

    //! The current local time the tiles are painted against (tests pin it).
    void setClock(std::function<QDateTime()> clock);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static QCoro::Task<> loadDoors(QPointer<CabinetKapakListPage> self);
    static QCoro::Task<> rentDoor(QPointer<CabinetKapakListPage> self, QJsonObject door,
                                  core::ServerRecord member);
    static QCoro::Task<> endRentalAsked(QPointer<CabinetKapakListPage> self, QJsonObject door,
                                        QPointer<QWidget> dialogBody);
    void showRentalInfo(const Kapak &door);
    void relayout();
    void onPush(const QJsonValue &payload);
    QWidget *dialogBody(int row, QWidget *context, std::function<void()> close,
                        std::shared_ptr<bool> busy);

    QString m_panelId;
    BoardCalls m_calls;
    QString m_subscriptionId;
    KapakListModel *m_model = nullptr;
    QStackedWidget *m_stack = nullptr;
    QProgressBar *m_progress = nullptr;
    QListView *m_view = nullptr;
    QWidget *m_error = nullptr;
    QWidget *m_errorHost = nullptr;
    bool m_loading = true;
    bool m_subscribed = false;
    int m_finishedLoads = 0;
    core::LatestRequest m_loads;
};

} // namespace cabinet
