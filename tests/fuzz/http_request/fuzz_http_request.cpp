// The stand-in's HTTP request reader: the bytes one connection receives, read as a connection
// reads them (standin::parseRequestHead, standin::requestBodyLength), request after request.
// Properties:
//   - a read head has an upper-case method, a path that starts with "/", header names that
//     are lower case, non-empty and trimmed, and trimmed values;
//   - the head written back (method, encoded path, query, headers) reads as the same request;
//   - a body is either refused (400, 411 or 413, with a text) or has a length within the limit,
//     the one every value of Content-Length gives (a header sent twice is read as a list, and
//     lists that disagree are refused); a head with Transfer-Encoding never gets a
//     length-framed body.
// Input: the whole input is the byte stream; requests are read off it until it ends or one is
// refused.

#include "fuzz_support.h"
#include "standin/http_listener.h"

#include <QUrl>

using standin::HttpRequest;

namespace {

constexpr qsizetype kMaxHeadBytes = 64 * 1024;     // as the connection peeks
constexpr qint64 kMaxBodyBytes = 32 * 1024 * 1024; // as the connection accepts

QByteArray writeBack(const HttpRequest &request)
{
    QByteArray head =
        request.method + ' ' + QUrl::toPercentEncoding(request.path, "/!$&'()*+,;=:@");
    const QString query = request.query.query(QUrl::FullyEncoded);
    if (!query.isEmpty())
        head += '?' + query.toUtf8();
    head += " HTTP/1.1";
    for (auto it = request.headers.constBegin(); it != request.headers.constEnd(); ++it)
        head += "\r\n" + it.key() + ": " + it.value();
    return head;
}

// The query's items without empty ones ("a&&b"): QUrlQuery drops a leading empty item when it
// writes a query out, and no handler can ask for one.
QList<std::pair<QString, QString>> namedItems(const QUrlQuery &query)
{
    QList<std::pair<QString, QString>> items = query.queryItems(QUrl::FullyDecoded);
    items.removeIf([](const auto &item) { return item.first.isEmpty() && item.second.isEmpty(); });
    return items;
}

void checkHead(const HttpRequest &request)
{
    FUZZ_CHECK(!request.method.isEmpty() && request.method == request.method.toUpper());
    FUZZ_CHECK(request.path.startsWith(u'/'));
    for (auto it = request.headers.constBegin(); it != request.headers.constEnd(); ++it) {
        FUZZ_CHECK(!it.key().isEmpty() && it.key() == it.key().toLower());
        FUZZ_CHECK(it.key() == it.key().trimmed() && !it.key().contains(':'));
        FUZZ_CHECK(it.value() == it.value().trimmed());
    }

    const std::optional<HttpRequest> again = standin::parseRequestHead(writeBack(request));
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->method == request.method);
    FUZZ_CHECK(again->path == request.path);
    FUZZ_CHECK(namedItems(again->query) == namedItems(request.query));
    FUZZ_CHECK(again->headers == request.headers);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QByteArray stream(reinterpret_cast<const char *>(data), qsizetype(size));
    qsizetype position = 0;
    while (position < stream.size()) {
        const qsizetype end = stream.indexOf("\r\n\r\n", position);
        if (end < 0 || end - position + 4 > kMaxHeadBytes)
            return 0; // waits for more, or refuses with 431

        bool closeAfterReply = false;
        const std::optional<HttpRequest> request =
            standin::parseRequestHead(stream.mid(position, end - position), &closeAfterReply);
        if (!request)
            return 0; // 400, and the connection closes
        checkHead(*request);

        const standin::BodyLength length = standin::requestBodyLength(*request);
        if (length.refusalStatus != 0) {
            FUZZ_CHECK(length.refusalStatus == 400 || length.refusalStatus == 411 ||
                       length.refusalStatus == 413);
            FUZZ_CHECK(!length.refusalText.isEmpty());
            return 0;
        }
        FUZZ_CHECK(!request->headers.contains("transfer-encoding"));
        FUZZ_CHECK(length.length >= 0 && length.length <= kMaxBodyBytes);
        const QByteArray declared = request->header("content-length");
        if (declared.isEmpty())
            FUZZ_CHECK(length.length == 0);
        for (const QByteArray &value : declared.split(','))
            FUZZ_CHECK(declared.isEmpty() || value.trimmed().toLongLong() == length.length);

        position = end + 4;
        if (stream.size() - position < length.length)
            return 0; // the body is still arriving
        position += qsizetype(length.length);
        if (closeAfterReply)
            return 0;
    }
    return 0;
}
