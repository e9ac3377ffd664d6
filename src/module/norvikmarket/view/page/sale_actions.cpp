/*
 * Decides which action buttons a sale offers, draws them, and carries a closing from the press to
 * the next sale. `IslemButonlari::refresh` reads the cart and the switches into a
 * `SaleActionState`, lets `saleActionButtons` choose the buttons and rebuilds the grid when the
 * choice or the view width changed. Pressing one of the closing buttons starts `runSaleClose`,
 * which checks the cart, posts through the page's `MarketSaleMixin` and tells the screen how it
 * went. The closing suspends while it posts and the screen can go in that time, so it holds a
 * `SaleScreenRef` and tests it before touching the page again.
 */
#include "module/norvikmarket/view/page/sale_actions.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/norvikmarket/notifier/market_notifier.h"
#include "module/norvikmarket/view/page/sale_screen.h"
#include "module/norvikmarket/view/page/sale_style.h"
#include "module/norvikmarket/view/widget/numeric_keyboard.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcSaleActions, "stravon.norvikmarket.sale.actions")

namespace norvikmarket {

using core::Lang;

// Works from the state alone, so equal states give equal lists and `refresh` can compare them. A
// retail cart with lines, no customer and both `nakit` and `kk` on gives 6+6, then 12, then cancel
// and complete at 6+6: three full rows of the 12-column grid.
QList<SaleActionButton> saleActionButtons(const SaleActionState &s)
{
    const bool r = s.retail;
    const bool l = s.hasLines;
    const bool c = s.hasCustomer;
    QList<SaleActionButton> buttons;
    if (r && l && s.nakit)
        buttons.append({QStringLiteral("nakit_kapat"), 6, 6});
    if (r && l && s.kk)
        buttons.append({QStringLiteral("kredi_karti_kapat"), 6, 6});
    if (!r && !c && s.aboneArama) {
        // Without lines this button stands alone and takes the row; with lines the mobile payment
        // button follows it and the two share the row, 6+6.
        const int span = l ? 6 : 12;
        buttons.append({QStringLiteral("cari_secin"), span, span});
    }
    if (!c && l) {
        const int span = r ? 12 : 6;
        buttons.append({QStringLiteral("mobil_odeme"), span, span});
    }
    if (c && l && s.sanalCuzdan)
        buttons.append({QStringLiteral("sanal_kredi_ile_ode"), 12, 12});
    if (c || l || s.hasPayment) {
        // Cancel gives up half its row where the complete button can stand beside it. Outside
        // retail that needs both a customer and lines, so lines alone leave cancel at 12. In the
        // narrow view it takes the full row either way.
        const bool half = (r && (c || l)) || (!r && c && l);
        buttons.append({QStringLiteral("satis_iptal"), half ? 6 : 12, 12});
    }
    // Outside retail a sale can be completed only once a customer is attached; lines alone are not
    // enough.
    if (l && (r || c))
        buttons.append({QStringLiteral("satis_tamamla"), 6, 12});
    return buttons;
}

namespace {

struct SaleActionLook
{
    // Null for a button without an icon; `refresh` tests it before asking for one.
    const char *icon;
    QColor colour;
};

SaleActionLook saleActionLook(const QString &key)
{
    const QColor primary = tmpl::getColors().primary;
    if (key == u"nakit_kapat")
        return {"payments", primary};
    if (key == u"kredi_karti_kapat")
        return {"credit_card", primary};
    if (key == u"cari_secin")
        return {"person", primary};
    if (key == u"mobil_odeme")
        return {"qr_code_scanner", QColor(Qt::black)};
    if (key == u"sanal_kredi_ile_ode")
        return {nullptr, QColor(0x19, 0x76, 0xd2)};
    if (key == u"satis_iptal")
        return {"close", QColor(0xd3, 0x2f, 0x2f)};
    // Every key not matched above ends here, which among the keys of `saleActionButtons` is
    // `satis_tamamla`. A new button key needs its own branch or it takes this look.
    return {"arrow_forward", QColor(0x2e, 0x7d, 0x32)};
}

// Outside the coroutine: a logging statement in a coroutine frame drags the category's local type
// into it.
void saleActionsLogFailure(const QString &error)
{
    qCWarning(lcSaleActions).noquote() << "sale close failed:" << error;
}

// Gives the language key of the success message, not the text; the caller translates it.
const char *saleCloseMessage(SaleCloseKind kind)
{
    switch (kind) {
    case SaleCloseKind::Complete:
        return "satis_kapatildi";
    case SaleCloseKind::Nakit:
        return "nakit_kapatildi";
    case SaleCloseKind::Kk:
        return "kk_kapatildi";
    case SaleCloseKind::SanalKredi:
        return "sanal_cuz_kapatildi";
    }
    return "satis_kapatildi";
}

} // namespace

QCoro::Task<> runSaleClose(SaleScreen &page, SaleCloseKind kind)
{
    MarketSaleMixin &sale = page.sale();
    // QCoro tasks run at once up to their first suspension, so these checks finish inside the
    // button press and a refused closing never turns the busy overlay on.
    if (sale.cart().items.isEmpty()) {
        page.onError(QStringLiteral("urun_secimi_yapin"));
        co_return;
    }
    if (kind == SaleCloseKind::Complete) {
        // An open amount is refused only without a customer. With 100 due and 60 paid, 40 remains:
        // no customer means an error, an attached customer lets the closing go on.
        if (!sale.cart().cari && sale.getRemainingPayment() > core::Money()) {
            page.onError(QStringLiteral("tahsilati_tamamlayin"));
            co_return;
        }
    } else {
        // The one-press closings refuse a sale that already has change to give back and send the
        // cashier to the complete button.
        if (sale.getParaUstu() > core::Money()) {
            page.onError(QStringLiteral("satis_kapattan_kapatin"));
            co_return;
        }
        // A second press on cash or card while the screen is busy ends without a message, so the
        // same cart is not posted twice.
        if ((kind == SaleCloseKind::Nakit || kind == SaleCloseKind::Kk) && page.busy())
            co_return;
    }
    // From here on `page` and `sale` may be used only after this reference was found to be set,
    // because both go with the screen.
    SaleScreenRef screen(&page);
    // What the close came to, for the success and the failure told below; none when it threw.
    auto closed = std::make_shared<std::optional<SaleCloseResult>>();
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        &page,
        // A posted sale keeps the screen busy until its receipt and the next sale are ready.
        {.set =
             [screen](bool on) {
                 if (screen)
                     screen->setBusy(on);
             },
         .keepOnSuccess = true},
        [screen, kind, closed]() -> QCoro::Task<core::RestResult> {
            if (!screen)
                co_return core::RestResult::failure(QString());
            MarketSaleMixin &sale = screen->sale();
            // The inner lambda only picks the task and is no coroutine itself. `Complete` leaves
            // the switch and takes `satisKapat` below it.
            QCoro::Task<SaleCloseResult> closing = [&sale, kind]() {
                switch (kind) {
                case SaleCloseKind::Nakit:
                    return sale.nakitSatisKapat();
                case SaleCloseKind::Kk:
                    return sale.kkSatisKapat();
                case SaleCloseKind::SanalKredi:
                    return sale.sanalCuzdanSatisKapat();
                case SaleCloseKind::Complete:
                    break;
                }
                return sale.satisKapat();
            }();
            *closed = co_await std::move(closing);
            // The save helper knows only success or failure; the full result stays in `closed` for
            // the failure text and the receipt.
            co_return (*closed)->posted() ? core::RestResult::ok()
                                          : core::RestResult::failure((*closed)->error);
        },
        core::SaveFailure{.show = [screen, kind, closed](const QString &text) {
            if (!screen)
                return;
            // A closing refused as busy shows a general message through its language key, while
            // other failures show their own error text.
            if (*closed && (*closed)->busy()) {
                screen->onError(QStringLiteral("islem_basarisiz_oldu"));
                return;
            }
            // A close that threw says what it threw.
            const QString error = *closed ? (*closed)->error : text;
            if (kind == SaleCloseKind::Kk || kind == SaleCloseKind::SanalKredi)
                saleActionsLogFailure(error);
            screen->showErrorText(SaleScreen::closeErrorText(error));
        }});
    const std::optional<core::RestResult> saved = co_await std::move(saving);
    // Ends here when the screen went, the save gave no result or the closing stored none.
    if (!screen || !saved || !*closed)
        co_return;
    const SaleCloseResult &result = **closed;
    core::MessageDialog::show(QVariant(Lang::txt(QString::fromLatin1(saleCloseMessage(kind)))),
                              core::MessageDialogType::success);
    // Printing has to come before `onSuccess`, which may empty the cart or close the tab that
    // holds it.
    if (page.settings().siparisKapatildigindaFisBas()) {
        // The receipt shows the sale as it was posted, the remainder payment included.
        page.printReceipt(result.sale ? result.sale->cartModel : sale.cart(), &page);
    }
    // With several tabs open this closes the sale's own tab, so the reference is tested again
    // before the page is used.
    page.onSuccess();
    if (!screen)
        co_return;
    // The save left the overlay on after success (`keepOnSuccess`), so it is taken off here.
    page.setBusy(false);
    sale.clearCart();
    page.redraw();
}

IslemButonlari::IslemButonlari(SaleScreen &page, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
{
    setObjectName(QStringLiteral("saleActionButtons"));
    auto *grid = new widget::ResponsiveGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setGutters(6, 6);
}

QWidget *IslemButonlari::button(const QString &key) const
{
    // Finds the button by the object name `refresh` gives it, so the prefix must stay the same in
    // both places.
    return findChild<QWidget *>(QStringLiteral("saleAction_") + key);
}

void IslemButonlari::refresh()
{
    MarketSaleMixin &sale = m_page.sale();
    const CartModel &cart = sale.cart();
    SaleActionState state;
    state.retail = m_page.settings().perakendeSatis();
    state.hasLines = !cart.items.isEmpty();
    state.hasCustomer = cart.cari.has_value();
    state.hasPayment = !cart.payments.isEmpty();
    state.nakit = sale.nakit();
    state.kk = sale.kk();
    state.sanalCuzdan = sale.sanalCuzdan();
    state.aboneArama = sale.aboneArama();
    const QList<SaleActionButton> buttons = saleActionButtons(state);
    const bool mobile = m_page.isMobile();
    // The screen calls this on every redraw, so an unchanged row is left standing. The width
    // counts too because it sets the button height, and the layout count catches a grid that no
    // longer holds the listed buttons.
    if (buttons == m_shown && mobile == m_wasMobile && layout()->count() == buttons.size())
        return;
    m_shown = buttons;
    m_wasMobile = mobile;
    // Holds because the constructor installs a `ResponsiveGridLayout` and nothing here replaces
    // it.
    auto *grid = static_cast<widget::ResponsiveGridLayout *>(layout());
    widget::clearLayout(grid);
    const int height = mobile ? 50 : 40;
    for (const SaleActionButton &entry : buttons) {
        const SaleActionLook look = saleActionLook(entry.key);
        widget::SButton::Options options;
        options.bgColor = look.colour;
        options.width = widget::SButton::fill;
        options.height = height;
        if (look.icon)
            options.iconData = salestyle::icon(look.icon);
        // Copied for the callback, which runs long after the loop's `entry` is gone.
        const QString key = entry.key;
        options.onTab = [this, key] {
            SaleScreen &page = m_page;
            if (key == u"nakit_kapat")
                core::fireAndForget(runSaleClose(page, SaleCloseKind::Nakit), "cash close");
            else if (key == u"kredi_karti_kapat")
                core::fireAndForget(runSaleClose(page, SaleCloseKind::Kk), "card close");
            else if (key == u"sanal_kredi_ile_ode")
                core::fireAndForget(runSaleClose(page, SaleCloseKind::SanalKredi), "wallet close");
            else if (key == u"satis_tamamla")
                core::fireAndForget(runSaleClose(page, SaleCloseKind::Complete), "sale close");
            else if (key == u"satis_iptal") {
                page.sale().cancelSale();
                page.redraw();
            } else if (key == u"cari_secin")
                core::fireAndForget(page.openCustomerSearch(), "customer search");
            else if (key == u"mobil_odeme")
                core::fireAndForget(page.openMobilePayment(), "mobile payment");
        };
        auto *button = new widget::SButton(Lang::txt(key), options, this);
        button->setObjectName(QStringLiteral("saleAction_") + key);
        grid->addWidget(button, widget::GridSpan{.xs = entry.smallSpan, .md = entry.mdSpan});
    }
}

} // namespace norvikmarket
