#pragma once

// The rules every nutrition plan page applies alike: the plan tabs of a member, the items of a
// day and meal, planned and consumed totals, day dates, the comparison colours and the fixed
// number texts. Plain functions over the records as the server sends them.

#include "core/model/server_record.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace diyetisyen {

//! `value` with exactly `decimals` decimals, a point, no grouping, halves away from zero:
//! fixedText(2.5, 0) is "3", fixedText(72, 1) is "72.0", fixedText(-0.04, 1) is "0.0".
QString fixedText(double value, int decimals);

//! A number of a record as a double: a JSON number, or a text that reads as one (point or
//! comma); anything else is none.
std::optional<double> planNumber(const QJsonValue &value);
//! `planNumber`, none counting 0.
double planNumberOr0(const QJsonValue &value);

//! A date of a record (date-time text, {"iso": ...}) in local time; none when missing or
//! unreadable.
std::optional<QDateTime> planDate(const QJsonValue &value);
//! "dd-MM-yyyy" of `planDate`, empty when there is none.
QString planDateText(const QJsonValue &value,
                     const QString &pattern = QStringLiteral("dd-MM-yyyy"));

// ---- a member's plans ----

enum class PlanTab { Active = 0, History = 1, Cancelled = 2 };

//! Cancelled when "remove" is true, whatever else holds; active when not completed and
//! "isActive" is true or absent; history otherwise.
PlanTab planTabOf(const QJsonObject &plan);

struct PlanTabs
{
    QList<core::ServerRecord> active;
    QList<core::ServerRecord> history;
    QList<core::ServerRecord> cancelled;
};
//! Every plan into exactly one tab, in the server's order.
PlanTabs sortPlans(const QList<core::ServerRecord> &plans);

// ---- items ----

enum class Consumption { None, Consumed, NotConsumed, Extra };
//! Extra when "isExtraTuketim", else by "customerStatus" ("ok", "no", anything else none).
Consumption consumptionOf(const QJsonObject &item);
//! Planned: not an extra consumption. Consumed: reported "ok" or an extra consumption.
bool isPlanned(const QJsonObject &item);
bool isConsumed(const QJsonObject &item);

//! The grams of an item: its portion's "amount" times its own "amount" (absent counts 0).
double itemGrams(const QJsonObject &item);
//! A vitamin or mineral amount stored per 100 g of the food, for the item's grams.
double scaledMicro(const QJsonObject &item, const QJsonValue &per100g);

//! The items of a day group and meal, in the list's order.
QList<QJsonObject> itemsOf(const QList<QJsonObject> &items, const QString &groupId,
                           const QString &mealId);

//! Sums of a set of items. The vitamin and mineral lists keep each code where it was first met;
//! a value that is no number adds 0 and still enters its code.
struct NutrientTotals
{
    double kalori = 0;
    double protein = 0;
    double karbonhidrat = 0;
    double yag = 0;
    double seker = 0;
    double lif = 0;
    double doymusYag = 0;
    double transYag = 0;
    QList<QPair<QString, double>> vitamins;
    QList<QPair<QString, double>> minerals;

    //! Sugar, fibre, saturated or trans fat above 0, or any vitamin or mineral.
    bool hasDetails() const;
    //! The amount of a vitamin or mineral code, 0 when absent.
    static double amountOf(const QList<QPair<QString, double>> &list, const QString &code);
};

enum class TotalsOf { Planned, Consumed };
//! The totals of the planned or consumed items, of one day group when `groupId` is given.
//! Vitamins and minerals are scaled to each item's grams.
NutrientTotals planTotals(const QList<QJsonObject> &items, TotalsOf which,
                          const std::optional<QString> &groupId = std::nullopt);

//! Both totals in one walk over the items (the detail page's per-load sums).
std::pair<NutrientTotals, NutrientTotals>
plannedAndConsumed(const QList<QJsonObject> &items,
                   const std::optional<QString> &groupId = std::nullopt);

// ---- days ----

//! The date of the day group at `index` (from 0): the plan's start moved on by `index`
//! calendar days; none without a start date.
std::optional<QDate> dayDate(const QJsonValue &startDate, int index);
//! The day button's text: the name and, with a start date, " (dd-MM-yyyy) ". Right to left,
//! the name and the date are isolated so each reads whole and the name comes first.
QString dayLabel(const QString &name, const QJsonValue &startDate, int index,
                 Qt::LayoutDirection direction = Qt::LeftToRight);

// ---- colours ----

//! Red when the consumed or actual figure is above the planned one, green otherwise.
QColor comparisonColor(double actual, double target);

} // namespace diyetisyen
