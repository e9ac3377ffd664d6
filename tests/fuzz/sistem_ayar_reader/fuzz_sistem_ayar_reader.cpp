// The system settings as the settings page reads them: the server's reply to
// "tum-sistem-ayarlari" through the envelope reader (core::readEnvelope) into
// brinvale::SistemAyarReader. Properties, for every code a record names and for codes no record
// names:
//   - a value is nothing, a text or a flag, never anything else;
//   - it comes from the first record (in the server's order) whose "code" is that text: its
//     "stringVal" when its "type" is "string" and the value is a JSON text, its "boolVal" when
//     its "type" is "bool" and the value is a JSON flag, else nothing; later records of the same
//     code never count;
//   - a code that no record names gives nothing;
//   - the reader keeps the records as they came.
// Input: the whole input is the reply body.

#include "core/api/api_request.h"
#include "fuzz_support.h"
#include "module/brinvale/public/sistem_ayar_reader.h"

#include <QJsonArray>
#include <QSet>

using brinvale::SistemAyarReader;

namespace {

const QString kWhere = QStringLiteral("GET /sistem/tum-sistem-ayarlari");

// What the first record of `code` gives, worked out on the raw JSON records.
QVariant expected(const QList<core::ServerRecord> &records, const QString &code)
{
    for (const core::ServerRecord &record : records) {
        const QJsonObject fields = record.fields();
        const QJsonValue recordCode = fields.value(QLatin1String("code"));
        if (!recordCode.isString() || recordCode.toString() != code)
            continue;
        const QString type = fields.value(QLatin1String("type")).toString();
        const bool typeIsText = fields.value(QLatin1String("type")).isString();
        const QJsonValue text = fields.value(QLatin1String("stringVal"));
        const QJsonValue flag = fields.value(QLatin1String("boolVal"));
        if (typeIsText && type == QLatin1String("string") && text.isString())
            return text.toString();
        if (typeIsText && type == QLatin1String("bool") && flag.isBool())
            return flag.toBool();
        return {};
    }
    return {};
}

void checkValue(const SistemAyarReader &reader, const QString &code)
{
    const QVariant value = reader.value(code);
    const QVariant oracle = expected(reader.records(), code);
    FUZZ_CHECK(!value.isValid() || value.typeId() == QMetaType::QString ||
               value.typeId() == QMetaType::Bool);
    FUZZ_CHECK(value.isValid() == oracle.isValid());
    if (value.isValid()) {
        FUZZ_CHECK(value.typeId() == oracle.typeId());
        FUZZ_CHECK(value == oracle);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    const core::RestResult result = core::readEnvelope(200, input.rest(), kWhere);
    const SistemAyarReader reader(result.items);
    FUZZ_CHECK(reader.records() == result.items);

    QSet<QString> codes;
    for (const core::ServerRecord &record : result.items) {
        const QJsonValue code = record.get(QStringLiteral("code"));
        if (code.isString())
            codes.insert(code.toString());
    }
    for (const QString &code : std::as_const(codes))
        checkValue(reader, code);

    // Codes no record names.
    for (const QString &absent : {QStringLiteral("__yok__"), QString()}) {
        if (!codes.contains(absent))
            FUZZ_CHECK(!reader.value(absent).isValid());
    }
    return 0;
}
