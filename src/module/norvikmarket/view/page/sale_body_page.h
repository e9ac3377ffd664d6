#pragma once

// The sale screen: one sale in one tab of the sale page. The screen owns the sale's engine
// (`MarketSaleMixin`), sends every change to the customer display and the LED display, and lays
// out its areas: the app bar, the product grid, the cart list and the summary column (customer,
// figures, payments, actions). The areas live in their own files (`sale_*.h`) and work on the
// screen through `SaleScreen` (sale_screen.h), never through this class; every change they make
// ends in `onUpdate`.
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
#include "module/norvikmarket/view/page/sale_screen.h"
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

//! The sale screen of one tab.
class SaleBodyPage final : public SaleScreen,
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

    MarketSaleMixin &sale() override { return m_sale; }
    const MarketSaleMixin &sale() const override { return m_sale; }
    MarketNotifier &settings() const override { return *m_settings; }
    NorvikMarketHelper &catalogue() const override { return *m_catalogue; }
    const SaleScreenCalls &calls() const override { return m_calls; }
    core::LatestRequest &couponQueries() override { return m_couponQueries; }
    core::LatestRequest &productSearches() override { return m_productSearches; }
    core::Scheduler &scheduler() const override { return *m_scheduler; }
    const std::shared_ptr<core::Scheduler> &schedulerPtr() const { return m_scheduler; }
    SaleScreenTexts &texts() override { return m_texts; }
    QString uuid() const { return m_args.uuid; }

    bool pageIsEnable() const override;
    bool isMobile() override;
    int tabCount() const override;

    // ----- Between the parts -------------------------------------------------------------------
    // One part of the sale reaches another only through the screen, so the parts never include
    // each other.

    QCoro::Task<> openCustomerSearch() override;
    QCoro::Task<> openMobilePayment() override;
    QCoro::Task<> openTotalDiscount() override;
    QWidget *customerArea(bool withClear, QWidget *parent) override;
    QWidget *financeSummary(QWidget *parent) override;
    void printReceipt(const CartModel &cart, QWidget *context) override;

    // ----- Flags ------------------------------------------------------------------------------

    bool isLoaded() const { return m_loaded; }
    bool busy() const override { return m_busy; }
    void setBusy(bool on) override;
    bool cardLookup() const { return m_cardLookup; }
    void setCardLookup(bool on) override;
    bool keyCapture() const override { return m_keyCapture; }
    void setKeyCapture(bool on) override;
    std::weak_ptr<int> lifeToken() const override { return m_alive; }
    bool productsCollapsed() const override { return m_productsCollapsed; }
    void setProductsCollapsed(bool on) override;
    bool branchOnlySearch() const override { return m_branchOnlySearch; }
    void setBranchOnlySearch(bool on) override { m_branchOnlySearch = on; }

    QString selectedPaymentKind() const override { return m_selectedPaymentKind; }
    void setSelectedPaymentKind(const QString &kind) override;
    void setSelectedOptionDefault() override;

    // ----- Every change ends here -------------------------------------------------------------

    void onUpdate() override;
    void redraw() override;
    void focusListener() override;

    // ----- Outcomes ---------------------------------------------------------------------------

    void onSuccess() override;
    void onCancel() override;
    void onError(const QString &message) override;
    void showErrorText(const QString &text) override;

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

    void closeThisTab() override;
    void openNewTab() override;
    void resetPage() override;

    // ----- Areas (for the page's own parts and tests) ----------------------------------------

    FinansOzetDurum *financeSummary() const { return m_finance; }
    CartList *cartList() const override { return m_cartList; }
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
    core::LatestRequest m_productSearches;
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
