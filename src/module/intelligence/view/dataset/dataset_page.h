#pragma once

// The saved datasets: one row per dataset with its name and buttons to run it as a report, to
// open it in the builder and to delete it, and a button for a new dataset. A column report
// over "intelligence/dataset/list"; each row's document is read in the order its text wrote it,
// so the report's columns follow its stored widths.

#include "module/intelligence/public/dataset/dataset_api.h"
#include "module/intelligence/public/dataset/dataset_document.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace intelligence {

namespace dataset {
class DatasetBuilderReportView;
}

class DatasetPage final : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    explicit DatasetPage(QWidget *parent = nullptr);

    //! Opens the row's document as a report page; a row whose stored widths cannot be read
    //! opens nothing and says so. The report opened last, for tests.
    void run(const QJsonObject &row);
    QPointer<dataset::DatasetBuilderReportView> lastReport() const { return m_lastReport; }
    //! Opens the builder on the row's record, then lists again.
    QCoro::Task<> edit(QJsonObject row);
    //! Asks, deletes behind the loader dialog when confirmed, and lists again either way.
    QCoro::Task<> remove(QString objectId);
    //! Opens the builder on a new dataset, then lists again.
    QCoro::Task<> create();

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return false; }
    //! None: managers and administrators only.
    QStringList sAuthorities() override { return {}; }
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;

private:
    QCoro::Task<> openReport(QWidget *view, core::PageOptions options);

    dataset::DatasetApi m_api;
    report::ReportModelPtr m_model;
    //! Each listed dataset's document order, by its objectId.
    QHash<QString, dataset::DocumentOrder> m_orders;
    QPointer<dataset::DatasetBuilderReportView> m_lastReport;
};

} // namespace intelligence
