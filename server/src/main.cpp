// stravon-standin: runs the stand-in application server until interrupted.

#include "standin/standin_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Checks the option values before the server object exists: a bad one ends the program with 2, a
// failed start with 1, and otherwise the event loop's own code is returned.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("stravon-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Stand-in application server for running the client end to end."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("TCP port (0 picks a free one)."),
                                        QStringLiteral("port"), QStringLiteral("8080"));
    const QCommandLineOption dataOption(
        QStringLiteral("data"), QStringLiteral("SQLite database file."),
        QStringLiteral("sqlite file"), QStringLiteral("standin.sqlite"));
    const QCommandLineOption seedOption(
        QStringLiteral("seed"), QStringLiteral("Directory of JSON seed fixtures."),
        QStringLiteral("dir"), QStringLiteral(STANDIN_DEFAULT_SEED_DIR));
    const QCommandLineOption bindOption(QStringLiteral("bind"),
                                        QStringLiteral("Address to listen on."),
                                        QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption testControlOption(
        QStringLiteral("test-control"),
        QStringLiteral("Enable the request log, fault injection and /__control/ routes, and "
                       "print the demo one-time codes on the console (loopback only)."));
    // Supplies the default texts of the options below, so the limits are not repeated here. The
    // struct counts in milliseconds and the options in whole seconds, hence the division by 1000
    // here and the multiplication further down.
    const standin::HttpLimits httpDefaults;
    const QCommandLineOption headerTimeoutOption(
        QStringLiteral("header-timeout"),
        QStringLiteral("Seconds a request head may take before the connection closes."),
        QStringLiteral("seconds"), QString::number(httpDefaults.headerTimeoutMs / 1000));
    const QCommandLineOption idleTimeoutOption(
        QStringLiteral("idle-timeout"),
        QStringLiteral("Seconds a kept-alive connection may wait for its next request."),
        QStringLiteral("seconds"), QString::number(httpDefaults.idleTimeoutMs / 1000));
    const QCommandLineOption maxConnectionsOption(
        QStringLiteral("max-connections-per-address"),
        QStringLiteral("Open connections one client address may hold."), QStringLiteral("count"),
        QString::number(httpDefaults.maxConnectionsPerAddress));
    const QCommandLineOption workersOption(
        QStringLiteral("workers"),
        QStringLiteral("Threads that answer requests (0: one per core)."), QStringLiteral("count"),
        QStringLiteral("0"));
    parser.addOptions({portOption, dataOption, seedOption, bindOption, testControlOption,
                       headerTimeoutOption, idleTimeoutOption, maxConnectionsOption,
                       workersOption});
    // process() ends the program itself on --help or an unknown option, so the code below runs
    // only after a successful parse.
    parser.process(app);

    QTextStream err(stderr);
    bool portOk = false;
    // toUInt() returns 0 on failure, which is also a valid port here; only the flag tells "abc"
    // from "0".
    const uint port = parser.value(portOption).toUInt(&portOk);
    const QHostAddress bindAddress(parser.value(bindOption));
    // The upper bound must be tested before the cast to quint16, where 65536 would turn into 0 and
    // silently pick a free port. QHostAddress reads numeric addresses only, so a host name gives a
    // null address and is refused.
    if (!portOk || port > 65535 || bindAddress.isNull()) {
        err << "invalid --port or --bind\n";
        return 2;
    }
    // Reads an integer of at least 1 and writes `value` only on success; upper bounds are left to
    // the caller.
    const auto positive = [&parser](const QCommandLineOption &option, int *value) {
        bool ok = false;
        const int read = parser.value(option).toInt(&ok);
        if (!ok || read < 1)
            return false;
        *value = read;
        return true;
    };
    int headerTimeout = 0;
    int idleTimeout = 0;
    int maxConnections = 0;
    // Each upper bound is tested after `positive` has filled its variable, which the left-to-right
    // order of || ensures. The cap of 3600 seconds also keeps the later product, at most 3600000,
    // well inside an int.
    if (!positive(headerTimeoutOption, &headerTimeout) || headerTimeout > 3600 ||
        !positive(idleTimeoutOption, &idleTimeout) || idleTimeout > 3600 ||
        !positive(maxConnectionsOption, &maxConnections)) {
        err << "invalid --header-timeout, --idle-timeout or --max-connections-per-address\n";
        return 2;
    }
    bool workersOk = false;
    const int workers = parser.value(workersOption).toInt(&workersOk);
    // Unlike the limits above, 0 is valid here, so `positive` cannot be used.
    if (!workersOk || workers < 0 || workers > 256) {
        err << "invalid --workers\n";
        return 2;
    }

    standin::StandinServer::Options options;
    options.port = static_cast<quint16>(port);
    options.dataPath = parser.value(dataOption);
    options.seedDir = parser.value(seedOption);
    options.testControl = parser.isSet(testControlOption);
    // The person at the console of a test-mode server types the codes it prints.
    options.printCodes = options.testControl;
    options.bindAddress = bindAddress;
    options.http.headerTimeoutMs = headerTimeout * 1000;
    options.http.idleTimeoutMs = idleTimeout * 1000;
    options.http.maxConnectionsPerAddress = maxConnections;
    options.workerThreads = workers;

    // Declared after `app`, so it is destroyed before it when main returns.
    standin::StandinServer server(options);
    const quint16 boundPort = server.start();
    // 0 can only mean failure: a request for port 0 comes back as the number that was really
    // bound.
    if (boundPort == 0) {
        err << "stravon-standin: " << server.errorString() << '\n';
        return 1;
    }
    // Shows the bound port, which is how a caller that passed --port 0 learns it. Qt::endl
    // flushes, so a program reading through a pipe gets the line at once. The test-control note
    // asks the server and not the option.
    QTextStream(stdout) << "stravon-standin listening on http://" << bindAddress.toString() << ':'
                        << boundPort << (server.isTestControlActive() ? " (test control)" : "")
                        << Qt::endl;
    return app.exec();
}
