// The routine classes over the stand-in ("tavelo/rutin", "tavelo/kategori/tipe-gore-kategoriler"):
// the seeded week as the grid reads it, creation from a trainer's hours or chosen days (all or
// none, one record a day, past midnight read as the calendar reads it), every refusal writing
// nothing, the edit, the move, the type change, the cancellation and the participants, and the
// idempotency keys of the creating routes.

#include "standin/record_store.h"
#include "support/day_boundary.h"
#include "support/route_refusals.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"
#include "support/store_fingerprint.h"

#include <QJsonArray>
#include <QTest>
#include <QUrlQuery>

using namespace testsupport;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
// The store's name for these records; the detail route also answers it as __className.
const QString kRutin = QStringLiteral("TaveloRutinDers");

// Days count from 1 for Monday to 7 for Sunday. An end earlier than its start falls on the next
// day: entry(4, 23, 30, 0, 30) runs from Thursday 23:30 to Friday 00:30.
QJsonObject entry(int day, int startHour, int startMinute, int endHour, int endMinute)
{
    return {{"dayCode", day},
            {"startHour", startHour},
            {"startMinute", startMinute},
            {"endHour", endHour},
            {"endMinute", endMinute}};
}

// The creation page's body: a group class of Cem Yücel in Kadıköy's Stüdyo A.
QJsonObject creation(const QJsonArray &days)
{
    // A body that is accepted when its days are free; tests change single fields of it. The keys
    // are coach_id and studio_id here, while the edit route reads coachId and studioId, so a
    // change must use this spelling. The null customerId creates the class without a participant.
    return {{"title", "Yeni Pilates"},
            {"description", ""},
            {"coach_id", "antrenorKdk1"},
            {"studio_id", "odaSalonA"},
            {"isPt", false},
            {"isFree", false},
            {"isOnline", true},
            {"useCreditNow", true},
            {"gelmeyenMazeretVarsaKullan", true},
            {"autoClosed", true},
            {"autoUseCredit", true},
            {"useCategoryPack", false},
            {"mobileJoin", false},
            {"mobileJoinMinClock", ""},
            {"mobileJoinMaxClock", ""},
            {"mobilMazeret", true},
            {"mobilMazeretLimit", ""},
            {"hizmetId", "hzPilates"},
            {"randevuKategoriId", "katGrup"},
            {"branch", "subeMerkez"},
            {"userLimit", 8},
            {"rutinDays", days},
            {"customerId", QJsonValue()}};
}

// The body comes in by value, so the caller's object stays as it was and can serve many rows.
// insert replaces an existing key; a misspelt one would be added beside the valid value and change
// nothing that is tested.
QJsonObject with(QJsonObject body, const QString &key, const QJsonValue &value)
{
    body.insert(key, value);
    return body;
}

// For changes that are only valid together. The pairs are applied in order, so a later pair with
// the same key wins.
QJsonObject with(QJsonObject body, std::initializer_list<std::pair<QString, QJsonValue>> changes)
{
    for (const auto &[key, value] : changes)
        body.insert(key, value);
    return body;
}

// The same class as personal training of Burak Çelik in Kadıköy's PT room.
QJsonObject ptCreation(const QJsonArray &days)
{
    // These fields belong together: a category of the other type or a service from another
    // category is refused with 400, so switching isPt alone would not give a valid body.
    return with(creation(days), {{"coach_id", "userCoach1"},
                                 {"studio_id", "odaPtKdk"},
                                 {"isPt", true},
                                 {"randevuKategoriId", "katPt"},
                                 {"hizmetId", "hzPtSeans"}});
}

// The move route is sent text where creation is sent numbers, and the day is called gunNo instead
// of dayCode. Values go without padding, as in "5" for five minutes past.
QJsonObject moveBody(const char *day, const char *startHour, const char *startMinute,
                     const char *endHour, const char *endMinute)
{
    return {{"gunNo", day},
            {"startHour", startHour},
            {"startMinute", startMinute},
            {"endHour", endHour},
            {"endMinute", endMinute}};
}

// Today counts if it is the wanted weekday: on a Wednesday nextOn(3) is today and nextOn(4)
// tomorrow. The day must be 1 to 7, since the loop ends only on a match.
QDate nextOn(int day)
{
    QDate date = QDate::currentDate();
    while (date.dayOfWeek() != day)
        date = date.addDays(1);
    return date;
}

// Used both for what is sent and for what is expected back. The calendar's dates are compared as
// text, so the milliseconds and the missing offset are part of the match.
QString localText(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// Returns the first match, which matters for a class of several days: it has a row for each day
// under one id. An empty object means the id is absent, and tests use it for both presence and
// absence. It serves trainers and categories as well, since their rows carry objectId too.
QJsonObject rowOf(const QJsonArray &rows, const QString &id)
{
    for (const QJsonValue &row : rows) {
        if (row.toObject().value("objectId").toString() == id)
            return row.toObject();
    }
    return {};
}

// Empty when the member is not in the class. Tests of a single field should first be sure of the
// member, because a field of an empty object reads as undefined.
QJsonObject customerOf(const QJsonObject &row, const QString &userId)
{
    for (const QJsonValue &c : row.value("customers").toArray()) {
        if (c.toObject().value("userId").toString() == userId)
            return c.toObject();
    }
    return {};
}

} // namespace

// Refusals are proved by the store's fingerprint: taken before a run of refused requests and again
// after it, the two must be equal. Several refusals can share one pair because none of them may
// write. Requests that succeed come after the second reading or before the first.
class TestTaveloRutinRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Declared after m_standin and so destroyed before it, the same order that cleanup keeps.
    std::unique_ptr<StoreFingerprint> m_fingerprint;
    StandinClient m_admin;

    // Adds the "tavelo/" prefix and always speaks as the administrator. The key is the idempotency
    // key of the creating routes; left empty, a request is on its own.
    HttpResult send(const QByteArray &verb, const QString &path, const QJsonObject &body = {},
                    const QByteArray &key = {})
    {
        return m_admin.sendNow(verb, QStringLiteral("tavelo/") + path, body, key);
    }
    // The query is joined on as it stands and has to bring its own question mark, as in
    // "?branch=subeAtashr".
    QJsonArray list(const QString &query = {})
    {
        const HttpResult reply = send("GET", QStringLiteral("rutin/liste") + query);
        // The lambda gives QVERIFY2's bare return a function without a result to leave; the helper
        // goes on after a failure, and the failure is still recorded.
        [&] { QVERIFY2(reply.status == 200, reply.body.constData()); }();
        return reply.json.value("results").toArray();
    }
    // For classes that must be found. Tests that expect 404 call send and look at the status.
    QJsonObject detail(const QString &id)
    {
        const HttpResult reply = send("GET", QStringLiteral("rutin/detay/") + id);
        [&] { QVERIFY2(reply.status == 200, reply.body.constData()); }();
        return reply.json.value("result").toObject();
    }
    // The calendar's occurrences of the weekly class between the two moments.
    QJsonArray occurrences(const QString &weeklyId, const QDateTime &from, const QDateTime &to)
    {
        // The window is sent as local text, and the rows are then filtered here because the answer
        // also holds other classes and single sessions.
        QUrlQuery query;
        query.addQueryItem("startDate", localText(from));
        query.addQueryItem("endDate", localText(to));
        const HttpResult reply = m_admin.getNow(
            m_admin.tenantUrl(QStringLiteral("tavelo/takvim/seanslar?") + query.toString()));
        [&] { QVERIFY2(reply.status == 200, reply.body.constData()); }();
        QJsonArray rows;
        for (const QJsonValue &row : reply.json.value("results").toArray()) {
            // weeklySeansId names the class an occurrence belongs to, so this works whatever the
            // row's own id is.
            if (row.toObject().value("weeklySeansId").toString() == weeklyId)
                rows.append(row);
        }
        return rows;
    }
    // Counts records, not rows of the grid: the older daily class is one record although the list
    // shows it seven times.
    qint64 classes() const { return m_standin->store().count(kDemo, kRutin); }

    // Read twice, once to name the data rows and once to check the current one, so it has to give
    // the same list each time. Each entry holds a name, a request, the expected status and a word
    // from the error that tells this refusal from others with the same status.
    QList<RouteRefusal> creationRefusalRows()
    {
        const QString create = QStringLiteral("tavelo/rutin/olustur");
        // Wednesday 12:00 and Friday 09:00 are free for this trainer and room;
        // creationIsAllOrNoneAndKeyed sends the same times and gets 200. In the rows built on this
        // body the changed field is therefore the one refused.
        const QJsonObject good = creation({entry(3, 12, 0, 13, 0), entry(5, 9, 0, 10, 0)});
        // The clashing rows overlap by half an hour. Tuesday 09:00 - 10:00 meets 09:30 - 10:30
        // within one request. In minutes from Monday 00:00, the Saturday night class runs from
        // 8610 to 8670 and the new Sunday class from 8640 to 8700. The trainer's taken slot comes
        // after a free Wednesday, so writing day by day would leave a record behind.
        return {
            {{"blank title", "POST", create, with(good, "title", "   ")}, 400, "başlığı"},
            {{"unknown branch", "POST", create, with(good, "branch", "yok")}, 404, "Şube"},
            {{"unknown trainer", "POST", create, with(good, "coach_id", "yok")}, 404, "Antrenör"},
            {{"trainer of another branch", "POST", create, with(good, "coach_id", "antrenorAts1")},
             400,
             "şubede"},
            {{"no room", "POST", create, with(good, "studio_id", "")}, 400, "Oda"},
            {{"room of another branch", "POST", create, with(good, "studio_id", "odaReformer")},
             400,
             "şubenin"},
            {{"category of the other type", "POST", create,
              with(good, "randevuKategoriId", "katPt")},
             400,
             "grup dersi"},
            {{"unknown category", "POST", create, with(good, "randevuKategoriId", "yok")},
             404,
             "Kategori"},
            {{"service of another category", "POST", create, with(good, "hizmetId", "hzPtSeans")},
             400,
             "kategoriye"},
            {{"capacity 0", "POST", create, with(good, "userLimit", 0)}, 400, "Kontenjan"},
            {{"capacity a word", "POST", create, with(good, "userLimit", "abc")}, 400, "Kontenjan"},
            {{"capacity a fraction", "POST", create, with(good, "userLimit", 2.5)},
             400,
             "Kontenjan"},
            {{"unknown member", "POST", create, with(good, "customerId", "yok")}, 404, "Üye"},
            {{"no day", "POST", create, with(good, "rutinDays", QJsonArray())}, 400, "gün"},
            {{"day 8", "POST", create, creation({entry(8, 9, 0, 10, 0)})}, 400, "Gün"},
            {{"hour 24", "POST", create, creation({entry(2, 24, 0, 10, 0)})}, 400, "saati"},
            {{"minute 60", "POST", create, creation({entry(2, 9, 0, 10, 60)})}, 400, "dakikası"},
            {{"an end equal to its start", "POST", create, creation({entry(2, 10, 0, 10, 0)})},
             400,
             "aynı"},
            {{"two days meeting each other", "POST", create,
              creation({entry(2, 9, 0, 10, 0), entry(2, 9, 30, 10, 30)})},
             409,
             "çakışıyor"},
            {{"the trainer's taken slot", "POST", create,
              creation({entry(3, 12, 0, 13, 0), entry(1, 10, 30, 11, 30)})},
             409,
             "Antrenörün Pazartesi 10:00 - 11:00"},
            // Burak Çelik's Saturday class runs to Sunday 00:30.
            {{"past midnight into the trainer's class", "POST", create,
              with(creation({entry(7, 0, 0, 1, 0)}), "coach_id", "userCoach1")},
             409,
             "Cumartesi 23:30 - 00:30"},
            // Cem Yücel's personal training holds the one-session room on Tuesday 18:00 - 19:00.
            {{"a one-session room taken", "POST", create, ptCreation({entry(2, 18, 30, 19, 30)})},
             409,
             "oda Salı 18:00 - 19:00"},
        };
    }

private slots:
    void init()
    {
        QVERIFY(startStandinWithAdmin(m_standin, m_admin));
        m_fingerprint = std::make_unique<StoreFingerprint>(m_standin->databasePath());
    }
    void cleanup()
    {
        m_fingerprint.reset();
        m_standin.reset();
    }

    // The week as the grid reads it: one row a class and day, by day and start; the cancelled
    // class gone, the removed one marked; participants with their packages, a pre-registration
    // with its start and the enrolment moment in UTC.
    void listAnswersTheSeededWeek()
    {
        const QJsonArray rows = list();
        int previous = 0;
        int yoga = 0;
        for (const QJsonValue &value : rows) {
            const QJsonObject row = value.toObject();
            // Minutes since Monday 00:00, so that one number orders the whole week: Tuesday 18:00
            // is (2 - 1) * 1440 + 18 * 60 = 2520. dayName is a number sent as text, hence the
            // detour through toString().
            const int start = (row["dayName"].toString().toInt() - 1) * 1440 +
                              row["startHour"].toInt() * 60 + row["startMinute"].toInt();
            // Equal starts are allowed, since several classes can begin at the same moment.
            QVERIFY(start >= previous);
            previous = start;
            QVERIFY(row["objectId"].toString() != "rutinIptalCum");
            // Counted over the loop because rowOf would show only the first of the rows that share
            // this id.
            yoga += row["objectId"].toString() == "rutinYoga" ? 1 : 0;
        }
        QCOMPARE(yoga, 7); // the older daily class: a row a day under one id

        const QJsonObject pilates = rowOf(rows, "rutinPilatesPzt");
        QCOMPARE(pilates["dayName"].toString(), QStringLiteral("1"));
        QCOMPARE(pilates["customerCount"].toInt(), 4);
        QCOMPARE(pilates["customerLimit"].toInt(), 10);
        QCOMPARE(pilates["coachName"].toString(), QStringLiteral("Cem Yücel"));
        QCOMPARE(pilates["studioName"].toString(), QStringLiteral("Stüdyo A"));
        QCOMPARE(pilates["hizmetName"].toString(), QStringLiteral("Mat Pilates"));
        QCOMPARE(pilates["kategoriAdi"].toString(), QStringLiteral("Grup Dersleri"));
        QCOMPARE(pilates["branchId"].toString(), QStringLiteral("subeMerkez"));
        QVERIFY(!pilates["branchName"].toString().isEmpty());
        const QJsonObject zeynep = customerOf(pilates, "musteri001");
        QCOMPARE(zeynep["customerName"].toString(), QStringLiteral("Zeynep Kaya"));
        QCOMPARE(zeynep["isWoman"].toBool(), true);
        QCOMPARE(zeynep["availablePackages"].toArray().size(), 1);
        // The trailing Z marks UTC, unlike the class hours, which are plain local numbers.
        QVERIFY(zeynep["createdAt"].toString().endsWith(u'Z'));
        // A participant without a package is still listed, with nothing available.
        QVERIFY(customerOf(pilates, "musteriPano01")["availablePackages"].toArray().isEmpty());
        // Only the pre-registration is asked for a start date here; a normal participant is
        // answered without that field, as the participants test shows.
        QVERIFY(!customerOf(pilates, "musteri007")["startDate"].toString().isEmpty());

        // The class stays on its starting day and its end is given as 0:30, not as 24:30. A reader
        // has to take an end before the start as the next day.
        const QJsonObject night = rowOf(rows, "rutinGeceCmt");
        QCOMPARE(night["startHour"].toInt(), 23);
        QCOMPARE(night["endHour"].toInt(), 0);
        QCOMPARE(night["endMinute"].toInt(), 30);
        // The list still shows the removed class with its mark, while the detail route answers 404
        // for the same id.
        QCOMPARE(rowOf(rows, "rutinSilinmis")["remove"].toBool(), true);
        QCOMPARE(rowOf(rows, "rutinPasifPer")["onPause"].toBool(), true);
        QCOMPARE(rowOf(rows, "rutinUcretsizCum")["ucretsizSeans"].toBool(), true);
        QCOMPARE(rowOf(rows, "rutinPtSali")["isPt"].toBool(), true);
        // Compared with its own limit and not with a number, as what counts is that the class is
        // full; the participants test relies on that for its refusal.
        const QJsonObject full = rowOf(rows, "rutinYogaDolu");
        QCOMPARE(full["customerCount"].toInt(), full["customerLimit"].toInt());

        // The query's choices.
        for (const QJsonValue &row : list("?branch=subeAtashr"))
            QCOMPARE(row["branchId"].toString(), QStringLiteral("subeAtashr"));
        // The loop above would pass on an empty answer, so one class known to be in that branch is
        // looked for as well.
        QVERIFY(!rowOf(list("?branch=subeAtashr"), "rutinReformerSal").isEmpty());
        for (const QJsonValue &row : list("?coachId=userCoach1"))
            QCOMPARE(row["coachName"].toString(), QStringLiteral("Burak Çelik"));
        for (const QJsonValue &row : list("?odaId=odaPtKdk"))
            QCOMPARE(row["objectId"].toString(), QStringLiteral("rutinPtSali"));
        // A staff user of Ataşehir only sees Ataşehir's classes, and may not ask for Kadıköy's.
        const auto atasehir = m_standin->newStaffClient(
            {{"branchId", "subeAtashr"},
             {"authorities", QJsonObject{{"tavelo-rutinDersler", true}}}});
        // send() speaks as the administrator, so this client calls sendNow itself and needs the
        // full path.
        const HttpResult own = atasehir->sendNow("GET", QStringLiteral("tavelo/rutin/liste"));
        QCOMPARE(own.status, 200);
        for (const QJsonValue &row : own.json["results"].toArray())
            QCOMPARE(row["branchId"].toString(), QStringLiteral("subeAtashr"));
        // Leaving the branch out narrows the list to the user's own branch; asking for another one
        // is refused instead of being answered with an empty list.
        QCOMPARE(
            atasehir->sendNow("GET", QStringLiteral("tavelo/rutin/liste?branch=subeMerkez")).status,
            403);
    }

    void detailAndEditPreparation()
    {
        // The same class in the shape of a list row, with its day as text and its single
        // participant.
        const QJsonObject pt = detail("rutinPtSali");
        QCOMPARE(pt["objectId"].toString(), QStringLiteral("rutinPtSali"));
        QCOMPARE(pt["dayName"].toString(), QStringLiteral("2"));
        QCOMPARE(pt["customers"].toArray().size(), 1);
        QCOMPARE(pt["__className"].toString(), kRutin);
        QCOMPARE(send("GET", "rutin/detay/yok").status, 404);
        // This class exists in the store, but a removed class is not found here, just like an
        // unknown id.
        QCOMPARE(send("GET", "rutin/detay/rutinSilinmis").status, 404);

        const HttpResult prepared = send("GET", "rutin/duzenle-hazirla/rutinPilatesPzt");
        QCOMPARE(prepared.status, 200);
        // The choices are narrowed to what the edit would accept: rooms of the class's branch,
        // categories of its type, services of its category and trainers who work in the branch.
        const QJsonObject result = prepared.json["result"].toObject();
        QCOMPARE(result["ders"]["kategoriId"].toString(), QStringLiteral("katGrup"));
        QCOMPARE(result["ders"]["customerLimit"].toInt(), 10);
        for (const QJsonValue &room : result["odalar"].toArray())
            QCOMPARE(room["branch"].toString(), QStringLiteral("subeMerkez"));
        for (const QJsonValue &category : result["kategoriler"].toArray())
            QCOMPARE(category["type"].toString(), QStringLiteral("grup"));
        for (const QJsonValue &service : result["hizmetler"].toArray())
            QCOMPARE(service["kategoriId"].toString(), QStringLiteral("katGrup"));
        // Checked from both sides, one trainer who must be offered and one of another branch who
        // must not.
        QVERIFY(!rowOf(result["antrenorler"].toArray(), "antrenorKdk1").isEmpty());
        QVERIFY(rowOf(result["antrenorler"].toArray(), "antrenorAts1").isEmpty());
        QCOMPARE(send("GET", "rutin/duzenle-hazirla/yok").status, 404);
    }

    // The trainer's weekly hours, each taken where one of the trainer's classes meets it.
    void preparationOffersTheTrainersHours()
    {
        // The argument carries the trainer, the branch and the type as the rest of the path. The
        // inner lambda is again there for QVERIFY2, since this one returns a value.
        const auto hours = [this](const char *query) {
            const HttpResult prepared = send("GET", QStringLiteral("rutin/hazirla/") + query);
            [&] { QVERIFY2(prepared.status == 200, prepared.body.constData()); }();
            return prepared.json.value("result").toObject();
        };
        // An unknown id gives an empty object, and isavailable then reads as false, the same as a
        // taken hour.
        const auto slot = [](const QJsonObject &result, const QString &id) {
            for (const QJsonValue &s : result.value("saatler").toArray()) {
                if (s["studiotimeid"].toString() == id)
                    return s.toObject();
            }
            return QJsonObject();
        };
        const QJsonObject group = hours("antrenorKdk1/subeMerkez?isPt=false");
        for (const QJsonValue &category : group.value("kategoriler").toArray())
            QCOMPARE(category["type"].toString(), QStringLiteral("grup"));
        const QJsonArray saatler = group.value("saatler").toArray();
        // Taken hours are listed too and only marked, so the number does not depend on which are
        // free.
        QCOMPARE(saatler.size(), 5);
        QCOMPARE(saatler.first()["dayNo"].toInt(), 1);
        // The start is read before the availability: it proves that the slot is in the answer, so
        // the false on the next line really means taken.
        QCOMPARE(slot(group, "saatCemPzt1")["startTimeHour"].toString(), QStringLiteral("10"));
        // The trainer's Monday class from 10:00 to 11:00 fills this hour, while the next one is
        // still free.
        QCOMPARE(slot(group, "saatCemPzt1")["isavailable"].toBool(), false);
        QCOMPARE(slot(group, "saatCemPzt2")["isavailable"].toBool(), true);
        QCOMPARE(slot(group, "saatCemCar")["startTimeMinute"].toString(), QStringLiteral("30"));

        // Once a class takes Monday 11:00 - 12:00 the hour is taken too.
        QCOMPARE(send("POST", "rutin/olustur", creation({entry(1, 11, 0, 12, 0)})).status, 200);
        // Asked for personal training although the new class is a group class: the type changes
        // the categories offered, not which hours are taken. The creation also shows that a class
        // may start at 11:00, when the trainer's other one ends; touching is not overlapping.
        const QJsonObject pt = hours("antrenorKdk1/subeMerkez?isPt=true");
        QCOMPARE(slot(pt, "saatCemPzt2")["isavailable"].toBool(), false);
        for (const QJsonValue &category : pt.value("kategoriler").toArray())
            QCOMPARE(category["type"].toString(), QStringLiteral("pt"));

        // An unknown trainer and an unknown branch are 404. The last request names two that exist
        // but do not belong together, which is 400.
        QCOMPARE(send("GET", "rutin/hazirla/yok/subeMerkez").status, 404);
        QCOMPARE(send("GET", "rutin/hazirla/antrenorKdk1/yok").status, 404);
        QCOMPARE(send("GET", "rutin/hazirla/antrenorAts1/subeMerkez").status, 400);
    }

    // A class from 23:30 to 00:30 is stored as it was sent and the calendar shows it until
    // 00:30 the next day; a move keeps that reading; 10:00 - 10:00 is refused by both.
    void pastMidnightOnEveryRoute()
    {
        // The dates below are worked out from today, so this comes before the first of them and
        // before the requests whose answers they are compared with.
        stayClearOfMidnight();
        const HttpResult created =
            send("POST", "rutin/olustur", creation({entry(4, 23, 30, 0, 30)}));
        QVERIFY2(created.status == 200, created.body.constData());
        const QString id = created.json["result"]["ids"][0].toString();
        // The end is kept as 0 and not turned into 24.
        QCOMPARE(detail(id)["endHour"].toInt(), 0);
        const QDate thursday = nextOn(4);
        // The window stops at 23:59 although the class ends after it, so the occurrence must be
        // found by its start.
        QJsonArray shown =
            occurrences(id, QDateTime(thursday, QTime(0, 0)), QDateTime(thursday, QTime(23, 59)));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first()["startDate"].toString(),
                 localText(QDateTime(thursday, QTime(23, 30))));
        // The end has to carry Friday's date; on Thursday's it would lie 23 hours before the
        // start.
        QCOMPARE(shown.first()["endDate"].toString(),
                 localText(QDateTime(thursday.addDays(1), QTime(0, 30))));

        // The move sends a new day with the same hours, which tests that the end is still read as
        // the day after, now Wednesday 00:30.
        const HttpResult moved =
            send("PATCH", "rutin/gun-saat-guncelle/" + id, moveBody("2", "23", "30", "0", "30"));
        QVERIFY2(moved.status == 200, moved.body.constData());
        QCOMPARE(moved.json["result"]["dayName"].toString(), QStringLiteral("2"));
        const QDate tuesday = nextOn(2);
        shown = occurrences(id, QDateTime(tuesday, QTime(0, 0)), QDateTime(tuesday, QTime(23, 59)));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first()["endDate"].toString(),
                 localText(QDateTime(tuesday.addDays(1), QTime(0, 30))));
        // The old day must be empty again, otherwise the move would have added a day instead of
        // changing it.
        QVERIFY(
            occurrences(id, QDateTime(thursday, QTime(0, 0)), QDateTime(thursday, QTime(23, 59)))
                .isEmpty());

        // Taken after the creation and the move, which do write, so it covers only the two
        // refusals that follow.
        const QByteArray before = m_fingerprint->take();
        // Equal times could be read as no time at all or as a full day; the route takes neither
        // reading and answers 400.
        const HttpResult sameTimes =
            send("POST", "rutin/olustur", creation({entry(3, 10, 0, 10, 0)}));
        QCOMPARE(sameTimes.status, 400);
        QVERIFY(sameTimes.json["error"].toString().contains("aynı"));
        QCOMPARE(send("PATCH", "rutin/gun-saat-guncelle/" + id, moveBody("3", "10", "0", "10", "0"))
                     .status,
                 400);
        QCOMPARE(m_fingerprint->take(), before);
    }

    void creationRefusals_data() { addRouteRefusalRows(creationRefusalRows()); }
    void creationRefusals() { checkRouteRefusal(*m_standin, creationRefusalRows()); }

    // One record a day, all in one request; the same request again under its key writes
    // nothing twice, the key with another request is refused.
    void creationIsAllOrNoneAndKeyed()
    {
        const qint64 count = classes();
        // Both days and the member travel in one request, and each day becomes a record of its
        // own.
        const QJsonObject body = with(creation({entry(3, 12, 0, 13, 0), entry(5, 9, 0, 10, 0)}),
                                      "customerId", "musteri001");
        const HttpResult created = send("POST", "rutin/olustur", body, "rutin-olustur-1");
        QVERIFY2(created.status == 200, created.body.constData());
        QCOMPARE(classes(), count + 2);
        // The ids follow the order of rutinDays: the first belongs to Wednesday, the second to
        // Friday.
        const QJsonArray ids = created.json["result"]["ids"].toArray();
        QCOMPARE(ids.size(), 2);
        const QJsonObject wednesday = detail(ids[0].toString());
        QCOMPARE(wednesday["dayName"].toString(), QStringLiteral("3"));
        QCOMPARE(wednesday["customerLimit"].toInt(), 8);
        QCOMPARE(wednesday["customers"][0]["userId"].toString(), QStringLiteral("musteri001"));
        QCOMPARE(detail(ids[1].toString())["dayName"].toString(), QStringLiteral("5"));

        // The same key with the same body is answered with the first ids. Without the key, these
        // hours would meet the classes just created and be refused as taken.
        const HttpResult repeated = send("POST", "rutin/olustur", body, "rutin-olustur-1");
        QCOMPARE(repeated.status, 200);
        QCOMPARE(repeated.json["result"]["ids"].toArray(), ids);
        QCOMPARE(classes(), count + 2);
        // The key is tied to its first request: one changed title under it gives 422, and the
        // count below shows that nothing was added.
        QCOMPARE(
            send("POST", "rutin/olustur", with(body, "title", "Başka"), "rutin-olustur-1").status,
            422);
        QCOMPARE(classes(), count + 2);

        // A personal-training class holds one, whatever the capacity sent.
        const HttpResult personal = send(
            "POST", "rutin/olustur", with(ptCreation({entry(5, 23, 30, 0, 30)}), "userLimit", 0));
        QVERIFY2(personal.status == 200, personal.body.constData());
        // The capacity sent was 0, which a group class is refused for; personal training does not
        // use the field and gets 1.
        QCOMPARE(detail(personal.json["result"]["ids"][0].toString())["customerLimit"].toInt(), 1);
    }

    void editKeepsTheRulesOfCreation()
    {
        // An accepted edit, with a new trainer, service and capacity, and spaces around the title.
        // The loop below spoils one field at a time.
        const QJsonObject good{{"title", " Pazartesi Pilatesi "},
                               {"description", "Yeni"},
                               {"coachId", "userCoach1"},
                               {"studioId", "odaSalonA"},
                               {"isFree", false},
                               {"hizmetId", "hzYoga"},
                               {"userLimit", 12},
                               {"onPause", true},
                               {"kategoriId", "katGrup"}};
        const QString path = QStringLiteral("rutin/guncelle/rutinPilatesPzt");
        const QByteArray before = m_fingerprint->take();
        // Each entry gives a field, its bad value and the expected status. Null is refused for the
        // capacity just like 0, and onPause takes only a real boolean, not a word. The trainer and
        // the room come from another branch, the category is of the other type and the service
        // belongs to another category.
        for (const auto &[key, value, status] :
             QList<std::tuple<QString, QJsonValue, int>>{{"userLimit", 0, 400},
                                                         {"userLimit", QJsonValue(), 400},
                                                         {"title", "", 400},
                                                         {"coachId", "antrenorAts2", 400},
                                                         {"studioId", "odaAtsPt", 400},
                                                         {"kategoriId", "katPt", 400},
                                                         {"hizmetId", "hzPtSeans", 400},
                                                         {"onPause", "evet", 400}}) {
            const HttpResult refused = send("PATCH", path, with(good, key, value));
            // Both parts go into the message because one test covers all entries: the field shows
            // which entry failed, the body why.
            QVERIFY2(refused.status == status, qPrintable(key + refused.body));
        }
        // The body is valid, so the unknown class alone causes the 404.
        QCOMPARE(send("PATCH", "rutin/guncelle/yok", good).status, 404);
        // One comparison covers all the refusals above.
        QCOMPARE(m_fingerprint->take(), before);

        const HttpResult saved = send("PATCH", path, good);
        QVERIFY2(saved.status == 200, saved.body.constData());
        const QJsonObject row = detail("rutinPilatesPzt");
        // The spaces around the title are gone.
        QCOMPARE(row["title"].toString(), QStringLiteral("Pazartesi Pilatesi"));
        QCOMPARE(row["coachName"].toString(), QStringLiteral("Burak Çelik"));
        QCOMPARE(row["customerLimit"].toInt(), 12);
        QCOMPARE(row["onPause"].toBool(), true);
        QCOMPARE(row["hizmetName"].toString(), QStringLiteral("Sabah Yogası"));
        QCOMPARE(row["customers"].toArray().size(), 4); // participants stay

        // A personal-training class keeps one place whatever the capacity the form kept.
        const HttpResult pt = send("PATCH", "rutin/guncelle/rutinPtSali",
                                   with(good, {{"kategoriId", "katPt"},
                                               {"hizmetId", "hzPtSeans"},
                                               {"studioId", "odaPtKdk"},
                                               {"userLimit", 5}}));
        QVERIFY2(pt.status == 200, pt.body.constData());
        // The form sent 5 and the class holds 1. The edit brings a personal-training class back to
        // one place instead of refusing the number.
        QCOMPARE(detail("rutinPtSali")["customerLimit"].toInt(), 1);
    }

    void moveAndTypeChange()
    {
        // Covers all refused moves and type changes up to the second reading; the changes that
        // succeed start after it.
        const QByteArray before = m_fingerprint->take();
        // Day 0 lies below the range of 1 for Monday to 7 for Sunday.
        QCOMPARE(
            send("PATCH", "rutin/gun-saat-guncelle/rutinPtSali", moveBody("0", "9", "0", "10", "0"))
                .status,
            400);
        // Monday 10:30 - 11:00 lies inside the same trainer's class from 10:00 to 11:00. A move is
        // checked against the trainer's other classes just like a creation.
        QCOMPARE(send("PATCH", "rutin/gun-saat-guncelle/rutinPtSali",
                      moveBody("1", "10", "30", "11", "0"))
                     .status,
                 409); // Cem Yücel teaches Monday's Pilates then
        QCOMPARE(
            send("PATCH", "rutin/gun-saat-guncelle/rutinYoga", moveBody("1", "6", "0", "7", "0"))
                .status,
            409); // a class of several days is not moved day by day
        QCOMPARE(
            send("PATCH", "rutin/gun-saat-guncelle/yok", moveBody("1", "6", "0", "7", "0")).status,
            404);
        // Four participants cannot become personal training; a category of the other type or a
        // service of another category is refused.
        const QJsonObject toPt{{"categoryId", "katPt"}, {"hizmetId", "hzPtSeans"}, {"isPt", true}};
        // Category and service fit each other and the type here, so the number of participants is
        // the only reason left to refuse.
        const HttpResult four = send("PATCH", "rutin/tip-guncelle/rutinPilatesPzt", toPt);
        QCOMPARE(four.status, 409);
        QVERIFY(four.json["error"].toString().contains("bir katılımcı"));
        // The category is for personal training while isPt says group; the request contradicts
        // itself and is refused, although the service fits the category.
        QCOMPARE(send("PATCH", "rutin/tip-guncelle/rutinPtSali",
                      {{"categoryId", "katPt"}, {"hizmetId", "hzPtSeans"}, {"isPt", false}})
                     .status,
                 400);
        // Type and category agree this time, but the service still belongs to the
        // personal-training category.
        QCOMPARE(send("PATCH", "rutin/tip-guncelle/rutinPtSali",
                      {{"categoryId", "katGrup"}, {"hizmetId", "hzPtSeans"}, {"isPt", false}})
                     .status,
                 400);
        QCOMPARE(m_fingerprint->take(), before);

        // The new time is Wednesday 09:05 - 10:05. The minute goes out as the text "5" and comes
        // back as the number 5.
        const HttpResult moved = send("PATCH", "rutin/gun-saat-guncelle/rutinPtSali",
                                      moveBody("3", "9", "5", "10", "5"));
        QVERIFY2(moved.status == 200, moved.body.constData());
        QCOMPARE(moved.json["result"]["startMinute"].toInt(), 5);
        const HttpResult group =
            send("PATCH", "rutin/tip-guncelle/rutinPtSali",
                 {{"categoryId", "katGrup"}, {"hizmetId", "hzPilates"}, {"isPt", false}});
        QVERIFY2(group.status == 200, group.body.constData());
        QCOMPARE(detail("rutinPtSali")["isPt"].toBool(), false);
        // The way back works with the body that was refused above, because this class has a single
        // participant.
        const HttpResult back = send("PATCH", "rutin/tip-guncelle/rutinPtSali", toPt);
        QVERIFY2(back.status == 200, back.body.constData());
        QCOMPARE(detail("rutinPtSali")["kategoriAdi"].toString(),
                 QStringLiteral("Kişisel Antrenman"));
    }

    void participants()
    {
        // Yesterday and tomorrow are worked out here and judged by the route against its own idea
        // of today, so the day must not change between the two.
        stayClearOfMidnight();
        const QString tomorrow = localText(QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)));
        const QString yesterday =
            localText(QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)));
        // A null start date means a normal participant who takes part at once; a date makes it a
        // pre-registration.
        const QJsonObject normal{{"startDate", QJsonValue()}};
        const QByteArray before = m_fingerprint->take();
        // Each entry gives class and member as the path, then the body, the status and a word from
        // the error. Four of them answer 409 for different reasons, already in the class, class
        // full, personal training taken and class cancelled, so the word is needed to tell them
        // apart.
        const QList<std::tuple<QString, QJsonObject, int, QString>> refusals{
            {"rutinPilatesPzt/musteri001", normal, 409, "zaten"},
            {"rutinYogaDolu/musteri002", normal, 409, "dolu"},
            {"rutinPtSali/musteri001", normal, 409, "bir katılımcı"},
            {"rutinPilatesPzt/musteri003", {{"startDate", yesterday}}, 400, "geçmiş"},
            {"rutinPilatesPzt/musteri003", {{"startDate", "yarın"}}, 400, "okunamadı"},
            {"rutinPilatesPzt/yok", normal, 404, "Üye"},
            {"yok/musteri003", normal, 404, "Rutin ders"},
            {"rutinIptalCum/musteri003", normal, 409, "iptal"}};
        for (const auto &[path, body, status, text] : refusals) {
            const HttpResult refused = send("POST", "rutin/katilimci-ekle/" + path, body);
            QVERIFY2(refused.status == status, qPrintable(path + refused.body));
            QVERIFY2(refused.json["error"].toString().contains(text), qPrintable(path));
        }
        // This also shows that the member is not in the class yet, which the accepted requests
        // below build on.
        QCOMPARE(send("DELETE", "rutin/katilimci-sil/rutinPilatesPzt/musteri003").status, 404);
        QCOMPARE(m_fingerprint->take(), before);

        const HttpResult added =
            send("POST", "rutin/katilimci-ekle/rutinPilatesPzt/musteri003", normal, "ekle-1");
        QVERIFY2(added.status == 200, added.body.constData());
        // Answered with 200 because of the key. The first entry of the list above shows what
        // adding a member twice gets otherwise, a 409.
        QCOMPARE(send("POST", "rutin/katilimci-ekle/rutinPilatesPzt/musteri003", normal, "ekle-1")
                     .status,
                 200); // the same request again under its key
        const HttpResult pre = send("POST", "rutin/katilimci-ekle/rutinPilatesPzt/musteri005",
                                    {{"startDate", tomorrow}});
        QVERIFY2(pre.status == 200, pre.body.constData());
        QJsonObject row = detail("rutinPilatesPzt");
        // Four seeded participants, one normal and one pre-registered make 6. The repeated request
        // was not counted again, and a pre-registration takes a place before it starts.
        QCOMPARE(row["customerCount"].toInt(), 6);
        QCOMPARE(customerOf(row, "musteri005")["startDate"].toString(), tomorrow);
        // The field is left out for a normal participant; isUndefined() would not accept a null.
        QVERIFY(customerOf(row, "musteri003").value("startDate").isUndefined());

        QVERIFY(send("DELETE", "rutin/katilimci-sil/rutinPilatesPzt/musteri003").status == 200);
        row = detail("rutinPilatesPzt");
        // The removal takes away one of the 6, and the pre-registered member stays.
        QCOMPARE(row["customerCount"].toInt(), 5);
        QVERIFY(customerOf(row, "musteri003").isEmpty());
    }

    // A cancelled class leaves the list and the calendar, and takes no further change.
    void cancellation()
    {
        const QDate monday = nextOn(1);
        // Seen once before the cancellation, so the empty answer for the same day afterwards is
        // its effect and not a wrong date.
        QCOMPARE(occurrences("rutinPilatesPzt", QDateTime(monday, QTime(0, 0)),
                             QDateTime(monday, QTime(23, 59)))
                     .size(),
                 1);
        QCOMPARE(send("DELETE", "rutin/iptal/rutinPilatesPzt").status, 200);
        QVERIFY(rowOf(list(), "rutinPilatesPzt").isEmpty());
        QVERIFY(occurrences("rutinPilatesPzt", QDateTime(monday, QTime(0, 0)),
                            QDateTime(monday, QTime(23, 59)))
                    .isEmpty());
        // Taken after the cancellation itself, which writes; what follows up to the next reading
        // is refused.
        const QByteArray before = m_fingerprint->take();
        // A second cancellation is 409 and not 404: the class is still known, only closed to
        // changes. The unknown id further down gets the 404.
        QCOMPARE(send("DELETE", "rutin/iptal/rutinPilatesPzt").status, 409);
        QCOMPARE(send("PATCH", "rutin/gun-saat-guncelle/rutinPilatesPzt",
                      moveBody("2", "9", "0", "10", "0"))
                     .status,
                 409);
        QCOMPARE(send("DELETE", "rutin/katilimci-sil/rutinPilatesPzt/musteri001").status, 409);
        QCOMPARE(send("DELETE", "rutin/iptal/yok").status, 404);
        QCOMPARE(m_fingerprint->take(), before);
        // Its time is free again for the trainer.
        QCOMPARE(send("POST", "rutin/olustur", creation({entry(1, 10, 0, 11, 0)})).status, 200);
    }

    // A paused class holds no sessions in the calendar, and keeps its place in the week.
    void pausedClassHoldsNoSessions()
    {
        const QDate thursday = nextOn(4);
        QVERIFY(occurrences("rutinPasifPer", QDateTime(thursday, QTime(0, 0)),
                            QDateTime(thursday, QTime(23, 59)))
                    .isEmpty());
        // Thursday 12:30 - 13:30 meets the paused class's time. The calendar shows nothing there,
        // but the clash check still counts the class.
        QCOMPARE(send("POST", "rutin/olustur", creation({entry(4, 12, 30, 13, 30)})).status, 409);
    }

    void categoriesOfAType()
    {
        HttpResult reply = send("GET", "kategori/tipe-gore-kategoriler?tip=pt&branchId=subeMerkez");
        QCOMPARE(reply.status, 200);
        const QJsonArray pt = reply.json["results"].toArray();
        // Comes before the loop, which would pass without checking anything if the answer were
        // empty.
        QVERIFY(!rowOf(pt, "katPt").isEmpty());
        for (const QJsonValue &category : pt)
            QCOMPARE(category["type"].toString(), QStringLiteral("pt"));
        reply = send("GET", "kategori/tipe-gore-kategoriler?tip=grup&branchId=subeAtashr");
        // The group category that the Kadıköy classes use is offered for this branch too.
        QVERIFY(!rowOf(reply.json["results"].toArray(), "katGrup").isEmpty());
        // The type must be one of the known ones; another word is refused and not answered with an
        // empty list.
        QCOMPARE(send("GET", "kategori/tipe-gore-kategoriler?tip=yoga").status, 400);
    }
};

// Supplies main() for this test program. The moc include below belongs to the Q_OBJECT class
// declared in this .cpp file and has to stay.
QTEST_MAIN(TestTaveloRutinRoutes)
#include "tst_tavelo_rutin_routes.moc"
