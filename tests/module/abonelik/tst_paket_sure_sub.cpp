#include <QTest>

class TestPaketSureSub : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(TestPaketSureSub)
#include "tst_paket_sure_sub.moc"
