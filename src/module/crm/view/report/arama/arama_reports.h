#pragma once

// The call reports: the positive, negative and all calls (`AramaRaporu`, one page per
// `AramaReport`), each outcome coloured by its own table, and the call-list report
// (`AramaListesiRapor`): one call group's targets with their last call and note, the group
// chosen in a searchable filter. Times show in local time on screen as in print.

#include "module/crm/api/arama/arama_api.h"
#include "module/crm/model/takip/takip_rules.h"
#include "page/manager.h"
#include "report/page/core_report_page.h"
#include "widget/dropdown/drop_down_model.h"

#include <QJsonObject>
#include <QWidget>
#include <memory>
#include <optional>

namespace widget {
class BranchNotifier;
}

namespace crm {

class AramaRaporu final : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    explicit AramaRaporu(AramaReport kind, widget::BranchNotifier *branches = nullptr,
                         QWidget *parent = nullptr);

    AramaReport kind() const { return m_kind; }
    //! Profiles of the customer and the caller; the details dialog of a call with details.
    void press(const QJsonObject &row, int column);
    //! The details dialog of one call: the answer and the note, each in its box.
    QCoro::Task<> openDetails(QJsonObject row);
    report::ReportModelPtr reportModel() const { return m_model; }

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;

protected:
    report::ReportModelPtr model() override { return m_model; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    AramaReport m_kind;
    report::ReportModelPtr m_model;
    std::shared_ptr<AramaApi> m_api = std::make_shared<AramaApi>();
};

class AramaListesiRapor final : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    explicit AramaListesiRapor(widget::BranchNotifier *branches = nullptr,
                               QWidget *parent = nullptr);

    //! The groups whose name holds `text`, both Turkish-folded and trimmed ("inci" finds
    //! "İnci"), in their order.
    static QList<widget::SDropModel> searchGroups(const QList<QJsonObject> &groups,
                                                  const QString &text);
    //! The group the next query asks for: the chosen one, else the first loaded; empty for none.
    QString queryGroup() const;
    void selectGroup(const QString &groupId) { m_selectedGroup = groupId; }
    const QList<QJsonObject> &groups() const { return m_groups; }
    void press(const QJsonObject &row, int column);
    report::ReportModelPtr reportModel() const { return m_model; }

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;

protected:
    report::ReportModelPtr model() override { return m_model; }
    QStringList sAuthorities() override;
    QCoro::Task<> sOnStart(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    report::ReportModelPtr m_model;
    std::shared_ptr<AramaListesiApi> m_api = std::make_shared<AramaListesiApi>();
    std::shared_ptr<AramaGruplariApi> m_groupsApi = std::make_shared<AramaGruplariApi>();
    QList<QJsonObject> m_groups;
    std::optional<QString> m_selectedGroup;
};

} // namespace crm
