// The membership dashboard's reading (whole counts, member counts, the active total as the sum of
// the packages' members, grouping, the kept category, bar weights) and the stand-in's
// "home-page" counted from the member packages of a branch of the test's own.

#include "core/model/rest_result.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/model/home_dashboard.h"
#include "standin/record_store.h"
#include "standin/write_transaction.h"
#include "support/await_within.h"
#include "support/signed_in_app.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace abonelik;
using core::RestResult;
using testsupport::awaitWithin;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

// Both the direct writes to the store and the package list read back over the API belong to this
// one account, so what the helpers write is what the replies count.
const QString kDemo = StandinFixture::kDemoAccountNo;
// Both the catalogue package and the members' packages carry this id. The expected figures are
// small exact numbers, so any further package written under this branch changes them.
const QString kBranch = QStringLiteral("subeDash");

QJsonObject parse(const char *json)
{
    // Text that is malformed or is not an object comes out as an empty object without an error. A
    // typing slip in a table row therefore shows up as wrong figures, not as a parse failure.
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

QJsonValue valueOf(const char *json)
{
    // A missing "v" gives an undefined value, which is different from a JSON null. The tables use
    // both forms: {} for absent and {"v": null} for null.
    return parse(json).value(QStringLiteral("v"));
}

QJsonObject entry(const char *json)
{
    return parse(json);
}

QString iso(const QDateTime &moment)
{
    // Converting to UTC first makes the text end in "Z", so a local midnight is sent as an exact
    // moment and can be read back without knowing this machine's time zone.
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

} // namespace

class TestHomeDashboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    bool m_seeded = false;

    // Without a value for woman the "isWoman" key is left out altogether, which is how a member
    // without a recorded gender is made.
    void addMember(const QString &id, std::optional<bool> woman)
    {
        QJsonObject fields{{QStringLiteral("nameSurname"), id},
                           {QStringLiteral("tip"), QStringLiteral("musteri")}};
        // This asks whether a value was given, not whether it is true: false still writes the
        // field and makes the member a man.
        if (woman)
            fields.insert(QStringLiteral("isWoman"), *woman);
        // The id is chosen here because addPack links a package to its member by writing the same
        // text into "userId".
        m_standin->store().create(kDemo, QStringLiteral("_User"), fields, id);
    }

    // Writes a package that would count as running if its dates allow it; extra then changes
    // single fields, such as the cancel flag, without repeating the rest.
    void addPack(const QString &member, const QDateTime &start, const QDateTime &end,
                 QJsonObject extra = {})
    {
        QJsonObject fields{
            {QStringLiteral("userId"), member},
            {QStringLiteral("branchId"), kBranch},
            {QStringLiteral("gymPacket"),
             QJsonObject{{QStringLiteral("__className"), QStringLiteral("GymPackets")},
                         {QStringLiteral("objectId"), QStringLiteral("dashPaket")}}},
            {QStringLiteral("startDate"), iso(start)},
            {QStringLiteral("expiryDate"), iso(end)},
            {QStringLiteral("status"), QStringLiteral("aktif")},
        };
        // The extra fields go in after the defaults, so a key present in both takes the value from
        // extra.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            fields.insert(it.key(), it.value());
        m_standin->store().create(kDemo, QStringLiteral("GymUserPackets"), fields);
    }

    // The result has two layers: the optional from awaitWithin and, inside it, the reply with its
    // own success flag. Callers have to check the optional before they look into the reply.
    std::optional<RestResult> homePage(std::optional<QString> branch)
    {
        AbonelikApi api;
        return awaitWithin(api.getHomePage(std::move(branch)));
    }

    // A branch of the test's own: a renewal, a registration, a member running since before
    // this month without a recorded gender, a passive member and cancelled and removed packages.
    void seedBranch()
    {
        // Two tests call this, so either can run alone or after the other and still find the same
        // records.
        if (m_seeded)
            return;
        m_seeded = true;
        // The clock is read once, so all the dates below are measured from the same moment.
        const QDateTime now = QDateTime::currentDateTime();
        // Local midnight on the first of the month: on 17 March at 15:00 this is 1 March 00:00. A
        // package starting exactly here is expected to count as begun this month.
        const QDateTime monthStart(QDate(now.date().year(), now.date().month(), 1), QTime(0, 0));
        {
            // The records are written as one transaction, and the block ends it before a test
            // sends its first request.
            standin::WriteTransaction transaction(m_standin->store());
            // The id "dashPaket" must stay equal to the one addPack puts into "gymPacket", or the
            // members' packages point at nothing. The category id is what later yields the
            // category name the server test expects.
            m_standin->store().create(kDemo, QStringLiteral("GymPackets"),
                                      {{QStringLiteral("name"), QStringLiteral("Panel Paketi")},
                                       {QStringLiteral("branchId"), kBranch},
                                       {QStringLiteral("categoryId"), QStringLiteral("katPt")}},
                                      QStringLiteral("dashPaket"));
            // Expected from these five: one registration (dashErkek), one renewal (dashKadin), one
            // passive member (dashBitti), three running members, of whom one woman and one man
            // have a recorded gender, and dashIptal in none of the figures.
            addMember(QStringLiteral("dashKadin"), true);
            addMember(QStringLiteral("dashErkek"), false);
            addMember(QStringLiteral("dashBilinmez"), std::nullopt);
            addMember(QStringLiteral("dashBitti"), true);
            addMember(QStringLiteral("dashIptal"), false);
            // A renewal: an ended package before this month, a running one begun this month.
            addPack(QStringLiteral("dashKadin"), monthStart.addDays(-40), monthStart.addDays(-10));
            // With a month starting on 1 March 2025 the first package ran from 20 January to 19
            // February, so this one is the member's second and counts as a renewal, not a
            // registration.
            addPack(QStringLiteral("dashKadin"), monthStart, now.addDays(30));
            // A registration.
            addPack(QStringLiteral("dashErkek"), monthStart, now.addDays(30));
            // Running, begun before this month, gender not recorded.
            addPack(QStringLiteral("dashBilinmez"), monthStart.addDays(-5), now.addDays(5));
            // Passive: every package ended.
            addPack(QStringLiteral("dashBitti"), monthStart.addDays(-60), now.addSecs(-3600));
            // Cancelled and removed packages count nowhere.
            addPack(QStringLiteral("dashIptal"), monthStart, now.addDays(5),
                    {{QStringLiteral("cancel"), true}});
            // Cancelling and removing get a package each, with dates that would otherwise count.
            // If either flag were ignored, dashIptal would turn up as a second registration and as
            // a running member.
            addPack(QStringLiteral("dashIptal"), monthStart, now.addDays(5),
                    {{QStringLiteral("remove"), true}});
            transaction.commit();
        }
    }

    // Takes any report's pending call and reduces it to its total, so that the tiles can be
    // compared with four different reports in the same way.
    std::optional<qint64> reportTotal(QCoro::Task<RestResult> pending)
    {
        const std::optional<RestResult> reply = awaitWithin(std::move(pending));
        // A failed call becomes an empty optional, which never equals an optional holding a
        // number. A failing report thus cannot pass for a tile that shows 0.
        if (!reply || !reply->success)
            return std::nullopt;
        // toInteger falls back to 0 when "totalCount" is missing or is not a number, so a
        // successful reply without a total compares as 0.
        return reply->result.toObject().value(QStringLiteral("totalCount")).toInteger();
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanupTestCase() { m_standin.reset(); }

    // The reader has no separate value for failure: a real zero and an unreadable value both give
    // 0. Text must be a whole number after trimming, and nothing is rounded or cut.
    void readsWholeCounts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("count");
        QTest::newRow("number") << QByteArray(R"({"v": 12})") << qint64(12);
        QTest::newRow("text") << QByteArray(R"({"v": "12"})") << qint64(12);
        QTest::newRow("text with blanks and sign") << QByteArray(R"({"v": " -3 "})") << qint64(-3);
        QTest::newRow("zero as number") << QByteArray(R"({"v": 0})") << qint64(0);
        QTest::newRow("zero as text") << QByteArray(R"({"v": "0"})") << qint64(0);
        // The text "12.0" gives 0, not 12, because text is read as an integer and the decimal
        // point makes it unreadable.
        QTest::newRow("a decimal text is no whole count")
            << QByteArray(R"({"v": "12.0"})") << qint64(0);
        // A fraction is refused, not shortened: 2.5 gives 0 and not 2.
        QTest::newRow("fraction") << QByteArray(R"({"v": 2.5})") << qint64(0);
        QTest::newRow("words") << QByteArray(R"({"v": "on iki"})") << qint64(0);
        QTest::newRow("null") << QByteArray(R"({"v": null})") << qint64(0);
        QTest::newRow("absent") << QByteArray(R"({})") << qint64(0);
        // A flag is not converted to a number, so true does not become 1.
        QTest::newRow("boolean") << QByteArray(R"({"v": true})") << qint64(0);
    }
    void readsWholeCounts()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, count);
        QCOMPARE(home::wholeCount(valueOf(json.constData())), count);
    }

    // Unlike the whole counts, member counts keep their decimals, so "2.5" is 2.5 here. Anything
    // that cannot be read is again 0.
    void readsMemberCounts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("count");
        QTest::newRow("number") << QByteArray(R"({"v": 9})") << 9.0;
        QTest::newRow("text") << QByteArray(R"({"v": "9"})") << 9.0;
        QTest::newRow("decimal text") << QByteArray(R"({"v": "2.5"})") << 2.5;
        // The text is read whole or not at all: "2,5" gives 0, not the 2 before the comma.
        QTest::newRow("comma is not a decimal point") << QByteArray(R"({"v": "2,5"})") << 0.0;
        // Exponent notation is refused although common number parsers would read it as 1000, so a
        // plain text-to-double conversion is not enough to meet this row.
        QTest::newRow("exponent text") << QByteArray(R"({"v": "1e3"})") << 0.0;
        QTest::newRow("null") << QByteArray(R"({"v": null})") << 0.0;
        QTest::newRow("map") << QByteArray(R"({"v": {"a": 1}})") << 0.0;
    }
    void readsMemberCounts()
    {
        QFETCH(QByteArray, json);
        QFETCH(double, count);
        QCOMPARE(home::memberCount(valueOf(json.constData())), count);
    }

    // The tiles and the chart from the reply. The active total is the women plus the men of the
    // packages with members: a member without a recorded gender is left out (7 for 9 members; it
    // was once the packages' "userCount", 9, which the active members report cannot show).
    void readsTheReply_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QList<qint64>>("counts"); // new, renewals, passive
        QTest::addColumn<QString>("active");
        QTest::addColumn<QList<double>>("genders"); // women, men
        QTest::addColumn<int>("entries");
        // A reply without the list is valid: the three plain counts are still read, "2" as text
        // included, and everything derived from the packages is 0.
        QTest::newRow("no package list")
            << QByteArray(R"({"yeniKayitSayisi": 4, "yenilemeSayisi": "2", "pasifSayisi": 7})")
            << QList<qint64>{4, 2, 7} << "0" << QList<double>{0, 0} << 0;
        QTest::newRow("members without gender are left out of the total")
            << QByteArray(R"({"paketlerinAktifAboneleri": [
                   {"userCount": 9, "womanCount": 3, "manCount": 4}]})")
            << QList<qint64>{0, 0, 0} << "7" << QList<double>{3, 4} << 1;
        // The two empty packages claim five women and five men each, but a user count of 0 keeps
        // them out of the sums: 2 + 4 = 6. They still remain in the list, hence three entries.
        QTest::newRow("zero members as number and as text are left out")
            << QByteArray(R"({"paketlerinAktifAboneleri": [
                   {"userCount": 0, "womanCount": 5, "manCount": 5},
                   {"userCount": "0", "womanCount": 5, "manCount": 5},
                   {"userCount": "6", "womanCount": "2", "manCount": "4"}]})")
            << QList<qint64>{0, 0, 0} << "6" << QList<double>{2, 4} << 3;
        // "12.0" is no whole count, so the new registrations read 0. The user count 2.5 is above
        // zero, so that package adds its members: 1 + 3 = 4 women, 1 + 6 = 7 men, 11 in all.
        QTest::newRow("texts read as numbers, a decimal count cut in the tile")
            << QByteArray(R"({"yeniKayitSayisi": "12.0", "paketlerinAktifAboneleri": [
                   {"userCount": "2.5", "womanCount": 1, "manCount": 1},
                   {"userCount": 10, "womanCount": 3, "manCount": 6}]})")
            << QList<qint64>{0, 0, 0} << "11" << QList<double>{4, 7} << 2;
        // The user count "yok" reads as 0, so its three women and three men are dropped just as
        // for an empty package. The empty object adds nothing but is still one of the two entries.
        QTest::newRow("unreadable counts are 0")
            << QByteArray(R"({"pasifSayisi": null, "paketlerinAktifAboneleri": [
                   {"userCount": "yok", "womanCount": 3, "manCount": 3}, {}]})")
            << QList<qint64>{0, 0, 0} << "0" << QList<double>{0, 0} << 2;
    }
    void readsTheReply()
    {
        QFETCH(QByteArray, json);
        QFETCH(QList<qint64>, counts);
        QFETCH(QString, active);
        QFETCH(QList<double>, genders);
        QFETCH(int, entries);
        const home::Figures figures = home::readHomePage(parse(json.constData()));
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the commas in the list would split it into several macro arguments.
        QCOMPARE(
            (QList<qint64>{figures.yeniKayitSayisi, figures.yenilemeSayisi, figures.pasifSayisi}),
            counts);
        // The total is a double but is compared in the form the tile shows, which has no decimals
        // for a whole number: 7, not 7.0.
        QCOMPARE(home::countText(figures.aktifSayisi), active);
        QCOMPARE((QList<double>{figures.kadin, figures.erkek}), genders);
        QCOMPARE(figures.paketler.size(), entries);
    }

    void groupsPackages()
    {
        // By category these give fit 2 + 4 + nothing = 6, pt 5 + 0 = 5, and 1 for the package
        // whose category is null, which is the order expected below.
        const QList<QJsonObject> entries{
            entry(
                R"({"objectId": "a", "categoryId": "fit", "kategoriAdi": "Fitness", "userCount": 2})"),
            entry(R"({"objectId": "b", "categoryId": null, "userCount": "1"})"),
            entry(R"({"objectId": "c", "categoryId": "pt", "kategoriAdi": "PT", "userCount": 5})"),
            entry(
                R"({"objectId": "d", "categoryId": "fit", "kategoriAdi": "Fitness", "userCount": 4})"),
            entry(R"({"objectId": "e", "categoryId": "pt", "kategoriAdi": "PT", "userCount": 0})"),
            entry(R"({"objectId": "f", "categoryId": "fit", "kategoriAdi": "Fitness"})"),
        };
        const QList<home::CategoryGroup> groups = home::groupPackages(entries);
        QCOMPARE(groups.size(), 3);
        // Largest total first; within a category, most members first; a missing count stays in
        // and counts as 0.
        QCOMPARE(groups.at(0).key, QStringLiteral("fit"));
        QCOMPARE(groups.at(0).total, qint64(6));
        QStringList ids;
        for (const QJsonObject &package : groups.at(0).paketler)
            ids << package.value(QStringLiteral("objectId")).toString();
        // d has 4 members, a has 2 and f has no count, which sorts as 0.
        QCOMPARE(ids, (QStringList{"d", "a", "f"}));
        QCOMPARE(groups.at(1).key, QStringLiteral("pt"));
        // Only c is left: e states a count of 0 and is dropped, whereas f above, with no count at
        // all, was kept. The two cases must not be merged.
        QCOMPARE(groups.at(1).paketler.size(), 1);
        // Packages without a category share the fixed key "yok" and still get a name to show.
        QCOMPARE(groups.at(2).key, QStringLiteral("yok"));
        QVERIFY(!groups.at(2).adi.isEmpty());

        const QList<home::CategoryGroup> single = home::groupPackages({entries.at(0)});
        QCOMPARE(single.size(), 1);

        // A chosen category that the new branch has not is let go; one it has is kept.
        QCOMPARE(home::keptCategory(QStringLiteral("pt"), groups),
                 std::optional(QStringLiteral("pt")));
        // An empty result means that no category is chosen, the same answer as when none was
        // chosen before.
        QCOMPARE(home::keptCategory(QStringLiteral("yoga"), groups), std::nullopt);
        QCOMPARE(home::keptCategory(std::nullopt, groups), std::nullopt);
    }

    // A weight is the share of all users in whole percent, held between 0 and 100. The two are
    // worked out separately and need not add up to 100.
    void weighsTheBar_data()
    {
        QTest::addColumn<double>("users");
        QTest::addColumn<double>("women");
        QTest::addColumn<double>("men");
        QTest::addColumn<int>("womanWeight");
        QTest::addColumn<int>("manWeight");
        // 3 of 10 is 30 and 6 of 10 is 60; the missing 10 is the user whose gender is not
        // recorded.
        QTest::newRow("10 users, 3 women, 6 men") << 10.0 << 3.0 << 6.0 << 30 << 60;
        // 1 of 8 is 12.5 and becomes 13, 7 of 8 is 87.5 and becomes 88, so the pair adds up to
        // 101.
        QTest::newRow("halves away from zero") << 8.0 << 1.0 << 7.0 << 13 << 88;
        // With no users there is nothing to divide by, so both weights are 0 whatever the other
        // counts say.
        QTest::newRow("no users") << 0.0 << 3.0 << 3.0 << 0 << 0;
        // 5 of 2 would be 250 percent and is held at 100; in the next row -1 of 4 would be -25 and
        // is held at 0.
        QTest::newRow("more than everyone") << 2.0 << 5.0 << 0.0 << 100 << 0;
        QTest::newRow("negative") << 4.0 << -1.0 << 4.0 << 0 << 100;
    }
    void weighsTheBar()
    {
        QFETCH(double, users);
        QFETCH(double, women);
        QFETCH(double, men);
        QFETCH(int, womanWeight);
        QFETCH(int, manWeight);
        QCOMPARE(home::barWeights(users, women, men), (home::BarWeights{womanWeight, manWeight}));
    }

    // The stand-in counts a branch's members from their packages: the first package begun this
    // month is a registration, a later one a renewal; a member whose packages all ended is
    // passive; cancelled and removed packages do not count.
    void theServerCountsTheRecords()
    {
        seedBranch();
        auto app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        const std::optional<RestResult> reply = homePage(kBranch);
        // A failed QVERIFY leaves the test function, which is what makes the dereference on the
        // next line valid.
        QVERIFY(reply);
        QVERIFY2(reply->success, qPrintable(reply->message.value_or(QString())));
        const home::Figures figures = home::readHomePage(reply->result.toObject());
        QCOMPARE(figures.yeniKayitSayisi, qint64(1));
        QCOMPARE(figures.yenilemeSayisi, qint64(1));
        QCOMPARE(figures.pasifSayisi, qint64(1));
        // Women plus men: the member without a recorded gender is in "userCount" only.
        QCOMPARE(figures.aktifSayisi, 2.0);
        QCOMPARE(figures.kadin, 1.0);
        QCOMPARE(figures.erkek, 1.0);
        // The package is looked up by its id, so the test does not depend on its place in the
        // list.
        const auto found = std::find_if(
            figures.paketler.begin(), figures.paketler.end(), [](const QJsonObject &package) {
                return package.value(QStringLiteral("objectId")).toString() == "dashPaket";
            });
        QVERIFY(found != figures.paketler.end());
        // Three members: dashKadin, dashErkek and dashBilinmez. dashKadin counts once, since the
        // first of her two packages has ended.
        QCOMPARE(found->value(QStringLiteral("userCount")).toInt(), 3);
        QCOMPARE(found->value(QStringLiteral("kategoriAdi")).toString(),
                 QStringLiteral("Kişisel Antrenman"));

        // Another branch's figures leave this branch's members out.
        const std::optional<RestResult> other = homePage(QStringLiteral("subeAtashr"));
        QVERIFY(other && other->success);
        const QJsonArray otherPackages =
            other->result.toObject().value(QStringLiteral("paketlerinAktifAboneleri")).toArray();
        for (const QJsonValue &package : otherPackages)
            QVERIFY(package.toObject().value(QStringLiteral("objectId")).toString() != "dashPaket");

        // A branch filter that names no branch is refused, not read as every branch.
        const std::optional<RestResult> refused = homePage(QStringLiteral("[1, 2"));
        // The filter is an array that is never closed. The request itself completes, so a reply is
        // there, but with success false and a message to show.
        QVERIFY(refused && !refused->success);
        QVERIFY(!refused->message.value_or(QString()).isEmpty());
    }

    // Each tile shows the total its report lists for the same branch and month.
    void theTilesMatchTheirReports()
    {
        seedBranch();
        auto app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        const std::optional<RestResult> reply = homePage(kBranch);
        QVERIFY(reply && reply->success);
        const home::Figures figures = home::readHomePage(reply->result.toObject());

        const QDate today = QDate::currentDate();
        const QDateTime monthStart(QDate(today.year(), today.month(), 1), QTime(0, 0));
        // The range is sent as local time: the text carries no "Z" or offset, unlike the dates
        // written by iso when seeding.
        const QString start = monthStart.toString(Qt::ISODateWithMs);
        // The last millisecond of the month, for example 31 March 23:59:59.999. Going one month on
        // and one millisecond back fits months of any length.
        const QString end = monthStart.addMonths(1).addMSecs(-1).toString(Qt::ISODateWithMs);
        AbonelikApi api;
        // The four reports get the same 0, 0 window, and only their total is read, never their
        // rows.
        const DateRangeReport month{kBranch, start, end, ReportWindow{0, 0}};
        QCOMPARE(reportTotal(api.yeniKayitlar(month)), std::optional(figures.yeniKayitSayisi));
        QCOMPARE(reportTotal(api.paketYenilemeleri(month)), std::optional(figures.yenilemeSayisi));
        PassiveMembersQuery passive;
        passive.branch = kBranch;
        passive.window = ReportWindow{0, 0};
        passive.sorguTipi = QStringLiteral("hepsi");
        QCOMPARE(reportTotal(api.pasifeDusmusler(passive)), std::optional(figures.pasifSayisi));
        ActiveMembersQuery active;
        active.branch = kBranch;
        active.window = ReportWindow{0, 0};
        active.sorguTipi = QStringLiteral("hepsi");
        // Each member counts under one package, so the report lists the packages' members; the
        // tile is the women and the men of them, all but the one whose gender is not recorded.
        double members = 0;
        // This adds up "userCount", which includes the member without a recorded gender, so it
        // gives 3 for the seeded branch where the tile gives 2.
        for (const QJsonObject &package : figures.paketler)
            members += home::memberCount(package.value(QStringLiteral("userCount")));
        QCOMPARE(reportTotal(api.aktifAboneler(active)), std::optional(qint64(members)));
        // The difference of one is dashBilinmez. Seeding another running member without a gender
        // would make it two.
        QCOMPARE(qint64(figures.aktifSayisi), qint64(members) - 1);
    }

    void theDashboardNeedsItsPermission()
    {
        // This staff member holds one permission, for the list of active members, which is related
        // to the dashboard but must not open it.
        auto app = SignedInApp::withServer(*m_standin,
                                           Staff().grant(QStringLiteral("abonelik-st_aktif_liste")),
                                           {.userId = StandinFixture::kStaffUserId});
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        // No branch is given, and the refusal is still an ordinary reply with a message, not a
        // missing one.
        std::optional<RestResult> reply = homePage(std::nullopt);
        QVERIFY(reply);
        QVERIFY(!reply->success);
        QVERIFY(!reply->message.value_or(QString()).isEmpty());
    }
};

// The tests use no windows or colours, so a core application without a GUI is enough to run the
// event loop.
QTEST_GUILESS_MAIN(TestHomeDashboard)
#include "tst_home_dashboard.moc"
