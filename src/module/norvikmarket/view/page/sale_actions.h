#pragma once

// The sale action buttons of the summary column: the four closings, cancel, customer search and
// mobile payment.

#include <QWidget>

namespace norvikmarket {

class SaleBodyPage;

class IslemButonlari final : public QWidget
{
    Q_OBJECT
public:
    explicit IslemButonlari(SaleBodyPage &page, QWidget *parent = nullptr);
    void refresh();

private:
    SaleBodyPage &m_page;
};

} // namespace norvikmarket
