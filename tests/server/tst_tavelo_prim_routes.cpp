// The trainer bonus over the stand-in ("tavelo/prim"): the catalogue's packages with their rules,
// the rule and exception saves with every refusal writing nothing, and the calculation of a
// trainer's sessions in kuruş (fixed per used credit, a rate of the price per session, the
// trainer's exception first, nothing for a session not attended).

#include "standin/record_store.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>
#include <QUrlQuery>

using namespace testsupport;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

// Counts days from today in local time and writes no zone offset: day(-1, 0) is yesterday at
// T00:00:00.000, and day(0, 23, 59) is today at T23:59:00.000.
QString day(int days, int hour, int minute = 0)
{
    return QDateTime(QDate::currentDate().addDays(days), QTime(hour, minute))
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// An empty object means that no row has this id, which is how the tests tell that a deleted
// package was left out.
QJsonObject rowOf(const QJsonArray &rows, const QString &id)
{
    for (const QJsonValue &row : rows) {
        if (row.toObject().value("objectId").toString() == id)
            return row.toObject();
    }
    return {};
}

} // namespace

class TestTaveloPrimRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    QUrl url(const QString &endpoint, const QUrlQuery &query = {}) const
    {
        QUrl address = m_standin->tenantUrl(endpoint);
        address.setQuery(query);
        return address;
    }

    QJsonArray list()
    {
        const HttpResult reply = m_admin.getNow(url("tavelo/prim/liste"));
        [&] { QVERIFY2(reply.status == 200, reply.body.constData()); }();
        return reply.json.value("results").toArray();
    }

    // Waits for the coroutine to finish, so the callers can check the reply, and read the list
    // again, in plain order.
    HttpResult patch(const QString &endpoint, const QJsonObject &body)
    {
        return QCoro::waitFor(m_admin.send("PATCH", url("tavelo/prim/" + endpoint), body));
    }

    // The window runs from the start of the first day to 23:59 of the last. With -40 and -1 that
    // is 40 calendar days, ending yesterday. The rows come from "items" inside "result", unlike
    // the package list, which has them in "results".
    QJsonArray calculate(const QString &coach, int fromDays, int toDays)
    {
        QUrlQuery query;
        query.addQueryItem("startDate", day(fromDays, 0));
        query.addQueryItem("expiryDate", day(toDays, 23, 59));
        const HttpResult reply = m_admin.getNow(url("tavelo/prim/hesapla/" + coach, query));
        [&] { QVERIFY2(reply.status == 200, reply.body.constData()); }();
        return reply.json["result"]["items"].toArray();
    }

private slots:
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    // Builds a table of callers against routes. In the expected statuses at the end each inner
    // list belongs to one caller and each position in it to one route, so a new caller needs a new
    // list and a new route a further number in all of them.
    void guards_data()
    {
        // The report needs both ends of the range, since a missing one is answered with 400 and
        // would hide whether the caller was let in.
        QUrlQuery range;
        range.addQueryItem("startDate", day(-1, 0));
        range.addQueryItem("expiryDate", day(0, 23));
        addRouteRightsRows(
            {RouteCaller::holding("nothing granted", {}),
             RouteCaller::holdingKey("bonus list key", "tavelo-primler"),
             RouteCaller::holdingKey("bonus save key", "tavelo-primAyarGuncelle"),
             RouteCaller::holdingKey("whole module", "tavelo-full"),
             {"manager", {{"isManager", true}}}},
            {{"list", "GET", "tavelo/prim/liste"},
             {"save",
              "PATCH",
              "tavelo/prim/paket-prim-guncelle/gym18Ay",
              {{"type", "sabit"}, {"value", 50}}},
             {"report", "GET",
              "tavelo/prim/hesapla/antrenorKdk1?" + range.toString(QUrl::FullyEncoded)}},
            {{403, 403, 403}, {200, 403, 403}, {403, 200, 403}, {200, 200, 403}, {200, 200, 200}});
    }
    void guards() { m_standin->checkRouteRight(); }

    // The catalogue's packages, the deleted one left out, each with its rule or none.
    void listsThePackagesWithTheirRules()
    {
        const QJsonArray rows = list();
        QCOMPARE(rows.size(), 7);
        QVERIFY(rowOf(rows, "gymSilinmis").isEmpty());
        const QJsonObject pt = rowOf(rows, "gymPt10");
        QCOMPARE(pt["name"].toString(), QStringLiteral("10 Ders Kişisel Antrenman"));
        QCOMPARE(pt["primType"].toString(), QStringLiteral("sabit"));
        QCOMPARE(pt["primValue"].toDouble(), 150.0);
        // The exception is compared as a whole object, so an extra key would fail as well. Its
        // "deger" is the text "20", while the rule's own primValue is a number.
        QCOMPARE(pt["primIstisnalar"].toArray().first().toObject(),
                 (QJsonObject{{"coachId", "antrenorAts1"}, {"type", "oran"}, {"deger", "20"}}));
        QCOMPARE(rowOf(rows, "gymPilates8")["primValue"].toDouble(), 12.5);
        QCOMPARE(rowOf(rows, "gymPilates8")["primIstisnalar"][0]["deger"].toString(),
                 QStringLiteral("99.5"));
        QVERIFY(rowOf(rows, "gymAile")["primType"].isNull());
        QCOMPARE(rowOf(rows, "gymHediyeli")["primType"].toString(), QStringLiteral("oran"));
        // The type is set although no value is, so a reader of the list must not take a type as
        // proof that there is an amount or rate to go with it.
        QVERIFY(rowOf(rows, "gymHediyeli")["primValue"].isNull());
    }

    void savesARule()
    {
        // 100 is the highest rate allowed and has to pass; refusesABadRule() covers 100.5 just
        // above it.
        QCOMPARE(patch("paket-prim-guncelle/gymAile", {{"type", "oran"}, {"value", 100}}).status,
                 200);
        QCOMPARE(rowOf(list(), "gymAile")["primValue"].toDouble(), 100.0);
        // A fixed amount has no upper bound; the type change drops the rate.
        QCOMPARE(patch("paket-prim-guncelle/gymAile", {{"type", "sabit"}, {"value", 250.5}}).status,
                 200);
        const QJsonObject row = rowOf(list(), "gymAile");
        QCOMPARE(row["primType"].toString(), QStringLiteral("sabit"));
        QCOMPARE(row["primValue"].toDouble(), 250.5);
        // Fixed amounts are stored as whole kuruş, so 250.5 becomes 250.5 x 100 = 25050. The list
        // route turns it back into 250.5, which is why the store is read here.
        QCOMPARE(m_standin->store()
                     .get(kDemo, "TaveloPaketPrim", "gymAile")
                     ->fields.value("primKurus")
                     .toInteger(),
                 25050);
    }

    // A rate keeps up to four decimals exactly, as a number or as a text, on the rule and on an
    // exception alike; a fifth decimal is refused naming its field, nothing written.
    void ratesKeepFourDecimals_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("three decimals") << QJsonValue(12.345) << "12.345";
        QTest::newRow("four decimals as text") << QJsonValue("12.3456") << "12.3456";
        QTest::newRow("the smallest") << QJsonValue("0.0001") << "0.0001";
        QTest::newRow("just under 100") << QJsonValue(99.9999) << "99.9999";
        // Trailing zeros do not count as decimals that must be kept: "7.5000" reads back as "7.5".
        QTest::newRow("trailing zeros") << QJsonValue("7.5000") << "7.5";
        QTest::newRow("five decimals") << QJsonValue(12.34567) << "";
        QTest::newRow("five decimals as text") << QJsonValue("12.34567") << "";
        // This value is above 100 and also has a fifth decimal, so it would be wrong both if it
        // were rounded down to 100 and if it were stored as it is.
        QTest::newRow("five decimals at 100") << QJsonValue("100.00001") << "";
    }
    // Sends the same value to both save routes, where the field is called "value" in a rule and
    // "deger" in an exception. The error text has to name the one that was sent.
    void ratesKeepFourDecimals()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, readBack);
        const HttpResult rule =
            patch("paket-prim-guncelle/gymAile", {{"type", "oran"}, {"value", value}});
        const QJsonArray entries{
            QJsonObject{{"type", "oran"}, {"deger", value}, {"coachId", "antrenorKdk1"}}};
        const HttpResult exceptions =
            patch("paket-prim-istisnalar-guncelle/gymAile", {{"istisnaData", entries}});
        if (readBack.isEmpty()) {
            QCOMPARE(rule.status, 400);
            QVERIFY2(rule.json["error"].toString().contains(u"\"value\""), rule.body.constData());
            QCOMPARE(exceptions.status, 400);
            QVERIFY2(exceptions.json["error"].toString().contains(u"\"deger\""),
                     exceptions.body.constData());
            // The package has no record at the start, so finding none proves that neither of the
            // two refused requests created one.
            QVERIFY(!m_standin->store().get(kDemo, "TaveloPaketPrim", "gymAile"));
            return;
        }
        QVERIFY2(rule.status == 200, rule.body.constData());
        QVERIFY2(exceptions.status == 200, exceptions.body.constData());
        const QJsonObject row = rowOf(list(), "gymAile");
        // The shortest form prints just the digits needed to get the same double back, so 12.345
        // gives "12.345" without a tail of binary rounding digits, and the format 'f' keeps 0.0001
        // out of exponent notation.
        QCOMPARE(QString::number(row["primValue"].toDouble(), 'f', QLocale::FloatingPointShortest),
                 readBack);
        QCOMPARE(row["primIstisnalar"][0]["deger"].toString(), readBack);
    }

    // A rule written when rates were kept in hundredths of a per cent reads as it was meant.
    void rateInHundredthsStillReads()
    {
        // Written straight into the store under the package's id, as the point is how a record of
        // this form is read. Under "primOran" and "oran" the rates are hundredths: 1250 / 100 =
        // 12.5 and 775 / 100 = 7.75.
        m_standin->store().create(
            kDemo, "TaveloPaketPrim",
            {{"primType", "oran"},
             {"primOran", 1250},
             {"primIstisnalar",
              QJsonArray{
                  QJsonObject{{"coachId", "antrenorKdk1"}, {"type", "oran"}, {"oran", 775}}}}},
            "gymAile");
        const QJsonObject row = rowOf(list(), "gymAile");
        QCOMPARE(row["primValue"].toDouble(), 12.5);
        QCOMPARE(row["primIstisnalar"][0]["deger"].toString(), QStringLiteral("7.75"));
    }

    void refusesABadRule_data()
    {
        QTest::addColumn<QString>("package");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("unknown package")
            << "yok" << QJsonObject{{"type", "sabit"}, {"value", 10}} << 404;
        // A deleted package is answered like one that never existed, with a 404 even though the
        // body is valid.
        QTest::newRow("deleted package")
            << "gymSilinmis" << QJsonObject{{"type", "sabit"}, {"value", 10}} << 404;
        // The type is matched with its case, so "Oran" is not taken for "oran".
        QTest::newRow("type in capitals")
            << "gymAile" << QJsonObject{{"type", "Oran"}, {"value", 10}} << 400;
        QTest::newRow("no type") << "gymAile" << QJsonObject{{"value", 10}} << 400;
        QTest::newRow("below 0") << "gymAile" << QJsonObject{{"type", "sabit"}, {"value", -1}}
                                 << 400;
        QTest::newRow("rate above 100")
            << "gymAile" << QJsonObject{{"type", "oran"}, {"value", 100.5}} << 400;
        // 10.005 lira would be 1000.5 kuruş, which does not fit the whole number of kuruş that is
        // stored.
        QTest::newRow("fraction of a kuruş")
            << "gymAile" << QJsonObject{{"type", "sabit"}, {"value", 10.005}} << 400;
        QTest::newRow("a word") << "gymAile" << QJsonObject{{"type", "sabit"}, {"value", "abc"}}
                                << 400;
    }
    void refusesABadRule()
    {
        QFETCH(QString, package);
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        const HttpResult reply = patch("paket-prim-guncelle/" + package, body);
        QVERIFY2(reply.status == status, reply.body.constData());
        QVERIFY(!reply.json.value("error").toString().isEmpty());
        // gymAile starts without a record, so one found here would mean that a refused body had
        // been written.
        QVERIFY(!m_standin->store().get(kDemo, "TaveloPaketPrim", "gymAile"));
    }

    void savesExceptions()
    {
        // The values are sent as texts, and each entry has a type of its own, which need not match
        // the package's rule.
        const QJsonArray entries{
            QJsonObject{{"type", "oran"}, {"deger", "100"}, {"coachId", "antrenorKdk1"}},
            QJsonObject{{"type", "sabit"}, {"deger", "250.5"}, {"coachId", "antrenorAts2"}}};
        QCOMPARE(patch("paket-prim-istisnalar-guncelle/gymPt10", {{"istisnaData", entries}}).status,
                 200);
        const QJsonObject row = rowOf(list(), "gymPt10");
        // The package had an exception for antrenorAts1 before. Two entries and not three show
        // that a save replaces the whole list and adds nothing to the old one.
        QCOMPARE(row["primIstisnalar"].toArray().size(), 2);
        QCOMPARE(row["primIstisnalar"][1]["deger"].toString(), QStringLiteral("250.5"));
        // The package's own rule stays.
        QCOMPARE(row["primValue"].toDouble(), 150.0);
        // As a save replaces the list, sending an empty one is the way to remove all the
        // exceptions.
        QCOMPARE(
            patch("paket-prim-istisnalar-guncelle/gymPt10", {{"istisnaData", QJsonArray()}}).status,
            200);
        QVERIFY(rowOf(list(), "gymPt10")["primIstisnalar"].toArray().isEmpty());
    }

    void refusesBadExceptions_data()
    {
        QTest::addColumn<QJsonValue>("data");
        QTest::addColumn<int>("status");
        // The value is a QJsonValue and not a text, so a case may put any JSON type in it.
        const auto entry = [](const char *type, QJsonValue deger, const char *coach) {
            return QJsonObject{{"type", type}, {"deger", deger}, {"coachId", coach}};
        };
        QTest::newRow("a word as value")
            << QJsonValue(QJsonArray{entry("sabit", "abc", "antrenorKdk1")}) << 400;
        QTest::newRow("rate of 150")
            << QJsonValue(QJsonArray{entry("oran", "150", "antrenorKdk1")}) << 400;
        QTest::newRow("negative") << QJsonValue(QJsonArray{entry("sabit", "-5", "antrenorKdk1")})
                                  << 400;
        QTest::newRow("bad type") << QJsonValue(QJsonArray{entry("yuzde", "5", "antrenorKdk1")})
                                  << 400;
        QTest::newRow("unknown trainer")
            << QJsonValue(QJsonArray{entry("sabit", "5", "yok")}) << 404;
        // The id of a person who is not a trainer gets the same 404 as an id that is not known at
        // all.
        QTest::newRow("a member, not a trainer")
            << QJsonValue(QJsonArray{entry("sabit", "5", "musteri001")}) << 404;
        // The two entries differ in type, so it is the repeated trainer that is refused, not an
        // identical entry.
        QTest::newRow("two for one trainer")
            << QJsonValue(QJsonArray{entry("sabit", "5", "antrenorKdk1"),
                                     entry("oran", "5", "antrenorKdk1")})
            << 400;
        // A text that looks like a list is not parsed; only a real JSON array is accepted.
        QTest::newRow("not a list") << QJsonValue(QStringLiteral("[]")) << 400;
    }
    void refusesBadExceptions()
    {
        QFETCH(QJsonValue, data);
        QFETCH(int, status);
        // gymPt10 is used because it already has a rule and an exception, so a refusal that
        // cleared or replaced part of them would show in the comparison.
        const QJsonObject before = rowOf(list(), "gymPt10");
        const HttpResult reply =
            patch("paket-prim-istisnalar-guncelle/gymPt10", {{"istisnaData", data}});
        QVERIFY2(reply.status == status, reply.body.constData());
        QCOMPARE(rowOf(list(), "gymPt10"), before);
    }

    // The seeded month of the trainer: fixed 150 ₺ per attended session of the PT package, the
    // rest nothing; the exception of another trainer pays by rate.
    void calculatesTheBonus()
    {
        const QJsonArray rows = calculate("antrenorKdk1", -40, -1);
        int attended = 0;
        int paid = 0;
        for (const QJsonValue &value : rows) {
            const QJsonObject row = value.toObject();
            QCOMPARE(row["antrenorid"].toString(), QStringLiteral("antrenorKdk1"));
            // Sessions that were not attended are still listed, but with an amount of 0. They are
            // skipped before the counters, so they cannot help to reach the limits below.
            if (!row["katildi"].toBool()) {
                QCOMPARE(row["primtutar"].toDouble(), 0.0);
                continue;
            }
            ++attended;
            // The amount is checked for this package only. Attended sessions of others raise the
            // first counter and not the second.
            if (row["packname"].toString() == QStringLiteral("10 Ders Kişisel Antrenman")) {
                QCOMPARE(row["primtype"].toString(), QStringLiteral("sabit"));
                QCOMPARE(row["primtutar"].toDouble(), 150.0);
                ++paid;
            }
        }
        // The checks above sit inside a loop and would pass on an empty answer; these two limits
        // make sure there were rows to check.
        QVERIFY(attended > 10);
        QVERIFY(paid > 10);

        // Another trainer's exception: 20 % of 9 000 ₺ over 40 sessions = 45 ₺.
        auto session = m_standin->store().get(kDemo, "TaveloSeans", "seansPrim01");
        QVERIFY(session);
        // Changes only the trainer of the session. The test counts on the other fields staying,
        // because the row must still show the same member as attended. One session costs 9000 / 40
        // = 225 ₺, and 20 % of that is 45 ₺, where the package's own fixed rule would give 150 ₺.
        m_standin->store().update(kDemo, "TaveloSeans", "seansPrim01",
                                  {{"coachId", "antrenorAts1"}});
        const QJsonArray other = calculate("antrenorAts1", -40, -1);
        bool found = false;
        for (const QJsonValue &value : other) {
            const QJsonObject row = value.toObject();
            if (row["musteriid"].toString() == "tahsilatOrnek" && row["katildi"].toBool()) {
                QCOMPARE(row["primtype"].toString(), QStringLiteral("oran"));
                QCOMPARE(row["primtutar"].toDouble(), 45.0);
                found = true;
            }
        }
        // Without this the test would also pass if the moved session never turned up among the
        // other trainer's rows.
        QVERIFY(found);
    }

    void refusesABadCalculation()
    {
        QUrlQuery range;
        range.addQueryItem("startDate", day(-1, 0));
        // The trainer is a known one, so the 400 comes from the missing end date. The same range
        // is completed afterwards, which leaves the person's id as the only ground for the two 404
        // answers.
        QCOMPARE(m_admin.getNow(url("tavelo/prim/hesapla/antrenorKdk1", range)).status, 400);
        range.addQueryItem("expiryDate", day(0, 23));
        QCOMPARE(m_admin.getNow(url("tavelo/prim/hesapla/musteri001", range)).status, 404);
        QCOMPARE(m_admin.getNow(url("tavelo/prim/hesapla/yok", range)).status, 404);
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the generated .moc file has to be
// included after it, or its meta-object code would not be linked in.
QTEST_MAIN(TestTaveloPrimRoutes)
#include "tst_tavelo_prim_routes.moc"
