// Vending machines over the stand-in ("otomat-panel"): the seeded home page and machines, a
// remote vend that books its sale, the member's debit (account or wallet), the stock movement,
// the shelf's count and a log line together and once per idempotency key, the vends a machine
// refuses with nothing booked, the cashless session with the member's choice at the machine,
// the definitions behind the club's security code (never answered or logged) and their body
// refusals, the shelf settings and stock, the warehouse binding and the v1-to-v3 conversion.

#include "standin/idempotency.h"
#include "standin/ledger.h"
#include "standin/routes/otomat_shared.h"
#include "standin/stock_counts.h"
#include "standin/wallet_ledger.h"
#include "support/log_capture.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace testsupport;
using namespace standin;

namespace {

// The store helpers read under this account number, and control() puts it into its body. Both have
// to name the tenant that the signed-in client talks to, or the counts before and after a request
// would describe another club.
const QString kDemo = StandinFixture::kDemoAccountNo;
// Sent as "updateKod" by machineBody() unless a test overrides it. secretsStayOutOfTheLog()
// searches the captured log for this exact text, so the constant has to be the code the seeded
// club accepts and a text no ordinary log line contains.
const QString kCode = QStringLiteral("2580");
//! A member with 250,50 in hand on the account.
const QString kInCredit = QStringLiteral("musteri006");
//! A member who owes the club.
const QString kInDebt = QStringLiteral("musteri007");
//! A member with credit in the wallet.
const QString kWalletMember = QStringLiteral("musteri001");
// The classes whose record counts counts() compares. A refused request passes as "nothing booked"
// when none of these gained or lost a record, so a class that a vend or a definition starts
// writing to belongs here too.
const QStringList kBookedClasses{
    otomat::kSaleClass,    otomat::kLogClass,     otomat::kShelfClass,
    otomat::kSessionClass, otomat::kV3Class,      otomat::kV1Class,
    ledger::kPostingClass, wallet::kPostingClass, stockcounts::kMovementClass,
    idempotency::kKeyClass};

// Builds a "komut-gonder" body. `motor` may be a shelf code such as "K1" or a motor number such as
// "1"; `extra` is the sugar level as text, where an empty text means none was chosen. `v1` selects
// the generation in which the machine is looked up.
QJsonObject vend(const QString &device, const QString &motor, const QString &extra,
                 const QString &member, bool v1 = false)
{
    return {{"deviceId", device}, {"motorId", motor}, {"extra", extra},
            {"userId", member},   {"isTest", "0"},    {"isV1", v1}};
}

// A body that "otomat-ekle" accepts as it stands, so a test that changes one field knows which
// field caused the refusal.
QJsonObject machineBody(const QJsonObject &changes = {})
{
    QJsonObject body{{"name", "Havuz Otomatı"}, {"token", "oturum-havuz-1"}, {"modelCode", "kahve"},
                     {"protokol", "serial"},    {"branch", "subeMerkez"},    {"carpan", "1"},
                     {"bakiyeTuru", "bakiye"},  {"updateKod", kCode}};
    // insert() replaces the value of a key already there and adds a new one, such as "id" for an
    // edit. A field cannot be removed this way; the tests express a missing value as an empty
    // text.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        body.insert(it.key(), it.value());
    return body;
}

} // namespace

// Requests go out through send(), function() and control(), and the results are read back twice:
// from the answer, and straight from the store through shelf(), debt(), depotCount() and counts().
// The second reading shows what was really written, whatever the answer says.
class TestOtomatRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Signed in by init() and used by send() and function(). control() uses a client of its own.
    StandinClient m_admin;

    RecordStore &store() { return m_standin->store(); }
    // `path` is appended as it is, so a query string can be part of it. `key` is the idempotency
    // key: vendBooksOnce() shows that a second request under the same key and body gets the first
    // answer.
    HttpResult send(const QByteArray &verb, const QString &path, const QJsonObject &body = {},
                    const QByteArray &key = {})
    {
        return m_admin.sendNow(verb, QStringLiteral("otomat-panel/") + path, body, key);
    }
    // The definitions and reports live under another prefix than the panel's routes and are all
    // asked with POST, even those that just read.
    HttpResult function(const QString &name, const QJsonObject &body)
    {
        return m_admin.sendNow("POST", QStringLiteral("rest-functions/v2/") + name, body);
    }
    // Plays the part of the machine: offline, jammed, or a member pressing a button. The call goes
    // to the control address with a new client, outside the admin's session, so the account has to
    // travel in the body. `body` is taken by value because the account number is added to it.
    HttpResult control(const QString &action, QJsonObject body)
    {
        body.insert("accountNo", kDemo);
        StandinClient client;
        return client.postNow(m_standin->controlUrl(action), body);
    }
    // A snapshot to compare with ==, which holds when every class has the same count. It sees
    // records added or removed, not fields changed in place; those are checked through shelf(),
    // debt() and depotCount().
    QHash<QString, qint64> counts()
    {
        QHash<QString, qint64> result;
        for (const QString &className : kBookedClasses)
            result.insert(className, store().count(kDemo, className));
        return result;
    }
    // The stored fields of a shelf, or an empty object when there is no such record.
    // shelfDefinitions() relies on this: isEmpty() after a deletion means the shelf is gone.
    QJsonObject shelf(const QString &id)
    {
        const auto record = store().get(kDemo, otomat::kShelfClass, id);
        return record ? record->fields : QJsonObject();
    }
    // In kuruş and from the member's side: a debt is positive, money in hand negative. A purchase
    // therefore always raises the figure, also for a member in credit: from -25050 a vend of 1250
    // leads to -23800.
    qint64 debt(const QString &member) { return ledger::memberDebtKurus(store(), kDemo, member); }
    // Counted in thousandths of a piece, so one vended piece takes 1000 off and 29000 stands for
    // 29 pieces.
    qint64 depotCount(const QString &product, const QString &depo)
    {
        return stockcounts::of(store(), kDemo, product, depo);
    }

private slots:
    // Qt Test calls init() before every test function and before every data row, so each starts
    // from a fresh seed. That is why tests may expect absolute figures such as 14 pieces on a
    // shelf, and may delete or convert seeded machines without disturbing the next test.
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    // Both generations with their labels, six months of sales, the shelves in the shapes the
    // pages read; no security code anywhere.
    void seededHomeAndShelves()
    {
        const HttpResult home = send("GET", "otomat-home-page");
        QCOMPARE(home.status, 200);
        const QJsonObject result = home.json["result"].toObject();
        // The home page splits the machines by generation, three and one. The "otomatlar" list
        // further down answers 3 as well, so it leaves the older machine out.
        QCOMPARE(result["v3Otomatlar"].toArray().size(), 3);
        QCOMPARE(result["v1Otomatlar"].toArray().size(), 1);
        QCOMPARE(result["v1Otomatlar"][0]["nameSurname"].toString(),
                 QStringLiteral("Eski Soyunma Odası Otomatı"));
        QVERIFY(!result["v3Otomatlar"][0]["__className"].toString().isEmpty());
        const QJsonArray months = result["aylikSatisOzeti"].toArray();
        QCOMPARE(months.size(), 6);
        QVERIFY(months[5]["ay"].toString().contains(u'-'));
        // The sum over the months has to be above zero, not each month, so a month without sales
        // is acceptable as long as it still has its row.
        double total = 0;
        for (const QJsonValue month : months)
            total += month["toplam_tutar"].toDouble();
        QVERIFY(total > 0);
        // The raw body is searched instead of the parsed object, which finds the field at any
        // depth and in any machine.
        QVERIFY(!home.body.contains("updateKod"));

        const HttpResult list = send("GET", "otomatlar");
        QCOMPARE(list.json["results"].toArray().size(), 3);
        const QJsonObject lobby = list.json["results"][0].toObject();
        QCOMPARE(lobby["depoAdi"].toString(), QStringLiteral("Kadıköy Ana Depo"));
        QCOMPARE(lobby["branchName"].toString().isEmpty(), false);
        QCOMPARE(lobby["data"]["bakiyeTuru"].toString(), QStringLiteral("bakiye"));
        // Looks for the name of the key derivation instead of a field name, so a stored hash would
        // be found even if it were answered under another key.
        QVERIFY(!list.body.contains("pbkdf2"));

        const HttpResult shelves = send("GET", "otomat-raflari/otomatKahveKafe");
        const QJsonArray rows = shelves.json["results"].toArray();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0]["motorKod"].toString(), QStringLiteral("K1"));
        QCOMPARE(rows[0]["needExtra"].toBool(), true);
        // Answers carry lira with a fraction while the store keeps whole kuruş: 12.5 here is 1250
        // in the record, the amount vendBooksOnce() sees added to the debt.
        QCOMPARE(rows[0]["rafFiyati"].toDouble(), 12.5);
        QCOMPARE(rows[0]["product"]["productName"].toString(), QStringLiteral("Su 0,5 L"));
        QCOMPARE(rows[1]["disable"].toBool(), true);
        // A shelf without a code lacks the key altogether; it is not answered as an empty text.
        QVERIFY(!rows[2].toObject().contains("motorKod"));

        const HttpResult report =
            send("GET", "otomat-raflari-report?otomatId=otomatKahveKafe&limit=2&skip=0");
        // The total counts all shelves of the machine while the items stop at the limit: 3 in
        // total, 2 on this page.
        QCOMPARE(report.json["result"]["totalCount"].toInt(), 3);
        QCOMPARE(report.json["result"]["items"].toArray().size(), 2);
        // A limit that is no number is refused and not quietly replaced by a default.
        QCOMPARE(send("GET", "otomat-raflari-report?limit=x").status, 400);
    }

    // One vend: sale, the member's debit, one stock movement out of the machine's warehouse,
    // the shelf one less and a "sale" line. The same key again answers the first and books
    // nothing; another body under it is refused.
    void vendBooksOnce()
    {
        // The debt and the warehouse stock are read first and compared as differences, so the test
        // depends on the price and the quantity of the vend and not on what the seed holds.
        const qint64 debtBefore = debt(kInCredit);
        const qint64 stockBefore = depotCount("urunSu05lt", "depoKdkAna");
        const auto before = counts();
        const QJsonObject body = vend("otomatKahveKafe", "K1", "2", kInCredit);
        const HttpResult first = send("POST", "komut-gonder", body, "vend-key-1");
        QVERIFY2(first.status == 200, first.body.constData());
        // The shelf's price of 12.50 lira is 1250 kuruş. The figure goes up although the member
        // has money in hand, because it is a debt with its sign.
        QCOMPARE(debt(kInCredit), debtBefore + 1250);
        QCOMPARE(depotCount("urunSu05lt", "depoKdkAna"), stockBefore - 1000);
        // The seed puts 15 pieces on this shelf. The shelf is counted down in its own record, so
        // the snapshot of record counts cannot show the change and it has to be read here.
        QCOMPARE(shelf("rafKahveK1")["urunSayisi"].toInt(), 14);
        auto after = counts();
        QCOMPARE(after[otomat::kSaleClass], before[otomat::kSaleClass] + 1);
        QCOMPARE(after[otomat::kLogClass], before[otomat::kLogClass] + 1);
        QCOMPARE(after[stockcounts::kMovementClass], before[stockcounts::kMovementClass] + 1);
        // Filtered by type and by member, because the log class holds other lines too. Exactly one
        // match means that the vend wrote its line once.
        const auto line = store().list(kDemo, otomat::kLogClass,
                                       ListQuery{{{"type", "sale"}, {"userId", kInCredit}}});
        QCOMPARE(line.size(), 1);
        QCOMPARE(line[0].fields["userId"].toString(), kInCredit);
        // The answer names the sale. The same id is expected from the repeat below, which proves
        // that the first answer came back and not just a similar one.
        const QString saleId = first.json["result"]["objectId"].toString();
        const auto sale = store().get(kDemo, otomat::kSaleClass, saleId);
        QVERIFY(sale);
        QCOMPARE(sale->fields["extra"].toString(), QStringLiteral("2"));
        QCOMPARE(sale->fields["amountKurus"].toInteger(), 1250);

        // The situation of a client that lost the answer and asks again. It gets a normal 200 with
        // the first sale's id, while the record counts and the debt stay where the first vend left
        // them.
        const HttpResult repeat = send("POST", "komut-gonder", body, "vend-key-1");
        QCOMPARE(repeat.status, 200);
        QCOMPARE(repeat.json["result"]["objectId"].toString(), saleId);
        QCOMPARE(counts(), after);
        QCOMPARE(debt(kInCredit), debtBefore + 1250);

        // Just the sugar level differs, "0" instead of "2". The key is tied to the whole body, so
        // the request is answered 422; returning the first sale would confirm a drink the member
        // did not ask for.
        const HttpResult other = send("POST", "komut-gonder",
                                      vend("otomatKahveKafe", "K1", "0", kInCredit), "vend-key-1");
        QCOMPARE(other.status, 422);
        QCOMPARE(counts(), after);
    }

    // A wallet machine takes the price out of the wallet and leaves the account alone.
    void walletMachineSpendsFromWallet()
    {
        // Both balances are taken before the vend, since the test has to show that one moves by
        // the price and the other does not move at all.
        const qint64 walletBefore = wallet::balanceKurus(store(), kDemo, kWalletMember);
        const qint64 debtBefore = debt(kWalletMember);
        const HttpResult sold =
            send("POST", "komut-gonder", vend("otomatAtistirmalik", "A1", "", kWalletMember));
        QVERIFY2(sold.status == 200, sold.body.constData());
        // 85.50 lira leave the wallet as 8550 kuruş. A wallet balance is money in hand, so a
        // purchase lowers it, whereas the same purchase on the account would raise debt().
        QCOMPARE(wallet::balanceKurus(store(), kDemo, kWalletMember), walletBefore - 8550);
        QCOMPARE(debt(kWalletMember), debtBefore);
        // One piece has left the warehouse of this machine as well, with 29 remaining in
        // thousandths. The way of paying does not change the stock movement.
        QCOMPARE(depotCount("urunPrtBar", "depoAtsAna"), 29000);
    }

    // What the machine refuses, with its message, books nothing.
    void refusedVendsBookNothing()
    {
        // `name` is the label of a failure and also the idempotency key of the request, so the
        // names have to stay distinct: two cases sharing one would no longer be independent
        // requests. `message` is a part of the expected error text, compared without regard to
        // case.
        struct Case
        {
            const char *name;
            QJsonObject body;
            int status;
            QString message;
        };
        // Set before the snapshot and before the cases run, because the "offline machine" case
        // depends on it. The other cases use other machines.
        QCOMPARE(control("otomat-device", {{"deviceId", "otomatEskiV1"}, {"offline", true}}).status,
                 200);
        // The statuses follow a pattern: 400 for a body that cannot be right, 404 for a shelf or a
        // machine that is not found, 409 for a valid request that the present state forbids. A v3
        // machine asked for as v1 is a 404, since the flag decides where it is looked up.
        const QList<Case> cases{
            {"low balance", vend("otomatKahveKafe", "K1", "1", kInDebt), 409, "bakiyesi yetersiz"},
            {"shelf off", vend("otomatKahveKafe", "K2", "1", kInCredit), 409, "Raf kapalı"},
            {"empty shelf by its motor", vend("otomatKahveKafe", "1", "", kInCredit), 409,
             "kalmadı"},
            {"no sugar level", vend("otomatKahveKafe", "K1", "", kInCredit), 400, "Şeker"},
            {"sugar level out of range", vend("otomatKahveKafe", "K1", "4", kInCredit), 400,
             "Şeker"},
            {"sugar level where none is taken",
             vend("otomatAtistirmalik", "A1", "2", kWalletMember), 400, "şeker"},
            {"no product", vend("otomatAtistirmalik", "A3", "", kWalletMember), 409, "ürün yok"},
            {"unknown motor", vend("otomatKahveKafe", "Z9", "", kInCredit), 404, "raf"},
            {"offline machine", vend("otomatEskiV1", "1", "", kInCredit, true), 409, "çevrimdışı"},
            {"v3 machine asked as v1", vend("otomatKahveKafe", "K1", "2", kInCredit, true), 404,
             "Otomat"},
            {"no member", vend("otomatKahveKafe", "K1", "2", ""), 400, "Müşteri"},
        };
        const auto before = counts();
        // Each case is checked against the same snapshot, so a booking by any of them fails at its
        // own case and is reported under its name.
        for (const Case &c : cases) {
            const HttpResult result = send("POST", "komut-gonder", c.body, c.name);
            QVERIFY2(result.status == c.status, c.name);
            QVERIFY2(
                result.json["error"].toString().contains(c.message, Qt::CaseInsensitive),
                qPrintable(QString::fromLatin1(c.name) + u": " + result.json["error"].toString()));
            QVERIFY2(counts() == before, c.name);
        }
        // A jammed machine takes no money for what it did not give.
        control("otomat-device", {{"deviceId", "otomatKahveKafe"}, {"jam", true}});
        // The body is the one that vendBooksOnce() sells with, so nothing but the jam can be the
        // reason for the refusal.
        QCOMPARE(send("POST", "komut-gonder", vend("otomatKahveKafe", "K1", "2", kInCredit)).status,
                 409);
        // The log class is part of the snapshot too, so a jammed vend leaves no line there, let
        // alone a sale or a debit.
        QCOMPARE(counts(), before);
        control("otomat-device", {{"deviceId", "otomatKahveKafe"}, {"jam", false}});
        // With the jam cleared the same body is sold. This shows that the refusal came from the
        // machine's state and that the failed attempt left nothing behind that blocks the shelf.
        QCOMPARE(send("POST", "komut-gonder", vend("otomatKahveKafe", "K1", "2", kInCredit)).status,
                 200);
    }

    // A cashless session: MDB only, with a balance, one at a time; the member's choice at the
    // machine books one sale and closes it, a repeat of the choice books nothing.
    void cashlessSession()
    {
        const QJsonObject start{{"userId", kInCredit}, {"deviceId", "otomatMdbLobi"}};
        // Has to come before a session is opened: without a session there is no member to charge,
        // so a choice at the machine is refused.
        QCOMPARE(
            control("otomat-mdb-select", {{"deviceId", "otomatMdbLobi"}, {"motorId", "11"}}).status,
            409);
        const HttpResult opened = send("POST", "mdb-oturum-baslat", start);
        QVERIFY2(opened.status == 200, opened.body.constData());
        // Opening a session leaves one "getBalance" line for the member. It is looked up by type
        // because the sale later writes a line of another type.
        QCOMPARE(store()
                     .list(kDemo, otomat::kLogClass,
                           ListQuery{{{"type", "getBalance"}, {"userId", kInCredit}}})
                     .size(),
                 1);
        // The first session is still open, so even the same member at the same machine is turned
        // away.
        QCOMPARE(send("POST", "mdb-oturum-baslat", start).status, 409);
        QCOMPARE(send("POST", "mdb-oturum-baslat",
                      {{"userId", kInCredit}, {"deviceId", "otomatKahveKafe"}})
                     .status,
                 409);
        QCOMPARE(
            send("POST", "mdb-oturum-baslat", {{"userId", kInDebt}, {"deviceId", "otomatMdbLobi"}})
                .status,
            409);

        // Read after the session was opened. What follows therefore measures the choice alone.
        const qint64 debtBefore = debt(kInCredit);
        const qint64 salesBefore = store().count(kDemo, otomat::kSaleClass);
        const HttpResult chosen =
            control("otomat-mdb-select", {{"deviceId", "otomatMdbLobi"}, {"motorId", "11"}});
        QVERIFY2(chosen.status == 200, chosen.body.constData());
        QCOMPARE(debt(kInCredit), debtBefore + 1500);
        // The machine may report the same choice twice. The second report is answered with the
        // sale already booked: the same id, one more sale than before, and 15 lira of debt, not
        // 30.
        const HttpResult again =
            control("otomat-mdb-select", {{"deviceId", "otomatMdbLobi"}, {"motorId", "11"}});
        QCOMPARE(again.json["result"]["objectId"], chosen.json["result"]["objectId"]);
        QCOMPARE(store().count(kDemo, otomat::kSaleClass), salesBefore + 1);
        QCOMPARE(debt(kInCredit), debtBefore + 1500);
        // One sale, one piece: the shelf shows 9, and the repeated choice has not taken a second
        // one.
        QCOMPARE(shelf("rafLobiM1")["urunSayisi"].toInt(), 9);
        // The session is over: the next member may start one.
        QCOMPARE(send("POST", "mdb-oturum-baslat", start).status, 200);
    }

    // Definitions take the club's code; a wrong or missing one is refused before anything.
    void definitionsNeedTheSecurityCode()
    {
        // Covers the four calls below together: an empty code, a wrong one, a wrong one on a
        // deletion and no code at all. All four get 403 and neither add nor delete a record.
        const auto before = counts();
        QCOMPARE(function("otomat-ekle", machineBody({{"updateKod", ""}})).status, 403);
        QCOMPARE(function("otomat-ekle", machineBody({{"updateKod", "1111"}})).status, 403);
        QCOMPARE(function("rafSil", {{"id", "rafKahveK1"}, {"updateKod", "0000"}}).status, 403);
        QCOMPARE(function("otomat-sil", {{"id", "otomatKahveKafe"}}).status, 403);
        QCOMPARE(counts(), before);

        // The same body without changes is accepted, so the refusals above were about the code and
        // nothing else in it.
        const HttpResult added = function("otomat-ekle", machineBody());
        QVERIFY2(added.status == 200, added.body.constData());
        const QString id = added.json["result"]["objectId"].toString();
        QVERIFY(!added.body.contains(kCode.toUtf8()));
        // An empty session key keeps the stored one.
        QJsonObject edit = machineBody({{"id", id}, {"token", ""}, {"name", "Havuz Kahve"}});
        // The page never gets the session key back to fill into its form, or need not; an edit
        // with an empty "token" therefore leaves the stored key alone while the new name is
        // written. When a machine is added, the same empty key is refused; see the "no session
        // key" row.
        QCOMPARE(function("otomat-guncelle", edit).status, 200);
        const auto stored = store().get(kDemo, otomat::kV3Class, id);
        QCOMPARE(stored->fields["token"].toString(), QStringLiteral("oturum-havuz-1"));
        QCOMPARE(stored->fields["name"].toString(), QStringLiteral("Havuz Kahve"));
        // The new machine is removed with the code, and the store is asked for it afterwards,
        // because a 200 alone would not show that the record is gone.
        QCOMPARE(function("otomat-sil", {{"id", id}, {"updateKod", kCode}}).status, 200);
        QVERIFY(!store().get(kDemo, otomat::kV3Class, id));
    }

    // The body readers' refusals, in Turkish, writing nothing.
    void definitionBodiesAreRead_data()
    {
        // The values of each row are streamed in the order of these columns: function, body,
        // message, status. The type of every streamed value has to match its column, which Qt Test
        // checks at run time.
        QTest::addColumn<QString>("function");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("status");

        // A single blank counts as empty, so it is not enough to type a space into a required
        // field.
        QTest::newRow("empty name")
            << "otomat-ekle" << machineBody({{"name", " "}}) << "Cihaz adı" << 400;
        // The key already belongs to a seeded machine. Two machines sharing a session key could
        // not be told apart by it.
        QTest::newRow("session key in use")
            << "otomat-ekle" << machineBody({{"token", "oturum-kafe-kahve"}}) << "oturum anahtarı"
            << 400;
        QTest::newRow("no session key")
            << "otomat-ekle" << machineBody({{"token", ""}}) << "Oturum anahtarı" << 400;
        QTest::newRow("device type outside the table")
            << "otomat-ekle" << machineBody({{"modelCode", "robot"}}) << "Cihaz tipi" << 400;
        QTest::newRow("protocol outside the table")
            << "otomat-ekle" << machineBody({{"protokol", "MDB"}}) << "protokol" << 400;
        QTest::newRow("balance type outside the table")
            << "otomat-ekle" << machineBody({{"bakiyeTuru", "kredi"}}) << "Bakiye türü" << 400;
        // Zero, a negative number and a word are three ways to miss a positive multiplier, and all
        // three are answered with the same message.
        QTest::newRow("multiplier 0")
            << "otomat-ekle" << machineBody({{"carpan", "0"}}) << "çarpan" << 400;
        QTest::newRow("multiplier negative")
            << "otomat-ekle" << machineBody({{"carpan", "-2"}}) << "çarpan" << 400;
        QTest::newRow("multiplier a word")
            << "otomat-ekle" << machineBody({{"carpan", "bir"}}) << "çarpan" << 400;
        QTest::newRow("unknown branch")
            << "otomat-ekle" << machineBody({{"branch", "subeYok"}}) << "Şube" << 400;
        QTest::newRow("no branch")
            << "otomat-ekle" << machineBody({{"branch", ""}}) << "Şube" << 400;

        // A complete shelf body for a serial machine; the rows below change one field each. Inside
        // this function the name hides the shelf() helper.
        const QJsonObject shelf{{"motorAdi", "B1"},  {"motorKod", "B1"},
                                {"raf", "3"},        {"motor", "1"},
                                {"needExtra", "0"},  {"otomatId", "otomatKahveKafe"},
                                {"updateKod", kCode}};
        // Copies the base and replaces the given keys. The base is captured by reference, which is
        // fine because the lambda is not used outside this function.
        const auto with = [&shelf](const QJsonObject &changes) {
            QJsonObject body = shelf;
            for (auto it = changes.begin(); it != changes.end(); ++it)
                body.insert(it.key(), it.value());
            return body;
        };
        QTest::newRow("shelf without a name")
            << "rafEkleDuzenle" << with({{"motorAdi", ""}}) << "Raf adı" << 400;
        // "K1" is already the code of another shelf of this machine. A vend finds its shelf by the
        // code, so a second one would make the choice ambiguous.
        QTest::newRow("shelf code twice")
            << "rafEkleDuzenle" << with({{"motorKod", "K1"}}) << "raf kodu" << 400;
        QTest::newRow("shelf number a word")
            << "rafEkleDuzenle" << with({{"raf", "üç"}}) << "Raf numarası" << 400;
        // A fraction is refused and not rounded: 1.5 could mean either neighbour.
        QTest::newRow("shelf number a fraction")
            << "rafEkleDuzenle" << with({{"raf", "1.5"}}) << "Raf numarası" << 400;
        QTest::newRow("motor out of range")
            << "rafEkleDuzenle" << with({{"motor", "1000"}}) << "Motor numarası" << 400;
        // A serial machine needs the number. The same empty field is accepted for an MDB machine
        // in shelfDefinitions().
        QTest::newRow("serial shelf without a motor")
            << "rafEkleDuzenle" << with({{"motor", ""}}) << "Motor numarası" << 400;
        QTest::newRow("sugar flag outside 0 and 1")
            << "rafEkleDuzenle" << with({{"needExtra", "true"}}) << "Şeker" << 400;
        // The one row here with 404: the body can be read, but the machine it names does not
        // exist. This is why the status is a column.
        QTest::newRow("unknown machine")
            << "rafEkleDuzenle" << with({{"otomatId", "otomatYok"}}) << "Otomat" << 404;
        // The shelf exists, but on another machine than the one in the body. Accepting it would
        // move a shelf from one machine to another by way of an edit.
        QTest::newRow("shelf of another machine")
            << "rafEkleDuzenle" << with({{"id", "rafAtsA1"}}) << "bu otomata" << 400;
        // This body carries no security code and is still answered 400, not 403: switching a shelf
        // on or off does not ask for the code.
        QTest::newRow("switch value outside 0 and 1")
            << "rafDurumGuncelle" << QJsonObject{{"id", "rafKahveK1"}, {"disable", "true"}}
            << "Raf durumu" << 400;
    }
    void definitionBodiesAreRead()
    {
        // Declares a local variable called `function`, which hides the helper of that name; the
        // call below needs `this->` for that reason.
        QFETCH(QString, function);
        QFETCH(QJsonObject, body);
        QFETCH(QString, message);

        QFETCH(int, status);

        const auto before = counts();
        const HttpResult result = this->function(function, body);
        QCOMPARE(result.status, status);
        QVERIFY2(result.json["error"].toString().contains(message, Qt::CaseInsensitive),
                 qPrintable(result.json["error"].toString()));
        QCOMPARE(counts(), before);
    }

    // Shelves of a serial machine carry numbers; an MDB machine's may leave them out. The switch
    // sets the state it is sent.
    void shelfDefinitions()
    {
        // Both numbers are empty, which an MDB machine allows; its shelf is chosen by the code
        // "13".
        const HttpResult mdb = function("rafEkleDuzenle", {{"motorAdi", "M3"},
                                                           {"motorKod", "13"},
                                                           {"raf", ""},
                                                           {"motor", ""},
                                                           {"needExtra", "0"},
                                                           {"otomatId", "otomatMdbLobi"},
                                                           {"updateKod", kCode}});
        QVERIFY2(mdb.status == 200, mdb.body.constData());
        const QString id = mdb.json["result"]["objectId"].toString();
        // An empty number is left out of the answer. A 0 in its place would look like a real shelf
        // number.
        QCOMPARE(mdb.json["result"].toObject().contains("raf"), false);
        // The shelf is saved again under its own code "13". The check against codes used twice
        // must leave out the shelf being edited, or no shelf could be renamed without changing its
        // code.
        const HttpResult edited = function("rafEkleDuzenle", {{"id", id},
                                                              {"motorAdi", "M3 Soğuk"},
                                                              {"motorKod", "13"},
                                                              {"raf", ""},
                                                              {"motor", ""},
                                                              {"needExtra", "0"},
                                                              {"otomatId", "otomatMdbLobi"},
                                                              {"updateKod", kCode}});
        QCOMPARE(edited.status, 200);
        QCOMPARE(shelf(id)["motorAdi"].toString(), QStringLiteral("M3 Soğuk"));
        // Sent as "1" and "0" and stored as true and false. The value is the wanted state and not
        // a toggle, so a repeated request cannot turn the shelf the other way.
        QCOMPARE(function("rafDurumGuncelle", {{"id", id}, {"disable", "1"}}).status, 200);
        QCOMPARE(shelf(id)["disable"].toBool(), true);
        QCOMPARE(function("rafDurumGuncelle", {{"id", id}, {"disable", "0"}}).status, 200);
        QCOMPARE(shelf(id)["disable"].toBool(), false);
        // Deleting takes the code although switching did not. shelf() then returns an empty object
        // because the record no longer exists.
        QCOMPARE(function("rafSil", {{"id", id}, {"updateKod", kCode}}).status, 200);
        QVERIFY(shelf(id).isEmpty());
    }

    // The shelf settings: ranges, money, stock beyond capacity or warehouse.
    void shelfSettings()
    {
        const QString k1 = QStringLiteral("rafKahveK1"); // capacity 20, 15 on it
        // The verb is part of the case, as the settings are changed with PATCH and pieces are
        // moved with POST. The failure text includes the received status, since the name alone
        // would not tell what came back.
        struct Case
        {
            const char *name;
            QByteArray verb;
            QString route;
            QJsonObject body;
            int status;
        };
        // A load that fits exactly: 15 pieces and 5 more make the capacity of 20. The refused
        // cases each change a value or two of it, and it is sent unchanged later on.
        const QJsonObject load{{"rafId", k1}, {"yon", "in"}, {"productId", "urunSu05lt"},
                               {"adet", "5"}, {"tarih", ""}, {"description", "dolum"}};
        // Takes the body by value and returns the copy, so calls can be nested: with(with(load,
        // "yon", "out"), "adet", "16") changes two keys and leaves `load` as it was.
        const auto with = [](QJsonObject body, const char *key, const QJsonValue &value) {
            body.insert(QString::fromLatin1(key), value);
            return body;
        };
        // The bounds are tried one step outside: a limit of 21 with room for 20, 6 more pieces on
        // 15, 16 taken from 15. A price of 12,505 would be 1250.5 kuruş and is refused, not
        // rounded. "load for another shelf" names one shelf in the path and another in the body.
        const QList<Case> refused{
            {"capacity a word", "PATCH", "raf-kapasite-guncelle/" + k1, {{"kapasite", "on"}}, 400},
            {"capacity below the count",
             "PATCH",
             "raf-kapasite-guncelle/" + k1,
             {{"kapasite", "10"}},
             400},
            {"limit beyond capacity",
             "PATCH",
             "raf-kritik-stok-guncelle/" + k1,
             {{"limit", "21"}},
             400},
            {"limit negative", "PATCH", "raf-kritik-stok-guncelle/" + k1, {{"limit", "-1"}}, 400},
            {"price with a fraction of a kuruş",
             "PATCH",
             "raf-fiyat-degistir/" + k1,
             {{"fiyat", "12,505"}},
             400},
            {"price grouped", "PATCH", "raf-fiyat-degistir/" + k1, {{"fiyat", "1.234,50"}}, 400},
            {"status as a text", "PATCH", "raf-durum-guncelle/" + k1, {{"status", "true"}}, 400},
            {"load beyond capacity", "POST", "raf-urun-yukle-cikar/" + k1, with(load, "adet", "6"),
             400},
            {"load of a fraction", "POST", "raf-urun-yukle-cikar/" + k1, with(load, "adet", "1,5"),
             400},
            {"unload beyond the count", "POST", "raf-urun-yukle-cikar/" + k1,
             with(with(load, "yon", "out"), "adet", "16"), 400},
            {"load of another product", "POST", "raf-urun-yukle-cikar/" + k1,
             with(load, "productId", "urunPrtBar"), 400},
            {"load for another shelf", "POST", "raf-urun-yukle-cikar/" + k1,
             with(load, "rafId", "rafKahveK2"), 400},
            {"a product not for vending",
             "PATCH",
             "raf-urun-degistir/" + k1,
             {{"productId", "urunAylikPk"}},
             400},
            {"unknown shelf", "PATCH", "raf-kapasite-guncelle/rafYok", {{"kapasite", "5"}}, 404},
        };
        const auto before = counts();
        // None of the refused changes may add a record. An error text is required as well, because
        // the page has nothing else to show the user.
        for (const Case &c : refused) {
            const HttpResult result = send(c.verb, c.route, c.body);
            QVERIFY2(result.status == c.status, qPrintable(QString::fromLatin1(c.name) + u' ' +
                                                           QString::number(result.status)));
            QVERIFY2(!result.json["error"].toString().isEmpty(), c.name);
            QVERIFY2(counts() == before, c.name);
        }

        // The comma is the decimal sign here: 13,75 lira become 1375 kuruş. Compare the refused
        // "1.234,50", where a grouping point is not accepted.
        QCOMPARE(send("PATCH", "raf-fiyat-degistir/" + k1, {{"fiyat", "13,75"}}).status, 200);
        QCOMPARE(shelf(k1)["rafFiyatiKurus"].toInteger(), 1375);
        QCOMPARE(send("PATCH", "raf-kapasite-guncelle/" + k1, {{"kapasite", "30"}}).status, 200);
        QCOMPARE(send("PATCH", "raf-kritik-stok-guncelle/" + k1, {{"limit", "4"}}).status, 200);
        // 15 and 5 make 20. The unload that follows takes the same 5 off again and returns the
        // shelf to 15, which proves that both directions move the count by the same amount.
        QCOMPARE(send("POST", "raf-urun-yukle-cikar/" + k1, load).status, 200);
        QCOMPARE(shelf(k1)["urunSayisi"].toInt(), 20);
        QCOMPARE(send("POST", "raf-urun-yukle-cikar/" + k1, with(load, "yon", "out")).status, 200);
        QCOMPARE(shelf(k1)["urunSayisi"].toInt(), 15);
        QCOMPARE(send("PATCH", "raf-stok-kontrol-guncelle/" + k1, {{"status", false}}).status, 200);
        QCOMPARE(shelf(k1)["stokKontrolu"].toBool(), false);
        QCOMPARE(send("PATCH", "raf-fiyat-durum-degistir/" + k1, {{"useRafPrice", false}}).status,
                 200);
        // The pieces counted so far were of the old product, so the count starts again at 0; the
        // 15 must not turn into 15 pieces of the new one.
        QCOMPARE(send("PATCH", "raf-urun-degistir/" + k1, {{"productId", "urunPrtBar"}}).status,
                 200);
        QCOMPARE(shelf(k1)["urunSayisi"].toInt(), 0);
        // Clearing removes the product's key from the record instead of leaving an empty text
        // there.
        QCOMPARE(send("DELETE", "raf-urun-temizle/" + k1).status, 200);
        QVERIFY(!shelf(k1).contains("productId"));

        // Loading beyond what the warehouse holds off the shelves.
        const QString a2 = QStringLiteral("rafAtsA2"); // 12 of 12, 40 in Ataşehir's warehouse
        // The capacity is raised first so that it cannot be the reason for the refusal: 12 and 29
        // make 41, well under 100.
        QCOMPARE(send("PATCH", "raf-kapasite-guncelle/" + a2, {{"kapasite", "100"}}).status, 200);
        // Of the 40 pieces in the warehouse, 12 already stand on the shelf, which leaves 28 to
        // load. 29 is one too many and 28 is accepted, so the limit is met exactly.
        const QJsonObject tooMany{{"rafId", a2},  {"yon", "in"}, {"productId", "urunSu05lt"},
                                  {"adet", "29"}, {"tarih", ""}, {"description", ""}};
        QCOMPARE(send("POST", "raf-urun-yukle-cikar/" + a2, tooMany).status, 400);
        QCOMPARE(send("POST", "raf-urun-yukle-cikar/" + a2, with(tooMany, "adet", "28")).status,
                 200);
    }

    // Binding a machine is limited to the warehouses offered for it. "depoAtsAna" is a real
    // warehouse, the one walletMachineSpendsFromWallet() reads its stock from, and is refused for
    // this machine with the same 400 as an unknown id.
    void warehouseBinding()
    {
        const HttpResult offered = send("GET", "depo-guncelleme-hazirla/otomatKahveKafe");
        QCOMPARE(offered.json["results"].toArray().size(), 2);
        QCOMPARE(send("PATCH", "depo-guncelle/otomatKahveKafe", {{"depoId", "depoAtsAna"}}).status,
                 400);
        QCOMPARE(send("PATCH", "depo-guncelle/otomatKahveKafe", {{"depoId", "depoYok"}}).status,
                 400);
        QCOMPARE(send("PATCH", "depo-guncelle/otomatKahveKafe", {{"depoId", "depoKdkKafe"}}).status,
                 200);
        // Read from the store after the two refusals and the accepted change, so it shows the last
        // one in force.
        QCOMPARE(
            store().get(kDemo, otomat::kV3Class, "otomatKahveKafe")->fields["depoId"].toString(),
            QStringLiteral("depoKdkKafe"));
    }

    // Conversion gives the machine a new record and a new id and lets its shelves follow. The old
    // machine then leaves both the list of candidates and the home page, and converting it again
    // is a 404 because it can no longer be found among the v1 machines.
    void versionConversion()
    {
        QCOMPARE(send("GET", "v1-to-v3-hazirla").json["results"].toArray().size(), 1);
        QCOMPARE(send("POST", "v1-to-v3", {{"oldDeviceId", "otomatYok"}}).status, 404);
        const HttpResult converted = send("POST", "v1-to-v3", {{"oldDeviceId", "otomatEskiV1"}});
        QCOMPARE(converted.status, 200);
        const QString id = converted.json["result"]["objectId"].toString();
        // The shelf keeps its own id and just points to the new machine. Had it stayed with the
        // old id, the converted machine would have no shelves.
        QCOMPARE(shelf("rafEskiV1")["otomatId"].toString(), id);
        QCOMPARE(send("GET", "v1-to-v3-hazirla").json["results"].toArray().size(), 0);
        QCOMPARE(send("GET", "otomat-home-page")
                     .json["result"]
                     .toObject()["v1Otomatlar"]
                     .toArray()
                     .size(),
                 0);
        QCOMPARE(send("POST", "v1-to-v3", {{"oldDeviceId", "otomatEskiV1"}}).status, 404);
    }

    // The choice of products for a shelf: without a search text all four are offered, with "bar"
    // one. "kategorisiz" is accepted in place of a group id and answers the products in no group,
    // four less the water and the bar; any other unknown id is a 404.
    void productChoice()
    {
        QCOMPARE(send("GET", "urun-arama?str=bar").json["results"].toArray().size(), 1);
        QCOMPARE(send("GET", "urun-arama").json["results"].toArray().size(), 4);
        // Two groups of otomat.json and four of otomat_grup.json.
        QCOMPARE(send("GET", "urun-kategori-listesi").json["results"].toArray().size(), 6);
        QCOMPARE(send("GET", "kategori-urunleri/otGrupIcecek").json["results"].toArray().size(), 1);
        // The ungrouped ones: neither water nor the bar (the protein group holds the bar too).
        QCOMPARE(send("GET", "kategori-urunleri/kategorisiz").json["results"].toArray().size(), 2);
        QCOMPARE(send("GET", "kategori-urunleri/grupYok").status, 404);
    }

    // The log shows the vend with its member, machine, shelf, product and price; the sales
    // report pages the period's sales with their sum; the stock summary adds them up by product.
    void logAndReports()
    {
        // The period ends at midnight of tomorrow, so a vend made during the test falls inside it.
        // The start lies far enough back to take in all of the seed's half year.
        const QString from =
            QDate::currentDate().addDays(-400).toString(Qt::ISODate) + u"T00:00:00.000";
        const QString to = QDate::currentDate().addDays(1).toString(Qt::ISODate) + u"T00:00:00.000";
        // Numbers are sent as text, and the list of products is a JSON array written as text; an
        // empty filter means no restriction.
        const QJsonObject query{{"startDate", from},  {"expiryDate", to}, {"staffId", ""},
                                {"orderBy", "DESC"},  {"skip", "0"},      {"limit", "5"},
                                {"urunIdList", "[]"}, {"branch", ""},     {"otomatId", ""}};
        const QJsonObject summaryQuery{
            {"startDate", from}, {"expiryDate", to}, {"urunIdList", "[]"}, {"branch", ""}};
        // The seed's figures are read with the same query as later, so the new vend has to show as
        // exactly one more sale and 1250 kuruş more.
        const QJsonObject seeded = function("otomatSatislari", query).json["result"].toObject();
        const int before = seeded["totalCount"].toInt();
        // Sums arrive as lira in a double. Multiplying by 100 and rounding gives whole kuruş,
        // which can be compared for equality; the fractions could not.
        const qint64 sumBefore = qRound64(seeded["sum"].toDouble() * 100);
        // The seed's vends of half a year.
        QVERIFY2(before >= 2000, qPrintable(QString::number(before)));
        QCOMPARE(send("POST", "komut-gonder", vend("otomatKahveKafe", "K1", "2", kInCredit)).status,
                 200);
        // The filters named without a value count as not set. The newest line comes first, so the
        // vend just made is expected at index 0.
        const HttpResult log = send("GET", "log?limit=10&skip=0&deviceId&startDate&expiryDate");
        QCOMPARE(log.status, 200);
        const QJsonObject line = log.json["result"]["items"][0].toObject();
        QCOMPARE(line["type"].toString(), QStringLiteral("sale"));
        QCOMPARE(line["status"].toString(), QStringLiteral("ok"));
        QCOMPARE(line["devicename"].toString(), QStringLiteral("Kafe Kahve Otomatı"));
        QCOMPARE(line["raf"].toString(), QStringLiteral("Sıcak İçecek 1"));
        QCOMPARE(line["productPrice"].toDouble(), 12.5);
        QVERIFY(!line["avatar"]["uname"].toString().isEmpty());
        QCOMPARE(send("GET", "log?startDate=dün").status, 400);

        const HttpResult sales = function("otomatSatislari", query);
        QVERIFY2(sales.status == 200, sales.body.constData());
        const QJsonObject result = sales.json["result"].toObject();
        // The limit cuts the items to 5, while the total and the sum cover the whole period. A sum
        // of the page alone would fail the check two lines down.
        QCOMPARE(result["items"].toArray().size(), 5);
        QCOMPARE(result["totalCount"].toInt(), before + 1);
        QCOMPARE(qRound64(result["sum"].toDouble() * 100), sumBefore + 1250);
        QCOMPARE(result["items"][0]["itemName"].toString(), QStringLiteral("Su 0,5 L"));
        QCOMPARE(result["items"][0]["otomatRafKod"].toString(), QStringLiteral("K1"));
        // A branch and a product together. How many sales remain depends on the seed, so the test
        // asks for some but not all of them.
        QJsonObject kadikoy = query;
        kadikoy.insert("branch", "subeAtashr");
        kadikoy.insert("urunIdList", "[\"urunPrtBar\"]");
        const QJsonObject narrowed = function("otomatSatislari", kadikoy).json["result"].toObject();
        QVERIFY(narrowed["totalCount"].toInt() > 0);
        QVERIFY(narrowed["totalCount"].toInt() < before + 1);
        // Ids separated by commas are not a JSON array. The request is refused, since ignoring the
        // filter would answer with figures for all products.
        QJsonObject unreadable = query;
        unreadable.insert("urunIdList", "urunPrtBar,urunSu05lt");
        QCOMPARE(function("otomatSatislari", unreadable).status, 400);

        // The same period seen by product. Each sale is one piece, so the pieces over all rows
        // equal the number of sales, and the values add up both to the summary's own sum and to
        // that of the sales report.
        const HttpResult summary = function("otomatStokOzet", summaryQuery);
        QCOMPARE(summary.status, 200);
        double total = 0;
        int count = 0;
        for (const QJsonValue row : summary.json["result"]["items"].toArray()) {
            total += row["total_sales_value"].toDouble();
            count += row["total_sales_amount"].toInt();
        }
        QCOMPARE(count, before + 1);
        QCOMPARE(qRound64(total * 100), qRound64(summary.json["result"]["sum"].toDouble() * 100));
        QCOMPARE(qRound64(total * 100), sumBefore + 1250);
    }

    // Half a year of vends in the seed, by several staff in both open branches, each at its
    // shelf's price; the staff filter splits them, the sum is theirs to the kuruş.
    void seededSalesOfSeveralStaff()
    {
        const QString from =
            QDate::currentDate().addDays(-200).toString(Qt::ISODate) + u"T00:00:00.000";
        const QString to = QDate::currentDate().addDays(1).toString(Qt::ISODate) + u"T00:00:00.000";
        // A limit of "0" lifts the paging: the number of rows has to equal the total count, which
        // the sums below depend on.
        QJsonObject query{{"startDate", from},  {"expiryDate", to}, {"staffId", ""},
                          {"orderBy", "DESC"},  {"skip", "0"},      {"limit", "0"},
                          {"urunIdList", "[]"}, {"branch", ""},     {"otomatId", ""}};
        const QJsonObject all = function("otomatSatislari", query).json["result"].toObject();
        const QJsonArray rows = all["items"].toArray();
        QCOMPARE(rows.size(), all["totalCount"].toInt());
        QVERIFY2(rows.size() >= 2000, qPrintable(QString::number(rows.size())));
        // The prices a sale may have, in kuruş. Water has two because a shelf can carry its own
        // price. A product missing from the map yields an empty list, so a sale of it fails the
        // check as well.
        const QMap<QString, QList<qint64>> prices{{QStringLiteral("Su 0,5 L"), {1250, 1500}},
                                                  {QStringLiteral("Protein Bar"), {8550}}};
        QMap<QString, int> byStaff;
        QSet<QString> branches;
        QSet<QString> months;
        qint64 kurus = 0;
        for (const QJsonValue row : rows) {
            const qint64 amount = qRound64(row["total"].toDouble() * 100);
            kurus += amount;
            QVERIFY2(prices.value(row["itemName"].toString()).contains(amount),
                     qPrintable(row["itemName"].toString() + u' ' + QString::number(amount)));
            QVERIFY(!row["nameSurname"].toString().isEmpty());
            // A sale that names a staff member must name the machine too; a sale without one may
            // leave the machine's name empty.
            QVERIFY(!row["devicename"].toString().isEmpty() || !row["createdusername"].isString());
            // Counts just the sales with a staff name. The others are still part of the total and
            // the sum, which is why `staffed` is added up separately below.
            if (row["createdusername"].isString())
                ++byStaff[row["createdusername"].toString()];
            branches.insert(row["branchname"].toString());
            // The first seven characters of an ISO date are year and month, so the set holds one
            // entry for each month with sales.
            months.insert(row["createdAt"].toString().left(7));
        }
        QCOMPARE(kurus, qRound64(all["sum"].toDouble() * 100));
        QVERIFY2(byStaff.size() >= 3, qPrintable(QStringList(byStaff.keys()).join(u',')));
        QVERIFY(branches.size() >= 2);
        QVERIFY2(months.size() >= 6, qPrintable(QStringList(months.values()).join(u',')));
        int staffed = 0;
        for (const int count : std::as_const(byStaff))
            staffed += count;
        QVERIFY(staffed >= 2000);
        int filtered = 0;
        // The three filtered totals have to add up to the sales with a staff name counted from the
        // rows. A sale counted for two people, or for none of the three, would break the equality.
        for (const char *staff : {"userAdmin1", "userStaff1", "userSube01"}) {
            query.insert("staffId", QString::fromLatin1(staff));
            // One row is enough, as only the total is read and it does not depend on the limit.
            query.insert("limit", "1");
            const QJsonObject mine = function("otomatSatislari", query).json["result"].toObject();
            QVERIFY(mine["totalCount"].toInt() > 0);
            filtered += mine["totalCount"].toInt();
        }
        QCOMPARE(filtered, staffed);
    }

    // Follows one group from its creation to its last product. An empty branch is allowed but an
    // unknown one is not. A product can be in the group once, the second attempt being a 409, and
    // taking it out twice is a 404.
    void productGroups()
    {
        const HttpResult added =
            send("POST", "urun-kategori-ekle", {{"name", "Soğuk"}, {"branch", ""}});
        QCOMPARE(added.status, 200);
        const QString id = added.json["result"]["objectId"].toString();
        QCOMPARE(send("POST", "urun-kategori-ekle", {{"name", " "}, {"branch", ""}}).status, 400);
        QCOMPARE(send("POST", "urun-kategori-ekle", {{"name", "X"}, {"branch", "subeYok"}}).status,
                 400);
        QCOMPARE(send("PATCH", "urun-kategori-guncelle/" + id,
                      {{"name", "Soğuk İçecek"}, {"branch", "subeMerkez"}})
                     .status,
                 200);
        QCOMPARE(send("POST", "kategori-urun-ekle/" + id, {{"productId", "urunHavlu1"}}).status,
                 200);
        QCOMPARE(send("POST", "kategori-urun-ekle/" + id, {{"productId", "urunHavlu1"}}).status,
                 409);
        // The same product is refused for a shelf in shelfSettings(); what cannot be vended cannot
        // be put in a group either.
        QCOMPARE(send("POST", "kategori-urun-ekle/" + id, {{"productId", "urunAylikPk"}}).status,
                 400);
        QCOMPARE(send("GET", "kategori-urunleri/" + id).json["results"].toArray().size(), 1);
        QCOMPARE(send("DELETE", "kategori-urun-cikart/" + id + "/urunHavlu1").status, 200);
        QCOMPARE(send("DELETE", "kategori-urun-cikart/" + id + "/urunHavlu1").status, 404);
    }

    // Neither the security code nor a session key reaches a log line.
    void secretsStayOutOfTheLog()
    {
        // Created before the requests, since it has to be listening while they are handled.
        LogCapture log;
        // One accepted request, one refused for its code and one deletion, so both the successful
        // and the refusing paths get the chance to log what they were sent.
        function("otomat-ekle", machineBody({{"token", "gizli-oturum-anahtari"}}));
        function("otomat-ekle", machineBody({{"updateKod", "9999"}}));
        function("rafSil", {{"id", "rafKahveK1"}, {"updateKod", kCode}});
        for (const QString &secret :
             {kCode, QStringLiteral("9999"), QStringLiteral("gizli-oturum-anahtari"),
              QStringLiteral("pbkdf2")})
            QVERIFY2(!log.contains(secret), qPrintable(secret));
    }
};

QTEST_MAIN(TestOtomatRoutes)
#include "tst_otomat_routes.moc"
