/*
 * Reads turnstiles and their passes from server JSON into records and plain structs. Turnstile
 * lists come under one key per generation and are joined v1 first, either as server records or as
 * `TurnikeRecord`. Passes go through `passRecord`, which swaps the nested fields for records built
 * from companion maps; `TurnikeGecis::read` then takes the display values from such a record, or
 * from a pushed item that was not built. Odd input mostly ends as empty values or skipped
 * elements, not as an error.
 */
#include "module/geciskontrol/model/turnike_record.h"

#include "core/model/json_value_text.h"
#include "module/geciskontrol/geciskontrol_constants.h"

#include <array>

namespace geciskontrol {

namespace {

// Gives an empty text for a missing key and for a value that is not a text. Identifiers and codes
// that may arrive as numbers are therefore read with `core::jsonValueText` instead.
QString recText(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

// A stored date: an ISO-8601 text or the server's date map {"__type": "Date", "iso": ...}.
QDateTime recDate(const QJsonValue &value)
{
    // A map without "iso" gives an empty text and so an invalid date.
    const QString text = value.isObject() ? value.toObject().value(QLatin1String("iso")).toString()
                                          : value.toString();
    if (text.isEmpty())
        return {};
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    // Converted to local time for display: at UTC+3, "2024-05-01T21:30:00.000Z" becomes 00:30 on 2
    // May. An unreadable text gives an invalid date, not the present time.
    return parsed.isValid() ? parsed.toLocalTime() : QDateTime();
}

// The nested field of a pass and the companion map it is built from.
struct RecNested
{
    const char *field;
    const char *companion;
};

// `TurnikeGecis::read` repeats the person and turnstile pairs as literals, so a changed spelling
// must be changed there too.
constexpr std::array<RecNested, 4> kRecNested{{
    {"person", "personData"},
    {"turnstile", "turnsitledata"}, // spelt so by the server
    {"device", "deviceData"},
    {"createdUser", "createdUserData"},
}};

// A nested person or turnstile of a pass: none when the field is null; the built record; for a
// pushed item that was not built (its field a pointer or an identifier), the companion map it
// carries.
QJsonObject recNestedOf(const core::ServerRecord &record, const char *field, const char *companion)
{
    // The field itself decides first: when it is null the companion map is ignored, even if it is
    // filled.
    const QJsonValue own = record.get(QLatin1String(field));
    if (own.isNull() || own.isUndefined())
        return {};
    const QJsonObject nested = own.toObject();
    const QJsonObject data = record.get(QLatin1String(companion)).toObject();
    // A "nameSurname" marks a nested record as built. A pointer lacks it and a plain identifier
    // turns into an empty object, so both fall through to the companion map.
    if (!data.isEmpty() && !nested.contains(QLatin1String("nameSurname")))
        return data;
    return nested;
}

} // namespace

QLatin1StringView generationKey(TurnikeGeneration generation)
{
    return generation == TurnikeGeneration::v1 ? QLatin1StringView("v1") : QLatin1StringView("v3");
}

QJsonArray turnstileList(const QJsonValue &result, TurnikeGeneration generation)
{
    // A result that is not an object, or lacks the key, gives an empty list, so callers loop over
    // it without a check.
    return result.toObject().value(generationKey(generation)).toArray();
}

QString v1Label(const QJsonObject &turnstile)
{
    QString label = recText(turnstile, "nameSurname");
    if (label.isEmpty())
        label = recText(turnstile, "name");
    if (label.isEmpty())
        label = recText(turnstile, "objectId");
    // The suffix is added even when no name was found. With an empty "nameSurname" and the name
    // "Gate", the label is "Gate (V1)".
    return label + QStringLiteral(" (V1)");
}

QList<core::ServerRecord> mergeTurnstiles(const QJsonValue &result)
{
    QList<core::ServerRecord> merged;
    for (const QJsonValue element : turnstileList(result, TurnikeGeneration::v1)) {
        if (!element.isObject())
            continue;
        core::ServerRecord record = core::ServerRecord::fromJson(element.toObject());
        // The label is built from the raw element and stored over "nameSurname", so readers of the
        // merged list find the display name under one key for both generations.
        record.set(QStringLiteral("nameSurname"), v1Label(element.toObject()));
        merged.append(record);
    }
    for (const QJsonValue element : turnstileList(result, TurnikeGeneration::v3)) {
        if (!element.isObject())
            continue;
        core::ServerRecord record = core::ServerRecord::fromJson(element.toObject());
        // v3 entries show their "name" without a suffix; this replaces a "nameSurname" the element
        // may carry.
        record.set(QStringLiteral("nameSurname"), element.toObject().value(QLatin1String("name")));
        merged.append(record);
    }
    return merged;
}

TurnikeRecord TurnikeRecord::read(const QJsonValue &value, TurnikeGeneration generation)
{
    // A value that is not an object reads as an empty one, giving empty fields rather than a
    // failure; callers that want to skip such values must test first, as `readTurnikeler` does.
    const QJsonObject object = value.toObject();
    TurnikeRecord record;
    record.generation = generation;
    record.raw = object;
    record.objectId = core::jsonValueText(object.value(QLatin1String("objectId")));
    record.name = recText(object, "name");
    record.label = generation == TurnikeGeneration::v1 ? v1Label(object) : record.name;
    record.token = recText(object, "token");
    record.branchId = core::jsonValueText(object.value(QLatin1String("branchId")));
    record.code = core::jsonValueText(object.value(QLatin1String("code")));
    record.modelCode = core::jsonValueText(object.value(QLatin1String("modelCode")));
    record.connectionType = core::jsonValueText(object.value(QLatin1String("connectionType")));
    // Strict reading: only a JSON boolean true counts, and a text "true" or a 1 stays false.
    record.remove = object.value(QLatin1String("remove")).toBool(false);
    record.publicToken = recText(object, "publicToken");
    record.data = object.value(QLatin1String("data")).toObject();
    return record;
}

QString TurnikeRecord::memberPassDeviceId() const
{
    // v1 devices are identified by their record id, later ones by their token; mixing them up
    // would name the wrong device.
    return generation == TurnikeGeneration::v1 ? objectId : token;
}

QList<TurnikeRecord> readTurnikeler(const QJsonValue &result)
{
    QList<TurnikeRecord> records;
    // Same order and same skipping of non-objects as `mergeTurnstiles`, so for one result the two
    // lists match index by index.
    for (const TurnikeGeneration generation : {TurnikeGeneration::v1, TurnikeGeneration::v3}) {
        for (const QJsonValue element : turnstileList(result, generation)) {
            if (element.isObject())
                records.append(TurnikeRecord::read(element, generation));
        }
    }
    return records;
}

int readCount(const QJsonValue &value)
{
    // Texts of numbers and numbers alike: the one text form the codebase reads counts from.
    if (!value.isString() && !value.isDouble())
        return 0;
    bool ok = false;
    // " 12 " gives 12; "2.5", "abc" and values beyond the int range give 0. Negative numbers pass
    // through, and `readPassLog` treats them as no result.
    const int count = core::jsonValueText(value).trimmed().toInt(&ok, 10);
    return ok ? count : 0;
}

core::ServerRecord passRecord(const QJsonObject &item)
{
    core::ServerRecord record{QString(kPassClassName)};
    // Filling must come before the loop, which then overwrites the four nested fields; the other
    // way round the raw values would replace the built records.
    record.fill(item);
    for (const RecNested &nested : kRecNested) {
        const QLatin1String field(nested.field);
        const QJsonValue companion = item.value(QLatin1String(nested.companion));
        const QJsonValue own = item.value(field);
        // The field's own value serves only as a sign that the relation is set; the content comes
        // from the companion. If either is missing the field becomes an explicit null.
        if (own.isNull() || own.isUndefined() || !companion.isObject()) {
            record.set(field, QJsonValue::Null);
            continue;
        }
        record.set(field,
                   core::ServerRecord(QString(kUserClassName), companion.toObject()).toJson());
    }
    return record;
}

widget::ParseListModel readPassLog(const QJsonObject &resultMap, const QString &totalKey)
{
    widget::ParseListModel page;
    // The total reported by the server, not the length of this page: it can be 250 while the list
    // holds 20, and skipped elements do not lower it.
    page.count = readCount(resultMap.value(totalKey));
    // Without a positive total the items are not read, even if some were sent.
    if (page.count <= 0)
        return page;
    const QJsonArray items = resultMap.value(QLatin1String("items")).toArray();
    page.list.reserve(items.size());
    for (const QJsonValue element : items) {
        if (element.isObject())
            page.list.append(passRecord(element.toObject()));
    }
    return page;
}

TurnikeGecis TurnikeGecis::read(const core::ServerRecord &record)
{
    const QJsonObject fields = record.fields();
    const QJsonObject data = fields.value(QLatin1String("data")).toObject();
    const QJsonObject person = recNestedOf(record, "person", "personData");
    const QJsonObject turnstile = recNestedOf(record, "turnstile", "turnsitledata");

    TurnikeGecis pass;
    pass.objectId = record.objectId();
    pass.createdAt = recDate(fields.value(QLatin1String("createdAt")));
    pass.direction = recText(fields, "direction");
    pass.onError = fields.value(QLatin1String("onError")).toBool(false);
    pass.branchName = recText(fields, "branchName");
    pass.turnstileName = recText(turnstile, "nameSurname");
    // The nested record's name comes first, and the name kept in the pass's own "data" fills in
    // when there is none; the person's name below follows the same rule.
    if (pass.turnstileName.isEmpty())
        pass.turnstileName = recText(data, "deviceName");
    pass.personId = core::jsonValueText(person.value(QLatin1String("objectId")));
    pass.personName = recText(person, "nameSurname");
    if (pass.personName.isEmpty())
        pass.personName = recText(data, "name");
    pass.avatar = recText(data, "avatar");
    pass.errorMessage = recText(data, "error_message");
    const QString userPackId = core::jsonValueText(fields.value(QLatin1String("userPackId")));
    // Without a package id the search is skipped, so a packet that has no "packId" is not taken
    // for a match.
    if (!userPackId.isEmpty()) {
        for (const QJsonValue packet : data.value(QLatin1String("packets")).toArray()) {
            const QJsonObject entry = packet.toObject();
            // Both ids are compared as texts, so a number 7 matches "7". The first match ends the
            // search even if its name is empty; without a match the package name stays empty.
            if (core::jsonValueText(entry.value(QLatin1String("packId"))) == userPackId) {
                pass.packageName = recText(entry, "name");
                break;
            }
        }
    }
    return pass;
}

} // namespace geciskontrol
