// The operations on one member package over the stand-in ("stravon-panel/abone"): each change
// alters the record and writes one movement; each refusal writes nothing; a keyed request sent
// twice changes once; a cancellation takes the sale's debit out of the member's balance and
// keeps the collections; a transfer creates the target's package; each route asks its own
// permission.

#include "standin/idempotency.h"
#include "standin/ledger.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <functional>

using namespace testsupport;
using namespace standin;

namespace {

// The account every direct store access below works in; the store calls and the requests of the
// fixture must mean the same account for the checks to see each other's records.
const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kBase = QStringLiteral("stravon-panel/abone/");
const QString kPackClass = QStringLiteral("GymUserPackets");
const QString kMoveClass = QStringLiteral("GymUserPacketHareket");
const QString kFreezeClass = QStringLiteral("GymUserPacketDondurma");
// The classes the operations write; a refusal leaves each count as it was.
const QStringList kWrittenClasses{kPackClass,
                                  kMoveClass,
                                  kFreezeClass,
                                  QStringLiteral("LedgerPosting"),
                                  QStringLiteral("Taksit"),
                                  QStringLiteral("Siparis"),
                                  idempotency::kKeyClass};

// Midnight in local time, counted from the day of the call: 0 is today and -1 yesterday.
QDateTime dayStart(int daysFromToday)
{
    return QDateTime(QDate::currentDate().addDays(daysFromToday), QTime(0, 0));
}

QDateTime dayEnd(int daysFromToday)
{
    // The last whole second of the day, without milliseconds, so that the value survives being
    // written as text and compares equal after parsing.
    return QDateTime(QDate::currentDate().addDays(daysFromToday), QTime(23, 59, 59));
}

// As the client sends them: local date-times without a zone designator.
QString local(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// The form the test data is stored in. The conversion to UTC comes first, so the text ends in "Z"
// and names the same instant in whatever zone the test runs.
QString utc(const QDateTime &moment)
{
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

// Stored UTC times can be compared directly with dayStart() and dayEnd(), because QDateTime
// compares instants and not their written form. A value that is not a string gives an invalid
// date-time.
QDateTime parsed(const QJsonValue &value)
{
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

// One request without its package id, so that a table row can be written before the package
// exists; send() puts the id in.
struct Call
{
    QByteArray verb;
    QString path; //!< "%1" stands for the package's id
    QJsonObject body;
};

} // namespace

class TestAbonePaketRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;
    int m_made = 0;

    QUrl url(const QString &path) const { return m_standin->tenantUrl(kBase + path); }
    QUrl url(const Call &call, const QString &id) const
    {
        // The id is filled in only where the path has a place for it. "paket-devret" and
        // "aile-ekle" name their package in the body, and QString::arg would warn about a missing
        // marker there.
        return url(call.path.contains(QLatin1String("%1")) ? call.path.arg(id) : call.path);
    }
    RecordStore &store() { return m_standin->store(); }

    // Sends as the admin or any other client passed in. Without the last argument the key is
    // empty, which the tests use for a request that must be judged afresh.
    HttpResult send(StandinClient &client, const Call &call, const QString &id,
                    const QByteArray &idempotencyKey = {})
    {
        return client.sendNow(call.verb, url(call, id), call.body, idempotencyKey);
    }

    // Creates the member directly in the store, with an id known in advance ("paketTest1",
    // "paketTest2" and so on), so no route has to work for the setup to succeed.
    QString newMember()
    {
        const QString id = QStringLiteral("paketTest%1").arg(++m_made);
        store().create(kDemo, QStringLiteral("_User"),
                       {{"tip", "musteri"},
                        {"isStaff", false},
                        {"nameSurname", QStringLiteral("Üye %1").arg(m_made)},
                        {"branchId", "subeMerkez"}},
                       id);
        return id;
    }

    // A package of a fresh member as a sale leaves it: 30 days from yesterday, 8 sessions,
    // rights 2 freezes / 15 days; `changes` overrides fields.
    QString newPack(const QJsonObject &changes = {})
    {
        // A member is made on every call, even when `changes` names another "userId". In that case
        // only "userId" is replaced and "user" still points to the member made here.
        const QString member = newMember();
        // The numbers below are what the tables calculate with: the end on day 29, 8 of 10
        // sessions left, a price of 6500, and 2 freezes of 15 days in total with none used.
        QJsonObject fields{{"userId", member},
                           {"user", QJsonObject{{"__className", "_User"}, {"objectId", member}}},
                           {"branchId", "subeMerkez"},
                           {"gymPacket", QJsonObject{{"__className", "GymPackets"},
                                                     {"objectId", "gymPt10"},
                                                     {"name", "10 Ders Kişisel Antrenman"},
                                                     {"ailePaketi", false},
                                                     {"aileKullaniciSayisi", 0}}},
                           {"packName", "10 Ders Kişisel Antrenman"},
                           {"status", "aktif"},
                           {"startDate", utc(dayStart(-1))},
                           {"expiryDate", utc(dayEnd(29))},
                           {"isCreditable", true},
                           {"creditCount", 8},
                           {"startCreditCount", 10},
                           {"price", 6500},
                           {"description", ""},
                           {"cancel", false},
                           {"remove", false},
                           {"devredildi", false},
                           {"dondurulmus", false},
                           {"dondurmaHakkiSayisi", 2},
                           {"dondurmaHakkiGunSayisi", 15},
                           {"dondurmaSayisi", 0},
                           {"dondurulanToplamGun", 0},
                           {"ailePaketi", false},
                           {"aileKullaniciSayisi", 0},
                           {"aileKatilanKullaniciSayisi", 0},
                           {"aileClient", false}};
        // Inserting under an existing key replaces the value, so the overrides must come after the
        // defaults. A nested object is replaced whole and not merged.
        for (auto it = changes.begin(); it != changes.end(); ++it)
            fields.insert(it.key(), it.value());
        // The record goes straight into the store, so a new package has no movement yet;
        // repeatedKeyChangesOnce relies on that when it expects exactly one.
        return store().create(kDemo, kPackClass, fields).objectId;
    }

    // A package frozen from `fromDay` to `toDay` (days from today), with its freeze record.
    QString frozenPack(int fromDay, int toDay)
    {
        // The freeze counts as one use and as the difference between the two days: from 3 to 10 is
        // 7 days, from -1 to 5 is 6. The end of the package stays on day 29.
        const QString id =
            newPack({{"dondurmaSayisi", 1}, {"dondurulanToplamGun", toDay - fromDay}});
        const QJsonObject freeze{{"userPackId", id},
                                 {"unlimited", false},
                                 {"startDate", utc(dayStart(fromDay))},
                                 {"expiryDate", utc(dayEnd(toDay))},
                                 {"useCounter", true},
                                 {"cancel", false}};
        // The order matters: the freeze needs the package's id, and the copy nested in the package
        // needs the id the store gives the freeze. So the package is made first, then the freeze,
        // and the package is updated last.
        const Record stored = store().create(kDemo, kFreezeClass, freeze);
        QJsonObject nested = freeze;
        nested.insert("objectId", stored.objectId);
        store().update(kDemo, kPackClass, id, {{"dondurma", nested}, {"dondurulmus", true}});
        return id;
    }

    // Reads the package through its route, so the checks see what a client would see. A failed
    // request gives an empty object. The const return type makes [] pick the reading overload,
    // which gives an undefined value for a missing key.
    const QJsonObject pack(const QString &id)
    {
        const HttpResult info = m_admin.getNow(url(QStringLiteral("get-user-packet-info/") + id));
        return info.json.value("result").toObject();
    }

    // Asks the route anew on each call, so a list taken before a change stays as it was and can be
    // compared with a later one. An error reply reads as an empty list.
    QJsonArray movements(const QString &id)
    {
        const HttpResult reply = m_admin.getNow(url(QStringLiteral("paket-hareketleri/") + id));
        return reply.json.value("results").toArray();
    }

    // A snapshot for comparing before and after a request. It sees records added or removed but
    // not a changed field, so the tests that must exclude a change also compare the package's
    // fields.
    QHash<QString, qint64> counts()
    {
        QHash<QString, qint64> result;
        for (const QString &className : kWrittenClasses)
            result.insert(className, store().count(kDemo, className));
        return result;
    }

private slots:
    void initTestCase() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }

    // The seeded packages keep their states and the long history reads newest first.
    void seededPackages()
    {
        // The four frozen states are told apart by their dates and flags: running now, beginning
        // more than 5 days from now, without an end, and broken off.
        const QJsonObject now = pack(QStringLiteral("pkDonukSimdi"));
        QVERIFY(now["dondurma"]["startDate"].isString());
        QVERIFY(parsed(now["dondurma"]["startDate"]) < QDateTime::currentDateTime());
        QVERIFY(parsed(now["dondurma"]["expiryDate"]) > QDateTime::currentDateTime());
        QVERIFY(parsed(pack(QStringLiteral("pkDonukGelecek"))["dondurma"]["startDate"]) >
                QDateTime::currentDateTime().addDays(5));
        QVERIFY(pack(QStringLiteral("pkDonukSuresiz"))["dondurma"]["unlimited"].toBool());
        QVERIFY(pack(QStringLiteral("pkDondurmaBozuk"))["dondurma"]["cancel"].toBool());
        QVERIFY(pack(QStringLiteral("pkDevredilen"))["devredildi"].toBool());
        QCOMPARE(pack(QStringLiteral("pkAileDolu"))["aileKatilanKullaniciSayisi"].toInt(), 2);

        const HttpResult info =
            m_admin.getNow(url(QStringLiteral("get-user-packet-freeze-info/pkDondurmaBozuk")));
        QCOMPARE(info.status, 200);
        QCOMPARE(info.json["result"]["pack"]["objectId"].toString(),
                 QStringLiteral("pkDondurmaBozuk"));
        const QJsonArray freezes = info.json["result"]["freezeList"].toArray();
        // A freeze that was broken off stays in the list and carries the date on which that
        // happened.
        QCOMPARE(freezes.size(), 1);
        QVERIFY(freezes.first()["cancelDate"].isString());

        const QJsonArray history = movements(QStringLiteral("pkUzunGecmis"));
        // The size is checked first, because on a short or empty list the loop below would prove
        // little or nothing.
        QVERIFY(history.size() > 50);
        // Compares neighbours, starting at 1 so that i - 1 exists. Equal times are allowed, since
        // entries can be written within the same millisecond.
        for (qsizetype i = 1; i < history.size(); ++i)
            QVERIFY(parsed(history[i - 1]["createdAt"]) >= parsed(history[i]["createdAt"]));
        QCOMPARE(history.last()["message"].toString(), QStringLiteral("Paket tanımlandı."));

        // A package that does not exist is a 404, unlike the refusals on an existing one, which
        // are 400.
        QCOMPARE(m_admin.getNow(url(QStringLiteral("paket-hareketleri/yokPaket"))).status, 404);
    }

    // Each row names the package to build, the request, the direction expected on the new movement
    // and a check of the changed package. The date values are worked out when the rows are built,
    // relative to today.
    void changeWritesRecordAndOneMovement_data()
    {
        QTest::addColumn<QString>("kind"); // which package the change runs on
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("direction");
        // The check is carried in the row as a function, so one test body serves changes that
        // touch quite different fields.
        QTest::addColumn<std::function<void(const QJsonObject &)>>("check");
        using Check = std::function<void(const QJsonObject &)>;
        QTest::newRow("freeze 9 days, counted")
            << "open" << QByteArray("POST") << "paket-dondur/%1"
            << QJsonObject{{"unlimited", false},
                           {"startDate", local(dayStart(1))},
                           {"expiryDate", local(dayEnd(10))},
                           {"message", " Tatil "},
                           {"useCounter", true}}
            << "bilgi" << Check([](const QJsonObject &p) {
                   // Day 1 to day 10 counts as 9 days. They are added to the use and to the end of
                   // the package, which moves from day 29 to day 38; the message loses its outer
                   // spaces.
                   QCOMPARE(p["dondurmaSayisi"].toInt(), 1);
                   QCOMPARE(p["dondurulanToplamGun"].toInt(), 9);
                   QCOMPARE(p["dondurma"]["message"].toString(), QStringLiteral("Tatil"));
                   QCOMPARE(parsed(p["expiryDate"]), dayEnd(38));
               });
        // The request still carries an end date, but with "unlimited" set there is no length to
        // add. The end stays on day 29, and "useCounter" false leaves the number of freezes used
        // at 0.
        QTest::newRow("freeze without end, not counted")
            << "open" << QByteArray("POST") << "paket-dondur/%1"
            << QJsonObject{{"unlimited", true},
                           {"startDate", local(dayStart(0))},
                           {"expiryDate", local(dayEnd(0))},
                           {"message", ""},
                           {"useCounter", false}}
            << "bilgi" << Check([](const QJsonObject &p) {
                   QVERIFY(p["dondurma"]["unlimited"].toBool());
                   QCOMPARE(p["dondurmaSayisi"].toInt(), 0);
                   QCOMPARE(parsed(p["expiryDate"]), dayEnd(29));
               });
        QTest::newRow("unfreeze a freeze not begun")
            << "frozenLater" << QByteArray("POST") << "paket-dondurma-boz/%1" << QJsonObject{}
            << "bilgi" << Check([](const QJsonObject &p) {
                   // The freeze is not deleted: its nested copy is marked as cancelled and the
                   // package's own flag is cleared.
                   QVERIFY(p["dondurma"]["cancel"].toBool());
                   QVERIFY(!p["dondurulmus"].toBool());
                   // None of its 7 days was used: they go back and come off the end.
                   QCOMPARE(p["dondurulanToplamGun"].toInt(), 0);
               });
        // The new rights arrive as text and are stored as numbers. Both lie above what
        // frozenPack(-1, 5) has used, which is 1 freeze and 6 days.
        QTest::newRow("freeze rights")
            << "frozenNow" << QByteArray("PATCH") << "dondurma-hakki-guncelle/%1"
            << QJsonObject{{"dondurmaSayisiDefa", "4"}, {"dondurmaSayisiGun", "20"}} << "bilgi"
            << Check([](const QJsonObject &p) {
                   QCOMPARE(p["dondurmaHakkiSayisi"].toInt(), 4);
                   QCOMPARE(p["dondurmaHakkiGunSayisi"].toInt(), 20);
               });
        // The start is sent unchanged and the end moves from day 29 to day 59. The package gains
        // time, so the movement is an "in" and not a "bilgi".
        QTest::newRow("dates longer")
            << "open" << QByteArray("PATCH") << "update-user-packet-date/%1"
            << QJsonObject{{"startDate", local(dayStart(-1))}, {"expiryDate", local(dayEnd(59))}}
            << "in" << Check([](const QJsonObject &p) {
                   QCOMPARE(parsed(p["expiryDate"]), dayEnd(59));
                   QCOMPARE(parsed(p["startDate"]), dayStart(-1));
               });
        // The price comes as a decimal text; "1500.50" must read back as the number 1500.5.
        QTest::newRow("opening price")
            << "open" << QByteArray("PATCH") << "ilk-satis-fiyat-guncelle/%1"
            << QJsonObject{{"fiyat", "1500.50"}} << "bilgi"
            << Check([](const QJsonObject &p) { QCOMPARE(p["price"].toDouble(), 1500.5); });
        // Zero is a valid price. The refusals further down cover the neighbours that are not: a
        // blank text and a negative amount.
        QTest::newRow("opening price of nothing")
            << "open" << QByteArray("PATCH") << "ilk-satis-fiyat-guncelle/%1"
            << QJsonObject{{"fiyat", "0"}} << "bilgi"
            << Check([](const QJsonObject &p) { QCOMPARE(p["price"].toDouble(), 0.0); });
        // The trailing space is part of the case: "12 " must be read as 12. From 8 to 12 sessions
        // is a gain, hence the direction "in".
        QTest::newRow("sessions up")
            << "open" << QByteArray("PATCH") << "seans-hakki-guncelle/%1"
            << QJsonObject{{"seansHakki", "12 "}} << "in"
            << Check([](const QJsonObject &p) { QCOMPARE(p["creditCount"].toInt(), 12); });
        // A freeze does not close the package to every change: its description may be edited,
        // while a change of its dates is refused in the table below.
        QTest::newRow("description while frozen")
            << "frozenNow" << QByteArray("PATCH") << "paket-aciklama-guncelle/%1"
            << QJsonObject{{"description", "Yeni not"}} << "bilgi"
            << Check([](const QJsonObject &p) {
                   QCOMPARE(p["description"].toString(), QStringLiteral("Yeni not"));
               });
        // The request calls the field "grupId" and the package stores it as "packetGroupId".
        QTest::newRow("group") << "open" << QByteArray("PATCH") << "paket-grubu-guncelle/%1"
                               << QJsonObject{{"grupId", "grupErkek"}} << "bilgi"
                               << Check([](const QJsonObject &p) {
                                      QCOMPARE(p["packetGroupId"].toString(),
                                               QStringLiteral("grupErkek"));
                                  });
    }

    // Builds the package, sends the request and then compares the movements before and after, so
    // that a change writing none or two entries fails as well as one with a wrong result.
    void changeWritesRecordAndOneMovement()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, verb);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(QString, direction);
        QFETCH(std::function<void(const QJsonObject &)>, check);
        // A kind not named here gets a plain package, which is what "open" stands for.
        // frozenPack(-1, 5) is frozen today, frozenPack(3, 10) only from day 3.
        const QString id = kind == QLatin1String("frozenNow")     ? frozenPack(-1, 5)
                           : kind == QLatin1String("frozenLater") ? frozenPack(3, 10)
                                                                  : newPack();
        const qsizetype before = movements(id).size();
        const HttpResult reply = send(m_admin, {verb, path, body}, id);
        QVERIFY2(reply.status == 200, reply.body.constData());
        // A failing QCOMPARE in the check leaves only the check. The failure is recorded, and the
        // movement checks below still run.
        check(pack(id));
        const QJsonArray after = movements(id);
        QCOMPARE(after.size(), before + 1);
        // The list is newest first, so the first entry is the one this request wrote.
        QCOMPARE(after.first()["direction"].toString(), direction);
        QVERIFY(!after.first()["message"].toString().isEmpty());
        QVERIFY(!after.first()["createdusername"].toString().isEmpty());
    }

    // The last column holds a part of the error message, so a row passes only when the request is
    // refused for the reason it was built for and not for some other 400.
    void refusalWritesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("text");
        // A freeze that a plain package would accept: 9 days, counted. The rows below spoil one
        // thing at a time, in the request or in the package.
        const QJsonObject freeze{{"unlimited", false},
                                 {"startDate", local(dayStart(1))},
                                 {"expiryDate", local(dayEnd(10))},
                                 {"message", ""},
                                 {"useCounter", true}};
        // Takes the body by value, so each row changes its own copy and `freeze` stays valid for
        // the next.
        const auto with = [](QJsonObject body, const char *key, const QJsonValue &value) {
            body.insert(QLatin1String(key), value);
            return body;
        };
        QTest::newRow("cancelled package")
            << "cancelled" << QByteArray("PATCH") << "paket-aciklama-guncelle/%1"
            << QJsonObject{{"description", "x"}} << "iptal";
        QTest::newRow("transferred package")
            << "transferred" << QByteArray("POST") << "paket-dondur/%1" << freeze << "devredilmiş";
        QTest::newRow("dates of a frozen package")
            << "frozenNow" << QByteArray("PATCH") << "update-user-packet-date/%1"
            << QJsonObject{{"startDate", local(dayStart(0))}, {"expiryDate", local(dayEnd(40))}}
            << "dondurulmuş";
        // The freeze of this package begins only on day 3, and it already blocks the cancellation.
        QTest::newRow("cancel a frozen package")
            << "frozenLater" << QByteArray("DELETE") << "paket-iptal/%1" << QJsonObject{}
            << "dondurulmuş";
        QTest::newRow("freeze ending before it starts")
            << "open" << QByteArray("POST") << "paket-dondur/%1"
            << with(freeze, "expiryDate", local(dayEnd(-1))) << "sonra";
        // Day 1 to day 17 is 16 days against a right of 15. No freeze has been used yet, so only
        // the number of days can be the reason.
        QTest::newRow("freeze beyond the days left")
            << "open" << QByteArray("POST") << "paket-dondur/%1"
            << with(freeze, "expiryDate", local(dayEnd(17))) << "dondurma günü";
        // Both freezes are used but only 4 of the 15 days. The 9 days asked for would fit into the
        // 11 left, so only the count can refuse them.
        QTest::newRow("freeze beyond the count left")
            << "countUsed" << QByteArray("POST") << "paket-dondur/%1" << freeze << "hakkı kalmadı";
        QTest::newRow("unfreeze an unfrozen package")
            << "open" << QByteArray("POST") << "paket-dondurma-boz/%1" << QJsonObject{} << "değil";
        QTest::newRow("rights not whole")
            << "open" << QByteArray("PATCH") << "dondurma-hakki-guncelle/%1"
            << QJsonObject{{"dondurmaSayisiDefa", "1.5"}, {"dondurmaSayisiGun", "10"}}
            << "tam sayı";
        // The number of freezes is valid here and only the days are wrong, which shows that the
        // second field is checked too.
        QTest::newRow("rights negative")
            << "open" << QByteArray("PATCH") << "dondurma-hakki-guncelle/%1"
            << QJsonObject{{"dondurmaSayisiDefa", "2"}, {"dondurmaSayisiGun", "-0.5"}}
            << "tam sayı";
        // One freeze is fewer than the 2 already used; the 15 days are still above the 4 used.
        QTest::newRow("rights below use")
            << "countUsed" << QByteArray("PATCH") << "dondurma-hakki-guncelle/%1"
            << QJsonObject{{"dondurmaSayisiDefa", "1"}, {"dondurmaSayisiGun", "15"}} << "az olamaz";
        QTest::newRow("end before the start")
            << "open" << QByteArray("PATCH") << "update-user-packet-date/%1"
            << QJsonObject{{"startDate", local(dayStart(5))}, {"expiryDate", local(dayEnd(2))}}
            << "Bitiş";
        QTest::newRow("negative sessions")
            << "open" << QByteArray("PATCH") << "seans-hakki-guncelle/%1"
            << QJsonObject{{"seansHakki", "-3"}} << "tam sayı";
        // The value itself would do for a package counted in sessions; it is refused because
        // "isCreditable" is false.
        QTest::newRow("sessions on a time package")
            << "timeBased" << QByteArray("PATCH") << "seans-hakki-guncelle/%1"
            << QJsonObject{{"seansHakki", "3"}} << "seans ile";
        // One space, not an empty text: the value has to be trimmed before it is tested for being
        // blank.
        QTest::newRow("blank price")
            << "open" << QByteArray("PATCH") << "ilk-satis-fiyat-guncelle/%1"
            << QJsonObject{{"fiyat", " "}} << "boş olamaz";
        QTest::newRow("negative price")
            << "open" << QByteArray("PATCH") << "ilk-satis-fiyat-guncelle/%1"
            << QJsonObject{{"fiyat", "-10"}} << "boş olamaz";
        // The amount must be refused and not rounded, as 10.005 has no exact value in kuruş.
        QTest::newRow("price of three decimals")
            << "open" << QByteArray("PATCH") << "ilk-satis-fiyat-guncelle/%1"
            << QJsonObject{{"fiyat", "10.005"}} << "iki ondalık";
        QTest::newRow("unknown group") << "open" << QByteArray("PATCH") << "paket-grubu-guncelle/%1"
                                       << QJsonObject{{"grupId", "yokGrup"}} << "grubu";
    }

    // Takes the package's fields and the class counts after the setup and before the request, then
    // expects both to be unchanged. The counts find a stray record, the fields a half-done change.
    void refusalWritesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, verb);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(QString, text);
        QString id;
        // Each kind puts the package into the state its row needs by writing the fields directly,
        // without going through the routes that would normally lead there.
        if (kind == QLatin1String("cancelled"))
            id = newPack({{"cancel", true}, {"status", "iptal"}});
        else if (kind == QLatin1String("transferred"))
            id = newPack({{"devredildi", true}});
        else if (kind == QLatin1String("frozenNow"))
            id = frozenPack(-1, 5);
        else if (kind == QLatin1String("frozenLater"))
            id = frozenPack(3, 10);
        else if (kind == QLatin1String("countUsed"))
            id = newPack({{"dondurmaSayisi", 2}, {"dondurulanToplamGun", 4}});
        else if (kind == QLatin1String("timeBased"))
            id = newPack({{"isCreditable", false}, {"creditCount", 0}});
        else
            id = newPack();
        // Read from the store and not through pack(), so the comparison covers every stored field,
        // whether the route shows it or not.
        const QJsonObject before = store().get(kDemo, kPackClass, id)->fields;
        const auto countsBefore = counts();
        // The request carries a key, and the class of stored keys is among those counted. Equal
        // counts therefore also mean that a refused request leaves no key behind.
        const HttpResult reply =
            send(m_admin, {verb, path, body}, id, "refused-" + QByteArray::number(m_made));
        QCOMPARE(reply.status, 400);
        const QString message = reply.json["error"].toString();
        // Case is ignored, so a fragment matches at the start of a sentence as well as inside it.
        QVERIFY2(message.contains(text, Qt::CaseInsensitive), qPrintable(message));
        QCOMPARE(counts(), countsBefore);
        QCOMPARE(store().get(kDemo, kPackClass, id)->fields, before);
    }

    // A freeze over days another freeze of the package held, even one broken off, is refused.
    void freezeOverlap()
    {
        // Three freezes on one package: one over days -6 to -1, one that runs into it, and one
        // clear of it. All are uncounted, so the rights of the package cannot be what refuses the
        // second.
        const QString id = newPack();
        const Call freeze{"POST",
                          QStringLiteral("paket-dondur/%1"),
                          {{"unlimited", false},
                           {"startDate", local(dayStart(-6))},
                           {"expiryDate", local(dayEnd(-1))},
                           {"message", ""},
                           {"useCounter", false}}};
        // A freeze entirely in the past is recorded and does not freeze the package now.
        QCOMPARE(send(m_admin, freeze, id).status, 200);
        const auto countsBefore = counts();
        Call overlapping = freeze;
        // Days -2 to 3 share days -2 and -1 with the first freeze, which is enough for a refusal.
        overlapping.body["startDate"] = local(dayStart(-2));
        overlapping.body["expiryDate"] = local(dayEnd(3));
        const HttpResult refused = send(m_admin, overlapping, id);
        QCOMPARE(refused.status, 400);
        QVERIFY(refused.json["error"].toString().contains(QStringLiteral("başka bir dondurma")));
        QCOMPARE(counts(), countsBefore);
        // Days 1 to 3 touch no earlier freeze. That this one is accepted also shows that the
        // refused request left nothing behind that blocks later days.
        Call after = freeze;
        after.body["startDate"] = local(dayStart(1));
        after.body["expiryDate"] = local(dayEnd(3));
        QCOMPARE(send(m_admin, after, id).status, 200);
    }

    // The two rows fail in different ways if a repeat is carried out. A second freeze would
    // overlap the first and be refused, while setting 20 sessions twice gives the same package and
    // shows only in an added movement.
    void repeatedKeyChangesOnce_data()
    {
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("freeze") << QByteArray("POST") << "paket-dondur/%1"
                                << QJsonObject{{"unlimited", false},
                                               {"startDate", local(dayStart(1))},
                                               {"expiryDate", local(dayEnd(4))},
                                               {"message", ""},
                                               {"useCounter", true}};
        QTest::newRow("sessions") << QByteArray("PATCH") << "seans-hakki-guncelle/%1"
                                  << QJsonObject{{"seansHakki", "20"}};
    }

    void repeatedKeyChangesOnce()
    {
        QFETCH(QByteArray, verb);
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        const QString id = newPack();
        // The package's id makes the key unique to the row, so one row cannot get the stored
        // answer of another.
        const QByteArray key = "tekrar-" + id.toUtf8();
        const HttpResult first = send(m_admin, {verb, path, body}, id, key);
        QVERIFY2(first.status == 200, first.body.constData());
        // Taken after the first request and before the second: the change itself is wanted, only a
        // further one is not.
        const QJsonObject once = store().get(kDemo, kPackClass, id)->fields;
        const auto countsOnce = counts();
        const HttpResult second = send(m_admin, {verb, path, body}, id, key);
        QCOMPARE(second.status, 200);
        // The repeat must get the answer of the first request again, not merely another success.
        QCOMPARE(second.json, first.json);
        QCOMPARE(counts(), countsOnce);
        QCOMPARE(store().get(kDemo, kPackClass, id)->fields, once);
        // newPack writes no movement, so the one found here belongs to the first request.
        QCOMPARE(movements(id).size(), 1);
    }

    // A sale of 1500 with 500 collected and 1000 in three instalments; its cancellation takes
    // the 1500 debit out, so the member is left 500 in credit; the instalments are cancelled,
    // the collections stay.
    void cancellationTakesTheOrderOutOfTheBalance()
    {
        // A sale through its route is needed here, because newPack only writes a package and no
        // postings or instalments.
        const QString member = newMember();
        const auto at = [](int days) {
            return QDateTime::currentDateTimeUtc().addDays(days).toString(Qt::ISODateWithMs);
        };
        // The parts add up to the price: 500.00 in cash and two instalments of 500, due in 30 and
        // 60 days, make 1500.
        const QJsonObject sale{
            {"branch", "subeMerkez"},
            {"packId", "gymAylik"},
            {"invoiceType", "manuel"},
            {"invoiceDate", at(0)},
            {"currencyId", "dovizTRY"},
            {"price", "1500.00"},
            {"startDate", at(0)},
            {"expiryDate", at(30)},
            {"creditCount", ""},
            {"description", ""},
            {"payments", QJsonArray{QJsonObject{
                             {"source", "cash"}, {"price", "500.00"}, {"kasaId", "kasaMerkez1"}}}},
            {"installments", QJsonArray{QJsonObject{{"vadeTutar", 500}, {"vadeTarih", at(30)}},
                                        QJsonObject{{"vadeTutar", 500}, {"vadeTarih", at(60)}}}},
            {"freezeRight", 1},
            {"freezeDurationPerRight", 10},
            {"sanalPosData", QJsonValue::Null},
            {"aylikAbonelik", false}};
        const HttpResult sold =
            m_admin.postNow(url(QStringLiteral("abone-paket-ekle/") + member), sale);
        QVERIFY2(sold.status == 200, sold.body.constData());
        const QString id = sold.json["result"]["objectId"].toString();
        // Amounts in the ledger are in kuruş and a positive balance is owed by the member: 1500
        // less the 500 paid is 1000, or 100000.
        QCOMPARE(ledger::memberDebtKurus(store(), kDemo, member), 100000);

        const Call cancel{"DELETE", QStringLiteral("paket-iptal/%1"), {}};
        const HttpResult first = send(m_admin, cancel, id, "iptal-" + id.toUtf8());
        QVERIFY2(first.status == 200, first.body.constData());
        // The debit of 150000 leaves the balance of 100000, which gives -50000: the member now has
        // 500 in credit.
        QCOMPARE(ledger::memberDebtKurus(store(), kDemo, member), -50000);
        // The collection's credit is still there.
        qint64 credits = 0;
        // The balance alone could come out right by other postings, so the credits are added up as
        // well. Cancelled ones are left out; the 50000 found means the cash collection still
        // counts.
        for (const ledger::Posting &posting : ledger::list(store(), kDemo, member)) {
            if (posting.direction == ledger::Direction::Credit && !posting.cancelled)
                credits += posting.amountKurus;
        }
        QCOMPARE(credits, 50000);
        // Finds the instalments by the package they belong to. Their number is checked first,
        // since the loop over an empty list would pass without testing anything.
        ListQuery byPack;
        byPack.equals = {{"userPackId", id}};
        const QList<Record> instalments = store().list(kDemo, QStringLiteral("Taksit"), byPack);
        QCOMPARE(instalments.size(), 2);
        for (const Record &instalment : instalments)
            QVERIFY(instalment.fields["cancel"].toBool());
        const QJsonObject cancelled = pack(id);
        QVERIFY(cancelled["cancel"].toBool());
        QCOMPARE(cancelled["status"].toString(), QStringLiteral("iptal"));
        // The sale's entry and the cancellation, newest first.
        QCOMPARE(movements(id).size(), 2);
        QCOMPARE(movements(id).first()["direction"].toString(), QStringLiteral("out"));
        QCOMPARE(movements(id).first()["type"].toString(), QStringLiteral("cancel"));
        QCOMPARE(movements(id).last()["type"].toString(), QStringLiteral("create"));

        // The same key again changes nothing; a new request finds the package closed.
        const auto countsOnce = counts();
        // With the key of the first cancellation the answer is a success again, although the
        // package is closed by now.
        QCOMPARE(send(m_admin, cancel, id, "iptal-" + id.toUtf8()).status, 200);
        QCOMPARE(counts(), countsOnce);
        // Without a key the request is judged on the package as it stands, and a cancelled one
        // cannot be cancelled again.
        QCOMPARE(send(m_admin, cancel, id).status, 400);
        QCOMPARE(ledger::memberDebtKurus(store(), kDemo, member), -50000);
    }

    // An older seeded sale booked its cash collection under the package's own source: the
    // cancellation takes out the debit only.
    void cancellationKeepsCollectionsBookedOnThePackage()
    {
        // The member comes from the seed and may have other postings, so the test compares the
        // balance with its earlier value instead of a fixed amount.
        const QString member = QStringLiteral("musteri001");
        const qint64 before = ledger::memberDebtKurus(store(), kDemo, member);
        const HttpResult reply = send(m_admin, {"DELETE", QStringLiteral("paket-iptal/%1"), {}},
                                      QStringLiteral("upAktif01"));
        QVERIFY2(reply.status == 200, reply.body.constData());
        // Only the 1500 of the sale goes. If the collection booked on the package were taken out
        // too, the balance would fall by less than 150000.
        QCOMPARE(ledger::memberDebtKurus(store(), kDemo, member), before - 150000);
    }

    void transferCreatesTheTargetsPackage()
    {
        // One freeze and 5 days are already used, so that the rights passed on differ from the
        // full 2 and 15.
        const QString id = newPack({{"dondurmaSayisi", 1}, {"dondurulanToplamGun", 5}});
        const QString holder = store().get(kDemo, kPackClass, id)->fields["userId"].toString();
        const QString target = newMember();
        // Gives the target a package already, so that the query below has something to list.
        newPack({{"userId", target}, {"packName", "Hedefin paketi"}});
        // newPack made a member of its own; give the package to the target instead.
        ListQuery own;
        own.equals = {{"packName", "Hedefin paketi"}};
        // The id from newPack was not kept, so the package is found again by its name, which no
        // other package made in this class has.
        const Record targets = store().list(kDemo, kPackClass, own).last();
        QCOMPARE(targets.fields["userId"].toString(), target);

        const HttpResult query =
            m_admin.getNow(url(QStringLiteral("paket-devir-sorgula/%1/%2").arg(id, target)));
        QCOMPARE(query.status, 200);
        const QJsonArray targetPackets = query.json["result"]["targetPackets"].toArray();
        QCOMPARE(targetPackets.size(), 1);
        QCOMPARE(targetPackets.first()["packName"].toString(), QStringLiteral("Hedefin paketi"));
        QVERIFY(targetPackets.first()["isCreditable"].toBool());
        // The holder cannot be the target of the transfer; the query refuses that already, before
        // any transfer is sent.
        QCOMPARE(
            m_admin.getNow(url(QStringLiteral("paket-devir-sorgula/%1/%2").arg(id, holder))).status,
            400);

        const auto countsBefore = counts();
        // Plain dates without a time, unlike the other routes' date-times. The route has to turn
        // them into the start of the first day and the end of the last.
        const QString startDay = QDate::currentDate().addDays(1).toString(Qt::ISODate);
        const QString endDay = QDate::currentDate().addDays(29).toString(Qt::ISODate);
        // Builds the request for a given target and number of sessions; everything else stays the
        // same, so the calls below differ only in what they test.
        const auto transfer = [&](const QString &to, int credits) {
            return Call{"POST",
                        QStringLiteral("paket-devret"),
                        {{"userPackId", id},
                         {"targetUserId", to},
                         {"startDate", startDay},
                         {"expiryDate", endDay},
                         {"creditCount", credits}}};
        };
        QCOMPARE(send(m_admin, transfer(holder, 5), id).status, 400);
        // The package has 8 sessions left, so 9 cannot be handed over.
        QCOMPARE(send(m_admin, transfer(target, 9), id).status, 400);
        QCOMPARE(counts(), countsBefore);

        const HttpResult done = send(m_admin, transfer(target, 5), id);
        QVERIFY2(done.status == 200, done.body.constData());
        const QJsonObject source = pack(id);
        QVERIFY(source["devredildi"].toBool());
        // The sessions are split and not copied: of 8, the target gets 5 and 3 stay on the source.
        QCOMPARE(source["creditCount"].toInt(), 3);
        const QString createdId = done.json["result"]["objectId"].toString();
        const QJsonObject created = pack(createdId);
        QCOMPARE(created["userId"].toString(), target);
        QCOMPARE(created["creditCount"].toInt(), 5);
        QCOMPARE(created["status"].toString(), QStringLiteral("aktif"));
        QVERIFY(!created["devredildi"].toBool());
        QCOMPARE(parsed(created["startDate"]), dayStart(1));
        QCOMPARE(parsed(created["expiryDate"]), dayEnd(29));
        // The target gets the freeze rights not yet used: 2 less 1 is 1 freeze, and 15 less 5 is
        // 10 days.
        QCOMPARE(created["dondurmaHakkiSayisi"].toInt(), 1);
        QCOMPARE(created["dondurmaHakkiGunSayisi"].toInt(), 10);
        // One transfer writes two movements, an "out" on the source and an "in" as the first entry
        // of the new package.
        QCOMPARE(movements(id).first()["direction"].toString(), QStringLiteral("out"));
        QCOMPARE(movements(createdId).size(), 1);
        QCOMPARE(movements(createdId).first()["direction"].toString(), QStringLiteral("in"));
        // The transferred package is closed to a second transfer.
        QCOMPARE(send(m_admin, transfer(target, 1), id).status, 400);
    }

    // Works on seeded family packages and changes "pkAileBos" for good: the member added first is
    // what makes the "already in" case possible.
    void familyMembers()
    {
        const Call add{"POST", QStringLiteral("aile-ekle"), {}};
        // The package travels in the body and the path has no place for an id, so send() is given
        // an empty one.
        const auto addTo = [&](const QString &packId, const QString &member) {
            Call call = add;
            call.body = {{"sourceUserPackId", packId}, {"targetUserId", member}};
            return send(m_admin, call, {});
        };
        // The seeded family package with room takes a new member once.
        const QString member = newMember();
        const auto countsBefore = counts();
        const HttpResult added = addTo(QStringLiteral("pkAileBos"), member);
        QVERIFY2(added.status == 200, added.body.constData());
        QCOMPARE(pack(QStringLiteral("pkAileBos"))["aileKatilanKullaniciSayisi"].toInt(), 2);
        // Joining gives the member a package record of their own, marked as a share by
        // "aileClient"; the reply carries its id.
        const QJsonObject share = pack(added.json["result"]["objectId"].toString());
        QVERIFY(share["aileClient"].toBool());
        QCOMPARE(share["userId"].toString(), member);
        QCOMPARE(movements(QStringLiteral("pkAileBos")).first()["direction"].toString(),
                 QStringLiteral("bilgi"));

        struct Refused
        {
            const char *name;
            QString packId;
            QString memberId;
            QString text;
        };
        // newPack() and newMember() run while this list is being built. It must therefore stand
        // before the counts are taken, or the package made here would look like something a
        // refused request wrote.
        const QList<Refused> refused{
            {"already in", QStringLiteral("pkAileBos"), member, QStringLiteral("zaten")},
            {"the holder", QStringLiteral("pkAileBos"), QStringLiteral("tahsilatOrnek"),
             QStringLiteral("sahibi")},
            {"full", QStringLiteral("pkAileDolu"), newMember(), QStringLiteral("dolu")},
            {"not a family package", newPack(), newMember(), QStringLiteral("aile paketi değil")},
            {"unknown member", QStringLiteral("pkAileBos"), QStringLiteral("yokUye"),
             QStringLiteral("Üye")},
        };
        const auto countsAfterAdd = counts();
        // Shows that the counts do react to a member being added, so their staying equal in the
        // loop below means something.
        QVERIFY(countsAfterAdd != countsBefore);
        for (const Refused &entry : refused) {
            const HttpResult reply = addTo(entry.packId, entry.memberId);
            // The message is the case's name, which tells the entries of the loop apart when one
            // fails.
            QVERIFY2(reply.status == 400, entry.name);
            QVERIFY2(reply.json["error"].toString().contains(entry.text), entry.name);
            QCOMPARE(counts(), countsAfterAdd);
        }
        // The refused request for the full package must not have raised its number of members
        // either.
        QCOMPARE(pack(QStringLiteral("pkAileDolu"))["aileKatilanKullaniciSayisi"].toInt(), 2);
    }

    // Staff holding every other key of the page is refused; with the route's own key the
    // request gets past the permission (the empty body is then the route's own refusal or
    // success, never 401/403). Each case on a pack of its own.
    void permissions_data()
    {
        // The rights without their common prefix, which is put in front below. A route added to
        // the page with a new right needs its key here too, or "every other key" would no longer
        // be true.
        static const QStringList keys{"st_user_paket_remove",
                                      "dondurma",
                                      "paketDevretme",
                                      "profilPaketUyeEkleme",
                                      "packUpdateTime",
                                      "profilPaketAcilisFiyatiGuncelleme",
                                      "profilPaketSeansAdediGuncelleme",
                                      "profilPaketAciklamaGuncelleme",
                                      "profilPaketGrubuGuncelleme"};
        QList<RouteRight> rights;
        const auto row = [&](const char *name, const char *verb, const char *path,
                             const QString &key) {
            // All keys but the route's own, so a route that asks for the wrong right of this page
            // lets this caller through and fails its 403 row.
            QJsonObject others;
            for (const QString &other : keys) {
                if (other != key)
                    others.insert(QStringLiteral("abonelik-") + other, true);
            }
            const RouteRequest request{QLatin1String(name), verb, kBase + QLatin1String(path)};
            // Two rows for each route: one caller who must be stopped and one who must get
            // through. Either alone would also pass on a route that refuses, or admits, everyone.
            rights << RouteRight{RouteCaller::holding("every other key", others), request, 403}
                   << RouteRight{RouteCaller::holdingKey("its key", "abonelik-" + key), request,
                                 RouteRight::kPastTheGuard};
        };
        // Several routes can share a right: four here ask for "dondurma" and two for
        // "paketDevretme".
        row("cancel", "DELETE", "paket-iptal/%1", "st_user_paket_remove");
        row("freeze info", "GET", "get-user-packet-freeze-info/%1", "dondurma");
        row("freeze", "POST", "paket-dondur/%1", "dondurma");
        row("unfreeze", "POST", "paket-dondurma-boz/%1", "dondurma");
        row("rights", "PATCH", "dondurma-hakki-guncelle/%1", "dondurma");
        // Only the package is filled in later; the target is a fixed seeded member.
        row("transfer query", "GET", "paket-devir-sorgula/%1/musteri001", "paketDevretme");
        row("transfer", "POST", "paket-devret", "paketDevretme");
        row("family", "POST", "aile-ekle", "profilPaketUyeEkleme");
        row("dates", "PATCH", "update-user-packet-date/%1", "packUpdateTime");
        row("price", "PATCH", "ilk-satis-fiyat-guncelle/%1", "profilPaketAcilisFiyatiGuncelleme");
        row("sessions", "PATCH", "seans-hakki-guncelle/%1", "profilPaketSeansAdediGuncelleme");
        row("description", "PATCH", "paket-aciklama-guncelle/%1", "profilPaketAciklamaGuncelleme");
        row("group", "PATCH", "paket-grubu-guncelle/%1", "profilPaketGrubuGuncelleme");
        addRouteRightsRows(rights);
    }
    void permissions()
    {
        QFETCH(QString, path);
        // A fresh package for each row that needs one, because a permitted request may really
        // cancel or freeze it and would spoil it for the next row.
        if (path.contains(QLatin1String("%1")))
            m_standin->checkRouteRight(nullptr, {newPack()});
        else
            m_standin->checkRouteRight();
    }
};

// The tests need an event loop for their requests but no window, so the main function without a
// GUI application is enough. The moc include below is needed because the Q_OBJECT class is defined
// in a source file.
QTEST_GUILESS_MAIN(TestAbonePaketRoutes)
#include "tst_abone_paket_routes.moc"
