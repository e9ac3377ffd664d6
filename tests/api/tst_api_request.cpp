// ApiRequest and ProviderController over real loopback HTTP against the stand-in (Parts 1.111
// and 1.112): the envelope, the headers, the addresses, server functions and the rule that a
// POST which may have reached the server is never sent twice.

#include "api_test_env.h"
#include "core/api/api_log.h"
#include "core/api/http_transport.h"
#include "support/await_within.h"
#include "support/log_capture.h"
#include "support/raw_http_peer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTimer>

using namespace apitest;
using core::ApiRequest;
using core::RestResult;
using testsupport::awaitWithin;
using testsupport::RawHttpPeer;

class TstApiRequest : public QObject
{
    Q_OBJECT

private:
    ApiTestEnv m_env;

    void inject(const QJsonObject &json)
    {
        QString problem;
        const auto injection = standin::Injection::fromJson(json, &problem);
        QVERIFY2(injection, qPrintable(problem));
        m_env.standin->server().inject(*injection);
    }
    int logCount(const QByteArray &method, const QString &path) const
    {
        int count = 0;
        const auto log = m_env.standin->requestLog();
        for (const auto &entry : log)
            count += (entry.method == method && entry.path == path) ? 1 : 0;
        return count;
    }
    // Counts in the store itself and for the demo account only, so it shows whether a request was
    // carried out, whatever the client was told.
    qint64 storedCount(const QString &className)
    {
        return m_env.standin->store().count(StandinFixture::kDemoAccountNo, className);
    }

private slots:
    // An empty string from startServer and setUp means success; any other text is the problem and
    // is printed by the comparison.
    void initTestCase() { QCOMPARE(m_env.startServer(), QString()); }
    void init() { QCOMPARE(m_env.setUp(), QString()); }
    void cleanup() { m_env.tearDown(); }
    void cleanupTestCase() { m_env.stopServer(); }

    void envelope_data();
    void envelope();
    void listFromTheStore();
    void headersInOrder();
    void orderedBodiesKeepTheirKeyOrder();
    void orderedArraysAndIndentedText();
    void headersWithoutAccount();
    void headersReachTheServer();
    void remoteHeaders();
    void queryParameters();
    void toUrl_data();
    void toUrl();
    void getFunctionUrl();
    void getWsServerUrl_data();
    void getWsServerUrl();
    void getWebViewUrl_data();
    void getWebViewUrl();
    void getToCustomUrl();
    void addressesFollowFailover();
    void toParseObjectRefusesMissingClassName_data();
    void toParseObjectRefusesMissingClassName();
    void toParseItemsListIsAllOrNothing();
    void functionSendsItsOwnHeaders();
    void functionResults_data();
    void functionResults();
    void postIsSentOnce();
    void droppedPostIsNotRepeated_data();
    void droppedPostIsNotRepeated();
    void droppedGetIsResentByQt();
    void quitEndsRequestsStillRunning();
    void errorLogsCarryNoTokenOrBody();
    void dumpResultWritesPayloadLinesOnly();
    void payloadLogHidesCardData_data();
    void payloadLogHidesCardData();
};

// One row per answer the server may give; the injected answer replaces the route's own.
void TstApiRequest::envelope_data()
{
    QTest::addColumn<QJsonValue>("status"); // null: no injection (the real route)
    QTest::addColumn<QJsonValue>("body");   // the injected body (object, text, list)
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("statusCode");
    QTest::addColumn<QJsonValue>("message"); // null: no message
    QTest::addColumn<int>("results");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("hasResultObject");
    QTest::addColumn<QJsonValue>("result"); // expected `result`; undefined: not checked

    // The pair separates the two cases of the rows below: a JSON object becomes a ServerRecord
    // only if it carries __className.
    const QJsonObject record{{"__className", "Sube"}, {"objectId", "s1"}, {"adi", "Merkez"}};
    const QJsonObject plain{{"objectId", "p1"}, {"adi", "Sınıfsız"}};

    // With status 200 and success false the status and the result are kept, and no message is made
    // up.
    QTest::newRow("200 with success false")
        << QJsonValue(200)
        << QJsonValue(QJsonObject{{"success", false}, {"result", QJsonObject{{"x", 1}}}}) << false
        << 200 << QJsonValue() << 0 << 0 << false << QJsonValue(QJsonObject{{"x", 1}});
    // No body and no error: the status 204 is kept, but the call does not count as a success.
    QTest::newRow("204 without body")
        << QJsonValue(204) << QJsonValue() << false << 204 << QJsonValue() << 0 << 0 << false
        << QJsonValue(QJsonObject());
    // For an error answer the status is reported as 0, so a caller has to go by success and
    // message and cannot read 404 from the result.
    QTest::newRow("404 with error")
        << QJsonValue(404)
        << QJsonValue(QJsonObject{{"success", false}, {"error", "Kayıt bulunamadı."}}) << false << 0
        << QJsonValue("Kayıt bulunamadı.") << 0 << 0 << false << QJsonValue(QJsonObject());
    // An error value that is not text is turned into text: the number 42 becomes the message 42.
    QTest::newRow("400 with a non-text error")
        << QJsonValue(400) << QJsonValue(QJsonObject{{"success", false}, {"error", 42}}) << false
        << 0 << QJsonValue("42") << 0 << 0 << false << QJsonValue(QJsonObject());
    // A plain text body of an error answer becomes the message as it stands.
    QTest::newRow("500 with a text body")
        << QJsonValue(500) << QJsonValue("Sunucu şu an yanıt veremiyor") << false << 0
        << QJsonValue("Sunucu şu an yanıt veremiyor") << 0 << 0 << false
        << QJsonValue(QJsonObject());
    // A list offers no error text, so the general message for an unknown error takes its place.
    QTest::newRow("500 with a list body") << QJsonValue(500) << QJsonValue(QJsonArray{1, 2})
                                          << false << 0 << QJsonValue("Bilinmeyen bir hata oluştu.")
                                          << 0 << 0 << false << QJsonValue(QJsonObject());
    // An error key holding null counts the same as no error key.
    QTest::newRow("500 with an object without error")
        << QJsonValue(500) << QJsonValue(QJsonObject{{"success", false}, {"error", QJsonValue()}})
        << false << 0 << QJsonValue("Bilinmeyen bir hata oluştu.") << 0 << 0 << false
        << QJsonValue(QJsonObject());
    // Three raw results but two items: the object without __className is left out of items and the
    // call still succeeds. toParseItemsList is stricter and throws on such an object.
    QTest::newRow("results: three, one without __className")
        << QJsonValue(200)
        << QJsonValue(QJsonObject{
               {"success", true},
               {"results", QJsonArray{record, plain,
                                      QJsonObject{{"__className", "Sube"}, {"objectId", "s2"}}}}})
        << true << 200 << QJsonValue() << 3 << 2 << false << QJsonValue(QJsonObject());
    QTest::newRow("result record")
        << QJsonValue(200) << QJsonValue(QJsonObject{{"success", true}, {"result", record}}) << true
        << 200 << QJsonValue() << 0 << 0 << true << QJsonValue(record);
    // The plain object stays available in result, while resultObject remains empty because there
    // is no class name to build a record from.
    QTest::newRow("result without __className")
        << QJsonValue(200) << QJsonValue(QJsonObject{{"success", true}, {"result", plain}}) << true
        << 200 << QJsonValue() << 0 << 0 << false << QJsonValue(plain);
    // A null result is reported as an empty object, the same value as when the key is absent.
    QTest::newRow("result null") << QJsonValue(200)
                                 << QJsonValue(
                                        QJsonObject{{"success", true}, {"result", QJsonValue()}})
                                 << true << 200 << QJsonValue() << 0 << 0 << false
                                 << QJsonValue(QJsonObject());
    // result is not limited to objects; the number is passed on unchanged and no record is built.
    QTest::newRow("result is a number")
        << QJsonValue(200) << QJsonValue(QJsonObject{{"success", true}, {"result", 7}}) << true
        << 200 << QJsonValue() << 0 << 0 << false << QJsonValue(7);
    // Status 200 alone is not enough: a body that is no envelope object gives a failure with
    // status 0 and the general connection message. isConnectionError still stays false.
    QTest::newRow("200 with a text body")
        << QJsonValue(200) << QJsonValue("OK") << false << 0
        << QJsonValue("Bağlantı Başarısız Oldu!") << 0 << 0 << false << QJsonValue(QJsonObject());
    QTest::newRow("200 with a list body")
        << QJsonValue(200) << QJsonValue(QJsonArray{record}) << false << 0
        << QJsonValue("Bağlantı Başarısız Oldu!") << 0 << 0 << false << QJsonValue(QJsonObject());
    // The text "true" is not taken for the boolean. Unlike the rows with a text or list body, the
    // status stays 200 here. Undefined leaves the result unchecked.
    QTest::newRow("200 with success not a boolean")
        << QJsonValue(200) << QJsonValue(QJsonObject{{"success", "true"}}) << false << 200
        << QJsonValue("Bağlantı Başarısız Oldu!") << 0 << 0 << false
        << QJsonValue(QJsonValue::Undefined);
    // Even success true does not make a 201 a success; in this table only status 200 does.
    QTest::newRow("201 with an envelope")
        << QJsonValue(201) << QJsonValue(QJsonObject{{"success", true}}) << false << 201
        << QJsonValue() << 0 << 0 << false << QJsonValue(QJsonObject());
}

void TstApiRequest::envelope()
{
    QFETCH(QJsonValue, status);
    QFETCH(QJsonValue, body);
    QFETCH(bool, success);
    QFETCH(int, statusCode);
    QFETCH(QJsonValue, message);
    QFETCH(int, results);
    QFETCH(int, items);
    QFETCH(bool, hasResultObject);
    QFETCH(QJsonValue, result);

    const QString path = QStringLiteral("/api/100200/records/Sube");
    // The injection matches the method and path that the get call below produces, so the route's
    // own answer from the store is not used.
    QJsonObject injection{{"method", "GET"}, {"path", path}, {"status", status}};
    // Leaves the body key out for the 204 row, whose column holds null, so that the injection has
    // no body at all.
    if (!body.isUndefined() && !body.isNull())
        injection.insert(QStringLiteral("body"), body);
    inject(injection);

    ApiRequest api;
    const auto outcome = awaitWithin(api.get(QStringLiteral("records"), QStringLiteral("Sube")));
    QVERIFY(outcome);
    const RestResult &r = *outcome;
    QCOMPARE(r.success, success);
    QCOMPARE(r.statusCode, statusCode);
    // A missing message and an empty one are different results. A null column asks for nullopt;
    // otherwise the placeholder text makes an absent message show up as a readable mismatch.
    if (message.isNull())
        QCOMPARE(r.message, std::nullopt);
    else
        QCOMPARE(r.message.value_or(QStringLiteral("<none>")), message.toString());
    QCOMPARE(r.results.size(), results);
    QCOMPARE(r.items.size(), items);
    QCOMPARE(r.resultObject.has_value(), hasResultObject);
    if (!result.isUndefined())
        QCOMPARE(r.result, result);
    QCOMPARE(r.isConnectionError, false);
    // rawData keeps the body as received for status 200, even when it is text or a list, and is an
    // empty object for the other statuses in the table.
    if (statusCode == 200)
        QCOMPARE(r.rawData, body);
    else
        QCOMPARE(r.rawData, QJsonValue(QJsonObject()));
    // One request per row: no error answer leads to a second attempt.
    QCOMPARE(logCount("GET", path), 1);
    // The server has answered, whatever the status, so no row moves the client to the backup.
    QVERIFY(!core::ApiFailoverManager::instance().isSlave());
}

void TstApiRequest::listFromTheStore()
{
    ApiRequest api;
    const auto r = awaitWithin(
        api.get(QStringLiteral("records"), QStringLiteral("/Sube"), QJsonObject{{"limit", 50}}));
    QVERIFY(r);
    QVERIFY(r->success);
    QCOMPARE(r->statusCode, 200);
    QVERIFY(!r->items.isEmpty());
    // Each stored record carries its class name, so none is left out and both lists have the same
    // length.
    QCOMPARE(r->items.size(), r->results.size());
    QCOMPARE(r->items.first().className(), QStringLiteral("Sube"));
    QVERIFY(!r->items.first().objectId().isEmpty());
    // objectId is readable both as a property of the record and as an ordinary field, with the
    // same value.
    QCOMPARE(r->items.first().get(QStringLiteral("objectId")).toString(),
             r->items.first().objectId());
}

void TstApiRequest::headersInOrder()
{
    // A raw peer is used because the order of headers on the wire is part of the check.
    RawHttpPeer peer;
    QVERIFY(peer.listen());
    // The peer's address lacks the /api part that the client expects in a base address, so it is
    // added here.
    core::AppContext::instance().primaryApiUrl = peer.baseUrl().toString() + QStringLiteral("/api");

    ApiRequest api;
    const auto r = awaitWithin(api.get(QStringLiteral("finans/kasa"), QStringLiteral("/liste")));
    QVERIFY(r);
    QVERIFY(r->success);
    QCOMPARE(peer.requests().size(), 1);
    const testsupport::RawRequest &sent = peer.requests().first();
    QCOMPARE(sent.method, QByteArray("GET"));
    // Base, tenant, module and path joined: /api + /100200 + /finans/kasa + /liste.
    QCOMPARE(sent.target, QByteArray("/api/100200/finans/kasa/liste"));
    QCOMPARE(sent.header("x-parse-session-token"), m_env.token.toUtf8());
    QCOMPARE(sent.header("x-tenant-id"), QByteArray("100200"));
    QCOMPARE(sent.header("x-device-uuid"), QByteArray("7f1c2a64-test-device"));
    QCOMPARE(sent.header("x-app-lang-code"), QByteArray("tr"));
    QCOMPARE(sent.header("User-Agent"), ApiRequest::getUserAgent().toUtf8());
    // Only the start and the end are fixed; the Windows version between them differs from machine
    // to machine.
    QVERIFY(sent.header("User-Agent").startsWith("Mozilla/5.0 (Windows NT "));
    QVERIFY(sent.header("User-Agent")
                .endsWith("; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Stravon/3.0"));

    // The five headers of getHeaders, in their order.
    QList<QByteArray> order;
    const QList<QByteArray> wanted{"x-parse-session-token", "x-tenant-id", "x-device-uuid",
                                   "x-app-lang-code", "user-agent"};
    // Names are compared in lower case because HTTP header names ignore case. Headers outside the
    // wanted five, such as those added by the HTTP layer, are skipped; a repeated or moved one
    // would still change the list.
    for (const auto &[name, value] : sent.headers) {
        if (wanted.contains(name.toLower()))
            order.append(name.toLower());
    }
    QCOMPARE(order, wanted);

    const core::HeaderList headers = api.getHeaders();
    QCOMPARE(headers.size(), 5);
    QCOMPARE(headers.at(0).first, QByteArray("x-parse-session-token"));
    QCOMPARE(headers.at(4).first, QByteArray("User-Agent"));
}

// Bodies whose key order a peer relies on go out exactly as built: keys in insertion order,
// nulls and nested values intact, a key inserted twice in its first place.
void TstApiRequest::orderedBodiesKeepTheirKeyOrder()
{
    RawHttpPeer peer;
    QVERIFY(peer.listen());
    core::AppContext::instance().primaryApiUrl = peer.baseUrl().toString() + QStringLiteral("/api");

    core::OrderedJsonObject body;
    // The quotation marks and the letters outside ASCII would test escaping, but this value is
    // replaced further down; what counts here is that zeta is the first key.
    body.insert(QStringLiteral("zeta"), QStringLiteral("Şule \"Ç\""));
    body.insert(QStringLiteral("alpha"), QJsonValue::Null);
    // A plain QJsonObject sorts its keys, so b, a goes out as a, b. Only a nested
    // OrderedJsonObject, such as inner below, keeps Z before A.
    body.insert(QStringLiteral("mid"), QJsonObject{{"b", 1}, {"a", true}});
    body.insert(QStringLiteral("list"), QJsonArray{1.5, QStringLiteral("x")});
    // Replaces the value but not the place: zeta is still written first, now with the new text.
    body.insert(QStringLiteral("zeta"), QStringLiteral("son"));
    core::OrderedJsonObject nested;
    nested.insert(QStringLiteral("Z"), 1);
    nested.insert(QStringLiteral("A"), QStringLiteral("iki"));
    body.insert(QStringLiteral("inner"), nested);
    // Compared byte for byte, since parsing both sides into QJsonObject would sort the keys and
    // hide a wrong order.
    const QByteArray expected =
        R"({"zeta":"son","alpha":null,"mid":{"a":true,"b":1},"list":[1.5,"x"],)"
        R"("inner":{"Z":1,"A":"iki"}})";
    QCOMPARE(body.toJson(), expected);
    QCOMPARE(body.keys(), (QStringList{"zeta", "alpha", "mid", "list", "inner"}));
    // Reading inner back gives an ordinary JSON value, good for looking up keys but no longer for
    // their order.
    QCOMPARE(body.value(QStringLiteral("inner")).toObject().value(QStringLiteral("A")),
             QJsonValue(QStringLiteral("iki")));

    ApiRequest api;
    const auto posted = awaitWithin(
        api.postOrdered(QStringLiteral("musteri"), QStringLiteral("create-customer"), body));
    QVERIFY(posted);
    const auto patched = awaitWithin(
        api.patchOrdered(QStringLiteral("musteri"), QStringLiteral("update-required-field"), body));
    QVERIFY(patched);
    QCOMPARE(peer.requests().size(), 2);
    QCOMPARE(peer.requests().at(0).method, QByteArray("POST"));
    QCOMPARE(peer.requests().at(1).method, QByteArray("PATCH"));
    // Both verbs have to send the same bytes as toJson, together with the usual content type and
    // session token.
    for (const testsupport::RawRequest &sent : peer.requests()) {
        QCOMPARE(sent.body, expected);
        QVERIFY(sent.header("Content-Type").startsWith("application/json"));
        QCOMPARE(sent.header("x-parse-session-token"), m_env.token.toUtf8());
    }
}

// An array of ordered objects keeps each object's order; the indented text a person reads is
// the same document as the compact one, laid out as Qt lays out its own.
void TstApiRequest::orderedArraysAndIndentedText()
{
    core::OrderedJsonObject first;
    first.insert(QStringLiteral("type"), 0);
    // This inner object is a plain QJsonObject, so align comes before text in the output although
    // it is written second here.
    first.insert(QStringLiteral("data"), QJsonObject{{"text", "Ad"}, {"align", 1}});
    core::OrderedJsonObject second;
    second.insert(QStringLiteral("type"), 3);
    second.insert(QStringLiteral("id"), QStringLiteral("b"));
    core::OrderedJsonObject design;
    design.insert(QStringLiteral("width"), 85.6);
    design.insert(QStringLiteral("layers"), QList<core::OrderedJsonObject>{first, second});
    // An empty list must still be written as [] and must not drop out of the document.
    design.insert(QStringLiteral("empty"), QList<core::OrderedJsonObject>{});
    design.insert(QStringLiteral("name"), QStringLiteral("Kart"));

    QCOMPARE(design.toJson(),
             QByteArray(R"({"width":85.6,"layers":[{"type":0,"data":{"align":1,"text":"Ad"}},)"
                        R"({"type":3,"id":"b"}],"empty":[],"name":"Kart"})"));
    // The expected layout is that of Qt's own indented JSON: four spaces a level, a space after
    // each colon and a line break at the end.
    const QByteArray indented = design.toJson(core::OrderedJsonObject::Format::Indented);
    QCOMPARE(indented, QByteArray("{\n"
                                  "    \"width\": 85.6,\n"
                                  "    \"layers\": [\n"
                                  "        {\n"
                                  "            \"type\": 0,\n"
                                  "            \"data\": {\n"
                                  "                \"align\": 1,\n"
                                  "                \"text\": \"Ad\"\n"
                                  "            }\n"
                                  "        },\n"
                                  "        {\n"
                                  "            \"type\": 3,\n"
                                  "            \"id\": \"b\"\n"
                                  "        }\n"
                                  "    ],\n"
                                  "    \"empty\": [],\n"
                                  "    \"name\": \"Kart\"\n"
                                  "}\n"));
    // Parsing both forms drops order and layout, so this compares the content alone.
    QCOMPARE(QJsonDocument::fromJson(indented), QJsonDocument::fromJson(design.toJson()));
    // value gives a nested list back as a plain JSON array, whose elements can be read by index.
    QCOMPARE(design.value(QStringLiteral("layers")).toArray().at(1).toObject().value("id"),
             QJsonValue(QStringLiteral("b")));

    // A key set again takes the new kind of value in its first place.
    design.insert(QStringLiteral("layers"), QJsonValue(2));
    // layers held a list of ordered objects and now holds the number 2, still between width and
    // empty. None of the former list may remain in the output.
    QCOMPARE(design.toJson(), QByteArray(R"({"width":85.6,"layers":2,"empty":[],"name":"Kart"})"));
}

void TstApiRequest::headersWithoutAccount()
{
    // Takes away only the account; the context itself stays usable.
    core::AppContext::instance().currentAccount.reset();
    const core::HeaderList headers = ApiRequest().getHeaders();
    // The header entries remain, with empty values and in their usual positions, so code that
    // reads them by index still works.
    QCOMPARE(headers.at(0), qMakePair(QByteArray("x-parse-session-token"), QByteArray()));
    QCOMPARE(headers.at(1), qMakePair(QByteArray("x-tenant-id"), QByteArray()));
}

// The echo route returns what the server made of the headers, so this checks their meaning on the
// other side: the token has led to a user id and the tenant header to an account.
void TstApiRequest::headersReachTheServer()
{
    ApiRequest api;
    const auto r = awaitWithin(api.get(QStringLiteral("apitest"), QStringLiteral("echo")));
    QVERIFY(r);
    QVERIFY(r->success);
    const QJsonObject echo = r->result.toObject();
    QCOMPARE(echo.value("userId").toString(), StandinFixture::kAdminUserId);
    QCOMPARE(echo.value("accountNo").toString(), StandinFixture::kDemoAccountNo);
    QCOMPARE(echo.value("langCode").toString(), QStringLiteral("tr"));
    QCOMPARE(echo.value("deviceUuid").toString(), QStringLiteral("7f1c2a64-test-device"));

    // A stale token: the server refuses with 401 and its error text is the message.
    m_env.app->signIn({}, {.token = QStringLiteral("not-a-token")});
    const auto refused = awaitWithin(api.get(QStringLiteral("apitest"), QStringLiteral("echo")));
    QVERIFY(refused);
    QVERIFY(!refused->success);
    // The 401 does not reach the caller as a number, as with the other error answers.
    QCOMPARE(refused->statusCode, 0);
    QVERIFY(!refused->message.value_or(QString()).isEmpty());
    QVERIFY(!refused->isConnectionError);
}

void TstApiRequest::remoteHeaders()
{
    const core::HeaderList headers = ApiRequest().getRemoteHeaders();
    // Compared with getHeaders, the session token and the language code are left out.
    QCOMPARE(headers.size(), 3);
    QCOMPARE(headers.at(0), qMakePair(QByteArray("x-tenant-id"), QByteArray("100200")));
    QCOMPARE(headers.at(1).first, QByteArray("x-device-uuid"));
    QCOMPARE(headers.at(2).first, QByteArray("User-Agent"));
    // Looks at the values and not the names, so the session token cannot slip through under
    // another header.
    for (const auto &[name, value] : headers)
        QVERIFY(value != m_env.token.toUtf8());
}

void TstApiRequest::queryParameters()
{
    RawHttpPeer peer;
    QVERIFY(peer.listen());
    core::AppContext::instance().primaryApiUrl = peer.baseUrl().toString() + QStringLiteral("/api");

    ApiRequest api;
    // One entry for each kind of value: a list, a boolean, a whole number, a fraction, null and a
    // text full of characters that have a meaning in a query.
    const QJsonObject query{
        {"ids", QJsonArray{"a", "b c"}}, {"aktif", true},         {"limit", 20}, {"oran", 1.5},
        {"bos", QJsonValue()},           {"ad", "Çağrı&Şule=1+2"}};
    QVERIFY(awaitWithin(api.get(QStringLiteral("uye"), QStringLiteral("ara"), query)));
    QCOMPARE(peer.requests().size(), 1);
    // The recorded target is only a path and a query. Putting a scheme and a host in front lets
    // QUrl take it apart.
    const QUrl target(QStringLiteral("http://x") +
                      QString::fromLatin1(peer.requests().first().target));
    QCOMPARE(target.path(), QStringLiteral("/api/100200/uye/ara"));
    const QUrlQuery sent(target);
    // A list becomes one parameter per element under the same key, in the order of the list.
    QCOMPARE(sent.allQueryItemValues(QStringLiteral("ids"), QUrl::FullyDecoded),
             QStringList({QStringLiteral("a"), QStringLiteral("b c")}));
    QCOMPARE(sent.queryItemValue(QStringLiteral("aktif")), QStringLiteral("true"));
    QCOMPARE(sent.queryItemValue(QStringLiteral("limit")), QStringLiteral("20"));
    QCOMPARE(sent.queryItemValue(QStringLiteral("oran")), QStringLiteral("1.5"));
    // queryItemValue returns an empty string for an absent key too, so the presence of the null
    // entry has to be checked separately.
    QVERIFY(sent.hasQueryItem(QStringLiteral("bos")));
    QCOMPARE(sent.queryItemValue(QStringLiteral("bos")), QString());
    // Unescaped, the & would end this value early and start a new parameter, so the full text
    // coming back proves the escaping.
    QCOMPARE(sent.queryItemValue(QStringLiteral("ad"), QUrl::FullyDecoded),
             QStringLiteral("Çağrı&Şule=1+2"));

    // DELETE sends its map as query parameters too.
    QVERIFY(awaitWithin(
        api.del(QStringLiteral("uye"), QStringLiteral("u1"), QJsonObject{{"kalici", false}})));
    QCOMPARE(peer.requests().size(), 2);
    QCOMPARE(peer.requests().at(1).method, QByteArray("DELETE"));
    // The target is compared whole: false is written out as a word and not dropped.
    QCOMPARE(peer.requests().at(1).target, QByteArray("/api/100200/uye/u1?kalici=false"));
}

void TstApiRequest::toUrl_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("account"); // empty: nobody signed in
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("module");
    QTest::addColumn<bool>("direct");
    QTest::addColumn<QString>("expected");

    const QString b = QStringLiteral("https://app.example.test/api");
    QTest::newRow("tenant, module and path")
        << b << "1234"
        << "/liste"
        << "finans/kasa" << false << b + "/1234/finans/kasa/liste";
    // A path with or without its leading slash gives the same address.
    QTest::newRow("path without slash") << b << "1234"
                                        << "liste"
                                        << "finans/kasa" << false << b + "/1234/finans/kasa/liste";
    // With nothing to append, the slash after the module is left out as well.
    QTest::newRow("empty path: no trailing slash") << b << "1234"
                                                   << ""
                                                   << "crm/lead" << false << b + "/1234/crm/lead";
    // Without an account the tenant segment disappears completely, with no double slash. The
    // module can then bring its own, here 1234/session.
    QTest::newRow("no account: no tenant segment")
        << b << ""
        << "login"
        << "1234/session" << false << b + "/1234/session/login";
    // For the path //x one slash is removed and one is added by the join, so two remain in the
    // result.
    QTest::newRow("only one leading slash removed") << b << "1234"
                                                    << "//x"
                                                    << "m" << false << b + "/1234/m//x";
    // The direct form leaves out /api at the end of the base address and keeps the tenant, module
    // and path.
    QTest::newRow("direct url drops /api")
        << b << "1234"
        << "x"
        << "m" << true << QStringLiteral("https://app.example.test/1234/m/x");
    // The closing slash has to go together with /api, or the address would contain two slashes
    // before the tenant.
    QTest::newRow("direct url drops /api/ whole")
        << b + "/"
        << "1234"
        << "x"
        << "m" << true << QStringLiteral("https://app.example.test/1234/m/x");
    // Only an ending of /api is removed; a base that ends in /v2 is used in full.
    QTest::newRow("direct url leaves other bases")
        << QStringLiteral("https://app.example.test/v2") << "1234"
        << "x"
        << "m" << true << QStringLiteral("https://app.example.test/v2/1234/m/x");
    // The address is put together as plain text: the space and the question mark come out as they
    // went in, so a caller has to escape what needs escaping.
    QTest::newRow("nothing escaped") << b << "1234"
                                     << "a b?c=1"
                                     << "user/role" << false << b + "/1234/user/role/a b?c=1";
}

void TstApiRequest::toUrl()
{
    QFETCH(QString, base);
    QFETCH(QString, account);
    QFETCH(QString, path);
    QFETCH(QString, module);
    QFETCH(bool, direct);
    QFETCH(QString, expected);

    core::AppContext::instance().primaryApiUrl = base;
    // An empty account column means a sign-out, which also covers the address before login.
    // Otherwise the sign-in sets the account number for this row and keeps the test token.
    if (account.isEmpty())
        m_env.app->signOut();
    else
        m_env.app->signIn({}, {.accountNo = account, .token = m_env.token});
    ApiRequest api;
    // While the primary is in use both methods give the same address; they part after a switch, as
    // addressesFollowFailover shows.
    QCOMPARE(api.toUrl(path, module, direct), expected);
    QCOMPARE(api.getToUrl(path, module, direct), expected);
}

void TstApiRequest::getFunctionUrl()
{
    core::AppContext::instance().primaryApiUrl = QStringLiteral("https://app.example.test/api");
    QCOMPARE(ApiRequest().getFunctionUrl(QStringLiteral("raporAl")),
             QStringLiteral("https://app.example.test/api/100200/rest-functions/v2/raporAl"));
    // Here the tenant segment stays as an empty piece, which gives the double slash expected
    // below. toUrl, by contrast, leaves the segment out.
    core::AppContext::instance().currentAccount.reset();
    QCOMPARE(ApiRequest().getFunctionUrl(QStringLiteral("raporAl")),
             QStringLiteral("https://app.example.test/api//rest-functions/v2/raporAl"));
}

void TstApiRequest::getWsServerUrl_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("expected");
    // https becomes wss, and the path of the base is replaced as a whole.
    QTest::newRow("https without port") << "https://app.example.test/api"
                                        << "wss://app.example.test/ws-client-server";
    // http becomes ws and the port is carried over.
    QTest::newRow("http with port 8080") << "http://app.example.test:8080/api"
                                         << "ws://app.example.test:8080/ws-client-server";
    // A port that is written out stays even if it is the scheme's default, while the query of the
    // base address is dropped.
    QTest::newRow("explicit default port stays") << "https://app.example.test:443/api/?a=1"
                                                 << "wss://app.example.test:443/ws-client-server";
    QTest::newRow("loopback") << "http://127.0.0.1:8787/api"
                              << "ws://127.0.0.1:8787/ws-client-server";
}

void TstApiRequest::getWsServerUrl()
{
    QFETCH(QString, base);
    QFETCH(QString, expected);
    core::AppContext::instance().primaryApiUrl = base;
    QCOMPARE(ApiRequest().getWsServerUrl(), expected);
}

void TstApiRequest::getWebViewUrl_data()
{
    QTest::addColumn<QString>("serverUrl"); // the web server address (getServerUrl)
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QString>("expected");
    const QString s = QStringLiteral("https://web.example.test:9443");
    // The question mark is added because the page has none, and isWebView is then joined with its
    // own &, hence the pair ?& even without parameters.
    QTest::newRow("no params") << s << "qr/tara" << QStringList()
                               << s + "/100200/qr/tara?&isWebView=1";
    // Parameters are joined as given, each behind an &. The space in b=x y is not escaped.
    QTest::newRow("params") << s << "qr/tara" << QStringList{"a=1", "b=x y"}
                            << s + "/100200/qr/tara?&a=1&b=x y&isWebView=1";
    // The page already has a question mark, so no second one is added and the parameters continue
    // its query.
    QTest::newRow("page with a query")
        << s << "sayfa?id=5" << QStringList{"a=1"} << s + "/100200/sayfa?id=5&a=1&isWebView=1";
    // An /api at the end of the web server address is removed before the tenant is added.
    QTest::newRow("server url ending in /api")
        << s + "/api"
        << "p" << QStringList() << s + "/100200/p?&isWebView=1";
}

void TstApiRequest::getWebViewUrl()
{
    QFETCH(QString, serverUrl);
    QFETCH(QString, page);
    QFETCH(QStringList, params);
    QFETCH(QString, expected);
    // A server address with a port is used as it is (getServerUrl adds no path then).
    core::AppContext::instance().serverUrl = serverUrl;
    QCOMPARE(ApiRequest().getWebViewUrl(page, params), expected);
}

// Custom addresses replace the /api ending and carry no tenant number.
void TstApiRequest::getToCustomUrl()
{
    auto &context = core::AppContext::instance();
    context.primaryApiUrl = QStringLiteral("https://app.example.test/api");
    QCOMPARE(ApiRequest().getToCustomUrl(QStringLiteral("sifremiUnuttum")),
             QStringLiteral("https://app.example.test/custom/sifremiUnuttum"));
    // With a slash after it, /api is not recognised as the ending and stays in the address. The
    // direct form of toUrl differs here and removes /api/ as well.
    context.primaryApiUrl = QStringLiteral("https://app.example.test/api/");
    QCOMPARE(ApiRequest().getToCustomUrl(QStringLiteral("x")),
             QStringLiteral("https://app.example.test/api//custom/x"));
    // The result is the same with and without an account, since no tenant is part of this address.
    context.currentAccount.reset();
    context.primaryApiUrl = QStringLiteral("https://app.example.test/api");
    QCOMPARE(ApiRequest().getToCustomUrl(QStringLiteral("x")),
             QStringLiteral("https://app.example.test/custom/x"));
}

// Separates the methods that use the current server from those tied to the primary. The manager is
// driven directly through reportFailure, so no request is sent to the made-up hosts.
void TstApiRequest::addressesFollowFailover()
{
    auto &context = core::AppContext::instance();
    context.primaryApiUrl = QStringLiteral("https://primary.example.test/api");
    context.backupApiUrl = QStringLiteral("https://backup.example.test/api");
    ApiRequest api;
    QCOMPARE(api.getToUrl(QStringLiteral("x"), QStringLiteral("m")),
             QStringLiteral("https://primary.example.test/api/100200/m/x"));

    // Two connection failures with internet present switch to the backup.
    auto &failover = core::ApiFailoverManager::instance();
    // The first failure only has to complete; the second must return the decision to switch.
    QVERIFY(awaitWithin(failover.reportFailure(true)));
    QCOMPARE(*awaitWithin(failover.reportFailure(true)), core::FailoverDecision::switchedToSlave);
    // The direct form is asked for, so the backup's /api ending is dropped in the same way as the
    // primary's.
    QCOMPARE(api.getToUrl(QStringLiteral("x"), QStringLiteral("m"), true),
             QStringLiteral("https://backup.example.test/100200/m/x"));
    QCOMPARE(api.getToCustomUrl(QStringLiteral("c")),
             QStringLiteral("https://backup.example.test/custom/c"));
    // toUrl and the WebSocket address stay on the primary.
    QCOMPARE(api.toUrl(QStringLiteral("x"), QStringLiteral("m")),
             QStringLiteral("https://primary.example.test/api/100200/m/x"));
    QCOMPARE(api.getWsServerUrl(), QStringLiteral("wss://primary.example.test/ws-client-server"));
}

void TstApiRequest::toParseObjectRefusesMissingClassName_data()
{
    QTest::addColumn<QJsonObject>("json");
    // The key is present with a null value here and absent in the next row; both must raise the
    // same error.
    QTest::newRow("null") << QJsonObject{{"__className", QJsonValue()}, {"objectId", "a"}};
    QTest::newRow("absent") << QJsonObject{{"objectId", "a"}};
}

void TstApiRequest::toParseObjectRefusesMissingClassName()
{
    QFETCH(QJsonObject, json);
    // Written out with try and catch because the message is compared too. If no exception comes,
    // QFAIL ends the test.
    try {
        ApiRequest::toParseObject(json);
        QFAIL("no error raised");
    } catch (const core::ApiException &error) {
        QCOMPARE(error.message(),
                 QStringLiteral("item['__className'] is null. JSON verisinde sınıf adı eksik."));
    }
    // The opposite case: with a class name, even one that starts with an underscore, a record is
    // built and its fields can be read.
    const core::ServerRecord record = ApiRequest::toParseObject(
        QJsonObject{{"__className", "_User"}, {"objectId", "u1"}, {"adi", "Ada"}});
    QCOMPARE(record.className(), QStringLiteral("_User"));
    QCOMPARE(record.objectId(), QStringLiteral("u1"));
    QCOMPARE(record.get(QStringLiteral("adi")).toString(), QStringLiteral("Ada"));
}

// One object without a class name makes the whole list fail, so a caller gets either every record
// or an exception, and no shortened list.
void TstApiRequest::toParseItemsListIsAllOrNothing()
{
    const QJsonArray good{QJsonObject{{"__className", "A"}, {"objectId", "1"}},
                          QJsonObject{{"__className", "B"}, {"objectId", "2"}}};
    const QList<core::ServerRecord> records = ApiRequest::toParseItemsList(good);
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(1).className(), QStringLiteral("B"));

    // A copy, so the faulty third entry is added to two objects that are known to parse.
    QJsonArray bad = good;
    bad.append(QJsonObject{{"objectId", "3"}});
    QVERIFY_THROWS_EXCEPTION(core::ApiException, ApiRequest::toParseItemsList(bad));
}

void TstApiRequest::functionSendsItsOwnHeaders()
{
    RawHttpPeer peer;
    QVERIFY(peer.listen());
    // The results are plain numbers, which cannot become records and so show that they are passed
    // on raw.
    peer.setAnswer(200, R"({"success":true,"result":{"toplam":3},"results":[1,2]})");
    core::AppContext::instance().primaryApiUrl = peer.baseUrl().toString() + QStringLiteral("/api");

    ApiRequest api;
    const auto r = awaitWithin(api.function(QStringLiteral("raporAl"), QJsonObject{{"ay", 5}}));
    QVERIFY(r);
    QCOMPARE(peer.requests().size(), 1);
    const testsupport::RawRequest &sent = peer.requests().first();
    QCOMPARE(sent.method, QByteArray("POST"));
    QCOMPARE(sent.target, QByteArray("/api/100200/rest-functions/v2/raporAl"));
    // The same token travels under two header names, and the tenant under a name without the x-
    // prefix, unlike in getHeaders.
    QCOMPARE(sent.header("token"), m_env.token.toUtf8());
    QCOMPARE(sent.header("x-parse-session-token"), m_env.token.toUtf8());
    QCOMPARE(sent.header("tenantid"), QByteArray("100200"));
    // Comparing with an empty value is how these lines check that the header was not sent: the
    // device id, the language code and the app's own User-Agent belong to getHeaders only.
    QCOMPARE(sent.header("x-device-uuid"), QByteArray());
    QCOMPARE(sent.header("x-app-lang-code"), QByteArray());
    QVERIFY(!sent.header("User-Agent").contains("Stravon"));
    QCOMPARE(QJsonDocument::fromJson(sent.body).object(), (QJsonObject{{"ay", 5}}));

    QVERIFY(r->success);
    // A function result leaves the status at 0 even on success, so it says nothing about the
    // outcome here.
    QCOMPARE(r->statusCode, 0);
    QCOMPARE(r->result, QJsonValue(QJsonObject{{"toplam", 3}}));
    QCOMPARE(r->results, (QJsonArray{1, 2}));
    // Records are not built for functions: items and resultObject stay empty, and the caller works
    // with result and results.
    QVERIFY(r->items.isEmpty());
    QVERIFY(!r->resultObject);
}

void TstApiRequest::functionResults_data()
{
    QTest::addColumn<int>("status"); // 0: nothing listens
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QJsonValue>("message");
    QTest::addColumn<bool>("rawDataSet");

    QTest::newRow("200 success false")
        << 200 << QByteArray(R"({"success":false})") << false << QJsonValue() << true;
    // As with the envelope, only a real boolean counts as success; here, however, no message is
    // set.
    QTest::newRow("200 without boolean success")
        << 200 << QByteArray(R"({"success":"yes"})") << false << QJsonValue() << true;
    // The body is no JSON object, yet it is kept in rawData.
    QTest::newRow("200 text") << 200 << QByteArray("tamam") << false << QJsonValue() << true;
    QTest::newRow("204") << 204 << QByteArray() << false << QJsonValue() << false;
    // The message is the complete body, JSON and all. An ordinary request would take out the text
    // under error instead.
    QTest::newRow("500: message is the body as received")
        << 500 << QByteArray(R"({"success":false,"error":"Fonksiyon hatası"})") << false
        << QJsonValue(R"({"success":false,"error":"Fonksiyon hatası"})") << false;
    // Even without a connection there is no message, so success is the only sign of the failure
    // that this table checks.
    QTest::newRow("no server") << 0 << QByteArray() << false << QJsonValue() << false;
}

void TstApiRequest::functionResults()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, success);
    QFETCH(QJsonValue, message);
    QFETCH(bool, rawDataSet);

    RawHttpPeer peer;
    QVERIFY(peer.listen());
    peer.setAnswer(status, body);
    // For status 0 the address of a closed port is used. The peer still runs in that row but is
    // not addressed.
    core::AppContext::instance().primaryApiUrl =
        status == 0 ? closedApiUrl() : peer.baseUrl().toString() + QStringLiteral("/api");

    const auto r = awaitWithin(ApiRequest().function(QStringLiteral("f"), {}));
    QVERIFY(r);
    QCOMPARE(r->success, success);
    QCOMPARE(r->statusCode, 0);
    if (message.isNull())
        QCOMPARE(r->message, std::nullopt);
    else
        QCOMPARE(r->message.value_or(QString()), message.toString());
    // An empty object is the value rawData has when nothing was stored in it, so any other value
    // means that the body was kept.
    QCOMPARE(r->rawData != QJsonValue(QJsonObject()), rawDataSet);
    // Server functions never fail over.
    QCOMPARE(core::ApiFailoverManager::instance().failureCount(), 0);
}

void TstApiRequest::postIsSentOnce()
{
    ApiRequest api;
    const QString path = QStringLiteral("/api/100200/apitest/records/Uye");
    // The answer carries the stored record, which is how the client learns the id used for the
    // PATCH below.
    const auto r = awaitWithin(api.post(QStringLiteral("apitest"), QStringLiteral("records/Uye"),
                                        QJsonObject{{"adi", "Ada"}}));
    QVERIFY(r);
    QVERIFY(r->success);
    QVERIFY(r->resultObject);
    QCOMPARE(r->resultObject->className(), QStringLiteral("Uye"));
    QCOMPARE(r->resultObject->get(QStringLiteral("adi")).toString(), QStringLiteral("Ada"));
    // Checked on both sides: one request in the log and one record in the store. A second send
    // would raise at least the first number.
    QCOMPARE(logCount("POST", path), 1);
    QCOMPARE(storedCount(QStringLiteral("Uye")), 1);

    // PATCH through the same connection rules.
    const QString id = r->resultObject->objectId();
    // The id goes into the path, and the body holds only the field to change.
    const auto patched =
        awaitWithin(api.patch(QStringLiteral("apitest"), QStringLiteral("records/Uye/") + id,
                              QJsonObject{{"soyadi", "Lovelace"}}));
    QVERIFY(patched);
    QVERIFY(patched->success);
    // The answer to the PATCH contains the record with the new field, built the same way as after
    // the POST.
    QCOMPARE(patched->resultObject->get(QStringLiteral("soyadi")).toString(),
             QStringLiteral("Lovelace"));
}

// Regression: Qt's HTTP layer silently sends a request again when its connection closes
// without an answer. For a POST or PATCH that may already have been carried out that would
// create a second record or apply a change twice.
void TstApiRequest::droppedPostIsNotRepeated_data()
{
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<int>("times"); // 1: the resend would have succeeded, hiding the drop
    QTest::newRow("POST, one drop") << QByteArray("POST") << 1;
    // Here a resend would be dropped as well, so the client could not hide it behind a success;
    // the request log would still show it.
    QTest::newRow("POST, every request dropped") << QByteArray("POST") << -1;
    QTest::newRow("PATCH, one drop") << QByteArray("PATCH") << 1;
    // Qt may reuse the open connection for the POST, and a reused connection that closes without
    // an answer is the case where a resend is most likely.
    QTest::newRow("POST after a GET opened a keep-alive connection") << QByteArray("POST+GET") << 1;
}

void TstApiRequest::droppedPostIsNotRepeated()
{
    QFETCH(QByteArray, verb);
    QFETCH(int, times);
    ApiRequest api;

    QString id;
    // PATCH needs a record to change. It is created before the drop is injected and before the log
    // is cleared, so it takes no part in the counts below.
    if (verb == "PATCH") {
        const auto created = awaitWithin(api.post(
            QStringLiteral("apitest"), QStringLiteral("records/Uye"), QJsonObject{{"adi", "Ada"}}));
        QVERIFY(created && created->success);
        id = created->resultObject->objectId();
    }
    // The GET leaves a connection open behind it. After that the verb is reduced to POST, so the
    // rest of the test treats both POST variants alike.
    if (verb == "POST+GET") {
        QVERIFY(awaitWithin(api.get(QStringLiteral("records"), QStringLiteral("Sube")))->success);
        verb = "POST";
    }
    // Taken after the preparation: 1 for the PATCH row, whose record exists by then. The
    // comparison below is made against this number and not against zero.
    const qint64 before = storedCount(QStringLiteral("Uye"));
    // Without this the preparing POST or GET would be counted among the requests, and the check
    // for exactly one would fail.
    m_env.standin->server().clearRequestLog();

    const QString path = verb == "POST" ? QStringLiteral("/api/100200/apitest/records/Uye")
                                        : QStringLiteral("/api/100200/apitest/records/Uye/") + id;
    // The drop closes the connection after the request has arrived, so the client cannot tell
    // whether it was carried out.
    inject(QJsonObject{
        {"method", QString::fromLatin1(verb)}, {"path", path}, {"drop", true}, {"times", times}});

    testsupport::LogCapture logs;
    const auto r =
        verb == "POST"
            ? awaitWithin(api.post(QStringLiteral("apitest"), QStringLiteral("records/Uye"),
                                   QJsonObject{{"adi", "Grace"}}))
            : awaitWithin(api.patch(QStringLiteral("apitest"), QStringLiteral("records/Uye/") + id,
                                    QJsonObject{{"adi", "Grace"}}));
    QVERIFY(r);
    QCOMPARE(r->success, false);
    // A connection error would be counted and could lead to a retry on the backup, which for a
    // POST or PATCH is just the second send that must not happen.
    QCOMPARE(r->isConnectionError, false);
    QCOMPARE(r->statusCode, 0);
    QVERIFY(!r->message.value_or(QString()).isEmpty());
    QCOMPARE(logCount(verb, path), 1);
    // The whole log is counted as well, so a resend under another method or path would be noticed
    // too.
    QCOMPARE(m_env.standin->requestLog().size(), 1);
    // Status 0 in the log marks the request that got no answer.
    QCOMPARE(m_env.standin->requestLog().first().status, 0);
    QCOMPARE(storedCount(QStringLiteral("Uye")), before);
    // Not a connection failure: no internet check, no count towards the switch.
    QCOMPARE(core::ApiFailoverManager::instance().failureCount(), 0);
    // The checker was not asked at all, so the failure was sorted out before the failover manager
    // needed the internet status.
    QCOMPARE(core::InternetChecker::instance().platformCheckCount(), 0);
    QVERIFY(logs.contains(QStringLiteral("Connection closed after the request was sent")));

    // The next POST goes through on a fresh connection.
    m_env.standin->server().resetTestControl();
    const auto next = awaitWithin(api.post(QStringLiteral("apitest"), QStringLiteral("records/Uye"),
                                           QJsonObject{{"adi", "Linus"}}));
    QVERIFY(next && next->success);
    // Exactly one more record than before: the new POST was stored, and nothing of the dropped one
    // turned up late.
    QCOMPARE(storedCount(QStringLiteral("Uye")), before + 1);
}

// The contrast: a GET may be sent again, and Qt does so.
void TstApiRequest::droppedGetIsResentByQt()
{
    const QString path = QStringLiteral("/api/100200/records/Sube");
    // With one drop the second attempt gets the real answer, so the caller sees a success.
    inject(QJsonObject{{"method", "GET"}, {"path", path}, {"drop", true}, {"times", 1}});
    const auto r = awaitWithin(ApiRequest().get(QStringLiteral("records"), QStringLiteral("Sube")));
    QVERIFY(r);
    QVERIFY(r->success);
    // Two log entries for one call: the dropped request and Qt's own resend. The same setup with a
    // POST must give 1.
    QCOMPARE(logCount("GET", path), 2);
}

namespace {
// Runs a request in the background and stores its result once it is there. The task is taken by
// value, so it lives in the coroutine's frame; the optional is a reference, so the caller has to
// keep it alive until the coroutine has ended.
QCoro::Task<> keepResult(QCoro::Task<RestResult> request, std::optional<RestResult> &into)
{
    into = co_await std::move(request);
}
} // namespace

// A request still waiting for its answer when the program quits ends there, cancelled, before
// the event loop has returned; it does not wait for its answer or go with the manager later.
void TstApiRequest::quitEndsRequestsStillRunning()
{
    RawHttpPeer peer;
    // The peer takes the request and gives no answer, so the call can only end by being cancelled
    // or by a time-out.
    peer.setBehaviour(RawHttpPeer::Behaviour::Silent);
    QVERIFY(peer.listen());
    core::AppContext::instance().primaryApiUrl = peer.baseUrl().toString() + QStringLiteral("/api");
    // Declared before the running task and therefore destroyed after it, because the coroutine
    // writes into it.
    std::optional<RestResult> result;
    QCoro::Task<> running =
        keepResult(ApiRequest().get(QStringLiteral("records"), QStringLiteral("Sube")), result);
    // Waits until the request has really arrived, so the quit meets a request under way and not
    // one still waiting to be sent.
    QTRY_COMPARE_WITH_TIMEOUT(peer.requests().size(), 1, 10000);
    QVERIFY(!result);

    // Posted as a timer because quit has no effect before the event loop runs; the call is made as
    // soon as exec has started.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    // Checked directly after exec, with no further turn of an event loop, so the result must have
    // been set while the program was quitting.
    QVERIFY(result);
    QVERIFY(!result->success);
    QCOMPARE(result->message.value_or(QString()), QStringLiteral("İstek İptal Edildi"));
}

void TstApiRequest::errorLogsCarryNoTokenOrBody()
{
    const QString path = QStringLiteral("/api/100200/records/Sube");
    // The refusal carries personal data in its error text and the session token in its body, the
    // two things that must stay out of ordinary logs.
    inject(QJsonObject{{"method", "GET"},
                       {"path", path},
                       {"status", 422},
                       {"body", QJsonObject{{"success", false},
                                            {"error", "Üye Ayşe Yılmaz 05551112233 zaten kayıtlı"},
                                            {"sessionToken", m_env.token}}}});

    testsupport::LogCapture logs;
    // The phone number is also sent as a query parameter, so a log line that printed the full
    // address would give it away.
    const auto r = awaitWithin(ApiRequest().get(QStringLiteral("records"), QStringLiteral("Sube"),
                                                QJsonObject{{"telefon", "05551112233"}}));
    QVERIFY(r);
    // The caller still gets the complete text; the restriction applies to the logs alone.
    QCOMPARE(r->message.value_or(QString()),
             QStringLiteral("Üye Ayşe Yılmaz 05551112233 zaten kayıtlı"));
    // The logged address is the path without its query.
    QVERIFY(logs.contains(QStringLiteral("Bad Response: 422 (GET /api/100200/records/Sube)")));
    for (const QString &line : logs.lines()) {
        // The token is forbidden in every line, the payload category included. The phone number
        // may appear there, but in no other category.
        QVERIFY2(!line.contains(m_env.token), qPrintable(line));
        if (!line.startsWith(QStringLiteral("stravon.api.payload:")))
            QVERIFY2(!line.contains(QStringLiteral("05551112233")), qPrintable(line));
    }
}

void TstApiRequest::dumpResultWritesPayloadLinesOnly()
{
    // Off by default, so that record payloads never reach an ordinary log.
    QVERIFY(!core::lcApiPayload().isDebugEnabled());

    RestResult result;
    // Two hundred records make the text far longer than 2048 characters, so it has to be split
    // over several lines.
    QJsonArray many;
    for (int i = 0; i < 200; ++i)
        many.append(QJsonObject{{"objectId", QString::number(i)}, {"adi", "Ada Lovelace"}});
    // The token at the end of the object must be hidden although it is ordinary result data here.
    result.rawData = QJsonObject{{"success", true}, {"results", many}, {"token", "gizli"}};

    testsupport::LogCapture logs;
    result.dumpResult();
    QVERIFY(logs.lines().size() > 1);
    for (const QString &line : logs.lines()) {
        QVERIFY(line.startsWith(QStringLiteral("stravon.api.payload: ")));
        // The limit of 2048 characters applies to the text after the category prefix, which the
        // capture puts in front of each line.
        QVERIFY(line.size() <= int(QStringLiteral("stravon.api.payload: ").size()) + 2048);
        QVERIFY(!line.contains(QStringLiteral("gizli")));
    }
}

// Card data is hidden by the same rule as tokens, on every path that logs a body: the payload
// text itself, a dumped result and a refusal's body. Keys in any case, at any depth.
void TstApiRequest::payloadLogHidesCardData_data()
{
    QTest::addColumn<QJsonValue>("payload");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("kept");

    // The short code is searched for with its quotation marks, so the same digits inside some
    // other value would not count as a find. The kept texts show that only the card fields are
    // hidden and the rest of the block stays readable.
    QTest::newRow("the package sale's card block")
        << QJsonValue(QJsonObject{{"sanalPosData", QJsonObject{{"CARDPAN", "4111111111111111"},
                                                               {"CARDEXPIRY", "12.30"},
                                                               {"CVV", "987"},
                                                               {"NAMEONCARD", "Kart Sahibi"},
                                                               {"SANALPOS", "posKdk1"}}}})
        << QStringList{"4111111111111111", "12.30", "\"987\"", "Kart Sahibi"}
        << QStringList{"posKdk1", "SANALPOS"};
    QTest::newRow("keys in other cases")
        << QJsonValue(QJsonObject{{"cardPan", "4111111111111111"},
                                  {"CardExpiry", "11/29"},
                                  {"cvv", "456"},
                                  {"nameOnCard", "Ayşe Yılmaz"}})
        << QStringList{"4111111111111111", "11/29", "\"456\"", "Ayşe Yılmaz"} << QStringList{};
    // The card fields sit three levels down, inside an object within a list; the harmless key
    // around them must survive.
    QTest::newRow("inside lists of objects")
        << QJsonValue(QJsonObject{
               {"results",
                QJsonArray{QJsonObject{
                    {"odeme", QJsonObject{{"cardNumber", "5555444433331111"}, {"CVC", "321"}}}}}}})
        << QStringList{"5555444433331111", "\"321\""} << QStringList{"odeme"};
    // A payload need not be an object, so the search for card keys has to start in lists too.
    QTest::newRow("a list at the top")
        << QJsonValue(QJsonArray{QJsonObject{{"CVV", "987"}, {"cardHolder", "Kart Sahibi"}}})
        << QStringList{"\"987\"", "Kart Sahibi"} << QStringList{};
    // Not every key about a card is hidden: the last four digits and the brand stay for support,
    // while the token that stands for the card does not.
    QTest::newRow("a saved card keeps its last four digits and brand")
        << QJsonValue(
               QJsonObject{{"panLast4", "1111"}, {"cardbrand", "VISA"}, {"cardToken", "tok_gizli"}})
        << QStringList{"tok_gizli"} << QStringList{"\"1111\"", "VISA"};
}

void TstApiRequest::payloadLogHidesCardData()
{
    QFETCH(QJsonValue, payload);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, kept);

    // QJsonDocument has separate constructors for arrays and objects, so the payload has to be
    // unpacked by its kind first.
    const QByteArray body = payload.isArray()
                                ? QJsonDocument(payload.toArray()).toJson(QJsonDocument::Compact)
                                : QJsonDocument(payload.toObject()).toJson(QJsonDocument::Compact);
    const QString text = core::redactedBody(body);
    // The function for raw bytes and the one for parsed JSON must give the same text, so a caller
    // may use either.
    QCOMPARE(core::redactedJson(payload), text);
    // The complete redacted text is printed on failure, which shows at once where the value got
    // through.
    for (const QString &secret : hidden)
        QVERIFY2(!text.contains(secret), qPrintable(text));
    for (const QString &shown : kept)
        QVERIFY2(text.contains(shown), qPrintable(text));

    // Dumped as a result, and sent back in a refusal's body.
    const QString path = QStringLiteral("/api/100200/records/Sube");
    // The payload sits one level deeper here, under a key of the refusal's body, as when a server
    // sends a request back with its error.
    inject(QJsonObject{
        {"method", "GET"},
        {"path", path},
        {"status", 422},
        {"body",
         QJsonObject{{"success", false}, {"error", "Kart reddedildi"}, {"istek", payload}}}});
    testsupport::LogCapture logs;
    RestResult dumped;
    // The same payload as an ordinary result, written to the log by dumpResult.
    dumped.rawData = QJsonObject{{"success", true}, {"result", payload}};
    dumped.dumpResult();
    const auto refused =
        awaitWithin(ApiRequest().get(QStringLiteral("records"), QStringLiteral("Sube")));
    QVERIFY(refused);
    // Makes sure the refusal's body was logged at all. Without this line the loop below would also
    // pass if nothing had been written.
    QVERIFY(logs.contains(QStringLiteral("Error Data: ")));
    // Goes through all captured lines, the dump's and the refusal's, since both are collected by
    // the one capture.
    for (const QString &line : logs.lines()) {
        for (const QString &secret : hidden)
            QVERIFY2(!line.contains(secret), qPrintable(line));
    }
}

// A QCoreApplication is enough for these tests, and quitEndsRequestsStillRunning needs one to
// quit. The moc file follows because the test class is declared in this source file.
QTEST_GUILESS_MAIN(TstApiRequest)
#include "tst_api_request.moc"
