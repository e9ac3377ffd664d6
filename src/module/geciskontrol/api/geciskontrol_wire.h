#pragma once

// What the entry-control clients put on the wire beside the request layer: queries whose keys
// go out in a fixed order, identifiers in paths, and date-times as ISO-8601 texts.

#include "core/api/wire_query.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace geciskontrol {

// The ordered query and path helpers are the client-wide ones.
using core::encodeQuery;
using core::idMissing;
using core::WireQuery;
using core::WireQueryItem;
using core::withId;
using core::withQuery;

//! The text the server reads a date-time from: local time without offset
//! ("2026-03-01T00:00:00.000"), a UTC time with "Z"; the empty text for an invalid one.
QString isoText(const QDateTime &moment);

} // namespace geciskontrol
