// The nutrition plan rules: the tabs of a member's plans, planned and consumed totals, the
// fixed number texts, day dates, comparison colours, the creation checks and bodies, the update
// form filled from a stored plan, and the measurement record.
#include "core/i18n/lang.h"
#include "module/diyetisyen/model/olcum_model.h"
#include "module/diyetisyen/model/plan_form.h"
#include "module/diyetisyen/model/plan_helper.h"
#include "module/diyetisyen/model/plan_rules.h"
#include "support/signed_in_app.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <algorithm>

using namespace diyetisyen;

namespace {

// Builds one stored plan item. Protein, carbohydrate and fat are always 1, 2 and 3, so a protein
// total doubles as a count of the items added up. A null status and a false extra leave their keys
// out of the object altogether, which is how an item without an answer is represented here. The
// item's grams are amount times portionGrams, by default 1 × 100.
QJsonObject item(const char *group, double calori, const char *status, bool extra,
                 QJsonObject vitamins = {}, double portionGrams = 100, double amount = 1)
{
    QJsonObject it{{"groupId", group},
                   {"repastId", "m1"},
                   {"calori", calori},
                   {"protein", 1},
                   {"carbohydrate", 2},
                   {"fat", 3},
                   {"amount", amount},
                   {"porsiyon", QJsonObject{{"objectId", "p"}, {"amount", portionGrams}}},
                   {"vitamins", vitamins}};
    if (status)
        it["customerStatus"] = status;
    if (extra)
        it["isExtraTuketim"] = true;
    return it;
}

// Gives a form that passes creationProblem(), so that a test can alter one entry and know that a
// complaint comes from it. Target weight, water, job and diet stay unset because creation does not
// require them.
PlanFormValues filledForm()
{
    PlanFormValues v = emptyPlanForm();
    // Choosing the measurement fills height, weight and start date; creationBodies() checks the
    // three results. The record holds the height as text and the weight as a number, so both
    // stored forms are covered.
    chooseOlcum(v, core::ServerRecord::fromJson({{"__className", "VucutOlcum"},
                                                 {"objectId", "o1"},
                                                 {"boy", "176"},
                                                 {"kilo", 79.5},
                                                 {"olcumTarih", "2025-03-14T10:22:00.000"}}));
    v.name = "Plan";
    v.age = "38";
    v.gender = "man";
    v.goal = "kilo_verme";
    v.duration = "7";
    v.activityLevel = "light";
    return v;
}

} // namespace

// Checks the free functions of the plan rules on JSON built by hand, mostly through item() and
// filledForm(). Plans go through planTabOf() and sortPlans(), items through the totals, and form
// values through the creation or update check and then into a request body. The signed-in app is
// the only state the slots share, and Qt Test calls initTestCase() before the first of them; forms
// and items are built anew in each slot that needs them.
class TestPlanRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::SignedInApp> m_app;

private slots:
    // The member owns the app, so it stays alive for all slots until the test object is destroyed.
    void initTestCase() { m_app = testsupport::SignedInApp::local(testsupport::Staff::admin()); }

    // The rows settle which flag wins. Cancelled beats completed, completed beats active, and a
    // plan without isActive counts as active; only an explicit false moves it to the history tab.
    void tabs_data()
    {
        QTest::addColumn<QJsonObject>("plan");
        QTest::addColumn<int>("tab");
        QTest::newRow("cancelled and completed")
            << QJsonObject{{"remove", true}, {"isComplated", true}} << 2;
        QTest::newRow("no isActive") << QJsonObject{} << 0;
        QTest::newRow("completed and active")
            << QJsonObject{{"isComplated", true}, {"isActive", true}} << 1;
        QTest::newRow("passive") << QJsonObject{{"isActive", false}} << 1;
    }
    void tabs()
    {
        QFETCH(QJsonObject, plan);
        QFETCH(int, tab);
        QCOMPARE(int(planTabOf(plan)), tab);
        // One plan goes in, so the three lists together must hold exactly one: it may be neither
        // dropped nor listed under two tabs. Which tab it belongs to is checked by the line above.
        const PlanTabs tabs = sortPlans({core::ServerRecord("BeslenmePlan", plan)});
        QCOMPARE(tabs.active.size() + tabs.history.size() + tabs.cancelled.size(), 1);
    }

    // A long plan is read in slices: every item counts once, by the same rules, and the
    // vitamins keep the order they were first met in (the values are halves, so any order of
    // adding gives the same sums).
    void longPlanTotals()
    {
        // The expected sums are built up beside the items with the plain rule, so the function's
        // result is compared with an independent count.
        QList<QJsonObject> items;
        double planned = 0;
        double consumed = 0;
        // Extra, status, calories and group repeat every 5, 3, 7 and 2 items. These periods share
        // no factor, so all combinations occur within 210 items.
        for (int i = 0; i < 4321; ++i) {
            const bool extra = i % 5 == 0;
            const char *status = i % 3 == 0 ? "ok" : "no";
            const double calori = (i % 7) + 0.5;
            // "d" first appears late, in the last slice; "a" in the first.
            QJsonObject vitamins{{"a", 1}};
            if (i > 4000)
                vitamins.insert("d", 2);
            items.append(item(i % 2 ? "g1" : "g2", calori, status, extra, vitamins));
            if (!extra)
                planned += calori;
            // The condition is one "or", so an item that is both extra and eaten, such as i = 15,
            // adds its calories once.
            if (extra || i % 3 == 0)
                consumed += calori;
        }
        // Both totals come from one call over the whole list, planned first and consumed second.
        const auto [plannedTotals, consumedTotals] = plannedAndConsumed(items);
        QCOMPARE(plannedTotals.kalori, planned);
        QCOMPARE(consumedTotals.kalori, consumed);
        // Only two codes occur in the whole list, so totals taken from separate slices have to be
        // merged by code; a code listed once per slice would make this larger than 2.
        QCOMPARE(plannedTotals.vitamins.size(), 2);
        QCOMPARE(plannedTotals.vitamins[0].first, QStringLiteral("a"));
        QCOMPARE(plannedTotals.vitamins[1].first, QStringLiteral("d"));
        int plannedCount = 0;
        for (int i = 0; i < items.size(); ++i)
            plannedCount += i % 5 != 0;
        // Vitamin a is 1 per 100 g and an item weighs 100 g, so its total equals the number of
        // planned items: 4321 less the 865 extras, or 3456.
        QCOMPARE(plannedTotals.vitamins[0].second, double(plannedCount));
        QCOMPARE(plannedTotals.protein, double(plannedCount));
        // A day of the long plan: only its own items.
        QCOMPARE(planTotals(items, TotalsOf::Planned, QString("g1")).protein,
                 double(std::count_if(items.cbegin(), items.cend(), [](const QJsonObject &it) {
                     // The expected count repeats the rule for one group: the group must match and
                     // the item must not be extra. An item without the extra key reads as false
                     // and is counted.
                     return it.value("groupId") == QStringLiteral("g1") &&
                            !it.value("isExtraTuketim").toBool();
                 })));
    }

    void totals()
    {
        const QList<QJsonObject> items{
            item("g1", 100, "ok", true), // extra and ok: consumed once, never planned
            item("g1", 50, "no", false), // planned only
            item("g1", 30, "ok", false), // both
            item("g2", 20, nullptr, false, {{"c", "abc"}, {"a", 10}}, 200, 1.5),
        };
        const NutrientTotals planned = planTotals(items, TotalsOf::Planned);
        const NutrientTotals consumed = planTotals(items, TotalsOf::Consumed);
        // Planned is 50 + 30 + 20. The last item adds its 20 as stored, although it weighs 300 g:
        // calories are not scaled by the portion as vitamins are.
        QCOMPARE(planned.kalori, 100.0);
        // Consumed is 100 + 30: the extra item and the planned one marked ok. The item without a
        // status adds nothing.
        QCOMPARE(consumed.kalori, 130.0);
        // The group filter leaves 50 + 30, since the extra item of g1 is still not planned.
        QCOMPARE(planTotals(items, TotalsOf::Planned, QString("g1")).kalori, 80.0);
        // A vitamin that is no number adds 0 and keeps its code; the others scale to the grams:
        // 10 mg per 100 g of 1.5 × 200 g is 30 mg.
        QCOMPARE(planned.vitamins.size(), 2);
        // QJsonObject keeps its keys sorted, so within this one item a is met before c although c
        // is written first. That is why c is expected at index 1.
        QCOMPARE(planned.vitamins[1].first, QStringLiteral("c"));
        QCOMPARE(planned.vitamins[1].second, 0.0);
        QCOMPARE(NutrientTotals::amountOf(planned.vitamins, "a"), 30.0);
        QVERIFY(planned.hasDetails());
        // The only item of g2 has no status, so nothing was consumed there and no vitamin entry
        // arises.
        QVERIFY(!planTotals(items, TotalsOf::Consumed, QString("g2")).hasDetails());
        // item() gives the same meal id m1 to whatever it builds, so the three items of g1 all
        // match and m2 finds none.
        QCOMPARE(itemsOf(items, "g1", "m1").size(), 3);
        QCOMPARE(itemsOf(items, "g1", "m2").size(), 0);
        // This item is both ok and extra, and extra takes precedence.
        QCOMPARE(consumptionOf(items[0]), Consumption::Extra);
        QCOMPARE(consumptionOf(items[1]), Consumption::NotConsumed);
        QCOMPARE(consumptionOf(items[3]), Consumption::None);
    }

    void numberTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. Rounding halves to the even
        // digit would give 2 and -2.
        QTest::newRow("half up") << 2.5 << 0 << "3";
        QTest::newRow("half down negative") << -2.5 << 0 << "-3";
        QTest::newRow("height") << 172.6 << 0 << "173";
        QTest::newRow("whole weight") << 80.0 << 1 << "80.0";
        // The double nearest to 2.675 lies slightly below it, so rounding the exact binary value
        // would give 2.67. The expected text follows the decimal figure as it is written.
        QTest::newRow("binary half") << 2.675 << 2 << "2.68";
        // The value rounds to zero, and the minus sign must go with it.
        QTest::newRow("no negative zero") << -0.04 << 1 << "0.0";
        QTest::newRow("no grouping") << 1850.4 << 0 << "1850";
        QTest::newRow("amount") << 1.5 << 0 << "2";
    }
    void numberTexts()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(fixedText(value, decimals), text);
    }

    void dayDates()
    {
        // The last argument counts days from 0, so offset 2 is the third day: 30 January plus 2 is
        // 1 February, across the end of the month.
        const QJsonValue start("2026-01-30T00:00:00.000");
        QCOMPARE(dayLabel("3. Gün", start, 2), QStringLiteral("3. Gün (01-02-2026) "));
        // Across the clock change a day is still a calendar day.
        QCOMPARE(dayDate(QJsonValue("2026-03-28T00:00:00.000"), 2), QDate(2026, 3, 30));
        // Without a start date the label is the bare name, with neither the brackets nor the
        // trailing blank.
        QCOMPARE(dayLabel("1. Gün", QJsonValue(), 0), QStringLiteral("1. Gün"));
        // Right to left the name and the date are isolated runs, the name read first.
        QCOMPARE(dayLabel("3. Gün", start, 2, Qt::RightToLeft),
                 QStringLiteral("\u20683. Gün\u2069 (\u206601-02-2026\u2069) "));
        // U+2068 and U+2069 open and close an isolate whose direction follows its own text. The
        // date above is opened with U+2066 instead, which holds it left to right. With no date
        // only the name's isolate remains.
        QCOMPARE(dayLabel("1. Gün", QJsonValue(), 0, Qt::RightToLeft),
                 QStringLiteral("\u20681. Gün\u2069"));
    }

    void colours()
    {
        // Being equal and being far below share one colour; only exceeding the second value
        // changes it.
        QCOMPARE(comparisonColor(100, 100), comparisonColor(0, 100));
        // An excess of 0.1 is enough. Both figures would read 100 as whole numbers, so the
        // comparison has to use the unrounded values.
        QVERIFY(comparisonColor(100.4, 100.3) != comparisonColor(100, 100));
        QCOMPARE(comparisonColor(100.4, 100.3).red() > comparisonColor(100.4, 100.3).green(), true);
    }

    void creationChecks_data()
    {
        // The third column is a part of the expected message, and an empty one means that the form
        // must pass.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::newRow("age 9") << "age"
                               << "9"
                               << "yaş";
        // Ages 10 and 120 are both allowed, while 9 and 121 are not. The limits themselves belong
        // to the range.
        QTest::newRow("age 10") << "age"
                                << "10"
                                << "";
        QTest::newRow("age 120") << "age"
                                 << "120"
                                 << "";
        QTest::newRow("age 121") << "age"
                                 << "121"
                                 << "yaş";
        // An age must be a whole number: 30.5 lies within the range and is refused all the same.
        QTest::newRow("age decimal") << "age"
                                     << "30.5"
                                     << "yaş";
        // Height does take decimals, so this half centimetre below the limit must not be rounded
        // up to the allowed 100.
        QTest::newRow("height 99.5") << "height"
                                     << "99.5"
                                     << "boy";
        QTest::newRow("height 100") << "height"
                                    << "100"
                                    << "";
        QTest::newRow("weight 300") << "weight"
                                    << "300"
                                    << "";
        QTest::newRow("weight 72,5") << "weight"
                                     << "72,5"
                                     << "";
        QTest::newRow("weight abc") << "weight"
                                    << "abc"
                                    << "kilo";
        // The target weight may be left empty, but once something is typed it has to be a number,
        // with a comma or a point.
        QTest::newRow("target 72,5") << "target"
                                     << "72,5"
                                     << "";
        QTest::newRow("target abc") << "target"
                                    << "abc"
                                    << "hedef kilo";
        QTest::newRow("water x") << "water"
                                 << "x"
                                 << "su";
        // Blanks alone count as no name, so the message is the one for required entries and not
        // one about a wrong value.
        QTest::newRow("blank name") << "name"
                                    << "   "
                                    << "doldurun";
    }
    void creationChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        PlanFormValues v = filledForm();
        // Puts the text into the one entry named by the row. A field name without a branch of its
        // own ends up in the plan name.
        if (field == "age")
            v.age = text;
        else if (field == "height")
            v.height = text;
        else if (field == "weight")
            v.weight = text;
        else if (field == "target")
            v.targetWeight = text;
        else if (field == "water")
            v.waterIntake = text;
        else
            v.name = text;
        const QString found = creationProblem(v);
        // The message is searched for the expected part only, so its remaining wording may change
        // without breaking the rows.
        if (problem.isEmpty())
            QVERIFY2(found.isEmpty(), qPrintable(found));
        else
            QVERIFY2(found.contains(problem), qPrintable(found));
    }

    void missingEntriesInOrder()
    {
        // An empty form lacks all nine required entries, and they are listed together in one
        // message in a set order. Changing that order, or making another entry required, changes
        // this text.
        PlanFormValues v = emptyPlanForm();
        QCOMPARE(creationProblem(v),
                 QStringLiteral("Lütfen şu zorunlu alanları doldurun:\n") +
                     core::Lang::txt("olcum") + ", " + core::Lang::txt("plan_adi") +
                     ", Yaş, Cinsiyet, Boy, Kilo, Hedef, Plan Süresi, Aktivite Seviyesi");
    }

    void creationBodies()
    {
        PlanFormValues v = filledForm();
        v.name = "  Yeni plan ";
        v.targetWeight = "  ";
        v.waterIntake = "2,5";
        setFlag(v.healthConditions, "gout", true);
        QCOMPARE(v.height, QStringLiteral("176"));
        QCOMPARE(v.weight, QStringLiteral("79.5"));
        // The T of the measurement's date has become a blank, while the time and its milliseconds
        // are kept.
        QCOMPARE(v.startDate, QStringLiteral("2025-03-14 10:22:00.000"));
        // The body is written out and parsed again, so the checks below see the JSON types that
        // are sent. The order of keys is read from the body itself, because QJsonObject sorts its
        // keys.
        const QJsonObject body = QJsonDocument::fromJson(creationBody(v, "u1").toJson()).object();
        const QStringList keys = creationBody(v, "u1").keys();
        QCOMPARE(keys.size(), 21);
        QCOMPARE(keys.first(), QStringLiteral("name"));
        QCOMPARE(keys.last(), QStringLiteral("description"));
        QCOMPARE(keys.indexOf("durationSays"), 12);
        QCOMPARE(body["name"].toString(), QStringLiteral("Yeni plan"));
        QCOMPARE(body["gunlukPlan"].toBool(), true);
        QCOMPARE(body["mealCount"].toInt(), 0);
        QCOMPARE(body["age"].toInt(), 38);
        QCOMPARE(body["height"].toDouble(), 176.0);
        // The key must be there with a JSON null: a key left out would be undefined, for which
        // isNull() is false. The blanks typed as target weight therefore count as no value.
        QVERIFY(body["targetWeight"].isNull());
        QCOMPARE(body["waterIntake"].toDouble(), 2.5);
        QVERIFY(body["dietType"].isNull());
        // The duration is sent as text, unlike the age above; toString() on a number would give an
        // empty string.
        QCOMPARE(body["durationSays"].toString(), QStringLiteral("7"));
        // The number of rows in the health table: conditions that are not ticked are sent as well,
        // not only gout.
        QCOMPARE(body["healthConditions"].toObject().size(), 110);
        QCOMPARE(body["healthConditions"]["gout"].toBool(), true);
        QCOMPARE(body["preferences"].toObject().size(), 7);
        QCOMPARE(body["startDate"].toString(), QStringLiteral("2025-03-14 10:22:00.000"));
        // A start date without a time is sent as it stands; no time is added.
        v.startDate = "2025-03-20";
        QCOMPARE(creationBody(v, "u1").value("startDate").toString(), QStringLiteral("2025-03-20"));
    }

    void updateFormKeepsWhatItCannotRead()
    {
        const QJsonObject plan{{"name", "Eski"},
                               {"gunlukPlan", true},
                               {"targetWeight", "yetmiş"}, // wrongly typed, before the rest
                               {"goal", "kilo_verme"},
                               {"jobType", "astronaut"}, // a code the table lacks
                               {"activityLevel", "light"},
                               {"waterIntake", 2},
                               {"healthConditions", QJsonObject{{"gout", true}, {"vampir", true}}},
                               {"preferences", QJsonObject{{"quick_meals", "evet"}}},
                               {"description", "Not"}};
        PlanUpdateForm form = updateFormFromPlan(plan);
        // Only the weight stored as a word is reported. The unknown job code is a proper text and
        // is kept as a value, and the preference with a text for a flag is not listed either.
        QCOMPARE(form.unreadableKeys, QStringList{"targetWeight"});
        // Filling went on past the wrongly typed key.
        QCOMPARE(form.values.waterIntake, QStringLiteral("2"));
        QCOMPARE(form.values.notes, QStringLiteral("Not"));
        QCOMPARE(form.values.jobType, std::optional<QString>("astronaut"));
        // An unreadable stored value does not stop the member of staff from saving the other
        // entries.
        QVERIFY(updateProblem(form).isEmpty());
        const core::OrderedJsonObject body = updateBody(form);
        // The update has its own, shorter list of keys in a set order. dietType and
        // cuisinePreference are in it although the stored plan has neither.
        QCOMPARE(body.keys(),
                 (QStringList{"name", "gunlukPlan", "targetWeight", "goal", "dietType",
                              "cuisinePreference", "activityLevel", "jobType", "waterIntake",
                              "healthConditions", "preferences", "description"}));
        // The text that could not be read as a number goes back unchanged, so saving does not wipe
        // it.
        QCOMPARE(body.value("targetWeight").toString(), QStringLiteral("yetmiş"));
        QCOMPARE(body.value("jobType").toString(), QStringLiteral("astronaut"));
        QCOMPARE(body.value("gunlukPlan").toBool(), true);
        const QJsonObject health =
            QJsonDocument::fromJson(body.toJson()).object()["healthConditions"].toObject();
        // The 110 conditions of the table plus the stored one it does not know. gout is in the
        // table already and adds none.
        QCOMPARE(health.size(), 111);
        QCOMPARE(health["vampir"].toBool(), true);
        QCOMPARE(health["gout"].toBool(), true);
        // A value typed over the unreadable one is sent instead.
        form.values.targetWeight = "70,5";
        // The typed text takes precedence over the stored word and is sent as a number, its comma
        // read as the decimal mark.
        QCOMPARE(updateBody(form).value("targetWeight").toDouble(), 70.5);
        form.values.name = "  ";
        QVERIFY(updateProblem(form).contains(core::Lang::txt("plan_adi")));
    }

    void measurementRecord()
    {
        const OlcumModel olcum = OlcumModel::fromJson({{"objectId", "o1"},
                                                       {"createdAt", "2026-01-02T10:00:00.000"},
                                                       {"yagOran", 23},
                                                       {"suOran", 55.5},
                                                       {"bel", ""},
                                                       {"omuz", "null"},
                                                       {"metebolizmaYasi", 31}});
        // The record has no olcumTarih of its own, so its creation date is used.
        QCOMPARE(olcum.olcumTarih()->date(), QDate(2026, 1, 2));
        // A whole value is shown without decimals, in contrast to 55.5 in the next line.
        QCOMPARE(olcum.valueText("yagOran", "%"), QStringLiteral("23 %"));
        QCOMPARE(olcum.valueText("suOran", "%"), QStringLiteral("55.5 %"));
        // An empty text and the word null both count as not measured. The dash then stands without
        // its unit.
        QCOMPARE(olcum.valueText("bel", "cm"), QStringLiteral("-"));
        QCOMPARE(olcum.valueText("omuz", "cm"), QStringLiteral("-"));
        // With no unit given, nothing follows the number, not even a blank.
        QCOMPARE(olcum.valueText("metebolizmaYasi"), QStringLiteral("31"));
        QVERIFY(!olcum.has("kilo"));
        // Health data stays out of the log unless its payload category is switched on.
        QVERIFY(!lcDiyetisyenOlcumPayload().isDebugEnabled());
    }
};

QTEST_MAIN(TestPlanRules)
#include "tst_plan_rules.moc"
