// The stand-in's staff lists and RFID card routes: who may call them, what a body must hold,
// one card per member and one member per card, where a collected fee may go, and that no card
// number is kept or answered in full.
#include "standin/ledger.h"
#include "standin/record_store.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUrlQuery>

using testsupport::addRouteRightsRows;
using testsupport::HttpResult;
using testsupport::RouteCaller;
using testsupport::RouteRequest;
using testsupport::RouteRight;
using testsupport::StandinClient;
using testsupport::StandinFixture;

namespace {

// Account number passed to every direct store and ledger read below, so those assertions are
// limited to one club's records.
const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kMember = QStringLiteral("musteri001");
const QString kOtherMember = QStringLiteral("musteri002");
// Ends in a slash because route names are appended straight to it. The staff lists and the
// emptying route live under "sistem/" and do not use it.
const QString kPanel = QStringLiteral("stravon-panel/stravon/");

// Keeps the order of the rows, so comparing its result with a QStringList checks the sorting as
// well as the membership.
QStringList idsOf(const QJsonArray &rows)
{
    return testsupport::objectIds(rows);
}

// Builds an authorities map holding a single key set to true. A 200 for a caller made this way
// shows that this key is enough by itself, and a 403 shows that it does not cover the route.
QJsonObject grant(const char *key)
{
    return {{QStringLiteral("authorities"), QJsonObject{{QLatin1String(key), true}}}};
}

// The smallest body the define route accepts: a price of 0 with the collected flag on and no
// source, register or account. Tests overwrite single fields with insert(), which replaces an
// existing key, so each case differs from this one only where it says so.
QJsonObject freeCard(const QString &number)
{
    return {{QStringLiteral("rfidNumber"), number},
            {QStringLiteral("price"), 0},
            {QStringLiteral("kasaId"), QJsonValue::Null},
            {QStringLiteral("hesapId"), QJsonValue::Null},
            {QStringLiteral("sourceType"), QJsonValue::Null},
            {QStringLiteral("tahsilEdildi"), true}};
}

} // namespace

// Each private slot is a test. A slot whose name ends in _data supplies the rows for the slot of
// the same name without that ending, so the two must be renamed together.
class TestKartRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;

    // A staff user of the demo club with exactly these fields, on a fresh session.
    std::unique_ptr<StandinClient> staff(const QJsonObject &fields)
    {
        // The default name goes in first and the caller's fields are inserted over it, so a caller
        // passing its own nameSurname would win.
        QJsonObject named{{QStringLiteral("nameSurname"), QStringLiteral("Kart Personeli")}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            named.insert(it.key(), it.value());
        return m_standin->newStaffClient(named);
    }

    // Each call opens a new administrator session and hands over a client the caller owns. In
    // send(*admin(), ...) the temporary client lives until the full expression ends, and send()
    // blocks inside that expression, so the client outlasts its request.
    std::unique_ptr<StandinClient> admin()
    {
        auto client = std::make_unique<StandinClient>();
        client->setSessionToken(m_standin->createAdminSession());
        return client;
    }

    // Turns the asynchronous client into a blocking call: waitFor() spins an event loop until the
    // reply is there, so tests can be written as plain sequences. The query is set on the finished
    // tenant URL and replaces whatever query that URL had.
    HttpResult send(StandinClient &client, const QByteArray &verb, const QString &path,
                    const QJsonObject &body = {}, const QUrlQuery &query = {})
    {
        QUrl url = m_standin->tenantUrl(path);
        url.setQuery(query);
        return QCoro::waitFor(client.send(verb, url, body));
    }

    // A missing "result", or one that is not an object, comes back as an empty object. Later
    // lookups then yield undefined values and fail their comparisons without crashing.
    QJsonObject result(const HttpResult &reply)
    {
        return reply.json.value(QStringLiteral("result")).toObject();
    }

private slots:
    // Runs before every test function and also before every data row, so no card, fee or movement
    // carries over. That is why each row of fees() can define a card for the same member without
    // meeting a conflict. If the start fails here, Qt Test skips the test body.
    void init()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    // Called after a failed check as well, so the next row never meets the previous fixture.
    void cleanup() { m_standin.reset(); }

    // Each list and card route asks for its own key of the module (or the module, or a
    // manager's or administrator's right).
    void guards_data()
    {
        // Pairs a request (row label, verb, path) with the key that must open it. The panel user
        // list has no key of its own and is paired with the same key as personeller.
        const QList<std::pair<RouteRequest, QString>> routes{
            {{"adminler", "GET", "sistem/adminler"}, "brinvale-adminListesi"},
            {{"personeller", "GET", "sistem/personeller"}, "brinvale-personelListesi"},
            {{"antrenorler", "GET", "sistem/antrenorler"}, "brinvale-antrenorListesi"},
            {{"kasiyerler", "GET", "sistem/kasiyerler"}, "brinvale-kasiyerListesi"},
            {{"panel users: the staff list's key", "GET", "sistem/panel-yetkilileri"},
             "brinvale-personelListesi"},
            {{"apiler", "GET", "sistem/apiler"}, "brinvale-apiListesi"},
            {{"card tab", "GET", kPanel + "init-user-rfid/" + kMember},
             "brinvale-st_user_rifd_update"},
            {{"movements", "GET", kPanel + "rfid-kart-hareketleri"},
             "brinvale-rfidKartHareketleri"},
        };
        // A staff user of the demo club with exactly these fields.
        const auto named = [](const char *name, const QJsonObject &fields) {
            // Here the fixed name is inserted last and therefore wins over the fields, the reverse
            // of staff().
            QJsonObject staff = fields;
            staff.insert(QStringLiteral("nameSurname"), QStringLiteral("Kart Personeli"));
            return RouteCaller{QLatin1String(name), staff};
        };
        // Eight routes with five callers each give forty entries.
        QList<RouteRight> rights;
        for (const auto &[route, key] : routes) {
            // The home key is the telling refusal: it belongs to the same module, so a 403 shows
            // that holding just some key of the module does not open the route. The third caller
            // writes its authorities out because key is a QString here, while grant() takes a C
            // string.
            rights << RouteRight{named("no key", {}), route, 403}
                   << RouteRight{named("the home key", grant("brinvale-home")), route, 403}
                   << RouteRight{named("its key", {{"authorities", QJsonObject{{key, true}}}}),
                                 route, 200}
                   << RouteRight{named("the whole module", grant("brinvale-full")), route, 200}
                   << RouteRight{named("manager", {{"isManager", true}}), route, 200};
        }
        addRouteRightsRows(rights);
    }
    void guards() { m_standin->checkRouteRight(); }

    // Kinds and keys of the lists, the branch filter as an id or a JSON array text, and paging.
    void staffLists()
    {
        // One administrator client serves all the requests of this test. The lambda captures it by
        // reference, so it has to be declared first.
        auto client = admin();
        const auto list = [&](const QString &endpoint, const QString &branch = {},
                              const QString &limit = QStringLiteral("30"),
                              const QString &skip = QStringLiteral("0")) {
            // The branch parameter is always sent, even when empty. An empty text filters nothing:
            // the paging check further down sends it and still counts all three rows.
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("limit"), limit);
            query.addQueryItem(QStringLiteral("skip"), skip);
            query.addQueryItem(QStringLiteral("branch"), branch);
            return send(*client, "GET", QStringLiteral("sistem/") + endpoint, {}, query);
        };
        const HttpResult admins = list(QStringLiteral("adminler"));
        QCOMPARE(admins.status, 200);
        const QJsonArray adminRows = result(admins).value(QStringLiteral("items")).toArray();
        // The comparison is order-sensitive, so the two administrators must arrive in this order.
        QCOMPARE(idsOf(adminRows),
                 (QStringList{QStringLiteral("userAdmin1"), QStringLiteral("userAdmin2")}));
        QCOMPARE(result(admins).value(QStringLiteral("totalCount")).toInt(), 2);
        // Only the verified administrator carries the seal; the rows hold what the page shows.
        QVERIFY(!adminRows.at(0).toObject().contains(QStringLiteral("adminID")));
        const QJsonObject verified = adminRows.at(1).toObject();
        QVERIFY(verified.contains(QStringLiteral("adminID")));
        QCOMPARE(verified.value(QStringLiteral("branchName")).toString(),
                 QStringLiteral("Ataşehir Şube"));
        QCOMPARE(
            verified.value(QStringLiteral("avatar")).toObject().value(QStringLiteral("isWoman")),
            true);
        // Searches the raw body and not the parsed rows, so the word would be found at any depth
        // and under any row.
        QVERIFY(!admins.body.contains("passwordHash"));

        QCOMPARE(idsOf(result(list(QStringLiteral("antrenorler")))
                           .value(QStringLiteral("items"))
                           .toArray()),
                 QStringList{QStringLiteral("userCoach1")});
        QCOMPARE(
            idsOf(result(list(QStringLiteral("apiler"))).value(QStringLiteral("items")).toArray()),
            QStringList{QStringLiteral("userApi0001")});
        QCOMPARE(idsOf(result(list(QStringLiteral("kasiyerler")))
                           .value(QStringLiteral("items"))
                           .toArray()),
                 QStringList{QStringLiteral("userStaff1")});

        // One branch id, a JSON array text of several, an empty array (every branch).
        const QString merkez = QStringLiteral("subeMerkez");
        // userCoach1 is in this list and in antrenorler too, so the kinds overlap and a coach must
        // not be dropped from the personnel list.
        const QStringList inMerkez = idsOf(result(list(QStringLiteral("personeller"), merkez))
                                               .value(QStringLiteral("items"))
                                               .toArray());
        QCOMPARE(inMerkez,
                 (QStringList{QStringLiteral("userCoach1"), QStringLiteral("userSube01")}));
        const QStringList both =
            idsOf(result(list(QStringLiteral("personeller"),
                              QStringLiteral("[\"subeMerkez\",\"subeAtashr\"]")))
                      .value(QStringLiteral("items"))
                      .toArray());
        // Both branches together give three rows, one more than subeMerkez alone.
        QCOMPARE(both.size(), 3);
        // Compared with the whole two-branch list and not just its size, so an empty array has to
        // give the same users in the same order.
        QCOMPARE(idsOf(result(list(QStringLiteral("personeller"), QStringLiteral("[]")))
                           .value(QStringLiteral("items"))
                           .toArray()),
                 both);
        // A malformed filter is an error, not a branch that matches nothing. An array of numbers
        // parses as JSON but holds no ids, and the next text lacks its closing bracket; both must
        // give 400, not an empty list with 200.
        QCOMPARE(list(QStringLiteral("personeller"), QStringLiteral("[1,2]")).status, 400);
        QCOMPARE(list(QStringLiteral("personeller"), QStringLiteral("[\"a\"")).status, 400);

        // Paging: one row a page, the total stays.
        const HttpResult second =
            list(QStringLiteral("personeller"), {}, QStringLiteral("1"), QStringLiteral("1"));
        // With three rows, a limit of 1 and a skip of 1 leave just the middle one, while
        // totalCount is taken before paging and stays 3.
        QCOMPARE(result(second).value(QStringLiteral("items")).toArray().size(), 1);
        QCOMPARE(result(second).value(QStringLiteral("totalCount")).toInt(), 3);
        // A negative limit is refused and not read as "no limit".
        QCOMPARE(list(QStringLiteral("personeller"), {}, QStringLiteral("-1")).status, 400);
    }

    // The card life: load, define, the two conflicts, cancel; numbers never leave in full.
    void cardLife()
    {
        // This single key covers loading the card tab and defining a card, but not cancelling one,
        // which the 403 further down relies on.
        auto desk = staff(grant("brinvale-st_user_rifd_update"));
        // Thirteen digits with leading zeros. It has to stay text all the way, since a numeric
        // conversion would lose the zeros and shorten the mask checked below.
        const QString number = QStringLiteral("0004455667788");

        const HttpResult first = send(*desk, "GET", kPanel + "init-user-rfid/" + kMember);
        QCOMPARE(first.status, 200);
        // The comparison is made on the JSON value, so a missing rfidDefine is undefined and
        // fails; it does not pass as false.
        QCOMPARE(result(first)
                     .value(QStringLiteral("user"))
                     .toObject()
                     .value(QStringLiteral("rfidDefine")),
                 false);
        // The product bound to the member's branch; without one, the club's card product.
        QCOMPARE(result(first)
                     .value(QStringLiteral("product"))
                     .toObject()
                     .value(QStringLiteral("objectId"))
                     .toString(),
                 QStringLiteral("urunHavlu1"));
        const HttpResult unbound = send(*desk, "GET", kPanel + "init-user-rfid/musteri003");
        QCOMPARE(result(unbound)
                     .value(QStringLiteral("product"))
                     .toObject()
                     .value(QStringLiteral("productPrice"))
                     .toDouble(),
                 150.0);
        QCOMPARE(result(first).value(QStringLiteral("kasalar")).toArray().size(), 3);
        QCOMPARE(result(first).value(QStringLiteral("hesaplar")).toArray().size(), 4);

        // Two spaces count as no number: the text is judged after trimming.
        QCOMPARE(send(*desk, "POST", kPanel + "rfid-kart-tanimla/" + kMember,
                      freeCard(QStringLiteral("  ")))
                     .status,
                 400);
        // An unknown member gives 404 even with a good number. The attempt must leave nothing
        // behind, because the next request defines the same number and expects 200, not a
        // conflict.
        QCOMPARE(
            send(*desk, "POST", kPanel + "rfid-kart-tanimla/nobody00", freeCard(number)).status,
            404);
        // The number is sent with a space on each side and has to be stored trimmed. The later
        // request with the bare number meets a conflict, and the mask is 13 characters long, not
        // 15.
        const HttpResult defined =
            send(*desk, "POST", kPanel + "rfid-kart-tanimla/" + kMember,
                 freeCard(QStringLiteral(" ") + number + QStringLiteral(" ")));
        QCOMPARE(defined.status, 200);

        // One card per member, one member per card; each refusal says which.
        const HttpResult second = send(*desk, "POST", kPanel + "rfid-kart-tanimla/" + kMember,
                                       freeCard(QStringLiteral("999888777")));
        QCOMPARE(second.status, 409);
        const HttpResult taken =
            send(*desk, "POST", kPanel + "rfid-kart-tanimla/" + kOtherMember, freeCard(number));
        QCOMPARE(taken.status, 409);
        // Only checks that the two messages differ, so their wording can change freely as long as
        // the desk can tell the cases apart.
        QVERIFY(second.json.value(QStringLiteral("error")) !=
                taken.json.value(QStringLiteral("error")));

        const HttpResult loaded = send(*desk, "GET", kPanel + "init-user-rfid/" + kMember);
        QCOMPARE(result(loaded)
                     .value(QStringLiteral("user"))
                     .toObject()
                     .value(QStringLiteral("rfidDefine")),
                 true);
        const QJsonArray movements =
            result(loaded).value(QStringLiteral("kartHareketleri")).toArray();
        // One movement after one success and four refusals: a refused definition must not write a
        // movement.
        QCOMPARE(movements.size(), 1);
        QCOMPARE(movements.at(0).toObject().value(QStringLiteral("direction")).toString(),
                 QStringLiteral("add"));
        // Nine stars and the last four digits add up to the 13 characters of the trimmed number,
        // so the mask keeps the length.
        QCOMPARE(movements.at(0).toObject().value(QStringLiteral("maskedRfid")).toString(),
                 QStringLiteral("*********7788"));

        // Cancelling takes its own key.
        QCOMPARE(send(*desk, "DELETE", kPanel + "rfid-kart-iptal/" + kMember).status, 403);
        auto remover = staff(grant("brinvale-st_user_rifd_destroy"));
        QCOMPARE(send(*remover, "DELETE", kPanel + "rfid-kart-iptal/" + kMember).status, 200);
        QCOMPARE(send(*remover, "DELETE", kPanel + "rfid-kart-iptal/" + kMember).status, 404);
        // The number is free again.
        QCOMPARE(send(*desk, "POST", kPanel + "rfid-kart-tanimla/" + kOtherMember, freeCard(number))
                     .status,
                 200);

        // Neither the store nor any answer holds the number in full.
        for (const char *className : {"RfidKart", "RfidKartHareket"}) {
            // Serialises each record's whole field set, so the number would be found under any key
            // and at any depth. The limit is set far above what this test writes, so that no
            // record is left out of the scan.
            for (const standin::Record &record : m_standin->store().list(
                     kDemo, QString::fromLatin1(className), {.equals = {}, .limit = 1000}))
                QVERIFY2(!QJsonDocument(record.fields).toJson().contains(number.toUtf8()),
                         className);
        }
        const HttpResult all = send(*admin(), "GET", kPanel + "rfid-kart-hareketleri");
        // Define, cancel and define again make three movements, across both members.
        QCOMPARE(result(all).value(QStringLiteral("totalCount")).toInt(), 3);
        QVERIFY(!all.body.contains(number.toUtf8()));
    }

    // A fee: never below zero; a fee collected now needs a register or account that exists;
    // a fee charged to the member's account needs none.
    void fees_data()
    {
        // The changes are laid over freeCard() in fees(); the status is what the define route must
        // answer.
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<int>("status");
        // Sets all five money fields every time, so only rfidNumber is left from freeCard().
        // Anything not given is null, which lets each row name just the fields it is about.
        const auto fee = [](QJsonValue price, bool collected, QJsonValue source = QJsonValue::Null,
                            QJsonValue kasaId = QJsonValue::Null,
                            QJsonValue hesapId = QJsonValue::Null) {
            return QJsonObject{{QStringLiteral("price"), price},
                               {QStringLiteral("tahsilEdildi"), collected},
                               {QStringLiteral("sourceType"), source},
                               {QStringLiteral("kasaId"), kasaId},
                               {QStringLiteral("hesapId"), hesapId}};
        };
        // Sent as not collected, so the missing source cannot be what causes the 400; the price
        // alone has to be refused. The two rows after it work the same way.
        QTest::newRow("negative") << fee(-1, false) << 400;
        // 10.005 would be 1000.5 kuruş, and amounts must be whole kuruş. The accepted 150.5
        // further down is exactly 15050.
        QTest::newRow("fraction of a kuruş") << fee(10.005, false) << 400;
        QTest::newRow("not a number") << fee(QStringLiteral("yüz"), false) << 400;
        QTest::newRow("charged to the account, no source") << fee(150.5, false) << 200;
        // With a price of 0 there is nothing to collect, so the flag needs no source. The next row
        // has the same flag with a price of 150 and is refused.
        QTest::newRow("free, collected flag on, no source") << fee(0, true) << 200;
        QTest::newRow("collected, no source") << fee(150, true) << 400;
        // Cash ("nakit") is looked up through kasaId. A well-formed request naming a register that
        // does not exist gives 404, while leaving the source out gives 400.
        QTest::newRow("collected cash, unknown register")
            << fee(150, true, QStringLiteral("nakit"), QStringLiteral("kasaYok0001")) << 404;
        QTest::newRow("collected cash")
            << fee(150, true, QStringLiteral("nakit"), QStringLiteral("kasaMerkez1")) << 200;
        // Card and transfer ("kk", "eft") use hesapId instead, so kasaId stays null in these rows.
        QTest::newRow("collected card, unknown account")
            << fee(150, true, QStringLiteral("kk"), QJsonValue::Null, QStringLiteral("hesapYok01"))
            << 404;
        QTest::newRow("collected transfer") << fee(150, true, QStringLiteral("eft"),
                                                   QJsonValue::Null, QStringLiteral("hesapDemo01"))
                                            << 200;
    }
    void fees()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(int, status);
        QJsonObject body = freeCard(QStringLiteral("1234567890"));
        for (auto it = changes.begin(); it != changes.end(); ++it)
            body.insert(it.key(), it.value());
        const HttpResult reply = send(*staff(grant("brinvale-st_user_rifd_update")), "POST",
                                      kPanel + "rfid-kart-tanimla/" + kMember, body);
        QCOMPARE(reply.status, status);
        // Reads the store directly and does not trust the answer: it looks for an active card of
        // this member.
        const bool defined = !m_standin->store()
                                  .list(kDemo, QStringLiteral("RfidKart"),
                                        {.equals = {{QStringLiteral("active"), true},
                                                    {QStringLiteral("userId"), kMember}}})
                                  .isEmpty();
        // Checks both directions. A 200 must leave an active card, and a refused fee must leave
        // none, so the fee has to be validated before the card is kept.
        QCOMPARE(defined, status == 200);
    }

    // Regression: a collected fee was stored as a record only, no payment and no posting.
    void aFeeIsBookedOnTheAccount()
    {
        // Both lambdas read the store again on each call, so the same expression gives the value
        // before and after a request. Debt is counted in kuruş.
        const auto debt = [this] {
            return standin::ledger::memberDebtKurus(m_standin->store(), kDemo, kMember);
        };
        const auto payments = [this] {
            return m_standin->store().count(kDemo, QStringLiteral("FinansHareket"));
        };
        // The account may already hold debts and payments, so everything below is compared with
        // these starting values and not with fixed amounts.
        const qint64 debtBefore = debt();
        const qint64 paymentsBefore = payments();
        QJsonObject body = freeCard(QStringLiteral("1234567890"));
        body.insert(QStringLiteral("price"), 150);
        body.insert(QStringLiteral("sourceType"), QStringLiteral("nakit"));
        body.insert(QStringLiteral("kasaId"), QStringLiteral("kasaMerkez1"));
        QCOMPARE(send(*admin(), "POST", kPanel + "rfid-kart-tanimla/" + kMember, body).status, 200);
        // A fee collected on the spot adds one FinansHareket and leaves the debt where it was. A
        // debt 15000 kuruş higher would mean that the fee was charged but its payment not counted.
        QCOMPARE(payments(), paymentsBefore + 1);
        QCOMPARE(debt(), debtBefore);
        // Narrowed to this member and this register, with a limit high enough not to cut off the
        // new payment among older ones.
        const QList<standin::Record> paid = m_standin->store().list(
            kDemo, QStringLiteral("FinansHareket"),
            {.equals = {{QStringLiteral("userId"), kMember},
                        {QStringLiteral("kasaId"), QStringLiteral("kasaMerkez1")}},
             .limit = 100000});
        // Other payments may match the filter too, so one with a filled rfidKartUcretId is enough:
        // that field ties the payment to the card fee.
        QVERIFY(std::any_of(paid.cbegin(), paid.cend(), [](const standin::Record &payment) {
            return !payment.fields.value(QStringLiteral("rfidKartUcretId")).toString().isEmpty();
        }));
        // Charged to the account: the member owes it.
        QCOMPARE(send(*admin(), "DELETE", kPanel + "rfid-kart-iptal/" + kMember).status, 200);
        body = freeCard(QStringLiteral("1234567891"));
        body.insert(QStringLiteral("price"), 150.5);
        body.insert(QStringLiteral("tahsilEdildi"), false);
        QCOMPARE(send(*admin(), "POST", kPanel + "rfid-kart-tanimla/" + kMember, body).status, 200);
        // 150.5 is 15050 kuruş. The sum also shows that cancelling the first card did not change
        // the debt, and the unchanged payment count shows that it booked no payment.
        QCOMPARE(debt(), debtBefore + 15050);
        QCOMPARE(payments(), paymentsBefore + 1);
    }

    // The desk's emptying: its own key, an empty number refused, an unknown card 404, a known one
    // released (and its number free again).
    void emptying()
    {
        auto desk = staff(grant("brinvale-st_user_rifd_update"));
        QCOMPARE(send(*desk, "POST", kPanel + "rfid-kart-tanimla/" + kMember,
                      freeCard(QStringLiteral("5551234")))
                     .status,
                 200);
        // Returns the status alone. This route finds the card by the number in the body, with no
        // member in the path.
        const auto empty = [this](StandinClient &client, const QString &number) {
            return send(client, "POST", QStringLiteral("sistem/rfid-bosalt"),
                        {{QStringLiteral("rfidNo"), number}})
                .status;
        };
        // The card exists at this point, so the 403 comes from the missing key. It must not
        // release the card, because the emptier still has to find it below.
        QCOMPARE(empty(*desk, QStringLiteral("5551234")), 403);
        auto emptier = staff(grant("brinvale-rfidKartBosalt"));
        // A null QString becomes an empty JSON string, so the field is present but blank, and that
        // is a 400 and not an unknown card.
        QCOMPARE(empty(*emptier, QString()), 400);
        QCOMPARE(empty(*emptier, QStringLiteral("0000000")), 404);
        // The padded number finds the card, so it is trimmed here just as when defining. Sending
        // it again gives 404, because a released card no longer counts as known.
        QCOMPARE(empty(*emptier, QStringLiteral(" 5551234 ")), 200);
        QCOMPARE(empty(*emptier, QStringLiteral("5551234")), 404);
        // Checks the release from the member's side, where the card tab must report no card again.
        QCOMPARE(send(*desk, "GET", kPanel + "init-user-rfid/" + kMember)
                     .json.value(QStringLiteral("result"))
                     .toObject()
                     .value(QStringLiteral("user"))
                     .toObject()
                     .value(QStringLiteral("rfidDefine")),
                 false);
    }
};

// Supplies main() and the application object that the event loops in waitFor() need. The class
// with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(TestKartRoutes)
#include "tst_kart_routes.moc"
