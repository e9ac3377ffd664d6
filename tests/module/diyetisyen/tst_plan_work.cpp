// The rules of the work inside a plan: the slots a food goes into and their order, the typed
// amount, the other items of the same food and the order they are sent in, the score stars and
// the dates an end measurement may take.
#include "module/diyetisyen/model/plan_work.h"

#include <QTest>

using namespace diyetisyen;

namespace {

const QStringList kMeals{"m1", "m2", "m3"};

QStringList slotsOf(const QJsonArray &items)
{
    QStringList found;
    for (const QJsonValue item : items)
        found.append(item["groupId"].toString() + u'/' + item["ogunId"].toString());
    return found;
}

QJsonObject planItem(const char *id, const char *food)
{
    return {{"objectId", id}, {"besin", QJsonObject{{"objectId", food}}}};
}

} // namespace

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
        second.setMeal("g2", "m2", true);
        QCOMPARE(second.countOf("g2"), 1);
        second.selectAll({"g1", "g2"}, kMeals);
        QCOMPARE(slotsOf(second.definedItems("p", "1")).mid(0, 3),
                 (QStringList{"g2/m1", "g2/m2", "g2/m3"}));
        QCOMPARE(second.definedItems("p", "2.5").first()["amount"], QJsonValue("2.5"));
    }

    void unTickingTheLastMealRemovesTheDay()
    {
        MealSelection selection;
        selection.setMeal("g1", "m1", true);
        selection.setMeal("g1", "m3", true);
        QCOMPARE(selection.countOf("g1"), 2);
        selection.setMeal("g1", "m1", false);
        QVERIFY(!selection.isEmpty());
        selection.setMeal("g1", "m3", false);
        QVERIFY(selection.isEmpty());
        selection.selectGroup("g1", kMeals);
        selection.removeGroup("g1");
        QVERIFY(selection.isEmpty());
    }

    void amounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("blanks") << " 2.5 " << "2.5";
        QTest::newRow("comma") << "2,5" << "2.5";
        QTest::newRow("whole") << "3" << "3";
        QTest::newRow("text") << "abc" << "";
        QTest::newRow("zero") << "0" << "";
        QTest::newRow("negative") << "-1" << "";
        QTest::newRow("blank") << "  " << "";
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
        QCOMPARE(storedAmountText(QJsonValue(2)), QStringLiteral("2"));
        QCOMPARE(storedAmountText(QJsonValue()), QStringLiteral("1"));
    }

    void sameFoodInTheOrderTicked()
    {
        const QList<QJsonObject> items{planItem("a", "f"), planItem("x", "g"), planItem("edited", "f"),
                                       planItem("b", "f")};
        const QList<QJsonObject> others = sameFoodItems(items, items[2]);
        QCOMPARE(others.size(), 2);
        QCOMPARE(others[0]["objectId"].toString(), QStringLiteral("a"));
        ItemChoice choice("edited");
        choice.setTicked("b", true);
        choice.setTicked("a", true);
        QCOMPARE(choice.ids(), (QStringList{"edited", "b", "a"}));
        choice.setTicked("edited", false);
        QCOMPARE(choice.ids().first(), QStringLiteral("edited"));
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
        score = tapStar(score, 3);
        QCOMPARE(*score, 2.5);
        QCOMPARE(starKind(score, 3), StarKind::Half);
        QCOMPARE(starKind(score, 2), StarKind::Full);
        QCOMPARE(starKind(score, 4), StarKind::Empty);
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
        const auto text = [](const QDateTime &when) { return QJsonValue(when.toString(Qt::ISODateWithMs)); };
        // Ended 40 days ago: up to 20 days after the end.
        const auto old = endMeasurementBounds(text(now.addDays(-70)), text(now.addDays(-40)), now);
        QVERIFY(old);
        QCOMPARE(old->first, now.addDays(-70));
        QCOMPARE(old->last, now.addDays(-20));
        // Ended 10 days ago: not after now.
        const auto recent = endMeasurementBounds(text(now.addDays(-30)), text(now.addDays(-10)), now);
        QCOMPARE(recent->last, now);
        QVERIFY(!endMeasurementBounds(QJsonValue(), text(now), now));
    }
};

QTEST_GUILESS_MAIN(TestPlanWork)
#include "tst_plan_work.moc"
