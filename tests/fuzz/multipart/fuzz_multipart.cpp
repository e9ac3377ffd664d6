// The stand-in's multipart/form-data reader (standin::multipart). Properties:
//   - a boundary taken from a Content-Type has 1 to 70 characters, and only a multipart/form-data
//     type gives one;
//   - read parts stay within the limits, each has a name, and no part's bytes hold the
//     delimiter;
//   - the parts written back as a body with the same boundary read as the same parts, and a
//     preamble in front of a body changes nothing.
// Input: the first byte picks tight or default limits, the first line is the Content-Type
// value (a fixed boundary stands in when it names none), the rest is the body.

#include "fuzz_support.h"
#include "standin/multipart.h"

using standin::multipart::Limits;
using standin::multipart::Part;

namespace {

QByteArray writeBack(const QList<Part> &parts, const QByteArray &boundary)
{
    QByteArray body;
    for (const Part &part : parts) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" +
                part.name.toUtf8() + '"';
        if (part.fileName)
            body += "; filename=\"" + part.fileName->toUtf8() + '"';
        body += "\r\n";
        if (!part.contentType.isEmpty())
            body += "Content-Type: " + part.contentType + "\r\n";
        body += "\r\n" + part.data + "\r\n";
    }
    return body + "--" + boundary + "--\r\n";
}

bool sameParts(const QList<Part> &a, const QList<Part> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i).name != b.at(i).name || a.at(i).fileName != b.at(i).fileName ||
            a.at(i).contentType != b.at(i).contentType || a.at(i).data != b.at(i).data)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    Limits limits;
    if (input.flag()) {
        limits.maxParts = 4;
        limits.maxHeaderBytes = 128;
        limits.maxPartBytes = 256;
    }
    const QByteArray rest = input.rest();
    const qsizetype lineEnd = rest.indexOf('\n');
    const QByteArray contentType = lineEnd < 0 ? QByteArray() : rest.left(lineEnd);
    const QByteArray body = lineEnd < 0 ? rest : rest.mid(lineEnd + 1);

    const std::optional<QByteArray> named = standin::multipart::boundaryOf(contentType);
    if (named) {
        FUZZ_CHECK(!named->isEmpty() && named->size() <= 70);
        FUZZ_CHECK(contentType.split(';').constFirst().trimmed().toLower() ==
                   "multipart/form-data");
    }
    const QByteArray boundary = named.value_or(QByteArrayLiteral("fuzzBoundary"));

    const std::optional<QList<Part>> parts = standin::multipart::parse(body, boundary, limits);
    const std::optional<QList<Part>> afterPreamble =
        standin::multipart::parse("preamble\r\n" + body, boundary, limits);
    FUZZ_CHECK(parts.has_value() == afterPreamble.has_value());
    if (!parts)
        return 0;
    FUZZ_CHECK(sameParts(*parts, *afterPreamble));

    FUZZ_CHECK(parts->size() <= limits.maxParts);
    for (const Part &part : *parts) {
        FUZZ_CHECK(!part.name.isEmpty());
        FUZZ_CHECK(part.data.size() <= limits.maxPartBytes);
        FUZZ_CHECK(!part.data.contains(QByteArray("\r\n--" + boundary)));
    }

    // The written-back headers may be longer than the ones read: only their limit is lifted.
    Limits generous = limits;
    generous.maxHeaderBytes = 1024 * 1024;
    const std::optional<QList<Part>> again =
        standin::multipart::parse(writeBack(*parts, boundary), boundary, generous);
    FUZZ_CHECK(again && sameParts(*again, *parts));
    return 0;
}
