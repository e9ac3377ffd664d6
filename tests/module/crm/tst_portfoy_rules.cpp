// The representative and portfolio rules as tables: lead-state and segment badges (case, unknown
// and missing values), the filter options and the hidden day filter, the branch picker (none
// chosen means every branch), customer paging, the record date in local time, the gender, and
// the export rows.

#include "core/i18n/lang.h"
#include "module/crm/model/portfoy/portfoy_rules.h"
#include "support/signed_in_app.h"

#include <QTest>

using namespace testsupport;
using namespace crm;
using core::Lang;

// Drives each rule with literal inputs and compares the whole result, mostly through a slot that
// takes its rows from the _data slot of the same name. One signed-in app is built before the first
// slot and released after the last, and the slots share no other state, so they do not depend on
// each other's order. Expected labels are looked up through Lang::txt while the rows are built, so
// a check pins which text key a rule picks and not its wording. A new case is normally just a new
// row.
class TestPortfoyRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;

private slots:
    void initTestCase()
    {
        // POSIX zone strings count hours west of Greenwich, so "-3" means UTC+3, and the name
        // stands in angle brackets because it holds a sign and digits. Fixing the zone keeps the
        // date expectations independent of the machine, and it is set before the app starts so
        // that nothing converts a time under another zone first.
        qputenv("TZ", "<+03>-3");
        m_app = SignedInApp::local(Staff::admin());
    }
    void cleanupTestCase() { m_app.reset(); }

    void leadStatusBadges_data()
    {
        QTest::addColumn<QJsonValue>("status");
        QTest::addColumn<QString>("text"); // empty: no badge, "-" as plain text
        QTest::addColumn<QColor>("colour");
        QTest::newRow("won") << QJsonValue("won") << Lang::txt("kazanildi") << QColor(0x388E3C);
        // Case does not matter for a known state: "WON" must find the same text and colour as
        // "won".
        QTest::newRow("WON") << QJsonValue("WON") << Lang::txt("kazanildi") << QColor(0x388E3C);
        QTest::newRow("new") << QJsonValue("new") << Lang::txt("lead_durum_yeni")
                             << QColor(0x2196F3);
        // An unknown state is still shown, as its own text in upper case on grey: "x" becomes "X".
        QTest::newRow("unknown") << QJsonValue("x") << QStringLiteral("X") << QColor(0x9E9E9E);
        // Undefined and null both mean no badge. The colour here is only a filler, since it is not
        // compared when the text is empty.
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << QString() << QColor();
        QTest::newRow("null") << QJsonValue() << QString() << QColor();
    }
    void leadStatusBadges()
    {
        QFETCH(QJsonValue, status);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        const auto badge = leadStatusBadge(status);
        // The text column also says whether a badge is expected: an empty text demands an empty
        // optional, any other text demands a value. The colour is compared only inside the branch,
        // where there is a badge to read.
        QCOMPARE(badge.has_value(), !text.isEmpty());
        if (badge) {
            QCOMPARE(badge->text, text);
            QCOMPARE(badge->colour, colour);
        }
    }

    void segmentBadges_data()
    {
        QTest::addColumn<QJsonValue>("segment");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("aktif_lead")
            << QJsonValue("aktif_lead") << Lang::txt("aktif_lead") << QColor(0x9C27B0);
        QTest::newRow("PASIF") << QJsonValue("PASIF") << Lang::txt("pasif") << QColor(0xF44336);
        QTest::newRow("unknown") << QJsonValue("vip") << QStringLiteral("VIP") << QColor(0x9E9E9E);
        // Unlike a lead state, a missing segment still gives a badge, "-" on grey, so segmentBadge
        // needs no optional and the whole struct can be compared at once.
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << QStringLiteral("-")
                                 << QColor(0x9E9E9E);
    }
    void segmentBadges()
    {
        QFETCH(QJsonValue, segment);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        // The extra parentheses keep the comma inside the braces from being read as a macro
        // argument separator.
        QCOMPARE(segmentBadge(segment), (PortfoyBadge{text, colour}));
    }

    void filterOptions()
    {
        const QList<PortfoyOption> segments = segmentOptions();
        // The size counts the empty entry that comes first and stands for no segment. Checking
        // index 3 as well pins the order of the list, not just its content.
        QCOMPARE(segments.size(), 6);
        QCOMPARE(segments.first(), (PortfoyOption{QString(), QString()}));
        QCOMPARE(segments.at(3), (PortfoyOption{"azalan", Lang::txt("azalan")}));
        const QList<PortfoyOption> days = dayOptions();
        // The days run from 1 to 365 with no empty entry. The ids are plain number texts, while
        // the labels add the unit after a space.
        QCOMPARE(days.size(), 365);
        QCOMPARE(days.first().id, QStringLiteral("1"));
        QCOMPARE(days.last().label, QStringLiteral("365 ") + Lang::txt("gun_alti"));
    }

    // A hidden day filter sends nothing, so it cannot narrow the list unseen.
    void hiddenDayFilterSendsNull_data()
    {
        QTest::addColumn<QString>("segment"); // "none": never chosen
        QTest::addColumn<bool>("shown");
        QTest::newRow("never chosen") << "none" << true;
        QTest::newRow("empty entry") << "" << true;
        QTest::newRow("aktif") << "aktif" << true;
        QTest::newRow("azalan") << "azalan" << true;
        QTest::newRow("pasif") << "pasif" << false;
        QTest::newRow("potansiyel") << "potansiyel" << false;
        QTest::newRow("aktif_lead") << "aktif_lead" << false;
    }
    void hiddenDayFilterSendsNull()
    {
        QFETCH(QString, segment);
        QFETCH(bool, shown);
        // A text column cannot hold "no value", so the word "none" stands in for it. This keeps a
        // filter that was never touched apart from the empty entry, which is a choice with an
        // empty id.
        const std::optional<QString> chosen =
            segment == u"none" ? std::nullopt : std::optional<QString>(segment);
        QCOMPARE(dayFilterShown(chosen), shown);
        // The day value is "30" in every row, so only the segment decides: "azalan" passes it on,
        // "pasif" drops it although a value is still held.
        QCOMPARE(sentDays(chosen, QStringLiteral("30")),
                 shown ? std::optional<QString>(QStringLiteral("30")) : std::nullopt);
    }

    void branchDropDown()
    {
        // One complete branch and two with a gap. Without an objectId there is nothing to send, so
        // that entry is left out; without a name the entry stays under a substitute label.
        const QJsonArray branches{QJsonObject{{"objectId", "a"}, {"branchName", "Kadıköy"}},
                                  QJsonObject{{"branchName", "Kimliksiz"}},
                                  QJsonObject{{"objectId", "b"}}};
        QCOMPARE(subeDropdownList(branches),
                 (QList<PortfoyOption>{{"a", "Kadıköy"}, {"b", "Unknown Branch"}}));
        QVERIFY(subeDropdownList({}).isEmpty());
    }

    void definitionBranches_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("field");
        // With nothing chosen the ids of all branches are sent, yet the field shows the prompt
        // instead of "A, B, C".
        QTest::newRow("none chosen: every branch")
            << QStringList() << QStringList{"a", "b", "c"} << Lang::txt("sube_secin");
        // The two results differ in order: the ids keep the order of choosing, c then a, while the
        // field text follows the branch list and reads "A, C".
        QTest::newRow("two") << QStringList{"c", "a"} << QStringList{"c", "a"}
                             << QStringLiteral("A, C");
    }
    void definitionBranches()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, sent);
        QFETCH(QString, field);
        const QList<PortfoyOption> branches{{"a", "A"}, {"b", "B"}, {"c", "C"}};
        QCOMPARE(definedBranches(chosen, branches), sent);
        QCOMPARE(branchFieldText(chosen, branches), field);
        // The picker opens with every branch ticked while none is chosen; unticking all of
        // them and confirming chooses none again, which means every branch once more.
        QCOMPARE(pickerStart(chosen, branches), sent);
    }

    void customerPaging()
    {
        CustomerPaging paging;
        // Before any answer there is no total to compare with, so a fresh paging must report more
        // or the first page would not be requested.
        QVERIFY(paging.hasMore());
        QCOMPARE(paging.nextSkip(), 0);
        // The next skip is the number of rows already listed: 50 of 120 leaves more and continues
        // at 50, while 120 of 120 ends.
        paging = {.listed = 50, .total = 120};
        QVERIFY(paging.hasMore());
        QCOMPARE(paging.nextSkip(), 50);
        paging.listed = 120;
        QVERIFY(!paging.hasMore());
        // A server whose count overstates what it sends still ends.
        paging = {.listed = 60, .total = 120, .lastEmpty = true};
        // By the counts alone, 60 of 120 would ask again; the empty last page overrules them and
        // stops the paging.
        QVERIFY(!paging.hasMore());
    }

    void recordDate_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        // Three hours on top of 21:30 pass midnight, so the day moves to the 6th along with the
        // time becoming 00:30.
        QTest::newRow("UTC evening at UTC+3") << QJsonValue("2024-03-05T21:30:00Z") << "06.03.2024"
                                              << "00:30";
        QTest::newRow("date record")
            << QJsonValue(QJsonObject{{"iso", "2024-03-05T09:00:00Z"}}) << "05.03.2024"
            << "12:00";
        QTest::newRow("not a date") << QJsonValue("abc") << "-"
                                    << "-";
        // A bare number is not taken as a timestamp. Like unreadable text and a missing value, it
        // gives "-" in both cells.
        QTest::newRow("a number") << QJsonValue(12) << "-"
                                  << "-";
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "-"
                                 << "-";
    }
    void recordDate()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QCOMPARE(recordDateCell(value), (DateCell{date, time}));
    }

    void gender_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("woman");
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("\"true\"") << QJsonValue("true") << true;
        // Only the boolean true and the text "true" count as a woman; "1" does not, and neither
        // does a missing value.
        QTest::newRow("\"1\"") << QJsonValue("1") << false;
        QTest::newRow("false") << QJsonValue(false) << false;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void gender()
    {
        QFETCH(QJsonValue, value);
        QFETCH(bool, woman);
        QCOMPARE(isWomanValue(value), woman);
        // genderText knows two answers here, so a missing value reads as "erkek" and not as
        // unknown.
        QCOMPARE(genderText(value), Lang::txt(woman ? "kadin" : "erkek"));
    }

    void exportRows()
    {
        const QJsonObject row{{"temsilciAdi", "Nazlı"},  {"nameSurname", "Berk"},
                              {"leadStatus", "won"},     {"expiryDate", "2024-03-05T21:30:00Z"},
                              {"segmentTipi", "azalan"}, {"gsmNo", QJsonValue()}};
        // Nine columns in fixed order, with "-" for absent fields and for the null gsmNo. The lead
        // state goes out raw as "won" while the segment is translated, and the date is the local
        // day written with dashes, so 21:30 UTC on the 5th exports as the 6th.
        QCOMPARE(portfoyExportRow(row), (QStringList{"Nazlı", "Berk", "-", "won", "-", "-",
                                                     "06-03-2024", "-", Lang::txt("azalan")}));
        // An empty record still fills its columns, so the first and the last can be read.
        QCOMPARE(portfoyExportRow({}).first(), QStringLiteral("-"));
        QCOMPARE(portfoyExportRow({}).last(), QStringLiteral("-"));
        // The representative the rows were listed for, whatever the drop-down holds now.
        const QJsonObject customer{{"createdAt", "2024-03-05T21:30:00Z"}, {"isWoman", "true"}};
        // Gaps are not uniform in this export: some columns stay blank and one says "bilinmiyor".
        // An empty representative name becomes "-", as the next check shows.
        QCOMPARE(customersExportRow(customer, QStringLiteral("Ece")),
                 (QStringList{"06-03-2024", "Ece", "", Lang::txt("bilinmiyor"), "",
                              Lang::txt("kadin")}));
        QCOMPARE(customersExportRow({}, QString()).at(1), QStringLiteral("-"));
    }
};

QTEST_MAIN(TestPortfoyRules)
#include "tst_portfoy_rules.moc"
