#include "core/i18n/lang.h"

#include "core/app_context.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QResource>
#include <QStringDecoder>
#include <algorithm>
#include <functional>
#include <vector>

namespace core {

Q_LOGGING_CATEGORY(lcLang, "stravon.lang")

namespace {

// The names of the catalogue files in the resources, sorted; they never change while the program
// runs, so the folder is listed once. The resource tree names a folder's entries as they stand
// (every entry here is a file), where QDir would look each one up again to filter and sort it.
const QStringList &catalogueFileNames()
{
    struct Folder : QResource
    {
        using QResource::children;
        using QResource::QResource;
    };
    static const QStringList names = [] {
        QStringList found = Folder(QStringLiteral(":/lang/module")).children();
        found.sort();
        return found;
    }();
    return names;
}

// A language's texts may be split over several files ("tr.json", "tr.widget.json", ...) so that
// each area (and each module) keeps its own keys; together they form one catalogue. Calls `visit`
// with every file name and its bytes, in name order, after `sized` with their total size (asked
// of the resources only when there is a `sized`: the start reads the texts without it).
template <typename Visit>
void forEachCatalogueFile(const QString &code, Visit visit,
                          const std::function<void(qint64)> &sized = {})
{
    const QString folder = QStringLiteral(":/lang/module/");
    const QString single = code + QStringLiteral(".json");
    const QString areaPrefix = code + u'.';
    QStringList names;
    qint64 bytes = 0;
    for (const QString &name : catalogueFileNames()) {
        // "<code>.json" and "<code>.*.json", as a name filter would take them.
        if (name == single || (name.startsWith(areaPrefix) && name.endsWith(u".json") &&
                               name.size() > areaPrefix.size() + 5)) {
            names.append(name);
            if (sized)
                bytes += QResource(folder + name).uncompressedSize();
        }
    }
    if (sized)
        sized(bytes);
    for (const QString &name : std::as_const(names)) {
        const QResource file(folder + name);
        if (file.isValid())
            visit(name, file.uncompressedData());
    }
}

// One catalogue file as read: each entry's key and text, in the file's order, as views into the
// file's own characters (`text`, the file decoded whole) or, for a file that is not plain
// strings, into the texts QJsonDocument read (`parsed`).
struct FileTexts
{
    QString text;
    QList<std::pair<QString, QString>> parsed;
    std::vector<std::pair<QStringView, QStringView>> entries;
};

// A catalogue file is one JSON object of strings: that form is read here directly from the
// decoded file, in one pass, without the document tree QJsonDocument builds first. A text with
// escapes is unescaped where it stands (its unescaped form is never longer), so every entry stays
// a view into `text`. False, with `entries` and `text` unusable, for anything else (a "\u"
// escape, another kind of value, a syntax error): the caller then reads the file through
// QJsonDocument, which decides.
bool readPlainStrings(QString &text, std::vector<std::pair<QStringView, QStringView>> &entries)
{
    QChar *at = text.data();
    QChar *const end = at + text.size();
    const auto skipSpace = [&] {
        while (at < end && (*at == u' ' || *at == u'\n' || *at == u'\r' || *at == u'\t'))
            ++at;
    };
    const auto unescaped = [](QChar escaped) -> char16_t {
        switch (escaped.unicode()) {
        case u'"':
        case u'\\':
        case u'/':
            return escaped.unicode();
        case u'b':
            return u'\b';
        case u'f':
            return u'\f';
        case u'n':
            return u'\n';
        case u'r':
            return u'\r';
        case u't':
            return u'\t';
        default:
            return 0;
        }
    };
    const auto readString = [&](QStringView &out) {
        if (at == end || *at != u'"')
            return false;
        QChar *const start = ++at;
        // Where the next character goes once an escape has shortened the text.
        QChar *write = nullptr;
        while (at < end && *at != u'"') {
            // Raw control characters, and escapes of a code point, are left to the full parser.
            if (at->unicode() < 0x20)
                return false;
            if (*at == u'\\') {
                if (++at == end)
                    return false;
                const char16_t character = unescaped(*at);
                if (character == 0)
                    return false;
                if (!write)
                    write = at - 1;
                *write++ = QChar(character);
            } else if (write) {
                *write++ = *at;
            }
            ++at;
        }
        if (at == end)
            return false;
        out = QStringView(start, write ? write : at);
        ++at;
        return true;
    };
    skipSpace();
    if (at == end || *at++ != u'{')
        return false;
    skipSpace();
    if (at < end && *at == u'}') {
        ++at;
    } else {
        while (true) {
            QStringView key;
            QStringView value;
            skipSpace();
            if (!readString(key))
                return false;
            skipSpace();
            if (at == end || *at++ != u':')
                return false;
            skipSpace();
            if (!readString(value))
                return false;
            entries.emplace_back(key, value);
            skipSpace();
            if (at == end)
                return false;
            if (*at == u',') {
                ++at;
                continue;
            }
            if (*at++ != u'}')
                return false;
            break;
        }
    }
    skipSpace();
    return at == end;
}

// The texts of one file's bytes, as QJsonDocument reads them. The file is decoded in one piece;
// bytes that are not UTF-8 (or a byte-order mark, which the decoder keeps) leave it to
// QJsonDocument.
FileTexts readFileTexts(const QByteArray &bytes)
{
    FileTexts file;
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    file.text = utf8(bytes);
    if (!utf8.hasError() && readPlainStrings(file.text, file.entries))
        return file;
    file.text.clear();
    file.entries.clear();
    const QJsonObject json = QJsonDocument::fromJson(bytes).object();
    file.parsed.reserve(json.size());
    for (auto it = json.constBegin(); it != json.constEnd(); ++it)
        file.parsed.append({it.key(), it.value().toString()});
    for (const auto &[key, value] : std::as_const(file.parsed))
        file.entries.emplace_back(key, value);
    return file;
}

void addFileTexts(QHash<QString, QString> &texts, const QByteArray &bytes)
{
    for (const auto &[key, value] : readFileTexts(bytes).entries)
        texts.insert(key.toString(), value.toString());
}

// The texts of a language as the program keeps them while it runs: every key and text is a view
// into one block of characters, instead of two strings of their own per entry (a heap block,
// its header and its allocator overhead each, for some four thousand entries). The texts are
// copied into the block straight from the decoded files. Texts handed out point into the block
// too, so it must outlive every copy: it is kept, with its table, for the rest of the run (never
// freed, not even at exit), once per language; a language chosen again reuses them.
const QHash<QString, QString> &keptTexts(const QString &code)
{
    static auto *const kept = new QHash<QString, QHash<QString, QString>>();
    const auto found = kept->constFind(code);
    if (found != kept->constEnd())
        return found.value();
    std::vector<FileTexts> files;
    qsizetype count = 0;
    qsizetype length = 0;
    forEachCatalogueFile(code, [&](const QString &, const QByteArray &bytes) {
        files.push_back(readFileTexts(bytes));
        count += qsizetype(files.back().entries.size());
        for (const auto &[key, value] : files.back().entries)
            length += key.size() + value.size();
    });
    if (count == 0) {
        static const QHash<QString, QString> none;
        return none;
    }
    QChar *at = new QChar[size_t(length)];
    const auto place = [&at](QStringView text) {
        std::copy(text.cbegin(), text.cend(), at);
        const QString placed = QString::fromRawData(at, text.size());
        at += text.size();
        return placed;
    };
    QHash<QString, QString> compact;
    compact.reserve(count);
    for (const FileTexts &file : files) {
        for (const auto &[key, value] : file.entries) {
            const QString placedKey = place(key);
            compact.insert(placedKey, place(value));
        }
    }
    return kept->insert(code, std::move(compact)).value();
}

} // namespace

QHash<QString, QString> Lang::catalogueFileTexts(const QByteArray &fileBytes)
{
    QHash<QString, QString> texts;
    addFileTexts(texts, fileBytes);
    return texts;
}

QHash<QString, QString> Lang::catalogue(const QString &code)
{
    QHash<QString, QString> texts;
    forEachCatalogueFile(
        code, [&texts](const QString &, const QByteArray &bytes) { addFileTexts(texts, bytes); },
        [&texts](qint64 bytes) {
            // About one text per 45 bytes of a catalogue: the table is sized once for the whole
            // language instead of growing through several rehashes.
            texts.reserve(qsizetype(bytes / 45));
        });
    return texts;
}

QStringList Lang::duplicateKeys(const QString &code)
{
    QHash<QString, QStringList> filesOfKey;
    forEachCatalogueFile(code, [&filesOfKey](const QString &name, const QByteArray &bytes) {
        const QJsonObject json = QJsonDocument::fromJson(bytes).object();
        for (auto it = json.constBegin(); it != json.constEnd(); ++it)
            filesOfKey[it.key()].append(name);
    });
    QStringList duplicates;
    for (auto it = filesOfKey.constBegin(); it != filesOfKey.constEnd(); ++it) {
        if (it.value().size() > 1)
            duplicates.append(it.key() + QStringLiteral(" (") +
                              it.value().join(QStringLiteral(", ")) + u')');
    }
    duplicates.sort();
    return duplicates;
}

QLocale Lang::locale(const QString &code)
{
    if (code.compare(QLatin1String("ar"), Qt::CaseInsensitive) == 0)
        return QLocale(QLocale::Arabic, QLocale::Libya);
    const QLocale locale(code);
    // An unknown code gives the C locale, whose names are English.
    return code.isEmpty() || locale.language() == QLocale::C
               ? QLocale(QLocale::Turkish, QLocale::Turkey)
               : locale;
}

bool Lang::load(const QString &code)
{
    AppContext &c = AppContext::instance();
    // The catalogues never change while the program runs: each language is read once and kept
    // compactly (shared with the active texts), so a start that reaches for the texts before it
    // has chosen the language does not read it twice.
    QHash<QString, QString> texts = keptTexts(code);
    if (texts.isEmpty()) {
        qCWarning(lcLang) << "[Lang] no catalogue for" << code;
        return false;
    }
    c.translations = std::move(texts);
    c.translationsLanguage = code;
    c.reportedMissingKeys.clear();
    return true;
}

bool Lang::has(const QString &key)
{
    AppContext &c = AppContext::instance();
    if (c.translationsLanguage.isEmpty()) {
        c.translationsLanguage = c.appLangCode.isEmpty() ? QStringLiteral("tr") : c.appLangCode;
        load(c.translationsLanguage);
    }
    return c.translations.contains(key);
}

QString Lang::txt(const QString &key, const Args &namedArgs)
{
    if (key.trimmed().isEmpty())
        return {};
    if (key == u"para")
        return txt(QStringLiteral("TL"));
    AppContext &c = AppContext::instance();
    if (c.translationsLanguage.isEmpty()) {
        // First use before initialisation chose a language: load the current one, once.
        c.translationsLanguage = c.appLangCode.isEmpty() ? QStringLiteral("tr") : c.appLangCode;
        load(c.translationsLanguage);
    }
    const auto it = c.translations.constFind(key);
    if (it == c.translations.constEnd()) {
        if (!c.reportedMissingKeys.contains(key)) {
            c.reportedMissingKeys.insert(key);
            qCWarning(lcLang).noquote() << "[Lang] missing key:" << key;
        }
        return key;
    }
    QString text = it.value();
    for (auto arg = namedArgs.constBegin(); arg != namedArgs.constEnd(); ++arg)
        text.replace(u'{' + arg.key() + u'}', arg.value());
    return text;
}

} // namespace core
