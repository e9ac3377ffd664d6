// The stand-in's JSON body readers (standin/body_readers.h) on any request body. The properties
// live in tests/server/fuzz/body_readers_check.h, shared with the replay test
// tst_body_readers_fuzz: on every key of a JSON object body each reader either returns a value
// inside its rule or refuses with 400 and a text, an amount read back from its own wire form is
// the same kuruş, and the input read as a query gives a page inside the page reader's rule (or
// a refusal). A broken property ends the run with qFatal.
// Input: the whole input is the body, and again the query.

#include "fuzz_support.h"
#include "server/fuzz/body_readers_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzzcheck::checkBodyReaders(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
