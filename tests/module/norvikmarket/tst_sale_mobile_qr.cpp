#include <QTest>

class TstSaleMobileQr : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TstSaleMobileQr)
#include "tst_sale_mobile_qr.moc"
