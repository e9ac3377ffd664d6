/*
 * Keeps the choices made while editing a plan and works out the amounts, stars, date limits and
 * analysis figures around them. MealSelection and ItemChoice hold the only state, both as ordered
 * lists, because the order of selection is carried into what they hand out. The remaining
 * functions depend on their arguments alone. planAnalysis takes its notions of planned, consumed
 * and readable number from plan_rules, so its group figures follow the same rules as the plan
 * totals.
 */
#include "module/diyetisyen/model/plan_work.h"

#include "module/diyetisyen/model/plan_helper.h"
#include "module/diyetisyen/model/plan_rules.h"

#include <QHash>
#include <cmath>

namespace diyetisyen {

// The first match is the only one: selectGroup and setMeal append a group only after this search
// has failed, so an id never appears twice.
qsizetype MealSelection::indexOf(const QString &groupId) const
{
    for (qsizetype i = 0; i < m_groups.size(); ++i) {
        if (m_groups.at(i).first == groupId)
            return i;
    }
    return -1;
}

int MealSelection::countOf(const QString &groupId) const
{
    const qsizetype index = indexOf(groupId);
    if (index < 0)
        return 0;
    int count = 0;
    // Unticked meals stay in the list with a false flag, so the size of the list would be too high
    // a count.
    for (const auto &meal : m_groups.at(index).second)
        count += meal.second ? 1 : 0;
    return count;
}

int MealSelection::countTotalSelected() const
{
    int count = 0;
    for (const auto &group : m_groups)
        count += countOf(group.first);
    return count;
}

bool MealSelection::isTicked(const QString &groupId, const QString &mealId) const
{
    const qsizetype index = indexOf(groupId);
    if (index < 0)
        return false;
    for (const auto &meal : m_groups.at(index).second) {
        if (meal.first == mealId)
            return meal.second;
    }
    // An unknown group or meal gets the same answer as one that was unticked.
    return false;
}

void MealSelection::selectGroup(const QString &groupId, const QStringList &mealIds)
{
    Meals meals;
    for (const QString &meal : mealIds)
        meals.append({meal, true});
    const qsizetype index = indexOf(groupId);
    if (index < 0)
        m_groups.append({groupId, meals});
    else
        m_groups[index].second = meals;
}

void MealSelection::removeGroup(const QString &groupId)
{
    const qsizetype index = indexOf(groupId);
    if (index >= 0)
        m_groups.removeAt(index);
}

void MealSelection::setMeal(const QString &groupId, const QString &mealId, bool ticked)
{
    qsizetype index = indexOf(groupId);
    if (index < 0) {
        // Added even when the call unticks a meal; the count at the end then finds nothing ticked
        // and takes the group out again.
        m_groups.append({groupId, {}});
        index = m_groups.size() - 1;
    }
    Meals &meals = m_groups[index].second;
    bool found = false;
    for (auto &meal : meals) {
        if (meal.first == mealId) {
            // The flag changes in place, so a meal that is unticked and ticked again keeps its
            // position as long as its group survives.
            meal.second = ticked;
            found = true;
        }
    }
    if (!found)
        meals.append({mealId, ticked});
    // Drops a group with its last ticked meal, which keeps isEmpty truthful. The position is lost
    // with it: ticking a meal of that group later appends it at the end. This has to stay the last
    // step, since the removal invalidates both the index and the reference to the meals.
    if (countOf(groupId) == 0)
        m_groups.removeAt(index);
}

void MealSelection::selectAll(const QStringList &groupIds, const QStringList &mealIds)
{
    for (const QString &group : groupIds)
        selectGroup(group, mealIds);
}

QJsonArray MealSelection::definedItems(const QString &portionId, const QString &amount) const
{
    QJsonArray items;
    for (const auto &group : m_groups) {
        for (const auto &meal : group.second) {
            if (meal.second)
                items.append(QJsonObject{{QStringLiteral("ogunId"), meal.first},
                                         {QStringLiteral("groupId"), group.first},
                                         {QStringLiteral("portionId"), portionId},
                                         {QStringLiteral("amount"), amount}});
        }
    }
    return items;
}

std::optional<QString> planAmountText(const QString &typed)
{
    const std::optional<double> amount = PlanHelper::readNumber(typed);
    if (!amount || *amount <= 0)
        return std::nullopt;
    // Up to 12 significant digits without trailing zeros, so a typed "2,50" leaves as "2.5".
    return QString::number(*amount, 'g', 12);
}

QString storedAmountText(const QJsonValue &amount)
{
    // A missing or unreadable amount shows as "1", whereas a stored 0 is a number and shows as
    // "0".
    return QString::number(planNumber(amount).value_or(1.0), 'g', 12);
}

QList<QJsonObject> sameFoodItems(const QList<QJsonObject> &items, const QJsonObject &item)
{
    const auto foodOf = [](const QJsonObject &it) {
        return it.value(QStringLiteral("besin"))
            .toObject()
            .value(QStringLiteral("objectId"))
            .toString();
    };
    const QString food = foodOf(item);
    const QString id = item.value(QStringLiteral("objectId")).toString();
    QList<QJsonObject> same;
    for (const QJsonObject &other : items) {
        // The item is left out by its own id, not by position, so it need not be the same copy as
        // the one in the list.
        if (foodOf(other) == food && other.value(QStringLiteral("objectId")).toString() != id)
            same.append(other);
    }
    return same;
}

void ItemChoice::setTicked(const QString &id, bool ticked)
{
    // The first id is the item itself. The list is never empty, since the constructor puts that id
    // in and onlyThis keeps it.
    if (id == m_ids.first())
        return; // the item itself always stays
    // Removing before adding prevents duplicates and makes a repeated tick move to the end: with
    // a, b, c chosen, ticking b again gives a, c, b.
    m_ids.removeAll(id);
    if (ticked)
        m_ids.append(id);
}

void ItemChoice::selectAll(const QList<QJsonObject> &others)
{
    // Starts from the item alone so that earlier ticks are not doubled. The ids are then appended
    // unchecked, so the list passed in should not contain the item itself; sameFoodItems returns
    // such a list.
    onlyThis();
    for (const QJsonObject &other : others)
        m_ids.append(other.value(QStringLiteral("objectId")).toString());
}

StarKind starKind(std::optional<double> score, int k)
{
    if (!score)
        return StarKind::Empty;
    // A score of 3.5 makes star 3 full, star 4 half (3.5 >= 4 - 0.5) and star 5 empty. The full
    // test has to come before the half test, which a full star would pass too.
    if (*score >= k)
        return StarKind::Full;
    if (*score >= k - 0.5)
        return StarKind::Half;
    return StarKind::Empty;
}

double tapStar(std::optional<double> score, int k)
{
    // Repeated taps on star 4 alternate between 4 and 3.5. The exact comparison is sound because
    // whole and half numbers are stored exactly in a double.
    return score && *score == double(k) ? k - 0.5 : double(k);
}

QColor scoreColor(double score)
{
    if (score >= 4.0)
        return {0x2e, 0x7d, 0x32};
    if (score >= 3.0)
        return {0xef, 0x6c, 0x00};
    return {0xc6, 0x28, 0x28};
}

std::optional<MeasurementBounds> endMeasurementBounds(const QJsonValue &startDate,
                                                      const QJsonValue &expiryDate,
                                                      const QDateTime &now)
{
    const std::optional<QDateTime> start = planDate(startDate);
    const std::optional<QDateTime> end = planDate(expiryDate);
    if (!start || !end)
        return std::nullopt;
    // For a plan that ended 5 days ago the last date is now; for one that ended 30 days ago it is
    // 10 days back.
    return MeasurementBounds{*start, std::min(end->addDays(20), now)};
}

PlanAnalysis planAnalysis(const QList<QJsonObject> &items, const QList<QJsonObject> &groups)
{
    PlanAnalysis analysis;
    QHash<QString, qsizetype> groupIndex;
    for (const QJsonObject &group : groups) {
        // The size before the append is the index the new entry is about to get, so these two
        // steps must keep their order.
        groupIndex.insert(group.value(QStringLiteral("objectId")).toString(),
                          analysis.groups.size());
        analysis.groups.append({group.value(QStringLiteral("name")).toString()});
    }
    for (const QJsonObject &item : items) {
        const bool planned = isPlanned(item);
        const bool eaten = isConsumed(item);
        const QString status = item.value(QStringLiteral("customerStatus")).toString();
        analysis.planned += planned ? 1 : 0;
        // Counts by status alone, unlike isConsumed: an extra item without "ok" adds to its
        // group's consumed figures but not to this count, and one with "ok" adds to both.
        analysis.consumed += status == QLatin1StringView("ok") ? 1 : 0;
        analysis.notConsumed += status == QLatin1StringView("no") ? 1 : 0;
        analysis.extra += planned ? 0 : 1;
        if (status == QLatin1StringView("no"))
            analysis.notEaten.append(item);
        const auto at = groupIndex.constFind(item.value(QStringLiteral("groupId")).toString());
        // An item of an unlisted group is already in the counts above; it only stays out of the
        // group figures.
        if (at == groupIndex.constEnd())
            continue;
        GroupFigures &figures = analysis.groups[*at];
        const double kalori = planNumberOr0(item.value(QStringLiteral("calori")));
        const double protein = planNumberOr0(item.value(QStringLiteral("protein")));
        const double karbonhidrat = planNumberOr0(item.value(QStringLiteral("carbohydrate")));
        if (planned) {
            figures.plannedKalori += kalori;
            figures.plannedProtein += protein;
            figures.plannedKarbonhidrat += karbonhidrat;
        }
        if (eaten) {
            figures.consumedKalori += kalori;
            figures.consumedProtein += protein;
            figures.consumedKarbonhidrat += karbonhidrat;
        }
    }
    analysis.pending = analysis.planned - analysis.consumed - analysis.notConsumed;
    const auto percent = [&analysis](int count) -> QString {
        // With 2 of 3 planned items eaten this is 66.67, shown as "66.7%". The test for 0 avoids a
        // division by zero, and the result passes 100 when extra items marked "ok" outnumber the
        // planned ones not eaten.
        return fixedText(analysis.planned == 0 ? 0.0 : count * 100.0 / analysis.planned, 1) + u'%';
    };
    analysis.consumedPercent = percent(analysis.consumed);
    analysis.notConsumedPercent = percent(analysis.notConsumed);
    return analysis;
}

ChangeRule changeRule(std::optional<double> start, std::optional<double> end, bool lowerIsBetter)
{
    ChangeRule rule;
    if (!start || !end) {
        // Up and good stay false here although nothing was compared, so a reader has to check the
        // difference before trusting either flag.
        rule.color = QColor(0x9e, 0x9e, 0x9e);
        return rule;
    }
    rule.difference = *end - *start;
    rule.up = *rule.difference > 0;
    // From 80 to 78 with lower being better, up is false and differs from true, so the change is
    // good; with higher being better the same fall gives false against false and is not.
    rule.good = rule.up != lowerIsBetter;
    rule.color = rule.good ? QColor(0x2e, 0x7d, 0x32) : QColor(0xc6, 0x28, 0x28);
    return rule;
}

QString tileChangeText(double start, double end)
{
    const double change = end - start;
    // Only the plus is added here, since fixedText writes the minus itself: 90 to 88.5 gives "-1.5
    // cm" and no change gives "+0.0 cm".
    return (change < 0 ? QString() : QStringLiteral("+")) + fixedText(change, 1) +
           QStringLiteral(" cm");
}

QColor tileChangeColor(double start, double end)
{
    // No change counts as red here, while changeRule with lower being better paints it green.
    return end - start < 0 ? QColor(0x2e, 0x7d, 0x32) : QColor(0xc6, 0x28, 0x28);
}

} // namespace diyetisyen
