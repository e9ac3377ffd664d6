#include "standin/club_flags.h"

#include "standin/record_store.h"

namespace standin::clubflags {

namespace {
QJsonObject defaults()
{
    return QJsonObject{
        {QStringLiteral("needAdminValidate"), false}, {QStringLiteral("duyuruVar"), false},
        {QStringLiteral("ilkKullanimIste"), false},   {QStringLiteral("noBanner"), false},
        {QStringLiteral("oldHomePage"), false},       {QStringLiteral("hideProfileConfig"), true}};
}
} // namespace

QStringList names()
{
    return defaults().keys();
}

QJsonObject read(const RecordStore &store, const QString &accountNo)
{
    QJsonObject flags = defaults();
    const std::optional<Record> record = store.get(accountNo, kClassName, kObjectId);
    if (!record)
        return flags;
    for (auto it = flags.begin(); it != flags.end(); ++it) {
        const QJsonValue stored = record->fields.value(it.key());
        if (stored.isBool())
            it.value() = stored;
    }
    return flags;
}

bool write(RecordStore &store, const QString &accountNo, const QJsonObject &changes,
           QString *errorText)
{
    const QJsonObject known = defaults();
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (!known.contains(it.key()) || !it.value().isBool()) {
            if (errorText)
                *errorText = QStringLiteral("unknown flag or not a boolean: ") + it.key();
            return false;
        }
    }
    if (!store.update(accountNo, kClassName, kObjectId, changes))
        store.create(accountNo, kClassName, changes, kObjectId);
    return true;
}

} // namespace standin::clubflags
