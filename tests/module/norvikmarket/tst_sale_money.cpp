#include <QTest>

class TstSaleMoney : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TstSaleMoney)
#include "tst_sale_money.moc"
