#pragma once

// What API clients put on the wire beside the request layer: queries whose keys go out in a
// fixed order, and identifiers as one path segment. The request layer sorts a map's keys, so an
// ordered query travels in the endpoint itself.

#include <QList>
#include <QString>
#include <optional>

namespace core {

//! One query parameter; no value sends the bare key (read by the server as no value).
struct WireQueryItem
{
    QString key;
    std::optional<QString> value;

    bool operator==(const WireQueryItem &) const = default;
};
//! A query in the order it is sent.
using WireQuery = QList<WireQueryItem>;

//! How encodeQuery sends a key whose value is the empty text.
enum class EmptyValue {
    keyed, //!< "key=", apart from a key without a value
    bare,  //!< the key alone, as a key without a value
};

//! "skip=0&limit=20&createdUserId": keys and values percent-encoded, keys without a value bare.
QString encodeQuery(const WireQuery &query, EmptyValue empty = EmptyValue::keyed);

//! The endpoint with the query behind "?" (or "&" when the endpoint already carries one); the
//! endpoint alone for an empty query.
QString withQuery(QString endpoint, const WireQuery &query);

//! The endpoint followed by the identifier, percent-encoded so that it stays one path segment:
//! withId("turnike-sil/", "a/b") is "turnike-sil/a%2Fb".
QString withId(const QString &endpoint, const QString &id);

//! True when an identifier that goes into a path is empty (or blank): the request would address
//! another endpoint, so it is not sent.
bool idMissing(const QString &id);

} // namespace core
