#include <QTest>

class TestPaketAileSub : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(TestPaketAileSub)
#include "tst_paket_aile_sub.moc"
