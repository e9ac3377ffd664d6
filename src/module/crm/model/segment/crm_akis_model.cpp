/*
 * Converts flow records between JSON and structs. Each fromJson chains small typed readers with
 * &&, so the first value of the wrong kind ends the read and the half-filled record is dropped.
 * The detail read applies the header's and the items' fromJson in turn and passes on a failure of
 * either. In the other direction toJson inserts the keys one by one and turns unset optionals into
 * null through orNull.
 */
#include "module/crm/model/segment/crm_akis_model.h"

#include <QJsonArray>
#include <cmath>

namespace crm {

namespace {

// Each reader answers false for a value of the wrong kind and leaves `out` untouched for a
// missing or null one; the key is looked up once.
bool readText(const QJsonObject &json, const char *key, QString &out)
{
    // For a missing or null value the field keeps the default of its struct, so a missing "name"
    // reads as an empty text and still succeeds.
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isString()) {
        out = value.toString();
        return true;
    }
    return value.isUndefined() || value.isNull();
}

// Chosen by the field's type. An optional field keeps a missing value (unset) apart from an empty
// text (set to "").
bool readText(const QJsonObject &json, const char *key, std::optional<QString> &out)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isString()) {
        out = value.toString();
        return true;
    }
    return value.isUndefined() || value.isNull();
}

bool readBool(const QJsonObject &json, const char *key, bool &out)
{
    const QJsonValue value = json.value(QLatin1String(key));
    // Only a JSON flag counts: 1 or "true" fails the read.
    if (value.isBool()) {
        out = value.toBool();
        return true;
    }
    return value.isUndefined() || value.isNull();
}

// Whole JSON numbers only, within the range a double holds exactly.
bool readInt(const QJsonObject &json, const char *key, std::optional<qint64> &out)
{
    const QJsonValue value = json.value(QLatin1String(key));
    // Success without touching `out`: an absent number is allowed, and the field stays unset.
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // This is 2^53 - 1. Beyond it neighbouring integers share one double, so the number read might
    // not be the one sent.
    constexpr double kExact = 9007199254740991.0;
    // 3.0 passes as 3, 3.5 fails. The range has to be checked before the cast below, because
    // converting a double that does not fit the integer type is undefined in C++.
    if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > kExact)
        return false;
    out = qint64(number);
    return true;
}

// Writes an unset value as an explicit null, so the key stays in the output.
QJsonValue orNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

QJsonValue orNull(const std::optional<qint64> &number)
{
    return number ? QJsonValue(*number) : QJsonValue(QJsonValue::Null);
}

} // namespace

const QStringList &akisTypeCodes()
{
    // The same four codes stand in akisTypeKeys, so a new type needs an entry in both.
    static const QStringList codes{QStringLiteral("memnuniyet"), QStringLiteral("yenimusteri"),
                                   QStringLiteral("satis"), QStringLiteral("destek")};
    return codes;
}

const core::ValueKeys &akisTypeKeys()
{
    static const core::ValueKeys keys{
        QStringLiteral("crm: flow type"),
        {{QStringLiteral("memnuniyet"), QStringLiteral("memnuniyet")},
         {QStringLiteral("yenimusteri"), QStringLiteral("yeni_musteri")},
         {QStringLiteral("satis"), QStringLiteral("satis")},
         {QStringLiteral("destek"), QStringLiteral("destek")}}};
    return keys;
}

std::optional<CrmAkisModel> CrmAkisModel::fromJson(const QJsonObject &json)
{
    CrmAkisModel m;
    // Each reader returns true for an absent value, so no field is required here: an empty object
    // gives a record of defaults.
    const bool read =
        readText(json, "objectId", m.objectId) && readText(json, "createdAt", m.createdAt) &&
        readText(json, "updatedAt", m.updatedAt) && readText(json, "name", m.name) &&
        readText(json, "type", m.type) && readText(json, "strateji", m.strateji) &&
        readText(json, "hedefId", m.hedefId) && readInt(json, "maxScore", m.maxScore) &&
        readBool(json, "remove", m.remove) && readText(json, "createdUserId", m.createdUserId) &&
        readText(json, "updatedUserId", m.updatedUserId);
    if (!read)
        return std::nullopt;
    return m;
}

core::OrderedJsonObject CrmAkisModel::toJson() const
{
    core::OrderedJsonObject json;
    json.insert(QStringLiteral("objectId"), objectId);
    json.insert(QStringLiteral("createdAt"), orNull(createdAt));
    json.insert(QStringLiteral("updatedAt"), orNull(updatedAt));
    // Not optional, so a name that was absent when read is written as "" and not as null; the same
    // goes for "objectId" and "type".
    json.insert(QStringLiteral("name"), name);
    json.insert(QStringLiteral("type"), type);
    json.insert(QStringLiteral("strateji"), orNull(strateji));
    json.insert(QStringLiteral("hedefId"), orNull(hedefId));
    json.insert(QStringLiteral("maxScore"), orNull(maxScore));
    json.insert(QStringLiteral("remove"), remove);
    json.insert(QStringLiteral("createdUserId"), orNull(createdUserId));
    json.insert(QStringLiteral("updatedUserId"), orNull(updatedUserId));
    return json;
}

std::optional<CrmAkisItemModel> CrmAkisItemModel::fromJson(const QJsonObject &json)
{
    CrmAkisItemModel m;
    // readInt fills an optional, while the record holds a plain number, so the value takes this
    // detour.
    std::optional<qint64> orderNo;
    const bool read =
        readText(json, "objectId", m.objectId) && readText(json, "createdAt", m.createdAt) &&
        readText(json, "updatedAt", m.updatedAt) && readText(json, "parentId", m.parentId) &&
        readBool(json, "isQuestion", m.isQuestion) &&
        readText(json, "questionText", m.questionText) &&
        readText(json, "answerText", m.answerText) && readBool(json, "remove", m.remove) &&
        readText(json, "akisId", m.akisId) && readInt(json, "orderNo", orderNo) &&
        readText(json, "answerType", m.answerType) &&
        readText(json, "description", m.description) && readInt(json, "score", m.score) &&
        readText(json, "createdUserId", m.createdUserId) &&
        readText(json, "updatedUserId", m.updatedUserId);
    if (!read)
        return std::nullopt;
    // A missing or null order number becomes 0 and can no longer be told from a sent 0; toJson
    // writes 0 for both.
    m.orderNo = orderNo.value_or(0);
    return m;
}

core::OrderedJsonObject CrmAkisItemModel::toJson() const
{
    // The key names must match those in fromJson, letter for letter: a key misspelt there reads as
    // absent and raises no error.
    core::OrderedJsonObject json;
    json.insert(QStringLiteral("objectId"), objectId);
    json.insert(QStringLiteral("createdAt"), orNull(createdAt));
    json.insert(QStringLiteral("updatedAt"), orNull(updatedAt));
    json.insert(QStringLiteral("parentId"), orNull(parentId));
    json.insert(QStringLiteral("isQuestion"), isQuestion);
    json.insert(QStringLiteral("questionText"), orNull(questionText));
    json.insert(QStringLiteral("answerText"), orNull(answerText));
    json.insert(QStringLiteral("remove"), remove);
    json.insert(QStringLiteral("akisId"), akisId);
    json.insert(QStringLiteral("orderNo"), orderNo);
    json.insert(QStringLiteral("answerType"), orNull(answerType));
    json.insert(QStringLiteral("description"), orNull(description));
    json.insert(QStringLiteral("score"), orNull(score));
    json.insert(QStringLiteral("createdUserId"), orNull(createdUserId));
    json.insert(QStringLiteral("updatedUserId"), orNull(updatedUserId));
    return json;
}

std::optional<CrmAkisDetayModel> CrmAkisDetayModel::fromJson(const QJsonObject &json)
{
    const QJsonValue detay = json.value(QLatin1String("detay"));
    const QJsonValue kalemler = json.value(QLatin1String("kalemler"));
    // Stricter than the fields: a missing or null "detay" or "kalemler" fails too, as neither is
    // an object or an array. An empty array is accepted and gives a flow without items.
    if (!detay.isObject() || !kalemler.isArray())
        return std::nullopt;
    const auto header = CrmAkisModel::fromJson(detay.toObject());
    if (!header)
        return std::nullopt;
    CrmAkisDetayModel model{*header, {}};
    const QJsonArray items = kalemler.toArray();
    model.kalemler.reserve(items.size());
    // One bad item fails the whole detail, so the caller never gets a flow with items silently
    // left out. The items keep the order of the array and are not sorted by "orderNo".
    for (const QJsonValue &item : items) {
        if (!item.isObject())
            return std::nullopt;
        auto read = CrmAkisItemModel::fromJson(item.toObject());
        if (!read)
            return std::nullopt;
        // `read` belongs to this pass of the loop and is not used again, so its texts can be moved
        // into the list instead of copied.
        model.kalemler.append(std::move(*read));
    }
    return model;
}

} // namespace crm
