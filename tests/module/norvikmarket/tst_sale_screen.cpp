#include <QTest>

class TstSaleScreen : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TstSaleScreen)
#include "tst_sale_screen.moc"
