// The REST envelope read into RestResult and ServerRecord (core::readEnvelope). Properties:
//   - a body that is not a JSON object is refused with a message and nothing else set;
//   - a 200 object without a boolean "success" is refused with a message and none of the
//     envelope's fields applied: never half an envelope;
//   - an envelope gives exactly its "success", "result" (the empty map when absent or null) and
//     "results"; its records are exactly the elements of "results" with a text "__className",
//     in order, and "result" is a record exactly when it is an object with a text "__className";
//   - every record survives its wire form (ServerRecord::toJson, fromJson), and the envelope
//     written back reads as the same result;
//   - any other status in 200..299 gives its status and nothing else.
// Input: the first byte picks the status (mostly 200), the rest is the body.

#include "core/api/api_request.h"
#include "fuzz_support.h"

#include <QJsonDocument>

using core::RestResult;
using core::ServerRecord;

namespace {

const QString kWhere = QStringLiteral("POST /fuzz");

// Nothing of an envelope: what every refusal and every answer without an envelope leaves.
bool noEnvelopeFields(const RestResult &result)
{
    return !result.success && result.result == QJsonValue(QJsonObject()) && !result.resultObject &&
           result.items.isEmpty() && result.results.isEmpty() && !result.isConnectionError;
}

void checkSame(const RestResult &a, const RestResult &b)
{
    FUZZ_CHECK(a.success == b.success);
    FUZZ_CHECK(a.result == b.result);
    FUZZ_CHECK(a.resultObject == b.resultObject);
    FUZZ_CHECK(a.items == b.items);
    FUZZ_CHECK(a.results == b.results);
    FUZZ_CHECK(a.rawData == b.rawData);
    FUZZ_CHECK(a.message == b.message);
    FUZZ_CHECK(a.statusCode == b.statusCode);
}

void checkEnvelope(const RestResult &result, const QJsonObject &envelope)
{
    FUZZ_CHECK(result.statusCode == 200);
    FUZZ_CHECK(result.rawData == QJsonValue(envelope));
    const QJsonValue success = envelope.value(QLatin1String("success"));
    if (!success.isBool()) {
        FUZZ_CHECK(result.message && !result.message->isEmpty());
        FUZZ_CHECK(noEnvelopeFields(result));
        return;
    }
    FUZZ_CHECK(!result.message);
    FUZZ_CHECK(result.success == success.toBool());

    const QJsonValue value = envelope.value(QLatin1String("result"));
    FUZZ_CHECK(result.result ==
               ((value.isUndefined() || value.isNull()) ? QJsonValue(QJsonObject()) : value));
    const QJsonValue className = value.toObject().value(QLatin1String("__className"));
    if (value.isObject() && className.isString()) {
        FUZZ_CHECK(result.resultObject);
        FUZZ_CHECK(result.resultObject->className() == className.toString());
        FUZZ_CHECK(result.resultObject->fields() == value.toObject());
    } else {
        FUZZ_CHECK(!result.resultObject);
    }

    const QJsonValue results = envelope.value(QLatin1String("results"));
    FUZZ_CHECK(result.results == (results.isArray() ? results.toArray() : QJsonArray()));
    qsizetype next = 0;
    for (const QJsonValue element : result.results) {
        const QJsonValue elementClass = element.toObject().value(QLatin1String("__className"));
        if (!element.isObject() || !elementClass.isString())
            continue;
        FUZZ_CHECK(next < result.items.size());
        const ServerRecord &record = result.items.at(next++);
        FUZZ_CHECK(record.className() == elementClass.toString());
        FUZZ_CHECK(record.fields() == element.toObject());
        FUZZ_CHECK(record.objectId() ==
                   element.toObject().value(QLatin1String("objectId")).toString());
        FUZZ_CHECK(ServerRecord::fromJson(record.toJson()) == record);
    }
    FUZZ_CHECK(next == result.items.size());

    // Written back to the wire and read again: the same result.
    const QByteArray written = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
    checkSame(core::readEnvelope(200, written, kWhere), result);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    const uint8_t pick = input.byte();
    const int status = pick < 224 ? 200 : 200 + (pick - 223); // 201 .. 232
    const QByteArray body = input.rest();

    const RestResult result = core::readEnvelope(status, body, kWhere);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (!body.isEmpty() && (error.error != QJsonParseError::NoError || !document.isObject())) {
        FUZZ_CHECK(result.message && !result.message->isEmpty());
        FUZZ_CHECK(result.statusCode == 0);
        FUZZ_CHECK(result.rawData == QJsonValue(QJsonObject()));
        FUZZ_CHECK(noEnvelopeFields(result));
    } else if (status != 200 || body.isEmpty()) {
        FUZZ_CHECK(result.statusCode == status);
        FUZZ_CHECK(!result.message);
        FUZZ_CHECK(result.rawData == QJsonValue(QJsonObject()));
        FUZZ_CHECK(noEnvelopeFields(result));
    } else {
        checkEnvelope(result, document.object());
    }
    return 0;
}
