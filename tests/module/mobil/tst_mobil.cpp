// The members' app rules as plain functions: the switch table and its value rule, the one-key
// save body and the reload that keeps later changes; the announcement and slide records, forms,
// checks, branch choices, order numbers and request bodies.

#include "module/mobil/model/icerik_rules.h"
#include "module/mobil/model/mobil_ayar_table.h"

#include <QSet>
#include <QTest>

using namespace mobil;

namespace {

// Passed in wherever a rule needs the current moment, so results don't depend on the day the tests
// run. It is in local time, so its text form carries no zone suffix.
const QDateTime kNow(QDate(2026, 12, 29), QTime(10, 0), Qt::LocalTime);

// One branch is named by branchName and the other by name. branchOptions puts "hepsi" ahead of
// them, so the list holds three entries. A branch id outside it, such as subeGizli, plays a branch
// the user cannot see.
QList<BranchOption> options()
{
    return branchOptions({{{"objectId", "subeA"}, {"branchName", "Kadıköy"}},
                          {{"objectId", "subeB"}, {"name", "Ataşehir"}}});
}

} // namespace

// The slots share no state beyond the constants above. Where a slot has a partner ending in _data,
// QtTest runs it once for each row that partner adds, and QFETCH reads the row's columns by name.
class TestMobil : public QObject
{
    Q_OBJECT

private slots:
    // A set drops duplicates, so a field, server key or reading position used twice would leave
    // its set smaller than 42. The position becomes text only to fit the same set type.
    void switchTableHasEveryKeyOnce()
    {
        QSet<QString> fields, keys, orders;
        for (const AyarField &f : ayarFields()) {
            fields.insert(f.field);
            keys.insert(f.serverKey);
            orders.insert(QString::number(f.readOrder));
        }
        // A switch added to or taken from the table changes this number, the three below and the
        // one at the end of the reading-order test.
        QCOMPARE(ayarFields().size(), 42);
        QCOMPARE(fields.size(), 42);
        QCOMPARE(keys.size(), 42);
        QCOMPARE(orders.size(), 42);
        // The field name and the server key are spelled differently here, z against s, so one
        // cannot be worked out from the other; the table has to hold both.
        QCOMPARE(ayarField("aOnlineRezervazyon")->serverKey, QString("a_online_rezervasyon"));
        QCOMPARE(ayarField("aSozlesemeler")->labelKey, QString("sozlesmeler"));
        // An unknown field gives a null result. Code that takes a field name from outside has to
        // test for that before it dereferences.
        QVERIFY(!ayarField("aYok"));
    }

    // Three sources are tried in turn: the club's current value, the described default, then the
    // built-in of the switch. The rows move down that chain one step at a time and end with values
    // that are refused.
    void switchValue_data()
    {
        QTest::addColumn<QJsonObject>("current");
        QTest::addColumn<QJsonObject>("described");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected"); // bool, or the refused key

        // With both objects empty the answer differs by switch: false for aAppChat, true for
        // aAppPt. The built-in therefore belongs to the table entry and is not one shared
        // fallback.
        QTest::newRow("nothing: chat's built-in off")
            << QJsonObject() << QJsonObject() << "aAppChat" << QVariant(false);
        QTest::newRow("nothing: pt's built-in on")
            << QJsonObject() << QJsonObject() << "aAppPt" << QVariant(true);
        // The club's false has to beat a described true. A lookup that tested the value's truth
        // instead of its presence would fall through to the default and turn the switch on.
        QTest::newRow("club's value wins")
            << QJsonObject{{"a_appPt", false}}
            << QJsonObject{{"a_appPt", QJsonObject{{"default", true}}}} << "aAppPt"
            << QVariant(false);
        // A null counts as not set, so the lookup goes on to the description and returns its true.
        QTest::newRow("null: described default")
            << QJsonObject{{"a_appChat", QJsonValue()}}
            << QJsonObject{{"a_appChat", QJsonObject{{"default", true}}}} << "aAppChat"
            << QVariant(true);
        // The description may be a bare boolean as well as an object with a "default" entry.
        QTest::newRow("plain described value")
            << QJsonObject() << QJsonObject{{"a_appChat", true}} << "aAppChat" << QVariant(true);
        // An object without "default" says nothing about the value, so aAppChat's own false is
        // used.
        QTest::newRow("description without default: built-in")
            << QJsonObject() << QJsonObject{{"a_appChat", QJsonObject{{"type", "boolean"}}}}
            << "aAppChat" << QVariant(false);
        // Text is not converted to a boolean. The result is the server key, which tells the caller
        // which setting was refused.
        QTest::newRow("text refused") << QJsonObject{{"a_appChat", "evet"}} << QJsonObject()
                                      << "aAppChat" << QVariant(QString("a_appChat"));
        // The same strictness holds for the described default: 1 is not taken as true.
        QTest::newRow("number default refused")
            << QJsonObject() << QJsonObject{{"a_appChat", QJsonObject{{"default", 1}}}}
            << "aAppChat" << QVariant(QString("a_appChat"));
    }

    // The lookup is dereferenced without a check, so a row must name a field the table has.
    void switchValue()
    {
        QFETCH(QJsonObject, current);
        QFETCH(QJsonObject, described);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        const auto value = ayarValue(*ayarField(field), current, described);
        // The type of the expected value picks the alternative to read. std::get throws when the
        // result holds the other one, so a refusal cannot pass for a false, nor a boolean for a
        // key.
        if (expected.typeId() == QMetaType::Bool)
            QCOMPARE(std::get<bool>(value), expected.toBool());
        else
            QCOMPARE(std::get<QString>(value), expected.toString());
    }

    // Reading goes by the table's order, not by the order of keys in the JSON. Values read before
    // the refused one are kept, and nothing after it is filled in.
    void readStopsAtTheFirstRefusedValueInReadingOrder()
    {
        // a_appSlider is read fifth, a_app_kod_olustur sixteenth.
        const AyarRead read = readAyarlar({{"a_appSlider", false}, {"a_app_kod_olustur", "x"}}, {});
        QCOMPARE(read.failed, std::optional<QString>("a_app_kod_olustur"));
        QCOMPARE(read.values.value("aAppSlider"), false);
        // This switch is not in the input at all, so its presence shows that defaults are filled
        // in along the way and not in a later pass.
        QVERIFY(read.values.contains("aRezervasyonlar"));  // read eighth
        QVERIFY(!read.values.contains("aAppAppEgzersiz")); // read after the failure
        // An empty answer is no failure: all 42 switches then take their built-in values.
        QVERIFY(!readAyarlar({}, {}).failed);
        QCOMPARE(readAyarlar({}, {}).values.size(), 42);
    }

    // The body uses the server key, not the field name. An unknown field gives an empty body
    // instead of a key the server was never told about.
    void saveBodyHoldsOneKey()
    {
        QCOMPARE(ayarSaveBody("aOnlineRezervazyon", false),
                 (QJsonObject{{"a_online_rezervasyon", false}}));
        QVERIFY(ayarSaveBody("aYok", true).isEmpty());
    }

    // The third argument names the switches changed after the failed save. aAppChat is not among
    // them, so the loaded false replaces the shown true; aAppPt is, so the shown false outlives
    // the loaded true.
    void reloadKeepsLaterChanges()
    {
        const QHash<QString, bool> shown{{"aAppChat", true}, {"aAppPt", false}};
        const QHash<QString, bool> loaded{{"aAppChat", false}, {"aAppPt", true}};
        const auto after = ayarValuesAfterReload(shown, loaded, {"aAppPt"});
        QCOMPARE(after.value("aAppChat"), false); // the failed save's switch: server's value
        QCOMPARE(after.value("aAppPt"), false);   // changed later: stays as the user set it
    }

    // Even without any branch there is one option, "hepsi", so a form can always show a choice.
    void branchOptionsStartWithEveryBranch()
    {
        const QList<BranchOption> none = branchOptions({});
        QCOMPARE(none.size(), 1);
        QCOMPARE(none.first().id, QString("hepsi"));
        // Of these six records three add an option. The second "a" is a duplicate and the first
        // label stays, the blank id is dropped, and "hepsi" is already at the front. With that
        // front entry the list has four.
        const QList<BranchOption> some =
            branchOptions({{{"objectId", "a"}, {"branchName", "A"}},
                           {{"objectId", "a"}, {"branchName", "again"}},
                           {{"objectId", ""}, {"branchName", "blank"}},
                           {{"objectId", "hepsi"}},
                           {{"objectId", "c"}, {"ad", "C"}},
                           {{"objectId", "d"}}});
        QCOMPARE(some.size(), 4);
        QCOMPARE(some.at(1).label, QString("A"));
        // The label may also come from "ad". The record after it has no name at all and still
        // keeps its place.
        QCOMPARE(some.at(2).label, QString("C"));
        QCOMPARE(some.at(3).id, QString("d"));
        // An id that is not in the list gets the first option's label, the one for every branch.
        QCOMPARE(branchLabel(some, "yok"), some.first().label);
    }

    // Missing fields are filled with defaults, while a field of the wrong kind costs the whole
    // record: the result is then empty and the caller must test it before use.
    void readRecords()
    {
        const auto duyuru =
            readIcerik(IcerikKind::duyuru, {{"objectId", "d1"}, {"title", "T"}}, kNow);
        QVERIFY(duyuru);
        QCOMPARE(duyuru->value("closeButtonLabel").toString(), QString("Anladım"));
        QCOMPARE(duyuru->value("branchId").toString(), QString("hepsi"));
        // A missing end stays missing and is not stored as empty text, so contains() is the way to
        // ask for it.
        QVERIFY(!duyuru->contains("expiryDate"));
        QCOMPARE(QDateTime::fromString(duyuru->value("startDate").toString(), Qt::ISODateWithMs),
                 kNow);
        // The end date given here is dropped because the slide is unlimited. The missing order
        // number becomes 1.
        const auto slide = readIcerik(
            IcerikKind::slayt,
            {{"objectId", "s1"}, {"unlimited", true}, {"expiryDate", "2027-01-01T00:00:00.000Z"}},
            kNow);
        QCOMPARE(slide->value("row").toInt(), 1);
        QVERIFY(!slide->contains("expiryDate"));
        QVERIFY(!readIcerik(IcerikKind::slayt, {{"row", "2"}}, kNow));
        QVERIFY(!readIcerik(IcerikKind::duyuru, {{"title", 5}}, kNow));
        QVERIFY(!readIcerik(IcerikKind::duyuru, {{"startDate", "dün"}}, kNow));
    }

    // The rows start from a form that can be sent and spoil one value, so the refusal found
    // belongs to that value. An empty refusal means the form may go.
    void refusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QJsonObject>("values");
        QTest::addColumn<QString>("refusal");
        const QJsonObject duyuru{{"title", " Başlık "},
                                 {"description", "Yazı"},
                                 {"closeButtonLabel", "Tamam"},
                                 {"bannerImageUrl", "a.png"},
                                 {"startDate", "2026-12-29T10:00:00.000"},
                                 {"expiryDate", "2026-12-29T10:00:00.000"}};
        QJsonObject slide = duyuru;
        slide.insert("contentImageUrl", "b.png");
        // The object comes in by value, so the change is made on a copy and the base stays
        // sendable for the next row.
        const auto with = [](QJsonObject o, const char *key, const QJsonValue &v) {
            o.insert(key, v);
            return o;
        };
        const int d = int(IcerikKind::duyuru), s = int(IcerikKind::slayt);
        QTest::newRow("duyuru sendable, end equal to start") << d << duyuru << QString();
        // Spaces alone count as empty, though spaces around real text, as in the base title, are
        // accepted.
        QTest::newRow("title of spaces")
            << d << with(duyuru, "title", "   ") << "duyuru_basligini_yazin";
        QTest::newRow("no text") << d << with(duyuru, "description", "") << "duyuru_yazisini_yazin";
        QTest::newRow("no button")
            << d << with(duyuru, "closeButtonLabel", " ") << "onay_buton_yazisini_yazin";
        QTest::newRow("no cover") << d << with(duyuru, "bannerImageUrl", "")
                                  << "kapak_resim_urlsi_girin";
        // The window is tested at its edge: an end at 10:00 with a start at 10:00 passes in the
        // first row, an end at 09:59 does not.
        QTest::newRow("end a minute before start")
            << d << with(duyuru, "expiryDate", "2026-12-29T09:59:00.000")
            << "bitis_zamani_baslamadan_once_olamaz";
        // The end lies a day before the start, yet nothing is refused, since an unlimited record
        // has no window to check.
        QTest::newRow("unlimited ignores the window")
            << d << with(with(duyuru, "expiryDate", "2026-12-28T09:59:00.000"), "unlimited", true)
            << QString();
        QTest::newRow("slide sendable") << s << slide << QString();
        QTest::newRow("slide title") << s << with(slide, "title", "") << "slayt_basligi_yazin";
        QTest::newRow("slide text")
            << s << with(slide, "description", "") << "slayt_icerigini_yazin";
        QTest::newRow("slide no body picture")
            << s << with(slide, "contentImageUrl", "") << "gövde_metni_yazin";
        // The button text is required for announcements alone; the same empty value refuses one
        // above.
        QTest::newRow("slide needs no button")
            << s << with(slide, "closeButtonLabel", "") << QString();
    }

    void refusals()
    {
        QFETCH(int, kind);
        QFETCH(QJsonObject, values);
        QFETCH(QString, refusal);
        // The result is empty when nothing is refused, and value_or turns that into the empty text
        // the sendable rows expect.
        const auto found = icerikRefusal(IcerikKind(kind), icerikFormFromValues(values));
        QCOMPARE(found.value_or(QString()), refusal);
    }

    // The next number is the highest row plus one, not the count plus one and not the first gap:
    // 1, 5, 2, 2 gives 6, and an empty list gives 1.
    void orderNumbers()
    {
        QCOMPARE(nextSiraNo({}), 1);
        const QList<QJsonObject> slides{{{"row", 1}}, {{"row", 5}}, {{"row", 2}}, {{"row", 2}}};
        QCOMPARE(nextSiraNo(slides), 6);
        // Empty text and text that is no number both take the next free number. A typed 0 is a
        // real number and is kept, and spaces around a number are ignored.
        QCOMPARE(siraNoOf("", slides), 6);
        QCOMPARE(siraNoOf("x", slides), 6);
        QCOMPARE(siraNoOf("0", slides), 0);
        QCOMPARE(siraNoOf(" 3 ", slides), 3);
        // A slide at the largest number: the next one shares it rather than wrapping round.
        const QList<QJsonObject> last{{{"row", 2147483647}}};
        QCOMPARE(nextSiraNo(last), 2147483647);
    }

    // What the form shows and what is sent are checked apart. On sending, empty text stands for
    // every branch, while the form shows that choice as "hepsi".
    void branchSent_data()
    {
        QTest::addColumn<QJsonObject>("record"); // empty: a new one
        QTest::addColumn<QString>("choice");     // empty: untouched
        QTest::addColumn<QString>("startsAt");
        QTest::addColumn<QString>("sent");
        const QJsonObject seen{{"objectId", "x"}, {"branchId", "subeB"}};
        const QJsonObject unseen{{"objectId", "x"}, {"branchId", "subeGizli"}};
        const QJsonObject all{{"objectId", "x"}, {"branchId", "hepsi"}};
        QTest::newRow("new, untouched: every branch") << QJsonObject() << ""
                                                      << "hepsi"
                                                      << "";
        QTest::newRow("new, chosen branch sent") << QJsonObject() << "subeB"
                                                 << "hepsi"
                                                 << "subeB";
        QTest::newRow("new, hepsi as empty") << QJsonObject() << "hepsi"
                                             << "hepsi"
                                             << "";
        QTest::newRow("edit starts at its branch") << seen << ""
                                                   << "subeB"
                                                   << "subeB";
        QTest::newRow("edit to every branch") << seen << "hepsi"
                                              << "subeB"
                                              << "";
        QTest::newRow("edit to another") << seen << "subeA"
                                         << "subeB"
                                         << "subeA";
        // The form cannot show subeGizli, so it shows "hepsi", but an untouched choice sends the
        // record's own branch. Sending what is shown would publish the record to every branch.
        QTest::newRow("unseen untouched stays") << unseen << ""
                                                << "hepsi"
                                                << "subeGizli";
        // The form shows the same "hepsi" as in the row above; only the touched mark tells a
        // deliberate choice from a fallback.
        QTest::newRow("unseen, chosen every branch") << unseen << "hepsi"
                                                     << "hepsi"
                                                     << "";
        QTest::newRow("every branch stays") << all << ""
                                            << "hepsi"
                                            << "";
    }

    void branchSent()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, choice);
        QFETCH(QString, startsAt);
        QFETCH(QString, sent);
        IcerikForm form = icerikFormOf(
            record.isEmpty() ? std::nullopt : std::optional<QJsonObject>(record), options(), kNow);
        QCOMPARE(form.branch, startsAt);
        // A choice made by the user sets the branch and the touched mark together. The mark and
        // the record's own branch must both survive the trip through the kit's values, or the
        // unseen rows fail.
        if (!choice.isEmpty()) {
            form.branch = choice;
            form.branchTouched = true;
        }
        // Through the kit's values, as the form hands them over.
        QCOMPARE(branchToSend(icerikFormFromValues(icerikValues(form))), sent);
    }

    // The key lists are compared in order, so moving a field within a body fails here just as
    // leaving one out does.
    void bodies()
    {
        IcerikForm form = icerikFormOf(std::nullopt, options(), kNow);
        form.title = " Başlık ";
        form.text = "Yazı";
        form.buttonLabel = "Tamam";
        form.cover = "a.png";
        form.body = "b.png";
        form.branch = "subeA";
        form.branchTouched = true;
        const auto create = icerikBody(IcerikKind::duyuru, form, true, 0, kNow);
        QCOMPARE(create.keys(),
                 (QStringList{"title", "description", "unLimited", "closeButtonLabel", "clientView",
                              "adminView", "isPrivate", "brinvale", "branch", "startDate",
                              "expiryDate", "bannerImage"}));
        // The title goes out with its outer spaces: the check ignores them, but sending does not
        // trim.
        QCOMPARE(create.value("title").toString(), QString(" Başlık "));
        QCOMPARE(create.value("branch").toString(), QString("subeA"));
        QCOMPARE(create.value("startDate").toString(), QString("2026-12-29T10:00:00.000"));
        // The form's untouched end comes out thirty days after kNow: 29 December plus 30 days is
        // 28 January.
        QCOMPARE(create.value("expiryDate").toString(), QString("2027-01-28T10:00:00.000"));

        form.unlimited = true;
        form.id = "d1";
        // The update leaves out clientView, adminView, isPrivate and brinvale, which the create
        // body has, and it puts branch first.
        const auto update = icerikBody(IcerikKind::duyuru, form, false, 0, kNow);
        QCOMPARE(update.keys(), (QStringList{"branch", "title", "description", "unLimited",
                                             "startDate", "closeButtonLabel", "bannerImage"}));

        // Slides use other key names than announcements: unlimited for unLimited, bannerImageUrl
        // for bannerImage. The 6 passed in is the order number and goes out as row.
        const auto slide = icerikBody(IcerikKind::slayt, form, true, 6, kNow);
        QCOMPARE(slide.keys(), (QStringList{"title", "description", "row", "unlimited", "branch",
                                            "startDate", "bannerImageUrl", "contentImageUrl"}));
        QCOMPARE(slide.value("row").toInt(), 6);
        const auto slideUpdate = icerikBody(IcerikKind::slayt, form, false, 2, kNow);
        QCOMPARE(slideUpdate.keys().first(), QString("branch"));
    }

    // The moment is written in the zone it carries and not converted: UTC ends in Z, local time
    // has no suffix. So kNow reads 10:00 on a machine in any zone.
    void serverMomentsKeepTheirZone()
    {
        const QDateTime utc(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC);
        QCOMPARE(isoText(utc), QString("2026-12-01T09:00:00.000Z"));
        QCOMPARE(isoText(kNow), QString("2026-12-29T10:00:00.000"));
    }
};

QTEST_MAIN(TestMobil)
#include "tst_mobil.moc"
