/*
 * Registers a club as a record without fields whose objectId is the account number, so all() needs
 * only the ids.
 */
#include "standin/tenant_index.h"

#include "standin/record_store.h"

namespace standin::tenantindex {

void add(RecordStore &store, const QString &accountNo)
{
    // Lets a club be added again without creating a second record.
    if (!store.get(kGlobalTenant, kClassName, accountNo))
        store.create(kGlobalTenant, kClassName, {}, accountNo);
}

QStringList all(const RecordStore &store)
{
    ListQuery query;
    query.limit = 10000;
    QStringList accountNumbers;
    const QList<Record> records = store.list(kGlobalTenant, kClassName, query);
    for (const Record &record : records)
        accountNumbers.append(record.objectId);
    return accountNumbers;
}

} // namespace standin::tenantindex
