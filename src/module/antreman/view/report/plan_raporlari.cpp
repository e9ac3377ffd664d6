/*
 * Drives three training plan reports from one page class that switches on `m_kind`. The
 * constructor fills a report model with print data, mounts the table and connects the member cell.
 * For a query, `sOnQuery` turns the model's paging, branch and dates into a `RaporQuery`,
 * `sOnQueryResult` unwraps the answer, and `sItemCells` turns a row into cells through `prScreen`.
 * Printing takes a separate path: callbacks stored in the model call `planPrintRow`, whose columns
 * differ from the screen's. Column count and order are kept by hand across the header, width and
 * text lists, so a new column has to go into each list of its path.
 */
#include "module/antreman/view/report/plan_raporlari.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/model/json_value_text.h"
#include "module/antreman/model/plan_rules.h"
#include "module/branch/public/branch_state.h"
#include "report/column/cell_builders.h"
#include "report/model/report_row_model.h"
#include "report/view/report_table_view.h"
#include "widget/branch/branch_notifier.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QVBoxLayout>

// The `QtInfoMsg` threshold keeps debug output of this category off by default; the warning in
// `sOnQueryResult` still gets through.
Q_LOGGING_CATEGORY(lcPlanReports, "stravon.antreman.reports", QtInfoMsg)

namespace antreman {

namespace {

using core::Lang;
using report::ReportHeaderCell;
using report::TableSize;

QString prTxt(const char *key)
{
    return Lang::txt(QLatin1String(key));
}

// A missing key and a JSON null both give `absent`, so a row without `yas` shows "-". The same
// fallback is handed to `jsonValueText` for the values it gets.
QString prText(const QJsonObject &row, const char *key, const QString &absent = QStringLiteral("-"))
{
    const QJsonValue value = row.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return absent;
    return core::jsonValueText(value, absent);
}

// A row without a `branch` object needs no check of its own: `toObject()` then yields an empty
// object, the name is undefined and the result is "-". A name that is an empty string stays empty.
QString prBranch(const QJsonObject &row)
{
    const QJsonValue name =
        row.value(QStringLiteral("branch")).toObject().value(QStringLiteral("branchName"));
    return name.isString() ? name.toString() : QStringLiteral("-");
}

// `planDateText` returns no value when it has no text to give, and `absent` takes its place. The
// caller picks that text, since the reports differ: on screen `planiBitenler` uses "-" and
// `sonVerilenPlanlar` leaves the cell empty.
QString prDate(const QJsonObject &row, const char *key, const char *pattern, const QString &absent)
{
    return planDateText(row.value(QLatin1String(key)), QLatin1String(pattern)).value_or(absent);
}

// The texts the row shows, one per column, in the column order of its report.
QStringList prScreen(PlanRaporu kind, const QJsonObject &row, const QDateTime &now)
{
    switch (kind) {
    // The first text is empty in each report because `sItemCells` turns that cell into the avatar.
    // Branch and member follow at 1 and 2, which is the position `memberColumn` relies on.
    case PlanRaporu::hicPlanAlmamislar:
        return {QString(), prText(row, "sube"), prText(row, "uname", QString())};
    case PlanRaporu::planiBitenler: {
        const QString date = QStringLiteral("dd-MM-yyyy HH:mm");
        return {QString(),
                prBranch(row),
                prText(row, "uname", QString()),
                prText(row, "name", prTxt("bilinmiyor")),
                prDate(row, "startDate", "dd-MM-yyyy HH:mm", QStringLiteral("-")),
                prDate(row, "expiryDate", "dd-MM-yyyy HH:mm", QStringLiteral("-")),
                seviyeChip(row.value(QStringLiteral("seviye")).toString()).label,
                hedefChip(row.value(QStringLiteral("hedef")).toString(), false).label,
                prText(row, "haftadaKacGun"),
                prText(row, "yas"),
                QString()};
    }
    case PlanRaporu::sonVerilenPlanlar:
        // The member's name comes from `customername` here, while the other two reports read
        // `uname`. The status cell is worked out from `expiryDate` against `now`, so the same row
        // can change its label as time passes. The trailing empty text fills the last column,
        // which has no title either.
        return {QString(),
                prBranch(row),
                prText(row, "customername", prTxt("bilinmiyor")),
                prText(row, "name", prTxt("bilinmiyor")),
                prDate(row, "startDate", "dd-MM-yyyy HH:mm", QString()),
                prDate(row, "expiryDate", "dd-MM-yyyy HH:mm", QString()),
                seviyeChip(row.value(QStringLiteral("seviye")).toString()).label,
                hedefChip(row.value(QStringLiteral("hedef")).toString(), true).label,
                prText(row, "haftadaKacGun"),
                prText(row, "yas"),
                Lang::txt(planDurumuKey(planDurumu(row.value(QStringLiteral("expiryDate")), now))),
                QString()};
    }
    return {};
}

} // namespace

// Gives code outside the unnamed namespace the same texts that `sItemCells` puts on screen.
QStringList planScreenRow(PlanRaporu kind, const QJsonObject &row, const QDateTime &now)
{
    return prScreen(kind, row, now);
}

// The cells have to line up with the `headers` and `widths` lists in the constructor: 2, 10 and 11
// entries for the three kinds in enum order. There is no avatar cell here, so the indexes do not
// match those of the screen row.
QStringList planPrintRow(PlanRaporu kind, const QJsonObject &row, const QDateTime &now)
{
    switch (kind) {
    case PlanRaporu::hicPlanAlmamislar:
        // What the screen shows: the member's name and branch of the row.
        return {prText(row, "uname"), prText(row, "sube")};
    case PlanRaporu::planiBitenler:
        // Print drops the time of day that the screen shows: a start of 5 March 2024 at 18:30
        // reads "05-03-2024" here and "05-03-2024 18:30" in the table.
        return {prText(row, "objectId"),
                prBranch(row),
                prText(row, "name"),
                prText(row, "customername"),
                prDate(row, "startDate", "dd-MM-yyyy", QStringLiteral("-")),
                prDate(row, "expiryDate", "dd-MM-yyyy", QStringLiteral("-")),
                seviyeChip(row.value(QStringLiteral("seviye")).toString()).label,
                seviyeChip(row.value(QStringLiteral("hedef")).toString()).label,
                prText(row, "haftadaKacGun"),
                prText(row, "yas")};
    case PlanRaporu::sonVerilenPlanlar:
        // `createdAt` appears only in print. The status must stay the last cell, because the print
        // callback in the constructor overwrites `cells.last()` with a label it translated
        // earlier.
        return {prBranch(row),
                prDate(row, "createdAt", "dd-MM-yyyy HH:mm", QStringLiteral("-")),
                prText(row, "name"),
                prText(row, "customername"),
                prDate(row, "startDate", "dd-MM-yyyy HH:mm", QStringLiteral("-")),
                prDate(row, "expiryDate", "dd-MM-yyyy HH:mm", QStringLiteral("-")),
                seviyeChip(row.value(QStringLiteral("seviye")).toString()).label,
                seviyeChip(row.value(QStringLiteral("hedef")).toString()).label,
                prText(row, "haftadaKacGun"),
                prText(row, "yas"),
                Lang::txt(planDurumuKey(planDurumu(row.value(QStringLiteral("expiryDate")), now)))};
    }
    return {};
}

// An empty `clock` means the system time; passing another one fixes the "now" from which the plan
// status is derived, on screen and in print.
PlanRaporuPage::PlanRaporuPage(PlanRaporu kind, widget::BranchNotifier *branches, Clock clock,
                               QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_clock(clock ? std::move(clock) : Clock(&QDateTime::currentDateTime))
{
    setObjectName(QStringLiteral("planRaporu"));
    report::CoreReportModel::Params params;
    params.showMultiBranch = true;
    const bool lastGiven = kind == PlanRaporu::sonVerilenPlanlar;
    // Only `sonVerilenPlanlar` leaves the time selection enabled, matching `sOnQuery`, which reads
    // the model's dates for that kind alone.
    params.disableTimeSelect = !lastGiven;
    if (lastGiven)
        params.gelecekTarihSecimi = false;
    params.reportName =
        prTxt(kind == PlanRaporu::hicPlanAlmamislar ? "hic_plan_almamislar"
              : kind == PlanRaporu::planiBitenler   ? "plani_bitenler"
                                                    : "son_verilen_antreman_planları");
    m_model = std::make_shared<report::CoreReportModel>(params);

    // Translated here, once: printing reads the rows on a worker thread.
    QString title;
    QStringList headers;
    QList<TableSize> widths;
    switch (kind) {
    case PlanRaporu::hicPlanAlmamislar:
        title = prTxt("hic_plan_almamislar_raporu");
        headers = {prTxt("kullanici_adi"), prTxt("sube")};
        widths = {TableSize(100), TableSize(100)};
        break;
    case PlanRaporu::planiBitenler:
        title = prTxt("plani_bitenler_raporu");
        headers = {QStringLiteral("id"),      prTxt("sube"),
                   prTxt("plan_adi"),         prTxt("kullanici_adi"),
                   prTxt("baslangic_tarihi"), prTxt("bitis_tarihi"),
                   prTxt("seviye"),           prTxt("hedef"),
                   prTxt("haftada_kac_gun"),  prTxt("yas")};
        widths = {TableSize(100), TableSize(100), TableSize(0),  TableSize(120), TableSize(120),
                  TableSize(100), TableSize(100), TableSize(80), TableSize(100), TableSize(60)};
        break;
    case PlanRaporu::sonVerilenPlanlar:
        title = prTxt("son_verilen_planlar_raporu");
        headers = {prTxt("sube"),
                   prTxt("olusturma_tarihi"),
                   prTxt("plan_adi"),
                   prTxt("kullanici_adi"),
                   prTxt("verilme_tarihi"),
                   prTxt("bitis_tarihi"),
                   prTxt("seviye"),
                   prTxt("hedef"),
                   prTxt("haftada_kac_gun"),
                   prTxt("yas"),
                   prTxt("durum")};
        widths = {TableSize(100), TableSize(100), TableSize(0),  TableSize(120),
                  TableSize(100), TableSize(100), TableSize(80), TableSize(100),
                  TableSize(60),  TableSize(50),  TableSize(160)};
        break;
    }
    // Copied so that the print callback can hold the clock by value and need not reach into the
    // page through `this`.
    const Clock now = m_clock;
    // The status labels are translated now too.
    std::array<QString, 3> statuses{Lang::txt(QStringLiteral("aktif")),
                                    Lang::txt(QStringLiteral("suresi_dolmus")),
                                    Lang::txt(QStringLiteral("yakinda_sona"))};
    // All four callbacks capture copies, so they keep working on a worker thread without touching
    // the widget, and stay valid for as long as the model holds them.
    m_model->setAutoPrinterData(
        [title] { return title; }, [widths] { return widths; }, [headers] { return headers; },
        [kind, now, statuses](const QJsonObject &row) {
            QStringList cells = planPrintRow(kind, row, now());
            // The status label is picked by using the `planDurumu` result as an index: the value 1
            // gives the `suresi_dolmus` label. The order of `statuses` must therefore follow the
            // enum's numbering, and a new status needs an entry here or the index runs past the
            // array. The empty check protects `last()`, since `planPrintRow` returns an empty list
            // for an unknown kind.
            if (kind == PlanRaporu::sonVerilenPlanlar && !cells.isEmpty())
                cells.last() =
                    statuses[size_t(planDurumu(row.value(QStringLiteral("expiryDate")), now()))];
            return cells;
        });

    // A null `branches`, the default in the three report classes, falls back to the shared branch
    // notifier.
    setBranchSource(branches ? branches : branch::branchNotifier());
    // The base constructor is still running, so a virtual call made while mounting reaches the
    // overrides of `PlanRaporuPage`, not those of a subclass. The three report classes override
    // nothing, and `m_kind`, `m_clock` and `m_model` are already set by now.
    report::CoreReportPage *page = mount(this);
    connect(page->table(), &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() != memberColumn())
            return;
        // The whole row travels with the index under `RowRole`, so the member id is found without
        // counting rows or asking the server.
        const QJsonObject row = index.data(report::ReportRowModel::RowRole).toJsonObject();
        const QString id = memberOf(row);
        if (id.isEmpty())
            return;
        // Only `planiBitenler` passes the name from its row as the title; the other kinds pass no
        // title at all.
        const std::optional<QString> title =
            m_kind == PlanRaporu::planiBitenler
                ? std::optional<QString>(row.value(QStringLiteral("uname")).toString())
                : std::nullopt;
        // The lambda captures nothing and takes its values as parameters, because a coroutine
        // copies parameters into its own frame, while captures would die with the temporary
        // lambda. The `QPointer` turns null if the page is destroyed.
        core::fireAndForget(
            [](QPointer<QWidget> self, QString id, std::optional<QString> title) -> QCoro::Task<> {
                if (!self)
                    co_return;
                QCoro::Task<QVariant> opened = core::Manager::openProfilePage(self, id, title);
                co_await std::move(opened);
            }(this, id, title),
            "open member");
    });
}

// One constant serves all three reports because each starts with avatar, branch, member. Moving
// the member column in one report means making this depend on `m_kind`, or clicks will be tested
// against the wrong column.
int PlanRaporuPage::memberColumn() const
{
    return 2;
}

// Rows of `hicPlanAlmamislar` carry the member's id in `objectId`; the two plan reports keep it in
// `userId`. A missing or non-string id gives an empty string, which the click handler takes as
// nothing to open.
QString PlanRaporuPage::memberOf(const QJsonObject &row) const
{
    return row
        .value(m_kind == PlanRaporu::hicPlanAlmamislar ? QStringLiteral("objectId")
                                                       : QStringLiteral("userId"))
        .toString();
}

// Needs one header per text of `prScreen`: 3, 11 and 12. A null key marks a column without a
// title, which are the avatar column and, in the two plan reports, the last one.
QList<ReportHeaderCell> PlanRaporuPage::sTableHeader()
{
    switch (m_kind) {
    case PlanRaporu::hicPlanAlmamislar:
        return {report::alignedHeaderCell(nullptr, true), report::alignedHeaderCell("sube", true),
                report::alignedHeaderCell("kullanici_adi", false)};
    case PlanRaporu::planiBitenler:
        return {report::alignedHeaderCell(nullptr, true),
                report::alignedHeaderCell("sube", true),
                report::alignedHeaderCell("kullanici_adi", false),
                report::alignedHeaderCell("plan_adi", false),
                report::alignedHeaderCell("baslangic", true),
                report::alignedHeaderCell("bitis", true),
                report::alignedHeaderCell("seviye", true),
                report::alignedHeaderCell("hedef", true),
                report::alignedHeaderCell("hafta_gun", true),
                report::alignedHeaderCell("yas", true),
                report::alignedHeaderCell(nullptr, true)};
    case PlanRaporu::sonVerilenPlanlar:
        return {report::alignedHeaderCell(nullptr, true),
                report::alignedHeaderCell("sube", true),
                report::alignedHeaderCell("kullanici_adi", false),
                report::alignedHeaderCell("plan_adi", false),
                report::alignedHeaderCell("baslama", true),
                report::alignedHeaderCell("bitis", true),
                report::alignedHeaderCell("seviye", true),
                report::alignedHeaderCell("hedef", true),
                report::alignedHeaderCell("hafta_gun", true),
                report::alignedHeaderCell("yas", true),
                report::alignedHeaderCell("durum", true),
                report::alignedHeaderCell(nullptr, true)};
    }
    return {};
}

// Entries go by position, one per header of `sTableHeader`.
QList<TableSize> PlanRaporuPage::sColumnWidths()
{
    switch (m_kind) {
    case PlanRaporu::hicPlanAlmamislar:
        return {TableSize(50), TableSize(120), TableSize(0, 200)};
    case PlanRaporu::planiBitenler:
        return {TableSize(50),  TableSize(120), TableSize(0, 250), TableSize(0, 150),
                TableSize(110), TableSize(110), TableSize(110),    TableSize(100),
                TableSize(90),  TableSize(60),  TableSize(80)};
    case PlanRaporu::sonVerilenPlanlar:
        return {TableSize(50),  TableSize(100), TableSize(0, 250), TableSize(0, 150),
                TableSize(110), TableSize(110), TableSize(110),    TableSize(100),
                TableSize(90),  TableSize(60),  TableSize(160),    TableSize(80)};
    }
    return {};
}

// Same columns as `sColumnWidths`, but the member and plan name columns, written there as
// `TableSize(0, n)`, get a single non-zero size: the member column of `planiBitenler` goes from
// `TableSize(0, 250)` to `TableSize(150)`.
QList<TableSize> PlanRaporuPage::sMobileColumnWidths()
{
    switch (m_kind) {
    case PlanRaporu::hicPlanAlmamislar:
        return {TableSize(50), TableSize(120), TableSize(180)};
    case PlanRaporu::planiBitenler:
        return {TableSize(50),  TableSize(120), TableSize(150), TableSize(120),
                TableSize(100), TableSize(90),  TableSize(100), TableSize(100),
                TableSize(60),  TableSize(60),  TableSize(70)};
    case PlanRaporu::sonVerilenPlanlar:
        return {TableSize(50),  TableSize(100), TableSize(150), TableSize(120),
                TableSize(100), TableSize(90),  TableSize(100), TableSize(100),
                TableSize(60),  TableSize(60),  TableSize(140), TableSize(70)};
    }
    return {};
}

// Names a module-wide right and one for this report, for example "antreman-full" and
// "antreman-planiBitenler".
QStringList PlanRaporuPage::sAuthorities()
{
    const QString key = m_kind == PlanRaporu::hicPlanAlmamislar
                            ? QStringLiteral("hicPlanAlamamislar")
                        : m_kind == PlanRaporu::planiBitenler ? QStringLiteral("planiBitenler")
                                                              : QStringLiteral("sonVerilenPlanlar");
    return {QStringLiteral("antreman-full"), QStringLiteral("antreman-") + key};
}

QCoro::Task<core::RestResult> PlanRaporuPage::sOnQuery(report::ReportModelPtr model)
{
    RaporQuery query;
    query.limit = model->limit;
    query.skip = model->skip;
    query.branch = model->getBranch();
    // For the other two kinds the dates of the query keep their defaults, whatever the model
    // holds.
    if (m_kind == PlanRaporu::sonVerilenPlanlar) {
        query.startDate = model->startDate;
        query.expiryDate = model->endDate;
    }
    // Stored before the request starts, so `lastQuery()` shows what was asked even if the call
    // fails.
    m_lastQuery = query;
    switch (m_kind) {
    case PlanRaporu::hicPlanAlmamislar:
        return m_api.getHicPlanAlmamislar(query);
    case PlanRaporu::planiBitenler:
        return m_api.getPlaniBitenler(query);
    case PlanRaporu::sonVerilenPlanlar:
        break;
    }
    return m_api.getSonVerilenPlanlar(query);
}

QList<QJsonObject> PlanRaporuPage::sOnQueryResult(report::ReportModelPtr, QList<QJsonObject> rows)
{
    // The unwrap functions work on a `QJsonArray`, so the list is converted here and turned back
    // into objects at the end.
    QJsonArray array;
    for (const QJsonObject &row : rows)
        array.append(row);
    QJsonArray unwrapped;
    switch (m_kind) {
    case PlanRaporu::hicPlanAlmamislar:
        unwrapped = unwrapHicPlan(array);
        break;
    case PlanRaporu::planiBitenler:
        unwrapped = unwrapPlaniBiten(array);
        break;
    case PlanRaporu::sonVerilenPlanlar:
        // This unwrapping can fail, unlike the other two. Without a value the problem is logged
        // and the table gets no rows.
        if (const std::optional<QJsonArray> rowsOut = unwrapSonVerilen(array)) {
            unwrapped = *rowsOut;
        } else {
            qCWarning(lcPlanReports) << "sOnQueryResult error: the first row's items is no list";
            return {};
        }
        break;
    }
    QList<QJsonObject> out;
    // An entry that is not an object becomes an empty one instead of being dropped, so the row
    // count stays that of the unwrapped array.
    for (const QJsonValue &row : unwrapped)
        out.append(row.toObject());
    return out;
}

QList<report::CellView> PlanRaporuPage::sItemCells(const QJsonObject &row)
{
    const QStringList texts = prScreen(m_kind, row, m_clock());
    QList<report::CellView> cells;
    for (const QString &text : texts) {
        cells << report::textCell(text);
    }
    // An unknown kind yields no texts, and `first()` must not be called on an empty list.
    if (!cells.isEmpty()) {
        report::CellView &avatar = cells.first();
        avatar.kind = report::CellKind::Avatar;
        // For `sonVerilenPlanlar` the picture fields lie on the row itself, with the name in
        // `customername`; the other kinds nest them in an `avatar` object with `uname`. If that
        // object is missing, URL and name are empty and `isWoman` is false.
        const QJsonObject record = m_kind == PlanRaporu::sonVerilenPlanlar
                                       ? row
                                       : row.value(QStringLiteral("avatar")).toObject();
        avatar.avatar = {record.value(QStringLiteral("avatarUrl")).toString(),
                         m_kind == PlanRaporu::sonVerilenPlanlar
                             ? row.value(QStringLiteral("customername")).toString()
                             : record.value(QStringLiteral("uname")).toString(),
                         record.value(QStringLiteral("isWoman")).toBool()};
    }
    return cells;
}

} // namespace antreman
