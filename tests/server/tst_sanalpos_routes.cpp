// Virtual POS over the stand-in ("sanalpos", "sanalpos/link"): the seeded accounts without their
// secrets, an account's secrets kept when an update leaves them out and never answered or logged,
// the bank account of another branch refused; the three link lists by state, a link's create
// refusals, the test control's payment that moves a link to the completed list with its
// statement row, a cancel of a paid or cancelled link refused; the statement's filter and the
// log's columns. The recurring card payments: a plan with a new card kept as token, brand and last
// four only and charged at once, the charge control failing the next instalment and completing a
// plan, the lists by state, a saved card added and removed, cancelling once, a keyed repeat making
// one plan, the create's refusals and the gateway's declines.

#include "support/log_capture.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUuid>

using namespace testsupport;
using namespace standin;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

QStringList idsOf(const QJsonArray &records)
{
    QStringList ids;
    for (const QJsonValue &record : records)
        ids.append(record["objectId"].toString());
    ids.sort();
    return ids;
}

QString tomorrow()
{
    return QDateTime(QDate::currentDate().addDays(1), QTime(23, 59, 59, 999))
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QJsonObject linkBody(const QJsonObject &changes = {})
{
    QJsonObject body{{"customerId", "musteri005"},
                     {"amount", 150.5},
                     {"sanalPosId", "posKdk1"},
                     {"expiryDate", tomorrow()},
                     {"parcaliOdeme", true},
                     {"taksitYapilabilir", false},
                     {"aciklama", ""},
                     {"name", "Aidat"}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        body.insert(it.key(), it.value());
    return body;
}

QString inDays(int days)
{
    return QDate::currentDate().addDays(days).toString(QStringLiteral("dd-MM-yyyy"));
}

QString nextYearExpiry()
{
    return QDate::currentDate().addYears(1).toString(QStringLiteral("MM.yy"));
}

QJsonObject planBody(const QJsonObject &changes = {})
{
    QJsonObject body{{"CARDPAN", "5555444433331111"}, {"CARDEXPIRY", nextYearExpiry()},
                     {"NAMEONCARD", "DENIZ AYDIN"},   {"CUSTOMER", "musteri005"},
                     {"CUSTOMERNAME", "Deniz Aydın"}, {"CUSTOMEREMAIL", "deniz.aydin@example.com"},
                     {"INSTANTPAYMENT", "YES"},       {"RECURRINGPLANCODE", ""},
                     {"FIRSTAMOUNT", "12.50"},        {"RECURRINGAMOUNT", "100.25"},
                     {"RECURRENCECOUNT", "2"},        {"FREQUENCY", "1M"},
                     {"SANALPOS", "posKdk1"}};
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value().isNull())
            body.remove(it.key());
        else
            body.insert(it.key(), it.value());
    }
    return body;
}

} // namespace

class TestSanalPosRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    HttpResult send(const QByteArray &verb, const QString &path, const QJsonObject &body = {})
    {
        return m_admin.sendNow(verb, QStringLiteral("sanalpos/") + path, body);
    }
    HttpResult pay(const QString &link, const QJsonObject &extra = {})
    {
        QJsonObject body = extra;
        body.insert("accountNo", kDemo);
        body.insert("linkId", link);
        if (!body.contains("paymentId"))
            body.insert("paymentId", QUuid::createUuid().toString(QUuid::Id128));
        StandinClient client;
        return client.postNow(m_standin->controlUrl(QStringLiteral("sanalpos-link-pay")), body);
    }
    QJsonArray list(const QString &path) { return send("GET", path).json["results"].toArray(); }

private slots:
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    void accountsNeverCarryTheirSecrets()
    {
        LogCapture log(LogCapture::Forward::No);
        const HttpResult listed = send("GET", "list");
        QCOMPARE(listed.status, 200);
        const QJsonArray accounts = listed.json["results"].toArray();
        QVERIFY(idsOf(accounts).contains("posAtsHesap"));
        for (const QJsonValue &account : accounts) {
            if (account["objectId"].toString() == u"posAtsHesap") {
                QCOMPARE(account["hesapAdi"].toString(), QStringLiteral("Kuzey POS Hesabı"));
                QCOMPARE(account["branchName"].toString(), QStringLiteral("Ataşehir Şube"));
            }
            if (account["objectId"].toString() == u"posKdk1")
                QVERIFY(!account.toObject().contains("hesapAdi"));
        }

        const QJsonObject created{{"branchId", "subeAtashr"},
                                  {"name", "Yeni POS"},
                                  {"merchant", "1001"},
                                  {"merchantUser", "api"},
                                  {"merchantPassword", "gizli-sifre-1"},
                                  {"secureToken", "gizli-anahtar-1"},
                                  {"bankAccountId", "hesapKuzey02"}};
        const HttpResult added = send("POST", "ekle", created);
        QCOMPARE(added.status, 200);
        const QString id = added.json["result"]["objectId"].toString();
        // An update without secrets keeps both; one with a new password changes only it.
        const HttpResult renamed = send("PATCH", "guncelle/" + id,
                                        {{"branchId", "subeAtashr"},
                                         {"name", "Yeni POS 2"},
                                         {"merchant", "1001"},
                                         {"merchantUser", "api"},
                                         {"bankAccountId", "hesapKuzey01"}});
        QCOMPARE(renamed.status, 200);
        QCOMPARE(renamed.json["result"]["hesapAdi"].toString(), QStringLiteral("Kuzey POS Hesabı"));
        auto stored = m_standin->store().get(kDemo, "SanalPosHesap", id);
        QCOMPARE(stored->fields["merchantPassword"].toString(), QStringLiteral("gizli-sifre-1"));
        QCOMPARE(stored->fields["secureToken"].toString(), QStringLiteral("gizli-anahtar-1"));
        QCOMPARE(send("PATCH", "guncelle/" + id,
                      {{"branchId", "subeAtashr"},
                       {"name", "Yeni POS 2"},
                       {"merchant", "1001"},
                       {"merchantUser", "api"},
                       {"merchantPassword", ""},
                       {"secureToken", "gizli-anahtar-2"}})
                     .status,
                 200);
        stored = m_standin->store().get(kDemo, "SanalPosHesap", id);
        QCOMPARE(stored->fields["merchantPassword"].toString(), QStringLiteral("gizli-sifre-1"));
        QCOMPARE(stored->fields["secureToken"].toString(), QStringLiteral("gizli-anahtar-2"));

        const QByteArray replies = added.body + renamed.body + send("GET", "list").body;
        for (const char *key : {"merchantPassword", "secureToken"})
            QVERIFY2(!replies.contains(key), key);
        for (const char *secret : {"gizli-sifre-1", "gizli-anahtar-1", "gizli-anahtar-2",
                                   "seed-merchant-secret", "seed-secure-key"}) {
            QVERIFY2(!replies.contains(secret), secret);
            QVERIFY2(!log.contains(QLatin1String(secret)), secret);
        }
    }

    void accountRefusals_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        const QJsonObject good{{"branchId", "subeMerkez"}, {"name", "POS"},
                               {"merchant", "1"},          {"merchantUser", "u"},
                               {"merchantPassword", "p"},  {"secureToken", "k"}};
        const auto with = [&good](const char *key, const QJsonValue &value) {
            QJsonObject body = good;
            if (value.isUndefined())
                body.remove(QLatin1String(key));
            else
                body.insert(QLatin1String(key), value);
            return body;
        };
        QTest::newRow("accepted") << good << 200;
        QTest::newRow("no secure key") << with("secureToken", QJsonValue::Undefined) << 400;
        QTest::newRow("empty password") << with("merchantPassword", "") << 400;
        QTest::newRow("no name") << with("name", " ") << 400;
        QTest::newRow("unknown branch") << with("branchId", "subeYok") << 400;
        QTest::newRow("another branch's bank account")
            << with("bankAccountId", "hesapKuzey01") << 400;
    }
    void accountRefusals()
    {
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        const HttpResult result = send("POST", "ekle", body);
        QCOMPARE(result.status, status);
        if (status != 200)
            QVERIFY(!result.json["error"].toString().isEmpty());
    }

    void linkListsByState()
    {
        QCOMPARE(idsOf(list("link/list")),
                 (QStringList{"lnkBekliyorAts", "lnkBekliyorKdk", "lnkSuresiz"}));
        const QJsonArray completed = list("link/tamamlanan-list");
        QCOMPARE(idsOf(completed), (QStringList{"lnkFazlaOdendi", "lnkOdendi"}));
        for (const QJsonValue &link : completed) {
            if (link["objectId"].toString() == u"lnkFazlaOdendi") {
                QCOMPARE(link["amount"].toDouble(), 1000.0);
                QCOMPARE(link["odenen"].toDouble(), 1200.0);
                QCOMPARE(link["uname"].toString().isEmpty(), false);
            }
        }
        QCOMPARE(idsOf(list("link/gecersiz-list")), (QStringList{"lnkIptal", "lnkSuresiDoldu"}));
    }

    void linkCreateRefusals_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<int>("status");
        QTest::newRow("accepted") << QJsonObject() << 200;
        QTest::newRow("amount 0") << QJsonObject{{"amount", 0}} << 400;
        QTest::newRow("three decimals") << QJsonObject{{"amount", 1.005}} << 400;
        QTest::newRow("expiry past")
            << QJsonObject{{"expiryDate",
                            QDateTime::currentDateTime().addSecs(-60).toString(Qt::ISODateWithMs)}}
            << 400;
        QTest::newRow("no statement name") << QJsonObject{{"name", ""}} << 400;
        QTest::newRow("another branch's POS") << QJsonObject{{"sanalPosId", "posAts1"}} << 400;
        QTest::newRow("a staff user is no member")
            << QJsonObject{{"customerId", "userStaff1"}} << 404;
    }
    void linkCreateRefusals()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(int, status);
        const HttpResult result = send("POST", "link/olustur", linkBody(changes));
        QCOMPARE(result.status, status);
        if (status == 200) {
            const QJsonObject link = result.json["result"].toObject();
            QCOMPARE(link["userId"].toString(), QStringLiteral("musteri005"));
            QCOMPARE(link["amount"].toDouble(), 150.5);
            QVERIFY(link["publicToken"].toString().size() >= 20);
        } else {
            QVERIFY(!result.json["error"].toString().isEmpty());
        }
    }

    void preparationOffersTheMembersBranch()
    {
        const HttpResult prepared = send("GET", "link/hazirlik/musteri005");
        QCOMPARE(prepared.status, 200);
        QCOMPARE(idsOf(prepared.json["result"]["poslar"].toArray()), QStringList{"posKdk1"});
        QCOMPARE(send("GET", "link/hazirlik/yok").status, 404);
    }

    void paymentMovesALinkToCompleted()
    {
        const HttpResult created = send("POST", "link/olustur", linkBody());
        const QString id = created.json["result"]["objectId"].toString();
        QVERIFY(idsOf(list("link/list")).contains(id));
        QCOMPARE(pay(id, {{"amount", 200}}).status, 409); // beyond the remainder
        QCOMPARE(pay(id, {{"amount", 50}}).status, 200);  // partial payments allowed
        QVERIFY(idsOf(list("link/list")).contains(id));
        QCOMPARE(pay(id).status, 200);
        QVERIFY(!idsOf(list("link/list")).contains(id));
        QVERIFY(idsOf(list("link/tamamlanan-list")).contains(id));
        // A paid link cannot be cancelled.
        QCOMPARE(send("DELETE", "link/iptal/" + id).status, 409);
        // Two statement rows, masked card data only.
        const HttpResult statement = send("GET", "dokum?sanalPosId=posKdk1&limit=100&skip=0");
        QCOMPARE(statement.status, 200);
        int rows = 0;
        for (const QJsonValue &row : statement.json["result"]["items"].toArray()) {
            if (row["pgOrderId"].toString() == id) {
                ++rows;
                QCOMPARE(row["panLast4"].toString().size(), 4);
                QCOMPARE(row["customerData"]["objectId"].toString(), QStringLiteral("musteri005"));
            }
        }
        QCOMPARE(rows, 2);
    }

    //! The statement rows booked for a link.
    QJsonArray linkRows(const QString &link)
    {
        QJsonArray rows;
        const HttpResult statement = send("GET", "dokum?limit=1000&skip=0");
        for (const QJsonValue &row : statement.json["result"]["items"].toArray()) {
            if (row["pgOrderId"].toString() == link)
                rows.append(row);
        }
        return rows;
    }
    double paidOn(const QString &link)
    {
        for (const QJsonValue &row : list("link/list")) {
            if (row["objectId"].toString() == link)
                return row["odenen"].toDouble();
        }
        for (const QJsonValue &row : list("link/tamamlanan-list")) {
            if (row["objectId"].toString() == link)
                return row["odenen"].toDouble();
        }
        return -1;
    }

    // The payment service's callbacks, sent at once or again: one booking per payment, and the
    // link's remainder paid once.
    void linkCallbackBooksOncePerPayment()
    {
        // Twenty payments of the whole amount at once: the first pays the link, the others
        // find it paid.
        std::vector<QCoro::Task<HttpResult>> sent;
        std::vector<std::unique_ptr<StandinClient>> clients;
        for (int i = 0; i < 20; ++i) {
            clients.push_back(std::make_unique<StandinClient>());
            sent.push_back(
                clients.back()->post(m_standin->controlUrl(QStringLiteral("sanalpos-link-pay")),
                                     {{"accountNo", kDemo},
                                      {"linkId", "lnkBekliyorAts"},
                                      {"paymentId", QStringLiteral("odeme-%1").arg(i)}}));
        }
        QList<int> statuses;
        for (QCoro::Task<HttpResult> &task : sent)
            statuses.append(QCoro::waitFor(std::move(task)).status);
        QCOMPARE(statuses.count(200), 1);
        QCOMPARE(statuses.count(409), 19);
        QCOMPARE(linkRows("lnkBekliyorAts").size(), 1);
        QCOMPARE(linkRows("lnkBekliyorAts").at(0).toObject()["amount"].toDouble(), 450.0);
        QCOMPARE(paidOn("lnkBekliyorAts"), 450.0);

        // A partial payment's callback twice: booked once, the same booking answered again.
        const qsizetype seededRows = linkRows("lnkBekliyorKdk").size();
        const HttpResult first = pay("lnkBekliyorKdk", {{"paymentId", "kismi-1"}, {"amount", 100}});
        QCOMPARE(first.status, 200);
        const HttpResult again = pay("lnkBekliyorKdk", {{"paymentId", "kismi-1"}, {"amount", 100}});
        QCOMPARE(again.status, 200);
        QCOMPARE(again.json["result"]["statementId"], first.json["result"]["statementId"]);
        QCOMPARE(linkRows("lnkBekliyorKdk").size(), seededRows + 1);
        QCOMPARE(paidOn("lnkBekliyorKdk"), 350.0);
        // The id of one link's payment books nothing on another.
        QCOMPARE(pay("lnkSuresiz", {{"paymentId", "kismi-1"}}).status, 409);
        QCOMPARE(linkRows("lnkSuresiz").size(), 0);
    }

    void cancelOnceOnly()
    {
        QCOMPARE(send("DELETE", "link/iptal/lnkBekliyorAts").status, 200);
        QVERIFY(idsOf(list("link/gecersiz-list")).contains("lnkBekliyorAts"));
        const HttpResult again = send("DELETE", "link/iptal/lnkBekliyorAts");
        QCOMPARE(again.status, 409);
        QVERIFY(!again.json["error"].toString().isEmpty());
        QCOMPARE(pay("lnkBekliyorAts").status, 409);
        QCOMPARE(send("DELETE", "link/iptal/yok").status, 404);
    }

    HttpResult recurring(const QByteArray &verb, const QString &path, const QJsonObject &body = {},
                         const QByteArray &key = {})
    {
        return m_admin.sendNow(verb, QStringLiteral("sanalpos/tekrarli-odeme/") + path, body, key);
    }
    HttpResult charge(const QString &code, const QString &outcome)
    {
        StandinClient client;
        return client.postNow(m_standin->controlUrl(QStringLiteral("sanalpos-tekrarli-charge")),
                              {{"accountNo", kDemo}, {"code", code}, {"outcome", outcome}});
    }
    QStringList recurringIds(const QString &path)
    {
        return idsOf(recurring("GET", path).json["results"].toArray());
    }

    void planWithNewCardIsChargedAndFollowed()
    {
        LogCapture log;
        const HttpResult created =
            recurring("POST", "kaydet/posKdk1/musteri005", planBody(), "plan-1");
        QVERIFY2(created.status == 200, created.body.constData());
        const QJsonObject plan = created.json["result"]["data"].toObject();
        const QString code = plan["tekrarliOdemeCode"].toString();
        QCOMPARE(plan["status"].toString(), QStringLiteral("ACTIVE"));
        QCOMPARE(plan["cardLast4"].toString(), QStringLiteral("1111"));
        QCOMPARE(plan["paymentType"].toString(), QStringLiteral("MASTERCARD"));
        QVERIFY(recurringIds("aktif-list").contains(code));
        QVERIFY(recurringIds("profil-list/musteri005").contains(code));

        // The first amount is charged at once, the two instalments wait.
        QJsonObject detail =
            recurring("GET", "tekrarli-odeme-detay/" + code).json["result"].toObject();
        QJsonArray payments = detail["detay"].toObject()["recurringPaymentList"].toArray();
        QCOMPARE(payments.size(), 3);
        QCOMPARE(payments[0].toObject()["status"].toString(), QStringLiteral("PAID"));
        QCOMPARE(payments[0].toObject()["amount"].toDouble(), 12.5);
        QCOMPARE(payments[1].toObject()["status"].toString(), QStringLiteral("PENDING"));
        QCOMPARE(payments[1].toObject()["amount"].toDouble(), 100.25);
        QCOMPARE(detail["detay"].toObject()["kartlar"].toArray().size(), 1);
        QCOMPARE(detail["detay"].toObject()["kartlar"].toArray().at(0)["cardBin"].toString(),
                 QStringLiteral("5"));

        // A failed charge lists the plan among the failed; paying both instalments completes it.
        QCOMPARE(charge(code, "FAILED").status, 200);
        QVERIFY(recurringIds("hata-list").contains(code));
        QCOMPARE(charge(code, "PAID").status, 200);
        QVERIFY(!recurringIds("hata-list").contains(code));
        QCOMPARE(charge(code, "PAID").status, 200);
        QVERIFY(recurringIds("tamamlanan-list").contains(code));
        QVERIFY(!recurringIds("aktif-list").contains(code));
        detail = recurring("GET", "tekrarli-odeme-detay/" + code).json["result"].toObject();
        QCOMPARE(
            detail["detay"].toObject()["recurringPlan"].toObject()["completedRecurrence"].toInt(),
            2);
        QCOMPARE(
            detail["detay"].toObject()["recurringPaymentList"].toArray().at(1)["tryCount"].toInt(),
            2);
        QCOMPARE(charge(code, "PAID").status, 409);
        QCOMPARE(recurring("DELETE", "iptal/" + code).status, 409);

        // The card is kept as token, brand and last four only.
        for (const standin::Record &card :
             m_standin->store().list(kDemo, QStringLiteral("KayitliKart"), {})) {
            const QByteArray json = QJsonDocument(card.fields).toJson();
            QVERIFY(!json.contains("5555444433331111"));
            QVERIFY(!json.contains("DENIZ AYDIN"));
        }
        QVERIFY(!log.contains(QStringLiteral("5555444433331111")));
        QVERIFY(!log.contains(QStringLiteral("DENIZ AYDIN")));
    }

    void keyedRepeatMakesOnePlan()
    {
        const HttpResult first = recurring("POST", "kaydet/posKdk1/musteri005", planBody(), "same");
        const HttpResult again = recurring("POST", "kaydet/posKdk1/musteri005", planBody(), "same");
        QCOMPARE(first.status, 200);
        QCOMPARE(again.status, 200);
        QCOMPARE(again.json["result"]["data"]["objectId"],
                 first.json["result"]["data"]["objectId"]);
        QCOMPARE(recurringIds("profil-list/musteri005").size(), 2); // the seeded one and this
        const HttpResult other = recurring("POST", "kaydet/posKdk1/musteri005",
                                           planBody({{"RECURRINGAMOUNT", "5"}}), "same");
        QCOMPARE(other.status, 422);
    }

    void planRefusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<int>("status");
        const QString path = QStringLiteral("kaydet/posKdk1/musteri005");
        QTest::newRow("POS of another branch")
            << "kaydet/posAts1/musteri005" << QJsonObject() << 400;
        QTest::newRow("unknown member") << "kaydet/posKdk1/yok" << QJsonObject() << 404;
        QTest::newRow("e-mail without a domain")
            << path << QJsonObject{{"CUSTOMEREMAIL", "a@b"}} << 400;
        QTest::newRow("e-mail one-letter ending")
            << path << QJsonObject{{"CUSTOMEREMAIL", "a@b.c"}} << 400;
        QTest::newRow("recurring amount 0") << path << QJsonObject{{"RECURRINGAMOUNT", "0"}} << 400;
        QTest::newRow("recurring amount of three decimals")
            << path << QJsonObject{{"RECURRINGAMOUNT", "12.345"}} << 400;
        QTest::newRow("first amount below 0") << path << QJsonObject{{"FIRSTAMOUNT", "-1"}} << 400;
        QTest::newRow("count 0") << path << QJsonObject{{"RECURRENCECOUNT", "0"}} << 400;
        QTest::newRow("frequency 0M") << path << QJsonObject{{"FREQUENCY", "0M"}} << 400;
        QTest::newRow("frequency in weeks") << path << QJsonObject{{"FREQUENCY", "1W"}} << 400;
        QTest::newRow("start in the past") << path << QJsonObject{{"STARTDATE", inDays(-1)}} << 400;
        QTest::newRow("wrong check digit")
            << path << QJsonObject{{"CARDPAN", "5555444433331112"}} << 400;
        QTest::newRow("too short a number") << path << QJsonObject{{"CARDPAN", "55554444"}} << 400;
        QTest::newRow("expired card") << path << QJsonObject{{"CARDEXPIRY", "12.20"}} << 400;
        QTest::newRow("month 13") << path << QJsonObject{{"CARDEXPIRY", "13.30"}} << 400;
        QTest::newRow("declined test card")
            << path << QJsonObject{{"CARDPAN", "4000000000000002"}} << 400;
        QTest::newRow("saved card of another member")
            << path << QJsonObject{{"CARDTOKEN", "tok_seed_visa_002"}} << 400;
        QTest::newRow("no card at all")
            << path << QJsonObject{{"CARDPAN", QJsonValue::Null}} << 400;
        QTest::newRow("last instalment past the year 9999")
            << path << QJsonObject{{"FREQUENCY", "999Y"}, {"RECURRENCECOUNT", "999"}} << 400;
        QTest::newRow("long frequency, few instalments")
            << path << QJsonObject{{"FREQUENCY", "999Y"}, {"RECURRENCECOUNT", "2"}} << 200;
        QTest::newRow("start today") << path << QJsonObject{{"STARTDATE", inDays(0)}} << 200;
        QTest::newRow("saved card, no first amount")
            << path
            << QJsonObject{{"CARDTOKEN", "tok_seed_amex_005"}, {"FIRSTAMOUNT", QJsonValue::Null}}
            << 200;
        QTest::newRow("comma amount") << path << QJsonObject{{"RECURRINGAMOUNT", "12,50"}} << 200;
    }
    void planRefusals()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, changes);
        QFETCH(int, status);
        const QStringList before = recurringIds("profil-list/musteri005");
        const HttpResult reply = recurring("POST", path, planBody(changes));
        QVERIFY2(reply.status == status, reply.body.constData());
        if (status != 200) {
            QVERIFY(!reply.json["error"].toString().isEmpty());
            QCOMPARE(recurringIds("profil-list/musteri005"), before);
        }
    }

    void cardsAddedRemovedAndPlanCancelled()
    {
        // musteri002's plan: its MASTERCARD linked, a VISA saved beside it.
        QJsonObject detail =
            recurring("GET", "tekrarli-odeme-detay/tkrHataKdk").json["result"].toObject();
        QCOMPARE(detail["kayitliKartlar"].toArray().size(), 1);
        QCOMPARE(detail["kayitliKartlar"].toArray().at(0)["cardToken"].toString(),
                 QStringLiteral("tok_seed_visa_002"));
        QCOMPARE(
            recurring("POST", "kart-ekle/tkrHataKdk", {{"CARDTOKEN", "tok_seed_visa_002"}}).status,
            200);
        QCOMPARE(
            recurring("POST", "kart-ekle/tkrHataKdk", {{"CARDTOKEN", "tok_seed_visa_002"}}).status,
            409);
        QCOMPARE(recurring("POST", "kart-ekle/tkrHataKdk", {{"CARDTOKEN", "tok_demo_musteri001"}})
                     .status,
                 400);
        detail = recurring("GET", "tekrarli-odeme-detay/tkrHataKdk").json["result"].toObject();
        QCOMPARE(detail["detay"].toObject()["kartlar"].toArray().size(), 2);
        QVERIFY(detail["kayitliKartlar"].toArray().isEmpty());
        QCOMPARE(
            recurring("DELETE", "kart-sil/tkrHataKdk", {{"kartToken", "tok_seed_visa_002"}}).status,
            200);
        QCOMPARE(
            recurring("DELETE", "kart-sil/tkrHataKdk", {{"kartToken", "tok_seed_visa_002"}}).status,
            404);
        // A new card through the gateway.
        QCOMPARE(recurring("POST", "kart-ekle/tkrHataKdk",
                           {{"CARDPAN", "4111111111111111"},
                            {"CARDEXPIRY", nextYearExpiry()},
                            {"NAMEONCARD", "EMRE SAHIN"}})
                     .status,
                 200);

        QVERIFY(recurringIds("hata-list").contains("tkrHataKdk"));
        QCOMPARE(recurring("DELETE", "iptal/tkrHataKdk").status, 200);
        QVERIFY(recurringIds("iptal-list").contains("tkrHataKdk"));
        QVERIFY(!recurringIds("hata-list").contains("tkrHataKdk"));
        const HttpResult again = recurring("DELETE", "iptal/tkrHataKdk");
        QCOMPARE(again.status, 409);
        QVERIFY(!again.json["error"].toString().isEmpty());
        QCOMPARE(
            recurring("POST", "kart-ekle/tkrHataKdk", {{"CARDTOKEN", "tok_seed_mc_002"}}).status,
            409);
        QCOMPARE(charge("tkrHataKdk", "PAID").status, 409);
        QCOMPARE(recurring("DELETE", "iptal/yok").status, 404);
    }

    void seededListsByState()
    {
        QVERIFY(recurringIds("aktif-list").contains("tkrAktifKdk"));
        QCOMPARE(recurringIds("tamamlanan-list"), QStringList{"tkrTamamAts"});
        QCOMPARE(recurringIds("hata-list"), QStringList{"tkrHataKdk"});
        QCOMPARE(recurringIds("iptal-list"), QStringList{"tkrIptalKdk"});
        // Checking every plan again changes nothing here.
        QCOMPARE(recurring("GET", "hepsini-sorgula").status, 200);
        QCOMPARE(recurringIds("tamamlanan-list"), QStringList{"tkrTamamAts"});
        const HttpResult saved =
            recurring("GET", "kayitli-kartlar?userId=musteri002&sanalPosId=posKdk1");
        QCOMPARE(saved.status, 200);
        QCOMPARE(saved.json["results"].toArray().size(), 2);
    }

    void statementAndLog()
    {
        const HttpResult all = send("GET", "dokum?sanalPosId=&limit=2&skip=0");
        QCOMPARE(all.status, 200);
        QCOMPARE(all.json["result"]["totalCount"].toInt(), 6);
        QCOMPARE(all.json["result"]["items"].toArray().size(), 2);
        const HttpResult one = send("GET", "dokum?sanalPosId=posAts2&limit=30&skip=0");
        QCOMPARE(one.json["result"].toObject()["totalCount"].toInt(), 2);
        QCOMPARE(send("GET", "dokum?sanalPosId=yok").status, 404);
        QCOMPARE(send("GET", "dokum?startDate=dün").status, 400);
        // A row's date and its bank times read one clock: sent at the row's minute, answered
        // two seconds later.
        const HttpResult every = send("GET", "dokum?sanalPosId=&limit=100&skip=0");
        const QJsonArray rows = every.json["result"]["items"].toArray();
        QCOMPARE(rows.size(), 6);
        for (const QJsonValue &row : rows) {
            const QDateTime created =
                QDateTime::fromString(row["timeCreated"].toString(), "dd.MM.yyyy HH:mm");
            const QTime sent = QTime::fromString(row["timePsSent"].toString(), "HH:mm:ss");
            const QTime received = QTime::fromString(row["timePsReceived"].toString(), "HH:mm:ss");
            QVERIFY2(created.isValid() && sent.isValid() && received.isValid(),
                     qPrintable(QJsonDocument(row.toObject()).toJson(QJsonDocument::Compact)));
            QCOMPARE(sent.toString("HH:mm"), created.time().toString("HH:mm"));
            QCOMPARE((sent.secsTo(received) + 86400) % 86400, 2);
        }
        const HttpResult logs = send("GET", "loglar?limit=30&skip=0");
        QCOMPARE(logs.status, 200);
        QCOMPARE(logs.json["result"]["columns"].toArray().size(), 5);
        QCOMPARE(logs.json["result"]["totalCount"].toInt(), 5);
    }
};

QTEST_MAIN(TestSanalPosRoutes)
#include "tst_sanalpos_routes.moc"
