// Work-tracking boards over the stand-in: the seeded boards as each participant sees them, the
// board role of every write as one table (each refusal writing nothing), moves renumbering
// lists and cards so that the next detail answers the new order, member cards, the checklist
// counters, the archive and what an archived card still allows.

#include "standin/standin_server.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"
#include "support/store_fingerprint.h"

#include <QJsonArray>
#include <QTest>

using namespace testsupport;

namespace {

// The account under which this file opens its sessions and reads and writes the store directly.
const QString kDemo = StandinFixture::kDemoAccountNo;

// Collects one field from an array of records, in the order answered. A record without the key
// adds an empty string instead of being skipped, so positions still match the records: with "role"
// as the key, the third entry is the role on the third board.
QStringList idsOf(const QJsonArray &records, const QString &key = QStringLiteral("objectId"))
{
    QStringList ids;
    for (const QJsonValue &record : records)
        ids.append(record.toObject().value(key).toString());
    return ids;
}

// The envelope's "result", read as a value (a reply of a request sent in the expression).
QJsonValue resultOf(const HttpResult &reply)
{
    // A reply without "result" yields an undefined value. Further subscripts on it stay undefined,
    // so a comparison with an expected string fails instead of crashing.
    return reply.json.value("result");
}

} // namespace

// The test object lives for the whole run, but its two members are rebuilt by init() and dropped
// by cleanup() around each test function and each data row. No test may count on what another one
// wrote.
class TestCrmIstakipRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // By role on the board "panoSatis".
    QHash<QString, std::shared_ptr<StandinClient>> m_clients;

    // The name must be one that init() inserted: an unknown one gives a null pointer, which is
    // dereferenced here. The reference stays valid after the temporary pointer is gone because the
    // map holds its own share until cleanup().
    StandinClient &as(const QString &who) { return *m_clients.value(who); }

    // Paths are given relative to the client's tenant base, so they start without a slash.
    // Requests without a body leave the last argument out.
    HttpResult send(const QString &who, const QByteArray &verb, const QString &path,
                    const QJsonObject &body = {})
    {
        return as(who).sendNow(verb, path, body);
    }

    // Asks the server anew on each call, so a test that writes and then calls this checks what was
    // stored and not what the write replied. It reads as "admin", who must take part in the board;
    // a refused read would give an empty object.
    QJsonObject detail(const QString &board = QStringLiteral("panoSatis"))
    {
        return send("admin", "GET", "crm/istakip/pano/show/" + board).json["result"].toObject();
    }

    // The card ids of each list of the board, lists in the order answered.
    QList<QStringList> columns(const QString &board = QStringLiteral("panoSatis"))
    {
        // Lists and cards are taken from one reply, so both describe the same moment.
        const QJsonObject result = detail(board);
        QList<QStringList> out;
        for (const QJsonValue &list : result["listeler"].toArray()) {
            // A list without cards still adds an empty entry, which keeps the column index equal
            // to the list's position.
            QStringList cards;
            for (const QJsonValue &card : result["cardlar"].toArray()) {
                // Cards keep the order in which "cardlar" holds them; "sira" is not used to sort
                // here, so a wrong order in the reply shows up in the comparison. Archived cards
                // have to be skipped because the detail answers them in the same array.
                if (card["listeId"] == list["objectId"] && !card["archived"].toBool())
                    cards.append(card["objectId"].toString());
            }
            out.append(cards);
        }
        return out;
    }

    // Adds the module right directly in the store, with no route involved.
    void grantBoards(const QString &userId)
    {
        auto user = m_standin->store().get(kDemo, "_User", userId);
        QVERIFY(user);
        // This is a copy of the stored rights. Starting from it keeps the user's other rights, and
        // the insert has no effect on the store until the update below writes the object back.
        QJsonObject rights = user->fields.value("authorities").toObject();
        rights.insert("crm-panolar", true);
        m_standin->store().update(kDemo, "_User", userId, {{"authorities", rights}});
    }

private slots:
    // Qt Test calls this before each test function and, for boardRoles, before each row of its
    // table. Each therefore starts from the seeded boards on a server of its own.
    void init()
    {
        m_standin = std::make_unique<StandinFixture>();
        // A failed start ends init() here with the fixture's message, and Qt Test then does not
        // run the test function.
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        // The keys name the role on "panoSatis" and nothing wider: userAdmin1, called "admin"
        // here, is a manager on "panoBakim".
        const QList<std::pair<QString, QString>> people{{"admin", "userAdmin1"},
                                                        {"manager", "userAdmin2"},
                                                        {"staff", "userSube01"},
                                                        {"reader", "userStaff1"}};
        for (const auto &[who, userId] : people) {
            // The two admin users reach the board routes without the extra right; the other two
            // would be turned away with 403 before their board role counted, as the "noRight"
            // client is.
            if (userId != "userAdmin1" && userId != "userAdmin2")
                grantBoards(userId);
            auto client = std::make_shared<StandinClient>();
            client->setSessionToken(m_standin->createSession(kDemo, userId));
            client->setTenantBase(m_standin->tenantUrl(QString()));
            m_clients.insert(who, client);
        }
        // A staff user with the right who takes part in no board.
        std::shared_ptr<StandinClient> outsider =
            m_standin->newStaffClient({{"authorities", QJsonObject{{"crm-panolar", true}}}});
        // Because this user holds the right, the 404 answers in the table come from not taking
        // part in the board and not from the module check.
        m_clients.insert("outsider", outsider);
        // A participant without the module right.
        auto noRight = std::make_shared<StandinClient>();
        // userCoach1 is seeded on "panoSatis" but gets no grantBoards() call. That is the opposite
        // case to "outsider", and the table expects 403 for it where the outsider gets 404.
        noRight->setSessionToken(m_standin->createSession(kDemo, "userCoach1"));
        noRight->setTenantBase(m_standin->tenantUrl(QString()));
        m_clients.insert("noRight", noRight);
    }

    void cleanup()
    {
        // Runs after a failed test too. The clients are let go before the fixture whose server
        // they talk to.
        m_clients.clear();
        m_standin.reset();
    }

    void seededBoardsAsEachSeesThem()
    {
        const QJsonArray mine =
            send("admin", "GET", "crm/istakip/pano/liste").json["results"].toArray();
        QCOMPARE(idsOf(mine), (QStringList{"panoSatis", "panoEtkinlik", "panoBakim"}));
        // The role is that of the user who asks, board by board, so one answer can mix "admin" and
        // "manager".
        QCOMPARE(idsOf(mine, "role"), (QStringList{"admin", "admin", "manager"}));
        QCOMPARE(mine.at(0)["__className"], QJsonValue("Pano"));
        // A board without a background leaves the key out; it does not send an empty value.
        QVERIFY(!mine.at(1).toObject().contains("bgimage"));
        const QJsonArray readers =
            send("reader", "GET", "crm/istakip/pano/liste").json["results"].toArray();
        QCOMPARE(idsOf(readers), QStringList{"panoSatis"});
        QCOMPARE(idsOf(readers, "role"), QStringList{"reader"});
        QCOMPARE(send("outsider", "GET", "crm/istakip/pano/liste").json["results"].toArray(),
                 QJsonArray());

        const QJsonObject board = detail();
        QCOMPARE(idsOf(board["listeler"].toArray()),
                 (QStringList{"listeYapilacak", "listeSurecte", "listeBitti"}));
        QCOMPARE(columns(), (QList<QStringList>{{"kartAramalar", "kartKampanya", "kartUyeZiyaret"},
                                                {"kartTeklif"},
                                                {"kartSozlesme"}}));
        const QJsonArray participants = board["katilimcilar"].toArray();
        QCOMPARE(idsOf(participants, "role"),
                 (QStringList{"admin", "manager", "staff", "staff", "reader"}));
        QCOMPARE(participants.at(0)["katilimci"], QJsonValue("Ayşe Yılmaz"));
        QVERIFY(participants.at(0)["createdAt"].isString());
        // Counters come from the checklist; the owner from the creator.
        for (const QJsonValue &card : board["cardlar"].toArray()) {
            // The loop would pass silently if this card were missing, but the columns() comparison
            // above has already required it. Its checklist has three items, two of them ticked.
            if (card["objectId"] == "kartTeklif") {
                QCOMPARE(card["kontrolSayisi"].toInt(), 3);
                QCOMPARE(card["tamamlananKontrolSayisi"].toInt(), 2);
                QCOMPARE(card["sahipadi"], QJsonValue("Selin Aksoy"));
            }
        }
        // The detail answers active cards first: three, one and one in the lists make five, so the
        // archived cards begin at index 5.
        QCOMPARE(idsOf(board["cardlar"].toArray()).mid(5),
                 (QStringList{"kartEskiTeklif", "kartIptal"}));
    }

    // Each row is one refused request. Where a row is about a role, the target and body are chosen
    // to be otherwise acceptable, so that the expected status can be traced to a single cause.
    void boardRoles_data()
    {
        // The values streamed into a row must match these columns in order and type. A bare string
        // literal is stored as a QString, which suits "who" but not "verb", hence the explicit
        // QByteArray in the rows.
        QTest::addColumn<QString>("who");
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");

        const QString pano = "crm/istakip/pano/";
        const QString liste = "crm/istakip/pano-liste/";
        const QString card = "crm/istakip/pano-card/";
        // This name field and the stored file below are accepted from the manager in
        // whatEachRoleMay(), so the 403 rows that use them fail on the role and not on the body.
        const QJsonObject name{{"name", "Yeni ad"}};
        const QJsonObject storage{{"storageId", "dosyaStudyo1"}};
        const QJsonObject role{{"role", "staff"}};
        const QJsonObject title{{"title", "Başlık"}};
        const QJsonObject listName{{"listeAdi", "Yeni"}};

        // Renaming, the background and the participants: the board's admin or manager.
        for (const char *who : {"staff", "reader"}) {
            // Two roles times four actions give eight rows. The row title needs the plain C string
            // for its %s, while the column needs a QString.
            const QString w = QString::fromLatin1(who);
            QTest::addRow("%s renames", who)
                << w << QByteArray("POST") << pano + "ad-degistir/panoSatis" << name << 403;
            QTest::addRow("%s sets the background", who)
                << w << QByteArray("POST") << pano + "arkaplan-degistir/panoSatis" << storage
                << 403;
            // userAdmin2 is already on this board. The answer is still 403 and not the 409 of
            // "participant added twice", so the caller's role is judged before the duplicate.
            QTest::addRow("%s adds a participant", who)
                << w << QByteArray("POST") << pano + "katilimci-ekle/panoSatis/userAdmin2" << role
                << 403;
            QTest::addRow("%s removes a participant", who)
                << w << QByteArray("DELETE") << pano + "katilimci-sil/panoSatis/userCoach1"
                << QJsonObject() << 403;
        }
        // A reader changes nothing.
        QTest::newRow("reader adds a list")
            << "reader" << QByteArray("POST") << liste + "olustur/panoSatis" << listName << 403;
        // Staff make this same move successfully in movesRenumberAndShowInTheNextDetail(), so
        // index and list are valid and the reader's role is what refuses it.
        QTest::newRow("reader moves a list")
            << "reader" << QByteArray("PATCH") << liste + "liste-sira-degistir/listeBitti/0"
            << QJsonObject() << 403;
        QTest::newRow("reader adds a card")
            << "reader" << QByteArray("POST") << card + "olustur/listeYapilacak" << title << 403;
        QTest::newRow("reader moves a card")
            << "reader" << QByteArray("PATCH") << card + "card-sira-degistir/kartAramalar/1"
            << QJsonObject() << 403;
        QTest::newRow("reader ticks")
            << "reader" << QByteArray("PATCH") << card + "tamamlanma-durum-guncelle/kartAramalar"
            << QJsonObject{{"status", true}} << 403;
        QTest::newRow("reader archives") << "reader" << QByteArray("DELETE")
                                         << card + "arsivle/kartAramalar" << QJsonObject() << 403;
        QTest::newRow("reader restores")
            << "reader" << QByteArray("POST") << card + "arsivden-geri-al/kartIptal"
            << QJsonObject{{"listeId", "listeBitti"}} << 403;
        // A card's title and description: its creator only.
        QTest::newRow("staff retitles the admin's card")
            << "staff" << QByteArray("PATCH") << card + "title-guncelle/kartAramalar" << title
            << 403;
        // Board rank does not help here: the manager may rename the board but not rewrite a card
        // someone else created.
        QTest::newRow("manager rewrites the admin's description")
            << "manager" << QByteArray("PATCH") << card + "content-guncelle/kartAramalar"
            << QJsonObject{{"content", "x"}} << 403;
        // Non-participants find nothing; without the module right nothing is reached.
        QTest::newRow("outsider reads")
            << "outsider" << QByteArray("GET") << pano + "show/panoSatis" << QJsonObject() << 404;
        // Card routes look to the board behind the card, so an outsider gets the same 404 as for
        // the board itself.
        QTest::newRow("outsider's card detail")
            << "outsider" << QByteArray("GET") << card + "detay/kartAramalar" << QJsonObject()
            << 404;
        QTest::newRow("outsider adds a card")
            << "outsider" << QByteArray("POST") << card + "olustur/listeYapilacak" << title << 404;
        QTest::newRow("participant without the right")
            << "noRight" << QByteArray("GET") << pano + "show/panoSatis" << QJsonObject() << 403;
        // Compare "reader adds a list": a participant whose role is too low gets 403, someone
        // outside the board gets 404, even with the module right.
        QTest::newRow("staff on a board not theirs")
            << "staff" << QByteArray("POST") << liste + "olustur/panoEtkinlik" << listName << 404;
        // The admin stays.
        QTest::newRow("manager removes the admin")
            << "manager" << QByteArray("DELETE") << pano + "katilimci-sil/panoSatis/userAdmin1"
            << QJsonObject() << 409;
        // The user already takes part as staff. Adding them again is a conflict and not a quiet
        // success, even with a valid role.
        QTest::newRow("participant added twice")
            << "admin" << QByteArray("POST") << pano + "katilimci-ekle/panoSatis/userSube01" << role
            << 409;
        // Bodies and addresses.
        QTest::newRow("blank board name") << "admin" << QByteArray("POST") << pano + "olustur"
                                          << QJsonObject{{"panoAdi", "  "}} << 400;
        // An empty string is refused just like the two spaces in the row above, so a name has to
        // hold something besides blanks.
        QTest::newRow("blank rename")
            << "admin" << QByteArray("POST") << pano + "ad-degistir/panoSatis"
            << QJsonObject{{"name", ""}} << 400;
        // The user named is already a participant, yet the answer is 400 and not 409: the role is
        // checked before the membership.
        QTest::newRow("unknown role")
            << "admin" << QByteArray("POST") << pano + "katilimci-ekle/panoSatis/userAdmin2"
            << QJsonObject{{"role", "owner"}} << 400;
        // "admin" is a real board role, as the seeded boards show, but this route does not hand it
        // out.
        QTest::newRow("admin is not given")
            << "admin" << QByteArray("POST") << pano + "katilimci-ekle/panoEtkinlik/userAdmin2"
            << QJsonObject{{"role", "admin"}} << 400;
        QTest::newRow("unknown user") << "admin" << QByteArray("POST")
                                      << pano + "katilimci-ekle/panoEtkinlik/yok" << role << 404;
        QTest::newRow("unknown stored file")
            << "admin" << QByteArray("POST") << pano + "arkaplan-degistir/panoSatis"
            << QJsonObject{{"storageId", "yok"}} << 404;
        QTest::newRow("blank list name")
            << "staff" << QByteArray("POST") << liste + "olustur/panoSatis"
            << QJsonObject{{"listeAdi", " "}} << 400;
        // The board has three lists, so 0 to 2 are valid and 3 is the first index refused. It is
        // not pulled back to the end.
        QTest::newRow("list index past the end")
            << "staff" << QByteArray("PATCH") << liste + "liste-sira-degistir/listeBitti/3"
            << QJsonObject() << 400;
        QTest::newRow("list index negative")
            << "staff" << QByteArray("PATCH") << liste + "liste-sira-degistir/listeBitti/-1"
            << QJsonObject() << 400;
        QTest::newRow("unknown list")
            << "staff" << QByteArray("POST") << card + "olustur/yok" << title << 404;
        QTest::newRow("blank card title")
            << "staff" << QByteArray("POST") << card + "olustur/listeYapilacak"
            << QJsonObject{{"title", "\t"}, {"content", ""}} << 400;
        QTest::newRow("unknown member")
            << "staff" << QByteArray("POST") << card + "olustur/listeYapilacak"
            << QJsonObject{{"title", "T"}, {"content", ""}, {"userId", "yok"}} << 404;
        // The card's own list holds three active cards. A move inside it changes no count, so 2 is
        // the last valid index.
        QTest::newRow("card index past the end")
            << "staff" << QByteArray("PATCH") << card + "card-sira-degistir/kartAramalar/3"
            << QJsonObject() << 400;
        // The receiving list holds one card and will hold two, so 0 and 1 are valid and 2 is not.
        // The limit is one higher than for a move within a list.
        QTest::newRow("move past the receiving list's end")
            << "staff" << QByteArray("PATCH")
            << card + "card-liste-degistir/kartAramalar/2/listeSurecte" << QJsonObject() << 400;
        // Index 0 fits a list of any length, which leaves the foreign board as the reason for the
        // 400.
        QTest::newRow("move into another board's list")
            << "admin" << QByteArray("PATCH")
            << card + "card-liste-degistir/kartAramalar/0/listeBakimAcik" << QJsonObject() << 400;
        QTest::newRow("restore into another board's list")
            << "admin" << QByteArray("POST") << card + "arsivden-geri-al/kartIptal"
            << QJsonObject{{"listeId", "listeBakimAcik"}} << 400;
        QTest::newRow("unknown card")
            << "staff" << QByteArray("PATCH") << card + "title-guncelle/yok" << title << 404;
        // The card exists and is active, so the 404 is about the checklist item.
        QTest::newRow("unknown checklist item")
            << "staff" << QByteArray("PATCH") << card + "kontrol-durum-guncelle/kartAramalar"
            << QJsonObject{{"kontrolId", "yok"}, {"status", true}} << 404;
        QTest::newRow("blank checklist item")
            << "staff" << QByteArray("POST") << card + "kontrol-ekle/kartAramalar"
            << QJsonObject{{"title", " "}} << 400;
        QTest::newRow("blank progress entry")
            << "staff" << QByteArray("POST") << card + "yorum-ekle/kartAramalar"
            << QJsonObject{{"comment", ""}, {"parentId", QJsonValue()}} << 400;
        // The string "true" is not converted; the field has to be a JSON boolean.
        QTest::newRow("status not a boolean")
            << "staff" << QByteArray("PATCH") << card + "tamamlanma-durum-guncelle/kartAramalar"
            << QJsonObject{{"status", "true"}} << 400;
        // An archived card changes no more, restoring aside.
        QTest::newRow("archived card ticked")
            << "admin" << QByteArray("PATCH") << card + "tamamlanma-durum-guncelle/kartIptal"
            << QJsonObject{{"status", true}} << 409;
        QTest::newRow("archived card moved")
            << "admin" << QByteArray("PATCH") << card + "card-sira-degistir/kartIptal/0"
            << QJsonObject() << 409;
        QTest::newRow("archived card archived")
            << "admin" << QByteArray("DELETE") << card + "arsivle/kartIptal" << QJsonObject()
            << 409;
        QTest::newRow("archived card's checklist")
            << "admin" << QByteArray("POST") << card + "kontrol-ekle/kartEskiTeklif" << title
            << 409;
        // The state is a conflict in this direction too: the list named is a good one, but the
        // card is still active.
        QTest::newRow("restoring a card not archived")
            << "admin" << QByteArray("POST") << card + "arsivden-geri-al/kartAramalar"
            << QJsonObject{{"listeId", "listeBitti"}} << 409;
    }
    // Sends the row's request and checks three things: the status, the error envelope with a
    // non-empty message, and a store that has not changed.
    void boardRoles()
    {
        QFETCH(QString, who);
        QFETCH(QByteArray, verb);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        StoreFingerprint store(m_standin->databasePath());
        // Taken after init() has made its own writes, so users, rights and sessions are already
        // part of the picture.
        const QByteArray before = store.take();
        const HttpResult result = send(who, verb, path, body);
        QCOMPARE(result.status, status);
        QCOMPARE(result.json["success"], QJsonValue(false));
        QVERIFY(!result.json["error"].toString().isEmpty());
        // Comparing the whole store catches a write made before the refusal, in whatever record it
        // landed, without the rows naming what to look at.
        QCOMPARE(store.take(), before);
    }

    // The counterpart of the refusals above. All steps share one store, and later ones build on
    // earlier ones: the rename and the background are read back through another participant, and
    // the removal makes room for the new role.
    void whatEachRoleMay()
    {
        // The staff member moves, creates and ticks; the manager renames and manages people.
        QCOMPARE(send("staff", "PATCH",
                      "crm/istakip/pano-card/tamamlanma-durum-guncelle/"
                      "kartAramalar",
                      {{"status", true}})
                     .status,
                 200);
        // The spaces around the name are sent on purpose; the list read below must answer it
        // trimmed.
        QCOMPARE(send("manager", "POST", "crm/istakip/pano/ad-degistir/panoSatis",
                      {{"name", " Satış Panosu "}})
                     .status,
                 200);
        QCOMPARE(send("manager", "POST", "crm/istakip/pano/arkaplan-degistir/panoSatis",
                      {{"storageId", "dosyaStudyo1"}})
                     .status,
                 200);
        const QJsonObject board =
            send("reader", "GET", "crm/istakip/pano/liste").json["results"][0].toObject();
        QCOMPARE(board["panoAdi"], QJsonValue("Satış Panosu"));
        // The manager sent a storage id, and the board answers the path of that stored file.
        QCOMPARE(board["bgimage"], QJsonValue("private/100200/klasorGaleri/demo-studyo.png"));
        QCOMPARE(
            send("manager", "DELETE", "crm/istakip/pano/katilimci-sil/panoSatis/userCoach1").status,
            200);
        // This has to follow the removal, because adding someone who is still on the board answers
        // 409.
        QCOMPARE(send("manager", "POST", "crm/istakip/pano/katilimci-ekle/panoSatis/userCoach1",
                      {{"role", "manager"}})
                     .status,
                 200);
        // A participant added again goes to the end, behind the reader who was last in the seeded
        // order, and holds the new role instead of the old one.
        QCOMPARE(detail()["katilimcilar"].toArray().last()["role"], QJsonValue("manager"));
        // The creator retitles; anyone on the board reads the detail.
        QCOMPARE(
            resultOf(send("staff", "PATCH", "crm/istakip/pano-card/title-guncelle/kartKampanya",
                          {{"title", "Afiş"}}))["card"]["title"],
            QJsonValue("Afiş"));
        // The reader is refused every kind of card change in the table, but reading a card's
        // detail, comments and logs is open to that role.
        const HttpResult read = send("reader", "GET", "crm/istakip/pano-card/detay/kartAramalar");
        QCOMPARE(read.status, 200);
        QCOMPARE(read.json["result"]["comments"].toArray().size(), 1);
        QVERIFY(read.json["result"]["logs"].isArray());
    }

    // Three moves are made before anything is read, so each one has to work on the numbering left
    // by the one before.
    void movesRenumberAndShowInTheNextDetail()
    {
        const QString card = "crm/istakip/pano-card/";
        // The first of three below the third.
        QCOMPARE(send("staff", "PATCH", card + "card-sira-degistir/kartAramalar/2").status, 200);
        // To the end of another list: its count before the move.
        QCOMPARE(
            send("staff", "PATCH", card + "card-liste-degistir/kartKampanya/1/listeSurecte").status,
            200);
        // The last list first.
        QCOMPARE(send("staff", "PATCH", "crm/istakip/pano-liste/liste-sira-degistir/listeBitti/0")
                     .status,
                 200);
        // Traced: the first list goes from Aramalar, Kampanya, UyeZiyaret to Kampanya, UyeZiyaret,
        // Aramalar, then loses Kampanya to place 1 of "listeSurecte", behind kartTeklif. Finally
        // "listeBitti" comes to the front and the other two lists shift down by one.
        const QList<QStringList> expected{
            {"kartSozlesme"}, {"kartUyeZiyaret", "kartAramalar"}, {"kartTeklif", "kartKampanya"}};
        QCOMPARE(columns(), expected);
        QCOMPARE(idsOf(detail()["listeler"].toArray()),
                 (QStringList{"listeBitti", "listeYapilacak", "listeSurecte"}));
        // Positions stay dense: 0.. in each list.
        QList<int> places;
        for (const QJsonValue &list : detail()["listeler"].toArray())
            places.append(list["sira"].toInt());
        // The array order and the stored positions are separate claims, so both are checked: the
        // lists must come in the new order and also be numbered without a gap.
        QCOMPARE(places, (QList<int>{0, 1, 2}));
        for (const QJsonValue &card : detail()["cardlar"].toArray()) {
            // The first move put this card at 2. When kartKampanya left the list, the cards behind
            // it moved up, so 1 shows that the gap was closed in the list that gave the card away.
            if (card["objectId"] == "kartAramalar")
                QCOMPARE(card["sira"].toInt(), 1);
        }
    }

    // Follows one new card through its checklist, from no items to one, to one ticked, and back to
    // none. The counters are read from the card in each reply.
    void memberCardsAndTheChecklist()
    {
        const HttpResult created = send("staff", "POST", "crm/istakip/pano-card/olustur/listeBitti",
                                        {{"title", "Üye kartı"},
                                         {"content", "Aradı, geri dönülecek"},
                                         {"userId", "musteri002"}});
        QCOMPARE(created.status, 200);
        const QJsonObject card = created.json["result"].toObject();
        QCOMPARE(card["customeradi"], QJsonValue("Emre Şahin"));
        // An explicit false is expected: a missing field would be undefined and would not compare
        // equal.
        QCOMPARE(card["customercinsiyet"], QJsonValue(false));
        QCOMPARE(card["content"], QJsonValue("Aradı, geri dönülecek"));
        // "listeBitti" already holds kartSozlesme at 0, so the new card is placed behind it at 1.
        QCOMPARE(card["sira"].toInt(), 1);
        QCOMPARE(card["kontrolSayisi"].toInt(), 0);
        // The server assigns this id, so the paths below have to be built from the reply.
        const QString id = card["objectId"].toString();
        const QString base = "crm/istakip/pano-card/";
        const QJsonObject added =
            resultOf(send("staff", "POST", base + "kontrol-ekle/" + id, {{"title", "Ara"}}))["card"]
                .toObject();
        QCOMPARE(added["kontrolSayisi"].toInt(), 1);
        // The item's id is also known only from the reply; ticking and deleting both need it.
        const QString item = added["kontroller"][0]["id"].toString();
        QCOMPARE(resultOf(send(
                     "staff", "PATCH", base + "kontrol-durum-guncelle/" + id,
                     {{"kontrolId", item}, {"status", true}}))["card"]["tamamlananKontrolSayisi"]
                     .toInt(),
                 1);
        // Unlike the tick, which names the item in its body, the deletion passes it in the query
        // of the address.
        QCOMPARE(resultOf(send("staff", "DELETE",
                               base + "kontrol-sil/" + id +
                                   "?kontrolId=" + item))["card"]["kontrolSayisi"]
                     .toInt(),
                 0);
    }

    void archiveAndRestore()
    {
        const QString base = "crm/istakip/pano-card/";
        const HttpResult archived = send("staff", "DELETE", base + "arsivle/kartAramalar");
        QCOMPARE(archived.json["result"]["card"]["archived"], QJsonValue(true));
        // "listeYapilacak" comes first and held three cards; the other two keep their order once
        // the archived one is gone.
        QCOMPARE(columns().first(), (QStringList{"kartKampanya", "kartUyeZiyaret"}));
        // Listed last among the archived cards, in the order of archiving.
        QCOMPARE(idsOf(detail()["cardlar"].toArray()).last(), QString("kartAramalar"));
        // Restoring names the list to return to, and it need not be the one the card left: this
        // card came from "listeYapilacak".
        QCOMPARE(send("staff", "POST", base + "arsivden-geri-al/kartAramalar",
                      {{"listeId", "listeSurecte"}})
                     .status,
                 200);
        // The request carries no position, and the card lands behind the one already in the list.
        QCOMPARE(columns().at(1), (QStringList{"kartTeklif", "kartAramalar"}));
    }
};

// Provides main() with a QCoreApplication, so the test runs without a display. The generated moc
// file has to be included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestCrmIstakipRoutes)
#include "tst_crm_istakip_routes.moc"
