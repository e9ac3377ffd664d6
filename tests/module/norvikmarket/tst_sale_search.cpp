#include <QTest>

class TstSaleSearch : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TstSaleSearch)
#include "tst_sale_search.moc"
