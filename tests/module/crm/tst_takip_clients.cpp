// The follow-up and call clients against recording routes: what every operation puts on the
// wire (method, path, query in its order, body keys in their order), the query maps of the lists
// (a staff filter always sent bare on the followed list, left out of the outcome lists when
// missing or empty; the cancelled list's branch after its start date, also without one), and a
// failure of any kind reaching the caller as a failed result.

#include "core/model/rest_result.h"
#include "module/crm/api/arama/arama_api.h"
#include "module/crm/api/takip/takip_api.h"
#include "support/client_wire_test.h"
#include "support/log_capture.h"

#include <QJsonArray>
#include <QTest>

using core::RestResult;
using namespace crm;
using testsupport::keys;
using testsupport::WireOperation;

namespace {

// Both ends are local times, so Qt's ISO text carries no zone or offset suffix: kStart reads
// "2026-12-01T00:00:00.000" whatever zone the test machine is in. The end stops at 23:59:59, so
// the range still covers the last day.
const QDateTime kStart = QDateTime(QDate(2026, 12, 1), QTime(0, 0), Qt::LocalTime);
const QDateTime kEnd = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59), Qt::LocalTime);
// The expected texts come from the same moments the calls are given, so moving a date above moves
// the expectation with it.
const QString kStartText = kStart.toString(Qt::ISODateWithMs);
const QString kEndText = kEnd.toString(Qt::ISODateWithMs);

// Percent-encodes a value as it stands in a query on the wire: ["b1"] becomes %5B%22b1%22%5D and
// the colons of a time become %3A. The encoded bytes are plain ASCII, so reading them as Latin-1
// loses nothing.
QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// One row holds a label, the call, then the method, path, query and body keys it must produce. The
// calls are lambdas, so building the table sends nothing. Two tests walk it, once against
// recording routes and once with the routes closed, so a row added here is checked for its wire
// form and for its failure too.
QList<WireOperation> operationTable()
{
    // Captured by copy in the first row: the returned table outlives this local, and a reference
    // would dangle by the time the call is made.
    const QString b1 = QStringLiteral("b1");
    return {
        {"loadData without a filter",
         [b1] { return TakipSistemiApi().loadData(b1, 20, 40, {}); },
         "GET",
         "crm/takip/liste",
         "limit=20&skip=40&branch=b1&staffId",
         {}},
        {"follow", [] { return TakipSistemiApi().follow("p1", "u/1"); }, "POST",
         "crm/takip/ekle/u%2F1", "", keys({"takipPersonelId", "takipDurumu"})},
        {"unfollow",
         [] { return TakipSistemiApi().unfollow("u1"); },
         "DELETE",
         "crm/takip/iptal/u1",
         "",
         {}},
        {"takipDetayAl",
         [] { return TakipSistemiApi().takipDetayAl("u1"); },
         "GET",
         "crm/takip/takip-detay/u1",
         "",
         {}},
        {"takipDurumlari",
         [] { return TakipSistemiApi().takipDurumlari(); },
         "GET",
         "crm/takip/takip-durumlari",
         "staffId",
         {}},
        {"takibinDurumunuGuncelle",
         [] { return TakipSistemiApi().takibinDurumunuGuncelle("t1", "d1"); }, "PATCH",
         "crm/takip/takip-durumunu-guncelle/t1", "", keys({"durumId"})},
        {"loadStaff", [] { return TakipSistemiApi().loadStaff(); }, "GET", "staff/list", "", {}},
        {"won",
         [] { return TakipSistemiApi().loadKazanilanMusteriler("b1", kEnd, 30, 0, kStart, "s1"); },
         "GET",
         "crm/takip/kazanilan-musteriler",
         "limit=30&skip=0&branch=b1&staffId=s1&startDate=" + encoded(kStartText) +
             "&endDate=" + encoded(kEndText),
         {}},
        {"lost without dates",
         [] { return TakipSistemiApi().loadKaybedilenMusteriler("b1", {}, 30, 0, {}, {}); },
         "GET",
         "crm/takip/kaybedilen-musteriler",
         "limit=30&skip=0&branch=b1",
         {}},
        {"pool",
         [] { return TakipSistemiApi().loadMusteriHavuzu("[\"b1\"]", 30, 0); },
         "GET",
         "crm/takip/hedef-musteri-havuzu",
         "limit=30&skip=0&branch=" + encoded("[\"b1\"]"),
         {}},
        {"reminders",
         [] { return TakipSistemiApi().loadHatirlatmalar("b1", {}, 30, 0, {}); },
         "GET",
         "crm/hatirlatma/liste",
         "limit=30&skip=0&branch=b1",
         {}},
        {"states list",
         [] { return CrmTakipDurumuApi().loadData(); },
         "GET",
         "crm/takip/takip-durumlari",
         "",
         {}},
        {"state created", [] { return CrmTakipDurumuApi().postTakipDurumu("İnci"); }, "POST",
         "crm/takip/takip-durum-olustur", "", keys({"name"})},
        {"state renamed", [] { return CrmTakipDurumuApi().updateTakipDurumu("d1", "Yeni"); },
         "PATCH", "crm/takip/takip-durum-guncelle/d1", "", keys({"name"})},
        {"state deleted",
         [] { return CrmTakipDurumuApi().deleteTakipDurumu("d1"); },
         "DELETE",
         "crm/takip/takip-durum-sil/d1",
         "",
         {}},
        {"wishes",
         [] { return DilekOneriProvider().loadData("b1", 30, 60); },
         "GET",
         "crm/dilek-oneri/liste",
         "limit=30&skip=60&branch=b1",
         {}},
        {"groups",
         [] { return AramaGruplariApi().loadAramaGruplari(); },
         "GET",
         "crm/arama/listeler",
         "limit=100&skip=0&branch",
         {}},
        {"group added", [] { return AramaGruplariApi().addGenelAramaListeGrubu(""); }, "POST",
         "crm/arama/liste-grup-olustur", "", keys({"name"})},
        {"entries without options",
         [] { return AramaListesiApi().loadAramaListesi("g1"); },
         "GET",
         "crm/arama/liste/g1",
         "limit&skip&branch",
         {}},
        {"entries of a page",
         [] {
             // With options the three keys carry values, and a skip of 0 is still written as
             // "skip=0". The row above passes no options and expects the same keys bare, so
             // dropping a key and sending it without a value are different results here.
             return AramaListesiApi().loadAramaListesi("g1",
                                                       {.branchId = "b1", .limit = 30, .skip = 0});
         },
         "GET",
         "crm/arama/liste/g1",
         "limit=30&skip=0&branch=b1",
         {}},
        {"target added", [] { return AramaListesiApi().hedefAramaEkle("m1", "g1"); }, "POST",
         "crm/arama/hedef-ekle/g1", "", keys({"users"})},
        {"target removed",
         [] { return AramaListesiApi().hedefAramaSil("e1"); },
         "DELETE",
         "crm/arama/hedef-sil/e1",
         "",
         {}},
        {"note", [] { return AramaListesiApi().aramaEkle("e1", "  "); }, "POST",
         "crm/arama/ekle/e1", "", keys({"status", "message"})},
        {"positive without a branch",
         [] { return AramaApi().olumluAramalar({}, 30, 0); },
         "GET",
         "crm/arama/olumlu-aramalar",
         "limit=30&skip=0",
         {}},
        {"negative of a branch",
         [] { return AramaApi().olumsuzAramalar("b1", 30, 30); },
         "GET",
         "crm/arama/olumsuz-aramalar",
         "limit=30&skip=30&branch=b1",
         {}},
        {"all calls",
         [] { return AramaApi().tumAramalar(30, 0); },
         "GET",
         "crm/arama/tum-aramalar",
         "limit=30&skip=0",
         {}},
    };
}

// Flattens a query map into comparable texts, keeping its order. An item with a value gives
// "staffId=s1", one without gives the bare "staffId", and a key left out gives no text at all, so
// the three cases cannot be confused. Values are not percent-encoded at this stage, unlike those
// in the operation table.
QStringList queryKeys(const core::WireQuery &query)
{
    QStringList names;
    for (const core::WireQueryItem &item : query)
        names.append(item.key + (item.value ? u'=' + *item.value : QString()));
    return names;
}

} // namespace

// Tests that send something call recordCalls() first, so that the clients meet the recording
// routes. The two query tests call the map builders directly and need no routes.
class TestTakipClients : public testsupport::ClientWireTest
{
    Q_OBJECT

private slots:
    // Runs the table against the recording routes. The check on recordCalls() comes first because
    // QVERIFY leaves the test at once, before a call is made without a recorder.
    void everyOperationOnTheWire()
    {
        QVERIFY(recordCalls());
        checkOnTheWire(operationTable());
    }

    // The operation table compares body keys alone; this test looks at the values behind them for
    // the calls whose body is more than a plain copy of the arguments.
    void bodies()
    {
        QVERIFY(recordCalls());
        const testsupport::RecordedCall follow = sent(TakipSistemiApi().follow("p1", "u1"));
        QCOMPARE(follow.body.value("takipPersonelId").toString(), QStringLiteral("p1"));
        // A new follow-up starts without a state.
        QCOMPARE(follow.body.value("takipDurumu"), QJsonValue(QString()));
        const testsupport::RecordedCall note = sent(AramaListesiApi().aramaEkle("e1", "Arandı"));
        // The call takes no status, yet the body must hold one. Comparing QJsonValues instead of
        // toString() results matters: a missing key or a null would also turn into an empty text
        // and pass, while here just a real string value matches.
        QCOMPARE(note.body.value("status"), QJsonValue(QString()));
        QCOMPARE(note.body.value("message").toString(), QStringLiteral("Arandı"));
        // The client takes a single customer id but the body carries a list, so "m1" has to arrive
        // as an array of one.
        const testsupport::RecordedCall target = sent(AramaListesiApi().hedefAramaEkle("m1", "g1"));
        QCOMPARE(target.body.value("users").toArray(), QJsonArray{"m1"});
    }

    // The "dates" column switches start and end together, and "expected" is the full query in
    // order, so a moved key fails as surely as a missing one.
    void outcomeQueries_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("dates");
        QTest::addColumn<QString>("staff"); // "<none>": no filter
        QTest::addColumn<QStringList>("expected");
        // Written unencoded, because queryKeys() reads the map before it is turned into a URL.
        const QString start = QStringLiteral("startDate=") + kStartText;
        const QString end = QStringLiteral("endDate=") + kEndText;
        // The outcomes pass through the data table as plain ints and are cast back in the test, so
        // the column needs no meta type of its own.
        const int won = int(TakipOutcome::kazanilan);
        const int cancelled = int(TakipOutcome::iptal);
        QTest::newRow("won, no filter")
            << won << false << "<none>" << QStringList{"limit=30", "skip=0", "branch=b1"};
        QTest::newRow("won, empty filter")
            << won << false << "" << QStringList{"limit=30", "skip=0", "branch=b1"};
        // The reference order for the won list: branch third, then the staff filter, then the two
        // dates.
        QTest::newRow("won, filter and dates")
            << won << true << "s1"
            << QStringList{"limit=30", "skip=0", "branch=b1", "staffId=s1", start, end};
        QTest::newRow("cancelled without a start still has its branch")
            << cancelled << false << "<none>" << QStringList{"limit=30", "skip=0", "branch=b1"};
        // Same arguments as the won row with dates, but the branch moves from third place to
        // fifth, between the start and the end. A change that unifies the two orders would break
        // this row.
        QTest::newRow("cancelled, the branch after the start")
            << cancelled << true << "s1"
            << QStringList{"limit=30", "skip=0", "staffId=s1", start, "branch=b1", end};
    }

    void outcomeQueries()
    {
        QFETCH(int, outcome);
        QFETCH(bool, dates);
        QFETCH(QString, staff);
        QFETCH(QStringList, expected);
        // The marker text becomes an absent filter. Without it a QString column could not tell "no
        // filter" from "an empty filter", which are separate rows.
        const std::optional<QString> filter =
            staff == u"<none>" ? std::nullopt : std::optional<QString>(staff);
        // Mind the argument order: the end date comes before limit and skip, the start date after
        // them. Both are optional dates, so swapping them would still compile and show up only in
        // the expected texts.
        const core::WireQuery query = takipOutcomeQuery(
            TakipOutcome(outcome), QStringLiteral("b1"), dates ? std::optional(kEnd) : std::nullopt,
            30, 0, dates ? std::optional(kStart) : std::nullopt, filter);
        QCOMPARE(queryKeys(query), expected);
    }

    void listQueries()
    {
        // The followed list always sends the staff key, bare without a filter.
        QCOMPARE(queryKeys(takipListQuery(QStringLiteral("b1"), 20, 0, std::nullopt)),
                 (QStringList{"limit=20", "skip=0", "branch=b1", "staffId"}));
        // A missing branch is handled like a missing staff filter on this list: the key stays,
        // without a value.
        QCOMPARE(queryKeys(takipListQuery(std::nullopt, 20, 0, QStringLiteral("s1"))),
                 (QStringList{"limit=20", "skip=0", "branch", "staffId=s1"}));
        // The reminders list sends its date texts as given, the end one as "expiryDate".
        QCOMPARE(
            queryKeys(hatirlatmaQuery(QStringLiteral("b1"), std::nullopt, 20, 0, std::nullopt)),
            (QStringList{"limit=20", "skip=0", "branch=b1"}));
        // The end date is again the earlier argument, although "startDate" comes first in the
        // query. Different days are used so that a swap is caught.
        QCOMPARE(queryKeys(hatirlatmaQuery(QStringLiteral("b1"), QStringLiteral("2026-12-31"), 20,
                                           0, QStringLiteral("2026-12-01"))),
                 (QStringList{"limit=20", "skip=0", "branch=b1", "startDate=2026-12-01",
                              "expiryDate=2026-12-31"}));
    }

    // A refusal comes back as it was sent; a call that never reached a server fails with a
    // message and never throws, the detail included.
    void failuresAreResults()
    {
        QVERIFY(recordCalls());
        // The refusal is set after recording has begun and before the call, so that follow() meets
        // a 409 with a text of its own.
        routes().answerFailure(QStringLiteral("Bu müşteri zaten takipte."), 409);
        const auto refused = testsupport::awaitOutcome(TakipSistemiApi().follow("p1", "u1"));
        // The outcome is checked in parts, finished, not thrown and holding a value, before the
        // value is read; the lines after it would otherwise dereference an empty optional.
        QVERIFY(refused.finished && !refused.thrown && refused.value);
        QVERIFY(!refused.value->success);
        QCOMPARE(refused.value->messageOr(QString()), QStringLiteral("Bu müşteri zaten takipte."));
        // From here on the calls have nothing to answer them. The whole table is run again, and
        // the label passed to QVERIFY2 tells which operation threw, hung or claimed success.
        closeRoutes();
        for (const auto &call : operationTable()) {
            const auto result = testsupport::awaitOutcome(call.call());
            QVERIFY2(result.finished && !result.thrown && result.value, call.name);
            QVERIFY2(!result.value->success, call.name);
        }
    }

    // The wishes' reply is counted in the log, never written there: it holds names and messages.
    void wishesLogOnlyTheirCount()
    {
        QVERIFY(recordCalls());
        // The reply carries a customer name and a message that occur nowhere else in the test, so
        // finding either in the log can come just from the reply itself.
        routes().answerSuccess(QJsonObject{
            {"success", true},
            {"result", QJsonObject{{"items", QJsonArray{QJsonObject{{"customername", "Ayşe Yılmaz"},
                                                                    {"message", "Gizli dilek"}}}},
                                   {"totalCount", 1}}}});
        // Created before the call, so that what the client logs while handling the reply is
        // captured.
        testsupport::LogCapture log;
        const auto result = testsupport::awaitOutcome(DilekOneriProvider().loadData("b1", 30, 0));
        QVERIFY(result.finished && result.value && result.value->success);
        // This line proves the capture works and the reply was logged in some form; without it the
        // two absence checks below would also pass on an empty log.
        QVERIFY(log.contains(QStringLiteral("Gelen Dilekler:")));
        QVERIFY(!log.contains(QStringLiteral("Gizli dilek")));
        QVERIFY(!log.contains(QStringLiteral("Ayşe Yılmaz")));
    }
};

// QTEST_MAIN supplies main(). The .moc include after it is needed because the Q_OBJECT class is
// declared in this source file and not in a header.
QTEST_MAIN(TestTakipClients)
#include "tst_takip_clients.moc"
