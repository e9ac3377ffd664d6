// The club's print designs over the stand-in: who may list and save them, the checks of a
// save (each refusal writing nothing), a design kept exactly as sent (a 4 MB picture in it
// included, while a long text elsewhere is still refused), a create answering the record a
// later save updates, and the club's custom member fields as placeholders.

#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace testsupport;

namespace {

// The right under test: callersAndRoutes() expects 403 on all four routes from staff without it
// and 200 from staff holding it.
const QString kRight = QStringLiteral("brinvale-ciktiTasarimDuzenle");

// A small design that a save accepts; tests change a member of the result to make their own case.
// `name` is the name inside the design, separate from the "tasarimAdi" that save() puts beside it.
QJsonObject design(const QString &name = QStringLiteral("Bilet"))
{
    return {{"schemaVersion", 1},    {"id", "d1"},
            {"name", name},          {"pageWidthMm", 72.0},
            {"pageHeightMm", 100.0}, {"layers", QJsonArray{}}};
}

// Both parameters are QJsonValue so that the refusal rows can put a text or an array where the
// design belongs.
QJsonObject save(const QJsonValue &name, const QJsonValue &tasarim)
{
    return {{"tasarimAdi", name}, {"tasarim", tasarim}};
}

//! A design with one picture whose source is `length` characters of base64 data.
QJsonObject designWithPicture(qsizetype length)
{
    // The long text has to sit in a layer's data.imageSource, because the larger bound covers that
    // member only. `length` counts the characters after the 22-character prefix, so the whole text
    // is a little longer than asked for.
    QJsonObject picture{
        {"id", "p1"},
        {"type", "image"},
        {"xMm", 0},
        {"yMm", 0},
        {"widthMm", 20},
        {"heightMm", 20},
        {"data", QJsonObject{{"imageSource", QString(QStringLiteral("data:image/png;base64,") +
                                                     QString(length, QLatin1Char('A')))}}}};
    QJsonObject withPicture = design();
    withPicture.insert("layers", QJsonArray{picture});
    return withPicture;
}

// Keeps the order of the reply, which listPaged() relies on. A reply without result.items gives an
// empty list, not a failure.
QStringList idsOf(const HttpResult &list)
{
    QStringList ids;
    for (const QJsonValue &item : list.json.value("result").toObject().value("items").toArray())
        ids << item.toObject().value("objectId").toString();
    return ids;
}

} // namespace

class TestCiktiTasarimRoutes : public QObject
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
    void cleanup() { m_standin.reset(); }

    void callersAndRoutes_data()
    {
        const QJsonObject body = save("Bilet", design());
        // The statuses form a table: one inner list for each caller in the order given, and in it
        // one number for each route. The first list is the staff user without the right, refused
        // on reads and writes alike.
        addRouteRightsRows(
            {RouteCaller::holding("staff without the right", {}),
             RouteCaller::holdingKey("staff with the right", kRight), RouteCaller::admin()},
            {
                {"list", "GET", "sistem/cikti-tasarimlari?limit=10&skip=0"},
                {"create", "POST", "sistem/cikti-tasarim-kaydet", body},
                {"update", "PATCH", "sistem/cikti-tasarim-guncelle/tasarimGirisBileti", body},
                {"custom fields", "GET", "sistem/cikti-custom-fields"},
            },
            {{403, 403, 403, 403}, {200, 200, 200, 200}, {200, 200, 200, 200}});
    }
    void callersAndRoutes() { m_standin->checkRouteRight(); }

    void refusalsWriteNothing_data()
    {
        const RouteCaller admin = RouteCaller::admin(QString()); // rows named by their requests
        const QString create = "sistem/cikti-tasarim-kaydet";
        // 70 * 1024 is 71,680 characters, put in the design's own name while "tasarimAdi" stays
        // short, so the refusal can only come from the text inside the design.
        QJsonObject longText = design(QString(70 * 1024, QLatin1Char('x')));
        // Content that cannot be accepted answers 400, an id that is not one of this club's
        // designs 404, and a body that is too large 413.
        addRouteRightsRows({
            {admin, {"blank name", "POST", create, save("   ", design())}, 400},
            {admin, {"no name", "POST", create, QJsonObject{{"tasarim", design()}}}, 400},
            {admin,
             {"design as text", "POST", create,
              save("Bilet", QString::fromUtf8(QJsonDocument(design()).toJson()))},
             400},
            {admin, {"design as array", "POST", create, save("Bilet", QJsonArray{design()})}, 400},
            {admin, {"no design", "POST", create, QJsonObject{{"tasarimAdi", "Bilet"}}}, 400},
            {admin,
             {"unknown id", "PATCH", "sistem/cikti-tasarim-guncelle/yokBoyle",
              save("Bilet", design())},
             404},
            {admin,
             {"another club's id", "PATCH", "sistem/cikti-tasarim-guncelle/tasarimBaskaKulup",
              save("Bilet", design())},
             404},
            {admin,
             {"blank name on an update", "PATCH",
              "sistem/cikti-tasarim-guncelle/tasarimGirisBileti", save("", design())},
             400},
            // The larger bound holds for image sources only: a long name inside the design is
            // still held to a document text's length.
            {admin,
             {"70 KiB text outside an image source", "POST", create, save("Bilet", longText)},
             400},
            {admin,
             {"an image source with a NUL", "POST", create,
              save("Bilet",
                   [] {
                       // The value classes of Qt's JSON hand out copies, so the changed layer has
                       // to be put back into the array and the array back into the design; without
                       // both steps the NUL would never be sent. The explicit length 3 keeps
                       // fromLatin1() from stopping at the NUL after "a".
                       QJsonObject withNul = designWithPicture(10);
                       QJsonArray layers = withNul.value("layers").toArray();
                       QJsonObject layer = layers.at(0).toObject();
                       layer.insert("data",
                                    QJsonObject{{"imageSource", QString::fromLatin1("a\0b", 3)}});
                       layers.replace(0, layer);
                       withNul.insert("layers", layers);
                       return withNul;
                   }())},
             400},
            {admin,
             {"above 8 MB", "POST", create, save("Bilet", designWithPicture(9 * 1024 * 1024))},
             413},
            // Another route keeps the plain bound for the same member.
            {admin,
             {"an image source on a route without the bound", "POST", "kayipesya/ilan-ekle",
              QJsonObject{{"type", "kayip"},
                          {"description", "Çanta"},
                          {"imageSource", QString(70 * 1024, QLatin1Char('A'))}}},
             400},
        });
    }
    void refusalsWriteNothing()
    {
        m_standin->store().create(QStringLiteral("999999"), QStringLiteral("CiktiTasarim"),
                                  {{"name", "Başka"}}, QStringLiteral("tasarimBaskaKulup"));
        m_standin->checkRouteRight();
    }

    // A create answers the new record; updating that record changes it and adds none; both are
    // read back exactly as sent, with the name trimmed.
    void createThenUpdateOneRecord()
    {
        // Only "tasarimAdi" carries the surrounding spaces; the answer must give it back as
        // "Bilet".
        const HttpResult created =
            send("POST", "sistem/cikti-tasarim-kaydet", save("  Bilet  ", design()));
        QVERIFY2(created.status == 200, created.body.constData());
        const QString id = created.json.value("result").toObject().value("objectId").toString();
        QVERIFY(!id.isEmpty());
        QCOMPARE(created.json.value("result").toObject().value("name").toString(), "Bilet");

        // The second save differs from the first in the name and in a fractional height, so a
        // design left as it was, or a number cut to 60, fails the comparison below.
        QJsonObject changed = design("Bilet 2");
        changed.insert("pageHeightMm", 60.5);
        const HttpResult updated =
            send("PATCH", "sistem/cikti-tasarim-guncelle/" + id, save("Bilet 2", changed));
        QVERIFY2(updated.status == 200, updated.body.constData());

        const HttpResult list = send("GET", "sistem/cikti-tasarimlari?limit=100&skip=0");
        QVERIFY2(list.status == 200, list.body.constData());
        // Exactly one row with this id: an update that stored a second copy under the same id
        // would give 2.
        QCOMPARE(idsOf(list).count(id), 1);
        const QJsonObject result = list.json.value("result").toObject();
        QCOMPARE(result.value("totalCount").toInt(), int(idsOf(list).size()));
        for (const QJsonValue &item : result.value("items").toArray()) {
            const QJsonObject row = item.toObject();
            if (row.value("objectId").toString() != id)
                continue;
            QCOMPARE(row.value("name").toString(), "Bilet 2");
            // Compares the whole object, so a member that is dropped, added or changed fails,
            // whatever order the members were sent in.
            QCOMPARE(row.value("templateData").toObject(), changed);
        }
    }

    // A picture of about 4 MB (as a base64 data address, about 5.6 million characters) is kept
    // whole.
    void aLargePictureIsKeptWhole()
    {
        // Base64 writes 3 bytes as 4 characters: 4,194,304 bytes * 4 / 3 gives 5,592,405
        // characters. That is far above the bound of a plain text and below the 8 MB at which a
        // save answers 413.
        const QJsonObject withPicture = designWithPicture(4 * 1024 * 1024 * 4 / 3);
        const HttpResult created =
            send("POST", "sistem/cikti-tasarim-kaydet", save("Kart", withPicture));
        // Only the first 300 bytes go into the failure message, as an answer may be as large as
        // the picture.
        QVERIFY2(created.status == 200, created.body.left(300).constData());
        const QString id = created.json.value("result").toObject().value("objectId").toString();
        const HttpResult list = send("GET", "sistem/cikti-tasarimlari?limit=100&skip=0");
        // Without this flag the loop would pass silently if the new design were not in the list at
        // all.
        bool found = false;
        for (const QJsonValue &item :
             list.json.value("result").toObject().value("items").toArray()) {
            if (item.toObject().value("objectId").toString() == id) {
                QCOMPARE(item.toObject().value("templateData").toObject(), withPicture);
                found = true;
            }
        }
        QVERIFY(found);
    }

    // The seeded designs in the order they were stored, paged, the one without a document
    // without "templateData".
    void listPaged()
    {
        const HttpResult all = send("GET", "sistem/cikti-tasarimlari?limit=100&skip=0");
        QVERIFY2(all.status == 200, all.body.constData());
        // The full list serves as the measure for the page below, so the test does not depend on
        // how many designs are seeded.
        const QStringList ids = idsOf(all);
        for (const char *seeded :
             {"tasarimKartKodlu", "tasarimGirisBileti", "tasarimBos", "tasarimBozuk"})
            QVERIFY2(ids.contains(QLatin1String(seeded)), seeded);
        // Skipping one and taking two must give the second and third ids of the full list, while
        // totalCount still counts all designs, not the two on the page.
        const HttpResult page = send("GET", "sistem/cikti-tasarimlari?limit=2&skip=1");
        QCOMPARE(idsOf(page), ids.mid(1, 2));
        QCOMPARE(page.json.value("result").toObject().value("totalCount").toInt(), int(ids.size()));
        for (const QJsonValue &item :
             all.json.value("result").toObject().value("items").toArray()) {
            const QJsonObject row = item.toObject();
            // One comparison checks both directions: "tasarimBos" must lack the member, and every
            // other row, "tasarimBozuk" included, must have it.
            QCOMPARE(row.contains("templateData"), row.value("objectId") != "tasarimBos");
        }
        QCOMPARE(send("GET", "sistem/cikti-tasarimlari?limit=-1").status, 400);
    }

    void customFields()
    {
        const HttpResult fields = send("GET", "sistem/cikti-custom-fields");
        QVERIFY2(fields.status == 200, fields.body.constData());
        // This route answers its rows in a top-level "results" array, unlike the design list with
        // its result.items.
        const QJsonArray results = fields.json.value("results").toArray();
        QVERIFY(!results.isEmpty());
        QCOMPARE(results.at(0).toObject().value("fieldKey").toString(), "veli_adi");
        QCOMPARE(results.at(0).toObject().value("fieldLabel").toString(), "Veli adı");
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it;
// without that line the test does not link.
QTEST_MAIN(TestCiktiTasarimRoutes)
#include "tst_cikti_tasarim_routes.moc"
