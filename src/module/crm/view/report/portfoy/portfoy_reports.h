#pragma once

// The portfolio reports on the report framework: the representatives' portfolios
// (`PortfoyPage`), the members nobody holds (`TemsilcisizUyeler`) and one representative's
// customers (`SatisTemsilcilerindenMusterilerRapor`). Badges, names and row actions are cell
// views the table paints; presses open the profiles, the lead or the lead creation.

#include "core/async/latest_request.h"
#include "core/model/server_record.h"
#include "module/crm/api/crm_api.h"
#include "module/crm/api/portfoy/portfoy_api.h"
#include "module/crm/api/portfoy/satis_temsilcileri_provider.h"
#include "page/manager.h"
#include "report/page/core_report_page.h"

#include <QJsonObject>
#include <QWidget>
#include <memory>
#include <optional>

namespace widget {
class BranchNotifier;
}

namespace crm {

//! The cells both portfolio reports share, by the portfolio's column: member, phone, lead
//! state, lead category, package, expiry, remaining days, branch, segment, actions.
namespace portfoycells {
report::CellView representative(const QJsonObject &row);
report::CellView member(const QJsonObject &row);
report::CellView leadState(const QJsonObject &row);
report::CellView segment(const QJsonObject &row);
report::CellView action(const QJsonObject &row);
report::CellView plain(const QJsonObject &row, const char *key, bool medium = false);
report::CellView expiry(const QJsonObject &row);
//! The portfolio's eleven cells of a row.
QList<report::CellView> portfolioRow(const QJsonObject &row);
} // namespace portfoycells

//! What a press on a portfolio row opens: a profile, the lead, or the lead creation (after
//! which the report runs again).
class PortfoyRowActions
{
protected:
    void openProfile(QWidget *context, const QJsonObject &row, const char *idKey,
                     const char *nameKey);
    void openLeadOrCreate(QWidget *context, const QJsonObject &row, report::Report &report);
};

class PortfoyPage final : public QWidget,
                          public report::Report,
                          public core::Manager,
                          PortfoyRowActions
{
    Q_OBJECT
public:
    explicit PortfoyPage(widget::BranchNotifier *branches = nullptr, QWidget *parent = nullptr);

    //! The filters' state, as the next query sends it.
    void chooseSegment(std::optional<QString> segment);
    void chooseDays(std::optional<QString> days);
    void chooseRepresentative(std::optional<core::ServerRecord> representative);
    const QList<core::ServerRecord> &representatives() const { return m_representatives; }
    PortfoyApi::Query query(int limit, int skip, std::optional<QString> branch) const;
    void press(const QJsonObject &row, int column);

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
    bool hasCompactQuery() const override { return true; }
    QCoro::Task<report::CompactReply> sOnCompactQuery(report::ReportModelPtr model) override;

private:
    QCoro::Task<> loadRepresentatives(std::optional<QString> branchId, bool clearChoice);

    report::ReportModelPtr m_model;
    std::shared_ptr<PortfoyApi> m_api = std::make_shared<PortfoyApi>();
    std::shared_ptr<CrmTemsilciApi> m_representativeApi = std::make_shared<CrmTemsilciApi>();
    core::LatestRequest m_representativeLoads;
    QList<core::ServerRecord> m_representatives;
    std::optional<core::ServerRecord> m_representative;
    std::optional<QString> m_segment;
    std::optional<QString> m_days;
};

class TemsilcisizUyeler final : public QWidget,
                                public report::Report,
                                public core::Manager,
                                PortfoyRowActions
{
    Q_OBJECT
public:
    explicit TemsilcisizUyeler(widget::BranchNotifier *branches = nullptr,
                               QWidget *parent = nullptr);
    void press(const QJsonObject &row, int column);

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;

protected:
    report::ReportModelPtr model() override { return m_model; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    report::ReportModelPtr m_model;
    std::shared_ptr<PortfoyApi> m_api = std::make_shared<PortfoyApi>();
};

//! The report of one representative's customers. The rows and their export name the
//! representative they were listed for, not whoever the filter holds since.
class SatisTemsilcilerindenMusterilerContent final : public QWidget,
                                                     public report::Report,
                                                     public core::Manager
{
    Q_OBJECT
public:
    explicit SatisTemsilcilerindenMusterilerContent(widget::BranchNotifier *branches = nullptr,
                                                    QWidget *parent = nullptr);
    void chooseRepresentative(std::optional<core::ServerRecord> representative);
    const QList<core::ServerRecord> &representatives() const { return m_representatives; }
    //! The name the rows show: of the representative the shown rows were listed for.
    QString listedName() const;
    void press(const QJsonObject &row, int column);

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
    std::shared_ptr<SatisTemsilcileriProvider> m_provider =
        std::make_shared<SatisTemsilcileriProvider>();
    QList<core::ServerRecord> m_representatives;
    std::optional<core::ServerRecord> m_chosen;
    std::optional<core::ServerRecord> m_listedFor;
};

//! The named page "satis_temsilcilerinden_musteriler": the report as the page's only content.
QWidget *createSatisTemsilcilerindenMusterilerRapor(widget::BranchNotifier *branches = nullptr);

} // namespace crm
