// The lost-property client and its notifier on recording routes: what each call puts on the
// wire (the branch always, as a bare key when none; the type only when given; every key of an
// update, a missing value as null; the notice's id as one path segment), a refusal logged and
// thrown with the server's message, and the notifier's own rules: pages of ten, nothing sent for
// a form that does not pass, a blank receiver and "hepsi" sent as null, and a stored addition
// reported as stored when the reload after it fails.

#include "module/kayipesya/api/kayip_esya_api.h"
#include "module/kayipesya/notifier/kayip_esya_notifier.h"
#include "support/client_wire_test.h"
#include "support/log_capture.h"
#include "support/recording_routes.h"

#include <QJsonArray>
#include <QTest>

using namespace kayipesya;
using testsupport::awaitOutcome;
using testsupport::keys;
using testsupport::LogCapture;
using testsupport::WireOperation;

namespace {

// Builds the path a recorded call is compared with, so at("ilanlar") gives "kayipesya/ilanlar".
// The text is joined as it stands: escapes such as %2F in an expected path pass through unchanged,
// and the endpoint has to be Latin-1.
QString at(const char *endpoint)
{
    return QStringLiteral("kayipesya/") + QString::fromLatin1(endpoint);
}

} // namespace

// Each test calls recordCalls() before it sends anything, then sets the canned answer where it
// needs one, makes the call and reads it back from routes(). The client tests share m_api; the
// notifier tests build a notifier of their own, so no form or page count passes from one test to
// the next.
class TestKayipEsyaClient : public testsupport::ClientWireTest
{
    Q_OBJECT

    KayipEsyaApi m_api;

private slots:
    void everyCallOnTheWire()
    {
        // Recording has to be on before the first call, since the checks read the recorded calls.
        QVERIFY(recordCalls());
        // Each row holds a name, the call, the method, the path, the query and the keys of the
        // body. The calls are lambdas, so building the table sends nothing. The expected queries
        // list their keys in alphabetical order: branch, limit, skip, type.
        const QList<WireOperation> operations{
            {"list without branch or type",
             [&] { return m_api.getIlanlar(10, 0); },
             "GET",
             at("ilanlar"),
             QStringLiteral("branch&limit=10&skip=0"),
             {}},
            {"list with an empty type",
             [&] { return m_api.getIlanlar(10, 20, QStringLiteral("subeMerkez"), QString()); },
             "GET",
             at("ilanlar"),
             QStringLiteral("branch=subeMerkez&limit=10&skip=20"),
             {}},
            {"list by status, several branches",
             [&] {
                 // Several branches travel as one value, a JSON array written as text. Its
                 // brackets, quotes and comma are escaped: [ becomes %5B, " becomes %22, the comma
                 // %2C and ] becomes %5D.
                 return m_api.getIlanlar(30, 0, QStringLiteral("[\"a\",\"b\"]"),
                                         QStringLiteral("teslim_edildi"));
             },
             "GET",
             at("ilanlar"),
             QStringLiteral("branch=%5B%22a%22%2C%22b%22%5D&limit=30&skip=0&type=teslim_edildi"),
             {}},
            {"add",
             [&] {
                 // No file is given here, yet dosyaId is among the expected keys: the body names
                 // it even when there is nothing to send for it.
                 return m_api.ilanEkle(QStringLiteral("Siyah cüzdan"), std::nullopt,
                                       QStringLiteral("kayip"));
             },
             "POST",
             at("ilan-ekle"),
             {},
             keys({"type", "description", "dosyaId"})},
            {"update, the id as one segment",
             [&] {
                 // The id "a/b c" is chosen for its slash and space. Left as it is, the slash
                 // would split the id into two path segments; escaped it gives a%2Fb%20c. Four of
                 // the seven arguments are none, and the body must still carry all six keys.
                 return m_api.ilanGuncelle(std::nullopt, QStringLiteral("Siyah cüzdan"),
                                           std::nullopt, QStringLiteral("a/b c"), std::nullopt,
                                           std::nullopt, QStringLiteral("kayip"));
             },
             "PATCH",
             at("ilan-guncelle/a%2Fb%20c"),
             {},
             keys({"type", "description", "dosyaId", "branch", "teslimAlanKisiAdi", "teslimNotu"})},
        };
        checkOnTheWire(operations);
    }

    void updateWithoutAnIdSendsNothing()
    {
        QVERIFY(recordCalls());
        // The count is taken after recording starts and compared with itself later, so the test
        // does not depend on how many calls were there before.
        const int before = routes().count();
        // The id is a single space, not an empty string, so the refusal has to come from a check
        // that treats blank as missing. The error must reach the caller while the number of
        // recorded calls stays the same.
        const auto refused = awaitOutcome(
            m_api.ilanGuncelle(std::nullopt, QStringLiteral("x"), std::nullopt, QStringLiteral(" "),
                               std::nullopt, std::nullopt, QStringLiteral("kayip")));
        QVERIFY(refused.thrown);
        QCOMPARE(routes().count(), before);
    }

    void refusalIsLoggedAndThrown()
    {
        QVERIFY(recordCalls());
        // The capture starts before the call, because it has to be there when the failure is
        // logged.
        LogCapture log;
        routes().answerFailure(QStringLiteral("Açıklama en az 10 karakter olmalıdır."));
        const auto failed = awaitOutcome(
            m_api.ilanEkle(QStringLiteral("kısa"), std::nullopt, QStringLiteral("kayip")));
        // If nothing was thrown, value_or() gives an empty string, and the comparison fails with
        // both texts shown instead of reading an empty optional.
        QCOMPARE(failed.thrown.value_or(QString()),
                 QStringLiteral("Açıklama en az 10 karakter olmalıdır."));
        // Two log lines are expected for one refusal, with different openings and the same server
        // message. Changing either text breaks this test.
        QVERIFY(log.contains(
            QStringLiteral("İlan ekleme hatası: Açıklama en az 10 karakter olmalıdır.")));
        QVERIFY(log.contains(
            QStringLiteral("İlan ekleme API hatası: Açıklama en az 10 karakter olmalıdır.")));
    }

    // The update's body as the dialog leaves it: the receiver and note trimmed, blank ones and
    // the "every branch" choice as null.
    void updateBody_data()
    {
        // The inputs are plain strings and the expected values are QJsonValue, so a row can tell
        // JSON null from an empty string.
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QJsonValue>("sentBranch");
        QTest::addColumn<QJsonValue>("sentReceiver");
        QTest::addColumn<QJsonValue>("sentNote");
        // A default QJsonValue is null. Both the receiver of three spaces and the empty note must
        // arrive as null, while a real branch id passes unchanged.
        QTest::newRow("a receiver of spaces")
            << "subeMerkez"
            << "   "
            << "" << QJsonValue("subeMerkez") << QJsonValue() << QJsonValue();
        QTest::newRow("every branch, trimmed texts")
            << "hepsi"
            << "  Ayşe Kaya "
            << " Kimlikle " << QJsonValue() << QJsonValue("Ayşe Kaya") << QJsonValue("Kimlikle");
    }
    void updateBody()
    {
        QFETCH(QString, branch);
        QFETCH(QString, receiver);
        QFETCH(QString, note);
        QFETCH(QJsonValue, sentBranch);
        QFETCH(QJsonValue, sentReceiver);
        QFETCH(QJsonValue, sentNote);
        QVERIFY(recordCalls());
        KayipEsyaNotifier notifier;
        // The description, type and file id are not arguments of ilanGuncelle(); they come from
        // the form filled here, so this has to run before the update. The description has spaces
        // around it to show that it is trimmed on the way out.
        notifier.fillFormForEdit(QJsonObject{
            {"type", "bulundu"}, {"description", " Mavi su şişesi bulundu "}, {"dosyaId", "d1"}});
        const int before = routes().count();
        const auto done =
            awaitOutcome(notifier.ilanGuncelle(branch, QStringLiteral("ilan1"), receiver, note));
        QVERIFY(done.value.value_or(false));
        // More calls may follow the update, so the count is a lower bound. The update itself is
        // the first call after the mark, at index before.
        QVERIFY(routes().count() >= before + 1);
        const testsupport::RecordedCall update = routes().at(before);
        QCOMPARE(update.path, at("ilan-guncelle/ilan1"));
        // A key missing from a QJsonObject reads as undefined, which is not equal to null. Where
        // null is expected, this comparison therefore also proves that the key was sent.
        QCOMPARE(update.body.value("branch"), sentBranch);
        QCOMPARE(update.body.value("teslimAlanKisiAdi"), sentReceiver);
        QCOMPARE(update.body.value("teslimNotu"), sentNote);
        QCOMPARE(update.body.value("description"), QJsonValue("Mavi su şişesi bulundu"));
        QCOMPARE(update.body.value("type"), QJsonValue("bulundu"));
        QCOMPARE(update.body.value("dosyaId"), QJsonValue("d1"));
    }

    void pagesOfTen()
    {
        QVERIFY(recordCalls());
        // The same one-row reply serves each load, while its total of 11 is one more than a page
        // of ten holds.
        routes().answerSuccess(
            {{"success", true},
             {"result", QJsonObject{{"items", QJsonArray{QJsonObject{{"objectId", "i1"}}}},
                                    {"totalCount", 11}}}});
        KayipEsyaNotifier notifier;
        QVERIFY(awaitOutcome(notifier.init()).value.value_or(false));
        QCOMPARE(routes().last().query, QStringLiteral("branch&limit=10&skip=0"));
        // A second init() asks for the next page, skip 0 + 10 = 10, and adds its rows to those
        // already held. Both replies carry the id i1 and the list grows to 2, so rows are not
        // merged by id.
        QVERIFY(awaitOutcome(notifier.init()).value.value_or(false));
        QCOMPARE(routes().last().query, QStringLiteral("branch&limit=10&skip=10"));
        QCOMPARE(notifier.ilanlar().size(), 2);
        // refresh() starts over: skip is 0 again, the two rows are replaced by one and the page
        // counter stands at 1.
        QVERIFY(awaitOutcome(notifier.refresh()).value.value_or(false));
        QCOMPARE(routes().last().query, QStringLiteral("branch&limit=10&skip=0"));
        QCOMPARE(notifier.ilanlar().size(), 1);
        QCOMPARE(notifier.pageCounter(), 1);
    }

    void anIncompleteFormSendsNothing_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("description");
        // Each row breaks one rule and keeps the other. Here the text is long enough and the type
        // is empty; in the next row the type is set and the text has 13 characters, of which nine
        // remain after trimming.
        QTest::newRow("no type") << ""
                                 << "Siyah deri cüzdan";
        QTest::newRow("nine characters") << "kayip"
                                         << "  123456789  ";
    }
    void anIncompleteFormSendsNothing()
    {
        QFETCH(QString, type);
        QFETCH(QString, description);
        QVERIFY(recordCalls());
        KayipEsyaNotifier notifier;
        notifier.selectType(type);
        notifier.setDescription(description);
        const int before = routes().count();
        // The result must be exactly false. An empty value, which value_or(false) would hide,
        // fails here as well.
        QCOMPARE(awaitOutcome(notifier.ilanEkle()).value, std::optional<bool>(false));
        QCOMPARE(routes().count(), before);
    }

    // The server stored the notice and the reload failed: the addition is a success (a failure
    // would make the desk add it again), the form is emptied, and the reload failed as a list.
    void aStoredAdditionStaysStoredWhenTheReloadFails()
    {
        QVERIFY(recordCalls());
        LogCapture log;
        KayipEsyaNotifier notifier;
        notifier.selectType(QStringLiteral("kayip"));
        notifier.setDescription(QStringLiteral("Siyah deri cüzdan"));
        // The addition is answered; every later call (the reload) is refused.
        routes().answerSuccess();
        bool refusedAfterAdd = false;
        // The answer has to change between the addition and the reload, and the notifier's own
        // signal is the hook for it. A count of 1 means that the addition is recorded and the
        // reload is not. If changed were not emitted in that gap, the reload would succeed and the
        // log check below would fail.
        connect(&notifier, &core::ChangeNotifier::changed, this, [&] {
            if (!refusedAfterAdd && routes().count() == 1) {
                refusedAfterAdd = true;
                routes().answerFailure(QStringLiteral("Sunucu meşgul"), 500);
            }
        });
        const auto added = awaitOutcome(notifier.ilanEkle());
        QCOMPARE(added.value, std::optional<bool>(true));
        QCOMPARE(routes().at(0).path, at("ilan-ekle"));
        // Exactly two calls: the addition and one reload. A repeated addition or a second attempt
        // at the reload would show here.
        QCOMPARE(routes().count(), 2);
        QVERIFY(log.contains(QStringLiteral("Ilanlar yukleme hatasi: ")));
        QVERIFY(!log.contains(QStringLiteral("Ilan ekleme hatasi: ")));
        QVERIFY(!notifier.selectedType());
        QVERIFY(notifier.description().isEmpty());
        QVERIFY(!notifier.isLoading());
    }
};

// The class carries Q_OBJECT and is defined in a source file, so the generated .moc has to be
// included after it.
QTEST_MAIN(TestKayipEsyaClient)
#include "tst_kayipesya_client.moc"
