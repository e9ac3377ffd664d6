#include "module/abonelik/view/report/abonelik_paketleri_raporu.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/page/navigator.h"
#include "module/abonelik/model/catalogue_texts.h"
#include "module/branch/public/branch_state.h"
#include "page/message_dialog.h"
#include "report/column/cell_builders.h"
#include "report/model/core_report_model.h"
#include "report/model/report_row_model.h"
#include "report/model/value_text.h"
#include "report/view/report_table_view.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/divider.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace abonelik {

namespace {

using core::Lang;
using report::CellKind;
using report::CellView;
using report::TableSize;

const QColor kKpOrange(0xef, 0x6c, 0x00);
const QColor kKpBlue(0x19, 0x76, 0xd2);
const QColor kKpGreen(0x2e, 0x7d, 0x32);
const QColor kKpRed(0xc6, 0x28, 0x28);

CellView kpText(QString text, int pixelSize = 0, bool centred = false, int weight = 0)
{
    CellView view = report::textCell(std::move(text), centred);
    view.pixelSize = pixelSize;
    view.weight = weight;
    // A Latin name keeps its order in a right-to-left table ("10 Ders ...").
    view.leftToRight = !view.text.isRightToLeft();
    return view;
}

CellView kpBadge(QString text, const QColor &colour, bool bordered = false)
{
    CellView view = kpText(std::move(text), 12, true);
    view.badge = true;
    view.colour = colour;
    view.bordered = bordered;
    return view;
}

CellView kpAction(const QString &icon, const QColor &colour)
{
    CellView view = report::textCell(QString(), true);
    view.icon = icon;
    view.iconSize = 20;
    view.colour = colour;
    return view;
}

report::ReportHeaderCell kpHeader(const QString &text, bool centred = true)
{
    return {.text = text, .centred = centred};
}

QString kpMoney(const QJsonValue &value)
{
    return tmpl::Template::toMoney(value.isUndefined() || value.isNull() ? QJsonValue(0) : value);
}

// The print and export definition both reports share.
void kpPrintDefinition(report::CoreReportModel &model, bool deleted)
{
    model.setAutoPrinterData(
        [] { return Lang::txt(QStringLiteral("abonelik_paketleri")); },
        [] {
            return QList<TableSize>{TableSize(0),   TableSize(120), TableSize(100),
                                    TableSize(120), TableSize(150), TableSize(80)};
        },
        [] {
            return QStringList{
                Lang::txt(QStringLiteral("paket_adi")), Lang::txt(QStringLiteral("sube")),
                Lang::txt(QStringLiteral("fiyat")),     Lang::txt(QStringLiteral("tip")),
                Lang::txt(QStringLiteral("sure_gun")),  Lang::txt(QStringLiteral("durum"))};
        },
        [deleted](const QJsonObject &row) {
            return QStringList{
                row.value(QStringLiteral("name")).toString(),
                katalog::branchName(row),
                katalog::priceText(row),
                katalog::kindText(row, deleted ? QStringLiteral("kredi") : QStringLiteral("seans")),
                katalog::durationText(row),
                katalog::statusText(row)};
        });
}

// A toast of the failure: the server's message, or "bir_hata_oldu" when it has none.
void kpFailure(QWidget *context, const core::RestResult &result)
{
    const QString message = result.message.value_or(QString()).trimmed();
    if (message.isEmpty())
        widget::Template::showToastAlert(context, QStringLiteral("bir_hata_oldu"));
    else
        widget::Template::showToastAlert(context, message, {.useTranslate = false});
}

namespace kptype {
// The drop-down takes an entry of the value "" for no choice: "hepsi" goes under its own value
// there and is the empty type again on the way back.
const QString kKpAllTypes = QStringLiteral("*");

QList<widget::SDropDownModel> kpTypeEntries(QList<widget::SDropDownModel> entries)
{
    for (widget::SDropDownModel &entry : entries) {
        if (entry.objectId.isEmpty())
            entry.objectId = kKpAllTypes;
    }
    return entries;
}

QString kpTypeEntry(const std::optional<widget::SDropDownModel> &selected)
{
    if (!selected)
        return QString();
    return selected->objectId.isEmpty() ? kKpAllTypes : selected->objectId;
}

} // namespace kptype

} // namespace

// ---- price dialog -------------------------------------------------------------------------------

PackagePriceDialog::PackagePriceDialog(QWidget *window, const QString &price, const QString &tax)
    : core::OverlayDialog(window, true)
    , m_tax(tax)
{
    setObjectName(QStringLiteral("packagePriceDialog"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const int cardWidth = std::clamp((window ? window->width() : 420) - 40, 280, 420);
    card()->setFixedWidth(cardWidth);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(22, 20, 22, 18);
    column->setSpacing(10);
    auto *title = widget::textLabel(Lang::txt(QStringLiteral("fiyat_degistir")), 18, true,
                                    colors.onSurface, card());
    title->setObjectName(QStringLiteral("packagePriceTitle"));
    title->setAlignment(widget::lineStart());
    column->addWidget(title);
    column->addSpacing(16);

    // The number field: digits and "." as the decimal mark, only texts that read as a number.
    auto *field = new widget::DefaultInput(true, card());
    m_price = field->lineEdit();
    m_price->setObjectName(QStringLiteral("packagePriceInput"));
    m_price->setText(price);
    m_price->setMinimumHeight(40);
    m_price->setLayoutDirection(Qt::LeftToRight);
    column->addWidget(field);
    m_refusal = widget::textLabel(QString(), 12, false, tmpl::Template::colorRed(), card());
    m_refusal->setObjectName(QStringLiteral("packagePriceRefusal"));
    m_refusal->setWordWrap(true);
    m_refusal->hide();
    column->addWidget(m_refusal);
    column->addWidget(widget::divider(card()));

    const QList<widget::SDropDownModel> rates{{QStringLiteral("0"), QStringLiteral("%0")},
                                              {QStringLiteral("1"), QStringLiteral("%1")},
                                              {QStringLiteral("10"), QStringLiteral("%10")},
                                              {QStringLiteral("18"), QStringLiteral("%18")},
                                              {QStringLiteral("20"), QStringLiteral("%20")}};
    m_taxChoice = new widget::SDropDown(
        rates,
        [this](std::optional<widget::SDropDownModel> chosen) {
            m_tax = chosen ? chosen->objectId : QStringLiteral("0");
            m_taxChoice->setSelected(m_tax);
        },
        m_tax, {}, card());
    m_taxChoice->setObjectName(QStringLiteral("packageTaxChoice"));
    column->addWidget(new widget::SInputDecoration(
        m_taxChoice, Lang::txt(QStringLiteral("kdv_orani")), cardWidth - 44, 48, card()));

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    m_cancel = widget::flatButton(Lang::txt(QStringLiteral("iptal")), colors.surface,
                                  colors.onSurface, card());
    m_cancel->setObjectName(QStringLiteral("packagePriceCancel"));
    connect(m_cancel, &QPushButton::clicked, this, [this] { closeWith({}); });
    m_update = widget::flatButton(Lang::txt(QStringLiteral("guncelle")), colors.primary,
                                  colors.onPrimary, card());
    m_update->setObjectName(QStringLiteral("packagePriceUpdate"));
    connect(m_update, &QPushButton::clicked, this, &PackagePriceDialog::confirm);
    connect(m_price, &QLineEdit::returnPressed, this, &PackagePriceDialog::confirm);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_update);
    column->addLayout(buttons);
    cardLayout()->addLayout(column);
}

void PackagePriceDialog::confirm()
{
    const QString typed = m_price->text().trimmed();
    // Nothing typed: the dialog stays as it is.
    if (typed.isEmpty())
        return;
    const katalog::PriceReading reading = katalog::readPrice(typed);
    if (!reading.price) {
        m_refusal->setText(reading.refusal);
        m_refusal->show();
        return;
    }
    closeWith(QVariantMap{{QStringLiteral("price"), typed}, {QStringLiteral("tax"), m_tax}});
}

// ---- shared -------------------------------------------------------------------------------------

PackageListReport::PackageListReport(bool deleted, widget::BranchNotifier *, QWidget *parent)
    : QWidget(parent)
    , m_deleted(deleted)
{
    report::CoreReportModel::Params params;
    params.reportName = Lang::txt(QStringLiteral("abonelik_paketleri"));
    params.showMultiBranch = true;
    params.gelecekTarihSecimi = false;
    params.disableTimeSelect = true;
    m_model = std::make_shared<report::CoreReportModel>(params);
    kpPrintDefinition(*m_model, deleted);
}

void PackageListReport::mount(widget::BranchNotifier *branches)
{
    setBranchSource(branches ? branches : branch::branchNotifier());
    report::CoreReportPage *page = report::Report::mount(this);
    page->onCellPressed(this, [this](const QJsonObject &row, int column) { press(row, column); });
}

void PackageListReport::selectType(const QString &value)
{
    for (const widget::SDropDownModel &type : std::as_const(m_types)) {
        if (type.objectId == value)
            m_selected = type;
    }
    // Applies from the next query on; the bar shows the choice.
    if (m_typeChoice)
        m_typeChoice->setSelected(kptype::kpTypeEntry(m_selected));
}

QStringList PackageListReport::sAuthorities()
{
    return {QStringLiteral("abonelik-full"), QStringLiteral("abonelik-sistemPaketleriDuzenleme")};
}

QCoro::Task<> PackageListReport::sOnStart(report::ReportModelPtr)
{
    m_types = {{QString(), Lang::txt(QStringLiteral("hepsi"))},
               {QStringLiteral("seans"), Lang::txt(QStringLiteral("seanslar"))},
               {QStringLiteral("abone"), Lang::txt(QStringLiteral("aboneler"))}};
    m_selected = m_types.first();
    // The filter bar was built before the choices existed.
    if (m_typeChoice)
        m_typeChoice->rebuild(kptype::kpTypeEntries(m_types), kptype::kpTypeEntry(m_selected));
    co_return;
}

QCoro::Task<core::RestResult> PackageListReport::sOnQuery(report::ReportModelPtr model)
{
    CatalogueQuery query;
    query.branch = model->getBranch();
    query.window = ReportWindow{int(model->limit), int(model->skip)};
    query.type = m_selected ? m_selected->objectId : QString();
    m_lastQuery = query;
    ++m_sent;
    std::shared_ptr<AbonelikApi> api = m_api;
    if (m_deleted) {
        auto listing = api->getSystemSilinmisAbonelikPaketleri(query);
        co_return co_await std::move(listing);
    }
    auto listing = api->getSystemAbonelikPaketleri(query);
    co_return co_await std::move(listing);
}

QWidget *PackageListReport::queryTypeFilter()
{
    static const QString kAll = kptype::kKpAllTypes;
    const QList<widget::SDropDownModel> entries = kptype::kpTypeEntries(m_types);
    const QString selected = kptype::kpTypeEntry(m_selected);
    const QPointer<PackageListReport> self(this);
    widget::SDropDown::Options options;
    options.bosEkle = false;
    options.isExpanded = true;
    options.underline = false;
    auto *choice = new widget::SDropDown(
        entries,
        [self](std::optional<widget::SDropDownModel> chosen) {
            if (!self || !chosen)
                return;
            self->selectType(chosen->objectId == kAll ? QString() : chosen->objectId);
        },
        selected, options);
    choice->setObjectName(QStringLiteral("packageQueryType"));
    m_typeChoice = choice;
    auto *box = new widget::SInputDecoration(choice, Lang::txt(QStringLiteral("sorgu_tipi")), 160);
    box->setObjectName(QStringLiteral("packageQueryTypeBox"));
    return box;
}

// ---- catalogue ----------------------------------------------------------------------------------

AbonelikPaketleriPage::AbonelikPaketleriPage(widget::BranchNotifier *branches, QWidget *parent)
    : PackageListReport(false, branches, parent)
    , m_formOpener(&openPackageFormPage)
{
    setObjectName(QStringLiteral("abonelikPaketleriPage"));
    m_deletedOpener = [](QWidget *context) -> QCoro::Task<> {
        QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(
            new SilinmisAbonelikPaketleri, context, {.noAppBar = true});
        co_await std::move(opened);
    };
    m_stockOpener = [](QWidget *context, QString productId) {
        core::fireAndForget(
            [](QPointer<QWidget> context, QString productId) -> QCoro::Task<> {
                if (!context)
                    co_return;
                QCoro::Task<QVariant> opened =
                    core::ModuleManager::execFunction(context, QStringLiteral("open-stock"),
                                                      {{QStringLiteral("stockId"), productId}});
                co_await std::move(opened);
            }(QPointer<QWidget>(context), std::move(productId)),
            "open package product");
    };
    mount(branches);
}

QList<report::ReportHeaderCell> AbonelikPaketleriPage::sTableHeader()
{
    QList<report::ReportHeaderCell> cells{kpHeader(QStringLiteral("#")),
                                          kpHeader(QStringLiteral("ID"))};
    cells += report::headerCells({"kategori"}, true);
    cells.append(kpHeader(Lang::txt(QStringLiteral("paket_adi")), false));
    cells += report::headerCells({"sube", "kdv", "dip_fiyat", "fiyat", "tip", "sure_gun", "durum"},
                                 true);
    cells += {kpHeader(QString()), kpHeader(QString()), kpHeader(QString())};
    return cells;
}

QList<TableSize> AbonelikPaketleriPage::sColumnWidths()
{
    return {TableSize(40),  TableSize(120), TableSize(120), TableSize(0, 200), TableSize(120),
            TableSize(50),  TableSize(120), TableSize(150), TableSize(140),    TableSize(160),
            TableSize(120), TableSize(40),  TableSize(40),  TableSize(40)};
}

QList<TableSize> AbonelikPaketleriPage::sMobileColumnWidths()
{
    return {TableSize(40),  TableSize(120), TableSize(120), TableSize(200), TableSize(100),
            TableSize(50),  TableSize(120), TableSize(150), TableSize(140), TableSize(140),
            TableSize(100), TableSize(40),  TableSize(40),  TableSize(40)};
}

QList<CellView> AbonelikPaketleriPage::sItemCells(const QJsonObject &row)
{
    const QJsonObject product = row.value(QStringLiteral("product")).toObject();
    const bool session = row.value(QStringLiteral("isCreditable")).toBool(false);
    const bool onSale = row.value(QStringLiteral("enable")).toBool(false);
    const QString currency = katalog::currency(row);
    CellView price =
        kpBadge(kpMoney(product.value(QStringLiteral("productPrice"))) + currency, kKpGreen, true);
    price.pixelSize = 13;
    price.weight = QFont::DemiBold;
    price.icon = QStringLiteral("edit");
    price.iconSize = 14;
    CellView duration = kpText(katalog::durationText(row), 0, true, QFont::Medium);
    CellView name =
        kpText(row.value(QStringLiteral("name")).toString(), 14, false, QFont::DemiBold);
    // The package's services (PT, Studio, ...) show on the name; they stay out of the printout.
    name.toolTip = katalog::serviceText(row);
    return {
        kpText(report::valueText(row.value(QStringLiteral("sira"))), 10, true),
        kpText(row.value(QStringLiteral("objectId")).toString(), 10, true),
        kpText(row.value(QStringLiteral("category"))
                   .toObject()
                   .value(QStringLiteral("name"))
                   .toString(),
               14, true),
        name,
        kpText(katalog::branchName(row), 12),
        kpText(u'%' + report::valueText(product.value(QStringLiteral("tax")), QStringLiteral("0")),
               12),
        kpText(kpMoney(row.value(QStringLiteral("dipFiyat"))) + currency, 12),
        price,
        kpBadge(katalog::kindText(row, QStringLiteral("seans")), session ? kKpOrange : kKpBlue),
        duration,
        kpBadge(katalog::statusText(row), onSale ? kKpGreen : kKpRed, onSale),
        onSale ? kpAction(QStringLiteral("pause"), tmpl::Template::colorRed())
               : kpAction(QStringLiteral("play_arrow"), tmpl::Template::colorGreen()),
        kpAction(QStringLiteral("attach_file"), tmpl::getColors().onSurface),
        kpAction(QStringLiteral("edit"), tmpl::Template::colorPurple()),
    };
}

QList<QWidget *> AbonelikPaketleriPage::sExtraFilters(report::ReportNotifier &)
{
    const QPointer<AbonelikPaketleriPage> self(this);
    auto *create =
        new widget::SButton(Lang::txt(QStringLiteral("yeni_paket")),
                            {.onTab =
                                 [self] {
                                     if (self)
                                         core::fireAndForget(self->newPackage(), "new package");
                                 },
                             .isActive = false,
                             .bgColor = std::nullopt});
    create->setObjectName(QStringLiteral("newPackageButton"));
    auto *deleted = new widget::SButton(
        Lang::txt(QStringLiteral("silinmis_paketler")),
        {.onTab =
             [self] {
                 if (self)
                     core::fireAndForget(self->openDeletedPackages(), "deleted packages");
             },
         .bgColor = kKpRed});
    deleted->setObjectName(QStringLiteral("deletedPackagesButton"));
    const auto spaced = [](QWidget *button) {
        auto *box = new QWidget;
        auto *layout = new QHBoxLayout(box);
        layout->setContentsMargins(8, 8, 8, 8);
        layout->addWidget(button);
        return box;
    };
    return {spaced(create), queryTypeFilter(), spaced(deleted)};
}

void AbonelikPaketleriPage::press(const QJsonObject &row, int column)
{
    const char *what = column == 7    ? "package price"
                       : column == 11 ? "package sale switch"
                       : column == 13 ? "package form"
                                      : nullptr;
    if (column == 12) {
        openProduct(row);
        return;
    }
    if (!what)
        return;
    QCoro::Task<> action = column == 7    ? showPriceChangeDialog(row)
                           : column == 11 ? toggleSaleStatus(row)
                                          : editPackage(row);
    core::fireAndForget(std::move(action), what);
}

void AbonelikPaketleriPage::openProduct(const QJsonObject &row)
{
    const QString productId = row.value(QStringLiteral("product"))
                                  .toObject()
                                  .value(QStringLiteral("objectId"))
                                  .toString();
    // A package without its product opens nothing.
    if (productId.isEmpty() || !m_stockOpener)
        return;
    m_stockOpener(this, productId);
}

QCoro::Task<> AbonelikPaketleriPage::toggleSaleStatus(QJsonObject row)
{
    const QPointer<AbonelikPaketleriPage> self(this);
    const bool onSale = row.value(QStringLiteral("enable")).toBool(false);
    widget::ConfirmOptions options;
    options.title = Lang::txt(QStringLiteral("durum_degistir"));
    options.description =
        Lang::txt(onSale ? QStringLiteral("paketi_satisa_kapatmak_istediginizden_emin_misiniz")
                         : QStringLiteral("paketi_satisa_acmak_istediginizden_emin_misiniz"));
    auto asking = widget::Template::confirmDialog(this, {}, options);
    const bool confirmed = co_await std::move(asking);
    if (!confirmed || !self)
        co_return;
    std::shared_ptr<AbonelikApi> api = m_api;
    auto sending = api->sistemPaketSatisaDurumGuncelle(
        row.value(QStringLiteral("objectId")).toString(), !onSale);
    const core::RestResult result = co_await std::move(sending);
    if (!self)
        co_return;
    if (!result.success) {
        kpFailure(self, result);
        co_return;
    }
    widget::Template::showToastAlert(self,
                                     onSale ? QStringLiteral("paket_satisa_kapatildi")
                                            : QStringLiteral("paket_satisa_acildi"),
                                     {.type = QStringLiteral("success")});
    self->refresh();
}

QCoro::Task<> AbonelikPaketleriPage::showPriceChangeDialog(QJsonObject row)
{
    const QPointer<AbonelikPaketleriPage> self(this);
    const QJsonObject product = row.value(QStringLiteral("product")).toObject();
    const QJsonValue stored = product.value(QStringLiteral("productPrice"));
    const QString price =
        stored.isUndefined() || stored.isNull() ? QString() : report::valueText(stored);
    const QString tax =
        report::valueText(product.value(QStringLiteral("tax")), QStringLiteral("0"));
    QPointer<PackagePriceDialog> dialog = new PackagePriceDialog(window(), price, tax);
    dialog->open();
    co_await widget::dialogFinished(dialog.data());
    const QVariantMap values = dialog ? dialog->value().toMap() : QVariantMap();
    if (dialog)
        dialog->deleteLater();
    if (!self || values.isEmpty())
        co_return;
    auto updating = self->updatePrice(row, values.value(QStringLiteral("price")).toString(),
                                      values.value(QStringLiteral("tax")).toString());
    co_await std::move(updating);
}

QCoro::Task<> AbonelikPaketleriPage::updatePrice(QJsonObject row, QString price, QString tax)
{
    const QPointer<AbonelikPaketleriPage> self(this);
    std::shared_ptr<AbonelikApi> api = m_api;
    // The field's text, "." as the decimal mark: "1.250" is 1,25.
    auto sending =
        api->sistemPaketFiyatGuncelle(row.value(QStringLiteral("objectId")).toString(), price, tax);
    core::RestResult result;
    try {
        result = co_await std::move(sending);
    } catch (const std::exception &error) {
        if (self)
            widget::Template::showToastAlert(self, QString::fromUtf8(error.what()),
                                             {.useTranslate = false});
        co_return;
    }
    if (!self)
        co_return;
    if (!result.success) {
        kpFailure(self, result);
        co_return;
    }
    widget::Template::showToastAlert(self, QStringLiteral("fiyat_guncellendi"),
                                     {.type = QStringLiteral("success")});
    self->refresh();
}

QCoro::Task<> AbonelikPaketleriPage::editPackage(QJsonObject row)
{
    const QPointer<AbonelikPaketleriPage> self(this);
    PackageFormRequest request;
    QJsonObject packet = row;
    packet.insert(QStringLiteral("objectId"), row.value(QStringLiteral("objectId")).toString());
    request.packet = packet;
    request.isCreditable = row.value(QStringLiteral("isCreditable")).toBool(false);
    request.title = row.value(QStringLiteral("name")).toString();
    // Refreshed only after a save.
    request.onSaved = [self] {
        if (self)
            self->refresh();
    };
    const PackageFormOpener opener = m_formOpener;
    auto opened = opener(this, std::move(request));
    co_await std::move(opened);
}

QCoro::Task<> AbonelikPaketleriPage::newPackage()
{
    const QPointer<AbonelikPaketleriPage> self(this);
    QPointer<PackageTypeDialog> dialog = new PackageTypeDialog(window());
    dialog->open();
    co_await widget::dialogFinished(dialog.data());
    const QVariant value = dialog ? dialog->value() : QVariant();
    if (dialog)
        dialog->deleteLater();
    // Dismissed: nothing opens and nothing is queried.
    if (!self || !value.isValid())
        co_return;
    PackageFormRequest request;
    request.isCreditable = value.toBool();
    const PackageFormOpener opener = m_formOpener;
    auto opened = opener(this, std::move(request));
    co_await std::move(opened);
    // Saved or not, the catalogue is queried again.
    if (self)
        self->refresh();
}

QCoro::Task<> AbonelikPaketleriPage::openDeletedPackages()
{
    const QPointer<AbonelikPaketleriPage> self(this);
    const DeletedOpener opener = m_deletedOpener;
    auto opened = opener(this);
    co_await std::move(opened);
    // A restored package shows in the catalogue.
    if (self)
        self->refresh();
}

// ---- deleted packages ---------------------------------------------------------------------------

SilinmisAbonelikPaketleri::SilinmisAbonelikPaketleri(widget::BranchNotifier *branches,
                                                     QWidget *parent)
    : PackageListReport(true, branches, parent)
{
    setObjectName(QStringLiteral("silinmisAbonelikPaketleri"));
    mount(branches);
}

QList<report::ReportHeaderCell> SilinmisAbonelikPaketleri::sTableHeader()
{
    QList<report::ReportHeaderCell> cells{kpHeader(Lang::txt(QStringLiteral("paket_adi")), false)};
    cells += report::headerCells({"sube", "fiyat", "tip", "sure_gun", "islem"}, true);
    return cells;
}

QList<TableSize> SilinmisAbonelikPaketleri::sColumnWidths()
{
    return {TableSize(0, 200), TableSize(120), TableSize(120),
            TableSize(140),    TableSize(160), TableSize(120)};
}

QList<TableSize> SilinmisAbonelikPaketleri::sMobileColumnWidths()
{
    return {TableSize(200), TableSize(100), TableSize(120),
            TableSize(140), TableSize(140), TableSize(100)};
}

QList<CellView> SilinmisAbonelikPaketleri::sItemCells(const QJsonObject &row)
{
    const bool session = row.value(QStringLiteral("isCreditable")).toBool(false);
    CellView price = kpBadge(katalog::priceText(row), kKpGreen, true);
    price.centred = false;
    price.trailing = true;
    price.pixelSize = 13;
    price.weight = QFont::DemiBold;
    CellView restore = kpText(Lang::txt(QStringLiteral("geri_getir")), 0, true, QFont::Bold);
    restore.colour = kKpRed;
    return {
        kpText(row.value(QStringLiteral("name")).toString(), 14, false, QFont::DemiBold),
        kpText(katalog::branchName(row), 12, true),
        price,
        kpBadge(katalog::kindText(row, QStringLiteral("kredi")), session ? kKpOrange : kKpBlue),
        kpText(katalog::durationText(row), 0, true, QFont::Medium),
        restore,
    };
}

QList<QWidget *> SilinmisAbonelikPaketleri::sExtraFilters(report::ReportNotifier &)
{
    return {queryTypeFilter()};
}

void SilinmisAbonelikPaketleri::press(const QJsonObject &row, int column)
{
    if (column == 5)
        core::fireAndForget(restore(row), "restore package");
}

QCoro::Task<> SilinmisAbonelikPaketleri::restore(QJsonObject row)
{
    const QPointer<SilinmisAbonelikPaketleri> self(this);
    auto asking = widget::Template::confirmDialog(this, {}, {});
    const bool confirmed = co_await std::move(asking);
    if (!confirmed || !self)
        co_return;
    std::shared_ptr<AbonelikApi> api = m_api;
    auto sending = api->paketiGeriGetir(row.value(QStringLiteral("objectId")).toString());
    core::RestResult result;
    try {
        result = co_await std::move(sending);
    } catch (const std::exception &error) {
        core::MessageDialog::show(error);
        if (self)
            self->refresh();
        co_return;
    }
    // A restore that succeeded is said as a success, not in the error style.
    if (result.success)
        core::MessageDialog::show(QVariant(Lang::txt(QStringLiteral("paket_geri_getirildi"))),
                                  core::MessageDialogType::success);
    else
        core::MessageDialog::show(result);
    if (self)
        self->refresh();
}

QWidget *createAbonelikPaketleriPage(bool)
{
    return new AbonelikPaketleriPage;
}

} // namespace abonelik
