/*
 * Holds the state of one sale and carries it from an empty cart through lines, discounts and
 * payments to a posted result. Outside access goes through two sets of callables, one for account,
 * clock and server and one for the screen, and each is tested before use. Totals are worked out
 * from the cart on demand, so there is no stored sum to keep in step. Refreshing a balance and
 * closing a sale share one processing flag and so exclude each other. Code that resumes after a
 * wait checks a weak reference to m_alive before it touches members again.
 */
#include "module/norvikmarket/mixin/market_sale_mixin.h"

#include "core/app_context.h"
#include "core/async/awaited_call.h"
#include "module/norvikmarket/model/norvik_market_helper.h"
#include "module/norvikmarket/provider/norvik_market_api.h"
#include "module/norvikmarket/service/market/market_services.h"

#include <QJsonObject>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <exception>

namespace norvikmarket {

namespace {

bool msmIsIn(const PaymentModel &payment)
{
    return payment.direction == QLatin1String("in");
}

//! A JSON value written as text and read as a number ("10", 10, "12,5"); 0 otherwise.
double msmNumber(const QJsonValue &value)
{
    double number = 0;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        number =
            value.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            number = 0;
    }
    // The text "nan" or "inf" parses successfully, so finiteness is checked last. Only the comma
    // is converted: "12,5" gives 12.5, while "1.234,5" becomes "1.234.5", does not parse and gives
    // 0.
    return std::isfinite(number) ? number : 0;
}

// Adds up incoming payments only; an empty type means every kind.
core::Money msmSum(const QList<PaymentModel> &payments, const QString &type = {})
{
    core::Money sum;
    for (const PaymentModel &payment : payments) {
        if (msmIsIn(payment) && (type.isEmpty() || payment.type == type))
            sum += payment.price;
    }
    return sum;
}

// A result is passed only when the server did answer, so a caller can tell a refusal from a sale
// that got no reply.
SaleCloseResult msmFailed(QString error, std::optional<core::RestResult> result = {})
{
    SaleCloseResult outcome;
    outcome.status = SaleCloseResult::Status::Failed;
    outcome.error = std::move(error);
    outcome.result = std::move(result);
    return outcome;
}

} // namespace

MarketSaleMixin::Calls MarketSaleMixin::localCalls()
{
    Calls calls;
    calls.account = [] { return core::AppContext::instance().currentAccount; };
    calls.isAdmin = [] { return core::AccountService::isAdmin(); };
    calls.now = [] { return QDateTime::currentDateTime(); };
    calls.newUuid = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
    return calls;
}

MarketSaleMixin::Calls MarketSaleMixin::serverCalls()
{
    Calls calls = localCalls();
    // The callables share ownership of the service object, so it lives as long as any copy of
    // them, including one held by a waiting coroutine.
    auto api = std::make_shared<NorvikMarketApi>();
    calls.satis = [api](SaleModel sale) { return api->satis(sale); };
    calls.refreshUser = [api](QString userId) { return api->refreshUser(std::move(userId)); };
    calls.categoriesWithProducts = [] {
        return MarketProductCategoryService(&NorvikMarketHelper::current())
            .getCategoriesWithProducts();
    };
    auto products = std::make_shared<MarketProductService>(&NorvikMarketHelper::current());
    calls.productsOfCategory = [products](QString categoryId) {
        return products->getProductWithCategory(std::move(categoryId));
    };
    return calls;
}

MarketSaleMixin::MarketSaleMixin()
    : MarketSaleMixin(serverCalls(), Screen())
{}

MarketSaleMixin::MarketSaleMixin(Calls calls)
    : MarketSaleMixin(std::move(calls), Screen())
{}

MarketSaleMixin::MarketSaleMixin(Calls calls, Screen screen)
    : m_calls(std::move(calls))
    , m_screen(std::move(screen))
{
    // `init` renews it; a sale never goes out without a key.
    m_orderKey = newUuid();
}

MarketSaleMixin::~MarketSaleMixin() = default;

QString MarketSaleMixin::newUuid() const
{
    if (m_calls.newUuid)
        return m_calls.newUuid();
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool MarketSaleMixin::isAdmin() const
{
    // Without the callable nobody counts as admin, so the cashier's own flags decide.
    return m_calls.isAdmin && m_calls.isAdmin();
}

void MarketSaleMixin::redraw()
{
    if (m_screen.onUpdate)
        m_screen.onUpdate();
}

void MarketSaleMixin::setSelectedKasiyer(std::optional<core::ServerRecord> kasiyer)
{
    m_selectedKasiyer = std::move(kasiyer);
}

void MarketSaleMixin::setSelectedCategory(std::optional<ProductCategoryModel> category)
{
    m_selectedCategory = std::move(category);
}

// ----- Start and cashier ---------------------------------------------------------------------

QCoro::Task<> MarketSaleMixin::init()
{
    // The key is renewed before the early return below, so a till without categories still starts
    // with a fresh one.
    m_orderKey = newUuid();
    m_categories = m_calls.categoriesWithProducts ? m_calls.categoriesWithProducts()
                                                  : QList<ProductCategoryModel>();
    if (m_categories.isEmpty())
        co_return;
    m_selectedCategory = m_categories.first();
    co_await loadProductsFromSelectedCategory();
}

QCoro::Task<> MarketSaleMixin::loadProductsFromSelectedCategory()
{
    // With nothing selected the list is emptied, so that products of an earlier category do not
    // stay on show.
    if (!m_selectedCategory || !m_calls.productsOfCategory) {
        m_products.clear();
        co_return;
    }
    // The screen may be closed while the answer is awaited. The token reveals that afterwards, and
    // the callable and the id are copied into locals so that the waiting call does not depend on
    // members.
    const std::weak_ptr<int> alive = m_alive;
    const auto productsOfCategory = m_calls.productsOfCategory;
    const QString categoryId = m_selectedCategory->objectId;
    QList<ProductModel> products = co_await productsOfCategory(categoryId);
    if (alive.expired())
        co_return;
    // A later choice wins: the answer for a category no longer selected is dropped.
    if (m_selectedCategory && m_selectedCategory->objectId == categoryId)
        m_products = std::move(products);
}

std::optional<core::ServerRecord> MarketSaleMixin::getDepo() const
{
    if (!m_selectedKasiyer)
        return std::nullopt;
    const QJsonValue depo = m_selectedKasiyer->get(QStringLiteral("depo"));
    if (!depo.isObject())
        return std::nullopt;
    const QJsonObject fields = depo.toObject();
    // The class name is looked for under "__className" first, then under "className"; with
    // neither, the record is built with an empty name.
    QString className = fields.value(QLatin1String("__className")).toString();
    if (className.isEmpty())
        className = fields.value(QLatin1String("className")).toString();
    return core::ServerRecord(className, fields);
}

QString MarketSaleMixin::subeAdi() const
{
    return m_selectedKasiyer ? m_selectedKasiyer->get(QStringLiteral("subeAdi")).toString()
                             : QString();
}

bool MarketSaleMixin::cashierFlag(const char *flag) const
{
    // An admin passes every check, even with no cashier selected. For others a missing flag, or
    // one that is not a boolean, counts as refused.
    if (isAdmin())
        return true;
    return m_selectedKasiyer && m_selectedKasiyer->get(QLatin1String(flag)).toBool(false);
}

bool MarketSaleMixin::nakit() const
{
    return cashierFlag("nakitTahsilat");
}

bool MarketSaleMixin::kk() const
{
    return cashierFlag("kkTahsilat");
}

bool MarketSaleMixin::sanalCuzdan() const
{
    return cashierFlag("sanalCuzdanTahsilat");
}

bool MarketSaleMixin::aboneArama() const
{
    return cashierFlag("aboneArama");
}

bool MarketSaleMixin::indirimIzin() const
{
    return cashierFlag("indirimYapabilir");
}

// ----- Cart ----------------------------------------------------------------------------------

void MarketSaleMixin::addToCart(std::optional<core::ServerRecord> depo, const ProductModel &product,
                                double amount, bool isGift, std::optional<KuponModel> kupon)
{
    // A product already in the cart grows its existing line, which keeps its own price and
    // discount: 2 plus 1.5 gives one line of 3.5. Gifts skip this and get a line of their own, and
    // a gift line is never chosen as the one to grow.
    if (!isGift) {
        const auto same = std::find_if(
            m_cart.items.begin(), m_cart.items.end(), [&product](const CartItemModel &line) {
                return !line.isGift && line.product.objectId == product.objectId;
            });
        if (same != m_cart.items.end()) {
            same->amount += amount;
            blinkTotalPrice();
            redraw();
            return;
        }
    }

    CartItemModel line;
    line.uuid = newUuid();
    line.product = product;
    line.amount = amount;
    // A gift line gets no price, original price or tax from the product; those fields keep their
    // defaults.
    if (!isGift) {
        line.price = product.price;
        line.originalPrice = product.price;
        line.tax = product.tax;
    }
    line.depo = std::move(depo);
    line.giftProductId = product.objectId;
    line.isGift = isGift;
    line.kupon = std::move(kupon);

    if (!isGift) {
        // The coupon's rate and the customer's rate are added, not applied one after the other: 10
        // and 5 give 15 percent of the original price. A sum above 100 is cut to 100 when it is
        // applied.
        double rate = indirimKuponOran();
        if (m_cart.cari && m_cart.cari->indirimOran > 0)
            rate += m_cart.cari->indirimOran;
        if (rate > 0)
            useItemDiscountWithRate(line, rate);
    }
    m_cart.items.append(std::move(line));
    blinkTotalPrice();
    redraw();
}

void MarketSaleMixin::removeCartById(qsizetype index)
{
    // The index comes from outside and may be stale or negative; such a call changes nothing and
    // does not redraw.
    if (index < 0 || index >= m_cart.items.size())
        return;
    m_cart.items.removeAt(index);
    blinkTotalPrice();
    redraw();
}

void MarketSaleMixin::clearCart()
{
    // The emptied cart is a new sale and needs a key of its own. No redraw happens here; callers
    // that need the screen updated do it themselves.
    m_orderKey = newUuid();
    m_cart.items.clear();
    m_cart.payments.clear();
    m_cart.urunKuponlari.clear();
    m_cart.indirimKuponu.reset();
    m_cart.cari.reset();
}

void MarketSaleMixin::blinkTotalPrice()
{
    if (m_screen.blinkTotal)
        m_screen.blinkTotal();
}

CartItemModel &MarketSaleMixin::useItemDiscountWithRate(CartItemModel &line, double rate)
{
    // NaN passes through clamp unchanged, so a non-finite rate is turned into 0 first.
    if (!std::isfinite(rate))
        rate = 0.0;
    rate = std::clamp(rate, 0.0, 100.0);
    // The discount starts from the original price, not the current one, so applying a rate again
    // replaces the earlier discount instead of compounding it. For 19.99 at 10 percent, 199.9
    // kuruş rounds to 2.00 and the price becomes 17.99.
    const core::Money base = line.originalPrice;
    line.discountRate = rate;
    // Exact for whole and binary-fraction rates: the half kuruş is decided on the kuruş count.
    const double unitDiscount = double(base.kurus()) * rate / 100.0;
    line.discount = core::Money::fromKurus(qint64(std::llround(unitDiscount)));
    line.price = std::max(base - line.discount, core::Money());
    return line;
}

CartItemModel &MarketSaleMixin::useItemDiscountWithFixedPrice(CartItemModel &line,
                                                              core::Money amount)
{
    line.discount = amount;
    const core::Money original = line.originalPrice;
    // The rate is derived by division, so a zero original price gets rate 0. Otherwise 5.00 off
    // 20.00 gives 500 / 2000 * 100, a rate of 25.
    if (!original.isZero()) {
        // std::clamp requires its lower bound not to exceed the upper one. Ordering zero and the
        // original price keeps that true for a negative price as well.
        const core::Money low = std::min(core::Money(), original);
        const core::Money high = std::max(core::Money(), original);
        const core::Money clamped = std::clamp(amount, low, high);
        line.discountRate = double(clamped.kurus()) / double(original.kurus()) * 100.0;
    } else {
        line.discountRate = 0.0;
    }
    line.price = std::max(original - amount, core::Money());
    return line;
}

double MarketSaleMixin::indirimKuponOran() const
{
    // The parameters are free-form JSON: no coupon, parameters that are not an object, or a
    // missing "rate" all mean no discount.
    if (!m_cart.indirimKuponu || !m_cart.indirimKuponu->parametreler.isObject())
        return 0;
    return msmNumber(m_cart.indirimKuponu->parametreler.toObject().value(QLatin1String("rate")));
}

// ----- Totals --------------------------------------------------------------------------------

core::Money MarketSaleMixin::lineAmount(core::Money unit, double amount)
{
    // The unit price is multiplied as a kuruş count and rounded once per line: 12.50 times 0.333
    // is 416.25 kuruş, so 4.16.
    const double kurus = double(unit.kurus()) * amount;
    // Up to this bound, which lies below 2^53, a double still holds every whole kuruş exactly and
    // the conversion to qint64 cannot overflow. Anything larger, infinite or NaN counts as zero.
    if (!std::isfinite(kurus) || std::fabs(kurus) > 9.0e15)
        return core::Money();
    return core::Money::fromKurus(qint64(std::llround(kurus)));
}

core::Money MarketSaleMixin::getTotalPrice() const
{
    core::Money total;
    // Lines are rounded one by one and then summed, so the total matches the line amounts shown
    // separately.
    for (const CartItemModel &line : m_cart.items)
        total += lineAmount(line.price, line.amount);
    return total;
}

core::Money MarketSaleMixin::getTotalOriginalPrice() const
{
    core::Money total;
    for (const CartItemModel &line : m_cart.items)
        total += lineAmount(line.originalPrice, line.amount);
    return total;
}

core::Money MarketSaleMixin::getTotalDiscount() const
{
    core::Money total;
    for (const CartItemModel &line : m_cart.items)
        total += lineAmount(line.discount, line.amount);
    return total;
}

core::Money MarketSaleMixin::getTotalPayment() const
{
    return msmSum(m_cart.payments);
}

core::Money MarketSaleMixin::getRemainingPayment() const
{
    // Negative when more was paid than is due; getParaUstu gives that surplus as a positive
    // amount.
    return getTotalPrice() - getTotalPayment();
}

core::Money MarketSaleMixin::getParaUstu() const
{
    const core::Money change = getTotalPayment() - getTotalPrice();
    return change > core::Money() ? change : core::Money();
}

core::Money MarketSaleMixin::getTotalSanalKrediPayment() const
{
    return msmSum(m_cart.payments, paymentkind::kSanalKredi);
}

core::Money MarketSaleMixin::getTotalPuanPayment() const
{
    return msmSum(m_cart.payments, paymentkind::kPuan);
}

// ----- Payments ------------------------------------------------------------------------------

std::optional<QString> MarketSaleMixin::paymentRefusal(const QString &type,
                                                       core::Money amount) const
{
    // Only points and wallet payments draw on a customer's account, so other kinds are accepted
    // without a customer.
    const bool points = type == paymentkind::kPuan;
    const bool wallet = type == paymentkind::kSanalKredi;
    if (!points && !wallet)
        return std::nullopt;
    // This check must precede the balance checks, which read the customer.
    if (!m_cart.cari)
        return QString(saleerror::kCariRequired);
    // The whole balance may be used; only more is refused.
    if (points && getTotalPuanPayment() + amount > m_cart.cari->puan)
        return QString(saleerror::kPuanYetersiz);
    // What the cart already holds of the same kind counts too: with a credit of 50.00 and 30.00
    // entered, another 20.00 is accepted and 20.01 is refused.
    if (wallet && getTotalSanalKrediPayment() + amount > m_cart.cari->credit)
        return QString(saleerror::kSanalKrediYetersiz);
    return std::nullopt;
}

std::optional<QString> MarketSaleMixin::addToPayment(const QString &direction,
                                                     const QString &subType, const QString &type,
                                                     core::Money amount)
{
    Q_UNUSED(direction)
    Q_UNUSED(subType)
    if (std::optional<QString> refusal = paymentRefusal(type, amount)) {
        // A refusal is both shown and returned, and the cart is left as it was.
        if (m_screen.onError)
            m_screen.onError(*refusal);
        return refusal;
    }
    PaymentModel payment;
    payment.type = type;
    payment.price = amount;
    // Every payment entered here is stored as incoming, whatever direction was passed, so msmSum
    // counts it.
    payment.direction = QStringLiteral("in");
    m_cart.payments.append(std::move(payment));
    if (m_screen.blinkPayment)
        m_screen.blinkPayment();
    redraw();
    return std::nullopt;
}

void MarketSaleMixin::removePaymentById(qsizetype index)
{
    if (index < 0 || index >= m_cart.payments.size())
        return;
    m_cart.payments.removeAt(index);
    if (m_screen.blinkPayment)
        m_screen.blinkPayment();
    redraw();
}

QList<PaymentModel> MarketSaleMixin::mergePaymentsByType(const QList<PaymentModel> &payments)
{
    QList<PaymentModel> merged;
    for (const PaymentModel &payment : payments) {
        // Kinds keep the order in which they first appear, and settlePayments relies on that order
        // when it hands back change. The input list is not changed.
        const auto same =
            std::find_if(merged.begin(), merged.end(), [&payment](const PaymentModel &kind) {
                return kind.type == payment.type;
            });
        if (same == merged.end())
            merged.append(payment.copyWith());
        else
            same->price += payment.price;
    }
    return merged;
}

// ----- Customer account ----------------------------------------------------------------------

void MarketSaleMixin::setActiveCari(CariModel cari)
{
    double rate = cari.indirimOran > 0 ? cari.indirimOran : 0.0;
    m_cart.cari = std::move(cari);
    // The coupon is read from the cart and the customer's rate from the account, and the two are
    // added as in addToCart, so lines added before and after the customer get the same rate.
    const double couponRate = indirimKuponOran();
    if (couponRate > 0)
        rate += couponRate;
    if (rate > 0) {
        for (CartItemModel &line : m_cart.items)
            useItemDiscountWithRate(line, rate);
    }
    redraw();
}

void MarketSaleMixin::clearActiveCari()
{
    // A wallet payment is valid only against a customer's credit, so it leaves the cart together
    // with the customer.
    m_cart.payments.removeIf([](const PaymentModel &payment) {
        return msmIsIn(payment) && payment.type == paymentkind::kSanalKredi;
    });
    const double couponRate = indirimKuponOran();
    // Lines fall back to the coupon's rate alone. Without a coupon the rate is 0, which sets the
    // price back to the original one.
    for (CartItemModel &line : m_cart.items)
        useItemDiscountWithRate(line, couponRate);
    m_cart.cari.reset();
    redraw();
}

QCoro::Task<bool> MarketSaleMixin::refreshUser()
{
    // Also refused while a sale is being posted, since both use the same flag.
    if (!m_cart.cari || m_processing || !m_calls.refreshUser)
        co_return false;
    // The token, the callable and the customer's id are taken before the wait, because this object
    // or its customer may be gone when the answer comes.
    const std::weak_ptr<int> alive = m_alive;
    const auto refresh = m_calls.refreshUser;
    const QString userId = m_cart.cari->objectId;
    m_processing = true;
    // A call that threw, whatever it threw, is no answer.
    QCoro::Task<core::CallOutcome> refreshing =
        core::awaitCall(nullptr, [refresh, userId] { return refresh(userId); });
    const core::CallOutcome reply = co_await std::move(refreshing);
    std::optional<core::RestResult> result;
    if (!reply.thrown)
        result = reply.result;
    // Nothing below may run once the object is gone; even resetting the flag would write to freed
    // memory.
    if (alive.expired())
        co_return false;
    // Released before the answer is judged, so that no return below leaves the till locked.
    m_processing = false;
    if (!result) {
        if (m_screen.showMessage)
            m_screen.showMessage(QString(saleerror::kIslemBasarisiz));
        co_return false;
    }
    // An answer for a customer who was detached or replaced meanwhile is not written into the
    // new one, nor said. A refused reload keeps the balance shown and says why, so the old
    // balance is never taken for a fresh one.
    if (!m_cart.cari || m_cart.cari->objectId != userId)
        co_return false;
    if (!result->success) {
        const QString said = result->message.value_or(QString()).trimmed();
        if (m_screen.showMessage)
            m_screen.showMessage(said.isEmpty() ? QString(saleerror::kIslemBasarisiz) : said);
        co_return false;
    }
    if (!updateCariBalance(*m_cart.cari, result->result)) {
        if (m_screen.showMessage)
            m_screen.showMessage(QString(saleerror::kIslemBasarisiz));
        co_return false;
    }
    co_return true;
}

bool MarketSaleMixin::updateCariBalance(CariModel &cari, const QJsonValue &reply)
{
    if (!reply.isObject())
        return false;
    const QJsonObject map = reply.toObject();
    // An amount that cannot be read becomes zero rather than keeping its old value.
    cari.credit = moneyOf(map.value(QLatin1String("credit"))).value_or(core::Money());
    cari.balance = moneyOf(map.value(QLatin1String("balance"))).value_or(core::Money());
    // The attached user record carries the same two amounts and is kept in step with the account.
    if (cari.user) {
        cari.user->set(QStringLiteral("credit"), moneyJson(cari.credit));
        cari.user->set(QStringLiteral("balance"), moneyJson(cari.balance));
    }
    return true;
}

// ----- Closing -------------------------------------------------------------------------------

QCoro::Task<SaleCloseResult> MarketSaleMixin::satisKapat()
{
    return closeSale(CloseKind::Complete, std::nullopt);
}

QCoro::Task<SaleCloseResult> MarketSaleMixin::nakitSatisKapat()
{
    return closeSale(CloseKind::Nakit, std::nullopt);
}

QCoro::Task<SaleCloseResult> MarketSaleMixin::kkSatisKapat()
{
    return closeSale(CloseKind::Kk, std::nullopt);
}

QCoro::Task<SaleCloseResult> MarketSaleMixin::sanalCuzdanSatisKapat()
{
    return closeSale(CloseKind::SanalKredi, std::nullopt);
}

QCoro::Task<SaleCloseResult> MarketSaleMixin::rfidSatisKapat(QString rfidNo)
{
    return closeSale(CloseKind::Rfid, std::move(rfidNo));
}

void MarketSaleMixin::cancelSale()
{
    // The cart is emptied before the screen is told, so the callback already sees the new, empty
    // sale.
    clearCart();
    if (m_screen.onCancel)
        m_screen.onCancel();
}

QList<PaymentModel> MarketSaleMixin::settlePayments(const QList<PaymentModel> &payments,
                                                    core::Money change)
{
    QList<PaymentModel> settled = mergePaymentsByType(payments);
    // Without change the merged payments go out as they are, including any of zero.
    if (change <= core::Money())
        return settled;
    // The change goes back from the kinds in the order they were first taken.
    for (PaymentModel &payment : settled) {
        if (change.isZero())
            break;
        if (!msmIsIn(payment))
            continue;
        // Worked example: payments of 10.00 and 100.00 in two kinds against a total of 80.00 leave
        // 30.00 of change. The first kind drops to zero and 20.00 remains, which lowers the second
        // to 80.00.
        if (change <= payment.price) {
            payment = payment.copyWith(payment.price - change);
            change = core::Money();
        } else {
            change -= payment.price;
            payment = payment.copyWith(core::Money());
        }
    }
    // Kinds used up entirely by the change are removed, so the sale does not list a payment of
    // nothing.
    settled.removeIf([](const PaymentModel &payment) { return payment.price.isZero(); });
    return settled;
}

QCoro::Task<SaleCloseResult> MarketSaleMixin::closeSale(CloseKind kind,
                                                        std::optional<QString> rfidNo)
{
    // Checked first, so a second press while a post is on its way cannot send the cart twice. The
    // card close reports this as a failure with a message, the others through the Busy status.
    if (m_processing) {
        if (kind == CloseKind::Rfid)
            co_return msmFailed(QString(saleerror::kIslemDevamEdiyor));
        SaleCloseResult busy;
        busy.status = SaleCloseResult::Status::Busy;
        co_return busy;
    }
    if (m_cart.items.isEmpty())
        co_return msmFailed(QString(saleerror::kSepetteUrunYok));

    QString op;
    // Stays empty for the complete and card closes, so no payment for the open remainder is added
    // to them.
    QString remainderKind;
    switch (kind) {
    case CloseKind::Complete:
        op = QStringLiteral("complete");
        break;
    case CloseKind::Nakit:
        op = remainderKind = QString(paymentkind::kNakit);
        break;
    case CloseKind::Kk:
        op = remainderKind = QString(paymentkind::kKk);
        break;
    case CloseKind::SanalKredi:
        op = remainderKind = QString(paymentkind::kSanalKredi);
        break;
    case CloseKind::Rfid:
        op = QStringLiteral("rfid");
        break;
    }

    // The sale sent is a copy: the cart keeps what it holds whatever becomes of the post.
    CartModel sent = m_cart.copyWith();
    const core::Money total = getTotalPrice();
    const core::Money remaining = getRemainingPayment();
    // The chosen kind covers what is still open: with a total of 100.00 and 30.00 already paid, a
    // payment of 70.00 is added. It goes into the copy only, so a failed post does not leave it in
    // the cart to be counted again on the next try.
    if (!remainderKind.isEmpty() && remaining > core::Money()) {
        if (std::optional<QString> refusal = paymentRefusal(remainderKind, remaining))
            co_return msmFailed(*refusal);
        PaymentModel rest;
        rest.type = remainderKind;
        rest.price = remaining;
        rest.direction = QStringLiteral("in");
        sent.payments.append(std::move(rest));
    }
    // Summed after the remainder was added, so change arises only when the payments entered by
    // hand exceed the total.
    const core::Money paid = msmSum(sent.payments);
    const core::Money change = paid > total ? paid - total : core::Money();
    sent.payments = settlePayments(sent.payments, change);

    const std::optional<core::AccountModel> account =
        m_calls.account ? m_calls.account() : std::nullopt;
    // Tested before the processing flag is set, so this return has nothing to undo.
    if (!account || !m_calls.satis)
        co_return msmFailed(QString(saleerror::kIslemBasarisiz));

    SaleModel sale;
    sale.setAccount(*account);
    sale.cartModel = std::move(sent);
    sale.time = m_calls.now ? m_calls.now() : QDateTime::currentDateTime();
    sale.op = op;
    // The key belongs to the cart, not to the attempt: closing the same cart again after a failure
    // sends the same key.
    sale.orderKey = m_orderKey;
    sale.rfidNo = std::move(rfidNo);
    sale.selectedKasiyer = m_selectedKasiyer;

    m_processing = true;
    const std::weak_ptr<int> alive = m_alive;
    const auto satis = m_calls.satis;
    // Whatever the post throws ends it: the till is free again and the sale is said unsent.
    QCoro::Task<core::CallOutcome> posting =
        core::awaitCall(nullptr, [satis, sale] { return satis(sale); });
    // The call works on its own copy of the sale, so the local one can still be moved into the
    // result afterwards.
    const core::CallOutcome reply = co_await std::move(posting);
    std::optional<core::RestResult> result;
    QString thrown;
    if (reply.thrown)
        thrown = *reply.thrown;
    else
        result = reply.result;
    // Members are touched only while the object lives. The result below is built from locals, so
    // the caller learns the outcome even if the screen was closed meanwhile.
    if (!alive.expired()) {
        m_processing = false;
        // Only a successful card close empties the cart here; after the other closes it stays
        // filled and keeps its order key until clearCart or init is called.
        if (result && result->success && kind == CloseKind::Rfid)
            clearCart();
    }
    if (!result)
        co_return msmFailed(thrown.isEmpty() ? QString(saleerror::kIslemBasarisiz) : thrown);
    if (!result->success) {
        // The message is taken out before the result is moved into the failure.
        const QString message = result->messageOr(QString(saleerror::kIslemBasarisiz));
        co_return msmFailed(message, std::move(result));
    }
    SaleCloseResult posted;
    posted.status = SaleCloseResult::Status::Posted;
    posted.result = std::move(result);
    // The sale is returned as it was sent, with merged payments and the change taken off, which
    // can differ from what the cart still holds.
    posted.sale = std::move(sale);
    co_return posted;
}

} // namespace norvikmarket
