/*
 * Splits a multipart/form-data body into its parts in a single forward pass. boundaryOf() takes
 * the boundary out of the Content-Type header, and parse() uses it to walk from delimiter to
 * delimiter, reading the headers and then the bytes of each part. Both get header parameters
 * through parameter(). Nothing partial is returned: the first malformed part or exceeded limit
 * makes the whole result none.
 */
#include "standin/multipart.h"

namespace standin::multipart {

namespace {

constexpr qsizetype kMaxBoundaryLength = 70;

// The value of a parameter in a header value such as `form-data; name="file"`. Quoted values
// end at the next quote; browsers escape quotes in names as %22, so no unescaping is needed.
std::optional<QByteArray> parameter(const QByteArray &headerValue, const QByteArray &name)
{
    const QList<QByteArray> segments = headerValue.split(';');
    // Segment 0 is the value itself (`form-data`), so parameters start at 1. The name found is
    // lowered before the comparison, so `name` must be given in lower case.
    for (qsizetype i = 1; i < segments.size(); ++i) {
        const QByteArray segment = segments.at(i).trimmed();
        const qsizetype equals = segment.indexOf('=');
        if (equals <= 0 || segment.left(equals).trimmed().toLower() != name)
            continue;
        QByteArray value = segment.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> boundaryOf(const QByteArray &contentType)
{
    const QByteArray type = contentType.split(';').constFirst().trimmed().toLower();
    if (type != "multipart/form-data")
        return std::nullopt;
    // The type is compared in lower case, but the boundary is returned as written, since the
    // delimiters in the body must match it byte for byte.
    const std::optional<QByteArray> boundary = parameter(contentType, "boundary");
    if (!boundary || boundary->isEmpty() || boundary->size() > kMaxBoundaryLength)
        return std::nullopt;
    return boundary;
}

std::optional<QList<Part>> parse(const QByteArray &body, const QByteArray &boundary,
                                 const Limits &limits)
{
    if (boundary.isEmpty())
        return std::nullopt;
    const QByteArray delimiter = "--" + boundary;
    // The line break before a delimiter belongs to the delimiter, so the bytes of a part end ahead
    // of it.
    const QByteArray separator = "\r\n" + delimiter;

    // The preamble before the first delimiter is ignored, as the format allows.
    qsizetype position = 0;
    if (body.startsWith(delimiter)) {
        position = delimiter.size();
    } else {
        const qsizetype first = body.indexOf(separator);
        if (first < 0)
            return std::nullopt;
        position = first + separator.size();
    }

    QList<Part> parts;
    // `position` stands just after a delimiter at the top of each round. At the end of the body
    // mid() gives nothing, so a body cut short there is refused.
    while (true) {
        // After a delimiter: "--" ends the body, a line break starts a part.
        if (body.mid(position, 2) == "--")
            return parts;
        if (body.mid(position, 2) != "\r\n")
            return std::nullopt;
        position += 2;
        // Checked before the next part is read: with 16 allowed, the 17th is refused.
        if (parts.size() >= limits.maxParts)
            return std::nullopt;

        const qsizetype headerEnd = body.indexOf("\r\n\r\n", position);
        if (headerEnd < 0 || headerEnd - position > limits.maxHeaderBytes)
            return std::nullopt;
        Part part;
        bool disposition = false;
        const QList<QByteArray> lines = body.mid(position, headerEnd - position).split('\n');
        for (QByteArray line : lines) {
            line = line.trimmed();
            if (line.isEmpty())
                continue;
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                return std::nullopt;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                if (value.split(';').constFirst().trimmed().toLower() != "form-data")
                    return std::nullopt;
                const std::optional<QByteArray> fieldName = parameter(value, "name");
                if (!fieldName || fieldName->isEmpty())
                    return std::nullopt;
                part.name = QString::fromUtf8(*fieldName);
                // An absent filename leaves fileName none, while `filename=""` gives an empty one,
                // so callers can tell the two apart.
                if (const std::optional<QByteArray> fileName = parameter(value, "filename"))
                    part.fileName = QString::fromUtf8(*fileName);
                disposition = true;
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        if (!disposition)
            return std::nullopt;

        const qsizetype dataStart = headerEnd + 4;
        // An empty part is found too: its separator starts right at dataStart, which gives a
        // length of 0.
        const qsizetype dataEnd = body.indexOf(separator, dataStart);
        if (dataEnd < 0 || dataEnd - dataStart > limits.maxPartBytes)
            return std::nullopt;
        part.data = body.mid(dataStart, dataEnd - dataStart);
        parts.append(part);
        position = dataEnd + separator.size();
    }
}

} // namespace standin::multipart
