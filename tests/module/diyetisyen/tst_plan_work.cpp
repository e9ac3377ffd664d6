// The rules of the work inside a plan: the slots a food goes into and their order, the typed
// amount, the other items of the same food and the order they are sent in, the score stars and
// the dates an end measurement may take.
#include "module/diyetisyen/model/plan_work.h"

#include <QTest>

using namespace diyetisyen;

namespace {

// The order of this list is the order of the slots within a day; the expected lists below rely on
// it.
const QStringList kMeals{"m1", "m2", "m3"};

// Turns the items into texts like g1/m1 in the order they would be sent, so one comparison covers
// both which slots are present and their order.
QStringList slotsOf(const QJsonArray &items)
{
    QStringList found;
    for (const QJsonValue item : items)
        found.append(item["groupId"].toString() + u'/' + item["ogunId"].toString());
    return found;
}

// The food's id sits inside the besin object, apart from the item's own id, so two items can hold
// the same food.
QJsonObject planItem(const char *id, const char *food)
{
    return {{"objectId", id}, {"besin", QJsonObject{{"objectId", food}}}};
}

} // namespace

// Exercises the logic behind the work inside a plan without widgets, which is why the guiless main
// at the end is enough. MealSelection and ItemChoice are changed step by step within a slot, so
// the order of calls there is part of the check. The other slots pass JSON, numbers or dates to
// free functions and compare the returned texts, colours, bounds or counts.
class TestPlanWork : public QObject
{
    Q_OBJECT

private slots:
    void everySlotInOrder()
    {
        MealSelection none;
        none.selectAll({"g1", "g2"}, kMeals);
        QCOMPARE(none.countTotalSelected(), 6);
        QCOMPARE(slotsOf(none.definedItems("p", "1")),
                 (QStringList{"g1/m1", "g1/m2", "g1/m3", "g2/m1", "g2/m2", "g2/m3"}));
        // Opened from a meal of the second day: that day's slots go first.
        MealSelection second;
        // Ticking m2 first fixes only the place of its day. After selectAll() the meals inside g2
        // still run from m1 to m3.
        second.setMeal("g2", "m2", true);
        QCOMPARE(second.countOf("g2"), 1);
        second.selectAll({"g1", "g2"}, kMeals);
        QCOMPARE(slotsOf(second.definedItems("p", "1")).mid(0, 3),
                 (QStringList{"g2/m1", "g2/m2", "g2/m3"}));
        // The amount is carried as text, not as a JSON number.
        QCOMPARE(second.definedItems("p", "2.5").first()["amount"], QJsonValue("2.5"));
    }

    void unTickingTheLastMealRemovesTheDay()
    {
        MealSelection selection;
        selection.setMeal("g1", "m1", true);
        selection.setMeal("g1", "m3", true);
        QCOMPARE(selection.countOf("g1"), 2);
        // Another meal of g1 is still ticked, so the day has to stay.
        selection.setMeal("g1", "m1", false);
        QVERIFY(!selection.isEmpty());
        selection.setMeal("g1", "m3", false);
        QVERIFY(selection.isEmpty());
        // removeGroup() must clear a whole day at once, however many of its meals are ticked.
        selection.selectGroup("g1", kMeals);
        selection.removeGroup("g1");
        QVERIFY(selection.isEmpty());
    }

    void amounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("blanks") << " 2.5 "
                                << "2.5";
        QTest::newRow("comma") << "2,5"
                               << "2.5";
        QTest::newRow("whole") << "3"
                               << "3";
        // An empty sent column means refused: amounts() turns an absent result into an empty text.
        QTest::newRow("text") << "abc"
                              << "";
        // Zero is a number but no amount; only values above 0 are accepted.
        QTest::newRow("zero") << "0"
                              << "";
        QTest::newRow("negative") << "-1"
                                  << "";
        QTest::newRow("blank") << "  "
                               << "";
    }
    void amounts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QCOMPARE(planAmountText(typed).value_or(QString()), sent);
    }

    void storedAmountsKeepTheirDecimals()
    {
        QCOMPARE(storedAmountText(QJsonValue(1.5)), QStringLiteral("1.5"));
        // A whole amount has no trailing .0, and an item stored without an amount counts as 1.
        QCOMPARE(storedAmountText(QJsonValue(2)), QStringLiteral("2"));
        QCOMPARE(storedAmountText(QJsonValue()), QStringLiteral("1"));
    }

    void sameFoodInTheOrderTicked()
    {
        const QList<QJsonObject> items{planItem("a", "f"), planItem("x", "g"),
                                       planItem("edited", "f"), planItem("b", "f")};
        // The edited item itself is left out, as is x with its other food. The rest keep the order
        // of the list.
        const QList<QJsonObject> others = sameFoodItems(items, items[2]);
        QCOMPARE(others.size(), 2);
        QCOMPARE(others[0]["objectId"].toString(), QStringLiteral("a"));
        // The edited item is in the choice from the start and stays first.
        ItemChoice choice("edited");
        choice.setTicked("b", true);
        choice.setTicked("a", true);
        QCOMPARE(choice.ids(), (QStringList{"edited", "b", "a"}));
        // Unticking the edited item has no effect, so the choice is not left empty.
        choice.setTicked("edited", false);
        QCOMPARE(choice.ids().first(), QStringLiteral("edited"));
        // Selecting all replaces the order of ticking, b then a, by the order of the list passed
        // in.
        choice.selectAll(others);
        QCOMPARE(choice.ids(), (QStringList{"edited", "a", "b"}));
        choice.onlyThis();
        QCOMPARE(choice.ids(), QStringList{"edited"});
    }

    void stars()
    {
        std::optional<double> score;
        score = tapStar(score, 3);
        QCOMPARE(*score, 3.0);
        QCOMPARE(scoreColor(*score), QColor(0xef, 0x6c, 0x00));
        // A second tap on the star that gave the score takes half a point off: 3 becomes 2.5.
        score = tapStar(score, 3);
        QCOMPARE(*score, 2.5);
        // At 2.5 the third star is half filled, those before it are full and those after it empty.
        QCOMPARE(starKind(score, 3), StarKind::Half);
        QCOMPARE(starKind(score, 2), StarKind::Full);
        QCOMPARE(starKind(score, 4), StarKind::Empty);
        // The first tap sets 1, as star 1 did not give the score of 2.5. The second tap makes it
        // 0.5.
        score = tapStar(score, 1);
        score = tapStar(score, 1);
        QCOMPARE(*score, 0.5);
        QCOMPARE(scoreColor(*score), QColor(0xc6, 0x28, 0x28));
        QCOMPARE(scoreColor(4.0), QColor(0x2e, 0x7d, 0x32));
        QCOMPARE(starKind(std::nullopt, 1), StarKind::Empty);
    }

    void endMeasurementDates()
    {
        const QDateTime now(QDate(2026, 12, 19), QTime(12, 0));
        // Writes the date as ISO text with milliseconds, so that the bounds are read from JSON
        // text as for a stored plan.
        const auto text = [](const QDateTime &when) {
            return QJsonValue(when.toString(Qt::ISODateWithMs));
        };
        // Ended 40 days ago: up to 20 days after the end.
        const auto old = endMeasurementBounds(text(now.addDays(-70)), text(now.addDays(-40)), now);
        QVERIFY(old);
        QCOMPARE(old->first, now.addDays(-70));
        // The end, 40 days ago, plus 20 days is 20 days ago, which is earlier than now and
        // therefore stands.
        QCOMPARE(old->last, now.addDays(-20));
        // Ended 10 days ago: not after now.
        const auto recent =
            endMeasurementBounds(text(now.addDays(-30)), text(now.addDays(-10)), now);
        // Here the end plus 20 days would lie 10 days ahead, so the last date is held at now.
        QCOMPARE(recent->last, now);
        // Without a start date there are no bounds at all, even if the end is known.
        QVERIFY(!endMeasurementBounds(QJsonValue(), text(now), now));
    }

    void analysis()
    {
        const QList<QJsonObject> groups{{{"objectId", "g1"}, {"name", "1. Gün"}},
                                        {{"objectId", "g2"}}};
        QList<QJsonObject> items{
            {{"groupId", "g1"}, {"customerStatus", "ok"}, {"calori", 100}},
            {{"groupId", "g1"}, {"customerStatus", "ok"}, {"calori", 50}},
            {{"groupId", "g2"}, {"customerStatus", "no"}, {"protein", 4}},
        };
        PlanAnalysis two = planAnalysis(items, groups);
        QCOMPARE(two.planned, 3);
        // Two of the three planned items were eaten, 2 / 3 or 66.7%, and one was refused, which
        // leaves 3 - 2 - 1 = 0 pending.
        QCOMPARE(two.consumedPercent, QStringLiteral("66.7%"));
        QCOMPARE(two.notConsumedPercent, QStringLiteral("33.3%"));
        QCOMPARE(two.pending, 0);
        QCOMPARE(two.groups[0].consumedKalori, 150.0);
        // The refused item of g2 still counts as planned protein but adds nothing to the consumed
        // figure.
        QCOMPARE(two.groups[1].plannedProtein, 4.0);
        QCOMPARE(two.groups[1].consumedProtein, 0.0);
        QCOMPARE(two.notEaten.size(), 1);
        // An extra item eaten: counted as consumed and extra, never planned; the pending count
        // falls below 0 on its card, its slice stays at 0.
        items.append({{"groupId", "g1"},
                      {"customerStatus", "ok"},
                      {"isExtraTuketim", true},
                      {"calori", 200}});
        // Index 2 is the refused item. Two planned items marked ok and the extra one remain, so
        // pending is 2 - 3 = -1.
        items.removeAt(2);
        const PlanAnalysis extra = planAnalysis(items, groups);
        QCOMPARE(extra.extra, 1);
        QCOMPARE(extra.planned, 2);
        QCOMPARE(extra.pending, -1);
        QCOMPARE(extra.pendingSlice(), 0);
        QCOMPARE(extra.groups[0].plannedKalori, 150.0);
        // 100 + 50 from the plan and 200 from the extra item; the planned figure above leaves out
        // the 200.
        QCOMPARE(extra.groups[0].consumedKalori, 350.0);
        // With no items the share would be a division by zero; the expected result is a plain
        // 0.0%.
        const PlanAnalysis none = planAnalysis({}, {});
        QCOMPARE(none.consumedPercent, QStringLiteral("0.0%"));
    }

    void comparisonRows_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<bool>("lowerIsBetter");
        QTest::addColumn<bool>("good");
        QTest::newRow("weight down") << 80.0 << 76.5 << true << true;
        QTest::newRow("muscle up") << 30.0 << 31.2 << false << true;
        // No change counts as good where lower is better, but not where higher is better: muscle
        // has to rise to be good.
        QTest::newRow("weight same") << 80.0 << 80.0 << true << true;
        QTest::newRow("muscle same") << 30.0 << 30.0 << false << false;
        QTest::newRow("weight up") << 80.0 << 81.0 << true << false;
    }
    void comparisonRows()
    {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(bool, lowerIsBetter);
        QFETCH(bool, good);
        const ChangeRule rule = changeRule(start, end, lowerIsBetter);
        QCOMPARE(rule.good, good);
        QCOMPARE(rule.color, good ? QColor(0x2e, 0x7d, 0x32) : QColor(0xc6, 0x28, 0x28));
        // The upward mark needs a real increase; equal values are not up.
        QCOMPARE(rule.up, end > start);
    }

    void tiles()
    {
        QCOMPARE(tileChangeText(90, 90), QStringLiteral("+0.0 cm"));
        // An unchanged tile is red, while an unchanged weight under changeRule() is green. The two
        // rules treat equality differently and cannot replace each other.
        QCOMPARE(tileChangeColor(90, 90), QColor(0xc6, 0x28, 0x28));
        QCOMPARE(tileChangeText(98, 95.5), QStringLiteral("-2.5 cm"));
        QCOMPARE(tileChangeColor(98, 95.5), QColor(0x2e, 0x7d, 0x32));
        // Without a start value there is nothing to compare, so the colour is a neutral grey.
        QCOMPARE(changeRule(std::nullopt, 3.0, true).color, QColor(0x9e, 0x9e, 0x9e));
    }
};

QTEST_GUILESS_MAIN(TestPlanWork)
#include "tst_plan_work.moc"
