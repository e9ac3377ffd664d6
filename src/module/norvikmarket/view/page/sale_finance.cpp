/*
 * Shows the money figures of the sale and lets the cashier type a new total, which is turned into
 * a discount on the lines. FinansOzetDurum builds its boxes once and refresh() fills them from the
 * sale, while finansOzetDurumPopupWidget builds a fixed panel for the payments dialog. Both use
 * the same look and text helpers, so a figure in the same state has the same colour in both. A tap
 * on the total opens a keypad; its changes run through applyTypedTotal and typedTotalRate to the
 * cart lines, and the screen is then updated.
 */
#include "module/norvikmarket/view/page/sale_finance.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/norvikmarket/notifier/market_notifier.h"
#include "module/norvikmarket/view/page/sale_screen.h"
#include "module/norvikmarket/view/page/sale_style.h"
#include "module/norvikmarket/view/widget/blink_indicator.h"
#include "module/norvikmarket/view/widget/numeric_keyboard.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/display/shrink_label.h"
#include "widget/style/style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace norvikmarket {

using core::Lang;
using core::Money;

namespace {

constexpr int finBoxHeight = 50;
constexpr int finEdge = 10;
constexpr int finInner = 5;
// The largest point sizes of the figures; a long amount shrinks from there, but not below
// finFigureMin.
constexpr int finTotalMax = 24;
constexpr int finFigureMax = 18;
constexpr int finFigureMin = 9;

// Built on the first call instead of at program start, and shared from then on.
const QColor &finPink()
{
    static const QColor pink(0xe9, 0x1e, 0x63);
    return pink;
}

QColor finDefaultText()
{
    // A theme that sets no colour for this style gives an invalid QColor; black stands in for it.
    const QColor themed = tmpl::getTextTheme().displayLarge.color;
    return themed.isValid() ? themed : QColor(Qt::black);
}

//! The label of a box: 10-point text of the small title style.
QFont finLabelFont()
{
    QFont font = tmpl::getTextTheme().titleSmall.font(widget::style::fontFamily());
    font.setPointSizeF(10);
    return font;
}

//! The look of the total: default while it is 0, bold green when paid exactly, bold pink when
//! more was paid.
struct FinLook
{
    QColor colour;
    bool bold = false;
};

FinLook finTotalLook(Money total, Money paid)
{
    // Tested first: an empty sale with nothing paid also has paid == total and would otherwise
    // show green.
    if (total.isZero())
        return {finDefaultText(), false};
    if (paid == total)
        return {tmpl::Template::colorGreen(), true};
    if (paid > total)
        return {finPink(), true};
    // Less was paid than is due. With a total of 20.00, a payment of 12.00 ends here, 20.00 is
    // green and 25.00 is pink.
    return {finDefaultText(), false};
}

void finStyle(widget::ShrinkLabel *label, const FinLook &look)
{
    label->setColor(look.colour);
    label->setWeight(look.bold ? 700 : 400);
}

// Replaces the label's whole style sheet, so rules it had before are lost and further rules must
// be added afterwards. The colour is written with its alpha, as #AARRGGBB.
void finStyle(QLabel *label, const FinLook &look)
{
    QFont font = label->font();
    font.setBold(look.bold);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look.colour.name(QColor::HexArgb)));
}

// Makes a figure that fills its box in both directions and shrinks to fit. It has no text until
// refresh() sets one.
widget::ShrinkLabel *finShrink(const QString &name, int maxSize, QWidget *parent)
{
    auto *label = new widget::ShrinkLabel(QString(), parent);
    label->setObjectName(name);
    label->setFontSizeRange(finFigureMin, maxSize);
    label->setMaxLines(1);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    label->setColor(finDefaultText());
    return label;
}

//! One figure box: the row frame, the label row at the top leading corner and the content
//! centred below it. With `tappable` the box is a flat button whose parts let taps through.
struct FinBox
{
    // Plain pointers: the widgets belong to their Qt parents, and the struct merely hands them
    // from finMakeBox to the caller.
    QWidget *box = nullptr;
    // Null unless the box was made tappable; then it is the same widget as `box`.
    QPushButton *button = nullptr;
    QLabel *label = nullptr;
    QHBoxLayout *labelRow = nullptr;
    QVBoxLayout *content = nullptr;
};

// Builds the frame and two overlaid parts; the label's text and the content are left to the
// caller. `name` serves as the object name, as the selector of the frame style and, with "Label"
// added, as the name of the label.
FinBox finMakeBox(const QString &name, bool tappable, QWidget *parent)
{
    FinBox made;
    if (tappable) {
        made.button = new QPushButton(parent);
        made.button->setFlat(true);
        made.button->setFocusPolicy(Qt::NoFocus);
        made.button->setCursor(Qt::PointingHandCursor);
        made.box = made.button;
    } else {
        made.box = new QWidget(parent);
    }
    made.box->setObjectName(name);
    made.box->setAttribute(Qt::WA_StyledBackground, true);
    // The selector is the object name, so the frame applies to the box and not to the widgets
    // inside it.
    made.box->setStyleSheet(salestyle::frameStyle(QLatin1Char('#') + name));
    made.box->setFixedHeight(finBoxHeight);
    made.box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *grid = new QGridLayout(made.box);
    grid->setContentsMargins(0, 0, 0, 0);

    auto *labels = new QWidget(made.box);
    // Otherwise the label row would take the press and the button behind it would not be clicked.
    // The attribute covers the children of the row as well.
    labels->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    made.labelRow = new QHBoxLayout(labels);
    made.labelRow->setContentsMargins(5, 3, 5, 0);
    made.labelRow->setSpacing(0);
    made.label = new QLabel(labels);
    made.label->setObjectName(name + QStringLiteral("Label"));
    made.label->setFont(finLabelFont());
    // Explicit: inside a button the label would take the button's text colour.
    made.label->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;")
                                  .arg(finDefaultText().name(QColor::HexArgb)));
    made.labelRow->addWidget(made.label);

    auto *content = new QWidget(made.box);
    content->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    made.content = new QVBoxLayout(content);
    // The 12 pixels on top keep the figure clear of the label, as both parts share one grid cell.
    made.content->setContentsMargins(4, 12, 4, 1);
    made.content->setSpacing(0);

    // Both parts go into the same cell: the content fills the box and the label row lies in its
    // top leading corner, which is on the right in a right-to-left layout.
    grid->addWidget(content, 0, 0);
    grid->addWidget(labels, 0, 0, Qt::AlignTop | Qt::AlignLeading);
    return made;
}

//! Two equal boxes side by side: 10 pixels from the edges, 5 on either side of the gap between
//! them, 5 above.
QWidget *finPair(const QString &name, QWidget *first, QWidget *second, QWidget *parent,
                 int edge = finEdge, int between = 2 * finInner)
{
    auto *row = new QWidget(parent);
    row->setObjectName(name);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(edge, finInner, edge, 0);
    layout->setSpacing(between);
    // The same stretch on both sides keeps the two boxes equally wide, as far as their minimum
    // sizes allow.
    layout->addWidget(first, 1);
    layout->addWidget(second, 1);
    return row;
}

QString finRemainingText(Money remaining)
{
    // The dash stands for nothing left to pay and also for an overpayment: 20.00 less 25.00 paid
    // is -5.00, and no negative amount is shown.
    return remaining > Money() ? salestyle::money(remaining) : QStringLiteral(" - ");
}

// This look and the two after it set an amount above 0 in bold colour and leave 0 and negative
// amounts in the default text.
FinLook finRemainingLook(Money remaining)
{
    if (remaining > Money())
        return {QColor(Qt::red), true};
    return {finDefaultText(), false};
}

FinLook finPaidLook(Money paid)
{
    if (paid > Money())
        return {tmpl::getColors().secondary, true};
    return {finDefaultText(), false};
}

FinLook finChangeLook(Money change)
{
    if (change > Money())
        return {tmpl::Template::colorGreen(), true};
    return {finDefaultText(), false};
}

QLabel *finPercentLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    QFont font = finLabelFont();
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: red; background: transparent; border: none;"));
    return label;
}

//! The text beside "indirim": empty without a discount.
QString finPercentSuffix(Money undiscounted, Money total)
{
    const QString percent = discountPercentText(undiscounted, total);
    // Goes by the rounded text and not by the amounts: 0.01 off 1000.00 is 0.001 percent, reads
    // "0.00" and shows nothing. A discount of 15 percent gives " (%15.00) ".
    if (percent == u"0.00")
        return {};
    return QStringLiteral(" (%") + percent + QStringLiteral(") ");
}

} // namespace

// ----- Pure rules ------------------------------------------------------------------------------

QString discountPercentText(Money undiscounted, Money total)
{
    // Keeps a zero out of the division below and gives a negative total no percentage.
    if (undiscounted <= Money())
        return QStringLiteral("0.00");
    // From 200.00 down to 170.00 this is 3000 * 100 / 20000, shown as "15.00".
    const double percent =
        double((undiscounted - total).kurus()) * 100.0 / double(undiscounted.kurus());
    if (!std::isfinite(percent))
        return QStringLiteral("0.00");
    // A total above the undiscounted one would give a negative percentage; it counts as no
    // discount.
    return QString::number(std::clamp(percent, 0.0, 100.0), 'f', 2);
}

// Works back from the total the cashier wants to the rate that leads there. None differs from 0:
// applyTypedTotal leaves the cart alone for none, while 0 takes the discount off.
std::optional<double> typedTotalRate(Money undiscounted, const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const core::MoneyParse read = Money::parse(text);
    if (!read.ok() || !read.value)
        return std::nullopt;
    // There is nothing to take a share of, and the division below needs a total other than 0.
    if (undiscounted.isZero())
        return 0.0;
    // With 200.00 undiscounted, a typed 150 gives 5000 * 100 / 20000 = 25.
    const double rate =
        double((undiscounted - *read.value).kurus()) * 100.0 / double(undiscounted.kurus());
    if (!std::isfinite(rate))
        return 0.0;
    // A typed 250 over 200.00 gives -25 and becomes 0, so the lines are not marked up; a typed 0
    // gives 100.
    return std::clamp(rate, 0.0, 100.0);
}

bool applyTypedTotal(SaleScreen &page, const QString &typed)
{
    MarketSaleMixin &sale = page.sale();
    // The rate is taken against the undiscounted total each time, so keystrokes do not build on
    // each other: typing 1, 15, 150 over 200.00 gives the rates 99.5, 92.5 and 25.
    const std::optional<double> rate = typedTotalRate(sale.getTotalOriginalPrice(), typed);
    // Nothing is changed or redrawn, so emptying the keypad leaves the last rate on the cart.
    if (!rate)
        return false;
    for (CartItemModel &line : sale.cart().items) {
        // A gift line keeps the rate it has.
        if (!line.isGift)
            MarketSaleMixin::useItemDiscountWithRate(line, *rate);
    }
    sale.blinkTotalPrice();
    page.onUpdate();
    return true;
}

// ----- Summary column ------------------------------------------------------------------------

FinansOzetDurum::FinansOzetDurum(SaleScreen &page, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
    , m_total(new SingleBlinkItem(QString(), this))
    , m_payment(new SingleBlinkItem(QString(), this))
{
    setObjectName(QStringLiteral("financeSummary"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, finEdge, 0, 0);
    column->setSpacing(0);

    // Total: the undiscounted total struck through above it while a discount is given.
    FinBox total = finMakeBox(QStringLiteral("financeTotal"), true, this);
    // The FinBox ends with the constructor, so the parts that are needed later are kept as
    // members.
    m_totalButton = total.button;
    m_totalLabel = total.label;
    m_undiscounted = new QLabel(total.box);
    m_undiscounted->setObjectName(QStringLiteral("financeUndiscounted"));
    m_undiscounted->setAlignment(Qt::AlignCenter);
    QFont struck = m_undiscounted->font();
    struck.setPointSizeF(9);
    struck.setStrikeOut(true);
    m_undiscounted->setFont(struck);
    m_undiscounted->setStyleSheet(
        QStringLiteral("color: red; background: transparent; border: none;"));
    // Adding the label to this layout moves it from the box into the content part, which lets taps
    // through to the button.
    total.content->addWidget(m_undiscounted);
    m_total->setObjectName(QStringLiteral("financeTotalBlink"));
    m_total->label()->setObjectName(QStringLiteral("financeTotalValue"));
    m_total->label()->setFontSizeRange(finFigureMin, finTotalMax);
    m_total->label()->setMaxLines(1);
    // The stretch gives the total the height that is left, which is the whole content while the
    // struck-through label is hidden.
    total.content->addWidget(m_total, 1);
    // With `this` as context the connection ends with the summary. The empty cart and the discount
    // permission are tested in openTotalEntry itself.
    connect(m_totalButton, &QPushButton::clicked, this,
            [this] { core::fireAndForget(openTotalEntry(m_page), "total entry"); });
    auto *totalHolder = new QWidget(this);
    auto *totalRow = new QHBoxLayout(totalHolder);
    totalRow->setContentsMargins(finEdge, 0, finEdge, 0);
    totalRow->addWidget(total.box);
    column->addWidget(totalHolder);

    // Discount and what remains to be paid.
    FinBox discount = finMakeBox(QStringLiteral("financeDiscount"), true, this);
    m_discountButton = discount.button;
    m_discountLabel = discount.label;
    m_discountPercent = finPercentLabel(QStringLiteral("financeDiscountPercent"), discount.box);
    discount.labelRow->addWidget(m_discountPercent);
    m_discount = finShrink(QStringLiteral("financeDiscountValue"), finFigureMax, discount.box);
    discount.content->addWidget(m_discount);
    connect(m_discountButton, &QPushButton::clicked, this, [this] {
        // Read at the press and not when the box was built: with an empty cart or without the
        // discount permission no dialog opens.
        MarketSaleMixin &sale = m_page.sale();
        if (sale.cart().items.isEmpty() || !sale.indirimIzin())
            return;
        core::fireAndForget(m_page.openTotalDiscount(), "total discount");
    });
    FinBox remaining = finMakeBox(QStringLiteral("financeRemaining"), false, this);
    m_remainingLabel = remaining.label;
    m_remaining = finShrink(QStringLiteral("financeRemainingValue"), finFigureMax, remaining.box);
    remaining.content->addWidget(m_remaining);
    m_discountRow =
        finPair(QStringLiteral("financeDiscountRow"), discount.box, remaining.box, this);
    column->addWidget(m_discountRow);

    // Paid and change.
    FinBox paid = finMakeBox(QStringLiteral("financePaid"), false, this);
    m_paidLabel = paid.label;
    m_payment->setObjectName(QStringLiteral("financePaidBlink"));
    m_payment->label()->setObjectName(QStringLiteral("financePaidValue"));
    m_payment->label()->setFontSizeRange(finFigureMin, finFigureMax);
    m_payment->label()->setMaxLines(1);
    paid.content->addWidget(m_payment);
    FinBox change = finMakeBox(QStringLiteral("financeChange"), false, this);
    m_changeLabel = change.label;
    m_change = finShrink(QStringLiteral("financeChangeValue"), finFigureMax, change.box);
    change.content->addWidget(m_change);
    m_paymentRow = finPair(QStringLiteral("financePaymentRow"), paid.box, change.box, this);
    column->addWidget(m_paymentRow);

    // Has to come last, since it writes to the labels made above, which have no text before it.
    refresh();
}

void FinansOzetDurum::refresh()
{
    // The figures are read from the sale anew and none is kept here, so a call after a change is
    // all the column needs.
    const MarketSaleMixin &sale = m_page.sale();
    const Money total = sale.getTotalPrice();
    const Money undiscounted = sale.getTotalOriginalPrice();
    const Money paid = sale.getTotalPayment();
    // Negative when more was paid than is due; the text and look helpers then treat it as nothing
    // left.
    const Money remaining = total - paid;
    const Money change = sale.getParaUstu();
    const bool retail = m_page.settings().perakendeSatis();

    // Translated at each refresh and not in the constructor, so a change of language reaches the
    // labels with the next call.
    m_totalLabel->setText(Lang::txt(QStringLiteral("toplam")));
    // With equal totals there is no discount, and the struck-through amount would just repeat the
    // total.
    m_undiscounted->setVisible(undiscounted > total);
    m_undiscounted->setText(salestyle::money(undiscounted));
    m_total->setText(salestyle::money(total));
    finStyle(m_total->label(), finTotalLook(total, paid));

    // Discount and remainder share this row, so without the discount permission the remainder is
    // hidden as well.
    m_discountRow->setVisible(retail && sale.indirimIzin());
    m_discountLabel->setText(Lang::txt(QStringLiteral("indirim")));
    const QString suffix = finPercentSuffix(undiscounted, total);
    m_discountPercent->setText(suffix);
    m_discountPercent->setVisible(!suffix.isEmpty());
    m_discount->setText(salestyle::money(sale.getTotalDiscount()));
    m_remainingLabel->setText(Lang::txt(QStringLiteral("kalan")));
    m_remaining->setText(finRemainingText(remaining));
    finStyle(m_remaining, finRemainingLook(remaining));

    // One of the three is enough to show the row. The panel of the payments dialog asks for retail
    // alone.
    m_paymentRow->setVisible(retail && (sale.nakit() || sale.kk() || sale.sanalCuzdan()));
    m_paidLabel->setText(Lang::txt(QStringLiteral("odenen")));
    m_payment->setText(salestyle::money(paid));
    finStyle(m_payment->label(), finPaidLook(paid));
    m_changeLabel->setText(Lang::txt(QStringLiteral("paraustu")));
    m_change->setText(salestyle::money(change));
    finStyle(m_change, finChangeLook(change));
}

// ----- Panel of the payments dialog ----------------------------------------------------------

QWidget *finansOzetDurumPopupWidget(SaleScreen &page, QWidget *parent)
{
    // Read once: the panel has no refresh and must be built again to show a later payment.
    const MarketSaleMixin &sale = page.sale();
    const Money total = sale.getTotalPrice();
    const Money undiscounted = sale.getTotalOriginalPrice();
    const Money paid = sale.getTotalPayment();
    const Money remaining = total - paid;
    const Money change = sale.getParaUstu();
    const bool retail = page.settings().perakendeSatis();

    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("financePanel"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, finEdge, 0, 0);
    column->setSpacing(0);

    // Makes one centred figure label with its look and point size; `owner` is its parent until the
    // layout takes it over.
    const auto figure = [](const QString &name, const QString &text, int pointSize,
                           const FinLook &look, QWidget *owner) {
        auto *label = new QLabel(text, owner);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TranslucentBackground, true);
        QFont font = label->font();
        font.setPointSizeF(pointSize);
        label->setFont(font);
        finStyle(label, look);
        // Must follow finStyle, which replaces the style sheet and would wipe these rules.
        label->setStyleSheet(label->styleSheet() +
                             QStringLiteral("background: transparent; border: none;"));
        return label;
    };

    // The boxes of this panel are not tappable: it shows the figures and offers no way to change
    // them.
    FinBox totalBox = finMakeBox(QStringLiteral("financePanelTotal"), false, panel);
    totalBox.label->setText(Lang::txt(QStringLiteral("toplam")));
    totalBox.content->addWidget(figure(QStringLiteral("financePanelTotalValue"),
                                       salestyle::money(total), 16, finTotalLook(total, paid),
                                       totalBox.box));
    auto *totalHolder = new QWidget(panel);
    auto *totalRow = new QHBoxLayout(totalHolder);
    totalRow->setContentsMargins(finEdge, 0, finEdge, 0);
    totalRow->addWidget(totalBox.box);
    column->addWidget(totalHolder);

    // A row that does not apply is left out instead of hidden, as the panel does not change after
    // it is built.
    if (retail && sale.indirimIzin()) {
        FinBox discount = finMakeBox(QStringLiteral("financePanelDiscount"), false, panel);
        discount.label->setText(Lang::txt(QStringLiteral("indirim")));
        const QString suffix = finPercentSuffix(undiscounted, total);
        if (!suffix.isEmpty()) {
            QLabel *percent =
                finPercentLabel(QStringLiteral("financePanelDiscountPercent"), discount.box);
            percent->setText(suffix);
            discount.labelRow->addWidget(percent);
        }
        discount.content->addWidget(figure(QStringLiteral("financePanelDiscountValue"),
                                           salestyle::money(sale.getTotalDiscount()), 12,
                                           FinLook{finDefaultText(), false}, discount.box));
        FinBox rest = finMakeBox(QStringLiteral("financePanelRemaining"), false, panel);
        rest.label->setText(Lang::txt(QStringLiteral("kalan")));
        rest.content->addWidget(figure(QStringLiteral("financePanelRemainingValue"),
                                       finRemainingText(remaining), 12, finRemainingLook(remaining),
                                       rest.box));
        // The gap is 2 * 10 = 20 pixels here, against 10 in the summary column.
        column->addWidget(finPair(QStringLiteral("financePanelDiscountRow"), discount.box, rest.box,
                                  panel, finEdge, 2 * finEdge));
    }
    if (retail) {
        FinBox paidBox = finMakeBox(QStringLiteral("financePanelPaid"), false, panel);
        paidBox.label->setText(Lang::txt(QStringLiteral("odenen")));
        paidBox.content->addWidget(figure(QStringLiteral("financePanelPaidValue"),
                                          salestyle::money(paid), 12, finPaidLook(paid),
                                          paidBox.box));
        FinBox changeBox = finMakeBox(QStringLiteral("financePanelChange"), false, panel);
        changeBox.label->setText(Lang::txt(QStringLiteral("paraustu")));
        changeBox.content->addWidget(figure(QStringLiteral("financePanelChangeValue"),
                                            salestyle::money(change), 12, finChangeLook(change),
                                            changeBox.box));
        column->addWidget(finPair(QStringLiteral("financePanelPaymentRow"), paidBox.box,
                                  changeBox.box, panel, finEdge, 2 * finEdge));
    }
    return panel;
}

// ----- Total entry -----------------------------------------------------------------------------

QCoro::Task<> openTotalEntry(SaleScreen &page)
{
    MarketSaleMixin &sale = page.sale();
    // Tested before the key capture is suspended, so a tap that opens nothing leaves the screen as
    // it was.
    if (sale.cart().items.isEmpty() || !sale.indirimIzin())
        co_return;
    SaleScreenRef screen(&page);
    // Held until the keypad closes and this coroutine ends; the screen does not take the keys
    // typed meanwhile.
    KeyCaptureGuard guard = page.suspendKeyCapture();
    // Lives in the coroutine frame, so the keypad and its callback stay valid for the whole wait
    // below.
    NumericKeyboard keyboard;
    // Starts from the current total, with the present discount already taken off.
    keyboard.value = keypadAmountText(sale.getTotalPrice());
    // Applies a change at once, so the cart follows the typing. The screen may close while the
    // keypad is open, hence the test.
    keyboard.onChange = [screen](QString text) {
        if (screen)
            applyTypedTotal(*screen, text);
    };
    QCoro::Task<QString> shown = keyboard.open(&page);
    // The returned text is not used: onChange has already applied it, and the last readable amount
    // stays on the cart.
    co_await std::move(shown);
}

} // namespace norvikmarket
