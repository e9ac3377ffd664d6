// The training clients: what each operation puts on the wire (method, path, query in order, body
// keys in order), and against the stand-in the roads the pages take: an exercise with three sets
// and two images (one a stored file) read back as it was written, the refusals of an incomplete
// exercise in the form's order, group edits and their refusals, a trainer's branches with the
// refusals for a non-trainer and a user without the right, and the reports by branch.

#include "module/antreman/api/antreman_api.h"
#include "module/antreman/model/hareket_record.h"
#include "support/client_wire_test.h"
#include "support/signed_in_app.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <functional>

using core::RestResult;
using namespace antreman;
using testsupport::awaitOutcome;
using testsupport::RecordedCall;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

// Each row holds a label, a call, then the expected method, path, encoded query and body keys in
// order. The calls are lambdas, so building the table sends nothing; each request leaves when its
// row is checked. The expected text is in wire form: the identifier "g/1" must arrive as "g%2F1",
// or its slash would split the path into a further segment, and the space in "şın av" becomes
// "%20".
QList<testsupport::WireOperation> operations()
{
    // Two keys are enough to prove the order: "name" goes in before "category", while a plain
    // QJsonObject would sort them the other way round and the two rows that send this body would
    // fail.
    core::OrderedJsonObject exercise;
    exercise.insert(QStringLiteral("name"), QStringLiteral("A"));
    exercise.insert(QStringLiteral("category"), QStringLiteral("g"));
    // The rows expect "skip=60&limit=30", so the order on the wire is not the order of the members
    // here.
    RaporQuery paging{.limit = 30, .skip = 60};
    // Carries a branch and both dates. getPlaniBitenler is given this same query and is expected
    // to send the branch but no dates; only getSonVerilenPlanlar puts the dates on the wire.
    RaporQuery full = paging;
    full.branch = QStringLiteral("b1");
    full.startDate = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    // The last millisecond of the day, so that a range ending on 31 March takes in the whole day.
    // It is expected as "2026-03-31T23%3A59%3A59.999": milliseconds kept, no zone suffix.
    full.expiryDate = QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59, 999));
    // For a report an empty branch means no "branch" key in the query at all. The home page
    // differs: without a branch it still sends the bare key.
    RaporQuery emptyBranch = paging;
    emptyBranch.branch = QString();
    return {
        {"getAntremanHome",
         [] { return AntremanApi().getAntremanHome("b1"); },
         "GET",
         "antreman/home-page",
         "branch=b1",
         {}},
        {"getAntremanHome without a branch",
         [] { return AntremanApi().getAntremanHome(std::nullopt); },
         "GET",
         "antreman/home-page",
         "branch",
         {}},
        {"getKasGruplari",
         [] { return AntremanApi().getKasGruplari(); },
         "GET",
         "antreman/kas-gruplari",
         "",
         {}},
        {"kasGrubuEkle",
         [] { return AntremanApi().kasGrubuEkle("Göğüs"); },
         "POST",
         "antreman/kas-grubu-ekle",
         "",
         {"name"}},
        {"kasGrubuGuncelle",
         [] { return AntremanApi().kasGrubuGuncelle("g/1", "Sırt"); },
         "PATCH",
         "antreman/kas-grubu-guncelle/g%2F1",
         "",
         {"name"}},
        {"kasGrubuSil",
         [] { return AntremanApi().kasGrubuSil("g1"); },
         "DELETE",
         "antreman/kas-grubu-sil/g1",
         "",
         {}},
        {"sistemHareketler",
         [] { return AntremanApi().sistemHareketler("g1"); },
         "GET",
         "antreman/sistem-hareketler/g1",
         "",
         {}},
        {"getKasGrubuHareketleri",
         [] { return AntremanApi().getKasGrubuHareketleri("g1"); },
         "GET",
         "antreman/hareketler/g1",
         "",
         {}},
        {"hareketAra",
         [] { return AntremanApi().hareketAra("şın av"); },
         "GET",
         "antreman/hareket-ara",
         "str=%C5%9F%C4%B1n%20av",
         {}},
        {"hareketEkle",
         [exercise] { return AntremanApi().hareketEkle(exercise); },
         "POST",
         "antreman/hareket-ekle",
         "",
         {"name", "category"}},
        {"hareketGuncelle",
         [exercise] { return AntremanApi().hareketGuncelle("h1", exercise); },
         "PATCH",
         "antreman/hareket-guncelle/h1",
         "",
         {"name", "category"}},
        {"hareketDbGuncelle",
         [] { return AntremanApi().hareketDbGuncelle(); },
         "GET",
         "antreman/update-antremanlar",
         "",
         {}},
        {"getHicPlanAlmamislar with an empty branch",
         [emptyBranch] { return AntremanRaporApi().getHicPlanAlmamislar(emptyBranch); },
         "GET",
         "antreman/rapor/hic-plan-almamislar",
         "skip=60&limit=30",
         {}},
        {"getPlaniBitenler",
         [full] { return AntremanRaporApi().getPlaniBitenler(full); },
         "GET",
         "antreman/rapor/plani-bitenler",
         "skip=60&limit=30&branch=b1",
         {}},
        {"getSonVerilenPlanlar without dates",
         [paging] { return AntremanRaporApi().getSonVerilenPlanlar(paging); },
         "GET",
         "antreman/rapor/son-verilen-planlar",
         "skip=60&limit=30",
         {}},
        {"getSonVerilenPlanlar with dates",
         [full] { return AntremanRaporApi().getSonVerilenPlanlar(full); },
         "GET",
         "antreman/rapor/son-verilen-planlar",
         "skip=60&limit=30&startDate=2026-03-01T00%3A00%3A00.000&"
         "expiryDate=2026-03-31T23%3A59%3A59.999&branch=b1",
         {}},
        {"antrenorSubeEkle",
         [] { return AntrenorApi().antrenorSubeEkle("u1", "b1"); },
         "POST",
         "antreman/antrenor/sube-ekle",
         "",
         {"userId", "branchId"}},
        {"antrenorSubeSil",
         [] { return AntrenorApi().antrenorSubeSil("u1", "b1"); },
         "DELETE",
         "antreman/antrenor/sube-sil",
         "userId=u1&branchId=b1",
         {}},
    };
}

// Waits for the task and unwraps its reply, so that a test can read each call as if it were
// synchronous. A timeout or an exception is recorded as a test failure here and need not be
// checked by the caller.
RestResult run(QCoro::Task<RestResult> task)
{
    const auto outcome = awaitOutcome(std::move(task));
    // QVERIFY2 may leave its function with a plain return, which does not fit a function that
    // returns a value. Inside the lambda it only ends the lambda, and run goes on to return
    // something.
    [&] {
        QVERIFY2(outcome.finished, "no answer in time");
        QVERIFY(!outcome.thrown);
    }();
    // With no value the caller gets a failed reply to read instead of an empty optional. A test
    // that expects a refusal cannot pass by this, since the checks above have already marked it
    // failed.
    return outcome.value.value_or(RestResult::failure(QStringLiteral("no answer")));
}

// An exercise that the server accepts as it stands. The refusal test takes one key at a time out
// of it, so a field the server requires has to be filled here, or every row would be refused for
// that field's sake.
HareketForm complete()
{
    HareketForm form;
    form.name = QStringLiteral("Test Press");
    form.description = QStringLiteral("Açıklama");
    form.categoryId = QStringLiteral("kasGrubuGogus");
    form.zorlukSeviyesi = QStringLiteral("orta");
    form.ekipman = QStringLiteral("dumbbell");
    form.hedefler = {QStringLiteral("kuvvet"), QStringLiteral("hipertrofi")};
    form.birincilHedefKaslar = {QStringLiteral("chest")};
    form.ikincilHedefKaslar = {QStringLiteral("triceps")};
    return form;
}

// Gives the first row with that objectId, or an empty object, which the callers read as "not
// listed". A row without an objectId compares as an empty string, so `id` should not be empty.
QJsonObject findById(const QJsonArray &rows, const QString &id)
{
    for (const QJsonValue &row : rows) {
        if (row.toObject().value("objectId").toString() == id)
            return row.toObject();
    }
    return {};
}

// Sorted, so that a comparison does not depend on the order in which the server lists the
// branches. Duplicates are kept, which lets a branch assigned twice show up.
QStringList branchesOf(const QJsonObject &user)
{
    QStringList out;
    for (const QJsonValue &entry : user.value("antrenorSubeler").toArray())
        out.append(entry.toObject().value("branchId").toString());
    out.sort();
    return out;
}

} // namespace

class TestAntremanApi : public testsupport::ClientWireTest
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;

    // The API clients take no session argument, so a test holds the returned app until it ends,
    // even where it never touches it again. The readiness check sits in a lambda for the same
    // reason as in run.
    std::unique_ptr<SignedInApp> onServer(const QJsonObject &staff, const QString &userId = {})
    {
        auto app = SignedInApp::withServer(*m_standin, staff, {.userId = userId});
        [&] { QVERIFY2(app->isReady(), qPrintable(app->errorString())); }();
        return app;
    }

    // What the server grants the staff user (its own record, not the client's copy).
    void grantOnServer(const QJsonObject &authorities)
    {
        // The tests follow this with signIn, under the same user id and with the same key, so that
        // the client's copy of the rights agrees with this record.
        m_standin->store().update(StandinFixture::kDemoAccountNo, QStringLiteral("_User"),
                                  StandinFixture::kStaffUserId,
                                  {{QStringLiteral("authorities"), authorities}});
    }

    // Reads the user back from the server, so that the trainer tests compare what was stored and
    // not what the reply to a write claimed.
    QJsonObject role(const QString &userId)
    {
        const RestResult reply =
            run(AntremanApi().get(QStringLiteral("user"), QStringLiteral("role/") + userId));
        return reply.result.toObject();
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanupTestCase() { m_standin.reset(); }

    void everyOperationOnTheWire()
    {
        // Has to come before the first call, since the checks below work on what was recorded.
        QVERIFY(recordCalls());
        checkOnTheWire(operations());
        // The table compares only the names of the body keys; this call also pins which value goes
        // under which key, so swapped arguments would be noticed.
        const RecordedCall assigned = sent(AntrenorApi().antrenorSubeEkle("u1", "b1"));
        QCOMPARE(assigned.body, (QJsonObject{{"userId", "u1"}, {"branchId", "b1"}}));
        // An empty identifier would address another endpoint: nothing goes out.
        const int before = routes().count();
        // A null identifier and one of a single space are both turned down. The unchanged route
        // count below shows that this happens before a request is made, not by an answer.
        QVERIFY(!run(AntremanApi().kasGrubuSil(QString())).success);
        QVERIFY(!run(AntremanApi().hareketGuncelle(QStringLiteral(" "), {})).success);
        QCOMPARE(routes().count(), before);
    }

    void exerciseReopensAsWritten()
    {
        auto app = onServer(Staff::admin());
        HareketForm form = complete();
        // The sets differ in what they fill in: the first has two values, the second only its
        // first member, the third skips to `egim`. A value read back into the wrong set or member
        // makes the comparison of the forms fail.
        form.setler = {{.tekrar = 12, .agirlik = 20}, {10}, {.tekrar = 8, .egim = 3}};
        form.resimler = {QStringLiteral("https://example.org/press.png"),
                         QStringLiteral("private/100200/klasorGaleri/demo-salon.png")};
        form.mola = QStringLiteral("45");
        form.youtubeCode = QStringLiteral("dQw4w9WgXcQ");
        const RestResult added = run(AntremanApi().hareketEkle(form.toJson()));
        QVERIFY2(added.success, qPrintable(added.messageOr({})));
        const QString id = added.result.toObject().value("objectId").toString();
        // An empty id would make the lookups below meaningless, and an update with a blank
        // identifier is never sent.
        QVERIFY(!id.isEmpty());

        const RestResult listed = run(AntremanApi().sistemHareketler("kasGrubuGogus"));
        QVERIFY(listed.success);
        const QJsonObject stored = findById(listed.results, id);
        // The form holds only the group's id; the name comes with the listing.
        QCOMPARE(stored.value("kasgrupadi").toString(), QStringLiteral("Göğüs"));
        QCOMPARE(HareketForm::fromJson(stored), form);

        // Turned timed, the set keys go away on the server too.
        form.setZamanli(true);
        // Text in the form but a number in the stored record: "40" is read back below with
        // toInteger, which would give 0 had it been stored as a string.
        form.sure = QStringLiteral("40");
        QVERIFY(run(AntremanApi().hareketGuncelle(id, form.toJson())).success);
        const QJsonObject timed =
            findById(run(AntremanApi().sistemHareketler("kasGrubuGogus")).results, id);
        QCOMPARE(timed.value("sure").toInteger(), 40);
        QVERIFY(!timed.contains("tekrarlar"));
        QCOMPARE(HareketForm::fromJson(timed), form);

        // Part of the name in lower case has to find "Test Press".
        const RestResult found = run(AntremanApi().hareketAra(QStringLiteral("test pre")));
        QVERIFY(!findById(found.results, id).isEmpty());
    }

    // `field` is the key taken out of the body, `text` a piece of the message that the refusal has
    // to contain.
    void incompleteExercisesRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("name") << "name"
                              << "Hareket adı";
        QTest::newRow("group") << "category"
                               << "kas grubu";
        QTest::newRow("difficulty") << "zorlukSeviyesi"
                                    << "Zorluk";
        QTest::newRow("equipment") << "ekipman"
                                   << "Ekipman";
        QTest::newRow("goal") << "hedefler"
                              << "hedef";
        QTest::newRow("primary muscle") << "birincilHedefKaslar"
                                        << "birincil";
        QTest::newRow("timed without duration") << "sure"
                                                << "süresi";
    }
    void incompleteExercisesRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        auto app = onServer(Staff::admin());
        HareketForm form = complete();
        // The complete form is not timed, so a missing duration would be no fault in it. Turning
        // it timed first makes "sure" a required key, which is then removed like the others.
        if (field == u"sure")
            form.setZamanli(true);
        // The ordered object is written out as text and parsed again to get a QJsonObject, from
        // which a key can be removed by name.
        QJsonObject body = QJsonDocument::fromJson(form.toJson().toJson()).object();
        body.remove(field);
        // Copied back because the client takes an ordered object. The keys are now in sorted
        // order, which does not matter here: only the refusal is checked.
        core::OrderedJsonObject ordered;
        for (auto it = body.begin(); it != body.end(); ++it)
            ordered.insert(it.key(), it.value());
        // Counted before and after, so that an exercise which was refused but stored all the same
        // would be noticed.
        const qint64 before = m_standin->store().count(StandinFixture::kDemoAccountNo,
                                                       QStringLiteral("AntremanHareket"));
        const RestResult reply = run(AntremanApi().hareketEkle(ordered));
        QVERIFY(!reply.success);
        QVERIFY2(reply.messageOr({}).contains(text, Qt::CaseInsensitive),
                 qPrintable(reply.messageOr({})));
        QCOMPARE(m_standin->store().count(StandinFixture::kDemoAccountNo,
                                          QStringLiteral("AntremanHareket")),
                 before);
    }

    void groupEdits()
    {
        auto app = onServer(Staff::admin());
        const RestResult added = run(AntremanApi().kasGrubuEkle(QStringLiteral("Karın")));
        QVERIFY2(added.success, qPrintable(added.messageOr({})));
        const QString id = added.result.toObject().value("objectId").toString();
        // A name of spaces alone counts as no name.
        QVERIFY(!run(AntremanApi().kasGrubuEkle(QStringLiteral("   "))).success);
        // Differs from the stored "Karın" by its outer spaces and its capital, so it is a
        // duplicate only if names are compared trimmed and without regard to case.
        const RestResult duplicate = run(AntremanApi().kasGrubuEkle(QStringLiteral(" karın ")));
        QVERIFY(!duplicate.success);
        QVERIFY(duplicate.messageOr({}).contains(QStringLiteral("zaten var")));
        QVERIFY(run(AntremanApi().kasGrubuGuncelle(id, QStringLiteral("Core"))).success);
        // This group still has exercises, which blocks its removal. The group added above has
        // none, so the same call succeeds for it below, renamed or not.
        const RestResult withExercises = run(AntremanApi().kasGrubuSil("kasGrubuSirt"));
        QVERIFY(!withExercises.success);
        QVERIFY(withExercises.messageOr({}).contains(QStringLiteral("hareketler var")));
        QVERIFY(run(AntremanApi().kasGrubuSil(id)).success);
        QVERIFY(findById(run(AntremanApi().getKasGruplari()).results, id).isEmpty());

        // Writes need the module's editing key; reading does not.
        grantOnServer({{"antreman-home", true}});
        app->signIn(Staff().grant(QStringLiteral("antreman-home")),
                    {.userId = StandinFixture::kStaffUserId});
        QVERIFY(run(AntremanApi().getKasGruplari()).success);
        const RestResult refused = run(AntremanApi().kasGrubuEkle(QStringLiteral("Yeni")));
        QVERIFY(!refused.success);
        QVERIFY(!refused.messageOr({}).isEmpty());
        // Sent as a GET, yet it changes the exercises, so the right to read is not enough for it.
        QVERIFY(!run(AntremanApi().hareketDbGuncelle()).success);
    }

    void libraryUpdateMarksEveryExercise()
    {
        auto app = onServer(Staff::admin());
        // Counts the exercises of one group that are not marked; a row without the flag counts
        // too, since a missing value reads as false.
        const auto notV3 = [this] {
            int count = 0;
            const QJsonArray rows = run(AntremanApi().sistemHareketler("kasGrubuKardiyo")).results;
            for (const QJsonValue &row : rows)
                count += row.toObject().value("isV3").toBool() ? 0 : 1;
            return count;
        };
        // Without an unmarked exercise to begin with, the zero at the end would prove nothing.
        QVERIFY(notV3() > 0);
        QVERIFY(run(AntremanApi().hareketDbGuncelle()).success);
        QCOMPARE(notV3(), 0);
    }

    void trainerBranches()
    {
        auto app = onServer(Staff::admin());
        const QString coach = QStringLiteral("userCoach1");
        QJsonObject user = role(coach);
        QVERIFY(user.value("isCoach").toBool());
        QCOMPARE(branchesOf(user), QStringList{"subeMerkez"});
        QVERIFY(run(AntrenorApi().antrenorSubeEkle(coach, "subeAtashr")).success);
        // Assigning the same branch again succeeds and adds no second entry: the list below has
        // two branches, not three.
        QVERIFY(run(AntrenorApi().antrenorSubeEkle(coach, "subeAtashr")).success);
        QCOMPARE(branchesOf(role(coach)), (QStringList{"subeAtashr", "subeMerkez"}));
        QVERIFY(run(AntrenorApi().antrenorSubeSil(coach, "subeMerkez")).success);
        QCOMPARE(branchesOf(role(coach)), QStringList{"subeAtashr"});

        const RestResult notCoach =
            run(AntrenorApi().antrenorSubeEkle(StandinFixture::kStaffUserId, "subeMerkez"));
        QVERIFY(!notCoach.success);
        QVERIFY(notCoach.messageOr({}).contains(QStringLiteral("antrenör değil")));
        // The refused assignment must not have made the user a trainer on the way.
        QVERIFY(!role(StandinFixture::kStaffUserId).value("isCoach").toBool());

        // Even the module's full key does not allow assigning branches; the refusal names the
        // managers.
        grantOnServer({{"antreman-full", true}});
        app->signIn(Staff().grant(QStringLiteral("antreman-full")),
                    {.userId = StandinFixture::kStaffUserId});
        const RestResult staff = run(AntrenorApi().antrenorSubeEkle(coach, "subeMerkez"));
        QVERIFY(!staff.success);
        QVERIFY(staff.messageOr({}).contains(QStringLiteral("yöneticiler")));
    }

    void reportsByBranch()
    {
        auto app = onServer(Staff::admin());
        // The reports put their rows under "items" in the result object, not in `results` as the
        // lists do. Sorted, so that the order of the rows does not matter.
        const auto ids = [](const RestResult &reply) {
            QStringList out;
            for (const QJsonValue &row : reply.result.toObject().value("items").toArray())
                out.append(row.toObject().value("objectId").toString());
            out.sort();
            return out;
        };
        // No branch set, so the plans of every branch are reported: planDeniz and planElif.
        // Narrowed to subeMerkez, only planDeniz remains.
        RaporQuery all;
        const RestResult ended = run(AntremanRaporApi().getPlaniBitenler(all));
        QVERIFY(ended.success);
        QCOMPARE(ids(ended), (QStringList{"planDeniz", "planElif"}));
        all.branch = QStringLiteral("subeMerkez");
        QCOMPARE(ids(run(AntremanRaporApi().getPlaniBitenler(all))), QStringList{"planDeniz"});
        // Several branches travel as a JSON array inside the one branch text. Both together give
        // the total of 2 again, as without a branch.
        all.branch = QStringLiteral(R"(["subeMerkez","subeAtashr"])");
        QCOMPARE(run(AntremanRaporApi().getPlaniBitenler(all))
                     .result.toObject()
                     .value("totalCount")
                     .toInteger(),
                 2);

        RaporQuery recent;
        recent.branch = QStringLiteral("subeMerkez");
        // The range is reckoned from the clock, the last 30 days up to now, so it moves with the
        // day the test runs.
        recent.startDate = QDateTime::currentDateTime().addDays(-30);
        recent.expiryDate = QDateTime::currentDateTime();
        QCOMPARE(ids(run(AntremanRaporApi().getSonVerilenPlanlar(recent))),
                 (QStringList{"planEmre", "planZeynep"}));

        RaporQuery never;
        never.branch = QStringLiteral("subeMerkez");
        const QStringList neverPlanned = ids(run(AntremanRaporApi().getHicPlanAlmamislar(never)));
        // An empty report would pass this check as well, hence the next one.
        QVERIFY(!neverPlanned.contains("musteri001"));
        QVERIFY(!neverPlanned.isEmpty());

        // A report's own key opens it, another report's key does not.
        grantOnServer({{"antreman-hicPlanAlamamislar", true}});
        app->signIn(Staff().grant(QStringLiteral("antreman-hicPlanAlamamislar")),
                    {.userId = StandinFixture::kStaffUserId});
        QVERIFY(run(AntremanRaporApi().getHicPlanAlmamislar({})).success);
        QVERIFY(!run(AntremanRaporApi().getSonVerilenPlanlar({})).success);
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output is included below; without it the
// test would not link.
QTEST_MAIN(TestAntremanApi)
#include "tst_antreman_api.moc"
