#include <QTest>
class TestSozlesme : public QObject { Q_OBJECT };
QTEST_MAIN(TestSozlesme)
#include "tst_sozlesme.moc"
