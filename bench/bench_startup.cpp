// The client's start beside two plain Qt windows', taking turns: each run starts the program and
// times it from its start until it reports its first screen, and reads its peak resident memory
// when it has ended. The client signs in to a stand-in on loopback as a returning desk does,
// with the demo administrator's login saved on it by a first start (the password handed in on
// an empty home folder, as scripts/run does), and quits at its signed-in first screen
// (--exit-at-first-screen). The baseline is a window that draws about what that first screen
// draws, in the same fonts (bench_startup_window); a QApplication with an empty QMainWindow
// (bench_startup_bare) is reported beside it without a goal; both quit at their first paint.
// Three first starts with the password are reported beside, without a goal. Prints the medians
// and the ratios; the goals are a first screen and a peak memory at most 1.5 times the
// baseline window's, and none of the web engine's, PDF, multimedia or GL driver libraries mapped
// at the first screen. Exits 1 when a goal is missed, 2 when a program could not be run.
//
//   bench_startup [runs]        runs: turns of each side (STRAVON_BENCH_RUNS, default 9)
//
// The programs are found beside the benchmark's folder (bin/stravon, bin/stravon-standin,
// bin/bench/bench_startup_window, bin/bench/bench_startup_bare); STRAVON_BENCH_CLIENT,
// STRAVON_BENCH_STANDIN, STRAVON_BENCH_WINDOW and STRAVON_BENCH_BARE name others. The programs
// run on the platform QT_QPA_PLATFORM names, else on the display there is (X11 under Xvfb in
// scripts/bench), else offscreen; the platform is named in every figure.

#include "bench_stats.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

constexpr double kFirstScreenGoal = 1.5;
constexpr double kMemoryGoal = 1.5;
constexpr int kTimeoutMs = 60'000;

//! What one start of a program gave.
struct Start
{
    double firstScreenMs = 0;
    double peakMiB = 0;
    int libraries = 0;
    //! Libraries a first screen should not need (web engine, PDF, multimedia, loaded parts, the
    //! GL driver).
    std::vector<std::string> unneeded;
    bool ok = false;
    std::string failure;
};

//! The shared libraries `pid` has mapped now.
QSet<QByteArray> mappedLibraries(pid_t pid)
{
    QSet<QByteArray> paths;
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return paths;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QByteArray path = line.mid(slash);
        if (path.contains(".so"))
            paths.insert(path);
    }
    return paths;
}

bool unneededAtStart(const QByteArray &path)
{
    // The GL driver: Mesa's GLX library, its DRI drivers and the LLVM they compile shaders with.
    for (const char *part : {"WebEngine", "libQt6Pdf", "libQt6Multimedia", "libstravon_",
                             "libpulse", "libZXing", "libGLX_mesa", "_dri.so", "libLLVM"}) {
        if (path.contains(part))
            return true;
    }
    return false;
}

//! Starts `program` with `arguments` and `environment` (the whole environment), times it until
//! a line of its standard error or output contains `marker`, then waits for it to end.
Start runOnce(const std::string &program, const std::vector<std::string> &arguments,
              const std::vector<std::string> &environment, const std::string &marker)
{
    Start result;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        result.failure = "pipe failed";
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (const std::string &variable : environment)
        envp.push_back(const_cast<char *>(variable.c_str()));
    envp.push_back(nullptr);

    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        result.failure = program + ": " + std::strerror(spawned);
        return result;
    }
    std::string output;
    bool seen = false;
    char buffer[4096];
    while (!seen) {
        const double elapsed = benchsupport::elapsedMs(started);
        if (elapsed > kTimeoutMs)
            break;
        pollfd fd{pipeFds[0], POLLIN, 0};
        if (poll(&fd, 1, int(kTimeoutMs - elapsed) + 1) <= 0)
            break;
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        output.append(buffer, size_t(n));
        if (output.find(marker) != std::string::npos) {
            result.firstScreenMs = benchsupport::elapsedMs(started);
            const QSet<QByteArray> mapped = mappedLibraries(pid);
            result.libraries = int(mapped.size());
            for (const QByteArray &path : mapped) {
                if (unneededAtStart(path))
                    result.unneeded.push_back(path.toStdString());
            }
            seen = true;
        }
    }
    if (!seen)
        kill(pid, SIGKILL);
    // Drained to the end, so the program never blocks on a full pipe while it quits.
    while (read(pipeFds[0], buffer, sizeof buffer) > 0) {
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    result.peakMiB = double(usage.ru_maxrss) / 1024.0;
    result.ok = seen && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!result.ok) {
        result.failure =
            program + (seen ? " did not end with status 0" : " showed no first screen");
        const size_t tail = output.size() > 2000 ? output.size() - 2000 : 0;
        result.failure += "; its output ends:\n" + output.substr(tail);
    }
    return result;
}

//! A free port on loopback.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool waitForPort(quint16 port, pid_t server)
{
    for (int i = 0; i < 600; ++i) {
        int status = 0;
        if (waitpid(server, &status, WNOHANG) == server)
            return false;
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        if (socket.waitForConnected(100))
            return true;
        QThread::msleep(50);
    }
    return false;
}

std::string envOr(const char *name, const QString &fallback)
{
    const char *value = std::getenv(name);
    return value && *value ? std::string(value) : fallback.toStdString();
}

//! The environment of this process without the variables named in `drop`, plus `extra`.
std::vector<std::string> environmentWith(const std::vector<std::string> &extra,
                                         const std::vector<std::string> &drop = {})
{
    std::vector<std::string> result;
    for (char **variable = environ; *variable; ++variable) {
        const std::string entry(*variable);
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string &other : extra)
            replaced |= other.substr(0, other.find('=')) == name;
        for (const std::string &other : drop)
            replaced |= other == name;
        if (!replaced)
            result.push_back(entry);
    }
    result.insert(result.end(), extra.begin(), extra.end());
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int runs = 9;
    if (const char *text = std::getenv("STRAVON_BENCH_RUNS"))
        runs = std::max(1, std::atoi(text));
    if (argc > 1)
        runs = std::max(1, std::atoi(argv[1]));

    const QString here = QCoreApplication::applicationDirPath();
    const std::string client = envOr("STRAVON_BENCH_CLIENT", here + QStringLiteral("/../stravon"));
    const std::string standin =
        envOr("STRAVON_BENCH_STANDIN", here + QStringLiteral("/../stravon-standin"));
    const std::string window =
        envOr("STRAVON_BENCH_WINDOW", here + QStringLiteral("/bench_startup_window"));
    const std::string bare =
        envOr("STRAVON_BENCH_BARE", here + QStringLiteral("/bench_startup_bare"));
    for (const std::string &program : {client, standin, window, bare}) {
        if (!QFileInfo(QString::fromStdString(program)).isExecutable()) {
            std::fprintf(stderr, "bench_startup: %s is not a program\n", program.c_str());
            return 2;
        }
    }

    QTemporaryDir work;
    const quint16 port = freePort();
    const std::string portText = std::to_string(port);
    const std::string data = QString(work.path() + QStringLiteral("/demo.sqlite")).toStdString();
    std::vector<std::string> serverArgs{
        standin, "--port", portText, "--data", data, "--seed", STRAVON_SOURCE_DIR "/server/seed"};
    std::vector<char *> serverArgv;
    for (std::string &argument : serverArgs)
        serverArgv.push_back(argument.data());
    serverArgv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    const QByteArray serverLog = QString(work.path() + QStringLiteral("/server.log")).toLocal8Bit();
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, serverLog.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&quiet, STDOUT_FILENO, STDERR_FILENO);
    pid_t server = 0;
    const int spawned =
        posix_spawn(&server, standin.c_str(), &quiet, nullptr, serverArgv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0 || !waitForPort(port, server)) {
        std::fprintf(stderr, "bench_startup: the stand-in did not listen on port %u\n", port);
        if (spawned == 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        return 2;
    }

    std::vector<std::string> common;
    std::string platform = envOr("QT_QPA_PLATFORM", {});
    if (platform.empty()) {
        if (std::getenv("WAYLAND_DISPLAY"))
            platform = "wayland";
        else if (std::getenv("DISPLAY"))
            platform = "xcb";
        else
            common.push_back("QT_QPA_PLATFORM=" + (platform = "offscreen"));
    }
    if (getuid() == 0)
        common.push_back("QTWEBENGINE_DISABLE_SANDBOX=1");
    const std::string url = "http://127.0.0.1:" + portText;

    const std::vector<std::string> serverVariables{
        "STRAVON_SERVER_URL=" + url, "STRAVON_PRIMARY_API_URL=" + url + "/api",
        "STRAVON_INTERNET_PROBES=127.0.0.1:" + portText + ":standin"};
    const std::vector<std::string> homeVariables{
        "XDG_CONFIG_HOME",          "XDG_DATA_HOME",
        "XDG_CACHE_HOME",           "XDG_STATE_HOME",
        "STRAVON_LOGIN_ACCOUNT_NO", "STRAVON_LOGIN_USERNAME",
        "STRAVON_LOGIN_PASSWORD"};
    const std::vector<std::string> clientArguments{"--exit-at-first-screen",
                                                   "--first-screen-timeout", "60"};
    const std::string marker = "[Shell] first screen shown";
    // A first start on an empty home folder: the demo administrator's password, handed in
    // through the environment as scripts/run does; the login is saved there.
    int home = 0;
    auto runFirstClient = [&](const QString &folder) {
        QDir().mkpath(folder);
        std::vector<std::string> extra = common;
        extra.insert(extra.end(), serverVariables.begin(), serverVariables.end());
        extra.insert(extra.end(),
                     {"HOME=" + folder.toStdString(), "STRAVON_LOGIN_ACCOUNT_NO=100200",
                      "STRAVON_LOGIN_USERNAME=admin@demo.club",
                      "STRAVON_LOGIN_PASSWORD=Demo1234!"});
        return runOnce(client, clientArguments, environmentWith(extra, homeVariables), marker);
    };
    // The start that counts: a returning desk, signed in with the login saved on it.
    const QString savedHome = work.path() + QStringLiteral("/home-saved");
    auto runClient = [&] {
        std::vector<std::string> extra = common;
        extra.insert(extra.end(), serverVariables.begin(), serverVariables.end());
        extra.push_back("HOME=" + savedHome.toStdString());
        return runOnce(client, clientArguments, environmentWith(extra, homeVariables), marker);
    };
    auto runPlain = [&](const std::string &program) {
        return runOnce(program, {}, environmentWith(common), "first screen shown");
    };
    {
        const Start first = runFirstClient(savedHome);
        if (!first.ok) {
            std::fprintf(stderr, "bench_startup: the first start did not sign in: %s\n",
                         first.failure.c_str());
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
            return 2;
        }
    }

    // One start of each first, so both find the libraries in the page cache.
    int status = 0;
    std::vector<Start> clients;
    std::vector<Start> windows;
    std::vector<Start> bares;
    for (int i = -1; i < runs && status == 0; ++i) {
        const Start a = runPlain(window);
        const Start b = runPlain(bare);
        const Start c = runClient();
        for (const Start *start : {&a, &b, &c}) {
            if (!start->ok) {
                std::fprintf(stderr, "bench_startup: %s\n", start->failure.c_str());
                status = 2;
            }
        }
        if (i >= 0) {
            windows.push_back(a);
            bares.push_back(b);
            clients.push_back(c);
        }
    }
    // A few first starts with the password on empty home folders, reported beside: the
    // password's check on the server is most of their difference.
    std::vector<Start> firsts;
    for (int i = 0; i < 3 && status == 0; ++i) {
        const Start first =
            runFirstClient(work.path() + QStringLiteral("/home-first-%1").arg(++home));
        if (!first.ok) {
            std::fprintf(stderr, "bench_startup: %s\n", first.failure.c_str());
            status = 2;
        }
        firsts.push_back(first);
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    if (status != 0)
        return status;

    auto medianOf = [](const std::vector<Start> &starts, double Start::*field) {
        std::vector<double> values;
        for (const Start &start : starts)
            values.push_back(start.*field);
        return benchsupport::median(values);
    };
    const double windowMs = medianOf(windows, &Start::firstScreenMs);
    const double bareMs = medianOf(bares, &Start::firstScreenMs);
    const double clientMs = medianOf(clients, &Start::firstScreenMs);
    const double windowMiB = medianOf(windows, &Start::peakMiB);
    const double bareMiB = medianOf(bares, &Start::peakMiB);
    const double clientMiB = medianOf(clients, &Start::peakMiB);
    const std::string runsText = std::to_string(runs) + " starts, " + platform;
    std::printf("\n%d starts each on %s; shared libraries mapped at the first screen: client %d, "
                "baseline window %d, bare window %d\n",
                runs, platform.c_str(), clients.back().libraries, windows.back().libraries,
                bares.back().libraries);
    for (const std::string &path : clients.back().unneeded)
        std::printf("mapped at the first screen, not needed there: %s\n", path.c_str());
    const bool librariesOk = clients.back().unneeded.empty();
    benchsupport::tableRow({"web engine, PDF, multimedia, GL driver libraries mapped at first "
                            "screen",
                            runsText, "-", "0", std::to_string(clients.back().unneeded.size())},
                           librariesOk);
    std::printf("first start with the password on an empty home folder: %.1f ms, peak %.1f "
                "MiB (no goal)\n",
                medianOf(firsts, &Start::firstScreenMs), medianOf(firsts, &Start::peakMiB));
    std::printf("first screen: baseline window %.1f ms, bare window %.1f ms, client (signed in "
                "with its saved login) %.1f ms\n",
                windowMs, bareMs, clientMs);
    std::printf("peak memory: baseline window %.1f MiB, bare window %.1f MiB, client %.1f MiB\n",
                windowMiB, bareMiB, clientMiB);
    auto row = [&](const std::string &figure, const std::string &baseline) {
        benchsupport::TableRow filled;
        filled.figure = figure;
        filled.sizes = runsText;
        filled.baseline = baseline;
        return filled;
    };
    const std::string windowName = "window of the first screen's widgets";
    const bool screenOk = benchsupport::printRatio(
        "first screen client / baseline window", clientMs / windowMs, kFirstScreenGoal,
        row("start to first screen",
            windowName + " (" + benchsupport::decimals(windowMs, 1) + " ms)"));
    const bool memoryOk = benchsupport::printRatio(
        "peak memory client / baseline window", clientMiB / windowMiB, kMemoryGoal,
        row("peak memory at first screen",
            windowName + " (" + benchsupport::decimals(windowMiB, 1) + " MiB)"));
    // The bare window, beside it: what Qt's start alone costs, without a goal.
    std::printf("ratio first screen client / bare window = %.2f, peak memory %.2f (no goal)\n",
                clientMs / bareMs, clientMiB / bareMiB);
    benchsupport::TableRow bareScreen = row(
        "start to first screen", "bare QMainWindow (" + benchsupport::decimals(bareMs, 1) + " ms)");
    bareScreen.median = benchsupport::decimals(clientMs / bareMs, 2);
    benchsupport::tableRow(bareScreen, true);
    benchsupport::TableRow bareMemory =
        row("peak memory at first screen",
            "bare QMainWindow (" + benchsupport::decimals(bareMiB, 1) + " MiB)");
    bareMemory.median = benchsupport::decimals(clientMiB / bareMiB, 2);
    benchsupport::tableRow(bareMemory, true);
    return screenOk && memoryOk && librariesOk ? 0 : 1;
}
