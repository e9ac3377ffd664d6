// Guards the test programs' own home folder. Before it, tests left their preferences, saved
// logins and caches in the home folder of whoever ran them (~/.local/share/tst_muhasebe_module
// and the like), and a second run started from what the first had left.

#include "core/api/connectivity.h"
#include "core/app_context.h"
#include "support/private_home.h"

#include <QDir>
#include <QHostAddress>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTest>

namespace {

bool isWithin(const QString &path, const QString &folder)
{
    const QString clean = QDir::cleanPath(path);
    const QString base = QDir::cleanPath(folder);
    return clean == base || clean.startsWith(base + u'/');
}

} // namespace

class TestPrivateHome : public QObject
{
    Q_OBJECT

private slots:
    void everyWritableFolderIsInThePrivateHome_data()
    {
        QTest::addColumn<int>("location");
        const std::pair<const char *, QStandardPaths::StandardLocation> locations[] = {
            {"home", QStandardPaths::HomeLocation},
            {"app data", QStandardPaths::AppDataLocation},
            {"app local data", QStandardPaths::AppLocalDataLocation},
            {"app config", QStandardPaths::AppConfigLocation},
            {"config", QStandardPaths::ConfigLocation},
            {"generic data", QStandardPaths::GenericDataLocation},
            {"generic config", QStandardPaths::GenericConfigLocation},
            {"cache", QStandardPaths::CacheLocation},
            {"generic cache", QStandardPaths::GenericCacheLocation},
            {"downloads", QStandardPaths::DownloadLocation},
            {"documents", QStandardPaths::DocumentsLocation},
            {"pictures", QStandardPaths::PicturesLocation}};
        for (const auto &[name, location] : locations)
            QTest::newRow(name) << int(location);
    }

    void everyWritableFolderIsInThePrivateHome()
    {
        QFETCH(int, location);
        const QString path =
            QStandardPaths::writableLocation(QStandardPaths::StandardLocation(location));
        QVERIFY2(isWithin(path, testsupport::privateHome()), qPrintable(path));
        const QString before = testsupport::homeBeforePrivateHome();
        if (!before.isEmpty() && !isWithin(testsupport::privateHome(), before))
            QVERIFY2(!isWithin(path, before), qPrintable(path));
    }

    void theProgramsPreferencesAndChildProgramsStayThere()
    {
        core::AppContext::reset();
        QVERIFY2(isWithin(core::AppContext::instance().preferences().fileName(),
                          testsupport::privateHome()),
                 qPrintable(core::AppContext::instance().preferences().fileName()));
        core::AppContext::reset();

        // A program a test starts (the stand-in, the client) inherits the same home.
        QProcess shell;
        shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo \"$HOME\"")});
        QVERIFY(shell.waitForFinished(10000));
        QCOMPARE(QString::fromLocal8Bit(shell.readAllStandardOutput()).trimmed(),
                 testsupport::privateHome());
    }

    // The internet check of a test program probes a listener on loopback, never the public
    // addresses the client falls back to, and finds it reachable.
    void theInternetCheckProbesLoopbackOnly()
    {
        const QList<core::ProbeTarget> targets = core::SettingsConnectivitySource().probeTargets();
        QCOMPARE(targets.size(), 1);
        QCOMPARE(targets.first().host, QStringLiteral("127.0.0.1"));
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, targets.first().port);
        QVERIFY(probe.waitForConnected(5000));
    }
};

QTEST_GUILESS_MAIN(TestPrivateHome)
#include "tst_private_home.moc"
