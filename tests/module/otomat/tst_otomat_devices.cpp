#include <QTest>
class TestOtomatDevices : public QObject
{
    Q_OBJECT
};
QTEST_MAIN(TestOtomatDevices)
#include "tst_otomat_devices.moc"
