/*
 * Turns the JSON records of a nutrition plan into the tabs, totals, dates and texts its pages
 * show. Small lenient readers come first: a missing or mistyped field becomes none, 0, false or an
 * empty text, so the functions built on them need no checks of their own. The totals take one
 * path: plannedAndConsumed reads the items into plain structs through prRead, on several threads
 * when the list is long, and the calling thread then adds them up through prAdd. Apart from
 * constants nothing is kept between calls, so there is no order of calls to respect.
 */
#include "module/diyetisyen/model/plan_rules.h"

#include "module/diyetisyen/model/plan_helper.h"
#include "template/template.h"

#include <QJsonArray>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <cmath>

namespace diyetisyen {

namespace {

// The same green and red are written out again in plan_work.cpp, so a new shade has to go into
// both places.
const QColor kPrGreen(0x2e, 0x7d, 0x32);
const QColor kPrRed(0xc6, 0x28, 0x28);

// The keys every total reads, made once: a 90-day plan reads them 100,000 times per load.
struct PrKeys
{
    const QString remove = QStringLiteral("remove");
    const QString isComplated = QStringLiteral("isComplated");
    const QString isActive = QStringLiteral("isActive");
    const QString isExtraTuketim = QStringLiteral("isExtraTuketim");
    const QString customerStatus = QStringLiteral("customerStatus");
    const QString porsiyon = QStringLiteral("porsiyon");
    const QString amount = QStringLiteral("amount");
    const QString groupId = QStringLiteral("groupId");
    const QString repastId = QStringLiteral("repastId");
    const QString calori = QStringLiteral("calori");
    const QString protein = QStringLiteral("protein");
    const QString carbohydrate = QStringLiteral("carbohydrate");
    const QString fat = QStringLiteral("fat");
    const QString seker = QStringLiteral("seker");
    const QString lif = QStringLiteral("lif");
    const QString doymusYag = QStringLiteral("doymusYag");
    const QString transYag = QStringLiteral("transYag");
    const QString vitamins = QStringLiteral("vitamins");
    const QString minerals = QStringLiteral("minerals");
};

const PrKeys &prKeys()
{
    // Built on the first call and exactly once even when threads race for it; afterwards the texts
    // are only read, so sharing the reference needs no lock.
    static const PrKeys keys;
    return keys;
}

// Reads of one field of an item without the copy of it QJsonObject::value makes: the totals of
// a 90-day plan read a dozen fields of each of thousands of items on every load.
bool prFlag(const QJsonObject &item, QLatin1StringView key)
{
    // Strict on the type: only a JSON true counts. A text "true" or a number 1 reads as false, the
    // same answer value(key).toBool(false) gives.
    const auto found = item.constFind(key);
    return found != item.constEnd() && found->toBool(false);
}

// The field's text; empty when it is absent or no text.
QString prText(const QJsonObject &item, QLatin1StringView key)
{
    const auto found = item.constFind(key);
    return found != item.constEnd() ? found->toString() : QString();
}

// planNumberOr0 of the field.
double prNumberOr0(const QJsonObject &item, QLatin1StringView key)
{
    // Has to give the same result as planNumberOr0, which planAnalysis uses on these fields. A
    // change to what counts as a number belongs in both, or the analysis and the totals would
    // disagree about one item.
    const auto found = item.constFind(key);
    if (found == item.constEnd())
        return 0.0;
    if (found->isDouble()) {
        const double value = found->toDouble();
        return std::isfinite(value) ? value : 0.0;
    }
    if (found->isString())
        return PlanHelper::readNumber(found->toString()).value_or(0.0);
    return 0.0;
}

// Yields an empty object for a missing field or another type, so a caller can look up keys in the
// result or walk it without testing first.
QJsonObject prObject(const QJsonObject &item, QLatin1StringView key)
{
    const auto found = item.constFind(key);
    return found != item.constEnd() && found->isObject() ? found->toObject() : QJsonObject();
}

} // namespace

QString fixedText(double value, int decimals)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Works on the value moved up by the wanted decimals: fixedText(72.25, 1) rounds 722.5 to 723
    // and divides back to "72.3".
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    double rounded = std::round(scaled);
    // A half that the binary form keeps a hair below .5 (2.675) still rounds away from zero.
    const double fraction = std::abs(scaled - std::trunc(scaled));
    // The tolerance grows with the number because the binary error does too. 1.005 at 2 decimals
    // becomes 100.49999999999999, which std::round takes down to 100; its fraction is within about
    // 1e-7 of a half, so it becomes 100 + 1 = 101 and prints "1.01".
    if (std::abs(fraction - 0.5) < 1e-9 * std::max(1.0, std::abs(scaled)))
        rounded = std::trunc(scaled) + (scaled < 0 ? -1.0 : 1.0);
    // -0.0 compares equal to 0.0, so this catches it; without the assignment a small negative such
    // as -0.04 at 1 decimal would print with a minus sign.
    if (rounded == 0.0)
        rounded = 0.0; // no "-0"
    return QString::number(rounded / scale, 'f', decimals);
}

// Keeps "no number" apart from a real 0, which storedAmountText depends on for its fallback of 1.
// Booleans, objects, null and infinite doubles all end as none.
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
    // An unreadable date is reported by an exception; it stops here, so callers such as dayDate
    // and endMeasurementBounds have only an empty optional to handle.
    try {
        return tmpl::Template::toDate(value);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QString planDateText(const QJsonValue &value, const QString &pattern)
{
    // planDate serves as the test before formatting, so a value without a date gives an empty text
    // and never reaches getDate.
    return planDate(value) ? tmpl::Template::getDate(value, pattern) : QString();
}

PlanTab planTabOf(const QJsonObject &plan)
{
    // Tested first so that a removed plan is Cancelled even when it is also completed or still
    // marked active.
    if (plan.value(prKeys().remove).toBool(false))
        return PlanTab::Cancelled;
    // The defaults differ on purpose of the result: a record with none of the three flags counts
    // as not removed, not completed and active, and lands in Active. An explicit false in
    // "isActive" sends it to History.
    if (!plan.value(prKeys().isComplated).toBool(false) &&
        plan.value(prKeys().isActive).toBool(true))
        return PlanTab::Active;
    return PlanTab::History;
}

PlanTabs sortPlans(const QList<core::ServerRecord> &plans)
{
    PlanTabs tabs;
    for (const core::ServerRecord &plan : plans) {
        // There is no default branch, so a tab added to PlanTab needs its own case here or its
        // plans would drop out of all three lists.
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
    // The extra flag outranks the status: an extra item that also carries "no" is still Extra.
    if (item.value(prKeys().isExtraTuketim).toBool(false))
        return Consumption::Extra;
    const QString status = item.value(prKeys().customerStatus).toString();
    if (status == QLatin1StringView("ok"))
        return Consumption::Consumed;
    if (status == QLatin1StringView("no"))
        return Consumption::NotConsumed;
    return Consumption::None;
}

namespace {

bool prIsExtra(const QJsonObject &item)
{
    return prFlag(item, QLatin1StringView("isExtraTuketim"));
}

// An extra consumption counts as consumed, else the member's "ok".
bool prIsConsumed(const QJsonObject &item, bool extra)
{
    return extra || prText(item, QLatin1StringView("customerStatus")) == QLatin1StringView("ok");
}

} // namespace

bool isPlanned(const QJsonObject &item)
{
    return !prIsExtra(item);
}

bool isConsumed(const QJsonObject &item)
{
    return prIsConsumed(item, prIsExtra(item));
}

// A portion of 50 g taken 1.5 times gives 75 g. If either factor is missing or unreadable the
// product is 0, and the item then adds nothing to the vitamin and mineral sums.
double itemGrams(const QJsonObject &item)
{
    return prNumberOr0(prObject(item, QLatin1StringView("porsiyon")), QLatin1StringView("amount")) *
           prNumberOr0(item, QLatin1StringView("amount"));
}

// With 40 stored per 100 g and an item of 75 g the result is 40 * 75 / 100 = 30. Only a JSON
// number counts here, a numeric text gives 0; prAddMap applies the same rule and formula, so the
// two have to change together.
double scaledMicro(const QJsonObject &item, const QJsonValue &per100g)
{
    return (per100g.isDouble() ? per100g.toDouble() : 0.0) * itemGrams(item) / 100.0;
}

QList<QJsonObject> itemsOf(const QList<QJsonObject> &items, const QString &groupId,
                           const QString &mealId)
{
    QList<QJsonObject> found;
    for (const QJsonObject &item : items) {
        // A field that is missing reads as an empty text, so it matches only when the id asked for
        // is empty as well.
        if (item.value(prKeys().groupId).toString() == groupId &&
            item.value(prKeys().repastId).toString() == mealId)
            found.append(item);
    }
    return found;
}

bool NutrientTotals::hasDetails() const
{
    // The lists are tested for entries, not amounts: a vitamin listed with 0 is enough to make
    // this true.
    return seker > 0 || lif > 0 || doymusYag > 0 || transYag > 0 || !vitamins.isEmpty() ||
           !minerals.isEmpty();
}

double NutrientTotals::amountOf(const QList<QPair<QString, double>> &list, const QString &code)
{
    for (const auto &entry : list) {
        if (entry.first == code)
            return entry.second;
    }
    // A caller cannot tell an absent code from one whose sum is 0.
    return 0.0;
}

namespace {

// One item's numbers, read once whichever totals it joins.
struct PrItem
{
    // Addressed by position: the order prRead fills has to match the order of the field pointers
    // in prAdd, or one nutrient would be added to another's sum.
    double values[8];
    QJsonObject vitamins;
    QJsonObject minerals;
    double grams;
};

PrItem prRead(const QJsonObject &item)
{
    const auto number = [&item](const char *key) {
        return prNumberOr0(item, QLatin1StringView(key));
    };
    PrItem read{{number("calori"), number("protein"), number("carbohydrate"), number("fat"),
                 number("seker"), number("lif"), number("doymusYag"), number("transYag")},
                prObject(item, QLatin1StringView("vitamins")),
                prObject(item, QLatin1StringView("minerals")),
                0.0};
    // Grams only scale the vitamins and minerals, so an item without either skips the extra
    // lookups; the 0 left in place is never used, as prAddMap then has no entry to visit.
    if (!read.vitamins.isEmpty() || !read.minerals.isEmpty())
        read.grams = itemGrams(item);
    return read;
}

void prAddMap(QList<QPair<QString, double>> &sums, const QJsonObject &map, double grams)
{
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // A value of another type still goes on with amount 0, so that its code gets a place in
        // the list.
        const double amount = it.value().isDouble() ? it.value().toDouble() * grams / 100.0 : 0.0;
        bool found = false;
        for (auto &entry : sums) {
            // A linear search over a list instead of a hash keeps the codes in the order they were
            // first met, which is the order the totals hand out.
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

//! Items from this many on are read in slices over the pool (the reading thread joins in).
constexpr qsizetype kPrParallelFrom = 1000;
// An upper bound on the slices, each a separate task for the pool.
constexpr qsizetype kPrSlices = 4;

void prAdd(NutrientTotals &sums, const PrItem &item)
{
    double *const fields[] = {&sums.kalori, &sums.protein, &sums.karbonhidrat, &sums.yag,
                              &sums.seker,  &sums.lif,     &sums.doymusYag,    &sums.transYag};
    for (int i = 0; i < 8; ++i)
        *fields[i] += item.values[i];
    prAddMap(sums.vitamins, item.vitamins, item.grams);
    prAddMap(sums.minerals, item.minerals, item.grams);
}

} // namespace

NutrientTotals planTotals(const QList<QJsonObject> &items, TotalsOf which,
                          const std::optional<QString> &groupId)
{
    // Both totals are computed whichever is asked for; a caller that needs the two should take
    // them from plannedAndConsumed instead of walking the items twice.
    const auto [planned, consumed] = plannedAndConsumed(items, groupId);
    return which == TotalsOf::Planned ? planned : consumed;
}

std::pair<NutrientTotals, NutrientTotals> plannedAndConsumed(const QList<QJsonObject> &items,
                                                             const std::optional<QString> &groupId)
{
    // What one item adds, read apart from the adding: reading thousands of items is the work,
    // and a long plan's is split over the pool, while the sums are still added up here, item
    // after item, so that they come out the same as from one walk.
    struct Read
    {
        bool plan = false;
        bool eaten = false;
        PrItem item;
    };
    // Runs on pool threads, so it only reads the captured list and group id and writes to a list
    // of its own. The captures by reference hold because the mapping below blocks until every
    // slice is done.
    const auto readRange = [&items, &groupId](qsizetype from, qsizetype to) {
        QList<Read> reads;
        reads.reserve(to - from);
        for (qsizetype i = from; i < to; ++i) {
            const QJsonObject &item = items.at(i);
            // Without a group id all items pass; with one, other groups are dropped before their
            // numbers are read.
            if (groupId && prText(item, QLatin1StringView("groupId")) != *groupId)
                continue;
            // isPlanned and isConsumed from one reading of the extra flag.
            const bool extra = prIsExtra(item);
            const bool isEaten = prIsConsumed(item, extra);
            if (extra && !isEaten)
                continue;
            reads.append({!extra, isEaten, prRead(item)});
        }
        return reads;
    };
    QList<QList<Read>> parts;
    const qsizetype count = items.size();
    if (count < kPrParallelFrom) {
        parts.append(readRange(0, count));
    } else {
        QList<std::pair<qsizetype, qsizetype>> ranges;
        // Rounded up so that the slices cover the whole list: 1001 items give a step of 251 and
        // the ranges 0-251, 251-502, 502-753 and 753-1001, the end being exclusive.
        const qsizetype step = (count + kPrSlices - 1) / kPrSlices;
        for (qsizetype from = 0; from < count; from += step)
            ranges.append({from, std::min(count, from + step)});
        // The results come back in the order of the ranges, not in the order the threads finish.
        // The summing relies on it, since floating point sums and the first-met order of the codes
        // both depend on the item order.
        parts = QtConcurrent::blockingMapped<QList<QList<Read>>>(
            ranges, [&readRange](const std::pair<qsizetype, qsizetype> &range) {
                return readRange(range.first, range.second);
            });
    }
    NutrientTotals planned;
    NutrientTotals consumed;
    for (const QList<Read> &part : std::as_const(parts)) {
        for (const Read &read : part) {
            // Two separate tests, as a planned item reported "ok" belongs to both sums; an extra
            // item joins only the consumed one.
            if (read.plan)
                prAdd(planned, read.item);
            if (read.eaten)
                prAdd(consumed, read.item);
        }
    }
    return {std::move(planned), std::move(consumed)};
}

std::optional<QDate> dayDate(const QJsonValue &startDate, int index)
{
    const std::optional<QDateTime> start = planDate(startDate);
    if (!start)
        return std::nullopt;
    // Calendar days: a day that a clock change makes 23 or 25 hours long is still one day.
    return start->date().addDays(index);
}

QString dayLabel(const QString &name, const QJsonValue &startDate, int index,
                 Qt::LayoutDirection direction)
{
    const std::optional<QDate> date = dayDate(startDate, index);
    // Left empty without a start date; both directions below then return the name alone.
    const QString day = date ? date->toString(QStringLiteral("dd-MM-yyyy")) : QString();
    if (direction == Qt::RightToLeft) {
        // A Turkish "1. Gün" or a date in a right-to-left line would otherwise be split and
        // reordered around its dots, blanks and dashes.
        const QString isolated = QChar(0x2068) + name + QChar(0x2069);
        if (!date)
            return isolated;
        // The name sits in a first-strong isolate (U+2068), which takes its direction from its own
        // letters, and the date in a left-to-right one (U+2066). Each must be closed by U+2069, or
        // the isolate would run on over the text after it.
        return isolated + QStringLiteral(" (") + QChar(0x2066) + day + QChar(0x2069) +
               QStringLiteral(") ");
    }
    if (!date)
        return name;
    return name + QStringLiteral(" (") + day + QStringLiteral(") ");
}

QColor comparisonColor(double actual, double target)
{
    // Meeting the target exactly is green; only going above it turns red.
    return actual > target ? kPrRed : kPrGreen;
}

} // namespace diyetisyen
