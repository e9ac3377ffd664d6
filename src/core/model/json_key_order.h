#pragma once

// The order of an object's keys as a JSON text writes them. QJsonObject keeps its keys sorted,
// so a map whose order the server means (the member's custom fields, for one) is read for its
// values through QJsonDocument and for its order through this.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <variant>

namespace core {

//! The keys of the object reached from the top-level object of `json` through the keys of
//! `path` (none: the top-level object), in the order the text writes them; a key written twice
//! stands at its first place. Empty when the text is not well-formed JSON as far as it is read,
//! when a key of the path is missing, or when what it names is no object. Nesting deeper than
//! 256 levels is refused as unreadable.
QStringList jsonKeyOrder(QByteArrayView json, const QStringList &path = {});

//! One step of a path into a JSON text: an object's key, or an array's element by its index.
using JsonStep = std::variant<QString, qsizetype>;

//! As jsonKeyOrder, through object keys and array elements alike ({"result", "items", 3,
//! "payload"}: the payload of a list's fourth row). Empty as well when an index is beyond the
//! array or a step meets a value of the other kind.
QStringList jsonKeyOrderAt(QByteArrayView json, const QList<JsonStep> &path);

//! `keys` ordered as `order` names them; keys that `order` does not name follow in their own
//! order. For reading a QJsonObject's keys in the server's order.
QStringList inKeyOrder(const QStringList &keys, const QStringList &order);

} // namespace core
