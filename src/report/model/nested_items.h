#pragma once

#include <QJsonObject>
#include <QList>

// Replies that wrap their rows once more: the server's list route answers its "items" inside a
// first element ({"results": {"items": [...]}} or {"items": [...]}) where a report reads them.

namespace report {

//! The rows of a report's items: when the first element holds "results" with an "items" list,
//! that inner list; else, when it holds an "items" list, that list; else the items themselves.
//! Elements of the inner lists that are no objects are left out.
QList<QJsonObject> unwrapNestedItems(const QList<QJsonObject> &items);

} // namespace report
