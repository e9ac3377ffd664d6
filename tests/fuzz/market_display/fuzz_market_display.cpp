// What a customer display sends to the till's display server: its text frames
// (DisplayFrame::read) and the head of its HTTP request (DisplayRequestHead::read), which decides
// between the 400 answer, the pairing check and the WebSocket upgrade.
// Properties:
//   - a frame is unreadable exactly when its text is no JSON object, and then says why; a
//     readable frame keeps the object, its "data" and, for "send_to", the "targetId" text; an
//     "op" that is not one of the six known texts is Unknown, its text cut to the limit and
//     empty only for an empty "op" text; the error answer built from it survives a JSON round trip;
//   - a request head is complete only once its blank line has arrived within the size limit;
//     whatever follows the blank line (a body, early frames) changes neither the decision nor
//     the token; only an upgrade carries a token; a head over the limit is refused, never
//     waited for.
// Input: the first byte chooses the reader (even: frame, odd: request head); the rest is the
// frame's UTF-8 text or the received bytes.

#include "fuzz_support.h"
#include "module/norvikmarket/controller/norvik_market_ws_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

using norvikmarket::DisplayFrame;
using norvikmarket::DisplayRequestHead;

namespace {

void checkFrame(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    const DisplayFrame frame = DisplayFrame::read(text);

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    const bool isObject = parseError.error == QJsonParseError::NoError && document.isObject();
    FUZZ_CHECK((frame.op == DisplayFrame::Op::Unreadable) == !isObject);
    if (!isObject) {
        FUZZ_CHECK(!frame.error.isEmpty());
        FUZZ_CHECK(frame.message.isEmpty());
        return;
    }
    FUZZ_CHECK(frame.error.isEmpty());
    FUZZ_CHECK(frame.message == document.object());
    FUZZ_CHECK(frame.data == frame.message.value(QLatin1String("data")));

    const QJsonValue op = frame.message.value(QLatin1String("op"));
    FUZZ_CHECK(frame.opText.isEmpty() == (op.isString() && op.toString().isEmpty()));
    FUZZ_CHECK(frame.opText.size() <= DisplayFrame::kMaxOpTextLength + 1);
    if (op.isUndefined() || op.isNull())
        FUZZ_CHECK(frame.opText == QLatin1String("null"));
    if (op.isString() && !op.toString().isEmpty() &&
        op.toString().size() <= DisplayFrame::kMaxOpTextLength)
        FUZZ_CHECK(frame.opText == op.toString());

    static const QStringList known = {
        QStringLiteral("ping"),      QStringLiteral("identify"), QStringLiteral("get_clients"),
        QStringLiteral("broadcast"), QStringLiteral("send_to"),  QStringLiteral("get_stats"),
    };
    const bool isKnown = op.isString() && known.contains(op.toString());
    FUZZ_CHECK((frame.op == DisplayFrame::Op::Unknown) == !isKnown);

    const QJsonValue target = frame.message.value(QLatin1String("targetId"));
    if (frame.op == DisplayFrame::Op::SendTo)
        FUZZ_CHECK(frame.targetId == (target.isString() ? target.toString() : QString()));
    else
        FUZZ_CHECK(frame.targetId.isEmpty());

    // The answer to an unknown op goes back over the wire: it must read back as written.
    const QJsonObject answer{
        {QStringLiteral("op"), QStringLiteral("error")},
        {QStringLiteral("message"),
         QString(QStringLiteral("Bilinmeyen operasyon: ") + frame.opText)},
    };
    const QJsonDocument back =
        QJsonDocument::fromJson(QJsonDocument(answer).toJson(QJsonDocument::Compact));
    FUZZ_CHECK(back.object() == answer);
}

void checkHead(const QByteArray &bytes)
{
    const DisplayRequestHead head = DisplayRequestHead::read(bytes);
    using State = DisplayRequestHead::State;
    const qsizetype end = bytes.indexOf("\r\n\r\n");

    if (head.state != State::Upgrade)
        FUZZ_CHECK(head.token.isEmpty());
    if (end < 0) {
        FUZZ_CHECK(head.state == State::Incomplete || head.state == State::TooLarge);
        FUZZ_CHECK((head.state == State::TooLarge) ==
                   (bytes.size() > DisplayRequestHead::kMaxHeadBytes));
        return;
    }
    FUZZ_CHECK(head.state != State::Incomplete);
    if (end > DisplayRequestHead::kMaxHeadBytes)
        FUZZ_CHECK(head.state == State::TooLarge);

    // The decision rests on the head alone.
    const DisplayRequestHead headOnly = DisplayRequestHead::read(bytes.first(end + 4));
    FUZZ_CHECK(headOnly.state == head.state);
    FUZZ_CHECK(headOnly.token == head.token);
    const DisplayRequestHead withMore =
        DisplayRequestHead::read(QByteArray(bytes + QByteArrayLiteral("\x81\x05hello\r\n\r\nGET")));
    FUZZ_CHECK(withMore.state == head.state);
    FUZZ_CHECK(withMore.token == head.token);

    // A head cut before its blank line is still waited for (or refused for its size).
    const DisplayRequestHead cut = DisplayRequestHead::read(bytes.first(end + 3));
    if (bytes.first(end + 3).indexOf("\r\n\r\n") < 0)
        FUZZ_CHECK(cut.state == State::Incomplete || cut.state == State::TooLarge);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    const bool head = (input.byte() & 1) != 0;
    const QByteArray rest = input.rest();
    if (head)
        checkHead(rest);
    else
        checkFrame(rest);
    return 0;
}
