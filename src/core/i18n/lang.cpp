#include "core/i18n/lang.h"

#include "core/app_context.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QStringDecoder>
#include <algorithm>

namespace core {

Q_LOGGING_CATEGORY(lcLang, "stravon.lang")

namespace {

// The names of the catalogue files in the resources, sorted; they never change while the program
// runs, so the folder is listed once.
const QStringList &catalogueFileNames()
{
    static const QStringList names = [] {
        QStringList found = QDir(QStringLiteral(":/lang/module")).entryList(QDir::Files);
        found.sort();
        return found;
    }();
    return names;
}

// A language's texts may be split over several files ("tr.json", "tr.widget.json", ...) so that
// each area (and each module) keeps its own keys; together they form one catalogue. Calls `visit`
// with every file name and its bytes, in name order.
template <typename Visit, typename Sized = void (*)(qint64)>
void forEachCatalogueFile(
    const QString &code, Visit visit, Sized sized = [](qint64) {})
{
    const QString folder = QStringLiteral(":/lang/module/");
    const QString single = code + QStringLiteral(".json");
    const QString areaPrefix = code + u'.';
    QStringList names;
    for (const QString &name : catalogueFileNames()) {
        // "<code>.json" and "<code>.*.json", as a name filter would take them.
        if (name == single || (name.startsWith(areaPrefix) && name.endsWith(u".json") &&
                               name.size() > areaPrefix.size() + 5))
            names.append(name);
    }
    qint64 bytes = 0;
    for (const QString &name : std::as_const(names))
        bytes += QFileInfo(folder + name).size();
    sized(bytes);
    for (const QString &name : std::as_const(names)) {
        QFile file(folder + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        visit(name, file.readAll());
    }
}

void addTexts(QHash<QString, QString> &texts, const QJsonObject &json)
{
    for (auto it = json.constBegin(); it != json.constEnd(); ++it)
        texts.insert(it.key(), it.value().toString());
}

// A catalogue file is one JSON object of plain strings: that form is read here directly, in one
// pass, without the document tree QJsonDocument builds first. False, with `entries` unusable,
// for anything else (an escape, another kind of value, bytes that are not UTF-8, a syntax
// error): the caller then reads the file through QJsonDocument, which decides.
bool readPlainStrings(const QByteArray &bytes, QList<std::pair<QString, QString>> &entries)
{
    const char *at = bytes.constData();
    const char *const end = at + bytes.size();
    const auto skipSpace = [&] {
        while (at < end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t'))
            ++at;
    };
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const auto readString = [&](QString &out) {
        if (at == end || *at != '"')
            return false;
        const char *const start = ++at;
        while (at < end && *at != '"') {
            // Escapes and raw control characters are left to the full parser.
            if (*at == '\\' || static_cast<unsigned char>(*at) < 0x20)
                return false;
            ++at;
        }
        if (at == end)
            return false;
        out = utf8(QByteArrayView(start, at - start));
        ++at;
        return !utf8.hasError();
    };
    skipSpace();
    if (at == end || *at++ != '{')
        return false;
    skipSpace();
    if (at < end && *at == '}') {
        ++at;
    } else {
        while (true) {
            QString key;
            QString value;
            skipSpace();
            if (!readString(key))
                return false;
            skipSpace();
            if (at == end || *at++ != ':')
                return false;
            skipSpace();
            if (!readString(value))
                return false;
            entries.append({std::move(key), std::move(value)});
            skipSpace();
            if (at == end)
                return false;
            if (*at == ',') {
                ++at;
                continue;
            }
            if (*at++ != '}')
                return false;
            break;
        }
    }
    skipSpace();
    return at == end;
}

// The texts of one file's bytes into `texts`, as QJsonDocument reads them.
void addFileTexts(QHash<QString, QString> &texts, const QByteArray &bytes)
{
    QList<std::pair<QString, QString>> entries;
    if (!readPlainStrings(bytes, entries)) {
        addTexts(texts, QJsonDocument::fromJson(bytes).object());
        return;
    }
    for (auto &[key, value] : entries)
        texts.insert(std::move(key), std::move(value));
}

// The texts of a language as the program keeps them while it runs: every key and text is a view
// into one block of characters, instead of two strings of their own per entry (a heap block,
// its header and its allocator overhead each, for some four thousand entries). Texts handed out
// point into the block too, so it must outlive every copy: it is kept, with its table, for the
// rest of the run (never freed, not even at exit), once per language; a language chosen again
// reuses them.
const QHash<QString, QString> &keptTexts(const QString &code)
{
    static auto *const kept = new QHash<QString, QHash<QString, QString>>();
    const auto found = kept->constFind(code);
    if (found != kept->constEnd())
        return found.value();
    const QHash<QString, QString> texts = Lang::catalogue(code);
    if (texts.isEmpty()) {
        static const QHash<QString, QString> none;
        return none;
    }
    qsizetype length = 0;
    for (auto it = texts.constBegin(); it != texts.constEnd(); ++it)
        length += it.key().size() + it.value().size();
    QChar *at = new QChar[size_t(length)];
    const auto place = [&at](const QString &text) {
        std::copy(text.cbegin(), text.cend(), at);
        const QString placed = QString::fromRawData(at, text.size());
        at += text.size();
        return placed;
    };
    QHash<QString, QString> compact;
    compact.reserve(texts.size());
    for (auto it = texts.constBegin(); it != texts.constEnd(); ++it) {
        const QString key = place(it.key());
        compact.insert(key, place(it.value()));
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
