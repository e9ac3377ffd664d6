// Idempotency keys over the stand-in's routes: a key seen before answers before the route and
// its test switches (the stored answer for the same request, 422 for another); a stored answer
// holds no one-time secret, in the answer or in the database file; a field that is a date
// counts by its day and a free text whole; and every create route makes one record under one
// key, however many copies arrive at once.

#include "standin/idempotency.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"
#include "support/store_fingerprint.h"
#include "widget/upload/multipart_form.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTest>
#include <vector>

using namespace testsupport;
using namespace standin;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

QJsonObject smsSend(const QString &message)
{
    return {{"message", message}, {"phoneNumbers", QJsonArray{"5325551001"}}};
}

QJsonObject vend(const QString &extra)
{
    return {{"deviceId", "otomatKahveKafe"}, {"motorId", "K1"}, {"extra", extra},
            {"userId", "musteri006"},        {"isTest", "0"},   {"isV1", false}};
}

//! A route with a test switch that refuses it, and how to turn the switch on.
struct SwitchedRoute
{
    const char *name;
    QString path;
    QJsonObject body;
    QJsonObject otherBody;
    QString control;
    QJsonObject switchOn;
    //! What the route answers a new key while the switch is on.
    int switchedStatus;
};

QList<SwitchedRoute> switchedRoutes()
{
    const QJsonObject refuseNext{{"refuseNext", true}};
    return {
        {"bulk SMS, provider refusing", "sms/toplu-sms-gonder", smsSend("Merhaba"),
         smsSend("Başka bir mesaj"), "sms-provider", refuseNext, 502},
        {"single SMS, provider refusing", "sms/gonder/musteri001",
         QJsonObject{{"message", "Ödemeniz alındı"}}, QJsonObject{{"message", "Başka"}},
         "sms-provider", refuseNext, 502},
        {"vend, machine offline", "otomat-panel/komut-gonder", vend("2"), vend("0"),
         "otomat-device", QJsonObject{{"deviceId", "otomatKahveKafe"}, {"offline", true}}, 409},
    };
}

//! A create route, a body it takes and another one.
struct CreateRoute
{
    const char *name;
    QString path;
    QJsonObject body;
    QJsonObject otherBody;
};

QJsonObject documentBody(const QString &name)
{
    return {{"name", name},
            {"description", "Yıllık"},
            {"ozelKodId", "evrakKod02"},
            {"status", "waiting"},
            {"alertStatus", "disable"},
            {"alertDate", ""},
            {"alertMessage", ""},
            {"startDate", ""},
            {"expiryDate", "2027-03-05T00:00:00.000"},
            {"storageId", ""}};
}

QJsonObject templateBody(const QString &name)
{
    return {{"smsOnay", false}, {"mobilOnayZorunlu", true}, {"type", "pack"},
            {"name", name},     {"description", ""},        {"content", "<p>{{paketadi}}</p>"},
            {"branch", ""}};
}

QJsonObject announcementBody(const QString &title)
{
    return {{"title", title},
            {"description", "Yazı"},
            {"closeButtonLabel", "Tamam"},
            {"bannerImage", "a.png"},
            {"unLimited", false},
            {"branch", ""},
            {"startDate", "2026-12-29T10:00:00.000"},
            {"expiryDate", "2027-01-29T10:00:00.000"}};
}

QJsonObject roomBody(const QString &name)
{
    return {{"odaAdi", name}, {"branch", "subeMerkez"}, {"ayniAndaTekSeans", 1}};
}

QList<CreateRoute> createRoutes()
{
    return {
        {"document", "evraktakip/olustur/musteri002", documentBody("Sağlık Raporu"),
         documentBody("Kimlik")},
        {"contract template", "sozlesme/ekle", templateBody("Paket"), templateBody("Üyelik")},
        {"announcement", "stravon-panel/duyuru/ekle", announcementBody("Başlık"),
         announcementBody("Başka")},
        {"room", "tavelo/oda/olustur", roomBody("Yoga Odası"), roomBody("Pilates Odası")},
        {"document code", "evraktakip/ozelkod/ekle", QJsonObject{{"name", "Vize"}},
         QJsonObject{{"name", "Pasaport"}}},
        {"register", "finans/kasa/ekle",
         QJsonObject{{"name", "Akşam Kasası"}, {"branch", "subeMerkez"}},
         QJsonObject{{"name", "Sabah Kasası"}, {"branch", "subeMerkez"}}},
    };
}

//! The database file and its journal, as a reader of the disk sees them.
QByteArray databaseBytes(const QString &databasePath)
{
    QByteArray bytes;
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-journal")}) {
        QFile file(databasePath + suffix);
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll();
    }
    return bytes;
}

} // namespace

class TestIdempotentRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    HttpResult control(const QString &action, QJsonObject body)
    {
        body.insert("accountNo", kDemo);
        StandinClient client;
        return client.postNow(m_standin->controlUrl(action), body);
    }
    QByteArray fingerprint() const { return StoreFingerprint(m_standin->databasePath()).take(); }

private slots:
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    // A save whose answer was lost and that is sent again gets its first answer while the
    // route's switch says the route would refuse; another request under the key is 422. Both
    // leave the store and the switch as they were: the next new key meets the switch.
    void storedAnswerBeforeSwitches_data()
    {
        QTest::addColumn<int>("row");
        const QList<SwitchedRoute> routes = switchedRoutes();
        for (int i = 0; i < routes.size(); ++i)
            QTest::newRow(routes.at(i).name) << i;
    }
    void storedAnswerBeforeSwitches()
    {
        QFETCH(int, row);
        {
            const SwitchedRoute route = switchedRoutes().at(row);
            const QByteArray key = QByteArray("switch-") + route.name;
            const HttpResult first = m_admin.sendNow("POST", route.path, route.body, key);
            QVERIFY2(first.status == 200, route.name);
            QCOMPARE(control(route.control, route.switchOn).status, 200);
            const QByteArray before = fingerprint();

            const HttpResult repeat = m_admin.sendNow("POST", route.path, route.body, key);
            QVERIFY2(repeat.status == 200, qPrintable(QString::fromLatin1(route.name) + u' ' +
                                                      QString::fromUtf8(repeat.body)));
            QVERIFY2(repeat.json == first.json, route.name);
            const HttpResult other = m_admin.sendNow("POST", route.path, route.otherBody, key);
            QVERIFY2(other.status == 422, qPrintable(QString::fromLatin1(route.name) + u' ' +
                                                     QString::fromUtf8(other.body)));
            QVERIFY2(fingerprint() == before, route.name);

            const HttpResult fresh =
                m_admin.sendNow("POST", route.path, route.otherBody, key + "-new");
            QVERIFY2(fresh.status == route.switchedStatus, route.name);
        }
    }

    // The members' app QR code is shown once: the key's record holds the definition without
    // it, a repeat answers without it, and the database file never holds it.
    void oneTimeCodeNeverKept()
    {
        const QString path = QStringLiteral("stravon-panel/stravon/qr-tanimla/musteri001");
        const QJsonObject body{{"tahsilEdildi", true},    {"sourceType", "nakit"},
                               {"kasaId", "kasaMerkez1"}, {"hesapId", QJsonValue::Null},
                               {"price", "50,00"},        {"ucretsiz", false}};
        const HttpResult first = m_admin.sendNow("POST", path, body, "qr-once");
        QVERIFY2(first.status == 200, first.body.constData());
        const QString code = first.json["result"]["qr"].toString();
        QVERIFY(code.size() >= 32);

        const HttpResult repeat = m_admin.sendNow("POST", path, body, "qr-once");
        QCOMPARE(repeat.status, 200);
        QCOMPARE(repeat.json["result"]["objectId"], first.json["result"]["objectId"]);
        QCOMPARE(repeat.json["result"]["expiresIn"].toInt(), 120);
        QVERIFY(!repeat.json["result"].toObject().contains("qr"));
        QVERIFY(!repeat.body.contains(code.toUtf8()));

        m_standin->stop();
        QVERIFY(!databaseBytes(m_standin->databasePath()).contains(code.toUtf8()));
    }

    // What a repeat must match: a field that is a date and time by its day, every other value
    // whole, a text that begins with a date and time included.
    void digestFoldsOnlyDates_data()
    {
        QTest::addColumn<QJsonObject>("first");
        QTest::addColumn<QJsonObject>("second");
        QTest::addColumn<bool>("same");
        const auto with = [](const char *key, const QJsonValue &value) {
            return QJsonObject{{"name", "Kasa"}, {QString::fromLatin1(key), value}};
        };
        QTest::newRow("moment stamped again the same day")
            << with("tarih", "2026-12-10T10:00:00.000") << with("tarih", "2026-12-10T18:42:07.311")
            << true;
        QTest::newRow("moment with a space and a zone")
            << with("tarih", "2026-12-10 10:00:00Z") << with("tarih", "2026-12-10 23:59:59+03:00")
            << true;
        QTest::newRow("moment of another day") << with("tarih", "2026-12-10T10:00:00.000")
                                               << with("tarih", "2026-12-11T10:00:00.000") << false;
        QTest::newRow("moments in a list")
            << with("gunler", QJsonArray{"2026-12-10T10:00:00"})
            << with("gunler", QJsonArray{"2026-12-10T11:00:00"}) << true;
        QTest::newRow("message that begins with a moment")
            << with("message", "2026-12-10 10:00 toplantı")
            << with("message", "2026-12-10 11:00 toplantı") << false;
        QTest::newRow("message that begins with a moment and a zone")
            << with("message", "2026-12-10T10:00Z iptal")
            << with("message", "2026-12-10T10:00Z ertelendi") << false;
        QTest::newRow("day only") << with("tarih", "2026-12-10") << with("tarih", "2026-12-11")
                                  << false;
    }
    void digestFoldsOnlyDates()
    {
        QFETCH(QJsonObject, first);
        QFETCH(QJsonObject, second);
        QFETCH(bool, same);
        const auto digest = [](const QJsonObject &body) {
            return idempotency::digestOf("POST", QStringLiteral("/api/100200/sms/toplu-sms-gonder"),
                                         QString(), body);
        };
        QCOMPARE(digest(first) == digest(second), same);
    }

    // Two messages that begin with a time under one key: the second is refused, not answered
    // as the first and left unsent.
    void messageBeginningWithATimeIsAnotherRequest()
    {
        const HttpResult first = m_admin.sendNow(
            "POST", "sms/toplu-sms-gonder", smsSend("2026-12-10 10:00 toplantı salonda"), "saat");
        QCOMPARE(first.status, 200);
        const QByteArray before = fingerprint();
        const HttpResult second = m_admin.sendNow(
            "POST", "sms/toplu-sms-gonder", smsSend("2026-12-10 11:30 toplantı iptal"), "saat");
        QCOMPARE(second.status, 422);
        QCOMPARE(fingerprint(), before);
    }

    // Ten copies of a create under one key, all at once: one record, ten times the first
    // answer; another body under the key is 422 and writes nothing.
    void createRoutesMakeOneRecordPerKey()
    {
        for (const CreateRoute &route : createRoutes()) {
            const QByteArray key = QByteArray("create-") + route.name;
            const HttpResult first = m_admin.sendNow("POST", route.path, route.body, key);
            QVERIFY2(first.status == 200, qPrintable(QString::fromLatin1(route.name) + u' ' +
                                                     QString::fromUtf8(first.body)));
            const QByteArray afterFirst = fingerprint();

            std::vector<QCoro::Task<HttpResult>> copies;
            for (int i = 0; i < 9; ++i)
                copies.push_back(
                    m_admin.send("POST", m_admin.tenantUrl(route.path), route.body, key));
            for (QCoro::Task<HttpResult> &copy : copies) {
                const HttpResult answer = QCoro::waitFor(std::move(copy));
                QVERIFY2(answer.status == 200, route.name);
                QVERIFY2(answer.json == first.json, route.name);
            }
            QVERIFY2(fingerprint() == afterFirst, route.name);

            const HttpResult other = m_admin.sendNow("POST", route.path, route.otherBody, key);
            QVERIFY2(other.status == 422, qPrintable(QString::fromLatin1(route.name) + u' ' +
                                                     QString::fromUtf8(other.body)));
            QVERIFY2(fingerprint() == afterFirst, route.name);
            // The other body is a save of its own under its own key.
            QVERIFY2(m_admin.sendNow("POST", route.path, route.otherBody, key + "-2").status == 200,
                     route.name);
        }
    }

    // An upload sent again is a new form with a boundary of its own and the same parts: one
    // stored file under the key; other parts under it are 422.
    void uploadSentAgainStoresOneFile()
    {
        const auto upload = [this](const QByteArray &content) {
            widget::MultipartForm form;
            form.fileName = QStringLiteral("ek.png");
            form.fileContentType = QByteArrayLiteral("image/png");
            form.fileContent = QByteArray("\x89PNG\r\n\x1a\n", 8) + content;
            return QCoro::waitFor(m_admin.sendBody("POST", m_admin.tenantUrl("chat/upload-file"),
                                                   form.contentType(), form.encode(), "ek-1"));
        };
        const HttpResult first = upload(QByteArray(64, 'x'));
        QVERIFY2(first.status == 200, first.body.constData());
        const QByteArray afterFirst = fingerprint();
        const HttpResult again = upload(QByteArray(64, 'x'));
        QCOMPARE(again.status, 200);
        QCOMPARE(again.json, first.json);
        QCOMPARE(fingerprint(), afterFirst);
        QCOMPARE(upload(QByteArray(64, 'y')).status, 422);
        QCOMPARE(fingerprint(), afterFirst);
    }

    // A refused create keeps no key: the corrected save under the same key goes through.
    void refusedCreateKeepsNoKey()
    {
        const HttpResult refused =
            m_admin.sendNow("POST", "finans/kasa/ekle", {{"name", " "}}, "kasa-refused");
        QCOMPARE(refused.status, 400);
        const HttpResult corrected =
            m_admin.sendNow("POST", "finans/kasa/ekle",
                            {{"name", "Gece Kasası"}, {"branch", "subeMerkez"}}, "kasa-refused");
        QVERIFY2(corrected.status == 200, corrected.body.constData());
    }

    // The key of one route is refused on another.
    void keyOfAnotherRoute()
    {
        QCOMPARE(
            m_admin.sendNow("POST", "evraktakip/ozelkod/ekle", {{"name", "Vize"}}, "tek").status,
            200);
        const QByteArray before = fingerprint();
        QCOMPARE(m_admin.sendNow("POST", "tavelo/oda/olustur", roomBody("Yoga"), "tek").status,
                 409);
        QCOMPARE(fingerprint(), before);
    }
};

QTEST_GUILESS_MAIN(TestIdempotentRoutes)
#include "tst_idempotent_routes.moc"
