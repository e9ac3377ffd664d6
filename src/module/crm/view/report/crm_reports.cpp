/*
 * Builds report pages whose constructors fill a report model and mount the page; from then on the
 * framework calls the overrides for columns, queries and cells. A run goes through sOnQuery, which
 * turns what it needs of the model's branches, paging and dates into a request, and the rows that
 * come back become cells in sItemCells. The two analyses share a base that loads the
 * representatives at start and keeps the chosen one in m_selected, which the performance query
 * reads. That analysis also holds m_totals, cleared before a request, filled from its rows and
 * drawn by the chart.
 */
#include "module/crm/view/report/crm_reports.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_state.h"
#include "module/crm/crm_constants.h"
#include "module/crm/model/lead/lead_rules.h"
#include "report/column/cell_builders.h"
#include "report/model/core_report_model.h"
#include "report/model/report_row_model.h"
#include "report/view/report_table_view.h"
#include "template/template.h"
#include "widget/branch/branch_notifier.h"
#include "widget/chart/column_chart.h"
#include "widget/display/busy_bar.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace crm {

namespace {

using core::Lang;

// A value that recordTime cannot turn into a valid moment gives an empty text, so a caller can
// test the result with isEmpty(), as the status cell of the performance analysis does.
QString crDate(const QJsonValue &value, const QString &pattern)
{
    const QDateTime moment = recordTime(value);
    return moment.isValid() ? moment.toString(pattern) : QString();
}

// The text holds local wall time with milliseconds and no zone suffix: 06:00 UTC on a machine at
// UTC+3 becomes a text ending in T09:00:00.000. No moment gives an empty text.
QString crLocalIso(const std::optional<QDateTime> &moment)
{
    return moment ? moment->toLocalTime().toString(Qt::ISODateWithMs) : QString();
}

// A page follows the notifier it was given, else the one of the branch module. The source is set
// first, so the page is mounted with it already in place.
void crMount(QWidget *host, report::Report &page, widget::BranchNotifier *branches)
{
    page.setBranchSource(branches ? branches : branch::branchNotifier());
    page.mount(host);
}

} // namespace

// ---- history ------------------------------------------------------------------------------------

CrmHistoryPage::CrmHistoryPage(widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("crmHistoryPage"));
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("crm_history"));
    params.gelecekTarihSecimi = false;
    params.disableTimeSelect = true;
    params.showBranch = true;
    params.showMultiBranch = true;
    // model() returns this pointer, so it is filled before crMount hands the page to the
    // framework.
    m_model = std::make_shared<report::CoreReportModel>(params);
    crMount(this, *this, branches);
    // Registered after mounting, since it goes through the page that reportPage() returns.
    reportPage()->onCellPressed(this,
                                [this](const QJsonObject &row, int column) { press(row, column); });
}

// Columns count from zero in the order of sItemCells, so moving a cell there means changing the
// numbers here.
void CrmHistoryPage::press(const QJsonObject &row, int column)
{
    // Any column but 2 and 3 leaves idKey null, and the method returns before nameKey is used. A
    // row without the id is ignored too, as there is no profile to open.
    const char *idKey = column == 2 ? "userId" : column == 3 ? "createdUserId" : nullptr;
    const char *nameKey = column == 2 ? "customername" : "createdusername";
    if (!idKey || row.value(QLatin1String(idKey)).toString().isEmpty())
        return;
    // The lambda captures nothing and takes its values as parameters, because parameters are
    // copied into the coroutine's frame while captures would die with the temporary lambda at the
    // first suspension.
    core::fireAndForget(
        [](QPointer<QWidget> context, QString id,
           QString name) -> QCoro::Task<> {
            if (!context)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, name);
            co_await std::move(opened);
        }(QPointer<QWidget>(this), row.value(QLatin1String(idKey)).toString(),
                         row.value(QLatin1String(nameKey)).toString()),
        "crm history profile");
}

// A row with a gorusme object never shows its call, even when the meeting's message is empty. A
// row with neither object gives an empty text.
QString CrmHistoryPage::detailText(const QJsonObject &row)
{
    const QJsonValue meeting = row.value(QStringLiteral("gorusme"));
    if (meeting.isObject())
        return meeting.toObject().value(QStringLiteral("message")).toString();
    const QJsonValue call = row.value(QStringLiteral("arama"));
    if (call.isObject()) {
        const QJsonObject c = call.toObject();
        // Empty parts keep their line: a status "A", no note and a result "B" give A, a blank
        // line, then B.
        return QStringList{c.value(QStringLiteral("arama_durumu")).toString(),
                           c.value(QStringLiteral("message")).toString(),
                           c.value(QStringLiteral("customerResult")).toString()}
            .join(u'\n');
    }
    return {};
}

QStringList CrmHistoryPage::sAuthorities()
{
    return {QStringLiteral("crm-full"), QStringLiteral("crm-crmHistory")};
}

QList<report::ReportHeaderCell> CrmHistoryPage::sTableHeader()
{
    // Headings, both width lists and the cells belong together by position, six of each in the
    // same order. A new column has to be added to all four methods.
    return report::headerCells({QStringLiteral("tarih"), QStringLiteral("islem"),
                                QStringLiteral("musteri"), QStringLiteral("personel"),
                                QStringLiteral("mesaj"), QStringLiteral("detay")},
                               false);
}

QList<report::TableSize> CrmHistoryPage::sColumnWidths()
{
    return {report::TableSize(120), report::TableSize(100),    report::TableSize(200),
            report::TableSize(200), report::TableSize(0, 200), report::TableSize(0, 200)};
}

QList<report::TableSize> CrmHistoryPage::sMobileColumnWidths()
{
    return {report::TableSize(120), report::TableSize(100), report::TableSize(200),
            report::TableSize(200), report::TableSize(300), report::TableSize(300)};
}

QList<report::CellView> CrmHistoryPage::sItemCells(const QJsonObject &row)
{
    // Only a text is shown as the source; a missing, null or otherwise typed value gives the dash.
    const QJsonValue source = row.value(QStringLiteral("source"));
    return {report::textCell(crDate(row.value(QStringLiteral("createdAt")),
                                    QStringLiteral("dd-MM-yyyy  HH:mm"))),
            report::textCell(source.isString() ? source.toString() : QStringLiteral(" - ")),
            report::textCell(row.value(QStringLiteral("customername")).toString()),
            report::textCell(row.value(QStringLiteral("createdusername")).toString()),
            report::textCell(row.value(QStringLiteral("message")).toString()),
            report::textCell(detailText(row))};
}

QCoro::Task<core::RestResult> CrmHistoryPage::sOnQuery(report::ReportModelPtr model)
{
    // The dates do not narrow the journal: only the branches and the page are sent.
    return m_api->allHistory(model->getBranch(), int(model->limit), int(model->skip));
}

// ---- analyses -----------------------------------------------------------------------------------

CrmAnalysisBase::CrmAnalysisBase(QWidget *parent)
    : QWidget(parent)
{}

// An empty optional means no restriction: the performance query then carries no staff id.
void CrmAnalysisBase::selectRepresentative(std::optional<core::ServerRecord> representative)
{
    // Reaches the server with the next run of the report.
    m_selected = std::move(representative);
    rePaint();
}

// Loads the list behind the filter, stores it and has the filter rebuilt. The page may be
// destroyed during the await, so no member is touched afterwards until self has been checked.
QCoro::Task<> CrmAnalysisBase::sOnStart(report::ReportModelPtr)
{
    // sExtraFilters makes the same check and the two must agree: a user refused here but not there
    // would be left with a busy bar that never gives way.
    if (core::AccountService::yetkiHatasi(kModuleName, QStringLiteral("satisTemsilcileri")))
        co_return;
    const QPointer<CrmAnalysisBase> self(this);
    // Stays empty when the request throws, and the stored list is then left as it was.
    std::optional<core::RestResult> result;
    // A refusal is thrown on to the framework, which logs it; the filter stops loading either
    // way and offers what it has.
    std::exception_ptr failure;
    try {
        auto loading = m_representativeApi->getSatisTemsilcileri();
        result = co_await std::move(loading);
    } catch (...) {
        failure = std::current_exception();
    }
    // With the page gone there is nothing to update, and a caught failure is dropped with it.
    if (!self)
        co_return;
    if (result)
        m_representatives = result->items;
    // Has to be cleared before build(), because sExtraFilters reads it to choose between the bar
    // and the drop-down.
    m_loadingRepresentatives = false;
    // The filter is built again over what came: its busy bar gives way to the drop-down.
    build();
    rePaint();
    // Rethrown last, so the filter is already rebuilt when the error leaves the coroutine.
    if (failure)
        std::rethrow_exception(failure);
}

QList<QWidget *> CrmAnalysisBase::sExtraFilters(report::ReportNotifier &)
{
    if (core::AccountService::yetkiHatasi(kModuleName, QStringLiteral("satisTemsilcileri")))
        return {};
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("crmRepresentativeFilter"));
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new QLabel(Lang::txt(QStringLiteral("satis_temsilcileri"))));
    if (m_loadingRepresentatives) {
        auto *bar = widget::busyBar(QString(), nullptr, widget::kNativeBusyBar);
        bar->setFixedHeight(4);
        v->addWidget(bar);
    } else {
        widget::SParseDropDown::Options options;
        // Each rebuild makes a new drop-down, so the stored choice is handed in again; otherwise
        // the control could show all representatives while the query still narrowed to one.
        options.selectedItem = m_selected;
        options.emptyLabel = QStringLiteral("tum_temsilciler");
        // The callback holds a guarded pointer rather than this, so a choice that arrives after
        // the page is destroyed is ignored.
        const QPointer<CrmAnalysisBase> self(this);
        auto *drop = new widget::SParseDropDown(
            m_representatives, QStringLiteral("nameSurname"),
            [self](std::optional<core::ServerRecord> chosen) {
                if (self)
                    self->selectRepresentative(std::move(chosen));
            },
            options);
        drop->setObjectName(QStringLiteral("crmRepresentativeDropDown"));
        v->addWidget(drop);
    }
    return {box};
}

CrmPerformansAnaliz::CrmPerformansAnaliz(widget::BranchNotifier *branches, QWidget *parent)
    : CrmAnalysisBase(parent)
{
    setObjectName(QStringLiteral("crmPerformansAnaliz"));
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("performans_analiz"));
    params.gelecekTarihSecimi = false;
    params.showBranch = true;
    params.showMultiBranch = true;
    m_model = std::make_shared<report::CoreReportModel>(params);
    crMount(this, *this, branches);
}

QStringList CrmPerformansAnaliz::sAuthorities()
{
    return {QStringLiteral("crm-full"), QStringLiteral("crm-performansAnaliz")};
}

QList<report::ReportHeaderCell> CrmPerformansAnaliz::sTableHeader()
{
    // These seven headings must keep the order and number of the two width lists and of the cells
    // in sItemCells.
    return report::headerCells({QStringLiteral("siparis_tarih"), QStringLiteral("islem"),
                                QStringLiteral("musteri"), QStringLiteral("siparis_kalemleri"),
                                QStringLiteral("siparis_tutari"), QStringLiteral("abonelik_durumu"),
                                QStringLiteral("takip_tarih")},
                               false);
}

QList<report::TableSize> CrmPerformansAnaliz::sColumnWidths()
{
    return {report::TableSize(200),    report::TableSize(200), report::TableSize(200),
            report::TableSize(0, 200), report::TableSize(200), report::TableSize(200),
            report::TableSize(200)};
}

QList<report::TableSize> CrmPerformansAnaliz::sMobileColumnWidths()
{
    return {report::TableSize(200), report::TableSize(200), report::TableSize(200),
            report::TableSize(300), report::TableSize(200), report::TableSize(200),
            report::TableSize(200)};
}

QList<report::CellView> CrmPerformansAnaliz::sItemCells(const QJsonObject &row)
{
    const QString pattern = QStringLiteral("dd-MM-yyyy HH:mm");
    // The lower-case key wins whenever it is present and not null, even with an empty text: ""
    // there and "A" under siparisKalemleri shows an empty cell.
    const QJsonValue lower = row.value(QStringLiteral("sipariskalemleri"));
    const QString items = !lower.isUndefined() && !lower.isNull()
                              ? lower.toString()
                              : row.value(QStringLiteral("siparisKalemleri")).toString();
    QString status = analysisStatus(row);
    const QString expiry = crDate(row.value(QStringLiteral("lastexpirydate")), pattern);
    // The expiry date goes on a second line under the status; without a valid date the status
    // stands alone.
    if (!expiry.isEmpty())
        status += u'\n' + expiry;
    return {report::textCell(crDate(row.value(QStringLiteral("tarih")), pattern)),
            report::textCell(row.value(QStringLiteral("type")).toString()),
            report::textCell(row.value(QStringLiteral("customer"))
                                 .toObject()
                                 .value(QStringLiteral("nameSurname"))
                                 .toString()),
            report::textCell(items),
            // The same reading as the totals: a comma text counts in both.
            report::textCell(
                tmpl::Template::toMoney(analysisAmount(row.value(QStringLiteral("orderTotal"))))),
            report::textCell(status),
            report::textCell(crDate(row.value(QStringLiteral("takipBaslangicTarihi")), pattern))};
}

QCoro::Task<core::RestResult> CrmPerformansAnaliz::sOnQuery(report::ReportModelPtr model)
{
    // Cleared before the request, so a run that fails does not leave the sums of the previous one
    // behind for the chart.
    m_totals = {};
    CrmAnalizApi::Query query;
    // The optional type is spelled out because QString and nullopt have no common type for the
    // conditional operator.
    query.staffId = m_selected ? std::optional<QString>(m_selected->objectId()) : std::nullopt;
    query.limit = int(model->limit);
    query.skip = int(model->skip);
    // A date that is not set leaves the query's own default in place instead of the empty text
    // crLocalIso would give.
    if (model->startDate)
        query.startDate = crLocalIso(model->startDate);
    if (model->endDate)
        query.endDate = crLocalIso(model->endDate);
    query.branch = model->getBranch();
    return m_api->performansAnalizi(query);
}

QList<QJsonObject> CrmPerformansAnaliz::sOnQueryResult(report::ReportModelPtr,
                                                       QList<QJsonObject> rows)
{
    // The totals are replaced, not added to, and cover just the rows handed in; the rows
    // themselves pass through unchanged.
    m_totals = analysisTotals(rows);
    return rows;
}

QWidget *CrmPerformansAnaliz::sGetChartView(report::ReportNotifier &)
{
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("crmRenewalChart"));
    auto *v = new QVBoxLayout(card);
    v->addWidget(new QLabel(Lang::txt(QStringLiteral("abonelik_satis_analizi"))));
    auto *chart = new widget::ColumnChart;
    chart->setCategories({Lang::txt(QStringLiteral("yeni_satis")),
                          Lang::txt(QStringLiteral("bitmeden_yenileme")),
                          Lang::txt(QStringLiteral("bittikten_sonra_yenileme"))});
    widget::ChartSeries series;
    series.name = Lang::txt(QStringLiteral("toplam"));
    // The values pair with the categories above by position: first sales, renewals before expiry,
    // renewals after it. Reordering one list alone would put sums under the wrong name.
    series.values = {m_totals.first.toDouble(), m_totals.early.toDouble(),
                     m_totals.late.toDouble()};
    chart->setSeries({series});
    // With a single series the categories already name the columns.
    chart->setLegendVisible(false);
    chart->setValueLabelsInside(true);
    chart->setMinimumHeight(260);
    v->addWidget(chart);
    return card;
}

CrmPortfoyAnaliz::CrmPortfoyAnaliz(widget::BranchNotifier *branches, QWidget *parent)
    : CrmAnalysisBase(parent)
{
    setObjectName(QStringLiteral("crmPortfoyAnaliz"));
    report::CoreReportModel::Params params;
    params.gelecekTarihSecimi = false;
    m_model = std::make_shared<report::CoreReportModel>(params);
    crMount(this, *this, branches);
}

QStringList CrmPortfoyAnaliz::sAuthorities()
{
    return {QStringLiteral("crm-full"), QStringLiteral("crm-portfoyAnaliz")};
}

// The failure is returned without awaiting anything or reading the model, so neither the dates nor
// the chosen representative affect it.
QCoro::Task<core::RestResult> CrmPortfoyAnaliz::sOnQuery(report::ReportModelPtr)
{
    // The portfolio analysis has no request of its own yet.
    co_return core::RestResult::failure(Lang::txt(QStringLiteral("portfoy_analizi_hazir_degil")));
}

} // namespace crm
