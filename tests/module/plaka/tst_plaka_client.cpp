// The licence-plate rules, client and notifier on recording routes: how a typed plate is read
// and checked (trimmed, upper case, 7 to 9 characters with inner spaces counted), what a
// lookup's answer counts as found, what each call puts on the wire (the plate lower case in the
// body, every path value as one segment, "ekle" alone without a member), pages of twenty, and
// an addition or deletion the server stored reported as stored when the reload after it fails.

#include "module/plaka/api/plaka_api.h"
#include "module/plaka/model/plaka_rules.h"
#include "module/plaka/notifier/plaka_notifier.h"
#include "support/client_wire_test.h"
#include "support/log_capture.h"
#include "support/recording_routes.h"

#include <QJsonArray>
#include <QTest>

using namespace plaka;
using testsupport::awaitOutcome;
using testsupport::keys;
using testsupport::LogCapture;
using testsupport::WireOperation;

namespace {

// Only the prefix is added here, so the endpoint must come percent-encoded already, as in
// at("ekle/u%2F1").
QString at(const QString &endpoint)
{
    return QStringLiteral("plakatakip/") + endpoint;
}

// Sets success and result and leaves the rest of the answer at its defaults, so foundPlate can be
// tried without a request.
core::RestResult reply(bool success, const QJsonObject &result)
{
    core::RestResult answer;
    answer.success = success;
    answer.result = result;
    return answer;
}

} // namespace

// The rule tests call plain functions. The tests that send something call recordCalls first, then
// set a reply through routes() and read back what was sent; a reply has to be set before the call
// that should receive it.
class TestPlakaClient : public testsupport::ClientWireTest
{
    Q_OBJECT

    PlakaApi m_api;

private slots:
    // An empty error column stands for no error; otherwise it holds the key of a message, not its
    // text.
    void typedPlates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("plate");
        QTest::addColumn<QString>("error");
        // Eleven characters typed, seven left after trimming: the lower limit applies to the
        // trimmed plate.
        QTest::newRow("seven within spaces") << "  34abc12  "
                                             << "34ABC12"
                                             << "";
        QTest::newRow("six") << "34abc1"
                             << "34ABC1"
                             << "gecersiz_plaka_formati";
        QTest::newRow("ten") << "34abc12345"
                             << "34ABC12345"
                             << "gecersiz_plaka_formati";
        // 2 + 1 + 3 + 1 + 2 = 9 characters, just within the limit; stripping the inner spaces
        // would leave 7 and a different plate.
        QTest::newRow("nine with two inner spaces") << "34 abc 12"
                                                    << "34 ABC 12"
                                                    << "";
        // Zero characters are also fewer than seven, but the blank check has its own key and must
        // win over the length check.
        QTest::newRow("blank") << "   "
                               << ""
                               << "plaka_no_bos_olamaz";
        // Eight characters, none refused for its kind: punctuation and Turkish letters pass as
        // long as the length fits.
        QTest::newRow("any characters") << "ÇŞ-12/34"
                                        << "ÇŞ-12/34"
                                        << "";
    }
    void typedPlates()
    {
        QFETCH(QString, typed);
        QFETCH(QString, plate);
        QFETCH(QString, error);
        QCOMPARE(normalisedPlate(typed), plate);
        // plateError is given the raw text, not the normalised one, so it has to trim for itself:
        // "  34abc12  " would otherwise count as eleven. value_or turns "no error" into the empty
        // string of the data row.
        QCOMPARE(plateError(typed).value_or(QString()), error);
    }

    void foundTest_data()
    {
        QTest::addColumn<bool>("success");
        QTest::addColumn<QJsonObject>("result");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("removed");
        QTest::newRow("a plate without remove is active")
            << true << QJsonObject{{"plaka", "34abc12"}, {"customername", ""}} << true << false;
        QTest::newRow("a deleted plate")
            << true << QJsonObject{{"plaka", "34abc12"}, {"remove", true}} << true << true;
        // Success alone is not enough: the result must also carry a non-empty plaka, as this row
        // and the next two show.
        QTest::newRow("an empty map") << true << QJsonObject() << false << false;
        QTest::newRow("an empty plate") << true << QJsonObject{{"plaka", ""}} << false << false;
        QTest::newRow("no plate") << true << QJsonObject{{"userId", "u1"}} << false << false;
        // The plate is there, but a refused answer is not a find whatever its result holds.
        QTest::newRow("a refusal") << false << QJsonObject{{"plaka", "34abc12"}} << false << false;
    }
    void foundTest()
    {
        QFETCH(bool, success);
        QFETCH(QJsonObject, result);
        QFETCH(bool, found);
        QFETCH(bool, removed);
        const std::optional<QJsonObject> plate = foundPlate(reply(success, result));
        QCOMPARE(plate.has_value(), found);
        if (plate)
            QCOMPARE(isRemoved(*plate), removed);
    }

    // Index 1 of the row comes from customername. An absent key prints as a dash, while a key with
    // an empty value prints as an empty cell.
    void printRowTellsMissingFromEmpty()
    {
        const QStringList missing = plakaPrintRow(QJsonObject{{"plaka", "34abc12"}});
        QCOMPARE(missing.at(1), QStringLiteral("-"));
        const QStringList unassigned =
            plakaPrintRow(QJsonObject{{"plaka", "34abc12"}, {"customername", ""}});
        QCOMPARE(unassigned.at(1), QString());
        QCOMPARE(unassigned.size(), 5);
    }

    void everyCallOnTheWire()
    {
        QVERIFY(recordCalls());
        // Each entry gives a label, the call, and the method, path, query and body keys expected
        // of it. The lambdas capture by reference and are run from checkOnTheWire, while this
        // object is alive. For the body only the field names are listed; the case of the value is
        // tested in theAddSendsLowerCase. "u/1" must arrive as u%2F1, since a bare slash would
        // make two path segments.
        const QList<WireOperation> operations{
            {"list",
             [&] { return m_api.getPlakaList(20, 40); },
             "GET",
             at("liste"),
             QStringLiteral("limit=20&skip=40"),
             {}},
            {"list of a branch",
             [&] { return m_api.getPlakaList(30, 0, QStringLiteral("subeMerkez")); },
             "GET",
             at("liste"),
             QStringLiteral("limit=30&skip=0&branch=subeMerkez"),
             {}},
            {"add for a member",
             [&] { return m_api.plakaEkle(QStringLiteral("34ABC12"), QStringLiteral("u/1")); },
             "POST",
             at("ekle/u%2F1"),
             {},
             keys({"plaka"})},
            {"add without a member",
             [&] { return m_api.plakaEkle(QStringLiteral("34ABC12"), QString()); },
             "POST",
             at("ekle"),
             {},
             keys({"plaka"})},
            {"a plate with inner spaces as one segment",
             [&] { return m_api.plakaSorgula(QStringLiteral("34 abc 12")); },
             "GET",
             at("sorgula/34%20abc%2012"),
             {},
             {}},
            {"a path in a plate stays one segment",
             [&] { return m_api.plakaSorgula(QStringLiteral("../x")); },
             "GET",
             at("sorgula/..%2Fx"),
             {},
             {}},
            {"delete",
             [&] { return m_api.plakaSil(QStringLiteral("p1")); },
             "DELETE",
             at("sil/p1"),
             {},
             {}},
        };
        checkOnTheWire(operations);
    }

    void theAddSendsLowerCase()
    {
        QVERIFY(recordCalls());
        // Compares the whole body, so an extra field would fail as well as an upper-case letter.
        // The inner spaces stay.
        QCOMPARE(sent(m_api.plakaEkle(QStringLiteral("34 ABC 12"), QString())).body,
                 (QJsonObject{{"plaka", "34 abc 12"}}));
    }

    void theNotifierLooksUpLowerCase()
    {
        QVERIFY(recordCalls());
        routes().answerSuccess(
            {{"success", true}, {"result", QJsonObject{{"plaka", "34 abc 12"}, {"userId", "u1"}}}});
        PlakaNotifier notifier;
        // The outcome is doubly optional: the outer value tells whether the task gave an answer,
        // the inner one whether a plate was found.
        const auto found = awaitOutcome(notifier.plakaSorgula(QStringLiteral("34 ABC 12")));
        QCOMPARE(routes().last().path, at("sorgula/34%20abc%2012"));
        QVERIFY(found.value && found.value->has_value());
        QVERIFY(!notifier.isLoading());
        routes().answerSuccess({{"success", true}, {"result", QJsonObject()}});
        const auto none = awaitOutcome(notifier.plakaSorgula(QStringLiteral("35XX000")));
        // An empty result is a completed lookup without a plate, not an error: the outer value is
        // set and the inner one empty.
        QVERIFY(none.value && !none.value->has_value());
    }

    void pagesOfTwenty()
    {
        QVERIFY(recordCalls());
        PlakaNotifier notifier;
        // A reply without "items" leaves no rows and one page counted.
        QVERIFY(awaitOutcome(notifier.init()).value.value_or(false));
        QCOMPARE(notifier.rows().size(), 0);
        // The page counts although it brought no rows, so the next init() skips 1 x 20 = 20 and
        // not the row count, which is 0.
        QCOMPARE(notifier.pagesLoaded(), 1);
        routes().answerSuccess(
            {{"success", true},
             {"result", QJsonObject{{"items", QJsonArray{QJsonObject{{"plaka", "a"}}}}}}});
        QVERIFY(awaitOutcome(notifier.init()).value.value_or(false));
        QCOMPARE(routes().last().query, QStringLiteral("limit=20&skip=20"));
        QCOMPARE(notifier.rows().size(), 1);
        // refresh() starts over: skip goes back to 0 and the page count to 1 instead of rising to
        // 3.
        QVERIFY(awaitOutcome(notifier.refresh()).value.value_or(false));
        QCOMPARE(routes().last().query, QStringLiteral("limit=20&skip=0"));
        QCOMPARE(notifier.pagesLoaded(), 1);
    }

    // The server stored the write and the reload failed: the write is a success (a failure would
    // make the desk repeat it), and the reload failed as a list.
    void aStoredWriteStaysStoredWhenTheReloadFails_data()
    {
        QTest::addColumn<bool>("add");
        QTest::newRow("add") << true;
        QTest::newRow("delete") << false;
    }
    void aStoredWriteStaysStoredWhenTheReloadFails()
    {
        QFETCH(bool, add);
        QVERIFY(recordCalls());
        LogCapture log;
        PlakaNotifier notifier;
        routes().answerSuccess();
        bool switched = false;
        // The write and its reload run inside one await, so the reply has to change between them
        // from within the signal. A count of 1 means the write has been recorded and the list not
        // yet asked for; changes that come earlier, at a count of 0, pass by. The flag lets the
        // switch happen once.
        connect(&notifier, &core::ChangeNotifier::changed, this, [&] {
            if (!switched && routes().count() == 1) {
                switched = true;
                routes().answerFailure(QStringLiteral("Sunucu meşgul"), 500);
            }
        });
        // The delete sets no loading flag of its own: the reload's is the first change.
        const auto done =
            add ? awaitOutcome(notifier.plakaEkle(QStringLiteral("34ABC12"), QStringLiteral("u1")))
                : awaitOutcome(notifier.plakaSil(QStringLiteral("p1")));
        // Comparing with a filled optional tells a success from a false and also from a task that
        // ended without a value.
        QCOMPARE(done.value, std::optional<bool>(true));
        QCOMPARE(routes().count(), 2);
        QCOMPARE(routes().at(1).path, at("liste"));
        QVERIFY(log.contains(QStringLiteral("Plakalar yukleme hatasi: ")));
        QVERIFY(!log.contains(add ? QStringLiteral("Plaka ekleme hatasi: ")
                                  : QStringLiteral("Plaka silme hatasi: ")));
        QVERIFY(!notifier.isLoading());
    }

    void aRefusedAddIsFalse()
    {
        QVERIFY(recordCalls());
        LogCapture log;
        routes().answerFailure(QStringLiteral("Bu plaka zaten kayıtlı."));
        PlakaNotifier notifier;
        const auto done =
            awaitOutcome(notifier.plakaEkle(QStringLiteral("34ABC12"), QStringLiteral("u1")));
        QCOMPARE(done.value, std::optional<bool>(false));
        // One request in all: after a refusal the list is not loaded again.
        QCOMPARE(routes().count(), 1);
        QVERIFY(log.contains(QStringLiteral("Plaka ekleme hatası: Bu plaka zaten kayıtlı.")));
        QVERIFY(!notifier.isLoading());
    }
};

// The test class has Q_OBJECT in a .cpp file, so its moc output has to be included here, after the
// class definition.
QTEST_MAIN(TestPlakaClient)
#include "tst_plaka_client.moc"
