#pragma once

// The rules of the work inside a plan: which day-and-meal slots a food goes into (and in what
// order), the amount a dietitian types, the other items of the same food, the completion score
// stars and the dates an end measurement may take.

#include <QColor>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace diyetisyen {

//! Day group → meal → flag, both levels in insertion order. A group stays only while one of
//! its meals is ticked.
class MealSelection
{
public:
    using Meals = QList<QPair<QString, bool>>;

    bool isEmpty() const { return m_groups.isEmpty(); }
    const QList<QPair<QString, Meals>> &groups() const { return m_groups; }
    //! Ticked meals of a group.
    int countOf(const QString &groupId) const;
    int countTotalSelected() const;
    bool isTicked(const QString &groupId, const QString &mealId) const;
    //! Every meal of `mealIds` ticked for the group (its place kept when it is there).
    void selectGroup(const QString &groupId, const QStringList &mealIds);
    void removeGroup(const QString &groupId);
    void setMeal(const QString &groupId, const QString &mealId, bool ticked);
    //! "tumunu_sec": every group with every meal, groups kept where they are.
    void selectAll(const QStringList &groupIds, const QStringList &mealIds);
    void clear() { m_groups.clear(); }
    //! One {ogunId, groupId, portionId, amount} per ticked slot, in the selection's order.
    QJsonArray definedItems(const QString &portionId, const QString &amount) const;

private:
    qsizetype indexOf(const QString &groupId) const;
    QList<QPair<QString, Meals>> m_groups;
};

//! A typed amount as it goes to the server: trimmed, a decimal comma read, written with a
//! point ("2,5" → "2.5"); none unless it is a positive number.
std::optional<QString> planAmountText(const QString &typed);
//! A stored amount as the dialogs show it, with its decimals: 1.5 → "1.5", 2 → "2".
QString storedAmountText(const QJsonValue &amount);

//! The other items of the item's food, in the plan's order.
QList<QJsonObject> sameFoodItems(const QList<QJsonObject> &items, const QJsonObject &item);

//! The items to change or remove: the item first, then the ticked others in the order ticked.
class ItemChoice
{
public:
    explicit ItemChoice(QString itemId)
        : m_ids{std::move(itemId)}
    {}
    const QStringList &ids() const { return m_ids; }
    bool contains(const QString &id) const { return m_ids.contains(id); }
    void setTicked(const QString &id, bool ticked);
    //! "tumunu_sec": the item, then every other in the given order.
    void selectAll(const QList<QJsonObject> &others);
    //! "sadece_bu": the item alone.
    void onlyThis() { m_ids = {m_ids.first()}; }

private:
    QStringList m_ids;
};

// ---- completion ----

enum class StarKind { Empty, Half, Full };
//! Star k (1..5) for a score: full at k or more, half from k − 0.5, empty otherwise.
StarKind starKind(std::optional<double> score, int k);
//! Tapping star k: k − 0.5 when the score is exactly k, else k.
double tapStar(std::optional<double> score, int k);
//! Green from 4.0, orange from 3.0, red below.
QColor scoreColor(double score);

//! The dates an end measurement may take: from the plan's start to 20 days after its end, but
//! never after `now`; none when the plan lacks a start or an end date.
struct MeasurementBounds
{
    QDateTime first;
    QDateTime last;
};
std::optional<MeasurementBounds> endMeasurementBounds(const QJsonValue &startDate,
                                                      const QJsonValue &expiryDate,
                                                      const QDateTime &now);

// ---- analysis ----

struct GroupFigures
{
    QString label;
    double plannedKalori = 0;
    double consumedKalori = 0;
    double plannedProtein = 0;
    double consumedProtein = 0;
    double plannedKarbonhidrat = 0;
    double consumedKarbonhidrat = 0;
};

struct PlanAnalysis
{
    int planned = 0;
    int consumed = 0;
    int notConsumed = 0;
    int extra = 0;
    //! Planned less consumed and not consumed; below 0 when extra items were eaten.
    int pending = 0;
    //! "66.7%", "0.0%" with nothing planned.
    QString consumedPercent;
    QString notConsumedPercent;
    //! One per day group in order (an item of no listed group is in none).
    QList<GroupFigures> groups;
    //! The items reported not eaten, in the plan's order.
    QList<QJsonObject> notEaten;
    //! The pie's pending slice: never below 0, the card keeps the count above.
    int pendingSlice() const { return std::max(0, pending); }
};
//! The figures of the analysis tab in one walk over the items.
PlanAnalysis planAnalysis(const QList<QJsonObject> &items, const QList<QJsonObject> &groups);

// ---- results ----

//! One start-against-end row: the change went up, and whether that is good.
struct ChangeRule
{
    std::optional<double> difference;
    bool up = false;
    bool good = false;
    QColor color;
};
//! End minus start; a rise is good unless lower is better, a fall or no change is good when it
//! is. Green for good, red otherwise, grey without both values.
ChangeRule changeRule(std::optional<double> start, std::optional<double> end, bool lowerIsBetter);
//! A circumference tile's change: "+" unless it fell, one decimal, " cm"; green when it fell.
QString tileChangeText(double start, double end);
QColor tileChangeColor(double start, double end);

} // namespace diyetisyen
