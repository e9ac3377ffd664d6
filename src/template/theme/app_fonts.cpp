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
QString addFont(const QString &subFolder, const QString &fileName)
{
    const QString path = AppFonts::findFontFile(subFolder, fileName);
    if (path.isEmpty()) {
        qCInfo(lcTheme) << "[AppFonts] not found:" << fileName;
        return {};
    }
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
        const QString family = addFont(openSansFolder, QString::fromLatin1(file));
        if (openSans.isEmpty())
            openSans = family;
    }
    // Themes name the family without its space; map that name onto the installed one.
    if (!openSans.isEmpty())
        QFont::insertSubstitution(QString::fromUtf16(windowFontFamily), openSans);

    state.iconFamily = addFont(QStringLiteral("material-design-icons-iconfont"),
                               QStringLiteral("MaterialIcons-Regular.ttf"));
    state.emojiFamily = addFont(QStringLiteral("noto"), QStringLiteral("NotoColorEmoji.ttf"));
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
