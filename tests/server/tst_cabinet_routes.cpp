// Lockers over the stand-in ("cabinet" and "cabinet/panel"): the seeded panels and doors, door
// commands that change the door, log a line and push "cabinetUpdate", a member taking a locker
// at the panel, rentals with their fee (one booking per idempotency key, only the source's
// register or account), the security code of lock changes (never answered), the panel edit that
// keeps a stored code, the group kept when a lock edit leaves it out, the v1-to-v3 conversion,
// the logs, and each route's own permission key.

#include "standin/idempotency.h"
#include "standin/ledger.h"
#include "standin/standin_server.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QWebSocket>

using namespace testsupport;
using namespace standin;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
// Classes whose records are counted around a request. Postings and idempotency keys are among
// them, so a refusal that left either behind would show. The counts notice records added or
// removed; a change inside a door is read through lock().
const QStringList kWrittenClasses{
    QStringLiteral("CabinetKilit"),  QStringLiteral("CabinetKiralama"),
    QStringLiteral("CabinetKomut"),  QStringLiteral("CabinetDevice"),
    QStringLiteral("FinansHareket"), ledger::kPostingClass,
    idempotency::kKeyClass};

// A plain aggregate, so a request can be written in braces at the place it is sent. The path may
// carry a query string; the body stays empty for requests without one.
struct Call
{
    QByteArray verb;
    QString path;
    QJsonObject body;
};

// Midnight at the start of the day thirty days ahead, as ISO text: a run on 1 March gives 31
// March, 00:00. It is computed at run time so that the rentals never meet an expiry that has
// passed.
QString tomorrow()
{
    return QDateTime(QDate::currentDate().addDays(30), QTime(0, 0)).toString(Qt::ISODate);
}

} // namespace

// The slots share one store and one socket, and Qt Test runs them in the order they are declared.
// Some lean on that: seededBoard() counts the doors of panelMerkezV3 before freshRentableDoor()
// adds more to it, and sees the v1 panel before conversion() turns it into a v3 one; logs()
// expects lines that doorCommands() has written. A slot moved or added has to respect this.
class TestCabinetRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;
    QWebSocket m_socket;
    // The door values of the "cabinetUpdate" messages, in order of arrival. They come in through
    // the event loop after the HTTP reply, so a slot clears the list first and then waits for the
    // expected size before it reads an entry.
    QList<QJsonObject> m_pushes;

    RecordStore &store() { return m_standin->store(); }
    QUrl url(const QString &path) const { return m_standin->tenantUrl(path); }
    // The path is turned into a tenant URL here, so cases name just the route. The client is a
    // parameter so that a request can go out under another session; the overload below uses the
    // administrator's.
    HttpResult send(StandinClient &client, const Call &call, const QByteArray &idempotencyKey = {})
    {
        return client.sendNow(call.verb, url(call.path), call.body, idempotencyKey);
    }
    HttpResult send(const Call &call, const QByteArray &idempotencyKey = {})
    {
        return send(m_admin, call, idempotencyKey);
    }

    // Meant to be taken before and after a request and compared whole. A door made by
    // freshRentableDoor() is a CabinetKilit record too, so it must exist before the first count
    // when the two are to be equal.
    QHash<QString, qint64> counts()
    {
        QHash<QString, qint64> result;
        for (const QString &className : kWrittenClasses)
            result.insert(className, store().count(kDemo, className));
        return result;
    }
    // Reads the store directly, so a door's state is checked independently of what a reply says
    // about it. A door that does not exist gives an empty object, which is how the deletion in
    // locksAndCodes() is confirmed.
    QJsonObject lock(const QString &id)
    {
        const auto record = store().get(kDemo, QStringLiteral("CabinetKilit"), id);
        return record ? record->fields : QJsonObject();
    }
    qint64 logLines(const QString &lockId)
    {
        // The lines of one door are picked by "kilitId". Callers compare with a number taken
        // earlier, so lines already there do not matter.
        return store()
            .list(kDemo, QStringLiteral("CabinetKomut"),
                  ListQuery{{{"kilitId", lockId}}, 100000, 0})
            .size();
    }
    //! A free rentable door of its own for each rental case.
    QString freshRentableDoor()
    {
        // The counter is static, so ids and places stay unique across slots and data rows:
        // kilitTest1 with place 101, then kilitTest2 with place 102. A rented door cannot be
        // rented again, so sharing one between cases would turn later answers into 409.
        static int made = 0;
        const QString id = QStringLiteral("kilitTest%1").arg(++made);
        // Written straight into the store, past the panel's code check. The three flags together
        // make a door that can be rented; the refusal cases for occupied and not rentable doors
        // use seeded ones instead.
        store().create(kDemo, QStringLiteral("CabinetKilit"),
                       {{"panelId", "panelMerkezV3"},
                        {"name", QStringLiteral("T-%1").arg(made)},
                        {"sira", QString::number(100 + made)},
                        {"isRentable", true},
                        {"isFull", false},
                        {"isRented", false}},
                       id);
        return id;
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        const QString token = m_standin->createAdminSession();
        // The HTTP client and the socket use the same session token, so the pushes arrive for the
        // account whose doors the requests change.
        m_admin.setSessionToken(token);
        bool connected = false;
        // The handler is attached before the socket opens, so no early message is lost. It serves
        // two purposes: it notes the answer to the connect message and collects the door pushes.
        connect(&m_socket, &QWebSocket::textMessageReceived, this,
                [this, &connected](const QString &text) {
                    if (text.contains(QLatin1String("\"connected\"")))
                        connected = true;
                    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
                    const QJsonObject data = message.value("data").toObject();
                    // Other traffic on the socket is dropped here. If it were kept, the slots'
                    // exact counts of pushes would fail.
                    if (message.value("op") == "incoming" &&
                        data.value("module") == "cabinetUpdate")
                        m_pushes.append(data.value("value").toObject());
                });
        // The socket is reached at the same host and port as the HTTP routes; only the scheme and
        // the path differ.
        QUrl ws = m_standin->baseUrl();
        ws.setScheme(QStringLiteral("ws"));
        ws.setPath(QStringLiteral("/ws-client-server"));
        m_socket.open(ws);
        // The text below can be sent only once the connection stands. The macro keeps the event
        // loop running while it waits, which the socket needs to make progress.
        QTRY_VERIFY(m_socket.state() == QAbstractSocket::ConnectedState);
        m_socket.sendTextMessage(QString::fromUtf8(
            QJsonDocument(
                QJsonObject{{"op", "connect"}, {"ws-tenant-id", kDemo}, {"ws-aut-token", token}})
                .toJson(QJsonDocument::Compact)));
        // An open socket is not yet joined to the account. Waiting for the answer here ensures
        // that the first door command already has a listener.
        QTRY_VERIFY(connected);
    }

    void cleanupTestCase() { m_socket.close(); }

    // Both generations, no security code anywhere; the doors of a panel in every state.
    void seededBoard()
    {
        // The branch is left empty, and the reply then holds panels of both generations, sorted
        // under "v1" and "v3".
        const HttpResult panels = send({"GET", "cabinet/paneller?branchId=", {}});
        QCOMPARE(panels.status, 200);
        QCOMPARE(panels.json["result"]["v1"].toArray().size(), 1);
        QCOMPARE(panels.json["result"]["v3"].toArray().size(), 1);
        QCOMPARE(panels.json["result"]["v3"][0]["__className"].toString(),
                 QStringLiteral("Device"));
        // The raw body is searched for the field name and for the stored code itself, so the code
        // would also be found under another key.
        QVERIFY(!panels.body.contains("secureCode"));
        QVERIFY(!panels.body.contains("4821"));

        const HttpResult doors = send({"GET", "cabinet/panel-kapaklari/panelMerkezV3", {}});
        QCOMPARE(doors.status, 200);
        const QJsonArray items = doors.json["result"]["items"].toArray();
        QCOMPARE(items.size(), 8);
        QCOMPARE(items[0]["__className"].toString(), QStringLiteral("kilit"));
        QCOMPARE(items[2]["isFull"].toBool(), true);
        QVERIFY(!items[2]["customerName"].toString().isEmpty());
        QCOMPARE(items[5]["groupName"].toString().isEmpty(), false);

        // The branch filter is sent in two forms: here as a percent-encoded JSON array, which
        // decodes to ["subeMerkez"], and below as a bare id. The second names a branch without a
        // panel in this list and gets an empty list, not an error.
        const HttpResult list =
            send({"GET", "cabinet/panel/liste?branch=%5B%22subeMerkez%22%5D", {}});
        QCOMPARE(list.json["result"]["items"].toArray().size(), 1);
        QVERIFY(!list.body.contains("secureCode"));
        const HttpResult other = send({"GET", "cabinet/panel/liste?branch=subeAtashr", {}});
        QCOMPARE(other.json["result"]["items"].toArray().size(), 0);
    }

    // Each command changes the door, writes one log line and pushes the door once.
    void doorCommands()
    {
        // Emptying the list first makes the indexes below fixed: 0 is the assignment, 1 the
        // opening, 2 the emptying.
        m_pushes.clear();
        const qint64 before = logLines("kilitM01");
        const HttpResult assigned = send(
            {"POST", "cabinet/kapak-musteriye-tanimla/kilitM01", {{"customerId", "musteri002"}}});
        QCOMPARE(assigned.status, 200);
        QVERIFY(!assigned.json["message"].toString().isEmpty());
        QCOMPARE(lock("kilitM01")["isFull"].toBool(), true);
        QTRY_COMPARE(m_pushes.size(), 1);
        QCOMPARE(m_pushes[0]["panelId"].toString(), QStringLiteral("panelMerkezV3"));
        QCOMPARE(m_pushes[0]["objectId"].toString(), QStringLiteral("kilitM01"));
        QCOMPARE(m_pushes[0]["customerId"].toString(), QStringLiteral("musteri002"));
        QVERIFY(!m_pushes[0]["customerName"].toString().isEmpty());
        // The door is not rented, yet the key must be in the push; its value may be null. A reader
        // of the push can then rely on the field being there.
        QVERIFY(m_pushes[0].contains("rentExpiryDate"));

        // An occupied door takes no second member.
        QCOMPARE(send({"POST",
                       "cabinet/kapak-musteriye-tanimla/kilitM01",
                       {{"customerId", "musteri001"}}})
                     .status,
                 409);
        // Opening a door does not free it: the next check still finds it occupied, and it takes
        // the separate emptying command to clear it.
        QCOMPARE(send({"POST", "cabinet/kapak-ac/kilitM01", {}}).status, 200);
        QCOMPARE(lock("kilitM01")["isFull"].toBool(), true);
        QCOMPARE(send({"POST", "cabinet/kapak-bosalt/kilitM01", {}}).status, 200);
        QCOMPARE(lock("kilitM01")["isFull"].toBool(), false);
        // isNull() is false for a missing key, so the emptied door must keep "customerId" stored
        // as null.
        QVERIFY(lock("kilitM01")["customerId"].isNull());
        // Four commands were sent but three succeeded. The refused second member must add neither
        // a push here nor a log line below.
        QTRY_COMPARE(m_pushes.size(), 3);
        // The default of true makes a missing "isFull" fail the check; with the usual default of
        // false it would pass unnoticed.
        QCOMPARE(m_pushes[2]["isFull"].toBool(true), false);
        QCOMPARE(logLines("kilitM01"), before + 3);
        // The lines carry what the movement reports read.
        const HttpResult log = send({"GET", "cabinet/panel-komut-listesi?limit=3&skip=0", {}});
        QStringList types;
        for (const QJsonValue line : log.json["result"]["items"].toArray()) {
            types.append(line["type"].toString());
            QCOMPARE(line["paneladi"].toString(), QStringLiteral("Merkez Soyunma Odası"));
            // Compared as a JSON value, so the field has to be present and a real false. toBool()
            // would accept a line that lacks it.
            QCOMPARE(line["isError"], QJsonValue(false));
            QVERIFY(!line["createdAt"].toString().isEmpty());
        }
        // The types are sorted so that the comparison shows which three commands were logged
        // without depending on the order of lines written close together.
        types.sort();
        QCOMPARE(types,
                 (QStringList{"cabinetOpenDoorRequest", "cabinetReserved", "cabinetUnReserved"}));

        QCOMPARE(send({"POST", "cabinet/kapak-ac/yokBoyle", {}}).status, 404);
        QCOMPARE(send({"POST",
                       "cabinet/kapak-musteriye-tanimla/kilitM07",
                       {{"customerId", "musteri002"}}})
                     .status,
                 409); // broken
    }

    // The panel plays a member taking a locker: the same push as a command.
    void memberTakesAtPanel()
    {
        m_pushes.clear();
        StandinClient control;
        const HttpResult taken = control.postNow(
            m_standin->controlUrl("cabinet-panel-take"),
            {{"accountNo", kDemo}, {"kilitId", "kilitM08"}, {"userId", "musteri003"}});
        QCOMPARE(taken.status, 200);
        QTRY_COMPARE(m_pushes.size(), 1);
        QCOMPARE(m_pushes[0]["objectId"].toString(), QStringLiteral("kilitM08"));
        QCOMPARE(m_pushes[0]["isFull"].toBool(), true);
        // The door is emptied again, so the slot leaves it free as it found it.
        QVERIFY(send({"POST", "cabinet/kapak-bosalt/kilitM08", {}}).status == 200);
    }

    // A rental with cash: the member's debit, the collection into the register, the door rented,
    // pushed; the same key again books nothing; ending it frees the door.
    void rentalWithCash()
    {
        // Preparing a rental is a read: it gives the price and the registers to choose from. The
        // seeded door is used for this alone; the rental below takes a door of its own.
        const HttpResult prepared =
            send({"GET", "cabinet/dolap-kirala-hazirla?kilitId=kilitM02", {}});
        QCOMPARE(prepared.status, 200);
        QCOMPARE(prepared.json["result"]["product"]["productPrice"].toDouble(), 12.5);
        QVERIFY(!prepared.json["result"]["kasalar"].toArray().isEmpty());

        const QString door = freshRentableDoor();
        // Cash goes into a register, so "kasaId" is set and "hesapId" is null. The price is text
        // here, though the preparation gave it as a number.
        const Call call{"POST",
                        "cabinet/dolap-kirala",
                        {{"kilitId", door},
                         {"userId", "musteri002"},
                         {"tahsilEdildi", true},
                         {"sourceType", "nakit"},
                         {"kasaId", "kasaGenel01"},
                         {"hesapId", QJsonValue()},
                         {"price", "12.5"},
                         {"expiryDate", tomorrow()}}};
        // Taken after the door has been created, so the increases below belong to the rental
        // alone.
        const auto before = counts();
        const qint64 debtBefore = ledger::memberDebtKurus(store(), kDemo, "musteri002");
        const HttpResult rented = send(call, "kira-nakit-1");
        QCOMPARE(rented.status, 200);
        // One rental gives one rental record, one finance movement and two postings: the debit of
        // 12.5 for the member and the collection of the same 12.5. Their sum is zero, which the
        // debt check confirms.
        QCOMPARE(counts()["CabinetKiralama"], before["CabinetKiralama"] + 1);
        QCOMPARE(counts()["FinansHareket"], before["FinansHareket"] + 1);
        QCOMPARE(counts()[ledger::kPostingClass], before[ledger::kPostingClass] + 2);
        // Debit and collection cancel out: the member owes what he owed.
        QCOMPARE(ledger::memberDebtKurus(store(), kDemo, "musteri002"), debtBefore);
        QCOMPARE(lock(door)["isRented"].toBool(), true);

        const auto afterFirst = counts();
        // The door is rented by now, so a request treated as new would get 409, as the one with
        // the second key does. The 200 shows that the key was recognised, and the equal counts
        // that nothing was booked again.
        QCOMPARE(send(call, "kira-nakit-1").status, 200);
        QCOMPARE(counts(), afterFirst);

        // Already rented: a second rental is refused.
        QCOMPARE(send(call, "kira-nakit-2").status, 409);

        QCOMPARE(send({"POST", "cabinet/dolap-kiralama-iptal", {{"kilitId", door}}}).status, 200);
        QCOMPARE(lock(door)["isRented"].toBool(true), false);
        // Ending a rental is not repeatable: with no rental left on the door, the second request
        // is a conflict.
        QCOMPARE(send({"POST", "cabinet/dolap-kiralama-iptal", {{"kilitId", door}}}).status, 409);
    }

    // Refusals write nothing.
    void rentalRefusals_data()
    {
        // "change" holds the keys laid over a valid cash rental. Each row thus states just what
        // makes the body wrong, and "status" the answer expected for it.
        QTest::addColumn<QJsonObject>("change");
        QTest::addColumn<int>("status");
        const QString past =
            QDateTime(QDate::currentDate().addDays(-1), QTime(12, 0)).toString(Qt::ISODate);
        QTest::newRow("negative price") << QJsonObject{{"price", -1}} << 400;
        QTest::newRow("past expiry") << QJsonObject{{"expiryDate", past}} << 400;
        QTest::newRow("no expiry") << QJsonObject{{"expiryDate", ""}} << 400;
        // The base body already names a register, so adding an account gives two places for one
        // payment.
        QTest::newRow("cash with an account too")
            << QJsonObject{{"hesapId", "hesapKuzey01"}} << 400;
        // The register is set to null because the base body brings one. Without that, this row
        // would repeat the case below, where a card payment comes with a register still in place.
        QTest::newRow("card without account")
            << QJsonObject{{"sourceType", "kk"}, {"kasaId", QJsonValue()}} << 400;
        QTest::newRow("card with a register too")
            << QJsonObject{{"sourceType", "kk"}, {"hesapId", "hesapKuzey01"}} << 400;
        // The register again comes from the base body: money that was not collected must not name
        // a place it went to.
        QTest::newRow("not collected with a register")
            << QJsonObject{{"tahsilEdildi", false}} << 400;
        QTest::newRow("occupied door") << QJsonObject{{"kilitId", "kilitM03"}} << 409;
        // doorCommands() left this door empty, so the conflict comes from its not being rentable
        // and not from an occupant.
        QTest::newRow("not rentable") << QJsonObject{{"kilitId", "kilitM01"}} << 409;
        QTest::newRow("unknown member") << QJsonObject{{"userId", "yok"}} << 404;
    }
    void rentalRefusals()
    {
        QFETCH(QJsonObject, change);
        QFETCH(int, status);
        QJsonObject body{{"kilitId", freshRentableDoor()},
                         {"userId", "musteri002"},
                         {"tahsilEdildi", true},
                         {"sourceType", "nakit"},
                         {"kasaId", "kasaGenel01"},
                         {"hesapId", QJsonValue()},
                         {"price", "20.0"},
                         {"expiryDate", tomorrow()}};
        // insert() replaces a key that is already there, so a row can also swap the fresh door for
        // a seeded one.
        for (auto it = change.begin(); it != change.end(); ++it)
            body.insert(it.key(), it.value());
        // Counted after the body is built, because building it creates a door. Taken earlier, the
        // count would differ by that record and each row would fail.
        const auto before = counts();
        QCOMPARE(send({"POST", "cabinet/dolap-kirala", body}).status, status);
        QCOMPARE(counts(), before);
    }

    // A free rental: nothing collected, no register, no posting.
    void freeRental()
    {
        // The door is created inside the request below, after this count, and the rental adds its
        // own record. So just the postings and the finance movements are compared, not the whole
        // set.
        const auto before = counts();
        const HttpResult rented = send({"POST",
                                        "cabinet/dolap-kirala",
                                        {{"kilitId", freshRentableDoor()},
                                         {"userId", "musteri002"},
                                         {"tahsilEdildi", false},
                                         {"sourceType", "nakit"},
                                         {"price", "0.0"},
                                         {"expiryDate", tomorrow()}}});
        QCOMPARE(rented.status, 200);
        QCOMPARE(counts()[ledger::kPostingClass], before[ledger::kPostingClass]);
        QCOMPARE(counts()["FinansHareket"], before["FinansHareket"]);
    }

    // Lock creation and system changes need the panel's code; edits keep what they leave out.
    void locksAndCodes()
    {
        const QJsonObject lockBody{{"panelId", "panelMerkezV3"},
                                   {"secureCode", "0000"},
                                   {"name", "Z-01"},
                                   {"sira", "50"},
                                   {"number", "50"},
                                   {"code", "c"},
                                   {"cardCode", "k"},
                                   {"gender", QJsonValue()},
                                   {"userGroupId", QJsonValue()},
                                   {"showDirect", true},
                                   {"isRentable", false},
                                   {"isVip", false}};
        const auto before = counts();
        // The body is complete apart from the code, so the 403 is the code check. The counts show
        // that no door was made before it was refused.
        const HttpResult wrong = send({"POST", "cabinet/panel/kilit-ekle", lockBody});
        QCOMPARE(wrong.status, 403);
        QCOMPARE(counts(), before);
        QJsonObject right = lockBody;
        // Blanks around the code are ignored, so a right code with stray spaces still opens the
        // change.
        right["secureCode"] = " 4821 ";
        const HttpResult added = send({"POST", "cabinet/panel/kilit-ekle", right});
        QCOMPARE(added.status, 200);
        QVERIFY(!added.body.contains("4821"));
        const QString id = added.json["result"]["objectId"].toString();

        // The everyday edit without "userGroupId" keeps the group; "isBroken" is the broken flag.
        store().update(kDemo, "CabinetKilit", id, {{"userGroupId", "grupKurumsal"}});
        QCOMPARE(send({"PATCH",
                       "cabinet/panel/kilit-guncelle",
                       {{"kilitId", id},
                        {"gender", "man"},
                        {"showDirect", true},
                        {"isRentable", true},
                        {"isBroken", true},
                        {"isVip", false}}})
                     .status,
                 200);
        QCOMPARE(lock(id)["userGroupId"].toString(), QStringLiteral("grupKurumsal"));
        // The request calls the flag "isBroken", the stored door "broken". Code that reads the
        // store must use the second name.
        QCOMPARE(lock(id)["broken"].toBool(), true);

        QJsonObject system = right;
        system.remove("panelId");
        system["kilitId"] = id;
        // An empty code is refused here. It does not mean "unchanged", as it does when a panel is
        // edited.
        system["secureCode"] = "";
        QCOMPARE(send({"PATCH", "cabinet/panel/kilit-sistem-guncelle", system}).status, 403);
        system["secureCode"] = "4821";
        system["isBroken"] = false;
        // The body was copied from the creation and still holds a null group. The key must go,
        // because a group that is left out is kept, while an explicit null clears it in the bulk
        // edit below.
        system.remove("userGroupId");
        QCOMPARE(send({"PATCH", "cabinet/panel/kilit-sistem-guncelle", system}).status, 200);
        QCOMPARE(lock(id)["broken"].toBool(true), false);
        QCOMPARE(lock(id)["userGroupId"].toString(), QStringLiteral("grupKurumsal"));

        // The bulk edit names its doors in an array and asks for no code. Its null group is an
        // instruction, so the group kept through both edits above is cleared now.
        QCOMPARE(send({"PATCH",
                       "cabinet/panel/kilit-toplu-guncelle",
                       {{"kilitler", QJsonArray{id}},
                        {"gender", QJsonValue()},
                        {"showDirect", false},
                        {"isRentable", false},
                        {"isBroken", false},
                        {"isVip", true},
                        {"userGroupId", QJsonValue()}}})
                     .status,
                 200);
        QCOMPARE(lock(id)["isVip"].toBool(), true);
        QVERIFY(lock(id)["userGroupId"].isNull());
        QCOMPARE(send({"DELETE", "cabinet/panel/kilit-sil/" + id, {}}).status, 200);
        QVERIFY(lock(id).isEmpty());
    }

    // An edit with an empty code keeps the stored one; settings replace the map.
    void panelUpkeep()
    {
        const HttpResult added = send({"POST",
                                       "cabinet/panel/add",
                                       {{"branchId", "subeBostnc"},
                                        {"name", " Yeni Panel "},
                                        {"token", "tok-1"},
                                        {"secureCode", "9999"},
                                        {"data", QJsonObject{{"message", "x"}}}}});
        QCOMPARE(added.status, 200);
        QVERIFY(!added.body.contains("9999"));
        const QString id = added.json["result"]["objectId"].toString();
        // An empty code and a null "data" both mean "leave as stored", while name and token are
        // replaced. The stored record is checked below, since the replies do not carry the code.
        QCOMPARE(send({"PATCH",
                       "cabinet/panel/edit/" + id,
                       {{"branchId", "subeBostnc"},
                        {"name", "Panel B"},
                        {"token", "tok-2"},
                        {"secureCode", ""},
                        {"data", QJsonValue()}}})
                     .status,
                 200);
        const auto stored = store().get(kDemo, "CabinetDevice", id);
        QCOMPARE(stored->fields["secureCode"].toString(), QStringLiteral("9999"));
        QCOMPARE(stored->fields["name"].toString(), QStringLiteral("Panel B"));
        QCOMPARE(stored->fields["data"]["message"].toString(), QStringLiteral("x"));
        // This route does not merge: the new map takes the place of the old one. The earlier
        // "message" must be gone afterwards, so a caller has to send every setting it wants to
        // keep.
        QCOMPARE(send({"PATCH",
                       "cabinet/panel/ayar-guncelle/" + id,
                       {{"data", QJsonObject{{"otomatikBosalt", true}}}}})
                     .status,
                 200);
        QVERIFY(!store()
                     .get(kDemo, "CabinetDevice", id)
                     ->fields["data"]
                     .toObject()
                     .contains("message"));
        QCOMPARE(send({"DELETE", "cabinet/panel/remove/" + id, {}}).status, 200);
    }

    // v1 to v3: offered once, converted with its doors, offered no more.
    void conversion()
    {
        const HttpResult offer = send({"GET", "cabinet/panel/v1-to-v3-hazirla", {}});
        QCOMPARE(offer.json["result"]["items"].toArray().size(), 1);
        // An unknown panel is refused before the real conversion is tried, and the one offered
        // must still be convertible afterwards.
        QCOMPARE(send({"POST", "cabinet/panel/v1-to-v3", {{"oldDeviceId", "yok"}}}).status, 404);
        const HttpResult converted =
            send({"POST", "cabinet/panel/v1-to-v3", {{"oldDeviceId", "panelAtashrV1"}}});
        QCOMPARE(converted.status, 200);
        const QString id = converted.json["result"]["objectId"].toString();
        // The door keeps its own id and is pointed at the new panel. Anything that refers to the
        // door by id thus still finds it after the conversion.
        QCOMPARE(lock("kilitV01")["panelId"].toString(), id);
        const HttpResult offerAfter = send({"GET", "cabinet/panel/v1-to-v3-hazirla", {}});
        QCOMPARE(offerAfter.json["result"]["items"].toArray().size(), 0);
        const HttpResult panels = send({"GET", "cabinet/paneller", {}});
        QCOMPARE(panels.json["result"]["v1"].toArray().size(), 0);
    }

    // Both logs, newest first, paged.
    void logs()
    {
        const HttpResult all = send({"GET", "cabinet/panel-komut-listesi?limit=2&skip=0", {}});
        QCOMPARE(all.status, 200);
        // The page holds two lines while the total counts at least three, so the total is not the
        // size of the page. doorCommands() alone has written three by now.
        QCOMPARE(all.json["result"]["items"].toArray().size(), 2);
        QVERIFY(all.json["result"]["totalCount"].toInt() >= 3);
        const HttpResult member =
            send({"GET", "cabinet/panel-profil-komut-listesi/musteri003?limit=30&skip=0", {}});
        QCOMPARE(member.status, 200);
        // Needed before the loop: over an empty list the loop would check nothing and the slot
        // would pass.
        QVERIFY(!member.json["result"]["items"].toArray().isEmpty());
        for (const QJsonValue line : member.json["result"]["items"].toArray()) {
            QCOMPARE(line["customerId"].toString(), QStringLiteral("musteri003"));
            QCOMPARE(line["uname"].toString(), QStringLiteral("Elif Öztürk"));
            QVERIFY(line["iswoman"].toBool());
        }
    }

    // Each route asks its own key; "cabinet-full" opens all.
    void permissions_data()
    {
        // The key serves as the caller's name as well, so a failing row shows which right it was
        // about.
        const auto holding = [](const char *key) { return RouteCaller::holdingKey(key, key); };
        const RouteRequest open{"open", "POST", "cabinet/kapak-ac/kilitM01"};
        const RouteRequest locks{"locks", "GET", "cabinet/panel/kilitler/panelMerkezV3"};
        const RouteRequest logs{"logs", "GET", "cabinet/panel-komut-listesi"};
        // Each key is tried on a route it opens or on one it does not, as picked pairs and not as
        // a full table. "cabinet-home" alone, for example, opens no door, and the key for the door
        // commands does not end a rental. That last request carries no body, yet the expected
        // answer is the missing right and not a complaint about the missing door.
        addRouteRightsRows({
            {holding("cabinet-home"), open, 403},
            {holding("cabinet-dolapIslemleri"), open, 200},
            {holding("cabinet-dolapIslemleri"),
             {"end rental", "POST", "cabinet/dolap-kiralama-iptal"},
             403},
            {holding("cabinet-dolapKiralama"), locks, 403},
            {holding("cabinet-panelDuzenleme"), locks, 200},
            {holding("cabinet-panelDuzenleme"), logs, 403},
            {holding("cabinet-komutListeleri"), logs, 200},
            {holding("cabinet-full"), {"panels", "GET", "cabinet/panel/liste"}, 200},
        });
    }
    void permissions() { m_standin->checkRouteRight(); }
};

// This main provides the application object that the socket and the waiting macros need for their
// events. The moc include follows because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCabinetRoutes)
#include "tst_cabinet_routes.moc"
