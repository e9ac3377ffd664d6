#pragma once

// A report row kept as its JSON text is parsed only when it is read. It may be kept so only
// when its parse cannot fail later: this check vouches for a text without building anything. It
// takes a plain subset of JSON, stricter than Qt's reader (which is the judge of any text it
// does not take): an object of texts, numbers, booleans, null, and lists and objects of them,
// nested a few levels deep. Pure.

#include <QByteArrayView>

namespace report {

//! Deepest nesting of lists and objects taken, the row's own object counted.
inline constexpr int kPlainTextDepth = 16;

//! True when `text` (whitespace around it allowed) is a JSON object that Qt's reader takes
//! without an error. False says nothing: the text may still be JSON (a lone surrogate escape, a
//! number of many digits, deeper nesting), and is then read by Qt's reader itself.
bool isPlainObjectText(QByteArrayView text);

//! The length of the object `bytes` starts with (at its "{"), when it is one
//! `isPlainObjectText` takes; -1 otherwise. What follows it is not looked at.
qsizetype plainObjectLength(QByteArrayView bytes);

} // namespace report
