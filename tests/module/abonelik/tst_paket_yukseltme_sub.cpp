#include <QTest>

class TestPaketYukseltmeSub : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(TestPaketYukseltmeSub)
#include "tst_paket_yukseltme_sub.moc"
