// What the stand-in answers a careless or hostile caller at the edges of a club: no answer carries
// a secret, a staff user of one branch writes no other branch's records (nor those of every
// branch) and reads no other branch's members, two reads take the right of their pages, and an
// update that leaves a key out keeps its stored value. Every refusal is checked against the
// store's fingerprint: it writes nothing.
//
// The rows share one seeded stand-in: a refused row writes nothing, and the few served writes
// touch only records no other row reads.

#include "support/standin_client.h"
#include "support/standin_fixture.h"
#include "support/store_fingerprint.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUuid>

using namespace testsupport;

namespace {

// The account that call() uses for both the session and the tenant header, and under which
// putUser() and stored() look records up. The one record made elsewhere is the foreign branch in
// initTestCase(), under account 900900.
const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kAdmin = StandinFixture::kAdminUserId;
const QString kUserClass = QStringLiteral("_User");
//! A staff user granted Kadıköy only ("branch-ac-subeMerkez"), with the rights of every module
//! the rows reach: whatever they are refused is the branch rule's doing.
const QString kOneBranch = QStringLiteral("userSube01");
//! A staff user without any right.
const QString kBare = QStringLiteral("userBare01");
// This id appears in two roles: as the home branch of both test users, and inside the right
// "branch-ac-subeMerkez" that grants it to one of them.
const QString kKadikoy = QStringLiteral("subeMerkez");
const QString kAtasehir = QStringLiteral("subeAtashr");
//! A branch of another club.
const QString kOtherClubBranch = QStringLiteral("subeBaskaKulup");
//! The seeded Ataşehir POS account's secrets.
const QString kSeededMerchantPassword = QStringLiteral("seed-merchant-secret");
// The rows check that these texts are absent, and such a check passes for a misspelt text too.
// Both values therefore have to stay equal to what the fixture seeds.
const QString kSeededSecureKey = QStringLiteral("seed-secure-key");
//! The secrets of the POS account the test makes through "sanalpos/ekle".
const QString kAddedMerchantPassword = QStringLiteral("ekle-merchant-parola");
// The added secrets differ from the seeded ones, so a failure message, which prints the text it
// found, tells which account leaked.
const QString kAddedSecureKey = QStringLiteral("ekle-guvenlik-anahtari");
// Sent as "updateCode" with both SMS settings updates, which are expected to answer 200.
const QString kSmsCode = QStringLiteral("2580");

// The "branch" key is present whatever is passed: a null QString becomes an empty JSON text, which
// the announcement rows use for "every branch". To leave the key out, a row needs another body,
// such as retitled.
QJsonObject announcement(const QString &branch)
{
    return {{"title", "Sınır denemesi"}, {"description", "Yazı"}, {"closeButtonLabel", "Tamam"},
            {"bannerImage", "a.png"},    {"unLimited", true},     {"branch", branch}};
}

// Both approval flags are sent as false. partialUpdatesKeepStoredValues() relies on that: it turns
// them on for the create and removes them for the update, so a true found afterwards comes from
// the stored record.
QJsonObject contract(const QString &branch)
{
    return {{"smsOnay", false},  {"mobilOnayZorunlu", false}, {"type", "genel"}, {"name", "Sınır"},
            {"description", ""}, {"content", "<p>Metin</p>"}, {"branch", branch}};
}

// Category rows pass the text "hepsi" for every branch, where the announcement and contract rows
// pass an empty text.
QJsonObject category(const QString &branch)
{
    return {
        {"name", "Sınır kategorisi"}, {"type", "grup"}, {"showOnline", true}, {"branch", branch}};
}

// The two default-constructed QJsonValue entries are JSON nulls, so their keys are sent with a
// null value rather than left out.
QJsonObject service(const QString &branch)
{
    return {{"name", "Sınır hizmeti"},
            {"branch", branch},
            {"showOnline", true},
            {"anlikTekSeans", false},
            {"onlineMazeret", true},
            {"pesinDus", false},
            {"otomatikMazeret", false},
            {"onlineBaslamaDk", 1440},
            {"onlineBitisDk", 60},
            {"mazeretSaat", QJsonValue()},
            {"ucretsizMazeretSaatLimit", QJsonValue()}};
}

// The slot is fixed at 22:00 to 22:30 and only the day varies. Hours and minutes travel as
// separate texts, which keeps the "00" of the start minute.
QJsonObject hour(int day)
{
    return {{"dayNo", day},
            {"startTimeHour", "22"},
            {"startTimeMinute", "00"},
            {"expiryTimeHour", "22"},
            {"expiryTimeMinute", "30"}};
}

// Builds the filter form shared by the SMS and notification preparations, with every filter off,
// and lays the caller's changes over it. Passing subeFiltre true and a branchList with
// "subeAtashr" changes those two keys and leaves the other twelve as they are.
QJsonObject bulkBody(const QJsonObject &changes = {})
{
    QJsonObject body{{"gender", QJsonValue::Null},
                     {"sadecePotansiyel", false},
                     {"subeFiltre", false},
                     {"paketFiltre", false},
                     {"message", "Merhaba"},
                     {"meslek", QJsonValue::Null},
                     {"musteriGrubu", QJsonValue::Null},
                     {"paketDurum", QJsonValue::Null},
                     {"branchList", QJsonArray()},
                     {"paketIdList", QJsonArray()},
                     {"azalanFiltre", false},
                     {"bitenGunFiltre", false},
                     {"azalanGunSure", ""},
                     {"bitenGunSure", ""}};
    // insert() replaces the value of a key that is already there, so a change wins over the
    // default, and a key unknown to the form would be added to it.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        body.insert(it.key(), it.value());
    return body;
}

} // namespace

// Qt Test calls initTestCase() first and cleanupTestCase() last, and fills each test's table from
// the slot of the same name ending in _data. The tests between them run in the order of
// declaration against the same store, so a new row that expects 200 on a write must not touch a
// record that another row depends on.
class TestRouteBoundaries : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<StoreFingerprint> m_fingerprint;

    // Writes the user straight into the store, without a request, so no rule of the routes applies
    // to the setup. The result is a staff user with no role flag and no rights, except where the
    // given fields say otherwise.
    void putUser(const QString &id, const QJsonObject &fields)
    {
        // The admin, manager and cashier flags are spelled out as false so that what a test user
        // may do rests on "authorities" alone.
        QJsonObject all{{"isStaff", true},    {"isAdmin", false},
                        {"isManager", false}, {"isCashier", false},
                        {"username", id},     {"email", QString(id + u"@demo.club")},
                        {"nameSurname", id},  {"authorities", QJsonObject()}};
        // Fields replace defaults key by key and not deeper: a given "authorities" object takes
        // the place of the empty one as a whole.
        for (auto it = fields.begin(); it != fields.end(); ++it)
            all.insert(it.key(), it.value());
        // An id already in the store is updated and a new one is created under exactly this id,
        // because the rows and createSession() refer to users by it.
        if (m_standin->store().get(kDemo, kUserClass, id))
            m_standin->store().update(kDemo, kUserClass, id, all);
        else
            m_standin->store().create(kDemo, kUserClass, all, id);
    }
    //! A write goes under a fresh idempotency key, as the client's forms send one; a read sent
    //! as a POST (a preparation) goes without, as the client sends it: a keyed answer is kept.
    HttpResult call(const QString &userId, const QByteArray &verb, const QString &path,
                    const QJsonObject &body = {}, bool keyed = true)
    {
        // A new client for each call keeps one row's session from carrying over to the next, whose
        // caller may be another user.
        StandinClient client;
        // The session is created after the test has taken its first fingerprint. The comparisons
        // at the end of the tests can hold only as long as a new session does not count in the
        // fingerprint.
        client.setSessionToken(m_standin->createSession(kDemo, userId));
        // The header names the demo club for every caller, so the foreign branch id is judged from
        // inside the demo club, where it does not belong.
        client.setTenantHeader(kDemo);
        // Id128 gives 32 hex digits without braces or dashes. A new key per call matters where a
        // test sends the same verb to the same route twice, as the two SMS settings updates do:
        // with one key, the second could get the first one's kept answer.
        const QByteArray key = verb == "GET" || !keyed
                                   ? QByteArray()
                                   : QUuid::createUuid().toString(QUuid::Id128).toLatin1();
        // waitFor() runs an event loop until the coroutine has finished, so the tests read as
        // plain sequential code and the answer is complete when the store is looked at again.
        return QCoro::waitFor(client.send(verb, m_standin->tenantUrl(path), body, key));
    }
    // Reads a record from the database instead of from an answer, so a test sees what was really
    // kept. Text that is not a JSON object gives an empty object, whose values are all undefined.
    QJsonObject stored(const QString &className, const QString &id) const
    {
        return QJsonDocument::fromJson(m_fingerprint->record(kDemo, className, id).toUtf8())
            .object();
    }

private slots:
    // The order matters: the server has to run before users and records go into its store, and the
    // administrator's request for the POS account comes last. If a check fails here, Qt Test runs
    // none of the test functions.
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        m_fingerprint = std::make_unique<StoreFingerprint>(m_standin->databasePath());
        // The loop adds one "-full" right for each of the eight modules, for example "sms" gives
        // "sms-full". With the branch right the object ends up with nine keys.
        QJsonObject rights{{QStringLiteral("branch-ac-") + kKadikoy, true}};
        for (const char *module : {"mobil", "sozlesme", "tavelo", "abonelik", "sanalpos", "stravon",
                                   "sms", "notification"})
            rights.insert(QString::fromLatin1(module) + QStringLiteral("-full"), true);
        // Both users have Kadıköy as their home branch and differ in their rights only. When the
        // same route answers one with 200 and the other with 403, the rights made the difference.
        putUser(kOneBranch, {{"branchId", kKadikoy}, {"authorities", rights}});
        putUser(kBare, {{"branchId", kKadikoy}});
        // The branch is a real record, but under another account. It lets the rows tell an id that
        // exists somewhere from an id that belongs to this club.
        m_standin->store().create(QStringLiteral("900900"), QStringLiteral("Sube"),
                                  {{"branchName", "Başka kulüp"}}, kOtherClubBranch);
        // An Ataşehir member's approval, with the member's data filled in and an SMS code.
        m_standin->store().create(
            kDemo, QStringLiteral("SozlesmeOnay"),
            {{"userId", "musteri003"},
             {"uname", "Ataşehir Üyesi"},
             {"sozlesmeId", "sozGenel"},
             {"type", "genel"},
             {"smsCode", "771104"},
             {"content", "<p>Ataşehir Üyesi (12345678901) kulüp kurallarını kabul eder.</p>"}},
            QStringLiteral("onayAts01"));
        // A POS account made the way the client makes one.
        const HttpResult added = call(kAdmin, "POST", QStringLiteral("sanalpos/ekle"),
                                      {{"branchId", kKadikoy},
                                       {"name", "Sınır POS"},
                                       {"merchant", "100200300"},
                                       {"merchantUser", "sinir"},
                                       {"merchantPassword", kAddedMerchantPassword},
                                       {"secureToken", kAddedSecureKey}});
        // The sale preparation for Kadıköy and the accounts list both expect "Sınır POS", so
        // without this account they could not show anything. The server's answer is printed when
        // the creation fails.
        QVERIFY2(added.status == 200, added.body.constData());
    }
    void cleanupTestCase()
    {
        m_fingerprint.reset();
        m_standin.reset();
    }

    // No answer carries a POS account's merchant password or secure key, nor a member's SMS
    // approval code outside the club's list of approvals, whoever asks: the administrator here.
    void secretsNeverAnswered_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QStringList>("absent");
        // Texts the answer must contain. Without them an empty answer, or one about the wrong
        // record, would pass the absence checks.
        QTest::addColumn<QStringList>("present");

        // Ends in "branch=" so that each row completes the address with a branch id, for example
        // "...&branch=subeAtashr". The branch decides which POS account the preparation shows.
        const QString sale =
            QStringLiteral("stravon-panel/abone/yeni-abonelik-hazirla?packetId=gymAylik&branch=");
        QTest::newRow("sale preparation, a seeded account")
            << sale + kAtasehir << QStringList{kSeededMerchantPassword, kSeededSecureKey}
            << QStringList{QStringLiteral("posAtsHesap")};
        QTest::newRow("sale preparation, an account made through sanalpos/ekle")
            << sale + kKadikoy << QStringList{kAddedMerchantPassword, kAddedSecureKey}
            << QStringList{QStringLiteral("Sınır POS")};
        // The list covers both accounts at once, so all four secrets are looked for in a single
        // answer.
        QTest::newRow("POS accounts list")
            << QStringLiteral("sanalpos/list")
            << QStringList{kSeededMerchantPassword, kSeededSecureKey, kAddedMerchantPassword,
                           kAddedSecureKey}
            << QStringList{QStringLiteral("posAtsHesap"), QStringLiteral("Sınır POS")};
        // Both the code's value and its key are looked for, so neither the code under another key
        // nor an emptied "smsCode" field would pass.
        QTest::newRow("a member's approved contracts")
            << QStringLiteral("sozlesme/profil-onaylanan-sozlesmeler/musteri001")
            << QStringList{QStringLiteral("482913"), QStringLiteral("smsCode")}
            << QStringList{QStringLiteral("onay002")};
        // The club's list is where the code belongs: its column shows it.
        QTest::newRow("the club's approved contracts")
            << QStringLiteral("sozlesme/onaylanan-sozlesmeler?limit=0") << QStringList()
            << QStringList{QStringLiteral("482913")};
    }
    void secretsNeverAnswered()
    {
        QFETCH(QString, route);
        QFETCH(QStringList, absent);
        QFETCH(QStringList, present);

        // Taken for reads as well: a GET that changed the store would fail at the last comparison.
        const QByteArray before = m_fingerprint->take();
        const HttpResult reply = call(kAdmin, "GET", route);
        QVERIFY2(reply.status == 200, reply.body.constData());
        // Decoded before searching because expected texts such as "Sınır POS" contain letters
        // outside ASCII.
        const QString body = QString::fromUtf8(reply.body);
        for (const QString &secret : absent)
            QVERIFY2(!body.contains(secret), qPrintable(secret));
        for (const QString &shown : present)
            QVERIFY2(body.contains(shown), qPrintable(shown));
        QCOMPARE(m_fingerprint->take(), before);
    }

    // A staff user of Kadıköy with every right of the modules writes Kadıköy's records only:
    // another branch's, and one of every branch, are refused (403) on create, update and delete,
    // judged on the stored record as on the body; a branch that is not the club's is 400 for the
    // administrator too. The served rows show the rule leaves Kadıköy's own writes alone.
    void branchRuleOnWrites_data()
    {
        QTest::addColumn<QString>("caller");
        // The rows wrap the verb in QByteArray because Qt Test stores a bare text literal as a
        // QString, which would not match this column's type.
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QJsonObject>("body");
        // Also selects the check on the store: a row with 200 must change the fingerprint, and a
        // row with another status must leave it as it was.
        QTest::addColumn<int>("status");

        // Holds no "branch" key, so the refusals that use it can rest only on the branch of the
        // stored record.
        const QJsonObject retitled{{"title", "Başka başlık"}};
        // Members' app announcements and slides.
        QTest::newRow("another branch's slide edited without a branch")
            << kOneBranch << QByteArray("PATCH")
            << QStringLiteral("stravon-panel/slayt/guncelle/mobilSlaytPilates") << retitled << 403;
        // A delete brings no body, which again leaves the stored record as the only source of the
        // branch.
        QTest::newRow("another branch's slide deleted")
            << kOneBranch << QByteArray("DELETE")
            << QStringLiteral("stravon-panel/slayt/sil/mobilSlaytPilates") << QJsonObject() << 403;
        // The slide is Kadıköy's own, so the stored record gives no reason to refuse. The 403 has
        // to come from the empty branch in the body, which would show the slide in every branch.
        QTest::newRow("own slide moved to every branch")
            << kOneBranch << QByteArray("PATCH")
            << QStringLiteral("stravon-panel/slayt/guncelle/mobilSlaytUygulama")
            << QJsonObject{{"branch", ""}} << 403;
        QTest::newRow("own slide moved to another branch")
            << kOneBranch << QByteArray("PATCH")
            << QStringLiteral("stravon-panel/slayt/guncelle/mobilSlaytUygulama")
            << QJsonObject{{"branch", kAtasehir}} << 403;
        // A record of every branch counts as outside a single branch's reach, even though Kadıköy
        // is among those that see it.
        QTest::newRow("an announcement of every branch edited")
            << kOneBranch << QByteArray("PATCH")
            << QStringLiteral("stravon-panel/duyuru/guncelle/mobilDuyuruTatil") << retitled << 403;
        QTest::newRow("an announcement of every branch deleted")
            << kOneBranch << QByteArray("DELETE")
            << QStringLiteral("stravon-panel/duyuru/sil/mobilDuyuruTatil") << QJsonObject() << 403;
        QTest::newRow("an announcement made for every branch")
            << kOneBranch << QByteArray("POST") << QStringLiteral("stravon-panel/duyuru/ekle")
            << announcement(QString()) << 403;
        // The administrator is not held to one branch, so the 400 is about the value itself: it is
        // not the id of a branch of this club.
        QTest::newRow("an announcement of a path for a branch")
            << kAdmin << QByteArray("POST") << QStringLiteral("stravon-panel/duyuru/ekle")
            << announcement(QStringLiteral("../../../etc/passwd")) << 400;
        // The same slide as in the two refused moves above. It is still Kadıköy's because those
        // rows wrote nothing.
        QTest::newRow("own slide edited")
            << kOneBranch << QByteArray("PATCH")
            << QStringLiteral("stravon-panel/slayt/guncelle/mobilSlaytUygulama") << retitled << 200;
        // Sends the same body that is refused to the staff user above; only the caller differs.
        QTest::newRow("the administrator's announcement for every branch")
            << kAdmin << QByteArray("POST") << QStringLiteral("stravon-panel/duyuru/ekle")
            << announcement(QString()) << 200;
        // Contract templates.
        QTest::newRow("a template made for another branch")
            << kOneBranch << QByteArray("POST") << QStringLiteral("sozlesme/ekle")
            << contract(kAtasehir) << 403;
        QTest::newRow("a template made for every branch")
            << kOneBranch << QByteArray("POST") << QStringLiteral("sozlesme/ekle")
            << contract(QString()) << 403;
        QTest::newRow("another branch's template deleted")
            << kOneBranch << QByteArray("DELETE") << QStringLiteral("sozlesme/sil/sozGizlilik")
            << QJsonObject() << 403;
        // The body alone would be acceptable, as it names the caller's own branch. The stored
        // template belongs to every branch, so judging the body only would let one branch take it
        // away from the others.
        QTest::newRow("a template of every branch moved to own branch")
            << kOneBranch << QByteArray("PATCH") << QStringLiteral("sozlesme/guncelle/sozKvkk")
            << contract(kKadikoy) << 403;
        // The id exists under account 900900, so the check has to ask whether the branch belongs
        // to this club, not merely whether there is such a record.
        QTest::newRow("a template for another club's branch")
            << kAdmin << QByteArray("POST") << QStringLiteral("sozlesme/ekle")
            << contract(kOtherClubBranch) << 400;
        QTest::newRow("own branch's template made")
            << kOneBranch << QByteArray("POST") << QStringLiteral("sozlesme/ekle")
            << contract(kKadikoy) << 200;
        // Service categories and services.
        QTest::newRow("another branch's category moved to own branch")
            << kOneBranch << QByteArray("PATCH")
            << QStringLiteral("tavelo/kategori/guncelle/katYoga") << category(kKadikoy) << 403;
        QTest::newRow("another branch's category deleted")
            << kOneBranch << QByteArray("DELETE") << QStringLiteral("tavelo/kategori/sil/katYoga")
            << QJsonObject() << 403;
        QTest::newRow("a category made for every branch (\"hepsi\")")
            << kOneBranch << QByteArray("POST") << QStringLiteral("tavelo/kategori/olustur")
            << category(QStringLiteral("hepsi")) << 403;
        // A text that is neither a branch id nor "hepsi" is refused with 400 instead of being
        // taken to mean every branch.
        QTest::newRow("a category of \"NaN\"")
            << kAdmin << QByteArray("POST") << QStringLiteral("tavelo/kategori/olustur")
            << category(QStringLiteral("NaN")) << 400;
        // The same check on an update: the category exists in this club and only the new branch is
        // foreign.
        QTest::newRow("a category of another club's branch")
            << kAdmin << QByteArray("PATCH") << QStringLiteral("tavelo/kategori/guncelle/katYoga")
            << category(kOtherClubBranch) << 400;
        // The body names Kadıköy, while the stored service belongs to every branch, and the stored
        // side decides.
        QTest::newRow("a service of every branch edited")
            << kOneBranch << QByteArray("PATCH")
            << QStringLiteral("tavelo/hizmet/guncelle/hzPilates") << service(kKadikoy) << 403;
        QTest::newRow("a service of a path for a branch")
            << kAdmin << QByteArray("POST") << QStringLiteral("tavelo/hizmet/ekle/katGrup")
            << service(QStringLiteral("../../../etc/passwd")) << 400;
        // The body has to differ from the stored category, here by its name, since a served row
        // must change the fingerprint.
        QTest::newRow("own branch's category edited")
            << kOneBranch << QByteArray("PATCH")
            << QStringLiteral("tavelo/kategori/guncelle/katDiyet") << category(kKadikoy) << 200;
        // Rooms keep the rule they had, now declared with their routes.
        QTest::newRow("another branch's room edited")
            << kOneBranch << QByteArray("PATCH")
            << QStringLiteral("tavelo/oda/guncelle/odaReformer")
            << QJsonObject{{"odaAdi", "Başka oda"}} << 403;
        // Bonus rules of another branch's package.
        QTest::newRow("another branch's package bonus")
            << kOneBranch << QByteArray("PATCH")
            << QStringLiteral("tavelo/prim/paket-prim-guncelle/gymPilates8")
            << QJsonObject{{"type", "sabit"}, {"value", 10}} << 403;
        // Neither the route nor the body holds a branch, so the rule has to look it up on the
        // package.
        QTest::newRow("a package of every branch, bonus exceptions")
            << kOneBranch << QByteArray("PATCH")
            << QStringLiteral("tavelo/prim/paket-prim-istisnalar-guncelle/gymAylik")
            << QJsonObject{{"istisnaData", QJsonArray()}} << 403;
        // Sends the same body as the refused bonus row and differs from it in the package only.
        QTest::newRow("own branch's package bonus")
            << kOneBranch << QByteArray("PATCH")
            << QStringLiteral("tavelo/prim/paket-prim-guncelle/gymPt10")
            << QJsonObject{{"type", "sabit"}, {"value", 10}} << 200;
        // Another branch's trainer's weekly hours.
        QTest::newRow("an hour added to another branch's trainer")
            << kOneBranch << QByteArray("POST")
            << QStringLiteral("tavelo/antrenor-saatleri/ekle/antrenorAts1") << hour(1) << 403;
        // The route holds the id of the hour and the body names no trainer. The branch is
        // therefore reached through the stored hour and the trainer it belongs to.
        QTest::newRow("another branch's trainer's hour changed")
            << kOneBranch << QByteArray("PATCH")
            << QStringLiteral("tavelo/antrenor-saatleri/guncelle/saatDeryaPaz") << hour(7) << 403;
        QTest::newRow("another branch's trainer's hour deleted")
            << kOneBranch << QByteArray("DELETE")
            << QStringLiteral("tavelo/antrenor-saatleri/sil/saatDeryaPaz") << QJsonObject() << 403;
        // The counterpart of the refused additions: the same kind of body, for a trainer of the
        // caller's own branch.
        QTest::newRow("an hour added to own branch's trainer")
            << kOneBranch << QByteArray("POST")
            << QStringLiteral("tavelo/antrenor-saatleri/ekle/antrenorKdk1") << hour(7) << 200;
        // A members' app QR code for another branch's member.
        QTest::newRow("a QR code for another branch's member")
            << kOneBranch << QByteArray("POST")
            << QStringLiteral("stravon-panel/stravon/qr-tanimla/musteri003")
            << QJsonObject{{"tahsilEdildi", false},  {"ucretsiz", true},
                           {"price", "0"},           {"sourceType", "nakit"},
                           {"kasaId", QJsonValue()}, {"hesapId", QJsonValue()}}
            << 403;
    }
    void branchRuleOnWrites()
    {
        QFETCH(QString, caller);
        QFETCH(QByteArray, verb);
        QFETCH(QString, route);
        QFETCH(QJsonObject, body);
        QFETCH(int, status);

        // Taken anew for each row, because the served rows change the store along the way and one
        // fingerprint for the whole table would soon be out of date.
        const QByteArray before = m_fingerprint->take();
        const HttpResult reply = call(caller, verb, route, body);
        QVERIFY2(reply.status == status, reply.body.constData());
        // The inequality keeps a route from answering 200 without writing; the equality keeps a
        // refusal from coming after part of the write is already done.
        if (status == 200)
            QVERIFY(m_fingerprint->take() != before);
        else
            QCOMPARE(m_fingerprint->take(), before);
    }

    // The same staff user of Kadıköy reads no Ataşehir member: lists leave them out (and every
    // deleted member), and a read that names one is 403.
    void branchFilteredReads_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        // Applies to refusals too: a 403 whose message named the hidden record would fail.
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QStringList>("present");

        // The list rows of the staff user expect none of these. The administrator's SMS row
        // expects musteri003, which shows that it is the branch rule that leaves this member out.
        const QStringList atasehirMembers{QStringLiteral("musteri003"),
                                          QStringLiteral("musteri004"),
                                          QStringLiteral("musteri006")};
        QTest::newRow("the club's approved contracts")
            << kOneBranch << QByteArray("GET")
            << QStringLiteral("sozlesme/onaylanan-sozlesmeler?limit=0") << QJsonObject() << 200
            << QStringList{QStringLiteral("onayAts01")} << QStringList{QStringLiteral("onay001")};
        // Naming a member of another branch is answered with a refusal and not with an empty list.
        QTest::newRow("another branch's member's approved contracts")
            << kOneBranch << QByteArray("GET")
            << QStringLiteral("sozlesme/profil-onaylanan-sozlesmeler/musteri003") << QJsonObject()
            << 403 << QStringList{QStringLiteral("onayAts01")} << QStringList();
        // The route names the approval and not the member, so the branch has to be found through
        // the stored approval. A PDF starts with "%PDF", and its absence shows that no document
        // came along with the refusal.
        QTest::newRow("another branch's member's contract PDF")
            << kOneBranch << QByteArray("GET")
            << QStringLiteral("sozlesme/sozlesme-goruntule/onayAts01") << QJsonObject() << 403
            << QStringList{QStringLiteral("%PDF")} << QStringList();
        QTest::newRow("general contracts still owed")
            << kOneBranch << QByteArray("GET")
            << QStringLiteral("sozlesme/onaylamamis-aktifler-sozlesmeler?limit=0") << QJsonObject()
            << 200 << atasehirMembers << QStringList{QStringLiteral("musteri001")};
        QTest::newRow("package contracts still owed")
            << kOneBranch << QByteArray("GET")
            << QStringLiteral("sozlesme/onaylamamis-aktifler-paket-sozlesmeler?limit=0")
            << QJsonObject() << 200 << atasehirMembers << QStringList{QStringLiteral("musteri001")};
        // The filter is off and the branch list is empty, so nothing in the request limits the
        // branches. The answer is still 200, narrowed to what the caller may see.
        QTest::newRow("bulk SMS preparation, no branch chosen")
            << kOneBranch << QByteArray("POST") << QStringLiteral("sms/toplu-sms-gonderim-hazirla")
            << bulkBody() << 200 << atasehirMembers << QStringList{QStringLiteral("musteri001")};
        // Choosing a foreign branch outright is refused, where leaving the choice open is narrowed
        // without an error.
        QTest::newRow("bulk SMS preparation, another branch chosen")
            << kOneBranch << QByteArray("POST") << QStringLiteral("sms/toplu-sms-gonderim-hazirla")
            << bulkBody({{"subeFiltre", true}, {"branchList", QJsonArray{kAtasehir}}}) << 403
            << atasehirMembers << QStringList();
        // Asked as the administrator, whom the branch rule does not narrow, so listeOzge can be
        // missing only because the member is deleted.
        QTest::newRow("bulk SMS preparation, deleted members")
            << kAdmin << QByteArray("POST") << QStringLiteral("sms/toplu-sms-gonderim-hazirla")
            << bulkBody() << 200 << QStringList{QStringLiteral("listeOzge")}
            << QStringList{QStringLiteral("musteri003")};
        QTest::newRow("bulk notification preparation, no branch chosen")
            << kOneBranch << QByteArray("POST")
            << QStringLiteral("notification/toplu-bildirim-gonderim-hazirla") << bulkBody() << 200
            << atasehirMembers << QStringList{QStringLiteral("musteri001")};
        QTest::newRow("another branch's member's saved cards")
            << kOneBranch << QByteArray("GET")
            << QStringLiteral("sanalpos/kayitli-kartlar/musteri003") << QJsonObject() << 403
            << QStringList{QStringLiteral("cardToken")} << QStringList();
        // Shows that "cardToken" does appear in a served answer, which gives meaning to its
        // absence from the refusal above.
        QTest::newRow("own branch's member's saved cards")
            << kOneBranch << QByteArray("GET")
            << QStringLiteral("sanalpos/kayitli-kartlar/musteri001") << QJsonObject() << 200
            << QStringList() << QStringList{QStringLiteral("cardToken")};
        QTest::newRow("another branch's member's app sessions")
            << kOneBranch << QByteArray("GET")
            << QStringLiteral("stravon-panel/stravon/online-oturumlar/musteri006") << QJsonObject()
            << 403 << QStringList{QStringLiteral("loginSource")} << QStringList();
        // A session id is expected here, so the row proves that real sessions are listed and not
        // just that the route answers.
        QTest::newRow("own branch's member's app sessions")
            << kOneBranch << QByteArray("GET")
            << QStringLiteral("stravon-panel/stravon/online-oturumlar/musteri001") << QJsonObject()
            << 200 << QStringList() << QStringList{QStringLiteral("oturumZeynepIos")};
        // The package is the one the administrator's sale rows use, and the branch in the query is
        // what gets the staff user refused.
        QTest::newRow("another branch's sale preparation")
            << kOneBranch << QByteArray("GET")
            << QStringLiteral(
                   "stravon-panel/abone/yeni-abonelik-hazirla?packetId=gymAylik&branch=") +
                   kAtasehir
            << QJsonObject() << 403 << QStringList{QStringLiteral("posAtsHesap")} << QStringList();
    }
    void branchFilteredReads()
    {
        QFETCH(QString, caller);
        QFETCH(QByteArray, verb);
        QFETCH(QString, route);
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        QFETCH(QStringList, absent);
        QFETCH(QStringList, present);

        const QByteArray before = m_fingerprint->take();
        // The POST rows here are preparations, so they go without a key.
        const HttpResult reply = call(caller, verb, route, body, false);
        QVERIFY2(reply.status == status, reply.body.constData());
        const QString text = QString::fromUtf8(reply.body);
        for (const QString &hidden : absent)
            QVERIFY2(!text.contains(hidden), qPrintable(hidden));
        for (const QString &shown : present)
            QVERIFY2(text.contains(shown), qPrintable(shown));
        // Holds for the rows answered with 200 as well, unlike in branchRuleOnWrites(): preparing
        // a bulk message must leave the store as it was.
        QCOMPARE(m_fingerprint->take(), before);
    }

    // A member package's details and a staff user's rights were answered to any staff user, one
    // without a right too. The package takes the right of the profile's packages button; the
    // rights record is the caller's own or for those who edit rights.
    void readsTakeTheirPagesRights_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("status");

        // Both callers ask for the same package, so the 403 and the 200 differ by the callers'
        // rights alone.
        const QString pack = QStringLiteral("stravon-panel/abone/get-user-packet-info/upAktif01");
        QTest::newRow("package details, no right") << kBare << pack << 403;
        QTest::newRow("package details, packages right") << kOneBranch << pack << 200;
        QTest::newRow("another's rights, no right")
            << kBare << QStringLiteral("user/role/") + kAdmin << 403;
        // The caller holds the full right of eight modules, and none of them opens another user's
        // rights record.
        QTest::newRow("another's rights, every module's right but no editor")
            << kOneBranch << QStringLiteral("user/role/") + kAdmin << 403;
        // The user has no rights at all and may still read the own record, so this route cannot
        // simply demand a right from everybody.
        QTest::newRow("own rights") << kBare << QStringLiteral("user/role/") + kBare << 200;
        QTest::newRow("another's rights, administrator")
            << kAdmin << QStringLiteral("user/role/") + kBare << 200;
    }
    void readsTakeTheirPagesRights()
    {
        QFETCH(QString, caller);
        QFETCH(QString, route);
        QFETCH(int, status);

        const QByteArray before = m_fingerprint->take();
        const HttpResult reply = call(caller, "GET", route);
        QVERIFY2(reply.status == status, reply.body.constData());
        // One check serves both routes: "authorities" would give away a rights record and
        // "packName" a package, so a refusal may contain neither.
        if (status != 200)
            QVERIFY(!reply.body.contains("authorities") && !reply.body.contains("packName"));
        QCOMPARE(m_fingerprint->take(), before);
    }

    // An update that leaves optional keys out keeps their stored values: the SMS sender title and
    // opt-out settings, a contract template's branch and approval flags.
    void partialUpdatesKeepStoredValues()
    {
        // Read from the store before the update, because the answer to the update need not show
        // what was kept.
        const QJsonObject smsBefore = stored(QStringLiteral("SmsAyar"), QStringLiteral("club"));
        const HttpResult sms = call(kAdmin, "PATCH", QStringLiteral("sms/sms-ayar-guncelle"),
                                    {{"updateCode", kSmsCode}, {"status", true}});
        QVERIFY2(sms.status == 200, sms.body.constData());
        const QJsonObject smsAfter = stored(QStringLiteral("SmsAyar"), QStringLiteral("club"));
        // None of these keys is in the request. "status" is not compared, since the request does
        // set it.
        for (const char *key : {"baslik", "kullaniciAdi", "redSmsKod", "redSmsNumara"})
            QVERIFY2(smsAfter.value(key) == smsBefore.value(key), key);
        // Two missing values compare equal too, so the loop alone would pass if the settings had
        // no such keys. The fixed text proves that a real title was there and has stayed.
        QCOMPARE(smsAfter.value("baslik").toString(), QStringLiteral("STRAVONFIT"));
        // An empty text still clears one.
        QCOMPARE(call(kAdmin, "PATCH", QStringLiteral("sms/sms-ayar-guncelle"),
                      {{"updateCode", kSmsCode}, {"status", true}, {"redSmsKod", ""}})
                     .status,
                 200);
        // The expected value is an empty text, so a key that was removed or set to null would
        // fail. An absent key keeps the old value; an empty one overwrites it.
        QCOMPARE(stored(QStringLiteral("SmsAyar"), QStringLiteral("club")).value("redSmsKod"),
                 QJsonValue(QString()));

        // Ataşehir's template with both approval flags on, then changed without them.
        QJsonObject flagged = contract(kAtasehir);
        // Turned on because contract() sends false: a flag that fell back to off would otherwise
        // look the same as one that was kept.
        flagged.insert("smsOnay", true);
        flagged.insert("mobilOnayZorunlu", true);
        const HttpResult made = call(kAdmin, "POST", QStringLiteral("sozlesme/ekle"), flagged);
        QVERIFY2(made.status == 200, made.body.constData());
        // The store chooses the id of the new template, so the update and the final lookup take it
        // from the answer.
        const QString id = made.json["result"]["objectId"].toString();
        QJsonObject partial = contract(kAtasehir);
        // Only these three keys are dropped; the others are sent again, as a form that knows
        // nothing of them would do.
        for (const char *key : {"branch", "smsOnay", "mobilOnayZorunlu"})
            partial.remove(key);
        // The new name proves that the update took effect. Without it, a route that ignored the
        // request would pass the checks on the kept values.
        partial.insert("name", "Yeni ad");
        const HttpResult changed =
            call(kAdmin, "PATCH", QStringLiteral("sozlesme/guncelle/") + id, partial);
        QVERIFY2(changed.status == 200, changed.body.constData());
        const QJsonObject kept = stored(QStringLiteral("Sozlesme"), id);
        QCOMPARE(kept.value("name").toString(), QStringLiteral("Yeni ad"));
        // The record uses other keys than the request: "branch" is stored as "branchId" and
        // "smsOnay" as "needSms", while "mobilOnayZorunlu" keeps its name.
        QCOMPARE(kept.value("branchId").toString(), kAtasehir);
        QCOMPARE(kept.value("needSms").toBool(), true);
        QCOMPARE(kept.value("mobilOnayZorunlu").toBool(), true);
    }
};

// Runs the tests under a QCoreApplication, which provides the event loop that waitFor() needs
// without requiring a display.
QTEST_GUILESS_MAIN(TestRouteBoundaries)
#include "tst_route_boundaries.moc"
