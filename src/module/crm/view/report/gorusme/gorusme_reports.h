#pragma once

// The meeting-note and reminder reports, row builders on the report framework:
// - `TumGorusmeKayitlari`: every meeting note of the chosen branches and dates (today at first);
//   a member's name opens the profile, a note opens whole in "mesaj_detay".
// - `HatirlatmalarRapor`: the branches' reminders of the chosen days, paged, each kind a chip
//   (`hatirlatmaTypeKeys`), start and end as the local date over the local time.
// - `CrmHatirlatmalarRapor`: every reminder of the chosen branches, unpaged; its query takes no
//   dates, so the report offers none.

#include "module/crm/api/gorusme/gorusme_api.h"
#include "module/crm/api/takip/takip_api.h"
#include "module/crm/notifier/gorusme/gorusme_notifiers.h"
#include "page/manager.h"
#include "report/page/core_report_page.h"

#include <QWidget>
#include <memory>

namespace widget {
class BranchNotifier;
}

namespace crm {

class GorusmeReportBase : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    report::ReportModelPtr reportModel() const { return m_model; }
    virtual void press(const QJsonObject &row, int column) = 0;

protected:
    GorusmeReportBase(const char *objectName, QWidget *parent);
    //! Puts the report into this widget and routes cell presses to `press`.
    void mountOn(widget::BranchNotifier *branches);
    report::ReportModelPtr model() override { return m_model; }

    report::ReportModelPtr m_model;
};

class TumGorusmeKayitlari final : public GorusmeReportBase
{
    Q_OBJECT
public:
    explicit TumGorusmeKayitlari(widget::BranchNotifier *branches = nullptr,
                                 QWidget *parent = nullptr);
    void press(const QJsonObject &row, int column) override;

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;

protected:
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    std::shared_ptr<GorusmeKayitlariNotifier> m_notifier =
        std::make_shared<GorusmeKayitlariNotifier>();
};

class HatirlatmalarRapor final : public GorusmeReportBase
{
    Q_OBJECT
public:
    explicit HatirlatmalarRapor(widget::BranchNotifier *branches = nullptr,
                                QWidget *parent = nullptr);
    void press(const QJsonObject &row, int column) override;

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;

protected:
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    std::shared_ptr<TakipSistemiApi> m_api = std::make_shared<TakipSistemiApi>();
};

class CrmHatirlatmalarRapor final : public GorusmeReportBase
{
    Q_OBJECT
public:
    explicit CrmHatirlatmalarRapor(widget::BranchNotifier *branches = nullptr,
                                   QWidget *parent = nullptr);
    void press(const QJsonObject &row, int column) override;

    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;

protected:
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    std::shared_ptr<CrmHatirlatmalarNotifier> m_notifier =
        std::make_shared<CrmHatirlatmalarNotifier>();
};

} // namespace crm
