// The UTF-8 line splitter of streamed replies. Properties on any bytes cut into chunks at
// places the input chooses:
//   - the stream is whole exactly when Qt's strict decoder reads it without an error;
//   - the lines and the error do not depend on where the chunks are cut;
//   - a whole stream's lines hold no "\r" or "\n", each is valid UTF-8, and joined with their
//     ends they give the input back up to the kind of line end;
//   - the splitter never holds more than its unfinished line.
// Input: the first byte sets the number of cuts, the next bytes their places, the rest is the
// stream.

#include "core/text/utf8_lines.h"
#include "fuzz_support.h"

#include <QStringDecoder>
#include <algorithm>

using core::Utf8LineSplitter;

namespace {

struct Split
{
    QList<QByteArray> lines;
    bool whole = false;
    Utf8LineSplitter::Error error = Utf8LineSplitter::Error::none;
    qint64 errorOffset = -1;
};

Split splitAt(const QByteArray &stream, QList<qsizetype> cuts)
{
    std::sort(cuts.begin(), cuts.end());
    Utf8LineSplitter splitter;
    Split split;
    qsizetype from = 0;
    for (const qsizetype cut : std::as_const(cuts)) {
        splitter.feed(QByteArrayView(stream).sliced(from, cut - from), split.lines);
        FUZZ_CHECK(splitter.pendingBytes() <= cut - from + Utf8LineSplitter::kDefaultMaxLineBytes);
        from = cut;
    }
    splitter.feed(QByteArrayView(stream).sliced(from), split.lines);
    split.whole = splitter.finish(split.lines);
    split.error = splitter.error();
    split.errorOffset = splitter.errorOffset();
    return split;
}

bool strictlyValid(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    (void)text;
    return !decoder.hasError();
}

QByteArray normalisedEnds(QByteArray text)
{
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    QList<qsizetype> cuts;
    const QByteArray stream = input.restWithCuts(cuts);

    const Split whole = splitAt(stream, {});
    const Split cut = splitAt(stream, cuts);
    FUZZ_CHECK(whole.lines == cut.lines);
    FUZZ_CHECK(whole.whole == cut.whole && whole.error == cut.error &&
               whole.errorOffset == cut.errorOffset);
    FUZZ_CHECK(whole.whole == strictlyValid(stream));
    if (!whole.whole) {
        FUZZ_CHECK(whole.errorOffset >= 0 && whole.errorOffset <= stream.size());
        return 0;
    }
    QByteArray joined;
    for (const QByteArray &line : std::as_const(whole.lines)) {
        FUZZ_CHECK(!line.contains('\r') && !line.contains('\n'));
        FUZZ_CHECK(strictlyValid(line));
        joined += line + '\n';
    }
    QByteArray expected = normalisedEnds(stream);
    if (!expected.isEmpty() && !expected.endsWith('\n'))
        expected += '\n';
    FUZZ_CHECK(joined == expected);
    return 0;
}
