#pragma once

// A query document run on the server as a paged report: one column per width-table entry, in
// the table's order, and the columns the reply lists beside them. Opened by both builders'
// runs (in a dialog) and by the saved datasets page (as a page, with the back button).

#include "module/intelligence/public/dataset/dataset_api.h"
#include "module/intelligence/public/dataset/dataset_widths.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"

#include <QJsonObject>
#include <QWidget>

namespace intelligence::dataset {

//! The report's columns: one per entry, named and headed by its key, of its width. When no column
//! is flexible the first becomes flexible, its former width its least (200 when it had none).
QList<report::AutoReportColumn> reportColumns(const WidthTable &widths);

class DatasetBuilderReportView final : public QWidget, public report::AutoReport
{
    Q_OBJECT
public:
    //! `leadingButton`: opened as a page of its own (the intelligence flavour only).
    DatasetBuilderReportView(QJsonObject queryJson, WidthTable columnSizes,
                             const DatasetFlavour &flavour, bool leadingButton = false,
                             QWidget *parent = nullptr);

    const QJsonObject &queryJson() const { return m_queryJson; }
    report::ReportModelPtr reportModel() const { return m_model; }

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override { return reportColumns(m_columnSizes); }
    bool sIncludeServerColumns() const override { return true; }
    //! None: managers and administrators only.
    QStringList sAuthorities() override { return {}; }
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    const QJsonObject m_queryJson;
    const WidthTable m_columnSizes;
    DatasetRequests m_api;
    report::ReportModelPtr m_model;
};

} // namespace intelligence::dataset
