// The key order of a JSON text (core::jsonKeyOrder), read from whatever the server sends.
// Properties:
//   - any input is read without failing;
//   - for a text that QJsonDocument reads as an object, the keys found are exactly that object's
//     keys (each once), and inKeyOrder of its sorted keys in that order gives them back;
//   - a path through any of those keys is read without failing; through an array's element it
//     gives that element's keys, and nothing past the array's end.
// Input: the text.

#include "core/model/json_key_order.h"
#include "fuzz_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList keys = core::jsonKeyOrder(text);
    FUZZ_CHECK(QSet<QString>(keys.cbegin(), keys.cend()).size() == keys.size());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return 0;
    const QJsonObject object = document.object();
    // The reader refuses what nests too deep for it; QJsonDocument reads a little deeper.
    if (keys.isEmpty() && !object.isEmpty())
        return 0;
    // Lone surrogates and broken UTF-8 are mended differently by the two readers.
    for (const QString &key : keys) {
        for (const QChar c : key) {
            if (c.isSurrogate() || c == QChar::ReplacementCharacter)
                return 0;
        }
    }
    QStringList sorted = keys;
    sorted.sort();
    FUZZ_CHECK(sorted == object.keys());
    FUZZ_CHECK(core::inKeyOrder(object.keys(), keys) == keys);
    for (const QString &key : keys) {
        (void)core::jsonKeyOrder(text, {key});
        // Into an array's elements: each object element's keys are its own, in the text's
        // order; past the end nothing.
        const QJsonValue value = object.value(key);
        if (!value.isArray())
            continue;
        const QJsonArray elements = value.toArray();
        for (qsizetype i = 0; i <= elements.size() && i < 8; ++i) {
            const QStringList inner = core::jsonKeyOrderAt(text, {key, core::JsonStep(i)});
            if (i == elements.size() || !elements.at(i).isObject()) {
                FUZZ_CHECK(inner.isEmpty());
                continue;
            }
            QStringList innerSorted = inner;
            innerSorted.sort();
            // A key written twice in the outer object leads to its first value, Qt's to its last.
            const QByteArray quotedKey = QByteArray("\"") + key.toUtf8() + QByteArray("\"");
            bool plainKeys = true;
            for (const QString &innerKey : inner)
                for (const QChar c : innerKey)
                    plainKeys = plainKeys && !c.isSurrogate() && c != QChar::ReplacementCharacter;
            if (plainKeys && text.count(quotedKey) == 1 && !inner.isEmpty())
                FUZZ_CHECK(innerSorted == elements.at(i).toObject().keys());
        }
    }
    return 0;
}
