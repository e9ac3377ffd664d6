/*
 * Shows one product's detail page, changes its barcode and picture, and opens its edit and history
 * pages. The notifier holds the loaded record or the failure, the active tab and the loading flag.
 * Its change signal leads to rebuild, which picks the spinner, the error panel or the content from
 * that state. Saves and the edit page are followed by a new load rather than by patching the
 * record on screen. A load started while the loading flag is off is a quiet one: the information
 * block is replaced, but an open warehouse or branch tab stays.
 */
#include "module/stock/view/page/stok_detay_page.h"

#include "core/api/api_request.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/stock/api/stock_api.h"
#include "module/stock/stock_constants.h"
#include "module/stock/view/page/stock_form_pages.h"
#include "module/stock/view/page/stock_history_pages.h"
#include "module/stock/view/page/stock_list_pages.h"
#include "module/stock/view/page/stok_depolar_page.h"
#include "module/stock/view/page/stok_sube_page.h"
#include "module/storage/public/storage_select.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/s_alert.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/display_components.h"
#include "widget/display/page_parts.h"
#include "widget/display/shrink_label.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace stock {

using core::Lang;

namespace {

// The page's busy mark, left on after a change: the reload that follows clears it.
core::SaveBusy stokDetayBusy(StockInfoNotifier &notifier)
{
    // The setter keeps a reference to the notifier, so the notifier has to outlive the save that
    // uses this value. Because the mark stays on after success, each save here must go on to
    // loadInfo, whose last step switches it off; without that the page would stay on the spinner.
    return {.set = [&notifier](bool on) { notifier.setLoadingStatus(on); }, .keepOnSuccess = true};
}

constexpr int dtyImageSize = 220;
constexpr int dtyTabBarHeight = 70;
// The total-stock card and the selected tab.
const QColor dtyBlue{0x1E, 0x88, 0xE5};
const QColor dtyCyan{0x00, 0xAC, 0xC1};

// Reads a text field only. A missing key, a null or a JSON number all give an empty string,
// because toString does not convert; that is why the tax and the stock total go through
// listcell::numberText instead.
QString dtyText(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toString();
}

widget::IconData dtyIcon(const char *name)
{
    return widget::IconData{tmpl::MaterialIcon::codePoint(QLatin1String(name))};
}

// The account service is asked for a refusal, so the answer is negated: no refusal means allowed.
// The key is the bare permission name, while the constructor's page check joins module and
// permission with a dash.
bool dtyAllowed(QLatin1StringView key)
{
    return !core::AccountService::yetkiHatasi(QString(kModuleName), QString(key));
}

// A row that reports a click: the barcode row is tapped to edit it.
class DtyTapRow final : public QWidget
{
public:
    // An empty callback makes a plain row: no hand cursor, and a release does nothing. The id and
    // stock code rows are made this way, and so is the barcode row for users who may not edit.
    explicit DtyTapRow(std::function<void()> onTap, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        if (m_onTap)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release must happen inside the row, so pressing here and dragging out before letting
        // go cancels the tap.
        if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->pos()))
            m_onTap();
        // This still runs on the row after the callback, and the callback may have rebuilt the
        // page and retired this very row. It works because rebuildContent removes old parts with
        // deleteLater, not with an immediate delete.
        QWidget::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

// ---- notifier ---------------------------------------------------------------------------------

StockInfoNotifier::StockInfoNotifier(QString productId, QObject *parent)
    : core::BaseNotifier(parent)
    , m_productId(std::move(productId))
{}

// Switching tabs loads no product data; it stores the key and lets the listeners rebuild.
// Selecting the tab that is already active also notifies, and rebuildContent then keeps a
// warehouse or branch tab because its key still matches.
void StockInfoNotifier::setActivePage(const QString &key)
{
    m_activePage = key;
    notifyListeners();
}

// Fetches the record and leaves exactly one of product and failure set. It never switches the
// loading flag on, only off, so the caller chooses between a reload behind the spinner (flag set
// first) and a quiet one (flag untouched).
QCoro::Task<> StockInfoNotifier::loadInfo()
{
    // Each load takes a number, and only the newest may store its result. If load 1 is still
    // waiting when load 2 starts, the reply to load 1 is dropped whenever it comes, and it does
    // not clear the loading flag that load 2 still needs.
    const quint64 generation = m_loads.next();
    // The notifier can be destroyed while the request is waiting. The pointer is therefore tested
    // first after the await, before m_loads or any other member is touched.
    QPointer<StockInfoNotifier> self = this;
    auto api = std::make_shared<StockApi>();
    QCoro::Task<core::RestResult> call = api->getStockInfo(m_productId);
    core::RestResult result = co_await std::move(call);
    if (!self || !m_loads.isCurrent(generation))
        co_return;
    std::optional<core::ServerRecord> record;
    try {
        record = StockApi::productRecord(result);
    } catch (const core::ApiException &error) {
        // A reply that cannot be read as a product record becomes an ordinary failure carrying the
        // exception's text, so it reaches the error panel by the same path as a refused request.
        result = core::RestResult::failure(QString::fromUtf8(error.what()));
    }
    if (record) {
        m_product = record->fields();
        m_loadFailure.reset();
    } else {
        // Every block of the page needs the record: without it the page shows why, with a retry,
        // rather than a product that may no longer be what the server holds.
        if (result.success)
            result = core::RestResult::failure(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
        // The old product goes away even if it was loaded successfully before. A quiet reload that
        // fails therefore replaces the whole content, open tab included, with the error panel.
        m_product.reset();
        m_loadFailure = std::move(result);
    }
    // Comes last because the rebuild reads the product and the failure; both must already hold the
    // new state when listeners hear of the change.
    setLoadingStatus(false);
}

// ---- page -------------------------------------------------------------------------------------

StokDetayPage::StokDetayPage(const QString &productId, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new StockInfoNotifier(productId, this))
    , m_barcode(new widget::TextController(QString(), this))
{
    setObjectName(QStringLiteral("stokDetayPage"));
    // The single way this page opens another one; openEdit and openHistory both go through it. The
    // flag decides whether the opened page goes without an app bar: history pages pass true, the
    // edit page false. The returned task ends when the opening task does, and openEdit relies on
    // that to time its reload.
    m_openPage = [this](QWidget *page, bool noAppBar) -> QCoro::Task<> {
        QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(
            page, this, {.title = std::nullopt, .noAppBar = noAppBar});
        co_await std::move(opened);
    };

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack);

    core::Manager manager;
    // Without the detail permission the constructor stops in this branch: the stack holds just the
    // refusal widget, the spinner, error and content panels are never created, no listener is
    // connected and nothing is requested from the server. Code that uses those panels must check
    // m_unauthorised first, as rebuild does.
    if (!manager.yetkili({QString(kModuleName) + u'-' + QString(perm::stokDetay)})) {
        m_unauthorised = manager.yetkisizIslemWidget(this);
        m_stack->addWidget(m_unauthorised);
        m_notifier->setLoadingStatus(false);
        return;
    }

    m_spinner = new QWidget(m_stack);
    m_spinner->setObjectName(QStringLiteral("stokDetaySpinner"));
    auto *spinnerColumn = new QVBoxLayout(m_spinner);
    spinnerColumn->addWidget(new widget::BusySpinner(40, m_spinner), 0, Qt::AlignCenter);
    m_stack->addWidget(m_spinner);

    m_error = new QWidget(m_stack);
    m_error->setObjectName(QStringLiteral("stokDetayError"));
    m_errorColumn = new QVBoxLayout(m_error);
    m_errorColumn->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_error);

    m_content = new QScrollArea(m_stack);
    m_content->setObjectName(QStringLiteral("stokDetayContent"));
    m_content->setWidgetResizable(true);
    m_content->setFrameShape(QFrame::NoFrame);
    m_stack->addWidget(m_content);

    // Connected before the first load starts, so that the load's result cannot arrive unheard. The
    // direct rebuild below then picks the panel for the state before any reply.
    connect(m_notifier, &core::ChangeNotifier::changed, this, &StokDetayPage::rebuild);
    rebuild();
    core::fireAndForget(m_notifier->loadInfo(), "product detail");
}

StokDetayPage::~StokDetayPage() = default;

QWidget *StokDetayPage::shownPanel() const
{
    return m_stack->currentWidget();
}

// Looks up a part by its key and gives null both for a part that was not built, such as a button
// the user has no permission for, and for one that was explicitly hidden. The maps are refilled on
// each content rebuild, so a returned pointer should not be kept across one.
QWidget *StokDetayPage::element(const QString &key) const
{
    QWidget *found = m_elements.value(key);
    return found && !found->isHidden() ? found : nullptr;
}

// Gives an empty string when the value is not on the page, for example the purchase price for a
// user without that permission, so an empty result does not prove that the record's field is
// empty.
QString StokDetayPage::valueText(const QString &key) const
{
    QLabel *label = m_values.value(key);
    return label ? label->text() : QString();
}

QString StokDetayPage::headingText() const
{
    auto *heading = qobject_cast<widget::ShrinkLabel *>(m_heading.data());
    return heading ? heading->text() : QString();
}

// Chooses the panel from the notifier's state, in a fixed order: refusal, loading, failure,
// content. Loading is tested before failure so that a retry shows the spinner although the last
// failure is still stored until the new reply comes.
void StokDetayPage::rebuild()
{
    if (m_unauthorised)
        return;
    if (m_notifier->isLoading()) {
        // The tabs start afresh after a reload behind the spinner.
        dropTabContent();
        m_stack->setCurrentWidget(m_spinner);
        return;
    }
    if (m_notifier->loadFailure() || !m_notifier->product()) {
        dropTabContent();
        // The error view is made anew each time, since the reason may differ from the last one.
        // The old view has to go first, or a second failed load would stack two messages in the
        // column.
        widget::retireWidget(m_errorView);
        QPointer<StokDetayPage> self = this;
        // The button holds a guarded pointer to the page instead of a bare one, so a tap that
        // arrives after the page is gone does nothing.
        auto *retry = shell::retryButton([self] {
            if (self)
                self->retry();
        });
        retry->setObjectName(QStringLiteral("stokDetayRetry"));
        auto *view = new shell::ApiErrorWidget(
            m_notifier->loadFailure().value_or(core::RestResult::failure(QString())), retry,
            m_error);
        m_errorColumn->addWidget(view);
        m_errorView = view;
        m_retry = retry;
        m_stack->setCurrentWidget(m_error);
        return;
    }
    rebuildContent(*m_notifier->product());
    m_stack->setCurrentWidget(m_content);
}

void StokDetayPage::retry()
{
    reloadWithSpinner();
}

// Sets the flag before starting the load, because loadInfo only clears it. The flag makes rebuild
// drop the open tab, so a warehouse or branch tab is created again with fresh data once the record
// arrives.
void StokDetayPage::reloadWithSpinner()
{
    m_notifier->setLoadingStatus(true);
    core::fireAndForget(m_notifier->loadInfo(), "product detail");
}

// Clears the key along with the widget. rebuildContent compares that key with the active tab, so
// an empty key makes it build the tab again.
void StokDetayPage::dropTabContent()
{
    widget::retireWidget(m_tabContent);
    m_tabContent = nullptr;
    m_tabContentKey.clear();
}

// Replaces the information block and the tab bar on every call, but keeps the scroll area's body
// and, where possible, the open tab. The body's column is always information at 0, tab bar at 1,
// tab content at 2 and a stretch at the end.
void StokDetayPage::rebuildContent(const QJsonObject &product)
{
    // A product counts as a package only when "gymPacket" is there and not null: {"gymPacket":
    // null} is an ordinary product. Packages lose the purchase price, stock cards, barcode, stock
    // code, and the stock and purchase histories.
    const bool isPackage = product.contains(QStringLiteral("gymPacket")) &&
                           !product.value(QStringLiteral("gymPacket")).isNull();
    const QJsonValue control = product.value(QStringLiteral("stokKontrol"));
    // Stock control is on unless the record says otherwise: a missing or null "stokKontrol" counts
    // as on, and false turns it off. When it is off, the total-stock card and the warehouse tab
    // button are left out.
    const bool stockControl = control.isUndefined() || control.isNull() || control.toBool();
    const bool canEdit = dtyAllowed(perm::stokDuzenle);

    // The body is made once and then reused, because a tab that is kept across a quiet reload is
    // its child. The stretch added here stays last, since everything else is inserted in front of
    // it.
    if (!m_body) {
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("stokDetayBody"));
        m_bodyColumn = new QVBoxLayout(body);
        m_bodyColumn->setContentsMargins(16, 16, 16, 24);
        m_bodyColumn->setSpacing(12);
        m_bodyColumn->addStretch(1);
        m_content->setWidget(body);
        m_body = body;
    }
    // The information block and the tab bar follow the record; the tab of warehouses or branch
    // prices keeps its own state across a quiet reload.
    m_elements.clear();
    // Both maps point into parts that are about to be deleted, so they are emptied before the
    // builders below fill them again.
    m_values.clear();
    // The shared object name is what marks a widget as replaceable. The warehouse and branch tabs
    // are inserted without it, so this search passes them by and they survive. Only direct
    // children are searched, as nested widgets go with their part.
    const QList<QWidget *> old = m_body->findChildren<QWidget *>(QStringLiteral("stokDetayPart"),
                                                                 Qt::FindDirectChildrenOnly);
    for (QWidget *part : old) {
        m_bodyColumn->removeWidget(part);
        part->hide();
        // Deletion waits for the event loop because the rebuild may have been started by a click
        // inside one of these parts, such as a tab button or the barcode cancel button, whose
        // handler is still running. Hiding the part first takes it off the screen at once.
        part->deleteLater();
    }

    auto *info = new QWidget(m_body);
    info->setObjectName(QStringLiteral("stokDetayPart"));
    auto *grid = new widget::ResponsiveGridLayout(info);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setGutters(16, 12);
    // From the md width up the three columns stand side by side, with spans 3 + 7 + 2 = 12; at xs
    // each takes all 12 and they stack in this order.
    grid->addWidget(buildImageColumn(product, canEdit), {.xs = 12, .md = 3});
    grid->addWidget(buildInfoColumn(product, isPackage, stockControl), {.xs = 12, .md = 7});
    grid->addWidget(buildActionColumn(isPackage, canEdit), {.xs = 12, .md = 2});
    // With a kept tab the column holds only [tab, stretch] at this point. Inserting the block at 0
    // and the bar at 1 pushes the tab to 2, its usual place, without touching it.
    m_bodyColumn->insertWidget(0, info);

    QWidget *tabBar = buildTabBar(stockControl);
    tabBar->setParent(m_body);
    tabBar->setObjectName(QStringLiteral("stokDetayPart"));
    m_bodyColumn->insertWidget(1, tabBar);

    const QString active = m_notifier->activePage();
    // The identifier tab is drawn straight from the record and has no state of its own, so it is
    // rebuilt every time and named as a replaceable part. The barcode being typed outlives this,
    // because its text is in m_barcode and its mode in m_editingBarcode.
    if (active == StockInfoNotifier::kTabDetay) {
        dropTabContent();
        QWidget *tab = buildIdentifierTab(product, isPackage, canEdit);
        tab->setParent(m_body);
        tab->setObjectName(QStringLiteral("stokDetayPart"));
        m_bodyColumn->insertWidget(2, tab);
    } else if (active != m_tabContentKey || !m_tabContent) {
        // Reached when another tab was chosen or when the old content is gone. If the key still
        // matches and the widget exists, neither branch runs, and the open tab keeps its rows,
        // selections and typed text.
        dropTabContent();
        showTabContent(product);
    }
}

// Creates the warehouse or branch tab for the active key. The product is handed over once, at
// creation; later quiet reloads do not pass the new record to a tab that stays open.
void StokDetayPage::showTabContent(const QJsonObject &product)
{
    const QString active = m_notifier->activePage();
    QWidget *content = nullptr;
    if (active == StockInfoNotifier::kTabDepolar) {
        QPointer<StockInfoNotifier> notifier = m_notifier;
        content = new StokDepolarPage(product, [notifier] {
            // The total-stock card follows the counts without hiding the tab.
            if (notifier)
                core::fireAndForget(notifier->loadInfo(), "product detail");
        });
    } else if (active == StockInfoNotifier::kTabSubeler) {
        content = new StokSube(product);
    }
    // Stored even for a key that has no content here. m_tabContent then stays null, and
    // rebuildContent comes back to this method on the next rebuild.
    m_tabContentKey = active;
    if (!content)
        return;
    content->setParent(m_body);
    m_bodyColumn->insertWidget(2, content);
    m_tabContent = content;
}

// Builds the picture and, for users who may edit, the picker under it. A missing or null
// "productImage" reads as an empty object, so the file name is empty and SImage gets an empty
// variant with the placeholder instead of a blank address.
QWidget *StokDetayPage::buildImageColumn(const QJsonObject &product, bool canEdit)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    const QString fileName = product.value(QStringLiteral("productImage"))
                                 .toObject()
                                 .value(QStringLiteral("fileName"))
                                 .toString();
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *placeholder =
        widget::iconLabel(QStringLiteral("inventory_2"),
                          widget::style::withOpacity(colors.onSurface, 0.35), 96, nullptr);
    placeholder->setFixedSize(dtyImageSize, dtyImageSize);
    placeholder->setStyleSheet(
        QStringLiteral("background:%1;border-radius:8px;")
            .arg(widget::style::withOpacity(colors.onSurface, 0.06).name(QColor::HexArgb)));
    auto *frame = new widget::SImage({.url = fileName.isEmpty() ? QVariant() : QVariant(fileName),
                                      .fit = tmpl::ImageFit::Contain,
                                      .placeholder = placeholder,
                                      .width = dtyImageSize,
                                      .height = dtyImageSize},
                                     column);
    frame->setObjectName(QStringLiteral("stokDetayImage"));
    frame->setFixedSize(dtyImageSize, dtyImageSize);
    layout->addWidget(frame, 0, Qt::AlignHCenter);
    if (canEdit) {
        auto *pick = widget::flatButton(Lang::txt(QStringLiteral("resim_sec")), colors.primary,
                                        colors.onPrimary, nullptr, QStringLiteral("photo_library"));
        pick->setObjectName(QStringLiteral("stokResimSec"));
        auto *picker = new storage::StorageSelectWidget(pick, column);
        picker->setFixedWidth(dtyImageSize);
        QPointer<StokDetayPage> self = this;
        // The picker only reports the chosen file. chooseImage checks the id, the loading flag and
        // the permission again before anything is sent.
        connect(picker, &storage::StorageSelectWidget::selected, this,
                [self](const QJsonObject &file) {
                    if (self)
                        self->chooseImage(file);
                });
        layout->addWidget(picker, 0, Qt::AlignHCenter);
        m_elements.insert(QStringLiteral("resim_sec"), picker);
    }
    layout->addStretch(1);
    return column;
}

// Builds the heading, the package notice and the value cards. Each card is registered under its
// key in both m_elements and m_values, and that is how element and valueText find it later.
QWidget *StokDetayPage::buildInfoColumn(const QJsonObject &product, bool isPackage,
                                        bool stockControl)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto *headingRow = new QHBoxLayout;
    headingRow->setSpacing(8);
    headingRow->addWidget(
        widget::iconLabel(QStringLiteral("inventory_2"), colors.onSurface, 28, column), 0,
        Qt::AlignTop);
    auto *heading = new widget::ShrinkLabel(dtyText(product, "productName"), column);
    heading->setObjectName(QStringLiteral("stokDetayHeading"));
    heading->setFontSizeRange(14, 24);
    heading->setMaxLines(2);
    heading->setWeight(700);
    heading->setColor(colors.onSurface);
    heading->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    headingRow->addWidget(heading, 1);
    layout->addLayout(headingRow);
    m_heading = heading;

    if (isPackage) {
        auto *notice = new tmpl::SAlert(
            Lang::txt(QStringLiteral("paket_fiyatlari_paket_ayarindan_guncellenir")),
            tmpl::AlertType::warning, column);
        notice->setObjectName(QStringLiteral("stokPaketUyari"));
        layout->addWidget(notice);
        m_elements.insert(QStringLiteral("paket_uyari"), notice);
    }

    const QString symbol = product.value(QStringLiteral("currency"))
                               .toObject()
                               .value(QStringLiteral("currencyIcon"))
                               .toString();
    const QString tax = listcell::numberText(product, QStringLiteral("tax"));
    auto *cards = new QWidget(column);
    auto *grid = new widget::ResponsiveGridLayout(cards);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setGutters(10, 10);

    // One card: its title, an optional small line above the value, the value.
    auto addCard = [&](const QString &key, const QString &titleKey, const QColor &colour,
                       const QString &small, const QString &value, int span,
                       const QString &iconName = {}) {
        auto *inner = new QWidget;
        auto *innerColumn = new QVBoxLayout(inner);
        innerColumn->setContentsMargins(0, 0, 0, 0);
        innerColumn->setSpacing(4);
        // Placed by the layout, so right-to-left windows put Latin texts on the right too.
        innerColumn->addWidget(widget::textLabel(Lang::txt(titleKey), 13, false,
                                                 widget::style::withOpacity(colors.onSurface, 0.7),
                                                 inner),
                               0, Qt::AlignLeft);
        if (!small.isEmpty()) {
            auto *line = widget::textLabel(
                small, 10, false, widget::style::withOpacity(colors.onSurface, 0.6), inner);
            line->setObjectName(QStringLiteral("stokKartAlt"));
            innerColumn->addWidget(line, 0, Qt::AlignLeft);
        }
        auto *valueRow = new QHBoxLayout;
        valueRow->setSpacing(6);
        if (!iconName.isEmpty())
            valueRow->addWidget(widget::iconLabel(iconName, colour, 22, inner));
        auto *valueLabel = widget::textLabel(value, 20, true, colour, inner);
        valueLabel->setWordWrap(true);
        valueRow->addWidget(valueLabel);
        valueRow->addStretch(1);
        innerColumn->addLayout(valueRow);
        auto *card = new widget::SPrimaryContainer(
            inner, {.edgeColor = colour, .padding = QMargins(14, 10, 14, 10)}, cards);
        card->setObjectName(QStringLiteral("stokKart_") + key);
        grid->addWidget(card, {.xs = 12, .md = span});
        m_elements.insert(key, card);
        m_values.insert(key, valueLabel);
    };
    // Gives the two lines of a price card: the tax-free price with the rate below the title, and
    // the tax-included price as the main value. With a tax of 20 the small line ends in " + %20".
    // Both amounts come from the record as they are; nothing is calculated here.
    auto priceLines = [&](const char *excluded, const char *included) {
        const QString small =
            core::Manager::toMoney(product.value(QLatin1String(excluded)).toVariant()) + symbol +
            QStringLiteral(" + %") + tax;
        const QString large =
            core::Manager::toMoney(product.value(QLatin1String(included)).toVariant()) + symbol;
        return std::pair{small, large};
    };

    addCard(QStringLiteral("kdv"), QStringLiteral("kdv"), tmpl::Template::colorRed(), {}, tax, 4);
    const auto [saleSmall, saleLarge] = priceLines("vergiHaricSatisFiyat", "productPrice");
    addCard(QStringLiteral("satis_fiyat"), QStringLiteral("satis_fiyat"),
            tmpl::Template::colorGreen(), saleSmall, saleLarge, 4);
    if (!isPackage) {
        // The purchase price has its own permission, separate from editing. Without it the card is
        // not created at all, so neither element nor valueText can reach the figure.
        if (dtyAllowed(perm::alisFiyatGoruntuleme)) {
            const auto [buySmall, buyLarge] = priceLines("vergiHaricAlisFiyat", "productAlisFiyat");
            addCard(QStringLiteral("vergi_dahil_alis_fiyat"),
                    QStringLiteral("vergi_dahil_alis_fiyat"), tmpl::Template::colorOrange(),
                    buySmall, buyLarge, 4);
        }
        if (stockControl)
            addCard(QStringLiteral("toplam_stok"), QStringLiteral("toplam_stok"), dtyBlue, {},
                    listcell::numberText(product, QStringLiteral("netStokSayisi")), 6);
        addCard(QStringLiteral("stok_kontrol"), QStringLiteral("stok_kontrol"),
                stockControl ? tmpl::Template::colorGreen() : tmpl::Template::colorRed(), {},
                Lang::txt(stockControl ? QStringLiteral("stok_kontrol_aktif")
                                       : QStringLiteral("stok_kontrol_yapilmiyor")),
                6, stockControl ? QStringLiteral("check_circle") : QStringLiteral("cancel"));
    }
    layout->addWidget(cards);
    layout->addStretch(1);
    return column;
}

QWidget *StokDetayPage::buildActionColumn(bool isPackage, bool canEdit)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    QPointer<StokDetayPage> self = this;
    // Creates a full-width button and registers it under its translation key, which also forms its
    // object name. The handler is moved into the button, so each call needs its own.
    auto addButton = [&](const QString &key, const char *icon, std::function<void()> onTap) {
        auto *button = new widget::SButton(Lang::txt(key),
                                           {.onTab = std::move(onTap),
                                            .width = widget::SButton::fill,
                                            .height = 44,
                                            .iconData = dtyIcon(icon)},
                                           column);
        button->setObjectName(QStringLiteral("stokDetay_") + key);
        layout->addWidget(button);
        m_elements.insert(key, button);
    };
    if (canEdit) {
        addButton(QStringLiteral("duzenle"), "edit", [self] {
            // The product is read when the button is tapped, not when it is built, since a load
            // that failed in between leaves none.
            if (self && self->m_notifier->product())
                core::fireAndForget(
                    self->openEdit(
                        self->m_notifier->product()->value(QStringLiteral("objectId")).toString()),
                    "product edit");
        });
    }
    // Adds a history button only if its permission is granted. The same key serves as label,
    // element name and the value openHistory compares, so renaming one here means changing it
    // there too.
    auto history = [&](const QString &key, const char *icon, QLatin1StringView permission) {
        if (!dtyAllowed(permission))
            return;
        addButton(key, icon, [self, key] {
            if (self)
                self->openHistory(key);
        });
    };
    if (!isPackage)
        history(QStringLiteral("stok_gecmisi"), "history", perm::stokGecmisi);
    history(QStringLiteral("fiyat_gecmisi"), "price_change", perm::fiyatDegisimleri);
    history(QStringLiteral("satislar"), "shopping_cart", perm::satislar);
    if (!isPackage)
        history(QStringLiteral("alislar"), "local_shipping", perm::alislar);
    layout->addStretch(1);
    return column;
}

// Builds the bar anew on each rebuild, so the active colouring comes from the notifier's key at
// that time and no button has to be updated in place. The identifier tab is always offered; the
// other two depend on permissions, and the warehouse tab also on stock control.
QWidget *StokDetayPage::buildTabBar(bool stockControl)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *bar = new QWidget;
    bar->setFixedHeight(dtyTabBarHeight);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 10, 0, 10);
    row->setSpacing(8);
    QPointer<StockInfoNotifier> notifier = m_notifier;
    auto addTab = [&](const QString &key, const char *icon, QLatin1StringView page) {
        const bool active = m_notifier->activePage() == page;
        auto *button = new QToolButton(bar);
        button->setObjectName(QStringLiteral("stokSekme_") + key);
        button->setText(Lang::txt(key));
        button->setIcon(tmpl::MaterialIcon::icon(QLatin1String(icon),
                                                 active ? Qt::white : colors.onSurface, 20));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setCursor(Qt::PointingHandCursor);
        // The bar's fixed height of 70 less the row's margins of 10 above and 10 below leaves 50
        // for the button.
        button->setMinimumHeight(dtyTabBarHeight - 20);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setStyleSheet(
            QStringLiteral("QToolButton{background:%1;color:%2;border:1px solid %3;"
                           "border-radius:6px;padding:0 14px;font-weight:600;}")
                .arg(active ? dtyCyan.name() : colors.surface.name(),
                     active ? QStringLiteral("white") : colors.onSurface.name(),
                     widget::style::withOpacity(colors.onSurface, 0.15).name(QColor::HexArgb)));
        // The click only changes the notifier's key. The rebuild that follows retires this bar and
        // this button, and the new tab appears through rebuildContent.
        connect(button, &QToolButton::clicked, bar, [notifier, page] {
            if (notifier)
                notifier->setActivePage(QString(page));
        });
        row->addWidget(button);
        m_elements.insert(key, button);
    };
    addTab(QStringLiteral("stok_detay"), "info", StockInfoNotifier::kTabDetay);
    if (stockControl && dtyAllowed(perm::depoDurumlari))
        addTab(QStringLiteral("depo_durumlari"), "move_to_inbox", StockInfoNotifier::kTabDepolar);
    if (dtyAllowed(perm::stokSubeOzelFiyatlar))
        addTab(QStringLiteral("sube_ozel_fiyat"), "store", StockInfoNotifier::kTabSubeler);
    row->addStretch(1);
    return bar;
}

// Builds the rows for the id, the barcode and the stock code; a package shows the id alone. In
// edit mode the barcode row is replaced by an input with a cancel button, registered under the
// same "barkod" key, but without an entry in m_values.
QWidget *StokDetayPage::buildIdentifierTab(const QJsonObject &product, bool isPackage, bool canEdit)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QColor grey = widget::style::withOpacity(colors.onSurface, 0.55);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto addRow = [&](const QString &key, const char *icon, const QString &value,
                      std::function<void()> onTap) {
        auto *row = new DtyTapRow(std::move(onTap), inner);
        row->setObjectName(QStringLiteral("stokSatir_") + key);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 4, 0, 4);
        line->setSpacing(10);
        line->addWidget(widget::iconLabel(QLatin1String(icon), grey, 18, row));
        line->addWidget(widget::textLabel(Lang::txt(key), 12, false, grey, row));
        auto *valueLabel = widget::textLabel(value, 14, true, colors.onSurface, row);
        valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        line->addWidget(valueLabel);
        line->addStretch(1);
        column->addWidget(row);
        m_elements.insert(key, row);
        m_values.insert(key, valueLabel);
    };
    auto orDash = [](const QString &text) { return text.isEmpty() ? QStringLiteral(" - ") : text; };

    addRow(QStringLiteral("id"), "fingerprint", dtyText(product, "objectId"), {});
    if (!isPackage) {
        // The mode is a page member, not a state of the row, so a quiet reload during typing draws
        // the input again. The text survives as well, since the input is tied to the page's own
        // controller.
        if (m_editingBarcode) {
            auto *row = new QWidget(inner);
            row->setObjectName(QStringLiteral("stokBarkodDuzenle"));
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(8);
            auto *cancel = new QToolButton(row);
            cancel->setObjectName(QStringLiteral("stokBarkodIptal"));
            cancel->setIcon(
                tmpl::MaterialIcon::icon(QStringLiteral("close"), tmpl::Template::colorRed(), 22));
            cancel->setToolTip(Lang::txt(QStringLiteral("iptal")));
            cancel->setAutoRaise(true);
            cancel->setCursor(Qt::PointingHandCursor);
            QPointer<StokDetayPage> self = this;
            connect(cancel, &QToolButton::clicked, this, [self] {
                if (!self)
                    return;
                // Only the mode is reset. The typed text stays in the controller until
                // beginBarcodeEdit writes the record's barcode over it, and nothing is sent to the
                // server.
                self->m_editingBarcode = false;
                self->rebuild();
            });
            line->addWidget(cancel);
            auto *input = new widget::STextInput(
                m_barcode,
                {.hintText = QStringLiteral("barkod"),
                 .suffixIcon = widget::iconLabel(QStringLiteral("qr_code"), grey, 20, nullptr),
                 .autoFocus = true,
                 .onSubmit =
                     [self](const QString &) {
                         if (self)
                             self->submitBarcode();
                     }},
                row);
            input->setObjectName(QStringLiteral("stokBarkodInput"));
            line->addWidget(input, 1);
            column->addWidget(row);
            m_barcodeInput = input;
            m_barcodeCancel = cancel;
            m_elements.insert(QStringLiteral("barkod"), row);
        } else {
            QPointer<StokDetayPage> self = this;
            addRow(QStringLiteral("barkod"), "qr_code_scanner",
                   orDash(dtyText(product, "productBarcode")),
                   canEdit ? std::function<void()>([self] {
                       if (self)
                           self->beginBarcodeEdit();
                   })
                           : std::function<void()>());
        }
        // The detail reply names the stock code "stock_code"; the product record of the
        // server interface names it "stockCode". Either one is shown.
        const QString stockCode = product.contains(QStringLiteral("stock_code"))
                                      ? dtyText(product, "stock_code")
                                      : dtyText(product, "stockCode");
        // The choice between the two names goes by presence, not by content: a record with an
        // empty "stock_code" shows the dash even if "stockCode" holds a text.
        addRow(QStringLiteral("stok_kod"), "tag", orDash(stockCode), {});
    }
    return new widget::SPrimaryContainer(inner, {.padding = QMargins(16, 12, 16, 12)});
}

// Opens the barcode input. It does nothing without a product, while the input is already open or
// without the edit permission; the check for an open input keeps a second call from overwriting
// typed text.
void StokDetayPage::beginBarcodeEdit()
{
    const std::optional<QJsonObject> &product = m_notifier->product();
    if (!product || m_editingBarcode || !dtyAllowed(perm::stokDuzenle))
        return;
    m_editingBarcode = true;
    // Filled from the record and not from the label, so a product without a barcode opens an empty
    // field instead of the " - " shown in the row. It is set before the rebuild so that the new
    // input starts with the right text.
    m_barcode->setText(product->value(QStringLiteral("productBarcode")).toString());
    rebuild();
}

void StokDetayPage::submitBarcode()
{
    // A second Enter during a save stops here: runBarcodeUpdate has left edit mode by then, and
    // the busy mark covers the time until the reload ends.
    if (!m_editingBarcode || m_notifier->isLoading())
        return;
    // Sent exactly as typed: the server decides what a barcode may hold.
    core::fireAndForget(runBarcodeUpdate(m_barcode->text()), "product barcode");
}

// Saves the barcode, then loads the record again. The barcode is taken by value because the
// controller may change while the request is waiting. No success message is shown; the reloaded
// row carries the new code.
QCoro::Task<> StokDetayPage::runBarcodeUpdate(QString barcode)
{
    QPointer<StokDetayPage> self = this;
    // Edit mode ends before the save starts, so the content drawn after a successful reload shows
    // the plain row. The failure handler below turns it on again with the text that was sent.
    m_editingBarcode = false;
    auto api = std::make_shared<StockApi>();
    const QString productId = m_notifier->productId();
    // Refused: the field opens again on what was typed, so the user can retry or cancel.
    core::SaveFailure failure{.seen = [this, barcode](const QString &, bool) {
        m_editingBarcode = true;
        m_barcode->setText(barcode);
    }};
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, stokDetayBusy(*m_notifier),
        [api, barcode, productId] { return api->stokBarkodGuncelle(barcode, productId); },
        std::move(failure));
    // The await comes first and the page pointer is tested after it, since the page may be closed
    // while the save is waiting. An empty result means the save did not go through, and then there
    // is nothing to reload.
    if (!(co_await std::move(saving)) || !self)
        co_return;
    co_await m_notifier->loadInfo();
}

// Ignores a file without an "objectId" and any choice made while a load or save is in progress, so
// two picture updates cannot run side by side from here.
void StokDetayPage::chooseImage(const QJsonObject &file)
{
    const QString imageId = file.value(QStringLiteral("objectId")).toString();
    if (imageId.isEmpty() || m_notifier->isLoading() || !dtyAllowed(perm::stokDuzenle))
        return;
    core::fireAndForget(runImageUpdate(imageId), "product image");
}

// Follows the same steps as runBarcodeUpdate, but has nothing to restore after a refusal, as the
// page still shows the old picture. The success message appears before the reload, so it confirms
// the save even if the reload then fails.
QCoro::Task<> StokDetayPage::runImageUpdate(QString imageId)
{
    QPointer<StokDetayPage> self = this;
    auto api = std::make_shared<StockApi>();
    const QString productId = m_notifier->productId();
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(this, stokDetayBusy(*m_notifier), [api, imageId, productId] {
            return api->stokResimGuncelle(imageId, productId);
        });
    if (!(co_await std::move(saving)) || !self)
        co_return;
    core::MessageDialog::show(Lang::txt(QStringLiteral("resim_guncellendi")),
                              core::MessageDialogType::success);
    co_await m_notifier->loadInfo();
}

// Reloads behind the spinner however the edit page ended, because its task returns no result that
// would tell a saved change from a cancelled one. The page pointer is checked first, as this page
// may have closed in the meantime.
QCoro::Task<> StokDetayPage::openEdit(QString productId)
{
    QPointer<StokDetayPage> self = this;
    QCoro::Task<> opened = m_openPage(createEditStockPage(productId), false);
    co_await std::move(opened);
    if (self)
        self->reloadWithSpinner();
}

// Maps a button's key to its history page and opens it without an app bar. An unknown key opens
// nothing. Unlike openEdit, it starts no reload afterwards.
void StokDetayPage::openHistory(const QString &key)
{
    const QString &id = m_notifier->productId();
    QWidget *page = nullptr;
    if (key == u"stok_gecmisi")
        page = createStokGecmisiPage(id);
    else if (key == u"fiyat_gecmisi")
        page = createStokFiyatGecmisiPage(id);
    else if (key == u"satislar")
        page = createStockSatislar(id);
    else if (key == u"alislar")
        page = createStockAlislar(id);
    if (page)
        core::fireAndForget(m_openPage(page, true), "product history");
}

QWidget *createStokDetayPageReal(const QString &productId)
{
    // The page is created without a parent, so the caller has to place it in a window or layout,
    // or delete it. Its first load has already been started by the constructor if the user may see
    // it.
    return new StokDetayPage(productId);
}

} // namespace stock
