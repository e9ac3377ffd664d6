// The exercise record and the plan rules by table: building the body (sets, extras, timed keys,
// the capitals of the name, a decimal comma, blank inputs), reading stored records back (counted
// sets, flags, unknown codes written back), the checks before a save in their order, the plan
// status on an injected clock, the three unwrapping rules and the level and goal chips.

#include "core/i18n/lang.h"
#include "module/antreman/model/hareket_record.h"
#include "module/antreman/model/plan_rules.h"
#include "support/signed_in_app.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace antreman;

// Lets a test table carry this list as a cell. The macro specialises a template and has to stand
// at global scope, so it is outside the anonymous namespace and spells the full type name.
Q_DECLARE_METATYPE(QList<antreman::SetBilgisi>)

namespace {

// Text that doesn't parse gives an empty object without any error, so a typo in a table row can
// look like a record with no fields.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Fills the fields that the checks before a save ask for and leaves sets, duration, extras, images
// and links at their defaults. A test then changes just what it is about.
HareketForm complete()
{
    HareketForm form;
    form.name = QStringLiteral("Bench Press");
    form.description = QStringLiteral("Göğüs");
    form.categoryId = QStringLiteral("g1");
    form.zorlukSeviyesi = QStringLiteral("orta");
    form.ekipman = QStringLiteral("barbell");
    form.hedefler = {QStringLiteral("kuvvet")};
    form.birincilHedefKaslar = {QStringLiteral("chest")};
    return form;
}

// Goes through the serialised bytes, so the tests compare the JSON text a save would carry. The
// resulting QJsonObject sorts its keys, so it can't show their order; keyOrderAndFixedKeys asks
// the body itself for that.
QJsonObject built(const HareketForm &form)
{
    return QJsonDocument::fromJson(form.toJson().toJson()).object();
}

} // namespace

// Most checks are tables: a slot ending in _data adds the rows, and the slot of the same name runs
// once per row, fetching the cells by column name. A column name and its QFETCH must therefore
// match exactly, in type too.
class TestHareketRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::SignedInApp::local(testsupport::Staff::admin()); }

    void buildsSets_data()
    {
        QTest::addColumn<QList<SetBilgisi>>("sets");
        QTest::addColumn<QString>("tekrarSayisi");
        QTest::addColumn<QJsonArray>("tekrarlar");
        // {12} fills just the first member, the repetitions, and leaves the extras unset. Three
        // equal counts are written once, as "12"; the number of sets goes to setSayisi.
        QTest::newRow("3x12") << QList<SetBilgisi>{{12}, {12}, {12}} << "12"
                              << QJsonArray{json(R"({"tekrar":12})"), json(R"({"tekrar":12})"),
                                            json(R"({"tekrar":12})")};
        // Counts that differ are joined with commas, one for each set, here "12,10,8".
        QTest::newRow("12,10,8") << QList<SetBilgisi>{{12}, {10}, {8}} << "12,10,8"
                                 << QJsonArray{json(R"({"tekrar":12})"), json(R"({"tekrar":10})"),
                                               json(R"({"tekrar":8})")};
        // The weight is cut to a whole number, 22.5 to 22, and a weight of 0 counts as none: the
        // second set is written with its repetitions alone.
        QTest::newRow("weight 22.5 truncated, weight 0 left out")
            << QList<SetBilgisi>{{.tekrar = 12, .agirlik = 22.5}, {.tekrar = 10, .agirlik = 0.0}}
            << "12,10"
            << QJsonArray{json(R"({"tekrar":12,"agirlik":22})"), json(R"({"tekrar":10})")};
        // An egim of 2.9 becomes 2, so the fraction is cut off and not rounded.
        QTest::newRow("every extra")
            << QList<SetBilgisi>{{.tekrar = 5, .agirlik = 1, .egim = 2.9, .hiz = 3, .zorluk = 4}}
            << "5" << QJsonArray{json(R"({"tekrar":5,"agirlik":1,"egim":2,"hiz":3,"zorluk":4})")};
    }
    void buildsSets()
    {
        QFETCH(QList<SetBilgisi>, sets);
        QFETCH(QString, tekrarSayisi);
        QFETCH(QJsonArray, tekrarlar);
        HareketForm form = complete();
        form.setler = sets;
        const QJsonObject body = built(form);
        QCOMPARE(body.value("setSayisi").toInteger(), sets.size());
        QCOMPARE(body.value("tekrarSayisi").toString(), tekrarSayisi);
        QCOMPARE(body.value("tekrarlar").toArray(), tekrarlar);
        // In an exercise made of sets, the extras stand inside each entry of tekrarlar. The same
        // names at the top level belong to timed exercises and must be absent here.
        for (const char *key : {"sure", "agirlik", "egim", "hiz", "zorluk"})
            QVERIFY2(!body.contains(key), key);
    }

    void keyOrderAndFixedKeys()
    {
        HareketForm form = complete();
        form.name = QStringLiteral(" şınav ");
        form.youtubeCode = QStringLiteral(" abc ");
        form.mola = QStringLiteral("45");
        form.setler = {{12}};
        // The keys are taken from the body before it passes through QJsonObject, which would sort
        // them and hide a wrong order.
        const QStringList keys = form.toJson().keys();
        // The keys up to resimler are written even when empty: complete() sets neither
        // ikincilHedefKaslar nor resimler, and both appear. The set keys and the optional inputs
        // follow only when they have a value, so videoUrl is missing here.
        QCOMPARE(keys,
                 (QStringList{"name", "category", "description", "normalizedName", "zorlukSeviyesi",
                              "ekipman", "hedefler", "birincilHedefKaslar", "ikincilHedefKaslar",
                              "isIA", "zamanliHareket", "showMobileApp", "resimler", "setSayisi",
                              "tekrarSayisi", "tekrarlar", "youtubeCode", "mola"}));
        const QJsonObject body = built(form);
        QCOMPARE(body.value("name").toString(), QStringLiteral("şınav"));
        // The blanks are trimmed first; then ş becomes Ş and the dotless ı becomes I.
        QCOMPARE(body.value("normalizedName").toString(), QStringLiteral("ŞINAV"));
        QCOMPARE(body.value("youtubeCode").toString(), QStringLiteral("abc"));
        QCOMPARE(body.value("mola").toInteger(), 45);
        // A plain i has to become I. Capitals made by Turkish rules would turn it into İ and give
        // another normalised name.
        form.name = QStringLiteral("incline press");
        QCOMPARE(built(form).value("normalizedName").toString(), QStringLiteral("INCLINE PRESS"));
    }

    void buildsTimed_data()
    {
        QTest::addColumn<QString>("sure");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QJsonObject>("expected");
        // The timed weight is cut like that of a set, 10.5 to 10, and the empty speed adds no key.
        QTest::newRow("10.5") << "30"
                              << "10.5"
                              << "" << json(R"({"sure":30,"agirlik":10})");
        // The comma is read as a decimal point; were it refused, the result would be 0 as in the
        // row with letters.
        QTest::newRow("decimal comma 10,5") << "30"
                                            << "10,5"
                                            << "" << json(R"({"sure":30,"agirlik":10})");
        QTest::newRow("blank weight left out") << "30"
                                               << "   "
                                               << "5" << json(R"({"sure":30,"hiz":5})");
        // Letters are not blank, so the key is written, with the value 0. This differs from a set,
        // where a weight of 0 is left out.
        QTest::newRow("letters") << "30"
                                 << "abc"
                                 << "" << json(R"({"sure":30,"agirlik":0})");
    }
    void buildsTimed()
    {
        QFETCH(QString, sure);
        QFETCH(QString, weight);
        QFETCH(QString, speed);
        QFETCH(QJsonObject, expected);
        HareketForm form = complete();
        // A set is put in first so that the next call has something to clear: switching to timed
        // drops the sets.
        form.setler = {{12}};
        form.setZamanli(true);
        QVERIFY(form.setler.isEmpty());
        form.sure = sure;
        form.agirlik = weight;
        form.hiz = speed;
        const QJsonObject body = built(form);
        // A key missing on both sides compares equal as undefined, so the loop also catches an
        // extra that is written but not expected.
        for (const char *key : {"sure", "agirlik", "egim", "hiz", "zorluk"})
            QCOMPARE(body.value(key), expected.value(key));
        for (const char *key : {"setSayisi", "tekrarSayisi", "tekrarlar"})
            QVERIFY2(!body.contains(key), key);
    }

    void blankInputsCountAsEmpty()
    {
        HareketForm form = complete();
        form.mola = QStringLiteral("  ");
        form.youtubeCode = QStringLiteral(" ");
        form.videoUrl = QStringLiteral("\t");
        form.imageUrl = QString();
        const QJsonObject body = built(form);
        for (const char *key : {"mola", "youtubeCode", "videoUrl", "imageUrl"})
            QVERIFY2(!body.contains(key), key);
        // Rest times follow the same number rules as weights: "10,5" gives 10, and letters give 0
        // instead of leaving the key out.
        form.mola = QStringLiteral("10,5");
        QCOMPARE(built(form).value("mola").toInteger(), 10);
        form.mola = QStringLiteral("abc");
        QCOMPARE(built(form).value("mola").toInteger(), 0);
    }

    void readsSets_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QList<qint64>>("counts");
        // One count stands for all sets: "10" with setSayisi 4 gives four sets of 10.
        QTest::newRow("text 10 with 4 sets")
            << json(R"({"tekrarSayisi":"10","setSayisi":4})") << QList<qint64>{10, 10, 10, 10};
        // A list of counts needs no setSayisi; it makes one set for each number, and the blanks
        // after the commas are ignored.
        QTest::newRow("text with blanks")
            << json(R"({"tekrarSayisi":"12, 10, 8"})") << QList<qint64>{12, 10, 8};
        // A count that can't be read keeps its set, with 0 repetitions, so the number of sets is
        // not lost.
        QTest::newRow("letters with 1 set")
            << json(R"({"tekrarSayisi":"abc","setSayisi":1})") << QList<qint64>{0};
        // A single number says nothing about how many sets there are, so without setSayisi none is
        // made.
        QTest::newRow("integer 15 without setSayisi")
            << json(R"({"tekrarSayisi":15})") << QList<qint64>{};
        QTest::newRow("integer with sets")
            << json(R"({"tekrarSayisi":8,"setSayisi":2})") << QList<qint64>{8, 8};
        QTest::newRow("array") << json(R"({"tekrarSayisi":[5,6]})") << QList<qint64>{5, 6};
        // setSayisi decides how many sets are created, so a broken value has to be limited before
        // the list is built: 1e18 gives 100 sets. The expected list uses parentheses to mean a
        // hundred nines; braces would make a list of the two numbers 100 and 9.
        QTest::newRow("a broken count is capped")
            << json(R"({"tekrarSayisi":"9","setSayisi":1e18})") << QList<qint64>(100, 9);
        // tekrarlar takes precedence over tekrarSayisi, so the "1" is ignored. The bare 3 between
        // the two objects is skipped and the sets on either side of it stay in order.
        QTest::newRow("tekrarlar win, non-objects skipped")
            << json(R"({"tekrarlar":[{"tekrar":9},3,{"tekrar":7}],"tekrarSayisi":"1"})")
            << QList<qint64>{9, 7};
        // The flag decides before the counts are looked at: the same counts give four sets in the
        // first row and none here.
        QTest::newRow("timed reads no sets")
            << json(R"({"zamanliHareket":true,"tekrarSayisi":"10","setSayisi":4})")
            << QList<qint64>{};
    }
    void readsSets()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QList<qint64>, counts);
        QList<qint64> got;
        for (const SetBilgisi &set : HareketForm::fromJson(record).setler)
            got.append(set.tekrar);
        QCOMPARE(got, counts);
    }

    void readsFlagsAndKeepsUnknownCodes()
    {
        // An empty record shows the defaults: visible in the mobile app, not isIA, not timed, and
        // no difficulty rather than a guessed one.
        const HareketForm empty = HareketForm::fromJson({});
        QVERIFY(empty.showMobileApp);
        QVERIFY(!empty.isIA);
        QVERIFY(!empty.zamanliHareket);
        QVERIFY(!empty.zorlukSeviyesi);

        // "Orta" and "Chest" differ in case from the codes used elsewhere here. They are in the
        // record to show that reading doesn't tidy stored values.
        const HareketForm form = HareketForm::fromJson(json(
            R"({"categoryId":"g1","name":"A","description":"B","zorlukSeviyesi":"Orta",
                "ekipman":"trx","hedefler":["kuvvet"],"birincilHedefKaslar":["Chest"],
                "showMobileApp":false,"mola":45,"sure":30,"zamanliHareket":true,"agirlik":10.5,
                "egim":3,"tekrarlar":[{"tekrar":12,"agirlik":22.5}]})"));
        // The inputs hold text, so stored numbers come back as text. The fraction of 10.5 survives
        // reading; it is cut only when the body is built.
        QCOMPARE(form.mola, QStringLiteral("45"));
        QCOMPARE(form.sure, QStringLiteral("30"));
        QCOMPARE(form.agirlik, QStringLiteral("10.5"));
        QCOMPARE(form.egim, QStringLiteral("3"));
        // The record has a set in tekrarlar, but it is marked as timed, so the form starts without
        // sets.
        QVERIFY(form.setler.isEmpty());
        QVERIFY(!form.showMobileApp);
        // Saving without a change must not alter the stored codes, so they are written back letter
        // for letter. The group changes its key on the way: it is read from categoryId and written
        // as category.
        const QJsonObject back = built(form);
        QCOMPARE(back.value("zorlukSeviyesi").toString(), QStringLiteral("Orta"));
        QCOMPARE(back.value("ekipman").toString(), QStringLiteral("trx"));
        QCOMPARE(back.value("birincilHedefKaslar").toArray(), QJsonArray{"Chest"});
        QCOMPARE(back.value("category").toString(), QStringLiteral("g1"));
    }

    void roundTripOfSetsAndImages()
    {
        HareketForm form = complete();
        // The weights are whole on purpose. A fraction would be cut when the body is built, and
        // the form read back could not equal this one.
        form.setler = {{.tekrar = 12, .agirlik = 20}, {10}, {.tekrar = 8, .hiz = 2}};
        form.resimler = {QStringLiteral("https://example.org/a.png"),
                         QStringLiteral("private/100200/klasorGaleri/demo-salon.png")};
        QJsonObject stored = built(form);
        // The body says category, while a stored record is read from categoryId. Renaming the key
        // turns the body into a record that fromJson can read; without this the group would come
        // back empty.
        stored.insert("categoryId", stored.take("category"));
        QCOMPARE(HareketForm::fromJson(stored), form);
    }

    void checksBeforeSaveInOrder_data()
    {
        QTest::addColumn<int>("cleared");
        QTest::addColumn<QString>("key");
        // Each row clears the fields up to its own: the first missing one is reported.
        QTest::newRow("name blank") << 0 << "hareket_adi_zorunlu";
        QTest::newRow("description blank") << 1 << "aciklama_zorunlu";
        QTest::newRow("no muscle group") << 2 << "kas_grubu_zorunlu";
        QTest::newRow("timed without duration") << 3 << "sure_zorunlu";
        QTest::newRow("no difficulty") << 4 << "zorluk_seviyesi_zorunlu";
        QTest::newRow("no equipment") << 5 << "ekipman_zorunlu";
        QTest::newRow("no goal") << 6 << "en_az_bir_hedef_secin";
        QTest::newRow("no primary muscle") << 7 << "en_az_bir_birincil_kas_secin";
    }
    void checksBeforeSaveInOrder()
    {
        QFETCH(int, cleared);
        QFETCH(QString, key);
        HareketForm form = complete();
        // The duration is asked for only in a timed exercise, so the form is made timed and given
        // one. Otherwise row 3 would have nothing to report.
        form.zamanliHareket = true;
        form.sure = QStringLiteral("30");
        // The position in this array is the number in the `cleared` column and also the place of
        // the check in the form's order. A new check needs an entry here and a row in the table,
        // at the same position.
        const std::array<std::function<void()>, 8> clear{
            [&] { form.name = QStringLiteral("  "); },
            [&] { form.description = QStringLiteral(" "); },
            [&] { form.categoryId.clear(); },
            [&] { form.sure.clear(); },
            [&] { form.zorlukSeviyesi.reset(); },
            [&] { form.ekipman.reset(); },
            [&] { form.hedefler.clear(); },
            [&] { form.birincilHedefKaslar.clear(); }};
        // Clears from the last field back to the row's own. For row 3 the duration, difficulty,
        // equipment, goals and primary muscles go, while name, description and group stay, so
        // sure_zorunlu must be the one reported.
        for (int i = 7; i >= cleared; --i)
            clear[size_t(i)]();
        QCOMPARE(form.missingForSave(), std::optional<QString>(key));
    }

    void vocabularies()
    {
        QCOMPARE(cardLabel(ekipmanTable(), QStringLiteral("trx")), QStringLiteral("TRX"));
        // The look-up ignores case, so a code stored as KOLAY still gets its label.
        QCOMPARE(cardLabel(zorlukTable(), QStringLiteral("KOLAY")), QStringLiteral("😊 Kolay"));
        QCOMPARE(cardLabel(hedefTable(), QStringLiteral("hipertrofi")),
                 QStringLiteral("💪 Kas Gelişimi"));
        QCOMPARE(zorlukColor(QStringLiteral("Kolay")), zorlukColor(QStringLiteral("kolay")));
        // A code that is not in the table gets this neutral grey.
        QCOMPARE(zorlukColor(QStringLiteral("x")), QColor(0x9E, 0x9E, 0x9E));
        // The sizes and the first entry are pinned, so adding a word to a table or putting another
        // one first has to be followed here.
        QCOMPARE(ekipmanTable().size(), size_t(8));
        QCOMPARE(kasTable().size(), size_t(15));
        QCOMPARE(QString::fromUtf8(ekipmanTable().front().value), QStringLiteral("bodyweight"));
    }

    void planStatus_data()
    {
        // A fixed clock keeps the rows independent of the day the test runs. planStatus() builds
        // the same moment again, and the two must stay equal.
        const QDateTime now(QDate(2026, 5, 1), QTime(12, 0));
        QTest::addColumn<QJsonValue>("expiry");
        QTest::addColumn<PlanDurumu>("status");
        // Writes the moment in UTC although the clock is in local time, so a row passes only if
        // the reader takes account of the zone.
        const auto at = [&now](qint64 secs) {
            return QJsonValue(now.addSecs(secs).toUTC().toString(Qt::ISODateWithMs));
        };
        // The border lies at four full days: 95 hours ahead is still "soon", and the next row,
        // exactly 96 hours, is active.
        QTest::newRow("3 d 23 h") << at((3 * 24 + 23) * 3600) << PlanDurumu::yakindaSona;
        QTest::newRow("4 d") << at(4 * 24 * 3600) << PlanDurumu::aktif;
        QTest::newRow("one minute past") << at(-60) << PlanDurumu::suresiDolmus;
        // An expiry equal to the clock is not past yet; a plan has ended only once its moment lies
        // behind.
        QTest::newRow("now") << at(0) << PlanDurumu::yakindaSona;
        QTest::newRow("none") << QJsonValue() << PlanDurumu::aktif;
        // Text that is no date is treated like a missing expiry, and the plan stays active.
        QTest::newRow("unreadable") << QJsonValue("yarın") << PlanDurumu::aktif;
        // A date may also come wrapped in an object, with its text under iso. An object without
        // that form, as in the next row, counts as no date.
        QTest::newRow("date record one minute past")
            << QJsonValue(QJsonObject{{"__type", "Date"}, {"iso", at(-60).toString()}})
            << PlanDurumu::suresiDolmus;
        QTest::newRow("other record") << QJsonValue(QJsonObject{{"x", 1}}) << PlanDurumu::aktif;
    }
    void planStatus()
    {
        QFETCH(QJsonValue, expiry);
        QFETCH(PlanDurumu, status);
        QCOMPARE(planDurumu(expiry, QDateTime(QDate(2026, 5, 1), QTime(12, 0))), status);
    }

    void unwrapRules_data()
    {
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c"); // -1: no rows and the failure
        const QJsonObject inner{{"objectId", "x"}};
        // The rules differ here: only the first goes down through results to items and finds two
        // rows. The other two keep the single outer object as their one row.
        QTest::newRow("results.items")
            << QJsonArray{QJsonObject{
                   {"results", QJsonObject{{"items", QJsonArray{inner, inner}}}}}}
            << 2 << 1 << 1;
        // A lone object holding items is opened by all three rules, which is why the count is 3
        // and not 1.
        QTest::newRow("items") << QJsonArray{QJsonObject{
                                      {"items", QJsonArray{inner, inner, inner}}}}
                               << 3 << 3 << 3;
        QTest::newRow("plain rows") << QJsonArray{inner, inner} << 2 << 2 << 2;
        // Two rules turn a wrong type into an empty list, while the third reports a failure, so
        // its caller can tell broken data from no data.
        QTest::newRow("items not a list")
            << QJsonArray{QJsonObject{{"items", "x"}}} << 0 << 0 << -1;
        // No rows at all is a valid answer for the third rule too: an empty list, not the failure.
        QTest::newRow("empty") << QJsonArray{} << 0 << 0 << 0;
    }
    void unwrapRules()
    {
        QFETCH(QJsonArray, rows);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QCOMPARE(unwrapHicPlan(rows).size(), a);
        QCOMPARE(unwrapPlaniBiten(rows).size(), b);
        const std::optional<QJsonArray> last = unwrapSonVerilen(rows);
        // Maps the empty optional to -1, so that a failure can't be mistaken for a list of length
        // 0.
        QCOMPARE(last ? int(last->size()) : -1, c);
    }

    void chips()
    {
        const PlanChip orta = seviyeChip(QStringLiteral("ORTA"));
        // A stored level is shown in the interface language, whatever its case.
        QCOMPARE(orta.label, core::Lang::txt(QStringLiteral("orta")));
        QCOMPARE(orta.color, QColor(0xFF, 0x98, 0x00));
        QCOMPARE(orta.icon, QStringLiteral("sentiment_neutral"));
        // A missing level still gets a chip, with the question mark icon and a label that isn't
        // empty, so the place on screen isn't left blank.
        QCOMPARE(seviyeChip(QString()).icon, QStringLiteral("help_outline"));
        QVERIFY(!seviyeChip(QString()).label.isEmpty());

        // The same stored goal is asked for with both values of the flag. The label is the same
        // either way, but the icon is not: with false, the spelling with a blank gets the question
        // mark, and only the one with an underscore gets its own icon.
        const PlanChip lastGiven = hedefChip(QStringLiteral("kilo verme"), true);
        const PlanChip ended = hedefChip(QStringLiteral("kilo verme"), false);
        QCOMPARE(lastGiven.color, QColor(0xFF, 0x98, 0x00));
        QCOMPARE(ended.icon, QStringLiteral("help_outline"));
        // Both spellings are shown in the interface language, not as stored.
        QCOMPARE(lastGiven.label, core::Lang::txt(QStringLiteral("kilo_verme")));
        QCOMPARE(ended.label, core::Lang::txt(QStringLiteral("kilo_verme")));
        QCOMPARE(hedefChip(QStringLiteral("kilo_verme"), false).icon,
                 QStringLiteral("trending_down"));
    }
};

QTEST_MAIN(TestHareketRecord)
#include "tst_hareket_record.moc"
