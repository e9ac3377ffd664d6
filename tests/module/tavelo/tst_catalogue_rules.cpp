// The service catalogue's rules: the service count, the category type names, branch names, which
// categories a branch shows and the figures, and the service form: its fill from a record (an
// unset excuse value stays unset) and its body from what was typed (blank numbers keep their
// defaults, any other text must be a whole number of at least 0).

#include "core/i18n/lang.h"
#include "module/tavelo/model/catalogue_rules.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QTest>

using namespace tavelo;

// Each slot with a "_data" partner runs once per row of that partner's table, the others run once.
// No widget or server is involved: the rules are plain functions over JSON and records.
class TestCatalogueRules : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. The branch name rows compare with Turkish texts, so the
    // language has to be loaded by then.
    void initTestCase() { core::Lang::load(QStringLiteral("tr")); }

    // A count is read from a whole number or from text made of digits; what is neither gives 0
    // rather than an error.
    void counts_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("count");
        QTest::newRow("text of digits") << QJsonValue("7") << 7;
        QTest::newRow("number") << QJsonValue(7) << 7;
        QTest::newRow("word") << QJsonValue("x") << 0;
        // A fraction is not cut down to 2: it is no count at all, so 0.
        QTest::newRow("fraction") << QJsonValue(2.5) << 0;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 0;
        // A flag is no count either: true gives 0, not 1.
        QTest::newRow("boolean") << QJsonValue(true) << 0;
    }
    void counts()
    {
        QFETCH(QJsonValue, value);
        QFETCH(int, count);
        QCOMPARE(countValue(value), count);
    }

    // The lookup of the known types ignores case for "pt", and a type without a text of its own
    // comes back unchanged, so a new type still shows something.
    void typeTexts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("pt") << "pt"
                            << "PT";
        QTest::newRow("PT in capitals") << "PT"
                                        << "PT";
        QTest::newRow("diyet") << "diyet"
                               << "Diyet";
        QTest::newRow("grup") << "grup"
                              << "Grup";
        QTest::newRow("unknown kept as it came") << "yoga"
                                                 << "yoga";
        QTest::newRow("empty") << ""
                               << "";
    }
    void typeTexts()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QCOMPARE(categoryTypeKeys().text(type), text);
    }

    // An id that no record has and a record that has no branchName end in the same text; only the
    // empty id means all branches.
    void branchNames_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("empty id") << ""
                                  << "Tüm Şubeler";
        QTest::newRow("known") << "subeA"
                               << "Kadıköy";
        QTest::newRow("unknown id") << "subeYok"
                                    << "Bilinmeyen şube";
        QTest::newRow("no branchName") << "subeB"
                                       << "Bilinmeyen şube";
    }
    void branchNames()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        // "subeB" is there without a name and "subeYok" is not there at all, which keeps the two
        // ways to the unknown text apart.
        const QList<core::ServerRecord> branches{
            core::ServerRecord(QStringLiteral("Branch"),
                               {{"objectId", "subeA"}, {"branchName", "Kadıköy"}}),
            core::ServerRecord(QStringLiteral("Branch"), {{"objectId", "subeB"}})};
        QCOMPARE(branchNameOf(branches, id), name);
    }

    // A category of every branch ("", missing or "hepsi") shows under each; the figures count
    // what is shown, the online ones by the flag reader and "pt" exactly.
    void categoriesUnderABranch()
    {
        // Under "subeA", "b" shows by its own branch, "a", "c" and "e" because they belong to
        // every branch, and only "d", of "subeB", drops out.
        const QList<QJsonObject> all{
            {{"objectId", "a"}, {"type", "pt"}, {"showOnline", "TRUE"}, {"branchId", ""}},
            {{"objectId", "b"}, {"type", "PT"}, {"showOnline", 2}, {"branchId", "subeA"}},
            {{"objectId", "c"}, {"type", "grup"}, {"showOnline", 1}},
            {{"objectId", "d"}, {"type", "diyet"}, {"showOnline", false}, {"branchId", "subeB"}},
            {{"objectId", "e"}, {"type", "pt"}, {"branchId", "hepsi"}}};
        QStringList underA;
        QList<QJsonObject> shown;
        for (const QJsonObject &category : all) {
            if (categoryShownUnder(category, QStringLiteral("subeA"))) {
                underA.append(category.value("objectId").toString());
                shown.append(category);
            }
        }
        QCOMPARE(underA, (QStringList{"a", "b", "c", "e"}));
        // The same two values on the choosing side, empty and "hepsi", mean no narrowing, so even
        // "d" shows.
        for (const QString &every : {QString(), QStringLiteral("hepsi")}) {
            for (const QJsonObject &category : all)
                QVERIFY(categoryShownUnder(category, every));
        }
        const CategoryFigures figures = categoryFigures(shown);
        QCOMPARE(figures.total, 4);
        // "a" ("TRUE") and "c" (1) count. "b" has 2, which the flag reader does not take as set,
        // and "e" has no flag.
        QCOMPARE(figures.online, 2);
        // "a" and "e" count; "b" has "PT" in capitals, which the figure leaves out although the
        // type text treats it like "pt".
        QCOMPARE(figures.pt, 2);
        // An empty list is valid input and leaves each figure at 0.
        const CategoryFigures none = categoryFigures({});
        QCOMPARE(none.total + none.online + none.pt, 0);
    }

    void serviceFiguresCountRemovedAsInactive()
    {
        const ServiceFigures f = serviceFigures({{{"remove", true}, {"showOnline", "1"}},
                                                 {{"remove", "true"}, {"showOnline", 2}},
                                                 {{"showOnline", true}}});
        QCOMPARE(f.total, 3);
        // Only the boolean true in "remove" makes a service inactive: the first record drops out,
        // the second with the text "true" still counts, so 3 - 1 = 2.
        QCOMPARE(f.active, 2);
        // The first and third records count, by "1" and true; 2 is not a set flag. The removed
        // first one counts here all the same.
        QCOMPARE(f.online, 2);
    }

    // The edit form of a service without excuse values shows them empty, so a save sends null
    // again, not 0; the flags read 1, "1" and "true" in capitals as ticked.
    void fillKeepsUnsetValuesUnset()
    {
        const QJsonObject record{{"name", "Pilates"},       {"branchId", "subeA"},
                                 {"showOnline", "1"},       {"anlikTekSeans", 1},
                                 {"onlineMazeret", "TRUE"}, {"pesinDus", 0},
                                 {"onlineBaslamaDk", 60},   {"onlineBitisDk", 15}};
        const ServiceForm form = serviceFormOf(record);
        // The form holds its numbers by position: onlineBaslamaDk, onlineBitisDk, mazeretSaat,
        // ucretsizMazeretSaatLimit. serviceBody relies on the same order.
        QCOMPARE(form.numbers[0], "60");
        QCOMPARE(form.numbers[1], "15");
        QCOMPARE(form.numbers[2], QString());
        QCOMPARE(form.numbers[3], QString());
        // The fourth and fifth flags are off for different reasons: pesinDus is 0 in the record,
        // and the remaining flag has no key there at all.
        QCOMPARE(form.flags, (std::array<bool, 5>{true, true, true, false, false}));
        // std::get throws if the variant holds a refusal, so this line also demands that a form
        // filled from a record can be saved untouched.
        const auto values = std::get<HizmetValues>(serviceValues(form));
        QVERIFY(!values.mazeretSaat);
        QVERIFY(!values.ucretsizMazeretSaatLimit);
        QCOMPARE(values.branch, std::optional<QString>("subeA"));
        // A record without showOnline is not shown online; a new service is.
        QVERIFY(!serviceFormOf({}).flags[0]);
        QVERIFY(newServiceForm().flags[0]);
    }

    // "refused" names the key of the number that must be turned down; when it is empty the form
    // must be accepted and "sent" applies.
    void serviceBody_data()
    {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QJsonArray>("sent"); // the four numbers, null for unset
        // Blank minutes become 0, blank excuse values become null: the two pairs have different
        // defaults.
        QTest::newRow("all blank") << QStringList{"", "", "", ""} << ""
                                   << "" << QJsonArray{0, 0, QJsonValue(), QJsonValue()};
        // " 30 " is trimmed to 30 and "  " counts as blank, so 0. The typed "0" in the third place
        // stays 0 and must not turn into null.
        QTest::newRow("blanks around a number") << QStringList{" 30 ", "  ", "0", " 5"} << "subeA"
                                                << "" << QJsonArray{30, 0, 0, 5};
        QTest::newRow("comma decimal") << QStringList{"1,5", "", "", ""} << ""
                                       << "onlineBaslamaDk" << QJsonArray();
        QTest::newRow("point decimal") << QStringList{"", "15.5", "", ""} << ""
                                       << "onlineBitisDk" << QJsonArray();
        QTest::newRow("word in excuse hours") << QStringList{"", "", "abc", ""} << ""
                                              << "mazeretSaat" << QJsonArray();
        QTest::newRow("negative limit") << QStringList{"", "", "", "-1"} << ""
                                        << "ucretsizMazeretSaatLimit" << QJsonArray();
        // Digits only: a leading plus is refused although 5 itself would be in range.
        QTest::newRow("plus sign") << QStringList{"+5", "", "", ""} << ""
                                   << "onlineBaslamaDk" << QJsonArray();
        // 99999999999 is above 2147483647, the largest 32-bit int, so it is refused instead of
        // wrapping round.
        QTest::newRow("beyond an int") << QStringList{"", "", "99999999999", ""} << ""
                                       << "mazeretSaat" << QJsonArray();
    }
    void serviceBody()
    {
        QFETCH(QStringList, numbers);
        QFETCH(QString, branch);
        QFETCH(QString, refused);
        QFETCH(QJsonArray, sent);
        // Starting from a new form leaves the flags at their defaults, so only the name, branch
        // and numbers vary here.
        ServiceForm form = newServiceForm();
        form.name = QStringLiteral("  Reformer  ");
        form.branch = branch;
        for (int i = 0; i < 4; ++i)
            form.numbers[std::size_t(i)] = numbers.at(i);
        const auto result = serviceValues(form);
        // The variant holds either the values or a refusal. The refusal carries the key of the
        // field at fault, and there are no values to look at, so the test ends here.
        if (!refused.isEmpty()) {
            QVERIFY(std::holds_alternative<NumberRefusal>(result));
            QCOMPARE(std::get<NumberRefusal>(result).key, refused);
            return;
        }
        const auto &v = std::get<HizmetValues>(result);
        // The blanks typed around the name are not sent.
        QCOMPARE(v.name, "Reformer");
        // "tum_subeler" is the empty entry: no branch, sent as null.
        QCOMPARE(v.branch.has_value(), !branch.isEmpty());
        QCOMPARE(v.onlineBaslamaDk, sent.at(0).toInt());
        QCOMPARE(v.onlineBitisDk, sent.at(1).toInt());
        QCOMPARE(v.mazeretSaat.has_value(), !sent.at(2).isNull());
        // -1 can stand for "unset" in the comparison because a negative number is never accepted
        // as a value.
        QCOMPARE(v.mazeretSaat.value_or(-1), sent.at(2).isNull() ? -1 : sent.at(2).toInt());
        QCOMPARE(v.ucretsizMazeretSaatLimit.value_or(-1),
                 sent.at(3).isNull() ? -1 : sent.at(3).toInt());
    }
};

// A core application without a GUI is enough here. qExec's result becomes the exit code, so a
// failed test makes the program fail.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestCatalogueRules test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_catalogue_rules.moc"
