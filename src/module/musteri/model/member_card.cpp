/*
 * Builds the card's name and text pairs in two passes. The first walks a fixed table and reads
 * each parameter from the member's details, remembering where it was placed. The second walks the
 * custom fields, overwriting a remembered place or appending a new pair, so a name occurs once.
 * The map form is made from that finished list.
 */
#include "module/musteri/model/member_card.h"

#include "core/model/json_value_text.h"

namespace musteri {

namespace {

// Where a fixed card parameter comes from: a key of "bilgiler" and, for a linked record, the
// key read inside it.
struct MemberCardSource
{
    // `parameter` is the name on the card, `key` the one read from the details; a null `inner`
    // means the value is taken directly.
    const char *parameter;
    const char *key;
    const char *inner = nullptr;
};

// The order here is the order of the resulting list. Parameter names must stay distinct, since a
// custom field replaces only the one place remembered for its name.
constexpr MemberCardSource kMemberCardSources[] = {
    {"nameSurname", "nameSurname"},
    {"createdAt", "createdAt"},
    {"gsmNo", "gsmNo"},
    {"birthday", "birthday"},
    {"adres", "adres"},
    {"email", "email"},
    {"vatandaslikNo", "vatandaslikNo"},
    {"yakiniAdi", "yakiniAdi"},
    {"yakiniTelefonNumarasi", "yakiniTelefonNumarasi"},
    {"yakiniAdi2", "yakiniAdi2"},
    {"yakiniTelefonNumarasi2", "yakiniTelefonNumarasi2"},
    {"kanGrubu", "kanGrubu"},
    {"hedef", "hedef"},
    {"detay", "detay"},
    {"antrenor", "antrenor", "nameSurname"},
    {"temsilci", "temsilci", "nameSurname"},
    {"referans", "referans", "nameSurname"},
    {"registerSource", "registerSource"},
    {"registerDate", "registerDate"},
    {"sozlesmeNo", "sozlesmeNo"},
    {"sicilId", "sicilNo"},
    {"userOldId", "userOldId"},
    {"uyari", "uyari"},
    {"gorusme", "gorusme"},
    {"aboneAciklama", "aboneAciklama"},
    {"meslek", "meslek", "name"},
    {"group", "group", "name"},
};

QString memberCardValue(const QJsonObject &bilgiler, const MemberCardSource &source)
{
    QJsonValue value = bilgiler.value(QLatin1String(source.key));
    // A linked record that is not an object counts as missing: {"name": "X"} under "meslek" gives
    // X, a bare "X" gives an empty text.
    if (source.inner)
        value = value.isObject() ? value.toObject().value(QLatin1String(source.inner))
                                 : QJsonValue(QJsonValue::Undefined);
    return core::jsonValueText(value);
}

} // namespace

MemberCardParameters memberCardParameters(const QJsonObject &bilgiler)
{
    MemberCardParameters parameters;
    // Indexes stay valid because the list is only appended to, never reordered.
    QHash<QString, qsizetype> position;
    for (const MemberCardSource &source : kMemberCardSources) {
        const QString name = QLatin1String(source.parameter);
        position.insert(name, parameters.size());
        parameters.append({name, memberCardValue(bilgiler, source)});
    }
    // Without a "customFields" object this is empty and the loop does nothing. QJsonObject
    // iterates by sorted key, so appended fields follow that order.
    const QJsonObject custom = bilgiler.value(QLatin1String("customFields")).toObject();
    for (auto it = custom.constBegin(); it != custom.constEnd(); ++it) {
        const QString value = core::jsonValueText(it.value());
        const auto found = position.constFind(it.key());
        if (found != position.constEnd()) {
            // A custom "email" lands at index 5, where the fixed one was put; a null one empties
            // it.
            parameters[*found].second = value;
            continue;
        }
        position.insert(it.key(), parameters.size());
        parameters.append({it.key(), value});
    }
    return parameters;
}

// Names are already unique in the list, so no entry is lost here, only the order.
QHash<QString, QString> memberCardParameterMap(const QJsonObject &bilgiler)
{
    QHash<QString, QString> map;
    for (const auto &[name, value] : memberCardParameters(bilgiler))
        map.insert(name, value);
    return map;
}

} // namespace musteri
