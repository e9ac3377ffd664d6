/*
 * Converts custom fields between the server's JSON and the structs, and maps each kind to its name
 * and back. Reading goes through two small helpers that leave their target untouched for an absent
 * or null key and stop with a message for a wrong type. The message names the key, and the first
 * failure ends the whole read, so a caller gets a complete field or nothing. Writing puts null
 * where an optional holds nothing. Reading a held value as a flag stands apart and is far more
 * lenient than reading the definition.
 */
#include "module/musteri/model/custom_field.h"

#include "core/model/json_value_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>
#include <limits>

namespace musteri {

namespace {

// The position in this list is the enum value: customFieldTypeName indexes with it and
// customFieldTypeFromName casts the found index back. "dropdown" sits at 2, as
// CustomFieldType::dropdown does. A new kind needs the same place here, in the enum and in
// allCustomFieldTypes, or names and kinds shift against each other.
const QStringList &customFieldTypeNames()
{
    static const QStringList names{QStringLiteral("text"),     QStringLiteral("number"),
                                   QStringLiteral("dropdown"), QStringLiteral("checkbox"),
                                   QStringLiteral("date"),     QStringLiteral("phone"),
                                   QStringLiteral("email")};
    return names;
}

// A key that is absent or JSON null reads as missing.
bool customFieldIsMissing(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

// The fromJson functions default `error` to null and hand it on unchecked, so the null test lives
// here.
void customFieldSetError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Both places are filled in one arg call, so a "%2" inside the key is not itself replaced. Key
// "fieldKey" with "metin" gives: "fieldKey" metin olmalıdır.
QString customFieldWrongType(const QString &key, const char *expected)
{
    return QStringLiteral("\"%1\" %2 olmalıdır").arg(key, QString::fromLatin1(expected));
}

// Reads an optional text key; false on a value of another type.
bool customFieldReadText(const QJsonObject &json, const QString &key, std::optional<QString> &out,
                         QString *error)
{
    const QJsonValue value = json.value(key);
    // `out` is not touched, so whatever the caller put there stands as the default, and the read
    // still counts as a success.
    if (customFieldIsMissing(value))
        return true;
    // No conversion is tried: a number under "fieldLabel" fails instead of becoming its digits.
    if (!value.isString()) {
        customFieldSetError(error, customFieldWrongType(key, "metin"));
        return false;
    }
    // An empty text is stored as a present value, so "" stays distinct from a missing key in the
    // optional members.
    out = value.toString();
    return true;
}

// A missing key keeps the member's initial value, which is how isActive stays true and isRequired
// stays false.
bool customFieldReadFlag(const QJsonObject &json, const QString &key, bool &out, QString *error)
{
    const QJsonValue value = json.value(key);
    if (customFieldIsMissing(value))
        return true;
    // Strict on purpose of the format: 1 or "true" is refused here, though parseCustomFieldBool
    // would accept both.
    if (!value.isBool()) {
        customFieldSetError(error, customFieldWrongType(key, "true/false"));
        return false;
    }
    out = value.toBool();
    return true;
}

// An explicit null keeps the key in the object; inserting an undefined value into a QJsonObject
// would drop it.
QJsonValue customFieldOptionalText(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

} // namespace

QString customFieldTypeName(CustomFieldType type)
{
    // value() with a fallback gives "text" for a number outside the list instead of reading past
    // its end.
    return customFieldTypeNames().value(int(type), QStringLiteral("text"));
}

QString customFieldTypeText(CustomFieldType type)
{
    return QStringLiteral("CustomFieldType.") + customFieldTypeName(type);
}

std::optional<CustomFieldType> customFieldTypeFromName(const QString &name)
{
    const qsizetype index = customFieldTypeNames().indexOf(name);
    if (index < 0)
        return std::nullopt;
    return CustomFieldType(index);
}

QList<CustomFieldType> allCustomFieldTypes()
{
    return {CustomFieldType::text,     CustomFieldType::number, CustomFieldType::dropdown,
            CustomFieldType::checkbox, CustomFieldType::date,   CustomFieldType::phone,
            CustomFieldType::email};
}

bool hasTextInput(CustomFieldType type)
{
    // Written as exclusions, so a newly added kind counts as a text input until it is named here.
    return type != CustomFieldType::dropdown && type != CustomFieldType::checkbox;
}

std::optional<CustomFieldOption> CustomFieldOption::fromJson(const QJsonValue &json, QString *error)
{
    if (!json.isObject()) {
        customFieldSetError(error, QStringLiteral("\"options\" öğesi bir nesne olmalıdır"));
        return std::nullopt;
    }
    const QJsonObject object = json.toObject();
    CustomFieldOption option;
    // The reader needs optionals while the members are plain texts, hence the detour; a missing
    // key then becomes "".
    std::optional<QString> value;
    std::optional<QString> label;
    // The || stops at the first failure, so `error` tells of "value" when both keys are wrong.
    if (!customFieldReadText(object, QStringLiteral("value"), value, error) ||
        !customFieldReadText(object, QStringLiteral("label"), label, error))
        return std::nullopt;
    option.value = value.value_or(QString());
    option.label = label.value_or(QString());
    return option;
}

QJsonObject CustomFieldOption::toJson() const
{
    return QJsonObject{{QStringLiteral("value"), value}, {QStringLiteral("label"), label}};
}

std::optional<CustomField> CustomField::fromJson(const QJsonObject &json, QString *error)
{
    CustomField field;

    const QJsonValue type = json.value(QStringLiteral("fieldType"));
    if (!customFieldIsMissing(type)) {
        if (!type.isString()) {
            customFieldSetError(error, customFieldWrongType(QStringLiteral("fieldType"), "metin"));
            return std::nullopt;
        }
        // An unknown name falls back to text, and toJson then writes "text", so the name received
        // is not kept.
        field.type = customFieldTypeFromName(type.toString()).value_or(CustomFieldType::text);
    }

    const QJsonValue options = json.value(QStringLiteral("options"));
    // An absent, null or non-list value leaves `options` without a list and raises no error.
    if (options.isArray()) {
        QList<CustomFieldOption> list;
        const QJsonArray array = options.toArray();
        for (const QJsonValue &element : array) {
            // One bad element rejects the whole field, not just that option.
            std::optional<CustomFieldOption> option = CustomFieldOption::fromJson(element, error);
            if (!option)
                return std::nullopt;
            list.append(*option);
        }
        // An empty list is still stored as a list, so toJson writes [] for it and null only when
        // there was none.
        field.options = list;
    }

    const QJsonValue objectId = json.value(QStringLiteral("objectId"));
    if (!customFieldIsMissing(objectId))
        field.objectId = core::jsonValueText(objectId);

    std::optional<QString> fieldKey;
    std::optional<QString> fieldLabel;
    // The two plain members go through local optionals; branchName and branchId are filled
    // directly, so they can stay without a value.
    if (!customFieldReadText(json, QStringLiteral("fieldKey"), fieldKey, error) ||
        !customFieldReadText(json, QStringLiteral("fieldLabel"), fieldLabel, error) ||
        !customFieldReadText(json, QStringLiteral("branchName"), field.branchName, error) ||
        !customFieldReadText(json, QStringLiteral("branchId"), field.branchId, error) ||
        !customFieldReadFlag(json, QStringLiteral("isRequired"), field.isRequired, error))
        return std::nullopt;
    field.fieldKey = fieldKey.value_or(QString());
    field.fieldLabel = fieldLabel.value_or(QString());

    const QJsonValue order = json.value(QStringLiteral("order"));
    if (!customFieldIsMissing(order)) {
        const double number = order.toDouble(std::nan(""));
        // These tests make the cast below well defined, since a double outside the int range must
        // not be cast. 3.0 passes as 3; "3", 3.5 and 2147483648 are refused, and so is
        // -2147483648, because its absolute value exceeds the int maximum.
        if (!order.isDouble() || !std::isfinite(number) || number != std::trunc(number) ||
            std::abs(number) > double(std::numeric_limits<int>::max())) {
            customFieldSetError(error, customFieldWrongType(QStringLiteral("order"), "tam sayı"));
            return std::nullopt;
        }
        field.order = int(number);
    }

    if (!customFieldReadText(json, QStringLiteral("placeholder"), field.placeholder, error) ||
        !customFieldReadText(json, QStringLiteral("validationRegex"), field.validationRegex,
                             error) ||
        !customFieldReadText(json, QStringLiteral("validationMessage"), field.validationMessage,
                             error) ||
        !customFieldReadFlag(json, QStringLiteral("isActive"), field.isActive, error) ||
        !customFieldReadFlag(json, QStringLiteral("showForIndividual"), field.showForIndividual,
                             error) ||
        !customFieldReadFlag(json, QStringLiteral("showForCompany"), field.showForCompany, error))
        return std::nullopt;
    return field;
}

QJsonObject CustomField::toJson() const
{
    // Starts as null and is replaced only when a list is held, even an empty one.
    QJsonValue optionsJson(QJsonValue::Null);
    if (options) {
        QJsonArray array;
        for (const CustomFieldOption &option : *options)
            array.append(option.toJson());
        optionsJson = array;
    }
    return QJsonObject{
        {QStringLiteral("objectId"), customFieldOptionalText(objectId)},
        {QStringLiteral("fieldKey"), fieldKey},
        {QStringLiteral("fieldLabel"), fieldLabel},
        {QStringLiteral("fieldType"), customFieldTypeName(type)},
        {QStringLiteral("isRequired"), isRequired},
        {QStringLiteral("order"), order},
        {QStringLiteral("options"), optionsJson},
        {QStringLiteral("placeholder"), customFieldOptionalText(placeholder)},
        {QStringLiteral("validationRegex"), customFieldOptionalText(validationRegex)},
        {QStringLiteral("validationMessage"), customFieldOptionalText(validationMessage)},
        {QStringLiteral("isActive"), isActive},
        {QStringLiteral("showForIndividual"), showForIndividual},
        {QStringLiteral("showForCompany"), showForCompany},
        {QStringLiteral("branchName"), customFieldOptionalText(branchName)},
        {QStringLiteral("branchId"), customFieldOptionalText(branchId)},
    };
}

bool parseCustomFieldBool(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        // Any nonzero number counts, so 2, 0.5 and -1 are true, while the text "2" is false below.
        return value.toDouble() != 0.0;
    case QJsonValue::String: {
        // " EVET " becomes "evet" and is true; other texts, the empty one included, are false.
        const QString text = value.toString().trimmed().toLower();
        return text == u"true" || text == u"1" || text == u"yes" || text == u"evet";
    }
    // Null, undefined, lists and objects end here.
    default:
        return false;
    }
}

} // namespace musteri
