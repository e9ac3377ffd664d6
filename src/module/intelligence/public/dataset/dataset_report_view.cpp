#include "module/intelligence/public/dataset/dataset_report_view.h"

#include "module/branch/public/branch_state.h"

#include <QLoggingCategory>

namespace intelligence::dataset {

Q_LOGGING_CATEGORY(lcDatasetReport, "stravon.intelligence.dataset")

QList<report::AutoReportColumn> reportColumns(const WidthTable &widths)
{
    QList<report::AutoReportColumn> columns;
    bool anyFlexible = false;
    for (const WidthTable::Entry &entry : widths.entries()) {
        report::AutoReportColumn column = report::AutoReportColumn::named(entry.first);
        // The key is the name the user gave the column; "h_" + key names no catalogue entry.
        column.title = entry.first;
        column.width = entry.second;
        anyFlexible = anyFlexible || entry.second.width == 0;
        columns.append(column);
    }
    if (columns.isEmpty() || anyFlexible)
        return columns;
    // A table of fixed columns only leaves no column to take the room that is left.
    report::AutoReportColumn &first = columns.first();
    first.width = report::TableSize(0, first.width ? first.width->width : 200.0);
    qCDebug(lcDatasetReport).noquote()
        << QStringLiteral("⚠️ Hiç esnek alan yok, ilk kolon esnek yapıldı: ") + first.name;
    return columns;
}

DatasetBuilderReportView::DatasetBuilderReportView(QJsonObject queryJson, WidthTable columnSizes,
                                                   const DatasetFlavour &flavour,
                                                   bool leadingButton, QWidget *parent)
    : QWidget(parent)
    , m_queryJson(std::move(queryJson))
    , m_columnSizes(std::move(columnSizes))
    , m_api(flavour)
{
    setObjectName(QStringLiteral("datasetBuilderReportView"));
    report::CoreReportModel::Params params;
    params.disableTimeSelect = true;
    params.showBranch = false;
    // The columns the reply adds can be picked in the column chooser.
    params.hideAlanFilteresi = false;
    params.leadingButton = flavour.reportHasLeadingButton && leadingButton;
    m_model = std::make_shared<report::CoreReportModel>(params);
    setBranchSource(branch::branchNotifier());
    mount(this);
}

QCoro::Task<core::RestResult> DatasetBuilderReportView::sOnQuery(report::ReportModelPtr model)
{
    const qint64 limit = model->limit;
    const qint64 skip = model->skip;
    co_return co_await m_api.execReport(limit, skip, m_queryJson);
}

} // namespace intelligence::dataset
