/*
 * Serves seven tables of package movements from one report widget, with a single HareketRaporu
 * value choosing the table. The constructor builds the column list for that value, prepares the
 * report model and hands the widget to rapor::mount; the overrides then supply headers, widths,
 * cells, authorities and rows. Headers, widths and cells are all read from m_columns, so they stay
 * in step with one another. A kind is spread over three switches, so a new one needs its columns
 * in hrColumns, its names in hrLayout and its request in sOnQuery. Rows stay raw JSON, and the
 * small helpers at the top decide how an absent value looks.
 */
#include "module/abonelik/view/report/abone_hareket_raporlari.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/abonelik/abonelik_constants.h"
#include "module/abonelik/model/report_texts.h"
#include "module/branch/public/branch_state.h"
#include "report/column/cell_builders.h"
#include "report/model/report_row_model.h"
#include "report/model/value_text.h"
#include "report/view/report_table_view.h"
#include "template/template.h"

#include <QPointer>
#include <QVBoxLayout>

namespace abonelik {

using core::Lang;
using report::CellKind;
using report::CellView;
using report::TableSize;

namespace {

using rapor::Column;

// A day and its time at the table's type size; 120 cut the time off.
constexpr int kDateWidth = 150;

CellView hrText(QString text, bool centred = false)
{
    return rapor::textCell(std::move(text), centred);
}

// The fallback text replaces a value that is absent, null or not a string. An empty string from
// the server still counts as a string and is shown as an empty cell.
QString hrOr(const QJsonObject &row, const char *key, const char *missingKey)
{
    const QJsonValue value = row.value(QLatin1String(key));
    return value.isString() ? value.toString() : Lang::txt(QString::fromLatin1(missingKey));
}

// A row without a `branch` object gives an empty text: toObject() turns anything else into an
// empty object, so the chain needs no checks between its steps.
QString hrBranch(const QJsonObject &row)
{
    return row.value(QStringLiteral("branch"))
        .toObject()
        .value(QStringLiteral("branchName"))
        .toString();
}

// Shared by the date columns and the printed rows, so the screen and the printout show a moment in
// the same format.
QString hrWhen(const QJsonObject &row)
{
    return report::dateOrEmpty(row.value(QStringLiteral("createdAt")),
                               QStringLiteral("dd-MM-yyyy HH:mm"));
}

// A count as the table shows it: the text of `creditCount`, 0 when absent.
QString hrCount(const QJsonObject &row)
{
    const QString text = report::valueText(row.value(QStringLiteral("creditCount")));
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// Carries label, icon and colour over from the style, so a caller that wants another wording
// changes `style.label` before the call, as the session table does.
CellView hrKind(const rapor::KindStyle &style)
{
    CellView view = report::textCell(style.label, true);
    view.icon = style.icon;
    view.colour = style.colour;
    return view;
}

CellView hrBold(QString text, QColor colour)
{
    CellView view = hrText(std::move(text), true);
    view.bold = true;
    view.colour = colour;
    return view;
}

// `header` is a translation key, looked up here once, so the heading keeps the language that was
// active when the widget was built. `centred` is passed on for the column only; a text cell has to
// be centred by its own `cell` function as well, which is why the callers state it twice.
Column hrColumn(const char *header, TableSize wide, TableSize narrow,
                std::function<CellView(const QJsonObject &)> cell, bool centred = false)
{
    return {Lang::txt(QString::fromLatin1(header)), centred, true, wide, narrow, std::move(cell)};
}

Column hrAvatarColumn()
{
    return hrColumn(
        "resim", TableSize(70), TableSize(70),
        [](const QJsonObject &row) {
            return rapor::avatarCell(row.value(QStringLiteral("customername")).toString(),
                                     row.value(QStringLiteral("avatarUrl")).toString());
        },
        true);
}

// press() compares against one constant for all kinds, so this column has to keep the same place
// in every list: second, right after the avatar.
Column hrMemberColumn()
{
    return hrColumn("musteri_adi", TableSize(200), TableSize(200), rapor::memberLinkCell);
}

Column hrPackageColumn(TableSize wide, TableSize narrow)
{
    return hrColumn("paket_adi", wide, narrow, [](const QJsonObject &row) {
        return hrText(hrOr(row, "packname", "paket_bulunamadi"));
    });
}

Column hrStaffColumn(const char *header, TableSize wide)
{
    return hrColumn(header, wide, TableSize(150), [](const QJsonObject &row) {
        return hrText(hrOr(row, "createdusername", "bilinmiyor"));
    });
}

// The flag goes both into the cell function and to the column, which keeps the heading and its
// cells aligned alike.
Column hrBranchColumn(TableSize wide, TableSize narrow, bool centred)
{
    return hrColumn(
        "sube", wide, narrow,
        [centred](const QJsonObject &row) { return hrText(hrBranch(row), centred); }, centred);
}

// The tooltip repeats the whole message, so a long one can still be read where the column is too
// narrow for it.
Column hrMessageColumn(const char *header, TableSize wide, TableSize narrow)
{
    return hrColumn(header, wide, narrow, [](const QJsonObject &row) {
        CellView view = hrText(row.value(QStringLiteral("message")).toString());
        view.toolTip = view.text;
        return view;
    });
}

// Without a colour the cell's colour is left empty; the cancellation table passes red and the
// definition table green.
Column hrDateColumn(const char *header, std::optional<QColor> colour = std::nullopt)
{
    return hrColumn(
        header, TableSize(kDateWidth), TableSize(kDateWidth),
        [colour](const QJsonObject &row) {
            CellView view = hrText(hrWhen(row), true);
            view.colour = colour;
            return view;
        },
        true);
}

// The order of each list is the order on screen. The two width arguments are for the wide and the
// narrow layout, so the package column of the cancellation table has 140 on wide screens and 180
// on narrow ones.
QList<Column> hrColumns(HareketRaporu kind)
{
    switch (kind) {
    case HareketRaporu::sonPaketHareketleri:
        return {hrAvatarColumn(),
                hrMemberColumn(),
                hrPackageColumn(TableSize(200), TableSize(180)),
                hrColumn(
                    "islem_tipi", TableSize(120), TableSize(120),
                    [](const QJsonObject &row) {
                        return hrKind(rapor::movementKind(row.value(QStringLiteral("type"))));
                    },
                    true),
                hrBranchColumn(TableSize(120), TableSize(120), true),
                hrColumn(
                    "kredi_gun", TableSize(100), TableSize(80),
                    [](const QJsonObject &row) {
                        return hrBold(hrCount(row), rapor::directionColour(
                                                        row.value(QStringLiteral("direction"))));
                    },
                    true),
                hrMessageColumn("hareket_detayi", TableSize(0, 300), TableSize(350)),
                hrDateColumn("islem_tarihi")};
    case HareketRaporu::paketDondurmalari:
        return {hrAvatarColumn(),
                hrMemberColumn(),
                hrPackageColumn(TableSize(200), TableSize(180)),
                hrStaffColumn("islemi_yapan", TableSize(200)),
                hrBranchColumn(TableSize(120), TableSize(120), true),
                hrMessageColumn("mesaj", TableSize(0, 300), TableSize(350)),
                hrDateColumn("islem_tarihi")};
    case HareketRaporu::paketDondurmaBozmalari:
        return {hrAvatarColumn(),
                hrMemberColumn(),
                hrBranchColumn(TableSize(140), TableSize(140), false),
                hrPackageColumn(TableSize(200), TableSize(180)),
                hrStaffColumn("islemi_yapan", TableSize(200)),
                hrMessageColumn("mesaj", TableSize(0, 200), TableSize(300)),
                hrDateColumn("islem_tarihi")};
    case HareketRaporu::paketIptalleri:
        return {hrAvatarColumn(), hrMemberColumn(),
                // The package column is the narrower of the two on wide screens.
                hrPackageColumn(TableSize(140), TableSize(180)),
                hrBranchColumn(TableSize(200), TableSize(180), false),
                hrStaffColumn("islemi_yapan", TableSize(200)),
                hrMessageColumn("iptal_nedeni", TableSize(0, 250), TableSize(300)),
                hrDateColumn("iptal_tarihi", QColor(0xe5, 0x39, 0x35))};
    case HareketRaporu::sureGuncellemeleri:
    case HareketRaporu::seansHakkiGuncellemeleri: {
        // Duration and session updates share one column order. This flag switches the type cell,
        // the amount cell and its heading, and the message column, and the cell functions capture
        // it by value because they outlive this call.
        const bool days = kind == HareketRaporu::sureGuncellemeleri;
        Column kindColumn = hrColumn(
            "islem_tipi", TableSize(120), TableSize(100),
            [days](const QJsonObject &row) {
                const QJsonValue type = row.value(QStringLiteral("type"));
                const QJsonValue direction = row.value(QStringLiteral("direction"));
                if (days)
                    return hrKind(rapor::durationKind(type));
                // Icon and colour follow the direction alone, while the label is replaced by a
                // text that depends on direction and type together.
                rapor::KindStyle style = rapor::directionKind(direction);
                style.label = rapor::operationType(direction, type);
                return hrKind(style);
            },
            true);
        Column amount = hrColumn(
            days ? "gun_miktari" : "seans_miktari", TableSize(100), TableSize(80),
            [days](const QJsonObject &row) {
                const QJsonValue type = row.value(QStringLiteral("type"));
                // For durations the amount is extracted from the message text with the help of the
                // type, not read from `creditCount`; the colour follows the type too, so it
                // matches the kind cell beside it. Session rows use the count and the direction
                // instead.
                if (days)
                    return hrBold(
                        rapor::extractDayAmount(row.value(QStringLiteral("message")), type),
                        rapor::durationKind(type).colour);
                return hrBold(hrCount(row),
                              rapor::directionColour(row.value(QStringLiteral("direction"))));
            },
            true);
        return {hrAvatarColumn(),
                hrMemberColumn(),
                hrPackageColumn(TableSize(200), TableSize(180)),
                kindColumn,
                amount,
                days ? hrMessageColumn("guncelleme_detayi", TableSize(0, 350), TableSize(400))
                     : hrMessageColumn("islem_detayi", TableSize(0, 250), TableSize(300)),
                hrStaffColumn("islemi_yapan", TableSize(180)),
                hrDateColumn("islem_tarihi")};
    }
    case HareketRaporu::paketTanimlamalari: {
        // Built ahead of the list because its heading differs from the other tables' branch column
        // and has to be altered before it is copied in.
        Column branch = hrBranchColumn(TableSize(100), TableSize(120), true);
        branch.boldHeader = false;
        return {hrAvatarColumn(),
                hrMemberColumn(),
                hrPackageColumn(TableSize(0, 200), TableSize(180)),
                hrColumn(
                    "seans_sayisi", TableSize(100), TableSize(80),
                    [](const QJsonObject &row) {
                        // Going through QVariant lets a number sent as text count as well: both 5
                        // and "5" give 5 and turn green. An absent, null, zero or negative count
                        // is grey.
                        const bool some =
                            row.value(QStringLiteral("creditCount")).toVariant().toDouble() > 0;
                        return hrBold(hrCount(row),
                                      some ? QColor(0x4c, 0xaf, 0x50) : QColor(0x9e, 0x9e, 0x9e));
                    },
                    true),
                hrColumn(
                    "paket_suresi", TableSize(120), TableSize(100),
                    [](const QJsonObject &row) {
                        // Duration here and price in the next column are both extracted from the
                        // message, so these cells depend on how the server words that text.
                        return hrText(rapor::extractDuration(row.value(QStringLiteral("message"))),
                                      true);
                    },
                    true),
                hrColumn(
                    "fiyat", TableSize(120), TableSize(80),
                    [](const QJsonObject &row) {
                        return hrBold(rapor::extractPrice(row.value(QStringLiteral("message"))),
                                      QColor(0x1b, 0x5e, 0x20));
                    },
                    true),
                branch,
                hrStaffColumn("tanimlayan", TableSize(180)),
                hrDateColumn("tanimlama_tarihi", QColor(0x4c, 0xaf, 0x50))};
    }
    }
    // Reached only by a value that matches no case above; the table then has no columns.
    return {};
}

// Both members point to string literals, which live as long as the program, so the struct can be
// copied and returned freely.
struct HrLayout
{
    // A translation key for the title that also ends the widget's object name.
    const char *reportKey;
    // The part of the authority name that follows the module name and a hyphen.
    const char *permission;
};

// The two names of a kind are not derived from each other or from the enumerator:
// paketDondurmaBozmalari pairs "dondurma_bozmalari" with "dondurmaBozmaGecmisi". Changing one
// therefore leaves the other as it is.
HrLayout hrLayout(HareketRaporu kind)
{
    switch (kind) {
    case HareketRaporu::sonPaketHareketleri:
        return {"son_paket_hareketleri", "tumPaketHareketleri"};
    case HareketRaporu::paketDondurmalari:
        return {"paket_dondurmalari", "dondurmaGecmisi"};
    case HareketRaporu::paketDondurmaBozmalari:
        return {"dondurma_bozmalari", "dondurmaBozmaGecmisi"};
    case HareketRaporu::paketIptalleri:
        return {"paket_iptalleri", "paketIptalleri"};
    case HareketRaporu::sureGuncellemeleri:
        return {"paket_sure_guncellemeleri", "paketSureGuncellemeleri"};
    case HareketRaporu::seansHakkiGuncellemeleri:
        return {"seans_hakki_guncellemeleri", "paketSeansGuncellemeleri"};
    case HareketRaporu::paketTanimlamalari:
        return {"paket_tanimlamalari", "paketTanimlamalari"};
    }
    return {"", ""};
}

} // namespace

// m_columns is filled in the initialiser list, so the overrides already have their columns when
// rapor::mount receives `*this` at the end of the body.
AboneHareketRaporu::AboneHareketRaporu(HareketRaporu kind, widget::BranchNotifier *branches,
                                       QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_columns(hrColumns(kind))
{
    // For paketIptalleri the object name becomes "aboneRapor_paket_iptalleri", while the visible
    // title is the translation of "paket_iptalleri".
    const QString reportKey = QString::fromLatin1(hrLayout(kind).reportKey);
    setObjectName(QStringLiteral("aboneRapor_") + reportKey);
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(reportKey);
    params.showMultiBranch = true;
    params.gelecekTarihSecimi = false;
    // Every movement query needs both ends of its period.
    params.hideAllDateSelect = true;
    m_model = std::make_shared<report::CoreReportModel>(params);
    // Only this kind gets printer data. Its layout is separate from m_columns: widths, headers and
    // row texts each have eight entries, so a printed column has to be added to or removed from
    // all three together. The functions capture nothing and so do not depend on the widget's
    // lifetime.
    if (kind == HareketRaporu::sonPaketHareketleri) {
        m_model->setAutoPrinterData(
            [] { return Lang::txt(QStringLiteral("son_paket_hareketleri")); },
            [] {
                return QList<TableSize>{TableSize(120),    TableSize(0, 200), TableSize(120),
                                        TableSize(0, 200), TableSize(120),    TableSize(120),
                                        TableSize(120),    TableSize(120)};
            },
            [] {
                // Translated on each call, unlike the table's headings, which are fixed at
                // construction.
                QStringList headers;
                for (const char *key :
                     {"sube", "abone", "paket_adi", "tip", "kredi", "yon", "mesaj", "tarih"})
                    headers << Lang::txt(QString::fromLatin1(key));
                return headers;
            },
            [](const QJsonObject &row) {
                // The printout takes the server's own values: `type` and `direction` stay
                // untranslated, a missing package name is left empty instead of getting the
                // fallback text, and the count skips hrCount's "0".
                return QStringList{hrBranch(row),
                                   row.value(QStringLiteral("customername")).toString(),
                                   row.value(QStringLiteral("packname")).toString(),
                                   row.value(QStringLiteral("type")).toString(),
                                   report::valueText(row.value(QStringLiteral("creditCount"))),
                                   row.value(QStringLiteral("direction")).toString(),
                                   row.value(QStringLiteral("message")).toString(),
                                   hrWhen(row)};
            });
    }
    rapor::mount(this, *this, branches,
                 [this](const QJsonObject &row, int column) { press(row, column); });
}

// Receives presses from the callback given to rapor::mount. Columns other than the member's do
// nothing; that one opens the member by `userId`, with the name from the row passed along.
void AboneHareketRaporu::press(const QJsonObject &row, int column)
{
    if (column != kMemberColumn)
        return;
    rapor::openMember(this, row.value(QStringLiteral("userId")).toString(),
                      row.value(QStringLiteral("customername")).toString());
}

QList<report::ReportHeaderCell> AboneHareketRaporu::sTableHeader()
{
    return rapor::headerCells(m_columns);
}

// Differs from the mobile variant only in the flag, which selects each column's wide or narrow
// size.
QList<TableSize> AboneHareketRaporu::sColumnWidths()
{
    return rapor::columnWidths(m_columns, true);
}

QList<TableSize> AboneHareketRaporu::sMobileColumnWidths()
{
    return rapor::columnWidths(m_columns, false);
}

QList<CellView> AboneHareketRaporu::sItemCells(const QJsonObject &row)
{
    return rapor::rowCells(m_columns, row);
}

// Lists the module-wide "-full" authority first, then the one for this report alone, for example
// the module name followed by "-paketIptalleri".
QStringList AboneHareketRaporu::sAuthorities()
{
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + u'-' + QString::fromLatin1(hrLayout(m_kind).permission)};
}

// Builds one query from the model's branch, period and paging, then sends it to the request that
// belongs to m_kind. The query is a local of the coroutine, so it stays valid while the request is
// awaited.
QCoro::Task<core::RestResult> AboneHareketRaporu::sOnQuery(report::ReportModelPtr model)
{
    // With either end of the period missing, the user gets a message to choose a range and nothing
    // is sent; m_lastQuery and m_sent keep their values.
    if (!model->startDate || !model->endDate)
        co_return core::RestResult::failure(Lang::txt(QStringLiteral("tarih_araligi_secin")));
    DateRangeReport query;
    query.branch = model->getBranch();
    query.startDate = report::CoreReportModel::isoText(*model->startDate);
    query.expiryDate = report::CoreReportModel::isoText(*model->endDate);
    // The page size goes first and the number of rows to skip second; a limit of 50 with a skip of
    // 100 asks for rows 101 to 150.
    query.window = ReportWindow{int(model->limit), int(model->skip)};
    // Recorded before the request is awaited, so the query and the counter already show a request
    // that is still running or that later fails.
    m_lastQuery = query;
    ++m_sent;
    switch (m_kind) {
    case HareketRaporu::sonPaketHareketleri:
        co_return co_await m_api.sonPaketHareketleri(query);
    case HareketRaporu::paketDondurmalari:
        co_return co_await m_api.paketDondurmalari(query);
    case HareketRaporu::paketDondurmaBozmalari:
        co_return co_await m_api.paketDondurmaBozmalari(query);
    case HareketRaporu::paketIptalleri:
        co_return co_await m_api.paketIptalleri(query);
    case HareketRaporu::sureGuncellemeleri:
        co_return co_await m_api.sureGuncellemeleri(query);
    case HareketRaporu::seansHakkiGuncellemeleri:
        co_return co_await m_api.seansHakkiGuncellemeleri(query);
    case HareketRaporu::paketTanimlamalari:
        // Leaves the switch for the shared return below, which gives the coroutine a result on
        // every path.
        break;
    }
    co_return co_await m_api.paketTanimlamalari(query);
}

} // namespace abonelik
