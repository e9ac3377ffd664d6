/*
 * Builds a product's history reports: purchases and sales share one page class told apart by a
 * flag, while price and stock movements share a base that mounts itself. Each constructor prepares
 * a report model and a branch source before mounting the report. Queries turn the model's branch,
 * dates, limit and skip into an API call, except that the price history sends no dates. Returned
 * rows pass through the cell helpers, which feed both the painting delegate and the plain text of
 * the table's roles. Clicks reach a page only for cells flagged as actions, which here means the
 * member name in the stock history.
 */
#include "module/stock/view/page/stock_history_pages.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/stock/stock_constants.h"
#include "module/stock/view/page/stock_list_pages.h"
#include "module/stock/view/page/stock_pages.h"
#include "page/manager.h"
#include "report/column/cell_builders.h"
#include "report/model/report_row_model.h"
#include "report/model/value_text.h"
#include "report/view/report_table_view.h"
#include "template/template.h"
#include "template/theme/theme_access.h"

#include <QPointer>
#include <QVBoxLayout>
#include <exception>

namespace stock {

namespace {

using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::ReportHeaderCell;
using report::TableSize;

constexpr int kShTextSize = 13;

QString shTxt(const char *key)
{
    return core::Lang::txt(QString::fromLatin1(key));
}

QString shKeyText(const QJsonObject &row, const char *key)
{
    return historycell::text(row, QString::fromLatin1(key));
}

QString shNumber(const QJsonObject &row, const char *key)
{
    return historycell::number(row, QString::fromLatin1(key));
}

// Dates with the time: the price and stock history.
const QString kShDateTime = QStringLiteral("dd-MM-yyyy HH:mm");

// Wraps one text in the smallest cell the delegate paints itself: one line holding one piece. Even
// an empty text yields a line, so a blank value is drawn as a blank cell and does not fall through
// to the framework's painting.
StockReportCell shTextCell(QString text, Qt::Alignment align = Qt::AlignHCenter)
{
    StockReportPiece piece;
    piece.text = std::move(text);
    piece.pixelSize = kShTextSize;
    StockReportCell cell;
    cell.lines = {StockReportLine{{piece}, 2}};
    cell.align = align;
    return cell;
}

// A bold header with the translation of `key`, centred unless told otherwise.
ReportHeaderCell shHeader(const char *key, bool centred = true)
{
    ReportHeaderCell cell;
    cell.text = shTxt(key);
    QFont bold;
    bold.setBold(true);
    cell.style = bold;
    cell.centred = centred;
    cell.align = centred ? Qt::Alignment(Qt::AlignCenter) : (Qt::AlignLeading | Qt::AlignVCenter);
    return cell;
}

// A missing moment and an invalid one both become nullopt, so the query carries no bound in either
// case.
std::optional<QString> shIsoDate(const std::optional<QDateTime> &moment)
{
    if (!moment || !moment->isValid())
        return std::nullopt;
    // Written in local time without a zone, as the server reads a day's bounds.
    return report::CoreReportModel::isoText(*moment);
}

// The report model's branch value as the client takes it: a text, or null for none.
QJsonValue shOrNull(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// Paints the cells the page's builder returns; a column for which it returns nothing (the
// avatar) is painted by the framework from the column's own view.
class ShCellDelegate final : public StockReportCellDelegate
{
public:
    using StockReportCellDelegate::StockReportCellDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The test is on the number of lines, not on the text. A default-constructed cell has no
        // lines and goes to the framework, whereas shTextCell("") has one and stays here.
        if (cellAt(index).lines.isEmpty()) {
            report::ReportCellDelegate::paint(painter, option, index);
            return;
        }
        StockReportCellDelegate::paint(painter, option, index);
    }
};

// Sets the delegate and the pointing cursor over action cells of a report table.
ShCellDelegate *shInstallDelegate(report::ReportTableView *table,
                                  StockReportCellDelegate::CellBuilder cells)
{
    // A view does not take ownership of the delegate set on it, so the table is handed to the
    // delegate's constructor as well.
    auto *delegate = new ShCellDelegate(std::move(cells), table);
    table->setItemDelegate(delegate);
    // The entered signal needs mouse tracking; without it the cursor would change only while a
    // button is held down.
    table->setMouseTracking(true);
    QObject::connect(
        table, &QAbstractItemView::entered, table, [table, delegate](const QModelIndex &index) {
            const bool action = index.isValid() && delegate->cellAt(index).action;
            // The cursor is set on the viewport because that is the widget under the mouse inside
            // an item view.
            table->viewport()->setCursor(action ? Qt::PointingHandCursor : Qt::ArrowCursor);
        });
    return delegate;
}

// One row of the trade table. The key serves both as the column's name and as the field read from
// the server's row, so tradeText must know each key listed below; one it does not know shows as an
// empty text.
struct ShTradeColumn
{
    const char *key;
    int width; // 0: fills the free width, at least 200
    bool centred;
};

// The purchase and sale columns, in order; "avatar" is the framework's cell.
const ShTradeColumn kShTradeColumns[] = {
    {"tarih", 120, true}, {"avatar", 50, false},  {"subeAdi", 120, true},
    {"uname", 0, false},  {"itemName", 0, false}, {"adet", 120, true},
    {"price", 120, true}, {"tax", 120, true},     {"total", 120, true},
};

} // namespace

// ---- cells --------------------------------------------------------------------------------------

namespace historycell {

// Turns a field of any JSON type into display text. Null, a missing field, an array and an object
// all give an empty string.
QString text(const QJsonObject &row, const QString &key)
{
    const QJsonValue value = row.value(key);
    if (value.isString())
        return value.toString();
    // QJsonValue::toString() gives an empty string for a number, so numbers need their own branch.
    if (value.isDouble())
        return listcell::numberText(row, key);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

QString money(const QJsonObject &row, const QString &key)
{
    return tmpl::Template::toMoney(row.value(key));
}

QString number(const QJsonObject &row, const QString &key)
{
    return listcell::numberText(row, key);
}

// Picks the format by column key: a day without its time, plain text, or money. The quantity
// "adet" is formatted as money too. Any other key, "avatar" included, gives an empty text.
QString tradeText(const QJsonObject &row, const QString &key)
{
    if (key == u"tarih")
        return report::dateOrEmpty(row.value(key), QStringLiteral("dd-MM-yyyy"));
    if (key == u"subeAdi" || key == u"uname" || key == u"itemName")
        return text(row, key);
    if (key == u"adet" || key == u"price" || key == u"tax" || key == u"total")
        return money(row, key);
    return QString();
}

} // namespace historycell

// ---- purchases and sales ------------------------------------------------------------------------

StockTradeHistoryPage::StockTradeHistoryPage(QString productId, bool sales,
                                             widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
    , m_productId(std::move(productId))
    , m_sales(sales)
{
    setObjectName(sales ? QStringLiteral("stockSatislar") : QStringLiteral("stockAlislar"));
    report::CoreReportModel::Params params;
    params.showMultiBranch = sales;
    params.gelecekTarihSecimi = false;
    params.allDateStart = true;
    params.reportName = shTxt(sales ? "satislar" : "alislar");
    m_model = std::make_shared<report::CoreReportModel>(params);

    // A null source means the app-wide branches are used.
    if (!branches)
        branches = branchState();
    setBranchSource(branches);
    report::CoreAutoReportPage *page = mount(this);

    // The lambda below keeps this bare pointer, so the row model has to live as long as the table
    // can ask its delegate for cells.
    report::ReportRowModel *rows = page->engine().rowModel();
    shInstallDelegate(page->table(), [rows](const QJsonObject &row, int column) {
        // The column list is read again on each call and the cell is chosen by the column's name,
        // so the text follows whatever order the model holds at that moment.
        const QList<AutoReportColumn> &columns = rows->columns();
        if (column < 0 || column >= columns.size())
            return StockReportCell{};
        const AutoReportColumn &definition = columns.at(column);
        // A cell without lines makes ShCellDelegate leave the avatar to the framework.
        if (definition.name == u"avatar")
            return StockReportCell{};
        // Qt::AlignCenter contains AlignHCenter, so the columns sColumns() marks as centred pass
        // this test. A column with no alignment set counts as leading.
        const bool centred = definition.align && definition.align->testFlag(Qt::AlignHCenter);
        return shTextCell(historycell::tradeText(row, definition.name),
                          centred ? Qt::AlignHCenter : Qt::AlignLeading);
    });
}

QList<AutoReportColumn> StockTradeHistoryPage::sColumns()
{
    QList<AutoReportColumn> columns;
    for (const ShTradeColumn &entry : kShTradeColumns) {
        const QString key = QString::fromLatin1(entry.key);
        AutoReportColumn column = AutoReportColumn::named(key);
        // A width of 120 becomes a fixed TableSize(120); a 0, as for "uname", becomes TableSize(0,
        // 200), which fills the free width but keeps at least 200.
        column.width = entry.width > 0 ? TableSize(entry.width) : TableSize(0, 200);
        // The avatar matches neither branch and keeps its alignment unset.
        if (entry.centred)
            column.align = Qt::AlignCenter;
        else if (key != u"avatar")
            column.align = Qt::AlignLeading | Qt::AlignVCenter;
        if (key == u"avatar") {
            // The framework's avatar cell, under an empty header.
            column.title = QString();
        } else {
            // The key is captured by value because these builders outlive the loop iteration that
            // made them. Both builders go through tradeText, as the delegate does, so the painted
            // text and the column's value stay the same.
            column.viewBuilder = [key](const QJsonObject &row, const QJsonValue &) {
                return report::textCell(historycell::tradeText(row, key));
            };
            // The reader hands out single fields while tradeText expects a row, so the one field
            // is wrapped in a temporary object. An absent field is left out, and tradeText then
            // treats it like any missing key.
            column.valueBuilder = [key](const report::RowReader &read, const QJsonValue &) {
                QJsonObject row;
                const QJsonValue value = read(key);
                if (!value.isUndefined())
                    row.insert(key, value);
                return historycell::tradeText(row, key);
            };
        }
        columns << column;
    }
    return columns;
}

QStringList StockTradeHistoryPage::sAuthorities()
{
    // The module-wide grant opens every stock page, these too.
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + u'-' + (m_sales ? perm::satislar : perm::alislar)};
}

// Both calls take the end date before the start date. The two have the same type, so swapping them
// would still compile and quietly reverse the range.
QCoro::Task<core::RestResult> StockTradeHistoryPage::sOnQuery(report::ReportModelPtr model)
{
    // No selected branch is sent as JSON null, not as an empty string.
    const QJsonValue branch = shOrNull(model->getBranch());
    const std::optional<QString> start = shIsoDate(model->startDate);
    const std::optional<QString> end = shIsoDate(model->endDate);
    // The sales name their branch list "branch", the purchases their branch "branchId".
    if (m_sales)
        return m_api.stokSatislar(branch, end, int(model->limit), m_productId, int(model->skip),
                                  start);
    return m_api.stokAlislar(branch, end, int(model->limit), m_productId, int(model->skip), start);
}

// The false selects purchases, and with it the object name, report title, permission and API call.
StockAlislar::StockAlislar(QString productId, widget::BranchNotifier *branches, QWidget *parent)
    : StockTradeHistoryPage(std::move(productId), false, branches, parent)
{}

StockSatislar::StockSatislar(QString productId, widget::BranchNotifier *branches, QWidget *parent)
    : StockTradeHistoryPage(std::move(productId), true, branches, parent)
{}

// ---- the item reports ---------------------------------------------------------------------------

StockHistoryItemPage::StockHistoryItemPage(QString productId, widget::BranchNotifier *branches,
                                           QWidget *parent)
    : QWidget(parent)
    , m_productId(std::move(productId))
{
    if (!branches)
        branches = branchState();
    setBranchSource(branches);
}

// Derived constructors call this as their last step, after m_model is set. In the base constructor
// the object is not yet of the derived type, so a virtual call such as cells() could not reach the
// derived override.
void StockHistoryItemPage::start()
{
    report::CoreReportPage *page = mount(this);

    // Both lambdas check this guarded pointer, so a cell requested after the page is gone comes
    // back empty instead of touching a dead object.
    QPointer<StockHistoryItemPage> self(this);
    report::ReportTableView *table = page->table();
    ShCellDelegate *delegate = shInstallDelegate(table, [self](const QJsonObject &row, int column) {
        if (!self)
            return StockReportCell{};
        // The whole row is built to take one cell from it. An override of cells() should therefore
        // stay cheap and free of side effects, since painting may run it many times.
        const QList<StockReportCell> rowCells = self->cells(row);
        return column >= 0 && column < rowCells.size() ? rowCells.at(column) : StockReportCell{};
    });
    connect(table, &QAbstractItemView::clicked, this, [self, delegate](const QModelIndex &index) {
        // The same action flag drives the pointing cursor, so a cell that shows the hand is also
        // one that reacts to a click. The column passed on is the cell's position in cells().
        if (self && index.isValid() && delegate->cellAt(index).action)
            self->cellPressed(index.data(report::ReportRowModel::RowRole).toJsonObject(),
                              index.column());
    });
}

// Does nothing by default, which suits a report without action cells such as the price history.
void StockHistoryItemPage::cellPressed(const QJsonObject &, int) {}

// No selection and a selected branch with an empty id both mean no branch filter.
std::optional<QString> StockHistoryItemPage::selectedBranchId(const report::ReportModelPtr &model)
{
    if (!model->selectedBranch || model->selectedBranch->objectId().isEmpty())
        return std::nullopt;
    return model->selectedBranch->objectId();
}

QList<CellView> StockHistoryItemPage::sItemCells(const QJsonObject &row)
{
    // What the table's roles (and a screen reader) give: the texts of the painted cells.
    QList<CellView> views;
    for (const StockReportCell &cell : cells(row)) {
        views << report::textCell(cell.plainText());
    }
    return views;
}

// ---- price history ------------------------------------------------------------------------------

StokFiyatGecmisiPage::StokFiyatGecmisiPage(QString productId, widget::BranchNotifier *branches,
                                           QWidget *parent)
    : StockHistoryItemPage(std::move(productId), branches, parent)
{
    setObjectName(QStringLiteral("stokFiyatGecmisiPage"));
    report::CoreReportModel::Params params;
    params.disableTimeSelect = true;
    params.reportName = shTxt("fiyat_gecmisi");
    m_model = std::make_shared<report::CoreReportModel>(params);
    // Has to stay last, see start().
    start();
}

// The order here must match sTableHeader() and both width lists, since all four are paired by
// position: six entries each, with "source" third as the leading, stretching column.
QList<StockReportCell> StokFiyatGecmisiPage::cells(const QJsonObject &row) const
{
    return {
        shTextCell(report::dateOrEmpty(row.value(QStringLiteral("createdAt")), kShDateTime)),
        shTextCell(shKeyText(row, "type")),
        shTextCell(shKeyText(row, "source"), Qt::AlignLeading),
        shTextCell(shKeyText(row, "code")),
        shTextCell(shNumber(row, "oldPrice")),
        shTextCell(shNumber(row, "fiyat")),
    };
}

QList<ReportHeaderCell> StokFiyatGecmisiPage::sTableHeader()
{
    return {shHeader("tarih"), shHeader("type"),       shHeader("kaynak", false),
            shHeader("yon"),   shHeader("eski_fiyat"), shHeader("yeni_fiyat")};
}

QList<TableSize> StokFiyatGecmisiPage::sColumnWidths()
{
    return {TableSize(120), TableSize(120), TableSize(0, 200),
            TableSize(100), TableSize(100), TableSize(100)};
}

// Fixed widths only, adding up to 860, so no column depends on free space. The desktop list needs
// 740 at least, its third column counted at 200.
QList<TableSize> StokFiyatGecmisiPage::sMobileColumnWidths()
{
    return {TableSize(120), TableSize(200), TableSize(120),
            TableSize(200), TableSize(120), TableSize(100)};
}

QStringList StokFiyatGecmisiPage::sAuthorities()
{
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + u'-' + perm::fiyatDegisimleri};
}

QCoro::Task<core::RestResult> StokFiyatGecmisiPage::sOnQuery(report::ReportModelPtr model)
{
    const std::optional<QString> branchId = selectedBranchId(model);
    return m_api.stokFiyatGecmisi(branchId, int(model->limit), m_productId, int(model->skip));
}

// ---- stock history ------------------------------------------------------------------------------

StokGecmisiPage::StokGecmisiPage(QString productId, widget::BranchNotifier *branches,
                                 QWidget *parent)
    : StockHistoryItemPage(std::move(productId), branches, parent)
{
    setObjectName(QStringLiteral("stokGecmisiPage"));
    report::CoreReportModel::Params params;
    params.gelecekTarihSecimi = false;
    params.allDateStart = true;
    params.reportName = shTxt("stok_gecmisi");
    m_model = std::make_shared<report::CoreReportModel>(params);
    start();
}

QList<StockReportCell> StokGecmisiPage::cells(const QJsonObject &row) const
{
    StockReportCell cari = shTextCell(shKeyText(row, "nameSurname"));
    // A text button: it opens the member's profile, so only a row naming the member is one.
    cari.action = !shKeyText(row, "userId").isEmpty();
    if (cari.action) {
        // first() is valid on both lists because shTextCell always makes one line with one piece.
        StockReportPiece &name = cari.lines.first().pieces.first();
        name.colour = tmpl::getColors().primary;
        name.weight = QFont::DemiBold;
    }
    // The member cell's place in this list must agree with kCariColumn, which cellPressed compares
    // against. Moving it without the constant would leave its clicks unanswered.
    return {
        shTextCell(report::dateOrEmpty(row.value(QStringLiteral("tarih")), kShDateTime)),
        shTextCell(shKeyText(row, "depoAdi")),
        cari,
        shTextCell(shKeyText(row, "message")),
        shTextCell(shKeyText(row, "direction")),
        shTextCell(shNumber(row, "quantity")),
    };
}

QList<ReportHeaderCell> StokGecmisiPage::sTableHeader()
{
    return {shHeader("tarih"), shHeader("depo"),  shHeader("cari"),
            shHeader("mesaj"), shHeader("islem"), shHeader("adet")};
}

QList<TableSize> StokGecmisiPage::sColumnWidths()
{
    return {TableSize(120),    TableSize(120), TableSize(0, 200),
            TableSize(0, 200), TableSize(120), TableSize(100)};
}

// Here the two stretching columns of the desktop list become fixed at 120 and 200, for a total of
// 780.
QList<TableSize> StokGecmisiPage::sMobileColumnWidths()
{
    return {TableSize(120), TableSize(120), TableSize(120),
            TableSize(200), TableSize(120), TableSize(100)};
}

QStringList StokGecmisiPage::sAuthorities()
{
    return {QString(kModuleName) + QStringLiteral("-full"),
            QString(kModuleName) + u'-' + perm::stokGecmisi};
}

// As in the trade query, the end date goes before the start date. The branch is passed as an
// optional text here, not as a JSON value.
QCoro::Task<core::RestResult> StokGecmisiPage::sOnQuery(report::ReportModelPtr model)
{
    const std::optional<QString> branchId = selectedBranchId(model);
    const std::optional<QString> start = shIsoDate(model->startDate);
    const std::optional<QString> end = shIsoDate(model->endDate);
    return m_api.stokGecmisi(branchId, end, int(model->limit), m_productId, int(model->skip),
                             start);
}

void StokGecmisiPage::cellPressed(const QJsonObject &row, int column)
{
    if (column == kCariColumn)
        openProfile(row);
}

void StokGecmisiPage::openProfile(const QJsonObject &row)
{
    const QString userId = shKeyText(row, "userId");
    // Repeats the condition behind the action flag, so a row without a member opens nothing
    // whichever way this is reached.
    if (userId.isEmpty())
        return;
    const QString title = shKeyText(row, "nameSurname");
    // An opener that has been set replaces the profile page entirely.
    if (m_opener) {
        m_opener(userId, title);
        return;
    }
    // The coroutine lambda captures nothing and takes its data as parameters. Parameters are
    // copied into the coroutine frame, while captures would live in the temporary lambda object
    // and be gone once it resumes after a suspension.
    core::fireAndForget(
        [](QPointer<QWidget> context, QString id, QString name) -> QCoro::Task<> {
            // The page may already have been destroyed when the body runs; the guarded pointer is
            // then null and nothing opens.
            if (!context)
                co_return;
            QCoro::Task<QVariant> opened = core::Manager::openProfilePage(context, id, name);
            co_await std::move(opened);
        }(this, userId, title),
        "open stock movement member");
}

// ---- entry points -------------------------------------------------------------------------------

QWidget *createStockAlislar(const QString &productId)
{
    // Only the product id is passed, so the page uses the app-wide branches, and placing the
    // widget is left to the caller. The other three functions below work the same way.
    return new StockAlislar(productId);
}

QWidget *createStockSatislar(const QString &productId)
{
    return new StockSatislar(productId);
}

QWidget *createStokFiyatGecmisiPage(const QString &productId)
{
    return new StokFiyatGecmisiPage(productId);
}

QWidget *createStokGecmisiPage(const QString &productId)
{
    return new StokGecmisiPage(productId);
}

} // namespace stock
