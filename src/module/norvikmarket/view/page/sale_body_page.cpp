/*
 * Runs one sale tab: it builds the frame once and then redraws app bar, body and summary from the
 * cart and settings after each change. Key presses go from the hidden listener into a scanner
 * buffer; a code is looked up as a product first and, where the settings allow, as a member's
 * card. The cart lives in `m_sale`, which reports back through the callbacks set in the
 * constructor. Work that suspends tests `m_alive` or a `SaleScreenRef` before touching the screen
 * again, and `closingScreens` turns away direct calls that come after destruction began. The main
 * view appears only after `start` has ended and a cashier is chosen.
 */
#include "module/norvikmarket/view/page/sale_body_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/session/account_model.h"
#include "core/text/turkish_text.h"
#include "module/finans/public/member_account_dialogs.h"
#include "module/norvikmarket/mixin/led_display.h"
#include "module/norvikmarket/model/norvik_market_helper.h"
#include "module/norvikmarket/norvikmarket_module.h"
#include "module/norvikmarket/notifier/market_notifier.h"
#include "module/norvikmarket/service/market/market_services.h"
#include "module/norvikmarket/view/page/market_sale_page.h"
#include "module/norvikmarket/view/page/sale_actions.h"
#include "module/norvikmarket/view/page/sale_cart_list.h"
#include "module/norvikmarket/view/page/sale_cashier.h"
#include "module/norvikmarket/view/page/sale_customer.h"
#include "module/norvikmarket/view/page/sale_discounts.h"
#include "module/norvikmarket/view/page/sale_finance.h"
#include "module/norvikmarket/view/page/sale_mobile_qr.h"
#include "module/norvikmarket/view/page/sale_payments.h"
#include "module/norvikmarket/view/page/sale_product_grid.h"
#include "module/norvikmarket/view/page/sale_product_search.h"
#include "module/norvikmarket/view/page/sale_settings_dialog.h"
#include "module/norvikmarket/view/page/sale_style.h"
#include "module/norvikmarket/view/widget/blink_indicator.h"
#include "module/norvikmarket/view/widget/numeric_keyboard.h"
#include "module/stock/public/stock_warehouses.h"
#include "page/message_dialog.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/icon_view.h"
#include "widget/display/busy_layer.h"
#include "widget/display/busy_spinner.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcSaleScreen, "stravon.norvikmarket.sale")

namespace norvikmarket {

using core::Lang;

namespace {

// The screens whose close has started, by address, kept past their destruction until a new screen
// is made at the same address: a call that still reaches one is refused before it reads any of
// the screen's members.
QSet<const SaleBodyPage *> &closingScreens()
{
    // One set for all sale screens. Entries are bare addresses used for comparison and never
    // followed, so an address whose screen is gone does no harm here.
    static QSet<const SaleBodyPage *> screens;
    return screens;
}

} // namespace

// ----- Calls -----------------------------------------------------------------------------------

SaleScreenCalls SaleScreenCalls::serverCalls()
{
    // None of these lambdas captures anything, and they take their arguments by value, so a
    // running call depends on neither the screen nor the `SaleScreenCalls` object it was started
    // from.
    SaleScreenCalls calls;
    calls.searchUser = [](QString text, std::optional<QString> kasiyerId,
                          bool onlySelectedBranch) -> QCoro::Task<CariSearchResult> {
        // The service object is a local of the coroutine and so lives until the awaited answer is
        // in; the same holds for the calls below.
        NorvikMarketApi api;
        QCoro::Task<CariSearchResult> search =
            api.searchUser(std::move(text), std::move(kasiyerId), onlySelectedBranch);
        co_return co_await std::move(search);
    };
    calls.productSearch = [](QString text) -> QCoro::Task<ProductSearchResult> {
        NorvikMarketApi api;
        QCoro::Task<ProductSearchResult> search = api.productSearch(std::move(text));
        co_return co_await std::move(search);
    };
    calls.kuponSorgula = [](QString kod,
                            std::optional<QString> cariId) -> QCoro::Task<core::RestResult> {
        NorvikMarketApi api;
        QCoro::Task<core::RestResult> query = api.kuponSorgula(std::move(kod), std::move(cariId));
        co_return co_await std::move(query);
    };
    calls.qrSepetHazirla = [](QJsonObject body) -> QCoro::Task<core::RestResult> {
        NorvikMarketApi api;
        QCoro::Task<core::RestResult> basket = api.qrSepetHazirla(std::move(body));
        co_return co_await std::move(basket);
    };
    calls.productWithBarcode = [](QString code) -> QCoro::Task<std::optional<ProductModel>> {
        MarketProductService service;
        QCoro::Task<std::optional<ProductModel>> found =
            service.getProductWithBarcode(std::move(code));
        co_return co_await std::move(found);
    };
    calls.productWithId = [](QString id) -> QCoro::Task<std::optional<ProductModel>> {
        MarketProductService service;
        QCoro::Task<std::optional<ProductModel>> found = service.getProductWithId(std::move(id));
        co_return co_await std::move(found);
    };
    calls.depolar = []() -> QCoro::Task<core::RestResult> {
        QCoro::Task<core::RestResult> list = stock::warehouseList();
        co_return co_await std::move(list);
    };
    return calls;
}

// ----- The hidden key listener -----------------------------------------------------------------

namespace {

//! Zero size, takes the focus, hands every key event to the screen before Qt's own handling
//! (Tab included).
class SaleKeyListener final : public QWidget
{
public:
    // Takes the page by reference and is a child of the page's app bar, so it does not outlive the
    // page's widgets.
    SaleKeyListener(SaleBodyPage &page, QWidget *parent)
        : QWidget(parent)
        , m_page(page)
    {
        setObjectName(QStringLiteral("saleKeyListener"));
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(0, 0);
        // Without an input method the keys arrive as plain key events instead of being held back
        // for composition.
        setAttribute(Qt::WA_InputMethodEnabled, false);
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            // Every key reaches keyPressEvent while capture is on, shortcuts included.
            if (m_page.keyCapture()) {
                // Accepting the override makes Qt deliver the key as a normal press instead of
                // running a shortcut bound to it.
                event->accept();
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            auto *key = static_cast<QKeyEvent *>(event);
            // A false answer, given with capture off or for a key such as Tab that carries no
            // character, falls through to `QWidget::event`. Tab may then move the focus away until
            // `focusListener` takes it back.
            if (m_page.onKeyEvent(key, m_page.tabCount())) {
                key->accept();
                return true;
            }
        }
        return QWidget::event(event);
    }

private:
    SaleBodyPage &m_page;
};

// Outside the coroutines: a logging statement in a coroutine frame drags the category's local
// type into it.
void saleScreenLog(const QString &what, const QString &detail)
{
    qCWarning(lcSaleScreen).noquote() << what << detail;
}

//! An app bar icon button with its tooltip.
QToolButton *saleAppBarButton(const char *icon, const QColor &colour, const QString &name,
                              const QString &tip, QWidget *parent)
{
    QToolButton *button = salestyle::iconButton(icon, colour, 24, name, parent);
    button->setToolTip(tip);
    return button;
}

//! A box with the screen's frame around `content`.
QWidget *saleFramedBox(const QString &name, QWidget *content, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(name);
    // Lets a plain `QWidget` draw the background and frame of its style sheet.
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setStyleSheet(salestyle::frameStyle(QLatin1Char('#') + name));
    auto *column = new QVBoxLayout(box);
    // The one-pixel margin keeps the content from painting over the frame at the edge.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    column->addWidget(content);
    return box;
}

//! The member record the account dialogs take: the customer's user record with its id.
core::ServerRecord saleMemberRecord(const CariModel &cari)
{
    // Gives an empty record for a customer without a user; `accountDialog` returns before that
    // case arises.
    return cari.user.value_or(core::ServerRecord());
}

} // namespace

// ----- Screen ---------------------------------------------------------------------------------

SaleBodyPage::SaleBodyPage(SaleBodyPageArgs args, SaleScreenSeams seams, QWidget *parent)
    : SaleScreen(parent)
    , m_args(std::move(args))
    , m_calls(seams.calls ? std::move(*seams.calls) : SaleScreenCalls::serverCalls())
    , m_scheduler(seams.scheduler ? std::move(seams.scheduler)
                                  : std::make_shared<core::QtScheduler>())
    , m_catalogue(seams.catalogue ? seams.catalogue : &NorvikMarketHelper::current())
    , m_sale(seams.saleCalls ? std::move(*seams.saleCalls) : MarketSaleMixin::serverCalls())
    , m_selectedPaymentKind(paymentkind::kNakit)
{
    // A new screen can be allocated at the address of an earlier one whose entry is still in the
    // set. Without this removal `lateCall` would refuse its calls from the start.
    closingScreens().remove(this);
    setObjectName(m_args.uuid);
    // With settings given, the page's tabs share them and this screen only borrows them. Otherwise
    // it makes its own, and `m_ownSettings` keeps them alive as long as the screen.
    if (m_args.settings) {
        m_settings = m_args.settings;
    } else {
        m_ownSettings = std::make_unique<MarketNotifier>();
        m_settings = m_ownSettings.get();
    }
    NorvikMarketWsServer *display = seams.display;
    // Without a display from the seams the module's server is used. If the module is absent too
    // the pointer stays null, which is why `backPressedAsync` tests it.
    if (!display) {
        if (auto *module = core::ModuleManager::getModule<NorvikMarketModule>())
            display = module->displayServer();
    }
    setDisplayServer(display);

    MarketSaleMixin::Screen screen;
    screen.onUpdate = [this] { onUpdate(); };
    screen.onError = [this](const QString &key) { onError(key); };
    screen.onCancel = [this] { onCancel(); };
    // The callbacks are set before `buildFrame` creates `m_finance`, so both blink callbacks test
    // for it.
    screen.blinkTotal = [this] {
        if (m_finance && m_finance->totalBlink())
            m_finance->totalBlink()->blink();
    };
    screen.blinkPayment = [this] {
        if (m_finance && m_finance->paymentBlink())
            m_finance->paymentBlink()->blink();
    };
    screen.showMessage = [](const QString &key) {
        core::MessageDialog::show(QVariant(Lang::txt(key)), core::MessageDialogType::error);
    };
    m_sale.setScreen(std::move(screen));

    buildFrame();

    // A shop with one cashier account opens every tab with it; otherwise a new tab takes the
    // account chosen last on the page. The cart is empty, so nothing is asked.
    const QList<core::ServerRecord> &accounts = m_catalogue->kasiyer();
    // One account wins over the shared choice. With neither, `preselect` stays empty and
    // `rebuildBody` shows the cashier selection once the sale has loaded.
    std::optional<core::ServerRecord> preselect;
    if (accounts.size() == 1)
        preselect = accounts.first();
    else if (m_catalogue->sharedKasiyer())
        preselect = m_catalogue->sharedKasiyer();
    if (preselect) {
        m_sale.setSelectedKasiyer(preselect);
        // Stored on the catalogue as well, so the next tab opens with the same cashier.
        m_catalogue->setSharedKasiyer(preselect);
        initKasiyer(*this);
    }

    // The scheduler can be shared and outlive the screen. Its callbacks hold `this` as a bare
    // pointer and therefore ask this token first.
    std::weak_ptr<int> alive = m_alive;
    // A scanner types into whatever widget has the focus, so the listener claims it back at a
    // steady interval after a click elsewhere took it away.
    m_focusTimer =
        m_scheduler->periodic(std::chrono::milliseconds(kFocusIntervalMs), [this, alive] {
            if (!alive.expired())
                focusListener();
        });
    LedDisplays::display().ledDisplayMessage();
    resetSecondScreen();

    connect(m_settings, &core::ChangeNotifier::changed, this, [this] {
        m_branchOnlySearch = m_settings->onlySearchSelectedBranch();
        redraw();
    });
    m_branchOnlySearch = m_settings->onlySearchSelectedBranch();
    if (m_args.tabState)
        connect(m_args.tabState, &core::ChangeNotifier::changed, this, [this] { tabSwitched(); });

    // This first redraw puts up the loading view, since `start` has not yet set `m_loaded`.
    redraw();
    // The sale starts once the screen is on the event loop (after its first frame).
    QTimer::singleShot(0, this, [this] {
        // `start` may already have been called directly before the timer fires; the flag keeps the
        // sale from being set up twice.
        if (!m_startRequested)
            core::fireAndForget(start(), "sale start");
    });
}

SaleBodyPage::~SaleBodyPage()
{
    // Comes first, so a call that arrives while the members and child widgets are being torn down
    // is already refused.
    closingScreens().insert(this);
    // Expires every weak token handed out, so suspended coroutines and timer callbacks return when
    // they next run.
    m_alive.reset();
    stopScannerTimer();
    m_focusTimer.reset();
    LedDisplays::display().ledDisplayMessage();
}

QCoro::Task<> SaleBodyPage::start()
{
    if (m_startRequested)
        co_return;
    // Set before the first suspension, so a second call made while `init` is still running returns
    // at once.
    m_startRequested = true;
    std::weak_ptr<int> alive = m_alive;
    // A failed start is logged and goes no further: the screen still leaves the loading view
    // below, and `loaded` is emitted either way.
    try {
        QCoro::Task<> init = m_sale.init();
        co_await std::move(init);
    } catch (const std::exception &error) {
        saleScreenLog(QStringLiteral("sale start failed:"), QString::fromUtf8(error.what()));
    }
    if (alive.expired())
        co_return;
    m_loaded = true;
    redraw();
    emit loaded();
}

bool SaleBodyPage::pageIsEnable() const
{
    // A screen used without a tab page has no `isActive` callback and counts as the active one.
    return m_args.isActive ? m_args.isActive(m_args.uuid) : true;
}

bool SaleBodyPage::isMobile()
{
    // Asking also changes state: in the wide view the collapsed flag is dropped, so the product
    // box is open again when the window next becomes narrow.
    const bool mobile = Responsive::isMobileView(this);
    if (!mobile)
        m_productsCollapsed = false;
    return mobile;
}

int SaleBodyPage::tabCount() const
{
    return m_settings->tabCount();
}

// ----- Flags -----------------------------------------------------------------------------------

QCoro::Task<> SaleBodyPage::openCustomerSearch()
{
    return musteriAra(*this);
}

QCoro::Task<> SaleBodyPage::openMobilePayment()
{
    return mobilOdemePopup(*this);
}

QCoro::Task<> SaleBodyPage::openTotalDiscount()
{
    return totalIndirimPopup(*this);
}

QWidget *SaleBodyPage::customerArea(bool withClear, QWidget *parent)
{
    return cariAlani(*this, withClear, parent);
}

QWidget *SaleBodyPage::financeSummary(QWidget *parent)
{
    return finansOzetDurumPopupWidget(*this, parent);
}

bool SaleBodyPage::lateCall(const char *what) const
{
    // Compares only the address and must stay free of member access, because the object may
    // already be destroyed. The methods that use it call it as their first step.
    if (!closingScreens().contains(this))
        return false;
    qCWarning(lcSaleScreen) << "a call reached the sale screen after its close started:" << what;
    return true;
}

void SaleBodyPage::setBusy(bool on)
{
    if (lateCall("setBusy"))
        return;
    // Busy is a flag and not a counter: two `setBusy(true)` calls are undone by one
    // `setBusy(false)`.
    if (m_busy == on)
        return;
    m_busy = on;
    showBusyLayer();
}

void SaleBodyPage::showBusyLayer()
{
    // The cast gives null while the layer does not exist yet. `buildFrame` calls this again after
    // making it, so a state set earlier is not lost.
    if (auto *layer = qobject_cast<widget::BusyLayer *>(m_busyLayer))
        layer->setBusy(m_busy);
}

void SaleBodyPage::setCardLookup(bool on)
{
    if (lateCall("setCardLookup"))
        return;
    if (m_cardLookup == on)
        return;
    // The flag is part of the app bar's signature, so the rebuild swaps the customer button for a
    // spinner and back.
    m_cardLookup = on;
    rebuildAppBar();
}

void SaleBodyPage::setKeyCapture(bool on)
{
    if (lateCall("setKeyCapture"))
        return;
    // While off, `onKeyEvent` refuses keys and `focusListener` leaves the focus alone, which lets
    // a dialog receive what is typed.
    m_keyCapture = on;
}

void SaleBodyPage::setProductsCollapsed(bool on)
{
    // `layoutMain` asks `isMobile`, which clears the flag in the wide view, so collapsing has an
    // effect only in the narrow one.
    m_productsCollapsed = on;
    layoutMain();
}

void SaleBodyPage::setSelectedPaymentKind(const QString &kind)
{
    m_selectedPaymentKind = kind;
}

void SaleBodyPage::setSelectedOptionDefault()
{
    if (lateCall("setSelectedOptionDefault"))
        return;
    // Tries cash, card and wallet in that order and takes the first one allowed; an admin gets
    // cash regardless of the switch. If none applies, the kind selected before stays.
    if (core::AccountService::isAdmin() || m_sale.nakit())
        m_selectedPaymentKind = paymentkind::kNakit;
    else if (m_sale.kk())
        m_selectedPaymentKind = paymentkind::kKk;
    else if (m_sale.sanalCuzdan())
        m_selectedPaymentKind = paymentkind::kSanalKredi;
}

// ----- Every change ----------------------------------------------------------------------------

void SaleBodyPage::onUpdate()
{
    if (lateCall("onUpdate"))
        return;
    // The customer's displays are brought up to date before this screen redraws, and the focus
    // returns to the listener last, after the redraw may have replaced widgets.
    updateSecondScreen(m_sale.cart());
    LedDisplays::display().ledSetPriceToCart(m_sale.cart());
    redraw();
    focusListener();
}

void SaleBodyPage::redraw()
{
    if (lateCall("redraw"))
        return;
    m_branchOnlySearch = m_settings->onlySearchSelectedBranch();
    rebuildAppBar();
    rebuildBody();
    emit redrawn();
}

void SaleBodyPage::focusListener()
{
    if (lateCall("focusListener"))
        return;
    if (!m_keyCapture)
        return;
    // Each tab has its own focus timer. Only the selected tab's screen may take the focus, or the
    // screens would pull it from one another.
    if (tabCount() > 0 && !pageIsEnable())
        return;
    if (m_keyListener && !m_keyListener->hasFocus() && m_keyListener->isVisible())
        m_keyListener->setFocus(Qt::OtherFocusReason);
}

void SaleBodyPage::tabSwitched()
{
    // The signal reaches every tab's screen. Only the change from hidden to shown acts, and it
    // runs a full `onUpdate` because the second screen and the LED display may still show another
    // tab's cart.
    const bool enabled = pageIsEnable();
    if (!enabled) {
        m_tabWasShown = false;
        return;
    }
    if (!m_tabWasShown) {
        m_tabWasShown = true;
        onUpdate();
    }
}

// ----- Outcomes --------------------------------------------------------------------------------

void SaleBodyPage::onSuccess()
{
    if (lateCall("onSuccess"))
        return;
    // The only tab is kept and made ready for the next sale: default payment kind, empty customer
    // search, empty cart. With two tabs or more the finished one is closed instead.
    if (m_catalogue->openTabCount() < 2) {
        setSelectedOptionDefault();
        m_texts.customerSearch->clear();
        m_texts.customerResults.clear();
        successSecondScreen();
        m_sale.clearCart();
        focusListener();
        return;
    }
    closeThisTab();
}

void SaleBodyPage::onCancel()
{
    if (lateCall("onCancel"))
        return;
    setSelectedOptionDefault();
    resetSecondScreen();
    focusListener();
}

void SaleBodyPage::onError(const QString &message)
{
    // Takes a language key and translates it; text that is ready to show, such as a server's
    // error, goes straight to `showErrorText`.
    showErrorText(Lang::txt(message));
}

void SaleBodyPage::showErrorText(const QString &text)
{
    if (lateCall("showErrorText"))
        return;
    ToastController::showToastAlert(text, QStringLiteral("error"));
}

void SaleBodyPage::printReceipt(const CartModel &cart, QWidget *context)
{
    printPdf(cart, context);
}

// ----- Scanner ---------------------------------------------------------------------------------

bool SaleBodyPage::isFirstCharLetter(const QString &text)
{
    // Only the 26 plain Latin letters count. "a12" gives true; "869", "Ş" and empty text give
    // false and are handled as codes.
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    return (first >= QLatin1Char('a') && first <= QLatin1Char('z')) ||
           (first >= QLatin1Char('A') && first <= QLatin1Char('Z'));
}

bool SaleBodyPage::onKeyEvent(QKeyEvent *event, int tabCount)
{
    if (!m_keyCapture)
        return false;
    // Releases and auto-repeats are swallowed without being stored and do not restart the gap
    // timer, so a held key counts once.
    if (event->type() != QEvent::KeyPress || event->isAutoRepeat())
        return true;
    // Each press restarts the gap, so a code stays together as long as its characters follow one
    // another closely.
    startScannerTimer();
    // The main Enter ends a code; the keypad's Enter is another key and ends nothing.
    if (event->key() == Qt::Key_Return && !(event->modifiers() & Qt::KeypadModifier)) {
        // A buffer that reaches this point starts with something other than a letter, since a
        // leading letter is handled as soon as it arrives. Typing 1, 2, 3 and Enter looks up
        // "123"; Enter on an empty buffer does nothing.
        if (!m_scannerBuffer.isEmpty())
            handleBarcode(m_scannerBuffer, tabCount);
        // Emptying the buffer is fine although the lookup may still be running, because
        // `processBarcode` took its own copy of the code.
        m_scannerBuffer.clear();
        stopScannerTimer();
        return true;
    }
    const QString text = event->text();
    // Control characters (the keypad's Enter, Tab, Escape) carry no character of a code.
    if (text.isEmpty() || text.front().category() == QChar::Other_Control)
        return false;
    m_scannerBuffer += text;
    // A letter at the front means a name is being typed and not a code, so the customer search
    // starts with that first key without waiting for Enter.
    if (isFirstCharLetter(m_scannerBuffer))
        handleBarcode(m_scannerBuffer, tabCount);
    return true;
}

void SaleBodyPage::startScannerTimer()
{
    // Drops the earlier timer first, so the gap is measured from the last key and not from the
    // first.
    stopScannerTimer();
    std::weak_ptr<int> alive = m_alive;
    m_scannerTimer =
        m_scheduler->singleShot(std::chrono::milliseconds(kScannerGapMs), [this, alive] {
            if (alive.expired())
                return;
            // Keys left over without an Enter are thrown away after the gap, so they do not end up
            // in front of the next scanned code.
            m_scannerBuffer.clear();
        });
}

void SaleBodyPage::stopScannerTimer()
{
    m_scannerTimer.reset();
}

void SaleBodyPage::handleBarcode(const QString &text, int tabCount)
{
    qCDebug(lcSaleScreen).noquote() << "handle barcode" << text;
    // With tabs open, a screen that is not the selected one ignores the code, so a scan lands in
    // one cart.
    if (tabCount > 0 && !pageIsEnable())
        return;
    if (!isFirstCharLetter(text)) {
        core::fireAndForget(processBarcode(text), "barcode");
        return;
    }
    // `text` may be the buffer itself: copy it before the buffer is emptied.
    QString query = text;
    // Timer and buffer are cleared before the search opens, and also when the search is switched
    // off, so the letter does not stay in front of the next code.
    stopScannerTimer();
    m_scannerBuffer.clear();
    // Turkish has a dotted capital: a typed "i" has to become "İ" (U+0130) and not "I", so it is
    // replaced before the upper-casing.
    query.replace(QLatin1Char('i'), QChar(0x0130));
    query = core::TurkishText::toUpper(query);
    if (m_sale.aboneArama())
        core::fireAndForget(musteriAra(*this, query), "customer search");
}

// Takes the code by value because the caller empties the scanner buffer while this coroutine is
// suspended. The order is fixed: product first, then, if the settings allow, the code as a card
// that closes the sale or as a member to attach.
QCoro::Task<> SaleBodyPage::processBarcode(QString code)
{
    if (code.isEmpty())
        co_return;
    std::weak_ptr<int> alive = m_alive;
    setBusy(true);
    std::optional<ProductModel> product;
    // Without a lookup call the product stays empty and the code is treated as unknown.
    if (m_calls.productWithBarcode) {
        QCoro::Task<std::optional<ProductModel>> lookup = m_calls.productWithBarcode(code);
        product = co_await std::move(lookup);
    }
    // The screen may have gone during the lookup; no member may be read before this test.
    if (alive.expired())
        co_return;
    const MarketNotifier &settings = *m_settings;
    if (product) {
        setBusy(false);
        if (settings.barkodaAdetSor()) {
            // The guard lives until the coroutine leaves this block, so digits go to the keypad
            // and not into the scanner buffer while the quantity is asked.
            KeyCaptureGuard guard = suspendKeyCapture();
            NumericKeyboard keyboard;
            keyboard.title = Lang::txt(QStringLiteral("urun_adet"));
            keyboard.confirmContent = QStringLiteral("Onayla");
            const ProductModel chosen = *product;
            keyboard.onSubmit = [this, alive, chosen](const QString &text) {
                if (alive.expired())
                    return;
                // "3" adds three and "0" or a negative number adds nothing. Text that does not
                // read as a number leaves `ok` false and adds one.
                bool ok = false;
                const double amount = text.toDouble(&ok);
                // A quantity of 0 puts nothing in the cart, as in the product search.
                if (ok && amount <= 0)
                    return;
                m_sale.addToCart(m_sale.depo(), chosen, ok ? amount : 1.0);
            };
            // `keyboard` is a local of this coroutine, so awaiting it here also keeps it alive
            // while it is open.
            QCoro::Task<QString> asked = keyboard.open(this);
            co_await std::move(asked);
            co_return;
        }
        m_sale.addToCart(m_sale.depo(), *product, 1.0);
        focusListener();
        co_return;
    }
    // With the fallback off an unknown code ends here, and the focus goes back to the listener for
    // the next scan.
    if (!settings.urunYoksaRfid()) {
        setBusy(false);
        onError(QStringLiteral("barkod_bulunamadi"));
        focusListener();
        co_return;
    }
    if (settings.rfidGeldimiSatisKapat()) {
        // Unlike a product scan, closing by card needs something to close, so an empty cart is
        // refused before anything is sent.
        if (m_sale.cart().items.isEmpty()) {
            onError(QStringLiteral("urun_secimi_yapin"));
            setBusy(false);
            co_return;
        }
        QCoro::Task<SaleCloseResult> closing = m_sale.rfidSatisKapat(code);
        SaleCloseResult result = co_await std::move(closing);
        if (alive.expired())
            co_return;
        setBusy(false);
        // The message below is read from the server's answer, so both a posted sale and an answer
        // are needed.
        if (result.posted() && result.result) {
            QJsonObject map = result.result->result.toObject();
            const QJsonValue customer = map.value(QStringLiteral("customer"));
            const QString name =
                customer.isObject()
                    ? customer.toObject().value(QStringLiteral("nameSurname")).toString()
                    : QStringLiteral("Odeme Alindi. ");
            // The balance may come as a number or as text. Missing or unreadable text counts as 0;
            // `ok` says something only in the text case, which is why the type is tested again
            // below.
            const QJsonValue rawBalance = map.value(QStringLiteral("bakiye"));
            bool ok = false;
            double balance =
                rawBalance.isDouble() ? rawBalance.toDouble() : rawBalance.toString().toDouble(&ok);
            if (!rawBalance.isDouble() && !ok)
                balance = 0;
            // The sign is turned for display: -25.5 becomes 25.5 and 40 becomes -40. Zero is set
            // apart because negating it would give -0.
            balance = balance == 0 ? 0.0 : -balance;
            map.insert(QStringLiteral("bakiye"), balance);
            // An amount `Money` cannot take is shown as zero.
            const QString message =
                name + QStringLiteral(" Bakiye: ") +
                core::Manager::toMoney(core::Money::fromDouble(balance).value_or(core::Money()));
            core::MessageDialog::show(QVariant(message), core::MessageDialogType::success);
            // The finished sale goes with its tab, so its cart is not cleared here. When it was
            // the only tab, the page opens the next number at once.
            closeThisTab();
            co_return;
        }
        showErrorText(closeErrorText(result.error));
        focusListener();
        co_return;
    }
    // The code names a member: a code that finds exactly one attaches them; several go to the
    // customer search with the code, so the cashier picks the right one.
    setBusy(false);
    // The member lookup shows only the small spinner in the app bar, so the overlay is taken off
    // first and the cart stays usable meanwhile.
    setCardLookup(true);
    std::optional<QString> kasiyerId;
    // The search is given the chosen cashier's id, or none when no cashier is selected.
    if (const auto kasiyer = m_sale.selectedKasiyer())
        kasiyerId = kasiyer->objectId();
    CariSearchResult found;
    if (m_calls.searchUser) {
        QCoro::Task<CariSearchResult> search =
            m_calls.searchUser(code, kasiyerId, settings.onlySearchSelectedBranch());
        found = co_await std::move(search);
    } else {
        // A missing call is turned into an ordinary failure, so the one error branch below covers
        // it.
        found = CariSearchResult::failure(Lang::txt(QString(saleerror::kIslemBasarisiz)));
    }
    if (alive.expired())
        co_return;
    setCardLookup(false);
    if (found.failed()) {
        saleScreenLog(QStringLiteral("customer lookup by code failed:"), *found.error);
        showErrorText(*found.error);
    } else if (found.items.isEmpty()) {
        onError(QStringLiteral("barkod_yada_musteri_bulunamadi"));
    } else if (found.items.size() == 1) {
        m_sale.setActiveCari(found.items.first());
    } else {
        // The hits are stored before the search opens so that it can use them. This branch returns
        // without calling `focusListener`, since the search now needs the focus.
        m_texts.customerResults = found.items;
        core::fireAndForget(musteriAra(*this, code), "customer search");
        co_return;
    }
    focusListener();
}

// ----- Tabs ------------------------------------------------------------------------------------

void SaleBodyPage::closeThisTab()
{
    if (lateCall("closeThisTab"))
        return;
    // The page may drop this screen in answer, so code that runs after it has to test its
    // reference first, as `runSaleClose` does.
    if (m_args.onClose)
        m_args.onClose(m_args.uuid);
}

void SaleBodyPage::openNewTab()
{
    if (lateCall("openNewTab"))
        return;
    if (m_args.onNewTab)
        m_args.onNewTab();
}

void SaleBodyPage::resetPage()
{
    if (lateCall("resetPage"))
        return;
    if (m_args.onReset)
        m_args.onReset();
}

void SaleBodyPage::backPressed()
{
    core::fireAndForget(backPressedAsync(), "leave sale page");
}

QCoro::Task<> SaleBodyPage::backPressedAsync()
{
    if (NorvikMarketWsServer *server = displayServer())
        server->setWelcome();
    const SaleScreenRef self(this);
    // Only leaving with several tabs open is asked about, since that closes all of them; a single
    // tab leaves at once.
    if (tabCount() > 1) {
        KeyCaptureGuard guard = suspendKeyCapture();
        QCoro::Task<bool> asked = salestyle::askDanger(
            this, QStringLiteral("tum_seklemeler_kapatilacak"), QStringLiteral("kapat"));
        const bool leave = co_await std::move(asked);
        if (!leave || !self)
            co_return;
    }
    // The reference is tested again because the screen may have gone while the question was open.
    if (self && m_args.onLeave)
        m_args.onLeave();
}

QCoro::Task<> SaleBodyPage::accountDialog(bool wallet)
{
    // A copy, so the dialog keeps working on the same customer even if the cart's customer changes
    // while it is open.
    const std::optional<CariModel> cari = m_sale.cart().cari;
    if (!cari || !cari->user)
        co_return;
    const SaleScreenRef self(this);
    {
        // The inner block ends the guard before the redraw, so keys are captured again by then.
        KeyCaptureGuard guard = suspendKeyCapture();
        QCoro::Task<bool> shown =
            wallet ? finans::openCuzdanKrediYukleDialog(this, saleMemberRecord(*cari))
                   : finans::openBakiyeYukleDialog(this, saleMemberRecord(*cari));
        // The dialog's answer is not used: the user is refreshed after a cancelled dialog as well.
        co_await std::move(shown);
        if (!self)
            co_return;
        setBusy(true);
        QCoro::Task<bool> refresh = m_sale.refreshUser();
        co_await std::move(refresh);
        if (!self)
            co_return;
        setBusy(false);
    }
    // Rebuilds the customer area, which shows the refreshed balances.
    redraw();
}

// ----- Frame -----------------------------------------------------------------------------------

void SaleBodyPage::buildFrame()
{
    // Runs once, from the constructor. Later changes refill the button row, the cashier view and
    // the summary, while the frame itself stays.
    const tmpl::ColorScheme &colors = tmpl::getColors();
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    m_appBar = new QWidget(this);
    m_appBar->setObjectName(QStringLiteral("saleAppBar"));
    m_appBar->setAttribute(Qt::WA_StyledBackground, true);
    m_appBar->setStyleSheet(
        QStringLiteral("#saleAppBar { background: %1; }").arg(colors.primary.name()));
    // `layoutMain` subtracts the same 56 when the body does not exist yet; change both together.
    m_appBar->setFixedHeight(56);
    auto *bar = new QHBoxLayout(m_appBar);
    bar->setContentsMargins(4, 0, 8, 0);
    bar->setSpacing(0);
    QToolButton *back = saleAppBarButton("arrow_back", colors.onPrimary, QStringLiteral("saleBack"),
                                         Lang::txt(QStringLiteral("geri")), m_appBar);
    connect(back, &QToolButton::clicked, this, &SaleBodyPage::backPressed);
    bar->addWidget(back);
    m_title = new QLabel(QStringLiteral("NorvikMarket"), m_appBar);
    m_title->setObjectName(QStringLiteral("saleTitle"));
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(16);
    titleFont.setWeight(QFont::Medium);
    m_title->setFont(titleFont);
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(colors.onPrimary.name()));
    bar->addWidget(m_title);
    bar->addSpacing(45);
    auto *buttonScroll = new QScrollArea(m_appBar);
    buttonScroll->setObjectName(QStringLiteral("saleAppBarScroll"));
    // With more buttons than fit, the row is cut off inside this area instead of forcing the whole
    // window wider; the scroll bars stay hidden.
    buttonScroll->setFrameShape(QFrame::NoFrame);
    buttonScroll->setWidgetResizable(true);
    buttonScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    buttonScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    buttonScroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                               "{ background: transparent; }"));
    auto *buttons = new QWidget;
    m_appBarButtons = new QHBoxLayout(buttons);
    m_appBarButtons->setContentsMargins(0, 0, 0, 0);
    m_appBarButtons->setSpacing(10);
    buttonScroll->setWidget(buttons);
    bar->addWidget(buttonScroll, 1);
    // The listener lives outside the rebuilt button row, so it keeps the focus across redraws.
    m_keyListener = new SaleKeyListener(*this, m_appBar);
    bar->addWidget(m_keyListener);
    m_column->addWidget(m_appBar);

    // Holds the view stack and the busy layer together, so the overlay covers the body and leaves
    // the app bar free.
    auto *bodyHolder = new QWidget(this);
    auto *bodyLayout = new QVBoxLayout(bodyHolder);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_body = new QStackedWidget(bodyHolder);
    bodyLayout->addWidget(m_body);
    m_column->addWidget(bodyHolder, 1);

    m_loadingView = new QWidget;
    auto *loadingColumn = new QVBoxLayout(m_loadingView);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(new widget::BusySpinner(40, m_loadingView), 0, Qt::AlignCenter);
    loadingColumn->addStretch(1);
    // The order of the stack matters: loading is 0, the cashier view 1 and the main view 2, and
    // `rebuildBody` selects the main view by that index.
    m_body->addWidget(m_loadingView);

    m_cashierView = new QWidget;
    m_cashierView->setObjectName(QStringLiteral("saleCashierHolder"));
    auto *cashierColumn = new QVBoxLayout(m_cashierView);
    cashierColumn->setContentsMargins(0, 0, 0, 0);
    m_body->addWidget(m_cashierView);

    // The main view: the main area (products over the cart) and the summary column.
    auto *mainScroll = new QScrollArea;
    mainScroll->setObjectName(QStringLiteral("saleMainScroll"));
    mainScroll->setFrameShape(QFrame::NoFrame);
    mainScroll->setWidgetResizable(true);
    mainScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_mainView = new QWidget;
    m_mainView->setObjectName(QStringLiteral("saleMainView"));
    mainScroll->setWidget(m_mainView);
    m_body->addWidget(mainScroll);

    m_mainArea = new QWidget(m_mainView);
    auto *mainColumn = new QVBoxLayout(m_mainArea);
    mainColumn->setContentsMargins(5, 5, 5, 5);
    mainColumn->setSpacing(10);
    // Made without a parent; the framed box adopts it when it is added to the box's layout.
    m_productGrid = new ProductGrid(*this);
    m_productBox = saleFramedBox(QStringLiteral("saleProductBox"), m_productGrid, m_mainArea);
    mainColumn->addWidget(m_productBox);
    m_cartList = new CartList(*this);
    m_cartBox = saleFramedBox(QStringLiteral("saleCartBox"), m_cartList, m_mainArea);
    mainColumn->addWidget(m_cartBox);
    mainColumn->addStretch(1);

    m_summary = new QWidget(m_mainView);
    m_summary->setObjectName(QStringLiteral("saleSummary"));
    m_summaryColumn = new QVBoxLayout(m_summary);
    m_summaryColumn->setContentsMargins(0, 0, 5, 5);
    m_summaryColumn->setSpacing(0);
    m_finance = new FinansOzetDurum(*this, m_summary);
    m_paymentRow = new ParaButonlari(*this, m_summary);
    m_actions = new IslemButonlari(*this, m_summary);
    m_summaryColumn->addWidget(m_finance);
    m_summaryColumn->addWidget(m_paymentRow);
    m_summaryColumn->addWidget(m_actions);
    m_summaryColumn->addStretch(1);

    // Created after the view stack, so it lies above it. It belongs to no layout, and
    // `resizeEvent` gives it its size.
    m_busyLayer = new widget::BusyLayer(bodyHolder);
    showBusyLayer();
    layoutMain();
}

void SaleBodyPage::layoutMain()
{
    // A setter or a resize can come before the frame is built; there is nothing to arrange then.
    if (!m_mainView)
        return;
    const bool mobile = isMobile();
    // The floor of 200 keeps the boxes usable while the body has no real height yet.
    const int available = std::max(200, m_body ? m_body->height() : height() - 56);
    const bool hasCategories = !m_sale.categories().isEmpty();
    // The order of the two columns changes only with the narrow view; heights follow below.
    if (m_layoutMobile != mobile) {
        m_layoutMobile = mobile;
        // A widget can hold only one layout, so the old one has to go first. Deleting a layout
        // leaves its widgets alive, and both columns are placed again right after.
        delete m_mainView->layout();
        placeMainColumns(mobile);
    }
    m_productBox->setVisible(hasCategories);
    // With 600 available the products get 240 - 10 = 230 and the cart 360 - 15 = 345. With 10 of
    // spacing and 10 of margins that makes 595, so the two just fit. Collapsed in the narrow view
    // the products take 52. Without categories the cart gets 585.
    if (hasCategories) {
        m_productBox->setFixedHeight(
            mobile && m_productsCollapsed ? 52 : std::max(52, int(0.4 * available) - 10));
        m_cartBox->setFixedHeight(std::max(80, int(0.6 * available) - 15));
    } else {
        m_cartBox->setFixedHeight(std::max(80, available - 15));
    }
}

void SaleBodyPage::placeMainColumns(bool mobile)
{
    // In the narrow view the summary comes first, above products and cart.
    if (mobile) {
        auto *column = new QVBoxLayout(m_mainView);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(m_summary);
        column->addWidget(m_mainArea);
        return;
    }
    auto *row = new QHBoxLayout(m_mainView);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The stretch of 9 to 3 gives the main area about three quarters of the width: of 1200,
    // roughly 900 and 300.
    row->addWidget(m_mainArea, 9);
    row->addWidget(m_summary, 3);
    // Keeps the summary at its own height at the top instead of stretching it down the row.
    row->setAlignment(m_summary, Qt::AlignTop);
}

void SaleBodyPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The narrow view hides the title to leave its room to the buttons. The test covers a resize
    // before the frame exists.
    if (m_title)
        m_title->setVisible(!Responsive::isMobileView(this));
    layoutMain();
    if (m_busyLayer && m_busyLayer->parentWidget())
        m_busyLayer->setGeometry(m_busyLayer->parentWidget()->rect());
}

QWidget *SaleBodyPage::appBarButton(const QString &name) const
{
    // Null for a name the present row lacks, and also for a button already destroyed, because the
    // map holds guarded pointers.
    const QPointer<QWidget> button = m_appBarNamed.value(name);
    return button.data();
}

void SaleBodyPage::rebuildAppBar()
{
    if (!m_appBarButtons)
        return;
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const std::optional<core::ServerRecord> kasiyer = m_sale.selectedKasiyer();
    const std::optional<CariModel> &cari = m_sale.cart().cari;
    const bool hasUser = cari && cari->user;
    const bool retail = m_settings->perakendeSatis();
    // The row changes only with these; a scan that adds a line leaves it alone.
    const QString signature =
        QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
            .arg(kasiyer ? kasiyer->objectId() + kasiyer->get(QStringLiteral("subeAdi")).toString()
                         : QString())
            .arg(hasUser ? cari->objectId : QString())
            .arg(m_cardLookup)
            .arg(tabCount() > 1)
            .arg(retail)
            .arg(m_sale.aboneArama())
            .arg(core::AccountService::isAdmin());
    // Anything new that changes the row must also go into the signature, or the bar keeps its old
    // buttons. The signature contains its separators even when all parts are empty, so it never
    // equals an empty string and the first call builds the row.
    if (signature == m_appBarSignature)
        return;
    m_appBarSignature = signature;
    widget::clearLayout(m_appBarButtons);
    m_appBarNamed.clear();
    // The leading stretch pushes the buttons to the right edge.
    m_appBarButtons->addStretch(1);
    // Without a cashier the bar stays empty, since these actions belong to a sale that cannot
    // begin yet.
    if (!kasiyer)
        return;
    QWidget *holder = m_appBarButtons->parentWidget();
    // The buttons are made without a parent; this gives them one and records the name that
    // `appBarButton` finds them by.
    const auto add = [this, holder](QWidget *button, const QString &name) {
        button->setParent(holder);
        m_appBarNamed.insert(name, button);
        m_appBarButtons->addWidget(button);
    };

    auto *cashier = new QToolButton;
    cashier->setObjectName(QStringLiteral("saleCashierButton"));
    cashier->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    cashier->setIcon(
        tmpl::MaterialIcon::icon(QStringLiteral("account_tree"), colors.onPrimary, 20));
    cashier->setText(kasiyer->get(QStringLiteral("subeAdi")).toString());
    cashier->setAutoRaise(true);
    // A click must not take the focus from the key listener, or the next scan would go to this
    // button.
    cashier->setFocusPolicy(Qt::NoFocus);
    cashier->setStyleSheet(QStringLiteral("color: %1;").arg(colors.onPrimary.name()));
    connect(cashier, &QToolButton::clicked, this,
            [this] { core::fireAndForget(openKasiyerDegistir(*this), "cashier change"); });
    add(cashier, QStringLiteral("cashier"));

    QToolButton *newTab =
        saleAppBarButton("add_circle", colors.onPrimary, QStringLiteral("saleNewTab"),
                         Lang::txt(QStringLiteral("yeni_sekme")), nullptr);
    connect(newTab, &QToolButton::clicked, this, &SaleBodyPage::openNewTab);
    add(newTab, QStringLiteral("newTab"));

    // Shown only with a customer who has a user record, without which `accountDialog` returns at
    // once, and only when `yetkiHatasi` reports nothing for this right.
    if (hasUser && !core::AccountService::yetkiHatasi(QStringLiteral("finans"),
                                                      QStringLiteral("profilTahsilatEkle"))) {
        QToolButton *collect =
            saleAppBarButton("account_balance", colors.onPrimary, QStringLiteral("saleCollection"),
                             Lang::txt(QStringLiteral("bakiye_yukle")), nullptr);
        connect(collect, &QToolButton::clicked, this,
                [this] { core::fireAndForget(accountDialog(false), "balance collection"); });
        add(collect, QStringLiteral("collection"));
    }
    if (hasUser && !core::AccountService::yetkiHatasi(QStringLiteral("finans"),
                                                      QStringLiteral("sanalCuzdanKrediYukle"))) {
        QToolButton *wallet =
            saleAppBarButton("credit_card", colors.onPrimary, QStringLiteral("saleWalletCredit"),
                             Lang::txt(QStringLiteral("cuzdan_kredi_yukle")), nullptr);
        connect(wallet, &QToolButton::clicked, this,
                [this] { core::fireAndForget(accountDialog(true), "wallet credit"); });
        add(wallet, QStringLiteral("walletCredit"));
    }
    QToolButton *coupon =
        saleAppBarButton("confirmation_number", colors.onPrimary, QStringLiteral("saleCoupon"),
                         Lang::txt(QStringLiteral("kupon_kulanimi")), nullptr);
    connect(coupon, &QToolButton::clicked, this,
            [this] { core::fireAndForget(kuponKullan(*this), "coupon"); });
    add(coupon, QStringLiteral("coupon"));
    QToolButton *search =
        saleAppBarButton("center_focus_weak", colors.onPrimary, QStringLiteral("saleProductSearch"),
                         Lang::txt(QStringLiteral("urun_arama")), nullptr);
    connect(search, &QToolButton::clicked, this,
            [this] { core::fireAndForget(urunAra(*this), "product search"); });
    add(search, QStringLiteral("productSearch"));
    if (retail) {
        // Spinner and button share the name "customer", so `appBarButton` returns whichever is in
        // place. Outside retail neither is shown; the customer is chosen from the action buttons
        // there.
        if (m_cardLookup) {
            auto *spinner =
                new widget::BusySpinner(20, widget::BusySpinner::Look{.colour = colors.onPrimary});
            spinner->setObjectName(QStringLiteral("saleCardLookup"));
            spinner->setFixedSize(20, 20);
            add(spinner, QStringLiteral("customer"));
        } else if (m_sale.aboneArama()) {
            QToolButton *customer =
                saleAppBarButton("person", colors.onPrimary, QStringLiteral("saleCustomer"),
                                 Lang::txt(QStringLiteral("bir_uye_secin")), nullptr);
            connect(customer, &QToolButton::clicked, this,
                    [this] { core::fireAndForget(musteriAra(*this), "customer search"); });
            add(customer, QStringLiteral("customer"));
        }
    }
    QToolButton *settings =
        saleAppBarButton("settings", colors.onPrimary, QStringLiteral("saleSettings"),
                         Lang::txt(QStringLiteral("satis_ayarlari")), nullptr);
    connect(settings, &QToolButton::clicked, this,
            [this] { core::fireAndForget(marketAyarlari(*this), "sale settings"); });
    add(settings, QStringLiteral("settings"));
    QToolButton *print = saleAppBarButton("print", colors.onPrimary, QStringLiteral("salePrint"),
                                          Lang::txt(QStringLiteral("yazdir")), nullptr);
    // Prints the cart as it stands at the moment of the click, whether or not the sale was closed.
    connect(print, &QToolButton::clicked, this, [this] { printPdf(m_sale.cart(), this); });
    add(print, QStringLiteral("print"));
    if (tabCount() > 1) {
        QToolButton *close =
            saleAppBarButton("cancel", QColor(Qt::red), QStringLiteral("saleCloseTab"),
                             Lang::txt(QStringLiteral("kapat")), nullptr);
        connect(close, &QToolButton::clicked, this, &SaleBodyPage::closeThisTab);
        add(close, QStringLiteral("closeTab"));
    }
}

void SaleBodyPage::rebuildBody()
{
    if (!m_body)
        return;
    // Three states in fixed order: loading, then choosing a cashier, then the sale. The grid, cart
    // and summary are refreshed only in the last.
    if (!m_loaded) {
        m_body->setCurrentWidget(m_loadingView);
        return;
    }
    if (!m_sale.selectedKasiyer()) {
        QLayout *column = m_cashierView->layout();
        // The cashier view is made anew on each redraw, so the old one is removed first or they
        // would pile up.
        widget::clearLayout(column);
        column->addWidget(kasiyerSecimiYapin(*this, m_cashierView));
        m_body->setCurrentWidget(m_cashierView);
        return;
    }
    // The main view sits inside a scroll area that no member keeps, so it is selected by its place
    // in the stack.
    m_body->setCurrentIndex(2);
    // The heights depend on whether there are categories, which may have arrived since the last
    // layout.
    layoutMain();
    m_productGrid->refresh();
    m_cartList->refresh();
    rebuildSummary();
}

void SaleBodyPage::rebuildSummary()
{
    // The customer area is small and follows the account's balances: made afresh each time.
    if (m_customerArea) {
        // Taken out of the layout before it is retired, and the pointer is cleared, so a cart
        // without a customer leaves nothing behind.
        m_summaryColumn->removeWidget(m_customerArea);
        widget::retireWidget(m_customerArea);
        m_customerArea = nullptr;
    }
    if (m_sale.cart().cari) {
        m_customerArea = cariAlani(*this, true, m_summary);
        // Position 0 keeps the customer above the totals; `cariAlani` may give no widget.
        if (m_customerArea)
            m_summaryColumn->insertWidget(0, m_customerArea);
    }
    m_finance->refresh();
    // The payment buttons belong to retail sales; while hidden they are not refreshed, and a
    // switch back to retail refreshes them here.
    m_paymentRow->setVisible(m_settings->perakendeSatis());
    if (m_settings->perakendeSatis())
        m_paymentRow->refresh();
    m_actions->refresh();
}

} // namespace norvikmarket
