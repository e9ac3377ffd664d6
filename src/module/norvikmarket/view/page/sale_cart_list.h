#pragma once

// The cart list of the sale screen: a table over the cart's lines with the controls that change
// a line, the item discount dialog and the warehouse dialog.

#include <QCoroTask>
#include <QWidget>

namespace norvikmarket {

class SaleBodyPage;

class CartList final : public QWidget
{
    Q_OBJECT
public:
    explicit CartList(SaleBodyPage &page, QWidget *parent = nullptr);
    //! Shows the cart as it is now.
    void refresh();

private:
    SaleBodyPage &m_page;
};

//! The item discount dialog of the line at `index`.
QCoro::Task<> urunIndirimPopup(SaleBodyPage &page, qsizetype index);

} // namespace norvikmarket
