// The dataset builder's readers of what the server sends (module/intelligence/public/dataset):
// the schema reply, a saved or imported query document and its stored widths.
// Properties:
//   - a schema reply is read whole or refused with a text;
//   - a document is read whole or refused with a text, never half;
//   - a document read and written again reads back to the same text (the writer and the reader
//     agree, widths in the order the text gave them).
// Input: a JSON text, read as a schema reply's "data" when it is an array, else as a document.

#include "fuzz_support.h"
#include "module/intelligence/public/dataset/dataset_document.h"

#include <QJsonArray>

using namespace intelligence::dataset;

namespace {

const QList<TableSchema> &schemas()
{
    static const QList<TableSchema> tables = readSchemas(QJsonDocument::fromJson(R"({"data": [
          {"table": "members", "columns": [{"name": "objectId", "type": "text"},
            {"name": "email", "type": "text"}, {"name": "age", "type": "integer"},
            {"name": "branchId", "type": "text", "pointer": {"table": "branches", "column": "objectId"}}]},
          {"table": "branches", "columns": [{"name": "objectId", "type": "text"},
            {"name": "name", "type": "text"}, {"name": "active", "type": "boolean"}]}]})")
                                                             .object(),
                                                         intelligenceFlavour())
                                                 .tables;
    return tables;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (document.isArray()) {
        const SchemaRead read =
            readSchemas(QJsonObject{{QStringLiteral("data"), document.array()}}, crmFlavour());
        FUZZ_CHECK(read.ok() || (read.tables.isEmpty() && !read.error.isEmpty()));
        return 0;
    }
    if (!document.isObject())
        return 0;
    const DocumentRead read = readQueryDocument(document.object(), schemas(), std::nullopt,
                                                intelligenceFlavour(), DocumentOrder::ofText(text));
    FUZZ_CHECK(read.query.has_value() != !read.error.isEmpty());
    if (!read.query)
        return 0;
    const QByteArray written = savedQueryJson(*read.query, intelligenceFlavour()).toJson();
    const DocumentRead again =
        readQueryDocument(QJsonDocument::fromJson(written).object(), schemas(), std::nullopt,
                          intelligenceFlavour(), DocumentOrder::ofText(written));
    FUZZ_CHECK(again.query.has_value());
    FUZZ_CHECK(savedQueryJson(*again.query, intelligenceFlavour()).toJson() == written);
    return 0;
}
