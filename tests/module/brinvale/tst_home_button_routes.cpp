// The stand-in's home page routes through the client's own `UserApi`: the arrangement saved
// and answered decoded by the session confirmation, every refusal leaving the stored one as it
// was, and the classic-layout choice that overrides the club's default for that user only.

#include "core/app_context.h"
#include "module/brinvale/public/home_button_grid.h"
#include "support/await_within.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"

#include <QJsonDocument>
#include <QTest>

using brinvale::UserApi;
using testsupport::awaitWithin;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

// Asks the server for the session anew on each call, so a test reads what was stored and not a
// value kept by the client. A request that times out or is refused gives an empty object, whose
// keys then read as an empty array or false.
QJsonObject become()
{
    core::ApiRequest api;
    const std::optional<core::RestResult> result =
        awaitWithin(api.get(QStringLiteral("session"), QStringLiteral("become")));
    return result && result->success ? result->result.toObject() : QJsonObject();
}

//! The HTTP status of a raw POST on "user/<path>" in the signed-in user's session.
int postStatus(StandinFixture &standin, const QString &path, const QJsonObject &body)
{
    // A raw client is used because `UserApi` takes typed arguments and could not send the
    // malformed bodies. The token and tenant header must be set before the post. The token comes
    // from the current account, so a user has to be signed in first.
    testsupport::StandinClient client;
    client.setSessionToken(core::AppContext::instance().currentAccount->sessionToken);
    client.setTenantHeader(StandinFixture::kDemoAccountNo);
    return client.postNow(standin.tenantUrl(QStringLiteral("user/") + path), body).status;
}

// The arrangement as text, the form in which it is saved. Tests parse it before comparing with the
// session's array, so key order and spacing do not matter.
const QString kStored = QStringLiteral(R"([{"code":"a","color":"","textColor":"",)"
                                       R"("isVisible":true,"noAppBar":false,"order":0}])");

} // namespace

class TestHomeButtonRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void init()
    {
        m_app = SignedInApp::withServer(*m_standin, Staff::admin(),
                                        {.userId = StandinFixture::kAdminUserId});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        // The server outlives each test, so an arrangement saved by the previous one would still
        // be there. Removing the admin's record lets every test start without one.
        m_standin->store().remove(StandinFixture::kDemoAccountNo, QStringLiteral("_UserHomePage"),
                                  StandinFixture::kAdminUserId);
    }
    void cleanup() { m_app.reset(); }
    void cleanupTestCase() { m_standin.reset(); }

    void saveIsAnsweredDecoded()
    {
        QCOMPARE(become().value(QStringLiteral("vexaHomeButtons")).toArray(), QJsonArray());
        UserApi api;
        // The arrangement goes in as a string, yet the session must answer with a real array:
        // `toArray()` on a string value would give an empty one and the comparison below would
        // fail.
        const std::optional<core::RestResult> saved = awaitWithin(api.saveHomeButtons(kStored));
        QVERIFY(saved && saved->success);
        QCOMPARE(become().value(QStringLiteral("vexaHomeButtons")).toArray(),
                 QJsonDocument::fromJson(kStored.toUtf8()).array());

        // Another staff user's session keeps its own (empty) arrangement.
        m_app->signIn(Staff(), {.userId = StandinFixture::kStaffUserId});
        QCOMPARE(become().value(QStringLiteral("vexaHomeButtons")).toArray(), QJsonArray());
    }

    void refusalsKeepTheStoredArrangement_data()
    {
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("missing") << QJsonObject{};
        // The same content as the valid arrangement, sent as a JSON array; only the type of the
        // value is wrong.
        QTest::newRow("array, not text")
            << QJsonObject{{"homeButtons", QJsonDocument::fromJson(kStored.toUtf8()).array()}};
        QTest::newRow("not JSON") << QJsonObject{{"homeButtons", "[{"}};
        QTest::newRow("object, not array") << QJsonObject{{"homeButtons", R"({"code":"a"})"}};
        // The first element is valid and the second is a number, so checking the first element
        // alone would let this through.
        QTest::newRow("element not object") << QJsonObject{{"homeButtons", R"([{"code":"a"},2])"}};
        // Well-formed JSON of the right shape, so only its length can get it refused: 70 * 1024
        // gives 71,680 letters, and the 13 characters around them make 71,693.
        QTest::newRow("above the cap") << QJsonObject{
            {"homeButtons", QStringLiteral("[{\"code\":\"%1\"}]").arg(QString(70 * 1024, u'x'))}};
    }
    void refusalsKeepTheStoredArrangement()
    {
        QFETCH(QJsonObject, body);
        UserApi api;
        // A valid arrangement is saved first, so that a refused body which still overwrote or
        // cleared it would show in the last comparison.
        QVERIFY(awaitWithin(api.saveHomeButtons(kStored))->success);
        QCOMPARE(postStatus(*m_standin, QStringLiteral("home-button-save"), body), 400);
        QCOMPARE(become().value(QStringLiteral("vexaHomeButtons")).toArray(),
                 QJsonDocument::fromJson(kStored.toUtf8()).array());
    }

    void oldHomePageIsTheUsersChoice()
    {
        QCOMPARE(become().value(QStringLiteral("oldHomePage")).toBool(), false);
        UserApi api;
        QVERIFY(awaitWithin(api.setOldHomePage(true))->success);
        QCOMPARE(become().value(QStringLiteral("oldHomePage")).toBool(), true);
        QVERIFY(awaitWithin(api.setOldHomePage(false))->success);
        QCOMPARE(become().value(QStringLiteral("oldHomePage")).toBool(), false);

        // Text in place of a boolean is refused and not read as true.
        QCOMPARE(
            postStatus(*m_standin, QStringLiteral("update-home-page"), {{"oldHomePage", "yes"}}),
            400);
        // The admin's choice is set to true just before the switch, so the false read for the
        // other user cannot be the admin's value showing through.
        QVERIFY(awaitWithin(api.setOldHomePage(true))->success);
        // Others keep the club's default.
        m_app->signIn(Staff(), {.userId = StandinFixture::kStaffUserId});
        QCOMPARE(become().value(QStringLiteral("oldHomePage")).toBool(), false);
    }
};

QTEST_MAIN(TestHomeButtonRoutes)
#include "tst_home_button_routes.moc"
