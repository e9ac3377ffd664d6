// Members' login QR codes and app sessions over the stand-in ("stravon-panel/stravon"): who may
// ask what, the member's QR state as the page reads it, every refusal of a definition writing
// nothing, a charged definition booked once per idempotency key (the right used, the member's
// debit and the collection in the ledger), free, uncollected and premium definitions, and the
// open sessions. No stored record keeps a whole login code.

#include "standin/idempotency.h"
#include "standin/ledger.h"
#include "support/route_refusals.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <functional>

using namespace testsupport;
using namespace standin;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kBase = QStringLiteral("stravon-panel/stravon/");
const QStringList kWrittenClasses{QStringLiteral("UserQrTanim"), QStringLiteral("LedgerPosting"),
                                  QStringLiteral("FinansHareket"), idempotency::kKeyClass};

//! A charged code for `musteri001` in Kadıköy, paid in cash into "Merkez Kasa", as the page
//! sends it.
QJsonObject charged()
{
    return {{"tahsilEdildi", true},        {"sourceType", "nakit"}, {"kasaId", "kasaMerkez1"},
            {"hesapId", QJsonValue::Null}, {"price", "50,00"},      {"ucretsiz", false}};
}

//! The definitions the stand-in refuses, each as the page sends it but for one thing, with the
//! status and a text its error holds.
QList<RouteRefusal> qrRefusals()
{
    const auto definition = [](const char *name, const char *member,
                               const std::function<void(QJsonObject &)> &change = {}) {
        QJsonObject body = charged();
        if (change)
            change(body);
        return RouteRequest{.name = name,
                            .verb = "POST",
                            .path = kBase + "qr-tanimla/" + member,
                            .body = body,
                            .freshKey = true};
    };
    return {
        {definition("branch without a QR product", "musteri003"), 400, QStringLiteral("QR ürünü")},
        {definition("member without rights", "musteri002"), 400,
         QStringLiteral("hakkı bulunmuyor")},
        {definition("price that is no amount", "musteri001",
                    [](QJsonObject &b) { b["price"] = "elli"; }),
         400, QStringLiteral("QR ücreti")},
        {definition("negative price", "musteri001", [](QJsonObject &b) { b["price"] = "-5"; }), 400,
         QStringLiteral("QR ücreti")},
        {definition("collected without a register", "musteri001",
                    [](QJsonObject &b) { b["kasaId"] = QJsonValue::Null; }),
         400, QStringLiteral("Kasa")},
        {definition("collected by card without an account", "musteri001",
                    [](QJsonObject &b) { b["sourceType"] = "kk"; }),
         400, QStringLiteral("hesap")},
        {definition("register of another branch", "musteri001",
                    [](QJsonObject &b) { b["kasaId"] = "kasaBostnc1"; }),
         400, QStringLiteral("şubeye ait")},
        {definition("flag that is a text", "musteri001",
                    [](QJsonObject &b) { b["ucretsiz"] = "false"; }),
         400, QString()},
        {definition("staff user", "userStaff1"), 404, QStringLiteral("Üye")},
        {definition("unknown member", "musteriYok"), 404, QStringLiteral("Üye")},
    };
}

} // namespace

class TestStravonPanelStravonRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    QUrl url(const QString &endpoint) const { return m_standin->tenantUrl(kBase + endpoint); }

    QHash<QString, qint64> counts() const
    {
        QHash<QString, qint64> result;
        for (const QString &className : kWrittenClasses)
            result.insert(className, m_standin->store().count(kDemo, className));
        return result;
    }

    qint64 rights(const QString &member) const
    {
        const auto record = m_standin->store().get(kDemo, QStringLiteral("UserQrHak"), member);
        return record ? record->fields.value(QStringLiteral("qrCount")).toInteger() : 0;
    }

    qint64 debt(const QString &member) const
    {
        return ledger::memberDebtKurus(m_standin->store(), kDemo, member);
    }

    QJsonObject memberState(const QString &member)
    {
        const HttpResult reply = m_admin.getNow(url(QStringLiteral("init-user-qr/") + member));
        [&] { QVERIFY2(reply.status == 200, reply.body.constData()); }();
        return reply.json.value(QStringLiteral("result")).toObject();
    }

private slots:
    // Each case on a freshly seeded club: definitions change the rights and the ledger.
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    void guards_data()
    {
        addRouteRightsRows(
            {RouteCaller::holding("nothing granted", {}),
             RouteCaller::holdingKey("QR key", "stravon-st_user_mobile_add_premium"),
             RouteCaller::holdingKey("sessions key", "stravon-profileAktifOturumlar"),
             RouteCaller::holdingKey("whole module", "stravon-full"),
             RouteCaller::holdingKey("another module's QR key",
                                     "brinvale-st_user_mobile_add_premium")},
            {{"QR state", "GET", kBase + "init-user-qr/musteri001"},
             {"sessions", "GET", kBase + "online-oturumlar/musteri001"},
             {"QR definition", "POST", kBase + "qr-tanimla/musteri001", charged()}},
            {{403, 403, 403}, {200, 403, 200}, {403, 200, 403}, {200, 200, 200}, {403, 403, 403}});
    }
    // A definition the guard lets through takes one of the member's rights.
    void guards()
    {
        const qint64 before = rights(QStringLiteral("musteri001"));
        HttpResult reply;
        m_standin->checkRouteRight(&reply);
        QFETCH(QString, path);
        if (reply.status == 200 && path.contains(QStringLiteral("qr-tanimla")))
            QCOMPARE(rights(QStringLiteral("musteri001")), before - 1);
    }

    // The member's state: the branch's QR product (its own, or the stock product it binds),
    // the rights, the earlier definitions newest first with their codes cut short, and only the
    // registers the member's branch may take money into.
    void initAnswersTheMemberState()
    {
        const QJsonObject zeynep = memberState(QStringLiteral("musteri001"));
        QCOMPARE(zeynep["user"]["isPremium"].toBool(true), false);
        QCOMPARE(zeynep["qrCount"].toInt(), 3);
        QCOMPARE(zeynep["branch"]["objectId"].toString(), QStringLiteral("subeMerkez"));
        QCOMPARE(zeynep["branch"]["qrProduct"]["productPrice"].toDouble(), 50.0);
        QCOMPARE(zeynep["product"]["productPrice"].toDouble(), 50.0);
        const QJsonArray definitions = zeynep["qrTanimlamalari"].toArray();
        QCOMPARE(definitions.size(), 2);
        QCOMPARE(definitions[0]["deviceName"].toString(), QStringLiteral("Samsung Galaxy A54"));
        QCOMPARE(definitions[0]["isFirst"].toBool(true), false);
        QVERIFY(definitions[0]["createdUser"].isUndefined() ||
                definitions[0]["createdUser"].isNull());
        QCOMPARE(definitions[1]["isFirst"].toBool(), true);
        QVERIFY(definitions[0]["createdAt"].toString() > definitions[1]["createdAt"].toString());
        QStringList registers;
        for (const QJsonValue kasa : zeynep["kasalar"].toArray())
            registers.append(kasa["objectId"].toString());
        QVERIFY(registers.contains(QStringLiteral("kasaMerkez1")));
        QVERIFY(!registers.contains(QStringLiteral("kasaBostnc1")));
        QVERIFY(!zeynep["bankalar"].toArray().isEmpty());

        const QJsonObject elif = memberState(QStringLiteral("musteri003"));
        QVERIFY(elif["branch"]["qrProduct"].isNull());
        QVERIFY(!elif.contains(QStringLiteral("product")));
        QCOMPARE(elif["qrCount"].toInt(), 2);
        const QJsonObject emre = memberState(QStringLiteral("musteri002"));
        QCOMPARE(emre["qrCount"].toInt(), 0);
        const QJsonObject deniz = memberState(QStringLiteral("musteri005"));
        QCOMPARE(deniz["user"]["isPremium"].toBool(), true);

        // A stock product bound through the branch page wins over nothing.
        const HttpResult bound = QCoro::waitFor(m_admin.send(
            "PATCH", m_standin->tenantUrl(QStringLiteral("branch/qr-urun-guncelle/subeAtashr")),
            {{"productId", "urunSu05lt"}}));
        QCOMPARE(bound.status, 200);
        const QJsonObject boundState = memberState(QStringLiteral("musteri003"));
        QCOMPARE(boundState["product"]["objectId"].toString(), QStringLiteral("urunSu05lt"));
    }

    // Each refusal, under a key of its own, writes nothing: no definition, right, posting,
    // payment or kept key.
    void refusalsWriteNothing_data() { addRouteRefusalRows(qrRefusals()); }
    void refusalsWriteNothing() { checkRouteRefusal(*m_standin, qrRefusals()); }

    // The price collected in cash: one right used, the member's debit and the collection that
    // pays it (the debt stays as it was), the code answered once; the same key again answers the
    // same and books nothing more. Another key is another code.
    void chargedDefinitionBooksOncePerKey()
    {
        const QString member = QStringLiteral("musteri001");
        const qint64 debtBefore = debt(member);
        const auto before = counts();
        const HttpResult first =
            m_admin.sendNow("POST", url(QStringLiteral("qr-tanimla/") + member), charged(), "k1");
        QVERIFY2(first.status == 200, first.body.constData());
        const QString code = first.json["result"]["qr"].toString();
        QVERIFY(code.size() >= 32);
        QCOMPARE(first.json["result"]["expiresIn"].toInt(), 120);
        QCOMPARE(rights(member), 2);
        QCOMPARE(debt(member), debtBefore);
        QCOMPARE(m_standin->store().count(kDemo, QStringLiteral("LedgerPosting")),
                 before[QStringLiteral("LedgerPosting")] + 2);
        QList<Record> payments =
            m_standin->store().list(kDemo, QStringLiteral("FinansHareket"),
                                    {.equals = {{"userId", member}}, .limit = 1000});
        payments.removeIf([](const Record &payment) {
            return payment.fields.value(QStringLiteral("qrTanimId")).toString().isEmpty();
        });
        QCOMPARE(payments.size(), 1);
        QCOMPARE(payments[0].fields.value(QStringLiteral("kasaId")).toString(),
                 QStringLiteral("kasaMerkez1"));
        QCOMPARE(payments[0].fields.value(QStringLiteral("meblag")).toDouble(), 50.0);

        const auto afterFirst = counts();
        const HttpResult repeat =
            m_admin.sendNow("POST", url(QStringLiteral("qr-tanimla/") + member), charged(), "k1");
        // The definition again, without the code: it is kept only as its hash.
        QCOMPARE(repeat.status, 200);
        QCOMPARE(repeat.json["result"]["objectId"], first.json["result"]["objectId"]);
        QVERIFY(!repeat.json["result"].toObject().contains("qr"));
        QCOMPARE(counts(), afterFirst);
        QCOMPARE(rights(member), 2);

        const HttpResult second =
            m_admin.sendNow("POST", url(QStringLiteral("qr-tanimla/") + member), charged(), "k2");
        QCOMPARE(second.status, 200);
        QVERIFY(second.json["result"]["qr"].toString() != code);
        QCOMPARE(rights(member), 1);

        // The newest definition leads the list; no record keeps the code itself.
        const QJsonObject state = memberState(member);
        const QJsonArray definitions = state["qrTanimlamalari"].toArray();
        QCOMPARE(definitions.size(), 4);
        QCOMPARE(definitions[0]["isFirst"].toBool(true), false);
        QVERIFY(!definitions[0]["createdUser"].toString().isEmpty());
        for (const Record &stored :
             m_standin->store().list(kDemo, QStringLiteral("UserQrTanim"), {.limit = 1000})) {
            const QByteArray text = QJsonDocument(stored.fields).toJson();
            QVERIFY2(!text.contains(code.toUtf8()), text.constData());
        }
    }

    // Free: a right, no money. Not collected: a right and the member's debit (grouped money text
    // read exactly). A member's last right goes to zero and the next definition is refused.
    void freeAndUncollectedDefinitions()
    {
        const QString member = QStringLiteral("musteri001");
        const qint64 debtBefore = debt(member);
        QJsonObject free = charged();
        free["ucretsiz"] = true;
        free["kasaId"] = QJsonValue::Null;
        free["price"] = "elli";
        const auto before = counts();
        QCOMPARE(
            m_admin.sendNow("POST", url(QStringLiteral("qr-tanimla/") + member), free, "f1").status,
            200);
        QCOMPARE(debt(member), debtBefore);
        QCOMPARE(counts()[QStringLiteral("LedgerPosting")],
                 before[QStringLiteral("LedgerPosting")]);
        QCOMPARE(rights(member), 2);

        QJsonObject owed = charged();
        owed["tahsilEdildi"] = false;
        owed["kasaId"] = QJsonValue::Null;
        owed["price"] = "1.250,00";
        QCOMPARE(
            m_admin.sendNow("POST", url(QStringLiteral("qr-tanimla/") + member), owed, "o1").status,
            200);
        QCOMPARE(debt(member), debtBefore + 125000);
        QCOMPARE(counts()[QStringLiteral("FinansHareket")],
                 before[QStringLiteral("FinansHareket")]);

        QCOMPARE(
            m_admin.sendNow("POST", url(QStringLiteral("qr-tanimla/") + member), free, "f2").status,
            200);
        QCOMPARE(rights(member), 0);
        QCOMPARE(
            m_admin.sendNow("POST", url(QStringLiteral("qr-tanimla/") + member), free, "f3").status,
            400);
    }

    // A premium member: no right used, nothing paid whatever the price field held, and the
    // member's app sessions closed.
    void premiumDefinition()
    {
        const QString member = QStringLiteral("musteri005");
        const QString sessions = QStringLiteral("online-oturumlar/") + member;
        QCOMPARE(m_admin.getNow(url(sessions)).json["results"].toArray().size(), 1);
        const qint64 debtBefore = debt(member);
        QJsonObject body = charged();
        body["tahsilEdildi"] = false;
        body["price"] = "";
        const HttpResult reply =
            m_admin.sendNow("POST", url(QStringLiteral("qr-tanimla/") + member), body, "p1");
        QVERIFY2(reply.status == 200, reply.body.constData());
        QCOMPARE(rights(member), 1);
        QCOMPARE(debt(member), debtBefore);
        QCOMPARE(m_admin.getNow(url(sessions)).json["results"].toArray().size(), 0);
    }

    // Newest first; a session never confirmed has no "lastBecome", one of an unknown device no
    // "device".
    void onlineSessions()
    {
        const HttpResult reply = m_admin.getNow(url(QStringLiteral("online-oturumlar/musteri001")));
        QCOMPARE(reply.status, 200);
        const QJsonArray sessions = reply.json["results"].toArray();
        QCOMPARE(sessions.size(), 2);
        QCOMPARE(sessions[0]["platformChannel"].toString(), QStringLiteral("android"));
        QVERIFY(!sessions[0].toObject().contains(QStringLiteral("device")));
        QVERIFY(!sessions[0].toObject().contains(QStringLiteral("lastBecome")));
        QCOMPARE(sessions[1]["device"].toString(), QStringLiteral("iPhone 13"));
        QCOMPARE(sessions[1]["__className"].toString(), QStringLiteral("UserMobilOturum"));
        const QDateTime started =
            QDateTime::fromString(sessions[1]["createdAt"].toString(), Qt::ISODateWithMs);
        const QDateTime confirmed =
            QDateTime::fromString(sessions[1]["lastBecome"].toString(), Qt::ISODateWithMs);
        QCOMPARE(started.secsTo(confirmed), (57600 - 35) * 60);
        QVERIFY(confirmed < QDateTime::currentDateTimeUtc());

        QCOMPARE(m_admin.getNow(url(QStringLiteral("online-oturumlar/musteri002")))
                     .json["results"]
                     .toArray()
                     .size(),
                 0);
        QCOMPARE(m_admin.getNow(url(QStringLiteral("online-oturumlar/musteriYok"))).status, 404);
    }
};

QTEST_GUILESS_MAIN(TestStravonPanelStravonRoutes)
#include "tst_stravon_panel_stravon_routes.moc"
