#pragma once

// What the till's parts see of their sale screen. The parts (`sale_*.h`: cashier, customer,
// finance, discounts, payments, product grid and search, cart list, mobile QR, settings, actions)
// work on one sale through this interface and never on the screen's class: `SaleBodyPage`
// implements it and builds the parts, so the includes run one way, from the screen to its parts.
//
// Every change a part makes ends in `onUpdate`; a part reaches another part only through the
// screen (`openCustomerSearch`, `customerArea`, ...), so the parts never include each other either.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/websocket/scheduler.h"
#include "module/norvikmarket/mixin/market_sale_mixin.h"
#include "module/norvikmarket/provider/norvik_market_api.h"
#include "module/norvikmarket/view/page/sale_screen_ref.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace widget {
class TextController;
}

namespace norvikmarket {

class CartList;
class MarketNotifier;
class NorvikMarketHelper;
class SaleScreen;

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

//! Turns key capture off for its life; once the last guard of the screen goes, capture is on
//! again and the focus routine runs (a dialog opened over a dialog keeps capture off until both
//! have closed). Moves only.
class KeyCaptureGuard
{
public:
    KeyCaptureGuard() = default;
    explicit KeyCaptureGuard(SaleScreen *page);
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

//! One sale as its parts work on it. The screen is the widget the parts' dialogs and toasts
//! stand over.
class SaleScreen : public QWidget
{
    Q_OBJECT
public:
    ~SaleScreen() override;

    // ----- What the screen works with ---------------------------------------------------------

    virtual MarketSaleMixin &sale() = 0;
    virtual const MarketSaleMixin &sale() const = 0;
    virtual MarketNotifier &settings() const = 0;
    virtual NorvikMarketHelper &catalogue() const = 0;
    virtual const SaleScreenCalls &calls() const = 0;
    //! The coupon queries of this tab: only the answer to the one asked last is applied.
    virtual core::LatestRequest &couponQueries() = 0;
    //! The product searches of this tab: only the answer to the text typed last is shown, also
    //! once the dialog that asked has closed.
    virtual core::LatestRequest &productSearches() = 0;
    virtual core::Scheduler &scheduler() const = 0;
    virtual SaleScreenTexts &texts() = 0;

    //! This screen's tab is the one in front.
    virtual bool pageIsEnable() const = 0;
    //! The narrow view (window narrower than 768); a wide view unfolds the product grid.
    virtual bool isMobile() = 0;
    //! The number of open sale tabs (the settings' `tabCount`).
    virtual int tabCount() const = 0;

    // ----- Between the parts -------------------------------------------------------------------

    //! The customer search (the customer part).
    virtual QCoro::Task<> openCustomerSearch() = 0;
    //! The member's mobile QR payment (the mobile part).
    virtual QCoro::Task<> openMobilePayment() = 0;
    //! The discount on the whole basket (the discount part).
    virtual QCoro::Task<> openTotalDiscount() = 0;
    //! The chosen customer's area, or null when none is chosen (the customer part).
    virtual QWidget *customerArea(bool withClear, QWidget *parent) = 0;
    //! The basket's figures as the finance part shows them beside a dialog.
    virtual QWidget *financeSummary(QWidget *parent) = 0;
    //! The screen's cart list; null before the screen is laid out.
    virtual CartList *cartList() const = 0;
    //! Prints the receipt of `cart` over `context`.
    virtual void printReceipt(const CartModel &cart, QWidget *context) = 0;

    // ----- Flags ------------------------------------------------------------------------------

    virtual bool busy() const = 0;
    //! The grey layer with a spinner over the body.
    virtual void setBusy(bool on) = 0;
    //! A spinner in place of the app bar's customer button.
    virtual void setCardLookup(bool on) = 0;
    virtual bool keyCapture() const = 0;
    virtual void setKeyCapture(bool on) = 0;
    //! Key capture off until the guard goes (dialogs hold one while open).
    [[nodiscard]] KeyCaptureGuard suspendKeyCapture();
    //! The guards alive now.
    int captureSuspensions() const { return m_captureSuspensions; }
    //! Expires as soon as the screen starts to go, before its widgets do: a task resumed by
    //! one of them (a dialog that closes with the screen) must not call into the screen then.
    //! The parts hold the screen through `SaleScreenRef`, which asks it.
    virtual std::weak_ptr<int> lifeToken() const = 0;
    virtual bool productsCollapsed() const = 0;
    virtual void setProductsCollapsed(bool on) = 0;
    virtual bool branchOnlySearch() const = 0;
    virtual void setBranchOnlySearch(bool on) = 0;

    //! "nakit", "kk" or "sanal_kredi": the kind the quick-money tiles take.
    virtual QString selectedPaymentKind() const = 0;
    virtual void setSelectedPaymentKind(const QString &kind) = 0;
    //! Administrators "nakit"; else the first the cashier may take of cash, card and wallet;
    //! else unchanged.
    virtual void setSelectedOptionDefault() = 0;

    // ----- Every change ends here -------------------------------------------------------------

    //! Cart to the customer display, amount to the LED display, the screen redrawn with the
    //! focus routine.
    virtual void onUpdate() = 0;
    //! Rebuilds the areas from the state (no server call).
    virtual void redraw() = 0;
    //! Gives the key listener the keyboard when capture is on and this tab is in front.
    virtual void focusListener() = 0;

    // ----- Outcomes ---------------------------------------------------------------------------

    //! A closed sale: the next sale on this tab, or the tab closed when two or more are open.
    virtual void onSuccess() = 0;
    //! A cancelled sale: default payment kind, welcome on the customer display.
    virtual void onCancel() = 0;
    //! A refusal (a translation key) as a red toast.
    virtual void onError(const QString &message) = 0;
    //! A text that is already in the user's language (a server's message) as a red toast.
    virtual void showErrorText(const QString &text) = 0;
    //! A closing's error: its refusal key translated, a server's message as it is.
    static QString closeErrorText(const QString &error);

    // ----- Tabs -------------------------------------------------------------------------------

    virtual void closeThisTab() = 0;
    virtual void openNewTab() = 0;
    virtual void resetPage() = 0;

signals:
    //! The areas were rebuilt.
    void redrawn();
    //! The loaded flag turned on.
    void loaded();

protected:
    explicit SaleScreen(QWidget *parent = nullptr);

private:
    int m_captureSuspensions = 0;
    friend class KeyCaptureGuard;
};

} // namespace norvikmarket
