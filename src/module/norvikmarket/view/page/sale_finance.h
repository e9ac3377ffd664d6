#pragma once

// The finance summary of the sale screen's summary column, its passive twin in the payments
// dialog, and the total entry that turns a typed total into one discount rate.
//
// Every figure is read from the cart at each refresh; nothing is kept here. The summary keeps
// its widgets between refreshes (only texts, colours and visibility change), so a blink that
// the sale rules start on the total or the paid figure runs on through the redraw that follows.
//
// Typing a new total is a discount: the total entry opens only for a cashier who may discount,
// and a text that is empty or not an amount leaves every line's discount as it was.

#include "core/money/money.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;

namespace widget {
class ShrinkLabel;
}

namespace norvikmarket {

class SaleScreen;
class SingleBlinkItem;

//! The discount percentage beside "indirim": (undiscounted − total) ÷ undiscounted × 100,
//! clamped to 0..100, with two decimals; "0.00" when the undiscounted total is not above 0.
QString discountPercentText(core::Money undiscounted, core::Money total);

//! The discount rate that a typed total gives every line: (undiscounted − typed) ÷ undiscounted
//! × 100 clamped to 0..100 (0 for an undiscounted total of 0); none when the text is empty or is
//! not an amount, so the discounts stay as they are.
std::optional<double> typedTotalRate(core::Money undiscounted, const QString &typed);

//! Applies a typed total to the screen's cart: every line that is not a gift gets the rate of
//! `typedTotalRate`, the total blinks and the screen updates. False (nothing changed) when the
//! text gives no rate.
bool applyTypedTotal(SaleScreen &page, const QString &typed);

//! The figures of the summary column; `refresh` reads them again from the cart.
class FinansOzetDurum final : public QWidget
{
    Q_OBJECT
public:
    explicit FinansOzetDurum(SaleScreen &page, QWidget *parent = nullptr);
    void refresh();
    SingleBlinkItem *totalBlink() const { return m_total; }
    SingleBlinkItem *paymentBlink() const { return m_payment; }

    //! The total's face; pressing it opens the total entry.
    QPushButton *totalButton() const { return m_totalButton; }
    //! The discount box's face; pressing it opens the total discount dialog.
    QPushButton *discountButton() const { return m_discountButton; }

private:
    SaleScreen &m_page;
    SingleBlinkItem *m_total = nullptr;
    SingleBlinkItem *m_payment = nullptr;
    QPushButton *m_totalButton = nullptr;
    QPushButton *m_discountButton = nullptr;
    QLabel *m_undiscounted = nullptr;
    QLabel *m_totalLabel = nullptr;
    QLabel *m_discountLabel = nullptr;
    QLabel *m_discountPercent = nullptr;
    QLabel *m_remainingLabel = nullptr;
    QLabel *m_paidLabel = nullptr;
    QLabel *m_changeLabel = nullptr;
    widget::ShrinkLabel *m_discount = nullptr;
    widget::ShrinkLabel *m_remaining = nullptr;
    widget::ShrinkLabel *m_change = nullptr;
    QWidget *m_discountRow = nullptr;
    QWidget *m_paymentRow = nullptr;
};

//! The panel of the payments dialog: the same figures, no actions.
QWidget *finansOzetDurumPopupWidget(SaleScreen &page, QWidget *parent = nullptr);
//! The total entry (pressing the total); nothing for an empty cart or a cashier who may not
//! discount. Completes when the keypad closed.
QCoro::Task<> openTotalEntry(SaleScreen &page);

} // namespace norvikmarket
