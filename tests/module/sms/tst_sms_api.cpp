// The SMS client: what each operation puts on the wire (method, path, query text, body keys in
// order), the fourteen keys of the bulk preparation, the password sent only when typed, the
// blacklist removal's number in the body, the two calls that fail with the server's message and
// their log lines, the credit read from its keys; against the stand-in, every call answers what
// the pages read, a send whose answer was lost and is sent again under its key goes out once,
// and no password, update code or phone number reaches a log line.

#include "core/app_context.h"
#include "module/sms/api/sv_sms_api.h"
#include "support/answer_dropping_proxy.h"
#include "support/client_wire_test.h"
#include "support/log_capture.h"
#include "support/recording_routes.h"
#include "support/signed_in_app.h"

#include <QJsonArray>
#include <QTest>

using namespace sms;
using testsupport::awaitOutcome;
using testsupport::keys;
using testsupport::LogCapture;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::WireOperation;

namespace {

// Turns a bare endpoint into the path the wire checks compare with: at("log") gives "sms/log". The
// endpoint passes through Latin-1, so it has to stay free of letters such as ş or ğ.
QString at(const char *endpoint)
{
    return QStringLiteral("sms/") + QString::fromLatin1(endpoint);
}

// QStringList compares item by item, so the order here is part of the check. Both the recorded
// bulk preparation and the body built directly in bulkPreparationBody are held against this list.
const QStringList kFourteen{"gender",        "sadecePotansiyel", "subeFiltre",   "paketFiltre",
                            "message",       "meslek",           "musteriGrubu", "paketDurum",
                            "branchList",    "paketIdList",      "azalanFiltre", "bitenGunFiltre",
                            "azalanGunSure", "bitenGunSure"};

} // namespace

class TestSmsApi : public testsupport::ClientWireTest
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;
    // One object serves the whole run, since QTest does not rebuild the class between test
    // functions. Whatever a test sets on it, such as an idempotency key, has to be undone before
    // the test ends.
    SvSmsApi m_api;

private slots:
    // QTest calls this after each test function and each data row, also when a failed QVERIFY has
    // returned early, so neither the recording nor a running server leaks into the next test.
    void cleanup()
    {
        stopRecording();
        m_app.reset();
    }

    void everyOperationOnTheWire()
    {
        QVERIFY(recordCalls());
        // Midnight with no zone given: the expected query shows it with milliseconds, no offset,
        // and its colons escaped as %3A.
        const QDateTime from(QDate(2026, 12, 1), QTime(0, 0));
        // The fourth field, the password, is left unset, which is why "sifre" is missing from the
        // keys expected of the settings save below.
        SmsAyarlari ayarlar{true, "BASLIK", "kullanici", std::nullopt, "IPTAL", "4609", "2580"};
        // Each row holds a label, the call, the method, the path, the query text and the body
        // keys. The calls are lambdas capturing by reference, so nothing is sent while the list is
        // built. A date that was not given still travels as a bare key, as in
        // "startDate&expiryDate". The blacklist removal carries its number in the query with no
        // body keys, and its plus sign must arrive as %2B because a raw plus may be read as a
        // space.
        const QList<WireOperation> operations{
            {"home", [&] { return m_api.getHome(); }, "GET", at("home"), {}, {}},
            {"log without dates",
             [&] { return m_api.getLog(50, 0, std::nullopt, std::nullopt); },
             "GET",
             at("log"),
             "limit=50&skip=0&startDate&expiryDate",
             {}},
            {"log with a start",
             [&] { return m_api.getLog(20, 40, from, std::nullopt); },
             "GET",
             at("log"),
             "limit=20&skip=40&startDate=2026-12-01T00%3A00%3A00.000&expiryDate",
             {}},
            {"settings",
             [&] { return m_api.smsAyarlariSorgula(); },
             "GET",
             at("sms-ayar-sorgula"),
             {},
             {}},
            {"settings saved without a password",
             [&] { return m_api.smsAyarlariGuncelle(ayarlar); },
             "PATCH",
             at("sms-ayar-guncelle"),
             {},
             keys({"status", "baslik", "kullaniciAdi", "redSmsKod", "redSmsNumara", "updateCode"})},
            {"bulk choices",
             [&] { return m_api.topluSmsHazirla(); },
             "GET",
             at("toplu-sms-hazirla"),
             {},
             {}},
            {"bulk preparation",
             [&] { return m_api.topluSmsGonderimHazirla({}); },
             "POST",
             at("toplu-sms-gonderim-hazirla"),
             {},
             kFourteen},
            {"spreadsheet preparation",
             [&] { return m_api.excelTopluSmsGonderimHazirla("Merhaba"); },
             "POST",
             at("excel-toplu-sms-gonderim-hazirla"),
             {},
             keys({"message"})},
            {"bulk send",
             [&] { return m_api.topluSmsGonder("Merhaba", {"5325551001"}, "k1"); },
             "POST",
             at("toplu-sms-gonder"),
             {},
             keys({"message", "phoneNumbers"})},
            {"blacklist",
             [&] { return m_api.karaListeSorgula(); },
             "GET",
             at("kara-liste-sorgulama"),
             {},
             {}},
            {"blacklist addition",
             [&] { return m_api.karaListeEkle("5325551001"); },
             "POST",
             at("kara-liste-ekle"),
             {},
             keys({"gsmNo"})},
            {"blacklist removal",
             [&] { return m_api.karaListeCikart("+90 532 555 10 01"); },
             "DELETE",
             at("kara-liste-cikart"),
             "gsmNo=%2B90%20532%20555%2010%2001",
             {}},
            {"credit", [&] { return m_api.smsKrediSorgula(); }, "GET", at("kredi-sorgula"), {}, {}},
            {"single send",
             [&] { return m_api.bireyselSmsGonder("Merhaba", "abc", "k2"); },
             "POST",
             at("gonder/abc"),
             {},
             keys({"message"})},
        };
        // The lambdas use from and ayarlar by reference, so they have to run here, while both
        // locals are still alive.
        checkOnTheWire(operations);
    }

    // All fourteen keys always, in their order: null, false, empty lists and texts where the
    // operator chose nothing; the chosen lists in the order chosen.
    void bulkPreparationBody()
    {
        const core::OrderedJsonObject empty = SvSmsApi::gonderimHazirlaBody({});
        QCOMPARE(empty.keys(), kFourteen);
        // The key comparison above has already shown that these are present, so this tells an
        // explicit null from an empty text or false.
        for (const char *key : {"gender", "meslek", "musteriGrubu", "paketDurum"})
            QVERIFY2(empty.value(key).isNull(), key);
        QCOMPARE(empty.value("branchList"), QJsonValue(QJsonArray()));
        // A QJsonValue made from a null QString is an empty JSON text, not a JSON null, so this
        // day count differs from the null choices above.
        QCOMPARE(empty.value("azalanGunSure"), QJsonValue(QString()));
        QCOMPARE(empty.value("subeFiltre"), QJsonValue(false));

        TopluSmsFiltre chosen;
        chosen.gender = QStringLiteral("kadin");
        chosen.subeFiltre = true;
        // Deliberately out of alphabetical order, so a body that sorted the branches would fail
        // the comparison below.
        chosen.branchList = {"C", "A"};
        chosen.meslek = QStringLiteral("m1");
        chosen.paketDurum = QStringLiteral("aktif");
        chosen.azalanFiltre = true;
        chosen.azalanGunSure = QStringLiteral("7");
        // A plain QJsonObject keeps its keys sorted, so the sending order is lost here and just
        // the values are checked.
        const QJsonObject body = SvSmsApi::gonderimHazirlaBody(chosen).toObject();
        QCOMPARE(body["gender"].toString(), QStringLiteral("kadin"));
        QCOMPARE(body["branchList"], QJsonValue(QJsonArray{"C", "A"}));
        QCOMPARE(body["meslek"].toString(), QStringLiteral("m1"));
        // toString() gives an empty text for a JSON number, so this also proves that the 7 is sent
        // as text.
        QCOMPARE(body["azalanGunSure"].toString(), QStringLiteral("7"));
    }

    // The stored password is kept unless one was typed; the keys keep their order.
    void settingsBodySendsAPasswordOnlyWhenTyped()
    {
        SmsAyarlari ayarlar;
        QVERIFY(!SvSmsApi::ayarlarBody(ayarlar).contains("sifre"));
        // The optional now holds a value, but an empty one: a password field that was left blank
        // must count the same as one never set.
        ayarlar.sifre = QString();
        QVERIFY(!SvSmsApi::ayarlarBody(ayarlar).contains("sifre"));
        ayarlar.sifre = QStringLiteral("yeni");
        QCOMPARE(SvSmsApi::ayarlarBody(ayarlar).keys(),
                 (QStringList{"status", "baslik", "kullaniciAdi", "sifre", "redSmsKod",
                              "redSmsNumara", "updateCode"}));
    }

    // The sends carry their key; this object's own key is left as it was.
    void sendsCarryTheirKey()
    {
        QVERIFY(recordCalls());
        m_api.setIdempotencyKey(QStringLiteral("own"));
        sent(m_api.topluSmsGonder("a", {"5325551001"}, "gonderim-1"));
        // A send given its own key must neither replace nor clear the one stored on the object. A
        // missing key becomes an empty text here and fails the comparison.
        QCOMPARE(m_api.idempotencyKey().value_or(QString()), QStringLiteral("own"));
        // This gives the second half its starting point, an object without a key, and also keeps
        // "own" from reaching later tests through the shared m_api.
        m_api.setIdempotencyKey(std::nullopt);
        sent(m_api.bireyselSmsGonder("a", "u1", "tek-1"));
        // If the send had parked "tek-1" on the object, it would still be there and a later call
        // could reuse it.
        QVERIFY(!m_api.idempotencyKey());
    }

    // The credit query and the single send fail with the server's message; the credit query
    // writes both of its lines, the send its one; an empty member id sends nothing.
    void failingCallsThrowTheirMessage()
    {
        QVERIFY(recordCalls());
        LogCapture log;
        // The failure stays in force for the calls that follow until it is replaced. The refusal
        // of topluSmsHazirla further down relies on this.
        routes().answerFailure(QStringLiteral("x"));
        const auto credit = awaitOutcome(m_api.smsKrediSorgula());
        QCOMPARE(credit.thrown.value_or(QString()), QStringLiteral("x"));
        QVERIFY(log.contains(QStringLiteral("SMS kredi sorgulama hatası: x")));
        QVERIFY(log.contains(QStringLiteral("SMS kredi sorgulama API hatası: x")));
        routes().answerFailure(QStringLiteral("Kredi yetersiz"));
        // This local hides the sent() helper used in sendsCarryTheirKey for the rest of the
        // function.
        const auto sent = awaitOutcome(m_api.bireyselSmsGonder("Merhaba", "u1", "k"));
        QCOMPARE(sent.thrown.value_or(QString()), QStringLiteral("Kredi yetersiz"));
        QVERIFY(log.contains(QStringLiteral("Bireysel SMS Gönderim Hatası: Kredi yetersiz")));
        // The count is taken just before the call, so an equal count afterwards proves that the
        // blank id was stopped before any request went out. The id is a single space, so blank
        // text is refused as well as empty text.
        const int before = routes().count();
        const auto noId = awaitOutcome(m_api.bireyselSmsGonder("Merhaba", " ", "k"));
        QVERIFY(noId.thrown);
        QCOMPARE(routes().count(), before);
        // The plain calls hand a refusal back as it came.
        const auto plain = awaitOutcome(m_api.topluSmsHazirla());
        QVERIFY(plain.value && !plain.value->success);
        routes().answerSuccess();
        QVERIFY(awaitOutcome(m_api.smsKrediSorgula()).value);
        QVERIFY(log.contains(QStringLiteral("SMS kredisi başarıyla sorgulandı")));
    }

    // Supplies the rows for creditKeys, which QTest runs once per row. Each row pairs a server
    // result with the credit that krediOf must read from it.
    void creditKeys_data()
    {
        QTest::addColumn<QJsonValue>("result");
        QTest::addColumn<qint64>("credit"); // -1: unreadable
        QTest::newRow("a text") << QJsonValue(QJsonObject{{"kredi", "4250"}}) << qint64(4250);
        // JSON numbers are doubles, so 250.0 has to be accepted as the whole number 250, while the
        // 250.5 of the next row is refused rather than rounded.
        QTest::newRow("a whole-valued number")
            << QJsonValue(QJsonObject{{"kredi", 250.0}}) << qint64(250);
        QTest::newRow("a fraction") << QJsonValue(QJsonObject{{"kredi", 250.5}}) << qint64(-1);
        QTest::newRow("a later key")
            << QJsonValue(QJsonObject{{"kalanKredi", "750"}}) << qint64(750);
        // Here "first" means the reader's own order of keys: smsKredi is preferred to credit,
        // giving 4 and not 9. The object's order cannot decide it, as QJsonObject sorts its keys
        // and would put credit first.
        QTest::newRow("the first key present wins")
            << QJsonValue(QJsonObject{{"credit", 9}, {"smsKredi", 4}}) << qint64(4);
        QTest::newRow("the Turkish-lettered key")
            << QJsonValue(QJsonObject{{"kullanımHakkı", 12}}) << qint64(12);
        // A number under an unknown key is not taken as the credit, even when it is the sole
        // entry.
        QTest::newRow("no known key") << QJsonValue(QJsonObject{{"bakiye", 5}}) << qint64(-1);
        QTest::newRow("a word") << QJsonValue(QJsonObject{{"kredi", "yok"}}) << qint64(-1);
        QTest::newRow("a flag") << QJsonValue(QJsonObject{{"kredi", true}}) << qint64(-1);
        // The result may also be the value itself, with no object around it, as a number or as
        // text.
        QTest::newRow("a bare number") << QJsonValue(31) << qint64(31);
        QTest::newRow("a bare text") << QJsonValue("17") << qint64(17);
    }
    void creditKeys()
    {
        QFETCH(QJsonValue, result);
        QFETCH(qint64, credit);
        // An empty answer becomes -1, matching the marker used in the rows, so no row can stand
        // for a real credit of -1.
        QCOMPARE(SvSmsApi::krediOf(result).value_or(-1), credit);
    }

    // Against the stand-in: each call answers the keys its page reads; the answer of a send is
    // lost and the send retried under its key goes out once; nothing secret is logged.
    void againstTheStandin()
    {
        // Capturing starts before the sign-in, so the check for secrets at the end covers those
        // log lines too.
        LogCapture log;
        stopRecording();
        // Held in the member so that the server outlives the calls below and cleanup() still ends
        // it if a check returns early.
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        auto &store = m_app->standin().store();
        const QString club = testsupport::StandinFixture::kDemoAccountNo;

        const auto home = awaitOutcome(m_api.getHome());
        QVERIFY(home.value && home.value->success);
        QCOMPARE(home.value->result["altiaylik"].toArray().size(), 6);
        const auto logPage = awaitOutcome(m_api.getLog(5, 0, std::nullopt, std::nullopt));
        QVERIFY(logPage.value && logPage.value->success);
        QCOMPARE(logPage.value->result["items"].toArray().size(), 5);
        const auto settings = awaitOutcome(m_api.smsAyarlariSorgula());
        QCOMPARE(settings.value->result["config"]["redSmsKod"].toString(), QStringLiteral("IPTAL"));
        const auto credit = awaitOutcome(m_api.smsKrediSorgula());
        QVERIFY(credit.value);
        QCOMPARE(SvSmsApi::krediOf(credit.value->result).value_or(-1), 4250);
        const auto choices = awaitOutcome(m_api.topluSmsHazirla());
        QCOMPARE(choices.value->result["meslekler"].toArray().size(), 3);
        TopluSmsFiltre filtre;
        filtre.message = QStringLiteral("Merhaba");
        const auto prepared = awaitOutcome(m_api.topluSmsGonderimHazirla(filtre));
        QVERIFY(prepared.value && prepared.value->success);
        QVERIFY(!prepared.value->result["users"].toArray().isEmpty());
        const auto sheet = awaitOutcome(m_api.excelTopluSmsGonderimHazirla("Merhaba"));
        QCOMPARE(sheet.value->result["smsCount"].toInt(), 1);

        testsupport::AnswerDroppingProxy proxy(m_app->standin().port());
        QVERIFY(proxy.listen());
        core::AppContext::instance().primaryApiUrl = proxy.apiUrl();
        proxy.dropAnswers = 1;
        // Made once and used for both attempts. A fresh key for the retry would make it a new
        // send.
        const QString key = SvSmsApi::newIdempotencyKey();
        const QStringList numbers{"5325551001", "5335551002"};
        const auto lost = awaitOutcome(m_api.topluSmsGonder("Merhaba", numbers, key));
        // A lost answer comes back as a value without success, not as a thrown message, so the
        // page can offer a retry.
        QVERIFY(lost.value && !lost.value->success);
        QCOMPARE(proxy.dropped, 1);
        const auto retried = awaitOutcome(m_api.topluSmsGonder("Merhaba", numbers, key));
        QVERIFY2(retried.value && retried.value->success,
                 qPrintable(retried.value ? retried.value->messageOr({}) : QString()));
        // One row per number: two numbers give 2 rows after both attempts. Had the retry gone out
        // as well, there would be 4.
        QCOMPARE(store.count(club, QStringLiteral("SmsOutbox")), 2);
        const auto single = awaitOutcome(m_api.bireyselSmsGonder("Ödemeniz alındı", "musteri001",
                                                                 SvSmsApi::newIdempotencyKey()));
        QVERIFY2(single.value, qPrintable(single.thrown.value_or(QString())));
        // The single send has a new key and one recipient, so it adds one row: 2 + 1 = 3.
        QCOMPARE(store.count(club, QStringLiteral("SmsOutbox")), 3);

        // Added with a leading zero and spaces, then removed as ten plain digits. The removal
        // succeeds only if both spellings lead to the same entry.
        QVERIFY(awaitOutcome(m_api.karaListeEkle("0546 444 55 66")).value->success);
        QVERIFY(awaitOutcome(m_api.karaListeCikart("5464445566")).value->success);
        // The entry is already gone, so the same removal is now answered with the server's message
        // as a value, not thrown.
        const auto absent = awaitOutcome(m_api.karaListeCikart("5464445566"));
        QCOMPARE(absent.value->messageOr({}), QStringLiteral("Bu numara kara listede değil."));
        SmsAyarlari ayarlar{true,    "STRAVONFIT", "stravon-demo", QStringLiteral("Yeni-Sifre-55"),
                            "IPTAL", "4609",       "0000"};
        // The wrong code "0000" goes first and must be refused. The same settings then pass once
        // the code is "2580", so the code alone decides.
        const auto refused = awaitOutcome(m_api.smsAyarlariGuncelle(ayarlar));
        QCOMPARE(refused.value->messageOr({}), QStringLiteral("Güncelleme kodu hatalı."));
        ayarlar.updateCode = QStringLiteral("2580");
        QVERIFY(awaitOutcome(m_api.smsAyarlariGuncelle(ayarlar)).value->success);

        // This has to stay last, after every call that could log. The blacklisted number is looked
        // for both as plain digits and as the spaced tail it was typed with, since a log line
        // could hold either.
        for (const QString &secret : {QStringLiteral("Yeni-Sifre-55"), QStringLiteral("2580"),
                                      QStringLiteral("0000"), QStringLiteral("5325551001"),
                                      QStringLiteral("5464445566"), QStringLiteral("444 55 66")})
            QVERIFY2(!log.contains(secret), qPrintable(secret));
    }
};

// QTEST_MAIN supplies main() and the application object whose event loop the awaited calls need.
// As the Q_OBJECT class lives in a .cpp file, its moc output has to be included after it, or
// linking fails.
QTEST_MAIN(TestSmsApi)
#include "tst_sms_api.moc"
