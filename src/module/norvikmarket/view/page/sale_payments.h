#pragma once

// The payment row of the summary column (kind choice and quick-money tiles) and the payments
// dialog (paid list, amount entry).
//
// Payments go in through `MarketSaleMixin::addToPayment`, which refuses what the balances do not
// cover and shows its own message. An edited amount of a wallet or points payment passes the
// same check as a new payment, so an edit cannot take more than the customer holds; a refused
// edit keeps the old amount.

#include "core/money/money.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QRadioButton;
class QToolButton;

namespace norvikmarket {

class MarketSaleMixin;
class SaleScreen;

//! The kinds the payment controls offer, in this order: "nakit" (cash permission), "kk" (card
//! permission), "sanal_kredi" (a customer attached and the wallet permission).
QStringList offeredPaymentKinds(const MarketSaleMixin &sale);
//! The amounts of the quick-money tiles: 0.5, 1, 5, 10, 20, 50, 100, 200.
const QList<core::Money> &quickMoneyAmounts();
//! A typed or keyed payment amount: 0 when the text is empty or not an amount ("1.2.3").
core::Money paymentAmountOf(const QString &text);
//! Writes an edited amount into the payment at `index` and updates the screen. A wallet or
//! points amount passes the balance check of a new payment: a refusal shows its message and
//! keeps the old amount. False when refused or when there is no such payment.
bool editPaymentAmount(SaleScreen &page, qsizetype index, core::Money amount);

//! The payment row; `refresh` updates it from the screen.
class ParaButonlari final : public QWidget
{
    Q_OBJECT
public:
    explicit ParaButonlari(SaleScreen &page, QWidget *parent = nullptr);
    void refresh();

    //! The radio of `kind`; null for a kind the row does not know.
    QRadioButton *kindButton(const QString &kind) const;
    //! The tile of one quick amount; null for another amount.
    QWidget *quickMoneyTile(core::Money amount) const;
    QToolButton *openButton() const { return m_open; }

private:
    SaleScreen &m_page;
    QToolButton *m_open = nullptr;
    QWidget *m_kinds = nullptr;
    QWidget *m_tiles = nullptr;
    QList<QRadioButton *> m_kindButtons;
};

//! Opens the payments dialog; completes when it closed (the focus routine has run).
QCoro::Task<> odenenListesi(SaleScreen &page);

} // namespace norvikmarket
