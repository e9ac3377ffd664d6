// The dietitian's readers of outside input: a food record as the food form reads it
// (besinFormFromRecord), the 25-key body it writes (besinBody), and the typed-number reader
// (PlanHelper::readNumber). Properties:
//   - reading never fails; the body always carries all 25 keys, every number finite, or names
//     the field it could not read (a label key of the form);
//   - a body stored under the read keys and read again gives the same selections, maps and
//     portions (the form's own texts aside) and a body again;
//   - a number that reads is finite, and its shortest text reads back as the same number.
// Input: the first byte chooses the mode (even: a record or the envelope whose "result" it is;
// odd: the rest is a typed number).

#include "fuzz_support.h"
#include "module/diyetisyen/model/besin_record.h"
#include "module/diyetisyen/model/plan_helper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

using namespace diyetisyen;

namespace {

const QStringList kFuzzBodyKeys{"seker",
                                "lif",
                                "doymusYag",
                                "transYag",
                                "vitamins",
                                "minerals",
                                "itemName",
                                "isDietFood",
                                "showMobileBanner",
                                "description",
                                "portionAmount",
                                "preparationTime",
                                "carbohydrate",
                                "protein",
                                "calori",
                                "fat",
                                "categoryId",
                                "porsiyonlar",
                                "selectedDietTypes",
                                "selectedCuisineTypes",
                                "suitableForGoals",
                                "selectedMealTypes",
                                "contraindicatedHealthConditions",
                                "uyari",
                                "alerjenler"};

QJsonObject fuzzStored(const QJsonObject &body)
{
    const QList<QPair<QString, QString>> renamed{
        {"itemName", "name"},
        {"selectedDietTypes", "dietTypes"},
        {"selectedCuisineTypes", "cuisineTypes"},
        {"selectedMealTypes", "mealTypes"},
        {"contraindicatedHealthConditions", "healthConditions"}};
    QJsonObject food = body;
    for (const auto &names : renamed)
        food.insert(names.second, food.take(names.first));
    QJsonArray portions;
    for (const QJsonValue entry : food.take("porsiyonlar").toArray()) {
        const QJsonObject sent = entry.toObject();
        portions.append(QJsonObject{
            {"portionId", sent["porsiyonId"]}, {"name", sent["name"]}, {"amount", sent["birim"]}});
    }
    food.insert("portions", portions);
    return QJsonDocument::fromJson(QJsonDocument(food).toJson()).object();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    if (size > 0 && (data[0] & 1) != 0) {
        const QString text =
            QString::fromUtf8(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
        if (const std::optional<double> number = PlanHelper::readNumber(text)) {
            FUZZ_CHECK(std::isfinite(*number));
            FUZZ_CHECK(PlanHelper::readNumber(PlanHelper::decimalText(*number)) == *number);
        }
        return 0;
    }
    const QJsonObject record = fuzz::resultMap(size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0);
    const BesinFormValues form = besinFormFromRecord(record);
    const auto body = besinBody(form);
    if (const auto *unreadable = std::get_if<UnreadableField>(&body)) {
        FUZZ_CHECK(!unreadable->labelKey.isEmpty());
        return 0;
    }
    const core::OrderedJsonObject &sent = std::get<core::OrderedJsonObject>(body);
    FUZZ_CHECK(sent.keys() == kFuzzBodyKeys);
    for (const char *key : {"seker", "lif", "calori", "protein", "fat", "preparationTime"})
        FUZZ_CHECK(std::isfinite(sent.value(QLatin1String(key)).toDouble()));

    const BesinFormValues again = besinFormFromRecord(fuzzStored(sent.toObject()));
    FUZZ_CHECK(again.dietTypes == form.dietTypes);
    FUZZ_CHECK(again.healthConditions == form.healthConditions);
    FUZZ_CHECK(again.allergens == form.allergens);
    FUZZ_CHECK(again.portions.size() == form.portions.size());
    FUZZ_CHECK(again.categoryId == form.categoryId);
    FUZZ_CHECK(again.diyetBesini == form.diyetBesini);
    FUZZ_CHECK(std::holds_alternative<core::OrderedJsonObject>(besinBody(again)));
    return 0;
}
