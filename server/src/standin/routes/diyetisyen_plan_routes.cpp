// Module path "diyetisyen/beslenme/plan": a member's nutrition plans.
//
// A plan ("BeslenmePlan") keeps the settings the creation body sent, the member
// ("customerId"), the measurement it started from ("olcumId"), its dates ("startDate",
// "expiryDate" as local date-times without a zone) and its state ("isActive", "isComplated",
// "remove", "status"). Its days are "BeslenmePlanGrup" records ({planId, name, sira}, "sira"
// counted from 1 and kept gapless), its foods "BeslenmePlanItem" records ({planId, groupId,
// repastId, besinId, portionId, amount, the nutrients of the item's grams, vitamins and
// minerals per 100 g of the food, the member's report}). The club's meal kinds are every day's
// meals.
//
// Creation composes "durationSays" days × the meal kinds, each meal sized to the member's daily
// energy and macronutrient targets (diyetisyen_plan_energy.h), passing over foods
// contraindicated by a chosen health condition. Foods added or changed take the
// nutrients of the food and portion (a portion of another food is refused); completion needs an
// end measurement of the member from the start to 20 days after the end, a score of 0.5–5 in
// half steps and a readable weight; moving the start moves the end with it. Every route needs
// "profilBeslenmePlan" ("-full", managers and administrators pass); records of another member
// or club are not found; a completed or cancelled plan is not changed. Every refusal writes
// nothing.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/diyetisyen_plan_codes.h"
#include "standin/routes/diyetisyen_plan_energy.h"
#include "standin/routes/diyetisyen_shared.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>

namespace standin {
namespace {

using namespace standin::diyetisyen;

// Cap put into each query made through bpList. There is no paging: sorting, renumbering and id
// lookups below work on what that single query returns.
constexpr int kBpMaxRecords = 100000;
// Read only by the creation route. Its refusal text spells out the 30 and its digit pattern admits
// at most two digits, so both have to follow a change here.
constexpr int kBpMaxDays = 30;
// Applies only to meals sized by energy alone. A catalogue with a single usable food gives one
// item instead of two.
constexpr int kBpFoodsPerMeal = 2;

// Shared by the plan lookup and by the update route, so a plan that disappears between the read
// and the write gets the same answer as an unknown id.
const QString kBpNotFound = QStringLiteral("Beslenme planı bulunamadı.");

// The item's nutrients that scale with its grams.
const QStringList &bpNutrientKeys()
{
    // The same keys are read from the food, where they hold values per 100 g, and written to the
    // item, where they hold values for its grams. A key added here has to exist under the same
    // name on the food, or the item gets 0.
    static const QStringList keys{QStringLiteral("calori"),       QStringLiteral("protein"),
                                  QStringLiteral("carbohydrate"), QStringLiteral("fat"),
                                  QStringLiteral("seker"),        QStringLiteral("lif"),
                                  QStringLiteral("doymusYag"),    QStringLiteral("transYag")};
    return keys;
}

// The account number goes into the query, so the result stays within the caller's club. Without
// `equals` no field condition is set, which is how the callers read the food catalogue and the
// meal kinds.
QList<Record> bpList(const RequestContext &context, const QString &className,
                     const QJsonObject &equals = {})
{
    ListQuery query;
    query.equals = equals;
    query.limit = kBpMaxRecords;
    return context.store->list(context.accountNo, className, query);
}

// A missing field and one that is not a boolean both read as false.
bool bpFlag(const Record &record, const char *key)
{
    return record.fields.value(QString::fromLatin1(key)).toBool(false);
}

// Openness rests on these two flags and not on "isActive" or "status". A route that closes a plan
// has to set one of the two, or the plan stays editable and keeps blocking a new one.
bool bpIsOpen(const Record &plan)
{
    return !bpFlag(plan, "remove") && !bpFlag(plan, "isComplated");
}

// Accepts plans in any state, so closed plans can still be shown. An empty id is refused without
// asking the store.
Record bpPlan(const RequestContext &context, const QString &id)
{
    const std::optional<Record> plan =
        id.isEmpty() ? std::nullopt : context.store->get(context.accountNo, kPlanClass, id);
    if (!plan)
        throw Refusal(404, kBpNotFound);
    return *plan;
}

// An unknown plan gives 404 before its state is looked at, a closed one gives 409. The day, food,
// completion and start date routes call this after opening their WriteTransaction, so the check
// and the writes that rely on it belong together.
Record bpOpenPlan(const RequestContext &context, const QString &id)
{
    Record plan = bpPlan(context, id);
    if (!bpIsOpen(plan))
        throw Refusal(409, QStringLiteral("Tamamlanmış veya iptal edilmiş bir plan "
                                          "değiştirilemez."));
    return plan;
}

// The plan's days in their order.
QList<Record> bpGroups(const RequestContext &context, const QString &planId)
{
    // A missing "sira" reads as 0 and sorts first; days with equal values keep the order the store
    // returned them in.
    QList<Record> groups = bpList(context, kPlanGrupClass, {{QStringLiteral("planId"), planId}});
    std::stable_sort(groups.begin(), groups.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("sira")).toInt() <
               b.fields.value(QStringLiteral("sira")).toInt();
    });
    return groups;
}

// The club's meal kinds by their order (a kind without one last).
QList<Record> bpMeals(const RequestContext &context)
{
    // toInt falls back to 999 for a missing "row" and also for one that is not a whole number.
    // Kinds with equal rows keep the store's order.
    QList<Record> meals = bpList(context, kOgunClass);
    std::stable_sort(meals.begin(), meals.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("row")).toInt(999) <
               b.fields.value(QStringLiteral("row")).toInt(999);
    });
    return meals;
}

// The day name pattern in bpRenumber has to match what this builds, for example "3. Gün" for 3. If
// the two drift apart, automatic names are taken for the member's own and are no longer
// renumbered.
QString bpDayName(int sira)
{
    return QString::number(sira) + QStringLiteral(". Gün");
}

// Text without a zone is read as local time. Empty or unreadable text gives an invalid value
// instead of a refusal, so callers test isValid before they calculate with it.
QDateTime bpLocal(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

// Fixed width with zero padding, so comparing two such texts as strings also compares them in
// time. The sort by "startDate" in bpPlanlar relies on that.
QString bpLocalText(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// Numbers the days 1.. in the given order, renames the ones that carry a day name, and moves
// the plan's end and length with them.
void bpRenumber(const RequestContext &context, const Record &plan, const QList<Record> &groups)
{
    // The order of `groups` is the order that counts; the "sira" values in the records are ignored
    // and overwritten. Callers therefore insert or take out a day in the list first and call this
    // afterwards.
    for (int i = 0; i < groups.size(); ++i) {
        QJsonObject changes{{QStringLiteral("sira"), i + 1}};
        const QString name = groups[i].fields.value(QStringLiteral("name")).toString();
        // Anchored at both ends, so a name that merely begins like a day name, such as "2. Gün
        // spor", counts as chosen by hand and is kept.
        static const QRegularExpression dayName(QStringLiteral("^\\d+\\. Gün\\z"));
        // An empty name belongs to a day just inserted. With "1. Gün", an empty name, "2. Gün" and
        // "Dinlenme" in the list, the result is "1. Gün", "2. Gün", "3. Gün" and an unchanged
        // "Dinlenme" whose "sira" is 4.
        if (name.isEmpty() || dayName.match(name).hasMatch())
            changes.insert(QStringLiteral("name"), bpDayName(i + 1));
        context.store->update(context.accountNo, kPlanGrupClass, groups[i].objectId, changes);
    }
    const QDateTime start = bpLocal(plan.fields.value(QStringLiteral("startDate")).toString());
    // The first day counts, so 7 days starting on the 1st end on the 7th. With no days left the
    // length becomes 0 and the end falls on the start, since max keeps the offset from going to
    // -1. An unreadable start leaves the stored end as it is.
    QJsonObject changes{{QStringLiteral("durationDays"), groups.size()}};
    if (start.isValid())
        changes.insert(QStringLiteral("expiryDate"),
                       bpLocalText(start.addDays(std::max<qsizetype>(groups.size(), 1) - 1)));
    context.store->update(context.accountNo, kPlanClass, plan.objectId, changes);
}

// ---- reading the bodies ----

double bpNumber(const QJsonObject &body, const QString &key, double low, double high,
                const QString &refusal)
{
    // Both limits are allowed values. A missing value or a number sent as text is not a double and
    // gets the caller's refusal as well.
    const QJsonValue value = body.value(key);
    if (!value.isDouble() || !std::isfinite(value.toDouble()) || value.toDouble() < low ||
        value.toDouble() > high)
        throw Refusal(400, refusal);
    return value.toDouble();
}

// `name` is the label that opens the refusal text, as in "Hedef kilo okunamadı."
QJsonValue bpOptionalNumber(const QJsonObject &body, const QString &key, const QString &name)
{
    // A missing value is returned as null and not skipped, so saving the form without it clears
    // what the plan held before. Values from 0 to 1000 pass, both ends included.
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        return QJsonValue::Null;
    if (!value.isDouble() || !std::isfinite(value.toDouble()) || value.toDouble() < 0 ||
        value.toDouble() > 1000)
        throw Refusal(400, name + QStringLiteral(" okunamadı."));
    return value;
}

// A code of `codes`, or one the plan already holds under that key (a code the client keeps
// from an earlier version is sent back unchanged).
QJsonValue bpCode(const QJsonObject &body, const QString &key, const QStringList &codes,
                  bool required, const QJsonObject &stored = {})
{
    // A missing optional code becomes null. A missing required one falls through to the next
    // check, where it fails because it is not a string.
    const QJsonValue value = body.value(key);
    if ((value.isUndefined() || value.isNull()) && !required)
        return QJsonValue::Null;
    const QString code = value.toString();
    // The second way in is equality with the stored value under the same key. On creation `stored`
    // is empty, its value is undefined and equals no string, so only the listed codes pass.
    if (!value.isString() || (!codes.contains(code) && stored.value(key) != value))
        throw Refusal(400, texts::choiceInvalid(key));
    return value;
}

// Reads an object of code to boolean pairs, such as the health conditions. One bad pair refuses
// the whole body.
QJsonObject bpFlags(const QJsonObject &body, const QString &key, const QStringList &codes,
                    const QJsonObject &stored = {})
{
    // Leaving the key out gives an empty object, which on an update replaces the stored flags and
    // so switches them all off.
    const QJsonValue value = body.value(key);
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isObject())
        throw Refusal(400, texts::choiceInvalid(key));
    const QJsonObject before = stored.value(key).toObject();
    const QJsonObject flags = value.toObject();
    for (auto it = flags.constBegin(); it != flags.constEnd(); ++it) {
        // An unknown code is refused even when its value is false. A code the plan already holds
        // passes with either value, so an old flag can also be turned off. The refusal names the
        // offending code after the key.
        if (!it.value().isBool() || (!codes.contains(it.key()) && !before.contains(it.key())))
            throw Refusal(400, texts::choiceInvalid(key + u' ' + it.key()));
    }
    return flags;
}

// The settings both the creation and the update body carry.
QJsonObject bpSettings(const QJsonObject &body, const QJsonObject &stored)
{
    // Each setting is present in the result, with null, an empty object, an empty text or false
    // where the body has none. An update thus replaces the whole set, and a client has to send
    // back the settings it wants to keep. Name, goal and activity level are mandatory.
    QJsonObject fields;
    fields.insert(
        QStringLiteral("name"),
        requireText(body, QStringLiteral("name"),
                    {.maxLength = 200, .refusal = QStringLiteral("Plan adı boş bırakılamaz.")}));
    fields.insert(
        QStringLiteral("targetWeight"),
        bpOptionalNumber(body, QStringLiteral("targetWeight"), QStringLiteral("Hedef kilo")));
    fields.insert(QStringLiteral("waterIntake"),
                  bpOptionalNumber(body, QStringLiteral("waterIntake"),
                                   QStringLiteral("Günlük su tüketimi")));
    fields.insert(QStringLiteral("goal"),
                  bpCode(body, QStringLiteral("goal"), kGoalCodes, true, stored));
    fields.insert(QStringLiteral("dietType"),
                  bpCode(body, QStringLiteral("dietType"), kDietCodes, false, stored));
    fields.insert(QStringLiteral("cuisinePreference"),
                  bpCode(body, QStringLiteral("cuisinePreference"), kCuisineCodes, false, stored));
    fields.insert(QStringLiteral("activityLevel"),
                  bpCode(body, QStringLiteral("activityLevel"), kActivityCodes, true, stored));
    fields.insert(QStringLiteral("jobType"),
                  bpCode(body, QStringLiteral("jobType"), kJobCodes, false, stored));
    fields.insert(QStringLiteral("healthConditions"),
                  bpFlags(body, QStringLiteral("healthConditions"), kHealthCodes, stored));
    fields.insert(QStringLiteral("preferences"),
                  bpFlags(body, QStringLiteral("preferences"), kPreferenceCodes, stored));
    fields.insert(QStringLiteral("description"), optionalText(body, QStringLiteral("description"),
                                                              {.minLength = 0, .maxLength = 4000})
                                                     .value_or(QString()));
    // Counts for updates only; creation overwrites it with true.
    fields.insert(QStringLiteral("gunlukPlan"),
                  optionalBool(body, QStringLiteral("gunlukPlan")).value_or(false));
    return fields;
}

// "yyyy-MM-dd" after a picked day, else the local date-time text the form writes
// ("yyyy-MM-dd HH:mm:ss.zzz", microseconds possibly following).
QDateTime bpStartDate(const QJsonObject &body)
{
    // The \z anchor refuses a trailing line break, which $ would let through. Digits four to six
    // of the fraction are matched but not captured, so "08:30:00.123456" is kept as
    // "08:30:00.123".
    static const QRegularExpression form(QStringLiteral(
        "^(\\d{4}-\\d{2}-\\d{2})(?: (\\d{2}:\\d{2}:\\d{2})\\.(\\d{3})(?:\\d{3})?)?\\z"));
    const QRegularExpressionMatch match =
        form.match(body.value(QStringLiteral("startDate")).toString());
    QDateTime start;
    if (match.hasMatch()) {
        // Group 2 is empty when only a day was sent, and the plan then starts at midnight.
        const QString time = match.captured(2).isEmpty()
                                 ? QStringLiteral("00:00:00.000")
                                 : match.captured(2) + u'.' + match.captured(3);
        start = QDateTime::fromString(match.captured(1) + u'T' + time, Qt::ISODateWithMs);
    }
    // The pattern checks only the shape. A month 13 or an hour 25 matches it, fails in fromString
    // and ends here, as does a missing or non-text value.
    if (!start.isValid())
        throw Refusal(400, QStringLiteral("Başlama tarihi okunamadı."));
    return start;
}

// ---- composing a plan ----

bool bpContraindicated(const Record &food, const QJsonObject &conditions)
{
    // The food lists the codes it is unsuitable for. One of them set to true among the plan's
    // conditions is enough; a condition present with false does not exclude the food.
    for (const QJsonValue code : food.fields.value(QStringLiteral("healthConditions")).toArray()) {
        if (conditions.value(code.toString()).toBool(false))
            return true;
    }
    return false;
}

// One item: `amount` portions of the food's `portion`, nutrients for their grams.
QJsonObject bpItemFields(const Record &food, const QJsonObject &portion, double amount)
{
    // Two portions of 30 g give 60 g. A food with 12.3 g protein per 100 g then gives 7.38, stored
    // as 7.4, since the rounding below keeps one decimal.
    const double grams = portion.value(QStringLiteral("amount")).toDouble() * amount;
    // Plan, day and meal ids are left out on purpose of the result's use: creating callers add
    // them, while bpBesinGuncelle sends the fields as they are and so leaves the item in its
    // place.
    QJsonObject item{{QStringLiteral("besinId"), food.objectId},
                     {QStringLiteral("portionId"), portion.value(QStringLiteral("id")).toString()},
                     {QStringLiteral("amount"), amount}};
    for (const QString &key : bpNutrientKeys())
        item.insert(key,
                    std::round(food.fields.value(key).toDouble() * grams / 100.0 * 10.0) / 10.0);
    // Unlike the nutrients above, vitamins and minerals are copied unscaled; a reader of the item
    // has to apply the grams itself.
    item.insert(QStringLiteral("vitamins"),
                food.fields.value(QStringLiteral("vitamins")).toObject());
    item.insert(QStringLiteral("minerals"),
                food.fields.value(QStringLiteral("minerals")).toObject());
    return item;
}

// The portion a composed item is counted in: the smallest one (grams, where the food has them).
QJsonObject bpCountingPortion(const Record &food)
{
    // Stays empty when no portion has a positive weight. bpCompose drops such foods by that sign,
    // which keeps the division in bpSizedItem away from zero.
    QJsonObject chosen;
    for (const QJsonValue entry : food.fields.value(QStringLiteral("portions")).toArray()) {
        const QJsonObject portion = entry.toObject();
        const double grams = portion.value(QStringLiteral("amount")).toDouble();
        // The comparison is strict, so the first of two equally small portions wins.
        if (grams > 0 &&
            (chosen.isEmpty() || grams < chosen.value(QStringLiteral("amount")).toDouble()))
            chosen = portion;
    }
    return chosen;
}

// `grams` of the food as an item: whole grams, counted in the food's smallest portion.
QJsonObject bpSizedItem(const Record &food, double grams)
{
    // Expects a food that has a counting portion; bpCompose has filtered out the others before it
    // gets here.
    const QJsonObject portion = bpCountingPortion(food);
    const double portionGrams = portion.value(QStringLiteral("amount")).toDouble();
    // 137.4 g with a 30 g portion become 137 g, then 4.5667 portions, stored as 4.57. Anything
    // below 1 g is raised to 1 g first.
    const double amount = std::round(std::max(1.0, std::round(grams)) / portionGrams * 100) / 100;
    // A large portion can round the amount down to nothing: 1 g of a 250 g portion is 0.004, which
    // rounds to 0. The floor of 0.01 keeps the item's amount above zero, as bpAmount demands of
    // amounts sent by clients.
    return bpItemFields(food, portion, std::max(amount, 0.01));
}

// Every day gets the plan's daily targets, shared equally by the club's meal kinds. A meal is
// a protein, a carbohydrate and a fat source sized to meet its share of the energy, protein and
// fat (carbohydrate follows); the sources take turns from day to day. A catalogue without such
// sources gets two foods a meal sized by energy alone.
void bpCompose(const RequestContext &context, const Record &plan, int days,
               const QJsonObject &conditions)
{
    // Foods usable for any meal, kept beside the lists by role. They include those without a role
    // and serve the meals that the three sources cannot fill.
    QList<Record> foods;
    // The positions are fixed: 0 protein, 1 carbohydrate, 2 fat. The order passed to mealGrams and
    // the indexes used while choosing depend on it.
    std::array<QList<Record>, 3> sources;
    for (const Record &food : bpList(context, kBesinClass)) {
        // Foods without energy have to go because the sizing by energy divides by "calori".
        if (bpContraindicated(food, conditions) || bpCountingPortion(food).isEmpty() ||
            food.fields.value(QStringLiteral("calori")).toDouble() <= 0)
            continue;
        foods.append(food);
        switch (foodRole(food.fields)) {
        case FoodRole::protein:
            sources[0].append(food);
            break;
        case FoodRole::carbohydrate:
            sources[1].append(food);
            break;
        case FoodRole::fat:
            sources[2].append(food);
            break;
        case FoodRole::none:
            break;
        }
    }
    // Sorting by id makes the rotation independent of the order in which the store lists the
    // foods.
    const auto byId = [](const Record &a, const Record &b) { return a.objectId < b.objectId; };
    std::sort(foods.begin(), foods.end(), byId);
    for (QList<Record> &list : sources)
        std::sort(list.begin(), list.end(), byId);
    // One empty role is enough to turn the sizing by sources off for the whole plan. It also
    // guards the remainders below, which would otherwise divide by an empty list's size.
    const bool sized = std::all_of(sources.begin(), sources.end(),
                                   [](const QList<Record> &list) { return !list.isEmpty(); });

    const DailyTargets targets = dailyTargets(plan.fields);
    const QList<Record> meals = bpMeals(context);
    // With 4 meal kinds and a target of 2000 kcal each meal gets 500 kcal. Without meal kinds the
    // days are still created, but hold no items.
    const double share = meals.isEmpty() ? 0 : 1.0 / double(meals.size());
    // Runs on across meals and days and is not reset, so each meal carries on in the rotation
    // where the one before stopped.
    qsizetype turn = 0;
    for (int day = 1; day <= days; ++day) {
        // The day is stored before its foods because they need its id.
        const Record group = context.store->create(context.accountNo, kPlanGrupClass,
                                                   {{QStringLiteral("planId"), plan.objectId},
                                                    {QStringLiteral("name"), bpDayName(day)},
                                                    {QStringLiteral("sira"), day}});
        for (const Record &meal : meals) {
            QList<QJsonObject> items;
            // Try the sources in turn until three of them can be sized to the meal.
            const qsizetype tries = sized ? sources[1].size() * sources[2].size() : 0;
            // `turn` also advances after a successful try, since the step runs before the
            // condition is tested again. The next meal therefore starts with different sources.
            for (qsizetype attempt = 0; attempt < tries && items.isEmpty(); ++attempt, ++turn) {
                // The fat index moves one extra place after each full round of the carbohydrates.
                // With 2 of each, turns 0 to 3 pair 0-0, 1-1, 0-1 and 1-0; without the extra step
                // only 0-0 and 1-1 would ever meet.
                const std::array<const Record *, 3> chosen{
                    &sources[0][turn % sources[0].size()], &sources[1][turn % sources[1].size()],
                    &sources[2][(turn + turn / sources[1].size()) % sources[2].size()]};
                // Only energy, protein and fat are passed as targets. An empty result means this
                // combination cannot be sized to the meal, and the loop goes on to the next one.
                const std::optional<std::array<double, 3>> grams =
                    mealGrams({chosen[0]->fields, chosen[1]->fields, chosen[2]->fields},
                              targets.kcal * share, targets.protein * share, targets.fat * share);
                if (!grams)
                    continue;
                for (int k = 0; k < 3; ++k)
                    items.append(bpSizedItem(*chosen[k], (*grams)[k]));
            }
            // Reached when a role has no foods and also when every try above failed. If no food is
            // usable at all, the meal stays empty and the plan is still created.
            if (items.isEmpty() && !foods.isEmpty()) {
                const int count = int(std::min<qsizetype>(kBpFoodsPerMeal, foods.size()));
                for (int k = 0; k < count; ++k) {
                    // Uses the same counter as the sources, so consecutive items take consecutive
                    // foods and start over at the end of the list.
                    const Record &food = foods[turn++ % foods.size()];
                    const double kcal = targets.kcal * share / count;
                    // A share of 600 kcal split over two foods is 300 kcal each; a food with 150
                    // kcal per 100 g then gets 300 * 100 / 150 = 200 g.
                    items.append(bpSizedItem(
                        food, kcal * 100 / food.fields.value(QStringLiteral("calori")).toDouble()));
                }
            }
            // Both ways of filling a meal leave their items without ids, so the links to plan, day
            // and meal are added here in one place.
            for (QJsonObject &item : items) {
                item.insert(QStringLiteral("planId"), plan.objectId);
                item.insert(QStringLiteral("groupId"), group.objectId);
                item.insert(QStringLiteral("repastId"), meal.objectId);
                context.store->create(context.accountNo, kPlanItemClass, item);
            }
        }
    }
}

// Plans are counted whatever their dates: one whose end has passed still blocks a new plan until
// it is completed or cancelled.
bool bpHasOpenPlan(const RequestContext &context, const QString &memberId)
{
    for (const Record &plan :
         bpList(context, kPlanClass, {{QStringLiteral("customerId"), memberId}})) {
        if (bpIsOpen(plan))
            return true;
    }
    return false;
}

// ---- routes ----

QJsonArray bpJsonList(const QList<Record> &records)
{
    QJsonArray list;
    for (const Record &record : records)
        list.append(record.toJson());
    return list;
}

// Lists closed plans along with open ones, latest start first.
Reply bpPlanlar(const RequestContext &context)
{
    const Record member = memberOf(context, context.param(QStringLiteral("id")));
    QList<Record> plans =
        bpList(context, kPlanClass, {{QStringLiteral("customerId"), member.objectId}});
    // Compares the stored texts directly, which works because bpLocalText writes them in a
    // sortable form.
    std::stable_sort(plans.begin(), plans.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("startDate")).toString() >
               b.fields.value(QStringLiteral("startDate")).toString();
    });
    return okList(bpJsonList(plans));
}

// Gives null for a missing id and for a measurement the store does not find, so the plan's detail
// can be shown without it. A plan that is not completed has no "bitisOlcumId" and takes the first
// of these ways.
QJsonValue bpOlcum(const RequestContext &context, const QJsonValue &id)
{
    const std::optional<Record> olcum =
        id.toString().isEmpty() ? std::nullopt
                                : context.store->get(context.accountNo, kOlcumClass, id.toString());
    return olcum ? QJsonValue(olcum->toJson()) : QJsonValue(QJsonValue::Null);
}

// The short form in which the detail answer names a food, portion, day or meal. The name is empty
// when the caller found no record for the id.
QJsonObject bpRef(const QString &className, const QString &id, const QString &name)
{
    return {{QStringLiteral("__className"), className},
            {QStringLiteral("objectId"), id},
            {QStringLiteral("name"), name}};
}

// Answers with the whole plan at once. Names are resolved through maps built beforehand, so no
// item needs a store lookup of its own.
Reply bpDetay(const RequestContext &context)
{
    const Record plan = bpPlan(context, context.param(QStringLiteral("id")));
    const QList<Record> groups = bpGroups(context, plan.objectId);
    const QList<Record> meals = bpMeals(context);
    QHash<QString, QString> groupNames;
    for (const Record &group : groups)
        groupNames.insert(group.objectId, group.fields.value(QStringLiteral("name")).toString());
    QHash<QString, QString> mealNames;
    for (const Record &meal : meals)
        mealNames.insert(meal.objectId, meal.fields.value(QStringLiteral("name")).toString());
    QHash<QString, Record> foods;
    for (const Record &food : bpList(context, kBesinClass))
        foods.insert(food.objectId, food);

    QJsonArray items;
    QJsonArray porsiyonlar;
    // Portions used by several items appear once in the "porsiyonlar" list, while each item still
    // carries its own copy under "porsiyon".
    QSet<QString> seenPortions;
    for (const Record &record :
         bpList(context, kPlanItemClass, {{QStringLiteral("planId"), plan.objectId}})) {
        QJsonObject item = record.toJson();
        const QString foodId = record.fields.value(QStringLiteral("besinId")).toString();
        const QString portionId = record.fields.value(QStringLiteral("portionId")).toString();
        // A food that is no longer in the catalogue gives an empty record here. The item is still
        // listed, with an empty name, no portions to choose from and no "porsiyon" entry.
        const Record food = foods.value(foodId);
        const QJsonArray portions = food.fields.value(QStringLiteral("portions")).toArray();
        item.insert(
            QStringLiteral("besin"),
            bpRef(kBesinClass, foodId, food.fields.value(QStringLiteral("name")).toString()));
        item.insert(QStringLiteral("portions"), portions);
        for (const QJsonValue entry : portions) {
            if (entry.toObject().value(QStringLiteral("id")).toString() != portionId)
                continue;
            QJsonObject portion = bpRef(QStringLiteral("GymFoodDefinedPortion"), portionId,
                                        entry.toObject().value(QStringLiteral("name")).toString());
            portion.insert(QStringLiteral("amount"),
                           entry.toObject().value(QStringLiteral("amount")));
            item.insert(QStringLiteral("porsiyon"), portion);
            if (!seenPortions.contains(portionId)) {
                seenPortions.insert(portionId);
                porsiyonlar.append(portion);
            }
        }
        const QString groupId = record.fields.value(QStringLiteral("groupId")).toString();
        const QString mealId = record.fields.value(QStringLiteral("repastId")).toString();
        item.insert(QStringLiteral("grup"),
                    bpRef(kPlanGrupClass, groupId, groupNames.value(groupId)));
        item.insert(QStringLiteral("ogun"), bpRef(kOgunClass, mealId, mealNames.value(mealId)));
        items.append(item);
    }
    return ok({{QStringLiteral("plan"), plan.toJson()},
               {QStringLiteral("planGroups"), bpJsonList(groups)},
               {QStringLiteral("ogunler"), bpJsonList(meals)},
               {QStringLiteral("items"), items},
               {QStringLiteral("porsiyonlar"), porsiyonlar},
               {QStringLiteral("baslamaOlcum"),
                bpOlcum(context, plan.fields.value(QStringLiteral("olcumId")))},
               {QStringLiteral("bitisOlcum"),
                bpOlcum(context, plan.fields.value(QStringLiteral("bitisOlcumId")))}});
}

// Collects what the form for a new plan starts from: measurements with the latest first, open
// plans, gender and age. Nothing is written.
Reply bpHazirla(const RequestContext &context)
{
    const Record member = memberOf(context, context.param(QStringLiteral("id")));
    QList<Record> olcumler =
        bpList(context, kOlcumClass, {{QStringLiteral("userId"), member.objectId}});
    std::stable_sort(olcumler.begin(), olcumler.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("olcumTarih")).toString() >
               b.fields.value(QStringLiteral("olcumTarih")).toString();
    });
    // As long as this list has an entry, bpOlustur refuses a new plan for the member.
    QList<Record> active;
    for (const Record &plan :
         bpList(context, kPlanClass, {{QStringLiteral("customerId"), member.objectId}})) {
        if (bpIsOpen(plan))
            active.append(plan);
    }
    const QString gender = member.fields.value(QStringLiteral("gender")).toString();
    // The member record holds "K" or "E", the plan expects the codes used by the energy
    // calculation's form. Any other value stays null, and creation then needs a gender chosen in
    // the form.
    QJsonValue code = QJsonValue::Null;
    if (gender == QStringLiteral("K"))
        code = QStringLiteral("woman");
    else if (gender == QStringLiteral("E"))
        code = QStringLiteral("man");
    QJsonValue age = QJsonValue::Null;
    const QDateTime birthday = QDateTime::fromString(
        member.fields.value(QStringLiteral("birthday")).toString(), Qt::ISODateWithMs);
    if (birthday.isValid()) {
        const QDate born = birthday.date();
        const QDate today = QDate::currentDate();
        int years = today.year() - born.year();
        // The difference in years is one too high until this year's birthday: someone who turns 30
        // later this year is still 29. For a birthday on 29 February addYears gives 28 February in
        // a common year, so the age changes on that day.
        if (today < born.addYears(years))
            --years;
        age = years;
    }
    return ok({{QStringLiteral("olcumler"), bpJsonList(olcumler)},
               {QStringLiteral("aktifPlanlar"), bpJsonList(active)},
               {QStringLiteral("gender"), code},
               {QStringLiteral("age"), age}});
}

// The body is read and checked completely before the transaction opens. Inside it follow the check
// for an open plan, the plan record, and then its days and foods.
Reply bpOlustur(const RequestContext &context)
{
    const QJsonObject &body = context.body;
    const Record member = memberOf(context, body.value(QStringLiteral("userId")).toString());
    // No stored plan is passed, so codes outside the current lists are refused here.
    QJsonObject fields = bpSettings(body, {});
    const QJsonValue age = body.value(QStringLiteral("age"));
    // Fractions are refused instead of cut off, so toInt below loses nothing.
    if (!age.isDouble() || age.toDouble() != std::floor(age.toDouble()) || age.toDouble() < 10 ||
        age.toDouble() > 120)
        throw Refusal(400, QStringLiteral("Yaş 10 ile 120 arasında olmalı."));
    fields.insert(QStringLiteral("age"), age.toInt());
    fields.insert(QStringLiteral("gender"),
                  bpCode(body, QStringLiteral("gender"), kGenderCodes, true));
    fields.insert(QStringLiteral("height"),
                  bpNumber(body, QStringLiteral("height"), 100, 250,
                           QStringLiteral("Boy 100 ile 250 cm arasında olmalı.")));
    fields.insert(QStringLiteral("weight"),
                  bpNumber(body, QStringLiteral("weight"), 30, 300,
                           QStringLiteral("Kilo 30 ile 300 kg arasında olmalı.")));
    const QJsonValue duration = body.value(QStringLiteral("durationSays"));
    // The length comes as text. "7" and "30" match, while "0", "07" and a number sent as JSON do
    // not; "45" matches and is stopped by the comparison with kBpMaxDays.
    static const QRegularExpression digits(QStringLiteral("^[1-9]\\d?\\z"));
    if (!duration.isString() || !digits.match(duration.toString()).hasMatch() ||
        duration.toString().toInt() > kBpMaxDays)
        throw Refusal(400, QStringLiteral("Plan süresi 1 ile 30 gün arasında olmalı."));
    const int days = duration.toString().toInt();
    const QDateTime start = bpStartDate(body);
    const QString olcumId = body.value(QStringLiteral("olcumId")).toString();
    const std::optional<Record> olcum =
        olcumId.isEmpty() ? std::nullopt
                          : context.store->get(context.accountNo, kOlcumClass, olcumId);
    // A measurement of another member gets the same answer as one that does not exist.
    if (!olcum || olcum->fields.value(QStringLiteral("userId")).toString() != member.objectId)
        throw Refusal(404, texts::measurementNotFound());

    // Opened before the check for an open plan, so that the check and the creation belong to one
    // transaction.
    WriteTransaction transaction(*context.store);
    if (bpHasOpenPlan(context, member.objectId))
        throw Refusal(409, QStringLiteral("Üyenin aktif bir beslenme planı var; yeni plan "
                                          "verilemez."));
    // Replaces the value bpSettings took from the body; insert overwrites an existing key.
    fields.insert(QStringLiteral("gunlukPlan"), true);
    fields.insert(QStringLiteral("customerId"), member.objectId);
    fields.insert(QStringLiteral("olcumId"), olcum->objectId);
    fields.insert(QStringLiteral("mealCount"), bpMeals(context).size());
    fields.insert(QStringLiteral("durationDays"), days);
    fields.insert(QStringLiteral("startDate"), bpLocalText(start));
    // The same rule as in bpRenumber: the start is day 1, so a plan of one day ends when it
    // starts.
    fields.insert(QStringLiteral("expiryDate"), bpLocalText(start.addDays(days - 1)));
    fields.insert(QStringLiteral("status"), QStringLiteral("active"));
    fields.insert(QStringLiteral("isActive"), true);
    fields.insert(QStringLiteral("isComplated"), false);
    fields.insert(QStringLiteral("remove"), false);
    fields.insert(QStringLiteral("createdUserId"), context.caller.objectId);
    // Has to come before bpCompose, which needs the new plan's id for the days and items and takes
    // the daily targets from the stored fields.
    const Record plan = context.store->create(context.accountNo, kPlanClass, fields);
    bpCompose(context, plan, days, fields.value(QStringLiteral("healthConditions")).toObject());
    transaction.commit();
    return ok({{QStringLiteral("objectId"), plan.objectId}});
}

// Changes the settings only. Days, foods, dates and the body data taken at creation stay as they
// are; bpCompose does not run again when the goal or a health condition changes.
Reply bpGuncelle(const RequestContext &context)
{
    const Record plan = bpOpenPlan(context, context.param(QStringLiteral("id")));
    // The stored fields are passed so that codes the plan already holds are still accepted.
    const QJsonObject fields = bpSettings(context.body, plan.fields);
    const std::optional<Record> updated =
        context.store->update(context.accountNo, kPlanClass, plan.objectId, fields);
    return updated ? ok(updated->toJson()) : error(404, kBpNotFound);
}

// The open plan named by "planId" (body or query) and, when asked, its day "groupId".
struct BpTarget
{
    Record plan;
    // In "sira" order, ready to be edited and handed to bpRenumber.
    QList<Record> groups;
    // Position of the asked day in `groups`, or -1 when no id was given or no day of this plan has
    // it.
    qsizetype index = -1;
};

// The day is searched among the plan's own days, so the id of another plan's day counts as not
// found. With `needGroup` set, `index` is valid on return; without it callers use only the plan
// and the list.
BpTarget bpTarget(const RequestContext &context, const QString &planId, const QString &groupId,
                  bool needGroup)
{
    BpTarget target{bpOpenPlan(context, planId), {}, -1};
    target.groups = bpGroups(context, target.plan.objectId);
    for (qsizetype i = 0; i < target.groups.size(); ++i) {
        if (target.groups[i].objectId == groupId)
            target.index = i;
    }
    if (needGroup && target.index < 0)
        throw Refusal(404, texts::planDayNotFound());
    return target;
}

// Adds a day at the end of the plan. The new day starts without foods.
Reply bpGrupEkle(const RequestContext &context)
{
    WriteTransaction transaction(*context.store);
    BpTarget target =
        bpTarget(context, context.body.value(QStringLiteral("planId")).toString(), {}, false);
    const QString name = context.body.value(QStringLiteral("grupAdi")).toString().trimmed();
    // The size is read before the append takes effect: with 3 days the new one gets "sira" 4 and,
    // without a name of its own, "4. Gün".
    target.groups.append(context.store->create(
        context.accountNo, kPlanGrupClass,
        {{QStringLiteral("planId"), target.plan.objectId},
         {QStringLiteral("name"), name.isEmpty() ? bpDayName(int(target.groups.size()) + 1) : name},
         {QStringLiteral("sira"), target.groups.size() + 1}}));
    // The new day already has the right number; the call is needed for the plan's length and end
    // date.
    bpRenumber(context, target.plan, target.groups);
    transaction.commit();
    return ok();
}

// A day before (`offset` 0) or after (1) the day at position "sira".
Reply bpInsertAt(const RequestContext &context, int offset)
{
    WriteTransaction transaction(*context.store);
    BpTarget target = bpTarget(context, context.body.value(QStringLiteral("planId")).toString(),
                               context.body.value(QStringLiteral("groupId")).toString(), true);
    // The upper limit is the current number of days, which is at least 1 because bpTarget has
    // found a day. The place comes from "sira"; "groupId" only has to belong to the plan.
    const qint64 sira = requireInt(context.body, QStringLiteral("sira"),
                                   {.min = 1,
                                    .max = target.groups.size(),
                                    .refusal = QStringLiteral("Gün sırası okunamadı.")});
    // The empty name and the 0 are provisional. bpRenumber sets both, and the empty name is what
    // makes it give the day an automatic one.
    const Record day = context.store->create(context.accountNo, kPlanGrupClass,
                                             {{QStringLiteral("planId"), target.plan.objectId},
                                              {QStringLiteral("name"), QString()},
                                              {QStringLiteral("sira"), 0}});
    // For "sira" 2 the new day lands at index 1 when put before it and at index 2 when put after
    // it. After the last day the index equals the size, which insert treats as an append.
    target.groups.insert(qsizetype(sira) - 1 + offset, day);
    bpRenumber(context, target.plan, target.groups);
    transaction.commit();
    return ok();
}

Reply bpOncesine(const RequestContext &context)
{
    return bpInsertAt(context, 0);
}

Reply bpSonrasina(const RequestContext &context)
{
    return bpInsertAt(context, 1);
}

Reply bpGrupSil(const RequestContext &context)
{
    WriteTransaction transaction(*context.store);
    BpTarget target = bpTarget(context, context.query.queryItemValue(QStringLiteral("planId")),
                               context.query.queryItemValue(QStringLiteral("groupId")), true);
    // takeAt needs a valid index, which bpTarget has ensured. It also takes the day out of the
    // list, so bpRenumber does not write to a deleted record.
    const QString groupId = target.groups.takeAt(target.index).objectId;
    // The day's foods go first, so that no item is left pointing to a day that is gone.
    for (const Record &item :
         bpList(context, kPlanItemClass, {{QStringLiteral("groupId"), groupId}}))
        context.store->remove(context.accountNo, kPlanItemClass, item.objectId);
    context.store->remove(context.accountNo, kPlanGrupClass, groupId);
    // Closes the gap and shortens the plan: removing day 2 of 5 turns days 3 to 5 into 2 to 4 and
    // moves the end one day earlier.
    bpRenumber(context, target.plan, target.groups);
    transaction.commit();
    return ok();
}

Reply bpIptal(const RequestContext &context)
{
    const Record plan = bpPlan(context, context.param(QStringLiteral("id")));
    if (bpFlag(plan, "remove"))
        throw Refusal(409, QStringLiteral("Plan zaten iptal edilmiş."));
    // Cancelling only marks the plan. Its days and foods stay stored and bpDetay can still show
    // them, while "remove" makes bpIsOpen false and so allows the member a new plan.
    context.store->update(context.accountNo, kPlanClass, plan.objectId,
                          {{QStringLiteral("remove"), true},
                           {QStringLiteral("isActive"), false},
                           {QStringLiteral("status"), QStringLiteral("passive")}});
    return ok();
}

// ---- foods of a plan ----

// An amount as the client sends it: a text with a point or a comma (or a number), above 0.
double bpAmount(const QJsonValue &value)
{
    std::optional<double> amount;
    if (value.isDouble()) {
        amount = value.toDouble();
    } else if (value.isString()) {
        QString text = value.toString().trimmed();
        // "1,5" becomes "1.5". A text that already has a point is left alone, since its comma
        // cannot be the decimal sign.
        if (text.contains(u',') && !text.contains(u'.'))
            text.replace(u',', u'.');
        bool ok = false;
        // The C locale reads the point as decimal sign whatever the server's own language settings
        // are.
        const double read = QLocale::c().toDouble(text, &ok);
        if (ok)
            amount = read;
    }
    // Catches a value of another type, unreadable text and numbers out of range in one place.
    // 10000 itself is still accepted.
    if (!amount || !std::isfinite(*amount) || *amount <= 0 || *amount > 10000)
        throw Refusal(400, QStringLiteral("Miktar sıfırdan büyük bir sayı olmalı."));
    return *amount;
}

// Throws instead of returning an empty portion, because bpItemFields would turn that into an item
// of 0 g with all nutrients 0.
QJsonObject bpPortionOf(const Record &food, const QString &portionId)
{
    for (const QJsonValue entry : food.fields.value(QStringLiteral("portions")).toArray()) {
        if (entry.toObject().value(QStringLiteral("id")).toString() == portionId)
            return entry.toObject();
    }
    throw Refusal(400, QStringLiteral("Porsiyon bu besine ait değil."));
}

// Also used when an item is changed: if its food has left the catalogue, the nutrients cannot be
// worked out again and the change is refused.
Record bpFood(const RequestContext &context, const QString &id)
{
    const std::optional<Record> food =
        id.isEmpty() ? std::nullopt : context.store->get(context.accountNo, kBesinClass, id);
    if (!food)
        throw Refusal(404, texts::foodNotFound());
    return *food;
}

// Shared by adding and changing foods. An empty list and one with more than 5000 entries get the
// same refusal; 5000 entries still pass.
QJsonArray bpDefined(const QJsonObject &body)
{
    const QJsonArray defined = optionalList(body, QStringLiteral("definedItems"));
    if (defined.isEmpty() || defined.size() > 5000)
        throw Refusal(400, QStringLiteral("En az bir öğün seçin."));
    return defined;
}

// Puts one food into several meals at once. Each entry names a day and a meal and brings its own
// portion and amount.
Reply bpBesinEkle(const RequestContext &context)
{
    WriteTransaction transaction(*context.store);
    const BpTarget target =
        bpTarget(context, context.body.value(QStringLiteral("planId")).toString(), {}, false);
    const Record food = bpFood(context, context.body.value(QStringLiteral("foodId")).toString());
    // The allowed ids are gathered once, so a long list of entries needs no store lookup for each
    // of them.
    QSet<QString> groups;
    for (const Record &group : target.groups)
        groups.insert(group.objectId);
    QSet<QString> meals;
    for (const Record &meal : bpMeals(context))
        meals.insert(meal.objectId);
    // Items are collected here and stored only after the last entry has passed its checks. Two
    // entries for the same day and meal give two items.
    QList<QJsonObject> created;
    for (const QJsonValue entry : bpDefined(context.body)) {
        const QJsonObject slot = entry.toObject();
        const QString groupId = slot.value(QStringLiteral("groupId")).toString();
        const QString mealId = slot.value(QStringLiteral("ogunId")).toString();
        if (!groups.contains(groupId))
            throw Refusal(404, texts::planDayNotFound());
        if (!meals.contains(mealId))
            throw Refusal(404, texts::mealNotFound());
        QJsonObject item = bpItemFields(
            food, bpPortionOf(food, slot.value(QStringLiteral("portionId")).toString()),
            bpAmount(slot.value(QStringLiteral("amount"))));
        item.insert(QStringLiteral("planId"), target.plan.objectId);
        item.insert(QStringLiteral("groupId"), groupId);
        item.insert(QStringLiteral("repastId"), mealId);
        created.append(item);
    }
    for (const QJsonObject &item : created)
        context.store->create(context.accountNo, kPlanItemClass, item);
    transaction.commit();
    return ok({{QStringLiteral("count"), created.size()}});
}

// An item of an open plan of this club.
Record bpItem(const RequestContext &context, const QString &id)
{
    const std::optional<Record> item =
        id.isEmpty() ? std::nullopt : context.store->get(context.accountNo, kPlanItemClass, id);
    if (!item)
        throw Refusal(404, QStringLiteral("Plan besini bulunamadı."));
    // Called only for its refusals; the plan it returns is not needed. This is what keeps foods of
    // closed plans unchanged.
    bpOpenPlan(context, item->fields.value(QStringLiteral("planId")).toString());
    return *item;
}

// Changes portion and amount but not the food. The entries may belong to different plans, as each
// item is checked against its own.
Reply bpBesinGuncelle(const RequestContext &context)
{
    WriteTransaction transaction(*context.store);
    QList<QPair<QString, QJsonObject>> changes;
    for (const QJsonValue entry : bpDefined(context.body)) {
        const QJsonObject slot = entry.toObject();
        const Record item = bpItem(context, slot.value(QStringLiteral("itemId")).toString());
        const Record food =
            bpFood(context, item.fields.value(QStringLiteral("besinId")).toString());
        // Nutrients are worked out again from the food as the catalogue holds it now, so they can
        // change even when portion and amount stay the same.
        changes.append(
            {item.objectId,
             bpItemFields(food,
                          bpPortionOf(food, slot.value(QStringLiteral("portionId")).toString()),
                          bpAmount(slot.value(QStringLiteral("amount"))))});
    }
    // Updates run in the order of the body. If an item is named twice, the later entry decides,
    // and the returned count includes both.
    for (const auto &change : changes)
        context.store->update(context.accountNo, kPlanItemClass, change.first, change.second);
    transaction.commit();
    return ok({{QStringLiteral("count"), changes.size()}});
}

Reply bpBesinCikart(const RequestContext &context)
{
    // The ids come as a repeated query parameter, one "itemIdList" for each item.
    const QStringList ids = context.query.allQueryItemValues(QStringLiteral("itemIdList"));
    if (ids.isEmpty())
        throw Refusal(400, QStringLiteral("Silinecek besin seçilmedi."));
    WriteTransaction transaction(*context.store);
    // A separate pass that checks all ids before the first removal; an unknown item or a closed
    // plan refuses the whole request.
    for (const QString &id : ids)
        bpItem(context, id);
    for (const QString &id : ids)
        context.store->remove(context.accountNo, kPlanItemClass, id);
    transaction.commit();
    return ok({{QStringLiteral("count"), ids.size()}});
}

// ---- completion and start date ----

QList<Record> bpCompletionMeasurements(const RequestContext &context, const Record &plan)
{
    // Only the dates are compared, so the time of day of a measurement does not matter on the
    // first or last day.
    const QDate start = bpLocal(plan.fields.value(QStringLiteral("startDate")).toString()).date();
    const QDate end = bpLocal(plan.fields.value(QStringLiteral("expiryDate")).toString()).date();
    QList<Record> found;
    for (const Record &olcum :
         bpList(context, kOlcumClass,
                {{QStringLiteral("userId"), plan.fields.value(QStringLiteral("customerId"))}})) {
        const QDate day =
            bpLocal(olcum.fields.value(QStringLiteral("olcumTarih")).toString()).date();
        // A plan from the 1st to the 10th accepts measurements from the 1st to the 30th, both
        // included. An unreadable start or end leaves that side open, while a measurement without
        // a readable date is skipped.
        if (day.isValid() && (!start.isValid() || day >= start) &&
            (!end.isValid() || day <= end.addDays(20)))
            found.append(olcum);
    }
    std::stable_sort(found.begin(), found.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("olcumTarih")).toString() >
               b.fields.value(QStringLiteral("olcumTarih")).toString();
    });
    return found;
}

// Offers the same list that bpTamamla checks against, so what the form shows and what completion
// accepts follow one rule.
Reply bpTamamlaHazirla(const RequestContext &context)
{
    const Record plan = bpPlan(context, context.param(QStringLiteral("id")));
    return ok({{QStringLiteral("olcumler"), bpJsonList(bpCompletionMeasurements(context, plan))}});
}

Reply bpTamamla(const RequestContext &context)
{
    WriteTransaction transaction(*context.store);
    const Record plan = bpOpenPlan(context, context.param(QStringLiteral("id")));
    const QDateTime start = bpLocal(plan.fields.value(QStringLiteral("startDate")).toString());
    // Compares with the time of day: a plan starting today at 15:00 cannot be completed at 14:00.
    if (start.isValid() && QDateTime::currentDateTime() < start)
        throw Refusal(409, QStringLiteral("Plan başlamadan tamamlanamaz."));
    const QString olcumId = context.body.value(QStringLiteral("olcumId")).toString();
    bool offered = false;
    // Looks for the id among the offered measurements instead of reading the record directly. That
    // covers the right member and the permitted dates in one step.
    for (const Record &olcum : bpCompletionMeasurements(context, plan))
        offered = offered || olcum.objectId == olcumId;
    if (!offered)
        throw Refusal(404, QStringLiteral("Bitiş ölçümü bulunamadı."));
    const QJsonValue score = context.body.value(QStringLiteral("puan"));
    const double puan = score.toDouble(-1);
    // Doubling turns half steps into whole numbers: 3.5 gives 7 with remainder 0, while 3.3 gives
    // 6.6 and is refused. Halves are exact in binary, so comparing with 0 needs no tolerance. A
    // score that is not a number is caught by isDouble.
    if (!score.isDouble() || puan < 0.5 || puan > 5 || std::fmod(puan * 2, 1.0) != 0)
        throw Refusal(400,
                      QStringLiteral("Puan 0,5 ile 5 arasında yarım puanlık adımlarla olmalı."));
    double kilo = 0;
    // bpAmount is reused so that "72,5" works here too. Its refusal speaks of an amount, so it is
    // replaced by one about the weight.
    try {
        kilo = bpAmount(context.body.value(QStringLiteral("kilo")));
    } catch (const Refusal &) {
        throw Refusal(400, QStringLiteral("Bitiş kilosu okunamadı."));
    }
    // "isComplated" is what closes the plan for bpIsOpen; "isActive" and "status" are set with it
    // so that the stored state agrees. The message is read while the fields are being built, so a
    // refusal of it still comes before the update.
    context.store->update(
        context.accountNo, kPlanClass, plan.objectId,
        {{QStringLiteral("isComplated"), true},
         {QStringLiteral("isActive"), false},
         {QStringLiteral("status"), QStringLiteral("passive")},
         {QStringLiteral("score"), puan},
         {QStringLiteral("complateWeight"), kilo},
         {QStringLiteral("complateMessage"),
          optionalText(context.body, QStringLiteral("mesaj"), {.minLength = 0, .maxLength = 4000})
              .value_or(QString())},
         {QStringLiteral("complateAt"), bpLocalText(QDateTime::currentDateTime())},
         {QStringLiteral("bitisOlcumId"), olcumId}});
    transaction.commit();
    return ok();
}

Reply bpBaslamaDegistir(const RequestContext &context)
{
    WriteTransaction transaction(*context.store);
    const Record plan = bpOpenPlan(context, context.param(QStringLiteral("id")));
    const QDateTime start = bpStartDate(context.body);
    // Old start and end are both needed for the length. From the 3rd to the 9th are 6 days, so a
    // new start on the 20th gives an end on the 26th. The end takes over the new start's time of
    // day.
    const QDateTime before = bpLocal(plan.fields.value(QStringLiteral("startDate")).toString());
    const QDateTime end = bpLocal(plan.fields.value(QStringLiteral("expiryDate")).toString());
    // When either old date is unreadable only the start is written and the stored end stays.
    QJsonObject changes{{QStringLiteral("startDate"), bpLocalText(start)}};
    // The end moves with the start: the plan keeps its length.
    if (before.isValid() && end.isValid())
        changes.insert(QStringLiteral("expiryDate"),
                       bpLocalText(start.addDays(before.date().daysTo(end.date()))));
    context.store->update(context.accountNo, kPlanClass, plan.objectId, changes);
    transaction.commit();
    return ok();
}

void registerDiyetisyenPlanRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const QString base = QStringLiteral("diyetisyen/beslenme/plan/");
    // One guard serves reading and writing routes alike, so whoever may see the plans may also
    // change them.
    const Guard plans = Guard::permission(kModule, QStringLiteral("profilBeslenmePlan"));
    // ":id" is a member here and in the route that prepares a new plan. In the other routes that
    // have it, it is the plan's id.
    routes.add("GET", base + QStringLiteral("profil-planlar/:id"), bpPlanlar, plans);
    routes.add("GET", base + QStringLiteral("profil-plan/:id"), bpDetay, plans);
    routes.add("GET", base + QStringLiteral("profil-yeni-plan-hazirla/:id"), bpHazirla, plans);
    routes.add("POST", base + QStringLiteral("profil-yeni-plan-kaydet"), bpOlustur, plans);
    routes.add("PATCH", base + QStringLiteral("profil-plan-guncelle/:id"), bpGuncelle, plans);
    routes.add("POST", base + QStringLiteral("profil-plan-grup-ekle"), bpGrupEkle, plans);
    routes.add("POST", base + QStringLiteral("profil-plan-oncesine-grup-ekle"), bpOncesine, plans);
    routes.add("POST", base + QStringLiteral("profil-plan-sonrasina-grup-ekle"), bpSonrasina,
               plans);
    // No id in the path: plan and day come as query parameters. The route that removes foods
    // likewise reads its ids from the query.
    routes.add("DELETE", base + QStringLiteral("profil-plan-grup-sil"), bpGrupSil, plans);
    routes.add("DELETE", base + QStringLiteral("profil-plan-iptal/:id"), bpIptal, plans);
    routes.add("POST", base + QStringLiteral("profil-plan-besin-ekle"), bpBesinEkle, plans);
    routes.add("PATCH", base + QStringLiteral("profil-plan-besin-guncelle"), bpBesinGuncelle,
               plans);
    routes.add("DELETE", base + QStringLiteral("profil-plan-besin-cikart"), bpBesinCikart, plans);
    routes.add("GET", base + QStringLiteral("profil-plan-tamamla-hazirla/:id"), bpTamamlaHazirla,
               plans);
    routes.add("POST", base + QStringLiteral("profil-plan-tamamla/:id"), bpTamamla, plans);
    routes.add("PATCH", base + QStringLiteral("profil-plan-baslama-tarih-degistir/:id"),
               bpBaslamaDegistir, plans);
}

// Nothing else here calls registerDiyetisyenPlanRoutes. This object passes its address on under
// the given name, so without it the routes would not be added.
const RouteFile registered{"diyetisyen-plan", &registerDiyetisyenPlanRoutes};

} // namespace
} // namespace standin
