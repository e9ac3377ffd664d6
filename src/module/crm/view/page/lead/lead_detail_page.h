#pragma once

// The lead detail page: one lead with its contact data, status, next task, operation buttons,
// key facts and tabs (revenue, timeline, tasks, notes, communications, interactions,
// playbooks). Every operation changes the server, then reloads the whole lead; of overlapping
// loads only the latest is applied.

#include "core/async/latest_request.h"
#include "module/crm/api/lead/lead_api.h"
#include "module/crm/model/lead/lead_page_state.h"
#include "page/manager.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QVBoxLayout;

namespace widget {
class TextController;
}

namespace crm {

class LeadDetailPage final : public QWidget, public core::Manager
{
    Q_OBJECT
public:
    explicit LeadDetailPage(QString leadId, std::optional<QString> initialTab = {},
                            QWidget *parent = nullptr);
    ~LeadDetailPage() override;

    QString leadId() const { return m_leadId; }
    //! The data shown; none before the first successful load.
    const std::optional<LeadData> &data() const { return m_data; }
    QString selectedTab() const { return m_selectedTab; }
    void selectTab(const QString &key);
    QString timelineFilter() const { return m_timelineFilter; }
    void setTimelineFilter(const QString &filter);
    bool isLoading() const { return m_loading; }
    //! The entries of the timeline shown at once; more come with "daha_fazla_goster".
    static constexpr int kTimelinePage = 50;

    //! Starts a load; the reply is applied unless a later load was started meanwhile.
    void reload();
    //! Tests and benchmarks stage replies here: the seam gets the detail request to make (or
    //! not) and answers in its place.
    using LoadSeam = std::function<QCoro::Task<core::RestResult>(
        std::function<QCoro::Task<core::RestResult>()>)>;
    static void setLoadSeam(LoadSeam seam);
    //! Shows the progress indicator until the next reload is applied.
    void showBusy();

    // The operations of the left column, for its buttons and for tests.
    QCoro::Task<> showCommunicationDialog(std::optional<QString> taskId = {});
    QCoro::Task<> showInteractionDialog(std::optional<QString> taskId = {});
    QCoro::Task<> showNoteDialog();
    QCoro::Task<> createActionDialog();
    QCoro::Task<> editActionDialog(core::ServerRecord task);
    QCoro::Task<> showChangeStatusDialog();
    QCoro::Task<bool> changeStatusDialog(QString status);
    QCoro::Task<bool> kazanildiDialog();
    QCoro::Task<bool> kaybedildiDialog();
    QCoro::Task<> ownerChange();
    QCoro::Task<> showDeleteConfirmation();
    QCoro::Task<> completeAction(core::ServerRecord task);
    QCoro::Task<> cancelAction(core::ServerRecord task);

signals:
    //! A load's reply was applied (or, on the first load, its failure shown).
    void loadFinished();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static QCoro::Task<> runLoad(QPointer<LeadDetailPage> self);
    void rebuild();
    void showFirstLoadError(const core::RestResult &reply);
    void updateDirection();

    QWidget *buildInfoBar();
    QWidget *buildActionBar();
    QWidget *buildNextActionCard();
    QWidget *buildContent();
    QWidget *buildDetailSection();
    QWidget *buildTabBar();
    QWidget *buildTabContent();
    QWidget *buildTimeline();
    QWidget *buildTimelineEntry(const core::ServerRecord &activity, bool last);
    QWidget *buildClosedEntry();
    QWidget *buildTasksTab();
    QWidget *buildTaskCard(const core::ServerRecord &task);
    QWidget *buildActivityList(const QList<core::ServerRecord> &records, const QString &emptyKey,
                               bool notes);
    QWidget *buildActivityRow(const core::ServerRecord &activity, bool note);
    QWidget *buildPlaybookTab();
    void openWhatsapp();
    QCoro::Task<> afterDialog(QCoro::Task<QVariant> dialog);
    QCoro::Task<bool> statusDialog(QString status, int kind);

    QString m_leadId;
    std::optional<QString> m_initialTab;
    std::shared_ptr<LeadApi> m_leadApi;
    std::shared_ptr<LeadActionApi> m_actionApi;
    core::LatestRequest m_latest;
    std::optional<LeadData> m_data;
    QString m_selectedTab;
    QString m_timelineFilter = QStringLiteral("active");
    int m_timelineShown = kTimelinePage;
    bool m_loading = true;
    bool m_tabInitialized = false;
    widget::TextController *m_noteController;
    widget::TextController *m_statusNoteController;
    widget::TextController *m_activityNoteController;
    widget::TextController *m_playbookSearchController;
    QVBoxLayout *m_root;
    QWidget *m_body = nullptr;
    QBoxLayout *m_columns = nullptr;
};

//! Opens the lead detail page full screen; the dynamic function, the board and lead creation
//! come through here.
QCoro::Task<QVariant> openLeadDetail(core::Context context, QString leadId,
                                     std::optional<QString> title = {},
                                     std::optional<QString> initialTab = {});

} // namespace crm
