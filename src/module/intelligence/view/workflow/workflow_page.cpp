/*
 * Shows the workflows as a paged report table and lets users with the edit right start, stop,
 * edit, delete and create them. The report model asks the page for its columns and rows, and a
 * click in the table comes back with the row and a column index. Clicks and the create button
 * launch coroutines that open a dialog or the editor and reload the list afterwards. The page may
 * be destroyed while one of them waits, so a guarded pointer is checked before the page is used
 * again.
 */
#include "module/intelligence/view/workflow/workflow_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/intelligence/public/intelligence_pages.h"
#include "module/intelligence/view/page/intelligence_list_report.h"
#include "module/intelligence/view/workflow/workflow_editor_page.h"
#include "module/intelligence/view/workflow/workflow_schedule.h"
#include "report/column/cell_builders.h"
#include "template/template.h"
#include "widget/dialog/template_dialogs.h"

namespace intelligence::workflow {

using core::Lang;
using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::TableSize;

namespace {

// These values are the positions of the columns in the list sColumns builds, and the click handler
// switches on them. Adding or moving a column means changing both places, or a click would run
// another column's operation. The last two positions exist only for users who may edit.
enum WorkflowColumn {
    typeColumn,
    nameColumn,
    patternColumn,
    eventColumn,
    activeColumn,
    editColumn,
    removeColumn
};

AutoReportColumn workflowColumn(const char *name, std::optional<QString> title,
                                std::optional<TableSize> width,
                                std::function<CellView(const QJsonObject &)> view)
{
    AutoReportColumn column = AutoReportColumn::named(QString::fromLatin1(name));
    column.title = std::move(title);
    column.width = width;
    // The same widths in a narrow window: the badges and buttons need no more room there.
    column.mobileWidth = width;
    // The cell is drawn from the whole row and the column's own value is ignored, so a column may
    // be named after something that is no field of the row, such as "duzenle".
    column.viewBuilder = [view](const QJsonObject &row, const QJsonValue &) { return view(row); };
    return column;
}

CellView smallCentred(const QString &text)
{
    CellView view = report::textCell(text, true);
    view.small = true;
    return view;
}

} // namespace

WorkflowPage::WorkflowPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("workflowPage"));
    report::CoreReportModel::Params params = listReportParams();
    // Must be set before the model is constructed from these parameters.
    params.hideAllSelect = true;
    m_model = std::make_shared<report::CoreReportModel>(params);
    // The right and the row's flags are tested again on the click, because a cell can be clicked
    // even where its icon is left out.
    mountListReport(*this, this, [this](const QJsonObject &row, int column) {
        switch (column) {
        case activeColumn:
            if (mayEdit())
                core::fireAndForget(run(row.value(QStringLiteral("active")).toBool()
                                            ? Operation::stop
                                            : Operation::start,
                                        row),
                                    "workflow status");
            break;
        case editColumn:
            if (mayEdit() && row.value(QStringLiteral("editable")).toBool())
                core::fireAndForget(openEditor(row), "workflow editor");
            break;
        case removeColumn:
            if (mayEdit() && row.value(QStringLiteral("removable")).toBool())
                core::fireAndForget(run(Operation::remove, row), "workflow delete");
            break;
        default:
            break;
        }
    });
}

bool WorkflowPage::mayEdit()
{
    // yetkiHatasi reports a refusal, so the result is negated.
    return !core::AccountService::yetkiHatasi(QStringLiteral("intelligence"),
                                              QStringLiteral("workflowEdit"));
}

QList<AutoReportColumn> WorkflowPage::sColumns()
{
    QList<AutoReportColumn> columns{
        workflowColumn("type", QStringLiteral(" "), TableSize(70),
                       [](const QJsonObject &row) {
                           const QString type = row.value(QStringLiteral("type")).toString();
                           // The dash stands for a type that is neither a schedule nor a trigger.
                           // The two known types clear it, which leaves the icon alone in the
                           // cell.
                           CellView view = smallCentred(QStringLiteral("-"));
                           if (type == u"cron" || type == u"crone") {
                               view.text.clear();
                               view.icon = QStringLiteral("schedule");
                               view.colour = QColor(0x3B82F6);
                           } else if (type == u"trigger") {
                               view.text.clear();
                               view.icon = QStringLiteral("flash_on");
                               view.colour = QColor(0xF59E0B);
                           }
                           return view;
                       }),
        workflowColumn("name", std::nullopt, TableSize(0, 200),
                       [](const QJsonObject &row) {
                           return report::textCell(row.value(QStringLiteral("name")).toString());
                       }),
        workflowColumn("cronPattern", std::nullopt, TableSize(150),
                       [](const QJsonObject &row) {
                           CellView view = smallCentred(
                               scheduleLabel(row.value(QStringLiteral("cronPattern")).toString()));
                           // Keeps the schedule's text in its order in a right-to-left interface
                           // as well.
                           view.leftToRight = true;
                           return view;
                       }),
        workflowColumn("event", std::nullopt, TableSize(120),
                       [](const QJsonObject &row) {
                           return smallCentred(row.value(QStringLiteral("event")).toString());
                       }),
        workflowColumn(
            "active", Lang::txt(QStringLiteral("durum")), TableSize(150),
            [](const QJsonObject &row) {
                const bool active = row.value(QStringLiteral("active")).toBool();
                CellView view;
                view.kind = CellKind::Text;
                view.badge = true;
                view.centred = true;
                view.icon = active ? QStringLiteral("play_arrow") : QStringLiteral("pause");
                view.text = Lang::txt(active ? QStringLiteral("aktif") : QStringLiteral("pasif"));
                view.colour = active ? QColor(0x16A34A) : QColor(0xDC2626);
                return view;
            }),
    };
    if (!mayEdit())
        return columns;
    columns.append(
        workflowColumn("duzenle", QStringLiteral(" "), TableSize(70), [](const QJsonObject &row) {
            // A row that may not be edited gets a blank cell, and the click handler tests the same
            // flag.
            if (!row.value(QStringLiteral("editable")).toBool())
                return CellView();
            CellView view = smallCentred({});
            view.icon = QStringLiteral("edit");
            return view;
        }));
    columns.append(
        workflowColumn("islem", QStringLiteral(" "), TableSize(70), [](const QJsonObject &row) {
            if (!row.value(QStringLiteral("removable")).toBool())
                return CellView();
            CellView view = smallCentred({});
            view.icon = QStringLiteral("delete");
            view.colour = tmpl::Template::colorRed();
            return view;
        }));
    for (AutoReportColumn &column : columns)
        column.valueBuilder = column.name == u"name" || column.name == u"event"
                                  ? AutoReportColumn::ValueBuilder()
                                  : column.valueBuilder;
    return columns;
}

QCoro::Task<core::RestResult> WorkflowPage::sOnQuery(report::ReportModelPtr model)
{
    // Fetches one page of the list: with a limit of 20 and a skip of 40, rows 41 to 60.
    co_return co_await m_api.getFlowList(model->limit, model->skip);
}

QList<QWidget *> WorkflowPage::sExtraFilters(report::ReportNotifier &)
{
    if (!mayEdit())
        return {};
    // Passing no row is what tells openEditor that the workflow is a new one.
    return {newItemButtonRow(
        Lang::txt(QStringLiteral("create_flow")), QStringLiteral("createFlowButton"),
        [this] { core::fireAndForget(openEditor(std::nullopt), "new workflow"); })};
}

// The row is taken by value so that it lives in the coroutine's frame; a reference to the caller's
// row could dangle after the first wait.
QCoro::Task<> WorkflowPage::run(Operation operation, QJsonObject row)
{
    QPointer<WorkflowPage> self(this);
    widget::ConfirmOptions ask;
    ask.destructive = operation == Operation::remove;
    QCoro::Task<bool> asking = widget::Template::confirmDialog(this, {}, ask);
    const bool confirmed = co_await std::move(asking);
    // The page may have been closed while the question was open, and its members must not be
    // touched then.
    if (!self)
        co_return;
    const QString id = row.value(QStringLiteral("objectId")).toString();
    // Without an id there is nothing to send, so this ends without a request or a reload. A
    // declined question goes on to the refresh below.
    if (confirmed && id.isEmpty())
        co_return;
    if (confirmed) {
        // The dialog is modal over this page, which outlives the request.
        QCoro::Task<std::optional<bool>> running =
            openDialogLoader({}, this, [this, operation, id](core::Context, QVariant) {
                switch (operation) {
                case Operation::start:
                    return m_api.startWorkflow(id);
                case Operation::stop:
                    return m_api.stopWorkflow(id);
                // Deletion leaves the switch for the return after it, which also gives the
                // function a result on every path.
                case Operation::remove:
                    break;
                }
                return m_api.deleteWorkflow(id);
            });
        co_await std::move(running);
        if (!self)
            co_return;
    }
    // Reached whether the request succeeded or not, as its result is not examined; the list then
    // shows the state the server reports.
    refresh();
}

QCoro::Task<> WorkflowPage::openEditor(std::optional<QJsonObject> row)
{
    QPointer<WorkflowPage> self(this);
    core::PageOptions options;
    options.noAppBar = true;
    QCoro::Task<QVariant> opened =
        openExtrenalPage(new WorkflowEditorPage(std::move(row)), this, options);
    // Waits until the editor is closed and ignores what it returns, so the list is reloaded even
    // if nothing was saved.
    co_await std::move(opened);
    if (self)
        refresh();
}

void installWorkflowPage()
{
    // The factory makes the page without a parent, so its caller has to place it in a widget or
    // delete it.
    setWorkflowPageFactory([] { return new WorkflowPage; });
}

} // namespace intelligence::workflow
