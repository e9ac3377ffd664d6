// SMS over the stand-in ("sms"): the seeded dashboard, log, settings, credit and blacklist in
// the shapes the pages read; the bulk preparation choosing the members the bulk notification
// route chooses; a send that writes its outbox rows, its log row and its credit together, once
// per idempotency key, skipping the blacklist; the sends refused with nothing written; the
// single send to a member; the settings behind the update code with the provider password
// never answered nor logged; the blacklist's additions and removals; and the client's length
// table on the server's count.

#include "core/text/sms_text.h"
#include "standin/idempotency.h"
#include "support/log_capture.h"
#include "support/route_refusals.h"
#include "support/sms_length_cases.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTest>
#include <algorithm>

using namespace testsupport;
using namespace standin;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kCode = QStringLiteral("2580");
const QString kOutbox = QStringLiteral("SmsOutbox");
const QString kLog = QStringLiteral("SmsLog");
const QString kProvider = QStringLiteral("SmsSaglayici");
const QString kSettings = QStringLiteral("SmsAyar");
const QString kBlacklist = QStringLiteral("SmsKaraListe");
//! On the seeded blacklist: musteri006's number.
const QString kBlacklisted = QStringLiteral("5443334455");
const qint64 kSeedCredit = 4250;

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
    for (auto it = changes.begin(); it != changes.end(); ++it)
        body.insert(it.key(), it.value());
    return body;
}

QJsonObject sendBody(const QString &message, const QStringList &numbers)
{
    return {{"message", message}, {"phoneNumbers", QJsonArray::fromStringList(numbers)}};
}

QStringList idsOf(const QJsonArray &users)
{
    QStringList ids;
    for (const QJsonValue &user : users)
        ids.append(user["objectId"].toString());
    ids.sort();
    return ids;
}

//! A send the stand-in refuses, with the credit and the service state it meets.
struct RefusedSend
{
    RouteRefusal refusal;
    qint64 credit = kSeedCredit;
    bool serviceOn = true;
};

const QList<RefusedSend> &refusedSends()
{
    const auto send = [](const char *name, const QJsonObject &body) {
        return RouteRequest{.name = name,
                            .verb = "POST",
                            .path = QStringLiteral("sms/toplu-sms-gonder"),
                            .body = body,
                            .freshKey = true};
    };
    const QStringList two{"5325551001", "5335551002"};
    static const QList<RefusedSend> sends{
        {{send("empty message", sendBody("  \n", two)), 400, "Mesaj boş olamaz."}},
        {{send("no recipients", sendBody("Merhaba", {})), 400,
          "SMS gönderilecek en az bir numara olmalıdır."}},
        {{send("a landline", sendBody("Merhaba", {"5325551001", "0212 555 10 01"})), 400,
          "Geçersiz cep telefonu numarası (2. sıradaki)."}},
        {{send("the international prefix", sendBody("Merhaba", {"0090 532 555 10 01"})), 400,
          "Geçersiz cep telefonu numarası (1. sıradaki)."}},
        {{send("credit one short", sendBody(QString(200, u'a'), two)), 409,
          "SMS krediniz yetersiz: 4 SMS gerekiyor, 3 SMS krediniz var."},
         3},
        {{send("every number blacklisted", sendBody("Merhaba", {"0544 333 44 55", "5321112233"})),
          409, "Numaraların tümü SMS kara listesinde; mesaj gönderilmedi."}},
        {{send("service off", sendBody("Merhaba", two)), 409,
          "SMS servisi kapalı; ayarlardan etkinleştirin."},
         kSeedCredit,
         false},
    };
    return sends;
}

} // namespace

class TestSmsRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    RecordStore &store() { return m_standin->store(); }
    HttpResult send(const QByteArray &verb, const QString &path, const QJsonObject &body = {},
                    const QByteArray &key = {})
    {
        return m_admin.sendNow(verb, QStringLiteral("sms/") + path, body, key);
    }
    HttpResult control(const QString &action, QJsonObject body)
    {
        body.insert("accountNo", kDemo);
        StandinClient client;
        return client.postNow(m_standin->controlUrl(action), body);
    }
    qint64 credit()
    {
        const auto record = store().get(kDemo, kProvider, QStringLiteral("club"));
        return record ? record->fields["kredi"].toInteger() : -1;
    }
    //! What a refused send must leave as it found it.
    QList<qint64> written()
    {
        return {store().count(kDemo, kOutbox), store().count(kDemo, kLog), credit(),
                store().count(kDemo, idempotency::kKeyClass)};
    }
    QStringList outboxNumbers()
    {
        ListQuery all;
        all.limit = 100000;
        QStringList numbers;
        for (const Record &row : store().list(kDemo, kOutbox, all))
            numbers.append(row.fields["gsmNo"].toString());
        numbers.sort();
        return numbers;
    }
    void setServiceOn(bool on)
    {
        store().update(kDemo, kSettings, QStringLiteral("club"), {{"status", on}});
    }

private slots:
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    // The seeded club: the credit as a text, six months in order with the seeded log's SMS,
    // the log newest first and paged, the settings without any password, the blacklist.
    void seededReads()
    {
        const HttpResult home = send("GET", "home");
        QCOMPARE(home.status, 200);
        const QJsonObject result = home.json["result"].toObject();
        QCOMPARE(result["kredi"].toString(), QString::number(kSeedCredit));
        const QJsonArray months = result["altiaylik"].toArray();
        QCOMPARE(months.size(), 6);
        qint64 charted = 0;
        for (const QJsonValue month : months) {
            QVERIFY(!month["month_name"].toString().isEmpty());
            charted += month["total_sms"].toInteger();
        }
        QVERIFY(charted > 0);
        QVERIFY(result["toplam"].toString().toLongLong() >= charted);
        const QDate today = QDate::currentDate();
        static const QStringList names{"Ocak",   "Şubat",   "Mart",  "Nisan", "Mayıs", "Haziran",
                                       "Temmuz", "Ağustos", "Eylül", "Ekim",  "Kasım", "Aralık"};
        QCOMPARE(months[5]["month_name"].toString(), names[today.month() - 1]);

        const HttpResult log = send("GET", "log?limit=5&skip=0&startDate&expiryDate");
        QCOMPARE(log.status, 200);
        const QJsonArray items = log.json["result"]["items"].toArray();
        QCOMPARE(items.size(), 5);
        QVERIFY(log.json["result"]["totalCount"].toInt() >= 14);
        QVERIFY(items[0]["createdAt"].toString() >= items[1]["createdAt"].toString());
        for (const char *key : {"createdAt", "message", "status", "result", "aliciSayisi",
                                "messageLength", "kullanilanKredi"})
            QVERIFY2(items[0].toObject().contains(key), key);
        const QString from = QDateTime::currentDateTimeUtc().addDays(-30).toString(Qt::ISODate);
        const HttpResult recent = send("GET", "log?limit=0&skip=0&startDate=" + from);
        QVERIFY(recent.json["result"]["totalCount"].toInt() <
                log.json["result"]["totalCount"].toInt());
        QCOMPARE(send("GET", "log?limit=5&skip=0&startDate=dün").status, 400);

        const HttpResult settings = send("GET", "sms-ayar-sorgula");
        const QJsonObject config = settings.json["result"]["config"].toObject();
        QCOMPARE(config["status"].toBool(), true);
        QCOMPARE(config["baslik"].toString(), QStringLiteral("STRAVONFIT"));
        QCOMPARE(config["sifreKayitli"].toBool(), true);
        QVERIFY(!config.contains("sifre"));
        QVERIFY(!settings.body.contains("pbkdf2"));

        const HttpResult creditReply = send("GET", "kredi-sorgula");
        QCOMPARE(creditReply.json["result"]["kredi"].toString(), QString::number(kSeedCredit));
        QCOMPARE(creditReply.json["result"]["redSmsKod"].toString(), QStringLiteral("IPTAL"));
        QCOMPARE(creditReply.json["result"]["redSmsNumara"].toString(), QStringLiteral("4609"));

        const HttpResult blacklist = send("GET", "kara-liste-sorgulama");
        const QJsonArray numbers = blacklist.json["result"]["items"].toArray();
        QVERIFY(numbers.contains(kBlacklisted));
        QCOMPARE(numbers.size(), 2);

        const HttpResult choices = send("GET", "toplu-sms-hazirla");
        QCOMPARE(choices.json["result"]["meslekler"].toArray().size(), 3);
        QCOMPARE(choices.json["result"]["gruplar"].toArray().size(), 2);
        QVERIFY(!choices.json["result"]["paketler"].toArray().isEmpty());
        QCOMPARE(choices.json["result"]["redSmsKod"].toString(), QStringLiteral("IPTAL"));
    }

    // The client's length table on the server's count of a trimmed message; an empty one, or
    // one of blanks, is refused.
    void lengthTableOnTheServer()
    {
        for (const SmsLengthCase &row : smsLengthCases()) {
            const HttpResult prepared =
                send("POST", "excel-toplu-sms-gonderim-hazirla", {{"message", row.text}});
            if (row.text.trimmed().isEmpty()) {
                QVERIFY2(prepared.status == 400, row.name);
                QCOMPARE(prepared.json["error"].toString(), QStringLiteral("Mesaj boş olamaz."));
                continue;
            }
            // The server counts the trimmed text, the table the text as typed.
            if (row.text.trimmed() != row.text)
                continue;
            QVERIFY2(prepared.status == 200, row.name);
            QVERIFY2(prepared.json["result"]["smsCount"].toInt() == row.smsCount, row.name);
            QCOMPARE(prepared.json["result"]["creditCount"].toInteger(), kSeedCredit);
        }
    }

    // The preparation chooses the members the bulk notification route chooses for the same
    // filters, and answers each one's number; filters their page hides choose nothing.
    void preparationMatchesTheNotificationRoute()
    {
        const QList<std::pair<const char *, QJsonObject>> filters{
            {"everybody", QJsonObject()},
            {"women", QJsonObject{{"gender", "kadin"}}},
            {"prospects", QJsonObject{{"sadecePotansiyel", true}}},
            {"a branch",
             QJsonObject{{"subeFiltre", true}, {"branchList", QJsonArray{"subeAtashr"}}}},
            {"active members", QJsonObject{{"paketDurum", "aktif"}}},
            {"passive members", QJsonObject{{"paketDurum", "pasif"}}},
            {"ending within a year", QJsonObject{{"paketDurum", "aktif"},
                                                 {"azalanFiltre", true},
                                                 {"azalanGunSure", "365"}}},
        };
        for (const auto &[name, filter] : filters) {
            const HttpResult sms = send("POST", "toplu-sms-gonderim-hazirla", bulkBody(filter));
            QVERIFY2(sms.status == 200, name);
            const HttpResult notification = m_admin.sendNow(
                "POST", QStringLiteral("notification/toplu-bildirim-gonderim-hazirla"),
                bulkBody(filter));
            QVERIFY2(notification.status == 200, name);
            const QJsonArray users = sms.json["result"]["users"].toArray();
            QVERIFY2(idsOf(users) == idsOf(notification.json["result"]["users"].toArray()), name);
            QCOMPARE(sms.json["result"]["smsCount"].toInt(), 1);
            for (const QJsonValue user : users)
                QVERIFY2(user.toObject().contains("gsmNo"), name);
        }
    }

    // A filter under a choice that hides it goes as not chosen; a day count under its filter
    // is a whole number from 0.
    void hiddenFiltersAndDayCounts()
    {
        const HttpResult all = send("POST", "toplu-sms-gonderim-hazirla", bulkBody());
        const QStringList everybody = idsOf(all.json["result"]["users"].toArray());
        const HttpResult packagesWithoutStatus =
            send("POST", "toplu-sms-gonderim-hazirla",
                 bulkBody({{"paketFiltre", true}, {"paketIdList", QJsonArray{"paketYok"}}}));
        QCOMPARE(idsOf(packagesWithoutStatus.json["result"]["users"].toArray()), everybody);
        const HttpResult daysUnderPassive = send(
            "POST", "toplu-sms-gonderim-hazirla",
            bulkBody({{"paketDurum", "pasif"}, {"azalanFiltre", true}, {"azalanGunSure", "x"}}));
        QCOMPARE(daysUnderPassive.status, 200);
        for (const char *days : {"x", "-1", "2.5", ""}) {
            const HttpResult refused = send(
                "POST", "toplu-sms-gonderim-hazirla",
                bulkBody(
                    {{"paketDurum", "aktif"}, {"azalanFiltre", true}, {"azalanGunSure", days}}));
            QVERIFY2(refused.status == 400, days);
        }
        QCOMPARE(send("POST", "toplu-sms-gonderim-hazirla", bulkBody({{"message", "  "}})).status,
                 400);
    }

    // One send: the distinct numbers but the blacklisted one in the outbox, one log row, the
    // credit down by SMS × recipients; the same key answers the first and writes nothing; the
    // key with another body is refused.
    void sendWritesOnce()
    {
        const QString message = QStringLiteral("Şubat kampanyası başladı");
        const int perMessage = 1;
        const QJsonObject body = sendBody(
            message, {"+90 (532) 555 10 01", "05325551001", "5335551002", "0544 333 44 55"});
        const QList<qint64> before = written();
        const HttpResult sent = send("POST", "toplu-sms-gonder", body, "sms-send-1");
        QVERIFY2(sent.status == 200, sent.body.constData());
        QCOMPARE(sent.json["result"]["aliciSayisi"].toInt(), 2);
        QCOMPARE(sent.json["result"]["karaListedeAtlanan"].toInt(), 1);
        QCOMPARE(outboxNumbers(), (QStringList{"5325551001", "5335551002"}));
        QCOMPARE(credit(), kSeedCredit - 2 * perMessage);
        QCOMPARE(store().count(kDemo, kLog), before[1] + 1);
        const auto rows = store().list(kDemo, kLog, ListQuery{{{"message", message}}});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].fields["aliciSayisi"].toInt(), 2);
        QCOMPARE(rows[0].fields["kullanilanKredi"].toInteger(), 2 * perMessage);
        QCOMPARE(rows[0].fields["messageLength"].toInt(),
                 core::SmsText::calculateCharCount(message));
        const QList<qint64> after = written();
        // The dashboard and the log follow: the credit left, the send on top of the log.
        const HttpResult home = send("GET", "home");
        QCOMPARE(home.json["result"]["kredi"].toString(), QString::number(kSeedCredit - 2));
        const HttpResult log = send("GET", "log?limit=1&skip=0");
        QCOMPARE(log.json["result"]["items"][0]["message"].toString(), message);
        QCOMPARE(log.json["result"]["items"][0]["aliciSayisi"].toInt(), 2);

        const HttpResult repeat = send("POST", "toplu-sms-gonder", body, "sms-send-1");
        QCOMPARE(repeat.status, 200);
        QCOMPARE(repeat.json, sent.json);
        QCOMPARE(written(), after);
        const HttpResult other =
            send("POST", "toplu-sms-gonder", sendBody(message, {"5335551002"}), "sms-send-1");
        QCOMPARE(other.status, 422);
        QCOMPARE(written(), after);

        const HttpResult outbox = m_admin.getNow(m_standin->controlUrl("sms-outbox"));
        QCOMPARE(outbox.json["results"].toArray().size(), 2);
        QCOMPARE(outbox.json["results"][0]["accountNo"].toString(), kDemo);
    }

    // Every refusal of a send answers its Turkish text and writes nothing.
    void refusedSendsWriteNothing_data()
    {
        QList<RouteRefusal> refusals;
        for (const RefusedSend &send : refusedSends())
            refusals.append(send.refusal);
        addRouteRefusalRows(refusals);
    }
    void refusedSendsWriteNothing()
    {
        const QString row = QString::fromUtf8(QTest::currentDataTag());
        const auto send = std::ranges::find_if(refusedSends(), [&row](const RefusedSend &send) {
            return send.refusal.request.name == row;
        });
        QVERIFY(send != refusedSends().end());
        QCOMPARE(control("sms-provider", {{"credit", send->credit}}).status, 200);
        setServiceOn(send->serviceOn);
        HttpResult refused;
        m_standin->checkRouteRight(&refused);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(refused.json["error"].toString(), send->refusal.text);
    }

    // The provider refusing a send: 502, nothing sent or charged, and the same send under its
    // key goes through afterwards.
    void providerRefusalSendsNothing()
    {
        const HttpResult armed = control("sms-provider", {{"refuseNext", true}});
        QCOMPARE(armed.json["result"]["refuseNext"].toBool(), true);
        const QList<qint64> before = written();
        const QJsonObject body = sendBody("Merhaba", {"5325551001"});
        const HttpResult refused = send("POST", "toplu-sms-gonder", body, "sms-provider-1");
        QCOMPARE(refused.status, 502);
        QCOMPARE(written(), before);
        const HttpResult retried = send("POST", "toplu-sms-gonder", body, "sms-provider-1");
        QCOMPARE(retried.status, 200);
        QCOMPARE(outboxNumbers(), QStringList{"5325551001"});
        QCOMPARE(credit(), kSeedCredit - 1);
    }

    // One member: the member's number from the record, the member on the outbox row, once per
    // key; a blacklisted member, one without a number and an unknown one are refused.
    void singleSend()
    {
        const QJsonObject body{{"message", "Ödemeniz alındı"}};
        const HttpResult sent = send("POST", "gonder/musteri001", body, "tek-1");
        QVERIFY2(sent.status == 200, sent.body.constData());
        QCOMPARE(outboxNumbers(), QStringList{"5325551001"});
        const auto rows = store().list(kDemo, kOutbox, ListQuery{});
        QCOMPARE(rows[0].fields["userId"].toString(), QStringLiteral("musteri001"));
        QCOMPARE(credit(), kSeedCredit - 1);
        QCOMPARE(send("POST", "gonder/musteri001", body, "tek-1").status, 200);
        QCOMPARE(store().count(kDemo, kOutbox), 1);

        const QList<qint64> before = written();
        const HttpResult blacklisted = send("POST", "gonder/musteri006", body, "tek-2");
        QCOMPARE(blacklisted.status, 409);
        QCOMPARE(send("POST", "gonder/musteriPano03", body, "tek-3").status, 400);
        QCOMPARE(send("POST", "gonder/yokBoyleUye", body, "tek-4").status, 404);
        QCOMPARE(send("POST", "gonder/userStaff1", body, "tek-5").status, 404);
        QCOMPARE(send("POST", "gonder/musteri001", {{"message", " "}}, "tek-6").status, 400);
        QCOMPARE(written(), before);
    }

    // The settings behind the update code: a wrong or missing code changes nothing; an empty
    // password keeps the stored one, a typed one replaces it; no password and no code reach
    // an answer or a log line.
    void settingsBehindTheUpdateCode()
    {
        LogCapture log;
        const auto stored = [this] {
            return store().get(kDemo, kSettings, QStringLiteral("club"))->fields;
        };
        const QJsonObject before = stored();
        QJsonObject body{{"status", false},        {"baslik", "YENIBASLIK"},
                         {"kullaniciAdi", "yeni"}, {"sifre", "Gizli-Sifre-77"},
                         {"redSmsKod", "DUR"},     {"redSmsNumara", "3434"},
                         {"updateCode", "0000"}};
        const HttpResult wrong = send("PATCH", "sms-ayar-guncelle", body);
        QCOMPARE(wrong.status, 403);
        QCOMPARE(wrong.json["error"].toString(), QStringLiteral("Güncelleme kodu hatalı."));
        body.remove("updateCode");
        QCOMPARE(send("PATCH", "sms-ayar-guncelle", body).status, 403);
        QCOMPARE(stored(), before);

        body.insert("updateCode", kCode);
        body.insert("sifre", "");
        QCOMPARE(send("PATCH", "sms-ayar-guncelle", body).status, 200);
        QCOMPARE(stored()["sifreHash"], before["sifreHash"]);
        QCOMPARE(stored()["baslik"].toString(), QStringLiteral("YENIBASLIK"));
        QCOMPARE(stored()["status"].toBool(), false);
        body.remove("sifre");
        QCOMPARE(send("PATCH", "sms-ayar-guncelle", body).status, 200);
        QCOMPARE(stored()["sifreHash"], before["sifreHash"]);

        body.insert("sifre", "Gizli-Sifre-77");
        QCOMPARE(send("PATCH", "sms-ayar-guncelle", body).status, 200);
        QVERIFY(stored()["sifreHash"] != before["sifreHash"]);
        QVERIFY(!QJsonDocument(stored()).toJson().contains("Gizli-Sifre-77"));
        const HttpResult read = send("GET", "sms-ayar-sorgula");
        QVERIFY(!read.body.contains("Gizli-Sifre-77"));
        QVERIFY(!read.body.contains("pbkdf2"));
        QCOMPARE(read.json["result"]["config"]["sifreKayitli"].toBool(), true);
        QCOMPARE(send("PATCH", "sms-ayar-guncelle", QJsonObject{{"updateCode", kCode}}).status,
                 400);
        for (const QString &secret : {QStringLiteral("Gizli-Sifre-77"), kCode})
            QVERIFY2(!log.contains(secret), qPrintable(secret));
    }

    // The blacklist: a number in its normal form once; a second addition and the removal of an
    // absent number are refused; the removal reads its number from the query, as the real
    // server does: one sent in the body alone is no number.
    void blacklistChanges()
    {
        const HttpResult added = send("POST", "kara-liste-ekle", {{"gsmNo", "0532 555 10 01"}});
        QVERIFY2(added.status == 200, added.body.constData());
        const HttpResult listed = send("GET", "kara-liste-sorgulama");
        QVERIFY(listed.json["result"]["items"].toArray().contains(QStringLiteral("5325551001")));
        const HttpResult twice = send("POST", "kara-liste-ekle", {{"gsmNo", "+905325551001"}});
        QCOMPARE(twice.status, 409);
        QCOMPARE(twice.json["error"].toString(), QStringLiteral("Bu numara zaten kara listede."));
        QCOMPARE(send("POST", "kara-liste-ekle", {{"gsmNo", ""}}).status, 400);
        QCOMPARE(send("POST", "kara-liste-ekle", {{"gsmNo", "0212 555 10 01"}}).status, 400);
        const qint64 entries = store().count(kDemo, kBlacklist);

        const HttpResult bodyOnly = send("DELETE", "kara-liste-cikart", {{"gsmNo", "5325551001"}});
        QCOMPARE(bodyOnly.status, 400);
        QCOMPARE(bodyOnly.json["error"].toString(), QStringLiteral("GSM numarası boş olamaz."));
        QCOMPARE(store().count(kDemo, kBlacklist), entries);

        // "+" percent-encoded, as the client sends it, so that it is not read as a blank.
        const HttpResult removed = send("DELETE", "kara-liste-cikart?gsmNo=%2B905325551001");
        QVERIFY2(removed.status == 200, removed.body.constData());
        QCOMPARE(store().count(kDemo, kBlacklist), entries - 1);
        const HttpResult absent = send("DELETE", "kara-liste-cikart?gsmNo=5325551001");
        QCOMPARE(absent.status, 409);
        QCOMPARE(absent.json["error"].toString(), QStringLiteral("Bu numara kara listede değil."));
        QCOMPARE(send("DELETE", "kara-liste-cikart").status, 400);
        QCOMPARE(send("DELETE", "kara-liste-cikart?gsmNo=").status, 400);
    }

    // The log answers only its own keys: "sms-full" is no key of the log.
    void logKeys_data()
    {
        const RouteRequest log{"the log", "GET", "sms/log?limit=5&skip=0"};
        addRouteRightsRows({
            {RouteCaller::holdingKey("sms-full", "sms-full"), log, 403},
            {RouteCaller::holdingKey("svsms-smsLog", "svsms-smsLog"), log, 200},
            {RouteCaller::holdingKey("svsms-full", "svsms-full"), log, 200},
        });
    }
    void logKeys() { m_standin->checkRouteRight(); }
};

QTEST_MAIN(TestSmsRoutes)
#include "tst_sms_routes.moc"
