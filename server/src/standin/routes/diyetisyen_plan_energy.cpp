/*
 * Turns a person's data into daily energy and macronutrient targets, and solves how many grams of
 * three foods meet a meal's share of them. dailyTargets multiplies the resting energy by an
 * activity factor and a goal share, then splits the result into grams. foodRole sorts foods by
 * where their energy comes from, which yields the three kinds mealGrams expects. The functions
 * keep no state between calls and read their JSON through one lenient number reader.
 */
#include "standin/routes/diyetisyen_plan_energy.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace standin::diyetisyen {

namespace {

// An unknown or missing level counts as sedentary.
double activityFactor(const QString &level)
{
    static const QHash<QString, double> factors{{QStringLiteral("sedentary"), 1.2},
                                                {QStringLiteral("light"), 1.375},
                                                {QStringLiteral("moderate"), 1.55},
                                                {QStringLiteral("active"), 1.725},
                                                {QStringLiteral("extreme"), 1.9}};
    return factors.value(level, 1.2);
}

// A share below 1 also tells dailyTargets that weight is to be lost and switches on its lower
// bound. An unknown goal keeps the energy unchanged.
double goalShare(const QString &goal)
{
    if (goal == u"hizli_kilo_verme")
        return 0.80;
    if (goal == u"yavas_saglikli_kilo_verme")
        return 0.90;
    static const QStringList losing{QStringLiteral("kilo_verme"), QStringLiteral("yag_yakimi"),
                                    QStringLiteral("cutting"), QStringLiteral("bel_incelme"),
                                    QStringLiteral("karin_yagi_azaltma")};
    if (losing.contains(goal))
        return 0.85;
    static const QStringList gaining{
        QStringLiteral("kilo_alma"), QStringLiteral("saglikli_kilo_alma"),
        QStringLiteral("kas_kazanimi"), QStringLiteral("kas_hipertrofisi"),
        QStringLiteral("lean_bulk")};
    if (gaining.contains(goal))
        return 1.10;
    return 1.0;
}

// Accepts numbers and numeric texts. Anything missing or unreadable becomes 0, including "72,5",
// since only a point is read as the decimal mark.
double number(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isString())
        return value.toString().toDouble();
    return value.toDouble();
}

double determinant(const std::array<std::array<double, 3>, 3> &m)
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

} // namespace

// A woman of 70 kg, 165 cm and 30 years rests at 700 + 1031.25 - 150 - 161 = 1420.25 kcal; "light"
// and "kilo_verme" make that about 1660 kcal, or 83 g protein, 207 g carbohydrate and 55 g fat.
DailyTargets dailyTargets(const QJsonObject &plan)
{
    const double weight = number(plan, "weight");
    const double height = number(plan, "height");
    const double age = number(plan, "age");
    const bool man = plan.value(QStringLiteral("gender")).toString() == u"man";
    DailyTargets targets;
    targets.restingKcal = 10 * weight + 6.25 * height - 5 * age + (man ? 5 : -161);
    const double maintenance =
        targets.restingKcal *
        activityFactor(plan.value(QStringLiteral("activityLevel")).toString());
    const double share = goalShare(plan.value(QStringLiteral("goal")).toString());
    targets.kcal = maintenance * share;
    // Matters for the sedentary factor with the fastest loss: 1.2 × 0.80 = 0.96 would fall below
    // the resting energy.
    if (share < 1)
        targets.kcal = std::max(targets.kcal, targets.restingKcal);
    // Split after the lower bound is applied, so the grams add up to the final energy.
    targets.protein = targets.kcal * 0.20 / 4;
    targets.carbohydrate = targets.kcal * 0.50 / 4;
    targets.fat = targets.kcal * 0.30 / 9;
    return targets;
}

FoodRole foodRole(const QJsonObject &food)
{
    const double kcal = number(food, "calori");
    // Vegetables and drinks would need kilograms to carry a meal.
    if (kcal < 80)
        return FoodRole::none;
    // The energy is at least 80 here, so the divisions cannot meet a zero.
    const double protein = 4 * number(food, "protein") / kcal;
    const double carbohydrate = 4 * number(food, "carbohydrate") / kcal;
    const double fat = 9 * number(food, "fat") / kcal;
    if (protein >= 0.5)
        return FoodRole::protein;
    // The fat and carbohydrate sources carry little protein, so the three amounts stay apart.
    if (fat >= 0.6 && protein <= 0.2)
        return FoodRole::fat;
    if (carbohydrate >= 0.6 && protein <= 0.15)
        return FoodRole::carbohydrate;
    return FoodRole::none;
}

// Carbohydrate is not a separate condition; it follows from the energy left over by protein and
// fat.
std::optional<std::array<double, 3>> mealGrams(const std::array<QJsonObject, 3> &foods, double kcal,
                                               double protein, double fat)
{
    // Per gram: energy, protein and fat of each food (one column each).
    std::array<std::array<double, 3>, 3> perGram{};
    for (int column = 0; column < 3; ++column) {
        perGram[0][column] = number(foods[column], "calori") / 100;
        perGram[1][column] = number(foods[column], "protein") / 100;
        perGram[2][column] = number(foods[column], "fat") / 100;
    }
    const double whole = determinant(perGram);
    // Happens when a food has no values or two foods have proportional ones; the equations then
    // have no single solution.
    if (std::abs(whole) < 1e-9)
        return std::nullopt;
    const std::array<double, 3> wanted{kcal, protein, fat};
    std::array<double, 3> grams{};
    // Cramer's rule: each food's column is replaced by the wanted totals, and the ratio of the
    // determinants is its weight in grams.
    for (int column = 0; column < 3; ++column) {
        std::array<std::array<double, 3>, 3> replaced = perGram;
        for (int row = 0; row < 3; ++row)
            replaced[row][column] = wanted[row];
        grams[column] = determinant(replaced) / whole;
        // One food under 1 g, or negative, rejects the whole combination.
        if (!std::isfinite(grams[column]) || grams[column] < 1)
            return std::nullopt;
    }
    return grams;
}

} // namespace standin::diyetisyen
