// The invoice clients against recording routes: what each operation puts on the wire (method,
// path, query text, body keys in order), the sales save body with its empty and null values,
// the incoming list without dates, and the member's invoice list that logs and throws a refusal.

#include "core/model/rest_result.h"
#include "module/muhasebe/api/efatura_gelen_api.h"
#include "module/muhasebe/api/fatura_api.h"
#include "module/muhasebe/api/muhasebe_home_api.h"
#include "module/muhasebe/api/satis_fatura_api.h"
#include "support/client_wire_test.h"
#include "support/log_capture.h"

#include <QJsonArray>
#include <QTest>
#include <functional>

using core::Money;
using core::RestResult;
using namespace muhasebe;
using testsupport::awaitOutcome;
using testsupport::keys;
using testsupport::LogCapture;
using testsupport::RecordedCall;
using testsupport::WireOperation;

namespace {

// Takes the amount as it is typed, with a comma as the decimal mark: "100,50" reaches the body as
// 100.5. The parsed value is unwrapped without a check, so pass only literals that parse.
Money lira(const char *typed)
{
    return Money::parse(QString::fromUtf8(typed)).value.value();
}

// Order counts here: the list is compared with the keys of a recorded body as a string list. A key
// that is added, dropped or moved in the save body needs the same change at the same place. The
// filled and the bare save are both held to it, so a field without a value must still send its
// key.
const QStringList kSaveKeys =
    keys({"projeId",    "documentType",  "payments",   "installments", "doviz",    "kurAlisSatis",
          "kur",        "stopajOrani",   "stokDurumu", "tarih",        "faturaNo", "odemeDurum",
          "faturaTipi", "branch",        "kayitAdi",   "kategori",     "cariId",   "kalemler",
          "usedCredit", "faturaBilgiId", "departman",  "temsilciId"});

// A save as the editor fills it: two payments, one instalment, one line.
SatisKaydi filledSave()
{
    // Nothing below sets kategori, odemeDurum or faturaTipi. saveBodyValues relies on that when it
    // expects null, "odenecek" and "detayli" for them.
    SatisKaydi kayit;
    kayit.projeId = QStringLiteral("proje1");
    kayit.documentType = QStringLiteral("eInvoice");
    // The third part of a payment is an account id whose body key depends on the source: "cash"
    // sends it as kasaId, "kk" as bankAccountId.
    kayit.payments = {{QStringLiteral("cash"), lira("100,50"), QStringLiteral("kasa1")},
                      {QStringLiteral("kk"), lira("19,50"), QStringLiteral("hesap1")}};
    kayit.installments = {{QDateTime(QDate(2024, 2, 29), QTime(0, 0)), lira("33,34")}};
    kayit.doviz = QStringLiteral("try");
    kayit.kurAlisSatis = QStringLiteral("alis");
    // Typed with one decimal, sent with four: "34,5" becomes the string "34.5000".
    kayit.kur = Fixed4::parse(QStringLiteral("34,5")).value();
    kayit.stopajOrani = 20;
    // The opposite of the default. The bare save shows "aktif", so the "pasif" expected from this
    // one can come only from the assignment here.
    kayit.stokAktif = false;
    kayit.tarih = QStringLiteral("19.12.2026");
    // The spaces around this number and around kayitAdi are deliberate: the body must carry "EF-1"
    // and "Aralık" without them.
    kayit.faturaNo = QStringLiteral("  EF-1 ");
    kayit.branch = QStringLiteral("b1");
    kayit.kayitAdi = QStringLiteral(" Aralık ");
    kayit.cariId = QStringLiteral("cari1");
    kayit.kalemler = QJsonArray{QJsonObject{{QStringLiteral("urunAdi"), QStringLiteral("Su")}}};
    kayit.usedCredit = lira("12,25");
    kayit.faturaBilgiId = QStringLiteral("fb1");
    return kayit;
}

// One row for each operation: a name for failure messages, the call, then the expected method,
// path, query text and body keys. The calls are lambdas, so building the table sends nothing and a
// row can be run under whatever answer the routes have been given. plainFailureIsHandedOn runs the
// same rows against a refusal, so a new row is tested there too.
QList<WireOperation> operationTable()
{
    // gelenEFaturalar takes the end date first and the start date last. Both have the same type,
    // so a swap would compile; two different dates make it show up in the query text.
    const QDateTime start(QDate(2026, 12, 1), QTime(0, 0));
    const QDateTime end(QDate(2026, 12, 31), QTime(23, 59, 59));
    return {
        {"FaturaApi.satisKaydet", [] { return FaturaApi().satisKaydet(filledSave()); }, "POST",
         "muhasebe/fatura/satis-kaydet", "", kSaveKeys},
        {"FaturaApi.siparistenFatura",
         [] { return FaturaApi().siparistenFatura("paper", "siparis1"); }, "POST",
         "muhasebe/fatura/siparisten-fatura/siparis1", "", keys({"documentType"})},
        {"FaturaApi.getFaturalar",
         [] { return FaturaApi().getFaturalar("uye1", 20, 40); },
         "GET",
         "muhasebe/fatura/faturalar/uye1",
         "limit=20&skip=40",
         {}},
        {"FaturaApi.gelenEFaturalar",
         [start, end] { return FaturaApi().gelenEFaturalar(end, 10, 0, start); },
         "GET",
         "muhasebe/fatura/gelen-e-faturalar",
         "limit=10&skip=0&startDate=2026-12-01T00%3A00%3A00.000"
         "&expiryDate=2026-12-31T23%3A59%3A59.000",
         {}},
        {"SatisFaturaApi.getSatisFaturalari",
         [] { return SatisFaturaApi().getSatisFaturalari("b1", 50, 100); },
         "GET",
         "muhasebe/fatura/satis-faturalari",
         "limit=50&skip=100&branch=b1",
         {}},
        {"SatisFaturaApi.getTaslakSatisFaturalari",
         [] { return SatisFaturaApi().getTaslakSatisFaturalari("b1", 50, 0); },
         "GET",
         "muhasebe/fatura/taslak-satis-faturalari",
         "limit=50&skip=0&branch=b1",
         {}},
        {"EFaturaGelenApi.gelenEFaturaDetay",
         [] { return EFaturaGelenApi().gelenEFaturaDetay("gelen1"); },
         "GET",
         "muhasebe/efatura/gelen/gelen-fatura-detay/gelen1",
         "",
         {}},
        {"EFaturaGelenApi.gelenEFaturaOnayla",
         [] { return EFaturaGelenApi().gelenEFaturaOnayla("gelen1"); }, "POST",
         "muhasebe/efatura/gelen/ticari-fatura-cevap", "", keys({"id", "cevap"})},
        {"EFaturaGelenApi.gelenEFaturaReddet",
         [] { return EFaturaGelenApi().gelenEFaturaReddet("gelen1"); }, "POST",
         "muhasebe/efatura/gelen/ticari-fatura-cevap", "", keys({"id", "cevap"})},
        {"MuhasebeHomeApi.getHomeContent",
         [] { return MuhasebeHomeApi().getHomeContent(); },
         "GET",
         "muhasebe/home-page",
         "",
         {}},
    };
}

} // namespace

// The base class supplies the recording: sent() runs a call and returns what was recorded,
// routes() sets the next answers and counts the calls, and checkOnTheWire() runs a whole table.
class TestMuhasebeClients : public testsupport::ClientWireTest
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function, and a failure here skips that function, so no
    // test body runs without its recorder.
    void init() { QVERIFY(recordCalls()); }

    void everyOperationOnTheWire();
    void saveBodyValues();
    void saveWithoutChoicesSendsEmptyTypeAndNulls();
    void incomingListWithoutDatesSendsBareKeys();
    void answersDifferOnlyInCevap();
    void orderInvoiceBody();
    void emptyIdsSendNothing();
    void memberInvoicesFailureLogsTwoLinesAndThrows();
    void memberInvoicesSuccessIsHandedOn();
    void plainFailureIsHandedOn();
};

void TestMuhasebeClients::everyOperationOnTheWire()
{
    checkOnTheWire(operationTable());
}

void TestMuhasebeClients::saveBodyValues()
{
    // Values only; the order of the keys is checked through the operation table.
    const RecordedCall call = sent(FaturaApi().satisKaydet(filledSave()));
    const QJsonObject body = call.body;
    QCOMPARE(body.value("projeId").toString(), QStringLiteral("proje1"));
    QCOMPARE(body.value("documentType").toString(), QStringLiteral("eInvoice"));
    // The register for cash, the bank account for cards and transfers.
    const QJsonArray payments = body.value("payments").toArray();
    // Comes before the at() calls: a failed QCOMPARE leaves the function, so a short array is not
    // read past its end.
    QCOMPARE(payments.size(), 2);
    // Compared as a whole object, so an extra key fails as well: a cash payment may not carry a
    // bankAccountId, nor a card payment a kasaId.
    QCOMPARE(payments.at(0).toObject(),
             (QJsonObject{{"source", "cash"}, {"price", 100.5}, {"kasaId", "kasa1"}}));
    QCOMPARE(payments.at(1).toObject(),
             (QJsonObject{{"source", "kk"}, {"price", 19.5}, {"bankAccountId", "hesap1"}}));
    // The amount is a number, the due date a string with milliseconds and no zone: 29 February
    // 2024 at midnight gives "2024-02-29T00:00:00.000".
    QCOMPARE(body.value("installments").toArray().at(0).toObject(),
             (QJsonObject{{"vadeTutar", 33.34}, {"vadeTarih", "2024-02-29T00:00:00.000"}}));
    QCOMPARE(body.value("doviz").toString(), QStringLiteral("try"));
    QCOMPARE(body.value("kurAlisSatis").toString(), QStringLiteral("alis"));
    QCOMPARE(body.value("kur").toString(), QStringLiteral("34.5000"));
    // Sent as text, and a whole rate still gets one decimal: 20 becomes "20.0".
    QCOMPARE(body.value("stopajOrani").toString(), QStringLiteral("20.0"));
    QCOMPARE(body.value("stokDurumu").toString(), QStringLiteral("pasif"));
    QCOMPARE(body.value("tarih").toString(), QStringLiteral("19.12.2026"));
    QCOMPARE(body.value("faturaNo").toString(), QStringLiteral("EF-1"));
    QCOMPARE(body.value("odemeDurum").toString(), QStringLiteral("odenecek"));
    QCOMPARE(body.value("faturaTipi").toString(), QStringLiteral("detayli"));
    QCOMPARE(body.value("branch").toString(), QStringLiteral("b1"));
    QCOMPARE(body.value("kayitAdi").toString(), QStringLiteral("Aralık"));
    // A key that is absent reads as undefined, for which isNull() is false. This therefore proves
    // that the key is sent and holds null.
    QVERIFY(body.value("kategori").isNull());
    QCOMPARE(body.value("cariId").toString(), QStringLiteral("cari1"));
    QCOMPARE(body.value("kalemler").toArray().size(), 1);
    // The credit goes out as a JSON number, unlike kur and stopajOrani, which are strings.
    QVERIFY(body.value("usedCredit").isDouble());
    QCOMPARE(body.value("usedCredit").toDouble(), 12.25);
    QCOMPARE(body.value("faturaBilgiId").toString(), QStringLiteral("fb1"));

    // A fractional stopaj rate keeps its digits.
    SatisKaydi half = filledSave();
    half.stopajOrani = 12.5;
    // satisKaydetBody is static and builds the body alone, so this variant is checked without
    // sending a call.
    QCOMPARE(FaturaApi::satisKaydetBody(half).value("stopajOrani").toString(),
             QStringLiteral("12.5"));
}

void TestMuhasebeClients::saveWithoutChoicesSendsEmptyTypeAndNulls()
{
    // Only the currency and the branch are set; every other value expected below is a default of
    // the record or of the body builder.
    SatisKaydi bare;
    bare.doviz = QStringLiteral("try");
    bare.branch = QStringLiteral("b1");
    const RecordedCall call = sent(FaturaApi().satisKaydet(bare));
    QCOMPARE(call.bodyKeys, kSaveKeys);
    const QJsonValue type = call.body.value("documentType");
    // toString() gives an empty string for null too, so the type check is what tells "" from null.
    QVERIFY(type.isString());
    QCOMPARE(type.toString(), QString());
    for (const char *key : {"projeId", "kategori", "cariId", "faturaBilgiId", "temsilciId"})
        QVERIFY2(call.body.value(QLatin1String(key)).isNull(), key);
    QCOMPARE(call.body.value("payments").toArray(), QJsonArray());
    QCOMPARE(call.body.value("installments").toArray(), QJsonArray());
    QCOMPARE(call.body.value("kalemler").toArray(), QJsonArray());
    // An untouched record means a rate of 1, no stopaj, stock tracking on and no credit used.
    QCOMPARE(call.body.value("kur").toString(), QStringLiteral("1.0000"));
    QCOMPARE(call.body.value("stopajOrani").toString(), QStringLiteral("0.0"));
    QCOMPARE(call.body.value("stokDurumu").toString(), QStringLiteral("aktif"));
    QCOMPARE(call.body.value("usedCredit").toDouble(), 0.0);
}

void TestMuhasebeClients::incomingListWithoutDatesSendsBareKeys()
{
    const RecordedCall call = sent(FaturaApi().gelenEFaturalar(std::nullopt, 25, 50, std::nullopt));
    QCOMPARE(call.path, QStringLiteral("muhasebe/fatura/gelen-e-faturalar"));
    // A missing date keeps its key but loses the equals sign as well as the value: "startDate",
    // not "startDate=".
    QCOMPARE(call.query, QStringLiteral("limit=25&skip=50&startDate&expiryDate"));
    // One date alone leaves only the other one bare.
    const RecordedCall from = sent(FaturaApi().gelenEFaturalar(
        std::nullopt, 25, 0, QDateTime(QDate(2026, 1, 5), QTime(8, 30))));
    // The date given as the last argument lands in startDate, and its colons are escaped: 08:30
    // becomes 08%3A30%3A00.000.
    QCOMPARE(from.query, QStringLiteral("limit=25&skip=0&startDate=2026-01-05T08%3A30%3A00.000"
                                        "&expiryDate"));
}

void TestMuhasebeClients::answersDifferOnlyInCevap()
{
    const RecordedCall accept = sent(EFaturaGelenApi().gelenEFaturaOnayla("gelen7"));
    const RecordedCall refuse = sent(EFaturaGelenApi().gelenEFaturaReddet("gelen7"));
    QCOMPARE(accept.path, refuse.path);
    // Both answers go to one endpoint, so the word in cevap is all that separates accepting an
    // invoice from refusing it.
    QCOMPARE(accept.body, (QJsonObject{{"id", "gelen7"}, {"cevap", "Kabul"}}));
    QCOMPARE(refuse.body, (QJsonObject{{"id", "gelen7"}, {"cevap", "Red"}}));
}

void TestMuhasebeClients::orderInvoiceBody()
{
    // The type is passed on as it is given, and the order id travels in the path and not in the
    // body.
    for (const char *type : {"retail", "paper", "eInvoice"}) {
        const RecordedCall call = sent(FaturaApi().siparistenFatura(type, "siparis9"));
        QCOMPARE(call.path, QStringLiteral("muhasebe/fatura/siparisten-fatura/siparis9"));
        QCOMPARE(call.body, (QJsonObject{{"documentType", QString::fromLatin1(type)}}));
    }
}

void TestMuhasebeClients::emptyIdsSendNothing()
{
    // An empty identifier would address another endpoint: nothing goes out, the result fails.
    const int before = routes().count();
    // Blank ids are mixed with empty ones because " " must be refused just as "" is.
    const QList<std::function<QCoro::Task<RestResult>()>> calls{
        [] { return FaturaApi().siparistenFatura("paper", " "); },
        [] { return EFaturaGelenApi().gelenEFaturaDetay(""); },
        [] { return EFaturaGelenApi().gelenEFaturaOnayla(""); },
        [] { return EFaturaGelenApi().gelenEFaturaReddet(" "); },
    };
    for (const auto &call : calls) {
        const auto outcome = awaitOutcome(call());
        // A value must be there: these four report the refusal in their result and do not throw.
        QVERIFY(outcome.finished && outcome.value);
        QVERIFY(!outcome.value->success);
        QVERIFY(outcome.value->message.has_value());
    }
    // The member's list throws that failure like any other.
    const auto members = awaitOutcome(FaturaApi().getFaturalar("", 20, 0));
    QVERIFY(members.thrown.has_value());
    // Compared after the four calls and the member's list, so one request from any of the five
    // would change the count.
    QCOMPARE(routes().count(), before);
}

void TestMuhasebeClients::memberInvoicesFailureLogsTwoLinesAndThrows()
{
    routes().answerFailure(QStringLiteral("Üye bulunamadı"));
    LogCapture log;
    const auto outcome = awaitOutcome(FaturaApi().getFaturalar("uye1", 20, 0));
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.value);
    // The exception carries the server's message alone; the prefixes below belong to the log.
    QCOMPARE(outcome.thrown.value_or(QString()), QStringLiteral("Üye bulunamadı"));
    // The whole list is compared, so both the order and the number of lines in this category are
    // fixed.
    QCOMPARE(log.linesOf(QStringLiteral("stravon.muhasebe.api")),
             (QStringList{QStringLiteral("Faturalar getirme hatasi: Üye bulunamadı"),
                          QStringLiteral("Faturalar API hatasi: Üye bulunamadı")}));

    // A refusal without a message still throws a text for the report to show.
    routes().answerBareFailure();
    const auto bare = awaitOutcome(FaturaApi().getFaturalar("uye1", 20, 0));
    QVERIFY(bare.thrown.has_value());
    QVERIFY(!bare.thrown->isEmpty());
}

void TestMuhasebeClients::memberInvoicesSuccessIsHandedOn()
{
    routes().answerSuccess(
        QJsonObject{{"success", true}, {"results", QJsonArray{QJsonObject{{"objectId", "f1"}}}}});
    LogCapture log;
    const auto outcome = awaitOutcome(FaturaApi().getFaturalar("uye1", 20, 0));
    QVERIFY(outcome.value && outcome.value->success);
    QVERIFY(!outcome.thrown);
    QCOMPARE(outcome.value->results.size(), 1);
    // Both failure lines start with this word, so its absence rules out either of them.
    QVERIFY(!log.contains(QStringLiteral("Faturalar")));
}

void TestMuhasebeClients::plainFailureIsHandedOn()
{
    // Every other call hands a refusal back as its result and throws nothing.
    routes().answerFailure(QStringLiteral("Fatura taslak değil"), 409);
    // Uses the rows of the wire table with their expectations set aside; only the outcome of each
    // call matters here.
    for (const WireOperation &operation : operationTable()) {
        // The one operation that turns a refusal into an exception, covered by
        // memberInvoicesFailureLogsTwoLinesAndThrows.
        if (QByteArray(operation.name) == "FaturaApi.getFaturalar")
            continue;
        const auto outcome = awaitOutcome(operation.call());
        // The operation's name is the failure message, since the loop would otherwise not show
        // which row failed.
        QVERIFY2(outcome.finished && outcome.value, operation.name);
        QVERIFY2(!outcome.value->success, operation.name);
        QCOMPARE(outcome.value->messageOr(QString()), QStringLiteral("Fatura taslak değil"));
    }
}

QTEST_MAIN(TestMuhasebeClients)
#include "tst_muhasebe_clients.moc"
