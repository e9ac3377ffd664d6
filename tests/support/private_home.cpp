#include "support/private_home.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

//! The internet check's probes go to a listener on loopback that this program holds open for its
//! life, unless the environment names probes already: without it a test whose server is gone
//! would probe the public addresses the client falls back to. The listener never accepts; the
//! kernel completes each probe's connection in its queue, so the internet reads as reachable,
//! as it does on a connected desk, and nothing leaves the machine.
struct LoopbackProbe
{
    LoopbackProbe()
    {
        if (qEnvironmentVariableIsSet("STRAVON_INTERNET_PROBES"))
            return;
        socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(socket, SOMAXCONN) != 0 ||
            ::getsockname(socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            qFatal("The test program's loopback probe listener could not be opened");
        qputenv("STRAVON_INTERNET_PROBES", QByteArray("127.0.0.1:") +
                                               QByteArray::number(ntohs(address.sin_port)) +
                                               QByteArray(":loopback"));
    }
    ~LoopbackProbe()
    {
        if (socket >= 0)
            ::close(socket);
    }
    LoopbackProbe(const LoopbackProbe &) = delete;
    LoopbackProbe &operator=(const LoopbackProbe &) = delete;

    int socket = -1;
};

const LoopbackProbe g_loopbackProbe;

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
