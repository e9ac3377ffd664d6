/*
 * Serves seven report pages from one static table, where a row gives a report its key, flags,
 * column letters and member identifier field. The letters become columns on demand, so the table,
 * the export, the printout and the press handler share one order. The constructor builds the
 * report model from the flags before mounting the page; queries then read branch, paging and dates
 * back from that model. A press comes in as a column index, is turned into a column name and opens
 * a member profile or a plan.
 */
#include "module/diyetisyen/view/report/diyetisyen_raporlari.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "module/diyetisyen/diyetisyen_constants.h"
#include "module/diyetisyen/view/page/beslenme_plan_detay.h"
#include "report/column/cell_builders.h"
#include "report/model/report_row_model.h"
#include "report/model/value_text.h"
#include "report/view/report_table_view.h"
#include "template/template.h"

#include <QPointer>
#include <QVBoxLayout>

namespace diyetisyen {

using core::Lang;
using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::TableSize;

namespace {

// What sets one report apart from the others; the page class branches on these values rather than
// on subclasses.
struct DrLayout
{
    // Used both as the page key that is looked up and as the language key of the report name.
    const char *key;
    // Picks the permission code and decides whether a press on "name" opens a plan.
    bool plans;
    bool multiBranch;
    // When false, the time selection is disabled and no start or end is sent.
    bool dated;
    // Letters understood by drLetter(), in display order.
    const char *columns;
    // The row field holding the member's identifier. It is "objectId" in reports that list
    // members, but "customerId" or "userId" where the row is a plan or a measurement.
    const char *memberKey;
};

// The enum value is the index, so the rows must stay in the order of DiyetisyenRapor:
// planiBitenler is 2 and reads the third row, "plani_bitenler". The table is static, so the
// returned reference and its key pointers stay valid after the call.
const DrLayout &drLayout(DiyetisyenRapor kind)
{
    static const DrLayout layouts[] = {
        {"verilen_planlar", true, true, true, "ABCDEFGH", "customerId"},
        {"aktif_planlar", true, true, false, "ABCDEFG", "customerId"},
        {"plani_bitenler", true, true, false, "ABCDEFG", "customerId"},
        {"hic_plan_almamislar", true, false, false, "BCD", "objectId"},
        {"alinan_olcumler", false, true, true, "ABCDIJ", "userId"},
        {"hic_olcum_almamislar", false, true, false, "BCD", "objectId"},
        {"olcum_zamani_gelenler", false, true, false, "BCDK", "objectId"},
    };
    return layouts[int(kind)];
}

// One column of the shared table: its text decides the cell, the export and the printout.
AutoReportColumn drColumn(const char *name, std::function<QString(const QJsonObject &)> text,
                          TableSize width, std::optional<TableSize> narrow = std::nullopt,
                          bool centred = false)
{
    AutoReportColumn column = AutoReportColumn::named(QString::fromLatin1(name));
    column.width = width;
    column.mobileWidth = narrow;
    if (centred)
        column.align = Qt::AlignCenter;
    // The text function is captured by copy, since the column outlives this call. The cell value
    // itself is ignored because the text may need other fields of the row.
    column.viewBuilder = [text](const QJsonObject &row, const QJsonValue &) {
        return report::textOrEmptyCell(text(row));
    };
    // This path receives a reader instead of the row, so the whole row is fetched through
    // kFullRowKey and the same text function runs on it.
    column.valueBuilder = [text](const report::RowReader &row, const QJsonValue &) {
        return text(row(report::kFullRowKey).toObject());
    };
    return column;
}

// Builds a new column for a letter. Anything outside A to J falls through to the 'K' column, so a
// new letter needs its own case before it is used in the table.
AutoReportColumn drLetter(char letter)
{
    switch (letter) {
    case 'A':
        return drColumn(
            "createdAt",
            [](const QJsonObject &row) {
                return report::dateOrEmpty(row.value(QStringLiteral("createdAt")),
                                           QStringLiteral("dd-MM-yyyy HH:mm"));
            },
            // Wide enough for the date and time (100 cut the time off).
            TableSize(130));
    case 'B':
        return drColumn(
            "branch",
            [](const QJsonObject &row) {
                // A missing or non-object "branch" becomes an empty object here, and the text ends
                // up empty.
                return row.value(QStringLiteral("branch"))
                    .toObject()
                    .value(QStringLiteral("branchName"))
                    .toString();
            },
            TableSize(120));
    case 'C': {
        // Built by hand rather than through drColumn() because the cell is a picture and not a
        // text.
        AutoReportColumn column = AutoReportColumn::named(QStringLiteral("avatar"));
        column.title = QString();
        column.width = TableSize(50);
        column.mobileWidth = TableSize(50);
        column.viewBuilder = [](const QJsonObject &, const QJsonValue &value) {
            CellView view;
            // Without avatar data the default cell is returned, untouched.
            if (!value.isObject())
                return view;
            const QJsonObject avatar = value.toObject();
            view.kind = CellKind::Avatar;
            view.avatar.url = avatar.value(QStringLiteral("avatarUrl")).toString();
            view.avatar.nameSurname = avatar.value(QStringLiteral("uname")).toString();
            view.avatar.isWoman = avatar.value(QStringLiteral("isWoman")).toBool(false);
            return view;
        };
        // An empty text, not a skipped column: the widths, headers and row texts given to the
        // printout must keep the same number of entries.
        column.valueBuilder = [](const report::RowReader &, const QJsonValue &) {
            return QString();
        };
        return column;
    }
    case 'D':
        return drColumn(
            "uname",
            [](const QJsonObject &row) { return row.value(QStringLiteral("uname")).toString(); },
            TableSize(0, 120), TableSize(200));
    case 'E': {
        AutoReportColumn column = drColumn(
            "name",
            [](const QJsonObject &row) {
                const QString name = row.value(QStringLiteral("name")).toString();
                // The placeholder for a nameless plan is part of the text function, so it appears
                // in the export too.
                return name.isEmpty() ? Lang::txt(QStringLiteral("isimsiz")) : name;
            },
            TableSize(0, 120), TableSize(200));
        // Only the title is replaced. The column name stays "name", which press() compares
        // against.
        column.title = Lang::txt(QStringLiteral("plan_adi"));
        return column;
    }
    case 'F':
    case 'G': {
        // The lambda keeps only this pointer, which remains valid because string literals live as
        // long as the program.
        const char *key = letter == 'F' ? "startDate" : "expiryDate";
        return drColumn(
            key,
            [key](const QJsonObject &row) {
                return report::dateOrEmpty(row.value(QLatin1StringView(key)),
                                           QStringLiteral("dd-MM-yyyy"));
            },
            TableSize(100), std::nullopt, true);
    }
    case 'H':
        // Uses just the key of the status; its colour is not applied to this cell.
        return drColumn(
            "durum", [](const QJsonObject &row) { return Lang::txt(planDurumu(row).key); },
            TableSize(100), std::nullopt, true);
    case 'I':
        return drColumn(
            "sonOlcumdenGecenGun",
            [](const QJsonObject &row) {
                return report::valueText(row.value(QStringLiteral("sonOlcumdenGecenGun")));
            },
            TableSize(120));
    case 'J':
        return drColumn(
            "olcumTarih",
            [](const QJsonObject &row) {
                return report::dateOrEmpty(row.value(QStringLiteral("olcumTarih")),
                                           QStringLiteral("dd-MM-yyyy  HH:mm"));
            },
            TableSize(120), std::nullopt, true);
    default: // 'K'
        return drColumn(
            "gecenGun",
            [](const QJsonObject &row) {
                // A missing or null day count reads "0" here, while column 'I' hands its value to
                // valueText() as it is.
                const QJsonValue days = row.value(QStringLiteral("gecenGun"));
                return days.isUndefined() || days.isNull() ? QStringLiteral("0")
                                                           : report::valueText(days);
            },
            TableSize(80));
    }
}

} // namespace

// Compares the key exactly against the table: "aktif_planlar" matches at index 1. The loop ends at
// the last enumerator by name, so one added after it needs this bound moved.
std::optional<DiyetisyenRapor> diyetisyenRaporOf(const QString &key)
{
    for (int index = 0; index <= int(DiyetisyenRapor::olcumZamaniGelenler); ++index) {
        if (key == QLatin1StringView(drLayout(DiyetisyenRapor(index)).key))
            return DiyetisyenRapor(index);
    }
    return std::nullopt;
}

// The order of the tests decides when several flags are set: a row with both "remove" and
// "isComplated" true is "iptal". The defaults also apply to values that are not JSON booleans, so
// a numeric 0 in "isActive" still gives "aktif".
PlanDurumu planDurumu(const QJsonObject &row)
{
    if (row.value(QStringLiteral("remove")).toBool(false))
        return {QStringLiteral("iptal"), QColor(0xf4, 0x43, 0x36)};
    if (row.value(QStringLiteral("isComplated")).toBool(false))
        return {QStringLiteral("tamamlandi"), QColor(0x4c, 0xaf, 0x50)};
    if (row.value(QStringLiteral("isActive")).toBool(true))
        return {QStringLiteral("aktif"), QColor()};
    return {QStringLiteral("pasif"), QColor()};
}

// The model must exist before mount(), since model() hands out m_model. The printout callbacks
// call sColumns() on this page when they run, so they must not be run after it is destroyed.
DiyetisyenRaporPage::DiyetisyenRaporPage(DiyetisyenRapor kind, widget::BranchNotifier *branches,
                                         QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{
    const DrLayout &layout = drLayout(kind);
    setObjectName(QStringLiteral("diyetisyenRapor_") + QString::fromLatin1(layout.key));
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QString::fromLatin1(layout.key));
    params.gelecekTarihSecimi = false;
    params.showMultiBranch = layout.multiBranch;
    params.disableTimeSelect = !layout.dated;
    m_model = std::make_shared<report::CoreReportModel>(params);
    // The export and the printout show the same texts as the cells.
    m_model->setAutoPrinterData(
        [key = layout.key] { return Lang::txt(QString::fromLatin1(key)); },
        [this] {
            QList<TableSize> widths;
            for (const AutoReportColumn &column : sColumns())
                widths.append(column.wideWidth());
            return widths;
        },
        [this] {
            QStringList headers;
            for (const AutoReportColumn &column : sColumns())
                headers.append(column.headerText());
            return headers;
        },
        [this](const QJsonObject &row) {
            // One text per column in sColumns() order, matching the widths and headers above.
            QStringList texts;
            for (const AutoReportColumn &column : sColumns())
                texts.append(column.itemValue(column.name, row, row.value(column.name)));
            return texts;
        });
    // A caller may supply its own branch source; null falls back to the shared notifier.
    setBranchSource(branches ? branches : branch::branchNotifier());
    report::CoreAutoReportPage *page = mount(this);
    page->onCellPressed(this, [this](const QJsonObject &row, int column) {
        // The index is resolved against the page's own columns and one past their end is ignored.
        // With "BCD" the names are branch, avatar, uname: index 2 presses the name, index 3 does
        // nothing.
        const QStringList names = columnNames();
        if (column < names.size())
            press(row, names.at(column));
    });
}

QStringList DiyetisyenRaporPage::columnNames()
{
    QStringList names;
    for (const AutoReportColumn &column : sColumns())
        names.append(column.name);
    return names;
}

QString DiyetisyenRaporPage::memberKey() const
{
    return QString::fromLatin1(drLayout(m_kind).memberKey);
}

// Built anew on each call, so translated titles are looked up at that moment. Column positions
// depend only on the letters, which lets columnNames() match a pressed index.
QList<AutoReportColumn> DiyetisyenRaporPage::sColumns()
{
    QList<AutoReportColumn> columns;
    for (const char *letter = drLayout(m_kind).columns; *letter; ++letter)
        columns.append(drLetter(*letter));
    return columns;
}

// Two codes, both prefixed with the module name: the general "-full" one and the one for plan or
// measurement reports, chosen by the layout's plans flag.
QStringList DiyetisyenRaporPage::sAuthorities()
{
    const QString code = drLayout(m_kind).plans ? QString(perm::beslenmePlanRaporlari)
                                                : QString(perm::olcumRaporlari);
    return {QString(kModuleName) + QStringLiteral("-full"), QString(kModuleName) + u'-' + code};
}

// An ordinary function that returns the API's task, not a coroutine: the query is recorded and
// counted as soon as it is called, before the result is awaited.
QCoro::Task<core::RestResult> DiyetisyenRaporPage::sOnQuery(report::ReportModelPtr model)
{
    const std::optional<QString> branch = model->getBranch();
    // An unset moment stays unset instead of becoming an empty text.
    const auto iso = [](const std::optional<QDateTime> &moment) -> std::optional<QString> {
        return moment ? std::optional<QString>(report::CoreReportModel::isoText(*moment))
                      : std::nullopt;
    };
    // Dates held by the model are dropped for undated reports, so they reach neither the recorded
    // query nor the request.
    const bool dated = drLayout(m_kind).dated;
    const std::optional<QString> start = dated ? iso(model->startDate) : std::nullopt;
    const std::optional<QString> end = dated ? iso(model->endDate) : std::nullopt;
    const qint64 limit = model->limit;
    const qint64 skip = model->skip;
    // This record is put together separately from the API calls below, so a filter changed in one
    // place must be changed in the other.
    m_lastQuery = raporQuery(limit, skip, branch, start, end,
                             m_kind == DiyetisyenRapor::olcumZamaniGelenler ? std::optional<int>(30)
                                                                            : std::nullopt);
    ++m_sent;
    switch (m_kind) {
    case DiyetisyenRapor::verilenPlanlar:
        return m_planApi.verilenPlanlar(branch, limit, skip, start, end);
    case DiyetisyenRapor::aktifPlanlar:
        return m_planApi.aktifPlaniOlanlar(branch, limit, skip);
    case DiyetisyenRapor::planiBitenler:
        return m_planApi.planiBitenler(branch, limit, skip);
    case DiyetisyenRapor::hicPlanAlmamislar:
        return m_planApi.hicPlanAlmamislar(branch, limit, skip);
    case DiyetisyenRapor::alinanOlcumler:
        return m_olcumApi.alinanOlcumler(branch, limit, skip, start, end);
    case DiyetisyenRapor::hicOlcumAlmamislar:
        return m_olcumApi.hicOlcumAlmamislar(branch, limit, skip);
    case DiyetisyenRapor::olcumZamaniGelenler:
        // Leaves the switch so that the last report's call also serves as the function's final
        // return.
        break;
    }
    return m_olcumApi.olcumZamaniGelenler(branch, limit, skip);
}

void DiyetisyenRaporPage::press(const QJsonObject &row, const QString &column)
{
    if (column == QLatin1StringView("uname")) {
        // The field differs by report, so the identifier is read through memberKey().
        const QString id = row.value(memberKey()).toString();
        if (id.isEmpty())
            return;
        const QString title = row.value(QStringLiteral("uname")).toString();
        // The lambda captures nothing and takes its values as parameters: parameters are copied
        // into the coroutine frame, whereas captures would die with the temporary lambda at the
        // first suspension.
        core::fireAndForget(
            [](QPointer<QWidget> context, QString id, QString title) -> QCoro::Task<> {
                if (!context)
                    co_return;
                QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, title);
                co_await std::move(opened);
            }(this, id, title),
            "report member profile");
        return;
    }
    // In plan reports "objectId" identifies the plan, while the member is under another key.
    if (column == QLatin1StringView("name") && drLayout(m_kind).plans) {
        const QString plan = row.value(QStringLiteral("objectId")).toString();
        if (!plan.isEmpty())
            core::fireAndForget(openPlan(plan), "report plan detail");
    }
}

// The identifier is taken by value because the coroutine outlives the press that started it.
QCoro::Task<> DiyetisyenRaporPage::openPlan(QString planId)
{
    // The page may be destroyed while the detail is open; the guarded pointer turns null then, and
    // the refresh is skipped.
    QPointer<DiyetisyenRaporPage> self(this);
    core::PageOptions options;
    options.title = Lang::txt(QStringLiteral("beslenme_plani"));
    QCoro::Task<QVariant> opened =
        core::Manager::openExtrenalPage(new BeslenmePlanDetay(planId), this, options);
    co_await std::move(opened);
    if (self)
        refresh();
}

// The page is created without a parent, so the caller has to take ownership of it.
QWidget *createDiyetisyenRapor(const QString &key, widget::BranchNotifier *branches)
{
    const std::optional<DiyetisyenRapor> kind = diyetisyenRaporOf(key);
    return kind ? new DiyetisyenRaporPage(*kind, branches) : nullptr;
}

} // namespace diyetisyen
