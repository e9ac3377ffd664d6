// The key order of a JSON text (core::jsonKeyOrder), read from whatever the server sends.
// Properties:
//   - any input is read without failing;
//   - for a text that QJsonDocument reads as an object, the keys found are exactly that object's
//     keys (each once), and inKeyOrder of its sorted keys in that order gives them back;
//   - a path through any of those keys is read without failing.
// Input: the text.

#include "core/model/json_key_order.h"
#include "fuzz_support.h"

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
    for (const QString &key : keys)
        (void)core::jsonKeyOrder(text, {key});
    return 0;
}
