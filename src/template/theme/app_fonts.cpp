#include "template/theme/app_fonts.h"

#include "template/theme/theme_manager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>

namespace tmpl {

namespace {

struct Loaded
{
    bool done = false;
    QString iconFamily;
    QString emojiFamily;
};

Loaded &loaded()
{
    static Loaded state;
    return state;
}

// Registers one file and returns its first family, or empty when the file is missing or broken.
// A file of the system's font folders that the font database already lists under `family` is
// not registered again: the platform reads those folders itself, and registering a file reads
// and indexes all of it once more (several megabytes for the emoji font) for the same glyphs.
//
// `always`: registered even when the system lists the family. The icon font's package installs
// it three times (TrueType, WOFF, WOFF2) and the database keeps the last it lists, the WOFF2 one,
// which FreeType decompresses whole (Brotli) the first time an icon is drawn; registering the
// TrueType file, a few hundred kilobytes the platform maps as it stands, makes it the one used.
QString addFont(const QString &subFolder, const QString &fileName, const QString &family,
                bool always = false)
{
    const QString path = AppFonts::findFontFile(subFolder, fileName);
    if (path.isEmpty()) {
        qCInfo(lcTheme) << "[AppFonts] not found:" << fileName;
        return {};
    }
    const bool bundled = QCoreApplication::instance() &&
                         path.startsWith(QCoreApplication::applicationDirPath() + u'/');
    static const QStringList listed = QFontDatabase::families();
    if (!bundled && !always && listed.contains(family))
        return family;
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        qCWarning(lcTheme) << "[AppFonts] unreadable font file:" << path;
        return {};
    }
    return families.constFirst();
}

} // namespace

QStringList AppFonts::searchFolders()
{
    QStringList folders;
    if (QCoreApplication::instance())
        folders.append(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
#if defined(Q_OS_LINUX)
    folders.append(QStringLiteral("/usr/share/fonts/truetype"));
    folders.append(QStringLiteral("/usr/local/share/fonts"));
    folders.append(QDir::homePath() + QStringLiteral("/.local/share/fonts"));
#elif defined(Q_OS_WIN)
    folders.append(QDir::fromNativeSeparators(qEnvironmentVariable("WINDIR")) +
                   QStringLiteral("/Fonts"));
#endif
    return folders;
}

QString AppFonts::findFontFile(const QString &subFolder, const QString &fileName)
{
    for (const QString &folder : searchFolders()) {
        const QString candidates[] = {folder + u'/' + subFolder + u'/' + fileName,
                                      folder + u'/' + fileName};
        for (const QString &candidate : candidates) {
            if (QFileInfo::exists(candidate))
                return candidate;
        }
    }
    return {};
}

void AppFonts::load()
{
    Loaded &state = loaded();
    if (state.done)
        return;
    state.done = true;

    const QString openSansFolder = QStringLiteral("open-sans");
    QString openSans;
    for (const char *file : {"OpenSans-Regular.ttf", "OpenSans-Light.ttf", "OpenSans-Semibold.ttf",
                             "OpenSans-Bold.ttf", "OpenSans-ExtraBold.ttf", "OpenSans-Italic.ttf",
                             "OpenSans-BoldItalic.ttf"}) {
        const QString family =
            addFont(openSansFolder, QString::fromLatin1(file), QStringLiteral("Open Sans"));
        if (openSans.isEmpty())
            openSans = family;
    }
    // Themes name the family without its space; map that name onto the installed one.
    if (!openSans.isEmpty())
        QFont::insertSubstitution(QString::fromUtf16(windowFontFamily), openSans);

    state.iconFamily =
        addFont(QStringLiteral("material-design-icons-iconfont"),
                QStringLiteral("MaterialIcons-Regular.ttf"), QStringLiteral("Material Icons"),
                /*always=*/true);
    state.emojiFamily = addFont(QStringLiteral("noto"), QStringLiteral("NotoColorEmoji.ttf"),
                                QStringLiteral("Noto Color Emoji"));
}

QString AppFonts::iconFamily()
{
    load();
    return loaded().iconFamily;
}

QString AppFonts::emojiFamily()
{
    load();
    return loaded().emojiFamily;
}

} // namespace tmpl
