#include <QTest>

class TestPaketDondurmaSub : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(TestPaketDondurmaSub)
#include "tst_paket_dondurma_sub.moc"
