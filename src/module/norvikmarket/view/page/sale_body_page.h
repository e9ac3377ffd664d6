#pragma once

// The sale screen: one sale in one tab of the sale page. The screen owns the sale's engine
// (`MarketSaleMixin`), sends every change to the customer display and the LED display, and lays
// out its areas: the app bar, the product grid, the cart list and the summary column (customer,
// figures, payments, actions). The areas live in their own files (`sale_*.h`) and work on the
// screen through its public state; every change they make ends in `onUpdate`.
//
// Keyboard-wedge scanners and card readers type into a zero-size key listener in the app bar:
// characters less than 200 ms apart collect in a buffer and the main Enter ends a code (the
// keypad's Enter does not). The focus routine gives the listener the keyboard back every 500 ms
// while no dialog of the screen is open; every dialog suspends key capture through one
// `KeyCaptureGuard`, which turns it on again and runs the focus routine when the dialog is gone.
//
// Timers come from a `core::Scheduler` and server calls from `SaleScreenCalls`, so tests drive
// the scanner gap and the searches without waiting.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/websocket/scheduler.h"
#include "module/norvikmarket/controller/norvik_market_ws_server.h"
#include "module/norvikmarket/mixin/market_sale_mixin.h"
#include "module/norvikmarket/mixin/receipt_printer.h"
#include "module/norvikmarket/provider/norvik_market_api.h"
#include "module/norvikmarket/view/page/sale_screen_ref.h"
#include "page/manager.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QStackedWidget;
class QVBoxLayout;
class QHBoxLayout;
class QLabel;

namespace widget {
class TextController;
}

namespace norvikmarket {

class MarketNotifier;
class TabStateNotifier;
class NorvikMarketHelper;
class SaleBodyPage;
class FinansOzetDurum;
class ParaButonlari;
class IslemButonlari;
class ProductGrid;
class CartList;

//! The screen's server and catalogue calls; `serverCalls()` gives the till's own.
struct SaleScreenCalls
{
    //! Customer search ("musteri-ara").
    std::function<QCoro::Task<CariSearchResult>(QString text, std::optional<QString> kasiyerId,
                                                bool onlySelectedBranch)>
        searchUser;
    //! Product search by name or code ("urun-ara").
    std::function<QCoro::Task<ProductSearchResult>(QString text)> productSearch;
    //! Coupon query ("kupon-sorgula"): the cart's customer id, none without a customer.
    std::function<QCoro::Task<core::RestResult>(QString kod, std::optional<QString> cariId)>
        kuponSorgula;
    //! The basket of a mobile QR payment ("qr-sepet-hazirla").
    std::function<QCoro::Task<core::RestResult>(QJsonObject body)> qrSepetHazirla;
    //! A scanned code: the catalogue copy first, then the server.
    std::function<QCoro::Task<std::optional<ProductModel>>(QString code)> productWithBarcode;
    //! A product by identifier: the catalogue copy first, then the server.
    std::function<QCoro::Task<std::optional<ProductModel>>(QString id)> productWithId;
    //! The stock warehouses a line may be sold from ("objectId", "depoAdi").
    std::function<QCoro::Task<core::RestResult>()> depolar;

    static SaleScreenCalls serverCalls();
};

//! What the sale page gives each screen.
struct SaleBodyPageArgs
{
    //! The tab's id (a random UUID); also the screen's object name.
    QString uuid;
    //! Whether the tab with this id is the one in front.
    std::function<bool(const QString &)> isActive;
    //! Closes the tab with this id.
    std::function<void(const QString &)> onClose;
    std::function<void()> onNewTab;
    //! Closes every tab and loads the start-up data again.
    std::function<void()> onReset;
    //! Leaves the sale page (the app bar's back button).
    std::function<void()> onLeave;
    //! The page-wide settings and tab state; the screen makes its own when none is given.
    MarketNotifier *settings = nullptr;
    TabStateNotifier *tabState = nullptr;
};

//! The screen's replaceable parts; defaults are the application's.
struct SaleScreenSeams
{
    std::optional<MarketSaleMixin::Calls> saleCalls;
    std::optional<SaleScreenCalls> calls;
    //! Timers of the scanner buffer, the focus routine and the QR countdown.
    std::shared_ptr<core::Scheduler> scheduler;
    //! The customer display; the module's when none is given.
    NorvikMarketWsServer *display = nullptr;
    //! The catalogue copy; `NorvikMarketHelper::current()` when none is given.
    NorvikMarketHelper *catalogue = nullptr;
};

//! Turns key capture off for its life; once the last guard of the screen goes, capture is on
//! again and the focus routine runs (a dialog opened over a dialog keeps capture off until both
//! have closed). Moves only.
class KeyCaptureGuard
{
public:
    KeyCaptureGuard() = default;
    explicit KeyCaptureGuard(SaleBodyPage *page);
    KeyCaptureGuard(KeyCaptureGuard &&other) noexcept;
    KeyCaptureGuard &operator=(KeyCaptureGuard &&other) noexcept;
    KeyCaptureGuard(const KeyCaptureGuard &) = delete;
    KeyCaptureGuard &operator=(const KeyCaptureGuard &) = delete;
    ~KeyCaptureGuard();

    //! Ends the suspension now.
    void release();

private:
    SaleScreenRef m_page;
};

//! The texts and results the screen's dialogs keep between openings.
struct SaleScreenTexts
{
    SaleScreenTexts();
    ~SaleScreenTexts();

    std::unique_ptr<widget::TextController> customerSearch;
    QList<CariModel> customerResults;
    //! The token of the latest typed or submitted customer search.
    QString customerSearchToken;
    std::unique_ptr<widget::TextController> productSearch;
    QList<ProductModel> productResults;
    std::unique_ptr<widget::TextController> coupon;
    //! Shared by the item and the total discount dialogs.
    std::unique_ptr<widget::TextController> discount;
};

//! The sale screen of one tab.
class SaleBodyPage final : public QWidget,
                           public core::Manager,
                           public SecondScreenMixin,
                           public Printer
{
    Q_OBJECT
public:
    static constexpr int kScannerGapMs = 200;
    static constexpr int kFocusIntervalMs = 500;

    explicit SaleBodyPage(SaleBodyPageArgs args, SaleScreenSeams seams = {},
                          QWidget *parent = nullptr);
    ~SaleBodyPage() override;

    // ----- What the screen works with ---------------------------------------------------------

    MarketSaleMixin &sale() { return m_sale; }
    const MarketSaleMixin &sale() const { return m_sale; }
    MarketNotifier &settings() const { return *m_settings; }
    NorvikMarketHelper &catalogue() const { return *m_catalogue; }
    const SaleScreenCalls &calls() const { return m_calls; }
    //! The coupon queries of this tab: only the answer to the one asked last is applied.
    core::LatestRequest &couponQueries() { return m_couponQueries; }
    core::Scheduler &scheduler() const { return *m_scheduler; }
    const std::shared_ptr<core::Scheduler> &schedulerPtr() const { return m_scheduler; }
    SaleScreenTexts &texts() { return m_texts; }
    QString uuid() const { return m_args.uuid; }

    //! This screen's tab is the one in front.
    bool pageIsEnable() const;
    //! The narrow view (window narrower than 768); a wide view unfolds the product grid.
    bool isMobile();
    //! The number of open sale tabs (the settings' `tabCount`).
    int tabCount() const;

    // ----- Between the parts -------------------------------------------------------------------
    // One part of the sale reaches another only through the page, so the parts never include
    // each other.

    //! The customer search (the customer part).
    QCoro::Task<> openCustomerSearch();
    //! The member's mobile QR payment (the mobile part).
    QCoro::Task<> openMobilePayment();
    //! The discount on the whole basket (the discount part).
    QCoro::Task<> openTotalDiscount();
    //! The chosen customer's area, or null when none is chosen (the customer part).
    QWidget *customerArea(bool withClear, QWidget *parent);
    //! The basket's figures as the finance part shows them beside a dialog.
    QWidget *financeSummary(QWidget *parent);

    // ----- Flags ------------------------------------------------------------------------------

    bool isLoaded() const { return m_loaded; }
    bool busy() const { return m_busy; }
    //! The grey layer with a spinner over the body.
    void setBusy(bool on);
    bool cardLookup() const { return m_cardLookup; }
    //! A spinner in place of the app bar's customer button.
    void setCardLookup(bool on);
    bool keyCapture() const { return m_keyCapture; }
    void setKeyCapture(bool on);
    //! Key capture off until the guard goes (dialogs hold one while open).
    [[nodiscard]] KeyCaptureGuard suspendKeyCapture();
    //! The guards alive now.
    int captureSuspensions() const { return m_captureSuspensions; }
    //! Expires as soon as the screen starts to go, before its widgets do: a task resumed by
    //! one of them (a dialog that closes with the screen) must not call into the screen then.
    //! The parts hold the screen through `SaleScreenRef`, which asks it.
    std::weak_ptr<int> lifeToken() const { return m_alive; }
    bool productsCollapsed() const { return m_productsCollapsed; }
    void setProductsCollapsed(bool on);
    bool branchOnlySearch() const { return m_branchOnlySearch; }
    void setBranchOnlySearch(bool on) { m_branchOnlySearch = on; }

    //! "nakit", "kk" or "sanal_kredi": the kind the quick-money tiles take.
    QString selectedPaymentKind() const { return m_selectedPaymentKind; }
    void setSelectedPaymentKind(const QString &kind);
    //! Administrators "nakit"; else the first the cashier may take of cash, card and wallet;
    //! else unchanged.
    void setSelectedOptionDefault();

    // ----- Every change ends here -------------------------------------------------------------

    //! Cart to the customer display, amount to the LED display, the screen redrawn with the
    //! focus routine.
    void onUpdate();
    //! Rebuilds the areas from the state (no server call).
    void redraw();
    //! Gives the key listener the keyboard when capture is on and this tab is in front.
    void focusListener();

    // ----- Outcomes ---------------------------------------------------------------------------

    //! A closed sale: the next sale on this tab, or the tab closed when two or more are open.
    void onSuccess();
    //! A cancelled sale: default payment kind, welcome on the customer display.
    void onCancel();
    //! A refusal (a translation key) as a red toast.
    void onError(const QString &message);
    //! A text that is already in the user's language (a server's message) as a red toast.
    void showErrorText(const QString &text);
    //! A closing's error: its refusal key translated, a server's message as it is.
    static QString closeErrorText(const QString &error);

    // ----- Scanner ----------------------------------------------------------------------------

    //! The key handler of the hidden listener: true when the event was handled.
    bool onKeyEvent(QKeyEvent *event, int tabCount);
    //! True when the text's first character is an ASCII letter.
    static bool isFirstCharLetter(const QString &text);
    void handleBarcode(const QString &text, int tabCount);
    //! Resolves one code and acts on it.
    QCoro::Task<> processBarcode(QString code);
    QString scannerBuffer() const { return m_scannerBuffer; }
    //! The zero-size key listener of the app bar.
    QWidget *keyListener() const { return m_keyListener; }

    // ----- Tabs -------------------------------------------------------------------------------

    void closeThisTab();
    void openNewTab();
    void resetPage();

    // ----- Areas (for the page's own parts and tests) ----------------------------------------

    FinansOzetDurum *financeSummary() const { return m_finance; }
    CartList *cartList() const { return m_cartList; }
    ProductGrid *productGrid() const { return m_productGrid; }
    ParaButonlari *paymentRow() const { return m_paymentRow; }
    IslemButonlari *actionButtons() const { return m_actions; }
    QWidget *appBar() const { return m_appBar; }
    //! The app bar button of `name` ("cashier", "newTab", "collection", "walletCredit",
    //! "coupon", "productSearch", "customer", "settings", "print", "closeTab"); null when hidden.
    QWidget *appBarButton(const QString &name) const;

    //! Starts the sale: the categories and the first category's products. Called once the
    //! screen is shown; tests may await it.
    QCoro::Task<> start();

signals:
    //! The areas were rebuilt.
    void redrawn();
    //! The loaded flag turned on.
    void loaded();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildFrame();
    void rebuildAppBar();
    void rebuildBody();
    void rebuildSummary();
    void layoutMain();
    void placeMainColumns(bool mobile);
    void backPressed();
    QCoro::Task<> backPressedAsync();
    QCoro::Task<> accountDialog(bool wallet);
    void startScannerTimer();
    void stopScannerTimer();
    void tabSwitched();
    void showBusyLayer();
    //! True, with a warning, once the screen's close has started: the call does nothing.
    bool lateCall(const char *what) const;

    SaleBodyPageArgs m_args;
    SaleScreenCalls m_calls;
    std::shared_ptr<core::Scheduler> m_scheduler;
    NorvikMarketHelper *m_catalogue = nullptr;
    MarketNotifier *m_settings = nullptr;
    std::unique_ptr<MarketNotifier> m_ownSettings;
    MarketSaleMixin m_sale;
    SaleScreenTexts m_texts;

    bool m_loaded = false;
    bool m_busy = false;
    bool m_cardLookup = false;
    bool m_keyCapture = true;
    bool m_productsCollapsed = false;
    bool m_tabWasShown = false;
    bool m_branchOnlySearch = false;
    //! The column order the main view is laid out for; none before the first layout.
    std::optional<bool> m_layoutMobile;
    bool m_startRequested = false;
    core::LatestRequest m_couponQueries;
    int m_captureSuspensions = 0;
    friend class KeyCaptureGuard;
    QString m_appBarSignature;
    QString m_selectedPaymentKind;
    QString m_scannerBuffer;
    std::unique_ptr<core::Scheduler::Timer> m_scannerTimer;
    std::unique_ptr<core::Scheduler::Timer> m_focusTimer;

    // Frame
    QVBoxLayout *m_column = nullptr;
    QWidget *m_appBar = nullptr;
    QHBoxLayout *m_appBarButtons = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_keyListener = nullptr;
    QStackedWidget *m_body = nullptr;
    QWidget *m_loadingView = nullptr;
    QWidget *m_cashierView = nullptr;
    QWidget *m_mainView = nullptr;
    QWidget *m_mainArea = nullptr;
    QWidget *m_productBox = nullptr;
    QWidget *m_cartBox = nullptr;
    QWidget *m_summary = nullptr;
    QVBoxLayout *m_summaryColumn = nullptr;
    QWidget *m_customerArea = nullptr;
    QWidget *m_busyLayer = nullptr;
    FinansOzetDurum *m_finance = nullptr;
    ParaButonlari *m_paymentRow = nullptr;
    IslemButonlari *m_actions = nullptr;
    ProductGrid *m_productGrid = nullptr;
    CartList *m_cartList = nullptr;
    QHash<QString, QPointer<QWidget>> m_appBarNamed;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace norvikmarket
