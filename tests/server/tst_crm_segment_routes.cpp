// Segments, strategies and flows over the stand-in: the seeded lists, every refusal (each
// writing nothing), goals stored as sent and null dates keeping the stored ones, and a flow's
// items: root questions, answers, one follow-up per answer, parents of the right kind and flow.

#include "standin/standin_server.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace testsupport;

namespace {

// The account whose records goalsStoredAsSentAndDatesKept() edits directly in the store.
const QString kDemo = StandinFixture::kDemoAccountNo;

// Builds a complete flow item with every key present and null for what does not apply: a root
// question has a null parent, a question a null answer text. The order is a QJsonValue so that a
// row can send 1.5, while isQuestion is a real bool, which is why a wrong type for it has to be
// written in afterwards.
QJsonObject item(QJsonValue parent, bool isQuestion, QJsonValue question, QJsonValue answer,
                 QJsonValue order = 1)
{
    return {{"parentId", parent},   {"isQuestion", isQuestion},   {"questionText", question},
            {"answerText", answer}, {"answerType", QJsonValue()}, {"description", QJsonValue()},
            {"orderNo", order}};
}

} // namespace

// Each test starts from the demo data that init() sets up and calls the routes as admin. The
// refusals run as data rows through the fixture, while the remaining tests follow one kind of
// record through its changes: a segment, a strategy, then a flow whose items are built on ids
// returned by earlier calls.
class TestCrmSegmentRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    HttpResult send(const QByteArray &verb, const QString &path, const QJsonObject &body = {})
    {
        return m_admin.sendNow(verb, path, body);
    }

private slots:
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }

    void seededLists()
    {
        const QJsonArray segments =
            send("GET", "crm/musteri-segment/liste").json["results"].toArray();
        // Compares the ids as a whole list, so the order of the segments is part of the check. The
        // first one is the segment that the refusal rows fail to delete.
        QCOMPARE(objectIds(segments),
                 (QStringList{"crmSegmentVip", "crmSegmentYeni", "crmSegmentKurumsal"}));
        QCOMPARE(segments.at(0).toObject().value("removable"), QJsonValue(false));
        const QJsonArray strategies = send("GET", "crm/strateji/list").json["results"].toArray();
        QCOMPARE(strategies.size(), 3);
        const QJsonArray flows = send("GET", "crm/akis/liste").json["results"].toArray();
        QVERIFY(objectIds(flows).contains("crmAkisAnket"));
        const HttpResult detail = send("GET", "crm/akis/detay/crmAkisMemnuniyet");
        QCOMPARE(detail.status, 200);
        QCOMPARE(detail.json["result"]["detay"]["type"], QJsonValue("memnuniyet"));
        // The flow's own fields sit under "detay" and its items under "kalemler", side by side in
        // one reply. A flow without items, as crmAkisDestek below, still answers with a usable
        // detail.
        QCOMPARE(detail.json["result"].toObject()["kalemler"].toArray().size(), 11);
        QCOMPARE(send("GET", "crm/akis/detay/crmAkisDestek")
                     .json["result"]
                     .toObject()["kalemler"]
                     .toArray(),
                 QJsonArray());
    }

    void refusalsWriteNothing_data()
    {
        const RouteCaller admin = RouteCaller::admin(QString()); // rows named by their requests
        // A valid body, so that the 404 for an unknown strategy is about the id and not about a
        // field.
        const QJsonObject strategy{{"name", "S"},
                                   {"type", ""},
                                   {"aciklama", ""},
                                   {"hedefler", QJsonArray()},
                                   {"startDate", QJsonValue()},
                                   {"expiryDate", QJsonValue()}};
        const QString add = "crm/akis/kalem-ekle/crmAkisMemnuniyet";
        // Starts as a valid root question and then replaces the flag with the text "true", so the
        // type of isQuestion is the one thing wrong with it.
        QJsonObject textFlag = item(QJsonValue(), true, "S", QJsonValue());
        textFlag["isQuestion"] = "true";
        // Names clash after trimming and folding: " vıp üyeler " is refused as already used in
        // spite of its dotless ı. The item rows spell out the tree: an answer needs a question as
        // parent, a question stands at the root or under an answer, and the parent must belong to
        // the same flow. akisSoruSatis is refused here for its flow. These give 400, whereas
        // akisCevapHayir already has its follow-up, so another one is a clash with stored data and
        // gives 409.
        addRouteRightsRows({
            {admin,
             {"blank segment name", "POST", "crm/musteri-segment/ekle",
              QJsonObject{{"name", "   "}, {"description", ""}}},
             400},
            {admin,
             {"segment name used, other case and letters", "POST", "crm/musteri-segment/ekle",
              QJsonObject{{"name", " vıp üyeler "}, {"description", ""}}},
             409},
            {admin,
             {"rename onto another segment's name", "PATCH",
              "crm/musteri-segment/guncelle/crmSegmentYeni",
              QJsonObject{{"name", "KURUMSAL"}, {"description", ""}}},
             409},
            {admin,
             {"unknown segment", "PATCH", "crm/musteri-segment/guncelle/yok",
              QJsonObject{{"name", "X"}, {"description", ""}}},
             404},
            {admin,
             {"segment not removable", "DELETE", "crm/musteri-segment/sil/crmSegmentVip"},
             409},
            {admin,
             {"blank strategy name", "POST", "crm/strateji/ekle",
              QJsonObject{{"name", ""}, {"hedefler", QJsonArray()}}},
             400},
            {admin,
             {"goals not a list", "POST", "crm/strateji/ekle",
              QJsonObject{{"name", "S"}, {"hedefler", "hedef"}}},
             400},
            {admin,
             {"a goal of the wrong kind", "POST", "crm/strateji/ekle",
              QJsonObject{{"name", "S"}, {"hedefler", QJsonArray{QJsonObject{{"hedef", 3}}}}}},
             400},
            {admin, {"unknown strategy", "PATCH", "crm/strateji/guncelle/yok", strategy}, 404},
            {admin, {"strategy marked remove", "DELETE", "crm/strateji/sil/crmStratejiSabit"}, 409},
            {admin,
             {"blank flow name", "POST", "crm/akis/ekle",
              QJsonObject{{"name", " "}, {"type", "satis"}}},
             400},
            {admin,
             {"flow type outside the four", "POST", "crm/akis/ekle",
              QJsonObject{{"name", "A"}, {"type", "anket"}}},
             400},
            {admin,
             {"blank question", "POST", add, item(QJsonValue(), true, "  ", QJsonValue())},
             400},
            {admin,
             {"blank answer", "POST", add, item("akisSoruTesis", false, QJsonValue(), " ")},
             400},
            {admin, {"isQuestion not a boolean", "POST", add, textFlag}, 400},
            {admin,
             {"orderNo not an integer", "POST", add,
              item(QJsonValue(), true, "S", QJsonValue(), 1.5)},
             400},
            {admin,
             {"an answer without a question", "POST", add,
              item(QJsonValue(), false, QJsonValue(), "C")},
             400},
            {admin,
             {"an answer under an answer", "POST", add,
              item("akisCevapEvet", false, QJsonValue(), "C")},
             400},
            {admin,
             {"a question under a question", "POST", add,
              item("akisSoruTesis", true, "S", QJsonValue())},
             400},
            {admin,
             {"a parent of another flow", "POST", add,
              item("akisSoruSatis", false, QJsonValue(), "C")},
             400},
            {admin,
             {"a second follow-up under one answer", "POST", add,
              item("akisCevapHayir", true, "S", QJsonValue())},
             409},
            {admin,
             {"items of an unknown flow", "POST", "crm/akis/kalem-ekle/yok",
              item(QJsonValue(), true, "S", QJsonValue())},
             404},
            {admin, {"detail of an unknown flow", "GET", "crm/akis/detay/yok"}, 404},
        });
    }
    void refusalsWriteNothing()
    {
        HttpResult reply;
        // The helper checks the row's status and passes the reply out for the check of the error
        // body.
        m_standin->checkRouteRight(&reply);
        QCOMPARE(reply.json["success"], QJsonValue(false));
    }

    void segmentNamesFoldedAndDescriptionsCleared()
    {
        QCOMPARE(send("POST", "crm/musteri-segment/ekle", {{"name", "İnci"}, {"description", "x"}})
                     .status,
                 200);
        // "İnci" and "inci" fold to the same name, so the second create is refused although the
        // spelling differs.
        QCOMPARE(send("POST", "crm/musteri-segment/ekle", {{"name", "inci"}, {"description", ""}})
                     .status,
                 409);
        const HttpResult renamed = send("PATCH", "crm/musteri-segment/guncelle/crmSegmentYeni",
                                        {{"name", "Yeni Üyeler"}, {"description", ""}});
        QCOMPARE(renamed.status, 200); // its own name is no clash
        // An empty description is stored as empty. That differs from the null dates of a strategy,
        // which leave the stored value in place.
        QCOMPARE(renamed.json["result"]["description"], QJsonValue(""));
        // Shows that the 409 on crmSegmentVip belongs to that segment and not to the route: this
        // one can be deleted.
        QCOMPARE(send("DELETE", "crm/musteri-segment/sil/crmSegmentKurumsal").status, 200);
    }

    void goalsStoredAsSentAndDatesKept()
    {
        // Written straight to the store so that there is a known date for the null in the PATCH to
        // leave alone.
        m_standin->store().update(kDemo, "CrmStrateji", "crmStratejiKazanim",
                                  {{"startDate", "2026-01-01"}});
        // The spaces in " Oran " and the goal with two empty texts are deliberate: goals come back
        // untouched, neither trimmed nor dropped, unlike the question text of a flow item.
        const QJsonArray goals{QJsonObject{{"hedef", " Oran "}, {"olcum", ""}},
                               QJsonObject{{"hedef", ""}, {"olcum", ""}}};
        const HttpResult changed = send("PATCH", "crm/strateji/guncelle/crmStratejiKazanim",
                                        {{"name", "Kazanım"},
                                         {"type", ""},
                                         {"aciklama", ""},
                                         {"hedefler", goals},
                                         {"startDate", QJsonValue()},
                                         {"expiryDate", QJsonValue()}});
        QCOMPARE(changed.status, 200);
        QCOMPARE(changed.json["result"]["hedefler"].toArray(), goals);
        QCOMPARE(changed.json["result"]["startDate"], QJsonValue("2026-01-01"));
        // A strategy without the remove mark can be deleted, in contrast to crmStratejiSabit in
        // the rows above.
        QCOMPARE(send("DELETE", "crm/strateji/sil/crmStratejiKazanim").status, 200);
    }

    // Works on a flow of its own, so the item count at the end covers just what this test added.
    // The calls must run in this order, because each child is sent with the id returned for its
    // parent.
    void flowItemsBuildATree()
    {
        const HttpResult flow =
            send("POST", "crm/akis/ekle", {{"name", "Yeni"}, {"type", "destek"}});
        QCOMPARE(flow.status, 200);
        const QString id = flow.json["result"]["objectId"].toString();
        const QString add = "crm/akis/kalem-ekle/" + id;
        const HttpResult root =
            send("POST", add, item(QJsonValue(), true, " Neden? ", QJsonValue()));
        QCOMPARE(root.status, 200);
        const QString rootId = root.json["result"]["objectId"].toString();
        // A null parent is left out of the stored root instead of being returned as null, so
        // readers have to test for the key.
        QVERIFY(!root.json["result"].toObject().contains("parentId"));
        const HttpResult yes = send("POST", add, item(rootId, false, QJsonValue(), "Evet"));
        QCOMPARE(yes.status, 200);
        const QString yesId = yes.json["result"]["objectId"].toString();
        // The first follow-up under the answer is accepted; the same request with another text is
        // then refused, so the limit is one per answer and not one per flow.
        QCOMPARE(send("POST", add, item(yesId, true, "Sonra?", QJsonValue())).status, 200);
        QCOMPARE(send("POST", add, item(yesId, true, "Bir daha?", QJsonValue())).status, 409);

        const QJsonArray items =
            send("GET", "crm/akis/detay/" + id).json["result"].toObject()["kalemler"].toArray();
        // Three are left of the four sent: "Neden?", "Evet" and "Sonra?". The refused "Bir daha?"
        // must not appear.
        QCOMPARE(items.size(), 3);
        for (const QJsonValue &stored : items)
            QCOMPARE(stored["akisId"], QJsonValue(id));
        // The question was sent as " Neden? " and is stored trimmed. All items carry order 1 from
        // the default in item(), and the root is still listed first.
        QCOMPARE(items.at(0).toObject().value("questionText"), QJsonValue("Neden?"));
    }
};

// These tests need an event loop but no GUI, so a QCoreApplication is enough. The moc output
// follows because the class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCrmSegmentRoutes)
#include "tst_crm_segment_routes.moc"
