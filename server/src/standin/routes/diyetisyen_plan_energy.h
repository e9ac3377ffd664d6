// The daily energy and macronutrient targets of a nutrition plan, and how a meal's foods are
// sized to meet them.
//
// Energy: the resting energy of the Mifflin–St Jeor equation (10 × kg + 6.25 × cm − 5 × years,
// + 5 for a man, − 161 for a woman) times the activity factor of the plan's activity level
// (sedentary 1.2, light 1.375, moderate 1.55, active 1.725, extreme 1.9), applied once, then
// the goal's share: losing weight 85 % (fast 80 %, slow 90 %), gaining 110 %, anything else
// 100 %. A loss never goes below the resting energy. Macronutrients: 20 % of the energy from
// protein and 50 % from carbohydrate at 4 kcal/g, 30 % from fat at 9 kcal/g.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace standin::diyetisyen {

struct DailyTargets
{
    double restingKcal = 0;
    double kcal = 0;
    double protein = 0;      //!< grams
    double carbohydrate = 0; //!< grams
    double fat = 0;          //!< grams
};

//! The targets of a plan from its "gender", "weight" (kg), "height" (cm), "age" (years),
//! "activityLevel" and "goal".
DailyTargets dailyTargets(const QJsonObject &plan);

//! The part a food plays when a meal is composed: a protein, a carbohydrate or a fat source,
//! by where most of its energy comes from; none for foods a meal is not sized with.
enum class FoodRole { none, protein, carbohydrate, fat };
FoodRole foodRole(const QJsonObject &food);

//! The grams of three foods (a protein, a carbohydrate and a fat source, in that order) whose
//! energy, protein and fat together are `kcal`, `protein` and `fat`; none when no such amounts
//! are all positive.
std::optional<std::array<double, 3>> mealGrams(const std::array<QJsonObject, 3> &foods, double kcal,
                                               double protein, double fat);

} // namespace standin::diyetisyen
