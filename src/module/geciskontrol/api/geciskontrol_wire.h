#pragma once

// What the entry-control clients put on the wire beside the request layer: queries whose keys
// go out in a fixed order, identifiers in paths, and date-times as ISO-8601 texts.

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace geciskontrol {

//! One query parameter; no value sends the bare key (a null value).
struct WireQueryItem
{
    QString key;
    std::optional<QString> value;

    bool operator==(const WireQueryItem &) const = default;
};
//! A query in the order it is sent.
using WireQuery = QList<WireQueryItem>;

//! "skip=0&limit=20&createdUserId": keys and values percent-encoded, keys without a value bare.
QString encodeQuery(const WireQuery &query);

//! The endpoint with the query behind "?" (or "&" when the endpoint already carries one);
//! the endpoint alone for an empty query. The request layer sorts a map's keys, so an ordered
//! query travels in the endpoint.
QString withQuery(QString endpoint, const WireQuery &query);

//! The endpoint followed by the identifier, percent-encoded so that it stays one path segment:
//! withId("turnike-sil/", "a b") is "turnike-sil/a%20b".
QString withId(const QString &endpoint, const QString &id);

//! True when an identifier that goes into a path is empty: the request would address another
//! endpoint, so it is not sent.
bool idMissing(const QString &id);

//! The text the server reads a date-time from: local time without offset
//! ("2026-03-01T00:00:00.000"), a UTC time with "Z"; the empty text for an invalid one.
QString isoText(const QDateTime &moment);

} // namespace geciskontrol
