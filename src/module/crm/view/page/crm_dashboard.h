#pragma once

// `CrmHomePageContent`: the CRM dashboard under the home page's menu. One server reply per load
// (branch selector: first show, branch change, refresh) gives the day's tasks, the leads at the
// club, the long-running leads, the revenue and this month's leads by status; the category bar
// chooses the list shown, the representative drop-down the owner of the next load. Only the
// representatives and the choices outlive a load.

#include "core/model/server_record.h"
#include "module/crm/api/crm_api.h"
#include "module/crm/model/crm_home_rules.h"
#include "page/page_mixin.h"

#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace crm {

class CrmHomePageContent final : public QWidget, public core::SubPageMixin
{
    Q_OBJECT
public:
    explicit CrmHomePageContent(core::BranchSelectorKey key, QWidget *parent = nullptr);
    ~CrmHomePageContent() override;

    core::BranchSelectorKey branchSelectorKey() const override { return m_key; }
    QCoro::Task<core::RestResult> query(std::optional<core::ServerRecord> branch) override;
    QWidget *getBody(core::Context context, QJsonObject result) override;

    QString category() const { return m_category; }
    void setCategory(const QString &category);
    const std::optional<core::ServerRecord> &selectedRepresentative() const { return m_selected; }
    void selectRepresentative(std::optional<core::ServerRecord> representative);
    const QList<core::ServerRecord> &representatives() const { return m_representatives; }
    //! The clock of the day split and the due texts; the system clock unless a test sets one.
    static void setClock(std::function<QDateTime()> clock);

private:
    static QCoro::Task<core::RestResult> runQuery(QPointer<CrmHomePageContent> self,
                                                  std::shared_ptr<CrmApi> api,
                                                  std::optional<QString> branch,
                                                  std::optional<QString> owner);
    void fillBody();
    QWidget *buildHeader();
    QWidget *buildRevenue();
    QWidget *buildSummaries();
    QWidget *buildCharts();
    QWidget *buildCategories();
    QWidget *buildTaskCard(const core::ServerRecord &task, const QColor &color);
    QWidget *buildFacilityCard(const core::ServerRecord &row);
    QWidget *buildDelayedCard(const QJsonObject &row);
    void openLead(const QString &leadId);

    core::BranchSelectorKey m_key;
    std::shared_ptr<CrmApi> m_api;
    QList<core::ServerRecord> m_representatives;
    std::optional<core::ServerRecord> m_selected;
    QString m_category = QStringLiteral("overdue");
    DashboardReply m_reply;
    QPointer<QWidget> m_body;
    QPointer<QVBoxLayout> m_bodyLayout;
    QWidget *m_selector = nullptr;
};

} // namespace crm
