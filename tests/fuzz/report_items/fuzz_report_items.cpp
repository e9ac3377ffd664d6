// The report reply read while it arrives (`ReplyItemsReader`) against Qt's reading of the whole
// body, on any bytes cut into chunks at places the input chooses:
//   - the outcome (error, rows, envelope) does not depend on where the chunks are cut;
//   - a body Qt reads as a JSON object is read without an error, with Qt's rows of
//     "result"."items" in order and Qt's envelope once that list is emptied;
//   - a body Qt does not read as JSON never passes: the reader fails, or the envelope it leaves
//     is no JSON either; one that is JSON but no object leaves an envelope that is no object;
//   - the reader holds only the envelope and the element being read;
//   - keeping the rows as texts (`RowForm::text`) reads exactly what parsing them does;
//   - a text the plain check vouches for, Qt reads as an object, and the check's length of a
//     leading object is that text's.
// Input: the first byte sets the number of cuts, the next bytes their places, the rest is the
// reply.

#include "fuzz_support.h"
#include "report/api/reply_items_reader.h"
#include "report/model/plain_object_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

using report::ReplyItemsReader;
using report::RowForm;

namespace {

struct Read
{
    bool whole = false;
    ReplyItemsReader::Error error = ReplyItemsReader::Error::none;
    QList<QJsonObject> rows;
    QByteArray envelope;
};

Read readAt(const QByteArray &reply, QList<qsizetype> cuts, RowForm form = RowForm::parsed)
{
    std::sort(cuts.begin(), cuts.end());
    ReplyItemsReader reader(form);
    qsizetype from = 0;
    for (const qsizetype cut : std::as_const(cuts)) {
        reader.feed(QByteArrayView(reply).sliced(from, cut - from));
        FUZZ_CHECK(reader.heldBytes() <= reply.size() + 2);
        from = cut;
    }
    reader.feed(QByteArrayView(reply).sliced(from));
    Read read;
    read.whole = reader.finish();
    read.error = reader.error();
    for (qsizetype row = 0; row < reader.rows().size(); ++row)
        read.rows.append(reader.rows().object(row));
    read.envelope = reader.envelope();
    return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    QList<qsizetype> cuts;
    const QByteArray reply = input.restWithCuts(cuts);

    const Read whole = readAt(reply, {});
    const Read cut = readAt(reply, cuts);
    FUZZ_CHECK(whole.whole == cut.whole && whole.error == cut.error);
    FUZZ_CHECK(whole.rows == cut.rows && whole.envelope == cut.envelope);
    for (const Read &texts :
         {readAt(reply, {}, RowForm::text), readAt(reply, cuts, RowForm::text)}) {
        FUZZ_CHECK(texts.whole == whole.whole && texts.error == whole.error);
        FUZZ_CHECK(texts.rows == whole.rows && texts.envelope == whole.envelope);
    }

    QJsonParseError plainError;
    const QJsonDocument plainDocument = QJsonDocument::fromJson(reply, &plainError);
    if (report::isPlainObjectText(reply))
        FUZZ_CHECK(plainError.error == QJsonParseError::NoError && plainDocument.isObject());
    const qsizetype leading = report::plainObjectLength(reply);
    if (leading >= 0)
        FUZZ_CHECK(report::isPlainObjectText(QByteArrayView(reply).first(leading)));

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(reply, &parseError);
    QJsonParseError envelopeError;
    const QJsonDocument envelope = QJsonDocument::fromJson(whole.envelope, &envelopeError);
    if (parseError.error != QJsonParseError::NoError) {
        FUZZ_CHECK(!whole.whole || envelopeError.error != QJsonParseError::NoError);
        return 0;
    }
    FUZZ_CHECK(whole.whole && envelopeError.error == QJsonParseError::NoError);
    if (!document.isObject()) {
        FUZZ_CHECK(!envelope.isObject());
        return 0;
    }
    QJsonObject expected = document.object();
    QList<QJsonObject> rows;
    const QJsonValue resultValue = expected.value(QLatin1String("result"));
    QJsonObject result = resultValue.toObject();
    const QJsonValue items = result.value(QLatin1String("items"));
    if (resultValue.isObject() && items.isArray()) {
        for (const QJsonValue item : items.toArray())
            rows.append(item.toObject());
        result.insert(QStringLiteral("items"), QJsonArray());
        expected.insert(QStringLiteral("result"), result);
    }
    FUZZ_CHECK(whole.rows == rows);
    FUZZ_CHECK(envelope.object() == expected);
    return 0;
}
