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

} // namespace standin::abone
