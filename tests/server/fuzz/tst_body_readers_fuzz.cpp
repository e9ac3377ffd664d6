// The body readers' fuzz checks (body_readers_check.h) on every build: the seed bodies, then
// bodies derived from them by a fixed-seed generator (bytes flipped, inserted, dropped and
// repeated), so the readers meet malformed input in every test run.

#include "body_readers_check.h"

#include <QList>
#include <QRandomGenerator>
#include <QTest>

namespace {

QList<QByteArray> seeds()
{
    return {
        R"({"tutar": 12.5, "ad": " Ayşe ", "id": "subeMerkez", "gun": 30})",
        R"({"tutar": "1.234,56", "b": "12,505", "c": -0.01, "d": 1e308, "e": 1e-9})",
        R"({"tutar": "99999999999999999999", "x": "-0", "y": "0,1", "z": [1, 2]})",
        R"({"a": true, "b": null, "c": {"d": 1}, "e": "", "f": "   ", "g": 9007199254740993})",
        R"({"tutar": 0.30000000000000004, "ad": "abcdefghijk", "id": "../etc"})",
        R"({"payments": {"price": 300}, "installments": "[]", "taksitler": 3, "kalemler": []})",
        R"({"urunIdList": "[\"urunSu05lt\",\"urunPrtBar\"]", "b": "[1]", "c": "[\"../x\"]", "d": "[]"})",
        "skip=-5&limit=10",
        "skip=99999999999999&limit=0&skip=3",
        "limit=&skip=%2B1&limit=1e3",
        "skip=1000&limit=100",
    };
}

QByteArray mutate(QByteArray input, QRandomGenerator &random)
{
    const int steps = 1 + int(random.bounded(4));
    for (int step = 0; step < steps && !input.isEmpty(); ++step) {
        const qsizetype at = qsizetype(random.bounded(quint32(input.size())));
        switch (random.bounded(4)) {
        case 0: // flip a byte
            input[at] = char(random.bounded(256));
            break;
        case 1: // insert a byte that matters to JSON and to amounts
            input.insert(at, "0.,-\" :{}e9+"[random.bounded(12)]);
            break;
        case 2: // drop a run
            input.remove(at, qsizetype(random.bounded(8)) + 1);
            break;
        default: // repeat a run
            input.insert(at, input.mid(at, qsizetype(random.bounded(16)) + 1));
            break;
        }
    }
    return input;
}

} // namespace

class TestBodyReadersFuzz : public QObject
{
    Q_OBJECT

private slots:
    void seedBodies()
    {
        for (const QByteArray &seed : seeds())
            fuzzcheck::checkBodyReaders(seed);
    }

    void derivedBodies()
    {
        QRandomGenerator random(20240611);
        const QList<QByteArray> corpus = seeds();
        for (int i = 0; i < 20000; ++i)
            fuzzcheck::checkBodyReaders(
                mutate(corpus.at(qsizetype(random.bounded(quint32(corpus.size())))), random));
    }
};

QTEST_GUILESS_MAIN(TestBodyReadersFuzz)
#include "tst_body_readers_fuzz.moc"
