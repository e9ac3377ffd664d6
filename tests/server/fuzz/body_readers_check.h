#pragma once

// What must hold for any request body the stand-in's body readers see: each reader either
// returns a value inside its rule or throws a 400 Refusal with a text (never anything else),
// an amount read back from its own wire form is the same kuruş, and the page of the input read
// as a query stays inside its rule and inside every list. Run by the replay test
// tst_body_readers_fuzz over seed and derived inputs; a libFuzzer harness can call it as it is.
// A broken property aborts with qFatal.

#include <QByteArray>

namespace fuzzcheck {

//! Runs every reader on every key of the input when it is a JSON object, and the page reader on
//! the input as a query.
void checkBodyReaders(const QByteArray &input);

} // namespace fuzzcheck
