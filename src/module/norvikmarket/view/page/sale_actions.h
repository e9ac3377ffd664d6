#pragma once

// The sale action buttons of the summary column: the four closings, cancel, customer search and
// mobile payment, and what the screen does with a closing's outcome.

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

namespace norvikmarket {

class SaleScreen;

//! What decides which action buttons show.
struct SaleActionState
{
    bool retail = true;    //!< the retail-sale setting
    bool hasLines = false; //!< the cart has a line
    bool hasCustomer = false;
    bool hasPayment = false;
    bool nakit = false;
    bool kk = false;
    bool sanalCuzdan = false;
    bool aboneArama = false;
};

//! One action button: its label key and its share of the 12-column grid from the medium width
//! up and below it.
struct SaleActionButton
{
    QString key;
    int mdSpan = 12;
    int smallSpan = 12;

    bool operator==(const SaleActionButton &) const = default;
};

//! The buttons for `state`, in grid order.
QList<SaleActionButton> saleActionButtons(const SaleActionState &state);

//! The closings the buttons start.
enum class SaleCloseKind { Complete, Nakit, Kk, SanalKredi };

//! Runs one closing from its button: the checks (lines, amount due, change), the busy overlay,
//! the success message, the receipt when set, and the screen's outcome.
QCoro::Task<> runSaleClose(SaleScreen &page, SaleCloseKind kind);

class IslemButonlari final : public QWidget
{
    Q_OBJECT
public:
    explicit IslemButonlari(SaleScreen &page, QWidget *parent = nullptr);
    void refresh();
    //! The button of `key`; null when it is not shown.
    QWidget *button(const QString &key) const;

private:
    SaleScreen &m_page;
    QList<SaleActionButton> m_shown;
    bool m_wasMobile = false;
};

} // namespace norvikmarket
