/*
 * Lets the cashier record payments on a sale: a row of kind radios and quick amount tiles on the
 * screen, and a dialog with the paid list, a keypad and the customer side. Both offer payments
 * through the sale's `addToPayment`, which may refuse them. The dialog rebuilds its list and
 * customer side on the screen's `redrawn` signal, so a change reaches it by way of the sale and
 * the redraw, not directly. Work that waits for the keypad or the dialog holds a `SaleScreenRef`
 * and tests it again after each wait, since the screen may be gone by then.
 */
#include "module/norvikmarket/view/page/sale_payments.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/norvikmarket/mixin/market_sale_mixin.h"
#include "module/norvikmarket/notifier/market_notifier.h"
#include "module/norvikmarket/view/page/sale_screen.h"
#include "module/norvikmarket/view/page/sale_style.h"
#include "module/norvikmarket/view/widget/numeric_keyboard.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace norvikmarket {

using core::Lang;
using core::Money;

namespace {

// The order matters: the payment row makes one radio per entry in this order, and
// `ParaButonlari::refresh` pairs radio `i` with entry `i` again. The list is fixed; which kinds
// show at a given moment comes from `offeredPaymentKinds`.
const QStringList &payAllKinds()
{
    static const QStringList kinds{QString(paymentkind::kNakit), QString(paymentkind::kKk),
                                   QString(paymentkind::kSanalKredi)};
    return kinds;
}

// The object name is also the lookup key of `quickMoneyTile`. It uses the whole number of kurus,
// so 0.50 gives "quickMoney_50" and 200.00 gives "quickMoney_20000", with no dependence on how the
// amount is displayed.
QString payTileName(Money amount)
{
    return QStringLiteral("quickMoney_") + QString::number(amount.kurus());
}

//! A radio with the kind's label; the caller decides what a choice does.
QRadioButton *payKindRadio(const QString &kind, const QString &prefix, QWidget *parent)
{
    auto *radio = new QRadioButton(Lang::txt(kind), parent);
    radio->setObjectName(prefix + kind);
    // Without auto-exclusion Qt neither unchecks the other radios nor keeps a checked one checked
    // when it is clicked again. The click handlers therefore have to set the state of the whole
    // group from the chosen kind.
    radio->setAutoExclusive(false);
    radio->setFocusPolicy(Qt::NoFocus);
    radio->setCursor(Qt::PointingHandCursor);
    return radio;
}

//! A line of kind radios, centred, scrolling sideways when it does not fit.
QScrollArea *payKindScroller(QWidget *row, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                         "{ background: transparent; }"));
    scroll->setWidget(row);
    // The height is taken once from the row's size hint, so the radios must already be in the row
    // when it is passed in. `setWidget` above has made the scroll area the owner of the row.
    scroll->setFixedHeight(row->sizeHint().height() + 6);
    return scroll;
}

// Column shares of the paid list: "#", kind, amount, remove.
constexpr int payColumnShares[4] = {5, 30, 55, 10};

// With the Ignored policy a cell's own size hint no longer counts, and the stretch factors alone
// divide the width. This keeps the header and the payment lines aligned although each is a
// separate layout: of 500 free pixels the columns get 25, 150, 275 and 50. `column` must be 0 to
// 3.
void payAddCell(QHBoxLayout *row, QWidget *cell, int column)
{
    QSizePolicy policy = cell->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    cell->setSizePolicy(policy);
    row->addWidget(cell, payColumnShares[column]);
}

QLabel *payCellLabel(const QString &text, bool bold, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("background: transparent;"));
    return label;
}

//! The payments dialog: the paid list, the entry column, the customer and the finance panel.
//! The list and the customer side follow every redraw of the screen; the entry column keeps
//! its text and kind while the dialog is open.
class PayListDialog final : public core::OverlayDialog
{
public:
    PayListDialog(QWidget *window, SaleScreen &page)
        : core::OverlayDialog(window, false)
        , m_page(&page)
        , m_narrow(page.isMobile())
        , m_amount(new widget::TextController(QString(), this))
    {
        setObjectName(QStringLiteral("paymentsDialog"));
        // Read once, when the dialog opens: the radios of the entry column are built from this
        // list and are not rebuilt on a redraw. `m_kind` must be settled before `buildEntry`,
        // which checks the matching radio; it stays empty when no kind is offered.
        const QStringList offered = offeredPaymentKinds(page.sale());
        if (offered.contains(QString(paymentkind::kNakit)))
            m_kind = QString(paymentkind::kNakit);
        else if (!offered.isEmpty())
            m_kind = offered.first();

        if (window) {
            // Maximum and minimum are the same size, so the card fills the window less 32 pixels
            // in each direction whatever its content: a window of 1280 x 800 gives a card of 1248
            // x 768.
            const QSize available = window->size() - QSize(32, 32);
            setCardMaximumSize(available);
            card()->setMinimumSize(available);
        }

        auto *header = new QWidget(card());
        header->setObjectName(QStringLiteral("paymentsHeader"));
        auto *headerRow = new QHBoxLayout(header);
        headerRow->setContentsMargins(16, 10, 8, 6);
        auto *title = new QLabel(Lang::txt(QStringLiteral("odenenler")), header);
        title->setObjectName(QStringLiteral("paymentsTitle"));
        title->setFont(widget::style::font(20, 600));
        headerRow->addWidget(title, 1);
        auto *close = new QToolButton(header);
        close->setObjectName(QStringLiteral("paymentsClose"));
        close->setAutoRaise(true);
        close->setIconSize(QSize(24, 24));
        close->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"),
                                                widget::style::scheme().onSurface, 24));
        close->setCursor(Qt::PointingHandCursor);
        close->setFocusPolicy(Qt::NoFocus);
        connect(close, &QToolButton::clicked, this, &QDialog::reject);
        headerRow->addWidget(close, 0, Qt::AlignTop);
        cardLayout()->addWidget(header);

        auto *scroll = new QScrollArea(card());
        scroll->setObjectName(QStringLiteral("paymentsScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *body = new QWidget;
        body->setObjectName(QStringLiteral("paymentsBody"));
        auto *grid = new widget::ResponsiveGridLayout(body);
        grid->setContentsMargins(10, 0, 10, 10);
        grid->setGutters(10, 10);
        // The scroll area takes ownership of `body`, which was made without a parent. Qt wants the
        // layout to be set on the widget before this call, otherwise the content does not show.
        scroll->setWidget(body);
        cardLayout()->addWidget(scroll, 1);

        // `m_side` and `m_list` are lasting holders: a refresh replaces what is in them but keeps
        // the widgets and their layouts. Both layouts must stay `QVBoxLayout`, because the refresh
        // methods cast to that type without a check.
        m_side = new QWidget(body);
        m_side->setObjectName(QStringLiteral("paymentsCustomerSide"));
        auto *sideColumn = new QVBoxLayout(m_side);
        sideColumn->setContentsMargins(0, 0, 0, 0);
        sideColumn->setSpacing(0);
        m_list = new QWidget(body);
        m_list->setObjectName(QStringLiteral("paymentsList"));
        auto *listColumn = new QVBoxLayout(m_list);
        listColumn->setContentsMargins(0, 10, 0, 0);
        listColumn->setSpacing(0);
        QWidget *entry = buildEntry(offered, body);

        const widget::GridSpan side{.md = 3};
        const widget::GridSpan list{.md = 6};
        // The order of adding is the order of the grid. On a narrow screen the entry column comes
        // first so that the keypad is reached without scrolling past the customer and the list.
        // `m_narrow` is read when the dialog is made and does not change while it is open.
        if (m_narrow) {
            grid->addWidget(entry, side);
            grid->addWidget(m_list, list);
            grid->addWidget(m_side, side);
        } else {
            grid->addWidget(m_side, side);
            grid->addWidget(m_list, list);
            grid->addWidget(entry, side);
        }
        // The first fill needs `m_side` and `m_list` with their layouts in place, so it comes
        // after they are built.
        refreshParts();

        // The screen redraws after every change of the sale; the list follows it.
        connect(&page, &SaleScreen::redrawn, this, [this] { refreshParts(); });
        // When the screen goes, the dialog finishes too. That resumes `odenenListesi`, which is
        // why it tests its own reference before using the screen again.
        connect(&page, &QObject::destroyed, this, &QDialog::reject);
    }

    void showEvent(QShowEvent *event) override
    {
        // Focus goes to the amount field as soon as the dialog shows, so an amount can be typed at
        // once. The close button, the radios and the list's buttons take no focus, so tapping them
        // leaves it in the field.
        core::OverlayDialog::showEvent(event);
        if (QLineEdit *field = m_keypad->lineEdit())
            field->setFocus(Qt::OtherFocusReason);
    }

private:
    QWidget *buildEntry(const QStringList &offered, QWidget *parent)
    {
        auto *entry = new QWidget(parent);
        entry->setObjectName(QStringLiteral("paymentsEntry"));
        auto *column = new QVBoxLayout(entry);
        column->setContentsMargins(0, 10, 0, 0);
        column->setSpacing(10);

        // The keypad works on `m_amount`, the controller that `add` reads. The controller belongs
        // to the dialog and no refresh touches it, so a half-typed amount survives a redraw.
        m_keypad = new NumericKeyboardWidget(QString(), false, {}, m_amount, entry);
        m_keypad->setFixedHeight(300);
        // The field stands above the kind choice; the keys below it.
        QLineEdit *field = m_keypad->lineEdit();
        field->setObjectName(QStringLiteral("paymentsAmountField"));
        column->addWidget(field);

        auto *kindRow = new QWidget;
        auto *kinds = new QHBoxLayout(kindRow);
        kinds->setContentsMargins(0, 0, 0, 0);
        kinds->addStretch(1);
        for (const QString &kind : offered) {
            QRadioButton *radio = payKindRadio(kind, QStringLiteral("paymentsKind_"), kindRow);
            radio->setChecked(kind == m_kind);
            m_kindButtons.append(radio);
            // The chosen kind is kept in the dialog alone and does not change the kind selected on
            // the screen's payment row. Setting each button again also re-checks the tapped one if
            // it was already on, as the click has just switched it off.
            connect(radio, &QRadioButton::clicked, this, [this, kind] {
                m_kind = kind;
                for (QRadioButton *button : std::as_const(m_kindButtons))
                    button->setChecked(button->objectName().endsWith(kind));
            });
            kinds->addWidget(radio);
        }
        kinds->addStretch(1);
        column->addWidget(payKindScroller(kindRow, entry));
        column->addWidget(m_keypad);

        widget::SButton::Options look;
        look.width = widget::SButton::fill;
        look.height = 50;
        look.bgColor = tmpl::getColors().primary;
        look.onTab = [this] { add(); };
        auto *addButton = new widget::SButton(Lang::txt(QStringLiteral("ekle")), look, entry);
        addButton->setObjectName(QStringLiteral("paymentsAdd"));
        column->addWidget(addButton);
        column->addStretch(1);
        return entry;
    }

    // Offers the typed amount to the sale under the chosen kind. The result of `addToPayment` is
    // not looked at: an accepted payment appears through the redraw. The field is emptied in
    // either case, and also when no kind is chosen and nothing was offered. The text is read
    // before the field is cleared.
    void add()
    {
        if (!m_page)
            return;
        const QString text = m_amount->text();
        if (!m_kind.isEmpty()) {
            m_page->sale().addToPayment(QStringLiteral("in"), QString(), m_kind,
                                        paymentAmountOf(text));
        }
        m_keypad->setValue(QString());
    }

    void refreshParts()
    {
        if (!m_page)
            return;
        refreshSide();
        refreshList();
    }

    // Empties the layout but leaves it installed on the holder, because the callers add the new
    // content to that same layout right afterwards.
    static void clear(QWidget *holder)
    {
        QLayout *layout = holder->layout();
        widget::clearLayout(layout);
    }

    void refreshSide()
    {
        clear(m_side);
        auto *column = static_cast<QVBoxLayout *>(m_side->layout());
        // `customerArea` may return null, and the finance summary then moves to the top of the
        // column.
        if (QWidget *customer = m_page->customerArea(false, m_side))
            column->addWidget(customer);
        column->addWidget(m_page->financeSummary(m_side));
        column->addStretch(1);
    }

    // Rebuilds all lines instead of patching them. The buttons of a line capture its index, so
    // after an insertion or removal the old lines would point at the wrong payments.
    void refreshList()
    {
        clear(m_list);
        auto *column = static_cast<QVBoxLayout *>(m_list->layout());
        column->addWidget(listRow(-1));
        const QList<PaymentModel> &payments = m_page->sale().cart().payments;
        if (payments.isEmpty()) {
            auto *empty = new QLabel(Lang::txt(QStringLiteral("odeme_ekleyin")), m_list);
            empty->setObjectName(QStringLiteral("paymentsEmpty"));
            empty->setAlignment(Qt::AlignCenter);
            empty->setContentsMargins(0, 16, 0, 16);
            column->addWidget(empty);
        }
        for (qsizetype i = 0; i < payments.size(); ++i)
            column->addWidget(listRow(i));
        column->addStretch(1);
    }

    //! The header (index -1) or the line of the payment at `index`.
    QWidget *listRow(qsizetype index)
    {
        const bool header = index < 0;
        const QString name = header ? QStringLiteral("paidHeader")
                                    : QStringLiteral("paidRow_") + QString::number(index);
        auto *row = new QWidget(m_list);
        row->setObjectName(name);
        row->setAttribute(Qt::WA_StyledBackground, true);
        // Header and even indexes are white, odd ones grey, so the header and the first payment
        // share a colour. The `#name` selector below limits the border to the row itself; without
        // it the cells would get one too.
        const QString fill =
            header || index % 2 == 0 ? QStringLiteral("#ffffff") : QStringLiteral("#eeeeee");
        row->setStyleSheet(
            QStringLiteral("#%1 { background: %2; border-bottom: 1px solid #dddddd; }")
                .arg(name, fill));
        row->setMinimumHeight(header ? 36 : 48);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(6, 2, 6, 2);
        line->setSpacing(6);
        if (header) {
            payAddCell(line, payCellLabel(QStringLiteral("#"), true, row), 0);
            payAddCell(line, payCellLabel(Lang::txt(QStringLiteral("kaynak")), true, row), 1);
            payAddCell(line, payCellLabel(Lang::txt(QStringLiteral("tutar")), true, row), 2);
            // The empty cell holds the share of the remove column, so that the three titles stay
            // above their values.
            payAddCell(line, payCellLabel(QString(), true, row), 3);
            return row;
        }
        const PaymentModel &payment = m_page->sale().cart().payments.at(index);
        // People see numbers from 1, while object names and captured indexes count from 0: the
        // payment at index 0 shows "1" and its label is named "paidNumber_0".
        QLabel *number = payCellLabel(QString::number(index + 1), false, row);
        number->setObjectName(QStringLiteral("paidNumber_") + QString::number(index));
        payAddCell(line, number, 0);
        QLabel *kind = payCellLabel(Lang::txt(payment.type), false, row);
        kind->setObjectName(QStringLiteral("paidKind_") + QString::number(index));
        payAddCell(line, kind, 1);

        auto *amount = new QPushButton(salestyle::money(payment.price), row);
        const QString amountName = QStringLiteral("paidAmount_") + QString::number(index);
        amount->setObjectName(amountName);
        amount->setFlat(true);
        amount->setAutoDefault(false);
        amount->setFocusPolicy(Qt::NoFocus);
        amount->setCursor(Qt::PointingHandCursor);
        amount->setMinimumWidth(60);
        amount->setMinimumHeight(36);
        const QColor text = tmpl::getTextTheme().bodyLarge.color.isValid()
                                ? tmpl::getTextTheme().bodyLarge.color
                                : QColor(Qt::black);
        amount->setStyleSheet(
            salestyle::frameStyle(QLatin1Char('#') + amountName) +
            QStringLiteral(" #%1 { padding: 4px 8px; color: %2; border: 1px solid #bdbdbd; }")
                .arg(amountName, text.name(QColor::HexArgb)));
        // The edit runs on its own and may still wait for the keypad when the dialog is gone.
        // `editAmount` is therefore static and gets a screen reference and a `QPointer` instead of
        // relying on `this`.
        connect(amount, &QPushButton::clicked, this, [this, index] {
            core::fireAndForget(editAmount(m_page, QPointer<QWidget>(this), index),
                                "payment amount edit");
        });
        // `payAddCell` sets the Ignored policy on what it is given. The wrapper takes it in place
        // of the button, which so keeps its natural width at the left of the column.
        auto *amountCell = new QWidget(row);
        auto *amountLine = new QHBoxLayout(amountCell);
        amountLine->setContentsMargins(0, 0, 0, 0);
        amountLine->addWidget(amount);
        amountLine->addStretch(1);
        payAddCell(line, amountCell, 2);

        auto *remove = new QToolButton(row);
        remove->setObjectName(QStringLiteral("paidRemove_") + QString::number(index));
        remove->setAutoRaise(true);
        remove->setFocusPolicy(Qt::NoFocus);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setIconSize(QSize(22, 22));
        remove->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("clear"), QColor(Qt::red), 22));
        connect(remove, &QToolButton::clicked, this, [this, index] {
            if (m_page)
                m_page->sale().removePaymentById(index);
        });
        payAddCell(line, remove, 3);
        return row;
    }

    //! The keypad over the dialog for the amount of the payment at `index`.
    static QCoro::Task<> editAmount(SaleScreenRef page, QPointer<QWidget> over, qsizetype index)
    {
        if (!page || index < 0 || index >= page->sale().cart().payments.size())
            co_return;
        // A copy, not a reference: it is compared with the list after the wait, when the list may
        // have been changed or reallocated.
        const PaymentModel before = page->sale().cart().payments.at(index);
        // The guard lives in the coroutine's frame, so the screen's key capture stays suspended
        // across the wait and resumes on whichever return is taken.
        KeyCaptureGuard guard = page->suspendKeyCapture();
        NumericKeyboard keyboard;
        keyboard.value = keypadAmountText(before.price);
        // The keypad opens over the dialog, or over the screen if the dialog has already closed.
        QCoro::Task<QString> asked = keyboard.open(over ? over.data() : page.data());
        const QString text = co_await std::move(asked);
        if (!page)
            co_return;
        // Fetched again after the wait; a reference taken before it could not be relied on.
        const QList<PaymentModel> &payments = page->sale().cart().payments;
        // Only the payment that was tapped takes the amount, should the list have changed.
        if (index >= payments.size() || payments.at(index).type != before.type ||
            payments.at(index).price != before.price)
            co_return;
        const Money amount = paymentAmountOf(text);
        // An unchanged amount ends here without running the sale's rule or redrawing: 10.00
        // confirmed as 10.00 does nothing, 10.00 changed to 12.50 goes on to `editPaymentAmount`.
        if (amount != before.price)
            editPaymentAmount(*page, index, amount);
    }

    SaleScreenRef m_page;
    bool m_narrow = false;
    // The kind that `add` uses; empty when the sale offered none at opening.
    QString m_kind;
    widget::TextController *m_amount = nullptr;
    NumericKeyboardWidget *m_keypad = nullptr;
    QList<QRadioButton *> m_kindButtons;
    QWidget *m_side = nullptr;
    QWidget *m_list = nullptr;
};

} // namespace

// ----- Rules -----------------------------------------------------------------------------------

QStringList offeredPaymentKinds(const MarketSaleMixin &sale)
{
    // The order is the order of the dialog's radios, and its first entry is the fallback choice
    // there. The third kind needs `cart().cari` as well as its own switch, so the result can
    // change during a sale: with all three switches on, a cart without `cari` offers two kinds.
    QStringList kinds;
    if (sale.nakit())
        kinds.append(QString(paymentkind::kNakit));
    if (sale.kk())
        kinds.append(QString(paymentkind::kKk));
    if (sale.cart().cari && sale.sanalCuzdan())
        kinds.append(QString(paymentkind::kSanalKredi));
    return kinds;
}

const QList<Money> &quickMoneyAmounts()
{
    // The values are in kurus, so the tiles run from 0.50 to 200.00. Each amount must occur once,
    // because the tile's object name is made from it.
    static const QList<Money> amounts{Money::fromKurus(50),    Money::fromKurus(100),
                                      Money::fromKurus(500),   Money::fromKurus(1000),
                                      Money::fromKurus(2000),  Money::fromKurus(5000),
                                      Money::fromKurus(10000), Money::fromKurus(20000)};
    return amounts;
}

// Empty and unreadable text both come back as a default `Money()`, so a caller cannot tell them
// apart from the result. The value is read only after a successful parse that holds one.
Money paymentAmountOf(const QString &text)
{
    const core::MoneyParse read = Money::parse(text);
    return read.ok() && read.value ? *read.value : Money();
}

// Returns false, with the list as it was, when the index is out of range or the sale refuses the
// amount. Only the two kinds tested below go through the sale's check; others take the new price
// directly. Apart from the bad index, each path calls `onUpdate`.
bool editPaymentAmount(SaleScreen &page, qsizetype index, Money amount)
{
    MarketSaleMixin &sale = page.sale();
    QList<PaymentModel> &payments = sale.cart().payments;
    if (index < 0 || index >= payments.size())
        return false;
    // Copied, because the trial below removes the element it comes from.
    const QString type = payments.at(index).type;
    if (type == paymentkind::kSanalKredi || type == paymentkind::kPuan) {
        // The balance check of a new payment, on the list without the edited one: taking the
        // payment out and offering the new amount again runs the sale's own rule and message.
        const QList<PaymentModel> before = payments;
        // `payments` refers to the sale's own list, so `addToPayment` sees the removal. Changing
        // 30.00 to 45.00 is thus judged as 45.00; with the old payment left in, the two would
        // stand side by side as 75.00.
        payments.removeAt(index);
        const std::optional<QString> refusal =
            sale.addToPayment(QStringLiteral("in"), before.at(index).subType, type, amount);
        // Restored after a refusal and after an acceptance alike. This drops the entry the trial
        // may have added and puts the edited payment back at its old index with its other fields
        // intact, so that only its price changes below.
        payments = before;
        if (refusal) {
            // The trial worked on the live list, so the screen is updated to show the restored
            // one.
            page.onUpdate();
            return false;
        }
    }
    payments[index].price = amount;
    page.onUpdate();
    return true;
}

// ----- Payment row -----------------------------------------------------------------------------

ParaButonlari::ParaButonlari(SaleScreen &page, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
{
    setObjectName(QStringLiteral("salePaymentRow"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 0);
    column->setSpacing(6);

    m_open = new QToolButton(this);
    m_open->setObjectName(QStringLiteral("paymentsOpen"));
    m_open->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_open->setAutoRaise(true);
    m_open->setFocusPolicy(Qt::NoFocus);
    m_open->setCursor(Qt::PointingHandCursor);
    m_open->setIconSize(QSize(22, 22));
    // The row uses the screen through `m_page` without a null test, here and in the other
    // handlers, so it must not outlive the screen.
    connect(m_open, &QToolButton::clicked, this,
            [this] { core::fireAndForget(odenenListesi(m_page), "payments dialog"); });
    column->addWidget(m_open, 0, Qt::AlignHCenter);

    auto *kindRow = new QWidget;
    auto *kinds = new QHBoxLayout(kindRow);
    kinds->setContentsMargins(0, 0, 0, 0);
    kinds->addStretch(1);
    // A radio is made for each kind, offered or not; `refresh` shows and hides them. Choosing a
    // customer can then bring up a kind without rebuilding the row.
    for (const QString &kind : payAllKinds()) {
        QRadioButton *radio = payKindRadio(kind, QStringLiteral("paymentKind_"), kindRow);
        // The screen holds the selection, and the checks are set from it in `refresh`.
        // `setChecked` does not emit `clicked`, so that does not lead back into this handler.
        connect(radio, &QRadioButton::clicked, this, [this, kind] {
            m_page.setSelectedPaymentKind(kind);
            m_page.redraw();
        });
        m_kindButtons.append(radio);
        kinds->addWidget(radio);
    }
    kinds->addStretch(1);
    m_kinds = payKindScroller(kindRow, this);
    m_kinds->setObjectName(QStringLiteral("paymentKinds"));
    column->addWidget(m_kinds);

    m_tiles = new QWidget(this);
    m_tiles->setObjectName(QStringLiteral("quickMoney"));
    auto *grid = new widget::ResponsiveGridLayout(m_tiles);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setGutters(6, 6);
    for (const Money amount : quickMoneyAmounts()) {
        widget::SButton::Options look;
        look.width = widget::SButton::fill;
        look.height = 40;
        look.bgColor = tmpl::getColors().primary;
        // The amount is fixed per tile, but the kind is read at the tap, so a tile follows the
        // latest selection: the 20.00 tile adds 20.00 of whatever kind is selected then.
        look.onTab = [this, amount] {
            m_page.sale().addToPayment(QStringLiteral("in"), QString(),
                                       m_page.selectedPaymentKind(), amount);
        };
        auto *tile = new widget::SButton(salestyle::money(amount), look, m_tiles);
        tile->setObjectName(payTileName(amount));
        grid->addWidget(tile, widget::GridSpan{.xs = 4, .md = 3});
    }
    column->addWidget(m_tiles);

    // Comes last because `refresh` uses the button, the radios and the tiles made above.
    refresh();
}

// Null for a kind that is not in `payAllKinds`. A button that is currently hidden is still found.
QRadioButton *ParaButonlari::kindButton(const QString &kind) const
{
    for (QRadioButton *radio : m_kindButtons) {
        if (radio->objectName() == QStringLiteral("paymentKind_") + kind)
            return radio;
    }
    return nullptr;
}

// Finds the tile by the name built from the amount, among the direct children of `m_tiles`. An
// amount without a tile, such as 30.00, gives null.
QWidget *ParaButonlari::quickMoneyTile(Money amount) const
{
    return m_tiles->findChild<QWidget *>(payTileName(amount), Qt::FindDirectChildrenOnly);
}

// Sets texts, icon, colours, visibility and checks anew from the language, the theme, the sale and
// the screen's selection. It creates no widgets, so it can run on each redraw.
void ParaButonlari::refresh()
{
    const MarketSaleMixin &sale = m_page.sale();
    m_open->setText(Lang::txt(QStringLiteral("odemeler")));
    const QColor primary = tmpl::getColors().primary;
    m_open->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("notes"), primary, 22));
    m_open->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-weight: 600; }")
                              .arg(primary.name(QColor::HexArgb)));
    const QStringList offered = offeredPaymentKinds(sale);
    const QString selected = m_page.selectedPaymentKind();
    for (qsizetype i = 0; i < m_kindButtons.size(); ++i) {
        QRadioButton *radio = m_kindButtons.at(i);
        const QString &kind = payAllKinds().at(i);
        radio->setText(Lang::txt(kind));
        radio->setVisible(offered.contains(kind));
        radio->setChecked(kind == selected);
    }
    // The radios and the tiles follow different conditions: with only `sanalCuzdan()` on and no
    // `cari` in the cart, no kind is offered and the radios are hidden, yet the tiles stay.
    m_kinds->setVisible(!offered.isEmpty());
    // The tiles take whatever kind is selected; a refusal is the sale's own message.
    m_tiles->setVisible(sale.nakit() || sale.kk() || sale.sanalCuzdan());
}

// ----- Payments dialog -------------------------------------------------------------------------

QCoro::Task<> odenenListesi(SaleScreen &page)
{
    // The dialog also finishes when the screen goes with it: the screen is then half destroyed
    // and no longer a SaleScreen, which a QPointer to it cannot tell.
    const SaleScreenRef screen(&page);
    QPointer<core::OverlayDialog> dialog = new PayListDialog(page.window(), page);
    dialog->open();
    // `open` returns at once, so the wait for the end of the dialog is here. After it, `page` must
    // not be used directly, only `screen` after a test.
    QCoro::Task<int> finished = widget::dialogFinished(dialog.data());
    co_await std::move(finished);
    // The dialog may have been destroyed along with its window, in which case the `QPointer` is
    // null. Otherwise deletion is left to the event loop, as this code may be resumed from within
    // the dialog's own finish.
    if (dialog)
        dialog->deleteLater();
    // Gives the focus that the amount field took back to the screen's listener.
    if (screen)
        screen->focusListener();
}

} // namespace norvikmarket
