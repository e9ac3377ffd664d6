#include <QTest>

class TestPaketDevretmeSub : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(TestPaketDevretmeSub)
#include "tst_paket_devretme_sub.moc"
