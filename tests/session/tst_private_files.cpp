// The client's own files on disk: the data folder (preferences with the saved logins, the key
// file) is owner-only, whether this run creates it or an earlier run left it open to others;
// and the key-file fallback of the vault is told once, in plain words.
#include "core/app_context.h"
#include "core/secure/private_files.h"
#include "core/secure/secret_vault.h"
#include "core/secure/user_key_store.h"
#include "core/session/session_runtime.h"
#include "support/log_capture.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

using core::AppContext;
using core::secure::SecretVault;
using core::secure::UserKeyStore;
using core::secure::PrivateFiles::isOwnerOnly;
using testsupport::LogCapture;

namespace {

constexpr auto kOpenFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                           QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup |
                           QFileDevice::ReadOther;
constexpr auto kOpenFolder = kOpenFile | QFileDevice::ExeOwner | QFileDevice::ExeUser |
                             QFileDevice::ExeGroup | QFileDevice::ExeOther;

//! The octal mode as `ls -l` would show it, for readable failures.
QString modeOf(const QString &path)
{
    static constexpr std::pair<QFileDevice::Permission, int> kBits[] = {
        {QFileDevice::ReadOwner, 0400}, {QFileDevice::WriteOwner, 0200},
        {QFileDevice::ExeOwner, 0100},  {QFileDevice::ReadGroup, 040},
        {QFileDevice::WriteGroup, 020}, {QFileDevice::ExeGroup, 010},
        {QFileDevice::ReadOther, 04},   {QFileDevice::WriteOther, 02},
        {QFileDevice::ExeOther, 01}};
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    int mode = 0;
    for (const auto &[bit, value] : kBits) {
        if (permissions & bit)
            mode |= value;
    }
    return QString::number(mode, 8).rightJustified(4, u'0');
}

//! A platform key store that never answers, as on a machine without a secret service.
class AbsentStore final : public UserKeyStore
{
public:
    explicit AbsentStore(Status status)
        : m_status(status)
    {}
    QCoro::Task<ReadResult> readKey() override { co_return ReadResult{m_status, {}}; }
    QCoro::Task<Status> writeKey(QByteArray) override { co_return m_status; }
    QString name() const override { return QStringLiteral("absent"); }

private:
    Status m_status;
};

} // namespace

class TstPrivateFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QByteArray m_oldDataHome;

    //! The data folder a run of the program uses, inside this test's temporary home.
    static QString dataFolder()
    {
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }

    //! A new run: a fresh context on the default paths (no test overrides) and no keychain.
    static void startRun()
    {
        AppContext::reset();
        AppContext::instance().sessionRuntime().vault.useSystemKeychain = false;
    }

    //! What a run does at start with its files: preferences read, the saved-login key loaded,
    //! something saved.
    static void runOnce()
    {
        startRun();
        QSettings &prefs = AppContext::instance().preferences();
        QVERIFY(QCoro::waitFor(AppContext::instance().sessionRuntime().vault.load()));
        prefs.setValue(QStringLiteral("selected_language"), QStringLiteral("en"));
        prefs.sync();
        QCOMPARE(prefs.status(), QSettings::NoError);
    }

private slots:
    void initTestCase()
    {
#if !defined(Q_OS_UNIX)
        QSKIP("file modes are POSIX rights");
#endif
        QVERIFY(m_home.isValid());
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("share")).toLocal8Bit());
        QCoreApplication::setOrganizationName(QStringLiteral("Stravon"));
        QCoreApplication::setApplicationName(QStringLiteral("stravon"));
        QVERIFY(dataFolder().startsWith(m_home.path()));
    }
    void cleanupTestCase()
    {
        AppContext::reset();
        if (m_oldDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_oldDataHome);
    }
    void init()
    {
        QDir(m_home.filePath(QStringLiteral("share"))).removeRecursively();
    }

    void firstRunCreatesEverythingOwnerOnly()
    {
        runOnce();
        const QString folder = dataFolder();
        const QString prefs = folder + QStringLiteral("/preferences.ini");
        const QString key = folder + QStringLiteral("/session.key");
        QVERIFY(QFileInfo::exists(prefs));
        QVERIFY(QFileInfo::exists(key));
        QCOMPARE(modeOf(folder), QStringLiteral("0700"));
        QCOMPARE(modeOf(prefs), QStringLiteral("0600"));
        QCOMPARE(modeOf(key), QStringLiteral("0600"));
        // The folders made on the way belong to the client as well.
        QCOMPARE(modeOf(QFileInfo(folder).absolutePath()), QStringLiteral("0700"));

        // Later saves replace the file: the rights go with it.
        for (int i = 0; i < 3; ++i) {
            AppContext::instance().preferences().setValue(QStringLiteral("n"), i);
            AppContext::instance().preferences().sync();
        }
        QCOMPARE(modeOf(prefs), QStringLiteral("0600"));
    }

    // Files an earlier version left 0644 in a 0755 folder are tightened at the next start and
    // keep what they hold.
    void startTightensWhatEarlierRunsLeftOpen()
    {
        const QString folder = dataFolder();
        QVERIFY(QDir().mkpath(folder));
        const QString prefs = folder + QStringLiteral("/preferences.ini");
        const QString key = folder + QStringLiteral("/session.key");
        const QString lock = folder + QStringLiteral("/preferences.ini.lock");
        {
            QSettings old(prefs, QSettings::IniFormat);
            old.setValue(QStringLiteral("selected_language"), QStringLiteral("ar"));
        }
        QFile keyFile(key);
        QVERIFY(keyFile.open(QIODevice::WriteOnly));
        keyFile.write(QByteArray(32, 'k'));
        keyFile.close();
        QFile lockFile(lock);
        QVERIFY(lockFile.open(QIODevice::WriteOnly));
        lockFile.close();
        for (const QString &file : {prefs, key, lock})
            QVERIFY(QFile::setPermissions(file, kOpenFile));
        QVERIFY(QFile::setPermissions(folder, kOpenFolder));
        QCOMPARE(modeOf(prefs), QStringLiteral("0644"));
        QCOMPARE(modeOf(folder), QStringLiteral("0755"));

        startRun();
        QCOMPARE(AppContext::instance().preferences().value(QStringLiteral("selected_language")),
                 QVariant(QStringLiteral("ar")));
        QCOMPARE(modeOf(folder), QStringLiteral("0700"));
        for (const QString &file : {prefs, key, lock})
            QVERIFY2(isOwnerOnly(file), qPrintable(file + u' ' + modeOf(file)));
        // The existing key is still the one in use.
        QVERIFY(QCoro::waitFor(AppContext::instance().sessionRuntime().vault.load()));
        QFile reread(key);
        QVERIFY(reread.open(QIODevice::ReadOnly));
        QCOMPARE(reread.readAll(), QByteArray(32, 'k'));
    }

    // A preferences file handed in (tests, portable set-ups) is made private; the folder it sits
    // in is someone else's and keeps its rights, while folders created for it are private.
    void givenPathsChangeOnlyWhatTheClientCreates()
    {
        QTemporaryDir shared;
        QVERIFY(QFile::setPermissions(shared.path(), kOpenFolder));
        const QString loose = shared.filePath(QStringLiteral("prefs.ini"));
        QFile existing(loose);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        QVERIFY(QFile::setPermissions(loose, kOpenFile));

        AppContext::reset();
        AppContext::instance().preferencesPath = loose;
        AppContext::instance().preferences().setValue(QStringLiteral("k"), 1);
        AppContext::instance().preferences().sync();
        QCOMPARE(modeOf(loose), QStringLiteral("0600"));
        QCOMPARE(modeOf(shared.path()), QStringLiteral("0755"));

        AppContext::reset();
        const QString nested = shared.filePath(QStringLiteral("a/b/prefs.ini"));
        AppContext::instance().preferencesPath = nested;
        AppContext::instance().preferences().setValue(QStringLiteral("k"), 2);
        AppContext::instance().preferences().sync();
        QCOMPARE(modeOf(nested), QStringLiteral("0600"));
        QCOMPARE(modeOf(shared.filePath(QStringLiteral("a"))), QStringLiteral("0700"));
        QCOMPARE(modeOf(shared.filePath(QStringLiteral("a/b"))), QStringLiteral("0700"));
        QCOMPARE(modeOf(shared.path()), QStringLiteral("0755"));
        AppContext::reset();
    }

    // The keychain is reached over the session bus; where none can be found (a headless start)
    // it is not asked at all, which took its libraries' look-ups, a bus thread and a turn of the
    // event loop for an answer that could only be "unavailable".
    void keychainIsNotAskedWithoutASessionBus_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<bool>("asked");
        QTest::newRow("no bus anywhere") << QString() << false;
        QTest::newRow("bus address") << QStringLiteral("DBUS_SESSION_BUS_ADDRESS") << true;
        QTest::newRow("X display to start one on") << QStringLiteral("DISPLAY") << true;
        QTest::newRow("per-user bus socket") << QStringLiteral("XDG_RUNTIME_DIR") << true;
        QTest::newRow("runtime folder without a bus")
            << QStringLiteral("XDG_RUNTIME_DIR=empty") << false;
    }

    void keychainIsNotAskedWithoutASessionBus()
    {
        QFETCH(QString, variable);
        QFETCH(bool, asked);
        const char *const names[] = {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "XDG_RUNTIME_DIR"};
        std::vector<std::pair<const char *, QByteArray>> saved;
        for (const char *name : names) {
            saved.emplace_back(name, qgetenv(name));
            qunsetenv(name);
        }
        const auto restore = qScopeGuard([&saved] {
            for (const auto &[name, value] : saved) {
                if (value.isNull())
                    qunsetenv(name);
                else
                    qputenv(name, value);
            }
        });
        QTemporaryDir runtime;
        if (variable == QStringLiteral("DBUS_SESSION_BUS_ADDRESS"))
            qputenv("DBUS_SESSION_BUS_ADDRESS",
                    QByteArray("unix:path=") + runtime.filePath(QStringLiteral("none")).toUtf8());
        else if (variable == QStringLiteral("DISPLAY"))
            qputenv("DISPLAY", ":99");
        if (variable.startsWith(QStringLiteral("XDG_RUNTIME_DIR"))) {
            qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
            if (!variable.endsWith(QStringLiteral("=empty")))
                QFile(runtime.filePath(QStringLiteral("bus"))).open(QIODevice::WriteOnly);
        }

        const std::unique_ptr<UserKeyStore> store =
            core::secure::createPlatformKeyStore(std::chrono::milliseconds(2000));
        QCoro::Task<UserKeyStore::ReadResult> reading = store->readKey();
        // Not asked: the answer is there at once, without the event loop.
        QCOMPARE(!reading.isReady(), asked);
        QCOMPARE(QCoro::waitFor(std::move(reading)).status, UserKeyStore::Status::Unavailable);
    }

    void keyFileFallbackIsToldOnceInPlainWords_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("told");
        QTest::newRow("no keychain") << int(UserKeyStore::Status::Unavailable)
                                     << QStringLiteral("No system keychain is available; saved "
                                                       "logins are protected with a key file "
                                                       "readable only by you.");
        QTest::newRow("keychain refused") << int(UserKeyStore::Status::Denied)
                                          << QStringLiteral("The system keychain refused access; "
                                                            "saved logins are protected with a "
                                                            "key file readable only by you.");
    }
    void keyFileFallbackIsToldOnceInPlainWords()
    {
        QFETCH(int, status);
        QFETCH(QString, told);
        QTemporaryDir dir;
        // A key file from an earlier run, so that a refused keychain has one to fall back on.
        SecretVault earlier;
        earlier.useSystemKeychain = false;
        earlier.keyFilePath = dir.filePath(QStringLiteral("session.key"));
        QVERIFY(QCoro::waitFor(earlier.load()));

        QStringList printed;
        {
            LogCapture log;
            SecretVault vault;
            vault.keyFilePath = earlier.keyFilePath;
            vault.platformStoreFactory = [status] {
                return std::make_unique<AbsentStore>(UserKeyStore::Status(status));
            };
            QVERIFY(QCoro::waitFor(vault.load()));
            QVERIFY(QCoro::waitFor(vault.load())); // a second load of the run tells nothing new
            QVERIFY(vault.canProtect());
            printed = log.lines();
        }
        QCOMPARE(printed.count(QStringLiteral("stravon.secure: ") + told), 1);
    }
};

QTEST_GUILESS_MAIN(TstPrivateFiles)
#include "tst_private_files.moc"
