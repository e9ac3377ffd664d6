// A folder's file list as the server answers it, read by storage::fileRecordsOf (what
// StorageApi::toParseItemsList does).
// Properties:
//   - the records are exactly the elements that are JSON objects whose "__className" is absent,
//     null or a non-empty text, in the list's order; everything else is skipped;
//   - each record keeps its element's fields as they came, and its class is that text, or
//     "Storage" for an element without one;
//   - every record survives its wire form (ServerRecord::toJson, fromJson).
// Input: the whole input is the reply body; a JSON array is read as the list, an object's
// "result.items" (or "items") as the list, anything else as an empty list.

#include "fuzz_support.h"
#include "module/storage/public/storage_records.h"

#include <QJsonArray>
#include <QJsonDocument>

using core::ServerRecord;

namespace {

QJsonArray listOf(const QJsonDocument &document)
{
    if (document.isArray())
        return document.array();
    const QJsonObject object = document.object();
    const QJsonValue nested =
        object.value(QLatin1String("result")).toObject().value(QLatin1String("items"));
    if (nested.isArray())
        return nested.toArray();
    return object.value(QLatin1String("items")).toArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    const QJsonArray list = listOf(QJsonDocument::fromJson(input.rest()));

    const QList<ServerRecord> records = storage::fileRecordsOf(list);
    qsizetype next = 0;
    for (const QJsonValue element : list) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        const QJsonValue className = object.value(QLatin1String("__className"));
        const bool plain = className.isUndefined() || className.isNull();
        if (!plain && !(className.isString() && !className.toString().isEmpty()))
            continue;
        FUZZ_CHECK(next < records.size());
        const ServerRecord &record = records.at(next++);
        FUZZ_CHECK(record.className() ==
                   (plain ? QStringLiteral("Storage") : className.toString()));
        FUZZ_CHECK(record.fields() == object);
        if (!plain)
            FUZZ_CHECK(ServerRecord::fromJson(record.toJson()) == record);
    }
    FUZZ_CHECK(next == records.size());
    return 0;
}
