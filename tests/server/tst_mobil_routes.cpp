// The members' app over the stand-in: the feature switches as the club set them with every
// known key described, a save of exactly one known key with a boolean, the announcements and
// slides apart from the platform's announcements, their required texts and pictures, the window
// that does not end before it starts, the branch that is the club's and the caller's, and an
// update that keeps what it does not send.

#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace testsupport;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

// Builds an announcement that the server accepts as it stands, so a test row names just the field
// it is about. A key in changes replaces the default or is added beside it. Nothing can be taken
// out this way, so the rows for a missing text or picture send an empty string.
QJsonObject duyuru(const QJsonObject &changes = {})
{
    // The request spells the switch "unLimited" here but "unlimited" in the slide body below, and
    // the stored announcement is read back as "unlimited". With the wrong spelling the default
    // would stay in force and a second key would travel beside it.
    QJsonObject body{{"title", "Başlık"},
                     {"description", "Yazı"},
                     {"closeButtonLabel", "Tamam"},
                     {"bannerImage", "a.png"},
                     {"unLimited", false},
                     {"branch", ""},
                     {"startDate", "2026-12-29T10:00:00.000"},
                     {"expiryDate", "2027-01-29T10:00:00.000"}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        body.insert(it.key(), it.value());
    return body;
}

QJsonObject slayt(const QJsonObject &changes = {})
{
    // The slide is unlimited and has no "expiryDate", so a row that is about the end must turn
    // "unlimited" off and bring its own date.
    QJsonObject body{{"title", "Slayt"},
                     {"description", "Yazı"},
                     {"row", 3},
                     {"unlimited", true},
                     {"branch", "subeMerkez"},
                     {"bannerImageUrl", "a.png"},
                     {"contentImageUrl", "b.png"},
                     {"startDate", "2026-12-29T10:00:00.000"}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        body.insert(it.key(), it.value());
    return body;
}

} // namespace

// QtTest calls init and cleanup around each test function and each data row. Every case therefore
// gets its own server with the seeded data, and a save in one cannot shift the counts that another
// expects.
class TestMobilRoutes : public QObject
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

    // The two routes answer different questions: app-config gives the switches that have been set,
    // and app-config-fields gives the known ones with their defaults. A client needs both to work
    // out the state of a switch that was not set.
    void switchesAsSetAndDescribed()
    {
        const HttpResult config = send("GET", "stravon-panel/mobile/app-config");
        QCOMPARE(config.status, 200);
        const QJsonObject values = config.json.value("result").toObject();
        // Compared with a JSON false and not through toBool(), because a missing key would also
        // read as false there. The next check needs that difference: "a_appSlider" is absent, not
        // off.
        QCOMPARE(values.value("a_appPt"), QJsonValue(false));
        QVERIFY(!values.contains("a_appSlider"));
        const HttpResult fields = send("GET", "stravon-panel/mobile/app-config-fields");
        const QJsonObject described = fields.json.value("result").toObject();
        // The exact number of known switches, so adding or removing one on the server has to
        // change this line too.
        QCOMPARE(described.size(), 42);
        QCOMPARE(described.value("a_appChat").toObject().value("default"), QJsonValue(false));
        QCOMPARE(described.value("a_online_rezervasyon").toObject().value("default"),
                 QJsonValue(true));
    }

    void switchSave_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("one known key") << QJsonObject{{"a_online_rezervasyon", false}} << 200;
        QTest::newRow("nothing") << QJsonObject() << 400;
        QTest::newRow("two keys") << QJsonObject{{"a_appPt", true}, {"a_appChat", true}} << 400;
        QTest::newRow("unknown key") << QJsonObject{{"a_yok", true}} << 400;
        QTest::newRow("a text") << QJsonObject{{"a_appPt", "true"}} << 400;
        // The key is known and it is the only one, so the type of the value is the sole ground for
        // refusing this row. The same holds for the text "true" above.
        QTest::newRow("null") << QJsonObject{{"a_appPt", QJsonValue()}} << 400;
    }
    void switchSave()
    {
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        const HttpResult saved = send("PATCH", "stravon-panel/mobile/app-config-update", body);
        QVERIFY2(saved.status == status, saved.body.constData());
        if (status >= 400) {
            QVERIFY(!saved.json.value("error").toString().isEmpty());
            return;
        }
        // The switch is read back through the public route and not taken from the reply to the
        // save. These expectations fit the single accepted row, so another row with status 200
        // would need its own. The default of "a_online_rezervasyon" is true, so a false here can
        // come only from what was saved.
        const QJsonObject values =
            send("GET", "stravon-panel/mobile/app-config").json.value("result").toObject();
        QCOMPARE(values.value("a_online_rezervasyon"), QJsonValue(false));
        QCOMPARE(values.value("a_appPt"), QJsonValue(false)); // the seeded one stays
    }

    void contentRefusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("announcement") << "stravon-panel/duyuru/ekle" << duyuru() << 200;
        // The limit is inclusive: an end at 10:00 with a start at 10:00 passes, while 09:59 in the
        // next row is refused.
        QTest::newRow("end equal to start")
            << "stravon-panel/duyuru/ekle" << duyuru({{"expiryDate", "2026-12-29T10:00:00.000"}})
            << 200;
        QTest::newRow("end before start")
            << "stravon-panel/duyuru/ekle" << duyuru({{"expiryDate", "2026-12-29T09:59:00.000"}})
            << 400;
        // The same early end as in the row above is accepted once the announcement is unlimited,
        // so the order of the dates counts only for a limited one.
        QTest::newRow("end before start, unlimited")
            << "stravon-panel/duyuru/ekle"
            << duyuru({{"expiryDate", "2026-12-29T09:59:00.000"}, {"unLimited", true}}) << 200;
        QTest::newRow("blank title")
            << "stravon-panel/duyuru/ekle" << duyuru({{"title", "  "}}) << 400;
        QTest::newRow("no picture")
            << "stravon-panel/duyuru/ekle" << duyuru({{"bannerImage", ""}}) << 400;
        QTest::newRow("no button")
            << "stravon-panel/duyuru/ekle" << duyuru({{"closeButtonLabel", ""}}) << 400;
        QTest::newRow("unknown branch")
            << "stravon-panel/duyuru/ekle" << duyuru({{"branch", "subeYok"}}) << 400;
        QTest::newRow("slide") << "stravon-panel/slayt/ekle" << slayt() << 200;
        QTest::newRow("slide without body picture")
            << "stravon-panel/slayt/ekle" << slayt({{"contentImageUrl", ""}}) << 400;
        QTest::newRow("slide of a negative order")
            << "stravon-panel/slayt/ekle" << slayt({{"row", -1}}) << 400;
        // The text is no date. The row also turns "unlimited" off, since the default body would
        // otherwise leave the end without a meaning.
        QTest::newRow("slide end unreadable")
            << "stravon-panel/slayt/ekle" << slayt({{"unlimited", false}, {"expiryDate", "yarın"}})
            << 400;
    }
    void contentRefusals()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        // The stored class follows from the path, so a row for a third kind of content would be
        // counted as a slide unless this choice is extended.
        const QString className = path.contains("duyuru") ? "MobilDuyuru" : "MobilSlayt";
        // Taken before the request because the seed already holds records of both classes. With 2
        // seeded announcements an accepted row must give 3 and a refused one must still give 2.
        const qint64 before = m_standin->store().count(kDemo, className);
        const HttpResult result = send("POST", path, body);
        QVERIFY2(result.status == status, result.body.constData());
        QCOMPARE(m_standin->store().count(kDemo, className), before + (status == 200 ? 1 : 0));
        if (status >= 400)
            QVERIFY(!result.json.value("error").toString().isEmpty());
    }

    void branchOutsideTheCallersIsRefused()
    {
        // The caller has the announcement right but just one branch. The two requests differ in
        // nothing but the branch, so the 403 is about the branch and not about the right. A branch
        // that does not exist is answered with 400 instead, as the rows above show.
        auto staff = m_standin->newStaffClient(
            {{"authorities",
              QJsonObject{{"mobil-userDuyuru", true}, {"branch-ac-subeMerkez", true}}}});
        QCOMPARE(
            staff->sendNow("POST", "stravon-panel/duyuru/ekle", duyuru({{"branch", "subeAtashr"}}))
                .status,
            403);
        QCOMPARE(
            staff->sendNow("POST", "stravon-panel/duyuru/ekle", duyuru({{"branch", "subeMerkez"}}))
                .status,
            200);
    }

    void listsKeepToTheirClassAndAnUpdateKeepsWhatItDoesNotSend()
    {
        const QJsonArray announcements =
            send("GET", "stravon-panel/duyuru/liste").json.value("results").toArray();
        // The seeded number. The loop below then proves the class, since the closing button's text
        // is part of the members' announcements.
        QCOMPARE(announcements.size(), 2);
        for (const QJsonValue &a : announcements)
            QVERIFY(a.toObject().contains("closeButtonLabel"));
        const QJsonArray slides =
            send("GET", "stravon-panel/slayt/liste").json.value("results").toArray();
        QCOMPARE(slides.size(), 4);

        // The slide of Ataşehir, changed without its branch: it stays Ataşehir's.
        const HttpResult changed = send("PATCH", "stravon-panel/slayt/guncelle/mobilSlaytPilates",
                                        {{"title", "Pilates"}, {"row", 4}});
        QVERIFY2(changed.status == 200, changed.body.constData());
        const auto stored = m_standin->store().get(kDemo, "MobilSlayt", "mobilSlaytPilates");
        // The request calls it "branch" and the record "branchId". The update sent neither, so the
        // stored branch has to survive, as does the picture checked below.
        QCOMPARE(stored->fields.value("branchId").toString(), QString("subeAtashr"));
        QCOMPARE(stored->fields.value("row").toInt(), 4);
        QCOMPARE(stored->fields.value("contentImageUrl").toString().isEmpty(), false);
        // An empty branch widens it to every branch.
        send("PATCH", "stravon-panel/slayt/guncelle/mobilSlaytPilates", {{"branch", ""}});
        // An empty string that is sent counts as a change, unlike a field that is left out, which
        // kept its value a moment ago.
        QCOMPARE(m_standin->store()
                     .get(kDemo, "MobilSlayt", "mobilSlaytPilates")
                     ->fields.value("branchId")
                     .toString(),
                 QString());
        // Unlimited drops the end.
        send("PATCH", "stravon-panel/duyuru/guncelle/mobilDuyuruTatil", {{"unLimited", true}});
        const auto tatil = m_standin->store().get(kDemo, "MobilDuyuru", "mobilDuyuruTatil");
        QVERIFY(tatil->fields.value("unlimited").toBool());
        // The end may be gone from the record or stored as null; both count as no end.
        QVERIFY(!tatil->fields.contains("expiryDate") ||
                tatil->fields.value("expiryDate").isNull());
        QCOMPARE(send("DELETE", "stravon-panel/slayt/sil/yok").status, 404);
    }
};

QTEST_MAIN(TestMobilRoutes)
#include "tst_mobil_routes.moc"
