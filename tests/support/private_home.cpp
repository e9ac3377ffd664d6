#include "support/private_home.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace testsupport {

namespace {

struct PrivateHome
{
    PrivateHome()
        : before(qEnvironmentVariable("HOME"))
        , folder(QDir::tempPath() + QStringLiteral("/stravon-test-home-XXXXXX"))
    {
        if (!folder.isValid())
            qFatal("The test program's temporary home folder could not be made: %s",
                   qPrintable(folder.errorString()));
        const QString home = folder.path();
        const struct
        {
            const char *variable;
            const char *below;
        } places[] = {{"HOME", ""},
                      {"XDG_DATA_HOME", "/.local/share"},
                      {"XDG_CONFIG_HOME", "/.config"},
                      {"XDG_CACHE_HOME", "/.cache"},
                      {"XDG_STATE_HOME", "/.local/state"}};
        for (const auto &place : places)
            qputenv(place.variable, QFile::encodeName(home + QString::fromLatin1(place.below)));
    }

    QString before;
    QTemporaryDir folder;
};

// Built before main, with the program's other statics; nothing reads the home folder earlier.
const PrivateHome g_privateHome;

} // namespace

QString privateHome()
{
    return g_privateHome.folder.path();
}

QString homeBeforePrivateHome()
{
    return g_privateHome.before;
}

} // namespace testsupport
