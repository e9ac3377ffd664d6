/*
 * Puts one discount over the whole cart, typed as a rate or an amount, or has the server check a
 * coupon code and applies what it grants. Both dialogs are coroutines that keep the screen's key
 * capture suspended until they close, with their state in a shared struct used by the body builder
 * and the button callbacks. In the total discount, keypad changes run through totalDiscountFigures
 * to the labels, and the cart changes when clear or apply is pressed. A coupon code goes to
 * kuponSorgula, which drops superseded replies and hands a successful one to discApplyCoupon. The
 * screen can vanish during a wait, so SaleScreenRef is tested again before use.
 */
#include "module/norvikmarket/view/page/sale_discounts.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/text/turkish_text.h"
#include "module/norvikmarket/view/page/sale_screen.h"
#include "module/norvikmarket/view/page/sale_style.h"
#include "module/norvikmarket/view/widget/numeric_keyboard.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/toast.h"
#include "widget/display/busy_spinner.h"
#include "widget/input/input_formatters.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcSaleDiscounts, "stravon.norvikmarket.discounts")

namespace norvikmarket {

using core::Lang;
using core::Money;

// Named, not anonymous: the dialogs' coroutine frames hold these states.
namespace discdialog {

void discLogLookupFailure(const QString &error)
{
    qCWarning(lcSaleDiscounts).noquote() << "gift product lookup failed:" << error;
}

void discLogReply(const QJsonObject &result)
{
    qCInfo(lcSaleDiscounts).noquote()
        << "coupon reply:" << QJsonDocument(result).toJson(QJsonDocument::Compact);
}

// The keypad is fixed to the content width, so both change together. The body's minimum width adds
// the margin on either side: 300 + 2 * 12 = 324.
constexpr int kDiscContentWidth = 300;
constexpr int kDiscKeypadHeight = 450;
constexpr int kDiscMargin = 12;
constexpr int kDiscCouponWidth = 360;

//! An amount as "12.50" / "-3.05": the point and two decimals, from the kuruş count.
QString discFixed2(Money amount)
{
    // The sign is split off before the division: -5 kuruş gives -5 / 100 = 0, which would lose the
    // minus, while the magnitude leads to "-0.05". The remainder is padded to two digits, so 5
    // becomes "05".
    const qint64 kurus = amount.kurus();
    const qint64 magnitude = kurus < 0 ? -kurus : kurus;
    return QStringLiteral("%1%2.%3")
        .arg(kurus < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

//! A typed number (point or comma); none for a text that is no finite number.
std::optional<double> discNumberOf(const QString &text)
{
    QString cleaned = text.trimmed();
    cleaned.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double number = cleaned.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// Limits a rate to 0..100: -5 gives 0 and 130 gives 100. The finite test is needed because a NaN
// is not <= 0 and std::min would hand it back; an infinite rate gives 0, not 100.
double discClampRate(double rate)
{
    if (!std::isfinite(rate) || rate <= 0)
        return 0.0;
    return std::min(rate, 100.0);
}

//! A server identifier given as a text or as a pointer map with "objectId"; empty otherwise.
QString discIdOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString().trimmed();
    if (value.isObject())
        return value.toObject().value(QStringLiteral("objectId")).toString().trimmed();
    // Another kind of value, a missing one included, gives an empty id, which discApplyCoupon
    // reads as no owner or no product.
    return {};
}

// Shows the translation of `key` as an error toast and puts the same text in the outcome. The cart
// is not touched here, and discApplyCoupon makes its refusals before it writes to the cart.
KuponOutcome discRefuse(const QString &key)
{
    const QString text = Lang::txt(key);
    ToastController::showToastAlert(text, QStringLiteral("error"));
    return KuponOutcome{KuponOutcome::Kind::Refused, text};
}

// Announces a coupon that the caller has already put on the cart; call it after the change, not
// before.
KuponOutcome discApplied(const QString &text)
{
    core::MessageDialog::show(QVariant(text), core::MessageDialogType::success);
    return KuponOutcome{KuponOutcome::Kind::Applied, text};
}

//! What one opening of the total discount dialog keeps.
struct DiscTotalState
{
    // The undiscounted total, read once when the dialog opens. Both modes work from it, so the
    // figures do not build on a discount already given.
    Money total;
    TotalDiscountMode mode = TotalDiscountMode::Oran;
    // One text per mode, so an amount typed in one mode does not overwrite the rate typed in the
    // other.
    QString rateText;
    QString amountText;

    // The text of the current mode, as a reference that the keypad callback writes through. When
    // switching, set `mode` first, or the other mode's text is read and written.
    QString &text() { return mode == TotalDiscountMode::Oran ? rateText : amountText; }
    TotalDiscountFigures figures() const
    {
        return totalDiscountFigures(total, mode,
                                    mode == TotalDiscountMode::Oran ? rateText : amountText);
    }
};

//! Gives every line (gift lines included) `rate`, blinks the total and redraws the screen.
void discApplyRate(SaleScreen &page, double rate)
{
    for (CartItemModel &line : page.sale().cart().items)
        MarketSaleMixin::useItemDiscountWithRate(line, rate);
    page.sale().blinkTotalPrice();
    // Comes after the loop, so the screen is redrawn with all lines at the new rate.
    page.onUpdate();
}

QLabel *discFigureLabel(const QString &name, QWidget *parent, bool bold = true)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(widget::style::font(11, bold ? 700 : 400));
    return label;
}

//! The body of the total discount dialog: built once, its figures updated on every change.
QWidget *discTotalBody(SaleScreenRef page, std::shared_ptr<DiscTotalState> state)
{
    // The content keeps its width, centred in whatever the dialog's scroll view gives.
    auto *outer = new QWidget;
    outer->setObjectName(QStringLiteral("totalDiscountBody"));
    outer->setMinimumWidth(kDiscContentWidth + 2 * kDiscMargin);
    auto *centre = new QVBoxLayout(outer);
    centre->setContentsMargins(kDiscMargin, 8, kDiscMargin, kDiscMargin);
    auto *body = new QWidget(outer);
    body->setFixedWidth(kDiscContentWidth);
    centre->addWidget(body, 0, Qt::AlignHCenter);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Without a screen there is no text controller for the keypad, so the dialog gets an empty but
    // valid body.
    if (!page)
        return outer;

    auto *modes = new QHBoxLayout;
    auto *byRate = new QRadioButton(Lang::txt(QStringLiteral("oran")), body);
    byRate->setObjectName(QStringLiteral("discRateMode"));
    auto *byAmount = new QRadioButton(Lang::txt(QStringLiteral("sabit_deger")), body);
    byAmount->setObjectName(QStringLiteral("discAmountMode"));
    auto *group = new QButtonGroup(body);
    group->addButton(byRate);
    group->addButton(byAmount);
    // The initial choice is set before the toggled signals are connected further down, so it does
    // not run switchTo while the body is still being built.
    byRate->setChecked(state->mode == TotalDiscountMode::Oran);
    byAmount->setChecked(state->mode == TotalDiscountMode::SabitDeger);
    modes->addWidget(byRate, 1);
    modes->addWidget(byAmount, 1);
    column->addLayout(modes);

    const QColor red = tmpl::Template::colorRed();
    auto *figures = new QHBoxLayout;
    figures->addStretch(1);
    QLabel *amount = discFigureLabel(QStringLiteral("discAmount"), body);
    amount->setStyleSheet(QStringLiteral("color:%1;").arg(red.name()));
    QLabel *rate = discFigureLabel(QStringLiteral("discRate"), body);
    figures->addWidget(amount);
    figures->addSpacing(12);
    figures->addWidget(rate);
    figures->addStretch(1);
    column->addLayout(figures);

    auto *totals = new QHBoxLayout;
    totals->addStretch(1);
    QLabel *before = discFigureLabel(QStringLiteral("discTotalBefore"), body, false);
    auto *arrow = new QLabel(body);
    arrow->setObjectName(QStringLiteral("discArrow"));
    // The arrow leads from the old total to the new one, so it has to turn with the layout
    // direction.
    const bool rightToLeft = body->layoutDirection() == Qt::RightToLeft;
    arrow->setPixmap(tmpl::MaterialIcon::pixmap(rightToLeft ? QStringLiteral("arrow_back")
                                                            : QStringLiteral("arrow_forward"),
                                                tmpl::getColors().onSurface, 16));
    QLabel *after = discFigureLabel(QStringLiteral("discTotalAfter"), body);
    totals->addWidget(before);
    totals->addSpacing(6);
    totals->addWidget(arrow);
    totals->addSpacing(6);
    totals->addWidget(after);
    totals->addStretch(1);
    column->addLayout(totals);

    const QPointer<QLabel> amountLabel = amount;
    const QPointer<QLabel> rateLabel = rate;
    const QPointer<QLabel> beforeLabel = before;
    const QPointer<QLabel> afterLabel = after;
    // Recomputes the figures from the shared state and writes them to the four labels. The labels
    // are held by QPointer, so a call that comes after the body is destroyed does nothing.
    const auto update = [state, amountLabel, rateLabel, beforeLabel, afterLabel] {
        if (!amountLabel || !rateLabel || !beforeLabel || !afterLabel)
            return;
        const TotalDiscountFigures shown = state->figures();
        amountLabel->setText(salestyle::money(shown.amount));
        rateLabel->setText(QStringLiteral("%") + QString::number(shown.rate, 'f', 2));
        beforeLabel->setText(salestyle::money(state->total));
        afterLabel->setText(salestyle::money(shown.newTotal));
    };

    // The state takes over the keypad's start text as well, so that figures() and the keypad begin
    // from the same text.
    state->text() = keypadStartText(state->text());
    // A change is stored under the current mode and then shown; the cart stays as it is until a
    // button below is pressed. The text controller belongs to the screen, not to this body.
    auto *keypad = new NumericKeyboardWidget(
        state->text(), false,
        [state, update](const QString &text) {
            state->text() = text;
            update();
        },
        page->texts().discount.get(), body);
    keypad->setFixedSize(kDiscContentWidth, kDiscKeypadHeight);
    column->addWidget(keypad, 0, Qt::AlignHCenter);

    const QPointer<NumericKeyboardWidget> keypadPtr = keypad;
    const auto switchTo = [state, update, keypadPtr](TotalDiscountMode mode) {
        if (state->mode == mode)
            return;
        // The mode changes before text() is called, because text() picks its field by it. The
        // keypad then gets the other mode's entry and the labels follow.
        state->mode = mode;
        state->text() = keypadStartText(state->text());
        if (keypadPtr)
            keypadPtr->setValue(state->text());
        update();
    };
    // A switch raises toggled on both radio buttons, off for one and on for the other. Acting on
    // the on signal alone makes one switch out of the two.
    QObject::connect(byRate, &QRadioButton::toggled, body, [switchTo](bool on) {
        if (on)
            switchTo(TotalDiscountMode::Oran);
    });
    QObject::connect(byAmount, &QRadioButton::toggled, body, [switchTo](bool on) {
        if (on)
            switchTo(TotalDiscountMode::SabitDeger);
    });

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    // The buttons look up their dialog from this widget at the time of the press. It cannot be
    // looked up now, as the outer widget has no parent while this function runs.
    const QPointer<QWidget> where = body;
    widget::SButton::Options clearLook;
    clearLook.width = widget::SButton::fill;
    clearLook.bgColor = red;
    // Clearing is the rate 0 on every line, whatever is typed at that moment.
    clearLook.onTab = [page, where] {
        if (!page)
            return;
        discApplyRate(*page, 0.0);
        if (core::OverlayDialog *dialog = salestyle::dialogOf(where))
            dialog->closeWith(true);
    };
    auto *clear = new widget::SButton(Lang::txt(QStringLiteral("temizle")), clearLook, body);
    clear->setObjectName(QStringLiteral("discClear"));
    widget::SButton::Options applyLook;
    applyLook.width = widget::SButton::fill;
    applyLook.onTab = [page, where, state] {
        if (!page)
            return;
        discApplyRate(*page, state->figures().rate);
        if (core::OverlayDialog *dialog = salestyle::dialogOf(where))
            dialog->closeWith(true);
    };
    auto *apply = new widget::SButton(Lang::txt(QStringLiteral("uygula")), applyLook, body);
    apply->setObjectName(QStringLiteral("discApply"));
    buttons->addWidget(clear, 1);
    buttons->addWidget(apply, 1);
    column->addLayout(buttons);

    // The first fill of the labels; without it they would stay empty until a key is pressed.
    update();
    return outer;
}

//! What one opening of the coupon dialog keeps.
struct DiscCouponState
{
    // True while a query is on its way. It swaps the body for a spinner and also turns away a
    // second query.
    bool loading = false;
};

// Runs one query for the coupon dialog. The parameters are taken by value because they must live
// in the coroutine frame across the wait.
QCoro::Task<> discRunCouponQuery(SaleScreenRef page, std::shared_ptr<DiscCouponState> state,
                                 core::DialogRefresh refresh, QPointer<core::OverlayDialog> dialog)
{
    if (!page || state->loading)
        co_return;
    const QString code = page->texts().coupon->text();
    // The flag is changed through refresh so that the body is built again from it: first the
    // spinner, then the field. The field is bound to the screen's coupon text, so a refused code
    // is still there to correct.
    refresh([state] { state->loading = true; });
    QCoro::Task<KuponOutcome> query = kuponSorgula(*page, code);
    const KuponOutcome outcome = co_await std::move(query);
    refresh([state] { state->loading = false; });
    // A refused or ignored code leaves the dialog open. The QPointer is empty when the dialog was
    // destroyed during the query.
    if (outcome.applied() && dialog)
        dialog->closeWith(true);
}

// Builds the body for the present state: a spinner while a query runs, otherwise the caption, the
// field and the button. Enter in the field and a press of the button run the same closure.
QWidget *discCouponBody(SaleScreenRef page, std::shared_ptr<DiscCouponState> state,
                        core::Context context, core::DialogRefresh refresh)
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("couponBody"));
    body->setMinimumWidth(kDiscCouponWidth);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(10);
    if (state->loading) {
        auto *spinner = new widget::BusySpinner(40, body);
        spinner->setObjectName(QStringLiteral("couponLoading"));
        column->addWidget(spinner, 0, Qt::AlignCenter);
        return body;
    }
    if (!page)
        return body;

    // Null when the context is no OverlayDialog; a coupon is then still applied, but no dialog is
    // closed.
    const QPointer<core::OverlayDialog> dialog = qobject_cast<core::OverlayDialog *>(context);
    const auto run = [page, state, refresh, dialog] {
        core::fireAndForget(discRunCouponQuery(page, state, refresh, dialog), "coupon query");
    };

    auto *caption = new QLabel(Lang::txt(QStringLiteral("kupon_kodunu_yazin")) + u' ', body);
    caption->setObjectName(QStringLiteral("couponCaption"));
    caption->setFont(widget::style::font(10));
    column->addWidget(caption);

    widget::STextInput::Options options;
    options.inputFormatters = {new widget::UpperCaseTextFormatter};
    options.autoFocus = true;
    options.onSubmit = [run](const QString &) { run(); };
    auto *field = new widget::STextInput(page->texts().coupon.get(), options, body);
    field->setObjectName(QStringLiteral("couponField"));
    column->addWidget(field);

    widget::SButton::Options look;
    look.width = widget::SButton::fill;
    look.height = 50;
    look.bgColor = tmpl::Template::colorRed();
    look.onTab = run;
    auto *use = new widget::SButton(Lang::txt(QStringLiteral("kullan")), look, body);
    use->setObjectName(QStringLiteral("couponUse"));
    column->addWidget(use);
    return body;
}

//! Checks a successful reply's coupon against the cart and applies it.
QCoro::Task<KuponOutcome> discApplyCoupon(SaleScreenRef page, QJsonObject result)
{
    // The page is used without a test as far as the product lookup: kuponSorgula has just tested
    // it, and nothing suspends in between.
    const QJsonValue found = result.value(QStringLiteral("kupon"));
    if (!found.isObject())
        co_return discRefuse(QStringLiteral("kupon_bulunamadi"));
    const QJsonObject kupon = found.toObject();
    const QString owner = discIdOf(kupon.value(QStringLiteral("user")));
    // A coupon with an owner needs that very customer on the cart. One without an owner fits any
    // cart, also one with no customer.
    if (!owner.isEmpty()) {
        const std::optional<CariModel> &cari = page->sale().cart().cari;
        if (!cari)
            co_return discRefuse(QStringLiteral("kupon_icin_sahibi_secilmeli"));
        if (cari->objectId != owner)
            co_return discRefuse(QStringLiteral("secili_kisi_kuponun_sahibi_degil"));
    }

    KuponModel model;
    model.objectId = kupon.value(QStringLiteral("objectId")).toString();
    model.kod = kupon.value(QStringLiteral("kod")).toString();
    model.type = kupon.value(QStringLiteral("type")).toString();
    model.parametreler = kupon.value(QStringLiteral("parametreler"));
    model.fullData = kupon;

    if (model.type == QLatin1String("freeproduct")) {
        const QString productId = discIdOf(kupon.value(QStringLiteral("product")));
        std::optional<ProductModel> product;
        // Copied out of the screen, so the callable lives through the wait even when the screen
        // does not.
        const auto lookup = page->calls().productWithId;
        if (!productId.isEmpty() && lookup) {
            try {
                QCoro::Task<std::optional<ProductModel>> asked = lookup(productId);
                product = co_await std::move(asked);
            } catch (const std::exception &error) {
                // A failed lookup ends like an unknown product: the reason goes to the log and the
                // cashier gets the same refusal.
                discLogLookupFailure(QString::fromUtf8(error.what()));
                product.reset();
            }
        }
        // The screen may have closed during the lookup. The default outcome is Refused with an
        // empty message, as nothing was shown.
        if (!page)
            co_return KuponOutcome{};
        if (!product)
            co_return discRefuse(QStringLiteral("hediye_urun_bulunamadi"));
        // Searched after the lookup, so lines added during the wait count too. The test goes by
        // the coupon and not by the product: two different coupons may give the same product.
        const QList<CartItemModel> &lines = page->sale().cart().items;
        const bool used = std::any_of(lines.cbegin(), lines.cend(), [&model](const auto &line) {
            return line.isGift && line.kupon && line.kupon->objectId == model.objectId;
        });
        if (used)
            co_return discRefuse(QStringLiteral("kupon_kullanilmis"));
        // The coupon is handed over with the line, which is where the search above looks for it
        // when the same code is entered again.
        page->sale().addToCart(page->sale().depo(), *product, 1.0, true, model);
        const KuponOutcome outcome = discApplied(Lang::txt(QStringLiteral("hediye_urun_eklendi")) +
                                                 QStringLiteral(" :") + product->productName);
        page->onUpdate();
        co_return outcome;
    }

    if (model.type == QLatin1String("cartdiscount")) {
        CartModel &cart = page->sale().cart();
        // Tested before the rate, so a second discount coupon gets this message even when its own
        // rate is unreadable.
        if (cart.indirimKuponu)
            co_return discRefuse(QStringLiteral("sadece_1_indirim_kuponu"));
        const QJsonValue parametreler = model.parametreler;
        // Parameters that are no object give an undefined value, which kuponRateOf turns into
        // none.
        const QJsonValue rateValue = parametreler.isObject()
                                         ? parametreler.toObject().value(QStringLiteral("rate"))
                                         : QJsonValue(QJsonValue::Undefined);
        // A rate that is no number would be recorded as a 0 % coupon that blocks the cart's
        // one discount coupon: it is refused like a missing one.
        const std::optional<double> rate = kuponRateOf(rateValue);
        if (!rate)
            co_return discRefuse(QStringLiteral("hatali_kupon_parametresi"));
        // The coupon has to be on the cart before setActiveCari runs: that call is given the
        // customer but not the coupon's rate.
        cart.indirimKuponu = model;
        if (cart.cari) {
            // The customer's own rate and the coupon's together.
            const CariModel cari = *cart.cari;
            // The argument is a copy, so it is not the cart's own customer that is passed while
            // the call sets one.
            page->sale().setActiveCari(cari);
        } else {
            // Without a customer the coupon's rate goes straight to the paid lines; a gift line is
            // left as it is.
            for (CartItemModel &line : cart.items) {
                if (!line.isGift)
                    MarketSaleMixin::useItemDiscountWithRate(line, *rate);
            }
        }
        const KuponOutcome outcome =
            discApplied(Lang::txt(QStringLiteral("indirim_kupon_uygulandi")) +
                        QStringLiteral(" %") + fullNumberText(*rate));
        page->onUpdate();
        co_return outcome;
    }

    // A coupon of another type changes nothing and shows nothing.
    co_return KuponOutcome{KuponOutcome::Kind::Ignored, {}};
}

} // namespace discdialog

using namespace discdialog;

// ----- Pure figures -------------------------------------------------------------------------

TotalDiscountStart totalDiscountStartTexts(Money total, Money discount)
{
    // The rate stays 0 for a total of 0, which cannot be divided by. Otherwise 3.05 off 20.00
    // gives 305 / 2000 * 100 = 15.25.
    double rate = 0;
    if (!total.isZero())
        rate = discClampRate(double(discount.kurus()) / double(total.kurus()) * 100.0);
    TotalDiscountStart start;
    start.rateText = QString::number(rate, 'f', 2);
    // Compared after rounding: 0.01 off 1000.00 is 0.001 percent and reads "0.00", so the rate
    // text is empty while the amount text is "0.01".
    if (start.rateText == QLatin1String("0.00"))
        start.rateText.clear();
    start.amountText = discFixed2(discount);
    if (start.amountText == QLatin1String("0.00"))
        start.amountText.clear();
    return start;
}

TotalDiscountFigures totalDiscountFigures(Money total, TotalDiscountMode mode, const QString &text)
{
    TotalDiscountFigures figures;
    // std::clamp below needs a lower bound that is not above the upper one, so a negative total
    // gives the ceiling 0.
    const Money ceiling = std::max(total, Money());
    if (mode == TotalDiscountMode::Oran) {
        figures.rate = discClampRate(discNumberOf(text).value_or(0.0));
        // Rounded to whole kuruş, halves away from zero: 12.5 percent of 19.99 is 249.875 kuruş,
        // so 2.50 comes off and 17.49 remains.
        const double kurus = double(total.kurus()) * figures.rate / 100.0;
        figures.amount = Money::fromKurus(qint64(std::llround(kurus)));
    } else {
        // The keypad may leave a trailing point while a decimal is typed ("12.").
        QString typed = text.trimmed();
        if (typed.endsWith(QLatin1Char('.')) || typed.endsWith(QLatin1Char(',')))
            typed.chop(1);
        const Money amount = Money::parse(typed).value.value_or(Money());
        // What is taken off is never more than the total nor below nothing: an amount above
        // the total is the whole total at the rate 100.
        figures.amount = std::clamp(amount, Money(), ceiling);
        // Worked out from the typed amount and then limited. Over 20.00, an amount of 5.00 gives
        // the rate 25; 30.00 gives 150, which becomes 100 while the amount above stops at 20.00. A
        // total of 0 or less gives 0.
        figures.rate = total.kurus() > 0
                           ? discClampRate(double(amount.kurus()) / double(total.kurus()) * 100.0)
                           : 0.0;
    }
    figures.newTotal = total - figures.amount;
    return figures;
}

std::optional<double> kuponRateOf(const QJsonValue &rate)
{
    if (rate.isDouble())
        return std::isfinite(rate.toDouble()) ? std::optional<double>(rate.toDouble())
                                              : std::nullopt;
    // Read like a typed rate, so a comma is accepted here too.
    if (rate.isString())
        return discNumberOf(rate.toString());
    return std::nullopt;
}

// ----- Dialogs ------------------------------------------------------------------------------

QCoro::Task<> totalIndirimPopup(SaleScreen &page)
{
    SaleScreenRef self(&page);
    // Held in the coroutine frame until the dialog closes, so the sale screen does not take the
    // keys typed meanwhile.
    KeyCaptureGuard guard = page.suspendKeyCapture();
    auto state = std::make_shared<DiscTotalState>();
    state->total = page.sale().getTotalOriginalPrice();
    // The present discount is the undiscounted total less the current one: 100.00 and 85.00 give
    // the start text "15.00" in both modes.
    const TotalDiscountStart start =
        totalDiscountStartTexts(state->total, state->total - page.sale().getTotalPrice());
    state->rateText = start.rateText;
    state->amountText = start.amountText;

    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("indirim"));
    options.autoSize = true;
    options.constraints = QSize(400, 760);
    core::DialogBodyBuilder body = [self, state](core::Context, core::DialogRefresh) {
        return discTotalBody(self, state);
    };
    QCoro::Task<QVariant> shown = core::Manager::openDialog(std::move(body), &page, options);
    // The dialog's result is not needed, as the buttons have already changed the cart when it
    // closes.
    co_await std::move(shown);
}

QCoro::Task<> kuponKullan(SaleScreen &page)
{
    SaleScreenRef self(&page);
    KeyCaptureGuard guard = page.suspendKeyCapture();
    // Emptied once per opening and not in the body builder: the body is built again after a
    // refused query, and the typed code has to stay.
    page.texts().coupon->clear();
    auto state = std::make_shared<DiscCouponState>();

    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("kupon_kulanimi"));
    options.autoSize = true;
    options.constraints = QSize(420, 400);
    core::DialogBodyBuilder body = [self, state](core::Context context,
                                                 core::DialogRefresh refresh) {
        return discCouponBody(self, state, context, std::move(refresh));
    };
    QCoro::Task<QVariant> shown = core::Manager::openDialog(std::move(body), &page, options);
    co_await std::move(shown);
}

QCoro::Task<KuponOutcome> kuponSorgula(SaleScreen &page, QString code)
{
    SaleScreenRef self(&page);
    // Turkish casing makes a difference to the code sent: "i" becomes "İ", not "I".
    const QString kod = core::TurkishText::toUpper(code.trimmed());
    std::optional<QString> cariId;
    if (const std::optional<CariModel> &cari = page.sale().cart().cari)
        cariId = cari->objectId;
    const auto query = page.calls().kuponSorgula;
    // Taken before the wait; from here on the ticket of an earlier query is no longer current.
    const quint64 ticket = page.couponQueries().next();

    std::optional<core::RestResult> reply;
    QString failure;
    // A query that is not set and one that throws both leave `reply` empty. The exception brings
    // its own text; without one the general failure text is shown.
    if (query) {
        try {
            QCoro::Task<core::RestResult> asked = query(kod, cariId);
            reply = co_await std::move(asked);
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
    }
    // Tested before the ticket, because the ticket counter lives in the screen.
    if (!self)
        co_return KuponOutcome{};
    // A code asked for later replaces this one: its answer, late, is neither applied nor said.
    if (!self->couponQueries().isCurrent(ticket))
        co_return KuponOutcome{KuponOutcome::Kind::Ignored, QString()};
    if (!reply) {
        const QString text =
            failure.isEmpty() ? Lang::txt(QStringLiteral("islem_basarisiz_oldu")) : failure;
        core::MessageDialog::show(QVariant(text), core::MessageDialogType::error);
        co_return KuponOutcome{KuponOutcome::Kind::Refused, text};
    }
    if (!reply->success) {
        // The outcome carries the text the toast shows; when there is no toast, the reply's own
        // message is used.
        widget::Toast *shown = core::MessageDialog::show(*reply, core::MessageDialogType::error);
        co_return KuponOutcome{KuponOutcome::Kind::Refused,
                               shown ? shown->text() : reply->messageOr(QString())};
    }
    discLogReply(reply->result.toObject());
    // A result that is no object becomes an empty one here and ends in discApplyCoupon as a coupon
    // not found.
    QCoro::Task<KuponOutcome> applying = discApplyCoupon(self, reply->result.toObject());
    co_return co_await std::move(applying);
}

} // namespace norvikmarket
