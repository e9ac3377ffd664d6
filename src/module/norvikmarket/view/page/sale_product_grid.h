#pragma once

// The product grid of the sale screen: the category row and the product tiles.

#include <QWidget>

namespace norvikmarket {

class SaleBodyPage;

class ProductGrid final : public QWidget
{
    Q_OBJECT
public:
    explicit ProductGrid(SaleBodyPage &page, QWidget *parent = nullptr);
    //! Reads the categories, the selection and the products again.
    void refresh();

private:
    SaleBodyPage &m_page;
};

} // namespace norvikmarket
