#include <QTest>

class TestPaketDegerSubs : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(TestPaketDegerSubs)
#include "tst_paket_deger_subs.moc"
