#pragma once

// The finance summary of the sale screen's summary column, its passive twin in the payments
// dialog, and the total entry that turns a typed total into one discount rate.

#include <QCoroTask>
#include <QWidget>

namespace norvikmarket {

class SaleBodyPage;
class SingleBlinkItem;

//! The figures of the summary column; `refresh` reads them again from the cart.
class FinansOzetDurum final : public QWidget
{
    Q_OBJECT
public:
    explicit FinansOzetDurum(SaleBodyPage &page, QWidget *parent = nullptr);
    void refresh();
    SingleBlinkItem *totalBlink() const { return m_total; }
    SingleBlinkItem *paymentBlink() const { return m_payment; }

private:
    SaleBodyPage &m_page;
    SingleBlinkItem *m_total = nullptr;
    SingleBlinkItem *m_payment = nullptr;
};

//! The panel of the payments dialog: the same figures, no actions.
QWidget *finansOzetDurumPopupWidget(SaleBodyPage &page, QWidget *parent = nullptr);
//! The total entry (pressing the total); nothing for an empty cart.
QCoro::Task<> openTotalEntry(SaleBodyPage &page);

} // namespace norvikmarket
