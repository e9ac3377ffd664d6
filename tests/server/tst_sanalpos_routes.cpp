// Virtual POS over the stand-in ("sanalpos", "sanalpos/link"): the seeded accounts without their
// secrets, an account's secrets kept when an update leaves them out and never answered or logged,
// the bank account of another branch refused; the three link lists by state, a link's create
// refusals, the test control's payment that moves a link to the completed list with its
// statement row, a cancel of a paid or cancelled link refused; the statement's filter and the
// log's columns.

#include "support/log_capture.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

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
        StandinClient client;
        return client.postNow(m_standin->controlUrl(QStringLiteral("sanalpos-link-pay")), body);
    }
    QJsonArray list(const QString &path) { return send("GET", path).json["results"].toArray(); }

private slots:
    void init()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        m_standin->signInAdmin(m_admin);
    }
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
        const HttpResult logs = send("GET", "loglar?limit=30&skip=0");
        QCOMPARE(logs.status, 200);
        QCOMPARE(logs.json["result"]["columns"].toArray().size(), 5);
        QCOMPARE(logs.json["result"]["totalCount"].toInt(), 5);
    }
};

QTEST_MAIN(TestSanalPosRoutes)
#include "tst_sanalpos_routes.moc"
