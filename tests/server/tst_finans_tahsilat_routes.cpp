// Collections, payments out and instalments over the stand-in: a collection spread over
// instalments books the payment, its ledger posting, the links and the instalments' paid parts
// together, and its cancellation takes all of them back; edits keep the links whole; every
// refusal writes nothing; a keyed save repeated books once; the statement's running balance is
// the sum of the member's postings, 30 rows a page; every cash flow files an income one way.

#include "standin/idempotency.h"
#include "standin/ledger.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <functional>

using namespace testsupport;
using namespace standin;

namespace {

// Account under which the tests create, count and post records directly in the store.
const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kBranch = QStringLiteral("subeMerkez");
// Classes that counts() compares before and after a request. The key class is among them, so a
// refused or repeated save that stored one more key record would show up as well as one that
// stored a payment, link, posting or log.
const QStringList kWrittenClasses{QStringLiteral("FinansHareket"), QStringLiteral("LedgerPosting"),
                                  QStringLiteral("OdemeBaglanti"), QStringLiteral("Taksit"),
                                  QStringLiteral("FinansLog"),     idempotency::kKeyClass};

// The text carries no zone, so the moment is turned into local time first; a UTC moment printed as
// it is would read as another hour, and near midnight as another day. Milliseconds are kept, so a
// saved date can be read from a reply and sent back unchanged.
QString localIso(const QDateTime &moment)
{
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// Amounts arrive as JSON numbers in lira and are compared as whole kuruş. Rounding is needed
// because a product such as 0.29 * 100 falls just under 29 as a double and a plain cast would give
// 28. A missing or null value reads as 0.
qint64 kurusOf(const QJsonValue &value)
{
    return qRound64(value.toDouble() * 100);
}

// A collection of `amount` in cash into Kadıköy's register, today, in lira.
QJsonObject collection(const QString &member, const QString &amount, const QJsonArray &shares = {})
{
    // The spread flag follows the shares given here. A caller that puts shares into the finished
    // body afterwards has to set "tahsilatDagit" too, as the refusal cases do.
    return {{"direction", "in"},
            {"tahsilatDagit", !shares.isEmpty()},
            {"orderId", QJsonValue::Null},
            {"aciklama", "Test tahsilatı"},
            {"cariId", member},
            {"tarih", localIso(QDateTime::currentDateTime())},
            {"sourceType", "nakit"},
            {"branch", kBranch},
            {"meblag", amount},
            {"kasaId", "kasaMerkez1"},
            {"hesapId", QJsonValue::Null},
            {"currencyId", "dovizTRY"},
            {"kurDeger", "1.0"},
            {"kurAlisSatis", "alis"},
            {"taksitler", shares},
            {"tahakkukTurId", QJsonValue::Null}};
}

// One entry of "taksitler". The price is in the currency of the collection, not in lira: "20.00"
// in a collection of dollars at rate 40 pays 800 lira of the instalment.
QJsonObject share(const QString &taksitId, const QString &price)
{
    return {{"id", taksitId},
            {"orderId", QJsonValue::Null},
            {"price", price},
            {"vade_tarih", QJsonValue::Null}};
}

// One way to spoil a valid collection, with the answer it must get. The test builds a good body of
// 100.00 in cash, applies the change to it and sends it, so what the change touches is the sole
// reason for the refusal.
struct RefusalCase
{
    const char *name;
    // Receives the ids of two unpaid instalments of the paying member: the first has 300 open and
    // is overdue, the second has 200 open and is due later.
    std::function<void(QJsonObject &, const QStringList &instalments)> change;
    int status;
    // A part of the expected error text, looked for without regard to case, so a message may be
    // worded more fully without breaking the case.
    QString text;
    //! Sent by a cashier holding only "finans-st_add_payment".
    bool asCashier = false;
};

const QList<RefusalCase> &refusalCases()
{
    // Built on the first call and then kept, so the row numbers handed out by the data function
    // and the references taken by the test mean the same case throughout the run.
    static const QList<RefusalCase> cases{
        {"zero amount", [](QJsonObject &b, const QStringList &) { b["meblag"] = "0"; }, 400,
         QStringLiteral("sıfırdan büyük")},
        {"negative amount", [](QJsonObject &b, const QStringList &) { b["meblag"] = "-10.00"; },
         400, QStringLiteral("sıfırdan büyük")},
        {"three decimals", [](QJsonObject &b, const QStringList &) { b["meblag"] = "10.005"; }, 400,
         QStringLiteral("iki ondalık")},
        {"register of another branch",
         [](QJsonObject &b, const QStringList &) { b["kasaId"] = "kasaBostnc1"; }, 400,
         QStringLiteral("kasa")},
        {"cash without register",
         [](QJsonObject &b, const QStringList &) { b["kasaId"] = QJsonValue::Null; }, 400,
         QStringLiteral("Kasa")},
        {"account of another branch",
         [](QJsonObject &b, const QStringList &) {
             // The source becomes card so that the account matters for this payment; the expected
             // text names the bank account, which tells this refusal from the ones about the
             // register.
             b["sourceType"] = "kk";
             b["hesapId"] = "hesapKuzey01";
         },
         400, QStringLiteral("banka hesabı")},
        {"account unfit for card",
         [](QJsonObject &b, const QStringList &) {
             // The branch is changed together with the account, so that the answer is about the
             // kind of payment the account takes and not about whose branch it belongs to.
             b["branch"] = "subeAtashr";
             b["sourceType"] = "kk";
             b["hesapId"] = "hesapDemo02";
         },
         400, QStringLiteral("ödeme türünde")},
        {"unknown source", [](QJsonObject &b, const QStringList &) { b["sourceType"] = "cek"; },
         400, QStringLiteral("ödeme türü")},
        {"dollars without rate",
         [](QJsonObject &b, const QStringList &) {
             // A currency other than lira needs a rate to be posted in lira. This case leaves the
             // rate out; the next one sends zero, which would turn the payment into nothing.
             b["currencyId"] = "dovizUSD";
             b["kurDeger"] = QJsonValue::Null;
         },
         400, QStringLiteral("kur")},
        {"dollars at rate zero",
         [](QJsonObject &b, const QStringList &) {
             b["currencyId"] = "dovizUSD";
             b["kurDeger"] = "0.0";
         },
         400, QStringLiteral("kur")},
        {"inactive currency",
         [](QJsonObject &b, const QStringList &) { b["currencyId"] = "dovizGBP"; }, 400,
         QStringLiteral("Para birimi")},
        {"share above the open part",
         [](QJsonObject &b, const QStringList &t) {
             // One kuruş over the 300 open. The share is also above the 100.00 collected, and the
             // expected text is the one about the instalment's open part, so that limit has to
             // answer first.
             b["tahsilatDagit"] = true;
             b["taksitler"] = QJsonArray{share(t[0], "300.01")};
         },
         400, QStringLiteral("kalan tutarını aşamaz")},
        {"share above the open part in dollars",
         [](QJsonObject &b, const QStringList &t) {
             b["currencyId"] = "dovizUSD";
             b["kurDeger"] = "40";
             // With 20 $ collected, the share of 7.51 $ stays within the amount. Only the limit on
             // the open part, compared in lira after the rate is applied, can refuse it.
             b["meblag"] = "20";
             b["tahsilatDagit"] = true;
             // 7.51 $ at 40 is 300.40 over 300 open.
             b["taksitler"] = QJsonArray{share(t[0], "7.51")};
         },
         400, QStringLiteral("kalan tutarını aşamaz")},
        {"shares above the amount",
         [](QJsonObject &b, const QStringList &t) {
             // 300.00 + 200.01 is 500.01, one kuruş over the amount. The second share is also one
             // kuruş over the 200 open on its instalment, so the expected word is one that the
             // message about the open part contains too.
             b["meblag"] = "500.00";
             b["tahsilatDagit"] = true;
             b["taksitler"] = QJsonArray{share(t[0], "300.00"), share(t[1], "200.01")};
         },
         400, QStringLiteral("aşamaz")},
        // A list of another type was read as none: the collection was booked and no
        // instalment paid.
        {"shares as an object",
         [](QJsonObject &b, const QStringList &t) {
             b["tahsilatDagit"] = true;
             b["taksitler"] = share(t[0], "100.00");
         },
         400, texts::fieldNotList(QStringLiteral("taksitler"))},
        {"shares as a text",
         [](QJsonObject &b, const QStringList &) {
             b["tahsilatDagit"] = true;
             b["taksitler"] = "100.00";
         },
         400, texts::fieldNotList(QStringLiteral("taksitler"))},
        {"shares as a number",
         [](QJsonObject &b, const QStringList &) {
             b["tahsilatDagit"] = true;
             b["taksitler"] = 100;
         },
         400, texts::fieldNotList(QStringLiteral("taksitler"))},
        {"share of another member's instalment",
         [](QJsonObject &b, const QStringList &) {
             // The price is well within the amount of 100.00, so the instalment's owner is what
             // the refusal turns on; the paying member is a new one who cannot own this id.
             b["tahsilatDagit"] = true;
             b["taksitler"] = QJsonArray{share(QStringLiteral("taksitKdk01"), "10.00")};
         },
         400, QStringLiteral("Taksit")},
        {"unknown member", [](QJsonObject &b, const QStringList &) { b["cariId"] = "yokUye"; }, 400,
         QStringLiteral("Üye")},
        {"a day in the future",
         [](QJsonObject &b, const QStringList &) {
             // Two days ahead stays a later day even if midnight passes between building the body
             // and handling the request; one day ahead could by then have become today.
             b["tarih"] = localIso(QDateTime::currentDateTime().addDays(2));
         },
         400, QStringLiteral("bugünden sonra")},
        {"an earlier day without the date permission",
         [](QJsonObject &b, const QStringList &) {
             // Sent by the cashier, whose one authority covers taking payments but not choosing
             // the day. A missing right answers 403 with "auth_error", unlike the 400 and readable
             // message of a bad field.
             b["tarih"] = localIso(QDateTime::currentDateTime().addDays(-3));
         },
         403, QStringLiteral("auth_error"), true},
    };
    return cases;
}

} // namespace

class TestFinansTahsilatRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;
    // Staff who may take payments and nothing more; used where a right beyond that has to be
    // missing.
    std::unique_ptr<StandinClient> m_cashier;
    // Staff with an empty set of authorities, so a refusal is about rights and not about being
    // signed out.
    std::unique_ptr<StandinClient> m_nobody;
    // Number of members made so far, which keeps the ids from newMember() distinct across tests.
    int m_members = 0;

    //! "finans/<path>", with the query after a "?" of `path`.
    QUrl url(const QString &path) const
    {
        return m_standin->tenantUrl(QStringLiteral("finans/") + path);
    }
    RecordStore &store() { return m_standin->store(); }

    // The counter goes up on each call, so a member starts with no postings and a balance of zero.
    // The id doubles as the shown name.
    QString newMember()
    {
        const QString id = QStringLiteral("tahsilatUye%1").arg(++m_members);
        store().create(
            kDemo, QStringLiteral("_User"),
            {{"tip", "musteri"}, {"isStaff", false}, {"nameSurname", id}, {"branchId", kBranch}},
            id);
        return id;
    }

    // Stores an unpaid instalment without any ledger posting, so the member's balance does not
    // move; debt comes from newOrder() or post(). A negative `dueDays` makes it overdue.
    QString newInstalment(const QString &member, const char *amount, int dueDays,
                          const QString &orderId = {})
    {
        QJsonObject fields{{"branchId", kBranch},
                           {"userId", member},
                           {"tutar", QString::fromLatin1(amount).toDouble()},
                           {"odenen", 0},
                           {"vadeTarih", QDateTime::currentDateTimeUtc().addDays(dueDays).toString(
                                             Qt::ISODateWithMs)},
                           {"aciklama", "Test taksidi"},
                           {"cancel", false}};
        // The field is left out for an instalment without an order, rather than stored as an empty
        // id.
        if (!orderId.isEmpty())
            fields.insert("orderId", orderId);
        return store().create(kDemo, QStringLiteral("Taksit"), fields).objectId;
    }

    // An order of `kurus` debited to the member, as a sale books it.
    QString newOrder(const QString &member, qint64 kurus)
    {
        // The order is stored first because its id is needed as the source of the posting.
        // Dividing by 100.0 keeps the kuruş, which an integer division would cut off.
        const QString id = store()
                               .create(kDemo, QStringLiteral("Siparis"),
                                       {{"userId", member},
                                        {"branchId", kBranch},
                                        {"tutar", kurus / 100.0},
                                        {"cancel", false}})
                               .objectId;
        // The debit is what makes the member owe: after an order of 120000 kuruş clubSide() reads
        // -120000. It is dated yesterday, so it comes before collections made today.
        post(member, ledger::Direction::Debit, kurus, QDateTime::currentDateTimeUtc().addDays(-1),
             QStringLiteral("siparis"), ledger::sourceOf(QStringLiteral("Siparis"), id));
        return id;
    }

    void post(const QString &member, ledger::Direction direction, qint64 kurus,
              const QDateTime &date, const QString &kind, const QString &source)
    {
        // The posting is appended and committed in a transaction of its own, so it is already in
        // the ledger when the caller sends its next request.
        WriteTransaction transaction(store());
        ledger::Posting posting;
        posting.memberId = member;
        posting.branchId = kBranch;
        posting.kind = kind;
        posting.direction = direction;
        posting.amountKurus = kurus;
        posting.date = date;
        posting.source = source;
        ledger::append(store(), transaction, kDemo, posting);
        transaction.commit();
    }

    qint64 clubSide(const QString &member)
    {
        // Balance as the club shows it: debts are negative, money received is positive. It is
        // computed straight from the ledger, which gives the tests a figure to hold against the
        // balances that the routes report.
        return ledger::clubSideKurus(ledger::memberDebtKurus(store(), kDemo, member));
    }

    QJsonObject instalment(const QString &id)
    {
        // Read through the route and not from the store, so the paid and open parts compared by
        // the tests are the ones a user would see. A reply without an instalment gives an empty
        // object, whose amounts read as 0.
        const HttpResult info = m_admin.getNow(url(QStringLiteral("taksit/info/") + id));
        return info.json["result"]["taksit"].toObject();
    }

    QHash<QString, qint64> counts()
    {
        // Counting finds added or removed records but not changed fields. Tests of refusals
        // therefore also compare the balance and the paid part of the instalments.
        QHash<QString, qint64> result;
        for (const QString &className : kWrittenClasses)
            result.insert(className, store().count(kDemo, className));
        return result;
    }

    // Without a key two equal calls are two collections; with the same key the second one must
    // return the first booking.
    HttpResult collect(const QJsonObject &body, const QByteArray &key = {})
    {
        return m_admin.sendNow("POST", url(QStringLiteral("tahsilat-kaydet")), body, key);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startStandinWithAdmin(m_standin, m_admin));
        m_cashier = m_standin->newStaffClient(
            {{"authorities", QJsonObject{{"finans-st_add_payment", true}}}});
        m_nobody = m_standin->newStaffClient({{"authorities", QJsonObject{}}});
    }

    // 1000 over 300/500/400 pays 300, 500 and 200; the cancellation gives all of it back.
    void spreadCollectionAndItsCancellation()
    {
        const QString member = newMember();
        // The order of 1200 equals its instalments of 300, 500 and 400. Only the order is posted,
        // so the balance starts at -1200.00 and the instalments do not count the debt a second
        // time.
        const QString order = newOrder(member, 120000);
        const QStringList ids{newInstalment(member, "300", -10, order),
                              newInstalment(member, "500", 20, order),
                              newInstalment(member, "400", 50, order)};
        QCOMPARE(clubSide(member), -120000);

        const HttpResult prepared = m_admin.getNow(
            url(QStringLiteral("tahsilat-hazirla/%1?branch=%2").arg(member, kBranch)));
        QCOMPARE(prepared.status, 200);
        const QJsonObject prep = prepared.json["result"].toObject();
        // The lists are compared with their order: the preparation offers the overdue instalment
        // first, then the later ones.
        QCOMPARE(objectIds(prep["vadeler"].toArray()), ids);
        QCOMPARE(prep["dovizler"].toArray().first()["mainCurrency"].toBool(), true);
        QVERIFY(objectIds(prep["kasalar"].toArray()).contains(QStringLiteral("kasaMerkez1")));
        // The register of another branch is not offered, just as a save that names it is refused.
        QVERIFY(!objectIds(prep["kasalar"].toArray()).contains(QStringLiteral("kasaBostnc1")));

        // The shares add up to exactly the 1000.00 collected. The first two close their
        // instalments and the last leaves 200 of 400 open.
        const HttpResult saved = collect(collection(
            member, "1000.00",
            {share(ids[0], "300.00"), share(ids[1], "500.00"), share(ids[2], "200.00")}));
        QVERIFY2(saved.status == 200, saved.body.constData());
        const QString paymentId = saved.json["result"]["objectId"].toString();

        QCOMPARE(kurusOf(instalment(ids[0])["paymentTotal"]), 30000);
        QCOMPARE(kurusOf(instalment(ids[1])["kalanTutar"]), 0);
        QCOMPARE(kurusOf(instalment(ids[2])["kalanTutar"]), 20000);
        // -1200.00 + 1000.00 leaves -200.00, which is also the open part of the last instalment.
        // The balance route has to give the same figure as the ledger.
        QCOMPARE(clubSide(member), -20000);
        const HttpResult balance =
            m_admin.getNow(url(QStringLiteral("guncel-bakiye-sorgula/") + member));
        QCOMPARE(kurusOf(balance.json["result"]["bakiye"]), -20000);
        QCOMPARE(balance.json["result"]["currency"]["__className"].toString(),
                 QStringLiteral("ParaBirimi"));
        // Only the part-paid instalment is still offered.
        const HttpResult after = m_admin.getNow(
            url(QStringLiteral("tahsilat-hazirla/%1?branch=%2").arg(member, kBranch)));
        QCOMPARE(objectIds(after.json["result"]["vadeler"].toArray()), QStringList{ids[2]});

        const HttpResult info = m_admin.getNow(url(QStringLiteral("payment/info/") + paymentId));
        const QJsonObject payment = info.json["result"]["payment"].toObject();
        QCOMPARE(payment["direction"].toString(), QStringLiteral("in"));
        // The request said "nakit"; the payment is shown with "cash" as its source. The card and
        // transfer tests check the same translation to "bank" with an extra type.
        QCOMPARE(payment["source"].toString(), QStringLiteral("cash"));
        QCOMPARE(payment["kasa"]["objectId"].toString(), QStringLiteral("kasaMerkez1"));
        QCOMPARE(payment["cari"]["objectId"].toString(), member);
        // One link for each share. The links are what the cancellation needs in order to know how
        // much to take back from which instalment.
        QCOMPARE(payment["taksitbaglantilari"].toArray().size(), 3);
        QVERIFY(!info.json["result"]["logs"].toArray().isEmpty());
        const QJsonObject taksitInfo =
            m_admin.getNow(url(QStringLiteral("taksit/info/") + ids[2])).json["result"].toObject();
        QCOMPARE(taksitInfo["odemeler"].toArray().size(), 1);
        QCOMPARE(kurusOf(taksitInfo["odemeler"][0]["baglananTutar"]), 20000);
        // Neither the collection nor its shares named an order, so the order on the link has to
        // come from the instalment itself.
        QCOMPARE(taksitInfo["baglantilar"][0]["orderId"].toString(), order);
        QCOMPARE(taksitInfo["taksit"]["customer"]["objectId"].toString(), member);

        const HttpResult removed =
            m_admin.sendNow("DELETE", url(QStringLiteral("payment/remove/") + paymentId));
        QVERIFY2(removed.status == 200, removed.body.constData());
        // Each instalment is back to nothing paid, and the check below it shows the whole debt of
        // 1200.00 again; one without the other would leave the schedule and the ledger telling
        // different stories.
        for (const QString &id : ids)
            QCOMPARE(kurusOf(instalment(id)["paymentTotal"]), 0);
        QCOMPARE(clubSide(member), -120000);
        const HttpResult cancelledInfo =
            m_admin.getNow(url(QStringLiteral("payment/info/") + paymentId));
        const QJsonObject cancelled = cancelledInfo.json["result"]["payment"].toObject();
        QCOMPARE(cancelled["cancel"].toBool(), true);
        const QList<ledger::Posting> postings = ledger::listBySource(
            store(), kDemo, ledger::sourceOf(QStringLiteral("FinansHareket"), paymentId));
        // Cancelling flags the existing posting and adds no opposite one, so the payment still has
        // a single posting as its trace while the balance no longer counts it.
        QCOMPARE(postings.size(), 1);
        QVERIFY(postings.first().cancelled);
        // Twice cancelled is refused and changes nothing.
        QCOMPARE(
            m_admin.sendNow("DELETE", url(QStringLiteral("payment/remove/") + paymentId)).status,
            400);
        QCOMPARE(clubSide(member), -120000);
    }

    // A payment in dollars posts at its rate in lira; a share of 20 $ at 40 pays 800 ₺.
    void foreignCollectionPostsAtItsRate()
    {
        const QString member = newMember();
        const QString taksit = newInstalment(member, "800", 5);
        QJsonObject body = collection(member, "25.00", {share(taksit, "20.00")});
        body["currencyId"] = "dovizUSD";
        body["kurDeger"] = "40.0";
        const HttpResult saved = collect(body);
        QVERIFY2(saved.status == 200, saved.body.constData());
        // The whole 25 $ is posted, 25 * 40 = 1000 lira, not just the 800 spread over the
        // instalment. The member has no order here, so the result is a credit.
        QCOMPARE(clubSide(member), 100000);
        QCOMPARE(kurusOf(instalment(taksit)["kalanTutar"]), 0);
        const QJsonObject payment = saved.json["result"]["payment"].toObject();
        // "total" is in the currency of the payment, 25.00 $, while "meblag" in the reply is its
        // value in lira. In the request "meblag" held the dollars.
        QCOMPARE(kurusOf(payment["total"]), 2500);
        QCOMPARE(kurusOf(payment["meblag"]), 100000);
        QCOMPARE(payment["parabirimi"]["currencyIcon"].toString(), QStringLiteral("$"));
    }

    void cardPaymentOut()
    {
        const QString member = newMember();
        QJsonObject body = collection(member, "250.00");
        // A payment out is sent without the fields for spreading and for the kind of accrual, and
        // has to be saved without them.
        body.remove("tahsilatDagit");
        body.remove("taksitler");
        body.remove("tahakkukTurId");
        body["direction"] = "out";
        body["sourceType"] = "kk";
        body["kasaId"] = QJsonValue::Null;
        body["hesapId"] = "hesapDemo01";
        const HttpResult saved = m_admin.sendNow("POST", url(QStringLiteral("odeme-kaydet")), body);
        QVERIFY2(saved.status == 200, saved.body.constData());
        // Money handed to the member works against their balance: 250.00 paid out moves it from 0
        // to -250.00, the reverse of a collection.
        QCOMPARE(clubSide(member), -25000);
        const QJsonObject payment = saved.json["result"]["payment"].toObject();
        QCOMPARE(payment["direction"].toString(), QStringLiteral("out"));
        // A card payment is shown as a bank payment with "pos" as its extra type, and the posting
        // carries the account along, so the ledger can tell where the money moved without the
        // payment record.
        QCOMPARE(payment["source"].toString(), QStringLiteral("bank"));
        QCOMPARE(payment["extraType"].toString(), QStringLiteral("pos"));
        QCOMPARE(payment["bankahesap"]["objectId"].toString(), QStringLiteral("hesapDemo01"));
        const QList<ledger::Posting> postings = ledger::list(store(), kDemo, member);
        QCOMPARE(postings.size(), 1);
        QCOMPARE(postings.first().kind, QStringLiteral("odeme"));
        QCOMPARE(postings.first().payment["bankAccountId"].toString(),
                 QStringLiteral("hesapDemo01"));
        // The payment-out preparation offers no instalments.
        newInstalment(member, "100", 3);
        const HttpResult prepared =
            m_admin.getNow(url(QStringLiteral("odeme-hazirla/%1?branch=%2").arg(member, kBranch)));
        QCOMPARE(prepared.json["result"]["vadeler"].toArray().size(), 0);
    }

    void paymentEdit()
    {
        const QString member = newMember();
        const QString taksit = newInstalment(member, "300", 10);
        const HttpResult saved = collect(collection(member, "500.00", {share(taksit, "300.00")}));
        QCOMPARE(saved.status, 200);
        const QString id = saved.json["result"]["objectId"].toString();
        // The saved date is brought back into the form the route accepts, so the edits below can
        // leave the day untouched. That matters because changing the day needs a right of its own.
        const QString tarih = localIso(QDateTime::fromString(
            saved.json["result"]["payment"]["tarih"].toString(), Qt::ISODateWithMs));
        // Sends the full set of editable fields each time. Cash turns into a bank transfer here,
        // so the register is emptied and an account is named in the same request.
        const auto edit = [&](const QString &amount, const QString &date) {
            return QJsonObject{{"title", "Düzeltildi"},
                               {"tutar", amount},
                               {"tarih", date},
                               {"sourceType", "eft"},
                               {"evrakNo", "E-1"},
                               {"kasaId", QJsonValue::Null},
                               {"hesapId", "hesapDemo01"},
                               {"extraPaymentTypeId", QJsonValue::Null}};
        };
        // Below the 300 linked to the instalment: refused, nothing changed.
        const HttpResult below = m_admin.sendNow("PATCH", url(QStringLiteral("payment/edit/") + id),
                                                 edit(QStringLiteral("299.99"), tarih));
        QCOMPARE(below.status, 400);
        QVERIFY2(below.json["error"].toString().contains(QStringLiteral("altına")),
                 below.body.constData());
        QCOMPARE(clubSide(member), 50000);

        // 400.00 still covers the 300.00 linked to the instalment, so the amount may go down this
        // far without touching the link.
        const HttpResult edited =
            m_admin.sendNow("PATCH", url(QStringLiteral("payment/edit/") + id),
                            edit(QStringLiteral("400.00"), tarih));
        QVERIFY2(edited.status == 200, edited.body.constData());
        QCOMPARE(clubSide(member), 40000);
        const QJsonObject payment = edited.json["result"]["payment"].toObject();
        QCOMPARE(payment["source"].toString(), QStringLiteral("bank"));
        QCOMPARE(payment["extraType"].toString(), QStringLiteral("eft"));
        QCOMPARE(payment["evrakNo"].toString(), QStringLiteral("E-1"));
        QCOMPARE(payment["note"].toString(), QStringLiteral("Düzeltildi"));
        // The register has to be gone after the change to a transfer; a field left out and a field
        // set to null both count as gone.
        QVERIFY(!payment.contains("kasaId") || payment["kasaId"].isNull());
        // The old posting is cancelled, a new one carries the new amount and source.
        const QList<ledger::Posting> postings = ledger::listBySource(
            store(), kDemo, ledger::sourceOf(QStringLiteral("FinansHareket"), id));
        QCOMPARE(postings.size(), 2);
        int live = 0;
        // Exactly one of the two postings may be live. With both live the balance would hold 500 +
        // 400 instead of 400.
        for (const ledger::Posting &posting : postings) {
            if (posting.cancelled)
                continue;
            ++live;
            QCOMPARE(posting.amountKurus, 40000);
            QCOMPARE(posting.payment["source"].toString(), QStringLiteral("eft"));
        }
        QCOMPARE(live, 1);
        // The instalment keeps its paid 300: an edit of the payment replaces its posting but
        // leaves the links as they were.
        QCOMPARE(kurusOf(instalment(taksit)["paymentTotal"]), 30000);

        // Another day needs "tarihDuzenler"; an editor without it is refused.
        auto editor =
            m_standin->newStaffClient({{"authorities", QJsonObject{{"finans-editPayment", true}}}});
        const auto asEditor = [&](const QJsonObject &body) {
            return editor->sendNow("PATCH", url(QStringLiteral("payment/edit/") + id), body);
        };
        const QString yesterday = localIso(QDateTime::currentDateTime().addDays(-1));
        // The amount is the one already saved, so the changed day alone causes the refusal. The
        // next call changes the amount on the saved day and passes, and the admin may then move
        // the day.
        QCOMPARE(asEditor(edit(QStringLiteral("400.00"), yesterday)).status, 403);
        QCOMPARE(asEditor(edit(QStringLiteral("450.00"), tarih)).status, 200);
        QCOMPARE(m_admin
                     .sendNow("PATCH", url(QStringLiteral("payment/edit/") + id),
                              edit(QStringLiteral("450.00"), yesterday))
                     .status,
                 200);
        // The posting was replaced on each accepted edit, yet the balance holds just the last
        // amount, 450.00.
        QCOMPARE(clubSide(member), 45000);

        // A cancelled payment is not edited.
        QCOMPARE(m_admin.sendNow("DELETE", url(QStringLiteral("payment/remove/") + id)).status,
                 200);
        QCOMPARE(m_admin
                     .sendNow("PATCH", url(QStringLiteral("payment/edit/") + id),
                              edit(QStringLiteral("450.00"), yesterday))
                     .status,
                 400);
        // The member had no order, so with the payment cancelled nothing is left in the balance,
        // neither from the payment nor from its earlier amounts.
        QCOMPARE(clubSide(member), 0);
    }

    void instalmentEditAndDelete()
    {
        const QString member = newMember();
        const QString taksit = newInstalment(member, "500", 10);
        const HttpResult saved = collect(collection(member, "200.00", {share(taksit, "200.00")}));
        QCOMPARE(saved.status, 200);
        // The stored due date in the form the route takes, so an edit can change the amount
        // without moving the day.
        const QString due = localIso(
            QDateTime::fromString(instalment(taksit)["vadeTarih"].toString(), Qt::ISODateWithMs));
        // Takes JSON values rather than texts so that a number or a null can be sent. The spaces
        // around the description are there to check that it is stored trimmed.
        const auto edit = [&](const QJsonValue &amount, const QJsonValue &date) {
            return m_admin.sendNow(
                "PATCH", url(QStringLiteral("taksit/edit/") + taksit),
                {{"tutar", amount}, {"aciklama", " Yeni açıklama "}, {"tarih", date}});
        };
        QCOMPARE(edit(199.99, due).status, 400);           // below the paid 200
        QCOMPARE(edit(0, due).status, 400);                // not above zero
        QCOMPARE(edit(600, QJsonValue::Null).status, 400); // no due day
        const HttpResult raised = edit(600, due);
        QVERIFY2(raised.status == 200, raised.body.constData());
        QJsonObject shown = instalment(taksit);
        // 600 less the 200 already paid leaves 400 open: raising the amount keeps what was paid.
        QCOMPARE(kurusOf(shown["kalanTutar"]), 40000);
        QCOMPARE(shown["description"].toString(), QStringLiteral("Yeni açıklama"));
        // Sending the same due date again is not a postponement. The counter goes up only with the
        // next edit, which moves the date.
        QCOMPARE(shown["ertelemeSayisi"].toInt(), 0);
        QCOMPARE(edit(600, localIso(QDateTime::currentDateTime().addDays(40))).status, 200);
        QCOMPARE(instalment(taksit)["ertelemeSayisi"].toInt(), 1);

        // Paid in part: not deleted until its payment is cancelled.
        QCOMPARE(m_admin.sendNow("DELETE", url(QStringLiteral("taksit/delete/") + taksit)).status,
                 400);
        // Cancelling the payment takes the 200 back off the instalment, and with nothing paid on
        // it the same delete request is accepted.
        QCOMPARE(m_admin
                     .sendNow("DELETE", url(QStringLiteral("payment/remove/") +
                                            saved.json["result"]["objectId"].toString()))
                     .status,
                 200);
        QCOMPARE(m_admin.sendNow("DELETE", url(QStringLiteral("taksit/delete/") + taksit)).status,
                 200);
        shown = instalment(taksit);
        // Deleting marks the instalment as cancelled and keeps it readable, so its page still
        // opens, but it can no longer be edited.
        QCOMPARE(shown["cancel"].toBool(), true);
        QCOMPARE(edit(600, due).status, 400);
        // A cancelled instalment takes no share.
        QCOMPARE(collect(collection(member, "10.00", {share(taksit, "10.00")})).status, 400);
    }

    void orderInstalment()
    {
        const QString member = newMember();
        const QString order = newOrder(member, 100000);
        newInstalment(member, "400", 30, order);
        const QString tomorrow = localIso(QDateTime::currentDateTime().addDays(1));
        // Both values are texts chosen by the caller; branch and description stay the same, so
        // each refusal below comes from the amount or the due day.
        const auto add = [&](const QString &amount, const QString &due) {
            return m_admin.sendNow(
                "POST", url(QStringLiteral("taksit/siparise-taksit-olustur/") + order),
                {{"branch", kBranch}, {"meblag", amount}, {"vadeTarih", due}, {"aciklama", ""}});
        };
        // 1000 ordered, 400 scheduled: 600 open for instalments.
        QCOMPARE(add(QStringLiteral("600.01"), tomorrow).status, 400);
        QCOMPARE(add(QStringLiteral("0"), tomorrow).status, 400);
        // 100.00 would fit into the 600 still open, so it is the due day in the past that is
        // refused.
        QCOMPARE(add(QStringLiteral("100.00"), localIso(QDateTime::currentDateTime().addDays(-2)))
                     .status,
                 400);
        // Exactly the open part is accepted, after 600.01 was refused. The order is then fully
        // scheduled and even one kuruş more has to fail.
        const HttpResult created = add(QStringLiteral("600.00"), tomorrow);
        QVERIFY2(created.status == 200, created.body.constData());
        const QJsonObject taksit = created.json["result"]["taksit"].toObject();
        QCOMPARE(taksit["orderId"].toString(), order);
        QCOMPARE(kurusOf(taksit["kalanTutar"]), 60000);
        QCOMPARE(add(QStringLiteral("0.01"), tomorrow).status, 400);
        // A collection on the order lowers what is open: 100 paid leaves room for nothing more
        // (600 + 400 scheduled over 900 open), so the order must not take another instalment.
        QJsonObject onOrder = collection(member, "100.00");
        // The collection names the order directly and has no shares, so it pays on the order
        // without lowering any instalment.
        onOrder["orderId"] = order;
        QCOMPARE(collect(onOrder).status, 200);
        QCOMPARE(add(QStringLiteral("0.01"), tomorrow).status, 400);
    }

    void refusalWritesNothing_data()
    {
        // The table carries just the index; the case itself, with its function, is looked up in
        // the list by the test. Rows are named after the cases, so a failure tells which one
        // broke.
        QTest::addColumn<int>("row");
        for (int row = 0; row < refusalCases().size(); ++row)
            QTest::newRow(refusalCases().at(row).name) << row;
    }

    void refusalWritesNothing()
    {
        QFETCH(int, row);
        const RefusalCase &refusal = refusalCases().at(row);
        const QString member = newMember();
        const QStringList instalments{newInstalment(member, "300", -5),
                                      newInstalment(member, "200", 25)};
        QJsonObject body = collection(member, "100.00");
        refusal.change(body, instalments);
        // Counted after the member and instalments are stored. Taken earlier, the two new
        // instalments would look like something the refused request had written.
        const auto before = counts();
        // The admin's rows all send the same key, each with a different body. A refusal that kept
        // its key would change the count of key records and could answer for a later row.
        const HttpResult reply =
            refusal.asCashier ? m_cashier->postNow(url(QStringLiteral("tahsilat-kaydet")), body)
                              : m_admin.sendNow("POST", url(QStringLiteral("tahsilat-kaydet")),
                                                body, "refusal-key");
        QCOMPARE(reply.status, refusal.status);
        // The default of true makes a reply without "success" fail here, instead of passing as a
        // refusal.
        QCOMPARE(reply.json["success"].toBool(true), false);
        const QString text = reply.json["error"].toString();
        QVERIFY2(text.contains(refusal.text, Qt::CaseInsensitive), qPrintable(text));
        QCOMPARE(counts(), before);
        QCOMPARE(clubSide(member), 0);
        // Counts cannot show a changed field, so the paid parts are read as well: a refusal part
        // way through a spread must not leave one instalment paid.
        for (const QString &id : instalments)
            QCOMPARE(kurusOf(instalment(id)["paymentTotal"]), 0);
    }

    void repeatedKeyedSaveBooksOnce()
    {
        const QString member = newMember();
        const QJsonObject body = collection(member, "75.50");
        const HttpResult first = collect(body, "tahsilat-key-1");
        QCOMPARE(first.status, 200);
        // Taken after the first save, so it already includes the payment, its posting and the key.
        // The repeated request must add nothing to it and return the same payment id.
        const auto afterFirst = counts();
        const HttpResult again = collect(body, "tahsilat-key-1");
        QCOMPARE(again.status, 200);
        QCOMPARE(again.json["result"]["objectId"], first.json["result"]["objectId"]);
        QCOMPARE(counts(), afterFirst);
        QCOMPARE(clubSide(member), 7550);
        // The same body under another key is a new collection: 75.50 twice makes 151.00. It is the
        // key and not the content that marks a repeat.
        QCOMPARE(collect(body, "tahsilat-key-2").status, 200);
        QCOMPARE(clubSide(member), 15100);

        // A cancellation repeated with its key answers as the first time and reverses once.
        const QString id = first.json["result"]["objectId"].toString();
        QCOMPARE(
            m_admin.sendNow("DELETE", url(QStringLiteral("payment/remove/") + id), {}, "iptal-1")
                .status,
            200);
        // Without a key a second cancellation is refused with 400. Under the same key it counts as
        // the first request sent again and so answers 200.
        QCOMPARE(
            m_admin.sendNow("DELETE", url(QStringLiteral("payment/remove/") + id), {}, "iptal-1")
                .status,
            200);
        // 151.00 less one cancelled 75.50. A second reversal would have brought the balance down
        // to 0.
        QCOMPARE(clubSide(member), 7550);
    }

    // The running balance of every row is the test's own sum of the postings up to it; 30
    // rows a page, the newest first; cancelled rows only when asked for, moving nothing.
    void statementRunningBalanceAndPaging()
    {
        const QString member = newMember();
        {
            WriteTransaction transaction(store());
            // An opening debt of 50.00 dated before the other postings. It is shown as the opening
            // balance and not as a row, but the running balance starts from it.
            ledger::Posting opening =
                ledger::openingPosting(member, kBranch, 5000, QStringLiteral("_User/") + member);
            opening.date = QDateTime::currentDateTimeUtc().addDays(-100);
            ledger::append(store(), transaction, kDemo, opening);
            transaction.commit();
        }
        // 34 postings of the member, oldest first, one a day.
        QList<qint64> signedKurus; // club side
        const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-60);
        for (int i = 0; i < 34; ++i) {
            // Two debits, then a credit, and so on, each amount 1.37 larger than the one before:
            // 10.00 and 11.37 owed, 12.74 paid. As no two amounts are equal, a skipped or swapped
            // row changes the balances.
            const bool debit = i % 3 != 2;
            const qint64 kurus = 1000 + 137 * i;
            post(member, debit ? ledger::Direction::Debit : ledger::Direction::Credit, kurus,
                 start.addDays(i), debit ? QStringLiteral("siparis") : QStringLiteral("tahsilat"),
                 QStringLiteral("Test/%1").arg(i));
            // Kept with the sign the club shows, debits negative, for the test's own running sum.
            signedKurus.append(debit ? -kurus : kurus);
        }
        // And a collection through the route, today: the 35th row.
        const HttpResult saved = collect(collection(member, "12.34"));
        QCOMPARE(saved.status, 200);
        signedKurus.append(1234);

        // Fetches one page of 30 rows; the flag decides whether cancelled rows are listed too.
        const auto page = [&](int number, bool cancelled) {
            return m_admin
                .getNow(url(QStringLiteral("hesap-extresi/%1?pageSize=30&page=%2&iptalGoster=%3"
                                           "&calculateBalance=0")
                                .arg(member)
                                .arg(number)
                                .arg(cancelled ? "true" : "false")))
                .json["result"]
                .toObject();
        };
        const QJsonObject first = page(1, false);
        QCOMPARE(first["totalPages"].toInt(), 2);
        QCOMPARE(kurusOf(first["acilis_bakiyesi"]), -5000);
        // Joined from both pages, so the balances are also checked across the page break, where
        // the second page has to carry on from the rows it does not show.
        QJsonArray collected = first["items"].toArray();
        for (const QJsonValue &row : page(2, false)["items"].toArray())
            collected.append(row);
        const QJsonArray rows = collected;
        QCOMPARE(first["items"].toArray().size(), 30);
        // 34 postings and the collection; the opening is not counted. 35 rows at 30 a page make
        // two pages, the second with 5.
        QCOMPARE(first["totalCount"].toInt(), 35);
        QCOMPARE(page(2, false)["items"].toArray().size(), 5);
        QCOMPARE(rows.size(), 35);
        QList<qint64> expected;
        // The sum runs from the oldest posting and each result is put in front, to match rows
        // shown newest first. From -50.00 it goes to -60.00, -71.37 and then, with the credit,
        // -58.63.
        qint64 sum = -5000;
        for (const qint64 kurus : signedKurus)
            expected.prepend(sum += kurus);
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(kurusOf(rows[i]["bakiye"]), expected.at(i));
        QCOMPARE(kurusOf(first["guncelBakiye"]), sum);
        // Ties the test's own arithmetic to the ledger, so the expected balances do not rest on
        // the statement route alone.
        QCOMPARE(sum, clubSide(member));
        QCOMPARE(rows[0]["islem_turu"].toString(), QStringLiteral("tahsilat"));
        QCOMPARE(rows[0]["tablo_adi"].toString(), QStringLiteral("payment"));
        QCOMPARE(rows[0]["islem_id"].toString(), saved.json["result"]["objectId"].toString());
        QCOMPARE(rows[0]["__className"].isString(), true);
        // A page past the last is an empty list and not an error.
        QCOMPARE(page(3, false)["items"].toArray().size(), 0);

        // The newest collection cancelled: gone from the rows, shown struck when asked.
        QCOMPARE(m_admin
                     .sendNow("DELETE", url(QStringLiteral("payment/remove/") +
                                            saved.json["result"]["objectId"].toString()))
                     .status,
                 200);
        const QJsonObject without = page(1, false);
        // With the newest row gone the next one leads, and its balance is the same as before
        // because it never included the later collection.
        QCOMPARE(without["items"].toArray().first()["bakiye"], rows[1]["bakiye"]);
        // The current balance drops by the cancelled 12.34.
        QCOMPARE(kurusOf(without["guncelBakiye"]), sum - 1234);
        const QJsonObject with = page(1, true);
        QCOMPARE(with["items"].toArray().first()["iptal"].toBool(), true);
        // The cancelled row is listed on top but moves nothing, so it shows the same balance as
        // the row below it.
        QCOMPARE(with["items"].toArray().first()["bakiye"], rows[1]["bakiye"]);
        QCOMPARE(with["totalPages"].toInt(), 2);
    }

    void permissions()
    {
        const QString member = newMember();
        const QString taksit = newInstalment(member, "100", 5);
        const QString order = newOrder(member, 10000);
        struct Call
        {
            QByteArray verb;
            QString path;
        };
        // The requests that need a right, with their verbs. No payment "x1" is created here, and
        // 403 is expected for it all the same, so the missing right has to be answered before
        // anything about the payment.
        const QList<Call> calls{
            {"GET", QStringLiteral("tahsilat-hazirla/%1?branch=%2").arg(member, kBranch)},
            {"GET", QStringLiteral("odeme-hazirla/%1?branch=%2").arg(member, kBranch)},
            {"POST", QStringLiteral("tahsilat-kaydet")},
            {"POST", QStringLiteral("odeme-kaydet")},
            {"PATCH", QStringLiteral("payment/edit/x1")},
            {"DELETE", QStringLiteral("payment/remove/x1")},
            {"PATCH", QStringLiteral("taksit/edit/") + taksit},
            {"DELETE", QStringLiteral("taksit/delete/") + taksit},
            {"POST", QStringLiteral("taksit/siparise-taksit-olustur/") + order},
        };
        // Taken after the setup has stored its instalment, so that only the refused calls can make
        // a difference.
        const auto before = counts();
        for (const Call &call : calls) {
            // The same collection body goes with every call, whether or not it fits the route,
            // because the right is expected to be refused whatever the body says.
            const HttpResult reply =
                m_nobody->sendNow(call.verb, url(call.path), collection(member, "5"));
            QVERIFY2(reply.status == 403, qPrintable(call.path));
            QCOMPARE(reply.json["error"].toString(), QStringLiteral("auth_error"));
        }
        QCOMPARE(counts(), before);

        // A cashier collects today but may not read the statement; the profile's finance
        // summary right sees it without its rows.
        QCOMPARE(
            m_cashier->postNow(url(QStringLiteral("tahsilat-kaydet")), collection(member, "5.00"))
                .status,
            200);
        QCOMPARE(
            m_cashier->getNow(url(QStringLiteral("hesap-extresi/%1?page=1").arg(member))).status,
            403);
        // This right opens the statement for its totals only: the reply is 200 with an empty list
        // of rows.
        const std::unique_ptr<StandinClient> summary = m_standin->newStaffClient(
            {{"authorities", QJsonObject{{"finans-profilFinansOzet", true}}}});
        const HttpResult statement =
            summary->getNow(url(QStringLiteral("hesap-extresi/%1?page=1").arg(member)));
        QCOMPARE(statement.status, 200);
        QCOMPARE(statement.json["result"]["items"].toArray().size(), 0);
        // The order of 100.00 less the 5.00 taken by the cashier leaves -95.00, even though no row
        // is shown to explain it.
        QCOMPARE(kurusOf(statement.json["result"]["guncelBakiye"]), -10000 + 500);
        const HttpResult full = m_admin.getNow(url(QStringLiteral("hesap-extresi/") + member));
        // The order's debit and the cashier's collection, the two rows that the summary reader did
        // not get.
        QCOMPARE(full.json["result"]["items"].toArray().size(), 2);
    }

    // The statement's schedule comes by due moment; instalments due at the same moment keep the
    // order they were stored in, and what they still owe is summed once each.
    void scheduleByDueMoment()
    {
        const QString member = newMember();
        // Inside this test the name stands for this lambda and not for the method that reads an
        // instalment. It stores one with an exact due moment and a paid part, which
        // newInstalment() does not offer.
        const auto instalment = [&](const char *due, const char *description, double paid) {
            return store()
                .create(kDemo, QStringLiteral("Taksit"),
                        {{"branchId", kBranch},
                         {"userId", member},
                         {"tutar", 100.0},
                         {"odenen", paid},
                         {"vadeTarih", due},
                         {"aciklama", description},
                         {"cancel", false}})
                .objectId;
        };
        // Stored out of due order on purpose, so the order of storing cannot pass for the order by
        // due moment. The two that share a moment differ in description and show which of them was
        // stored first.
        instalment("2031-03-01T09:00:00.000Z", "last", 0);
        instalment("2030-05-01T09:00:00.000Z", "same moment, stored first", 40);
        instalment("2019-01-01T09:00:00.000Z", "overdue", 0);
        instalment("2030-05-01T09:00:00.000Z", "same moment, stored second", 0);
        const QJsonObject statement = m_admin.getNow(url(QStringLiteral("hesap-extresi/") + member))
                                          .json["result"]
                                          .toObject();
        QStringList order;
        for (const QJsonValue &entry : statement["vadeListesi"].toArray())
            order.append(entry["aciklama"].toString());
        QCOMPARE(order, (QStringList{"overdue", "same moment, stored first",
                                     "same moment, stored second", "last"}));
        // The four still owe 100 + 60 + 100 + 100 = 360, the overdue one included. The overdue sum
        // beside it holds just that one, 100.
        QCOMPARE(kurusOf(statement["gelecekVadeToplami"]), 36000);
        QCOMPARE(kurusOf(statement["gecikenvade"]), 10000);
    }

    // Each kind of movement carries what its income was for, the same in the finance module's
    // cash flow and in the shop's, which lists only the shop's own money: an order's kind, an
    // instalment paid on its own (even one of an order, even through a link), a till sale, a
    // shop movement, a wallet load, a locker rental, a card fee, a QR definition, nothing.
    void everyCashFlowFilesAnIncomeOneWay()
    {
        // Movements are written straight into the store with the fields under test, so
        // combinations that a save route might not produce can be checked in both cash flows.
        const QString member = newMember();
        const QString package = store()
                                    .create(kDemo, QStringLiteral("Siparis"),
                                            {{"userId", member},
                                             {"branchId", kBranch},
                                             {"type", "paket"},
                                             {"userPackId", "paketUye1"},
                                             {"tutar", 100},
                                             {"cancel", false}})
                                    .objectId;
        const QString ofOrder = newInstalment(member, "50", 10, package);
        const QString linked = newInstalment(member, "50", 20, package);
        // Starts from a plain cash collection of 10 and lays the extra fields over it; a key
        // present in both, such as "type" for the wallet load, takes the extra value.
        const auto movement = [&](const QJsonObject &extra) {
            QJsonObject fields{
                {"direction", "in"},
                {"type", "tahsilat"},
                {"branchId", kBranch},
                {"userId", member},
                {"sourceType", "nakit"},
                {"kasaId", "kasaMerkez1"},
                {"meblag", 10},
                {"tarih", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
                {"cancel", false}};
            for (auto it = extra.begin(); it != extra.end(); ++it)
                fields.insert(it.key(), it.value());
            return store().create(kDemo, QStringLiteral("FinansHareket"), fields).objectId;
        };
        // The movement itself names neither order nor instalment. The link stored next is the one
        // way from it to its instalment.
        const QString throughLink = movement({});
        store().create(kDemo, QStringLiteral("OdemeBaglanti"),
                       {{"paymentId", throughLink},
                        {"taksitId", linked},
                        {"orderId", package},
                        {"userId", member},
                        {"amountKurus", 1000},
                        {"cancel", false}});
        // When a movement names both an order and an instalment, the order decides and the plan
        // stays null. When it names just the instalment, the plan is set and the instalment's own
        // order is not shown as its kind.
        const struct
        {
            const char *what;
            QString id;
            QJsonObject expected; // the kind fields that are set; every other one is null
            // Whether the shop's cash flow lists the movement as well; the till sale and the
            // wallet load are the ones that count as its own money.
            bool shop;
        } cases[] = {
            {"package order",
             movement({{"orderId", package}, {"taksitId", ofOrder}}),
             {{"orderId", package}, {"ordergympack", "paketUye1"}, {"ordertype", "paket"}},
             false},
            {"instalment of an order",
             movement({{"taksitId", ofOrder}}),
             {{"odemePlani", ofOrder}},
             false},
            {"instalment through a link", throughLink, {{"odemePlani", linked}}, false},
            {"till sale",
             movement({{"source", "market"}, {"saleId", "satisX"}}),
             {{"orderId", "satisX"}, {"ordertype", "market"}},
             true},
            {"wallet load",
             movement({{"type", "cuzdan_yukleme"}}),
             {{"ordertype", "credit"}},
             true},
            {"locker rental",
             movement({{"kiralamaId", "kiraX"}}),
             {{"ordercabinetid", "kiraX"}, {"ordertype", "dolap"}},
             false},
            {"card fee",
             movement({{"rfidKartUcretId", "ucretX"}}),
             {{"direkuruntip", "kart"}},
             false},
            {"QR definition", movement({{"qrTanimId", "qrX"}}), {{"direkuruntip", "qr"}}, false},
            {"anything else", movement({}), {}, false},
        };

        // From local midnight today to the next one, which takes in the movements stamped a moment
        // ago. Both reports get the same window and branch, so a difference between them comes
        // from the reports.
        const QDateTime today(QDate::currentDate(), QTime(0, 0));
        const QString window = QStringLiteral("startDate=%1&expiryDate=%2&limit=0&branch=%3")
                                   .arg(localIso(today), localIso(today.addDays(1)), kBranch);
        // Rows are keyed by id because the same day and branch also hold payments from other
        // tests; the checks look up their own movements and ignore the rest.
        const auto rowsOf = [this](const QUrl &address) {
            const HttpResult reply = m_admin.getNow(address);
            QHash<QString, QJsonObject> rows;
            for (const QJsonValue item : reply.json["result"]["items"].toArray())
                rows.insert(item["objectId"].toString(), item.toObject());
            return rows;
        };
        const QHash<QString, QJsonObject> finance =
            rowsOf(url(QStringLiteral("gelir-gider-rapor?") + window));
        const QHash<QString, QJsonObject> shop =
            rowsOf(m_standin->tenantUrl(QStringLiteral("market/nakit-akisi?") + window));
        for (const auto &c : cases) {
            QVERIFY2(finance.contains(c.id), c.what);
            // Checked in both directions: the shop has to list its own money and leave out
            // everything else.
            QCOMPARE(shop.contains(c.id), c.shop);
            const QJsonObject row = finance.value(c.id);
            // The fields that can name a kind. "ordergunlukgiris" is set by none of the cases, so
            // it has to be null throughout.
            for (const char *key : {"odemePlani", "ordergympack", "ordercabinetid",
                                    "ordergunlukgiris", "ordertype", "direkuruntip"}) {
                // A field the case does not mention must be present and null. A key missing from
                // the row reads as undefined, which does not equal null, so leaving it out fails
                // too.
                const QJsonValue expected = c.expected.contains(QLatin1String(key))
                                                ? c.expected.value(QLatin1String(key))
                                                : QJsonValue(QJsonValue::Null);
                QVERIFY2(row.value(QLatin1String(key)) == expected,
                         qPrintable(QStringLiteral("%1: %2").arg(c.what, key)));
            }
            // An order id wherever the kind comes from an order or from the movement itself.
            const bool ordered = !c.expected.isEmpty() && !c.expected.contains("odemePlani");
            QVERIFY2(row.value("orderId").isString() == ordered, c.what);
            // The exact id is compared where the case states it: the order's own id for a package
            // and the sale's id for a till sale.
            if (c.expected.contains("orderId"))
                QCOMPARE(row.value("orderId"), c.expected.value("orderId"));
            // For the shop's own money both reports have to agree on the order id and the kind, so
            // that an income is not filed one way here and another there.
            if (c.shop) {
                for (const char *key : {"orderId", "ordertype"})
                    QVERIFY2(shop.value(c.id).value(QLatin1String(key)) ==
                                 row.value(QLatin1String(key)),
                             c.what);
            }
        }
    }
};

// Runs the tests with a core application and no windowing system. The include after it is needed
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestFinansTahsilatRoutes)
#include "tst_finans_tahsilat_routes.moc"
