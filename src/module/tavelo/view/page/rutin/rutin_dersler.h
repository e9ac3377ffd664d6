#pragma once

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/tavelo/api/tavelo_api.h"
#include "module/tavelo/model/rutin_rules.h"
#include "page/manager.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QScrollArea;

namespace widget {
class BranchNotifier;
class SParseDropDown;
} // namespace widget

namespace tavelo {

class DayColumn;

//! A list reply made ready to show on a pool thread: the classes, the week split by day, the
//! members without a package counted, and the heights of each day's first cards.
struct PreparedWeek
{
    QList<QJsonObject> dersler;
    QList<QList<QJsonObject>> week;
    QList<QList<int>> heights;
    int packageless = 0;
};
//! Pure: runs on a pool thread.
PreparedWeek prepareWeek(const QJsonArray &results, bool compact, const QDateTime &now);
//! Every card's height of each day, `known` kept: the rest of a load, after its first frame.
QList<QList<int>> measureWeek(const QList<QList<QJsonObject>> &week, QList<QList<int>> known,
                              bool compact, const QDateTime &now);

//! The weekly routine classes ("rutin_dersler"): seven filterable day columns of class cards, the
//! members without a package, the enrolment of a member into several classes, the participants
//! dialog, creation, and the branch, trainer and room choices of the query. Loads that overlap
//! count only by the latest; every page or dialog opened here reloads the grid when it closes.
class RutinDerslerPage final : public QWidget, public core::Manager
{
    Q_OBJECT
public:
    //! The server calls the page makes; tests replace them to hold a reply back.
    struct Calls
    {
        std::function<QCoro::Task<core::RestResult>(std::optional<QString> branch,
                                                    std::optional<QString> coach,
                                                    std::optional<QString> room)>
            dersler;
        BranchListCall antrenorler;
        BranchListCall odalar;
    };
    //! Opens a page (the class view) or a dialog body (the creation) under a title key and
    //! completes when it closed; tests replace it.
    using Opener = std::function<QCoro::Task<QVariant>(QWidget *page, QWidget *context,
                                                       QString titleKey, bool dialog)>;

    explicit RutinDerslerPage(bool showBackButton = true,
                              widget::BranchNotifier *branches = nullptr, Calls calls = {},
                              Opener opener = {}, QWidget *parent = nullptr);
    ~RutinDerslerPage() override;

    //! The moment participants' start dates are compared with (now by default).
    void setClock(std::function<QDateTime()> clock);
    QDateTime now() const;

    // State, for the tests and the benchmark.
    bool isLoading() const { return m_loading; }
    bool isFilterDataLoading() const { return m_filterLoading; }
    const QList<QJsonObject> &rutinDersler() const { return m_dersler; }
    const QList<core::ServerRecord> &trainers() const { return m_trainers; }
    const QList<core::ServerRecord> &rooms() const { return m_rooms; }
    const QList<core::ServerRecord> &branches() const { return m_branchList; }
    std::optional<core::ServerRecord> selectedBranch() const { return m_branch; }
    std::optional<core::ServerRecord> selectedTrainer() const { return m_trainer; }
    std::optional<core::ServerRecord> selectedRoom() const { return m_room; }
    //! The day columns, Monday first.
    const QList<DayColumn *> &columns() const { return m_columns; }
    DayColumn *column(int dayNo) const;
    bool isCompact() const { return m_compact; }
    //! The classes of a weekday the grid shows (not removed, by start).
    QList<QJsonObject> getGunDersleri(int dayNo) const;
    //! The classes of a weekday a member can enrol into (also neither free nor paused).
    QList<QJsonObject> getAktifGunDersleri(int dayNo) const;
    //! The members without a package, as the header's chip counts them.
    QList<PaketsizKayit> paketsizler() const;
    //! The header's warning chip; hidden while nobody lacks a package.
    QWidget *packagelessChip() const { return m_chip; }
    TaveloApi &api() { return m_api; }

    // The header's controls.
    void pickBranch(std::optional<core::ServerRecord> branch);
    void pickTrainer(std::optional<core::ServerRecord> trainer);
    void pickRoom(std::optional<core::ServerRecord> room);
    //! Loads the classes for the current choices (also while another load runs: the latest
    //! counts); completes when this load has ended.
    QCoro::Task<> reloadPage();

    // What the header and the cards open; each completes after it closed and the grid reloaded.
    QCoro::Task<> openCreation();
    QCoro::Task<> openParticipants();
    QCoro::Task<> openEnrolment(core::ServerRecord member);
    QCoro::Task<> openClass(QString dersId);
    //! The package-less dialog; nothing waits for it.
    void openPackageless();

signals:
    //! A class load ended (applied, failed or dropped for a later one).
    void loaded();
    //! A trainer and room load ended.
    void filterDataLoaded();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<> runClassLoad();
    QCoro::Task<> runFilterLoad();
    void buildBar(bool showBackButton);
    void showClasses(const QDateTime &moment, const QList<QList<int>> &heights = {});
    void showChip();
    void showError(const QString &key, const QString &text);

    QPointer<widget::BranchNotifier> m_branches;
    Calls m_calls;
    Opener m_opener;
    TaveloApi m_api;
    std::function<QDateTime()> m_clock;
    core::LatestRequest m_loads;
    core::LatestRequest m_filterLoads;
    int m_running = 0;
    bool m_loading = false;
    bool m_filterLoading = false;
    bool m_compact = false;
    QList<core::ServerRecord> m_branchList;
    QList<core::ServerRecord> m_trainers;
    QList<core::ServerRecord> m_rooms;
    QList<QJsonObject> m_dersler;
    QList<QList<QJsonObject>> m_week;
    int m_packageless = 0;
    std::optional<core::ServerRecord> m_branch;
    std::optional<core::ServerRecord> m_trainer;
    std::optional<core::ServerRecord> m_room;

    QWidget *m_bar = nullptr;
    QWidget *m_chip = nullptr;
    QLabel *m_chipText = nullptr;
    widget::SParseDropDown *m_trainerDrop = nullptr;
    widget::SParseDropDown *m_roomDrop = nullptr;
    QProgressBar *m_progress = nullptr;
    QScrollArea *m_columnsArea = nullptr;
    QList<DayColumn *> m_columns;
};

//! The page behind "rutin_dersler"; `backButton` false on the main navigation.
QWidget *createRutinDerslerPage(bool backButton);

} // namespace tavelo
