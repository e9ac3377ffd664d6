// The dietitian's report routes ("diyetisyen/beslenme/rapor", "diyetisyen/olcum/rapor"): which
// plans count as given, active and ended, who was never planned or measured and who is due,
// paging and branches, every refused parameter, and the two report keys.
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace testsupport;

namespace {

// Every direct store call here names this account, and the plans and measurements created under it
// are expected back from the routes, so it has to be the account whose address tenantUrl builds.
const QString kDemo = StandinFixture::kDemoAccountNo;

// Prints the clock time as the QDateTime holds it, with milliseconds and no zone, such as
// "2026-01-05T09:30:00.000". Nothing is converted: a UTC moment would print its UTC hour. The
// report queries need this form, since refusals_data expects 400 for a date that ends in "Z" or
// has no time.
QString localText(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// Keeps the order of the answer, which pagingAndBranches relies on when it compares a page with a
// slice of the whole list. Without an "items" array the list is empty, so a failed request looks
// like a report with no rows.
QStringList ids(const QJsonObject &result, const QString &key = QStringLiteral("objectId"))
{
    QStringList out;
    for (const QJsonValue row : result["items"].toArray())
        out.append(row.toObject()[key].toString());
    return out;
}

} // namespace

class TestDiyetisyenRaporRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Sends all that goes through result(), so the content of the reports is checked with the
    // administrator's rights; callers with fewer rights appear in reportKeys.
    StandinClient m_admin;

    // The query is set on the finished address, apart from the path. QUrl keeps percent sequences
    // in it as they are, so "%5B1%5D" reaches the route still encoded.
    HttpResult get(StandinClient &client, const QString &path, const QString &query = {})
    {
        QUrl address = m_standin->tenantUrl(path);
        address.setQuery(query);
        // waitFor runs an event loop until the coroutine has its answer, so the tests can be
        // written as plain sequential code.
        return QCoro::waitFor(client.send("GET", address, {}));
    }
    // Does not fail the test on a status other than 200: it logs the reply and hands on whatever
    // "result" holds, an empty object if there is none. The caller's own check then fails, and the
    // warning above it tells why.
    QJsonObject result(const QString &path, const QString &query = {})
    {
        const HttpResult reply = get(m_admin, path, query);
        if (reply.status != 200)
            qWarning() << path << query << reply.status << reply.json;
        return reply.json["result"].toObject();
    }

private slots:
    void initTestCase()
    {
        // QVERIFY leaves the function when the start fails, so the store below is not reached
        // without a fixture; Qt Test then skips the other slots.
        QVERIFY(startStandinWithAdmin(m_standin, m_admin));

        // A member of Ataşehir with one plan in each state, dated from today.
        auto &store = m_standin->store();
        // The fixed id ties the plans and measurements to this member. The branch matters as much:
        // planStates, givenTimeForms and measurementsTakenAndDue all filter on "subeAtashr".
        store.create(kDemo, "_User",
                     {{"uname", "Rapor Deneme"},
                      {"isStaff", false},
                      {"branchId", "subeAtashr"},
                      {"isWoman", true}},
                     "raporUye");
        // Read once, so that all the offsets below count from the same moment.
        const QDateTime now = QDateTime::currentDateTime();
        // Takes the flags by value and adds the common fields to that copy. A plan that passes no
        // "verilisTarih" counts as given when its record was created, which is today, whatever its
        // start date says.
        const auto plan = [&](const char *id, int startDays, int endDays, QJsonObject flags) {
            flags.insert("customerId", "raporUye");
            flags.insert("name", QString::fromLatin1(id));
            flags.insert("startDate", localText(now.addDays(startDays)));
            flags.insert("expiryDate", localText(now.addDays(endDays)));
            store.create(kDemo, "BeslenmePlan", flags, QString::fromLatin1(id));
        };
        // The one plan expected as active: flagged so, begun three days ago and running ten days
        // more.
        plan("rpAktif", -3, 10, {{"isActive", true}});
        // Has the dates of rpAktif, so its flags alone must keep it out of both the active and the
        // ended list. It still counts as given.
        plan("rpIptal", -3, 10, {{"remove", true}, {"isActive", false}});
        // Its end date is ten days ahead, so it can be listed as ended only through "isComplated".
        plan("rpTamam", -3, 10, {{"isComplated", true}});
        // Still flagged active though it ran out ten days ago: the end date has to win over the
        // flag. The record itself is created today, so without the "verilisTarih" of 41 days ago
        // it would count as given today.
        plan("rpSuresiBitti", -40, -10,
             {{"isActive", true}, {"verilisTarih", localText(now.addDays(-41))}});
        plan("rpBaslamadi", 5, 30, {{"isActive", false}});
        store.create(
            kDemo, "VucutOlcum",
            {{"userId", "raporUye"}, {"olcumTarih", localText(now.addDays(-45))}, {"kilo", "72,5"}},
            "rpOlcumEski");
        // The newer measurement has an empty weight and must still count as the member's latest,
        // which makes the expected age 40 days and not 45.
        store.create(
            kDemo, "VucutOlcum",
            {{"userId", "raporUye"}, {"olcumTarih", localText(now.addDays(-40))}, {"kilo", ""}},
            "rpOlcumSon");
    }
    void cleanupTestCase() { m_standin.reset(); }

    void planStates()
    {
        // A limit of 0 asks for the whole list, so an id that is missing was left out by the
        // report and not cut off by a page.
        const QString atasehirAll = QStringLiteral("branch=subeAtashr&limit=0&skip=0");
        const QStringList active =
            ids(result("diyetisyen/beslenme/rapor/aktif-planlar", atasehirAll));
        QVERIFY(active.contains("rpAktif"));
        QVERIFY(!active.contains("rpIptal") && !active.contains("rpTamam"));
        QVERIFY(!active.contains("rpSuresiBitti") && !active.contains("rpBaslamadi"));

        const QStringList ended =
            ids(result("diyetisyen/beslenme/rapor/plani-bitenler", atasehirAll));
        QVERIFY(ended.contains("rpTamam") && ended.contains("rpSuresiBitti"));
        QVERIFY(!ended.contains("rpIptal") && !ended.contains("rpAktif"));

        // Given: by the time the plan was given; the whole range of the first query is today.
        const QDate today = QDate::currentDate();
        const QString todayRange = atasehirAll + "&startDate=" + localText(today.startOfDay()) +
                                   "&expiryDate=" + localText(QDateTime(today, QTime(23, 59, 59)));
        const QJsonObject given = result("diyetisyen/beslenme/rapor/verilen-planlar", todayRange);
        const QStringList givenIds = ids(given);
        QVERIFY(givenIds.contains("rpAktif") && givenIds.contains("rpIptal"));
        // Its record is as new as the others; the stored "verilisTarih" puts it outside today.
        QVERIFY(!givenIds.contains("rpSuresiBitti"));
        // The check above has shown that rpIptal is among the rows, so this loop cannot end
        // without having compared it.
        for (const QJsonValue value : given["items"].toArray()) {
            const QJsonObject row = value.toObject();
            if (row["objectId"] != "rpIptal")
                continue;
            QCOMPARE(row["customerId"].toString(), QStringLiteral("raporUye"));
            // The plan record holds just "customerId"; the name, the branch and the avatar of the
            // row have to come from the member.
            QCOMPARE(row["uname"].toString(), QStringLiteral("Rapor Deneme"));
            QCOMPARE(row["branch"].toObject()["branchName"].toString(),
                     QStringLiteral("Ataşehir Şube"));
            QCOMPARE(row["avatar"].toObject()["isWoman"].toBool(), true);
            QCOMPARE(row["remove"].toBool(), true);
            QVERIFY(
                QDateTime::fromString(row["createdAt"].toString(), Qt::ISODateWithMs).isValid());
        }
        // The range runs from 45 to 30 days ago and holds the 41 days of rpSuresiBitti. On 31
        // March of a common year that is 14 February to 1 March, with the plan given on 18
        // February.
        const QStringList lastMonth =
            ids(result("diyetisyen/beslenme/rapor/verilen-planlar",
                       atasehirAll + "&startDate=" + localText(today.addDays(-45).startOfDay()) +
                           "&expiryDate=" + localText(today.addDays(-30).startOfDay())));
        QVERIFY(lastMonth.contains("rpSuresiBitti"));
        QVERIFY(!lastMonth.contains("rpAktif"));
    }

    // The given time in every form a record may carry it; a form that reads as no time falls
    // back to the creation (today). A plan of a year ago stays out of today and in its own day.
    void givenTimeForms_data()
    {
        QTest::addColumn<QJsonValue>("given");
        QTest::addColumn<bool>("today");
        const QDateTime now = QDateTime::currentDateTime();
        // Half past midnight tests the conversion from UTC. Where local time is three hours ahead,
        // 00:30 on 10 May is stored as 21:30 on 9 May, and the plan must still be found on the
        // 10th.
        const QDateTime earlyToday(now.date(), QTime(0, 30));
        QTest::newRow("local text") << QJsonValue(localText(earlyToday)) << true;
        QTest::newRow("UTC text") << QJsonValue(earlyToday.toUTC().toString(Qt::ISODateWithMs))
                                  << true;
        QTest::newRow("date object")
            << QJsonValue(QJsonObject{{"__type", "Date"},
                                      {"iso", now.toUTC().toString(Qt::ISODateWithMs)}})
            << true;
        QTest::newRow("a year ago") << QJsonValue(localText(now.addDays(-365))) << false;
        QTest::newRow("a year ago in UTC")
            << QJsonValue(now.addDays(-365).toUTC().toString(Qt::ISODateWithMs)) << false;
        QTest::newRow("no time") << QJsonValue("abc") << true;
        QTest::newRow("a date keyword") << QJsonValue("now") << true;
        QTest::newRow("no calendar day") << QJsonValue("2026-02-30T10:00:00.000") << true;
        // Taken as milliseconds since 1970 this would leave today's list, so the row shows that a
        // number is not read as a time.
        QTest::newRow("a number") << QJsonValue(5) << true;
        // A null value makes the test leave the field out, so this row stands for a record without
        // "verilisTarih", not for one that stores null.
        QTest::newRow("absent") << QJsonValue() << true;
    }
    void givenTimeForms()
    {
        QFETCH(QJsonValue, given);
        QFETCH(bool, today);
        // A comparison that fails leaves the function before the removal at the end. The clock in
        // the id keeps a plan left behind that way from sharing its id with the next row's plan.
        const QString id =
            QStringLiteral("rpVerilis") + QString::number(QDateTime::currentMSecsSinceEpoch());
        QJsonObject fields{{"customerId", "raporUye"}, {"name", id}};
        if (!given.isNull())
            fields.insert("verilisTarih", given);
        m_standin->store().create(kDemo, "BeslenmePlan", fields, id);

        const QString path = QStringLiteral("diyetisyen/beslenme/rapor/verilen-planlar");
        // Covers whole days, from the first moment of "from" to the last millisecond of "to", so a
        // plan given in the last second of the day is inside.
        const auto range = [](const QDate &from, const QDate &to) -> QString {
            return "branch=subeAtashr&startDate=" + localText(from.startOfDay()) +
                   "&expiryDate=" + localText(QDateTime(to, QTime(23, 59, 59, 999)));
        };
        const QDate date = QDate::currentDate();
        const QJsonObject ofToday = result(path, range(date, date) + "&limit=0&skip=0");
        QCOMPARE(ids(ofToday).contains(id), today);
        // The old plans lie 365 days back, in the middle of these three days. Each row must be
        // found in exactly one of the two ranges, hence the negated flag below.
        const QStringList yearAgo =
            ids(result(path, range(date.addDays(-366), date.addDays(-364)) + "&limit=0&skip=0"));
        QCOMPARE(yearAgo.contains(id), !today);
        // A page of the range counts the whole range.
        const QJsonObject page = result(path, range(date, date) + "&limit=2&skip=0");
        // Four plans of initTestCase have no "verilisTarih" and so count as given today. The range
        // therefore holds more than the two rows of the page, and a total that counted the page
        // would not match.
        QCOMPARE(page["totalCount"].toInt(), ofToday["items"].toArray().size());
        m_standin->store().remove(kDemo, "BeslenmePlan", id);
    }

    void neverPlannedOrMeasured()
    {
        // Without a branch the report covers all of them. raporUye must be missing because it has
        // plans, whatever their state.
        const QStringList noPlan =
            ids(result("diyetisyen/beslenme/rapor/hic-plan-almamislar", "limit=0&skip=0"));
        QVERIFY(noPlan.contains("musteriBulk02") && noPlan.contains("musteriPano07"));
        QVERIFY(!noPlan.contains("musteriPano01") && !noPlan.contains("raporUye"));
        QVERIFY(!noPlan.contains("musteri004")); // an administrator's record is no member

        // musteriBulk02 is expected in both lists, having neither plan nor measurement; raporUye
        // is kept out by the two measurements of initTestCase.
        const QStringList noMeasurement =
            ids(result("diyetisyen/olcum/rapor/hic-olcum-almamislar", "limit=0&skip=0"));
        QVERIFY(noMeasurement.contains("musteriBulk02"));
        QVERIFY(!noMeasurement.contains("musteriPano08") && !noMeasurement.contains("raporUye"));
    }

    void measurementsTakenAndDue()
    {
        const QDate today = QDate::currentDate();
        // The end is the first moment of the day 39 days ago, so the whole day 40 days ago is
        // inside, whatever the hour at which the tests run.
        const QJsonObject taken =
            result("diyetisyen/olcum/rapor/alinan-olcumler",
                   "limit=0&skip=0&branch=subeAtashr&startDate=" +
                       localText(today.addDays(-50).startOfDay()) +
                       "&expiryDate=" + localText(today.addDays(-39).startOfDay()));
        // Newest first; the seeded members of the branch have measurements in the range too.
        QList<QJsonObject> mine;
        // Invalid until the first row has been read, which lets that row pass the order check;
        // equal times are allowed after it.
        QDateTime previous;
        for (const QJsonValue value : taken["items"].toArray()) {
            const QJsonObject row = value.toObject();
            const QDateTime when =
                QDateTime::fromString(row["olcumTarih"].toString(), Qt::ISODateWithMs);
            QVERIFY(!previous.isValid() || when <= previous);
            previous = when;
            if (row["userId"] == "raporUye")
                mine.append(row);
        }
        QCOMPARE(mine.size(), 2);
        QCOMPARE(mine[0]["objectId"].toString(), QStringLiteral("rpOlcumSon"));
        QCOMPARE(mine[1]["objectId"].toString(), QStringLiteral("rpOlcumEski"));
        // The days are counted from the member's latest measurement, not from the one in the row:
        // the older row is 45 days old and still says 40.
        QCOMPARE(mine[0]["sonOlcumdenGecenGun"].toInt(), 40);
        QCOMPARE(mine[1]["sonOlcumdenGecenGun"].toInt(), 40);

        const QJsonObject due =
            result("diyetisyen/olcum/rapor/olcum-zamani-gelenler", "limit=0&skip=0&duration=30");
        QVERIFY(ids(due).contains("raporUye"));
        QVERIFY(!ids(due).contains("musteriBulk02")); // never measured: not due
        QVERIFY(ids(due).contains("musteriPano01") && !ids(due).contains("musteriPano02"));
        // A member is due when more days than the duration have passed; exactly 30 would not be
        // enough.
        for (const QJsonValue row : due["items"].toArray())
            QVERIFY(row.toObject()["gecenGun"].toInt() > 30);
        // The latest measurement is 40 days old, which is not more than 41. The older one, at 45
        // days, would pass the limit and must not be the one that counts.
        QVERIFY(!ids(result("diyetisyen/olcum/rapor/olcum-zamani-gelenler",
                            "limit=0&skip=0&duration=41"))
                     .contains("raporUye"));
    }

    void pagingAndBranches()
    {
        const QString path = QStringLiteral("diyetisyen/olcum/rapor/hic-olcum-almamislar");
        const QJsonObject all = result(path, "limit=0&skip=0");
        const int total = all["totalCount"].toInt();
        QCOMPARE(all["items"].toArray().size(), total);
        // The second page needs ten rows to be full; with fewer, the slice compared below would be
        // short or empty and would prove little.
        QVERIFY(total >= 10);
        const QJsonObject second = result(path, "limit=5&skip=5");
        QCOMPARE(second["totalCount"].toInt(), total);
        // Rows six to ten of the whole list, in the same order, so the order has to be the same
        // from one request to the next.
        QCOMPARE(ids(second), ids(all).mid(5, 5));

        const int kadikoy = result(path, "limit=0&skip=0&branch=subeMerkez")["totalCount"].toInt();
        const int atasehir = result(path, "limit=0&skip=0&branch=subeAtashr")["totalCount"].toInt();
        // If either branch were empty, the sum below would equal the count of the other one alone,
        // and a route that read just one id of the list would pass.
        QVERIFY(kadikoy > 0 && atasehir > 0);
        // Several branches go as a JSON list in one parameter; its brackets and quotes are
        // percent-encoded first.
        const QJsonObject both =
            result(path, "limit=0&skip=0&branch=" + QString::fromUtf8(QUrl::toPercentEncoding(
                                                        "[\"subeMerkez\",\"subeAtashr\"]")));
        QCOMPARE(both["totalCount"].toInt(), kadikoy + atasehir);
        // The counts alone would not show that the filter picked the right branch, so each row is
        // asked for its own.
        for (const QJsonValue row :
             result(path, "limit=0&skip=0&branch=subeMerkez")["items"].toArray())
            QCOMPARE(row.toObject()["branch"].toObject()["objectId"].toString(),
                     QStringLiteral("subeMerkez"));
    }

    // Each row has a single bad value, so the 400 can be traced to it.
    void refusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        const QString plans = QStringLiteral("diyetisyen/beslenme/rapor/verilen-planlar");
        const QString due = QStringLiteral("diyetisyen/olcum/rapor/olcum-zamani-gelenler");
        QTest::newRow("negative limit") << plans << "limit=-1&skip=0";
        QTest::newRow("limit a word") << plans << "limit=all&skip=0";
        QTest::newRow("fractional skip") << plans << "limit=30&skip=1.5";
        QTest::newRow("branch not an id") << plans << "limit=30&skip=0&branch=%7Bx%7D";
        // Decodes to [1], which is a well-formed list, but its entry is a number and not an id.
        QTest::newRow("branch list of numbers") << plans << "limit=30&skip=0&branch=%5B1%5D";
        QTest::newRow("date without time") << plans << "startDate=2026-12-19";
        QTest::newRow("date with a zone") << plans << "startDate=2026-12-19T00:00:00.000Z";
        QTest::newRow("date not a day") << plans << "expiryDate=2026-02-30T00:00:00.000";
        // reportKeys gets 200 from this same route without any query, so the refusals of the next
        // rows come from the duration and not from parameters left out.
        QTest::newRow("duration 0") << due << "duration=0";
        QTest::newRow("duration 366") << due << "duration=366";
        QTest::newRow("duration a word") << due << "duration=ay";
    }
    void refusals()
    {
        QFETCH(QString, path);
        QFETCH(QString, query);
        // Uses get() because the status and the error text are needed; result() would drop the
        // status and log a warning for each refusal that is expected.
        const HttpResult reply = get(m_admin, path, query);
        QCOMPARE(reply.status, 400);
        QVERIFY(!reply.json["error"].toString().isEmpty());
    }

    void reportKeys_data()
    {
        // The table of statuses has a line for each caller and a column for each request, in the
        // order given here. "plan reports" therefore gets 200 for the two plan routes and 403 for
        // the two measurement routes. The caller named "none" does hold a key of the dietitian's
        // module, which shows that a neighbouring key opens no report.
        addRouteRightsRows(
            {RouteCaller::holdingKey("plan reports", "diyetisyen-beslenmePlanRaporlari"),
             RouteCaller::holdingKey("measurement reports", "diyetisyen-olcumRaporlari"),
             RouteCaller::holdingKey("whole module", "diyetisyen-full"),
             RouteCaller::holdingKey("none", "diyetisyen-profilOlcum")},
            {{"active plans", "GET", "diyetisyen/beslenme/rapor/aktif-planlar"},
             {"never planned", "GET", "diyetisyen/beslenme/rapor/hic-plan-almamislar"},
             {"measurements", "GET", "diyetisyen/olcum/rapor/alinan-olcumler"},
             {"measurements due", "GET", "diyetisyen/olcum/rapor/olcum-zamani-gelenler"}},
            {{200, 200, 403, 403},
             {403, 403, 200, 200},
             {200, 200, 200, 200},
             {403, 403, 403, 403}});
    }
    void reportKeys() { m_standin->checkRouteRight(); }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(TestDiyetisyenRaporRoutes)
#include "tst_diyetisyen_rapor_routes.moc"
