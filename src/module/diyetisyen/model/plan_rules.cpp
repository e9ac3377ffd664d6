#include "module/diyetisyen/model/plan_rules.h"

#include "module/diyetisyen/model/plan_helper.h"
#include "template/template.h"

#include <QJsonArray>
#include <cmath>

namespace diyetisyen {

namespace {

const QColor kPrGreen(0x2e, 0x7d, 0x32);
const QColor kPrRed(0xc6, 0x28, 0x28);

QString prKey(const char *key)
{
    return QString::fromLatin1(key);
}

void prAddMicros(QList<QPair<QString, double>> &sums, const QJsonObject &item, const char *key)
{
    const QJsonValue value = item.value(prKey(key));
    if (!value.isObject())
        return;
    const QJsonObject map = value.toObject();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const double amount = it.value().isDouble() ? scaledMicro(item, it.value()) : 0.0;
        bool found = false;
        for (auto &entry : sums) {
            if (entry.first == it.key()) {
                entry.second += amount;
                found = true;
                break;
            }
        }
        if (!found)
            sums.append({it.key(), amount});
    }
}

} // namespace

QString fixedText(double value, int decimals)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    double rounded = std::round(scaled);
    // A half that the binary form keeps a hair below .5 (2.675) still rounds away from zero.
    const double fraction = std::abs(scaled - std::trunc(scaled));
    if (std::abs(fraction - 0.5) < 1e-9 * std::max(1.0, std::abs(scaled)))
        rounded = std::trunc(scaled) + (scaled < 0 ? -1.0 : 1.0);
    if (rounded == 0.0)
        rounded = 0.0; // no "-0"
    return QString::number(rounded / scale, 'f', decimals);
}

std::optional<double> planNumber(const QJsonValue &value)
{
    if (value.isDouble())
        return std::isfinite(value.toDouble()) ? std::optional<double>(value.toDouble())
                                                : std::nullopt;
    if (value.isString())
        return PlanHelper::readNumber(value.toString());
    return std::nullopt;
}

double planNumberOr0(const QJsonValue &value)
{
    return planNumber(value).value_or(0.0);
}

std::optional<QDateTime> planDate(const QJsonValue &value)
{
    try {
        return tmpl::Template::toDate(value);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QString planDateText(const QJsonValue &value, const QString &pattern)
{
    const std::optional<QDateTime> when = planDate(value);
    return when ? QLocale().toString(*when, pattern) : QString();
}

PlanTab planTabOf(const QJsonObject &plan)
{
    if (plan.value(prKey("remove")).toBool(false))
        return PlanTab::Cancelled;
    if (!plan.value(prKey("isComplated")).toBool(false) &&
        plan.value(prKey("isActive")).toBool(true))
        return PlanTab::Active;
    return PlanTab::History;
}

PlanTabs sortPlans(const QList<core::ServerRecord> &plans)
{
    PlanTabs tabs;
    for (const core::ServerRecord &plan : plans) {
        switch (planTabOf(plan.fields())) {
        case PlanTab::Active:
            tabs.active.append(plan);
            break;
        case PlanTab::History:
            tabs.history.append(plan);
            break;
        case PlanTab::Cancelled:
            tabs.cancelled.append(plan);
            break;
        }
    }
    return tabs;
}

Consumption consumptionOf(const QJsonObject &item)
{
    if (item.value(prKey("isExtraTuketim")).toBool(false))
        return Consumption::Extra;
    const QString status = item.value(prKey("customerStatus")).toString();
    if (status == QLatin1StringView("ok"))
        return Consumption::Consumed;
    if (status == QLatin1StringView("no"))
        return Consumption::NotConsumed;
    return Consumption::None;
}

bool isPlanned(const QJsonObject &item)
{
    return !item.value(prKey("isExtraTuketim")).toBool(false);
}

bool isConsumed(const QJsonObject &item)
{
    return item.value(prKey("isExtraTuketim")).toBool(false) ||
           item.value(prKey("customerStatus")).toString() == QLatin1StringView("ok");
}

double itemGrams(const QJsonObject &item)
{
    return planNumberOr0(item.value(prKey("porsiyon")).toObject().value(prKey("amount"))) *
           planNumberOr0(item.value(prKey("amount")));
}

double scaledMicro(const QJsonObject &item, const QJsonValue &per100g)
{
    return (per100g.isDouble() ? per100g.toDouble() : 0.0) * itemGrams(item) / 100.0;
}

QList<QJsonObject> itemsOf(const QList<QJsonObject> &items, const QString &groupId,
                           const QString &mealId)
{
    QList<QJsonObject> found;
    for (const QJsonObject &item : items) {
        if (item.value(prKey("groupId")).toString() == groupId &&
            item.value(prKey("repastId")).toString() == mealId)
            found.append(item);
    }
    return found;
}

bool NutrientTotals::hasDetails() const
{
    return seker > 0 || lif > 0 || doymusYag > 0 || transYag > 0 || !vitamins.isEmpty() ||
           !minerals.isEmpty();
}

double NutrientTotals::amountOf(const QList<QPair<QString, double>> &list, const QString &code)
{
    for (const auto &entry : list) {
        if (entry.first == code)
            return entry.second;
    }
    return 0.0;
}

NutrientTotals planTotals(const QList<QJsonObject> &items, TotalsOf which,
                          const std::optional<QString> &groupId)
{
    NutrientTotals sums;
    for (const QJsonObject &item : items) {
        if (groupId && item.value(prKey("groupId")).toString() != *groupId)
            continue;
        if (which == TotalsOf::Planned ? !isPlanned(item) : !isConsumed(item))
            continue;
        sums.kalori += planNumberOr0(item.value(prKey("calori")));
        sums.protein += planNumberOr0(item.value(prKey("protein")));
        sums.karbonhidrat += planNumberOr0(item.value(prKey("carbohydrate")));
        sums.yag += planNumberOr0(item.value(prKey("fat")));
        sums.seker += planNumberOr0(item.value(prKey("seker")));
        sums.lif += planNumberOr0(item.value(prKey("lif")));
        sums.doymusYag += planNumberOr0(item.value(prKey("doymusYag")));
        sums.transYag += planNumberOr0(item.value(prKey("transYag")));
        prAddMicros(sums.vitamins, item, "vitamins");
        prAddMicros(sums.minerals, item, "minerals");
    }
    return sums;
}

std::optional<QDate> dayDate(const QJsonValue &startDate, int index)
{
    const std::optional<QDateTime> start = planDate(startDate);
    if (!start)
        return std::nullopt;
    // Calendar days: a day that a clock change makes 23 or 25 hours long is still one day.
    return start->date().addDays(index);
}

QString dayLabel(const QString &name, const QJsonValue &startDate, int index)
{
    const std::optional<QDate> date = dayDate(startDate, index);
    if (!date)
        return name;
    return name + QStringLiteral(" (") + date->toString(QStringLiteral("dd-MM-yyyy")) +
           QStringLiteral(") ");
}

QColor comparisonColor(double actual, double target)
{
    return actual > target ? kPrRed : kPrGreen;
}

} // namespace diyetisyen
