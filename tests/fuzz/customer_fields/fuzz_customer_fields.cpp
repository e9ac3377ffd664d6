// The custom fields and required-field rules of a customer form reply, read into the form state
// (CustomField::fromJson, RequiredFieldConfig::fromJson, CustomerNotifier::replaceCustomFields
// and replaceRequiredFields), then typed into and validated.
// Properties:
//   - a field or rule is either read, or refused with a reason; a read one survives its JSON
//     form (toJson, then fromJson) unchanged;
//   - the form state keeps exactly the readable fields, sorted by order, with one text input per
//     key of a text-like field and none for the others; the rules are exactly the readable ones;
//   - with any text typed into the inputs, validation and the collected values never fail, and
//     a number field's value is collected only as a JSON number.
// Input: the first byte picks the account type, the next 256 bytes (split at newlines) are the
// texts typed into the inputs in order, the rest is the reply body: an object with
// "customFields" and "requiredFields" (also under "result"), or an array read as both.

#include "fuzz_support.h"
#include "module/musteri/notifier/customer_notifier.h"
#include "widget/model/text_controller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using musteri::CustomField;
using musteri::RequiredFieldConfig;

namespace {

QJsonArray customerFuzzList(const QJsonDocument &document, const QString &key)
{
    if (document.isArray())
        return document.array();
    const QJsonObject object = document.object();
    const QJsonValue nested = object.value(QLatin1String("result")).toObject().value(key);
    return nested.isArray() ? nested.toArray() : object.value(key).toArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    const bool company = input.flag();
    const QList<QByteArray> typed = input.bytes(256).split('\n');
    const QJsonDocument document = QJsonDocument::fromJson(input.rest());
    const QJsonArray fields = customerFuzzList(document, QStringLiteral("customFields"));
    const QJsonArray rules = customerFuzzList(document, QStringLiteral("requiredFields"));

    QList<CustomField> readable;
    for (const QJsonValue &entry : fields) {
        if (!entry.isObject())
            continue;
        QString error;
        const std::optional<CustomField> field = CustomField::fromJson(entry.toObject(), &error);
        FUZZ_CHECK(field.has_value() != !error.isEmpty());
        if (!field)
            continue;
        FUZZ_CHECK(CustomField::fromJson(field->toJson()) == field);
        readable.append(*field);
    }
    QSet<QString> ruleKeys;
    for (const QJsonValue &entry : rules) {
        if (!entry.isObject())
            continue;
        QString error;
        const std::optional<RequiredFieldConfig> rule =
            RequiredFieldConfig::fromJson(entry.toObject(), &error);
        FUZZ_CHECK(rule.has_value() != !error.isEmpty());
        if (!rule)
            continue;
        FUZZ_CHECK(RequiredFieldConfig::fromJson(rule->toJson()) == rule);
        ruleKeys.insert(rule->fieldKey);
    }

    musteri::CustomerNotifier state;
    state.isCompany = company;
    state.replaceCustomFields(fields);
    state.replaceRequiredFields(rules);
    FUZZ_CHECK(state.customFields.size() == readable.size());
    QSet<QString> textKeys;
    for (qsizetype i = 0; i < state.customFields.size(); ++i) {
        const CustomField &field = state.customFields.at(i);
        if (i > 0)
            FUZZ_CHECK(state.customFields.at(i - 1).order <= field.order);
        if (musteri::hasTextInput(field.type))
            textKeys.insert(field.fieldKey);
    }
    FUZZ_CHECK(QSet<QString>(state.customFieldControllers.keyBegin(),
                             state.customFieldControllers.keyEnd()) == textKeys);
    FUZZ_CHECK(QSet<QString>(state.requiredFieldConfigs.keyBegin(),
                             state.requiredFieldConfigs.keyEnd()) == ruleKeys);

    qsizetype next = 0;
    for (widget::TextController *controller : std::as_const(state.customFieldControllers))
        controller->setText(QString::fromUtf8(typed.value(next++)));
    for (const CustomField &field : std::as_const(state.customFields)) {
        if (!musteri::hasTextInput(field.type))
            state.customFieldValues.insert(field.fieldKey, QString::fromUtf8(typed.value(next++)));
    }
    state.selectedBranch = core::ServerRecord(
        QStringLiteral("Sube"), QJsonObject{{QStringLiteral("objectId"), QStringLiteral("b")}});
    (void)state.validateRequiredFields();
    const QJsonObject collected = state.getCustomFieldsData();
    for (const CustomField &field : std::as_const(state.customFields)) {
        if (field.type == musteri::CustomFieldType::number && collected.contains(field.fieldKey))
            FUZZ_CHECK(collected.value(field.fieldKey).isDouble());
    }
    return 0;
}
