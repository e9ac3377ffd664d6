#pragma once

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "module/tavelo/api/tavelo_api.h"
#include "module/tavelo/model/saat_rules.h"
#include "module/tavelo/view/widget/day_column.h"
#include "page/manager.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

namespace widget {
class BranchNotifier;
class SDropDown;
} // namespace widget

namespace tavelo {

class HourDayColumn;
class TrainerChip;

//! The summary of a bulk run as it was shown.
struct RunSummary
{
    QString text;
    OzetTonu tone = OzetTonu::success;
};

//! The trainers' weekly hours ("antrenor_saatleri"): the trainers of a branch as chips, the
//! chosen trainer's hours in seven day columns, single changes through dialogs that stay open
//! until the server answered, and the bulk runs (slots over many days, a selection moved,
//! lengthened or deleted, a day copied), each sending one request at a time for the trainer
//! chosen when it started and ending with one summary.
class AntrenorSaatleriPage final : public QWidget, public core::Manager
{
    Q_OBJECT
public:
    //! The trainer list call; tests replace it to hold a reply back.
    using TrainerCall = std::function<QCoro::Task<core::RestResult>(std::optional<QString>)>;

    explicit AntrenorSaatleriPage(widget::BranchNotifier *branches = nullptr,
                                  TrainerCall trainers = {}, QWidget *parent = nullptr);
    ~AntrenorSaatleriPage() override;

    bool isLoading() const { return m_busy > 0; }
    const QList<QJsonObject> &trainers() const { return m_antrenorler; }
    std::optional<QString> selectedCoachId() const { return m_selectedCoachId; }
    std::optional<QString> selectedBranchId() const { return m_selectedBranchId; }
    //! The chosen trainer's hours as last loaded (none loaded: empty).
    QList<QJsonObject> currentHours() const;
    bool selectionMode() const { return m_selectionMode; }
    const QStringList &selectedIds() const { return m_selectedSaatIds; }
    bool canEdit() const;
    HourDayColumn *dayColumn(int dayNo) const;
    //! The hours whose day cannot be read, after Sunday; hidden while there are none.
    HourDayColumn *unreadableColumn() const { return m_unreadable; }
    QWidget *statsRow() const { return m_stats; }
    QLabel *totalPill() const { return m_totalPill; }
    QLabel *selectionLabel() const { return m_selectionLabel; }
    //! The last bulk run's summary; none before one ended.
    const std::optional<RunSummary> &lastSummary() const { return m_lastSummary; }

    // What the controls do, also for the tests.
    void chooseBranch(std::optional<QString> branchId);
    void chooseTrainer(const QString &coachId);
    void setSelectionMode(bool on);
    void toggleHour(const QString &id);
    void toggleDay(int dayNo);
    void clearSelection();
    QCoro::Task<> refresh();

    // The dialogs; each completes when it closed (and its request, if any, ended).
    QCoro::Task<> showAddDialog(int dayNo = 1);
    QCoro::Task<> showEditDialog(QJsonObject hour);
    QCoro::Task<> showDeleteDialog(QJsonObject hour);
    QCoro::Task<> showBulkAddDialog();
    QCoro::Task<> showBulkEditDialog();
    QCoro::Task<> showBulkDeleteDialog();
    QCoro::Task<> showCopyDayDialog();

    // The runs, as the dialogs start them; the trainer is the one chosen now.
    QCoro::Task<> bulkAdd(QList<int> days, int length, QList<Saat> starts);
    QCoro::Task<> bulkEdit(std::optional<int> targetDay, int shift, int extension);
    QCoro::Task<> bulkDelete();
    QCoro::Task<> copyDay(bool clear, int sourceDay, QList<int> targetDays);

    //! Shows a toast over the page (and over a dialog open on it).
    void toast(const QString &text, OzetTonu tone);

signals:
    //! A trainer or hour load ended.
    void loadEnded();
    //! A bulk run ended and showed its summary.
    void runEnded();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend struct HoursRun;

    QCoro::Task<> loadTrainers();
    QCoro::Task<> loadHours(QString coachId);
    static QCoro::Task<> trainersLoad(QPointer<AntrenorSaatleriPage> self, TrainerCall call,
                                      std::optional<QString> branch, quint64 generation);
    static QCoro::Task<> hoursLoad(QPointer<AntrenorSaatleriPage> self,
                                   std::shared_ptr<TaveloApi> api, QString coachId,
                                   quint64 branchGeneration);
    void beginBusy();
    void endBusy();

    void buildHeader();
    void buildStats();
    void buildSelectionBar();
    void rebuildChips();
    void showAll();
    void showHeader();
    void showStats();
    void showColumns();
    void showSelection();
    void showFailure(const core::RestResult &failure, const QString &key,
                     std::function<void()> retry);
    void placeColumns();
    void showSummary(RunSummary summary);

    TrainerCall m_trainerCall;
    std::shared_ptr<TaveloApi> m_api;
    QPointer<widget::BranchNotifier> m_branches;
    bool m_started = false;

    int m_busy = 0;
    bool m_headerExpanded = true;
    bool m_selectionMode = false;
    std::optional<QString> m_selectedBranchId;
    std::optional<QString> m_selectedCoachId;
    QList<QJsonObject> m_antrenorler;
    QHash<QString, QList<QJsonObject>> m_saatlerByCoach;
    QStringList m_selectedSaatIds;
    QList<core::ServerRecord> m_subeler;
    //! The trainer list of the latest branch choice wins.
    core::LatestRequest m_trainerLoads;
    //! Hour loads started before a branch change are dropped.
    core::LatestRequest m_branchGeneration;
    std::optional<core::RestResult> m_trainerFailure;
    QHash<QString, core::RestResult> m_hourFailures;
    std::optional<RunSummary> m_lastSummary;

    QProgressBar *m_progress = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_loader = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_header = nullptr;
    QWidget *m_miniHeader = nullptr;
    QHBoxLayout *m_miniRow = nullptr;
    QList<QWidget *> m_miniParts;
    widget::SDropDown *m_branchDrop = nullptr;
    QScrollArea *m_chipArea = nullptr;
    QHBoxLayout *m_chipRow = nullptr;
    QList<TrainerChip *> m_chips;
    QWidget *m_stats = nullptr;
    QLabel *m_totalPill = nullptr;
    QLabel *m_trainerPill = nullptr;
    QWidget *m_actions = nullptr;
    QToolButton *m_selectToggle = nullptr;
    QWidget *m_selectionBar = nullptr;
    QLabel *m_selectionLabel = nullptr;
    QToolButton *m_clearSelection = nullptr;
    QStackedWidget *m_bodyStack = nullptr;
    QWidget *m_emptyState = nullptr;
    QWidget *m_failureHolder = nullptr;
    QVBoxLayout *m_failureLayout = nullptr;
    QPointer<QWidget> m_failureView;
    int m_failureSerial = 0;
    QScrollArea *m_columnsArea = nullptr;
    QWidget *m_columnsRow = nullptr;
    QList<HourDayColumn *> m_columns;
    HourDayColumn *m_unreadable = nullptr;
};

//! One day of the week on the module's day column: its name and count, the hour cards (widgets,
//! with their own buttons), "Saat Ekle" at the foot.
class HourDayColumn final : public DayColumn
{
    Q_OBJECT
public:
    HourDayColumn(const HaftaGunu &day, QWidget *parent = nullptr);

    int dayNo() const { return m_day; }
    //! The day's hours (earliest first) drawn anew.
    void setHours(QList<QJsonObject> hours, bool selectionMode, bool canEdit,
                  const QStringList &selected);
    //! Marks the cards and the day's box in place.
    void showSelection(const QStringList &selected);
    const QList<QJsonObject> &hours() const;
    QList<QWidget *> cards() const { return m_cards; }
    QLabel *countPill() const;

    std::function<void(const QString &id)> onToggle;
    std::function<void()> onToggleDay;
    std::function<void(const QJsonObject &)> onEdit;
    std::function<void(const QJsonObject &)> onDelete;
    std::function<void()> onAdd;

private:
    int m_day;
    QToolButton *m_check = nullptr;
    QList<QWidget *> m_cards;
    QWidget *m_footer = nullptr;
    bool m_selectionMode = false;
};

//! The page behind the named route "antrenor_saatleri".
QWidget *createAntrenorSaatleriPage();

} // namespace tavelo
