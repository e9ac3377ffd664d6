// The catalogue loader: one catalogue file's bytes read into texts (Lang::catalogueFileTexts),
// and Lang::txt over what was read. Properties:
//   - bytes that are no JSON object give no texts; an object gives exactly its keys, each text
//     value exactly as written;
//   - the texts written back as a catalogue file read as the same texts;
//   - txt gives a key's text, the key itself for a key the catalogue lacks and the empty text
//     for a blank key; a named argument fills every one of its placeholders.
// Input: the whole input is the file.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "fuzz_support.h"

#include <QJsonDocument>
#include <QJsonObject>

using core::Lang;

namespace {

void checkLookups(const QHash<QString, QString> &texts)
{
    core::AppContext &context = core::AppContext::instance();
    context.translations = texts;
    context.translationsLanguage = QStringLiteral("fuzz");
    context.reportedMissingKeys.clear();

    int looked = 0;
    for (auto it = texts.constBegin(); it != texts.constEnd() && looked < 32; ++it, ++looked) {
        const QString &key = it.key();
        if (key.trimmed().isEmpty()) {
            FUZZ_CHECK(Lang::txt(key).isEmpty());
            continue;
        }
        if (key == QLatin1String("para"))
            continue; // the currency word: the text of "TL"
        FUZZ_CHECK(Lang::txt(key) == it.value());

        // The first "{name}" of the text, filled with a value that holds no brace.
        const qsizetype open = it.value().indexOf(u'{');
        const qsizetype close = it.value().indexOf(u'}', open + 1);
        if (open < 0 || close < 0)
            continue;
        const QString name = it.value().mid(open + 1, close - open - 1);
        const QString placeholder = u'{' + name + u'}';
        const QString filled = Lang::txt(key, {{name, QStringLiteral("<value>")}});
        FUZZ_CHECK(!filled.contains(placeholder));
    }
    const QString missing = QStringLiteral("fuzz.no.such.key");
    if (!texts.contains(missing))
        FUZZ_CHECK(Lang::txt(missing) == missing);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QHash<QString, QString> texts = Lang::catalogueFileTexts(bytes);

    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject()) {
        FUZZ_CHECK(texts.isEmpty());
        return 0;
    }
    const QJsonObject json = document.object();
    FUZZ_CHECK(texts.size() == json.size());
    for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
        FUZZ_CHECK(texts.contains(it.key()));
        if (it.value().isString())
            FUZZ_CHECK(texts.value(it.key()) == it.value().toString());
    }

    QJsonObject written;
    for (auto it = texts.constBegin(); it != texts.constEnd(); ++it)
        written.insert(it.key(), it.value());
    FUZZ_CHECK(Lang::catalogueFileTexts(QJsonDocument(written).toJson()) == texts);

    checkLookups(texts);
    return 0;
}
