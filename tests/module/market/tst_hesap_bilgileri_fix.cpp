#include <QTest>

class TstHesapBilgileriFix : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TstHesapBilgileriFix)
#include "tst_hesap_bilgileri_fix.moc"
