// The program itself, started as scripts/run starts it, against the stand-in: the login handed
// in through the environment signs in on an empty home folder, and --exit-at-first-screen ends
// the run with its status (0 at the signed-in first screen, 1 when the sign-in fails, 2 after
// the time-out). CI's check of the README's first command rests on these statuses.

#include "core/app/first_screen.h"
#include "support/standin_fixture.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using testsupport::StandinFixture;

namespace {

struct Run
{
    int status = -1;
    QString output;
};

} // namespace

class TestUnattendedStart : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;

    //! Runs the program to its end on `home`, the event loop turning meanwhile (the stand-in
    //! answers from this process).
    //! `platform`, when given, replaces the offscreen one and no display is handed in;
    //! `variables` ("NAME=value") go in last.
    Run runProgram(const QString &home, const QString &password, quint16 port,
                   const QStringList &arguments, const QString &platform = QString(),
                   const QStringList &variables = {})
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
        environment.insert(QStringLiteral("HOME"), home);
        for (const char *below :
             {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            environment.remove(QString::fromLatin1(below));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           platform.isEmpty() ? QStringLiteral("offscreen") : platform);
        if (!platform.isEmpty()) {
            environment.remove(QStringLiteral("DISPLAY"));
            environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        }
        environment.insert(QStringLiteral("STRAVON_SERVER_URL"), base);
        environment.insert(QStringLiteral("STRAVON_PRIMARY_API_URL"),
                           base + QStringLiteral("/api"));
        environment.insert(QStringLiteral("STRAVON_INTERNET_PROBES"),
                           QStringLiteral("127.0.0.1:%1:standin").arg(port));
        if (!password.isNull()) {
            environment.insert(QStringLiteral("STRAVON_LOGIN_ACCOUNT_NO"),
                               StandinFixture::kDemoAccountNo);
            environment.insert(QStringLiteral("STRAVON_LOGIN_USERNAME"),
                               StandinFixture::kAdminEmail);
            environment.insert(QStringLiteral("STRAVON_LOGIN_PASSWORD"), password);
        }
        for (const QString &variable : variables)
            environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        QSignalSpy finished(&program, &QProcess::finished);
        program.start(QStringLiteral(STRAVON_CLIENT_PROGRAM), arguments);
        Run run;
        if (!program.waitForStarted(30000) || !finished.wait(90000)) {
            program.kill();
            program.waitForFinished();
            run.output = QString::fromUtf8(program.readAll());
            return run;
        }
        run.output = QString::fromUtf8(program.readAll());
        run.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        return run;
    }

    int firstScreenLines(const Run &run) const
    {
        return int(run.output.count(QString::fromLatin1(core::kFirstScreenLine)));
    }

private slots:
    void init()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanup() { m_standin.reset(); }

    void freshHomeSignsInAndTheNextStartUsesTheSavedLogin()
    {
        QTemporaryDir home;
        const QStringList arguments{QStringLiteral("--exit-at-first-screen")};
        const Run first =
            runProgram(home.path(), StandinFixture::kDemoPassword, m_standin->port(), arguments);
        QVERIFY2(first.status == 0, qPrintable(first.output));
        QCOMPARE(firstScreenLines(first), 1);
        QCOMPARE(m_standin->requestCount(QStringLiteral("/session/login")), 1);
        QVERIFY2(!first.output.contains(StandinFixture::kDemoPassword), "the password was logged");

        // Nothing handed in: the saved login signs straight in.
        const Run second = runProgram(home.path(), QString(), m_standin->port(), arguments);
        QVERIFY2(second.status == 0, qPrintable(second.output));
        QCOMPARE(firstScreenLines(second), 1);
        QCOMPARE(m_standin->requestCount(QStringLiteral("/session/login")), 1);
    }

    // A desk starts the program on a display: the signed-in start to its first screen loads no
    // GL driver, which only the web engine needs (Mesa's GLX library, its DRI driver and LLVM
    // with the software one: about 47 MiB and half of the start's time under Xvfb).
    void aStartOnX11LoadsNoGlDriver()
    {
        QProcess display;
        display.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1920x1080x24"),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!display.waitForStarted(10000))
            QSKIP("Xvfb is not installed");
        QByteArray number;
        while (!number.contains('\n') && display.waitForReadyRead(10000))
            number += display.readAllStandardOutput();
        QVERIFY2(!number.trimmed().isEmpty(), "Xvfb named no display");
        QTemporaryDir home;
        const Run run =
            runProgram(home.path(), StandinFixture::kDemoPassword, m_standin->port(),
                       {QStringLiteral("--exit-at-first-screen")}, QStringLiteral("xcb"),
                       {QStringLiteral("DISPLAY=:") + QString::fromLatin1(number.trimmed()),
                        QStringLiteral("LD_DEBUG=libs")});
        display.terminate();
        display.waitForFinished();
        QVERIFY2(run.status == 0, qPrintable(run.output.right(4000)));
        QCOMPARE(firstScreenLines(run), 1);
        // The loader names every library it initialises; its own program and Qt's are there.
        QVERIFY2(run.output.contains(QLatin1String("libQt6XcbQpa")),
                 "the run was not on X11 or the loader's lines are missing");
        for (const char *driver : {"libGLX_mesa", "_dri.so", "libLLVM"})
            QVERIFY2(!run.output.contains(QLatin1String(driver)), driver);
    }

    void failedStartsEndWithTheirStatus_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("serverThere");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");
        const QStringList unattended{QStringLiteral("--exit-at-first-screen")};
        QTest::newRow("wrong password") << "Yanlis1!" << true << unattended << 1
                                        << "sign-in failed, ending: E-posta veya şifre hatalı.";
        QTest::newRow("no server on the port") << QString(StandinFixture::kDemoPassword) << false
                                               << unattended << 1 << "sign-in failed, ending: ";
        // Without a login the saved-logins page waits for someone who is not there.
        QTest::newRow("nothing to sign in with")
            << QString() << true
            << QStringList{QStringLiteral("--exit-at-first-screen"),
                           QStringLiteral("--first-screen-timeout"), QStringLiteral("2")}
            << 2 << "the first screen did not appear within 2 s";
        QTest::newRow("time-out not a number")
            << QString() << true
            << QStringList{QStringLiteral("--exit-at-first-screen"),
                           QStringLiteral("--first-screen-timeout"), QStringLiteral("soon")}
            << 1 << "--first-screen-timeout takes a whole number";
    }

    void failedStartsEndWithTheirStatus()
    {
        QFETCH(QString, password);
        QFETCH(bool, serverThere);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, line);
        quint16 port = m_standin->port();
        if (!serverThere) {
            m_standin.reset(); // the port is free again: nothing answers there
        }
        QTemporaryDir home;
        const Run run = runProgram(home.path(), password, port, arguments);
        QVERIFY2(run.status == status, qPrintable(run.output));
        QVERIFY2(run.output.contains(line), qPrintable(run.output));
        QCOMPARE(firstScreenLines(run), 0);
        if (!password.isEmpty())
            QVERIFY2(!run.output.contains(password), "the password was logged");
    }

    // The parser ends these runs from inside itself; the cipher's set-up on its own thread must
    // not have started by then (the library's clean-up at that exit crashed it, about one run in
    // six), so a few runs each show the fault.
    void commandLineAnswersEndCleanly_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");
        QTest::newRow("version") << QStringList{QStringLiteral("--version")} << QString() << 0
                                 << "stravon 11.8";
        // The version needs no window system: it is printed before the application is built.
        QTest::newRow("version without a display")
            << QStringList{QStringLiteral("-v")} << QStringLiteral("xcb") << 0 << "stravon 11.8";
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << QString() << 0
                              << "--exit-at-first-screen";
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--version"), QStringLiteral("--no-such-option")}
            << QString() << 1 << "Unknown option 'no-such-option'";
    }

    void commandLineAnswersEndCleanly()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        QFETCH(int, status);
        QFETCH(QString, line);
        QTemporaryDir home;
        for (int attempt = 0; attempt < 12; ++attempt) {
            const Run run =
                runProgram(home.path(), QString(), m_standin->port(), arguments, platform);
            QVERIFY2(run.status == status,
                     qPrintable(QStringLiteral("run %1: %2").arg(attempt).arg(run.output)));
            QVERIFY2(run.output.contains(line), qPrintable(run.output));
        }
    }
};

QTEST_GUILESS_MAIN(TestUnattendedStart)
#include "tst_unattended_start.moc"
