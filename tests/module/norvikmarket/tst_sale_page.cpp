#include <QTest>

class TstSalePage : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TstSalePage)
#include "tst_sale_page.moc"
