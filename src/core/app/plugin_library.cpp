#include "core/app/plugin_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

Q_LOGGING_CATEGORY(lcPluginLibrary, "stravon.plugin")

namespace core {

namespace {

struct Loaded
{
    const void *table = nullptr;
    QString error;
    //! Kept here for the program's life, never unloaded.
    QLibrary *library = nullptr;
};

} // namespace

QStringList pluginFolders()
{
    QStringList folders;
    if (QCoreApplication::instance())
        folders << QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                   QStringLiteral("/../lib"));
#ifdef STRAVON_PLUGIN_BUILD_DIR
    folders << QStringLiteral(STRAVON_PLUGIN_BUILD_DIR);
#endif
    folders.removeDuplicates();
    return folders;
}

const void *pluginEntry(const char *name, QString *errorString)
{
    static QMutex mutex;
    // Never destroyed: the libraries stay loaded, and reachable, until the program has ended.
    static auto *loaded = new QHash<QByteArray, Loaded>;
    QMutexLocker lock(&mutex);
    const QByteArray key(name);
    auto found = loaded->find(key);
    if (found == loaded->end()) {
        Loaded result;
        const QString fileName =
            QStringLiteral("libstravon_") + QString::fromLatin1(key) + QStringLiteral(".so");
        QString path;
        for (const QString &folder : pluginFolders()) {
            const QString candidate = folder + u'/' + fileName;
            if (QFileInfo::exists(candidate)) {
                path = candidate;
                break;
            }
        }
        if (path.isEmpty()) {
            result.error = fileName + QStringLiteral(" was not found in ") +
                           pluginFolders().join(QStringLiteral(", "));
        } else {
            // Never unloaded: its widgets and types live until the program ends. Every symbol is
            // bound now, so a library that does not fit the program fails here, not later.
            auto *library = new QLibrary(path);
            result.library = library;
            library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
            using Entry = const void *(*)();
            const QByteArray entryName = "stravon_" + key + "_entry";
            if (auto entry = reinterpret_cast<Entry>(library->resolve(entryName.constData())))
                result.table = entry();
            else
                result.error = library->errorString();
        }
        if (!result.table)
            qCCritical(lcPluginLibrary).noquote()
                << QStringLiteral("Cannot load %1: %2").arg(fileName, result.error);
        found = loaded->insert(key, result);
    }
    if (errorString)
        *errorString = found->error;
    return found->table;
}

} // namespace core
