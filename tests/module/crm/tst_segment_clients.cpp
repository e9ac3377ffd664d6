// The segment, strategy and flow clients on the wire: each operation's verb, path, query and
// body keys in order, ids percent-encoded into paths; a refusal throws the server's message
// (the word null where there is none) after its failure and error lines.

#include "module/crm/api/segment/crm_akis_api.h"
#include "module/crm/api/segment/crm_segment_api.h"
#include "module/crm/api/segment/crm_strateji_api.h"
#include "support/client_wire_test.h"
#include "support/log_capture.h"

#include <QJsonArray>
#include <QTest>

using namespace crm;
using namespace testsupport;

namespace {

// Each entry gives a name, the call, the verb, the path, the query and the body keys in order; an
// empty last field stands for no keys. The calls are lambdas, so building the table sends nothing.
// Some ids are picked to need encoding: s/1 must become s%2F1, or its slash would split the path,
// and f 1 becomes f%201.
QList<WireOperation> operationTable()
{
    // Only the name and one goal are set, yet the entries expect all six keys, so unset fields
    // must still be sent. The lambdas capture this by copy because it is gone once the table is
    // returned.
    const StratejiFields strateji{.name = "S", .hedefler = {{"h", "o"}}};
    // Here too a single field is set and all seven keys are expected in the body.
    const AkisKalemFields kalem{.questionText = QString("Soru")};
    return {
        {"segments",
         [] { return CrmSegmentApi().getSegmentler(); },
         "GET",
         "crm/musteri-segment/liste",
         "",
         {}},
        {"add segment", [] { return CrmSegmentApi().segmentEkle("Ad", ""); }, "POST",
         "crm/musteri-segment/ekle", "", keys({"name", "description"})},
        {"change segment", [] { return CrmSegmentApi().segmentGuncelle("s/1", "Ad", "d"); },
         "PATCH", "crm/musteri-segment/guncelle/s%2F1", "", keys({"name", "description"})},
        {"delete segment",
         [] { return CrmSegmentApi().segmentSil("s1"); },
         "DELETE",
         "crm/musteri-segment/sil/s1",
         "",
         {}},
        {"strategies",
         [] { return CrmStratejiApi().getStratejiler(); },
         "GET",
         "crm/strateji/list",
         "",
         {}},
        {"add strategy", [strateji] { return CrmStratejiApi().stratejiEkle(strateji); }, "POST",
         "crm/strateji/ekle", "",
         keys({"name", "type", "aciklama", "hedefler", "startDate", "expiryDate"})},
        {"change strategy",
         [strateji] { return CrmStratejiApi().stratejiGuncelle("t1", strateji); }, "PATCH",
         "crm/strateji/guncelle/t1", "",
         keys({"name", "type", "aciklama", "hedefler", "startDate", "expiryDate"})},
        {"delete strategy",
         [] { return CrmStratejiApi().stratejiSil("t1"); },
         "DELETE",
         "crm/strateji/sil/t1",
         "",
         {}},
        {"flows", [] { return CrmAkisApi().getAkislar(); }, "GET", "crm/akis/liste", "", {}},
        {"add flow", [] { return CrmAkisApi().akisEkle("Akış", "satis"); }, "POST", "crm/akis/ekle",
         "", keys({"name", "type"})},
        {"flow detail",
         [] { return CrmAkisApi().getAkisDetay("f 1"); },
         "GET",
         "crm/akis/detay/f%201",
         "",
         {}},
        {"add item", [kalem] { return CrmAkisApi().akisKalemEkle("f1", kalem); }, "POST",
         "crm/akis/kalem-ekle/f1", "",
         keys({"parentId", "isQuestion", "questionText", "answerText", "answerType", "description",
               "orderNo"})},
    };
}

} // namespace

// Every test starts with recordCalls(), and the refusal test then sets the answer through routes()
// before it makes its call.
class TestSegmentClients : public ClientWireTest
{
    Q_OBJECT

private slots:
    void everyOperationOnTheWire()
    {
        QVERIFY(recordCalls());
        checkOnTheWire(operationTable());
        // Goes beyond the key names to the values: the name is trimmed from " S " to "S", and the
        // second goal, wholly empty, is still sent, which makes two.
        const RecordedCall goals =
            sent(CrmStratejiApi().stratejiEkle({.name = " S ", .hedefler = {{" a ", ""}, {}}}));
        QCOMPARE(goals.body["hedefler"].toArray().size(), 2);
        QCOMPARE(goals.body["name"], QJsonValue("S"));
        // A missing key would read as undefined, for which isNull() is false, so this holds only
        // if the key is present with a null value.
        QVERIFY(goals.body["startDate"].isNull());
    }

    void aRefusalThrowsTheServersMessage_data()
    {
        QTest::addColumn<bool>("withMessage");
        QTest::addColumn<QString>("thrown");
        QTest::newRow("server's message")
            << true << QStringLiteral("Bu adla bir segment zaten var.");
        // Without a message from the server the thrown text is the word null, not an empty string.
        QTest::newRow("no message") << false << QStringLiteral("null");
    }
    void aRefusalThrowsTheServersMessage()
    {
        QFETCH(bool, withMessage);
        QFETCH(QString, thrown);
        QVERIFY(recordCalls());
        // The thrown column serves as both the message the server answers with and the text
        // expected back.
        if (withMessage)
            routes().answerFailure(thrown, 409);
        else
            routes().answerBareFailure();
        // Has to exist before the call, since the lines are written while the call runs.
        LogCapture log;
        const auto outcome = awaitOutcome(CrmSegmentApi().segmentEkle("İnci", ""));
        QVERIFY(outcome.finished);
        // A refused call yields no value; its result is the thrown text alone.
        QVERIFY(!outcome.value);
        QCOMPARE(outcome.thrown.value_or(QString()), thrown);
        // Two lines: the failure, then the error.
        QVERIFY(log.contains(QStringLiteral("Segment ekleme hatası: ") + thrown));
        QVERIFY(log.contains(QStringLiteral("Segment ekleme API hatası: ") + thrown));
        // This word belongs to the success line, as the next test shows for a flow item, so it
        // must not appear after a refusal.
        QVERIFY(!log.contains(QStringLiteral("başarıyla")));
    }

    void successWritesItsLine()
    {
        QVERIFY(recordCalls());
        LogCapture log;
        // An item with no field set is accepted by the client. No answer is set on the routes, so
        // the default one has to count as success.
        const auto outcome = awaitOutcome(CrmAkisApi().akisKalemEkle("f1", {}));
        // The value is tested first because a call that threw has none to read success from.
        QVERIFY(outcome.value && outcome.value->success);
        QVERIFY(log.contains(QStringLiteral("Akış kalemi başarıyla eklendi")));
    }
};

QTEST_MAIN(TestSegmentClients)
#include "tst_segment_clients.moc"
