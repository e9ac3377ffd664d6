#include <QTest>

class Placeholder : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(Placeholder)
#include "tst_abonelik_clients.moc"
