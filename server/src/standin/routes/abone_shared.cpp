#include "standin/routes/abone_shared.h"

#include "standin/record_store.h"

namespace standin::abone {

namespace {
// Far above any club's package count; the routes page their own replies.
constexpr int kMaxRecords = 100000;
} // namespace

bool isRemoved(const Record &record)
{
    return record.fields.value(QStringLiteral("remove")).toBool(false);
}

QList<Record> listAll(const RequestContext &context, const QString &className,
                      const QJsonObject &equals)
{
    ListQuery query;
    query.equals = equals;
    query.limit = kMaxRecords;
    return context.store->list(context.accountNo, className, query);
}

QJsonObject withSeedDates(QJsonObject object, const QDateTime &seeded)
{
    const auto resolve = [&object, &seeded](const QString &relative, const QString &key) {
        if (object.contains(relative) && !object.contains(key)) {
            object.insert(key, seeded.addDays(object.value(relative).toInteger())
                                   .toUTC()
                                   .toString(Qt::ISODateWithMs));
        }
        object.remove(relative);
    };
    resolve(QStringLiteral("startDaysFromSeed"), QStringLiteral("startDate"));
    resolve(QStringLiteral("expiryDaysFromSeed"), QStringLiteral("expiryDate"));
    resolve(QStringLiteral("cancelDaysFromSeed"), QStringLiteral("cancelDate"));
    resolve(QStringLiteral("atDaysFromSeed"), QStringLiteral("at"));
    const QString freeze = QStringLiteral("dondurma");
    if (object.value(freeze).isObject())
        object.insert(freeze, withSeedDates(object.value(freeze).toObject(), seeded));
    return object;
}

QJsonObject presented(const Record &record)
{
    return withSeedDates(record.toJson(), record.createdAt);
}

bool isCountedPack(const QJsonObject &pack)
{
    const auto flag = [&pack](const char *key) {
        return pack.value(QLatin1String(key)).toBool(false);
    };
    const QString status = pack.value(QStringLiteral("status")).toString();
    return !flag("remove") && !flag("cancel") && !flag("devredildi") &&
           status != QLatin1String("iptal") && status != QLatin1String("devredildi");
}

std::optional<QDateTime> packMoment(const QJsonObject &pack, const QString &key)
{
    const QDateTime moment = QDateTime::fromString(pack.value(key).toString(), Qt::ISODateWithMs);
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

bool isRunningAt(const QJsonObject &pack, const QDateTime &moment)
{
    if (!isCountedPack(pack))
        return false;
    const std::optional<QDateTime> start = packMoment(pack, QStringLiteral("startDate"));
    const std::optional<QDateTime> end = packMoment(pack, QStringLiteral("expiryDate"));
    return start && end && *start <= moment && moment <= *end;
}

bool inBranches(const QJsonObject &pack, const std::optional<QSet<QString>> &branches)
{
    return !branches || branches->contains(pack.value(QStringLiteral("branchId")).toString());
}

std::optional<bool> memberIsWoman(const QJsonObject &member)
{
    const QJsonValue value = member.value(QStringLiteral("isWoman"));
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

} // namespace standin::abone
