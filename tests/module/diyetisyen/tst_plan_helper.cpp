// The plan vocabulary: every table's size, first and last code and its key rules, the single
// label lookups ("-" for an empty code, an unknown code as given), labels in the language of
// the call, and the one number reader of the dietitian's forms with its decimal text.
#include "core/i18n/lang.h"
#include "module/diyetisyen/model/plan_helper.h"
#include "support/language_scope.h"

#include <QLocale>
#include <QTest>
#include <cmath>

using diyetisyen::LabelTable;
using diyetisyen::PlanHelper;

// Exercises PlanHelper through its static calls, so no slot leaves anything behind for another. A
// slot ending in _data fills the rows for the slot of the same name, which Qt Test then runs once
// per row. The chain under test leads from a table's code, through the key that keysOf() pairs
// with it, to the text core::Lang holds under that key. Slots that compare label texts put a
// LanguageScope in place first, because the result depends on the language in force.
class TestPlanHelper : public QObject
{
    Q_OBJECT

private slots:
    void tables_data()
    {
        // Row values are streamed in the order of these columns and must have the declared type.
        // tables() fetches them by column name, so a renamed column has to change in both slots.
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("firstKey");
        // Code and key are separate columns because they may differ: the code gluten has its text
        // under allergen_gluten, while in the health row below the two are equal.
        QTest::newRow("allergen") << "allergen" << 124 << "gluten"
                                  << "xylitol"
                                  << "allergen_gluten";
        QTest::newRow("health") << "health" << 110 << "antidepressants"
                                << "post_surgery_recovery"
                                << "antidepressants";
        // The last goal code mixes plain i with a dotless ı. Codes are compared exactly, so this
        // spelling has to stay letter for letter.
        QTest::newRow("goal") << "goal" << 107 << "kilo_verme"
                              << "aliskanlık_olusturma"
                              << "kilo_verme";
        QTest::newRow("cuisine") << "cuisine" << 80 << "turkish"
                                 << "modern"
                                 << "turkish_cuisine";
        QTest::newRow("diet") << "diet" << 57 << "normal"
                              << "kosher"
                              << "normal";
        QTest::newRow("vitamin") << "vitamin" << 13 << "a"
                                 << "k"
                                 << "vitamin_a";
        QTest::newRow("mineral") << "mineral" << 13 << "calcium"
                                 << "chloride"
                                 << "mineral_calcium";
        QTest::newRow("activity") << "activity" << 5 << "sedentary"
                                  << "extreme"
                                  << "sedentary";
        QTest::newRow("job") << "job" << 4 << "office"
                             << "hybrid"
                             << "office_job";
        QTest::newRow("preference") << "preference" << 7 << "organic_foods"
                                    << "fresh_ingredients"
                                    << "organic_foods";
        QTest::newRow("gender") << "gender" << 2 << "man"
                                << "woman"
                                << "man";
    }
    void tables()
    {
        QFETCH(QString, table);
        QFETCH(int, rows);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, firstKey);
        const auto keys = PlanHelper::keysOf(table);
        // A failed QCOMPARE leaves the slot at once, so first() and last() below are not called on
        // an empty table.
        QCOMPARE(keys.size(), rows);
        QCOMPARE(keys.first().first, first);
        QCOMPARE(keys.last().first, last);
        QCOMPARE(keys.first().second, firstKey);
        // The set drops repeated codes. Were one of the 124 allergen codes listed twice, the set
        // would hold 123 and the last check would fail even though the row count above was right.
        QSet<QString> codes;
        for (const auto &row : keys)
            codes.insert(row.first);
        QCOMPARE(codes.size(), rows);
    }

    void keyRules()
    {
        // Returns the key of the first row whose code matches exactly. An absent code gives an
        // empty string, so the comparison that uses it fails instead of passing unnoticed.
        const auto keyOf = [](const QString &table, const QString &code) {
            for (const auto &row : PlanHelper::keysOf(table)) {
                if (row.first == code)
                    return row.second;
            }
            return QString();
        };
        // A key is not always the code itself: here the ü of the code becomes a plain u in the
        // key, while the next code keeps its dotless ı in both.
        QCOMPARE(keyOf("goal", QStringLiteral("postür_duzeltme")),
                 QStringLiteral("postur_duzeltme"));
        QCOMPARE(keyOf("goal", QStringLiteral("sakatlık_sonrasi_iyilesme")),
                 QStringLiteral("sakatlık_sonrasi_iyilesme"));
        // These two cuisine codes serve as their own keys, unlike turkish or mediterranean, whose
        // keys end in _cuisine.
        QCOMPARE(keyOf("cuisine", "street_food"), QStringLiteral("street_food"));
        QCOMPARE(keyOf("cuisine", "home_cooking"), QStringLiteral("home_cooking"));
        // The same code stands in two tables with different keys, so a code can be resolved only
        // together with its table.
        QCOMPARE(keyOf("cuisine", "mediterranean"), QStringLiteral("mediterranean_cuisine"));
        QCOMPARE(keyOf("diet", "mediterranean"), QStringLiteral("mediterranean"));
        // Activity codes and keys differ in wording too: active leads to very_active and light to
        // light_active, so the key cannot be derived from the code by one rule.
        QCOMPARE(keyOf("activity", "active"), QStringLiteral("very_active"));
        QCOMPARE(keyOf("activity", "light"), QStringLiteral("light_active"));
    }

    void singleLabels()
    {
        // Holds English until the slot ends, so the label and the text it is compared with come
        // from the same language.
        testsupport::LanguageScope english(QStringLiteral("en"));
        // A null string and an absent optional are both treated as no code and give the dash.
        QCOMPARE(PlanHelper::getGoalText(QString()), QStringLiteral("-"));
        QCOMPARE(PlanHelper::getVitaminText(std::nullopt), QStringLiteral("-"));
        QCOMPARE(PlanHelper::getMineralText(QString()), QStringLiteral("-"));
        // Unknown codes come back as given; codes match with their case.
        QCOMPARE(PlanHelper::getDietTypeText(QStringLiteral("Keto")), QStringLiteral("Keto"));
        // This is the key of a goal, not its code, which is spelled with ü. The lookup goes by
        // code only, so the key comes back unchanged like any unknown text.
        QCOMPARE(PlanHelper::getGoalText(QStringLiteral("postur_duzeltme")),
                 QStringLiteral("postur_duzeltme"));
        QCOMPARE(PlanHelper::getVitaminText(QStringLiteral("b17")), QStringLiteral("b17"));
        QCOMPARE(PlanHelper::getGoalText(QStringLiteral("postür_duzeltme")),
                 core::Lang::txt(QStringLiteral("postur_duzeltme")));
        QCOMPARE(PlanHelper::getActivityText(QStringLiteral("active")),
                 core::Lang::txt(QStringLiteral("very_active")));
        QCOMPARE(PlanHelper::getCuisineText(QStringLiteral("turkish")),
                 core::Lang::txt(QStringLiteral("turkish_cuisine")));
        QCOMPARE(PlanHelper::getVitaminText(QStringLiteral("c")),
                 core::Lang::txt(QStringLiteral("vitamin_c")));
    }

    // Every key of every table has a text in each language, and the text follows the language
    // in force when the table is asked for.
    void labelsAreTranslated()
    {
        // The same eleven tables that tables_data() counts. A new table has to be added to both
        // lists to be covered.
        const QStringList tables{"gender",  "activity", "job",      "preference", "goal",   "diet",
                                 "cuisine", "health",   "allergen", "vitamin",    "mineral"};
        for (const QString &code : {QStringLiteral("tr"), QStringLiteral("en"),
                                    QStringLiteral("az"), QStringLiteral("ar")}) {
            // Fetched once per language and then used for all tables. Only the presence of the key
            // is checked here, and the message names language, table and key so that a gap can be
            // found.
            const QHash<QString, QString> catalogue = core::Lang::catalogue(code);
            for (const QString &table : tables) {
                for (const auto &row : PlanHelper::keysOf(table))
                    QVERIFY2(catalogue.contains(row.second),
                             qPrintable(code + u' ' + table + u' ' + row.second));
            }
        }
        testsupport::LanguageScope turkish(QStringLiteral("tr"));
        const QString tr = PlanHelper::getAllergenLabels().first().second;
        // The second scope is opened while the Turkish one still stands. Locals are destroyed in
        // reverse order, so English is undone first and Turkish after it.
        testsupport::LanguageScope english(QStringLiteral("en"));
        const QString en = PlanHelper::getAllergenLabels().first().second;
        QVERIFY(tr != en);
        QCOMPARE(en, core::Lang::txt(QStringLiteral("allergen_gluten")));
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("value");
        QTest::newRow("point") << "12.5" << true << 12.5;
        QTest::newRow("blanks around") << " 7 " << true << 7.0;
        QTest::newRow("comma") << "12,5" << true << 12.5;
        QTest::newRow("sign") << "-3,25" << true << -3.25;
        QTest::newRow("plus") << "+4" << true << 4.0;
        QTest::newRow("exponent") << "1e2" << true << 100.0;
        // For unreadable rows the value is only a filler: numbers() compares it when readable is
        // true and ignores it otherwise.
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("blank") << "   " << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        // With its comma taken as a point this would be 1.234.5, which is no number. Grouped
        // figures are refused, not cut at the first mark.
        QTest::newRow("grouped") << "1.234,5" << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << false << 0.0;
        QTest::newRow("trailing text") << "12 g" << false << 0.0;
        // The figure is well formed but lies beyond the range of a double, about 1.8e308, and must
        // be refused instead of becoming infinity.
        QTest::newRow("infinity") << "1e400" << false << 0.0;
        QTest::newRow("nan") << "nan" << false << 0.0;
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(double, value);
        const std::optional<double> read = PlanHelper::readNumber(text);
        // Comparing the presence first also guards the dereference below: a readable row whose
        // result is empty ends the slot here.
        QCOMPARE(read.has_value(), readable);
        if (readable)
            QCOMPARE(*read, value);
    }

    // Plain figures take a quick path; each reads as the C locale's parser reads it.
    void plainFiguresReadAsTheLocaleParserReadsThem()
    {
        // Edge cases by hand: signed zero, figures of 15 and 16 digits, many decimals, and a point
        // with no digit after or before it.
        QStringList texts{QStringLiteral("0"),
                          QStringLiteral("-0"),
                          QStringLiteral("0.1"),
                          QStringLiteral("72,5"),
                          QStringLiteral("-3,25"),
                          QStringLiteral("999999999999999"),
                          QStringLiteral("0.000000000000001"),
                          QStringLiteral("123456789.012345"),
                          QStringLiteral("5."),
                          QStringLiteral(".5"),
                          QStringLiteral("1234567890123456")};
        // Adds 2000 figures from -300 to 439.63 with 0 to 5 decimals. For i = 1 the value is
        // -299.63 with one decimal, which gives the text -299.6.
        for (int i = 0; i < 2000; ++i)
            texts.append(QString::number(i * 0.37 - 300, 'f', i % 6));
        for (const QString &text : std::as_const(texts)) {
            // The reference parser knows only the point, so the comma is replaced in a copy. The
            // helper itself gets the text as typed.
            QString general = text;
            general.replace(u',', u'.');
            bool ok = false;
            const double expected = QLocale::c().toDouble(general, &ok);
            const std::optional<double> read = PlanHelper::readNumber(text);
            QCOMPARE(read.has_value(), ok);
            // QCOMPARE allows a tiny difference between doubles, so exact equality is asked for
            // here. The sign bit is compared as well because -0 and 0 are equal under ==.
            if (ok)
                QVERIFY2(*read == expected && std::signbit(*read) == std::signbit(expected),
                         qPrintable(text));
        }
    }

    void decimalText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // A whole number keeps one decimal, so 25 is written as 25.0.
        QTest::newRow("whole") << 25.0 << "25.0";
        QTest::newRow("fraction") << 2.7 << "2.7";
        QTest::newRow("zero") << 0.0 << "0.0";
        // The sum is not exactly 0.3 in binary, and the text must carry all 17 digits needed to
        // read the same double back.
        QTest::newRow("long fraction") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("negative") << -1.5 << "-1.5";
    }
    void decimalText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(PlanHelper::decimalText(value), text);
        // The round trip: the text must be readable again and give the value back. NAN stands in
        // for an unreadable text and equals none of the row values, so that case fails.
        QCOMPARE(PlanHelper::readNumber(text).value_or(NAN), value);
    }
};

QTEST_MAIN(TestPlanHelper)
#include "tst_plan_helper.moc"
