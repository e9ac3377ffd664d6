#pragma once

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/tavelo/api/tavelo_api.h"
#include "module/tavelo/model/seans_rules.h"
#include "module/tavelo/view/widget/day_column.h"
#include "page/manager.h"
#include "widget/calendar/calendar_view.h"

#include <QDateTime>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QListView;
class QProgressBar;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace widget {
class BranchNotifier;
}

namespace tavelo {

class SessionCardDelegate;
class SessionListModel;

//! A calendar reply made ready to show on a pool thread: the records grouped by local day and
//! the heights of each day's first cards measured, so that the interface thread only puts them
//! on screen.
struct PreparedCalendar
{
    CalendarDays month;
    QHash<QDate, QList<int>> dayHeights;
};
//! Pure: runs on a pool thread, reading and measuring side by side on the same pool.
PreparedCalendar prepareCalendar(const QJsonArray &results);
//! Every card's height of each day, `known` kept: the rest of a load, after its first frame.
//! Once `dropped` is set, the slices not yet measured are left (the result is then incomplete).
QHash<QDate, QList<int>> measureCalendar(const QHash<QDate, QList<QJsonObject>> &byDay,
                                         QHash<QDate, QList<int>> known,
                                         std::shared_ptr<const std::atomic_bool> dropped = {});

//! The session calendar ("dersler"): the occurrences of one branch over a date range as day
//! columns of the calendar view or one list. Filters in the bar apply at the next load; loads that
//! overlap count only by the latest, so a slow earlier reply never replaces a later one (the same
//! for the trainer and room lists of a branch).
class DerslerPage final : public QWidget, public core::Manager
{
    Q_OBJECT
public:
    //! The server calls the page makes; tests replace them to hold a reply back.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>(DerslerQuery)> dersler;
        BranchListCall antrenorler;
        BranchListCall odalar;
    };
    //! Opens a page or dialog and completes with its result (the detail page, the creation
    //! dialog); tests replace it.
    using Opener =
        std::function<QCoro::Task<QVariant>(QWidget *page, QWidget *context, bool dialog)>;

    explicit DerslerPage(widget::BranchNotifier *branches = nullptr, Calls calls = {},
                         Opener opener = {}, QWidget *parent = nullptr);
    ~DerslerPage() override;

    //! The branch last picked on the page, for the next page while no app-wide branch is set.
    static std::optional<core::ServerRecord> &lastBranch();

    // State, for the tests and the benchmark.
    bool isLoading() const { return m_loading; }
    bool isFilterDataLoading() const { return m_filterLoading; }
    const QList<QJsonObject> &sessions() const { return m_sessions; }
    const QList<core::ServerRecord> &trainers() const { return m_trainers; }
    const QList<core::ServerRecord> &rooms() const { return m_rooms; }
    std::optional<core::ServerRecord> selectedBranch() const { return m_branch; }
    QList<QDate> days() const { return m_calendar->rangeDays(); }
    QList<DayColumn *> columns() const { return m_columns; }
    QListView *listView() const { return m_listView; }
    bool isListView() const { return m_listMode; }
    QString gosterim() const { return m_gosterim; }
    //! What the body shows: "prompt", "columns", "list", "empty".
    QString bodyState() const;
    QWidget *newSessionButton() const { return m_newButton; }

    // The bar's controls.
    void pickBranch(const core::ServerRecord &branch, bool fromPrompt);
    void pickTrainer(std::optional<core::ServerRecord> trainer) { m_trainer = std::move(trainer); }
    void pickRoom(std::optional<core::ServerRecord> room) { m_room = std::move(room); }
    void pickRange(QDateTime start, QDateTime end);
    void setGosterim(const QString &mode);
    void toggleViewMode();
    //! The bar's refresh: nothing while a load runs.
    void refresh();
    //! Starts a load of the pending range (also while another runs: the latest reply counts).
    void load();
    //! Opens "yeni_seans" and reloads when the dialog closes.
    void openNewSession();
    //! Opens an occurrence's detail page; refreshes when it hands a result back.
    void openSession(const QJsonObject &record);

signals:
    //! A session list load has been applied (or failed).
    void loaded();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> runLoad();
    QCoro::Task<> runFilterLoad();
    void startFilterLoad();
    void buildBar();
    void rebuildBody();
    bool compact() const;

    QPointer<widget::BranchNotifier> m_branches;
    Calls m_calls;
    Opener m_opener;
    TaveloApi m_api;
    core::LatestRequest m_loads;
    core::LatestRequest m_filterLoads;
    bool m_loading = true;
    bool m_filterLoading = true;
    QList<core::ServerRecord> m_branchList;
    QList<core::ServerRecord> m_trainers;
    QList<core::ServerRecord> m_rooms;
    QList<QJsonObject> m_sessions;
    QHash<QDate, QList<QJsonObject>> m_byDay;
    QHash<QDate, QList<int>> m_dayHeights;
    //! Set when the load whose cards are being measured after its first frame is replaced.
    std::shared_ptr<std::atomic_bool> m_measuring;
    std::optional<core::ServerRecord> m_branch;
    std::optional<core::ServerRecord> m_trainer;
    std::optional<core::ServerRecord> m_room;
    QDateTime m_pickedStart;
    QDateTime m_pickedEnd;
    QString m_gosterim = QStringLiteral("aktif");
    bool m_listMode = false;
    bool m_compact = false;

    QVBoxLayout *m_layout = nullptr;
    QWidget *m_bar = nullptr;
    QWidget *m_newButton = nullptr;
    QProgressBar *m_progress = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_prompt = nullptr;
    //! The range shown and its day columns.
    widget::CalendarView *m_calendar = nullptr;
    QListView *m_listView = nullptr;
    SessionListModel *m_listModel = nullptr;
    SessionCardDelegate *m_listDelegate = nullptr;
    QLabel *m_empty = nullptr;
    QList<DayColumn *> m_columns;
};

} // namespace tavelo
