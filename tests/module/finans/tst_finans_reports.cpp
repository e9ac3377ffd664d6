// The finance report queries on the wire, the reading of a report model into them, and the
// report line models' totals.

#include "core/model/rest_result.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/model/finans_report_models.h"
#include "report/model/core_report_model.h"
#include "support/client_wire_test.h"

#include <QJsonArray>
#include <QTest>
#include <functional>

using core::Money;
using core::RestResult;
using core::ServerRecord;
using namespace finans;
using testsupport::awaitOutcome;
using testsupport::RecordedCall;
using testsupport::WireOperation;

namespace {

// Limit and skip differ, so a query that swapped them would not match: this window reads limit=20
// and skip=40 in each expected text below.
const PageWindow kWindow{20, 40};
const BranchPage kPage{QStringLiteral("b1"), kWindow};

// One row per report call: a label, the call itself, then the HTTP method, path and query text
// expected for it. The lambdas that use the local pages capture them by value, because the
// returned list outlives this function's locals; a reference capture would dangle by the time a
// row is run. kWindow and kPage live at namespace scope and need no capture.
QList<WireOperation> reportTable()
{
    // The colons in these times show the escaping: 00:00:00.000 has to appear as 00%3A00%3A00.000.
    // The closing true is the sort direction and matches orderBy=ASC in the getVadeliAlacaklarList
    // row; the other rows built from this page expect no orderBy.
    const DatedBranchPage dated{QStringLiteral("b1"), QStringLiteral("2026-12-01T00:00:00.000"),
                                QStringLiteral("2026-12-31T23:59:59.000"), kWindow, true};
    // Dates that are absent do not drop out of these queries. Their keys are still expected, bare
    // and without an equals sign, as in "startDate&expiryDate".
    const DatedBranchPage undated{QStringLiteral("b1"), std::nullopt, std::nullopt, kWindow, false};
    // The empty first field is the branch, which is expected as the bare key at the very end of
    // the satislar query. The closing false gives orderBy=DESC.
    const SalesQuery sales{QString(),
                           QStringLiteral("s1"),
                           QStringLiteral("2026-12-01"),
                           QStringLiteral("2026-12-31"),
                           kWindow,
                           false};
    // Parameter order differs between the calls, so copy it with care when adding a row: the
    // queries that carry an orderBy put skip before limit, the others limit before skip.
    return {
        {"FinanceProvider.hesapDokumu",
         [] { return FinanceProvider().hesapDokumu(QStringLiteral("u1"), kWindow); },
         "GET",
         "finans/hesap-hareketleri/u1",
         "limit=20&skip=40",
         {}},
        {"FinansApi.getHesapDokum (dates)",
         [dated] { return FinansApi().getHesapDokum(dated); },
         "GET",
         "finans/hesap-dokumu",
         "limit=20&skip=40&branch=b1&startDate=2026-12-01T00%3A00%3A00.000"
         "&expiryDate=2026-12-31T23%3A59%3A59.000",
         {}},
        {"FinansApi.getHesapDokum (no dates)",
         [undated] { return FinansApi().getHesapDokum(undated); },
         "GET",
         "finans/hesap-dokumu",
         "limit=20&skip=40&branch=b1&startDate&expiryDate",
         {}},
        {"FinanceProvider.alacakliHesaplar",
         [] { return FinanceProvider().alacakliHesaplar(kPage, true); },
         "GET",
         "finans/alacakli-hesaplar",
         "amount=0&orderBy=ASC&skip=40&limit=20&branch=b1&gender",
         {}},
        {"FinanceProvider.borcluHesaplar",
         [] { return FinanceProvider().borcluHesaplar(kPage, QStringLiteral("Kadın"), false); },
         "GET",
         "finans/borclu-hesaplar",
         "amount=0&orderBy=DESC&skip=40&limit=20&branch=b1&gender=Kad%C4%B1n",
         {}},
        {"FinanceProvider.borcluHesaplar (no branch)",
         [] {
             // An empty branch and an empty gender both stay in the query as bare keys. The
             // movement queries tested further down behave differently and omit empty filters.
             return FinanceProvider().borcluHesaplar(BranchPage{QString(), kWindow}, QString(),
                                                     false);
         },
         "GET",
         "finans/borclu-hesaplar",
         "amount=0&orderBy=DESC&skip=40&limit=20&branch&gender",
         {}},
        {"FinanceProvider.getBorclandirAlacaklandirHareketleri",
         [] { return FinanceProvider().getBorclandirAlacaklandirHareketleri(kPage); },
         "GET",
         "finans/borclandir-alacaklandir-hareketleri",
         "limit=20&skip=40&branch=b1",
         {}},
        {"FinanceProvider.iptalGelirGider",
         [] { return FinanceProvider().iptalGelirGider(kPage); },
         "GET",
         "finans/iptal-gelir-giderler",
         "limit=20&skip=40&branch=b1",
         {}},
        {"FinanceProvider.iptalSiparisler",
         [] { return FinanceProvider().iptalSiparisler(kPage); },
         "GET",
         "finans/iptal-siparisler",
         "limit=20&skip=40&branch=b1",
         {}},
        {"PaymentApi.getTarihFarkiOlanlar",
         [dated] { return PaymentApi().getTarihFarkiOlanlar(dated); },
         "GET",
         "finans/payment/tarih-farki-olanlar",
         "limit=20&skip=40&branch=b1&startDate=2026-12-01T00%3A00%3A00.000"
         "&expiryDate=2026-12-31T23%3A59%3A59.000",
         {}},
        {"FinansApi.getMasraflar",
         [undated] { return FinansApi().getMasraflar(undated); },
         "GET",
         "finans/masraflar",
         "limit=20&skip=40&branch=b1&startDate&expiryDate",
         {}},
        {"FinanceProvider.satislar",
         [sales] { return FinanceProvider().satislar(sales); },
         "GET",
         "finans/satislar",
         "sistemKayitlariGizle=ok&startDate=2026-12-01&expiryDate=2026-12-31&staffId=s1"
         "&orderBy=DESC&skip=40&limit=20&branch",
         {}},
        {"FinanceProvider.getVadeliAlacaklarList",
         [dated] { return FinanceProvider().getVadeliAlacaklarList(dated); },
         "GET",
         "finans/taksit/vadeli-alacaklar",
         "orderBy=ASC&skip=40&limit=20&branch=b1&startDate=2026-12-01T00%3A00%3A00.000"
         "&expiryDate=2026-12-31T23%3A59%3A59.000",
         {}},
        {"FinanceProvider.getVadesiGecenVadeliAlacaklar",
         [] { return FinanceProvider().getVadesiGecenVadeliAlacaklar(kPage); },
         "GET",
         "finans/taksit/vadesi-gecen-vadeli-alacaklar",
         "limit=20&skip=40&branch=b1",
         {}},
        {"FinansApi.getTahakkukHatalari",
         [] { return FinansApi().getTahakkukHatalari(kWindow); },
         "GET",
         "finans/tahakkuk-hatalari",
         "limit=20&skip=40",
         {}},
        {"FinansApi.getTahakkukTahsilatHatalari",
         [] { return FinansApi().getTahakkukTahsilatHatalari(kWindow); },
         "GET",
         "finans/tahakkuk-tahsilat-hatalari",
         "limit=20&skip=40",
         {}},
    };
}

// Builds the smallest record the tests need, a class name and an objectId. Both arguments are read
// as Latin-1, so a UTF-8 literal with Turkish letters such as ş would come out garbled; keep them
// ASCII.
ServerRecord record(const char *className, const char *id)
{
    return ServerRecord(QString::fromLatin1(className),
                        QJsonObject{{QStringLiteral("objectId"), QString::fromLatin1(id)}});
}

} // namespace

// The base class supplies the recording: sent() yields the recorded call, whose path and query the
// tests compare, and routes() sets up an answer. Tests that only convert models or add amounts use
// neither.
class TestFinansReports : public testsupport::ClientWireTest
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test function and every data row, so no test relies on calls
    // recorded by an earlier one. If the check fails, the test function that follows is not run.
    void init() { QVERIFY(recordCalls()); }

    void everyQueryOnTheWire();
    void movementQueriesLeaveOutEmptyFilters();
    void incomeExpenseQueryFromTheFilterModel();
    void reportModelIntoQueries();
    void newLinesStartAtZeroAndTotalExactly();
    // Qt Test pairs this with serverAmounts() by the _data suffix, so the two must be renamed
    // together.
    void serverAmounts_data();
    void serverAmounts();
    void failedQueryIsHandedOn();
};

// The whole table goes through the base class's check, so covering a further fixed query takes a
// new row in reportTable() and no new test function.
void TestFinansReports::everyQueryOnTheWire()
{
    checkOnTheWire(reportTable());
}

void TestFinansReports::movementQueriesLeaveOutEmptyFilters()
{
    MovementQuery query;
    query.window = kWindow;
    // A name made only of spaces counts as empty: the expected query holds nothing but the window.
    query.customerName = QStringLiteral("   ");
    QCOMPARE(sent(KasaHareketleriApi().getKasaHareketleri(query)).query,
             QStringLiteral("limit=20&skip=40"));
    QCOMPARE(sent(KasaHareketleriApi().getKasaHareketleri(query)).path,
             QStringLiteral("finans/kasa-hareketleri"));

    // The same filled query now goes to both movement calls, which should differ only in the path
    // and in the key that carries accountId.
    query.branch = QStringLiteral("b1");
    query.accountId = QStringLiteral("k1");
    query.direction = QStringLiteral("in");
    // The letter ş is two bytes in UTF-8, C5 9F, hence Ay%C5%9Fe in the expected texts.
    query.customerName = QStringLiteral("Ayşe");
    query.startDate = QStringLiteral("2026-12-01");
    query.endDate = QStringLiteral("2026-12-31");
    QCOMPARE(sent(KasaHareketleriApi().getKasaHareketleri(query)).query,
             QStringLiteral("limit=20&skip=40&branch=b1&kasaId=k1&direction=in"
                            "&customername=Ay%C5%9Fe&startDate=2026-12-01&endDate=2026-12-31"));
    // Here accountId travels as bankAccountId, where the cash movements send the same k1 as
    // kasaId.
    const RecordedCall bank = sent(BankaHareketleriApi().getBankaHareketleri(query));
    QCOMPARE(bank.path, QStringLiteral("finans/banka-hareketleri"));
    QCOMPARE(bank.query,
             QStringLiteral("limit=20&skip=40&branch=b1&bankAccountId=k1&direction=in"
                            "&customername=Ay%C5%9Fe&startDate=2026-12-01&endDate=2026-12-31"));

    // Only some filters: the others stay out, the order holds.
    MovementQuery some;
    // The window is left unset, so this case also pins the defaults of a MovementQuery: limit 20
    // and skip 0. The builder is called directly, which compares keys and values before they are
    // joined into a query text.
    some.accountId = QStringLiteral("h1");
    some.endDate = QStringLiteral("2026-12-31");
    QCOMPARE(wire::bankMovementQuery(some),
             (WireQuery{{QStringLiteral("limit"), QStringLiteral("20")},
                        {QStringLiteral("skip"), QStringLiteral("0")},
                        {QStringLiteral("bankAccountId"), QStringLiteral("h1")},
                        {QStringLiteral("endDate"), QStringLiteral("2026-12-31")}}));
}

// gelirGiderQueryFor() merges two sources: branch, staff, window, dates and direction come from
// the arguments, the rest from the filter model. The first half checks the wire text with an empty
// filter, the second the key and value list with a full one.
void TestFinansReports::incomeExpenseQueryFromTheFilterModel()
{
    FinansReportArgs args;
    args.branch = QStringLiteral("b1");
    args.window = kWindow;
    args.staffId = QStringLiteral("s1");

    // Nothing chosen: the three ids as empty keys, "type" empty, the dates without value.
    const GelirGiderFilterModel none;
    const RecordedCall empty =
        sent(FinanceProvider().kasaGelirGiderRapor(gelirGiderQueryFor(none, args)));
    QCOMPARE(empty.path, QStringLiteral("finans/gelir-gider-rapor"));
    // In wire text an empty value and a missing value look alike, both a bare key. The list
    // comparison below can tell them apart.
    QCOMPARE(empty.query, QStringLiteral("startDate&expiryDate&kasaId&bankaId&bankaHesapId"
                                         "&staffId=s1&yon&source&orderBy=DESC&skip=40&limit=20"
                                         "&type&branch=b1&extraKaynak"));

    GelirGiderFilterModel filter;
    filter.yon = QStringLiteral("out");
    filter.source = QStringLiteral("bank");
    filter.extraKaynak = QStringLiteral("pos");
    // Only the objectId of each record reaches the query: bk1, h1 and k1 appear, the class names
    // do not. The order of assignment here has no bearing on the key order, which starts with
    // kasaId.
    filter.banka = record("Banka", "bk1");
    filter.bankaHesap = record("BankaHesap", "h1");
    filter.kasa = record("Kasa", "k1");
    args.startDate = QStringLiteral("2026-12-01");
    args.endDate = QStringLiteral("2026-12-31");
    args.ascending = true;
    const WireQuery query = wire::gelirGiderQuery(gelirGiderQueryFor(filter, args));
    QStringList order;
    for (const WireQueryItem &item : query)
        order.append(item.key + u'=' + item.value.value_or(QStringLiteral("<none>")));
    QCOMPARE(order, (QStringList{"startDate=2026-12-01", "expiryDate=2026-12-31", "kasaId=k1",
                                 "bankaId=bk1", "bankaHesapId=h1", "staffId=s1", "yon=out",
                                 "source=bank", "orderBy=ASC", "skip=40", "limit=20",
                                 "type=", "branch=b1", "extraKaynak=pos"}));
}

// Follows the values in two steps: finansReportArgs() reads the general report model into the
// finance arguments, and salesQueryFor() turns those into a query for the sales call.
void TestFinansReports::reportModelIntoQueries()
{
    report::CoreReportModel model;
    model.selectedBranch = record("Branch", "b7");
    model.limit = 50;
    model.skip = 100;
    // "az" is the sort filter that must give ascending order.
    model.orderFilter = QStringLiteral("az");
    model.gender = QStringLiteral("Erkek");
    // The model's created user becomes the staff id of the finance arguments.
    model.createdUserId = QStringLiteral("s3");
    model.startDate = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    model.endDate = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59));

    FinansReportArgs args = finansReportArgs(model);
    QCOMPARE(args.branch, QStringLiteral("b7"));
    QCOMPARE(args.window.limit, 50);
    QCOMPARE(args.window.skip, 100);
    QVERIFY(args.ascending);
    QCOMPARE(args.gender, QStringLiteral("Erkek"));
    QCOMPARE(args.staffId, QStringLiteral("s3"));
    // The expected text comes from the model's own isoText(), so the date format is not spelled
    // out here. A missing date would compare as an empty text.
    QCOMPARE(args.startDate.value_or(QString()),
             report::CoreReportModel::isoText(*model.startDate));

    // Any other sort filter is descending; no branch, no dates, "all" genders: empty.
    report::CoreReportModel plain;
    plain.orderFilter = QStringLiteral("za");
    // The arguments are replaced as a whole, so nothing of the first model remains. The plain
    // model sets no window either, and its zeros pass through unchanged as skip=0&limit=0 in the
    // sales query below.
    args = finansReportArgs(plain);
    QVERIFY(!args.ascending);
    QVERIFY(args.branch.isEmpty());
    QVERIFY(args.gender.isEmpty());
    QVERIFY(!args.startDate && !args.endDate);
    // The sales query never leaves its dates out: empty texts go out as the keys alone.
    QCOMPARE(sent(FinanceProvider().satislar(salesQueryFor(args))).query,
             QStringLiteral("sistemKayitlariGizle=ok&startDate&expiryDate&staffId&orderBy=DESC"
                            "&skip=0&limit=0&branch"));

    // Several branches: the JSON text of their ids.
    report::CoreReportModel multi;
    // The flag is set together with the list, and the single selectedBranch stays unset. The
    // expected text is compact JSON, with no space after the comma.
    multi.showMultiBranch = true;
    multi.selectedBranches = {record("Branch", "b1"), record("Branch", "b2")};
    QCOMPARE(finansReportArgs(multi).branch, QStringLiteral("[\"b1\",\"b2\"]"));
}

void TestFinansReports::newLinesStartAtZeroAndTotalExactly()
{
    OzetRaporModel line;
    QVERIFY(line.nakit.isZero() && line.havale.isZero() && line.pos.isZero() &&
            line.sanalPos.isZero());
    QVERIFY(line.toplam().isZero());
    GelirGiderRaporModel account;
    QVERIFY(account.gelir.isZero() && account.gider.isZero());

    // Ten sales of 0,10 make exactly 1,00: no floating-point drift in a column.
    for (int i = 0; i < 10; ++i)
        QVERIFY(addServerAmount(line.nakit, QJsonValue(0.1)));
    // Each 0.1 must be turned into 10 kurus before it is added, giving 10 x 10 = 100. Summing the
    // doubles first would give slightly less than 1.
    QCOMPARE(line.nakit, Money::fromKurus(100));
    QVERIFY(addServerAmount(line.havale, QJsonValue(QStringLiteral("1250.5"))));
    QVERIFY(addServerAmount(line.pos, QJsonValue(0.2)));
    QVERIFY(addServerAmount(line.sanalPos, QJsonValue(0.1)));
    // The total covers all four columns: 100 + 125050 + 20 + 10 = 125180 kurus, shown as 1.251,80
    // with a dot for thousands and a comma for decimals.
    QCOMPARE(line.toplam(), Money::fromKurus(100 + 125050 + 20 + 10));
    QCOMPARE(line.toplam().toString(), QStringLiteral("1.251,80"));

    // A plain 500 is in whole units, not kurus, so it adds 50000. With 750.25 as 75025 on the
    // other side, the net is 50000 - 75025 = -25025; a net may be negative.
    QVERIFY(addServerAmount(account.gelir, QJsonValue(500)));
    QVERIFY(addServerAmount(account.gider, QJsonValue(QStringLiteral("750.25"))));
    QCOMPARE(account.net(), Money::fromKurus(-25025));
}

void TestFinansReports::serverAmounts_data()
{
    // The column names and types here must match the QFETCH lines in serverAmounts(), which look
    // the values up by name at run time.
    QTest::addColumn<QJsonValue>("amount");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qint64>("kurus");
    QTest::newRow("number") << QJsonValue(12.34) << true << qint64(1234);
    QTest::newRow("negative text") << QJsonValue(QStringLiteral("-7")) << true << qint64(-700);
    // Half a kurus rounds up to 1 instead of being cut off to 0.
    QTest::newRow("three decimals round")
        << QJsonValue(QStringLiteral("0.005")) << true << qint64(1);
    // Spaces around a number are tolerated.
    QTest::newRow("padded text") << QJsonValue(QStringLiteral(" 3.5 ")) << true << qint64(350);
    // This is the style that Money::toString() produces, and it is refused: server text needs a
    // dot for decimals and no grouping, so display text cannot be fed back in.
    QTest::newRow("grouped text") << QJsonValue(QStringLiteral("1.250,50")) << false << qint64(0);
    QTest::newRow("words") << QJsonValue(QStringLiteral("yok")) << false << qint64(0);
    // Null is refused rather than taken as zero, so the caller can tell a missing amount from a
    // real 0. The empty text below is treated the same way.
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false << qint64(0);
    // A boolean is not converted to 1.
    QTest::newRow("bool") << QJsonValue(true) << false << qint64(0);
    QTest::newRow("empty") << QJsonValue(QString()) << false << qint64(0);
}

void TestFinansReports::serverAmounts()
{
    QFETCH(QJsonValue, amount);
    QFETCH(bool, accepted);
    QFETCH(qint64, kurus);
    // Starting from zero makes the total equal to the amount just added. For the refused rows the
    // expected 0 shows that nothing was added.
    Money total = Money::fromKurus(0);
    QCOMPARE(addServerAmount(total, amount), accepted);
    QCOMPARE(total.kurus(), kurus);
}

// A refusal by the server must arrive as an ordinary result with success false and the server's
// message, not as an exception.
void TestFinansReports::failedQueryIsHandedOn()
{
    // The answer has to be set before the call below is made.
    routes().answerFailure(QStringLiteral("Rapor yetkiniz yok"), 403);
    const auto outcome = awaitOutcome(FinanceProvider().satislar(SalesQuery{}));
    QVERIFY(!outcome.thrown);
    // The value is tested before it is dereferenced, and QVERIFY leaves the function when it
    // fails, so the message line runs only with a value present.
    QVERIFY(outcome.value && !outcome.value->success);
    QCOMPARE(outcome.value->message.value_or(QString()), QStringLiteral("Rapor yetkiniz yok"));
}

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(TestFinansReports)
#include "tst_finans_reports.moc"
