/*
 * Lists the saved datasets by limit and skip, and opens, edits, creates or deletes them. sOnQuery
 * fetches the rows and also stores each document's key order in m_orders, which run and edit look
 * up by objectId, so both depend on the latest successful listing. The list report hands back a
 * row and a column index, which the constructor maps to an action. The longer flows are coroutines
 * started without being awaited, and those that use the page after a suspension hold a QPointer to
 * it and test it first.
 */
#include "module/intelligence/view/dataset/dataset_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/model/json_key_order.h"
#include "module/intelligence/public/dataset/dataset_report_view.h"
#include "module/intelligence/public/intelligence_pages.h"
#include "module/intelligence/view/page/intelligence_list_report.h"
#include "report/column/cell_builders.h"
#include "template/template.h"
#include "widget/dialog/template_dialogs.h"

#include <QJsonArray>

namespace intelligence {

using core::Lang;
using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::TableSize;

namespace {

// These values are the column positions in the list sColumns returns. Change both together, or a
// click on one button will run another's action.
enum DatasetColumn { nameColumn, runColumn, editColumn, removeColumn };

// Makes a column that serves as a button: both builders ignore the row, so every row gets the same
// cell from `view` and an empty text value. `name` therefore does not affect what is shown, and
// two columns can share "payload".
AutoReportColumn actionColumn(const char *name, std::optional<TableSize> width,
                              std::function<CellView()> view)
{
    AutoReportColumn column = AutoReportColumn::named(QString::fromLatin1(name));
    column.title = QStringLiteral(" ");
    column.width = width;
    column.viewBuilder = [view](const QJsonObject &, const QJsonValue &) { return view(); };
    column.valueBuilder = [](const report::RowReader &, const QJsonValue &) { return QString(); };
    return column;
}

// The rows' documents as their text orders them, by objectId: Qt's reader sorts every
// object's keys.
QHash<QString, dataset::DocumentOrder> documentOrders(const core::RestResult &result)
{
    QHash<QString, dataset::DocumentOrder> orders;
    // A missing or mistyped "items" gives an empty array, and so an empty hash.
    const QJsonArray items = result.result.toObject().value(QStringLiteral("items")).toArray();
    for (qsizetype i = 0; i < items.size(); ++i) {
        dataset::DocumentOrder order;
        // The parsed result already starts inside the reply's "result", while the raw text is
        // searched from its root and needs that step too. For the third row the widths are at
        // result, items, 2, payload, columnSizes. The index must be the same in both, as it ties
        // an order to its objectId.
        const QList<core::JsonStep> payload{QStringLiteral("result"), QStringLiteral("items"), i,
                                            QStringLiteral("payload")};
        order.columnSizes = core::jsonKeyOrderAt(
            result.replyText, payload + QList<core::JsonStep>{QStringLiteral("columnSizes")});
        order.columnMetadata = core::jsonKeyOrderAt(
            result.replyText, payload + QList<core::JsonStep>{QStringLiteral("columnMetadata")});
        orders.insert(items.at(i).toObject().value(QStringLiteral("objectId")).toString(), order);
    }
    return orders;
}

} // namespace

DatasetPage::DatasetPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("datasetPage"));
    // The model comes first because model() hands it to the report that the next line mounts.
    m_model = std::make_shared<report::CoreReportModel>(listReportParams());
    mountListReport(*this, this, [this](const QJsonObject &row, int column) {
        switch (column) {
        case runColumn:
            run(row);
            break;
        case editColumn:
            core::fireAndForget(edit(row), "dataset builder");
            break;
        case removeColumn:
            core::fireAndForget(remove(row.value(QStringLiteral("objectId")).toString()),
                                "dataset delete");
            break;
        default:
            break;
        }
    });
}

// The order of this list must match DatasetColumn. Only the name column shows data from the row.
QList<AutoReportColumn> DatasetPage::sColumns()
{
    AutoReportColumn name = AutoReportColumn::named(QStringLiteral("name"));
    name.width = TableSize(0, 200);
    return {
        name,
        actionColumn("payload", std::nullopt,
                     [] {
                         CellView view = report::textCell(Lang::txt(QStringLiteral("sorgula")));
                         view.bold = true;
                         return view;
                     }),
        actionColumn("payload", TableSize(60),
                     [] {
                         CellView view;
                         view.kind = CellKind::Text;
                         view.icon = QStringLiteral("edit");
                         view.centred = true;
                         return view;
                     }),
        actionColumn("objectId", TableSize(60),
                     [] {
                         CellView view;
                         view.kind = CellKind::Text;
                         view.icon = QStringLiteral("delete");
                         view.colour = tmpl::Template::colorRed();
                         view.centred = true;
                         return view;
                     }),
    };
}

QCoro::Task<core::RestResult> DatasetPage::sOnQuery(report::ReportModelPtr model)
{
    const qint64 limit = model->limit;
    const qint64 skip = model->skip;
    QPointer<DatasetPage> self(this);
    QCoro::Task<core::RestResult> listing = m_api.getDatasetList(limit, skip);
    core::RestResult result = co_await std::move(listing);
    // A failed listing is passed on for the report to handle, and m_orders keeps the orders of the
    // last one that succeeded. If the page is gone there is no member left to write.
    if (!self || !result.success)
        co_return result;
    // Replaces the whole hash, so orders of rows that are no longer listed do not pile up.
    m_orders = documentOrders(result);
    co_return result;
}

QList<QWidget *> DatasetPage::sExtraFilters(report::ReportNotifier &)
{
    return {newItemButtonRow(Lang::txt(QStringLiteral("yeni_datatset")),
                             QStringLiteral("newDatasetButton"),
                             [this] { core::fireAndForget(create(), "new dataset"); })};
}

void DatasetPage::run(const QJsonObject &row)
{
    const QJsonValue payload = row.value(QStringLiteral("payload"));
    const QString id = row.value(QStringLiteral("objectId")).toString();
    // An unknown id yields a default DocumentOrder. A payload that is not an object skips the
    // reading and gives no table, with "payload" as the error that the message below shows as its
    // reason.
    const dataset::WidthRead widths =
        payload.isObject()
            ? dataset::readWidths(payload.toObject().value(QStringLiteral("columnSizes")),
                                  m_orders.value(id).columnSizes)
            : dataset::WidthRead{std::nullopt, QStringLiteral("payload")};
    if (!widths.table) {
        // Running a row whose widths cannot be read would open nothing without a word.
        widget::Template::showToastAlert(this,
                                         Lang::txt(QStringLiteral("dataset_calistirilamadi"),
                                                   {{QStringLiteral("neden"), widths.error}}),
                                         {.type = QStringLiteral("alert"), .useTranslate = false});
        return;
    }
    // The table is dereferenced only here, past the return for a missing one.
    auto *view = new dataset::DatasetBuilderReportView(payload.toObject(), *widths.table,
                                                       dataset::intelligenceFlavour(), true);
    // A QPointer member, so it turns null by itself once the report view is destroyed.
    m_lastReport = view;
    core::PageOptions options;
    options.title = row.value(QStringLiteral("name")).toString();
    core::fireAndForget(openReport(view, options), "dataset report");
}

// Drops the page's QVariant result so that run has a plain task to start. Nothing of this page is
// used after the suspension, so no QPointer is needed, and running a report does not list again.
QCoro::Task<> DatasetPage::openReport(QWidget *view, core::PageOptions options)
{
    QCoro::Task<QVariant> opened = openExtrenalPage(view, this, options);
    co_await std::move(opened);
}

QCoro::Task<> DatasetPage::edit(QJsonObject row)
{
    QPointer<DatasetPage> self(this);
    core::PageOptions options;
    // The builder draws its own app bar, so the hosting page must not add a second one.
    options.noAppBar = true;
    QCoro::Task<QVariant> opened =
        openExtrenalPage(createDatasetBuilderPage(
                             row, m_orders.value(row.value(QStringLiteral("objectId")).toString())),
                         this, options);
    co_await std::move(opened);
    // The builder's result is ignored, so the list is fetched again even if nothing was saved.
    // This page may have been destroyed in the meantime, hence the test.
    if (self)
        refresh();
}

QCoro::Task<> DatasetPage::create()
{
    QPointer<DatasetPage> self(this);
    core::PageOptions options;
    options.noAppBar = true;
    // Follows the same path as edit, but with no record there is no stored key order to pass on.
    QCoro::Task<QVariant> opened =
        openExtrenalPage(createDatasetBuilderPage(std::nullopt), this, options);
    co_await std::move(opened);
    if (self)
        refresh();
}

// `objectId` is taken by value because it is read after the first suspension, when the temporary
// string the click handler passed no longer exists.
QCoro::Task<> DatasetPage::remove(QString objectId)
{
    QPointer<DatasetPage> self(this);
    widget::ConfirmOptions ask;
    ask.destructive = true;
    QCoro::Task<bool> asking = widget::Template::confirmDialog(this, {}, ask);
    const bool confirmed = co_await std::move(asking);
    // Tested before the answer is used: if the page has gone, nothing is deleted, even when the
    // user confirmed.
    if (!self)
        co_return;
    if (confirmed) {
        // The dialog is modal over this page, which outlives the request.
        QCoro::Task<std::optional<bool>> deleting =
            openDialogLoader({}, this, [this, objectId](core::Context, QVariant) {
                return m_api.deleteReport(objectId);
            });
        // The outcome is not examined here; the refresh below shows what the server still holds,
        // whether or not the deletion succeeded.
        co_await std::move(deleting);
        if (!self)
            co_return;
    }
    refresh();
}

} // namespace intelligence
