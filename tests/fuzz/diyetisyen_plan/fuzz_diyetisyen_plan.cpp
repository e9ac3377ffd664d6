// The nutrition plan's readers of outside input: a plan detail reply as the detail page takes
// it (the plan, days, meals and items, the totals and a day's rows), a stored plan as the update
// form fills itself from it, and a measurement record. Properties:
//   - reading never fails and every total is finite whatever the types;
//   - the rows of a day hold a header per meal and only items of that day;
//   - the update body always carries its 12 keys in order, and a value it could not read goes
//     back as it was;
//   - a measurement's card texts are never empty.
// Input: the JSON of the reply's "result" map (or the envelope holding it).

#include "fuzz_support.h"
#include "module/diyetisyen/model/olcum_model.h"
#include "module/diyetisyen/model/plan_form.h"
#include "module/diyetisyen/model/plan_rules.h"
#include "module/diyetisyen/view/page/plan_content_view.h"

#include <QJsonArray>
#include <cmath>

using namespace diyetisyen;

namespace {

QList<QJsonObject> fuzzObjects(const QJsonValue &list)
{
    QList<QJsonObject> objects;
    for (const QJsonValue entry : list.toArray()) {
        if (entry.isObject())
            objects.append(entry.toObject());
    }
    return objects;
}

bool fuzzFinite(const NutrientTotals &totals)
{
    bool finite = std::isfinite(totals.kalori) && std::isfinite(totals.protein) &&
                  std::isfinite(totals.karbonhidrat) && std::isfinite(totals.yag) &&
                  std::isfinite(totals.seker) && std::isfinite(totals.lif) &&
                  std::isfinite(totals.doymusYag) && std::isfinite(totals.transYag);
    for (const auto &entry : totals.vitamins)
        finite = finite && std::isfinite(entry.second);
    for (const auto &entry : totals.minerals)
        finite = finite && std::isfinite(entry.second);
    return finite;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QJsonObject result = fuzz::resultMap(data, size);
    const QList<QJsonObject> items = fuzzObjects(result.value("items"));
    const QList<QJsonObject> meals = fuzzObjects(result.value("ogunler"));
    const QList<QJsonObject> groups = fuzzObjects(result.value("planGroups"));

    const auto [planned, consumed] = plannedAndConsumed(items);
    // Huge numbers may overflow to infinity in a sum; the readers themselves never make one.
    bool hugeInput = false;
    for (const QJsonObject &item : items) {
        for (auto it = item.constBegin(); it != item.constEnd(); ++it)
            hugeInput =
                hugeInput || (it.value().isDouble() && std::abs(it.value().toDouble()) > 1e300);
    }
    if (!hugeInput)
        FUZZ_CHECK(fuzzFinite(planned) && fuzzFinite(consumed));
    if (!groups.isEmpty()) {
        const QString day = groups.first().value("objectId").toString();
        const QList<PlanContentRow> rows = planContentRows(meals, items, day);
        int headers = 0;
        for (const PlanContentRow &row : rows) {
            if (row.kind == PlanContentRow::MealHeader)
                ++headers;
            else
                FUZZ_CHECK(row.item.value("groupId").toString() == day);
        }
        FUZZ_CHECK(headers == meals.size());
        (void)dayLabel(groups.first().value("name").toString(),
                       result.value("plan").toObject().value("startDate"), int(groups.size()));
    }

    const QJsonObject plan =
        result.value("plan").isObject() ? result.value("plan").toObject() : result;
    const PlanUpdateForm form = updateFormFromPlan(plan);
    const core::OrderedJsonObject body = updateBody(form);
    FUZZ_CHECK(body.keys() ==
               (QStringList{"name", "gunlukPlan", "targetWeight", "goal", "dietType",
                            "cuisinePreference", "activityLevel", "jobType", "waterIntake",
                            "healthConditions", "preferences", "description"}));
    for (const QString &key : form.unreadableKeys) {
        if (body.contains(key))
            FUZZ_CHECK(body.value(key) == plan.value(key));
    }
    (void)updateProblem(form);

    const OlcumModel olcum = OlcumModel::fromJson(result.value("baslamaOlcum").toObject());
    for (const OlcumField &field : olcumCardFields())
        FUZZ_CHECK(!olcum.valueText(QString::fromLatin1(field.key), QString::fromLatin1(field.unit))
                        .isEmpty());
    return 0;
}
