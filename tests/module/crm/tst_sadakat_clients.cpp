// The VIP, loyalty, blacklist and tag clients on the wire: each operation's verb, path, query
// and body keys in order, ids percent-encoded into paths, a filter not given sent without a
// value; the tag client throws the server's message after its two lines, the others hand the
// failed result back.

#include "module/crm/api/sadakat/sadakat_apis.h"
#include "support/client_wire_test.h"
#include "support/log_capture.h"

#include <QJsonArray>
#include <QTest>

using namespace crm;
using namespace testsupport;

namespace {

// Lists client calls beside the request each must produce, then checks separately what such a list
// cannot show: the values inside a body, the query built from threshold choices, and what a caller
// receives after a refusal. Each entry wraps its call in a lambda, so building the list sends
// nothing and recording can be switched on first. The outcome tests set a failing answer before
// they call, then look at whether a value or a thrown message came back.
QList<WireOperation> operationTable()
{
    // Query keys are expected in alphabetical order, body keys in the order written here. An id
    // must stay one path segment, so "m/1" becomes "m%2F1" and "m 1" becomes "m%201". Query values
    // are encoded too: the bracketed branch list turns into %5B%22s1%22%2C%22s2%22%5D, and "Yüzme"
    // into its UTF-8 bytes.
    return {
        {"VIP list, no filters",
         [] { return VipMusterilerProvider().loadData(50, 0); },
         "GET",
         "crm/vip/liste",
         "branch=&limit=50&satisTemsilciId=&skip=0",
         {}},
        {"VIP list, filtered",
         [] { return VipMusterilerProvider().loadData(20, 40, "[\"s1\",\"s2\"]", "t1"); },
         "GET",
         "crm/vip/liste",
         "branch=%5B%22s1%22%2C%22s2%22%5D&limit=20&satisTemsilciId=t1&skip=40",
         {}},
        {"make VIP", [] { return VipMusterilerProvider().makeVip("Not", "m/1", 0); }, "POST",
         "crm/vip/tanimla/m%2F1", "", keys({"message", "vipLevel"})},
        {"change VIP", [] { return VipMusterilerProvider().updateVip("", "m1", 5); }, "PATCH",
         "crm/vip/guncelle/m1", "", keys({"message", "vipLevel"})},
        {"remove VIP",
         [] { return VipMusterilerProvider().unmakeVip("m1"); },
         "DELETE",
         "crm/vip/iptal/m1",
         "",
         {}},
        {"loyal, first query",
         [] { return CrmSadakatApi().sadikMusteriler({.limit = 50}); },
         "GET",
         "crm/sadakat/sadik-musteriler",
         "branch=&haftalik=&limit=50&skip=0&whereType=AND&yenileme=",
         {}},
        {"risky, first query",
         [] { return CrmSadakatApi().riskliMusteriler({.limit = 50}); },
         "GET",
         "crm/sadakat/riskli-musteriler",
         "abonelikKosul=hepsi&branch=&haftalik=&limit=50&skip=0&whereType=AND",
         {}},
        {"blacklist report",
         [] { return KaraListeApi().getAll("s1", 30, 60); },
         "GET",
         "crm/black-list/liste",
         "branch=s1&limit=30&skip=60",
         {}},
        {"member's entries",
         [] { return KaraListeApi().getProfile("m 1"); },
         "GET",
         "crm/black-list/profile/m%201",
         "",
         {}},
        {"blacklist add", [] { return KaraListeApi().listeyeEkle("Sebep", "m1"); }, "POST",
         "crm/black-list/add", "", keys({"userId", "reason"})},
        {"blacklist remove names the entry",
         [] { return KaraListeApi().listedenSil("k1"); },
         "DELETE",
         "crm/black-list/remove/k1",
         "",
         {}},
        {"member's tags",
         [] { return CrmMusteriEtiketApi().getCustomerEtiketler("m1"); },
         "GET",
         "crm/musteri-etiketler/liste/m1",
         "",
         {}},
        {"save tags",
         [] { return CrmMusteriEtiketApi().updateCustomerEtiketler(QJsonArray(), "m1"); }, "PUT",
         "crm/musteri-etiketler/guncelle/m1", "", keys({"etiketler"})},
        {"tag pool",
         [] { return CrmMusteriEtiketApi().getEtiketHavuzu(); },
         "GET",
         "crm/musteri-etiketler/etiket-havuzu",
         "",
         {}},
        {"tag customers, first page of 30",
         [] { return CrmMusteriEtiketApi().getEtiketMusteriler(std::nullopt, "Yüzme", 30, 0); },
         "GET",
         "crm/musteri-etiketler/etiketlerden-musteriler",
         "branch=&etiket=Y%C3%BCzme&limit=30&skip=0",
         {}},
    };
}

} // namespace

// Makes the nested query struct usable as a test data column through QVariant. The macro has to
// stand outside any namespace and after the struct's full definition.
Q_DECLARE_METATYPE(crm::CrmSadakatApi::LoyalQuery)

class TestSadakatClients : public ClientWireTest
{
    Q_OBJECT

private slots:
    void everyOperationOnTheWire()
    {
        // Recording has to be on before the first call, or there would be nothing to compare.
        QVERIFY(recordCalls());
        checkOnTheWire(operationTable());
        // The table names body keys only, so the values are checked here. Level 0 must go out as
        // the number 0 and not be dropped as if it were unset.
        const RecordedCall level = sent(VipMusterilerProvider().makeVip("", "m1", 0));
        QCOMPARE(level.body["vipLevel"], QJsonValue(0));
        const RecordedCall empty =
            sent(CrmMusteriEtiketApi().updateCustomerEtiketler(QJsonArray(), "m1"));
        // Saving no tags sends an empty array under the key, so the request still says what the
        // list should become.
        QCOMPARE(empty.body["etiketler"], QJsonValue(QJsonArray()));
    }

    void thresholdChoicesAsSent_data()
    {
        QTest::addColumn<CrmSadakatApi::LoyalQuery>("query");
        QTest::addColumn<QString>("sent");
        // Giving an empty text and leaving the field out look the same on the wire: here both
        // thresholds are given empty, and in the "weekly 5" row the unset yenileme also goes out
        // as "yenileme=". The limit of 0 is simply the query's default.
        QTest::newRow("fark_etmez sends an empty text")
            << CrmSadakatApi::LoyalQuery{.haftalik = QString(), .yenileme = QString()}
            << "branch=&haftalik=&limit=0&skip=0&whereType=AND&yenileme=";
        QTest::newRow("weekly 5") << CrmSadakatApi::LoyalQuery{.haftalik = "5"}
                                  << "branch=&haftalik=5&limit=0&skip=0&whereType=AND&yenileme=";
        QTest::newRow("yada sends OR") << CrmSadakatApi::LoyalQuery{.whereType = "OR"}
                                       << "branch=&haftalik=&limit=0&skip=0&whereType=OR&yenileme=";
    }
    void thresholdChoicesAsSent()
    {
        QFETCH(CrmSadakatApi::LoyalQuery, query);
        QFETCH(QString, sent);
        QVERIFY(recordCalls());
        // The fetched column is a local variable named sent, which hides the inherited method of
        // that name; this-> reaches the method.
        QCOMPARE(this->sent(CrmSadakatApi().sadikMusteriler(query)).query, sent);
    }

    void passThroughClientsHandTheRefusalBack()
    {
        QVERIFY(recordCalls());
        // Set once for both calls below: the blacklist client has to meet the same refusal as the
        // VIP client.
        routes().answerFailure(QStringLiteral("Bu müşteri zaten VIP."), 409);
        const auto vip = awaitOutcome(VipMusterilerProvider().makeVip("N", "m1", 1));
        // A value that is present but unsuccessful shows that the refusal came back as a result
        // and was not thrown. The value is tested before it is dereferenced.
        QVERIFY(vip.finished && vip.value && !vip.value->success);
        QCOMPARE(vip.value->message.value_or(QString()), QStringLiteral("Bu müşteri zaten VIP."));
        const auto entry = awaitOutcome(KaraListeApi().listeyeEkle("N", "m1"));
        QVERIFY(entry.value && !entry.value->success);
    }

    void tagClientThrowsTheServersMessage()
    {
        QVERIFY(recordCalls());
        routes().answerFailure(QStringLiteral("Etiket boş veya çok uzun."));
        // The capture must exist before the call, because both error lines are written while the
        // call runs.
        LogCapture log;
        const auto outcome =
            awaitOutcome(CrmMusteriEtiketApi().updateCustomerEtiketler(QJsonArray(), "m1"));
        // Finished without a value means the call ended by throwing; the text thrown is the
        // server's message alone, without the prefixes used in the log.
        QVERIFY(outcome.finished && !outcome.value);
        QCOMPARE(outcome.thrown.value_or(QString()), QStringLiteral("Etiket boş veya çok uzun."));
        // The two lines carry the same message and differ only in their prefix, the second one
        // having "API" in it, so each is looked for in full.
        QVERIFY(log.contains(
            QStringLiteral("Müşteri etiketleri güncelleme hatası: Etiket boş veya çok uzun.")));
        QVERIFY(log.contains(
            QStringLiteral("Müşteri etiketleri güncelleme API hatası: Etiket boş veya çok uzun.")));
        // A failed save must not also log the success line.
        QVERIFY(!log.contains(QStringLiteral("başarıyla")));
    }
};

QTEST_MAIN(TestSadakatClients)
#include "tst_sadakat_clients.moc"
