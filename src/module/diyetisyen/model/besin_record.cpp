/*
 * Converts food records between the server's JSON and the texts and lists of the edit form.
 * besinFormFromRecord reads a record into BesinFormValues, and besinBody turns those values back
 * into a request body or names the first number it cannot read. Reading is lenient: a field that
 * is absent or of another type becomes empty or false and nothing fails. The record and the body
 * use different keys for some fields, so a key must not be copied from one side to the other.
 */
#include "module/diyetisyen/model/besin_record.h"

#include "module/diyetisyen/model/plan_helper.h"

#include <QJsonArray>
#include <QLocale>
#include <QMetaType>
#include <QVariant>
#include <array>

namespace diyetisyen {

namespace {

// A number, null or absent value gives an empty text; nothing is converted to a string.
QString brText(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

// A stored number as the form's input shows it; absent or no number: empty.
QString brNumberText(const QJsonValue &value)
{
    if (!value.isDouble())
        return QString();
    // Whole numbers are written as integers because the 'g' format below may turn a large round
    // one into exponent notation, such as 1e+06 for 1000000. A stored 250 shows as "250" and 2.5
    // as "2.5".
    const QVariant variant = value.toVariant();
    if (variant.typeId() == QMetaType::LongLong || variant.typeId() == QMetaType::Int)
        return QString::number(variant.toLongLong());
    return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
}

QStringList brCodes(const QJsonValue &value)
{
    QStringList codes;
    // toArray() gives an empty array for any other type, so a missing field yields no codes.
    // Entries that are not strings are skipped: ["a", 3, "b"] gives a and b.
    for (const QJsonValue code : value.toArray()) {
        if (code.isString())
            codes.append(code.toString());
    }
    return codes;
}

QJsonArray brArray(const QStringList &codes)
{
    return QJsonArray::fromStringList(codes);
}

QJsonObject brAmounts(const AmountMap &amounts)
{
    QJsonObject object;
    // insert replaces an existing key, so if a name occurs twice in the list its last amount wins.
    for (const auto &entry : amounts)
        object.insert(entry.first, entry.second);
    return object;
}

// The number fields in the order the form shows them, with their label keys.
struct BrNumberField
{
    // A pointer to member lets one loop in besinBody read all nine texts.
    QString BesinFormValues::*field;
    const char *labelKey;
    // The key under which besinBody stores the number and later looks it up. The two spellings
    // must agree: QHash::value answers 0.0 for an unknown key, so a mismatch would send zero
    // without any error.
    const char *bodyKey;
};

// The order decides which field is reported when several are unreadable: with bad texts in both
// protein and lif, besinBody names protein.
const std::array<BrNumberField, 9> kBrNumbers{{
    {&BesinFormValues::kalori, "kalori", "calori"},
    {&BesinFormValues::protein, "protein", "protein"},
    {&BesinFormValues::karbonhidrat, "karbonhidrat", "carbohydrate"},
    {&BesinFormValues::yag, "yag", "fat"},
    {&BesinFormValues::hazirlanmaSuresi, "hazirlanma_suresi", "preparationTime"},
    {&BesinFormValues::seker, "seker", "seker"},
    {&BesinFormValues::lif, "lif", "lif"},
    {&BesinFormValues::doymusYag, "doymus_yag", "doymusYag"},
    {&BesinFormValues::transYag, "trans_yag", "transYag"},
}};

} // namespace

// Only a customFood that is the boolean true makes a food custom. An absent, null or non-boolean
// value, even the number 1, counts as a system food.
bool isSystemFood(const QJsonObject &food)
{
    const QJsonValue custom = food.value(QStringLiteral("customFood"));
    return !(custom.isBool() && custom.toBool());
}

AmountMap amountMapOf(const QJsonValue &value)
{
    AmountMap amounts;
    if (!value.isObject())
        return amounts;
    const QJsonObject object = value.toObject();
    // An amount that is no number keeps its name with 0.0 and is not dropped: {"a": 1.5, "b": "x"}
    // gives a with 1.5 and b with 0.0. Entries come in the key order of QJsonObject.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        amounts.append({it.key(), it.value().isDouble() ? it.value().toDouble() : 0.0});
    return amounts;
}

// No value means absent or not a number, which keeps an unknown nutrient apart from a stored 0;
// amountMapOf makes no such distinction.
std::optional<double> nutrientOf(const QJsonObject &food, const QString &key)
{
    const QJsonValue value = food.value(key);
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

BesinFormValues besinFormFromRecord(const QJsonObject &food)
{
    BesinFormValues values;
    values.categoryId = brText(food.value(QStringLiteral("categoryId")));
    values.dietTypes = brCodes(food.value(QStringLiteral("dietTypes")));
    values.cuisineTypes = brCodes(food.value(QStringLiteral("cuisineTypes")));
    values.goals = brCodes(food.value(QStringLiteral("suitableForGoals")));
    values.mealTypes = brCodes(food.value(QStringLiteral("mealTypes")));
    values.healthConditions = brCodes(food.value(QStringLiteral("healthConditions")));
    values.allergens = brCodes(food.value(QStringLiteral("alerjenler")));
    values.vitamins = amountMapOf(food.value(QStringLiteral("vitamins")));
    values.minerals = amountMapOf(food.value(QStringLiteral("minerals")));
    values.ad = brText(food.value(QStringLiteral("name")));
    values.aciklama = brText(food.value(QStringLiteral("description")));
    values.uyari = brText(food.value(QStringLiteral("uyari")));
    // An absent number becomes an empty text here, and besinBody reads an empty text as 0.0. A
    // record without the field therefore gains an explicit zero once it is loaded and saved.
    values.kalori = brNumberText(food.value(QStringLiteral("calori")));
    values.protein = brNumberText(food.value(QStringLiteral("protein")));
    values.karbonhidrat = brNumberText(food.value(QStringLiteral("carbohydrate")));
    values.yag = brNumberText(food.value(QStringLiteral("fat")));
    values.hazirlanmaSuresi = brNumberText(food.value(QStringLiteral("preparationTime")));
    values.seker = brNumberText(food.value(QStringLiteral("seker")));
    values.lif = brNumberText(food.value(QStringLiteral("lif")));
    values.doymusYag = brNumberText(food.value(QStringLiteral("doymusYag")));
    values.transYag = brNumberText(food.value(QStringLiteral("transYag")));
    values.diyetBesini = food.value(QStringLiteral("isDietFood")).toBool(false);
    // Entries that are not objects are dropped, so a body made from these values carries only the
    // portions kept here.
    for (const QJsonValue portion : food.value(QStringLiteral("portions")).toArray()) {
        if (portion.isObject())
            values.portions.append(PorsiyonModel::fromServer(portion.toObject()));
    }
    return values;
}

// The numbers are read before any of the body is built, so a caller gets either a complete body or
// the label key of one field, never a partial body.
std::variant<core::OrderedJsonObject, UnreadableField> besinBody(const BesinFormValues &values)
{
    QHash<QString, double> numbers;
    for (const BrNumberField &field : kBrNumbers) {
        // A text of spaces alone is trimmed to empty and counts as 0.0, not as unreadable.
        const QString text = (values.*field.field).trimmed();
        double number = 0.0;
        if (!text.isEmpty()) {
            const std::optional<double> read = PlanHelper::readNumber(text);
            if (!read)
                return UnreadableField{QString::fromLatin1(field.labelKey)};
            number = *read;
        }
        numbers.insert(QString::fromLatin1(field.bodyKey), number);
    }
    QJsonArray portions;
    for (const PorsiyonModel &portion : values.portions)
        portions.append(portion.toJson().toObject());

    core::OrderedJsonObject body;
    body.insert(QStringLiteral("seker"), numbers.value(QStringLiteral("seker")));
    body.insert(QStringLiteral("lif"), numbers.value(QStringLiteral("lif")));
    body.insert(QStringLiteral("doymusYag"), numbers.value(QStringLiteral("doymusYag")));
    body.insert(QStringLiteral("transYag"), numbers.value(QStringLiteral("transYag")));
    body.insert(QStringLiteral("vitamins"), brAmounts(values.vitamins));
    body.insert(QStringLiteral("minerals"), brAmounts(values.minerals));
    body.insert(QStringLiteral("itemName"), values.ad.trimmed());
    body.insert(QStringLiteral("isDietFood"), values.diyetBesini);
    // This flag and portionAmount are constants: neither is taken from the values, and
    // besinFormFromRecord does not read them from a record, so each save sends these same two.
    body.insert(QStringLiteral("showMobileBanner"), false);
    body.insert(QStringLiteral("description"), values.aciklama.trimmed());
    body.insert(QStringLiteral("portionAmount"), 0.0);
    body.insert(QStringLiteral("preparationTime"),
                numbers.value(QStringLiteral("preparationTime")));
    body.insert(QStringLiteral("carbohydrate"), numbers.value(QStringLiteral("carbohydrate")));
    body.insert(QStringLiteral("protein"), numbers.value(QStringLiteral("protein")));
    body.insert(QStringLiteral("calori"), numbers.value(QStringLiteral("calori")));
    body.insert(QStringLiteral("fat"), numbers.value(QStringLiteral("fat")));
    body.insert(QStringLiteral("categoryId"), values.categoryId);
    // Sent as porsiyonlar but read from a record as portions. The same split holds for name and
    // itemName, dietTypes and selectedDietTypes, and healthConditions and
    // contraindicatedHealthConditions.
    body.insert(QStringLiteral("porsiyonlar"), portions);
    body.insert(QStringLiteral("selectedDietTypes"), brArray(values.dietTypes));
    body.insert(QStringLiteral("selectedCuisineTypes"), brArray(values.cuisineTypes));
    body.insert(QStringLiteral("suitableForGoals"), brArray(values.goals));
    body.insert(QStringLiteral("selectedMealTypes"), brArray(values.mealTypes));
    body.insert(QStringLiteral("contraindicatedHealthConditions"),
                brArray(values.healthConditions));
    body.insert(QStringLiteral("uyari"), values.uyari.trimmed());
    body.insert(QStringLiteral("alerjenler"), brArray(values.allergens));
    return body;
}

} // namespace diyetisyen
