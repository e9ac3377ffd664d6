#include <QTest>

class TestPaketGrubuSub : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(TestPaketGrubuSub)
#include "tst_paket_grubu_sub.moc"
