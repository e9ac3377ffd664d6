#include <QTest>

class TstSaleCart : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TstSaleCart)
#include "tst_sale_cart.moc"
