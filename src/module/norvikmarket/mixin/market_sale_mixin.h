#pragma once

// The state and rules of one sale at the till, one per sale tab: the cart with its lines,
// discounts and payments, the customer account, the cashier's permissions, and the closing
// operations that post the sale once.
//
// Money is `core::Money` (kuruş); quantities and rates are doubles. A line's total is its unit
// amount times its quantity rounded to the kuruş (half away from zero), and the cart's totals are
// sums of line totals, so three lines of 0.10 paid with 0.30 owe nothing. A rate discount rounds
// the unit discount to the kuruş, half away from zero.
//
// No widgets: the sale screen hands in a `Screen` of callbacks (redraw, refusal toast, blink)
// and the server and catalogue calls come through `Calls`, so every rule runs in a table test.
// Refusals are translation keys; the closings return them (and the server's message) in a
// `SaleCloseResult` instead of showing anything.
//
// Closing rules worth knowing:
// - the amount still due, paid in the closing's own kind, goes into the sale sent, never into
//   the cart: a refused wallet remainder stops the close and posts nothing, and a failed post
//   leaves the cart exactly as it was, with the same `orderKey` for the retry;
// - only one close (or balance refresh) runs at a time: a second call while one is posting is
//   answered at once and posts nothing;
// - a points or wallet payment may use the whole balance; only more is refused.
//
// Awaited work checks that the sale still exists after each `co_await`: a tab closed while its
// sale posts is not touched when the answer arrives.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/money/money.h"
#include "core/session/account_model.h"
#include "module/norvikmarket/model/sale_records.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace norvikmarket {

//! Payment kinds of the till.
namespace paymentkind {
inline constexpr QLatin1StringView kNakit{"nakit"};
inline constexpr QLatin1StringView kKk{"kk"};
inline constexpr QLatin1StringView kSanalKredi{"sanal_kredi"};
inline constexpr QLatin1StringView kPuan{"puan"};
} // namespace paymentkind

//! Translation keys of the sale's refusals.
namespace saleerror {
//! Points or wallet credit without a customer account.
inline constexpr QLatin1StringView kCariRequired{"puan_icin_cari_secimi_yapilmali"};
inline constexpr QLatin1StringView kPuanYetersiz{"puan_yetersiz"};
inline constexpr QLatin1StringView kSanalKrediYetersiz{"sanal_kredi_yetersiz"};
//! A card close while another close or a balance refresh runs.
inline constexpr QLatin1StringView kIslemDevamEdiyor{"islem_devam_diyor"};
//! A close of a cart without lines ("Sepette Ürün Yok").
inline constexpr QLatin1StringView kSepetteUrunYok{"sepette_urun_yok"};
//! No signed-in account to sell as, a post that could not be made, an unreadable reply.
inline constexpr QLatin1StringView kIslemBasarisiz{"islem_basarisiz_oldu"};
} // namespace saleerror

//! The outcome of a closing operation.
struct SaleCloseResult
{
    enum class Status {
        //! The server accepted the sale.
        Posted,
        //! Another close or a balance refresh was running; nothing was sent.
        Busy,
        //! Not sent (empty cart, refused remainder, no account) or refused by the server.
        Failed,
    };

    Status status = Status::Failed;
    //! A translation key of `saleerror`, or the server's or request layer's message text.
    QString error;
    //! The server's answer when the sale was posted (an "rfid" close reads "customer" and
    //! "bakiye" from it) or refused.
    std::optional<core::RestResult> result;
    //! The message that was posted: the closed cart with its settled payments, the remainder
    //! included. The receipt of a closed sale prints this cart.
    std::optional<SaleModel> sale;

    bool posted() const { return status == Status::Posted; }
    bool busy() const { return status == Status::Busy; }
};

//! `MarketSaleMixin`: one sale of one sale tab.
class MarketSaleMixin
{
public:
    //! Server calls and catalogue lookups. Unset server calls fail the operation that needs
    //! them; unset lookups give nothing.
    struct Calls
    {
        //! POST "satis" with the sale's JSON.
        std::function<QCoro::Task<core::RestResult>(SaleModel sale)> satis{};
        //! GET "musteri-bakiye-al/<userId>": the result map's "credit" and "balance".
        std::function<QCoro::Task<core::RestResult>(QString userId)> refreshUser{};
        //! The product groups that have products (category service).
        std::function<QList<ProductCategoryModel>()> categoriesWithProducts{};
        //! The products of a group (product service).
        std::function<QCoro::Task<QList<ProductModel>>(QString categoryId)> productsOfCategory{};
        //! The signed-in account; none when nobody is signed in.
        std::function<std::optional<core::AccountModel>()> account{};
        //! The signed-in staff user is an administrator.
        std::function<bool()> isAdmin{};
        //! The local time of a closing.
        std::function<QDateTime()> now{};
        //! A new random UUID (version 4) without braces.
        std::function<QString()> newUuid{};
    };
    //! The signed-in account, the administrator check, the clock and the UUIDs of the
    //! application; the server calls and lookups stay unset for the caller to give.
    static Calls localCalls();
    //! `localCalls()` with the till's server client ("satis", "musteri-bakiye-al") and the
    //! catalogue copy of the application context (`NorvikMarketHelper::current()`).
    static Calls serverCalls();

    //! What the sale screen does for the rules; unset callbacks do nothing.
    struct Screen
    {
        //! Every change of a line, a payment or the customer account ends here.
        std::function<void()> onUpdate{};
        //! A refused payment, with its translation key.
        std::function<void(QString key)> onError{};
        //! After `cancelSale` emptied the cart.
        std::function<void()> onCancel{};
        //! The total-price indicator blinks.
        std::function<void()> blinkTotal{};
        //! The paid-amount indicator blinks.
        std::function<void()> blinkPayment{};
        //! A balance reply that could not be read: the message dialog's text (a key).
        std::function<void(QString key)> showMessage{};
    };

    //! Over `serverCalls()`, with no screen yet.
    MarketSaleMixin();
    explicit MarketSaleMixin(Calls calls);
    MarketSaleMixin(Calls calls, Screen screen);
    ~MarketSaleMixin();
    MarketSaleMixin(const MarketSaleMixin &) = delete;
    MarketSaleMixin &operator=(const MarketSaleMixin &) = delete;

    void setCalls(Calls calls) { m_calls = std::move(calls); }
    void setScreen(Screen screen) { m_screen = std::move(screen); }

    // ----- State -----------------------------------------------------------------------------

    //! The sale being built; the same object for the life of the sale (emptied in place).
    CartModel &cart() { return m_cart; }
    const CartModel &cart() const { return m_cart; }
    //! The sale's key; the same for every post of this sale, renewed by `clearCart`.
    QString orderKey() const { return m_orderKey; }
    //! A close or a balance refresh is running.
    bool processing() const { return m_processing; }

    std::optional<core::ServerRecord> selectedKasiyer() const { return m_selectedKasiyer; }
    //! The cashier account chosen on the screen; the screen sets `depo` from `getDepo` next.
    void setSelectedKasiyer(std::optional<core::ServerRecord> kasiyer);
    //! The warehouse that new lines take their goods from.
    std::optional<core::ServerRecord> depo() const { return m_depo; }
    void setDepo(std::optional<core::ServerRecord> depo) { m_depo = std::move(depo); }
    //! The warehouses offered by a line's warehouse choice.
    QList<core::ServerRecord> depolar() const { return m_depolar; }
    void setDepolar(QList<core::ServerRecord> depolar) { m_depolar = std::move(depolar); }

    QList<ProductCategoryModel> categories() const { return m_categories; }
    std::optional<ProductCategoryModel> selectedCategory() const { return m_selectedCategory; }
    void setSelectedCategory(std::optional<ProductCategoryModel> category);
    //! The products of the selected category.
    QList<ProductModel> products() const { return m_products; }

    // ----- Start and cashier -----------------------------------------------------------------

    //! A new `orderKey`, the categories that have products, and the first one's products.
    QCoro::Task<> init();
    //! `products` becomes the selected category's products (none without a selection).
    QCoro::Task<> loadProductsFromSelectedCategory();

    //! The chosen cashier's "depo" record; none without a cashier or warehouse.
    std::optional<core::ServerRecord> getDepo() const;
    //! The chosen cashier's "subeAdi", or the empty text.
    QString subeAdi() const;

    //! Permissions: true for an administrator, else the chosen cashier's flag (false without a
    //! cashier or flag): "nakitTahsilat", "kkTahsilat", "sanalCuzdanTahsilat", "aboneArama",
    //! "indirimYapabilir".
    bool nakit() const;
    bool kk() const;
    bool sanalCuzdan() const;
    bool aboneArama() const;
    bool indirimIzin() const;

    // ----- Cart ------------------------------------------------------------------------------

    //! Adds `amount` of the product to its first non-gift line, or makes a new line (a gift
    //! always makes its own line at price 0). A new non-gift line gets the cart coupon's rate
    //! plus the customer's own rate. Blinks the total and redraws.
    void addToCart(std::optional<core::ServerRecord> depo, const ProductModel &product,
                   double amount, bool isGift = false, std::optional<KuponModel> kupon = {});
    //! Removes the line at `index` (nothing for a position that does not exist).
    void removeCartById(qsizetype index);
    //! Empties the cart in place and renews `orderKey`; neither blinks nor redraws.
    void clearCart();
    void blinkTotalPrice();

    //! The line's discount as a rate: clamped to 0..100 (not a number: 0), the unit discount
    //! rounded half away from zero to the kuruş, the price never below 0. Returns the line.
    static CartItemModel &useItemDiscountWithRate(CartItemModel &line, double rate);
    //! The line's discount as an amount per unit (not clamped); the rate is the amount clamped
    //! to 0..original price as a percentage (0 for an original price of 0); price never below 0.
    static CartItemModel &useItemDiscountWithFixedPrice(CartItemModel &line, core::Money amount);
    //! The cart-discount coupon's "rate"; 0 without coupon, parameters, rate or a number.
    double indirimKuponOran() const;

    // ----- Totals ----------------------------------------------------------------------------

    //! `unit` times `amount`, rounded to the kuruş half away from zero (0 for a non-finite
    //! quantity).
    static core::Money lineAmount(core::Money unit, double amount);
    core::Money getTotalPrice() const;
    core::Money getTotalOriginalPrice() const;
    core::Money getTotalDiscount() const;
    //! The "in" payments.
    core::Money getTotalPayment() const;
    //! Total less payments; negative when more was paid.
    core::Money getRemainingPayment() const;
    //! Payments beyond the total, else 0.
    core::Money getParaUstu() const;
    core::Money getTotalSanalKrediPayment() const;
    core::Money getTotalPuanPayment() const;

    // ----- Payments --------------------------------------------------------------------------

    //! Takes a payment of `type` (stored with direction "in" and an empty subtype; the given
    //! direction and subtype are not used). Points and wallet credit need a customer account and
    //! may use its balance up to the last kuruş. A refusal is returned as its translation key,
    //! given to `Screen::onError`, and changes nothing; a taken payment blinks and redraws.
    std::optional<QString> addToPayment(const QString &direction, const QString &subType,
                                        const QString &type, core::Money amount);
    //! Removes the payment at `index` (nothing for a position that does not exist).
    void removePaymentById(qsizetype index);
    //! One payment per kind, in the order the kinds first appeared, amounts summed.
    static QList<PaymentModel> mergePaymentsByType(const QList<PaymentModel> &payments);

    // ----- Customer account ------------------------------------------------------------------

    //! Attaches the account; with a rate (its own plus the coupon's) above 0 every line gets it.
    void setActiveCari(CariModel cari);
    //! Detaches the account: its wallet payments go, every line takes the coupon's rate.
    void clearActiveCari();
    //! Reloads the attached account's "credit" and "balance"; false when nothing was updated
    //! (no account, busy, refused, or the account changed meanwhile). Does not redraw.
    QCoro::Task<bool> refreshUser();
    //! Writes a balance reply's "credit" and "balance" (kept in their sign; unreadable: 0) into
    //! the account and its server record. False for a reply that is no map.
    static bool updateCariBalance(CariModel &cari, const QJsonValue &reply);

    // ----- Closing ---------------------------------------------------------------------------

    //! Closes with the payments the cart holds ("complete").
    QCoro::Task<SaleCloseResult> satisKapat();
    //! The amount still due is paid in cash ("nakit"), then closes.
    QCoro::Task<SaleCloseResult> nakitSatisKapat();
    //! The amount still due is paid by card ("kk"), then closes.
    QCoro::Task<SaleCloseResult> kkSatisKapat();
    //! The amount still due comes from the customer's wallet ("sanal_kredi"), then closes; a
    //! refused remainder sends nothing.
    QCoro::Task<SaleCloseResult> sanalCuzdanSatisKapat();
    //! The card holder pays ("rfid"); the cart is emptied after the server accepted. A call while
    //! another runs fails with "islem_devam_diyor".
    QCoro::Task<SaleCloseResult> rfidSatisKapat(QString rfidNo);
    //! Empties the cart and tells the screen (`Screen::onCancel`).
    void cancelSale();

    //! The payments a closing sends: merged by kind, the change taken back from them in order
    //! (only "in" payments give back), and, when there was change, payments of 0 removed.
    static QList<PaymentModel> settlePayments(const QList<PaymentModel> &payments,
                                              core::Money change);

private:
    enum class CloseKind { Complete, Nakit, Kk, SanalKredi, Rfid };
    QCoro::Task<SaleCloseResult> closeSale(CloseKind kind, std::optional<QString> rfidNo);
    std::optional<QString> paymentRefusal(const QString &type, core::Money amount) const;
    bool cashierFlag(const char *flag) const;
    bool isAdmin() const;
    QString newUuid() const;
    void redraw();

    Calls m_calls;
    Screen m_screen;
    CartModel m_cart;
    QString m_orderKey;
    bool m_processing = false;
    std::optional<core::ServerRecord> m_selectedKasiyer;
    std::optional<core::ServerRecord> m_depo;
    QList<core::ServerRecord> m_depolar;
    QList<ProductCategoryModel> m_categories;
    std::optional<ProductCategoryModel> m_selectedCategory;
    QList<ProductModel> m_products;
    //! Expires with the sale: awaited work checks it before touching the state.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace norvikmarket
