#pragma once

// The payment row of the summary column (kind choice and quick-money tiles) and the payments
// dialog (paid list, amount entry).

#include <QCoroTask>
#include <QWidget>

namespace norvikmarket {

class SaleBodyPage;

//! The payment row; `refresh` rebuilds it from the screen.
class ParaButonlari final : public QWidget
{
    Q_OBJECT
public:
    explicit ParaButonlari(SaleBodyPage &page, QWidget *parent = nullptr);
    void refresh();

private:
    SaleBodyPage &m_page;
};

//! Opens the payments dialog; completes when it closed (the focus routine has run).
QCoro::Task<> odenenListesi(SaleBodyPage &page);

} // namespace norvikmarket
