// What the stand-in refuses a careless or hostile caller, and that a refusal writes nothing: the
// store's fingerprint is the same before and after each one. The payment service's callback
// on a link that is paid or closed or with no amount to book, a paused plan's charge, a vend
// or cashless session for a user who is no member, date ranges longer than any page walks,
// and security codes guessed past their free tries (per user and per club).
//
// Every row shares one stand-in: a refusal leaves it as it was, so the next row starts from
// the same store.

#include "support/route_refusals.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"
#include "support/store_fingerprint.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTest>
#include <QUrlQuery>

using namespace testsupport;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
//! The club's security code in the seed (vending definitions and SMS settings alike).
const QString kCode = QStringLiteral("2580");

QString localDay(qint64 daysFromToday)
{
    return QDateTime(QDate::currentDate().addDays(daysFromToday), QTime(0, 0))
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

//! `path` with the range [today, today + `days`] under the keys `from` and `to`.
QString ranged(const QString &path, const QString &from, const QString &to, qint64 days)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("limit"), QStringLiteral("30"));
    query.addQueryItem(QStringLiteral("skip"), QStringLiteral("0"));
    query.addQueryItem(from, localDay(0));
    query.addQueryItem(to, localDay(days));
    return path + u'?' + query.toString(QUrl::FullyEncoded);
}

//! What the stand-in refuses: the payment institution's calls (test control actions) on links
//! and plans that take no payment, and the administrator's requests below the club.
QList<RouteRefusal> refusals()
{
    const auto pay = [](const char *name, const QJsonObject &extra, int status, const char *text) {
        QJsonObject body{{"accountNo", kDemo}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            body.insert(it.key(), it.value());
        return RouteRefusal{{.name = name,
                             .verb = "POST",
                             .path = QStringLiteral("sanalpos-link-pay"),
                             .body = body,
                             .control = true},
                            status,
                            QString::fromUtf8(text)};
    };
    const auto callback = [](const char *link, const QJsonObject &extra = {}) {
        QJsonObject body{{"linkId", link}, {"paymentId", "odeme-tekrar-1"}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            body.insert(it.key(), it.value());
        return body;
    };
    const auto ask = [](const char *name, const QByteArray &verb, const QString &path,
                        const QJsonObject &body, int status, const QString &text) {
        return RouteRefusal{{name, verb, path, body}, status, text};
    };
    const QString staff = StandinFixture::kAdminUserId;
    const QString tooLong = QStringLiteral("en fazla bir yıl");
    return {
        pay("link callback on a paid link", callback("lnkOdendi"), 409, "ödenmiş"),
        pay("link callback on an over-paid link", callback("lnkFazlaOdendi"), 409, "ödenmiş"),
        pay("link callback on a cancelled link", callback("lnkIptal"), 409, "iptal"),
        pay("link callback of 0", callback("lnkBekliyorKdk", {{"amount", 0}}), 400, "amount"),
        pay("link callback of a negative amount", callback("lnkBekliyorKdk", {{"amount", -200}}),
            400, "amount"),
        pay("link callback without a payment id", {{"linkId", "lnkBekliyorKdk"}}, 400,
            "Ödeme kimliği"),
        RouteRefusal{{.name = "charge of a paused plan",
                      .verb = "POST",
                      .path = QStringLiteral("sanalpos-tekrarli-charge"),
                      .body = {{"accountNo", kDemo}, {"code", "tkrBeklemeAts"}},
                      .control = true},
                     409,
                     QStringLiteral("Durdurulmuş")},
        ask("vend for a staff record", "POST", QStringLiteral("otomat-panel/komut-gonder"),
            {{"deviceId", "otomatKahveKafe"},
             {"motorId", "K1"},
             {"extra", "2"},
             {"userId", staff},
             {"isTest", "0"},
             {"isV1", false}},
            404, QStringLiteral("Müşteri bulunamadı.")),
        ask("cashless session for a staff record", "POST",
            QStringLiteral("otomat-panel/mdb-oturum-baslat"),
            {{"deviceId", "otomatMdbLobi"}, {"userId", staff}}, 404,
            QStringLiteral("Müşteri bulunamadı.")),
        ask("calendar over two years", "GET",
            ranged(QStringLiteral("tavelo/takvim/seanslar"), "startDate", "endDate", 731), {}, 400,
            tooLong),
        ask("calendar of a year and a day", "GET",
            ranged(QStringLiteral("tavelo/takvim/seanslar"), "startDate", "endDate", 367), {}, 400,
            tooLong),
        ask("participant report over two years", "GET",
            ranged(QStringLiteral("tavelo/report/demo-katilimcilar"), "startDate", "expiryDate",
                   731),
            {}, 400, tooLong),
        ask("bonus calculation over two years", "GET",
            ranged(QStringLiteral("tavelo/prim/hesapla/antrenorKdk1"), "startDate", "expiryDate",
                   731),
            {}, 400, tooLong),
    };
}

//! A route that takes the club's security code, and a body carrying `code`.
struct CodeRoute
{
    QByteArray verb;
    QString path;
    QString codeKey;
    QJsonObject body;

    QJsonObject with(const QString &code) const
    {
        QJsonObject sent = body;
        sent.insert(codeKey, code);
        return sent;
    }
};

CodeRoute vendingDefinition()
{
    // An edit, so that the right code may pass more than once.
    return {"POST",
            QStringLiteral("rest-functions/v2/otomat-guncelle"),
            QStringLiteral("updateKod"),
            {{"id", "otomatKahveKafe"},
             {"name", "Kafe Kahve Otomatı"},
             {"token", ""},
             {"modelCode", "kahve"},
             {"protokol", "serial"},
             {"branch", "subeMerkez"},
             {"carpan", "1"},
             {"bakiyeTuru", "bakiye"}}};
}

CodeRoute smsSettings()
{
    return {"PATCH",
            QStringLiteral("sms/sms-ayar-guncelle"),
            QStringLiteral("updateCode"),
            {{"status", true}, {"baslik", "KULUP"}, {"kullaniciAdi", "kulup"}}};
}

} // namespace

Q_DECLARE_METATYPE(CodeRoute)

class TestRouteRefusals : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;
    std::unique_ptr<StoreFingerprint> m_fingerprint;

    HttpResult sendCode(StandinClient &client, const CodeRoute &route, const QString &code)
    {
        return client.sendNow(route.verb, route.path, route.with(code));
    }
    void setCodeLimits(int perUser, int perClub, qint64 firstDelayMs)
    {
        m_standin->server().codeThrottle().setLimits({.freeFailuresPerAccount = perUser,
                                                      .freeFailuresPerAddress = perClub,
                                                      .firstDelayMs = firstDelayMs});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startStandinWithAdmin(m_standin, m_admin));
        m_fingerprint = std::make_unique<StoreFingerprint>(m_standin->databasePath());
    }
    void init()
    {
        m_standin->server().codeThrottle().clear();
        m_standin->server().codeThrottle().setLimits({});
    }
    void cleanupTestCase()
    {
        m_fingerprint.reset();
        m_standin.reset();
    }

    void refusalsWriteNothing_data() { addRouteRefusalRows(refusals()); }
    void refusalsWriteNothing() { checkRouteRefusal(*m_standin, refusals()); }

    void wrongSecurityCodesWait_data()
    {
        QTest::addColumn<CodeRoute>("route");
        QTest::newRow("vending definitions") << vendingDefinition();
        QTest::newRow("SMS provider settings") << smsSettings();
    }
    // Past five wrong codes of a user the right one waits too, and nothing is written.
    void wrongSecurityCodesWait()
    {
        QFETCH(CodeRoute, route);
        const QByteArray before = m_fingerprint->take();
        for (int i = 0; i < 5; ++i)
            QCOMPARE(sendCode(m_admin, route, QStringLiteral("%1").arg(1000 + i)).status, 403);
        const HttpResult waiting = sendCode(m_admin, route, kCode);
        QVERIFY2(waiting.status == 429, waiting.body.constData());
        QVERIFY(waiting.json["error"].toString().contains(QStringLiteral("Çok fazla")));
        QCOMPARE(m_fingerprint->take(), before);
    }

    void securityCodeCountsClearOnSuccess_data() { wrongSecurityCodesWait_data(); }
    // Once the wait is over the right code passes, and the user starts afresh.
    void securityCodeCountsClearOnSuccess()
    {
        QFETCH(CodeRoute, route);
        setCodeLimits(5, 20, 300);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(sendCode(m_admin, route, QStringLiteral("%1").arg(2000 + i)).status, 403);
        QCOMPARE(sendCode(m_admin, route, kCode).status, 429);
        QTRY_COMPARE_WITH_TIMEOUT(sendCode(m_admin, route, kCode).status, 200, 5000);
        // Had the count stayed, the first of these would already wait.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(sendCode(m_admin, route, QStringLiteral("%1").arg(3000 + i)).status, 403);
        QCOMPARE(sendCode(m_admin, route, kCode).status, 200);
    }

    void securityCodesCountPerClub_data() { wrongSecurityCodesWait_data(); }
    // Wrong codes spread over the club's users still add up for the club.
    void securityCodesCountPerClub()
    {
        QFETCH(CodeRoute, route);
        setCodeLimits(5, 8, 60'000);
        const auto first = m_standin->newStaffClient({{"isAdmin", true}});
        const auto second = m_standin->newStaffClient({{"isAdmin", true}});
        for (int i = 0; i < 5; ++i)
            QCOMPARE(sendCode(*first, route, QStringLiteral("%1").arg(4000 + i)).status, 403);
        QCOMPARE(sendCode(*first, route, kCode).status, 429);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(sendCode(*second, route, QStringLiteral("%1").arg(5000 + i)).status, 403);
        const QByteArray before = m_fingerprint->take();
        QCOMPARE(sendCode(*second, route, kCode).status, 429);
        QCOMPARE(sendCode(m_admin, route, kCode).status, 429);
        QCOMPARE(m_fingerprint->take(), before);
    }
};

QTEST_MAIN(TestRouteRefusals)
#include "tst_route_refusals.moc"
