/*
 * Reads and writes one required-field rule as JSON and lists the rule keys that can be edited.
 * fromJson starts from the struct's defaults and overwrites only what is present, stopping at the
 * first value of a wrong type; toJson writes a map that fromJson accepts again.
 */
#include "module/musteri/model/required_field_config.h"

#include "core/model/json_value_text.h"

#include <QJsonDocument>
#include <cmath>

namespace musteri {

namespace {

// Null counts as missing, so a key sent as null keeps its default and is no format error.
bool requiredRuleMissing(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

// Returns false only for a format error. A missing flag returns true and leaves `out` untouched,
// which is how the struct's defaults survive.
bool requiredRuleReadFlag(const QJsonObject &json, const QString &key, bool &out, QString *error)
{
    const QJsonValue value = json.value(key);
    if (requiredRuleMissing(value))
        return true;
    if (!value.isBool()) {
        if (error)
            *error = QStringLiteral("\"%1\" true/false olmalıdır").arg(key);
        return false;
    }
    out = value.toBool();
    return true;
}

} // namespace

std::optional<RequiredFieldConfig> RequiredFieldConfig::fromJson(const QJsonObject &json,
                                                                 QString *error)
{
    RequiredFieldConfig config;
    const QJsonValue objectId = json.value(QStringLiteral("objectId"));
    if (!requiredRuleMissing(objectId))
        config.objectId = core::jsonValueText(objectId);

    const QJsonValue fieldKey = json.value(QStringLiteral("fieldKey"));
    // A missing key is accepted and leaves fieldKey empty; the caller has to check for that.
    if (!requiredRuleMissing(fieldKey)) {
        if (!fieldKey.isString()) {
            if (error)
                *error = QStringLiteral("\"fieldKey\" metin olmalıdır");
            return std::nullopt;
        }
        config.fieldKey = fieldKey.toString();
    }

    // The chain stops at the first bad flag, so `error` names that one alone. On success `error`
    // is not written, nor cleared.
    if (!requiredRuleReadFlag(json, QStringLiteral("isRequired"), config.isRequired, error) ||
        !requiredRuleReadFlag(json, QStringLiteral("requiredForIndividual"),
                              config.requiredForIndividual, error) ||
        !requiredRuleReadFlag(json, QStringLiteral("requiredForCompany"), config.requiredForCompany,
                              error))
        return std::nullopt;
    return config;
}

QJsonObject RequiredFieldConfig::toJson() const
{
    // Without an id "objectId" is written as null, which fromJson reads back as no id.
    return QJsonObject{
        {QStringLiteral("objectId"), objectId ? QJsonValue(*objectId) : QJsonValue()},
        {QStringLiteral("fieldKey"), fieldKey},
        {QStringLiteral("isRequired"), isRequired},
        {QStringLiteral("requiredForIndividual"), requiredForIndividual},
        {QStringLiteral("requiredForCompany"), requiredForCompany},
    };
}

const QStringList &editableRuleKeys()
{
    // Built once on the first call; the returned reference stays valid until the program ends.
    static const QStringList keys{
        QStringLiteral("dogum_tarih"),    QStringLiteral("gsm_no"),
        QStringLiteral("vatandaslik_no"), QStringLiteral("vergi_no"),
        QStringLiteral("vergi_daire"),    QStringLiteral("fatura_adresi"),
        QStringLiteral("eposta"),         QStringLiteral("musteri_grubu"),
        QStringLiteral("meslek"),         QStringLiteral("adres"),
        QStringLiteral("kan_grubu"),      QStringLiteral("unvan"),
        QStringLiteral("satis_kanali"),   QStringLiteral("referans"),
        QStringLiteral("aciklama"),       QStringLiteral("detay"),
        QStringLiteral("acil_1_yakini"),  QStringLiteral("acil_1_yakini_iletisim"),
        QStringLiteral("acil_2_yakini"),  QStringLiteral("acil_2_yakini_iletisim"),
        QStringLiteral("sozlesme_no"),    QStringLiteral("baglanti_id"),
    };
    return keys;
}

} // namespace musteri
