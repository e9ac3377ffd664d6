#pragma once

// The text of one member of a JSON object as a request wrote it, for a value kept and answered
// exactly as received (a dataset's document, whose key order a parsed object loses).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace standin {

//! The bytes of the value of the top-level object's member `key` in `json`, as written (the
//! first one when the key is written twice); none when the text is no well-formed object as
//! far as it is read, when the key is missing, or when it nests deeper than 256 levels.
std::optional<QByteArray> memberText(QByteArrayView json, const QString &key);

} // namespace standin
