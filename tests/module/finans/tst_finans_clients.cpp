// The finance clients against recording routes: what each operation puts on the wire (method,
// path, query text, body keys in order), the strict and records patterns, and amounts from Money.

#include "core/model/rest_result.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/api/finans_wire.h"
#include "support/client_wire_test.h"
#include "support/log_capture.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>
#include <functional>

using core::Money;
using core::RestResult;
using namespace finans;
using testsupport::awaitOutcome;
using testsupport::keys;
using testsupport::LogCapture;
using testsupport::RecordedCall;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::WireOperation;

namespace {

// Parses the way a user types an amount in Turkish, so "1.250,50" is 1250.50. fromUtf8 matches the
// encoding of the source literals. value() throws on a text that does not parse, so a mistyped
// sample stops the test instead of becoming a zero amount.
Money lira(const char *typed)
{
    return Money::parse(QString::fromUtf8(typed)).value.value();
}

// Reads through core::readAmount and not Money::parse, because a rate keeps more than two
// decimals: "34.5678" must reach the wire with its four digits. The text is written with a decimal
// point, unlike the typed amounts for lira(). An unreadable text throws from value().
ExchangeRate rate(const char *text)
{
    return core::readAmount(QString::fromLatin1(text)).amount.value();
}

// Both the register and the account are filled on purpose. For type "kk" the client must pick
// hesap1 and drop kasa1, and it could not be seen dropping an id that was never there.
PaymentSource cardSource()
{
    return PaymentSource{QStringLiteral("kk"), QStringLiteral("kasa1"), QStringLiteral("hesap1")};
}

// Carries the same two ids as cardSource(), so any difference between the two request bodies comes
// from the type alone.
PaymentSource cashSource()
{
    return PaymentSource{QStringLiteral("nakit"), QStringLiteral("kasa1"),
                         QStringLiteral("hesap1")};
}

// A payment with its fields filled, shared by payments and collections. It sets no direction,
// since the operation that sends it decides that: odemeKaydet writes "out" and tahsilatKaydet
// writes "in". The source comes by value and is moved in, so each caller passes its own.
PaymentEntry samplePayment(PaymentSource source)
{
    PaymentEntry entry;
    // No order: the body still has the orderId key, with null as its value.
    entry.orderId = std::nullopt;
    entry.aciklama = QStringLiteral("İade");
    entry.cariId = QStringLiteral("u1");
    entry.tarih = QStringLiteral("2026-12-01T10:00:00.000");
    entry.source = std::move(source);
    entry.branch = QStringLiteral("b1");
    entry.meblag = lira("1.250,50");
    entry.currency.currencyId = QStringLiteral("try");
    // The currency is its own rate of 1, so kurDeger does not change the amount of 1250.50.
    entry.currency.kurDeger = rate("1");
    entry.currency.kurAlisSatis = QStringLiteral("satis");
    return entry;
}

// The body keys of odemeKaydet in wire order. kasaId and hesapId are both listed whatever the
// source is, because the one not used goes as null and is not left out. tahsilatKaydet cannot
// share this list: it puts tahsilatDagit after direction and adds taksitler and tahakkukTurId at
// the end.
const QStringList kPaymentKeys =
    keys({"direction", "orderId", "aciklama", "cariId", "tarih", "sourceType", "branch", "meblag",
          "kasaId", "hesapId", "currencyId", "kurDeger", "kurAlisSatis"});

// One row for each operation: name, call, method, path without a leading slash, query text and
// body keys in order. The call is a lambda, so nothing is sent while the table is built. The
// sample values are captured by copy because these locals are gone by the time the returned rows
// are run; a capture by reference would dangle.
QList<WireOperation> operationTable()
{
    // The three texts after the name stay empty, yet the expected keys still name bankAccountNo,
    // bankIban and bankAccountKey: an empty field keeps its key.
    const BankAccountFields account{
        QStringLiteral("Vadesiz TL"), QString(), QString(), QString(), true, false};
    // Shared by both payment type clients. They post to the same path but with different key
    // orders: PaymentTypesApi starts with name, direction, branch, and ExtraPaymentTypeApi with
    // branch, name, direction.
    const PaymentTypeFields type{QStringLiteral("b1"), QStringLiteral("out"),
                                 QStringLiteral("Kira"), lira("1.000,00")};
    // Party, currency and extra type are left at their defaults, while the row expects cariId,
    // currencyId, kurDeger, kurAlisSatis and extraIslemType. An entry that is only partly filled
    // must still produce the full set of 13 keys.
    IncomeExpenseEntry income;
    income.direction = QStringLiteral("in");
    income.aciklama = QStringLiteral("Kantin");
    income.tarih = QStringLiteral("2026-12-01T10:00:00.000");
    income.source = cashSource();
    income.branch = QStringLiteral("b1");
    income.meblag = lira("99,90");
    // Seven values here against eight keys in the row: extraPaymentTypeId has no field in the
    // edit, so the client adds it by itself.
    const PaymentEdit edit{QStringLiteral("Kira"),
                           lira("100"),
                           QStringLiteral("2026-12-01"),
                           QStringLiteral("nakit"),
                           QStringLiteral("E-1"),
                           QStringLiteral("kasa1"),
                           QString()};
    // tahsilatDagit and the share list keep their defaults; the row still expects both
    // tahsilatDagit and taksitler in the body.
    CollectionEntry collection;
    collection.payment = samplePayment(cashSource());
    // Due date not applied and none given, which leaves vadeTarih without a value but still among
    // the expected keys.
    const DebitCredit posting{
        QStringLiteral("u1"), QStringLiteral("b1"),    QStringLiteral("out"), lira("300"), false,
        std::nullopt,         QStringLiteral("Açılış")};
    // Named so that the getHomePage lambda can capture it by copy.
    const QString b1 = QStringLiteral("b1");

    // In the query column a name without "=" is a parameter sent with no value. So
    // "limit&skip&branch" is a call without arguments, and "direction=in&branch=b1&paymentId" has
    // only the last one open. An empty key list stands for a request without body fields. Clients
    // that share an endpoint, such as the two for finans/kasalar, each have their own row.
    return {
        {"FinansApi.getKasalar",
         [] { return FinansApi().getKasalar(); },
         "GET",
         "finans/kasalar",
         "",
         {}},
        {"FinansApi.kasaEkle", [] { return FinansApi().kasaEkle("b1", "Ön Kasa"); }, "POST",
         "finans/kasa/ekle", "", keys({"branch", "name"})},
        {"FinansApi.kasaAdDegistir", [] { return FinansApi().kasaAdDegistir("b1", "k1", "Arka"); },
         "PATCH", "finans/kasa/ad-degistir/k1", "", keys({"name", "branch"})},
        {"FinansApi.anaKasaYap",
         [] { return FinansApi().anaKasaYap("k1"); },
         "PATCH",
         "finans/kasa/ana-kasa-yap/k1",
         "",
         {}},
        {"KasaHareketleriApi.getKasaList",
         [] { return KasaHareketleriApi().getKasaList(); },
         "GET",
         "finans/kasalar",
         "",
         {}},
        {"KasaHareketleriApi.getKasaDurumlari",
         [] { return KasaHareketleriApi().getKasaDurumlari(); },
         "GET",
         "finans/kasa/durumlar",
         "limit&skip&branch",
         {}},
        {"FinansApi.getTumBankaHesaplari",
         [] { return FinansApi().getTumBankaHesaplari(); },
         "GET",
         "finans/banka/tum-banka-hesaplari",
         "",
         {}},
        {"BankaHareketleriApi.getBankAccountList",
         [] { return BankaHareketleriApi().getBankAccountList(); },
         "GET",
         "finans/banka/tum-banka-hesaplari",
         "",
         {}},
        {"FinansApi.bankaHesapEkle",
         [account] { return FinansApi().bankaHesapEkle("bk1", account); }, "POST",
         "finans/banka/hesap/ekle/bk1", "",
         keys({"name", "eft", "pos", "branch", "bankAccountNo", "bankIban", "bankAccountKey"})},
        {"FinansApi.bankaHesapGuncelle",
         [account] { return FinansApi().bankaHesapGuncelle("h1", account); }, "PATCH",
         "finans/banka/hesap/guncelle/h1", "",
         keys({"name", "eft", "pos", "branch", "bankAccountNo", "bankIban", "bankAccountKey"})},
        {"BankaHareketleriApi.getBankaHesapDurumlari",
         [] { return BankaHareketleriApi().getBankaHesapDurumlari(); },
         "GET",
         "finans/banka/hesap/durumlar",
         "limit&skip&branch",
         {}},
        {"FinansApi.getBankalar",
         [] { return FinansApi().getBankalar(); },
         "GET",
         "finans/bankalar",
         "",
         {}},
        {"ParaBirimleriApi.getParaBirimleri",
         [] { return ParaBirimleriApi().getParaBirimleri(); },
         "GET",
         "finans/currency/liste",
         "",
         {}},
        {"ParaBirimleriApi.getAllParaBirimleri",
         [] { return ParaBirimleriApi().getAllParaBirimleri(); },
         "GET",
         "finans/currency/all",
         "",
         {}},
        {"ParaBirimleriApi.activateParaBirimi",
         [] { return ParaBirimleriApi().activateParaBirimi("USD"); }, "POST",
         "finans/currency/aktif-et", "", keys({"code"})},
        {"ParaBirimleriApi.updateParaBirimi",
         [] { return ParaBirimleriApi().updateParaBirimi("c1", rate("34.12"), rate("34.5678")); },
         "PATCH", "finans/currency/kur-guncelle/c1", "", keys({"alisKur", "satisKur"})},
        {"ParaBirimleriApi.makePrimary",
         [] { return ParaBirimleriApi().makePrimary("c1"); },
         "PATCH",
         "finans/currency/birincil-yap/c1",
         "",
         {}},
        {"ParaBirimleriApi.deleteParaBirimi",
         [] { return ParaBirimleriApi().deleteParaBirimi("c1"); },
         "DELETE",
         "finans/currency/gizle/c1",
         "",
         {}},
        {"PaymentTypesApi.getPaymentTypes",
         [] { return PaymentTypesApi().getPaymentTypes(); },
         "GET",
         "finans/extra-type/listele",
         "",
         {}},
        {"PaymentTypesApi.createPaymentType",
         [type] { return PaymentTypesApi().createPaymentType(type); }, "POST",
         "finans/extra-type/ekle", "", keys({"name", "direction", "branch", "tutar"})},
        {"PaymentTypesApi.updatePaymentType",
         [type] { return PaymentTypesApi().updatePaymentType("t9", type); }, "PATCH",
         "finans/extra-type/guncelle/t9", "", keys({"name", "direction", "branch", "tutar"})},
        {"PaymentTypesApi.deletePaymentType",
         [] { return PaymentTypesApi().deletePaymentType("t9"); },
         "DELETE",
         "finans/extra-type/sil/t9",
         "",
         {}},
        {"ExtraPaymentTypeApi.addExtraType",
         [type] { return ExtraPaymentTypeApi().addExtraType(type); }, "POST",
         "finans/extra-type/ekle", "", keys({"branch", "name", "direction", "tutar"})},
        {"PaymentApi.gelirGiderHazirla",
         [] { return PaymentApi().gelirGiderHazirla("in", "b1"); },
         "GET",
         "finans/payment/hazirla",
         "direction=in&branch=b1&paymentId",
         {}},
        {"PaymentApi.gelirGiderKaydet", [income] { return PaymentApi().gelirGiderKaydet(income); },
         "POST", "finans/payment/kaydet", "",
         keys({"direction", "aciklama", "cariId", "tarih", "sourceType", "branch", "meblag",
               "kasaId", "hesapId", "currencyId", "kurDeger", "kurAlisSatis", "extraIslemType"})},
        {"PaymentApi.getPaymentInfo",
         [] { return PaymentApi().getPaymentInfo("p1"); },
         "GET",
         "finans/payment/info/p1",
         "",
         {}},
        {"PaymentApi.updatePayment", [edit] { return PaymentApi().updatePayment("p1", edit); },
         "PATCH", "finans/payment/edit/p1", "",
         keys({"title", "tutar", "tarih", "sourceType", "evrakNo", "kasaId", "hesapId",
               "extraPaymentTypeId"})},
        {"PaymentApi.removePayment",
         [] { return PaymentApi().removePayment("p1"); },
         "DELETE",
         "finans/payment/remove/p1",
         "",
         {}},
        {"TaksitApi.detay",
         [] { return TaksitApi().detay("t1"); },
         "GET",
         "finans/taksit/info/t1",
         "",
         {}},
        {"TaksitApi.taksitGuncelle",
         [] { return TaksitApi().taksitGuncelle("t1", "Ertelendi", "2027-01-05", lira("500")); },
         "PATCH", "finans/taksit/edit/t1", "", keys({"tutar", "aciklama", "tarih"})},
        {"TaksitApi.taksitSil",
         [] { return TaksitApi().taksitSil("t1"); },
         "DELETE",
         "finans/taksit/delete/t1",
         "",
         {}},
        {"TaksitApi.bakiyeVadelendir",
         [] {
             // The first argument goes into the path; the other four fill the body in the order
             // they are passed: branch, meblag, vadeTarih, aciklama. taksitGuncelle differs,
             // taking the amount last but sending it first.
             return TaksitApi().bakiyeVadelendir("u1", "b1", lira("750"), "2027-01-05",
                                                 "Ocak taksidi");
         },
         "POST", "finans/taksit/bakiye-vadelendir/u1", "",
         keys({"branch", "meblag", "vadeTarih", "aciklama"})},
        {"TaksitApi.sipariseVadeEkle",
         [] { return TaksitApi().sipariseVadeEkle("o1", "b1", lira("1.250,50"), "2027-01-05"); },
         "POST", "finans/taksit/siparise-taksit-olustur/o1", "",
         keys({"branch", "meblag", "vadeTarih", "aciklama"})},
        {"FinanceProvider.tahsilatHazirla",
         [] { return FinanceProvider().tahsilatHazirla("b1", "u1"); },
         "GET",
         "finans/tahsilat-hazirla/u1",
         "branch=b1",
         {}},
        {"FinanceProvider.odemeHazirla",
         [] { return FinanceProvider().odemeHazirla("b1", "u1"); },
         "GET",
         "finans/odeme-hazirla/u1",
         "branch=b1",
         {}},
        {"FinanceProvider.tahsilatKaydet",
         [collection] { return FinanceProvider().tahsilatKaydet(collection); }, "POST",
         "finans/tahsilat-kaydet", "",
         keys({"direction", "tahsilatDagit", "orderId", "aciklama", "cariId", "tarih", "sourceType",
               "branch", "meblag", "kasaId", "hesapId", "currencyId", "kurDeger", "kurAlisSatis",
               "taksitler", "tahakkukTurId"})},
        {"FinanceProvider.odemeKaydet",
         [] { return FinanceProvider().odemeKaydet(samplePayment(cardSource())); }, "POST",
         "finans/odeme-kaydet", "", kPaymentKeys},
        {"FinanceProvider.hesapExtresi",
         [] { return FinanceProvider().hesapExtresi("u1", 1, false); },
         "GET",
         "finans/hesap-extresi/u1",
         "pageSize=30&page=1&iptalGoster=false&calculateBalance=0",
         {}},
        {"FinanceProvider.guncelBakiye",
         [] { return FinanceProvider().guncelBakiye("u1"); },
         "GET",
         "finans/guncel-bakiye-sorgula/u1",
         "",
         {}},
        {"FinansApi.borclandirAlacaklandir",
         [posting] { return FinansApi().borclandirAlacaklandir(posting); }, "POST",
         "finans/borclandir-alacaklandir", "",
         keys({"direction", "userId", "branchId", "tutar", "vadeUygula", "vadeTarih",
               "description"})},
        {"FinansApi.tahakkukYenidenGonder", [] { return FinansApi().tahakkukYenidenGonder("p1"); },
         "POST", "finans/tahakkuk-yeniden-gonder", "", keys({"paymentId"})},
        {"FinansApi.tahakkukTahsilatYenidenGonder",
         [] { return FinansApi().tahakkukTahsilatYenidenGonder("p1"); }, "POST",
         "finans/tahakkuk-tahsilat-yeniden-gonder", "", keys({"paymentId"})},
        {"FinanceProvider.getHomePage",
         [b1] { return FinanceProvider().getHomePage(b1); },
         "GET",
         "finans/home-page",
         "branch=b1",
         {}},
    };
}

} // namespace

// Each slot drives real client objects and looks at the recorded request or at the outcome.
// routes() sets the answers and holds the calls, sent() gives the call an operation made, and
// awaitOutcome() separates a returned value from a thrown message. Qt Test runs the slots in the
// order declared, with init() before each one.
class TestFinansClients : public testsupport::ClientWireTest
{
    Q_OBJECT

private slots:
    // Qt Test also calls this before each data row, and skips the test function if the check fails
    // here. A test that needs a server behind the clients has to end the recording itself, as
    // entryPreparationOnTheStandin does.
    void init() { QVERIFY(recordCalls()); }

    void everyOperationOnTheWire();
    void amountsFromMoney_data();
    void amountsFromMoney();
    void paymentSourcePicksRegisterOrAccount();
    void emptyValuesAndFixedValues();
    void queryValuesAreEncoded();
    void pathIdsAreEncodedAndEmptyIdsRefused();
    void strictFailureLogsTwoLinesAndThrows();
    void strictSuccessLogsItsLine();
    void recordsPattern();
    void plainFailureIsHandedOn();
    void heldModulePathBuildsTheAccountListAddress();
    void entryPreparationOnTheStandin();
};

// A client operation is covered here only if it has a row in the table, so a new one needs its
// row. KasaProvider, BankProvider and FinansApi.getBankaHesaplari have none; recordsPattern runs
// those instead.
void TestFinansClients::everyOperationOnTheWire()
{
    checkOnTheWire(operationTable());
}

// Qt Test finds these rows by the "_data" suffix, so renaming the test means renaming both
// functions.
void TestFinansClients::amountsFromMoney_data()
{
    // The column names must match the QFETCH names in amountsFromMoney, and their order must match
    // the order of the streamed values.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("wire");
    // The point groups thousands and the comma starts the decimals; on the wire the grouping is
    // gone and the comma is a point.
    QTest::newRow("grouped with kuruş") << "1.250,50"
                                        << "1250.50";
    // Here the point is the decimal mark, not a grouping as in the row before, and the single
    // decimal is filled up to two.
    QTest::newRow("plain point") << "1250.5"
                                 << "1250.50";
    QTest::newRow("whole") << "7"
                           << "7.00";
    // The smallest step of two decimals: the leading zero must stay, giving "0.01" and not ".01".
    QTest::newRow("one kuruş") << "0,01"
                               << "0.01";
    // The sign survives and the missing second decimal is added: -12,5 becomes -12.50.
    QTest::newRow("negative") << "-12,5"
                              << "-12.50";
    // More than one grouping point, so removing just the first would fail: 12.345.678,90 becomes
    // 12345678.90.
    QTest::newRow("large") << "12.345.678,90"
                           << "12345678.90";
}

// Follows one typed amount first through moneyWireText alone and then through three operations, so
// a row that fails shows whether the text function or one client went wrong.
void TestFinansClients::amountsFromMoney()
{
    QFETCH(QString, typed);
    QFETCH(QString, wire);
    // Parsed directly and not with lira(), so a text that does not parse fails this row at the
    // ok() check before the optional is read.
    const core::MoneyParse parsed = Money::parse(typed);
    QVERIFY(parsed.ok());
    QCOMPARE(moneyWireText(*parsed.value), wire);

    // The amount texts of the posting operations all come from that one function.
    const RecordedCall order = sent(TaksitApi().sipariseVadeEkle(
        QStringLiteral("o1"), QStringLiteral("b1"), *parsed.value, QStringLiteral("2027-01-05")));
    // toString() of a JSON number is an empty text, so this also proves that meblag travels as
    // text: "7" must arrive as "7.00" in quotes.
    QCOMPARE(order.body.value(QStringLiteral("meblag")).toString(), wire);
    // Only the fields needed for a request are set, because just tutar is looked at.
    DebitCredit posting;
    posting.userId = QStringLiteral("u1");
    posting.direction = QStringLiteral("in");
    posting.tutar = *parsed.value;
    const RecordedCall debit = sent(FinansApi().borclandirAlacaklandir(posting));
    QCOMPARE(debit.body.value(QStringLiteral("tutar")).toString(), wire);
    // Where the server reads a number, the same amount as a number.
    const RecordedCall instalment = sent(TaksitApi().taksitGuncelle(
        QStringLiteral("t1"), QString(), QStringLiteral("2027-01-05"), *parsed.value));
    QCOMPARE(instalment.body.value(QStringLiteral("tutar")).toDouble(), wire.toDouble());
}

// Three source types are tried: "kk" and "eft" go to a bank account, "nakit" to a register. The
// direction is checked along the way, since it comes from the operation and not from the entry.
void TestFinansClients::paymentSourcePicksRegisterOrAccount()
{
    // Card: the bank account, no register, although the selector still holds one.
    RecordedCall card = sent(FinanceProvider().odemeKaydet(samplePayment(cardSource())));
    QCOMPARE(card.body.value(QStringLiteral("sourceType")).toString(), QStringLiteral("kk"));
    QCOMPARE(card.body.value(QStringLiteral("hesapId")).toString(), QStringLiteral("hesap1"));
    // isNull() is false for a key that is missing, because value() then returns Undefined. The
    // check therefore requires kasaId to be in the body with an explicit null.
    QVERIFY(card.body.value(QStringLiteral("kasaId")).isNull());
    QCOMPARE(card.body.value(QStringLiteral("direction")).toString(), QStringLiteral("out"));

    // Cash: the register, no account; a collection does the same.
    CollectionEntry collection;
    // The same entry is changed and sent again below for the transfer, so its other payment fields
    // stay the same between the two requests.
    collection.payment = samplePayment(cashSource());
    RecordedCall cash = sent(FinanceProvider().tahsilatKaydet(collection));
    QCOMPARE(cash.body.value(QStringLiteral("sourceType")).toString(), QStringLiteral("nakit"));
    QCOMPARE(cash.body.value(QStringLiteral("kasaId")).toString(), QStringLiteral("kasa1"));
    QVERIFY(cash.body.value(QStringLiteral("hesapId")).isNull());
    QCOMPARE(cash.body.value(QStringLiteral("direction")).toString(), QStringLiteral("in"));

    // Transfer, distributed over two instalments.
    collection.payment.source =
        PaymentSource{QStringLiteral("eft"), QString(), QStringLiteral("hesap2")};
    // The shares are sent only with this flag on; emptyValuesAndFixedValues covers the case with
    // it off.
    collection.tahsilatDagit = true;
    // The two shares, 1000.00 and 250.50, add up to the payment's 1250.50. The second has neither
    // an order nor a due date, to show how missing values are written.
    collection.taksitler = {{QStringLiteral("t1"), QJsonValue(QStringLiteral("o1")),
                             lira("1.000,00"), QStringLiteral("2026-12-05T00:00:00.000")},
                            {QStringLiteral("t2"), QJsonValue(), lira("250,50"), std::nullopt}};
    const RecordedCall spread = sent(FinanceProvider().tahsilatKaydet(collection));
    QVERIFY(spread.body.value(QStringLiteral("kasaId")).isNull());
    QCOMPARE(spread.body.value(QStringLiteral("hesapId")).toString(), QStringLiteral("hesap2"));
    QCOMPARE(spread.body.value(QStringLiteral("tahsilatDagit")), QJsonValue(true));
    const QJsonArray shares = spread.body.value(QStringLiteral("taksitler")).toArray();
    QCOMPARE(shares.size(), 2);
    // The whole object is compared, so an additional key in a share would fail too. The price is
    // amount text with two decimals, and the due date goes out under vade_tarih, not vadeTarih as
    // elsewhere. The outer parentheses keep the commas in the braces from splitting the macro's
    // arguments.
    QCOMPARE(shares.at(0).toObject(), (QJsonObject{{"id", "t1"},
                                                   {"orderId", "o1"},
                                                   {"price", "1000.00"},
                                                   {"vade_tarih", "2026-12-05T00:00:00.000"}}));
    // A share without order and date keeps both keys with null; leaving them out would make the
    // objects differ.
    QCOMPARE(shares.at(1).toObject(), (QJsonObject{{"id", "t2"},
                                                   {"orderId", QJsonValue::Null},
                                                   {"price", "250.50"},
                                                   {"vade_tarih", QJsonValue::Null}}));
}

// Covers what the key lists of the table cannot show: whether an empty value goes as null, as an
// empty text or as an empty list, which differs from field to field, and which values the client
// fixes itself.
void TestFinansClients::emptyValuesAndFixedValues()
{
    // A collection not distributed: false and an empty list, even with shares left in the entry.
    CollectionEntry collection;
    collection.payment = samplePayment(cashSource());
    // A share is present while tahsilatDagit keeps its default, so the flag, not the content of
    // the list, decides what is sent.
    collection.taksitler = {{QStringLiteral("t1"), QJsonValue(), lira("5"), std::nullopt}};
    const RecordedCall plain = sent(FinanceProvider().tahsilatKaydet(collection));
    QCOMPARE(plain.body.value(QStringLiteral("tahsilatDagit")), QJsonValue(false));
    // Compared as a JSON value, so null or a missing key would not pass for the empty list.
    QCOMPARE(plain.body.value(QStringLiteral("taksitler")), QJsonValue(QJsonArray()));
    QVERIFY(plain.body.value(QStringLiteral("orderId")).isNull());
    // A blank accrual type goes as an empty text; it once went as null.
    QCOMPARE(plain.body.value(QStringLiteral("tahakkukTurId")), QJsonValue(QString()));

    // Empty account fields are null; branch is always null.
    const BankAccountFields account{
        QStringLiteral("POS"), QStringLiteral("123"), QString(), QString(), false, true};
    const RecordedCall added = sent(FinansApi().bankaHesapEkle(QStringLiteral("bk1"), account));
    QVERIFY(added.body.value(QStringLiteral("bankIban")).isNull());
    QVERIFY(added.body.value(QStringLiteral("bankAccountKey")).isNull());
    QVERIFY(added.body.value(QStringLiteral("branch")).isNull());
    QCOMPARE(added.body.value(QStringLiteral("bankAccountNo")).toString(), QStringLiteral("123"));
    // The last two fields of BankAccountFields are eft and then pos. They hold different values
    // here, so swapping them in the body would be noticed.
    QCOMPARE(added.body.value(QStringLiteral("pos")), QJsonValue(true));
    QCOMPARE(added.body.value(QStringLiteral("eft")), QJsonValue(false));

    // An instalment on an order: description always the empty text; a scheduled balance keeps
    // the typed one.
    const RecordedCall order = sent(TaksitApi().sipariseVadeEkle(
        QStringLiteral("o1"), QStringLiteral("b1"), lira("10"), QStringLiteral("2027-01-05")));
    // sipariseVadeEkle takes no description, so the client supplies this value; the body has the
    // same four keys as bakiyeVadelendir.
    QCOMPARE(order.body.value(QStringLiteral("aciklama")), QJsonValue(QString()));
    const RecordedCall balance =
        sent(TaksitApi().bakiyeVadelendir(QStringLiteral("u1"), QStringLiteral("b1"), lira("10"),
                                          QStringLiteral("2027-01-05"), QStringLiteral("Ocak")));
    QCOMPARE(balance.body.value(QStringLiteral("aciklama")).toString(), QStringLiteral("Ocak"));

    // Editing a payment never sends a payment type.
    const PaymentEdit edit{QStringLiteral("Kira"),
                           lira("100"),
                           QStringLiteral("2026-12-01"),
                           QStringLiteral("nakit"),
                           QString(),
                           QStringLiteral("kasa1"),
                           QString()};
    const RecordedCall edited = sent(PaymentApi().updatePayment(QStringLiteral("p1"), edit));
    // The key has to be there even though it carries nothing.
    QVERIFY(edited.body.contains(QStringLiteral("extraPaymentTypeId")));
    QVERIFY(edited.body.value(QStringLiteral("extraPaymentTypeId")).isNull());
    // A blank document number goes as an empty text; it once went as null.
    QCOMPARE(edited.body.value(QStringLiteral("evrakNo")), QJsonValue(QString()));
    // The amount goes as the number 100, not as the text "100.00".
    QCOMPARE(edited.body.value(QStringLiteral("tutar")), QJsonValue(100));

    // The statement: first page, "30", balance only when asked.
    QCOMPARE(sent(FinanceProvider().hesapExtresi(QStringLiteral("u1"), 2, true, true)).query,
             QStringLiteral("pageSize=30&page=2&iptalGoster=true&calculateBalance=1"));

    // Payment types: the page sends a number, the quick dialog the amount text.
    const PaymentTypeFields type{QStringLiteral("b1"), QStringLiteral("in"),
                                 QStringLiteral("Dolap"), lira("250")};
    // The same Money of 250 is used for both calls, so the difference between the number 250 and
    // the text "250.00" comes from the client alone.
    QCOMPARE(sent(PaymentTypesApi().createPaymentType(type)).body.value(QStringLiteral("tutar")),
             QJsonValue(250));
    QCOMPARE(sent(ExtraPaymentTypeApi().addExtraType(type)).body.value(QStringLiteral("tutar")),
             QJsonValue(QStringLiteral("250.00")));

    // Exchange rates keep their digits.
    const RecordedCall rates = sent(
        ParaBirimleriApi().updateParaBirimi(QStringLiteral("c1"), rate("34.1"), rate("34.5678")));
    QCOMPARE(rates.body.value(QStringLiteral("satisKur")).toDouble(), 34.5678);
    // The raw bytes are compared because a double comparison is approximate and says nothing about
    // the digits written. They also fix the key order, with alisKur first, and show that 34.1 is
    // not filled up to 34.10.
    QCOMPARE(rates.rawBody, QByteArray("{\"alisKur\":34.1,\"satisKur\":34.5678}"));

    // A paymentId given to the entry preparation goes out with its value.
    QCOMPARE(sent(PaymentApi().gelirGiderHazirla(QStringLiteral("out"), QStringLiteral("b1"),
                                                 QStringLiteral("p7")))
                 .query,
             QStringLiteral("direction=out&branch=b1&paymentId=p7"));
}

// getHomePage serves as the sample because its query has a single parameter, so the whole text can
// be compared.
void TestFinansClients::queryValuesAreEncoded()
{
    // Several branches travel as JSON text; "&" and "=" in a value cannot split the query.
    const QString branches = QStringLiteral("[\"b1\",\"b 2\"]");
    // Brackets, quotes and the comma are escaped as well, and the space becomes %20, not a plus
    // sign.
    QCOMPARE(sent(FinanceProvider().getHomePage(branches)).query,
             QStringLiteral("branch=%5B%22b1%22%2C%22b%202%22%5D"));
    const RecordedCall tricky = sent(FinanceProvider().getHomePage(QStringLiteral("a&b=c")));
    // Unescaped, this would be read as branch=a and a second parameter b=c.
    QCOMPARE(tricky.query, QStringLiteral("branch=a%26b%3Dc"));
    // An empty branch is the key alone.
    QCOMPARE(sent(FinanceProvider().getHomePage(QString())).query, QStringLiteral("branch"));
}

// An id becomes one path segment, so characters with a meaning in an address must be escaped, and
// an id with no content must stop the call before it reaches a route.
void TestFinansClients::pathIdsAreEncodedAndEmptyIdsRefused()
{
    // Without escaping, the slash would add a path segment and the question mark would start a
    // query; as %2F and %3F both stay part of the id.
    QCOMPARE(sent(PaymentApi().getPaymentInfo(QStringLiteral("a/b?c"))).path,
             QStringLiteral("finans/payment/info/a%2Fb%3Fc"));

    // An empty id would address the list endpoint: nothing is sent.
    const int before = routes().count();
    // removePayment reports the refusal as a returned result with success false and a message, not
    // as a throw.
    const auto removed = awaitOutcome(PaymentApi().removePayment(QString()));
    QVERIFY(removed.finished);
    QVERIFY(removed.value && !removed.value->success);
    QVERIFY(removed.value->message.has_value());
    // An id of blanks only counts as empty too. This operation follows the strict pattern, so the
    // same kind of refusal arrives as a throw.
    const auto renamed = awaitOutcome(FinansApi().kasaAdDegistir(
        QStringLiteral("b1"), QStringLiteral("  "), QStringLiteral("X")));
    QVERIFY(renamed.thrown.has_value());
    // Taken after both refusals, so an unchanged count covers the two calls together.
    QCOMPARE(routes().count(), before);
}

// The strict pattern turns a failed answer into a throw and logs it twice under the finance
// category, first with the operation's own wording and then with the "API" wording.
void TestFinansClients::strictFailureLogsTwoLinesAndThrows()
{
    // This answer stays in force for later calls, which is why getKasalar below fails with the
    // same text.
    routes().answerFailure(QStringLiteral("Bu isimde bir kasa var"));
    LogCapture log;
    const auto outcome =
        awaitOutcome(FinansApi().kasaEkle(QStringLiteral("b1"), QStringLiteral("Ön Kasa")));
    QVERIFY(outcome.finished);
    // What is thrown is the server's message alone; the prefixes belong to the log lines.
    QCOMPARE(outcome.thrown.value_or(QString()), QStringLiteral("Bu isimde bir kasa var"));

    // The full list is compared, so the order of the two lines matters and a third one would fail.
    QCOMPARE(log.linesOf(QStringLiteral("stravon.finans.api")),
             (QStringList{QStringLiteral("Kasa ekleme hatası: Bu isimde bir kasa var"),
                          QStringLiteral("Kasa ekleme API hatası: Bu isimde bir kasa var")}));

    // The list has no success line but the same two on failure.
    log.clear();
    // The log was cleared just before, so lines found now come from this call and not from
    // kasaEkle.
    const auto list = awaitOutcome(FinansApi().getKasalar());
    QVERIFY(list.thrown.has_value());
    QVERIFY(log.contains(QStringLiteral("Kasa listesi getirme hatası: Bu isimde bir kasa var")));
    QVERIFY(log.contains(QStringLiteral("Kasa listesi API hatası: Bu isimde bir kasa var")));
}

// The other half of the strict pattern: some operations log one line on success, others log
// nothing.
void TestFinansClients::strictSuccessLogsItsLine()
{
    LogCapture log;
    const auto outcome = awaitOutcome(FinansApi().kasaAdDegistir(
        QStringLiteral("b1"), QStringLiteral("k1"), QStringLiteral("Arka Kasa")));
    QVERIFY(outcome.value && outcome.value->success);
    // The line ends with the new name, not with the register's id k1.
    QVERIFY(log.contains(QStringLiteral("Kasa adı başarıyla değiştirildi: Arka Kasa")));
    log.clear();
    QVERIFY(awaitOutcome(FinansApi().getTumBankaHesaplari()).value.has_value());
    // Searches for the category name itself, so a line of any wording in that category would fail.
    QVERIFY(!log.contains(QStringLiteral("stravon.finans.api")));
}

// Records operations return a list of typed records in place of the raw result. Three answers are
// set in turn: a success, a failure without a message and a failure with one. Each replaces the
// one before, so the calls must stay below the answer they are meant for.
void TestFinansClients::recordsPattern()
{
    routes().answerSuccess(QJsonObject{
        {"success", true},
        {"results", QJsonArray{QJsonObject{{"__className", "Kasa"}, {"objectId", "k1"}},
                               QJsonObject{{"__className", "Kasa"}, {"objectId", "k2"}}}}});
    const auto registers = awaitOutcome(KasaProvider().getKasalar());
    QVERIFY(registers.value.has_value());
    // Checked before at(1) is read, which needs at least two records.
    QCOMPARE(registers.value->size(), 2);
    QCOMPARE(registers.value->at(1).objectId(), QStringLiteral("k2"));
    QCOMPARE(routes().last().path, QStringLiteral("finans/kasalar"));
    // Only the presence of a value and the request are checked here, since the answer in force
    // still holds the two registers.
    QVERIFY(awaitOutcome(BankProvider().bankaninHesaplari(QStringLiteral("bk1"))).value);
    QCOMPARE(routes().last().path, QStringLiteral("finans/banka/hesaplar"));
    // BankProvider sends the bank as a query value, while FinansApi.getBankaHesaplari at the end
    // of this test puts it into the path.
    QCOMPARE(routes().last().query, QStringLiteral("bankId=bk1"));

    // A failure without a message: the registers are an empty list, the banks an error.
    routes().answerBareFailure();
    // A caller of KasaProvider therefore cannot tell this failure from a business without
    // registers; BankProvider throws in the same situation.
    const auto empty = awaitOutcome(KasaProvider().getKasalar());
    QVERIFY(!empty.thrown);
    QVERIFY(empty.value && empty.value->isEmpty());
    QVERIFY(awaitOutcome(BankProvider().bankalar()).thrown.has_value());

    // With a message every records operation throws it.
    routes().answerFailure(QStringLiteral("Yetkiniz yok"), 403);
    // The same call that gave an empty list above now throws: the message makes the difference.
    QCOMPARE(awaitOutcome(KasaProvider().getKasalar()).thrown.value_or(QString()),
             QStringLiteral("Yetkiniz yok"));
    QCOMPARE(awaitOutcome(BankProvider().bankalar()).thrown.value_or(QString()),
             QStringLiteral("Yetkiniz yok"));
    QCOMPARE(awaitOutcome(FinansApi().getBankaHesaplari(QStringLiteral("bk1")))
                 .thrown.value_or(QString()),
             QStringLiteral("Yetkiniz yok"));
    QCOMPARE(routes().last().path, QStringLiteral("finans/banka/hesaplar/bk1"));
}

// The third pattern beside strict and records: the failed result is returned as it is, so the
// caller has to look at success. Nothing is thrown and nothing is logged under the finance
// category.
void TestFinansClients::plainFailureIsHandedOn()
{
    routes().answerFailure(QStringLiteral("Kayıt bulunamadı"), 404);
    LogCapture log;
    const auto outcome = awaitOutcome(TaksitApi().taksitSil(QStringLiteral("t1")));
    QVERIFY(!outcome.thrown);
    QVERIFY(outcome.value && !outcome.value->success);
    QCOMPARE(outcome.value->message.value_or(QString()), QStringLiteral("Kayıt bulunamadı"));
    QVERIFY(!log.contains(QStringLiteral("stravon.finans.api")));
}

// The clients in the table are built without an argument and give
// finans/banka/tum-banka-hesaplari; here another path is passed in to see which addresses follow
// it.
void TestFinansClients::heldModulePathBuildsTheAccountListAddress()
{
    // Only this operation reads the held path; the others name "finans" whatever is held.
    BankaHareketleriApi other(QStringLiteral("kasa-test"));
    QCOMPARE(other.modulePath(), QStringLiteral("kasa-test"));
    QCOMPARE(sent(other.getBankAccountList()).path,
             QStringLiteral("kasa-test/banka/tum-banka-hesaplari"));
    // Called on the same object, so the fixed "finans" cannot come from a different client.
    QCOMPARE(sent(other.getBankaHesapDurumlari()).path,
             QStringLiteral("finans/banka/hesap/durumlar"));
}

namespace {

// Reduces a list in the answer to its objectIds in the order received, so the comparisons below
// also check the sorting. An item without an objectId adds an empty text and is not skipped; a
// value that is not an array gives an empty list.
QStringList clientsIds(const QJsonValue &list)
{
    QStringList ids;
    for (const QJsonValue &item : list.toArray())
        ids.append(item.toObject().value(QStringLiteral("objectId")).toString());
    return ids;
}

} // namespace

void TestFinansClients::entryPreparationOnTheStandin()
{
    // Has to come before the app starts, because init() has switched recording on and the calls
    // would otherwise end at the recording routes.
    stopRecording();
    auto app = SignedInApp::withServer(Staff::admin());
    // Stops here with the app's own error text, so a server that did not start is not mistaken for
    // a wrong answer below.
    QVERIFY2(app->isReady(), qPrintable(app->errorString()));

    // Kadıköy, an expense: its register, every bank, the accounts bound to no branch, the
    // expense types of every branch and of Kadıköy, the active currencies with the main first.
    auto kadikoy = awaitOutcome(
        PaymentApi().gelirGiderHazirla(QStringLiteral("out"), QStringLiteral("subeMerkez")));
    QVERIFY(kadikoy.value && kadikoy.value->success);
    QJsonObject result = kadikoy.value->result.toObject();
    QCOMPARE(clientsIds(result.value(QStringLiteral("kasalar"))),
             QStringList{QStringLiteral("kasaMerkez1")});
    QCOMPARE(clientsIds(result.value(QStringLiteral("bankalar"))),
             (QStringList{QStringLiteral("bankaDemo01"), QStringLiteral("bankaKuzeyPos")}));
    QCOMPARE(clientsIds(result.value(QStringLiteral("hesaplar"))),
             QStringList{QStringLiteral("hesapDemo01")});
    QCOMPARE(clientsIds(result.value(QStringLiteral("odemeTipleri"))),
             (QStringList{QStringLiteral("tipElektrik"), QStringLiteral("tipKira")}));
    QCOMPARE(clientsIds(result.value(QStringLiteral("dovizler"))),
             (QStringList{QStringLiteral("dovizTRY"), QStringLiteral("dovizUSD"),
                          QStringLiteral("dovizEUR")}));
    // No paymentId was passed, so the key is absent altogether, not null.
    QVERIFY(!result.contains(QStringLiteral("payment")));

    // Ataşehir, an income: no register of Kadıköy, the income types of Ataşehir and of all.
    auto atasehir = awaitOutcome(
        PaymentApi().gelirGiderHazirla(QStringLiteral("in"), QStringLiteral("subeAtashr")));
    QVERIFY(atasehir.value && atasehir.value->success);
    // The result variable is reused: from here on it holds the Ataşehir answer.
    result = atasehir.value->result.toObject();
    QVERIFY(clientsIds(result.value(QStringLiteral("kasalar"))).isEmpty());
    QCOMPARE(clientsIds(result.value(QStringLiteral("odemeTipleri"))),
             (QStringList{QStringLiteral("tipDolap"), QStringLiteral("tipKantin")}));

    // Editing a Kadıköy movement brings it along; one of another branch or unknown is refused.
    auto edit = awaitOutcome(PaymentApi().gelirGiderHazirla(
        QStringLiteral("in"), QStringLiteral("subeMerkez"), QStringLiteral("hrkKdk01")));
    // The same direction and branch are used again in the staff check at the end, where the user
    // is what changes.
    QVERIFY(edit.value && edit.value->success);
    QCOMPARE(edit.value->result.toObject()
                 .value(QStringLiteral("payment"))
                 .toObject()
                 .value(QStringLiteral("objectId"))
                 .toString(),
             QStringLiteral("hrkKdk01"));
    auto elsewhere = awaitOutcome(PaymentApi().gelirGiderHazirla(
        QStringLiteral("in"), QStringLiteral("subeAtashr"), QStringLiteral("hrkKdk01")));
    // The movement id is the one just accepted for subeMerkez, so only the branch can be the
    // reason for the refusal.
    QVERIFY(elsewhere.value && !elsewhere.value->success);
    QVERIFY(elsewhere.value->message.has_value());

    // A direction other than in and out, or no branch: refused with a text.
    for (const auto &[direction, branch] :
         {std::pair{QStringLiteral("gelir"), QStringLiteral("subeMerkez")},
          std::pair{QStringLiteral("in"), QString()},
          std::pair{QStringLiteral("in"), QStringLiteral("subeYok")}}) {
        // Each pair is wrong in one respect only. In the last one the direction is accepted
        // elsewhere and the branch id is not empty, so its refusal shows that the id itself is
        // checked.
        auto refused = awaitOutcome(PaymentApi().gelirGiderHazirla(direction, branch));
        QVERIFY(refused.value && !refused.value->success);
        QVERIFY(!refused.value->message.value_or(QString()).isEmpty());
    }

    // A staff user whose record holds no finance permission (the demo's branch-only user; the
    // receptionist holds the entry's permission) is refused.
    app->signIn(Staff(), {.userId = QStringLiteral("userSube01")});
    // The administrator was served for this direction and branch, so the refusal comes from the
    // signed-in user. The sign-in lasts to the end of the test; checks that need the administrator
    // belong above it.
    auto staff = awaitOutcome(
        PaymentApi().gelirGiderHazirla(QStringLiteral("in"), QStringLiteral("subeMerkez")));
    QVERIFY(staff.value && !staff.value->success);
    QVERIFY(!staff.value->message.value_or(QString()).isEmpty());
}

// Supplies main() with the Qt application object that the event loop needs. The .moc include has
// to follow because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFinansClients)
#include "tst_finans_clients.moc"
