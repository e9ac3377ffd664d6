#pragma once

// The order of an object's keys as a JSON text writes them. QJsonObject keeps its keys sorted,
// so a map whose order the server means (the member's custom fields, for one) is read for its
// values through QJsonDocument and for its order through this.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace core {

//! The keys of the object reached from the top-level object of `json` through the keys of
//! `path` (none: the top-level object), in the order the text writes them; a key written twice
//! stands at its first place. Empty when the text is not well-formed JSON as far as it is read,
//! when a key of the path is missing, or when what it names is no object. Nesting deeper than
//! 256 levels is refused as unreadable.
QStringList jsonKeyOrder(QByteArrayView json, const QStringList &path = {});

//! `keys` ordered as `order` names them; keys that `order` does not name follow in their own
//! order. For reading a QJsonObject's keys in the server's order.
QStringList inKeyOrder(const QStringList &keys, const QStringList &order);

} // namespace core
