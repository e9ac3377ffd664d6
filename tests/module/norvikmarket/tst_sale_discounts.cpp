#include <QTest>

class TstSaleDiscounts : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TstSaleDiscounts)
#include "tst_sale_discounts.moc"
