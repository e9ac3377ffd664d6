#include "module/stock/view/page/stock_list_pages.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "module/stock/api/stock_api.h"
#include "module/stock/model/unit_entity.h"
#include "module/stock/stock_module.h"
#include "module/stock/view/page/stock_pages.h"
#include "page/manager.h"
#include "report/column/cell_builders.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/model/report_row_model.h"
#include "report/model/value_text.h"
#include "report/view/report_cell_delegate.h"
#include "report/view/report_table_view.h"
#include "template/template.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace stock {

namespace {

using report::AutoReportColumn;
using report::CellKind;
using report::CellView;
using report::TableSize;

const QString slNameKey = QStringLiteral("productName");
const QString slControlKey = QStringLiteral("stokKontrol");

double slNumber(const QJsonObject &row, const QString &key)
{
    const QJsonValue value = row.value(key);
    if (value.isDouble())
        return value.toDouble();
    if (value.isString()) {
        bool ok = false;
        const double parsed = value.toString().toDouble(&ok);
        return ok ? parsed : 0.0;
    }
    return 0.0;
}

QString slNumberText(double value)
{
    return QString::number(value, 'g', 15);
}

// A column whose cell is a text made from the whole row.
AutoReportColumn slColumn(const QString &key, TableSize width, bool centred,
                          std::function<QString(const QJsonObject &)> text)
{
    AutoReportColumn column = AutoReportColumn::named(key);
    column.width = width;
    if (centred)
        column.align = Qt::AlignCenter;
    column.viewBuilder = [text](const QJsonObject &row, const QJsonValue &) {
        return report::textCell(text(row));
    };
    column.valueBuilder = [text](const report::RowReader &row, const QJsonValue &) {
        // The export's reader answers key by key: the row is gathered from the keys the cells read.
        QJsonObject whole;
        for (const char *key : {"createdAt", "productName", "stokKontrol", "quantity", "unitCode",
                                "tax", "productAlisFiyat", "productPrice", "samebranchprice",
                                "branchPrice", "girisStok", "cikisStok"}) {
            const QString name = QString::fromLatin1(key);
            const QJsonValue value = row(name);
            if (!value.isUndefined())
                whole.insert(name, value);
        }
        return text(whole);
    };
    return column;
}

AutoReportColumn slDateColumn()
{
    return slColumn(QStringLiteral("createdAt"), TableSize(120), false, listcell::dateText);
}

AutoReportColumn slNameColumn()
{
    return slColumn(slNameKey, TableSize(0, 200), false,
                    [](const QJsonObject &row) { return row.value(slNameKey).toString(); });
}

AutoReportColumn slPurchaseColumn()
{
    return slColumn(QStringLiteral("productAlisFiyat"), TableSize(120), true,
                    listcell::purchasePriceText);
}

AutoReportColumn slSaleColumn()
{
    return slColumn(QStringLiteral("productPrice"), TableSize(120), true, listcell::salePriceText);
}

AutoReportColumn slNumberColumn(const char *key)
{
    const QString name = QString::fromLatin1(key);
    return slColumn(name, TableSize(120), true,
                    [name](const QJsonObject &row) { return listcell::numberText(row, name); });
}

// Paints the product name as a link and the stock-control state in green or red; every other
// cell as the framework does.
class SlCellDelegate : public report::ReportCellDelegate
{
public:
    SlCellDelegate(report::ReportRowModel *rows, QObject *parent)
        : report::ReportCellDelegate(parent)
        , m_rows(rows)
    {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QString name = columnName(index.column());
        const bool control = name == slControlKey;
        if (!control && name != slNameKey) {
            report::ReportCellDelegate::paint(painter, option, index);
            return;
        }
        paintItemBackground(painter, option, index);
        const QJsonObject row = index.data(report::ReportRowModel::RowRole).toJsonObject();
        const QRect area = option.rect.adjusted(6, 0, -6, 0);
        painter->save();
        painter->setClipRect(option.rect);
        if (control) {
            const bool on = listcell::stockControlled(row);
            painter->setPen(on ? tmpl::Template::colorGreen() : tmpl::Template::colorRed());
            painter->drawText(area, int(Qt::AlignCenter), m_texts[on ? 1 : 0]);
        } else {
            painter->setPen(option.palette.color(QPalette::Link));
            painter->drawText(area, int(Qt::AlignVCenter | Qt::AlignLeading),
                              option.fontMetrics.elidedText(row.value(slNameKey).toString(),
                                                            Qt::ElideRight, area.width()));
        }
        painter->restore();
    }

private:
    QString columnName(int column) const
    {
        const QList<AutoReportColumn> &columns = m_rows->columns();
        return column >= 0 && column < columns.size() ? columns.at(column).name : QString();
    }

    report::ReportRowModel *m_rows;
    const QString m_texts[2] = {core::Lang::txt(QStringLiteral("pasif")),
                                core::Lang::txt(QStringLiteral("aktif"))};
};

std::optional<QString> slIsoDate(const std::optional<QDateTime> &moment)
{
    if (!moment || !moment->isValid())
        return std::nullopt;
    return report::CoreReportModel::isoText(*moment);
}

} // namespace

// --- cells --------------------------------------------------------------------------------------

namespace listcell {

QString dateText(const QJsonObject &row)
{
    const QJsonValue value = row.value(QStringLiteral("createdAt"));
    return value.isString() ? report::dateOrEmpty(value, QStringLiteral("dd-MM-yyyy")) : QString();
}

QString purchasePriceText(const QJsonObject &row)
{
    return tmpl::Template::toMoney(slNumber(row, QStringLiteral("productAlisFiyat")));
}

QString salePriceText(const QJsonObject &row)
{
    const QJsonValue same = row.value(QStringLiteral("samebranchprice"));
    const bool branchPrice = same.isBool() && !same.toBool();
    return tmpl::Template::toMoney(slNumber(row, branchPrice ? QStringLiteral("branchPrice")
                                                             : QStringLiteral("productPrice")));
}

QString quantityWithUnit(const QJsonObject &row)
{
    return numberText(row, QStringLiteral("quantity")) + u' ' +
           UnitEntity::getName(row.value(QStringLiteral("unitCode")).toString());
}

QString numberText(const QJsonObject &row, const QString &key)
{
    return slNumberText(slNumber(row, key));
}

QString taxText(const QJsonObject &row)
{
    return u'%' + numberText(row, QStringLiteral("tax"));
}

bool stockControlled(const QJsonObject &row)
{
    return row.value(slControlKey).toBool(false);
}

} // namespace listcell

// --- shared base --------------------------------------------------------------------------------

StockListPageBase::StockListPageBase(QWidget *parent)
    : QWidget(parent)
{}

void StockListPageBase::buildReport(widget::BranchNotifier *branches)
{
    setBranchSource(branches);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    report::CoreAutoReportPage *page = build(this);
    layout->addWidget(page, 1);

    // The framework shows a failed query with its retry (the application's error view); a
    // refusal keeps only its message. The report may have refused while it was built; queued,
    // as the report builds its error view on the same change.
    connect(
        &page->engine(), &core::ChangeNotifier::changed, this, [this] { updateRetry(); },
        Qt::QueuedConnection);
    updateRetry();

    report::ReportTableView *table = page->table();
    table->setItemDelegate(new SlCellDelegate(page->engine().rowModel(), table));
    page->onColumnPressed(
        this, [this](const QJsonObject &row, const QString &column) { cellPressed(row, column); });
}

QStringList StockListPageBase::sAuthorities()
{
    return {QStringLiteral("stock-full"), QStringLiteral("stock-urunler")};
}

QAbstractButton *StockListPageBase::retryButton() const
{
    report::CoreAutoReportPage *page = reportPage();
    return page ? page->retryButton() : nullptr;
}

void StockListPageBase::updateRetry()
{
    report::CoreAutoReportPage *page = reportPage();
    if (!page || !page->retryButton())
        return;
    // A refused user gets the refusal only: asking again changes nothing.
    page->retryButton()->setVisible(page->engine().isAuthority());
}

void StockListPageBase::cellPressed(const QJsonObject &row, const QString &column)
{
    if (column == slNameKey)
        openProduct(row);
}

void StockListPageBase::openProduct(const QJsonObject &row)
{
    const QString id = row.value(QStringLiteral("objectId")).toString();
    const QString title = row.value(slNameKey).toString();
    OpenProductPage open = m_openProduct;
    if (!open) {
        open = [](QWidget *context, QString productId, QString name) -> QCoro::Task<> {
            core::PageOptions options;
            options.title = name;
            QCoro::Task<QVariant> opened =
                core::Manager::openExtrenalPage(createStokDetayPage(productId), context, options);
            co_await std::move(opened);
        };
    }
    core::fireAndForget(
        [](QPointer<StockListPageBase> self, OpenProductPage open, QString productId,
           QString name) -> QCoro::Task<> {
            if (!self)
                co_return;
            QCoro::Task<> closed = open(self, productId, name);
            co_await std::move(closed);
            // Changes made on the detail page show at once.
            if (self)
                self->refresh();
        }(this, std::move(open), id, title),
        "open stock product");
}

// --- all products -------------------------------------------------------------------------------

TumUrunlerPage::TumUrunlerPage(widget::BranchNotifier *branches, Query query, QWidget *parent)
    : StockListPageBase(parent)
    , m_query(std::move(query))
{
    setObjectName(QStringLiteral("tumUrunlerPage"));
    if (!m_query) {
        m_query = [](TumUrunlerQuery q) {
            return StockApi().tumUrunler(q.branch, q.limit, q.saleSource, q.skip);
        };
    }
    report::CoreReportModel::Params params;
    params.disableTimeSelect = true;
    params.showMultiBranch = true;
    params.reportName = core::Lang::txt(QStringLiteral("hizmet_ve_urunler"));
    m_model = std::make_shared<report::CoreReportModel>(params);
    // The sale channels: none (no filter), then the modules that sell products.
    if (const auto *module = core::ModuleManager::getModule<StockModule>()) {
        m_channels = {{QString(), QString()}};
        for (const QString &name : module->usingModules())
            m_channels.append({name, name});
    }
    buildReport(branches);
}

void TumUrunlerPage::chooseChannel(const QString &id)
{
    m_channel.reset();
    for (const widget::SDropDownModel &option : m_channels) {
        if (!id.isEmpty() && option.objectId == id)
            m_channel = option;
    }
    build(this); // the drop-down shows the new choice
}

QList<AutoReportColumn> TumUrunlerPage::sColumns()
{
    AutoReportColumn control =
        slColumn(slControlKey, TableSize(90), true, [](const QJsonObject &row) {
            return core::Lang::txt(listcell::stockControlled(row) ? QStringLiteral("aktif")
                                                                  : QStringLiteral("pasif"));
        });
    return {slDateColumn(),
            slNameColumn(),
            control,
            slColumn(QStringLiteral("quantity"), TableSize(120), true, listcell::quantityWithUnit),
            slColumn(QStringLiteral("tax"), TableSize(120), true, listcell::taxText),
            slPurchaseColumn(),
            slSaleColumn()};
}

QCoro::Task<> TumUrunlerPage::sOnStart(report::ReportModelPtr)
{
    // The sale channels are known before the report starts (see the constructor): rebuilding
    // the filters from here would start a second report inside the first one.
    co_return;
}

QCoro::Task<core::RestResult> TumUrunlerPage::sOnQuery(report::ReportModelPtr model)
{
    TumUrunlerQuery query;
    const std::optional<QString> branch = model->getBranch();
    query.branch = branch ? QJsonValue(*branch) : QJsonValue(QJsonValue::Null);
    query.limit = int(model->limit);
    query.skip = int(model->skip);
    if (m_channel)
        query.saleSource = m_channel->objectId;
    m_lastQuery = query;
    ++m_queries;
    return m_query(query);
}

QList<QWidget *> TumUrunlerPage::sExtraFilters(report::ReportNotifier &)
{
    QPointer<TumUrunlerPage> self(this);
    widget::SDropDownOptions options;
    options.isExpanded = true;
    options.underline = false;
    auto *drop = new widget::SDropDown(
        m_channels,
        [self](std::optional<widget::SDropDownModel> chosen) {
            if (self)
                self->chooseChannel(chosen ? chosen->objectId : QString());
        },
        m_channel ? QVariant(m_channel->objectId) : QVariant(), options);
    drop->setObjectName(QStringLiteral("saleChannel"));
    return {report::labelledFilter(QStringLiteral("satis_kanallari"), drop, {.minimumWidth = 200})};
}

// --- products in a warehouse --------------------------------------------------------------------

DepodakiUrunler::DepodakiUrunler(Query query, QWidget *parent)
    : StockListPageBase(parent)
    , m_query(std::move(query))
{
    setObjectName(QStringLiteral("depodakiUrunler"));
    if (!m_query) {
        m_query = [](DepodakiUrunlerQuery q) {
            return StockApi().depodakiUrunler(q.depoId, q.expiryDate, q.limit, q.skip, q.startDate);
        };
    }
    report::CoreReportModel::Params params;
    params.allDateStart = true;
    params.showBranch = false;
    params.reportName = core::Lang::txt(QStringLiteral("depo_durumlari"));
    m_model = std::make_shared<report::CoreReportModel>(params);
    buildReport(nullptr);
}

void DepodakiUrunler::chooseWarehouse(std::optional<core::ServerRecord> depo)
{
    m_depo = std::move(depo);
    build(this);
}

QList<AutoReportColumn> DepodakiUrunler::sColumns()
{
    return {slDateColumn(),
            slNameColumn(),
            slNumberColumn("girisStok"),
            slNumberColumn("cikisStok"),
            slNumberColumn("quantity"),
            slPurchaseColumn(),
            slSaleColumn()};
}

QCoro::Task<> DepodakiUrunler::sOnStart(report::ReportModelPtr)
{
    QPointer<DepodakiUrunler> self(this);
    QCoro::Task<core::RestResult> request = DepoIslemleriApi().getDepolarList();
    const core::RestResult result = co_await std::move(request);
    if (!self)
        co_return;
    // A failed list leaves the filter with its all-warehouses entry only.
    if (result.success) {
        m_depolar = result.items;
        build(this);
    }
}

QCoro::Task<core::RestResult> DepodakiUrunler::sOnQuery(report::ReportModelPtr model)
{
    DepodakiUrunlerQuery query;
    query.depoId = m_depo ? widget::parseRecordId(*m_depo) : QString();
    query.startDate = slIsoDate(model->startDate);
    query.expiryDate = slIsoDate(model->endDate);
    query.limit = int(model->limit);
    query.skip = int(model->skip);
    m_lastQuery = query;
    ++m_queries;
    return m_query(query);
}

QList<QWidget *> DepodakiUrunler::sExtraFilters(report::ReportNotifier &)
{
    QPointer<DepodakiUrunler> self(this);
    widget::SParseDropDownOptions options;
    options.useBorder = false;
    options.selectedItem = m_depo;
    auto *drop = new widget::SParseDropDown(
        m_depolar, QStringLiteral("depoAdi"),
        [self](std::optional<core::ServerRecord> chosen) {
            if (self)
                self->chooseWarehouse(std::move(chosen));
        },
        options);
    drop->setObjectName(QStringLiteral("depoFilter"));
    return {report::labelledFilter(QStringLiteral("depo"), drop, {.minimumWidth = 200})};
}

// --- factories ----------------------------------------------------------------------------------

QWidget *createTumUrunlerPage()
{
    return new TumUrunlerPage(branchState());
}

QWidget *createDepodakiUrunler()
{
    return new DepodakiUrunler();
}

} // namespace stock
