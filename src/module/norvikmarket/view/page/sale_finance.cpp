#include "module/norvikmarket/view/page/sale_finance.h"

#include "module/norvikmarket/view/page/sale_body_page.h"
#include "module/norvikmarket/view/widget/blink_indicator.h"

#include <QVBoxLayout>

namespace norvikmarket {

FinansOzetDurum::FinansOzetDurum(SaleBodyPage &page, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
    , m_total(new SingleBlinkItem(QString(), this))
    , m_payment(new SingleBlinkItem(QString(), this))
{
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_total);
    column->addWidget(m_payment);
}

void FinansOzetDurum::refresh() {}

QWidget *finansOzetDurumPopupWidget(SaleBodyPage &page, QWidget *parent)
{
    Q_UNUSED(page)
    return new QWidget(parent);
}

QCoro::Task<> openTotalEntry(SaleBodyPage &page)
{
    Q_UNUSED(page)
    co_return;
}

} // namespace norvikmarket
