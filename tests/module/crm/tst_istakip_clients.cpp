// The board clients on the wire: every operation's verb, path, query and body keys in order,
// ids percent-encoded one segment each; the move routes with index and list in the path and an
// empty object as body, the checklist item of a delete in the query, a progress entry's
// "parentId" null and a new card's "content" the empty text.

#include "module/crm/api/istakip/pano_api.h"
#include "support/client_wire_test.h"

#include <QTest>

using namespace crm;
using namespace testsupport;

namespace {

// One row per operation: a label, the call, then the expected verb, path, query and body keys. The
// calls are lambdas, so building the table sends nothing; a client is made when its row is run.
QList<WireOperation> istakipOperations()
{
    // Some ids hold a slash or a space on purpose: "p/1" must arrive as p%2F1, or it would split
    // into two path segments, and "k 1" as k%201 in the query. Argument order is not path order:
    // katilimciEkle takes the role before the user, and the role goes into the body while the user
    // ends the path. cardTasindi takes the index before the list, as its path does. The two
    // "olustur/l1" card rows differ in the optional member, which adds "userId" as a third key.
    return {
        {"boards", [] { return PanoApi().getPanolar(); }, "GET", "crm/istakip/pano/liste", "", {}},
        {"board",
         [] { return PanoApi().getPano("p/1"); },
         "GET",
         "crm/istakip/pano/show/p%2F1",
         "",
         {}},
        {"new board", [] { return PanoApi().yeniPano("Satış"); }, "POST",
         "crm/istakip/pano/olustur", "", keys({"panoAdi"})},
        {"rename", [] { return PanoApi().panoAdDegistir("p1", "Yeni"); }, "POST",
         "crm/istakip/pano/ad-degistir/p1", "", keys({"name"})},
        {"background", [] { return PanoApi().panoArkaplanDegistir("p1", "s1"); }, "POST",
         "crm/istakip/pano/arkaplan-degistir/p1", "", keys({"storageId"})},
        {"add participant", [] { return PanoApi().katilimciEkle("p1", "staff", "u 2"); }, "POST",
         "crm/istakip/pano/katilimci-ekle/p1/u%202", "", keys({"role"})},
        {"remove participant",
         [] { return PanoApi().katilimciSil("p1", "u2"); },
         "DELETE",
         "crm/istakip/pano/katilimci-sil/p1/u2",
         "",
         {}},
        {"new list", [] { return PanoListeApi().yeniListe("p1", "Yapılacak"); }, "POST",
         "crm/istakip/pano-liste/olustur/p1", "", keys({"listeAdi"})},
        {"list order",
         [] { return PanoListeApi().listeSiralandi("l1", "2"); },
         "PATCH",
         "crm/istakip/pano-liste/liste-sira-degistir/l1/2",
         "",
         {}},
        {"new card", [] { return PanoListeCardApi().yeniCard("l1", "Ara"); }, "POST",
         "crm/istakip/pano-card/olustur/l1", "", keys({"title", "content"})},
        {"member card",
         [] { return PanoListeCardApi().yeniCard("l1", "Ara", "Not", QStringLiteral("m1")); },
         "POST", "crm/istakip/pano-card/olustur/l1", "", keys({"title", "content", "userId"})},
        {"card order",
         [] { return PanoListeCardApi().cardSiralandi("c1", "0"); },
         "PATCH",
         "crm/istakip/pano-card/card-sira-degistir/c1/0",
         "",
         {}},
        {"card move",
         [] { return PanoListeCardApi().cardTasindi("c1", "3", "l/2"); },
         "PATCH",
         "crm/istakip/pano-card/card-liste-degistir/c1/3/l%2F2",
         "",
         {}},
        {"archive",
         [] { return PanoListeCardApi().arsivle("c1"); },
         "DELETE",
         "crm/istakip/pano-card/arsivle/c1",
         "",
         {}},
        {"restore", [] { return PanoListeCardApi().arsivdenGeriAl("c1", "l1"); }, "POST",
         "crm/istakip/pano-card/arsivden-geri-al/c1", "", keys({"listeId"})},
        {"progress entry", [] { return PanoListeCardApi().yorumEkle("c1", "Arandı"); }, "POST",
         "crm/istakip/pano-card/yorum-ekle/c1", "", keys({"comment", "parentId"})},
        {"add item", [] { return PanoListeCardApi().kontrolEkle("c1", "Adım"); }, "POST",
         "crm/istakip/pano-card/kontrol-ekle/c1", "", keys({"title"})},
        {"delete item",
         [] { return PanoListeCardApi().kontrolSil("c1", "k 1"); },
         "DELETE",
         "crm/istakip/pano-card/kontrol-sil/c1",
         "kontrolId=k%201",
         {}},
        {"rename item", [] { return PanoListeCardApi().kontrolGuncelle("c1", "k1", "A"); }, "PATCH",
         "crm/istakip/pano-card/kontrol-guncelle/c1", "", keys({"kontrolId", "title"})},
        {"tick item", [] { return PanoListeCardApi().kontrolDurumDegistir("c1", "k1", true); },
         "PATCH", "crm/istakip/pano-card/kontrol-durum-guncelle/c1", "",
         keys({"kontrolId", "status"})},
        {"description", [] { return PanoListeCardApi().cardContentGuncelle("c1", ""); }, "PATCH",
         "crm/istakip/pano-card/content-guncelle/c1", "", keys({"content"})},
        {"cover", [] { return PanoListeCardApi().kapakResmiGuncelle("c1", "s1"); }, "PATCH",
         "crm/istakip/pano-card/kapak-resmi-guncelle/c1", "", keys({"storageId"})},
        {"title", [] { return PanoListeCardApi().cardTitleGuncelle("c1", "T"); }, "PATCH",
         "crm/istakip/pano-card/title-guncelle/c1", "", keys({"title"})},
        {"completion", [] { return PanoListeCardApi().cardTamamlanmaDurumGuncelle("c1", false); },
         "PATCH", "crm/istakip/pano-card/tamamlanma-durum-guncelle/c1", "", keys({"status"})},
        {"detail",
         [] { return PanoListeCardApi().cardDetay("c1"); },
         "GET",
         "crm/istakip/pano-card/detay/c1",
         "",
         {}},
    };
}

} // namespace

// Three views of the same clients: the shape of the requests from the table, the values of a few
// bodies, and what a caller gets when the server says no. No board or notifier is involved.
class TestIstakipClients : public ClientWireTest
{
    Q_OBJECT

private slots:
    void everyOperationOnTheWire()
    {
        // Comes before the first request in each test here, and the test stops if recording cannot
        // be set up, since nothing after it would mean anything.
        QVERIFY(recordCalls());
        checkOnTheWire(istakipOperations());
    }

    // The table names body keys but not their values, so a wrong default or a wrong type would
    // pass there. These are the cases where the value itself matters.
    void bodiesCarryTheirValues()
    {
        QVERIFY(recordCalls());
        // Called without a parent, the entry must carry JSON null. The table already asks for the
        // key, so the two checks together fix both its presence and its value.
        QCOMPARE(sent(PanoListeCardApi().yorumEkle("c1", "x")).body["parentId"], QJsonValue());
        // The content is not passed here. It must go out as an empty string, which is a different
        // JSON value from null.
        QCOMPARE(sent(PanoListeCardApi().yeniCard("l1", "t")).body["content"], QJsonValue(""));
        // Compared as raw bytes, because an empty object and no body at all would look alike as a
        // list of keys: the table has {} for both.
        QCOMPARE(sent(PanoListeCardApi().cardSiralandi("c1", "1")).rawBody, QByteArray("{}"));
        // Unticking must send a real false. A client that left out false values would look right
        // when ticking and fail only here.
        QCOMPARE(sent(PanoListeCardApi().kontrolDurumDegistir("c1", "k", false)).body["status"],
                 QJsonValue(false));
    }

    void aRefusalIsHandedBack()
    {
        QVERIFY(recordCalls());
        // Sets the answer before the call is made: a failure with a message and status 403.
        routes().answerFailure(QStringLiteral("Bu panoda yetkiniz yok."), 403);
        const auto outcome = awaitOutcome(PanoApi().panoAdDegistir("p1", "A"));
        QVERIFY(outcome.finished);
        // A refusal is an ordinary result, not an exception: the task finishes, nothing is thrown,
        // and the caller reads success and message. Code that awaits these clients therefore has
        // to look at success.
        QVERIFY(!outcome.thrown);
        // The value is tested before it is read, so a call that ended without a result fails here
        // instead of reading an empty one.
        QVERIFY(outcome.value && !outcome.value->success);
        // value_or turns a missing message into an empty text, so the comparison fails with a
        // readable difference.
        QCOMPARE(outcome.value->message.value_or(QString()), QString("Bu panoda yetkiniz yok."));
    }
};

QTEST_MAIN(TestIstakipClients)
#include "tst_istakip_clients.moc"
