// The update check against a loopback update server, the self-update run with a platform the
// test controls, and the update screen.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "shell/app_start.h"
#include "shell/main_screen.h"
#include "shell/update/update_control.h"
#include "shell/update/update_run.h"
#include "shell/update/update_screen.h"
#include "startup/startup_fixture.h"
#include "support/await_within.h"
#include "support/event_waits.h"
#include "support/log_capture.h"
#include "support/loopback_file_server.h"
#include "support/widget_waits.h"
#include "update_test_support.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace shell::update;
using core::Lang;
using testsupport::FileRoute;
using testsupport::laidOut;
using testsupport::LoopbackFileServer;
using updatetest::FakePlatform;
using updatetest::makeZip;

namespace {

// Milliseconds, as qWaitFor, QSignalSpy::wait and the QTRY macros expect. It is longer than the
// largest single limit in quickTimeouts (5 s), so a stalled step has time to end in the run's own
// error before the test stops waiting.
constexpr int kLimit = 15000;

// The status is independent of the body, so a 404 or 500 can still carry a well-formed manifest.
// Callers that need malformed JSON keep the route and overwrite its body.
FileRoute jsonRoute(const QJsonObject &object, int status = 200)
{
    FileRoute route;
    route.status = status;
    route.contentType = "application/json";
    route.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return route;
}

// The delivery decides how the finished archive is sent, not what is in it: in one piece, slowly
// in chunks, or without a length header.
FileRoute zipRoute(const QList<updatetest::ZipEntry> &entries,
                   FileRoute::Delivery delivery = FileRoute::Delivery::Whole)
{
    FileRoute route;
    route.contentType = "application/zip";
    route.body = makeZip(entries);
    route.delivery = delivery;
    return route;
}

//! An address on loopback where nothing listens.
// A port that refuses every connection for as long as the program runs: a socket bound to it
// that never listens holds it. A port freed after a probe could be taken meanwhile by another
// test's server on a busy machine, which then answers instead of refusing.
QUrl closedPortUrl(const QString &path)
{
    // The lambda runs at the first call only, so later calls name the same port. Port 0 lets the
    // system pick a free one, which localPort() then reports. The socket has no parent and is not
    // deleted, which keeps the port bound until the process ends.
    static QTcpSocket *const holder = [] {
        auto *socket = new QTcpSocket;
        socket->bind(QHostAddress::LocalHost, 0);
        return socket;
    }();
    // The path is filled in last, so a percent sign followed by a digit inside it is not taken for
    // another place marker.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(holder->localPort()).arg(path));
}

// Limits short enough for stalled transfers to end within a test, yet wide enough for loopback
// transfers on a busy machine. Tests that need a tighter limit change a single field of the
// returned copy.
UpdateTimeouts quickTimeouts()
{
    UpdateTimeouts timeouts;
    // The third value is a size in bytes, not a time. The "huge" answer, with 2 << 20 = 2097152
    // filler bytes, is about twice this limit of 1048576. The 400 ms are what the "time-out" row
    // runs into.
    timeouts.manifest = {std::chrono::seconds(3), std::chrono::milliseconds(400), 1024 * 1024};
    timeouts.updater = {std::chrono::seconds(3), std::chrono::seconds(5)};
    timeouts.package = {std::chrono::seconds(3), std::chrono::seconds(5)};
    // No pause before the hand-over, so a successful run does not add waiting time to the tests.
    timeouts.beforeInstall = std::chrono::milliseconds(0);
    return timeouts;
}

//! Reads the single-quoted strings of a PowerShell command back (two quotes are one).
QStringList singleQuotedStrings(const QString &command)
{
    // Text outside quotes is dropped. The command part 'O''Brien' 'Stravon' gives the two strings
    // O'Brien and Stravon.
    QStringList strings;
    qsizetype i = 0;
    while (i < command.size()) {
        // The increment happens even when the character is a quote, so i already points at the
        // first character of the string when the inner loop starts.
        if (command.at(i++) != u'\'')
            continue;
        QString value;
        while (i < command.size()) {
            // The doubled quote has to be tested before the closing one. The other way round,
            // 'O''Brien' would be read as two strings, O and Brien. The bound on i + 1 covers a
            // quote that is the command's last character.
            if (command.at(i) == u'\'' && i + 1 < command.size() && command.at(i + 1) == u'\'') {
                value += u'\'';
                i += 2;
            } else if (command.at(i) == u'\'') {
                break;
            } else {
                value += command.at(i++);
            }
        }
        // Steps over the closing quote. If the string was not closed, i ends one past the size,
        // which still stops the outer loop, and the text read so far is kept as a string.
        ++i;
        strings.append(value);
    }
    return strings;
}

// Takes off one surrounding pair of double quotes, so a path compares equal whether or not the
// command wraps it. The size check keeps a lone quote character, which both starts and ends with
// itself, unchanged.
QString unquoted(const QString &text)
{
    return text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"')
               ? text.mid(1, text.size() - 2)
               : text;
}

//! Each change of a run as the screen would show it.
struct Step
{
    // The values are copied when the signal arrives, because the run's getters show just the
    // latest state. Progress is a fraction: 0.05 stands for 5 %.
    UpdateRun::State state;
    QString status;
    double progress;
};

} // namespace

// Qt Test calls init() before and cleanup() after each data row, so rows share no server, folder
// or context. The run tests follow one pattern: serve the default files, alter one route, manifest
// field or platform property, pass the manifest through judged(), drive the run with runToEnd(),
// then read what the fake platform and the server recorded. Keep new cases to one alteration, or
// the resulting error no longer points to its cause.
class TestUpdate : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupContext> m_context;
    // Besides serving files it records requests. Several tests use that record to show that a run
    // stopped before it downloaded anything.
    std::unique_ptr<LoopbackFileServer> m_server;
    // Root of the fake platform's folders. Resetting the pointer removes the folder with
    // everything a run wrote into it.
    std::unique_ptr<QTemporaryDir> m_dir;

    // A complete manifest that is newer than the running 11.8 by default. The links are built from
    // the server's current address, so this can be called only after init() has started the
    // server. The version is a JSON string; the check treats a JSON number as an error.
    QJsonObject manifest(const QString &version = QStringLiteral("11.9")) const
    {
        return {{"windows_versiyon", version},
                {"windows_link", m_server->url(QStringLiteral("/files/package.zip")).toString()},
                {"updater_link", m_server->url(QStringLiteral("/files/updater.zip")).toString()},
                {"windows_description", "<ul><li>Yeni rapor</li><li>Hızlı açılış</li></ul>"},
                {"appName", "Stravon"}};
    }

    // Setting a route again puts it back, so a test can remove one, let the run fail, and call
    // this a second time to repair the server.
    void serveDefaultFiles()
    {
        m_server->setRoute(QStringLiteral("/files/updater.zip"),
                           zipRoute({{"updater.exe", "MZ updater"}, {"readme.txt", "x"}}));
        // The entries cover a bare folder, a file that is no program and an extension in capitals.
        // Helper.EXE has to be found as a program like Stravon.exe, while tr.json is not among the
        // files whose signature is checked.
        m_server->setRoute(QStringLiteral("/files/package.zip"),
                           zipRoute({{"app/", {}},
                                     {"app/Stravon.exe", "MZ new program"},
                                     {"app/lang/tr.json", "{}"},
                                     {"tools/Helper.EXE", "MZ helper"}}));
    }

    UpdateManifest judged(const QJsonObject &object) const
    {
        // Uses the real judgement with status 200 and 11.8 as the running version, so the tests
        // work on a manifest parsed as in the program. The verdict's kind is ignored: a manifest
        // without a version is returned too, which the screen test relies on.
        const ManifestVerdict verdict =
            judgeManifest(200, QJsonDocument(object).toJson(QJsonDocument::Compact), 11.8);
        return verdict.manifest;
    }

    //! Runs `run` to its end (the program's exit or the error view) and records each change.
    //! A run that does not end in time leaves the state `running`, which the callers check.
    static QList<Step> runToEnd(UpdateRun &run, const FakePlatform &platform)
    {
        QList<Step> steps;
        // Connected before start(), so the very first change is recorded; the retry test reads it
        // at index 0. The lambda writes to the local list, which is why the connection is cut
        // before returning: a run that is started again or still going would otherwise write into
        // a list that is gone.
        const QMetaObject::Connection recording = connect(&run, &UpdateRun::changed, &run, [&] {
            steps.append({run.state(), run.status(), run.progress()});
        });
        run.start();
        // start() has to come before this wait. On a second attempt the state is still `error`
        // until start() changes it, and the wait would end at once. The exits are not cleared here
        // either, so a platform that has already recorded one cannot be used for another run.
        const bool ended = QTest::qWaitFor(
            [&] { return !platform.exits.isEmpty() || run.state() == UpdateRun::State::error; },
            kLimit);
        Q_UNUSED(ended) // a run still going fails the caller's checks of the end state
        disconnect(recording);
        return steps;
    }

private slots:
    void init()
    {
        // Built first and released last in cleanup(), so the application context is in place for
        // the whole row, including the destruction of the server and the folder.
        m_context = std::make_unique<StartupContext>();
        auto &c = core::AppContext::instance();
        // The reference for the version rows: 11.8 is the same version, 11.9 and 11.10 are newer.
        // judged() and the direct calls of the check pass the same number themselves.
        c.appVersion = 11.8;
        // A plain label takes the place of the login page, so reaching the main screen does not
        // depend on the real one.
        c.getLoginPage = [] { return new QLabel(QStringLiteral("login")); };
        // Turkish has to be loaded because some expected values are written out, such as the YENİ
        // badge, while others are looked up through Lang::txt.
        core::Lang::load(QStringLiteral("tr"));
        m_server = std::make_unique<LoopbackFileServer>();
        QVERIFY(m_server->listen());
        m_dir = std::make_unique<QTemporaryDir>();
        shell::UpdateSeams seams;
        seams.timeouts = quickTimeouts();
        // AppStart creates its UpdateControl itself, so a test cannot hand the short limits to a
        // constructor. They are set for the class instead and have to be taken back in cleanup().
        shell::UpdateControl::setSeams(seams);
    }

    void cleanup()
    {
        // Objects released with deleteLater() are destroyed here, while the server, the folder and
        // the context they may use still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::UpdateControl::resetSeams();
        m_server.reset();
        m_dir.reset();
        m_context.reset();
    }

    // --- The manifest check -------------------------------------------------------------

    void manifestCheckNeverBlocks_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("line"); // the one console line's start; empty: none
        // Two kinds of failure are told apart in the log: an answer that could not be fetched, and
        // one that arrived but could not be used. Both prefixes are followed by the failure's
        // message.
        const QString connection = QStringLiteral("[UpdateControl] Bağlantı hatası, atlandı: ");
        const QString other = QStringLiteral("[UpdateControl] Hata, atlandı: ");
        QTest::newRow("unreachable") << "unreachable" << false << connection;
        QTest::newRow("time-out") << "hang" << false << connection;
        QTest::newRow("404") << "404" << false << connection;
        QTest::newRow("500") << "500" << false << connection;
        // Unlike 404 and 500, this status leaves no line in the log, although the route is given
        // the same body.
        QTest::newRow("204") << "204" << false << QString();
        QTest::newRow("11.8 is the running version") << "11.8" << false << QString();
        QTest::newRow("11.9 is newer") << "11.9" << true << QString();
        // Shows that the parts are compared as whole numbers. Read as a decimal, 11.10 would be
        // 11.1 and older than 11.8; by parts, 10 is greater than 8.
        QTest::newRow("11.10 is newer") << "11.10" << true << QString();
        QTest::newRow("x is no version") << "x" << false << QString();
        QTest::newRow("no version key") << "nokey" << false << QString();
        // The value 11.9 would be newer, but it is not a string. It counts as a failure with a log
        // line, whereas a missing key or an unreadable version is passed over silently.
        QTest::newRow("JSON number") << "number" << false << other;
        QTest::newRow("no JSON") << "html" << false << other;
        QTest::newRow("without length") << "nolength" << true << QString();
        QTest::newRow("larger than a manifest") << "huge" << false << other;
    }
    void manifestCheckNeverBlocks()
    {
        QFETCH(QString, answer);
        QFETCH(bool, update);
        QFETCH(QString, line);
        const QString path = QStringLiteral("/versiyon/Stravon.json");
        QUrl url = m_server->url(path);
        // The answer itself serves as the version, so the rows 11.8, 11.9, 11.10 and x need no
        // branch below.
        FileRoute route = jsonRoute({{"windows_versiyon", answer}});
        if (answer == u"unreachable") {
            url = closedPortUrl(path);
        } else if (answer == u"hang") {
            route.delivery = FileRoute::Delivery::Hang;
        } else if (answer == u"404" || answer == u"500" || answer == u"204") {
            // The body offers version 12, so an error status that was ignored would show up as an
            // update.
            route = jsonRoute({{"windows_versiyon", "12"}}, answer.toInt());
        } else if (answer == u"nokey") {
            route = jsonRoute({{"windows_link", "http://127.0.0.1/x.zip"}});
        } else if (answer == u"number") {
            route.body = "{\"windows_versiyon\":11.9}";
        } else if (answer == u"html") {
            route.body = "<html><body>Update</body></html>";
        } else if (answer == u"nolength") {
            route = jsonRoute({{"windows_versiyon", "11.9"}});
            route.delivery = FileRoute::Delivery::NoLength;
        } else if (answer == u"huge") {
            // Valid JSON with a newer version, so the size is the one reason to reject it. Cutting
            // the answer short or skipping the limit would change the result.
            route.body =
                "{\"windows_versiyon\":\"12\",\"pad\":\"" + QByteArray(2 << 20, 'a') + "\"}";
        }
        m_server->setRoute(path, route);

        testsupport::LogCapture log;
        // The outer 10 s are well above the check's own limits. An empty result means that the
        // check did not finish at all, which is what must not happen to the program's start.
        const auto verdict = testsupport::awaitWithin(
            checkForUpdate(url, quickTimeouts().manifest, 11.8), std::chrono::seconds(10));
        QVERIFY(verdict.has_value());
        QCOMPARE(verdict->kind == ManifestVerdict::Kind::update, update);
        const QStringList lines = log.linesOf(QStringLiteral("stravon.update"));
        if (line.isEmpty()) {
            QCOMPARE(lines, QStringList());
        } else {
            // One failure gives one line; a second would mean that the same failure is reported at
            // two levels.
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines.first().startsWith(line), qPrintable(lines.first()));
            QVERIFY(lines.first().size() > line.size()); // the failure's message follows
        }
    }

    void withoutUpdateAddressOrPanelNameNothingIsFetched_data()
    {
        QTest::addColumn<QString>("baseUrl");
        QTest::addColumn<QString>("panelName");
        QTest::newRow("no address") << QString() << "Stravon";
        // "server" is replaced by the real address in the test body. The data function runs before
        // init(), when there is no server to ask for its URL.
        QTest::newRow("no panel name") << "server" << QString();
        QTest::newRow("not a web address") << "file:///tmp/"
                                           << "Stravon";
    }
    void withoutUpdateAddressOrPanelNameNothingIsFetched()
    {
        QFETCH(QString, baseUrl);
        QFETCH(QString, panelName);
        auto &c = core::AppContext::instance();
        c.panelName = panelName;
        // Here the address is valid and just the panel name is missing, so the empty request list
        // shows that the name alone is enough to stop the check.
        c.preferences().setValue(
            QStringLiteral("deployment/updateBaseUrl"),
            baseUrl == u"server" ? m_server->url(QStringLiteral("/v/")).toString() : baseUrl);
        shell::UpdateControl control;
        // The spy is attached after construction, so the control has to report from the event
        // loop. A signal sent inside the constructor would be missed and the wait below would run
        // out.
        QSignalSpy passed(&control, &shell::UpdateControl::passed);
        QVERIFY(passed.wait(kLimit));
        // The check counts as done even though nothing was fetched, so a later first screen does
        // not try again.
        QVERIFY(c.updateChecked);
        QVERIFY(!control.updateScreen());
        QVERIFY(m_server->requests().isEmpty());
    }

    void firstScreenShowsTheUpdateOnlyForANewerVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("shown");
        QTest::newRow("newer") << "11.9" << true;
        QTest::newRow("same") << "11.8" << false;
    }
    void firstScreenShowsTheUpdateOnlyForANewerVersion()
    {
        QFETCH(QString, version);
        QFETCH(bool, shown);
        auto &c = core::AppContext::instance();
        // The base has no slash at its end, yet the request has to arrive at
        // /versiyon/Stravon.json. The test above uses a base that does end in a slash.
        c.preferences().setValue(QStringLiteral("deployment/updateBaseUrl"),
                                 m_server->url(QStringLiteral("/versiyon")).toString());
        m_server->setRoute(QStringLiteral("/versiyon/Stravon.json"), jsonRoute(manifest(version)));
        shell::AppStart start;
        QVERIFY(qobject_cast<shell::UpdateControl *>(start.screen()));
        if (shown) {
            auto *control = qobject_cast<shell::UpdateControl *>(start.screen());
            // The manifest arrives through the event loop, so the update screen appears some time
            // after the control does.
            QTRY_VERIFY_WITH_TIMEOUT(control->updateScreen(), kLimit);
            // Checked once per run, whatever the user does next.
            QVERIFY(c.updateChecked);
            auto *later =
                control->updateScreen()->findChild<QPushButton *>(QStringLiteral("laterButton"));
            // isVisibleTo() is used because no window is shown here: isVisible() would be false
            // for the button even if it is not hidden within its screen.
            QVERIFY(later && later->isVisibleTo(control->updateScreen()));
            QTest::mouseClick(later, Qt::LeftButton);
        }
        // Both rows meet here: with the same version the control passes on by itself, with a newer
        // one after the click on "later".
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<shell::MainScreen *>(start.screen()), kLimit);
        QVERIFY(c.updateChecked);
        QCOMPARE(m_server->requestCount(QStringLiteral("/versiyon/Stravon.json")), 1);
        // A new first screen in the same run does not check again.
        shell::AppStart again;
        // Checked without waiting: once the check is marked as done, the main screen has to be
        // there as soon as AppStart is built.
        QVERIFY(qobject_cast<shell::MainScreen *>(again.screen()));
        QCOMPARE(m_server->requestCount(QStringLiteral("/versiyon/Stravon.json")), 1);
    }

    // --- The update run -----------------------------------------------------------------

    void runHandsOverToTheUpdaterAndEnds_data()
    {
        QTest::addColumn<QString>("appName");
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<QString>("userFolder");
        QTest::newRow("plain") << "StravonPro"
                               << "StravonPro"
                               << "user";
        // A name with a character that is not accepted is replaced as a whole by the name passed
        // to the run, not cleaned of that character.
        QTest::newRow("app name with a space falls back") << "Stravon Pro"
                                                          << "Stravon"
                                                          << "user";
        // A single quote in the name would end the quoted string in the PowerShell command, and
        // the text after it would be read as code.
        QTest::newRow("app name with quotes falls back") << "a'); calc; ('"
                                                         << "Stravon"
                                                         << "user";
        // A folder cannot be replaced by another name, so its quote has to survive. The command
        // must write O''Brien, which singleQuotedStrings() reads back as O'Brien.
        QTest::newRow("quote in the folders") << "Stravon"
                                              << "Stravon"
                                              << "O'Brien";
    }
    void runHandsOverToTheUpdaterAndEnds()
    {
        QFETCH(QString, appName);
        QFETCH(QString, expectedName);
        QFETCH(QString, userFolder);
        serveDefaultFiles();
        QJsonObject object = manifest();
        object.insert(QStringLiteral("appName"), appName);
        // Shared between the run and the test, so what the fake recorded can still be read after
        // the run has ended.
        auto platform = std::make_shared<FakePlatform>(m_dir->filePath(userFolder));
        UpdateRun run(judged(object), QStringLiteral("Stravon"), platform, quickTimeouts());
        const QList<Step> steps = runToEnd(run, *platform);
        QVERIFY2(run.state() != UpdateRun::State::error, qPrintable(run.errorTitle()));

        // Comparing the whole list checks two things: the program asked to exit once, and with
        // code 0.
        QCOMPARE(platform->exits, QList<int>{0});
        QCOMPARE(platform->started.size(), 1);
        const auto &[program, arguments] = platform->started.first();
        QCOMPARE(program, QStringLiteral("powershell"));
        QCOMPARE(arguments.size(), 5);
        // The command is the last of the five arguments. Its four strings are, in order, the
        // updater's path, the app name, the folder with the extracted files and the folder of the
        // running program.
        const QStringList strings = singleQuotedStrings(arguments.at(4));
        QCOMPARE(strings.size(), 4);
        const QString updater = QDir::toNativeSeparators(
            QDir(platform->appData).filePath(QStringLiteral("Stravon/updater/updater.exe")));
        QCOMPARE(unquoted(strings.at(0)), updater);
        QCOMPARE(strings.at(1), expectedName);
        const QString extraction = unquoted(strings.at(2));
        // The end of the folder's name is not fixed, so the test compares what comes before it and
        // takes the full path from the command for the checks below.
        QVERIFY(extraction.startsWith(QDir::toNativeSeparators(platform->temporary) +
                                      QDir::separator() + QStringLiteral("Stravon_ext_")));
        QCOMPARE(unquoted(strings.at(3)),
                 QDir::toNativeSeparators(QFileInfo(platform->running).absolutePath()));

        // What was downloaded is in place, the archives are gone, every program was checked.
        QFile written(QDir(extraction).filePath(QStringLiteral("app/Stravon.exe")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("MZ new program"));
        QCOMPARE(QDir(platform->temporary).entryList({QStringLiteral("*.zip")}, QDir::Files),
                 QStringList());
        // The updater's archive lies in the updater folder, not in the temporary one, so it needs
        // a check of its own.
        QVERIFY(!QFileInfo::exists(
            QDir(platform->appData).filePath(QStringLiteral("Stravon/updater/updater.zip"))));
        QStringList checked;
        for (const QString &path : std::as_const(platform->verified))
            checked.append(QFileInfo(path).fileName());
        // Sorted because the order of the checks is not part of what is tested. The sort is
        // case-sensitive, hence Helper.EXE, Stravon.exe, updater.exe.
        checked.sort();
        // Stravon.exe appears twice: once for the running program and once for the new one in the
        // package. readme.txt and tr.json are not programs and are absent.
        QCOMPARE(checked, (QStringList{"Helper.EXE", "Stravon.exe", "Stravon.exe", "updater.exe"}));

        // The statuses in their order, ending at 100 %.
        QStringList statuses;
        for (const Step &step : steps) {
            // Progress changes repeat the same status many times. Dropping neighbours that are
            // equal leaves one entry per step, and a step that came back later would still show.
            if (statuses.isEmpty() || statuses.last() != step.status)
                statuses.append(step.status);
        }
        // Changes reported before the first step has set its text carry an empty status.
        statuses.removeAll(QString());
        QCOMPARE(statuses,
                 (QStringList{Lang::txt("uc_arac_kontrol"), Lang::txt("uc_arac_indiriliyor"),
                              Lang::txt("uc_indiriliyor"), Lang::txt("uc_dosyalar_hazirlaniyor"),
                              Lang::txt("uc_kurulum_baslatiliyor")}));
        QCOMPARE(steps.last().progress, 1.0);
    }

    void packageProgressFollowsTheDownload_data()
    {
        QTest::addColumn<bool>("withLength");
        QTest::newRow("no total size holds 5 % then 75 %") << false;
        QTest::newRow("total size known") << true;
    }
    void packageProgressFollowsTheDownload()
    {
        QFETCH(bool, withLength);
        serveDefaultFiles();
        // 600 KiB in chunks of 64 KiB makes about ten pieces, provided packing does not shrink the
        // content, so the row with a known size sees several progress values.
        FileRoute package =
            zipRoute({{"app/Stravon.exe", updatetest::noise(600 * 1024)}},
                     withLength ? FileRoute::Delivery::Slow : FileRoute::Delivery::NoLength);
        package.slowChunk = 64 * 1024;
        package.slowIntervalMs = 5;
        m_server->setRoute(QStringLiteral("/files/package.zip"), package);
        auto platform = std::make_shared<FakePlatform>(m_dir->path());
        UpdateRun run(judged(manifest()), QStringLiteral("Stravon"), platform, quickTimeouts());
        const QList<Step> steps = runToEnd(run, *platform);
        QVERIFY2(run.state() != UpdateRun::State::error, qPrintable(run.errorTitle()));

        const QString downloading = Lang::txt(QStringLiteral("uc_indiriliyor"));
        QList<double> during;
        // Index of the first change after the download's status; -1 until one is found. Zero is
        // not possible, since at least one downloading step comes before it.
        qsizetype after = -1;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            if (steps.at(i).status == downloading)
                during.append(steps.at(i).progress);
            else if (!during.isEmpty() && after < 0)
                after = i;
        }
        QVERIFY(!during.isEmpty());
        QCOMPARE(during.first(), 0.05);
        // The download covers the range from 5 % to 75 % of the whole run. The values may repeat
        // but must not go back.
        if (withLength) {
            QVERIFY(during.size() > 2);
            QVERIFY(std::is_sorted(during.cbegin(), during.cend()));
            QCOMPARE(during.last(), 0.75);
        } else {
            // Without a total size no share can be worked out, so the bar stays at 5 % until the
            // next step sets 75 %.
            for (double progress : std::as_const(during))
                QCOMPARE(progress, 0.05);
        }
        QVERIFY(after > 0);
        QCOMPARE(steps.at(after).status, Lang::txt(QStringLiteral("uc_dosyalar_hazirlaniyor")));
        QCOMPARE(steps.at(after).progress, 0.75);
    }

    void packageEntryLeavingTheFolderStartsNothing()
    {
        serveDefaultFiles();
        // The first entry is an ordinary one, so the bad second entry has to stop the whole run
        // and not just be skipped.
        m_server->setRoute(QStringLiteral("/files/package.zip"),
                           zipRoute({{"app/Stravon.exe", "MZ"}, {"../../evil.exe", "MZ evil"}}));
        auto platform = std::make_shared<FakePlatform>(m_dir->path());
        UpdateRun run(judged(manifest()), QStringLiteral("Stravon"), platform, quickTimeouts());
        runToEnd(run, *platform);
        QCOMPARE(run.state(), UpdateRun::State::error);
        QCOMPARE(run.errorTitle(), Lang::txt(QStringLiteral("uc_err_dosya_acilamadi")));
        QCOMPARE(run.errorDetail(), Lang::txt(QStringLiteral("uc_det_disk")));
        QVERIFY(platform->started.isEmpty());
        QVERIFY(platform->exits.isEmpty());
        // Two levels up from the extraction folder depends on how deep that folder lies, so the
        // file is looked for both in the test's folder and in its parent.
        QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("evil.exe"))));
        QVERIFY(!QFileInfo::exists(QDir(m_dir->path()).filePath(QStringLiteral("../evil.exe"))));
    }

    void untrustedProgramsStartNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("signer");
        // The texts separate two cases: a downloaded file was rejected, or the running program
        // gives no signer to compare with. In the second case the run has to stop before the first
        // request, which the last column records.
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("downloads");
        const QString foreign = QStringLiteral("CN=Someone Else, O=Someone Else, C=TR");
        const QString bad = QStringLiteral("uc_err_imza_gecersiz");
        const QString cannot = QStringLiteral("uc_err_imza_dogrulanamiyor");
        QTest::newRow("unsigned updater") << "updater.exe" << false << QString() << bad << true;
        QTest::newRow("updater of another signer")
            << "updater.exe" << true << foreign << bad << true;
        QTest::newRow("program of another signer in the package")
            << "Helper.EXE" << true << foreign << bad << true;
        // Just the organisation differs, so comparing the common name alone would let this updater
        // through.
        QTest::newRow("same common name, other organisation")
            << "updater.exe" << true << "CN=Stravon Yazilim, O=Other, C=TR" << bad << true;
        QTest::newRow("unsigned running program")
            << "Stravon.exe" << false << QString() << cannot << false;
        QTest::newRow("no verifier on the platform") << "" << true << QString() << cannot << false;
    }
    void untrustedProgramsStartNothing()
    {
        QFETCH(QString, file);
        QFETCH(bool, valid);
        QFETCH(QString, signer);
        QFETCH(QString, title);
        QFETCH(bool, downloads);
        serveDefaultFiles();
        auto platform = std::make_shared<FakePlatform>(m_dir->path());
        // An empty file name selects the platform without a verifier. In the other rows one file
        // gets the given signature, and the remaining files keep the fake's own answer.
        if (file.isEmpty())
            platform->verifier = false;
        else
            platform->signatures.insert(file, {valid, signer});
        UpdateRun run(judged(manifest()), QStringLiteral("Stravon"), platform, quickTimeouts());
        runToEnd(run, *platform);
        QCOMPARE(run.state(), UpdateRun::State::error);
        // The name goes into the title as it appears in the archive, so Helper.EXE keeps its
        // capitals.
        QCOMPARE(run.errorTitle(), fillOnce(Lang::txt(title), file));
        QVERIFY(!run.errorDetail().isEmpty());
        QVERIFY(platform->started.isEmpty());
        QVERIFY(platform->exits.isEmpty());
        // With a failure in the running program's own check or without a verifier, not even the
        // updater may be requested.
        QCOMPARE(m_server->requests().isEmpty(), !downloads);
    }

    void thePlatformWithoutVerifierRefusesAndStartsNothing()
    {
        // The build this runs in has no signature verifier (only Windows has one).
        const std::shared_ptr<UpdatePlatform> real = createUpdatePlatform();
        QVERIFY(!real->canVerifySignatures());
        QVERIFY(!real->verifySignature(QCoreApplication::applicationFilePath()).valid);
        // `true` is a command that ordinarily exists on Unix systems, so the refusal comes from
        // the platform class and not from a missing program.
        QVERIFY(!real->startDetached(QStringLiteral("true"), {}));

        serveDefaultFiles();
        UpdateRun run(judged(manifest()), QStringLiteral("Stravon"), real, quickTimeouts());
        run.start();
        // runToEnd() needs the fake platform's record of exits, so the error state is awaited
        // directly here.
        QTRY_COMPARE_WITH_TIMEOUT(run.state(), UpdateRun::State::error, kLimit);
        QCOMPARE(run.errorTitle(), Lang::txt(QStringLiteral("uc_err_imza_dogrulanamiyor")));
        QVERIFY(m_server->requests().isEmpty());
    }

    void failuresShowTheirTexts_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        // These texts are full sentences that are placed inside another title, so their first dot
        // is removed before they are filled in.
        const QString updaterWhat = withoutFirstDot(Lang::txt(QStringLiteral("uc_err_arac_yok")));
        const QString packageWhat = withoutFirstDot(Lang::txt(QStringLiteral("uc_err_dosya_yok")));
        QTest::newRow("no local application-data folder")
            << "appdata" << Lang::txt("uc_err_klasor") << Lang::txt("uc_det_klasor_izin");
        QTest::newRow("no updater link")
            << "noUpdaterLink" << Lang::txt("uc_err_arac_yok") << Lang::txt("uc_det_sunucu_eksik");
        QTest::newRow("updater 404")
            << "updater404" << fillOnce(Lang::txt("uc_err_alinamadi"), updaterWhat)
            << fillOnce(Lang::txt("uc_det_sunucu_kod"), QStringLiteral("404"));
        QTest::newRow("updater archive without updater.exe")
            << "noUpdaterExe" << Lang::txt("uc_err_arac_yuklenemedi")
            << Lang::txt("uc_det_dosya_olusturulamadi");
        QTest::newRow("updater archive is no zip")
            << "updaterNoZip" << Lang::txt("uc_err_arac_hazirlanamadi")
            << Lang::txt("uc_det_dosya_yazma");
        // An empty link and a link that is not on the web end in the same texts, as both leave
        // nothing to download.
        QTest::newRow("no package link")
            << "noPackageLink" << Lang::txt("uc_err_dosya_yok") << Lang::txt("uc_det_link_yok");
        QTest::newRow("package link not on the web")
            << "fileLink" << Lang::txt("uc_err_dosya_yok") << Lang::txt("uc_det_link_yok");
        // A value of the wrong type is not treated as a missing link: it gives the general error
        // and, as checked at the end, a log line with the cause.
        QTest::newRow("package link is a number")
            << "numberLink" << Lang::txt("uc_err_genel") << Lang::txt("uc_det_sonra");
        QTest::newRow("package server unreachable")
            << "packageRefused" << Lang::txt("uc_err_baglanti") << Lang::txt("uc_det_internet");
        QTest::newRow("package stalls")
            << "packageHangs" << fillOnce(Lang::txt("uc_err_timeout"), packageWhat)
            << Lang::txt("uc_det_internet");
        QTest::newRow("PowerShell does not start")
            << "noPowerShell" << Lang::txt("uc_err_kurulum") << Lang::txt("uc_det_antivirus");
    }
    void failuresShowTheirTexts()
    {
        QFETCH(QString, fault);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        serveDefaultFiles();
        auto platform = std::make_shared<FakePlatform>(m_dir->path());
        QJsonObject object = manifest();
        UpdateTimeouts timeouts = quickTimeouts();
        // One fault is added to a setup that would otherwise succeed. A removed route answers 404,
        // while the "updaterNoZip" answer arrives with status 200, so the download succeeds and
        // the failure comes at unpacking.
        if (fault == u"appdata")
            platform->appData.clear();
        else if (fault == u"noUpdaterLink")
            object.remove(QStringLiteral("updater_link"));
        else if (fault == u"updater404")
            m_server->removeRoute(QStringLiteral("/files/updater.zip"));
        else if (fault == u"noUpdaterExe")
            m_server->setRoute(QStringLiteral("/files/updater.zip"),
                               zipRoute({{"setup.exe", "MZ"}}));
        else if (fault == u"updaterNoZip")
            m_server->setRoute(QStringLiteral("/files/updater.zip"), jsonRoute({{"a", 1}}));
        else if (fault == u"noPackageLink")
            object.insert(QStringLiteral("windows_link"), QString());
        else if (fault == u"fileLink")
            object.insert(QStringLiteral("windows_link"), QStringLiteral("file:///etc/passwd"));
        else if (fault == u"numberLink")
            object.insert(QStringLiteral("windows_link"), 5);
        else if (fault == u"packageRefused")
            object.insert(QStringLiteral("windows_link"),
                          closedPortUrl(QStringLiteral("/package.zip")).toString());
        else if (fault == u"packageHangs") {
            FileRoute hang;
            hang.delivery = FileRoute::Delivery::Hang;
            m_server->setRoute(QStringLiteral("/files/package.zip"), hang);
            // Lowered from 5 s to 300 ms so that the stalled download ends soon. The change has to
            // come before the run is built with these limits.
            timeouts.package.receive = std::chrono::milliseconds(300);
        } else if (fault == u"noPowerShell")
            platform->startWorks = false;

        testsupport::LogCapture log;
        UpdateRun run(judged(object), QStringLiteral("Stravon"), platform, timeouts);
        runToEnd(run, *platform);
        QCOMPARE(run.state(), UpdateRun::State::error);
        QCOMPARE(run.errorTitle(), title);
        QCOMPARE(run.errorDetail(), detail);
        QVERIFY(platform->exits.isEmpty());
        // When PowerShell refuses to start, the run has already come as far as asking for it, so
        // the record of starts is not checked in that case.
        if (fault != u"noPowerShell")
            QVERIFY(platform->started.isEmpty());
        if (fault == u"numberLink")
            QVERIFY(log.contains(QStringLiteral("[UpdateControl] Beklenmedik hata: ")));
    }

    void retryStartsAgainFromTheFirstStep()
    {
        serveDefaultFiles();
        m_server->removeRoute(QStringLiteral("/files/updater.zip"));
        auto platform = std::make_shared<FakePlatform>(m_dir->path());
        UpdateRun run(judged(manifest()), QStringLiteral("Stravon"), platform, quickTimeouts());
        runToEnd(run, *platform);
        QCOMPARE(run.state(), UpdateRun::State::error);

        // Puts the updater back on the server. The same run object is started again below, as the
        // retry button would do.
        serveDefaultFiles();
        const QList<Step> steps = runToEnd(run, *platform);
        QVERIFY(steps.size() >= 2);
        // The first change clears the failed attempt: running again at 0 %. The second one names
        // the first step, so nothing is resumed from the attempt before.
        QCOMPARE(steps.at(0).state, UpdateRun::State::running);
        QCOMPARE(steps.at(0).progress, 0.0);
        QCOMPARE(steps.at(1).status, Lang::txt(QStringLiteral("uc_arac_kontrol")));
        QCOMPARE(steps.at(1).progress, 0.0);
        QCOMPARE(platform->exits, QList<int>{0});
        // One request from the failed attempt, answered with 404, and one from the second. A count
        // of 1 would mean that the updater was not requested again.
        QCOMPARE(m_server->requestCount(QStringLiteral("/files/updater.zip")), 2);
    }

    void screenClosedDuringTheRunDropsItsSteps()
    {
        serveDefaultFiles();
        FileRoute slow = zipRoute({{"app/Stravon.exe", updatetest::noise(256 * 1024)}},
                                  FileRoute::Delivery::Slow);
        // 256 KiB in pieces of 4 KiB makes about 64 pieces, 20 ms apart: more than a second, so
        // the deletion below falls within the download.
        slow.slowChunk = 4096;
        slow.slowIntervalMs = 20;
        m_server->setRoute(QStringLiteral("/files/package.zip"), slow);
        auto platform = std::make_shared<FakePlatform>(m_dir->path());
        // Held by a plain pointer because the test deletes it in the middle of its work, as
        // closing the screen would.
        auto *run =
            new UpdateRun(judged(manifest()), QStringLiteral("Stravon"), platform, quickTimeouts());
        run->start();
        QTRY_VERIFY_WITH_TIMEOUT(run->status() == Lang::txt(QStringLiteral("uc_indiriliyor")),
                                 kLimit);
        delete run;
        // The event loop keeps running during this time, so steps that were still queued for the
        // deleted run get their chance to show up.
        QVERIFY(testsupport::expectNothingFor(std::chrono::milliseconds(300),
                                              [&] { return !platform->started.isEmpty(); }));
        QVERIFY(platform->exits.isEmpty());
    }

    // --- The screen ---------------------------------------------------------------------

    void screenFollowsTheRun()
    {
        serveDefaultFiles();
        // Without the updater the run fails at its first download, so one screen passes through
        // the idle, running and error views.
        m_server->removeRoute(QStringLiteral("/files/updater.zip"));
        auto platform = std::make_shared<FakePlatform>(m_dir->path());
        UpdateScreen screen(judged(manifest()), QStringLiteral("Stravon"), 11.8, platform,
                            quickTimeouts());
        screen.resize(700, 900);
        screen.show();
        // A missing label gives a readable text, so the comparison fails with a message and does
        // not crash on a null pointer.
        const auto label = [&](const char *name) {
            auto *found = screen.findChild<QLabel *>(QString::fromLatin1(name));
            return found ? found->text() : QStringLiteral("<none>");
        };
        // isVisible() needs a shown window, which is why the screen is shown before the first
        // check.
        const auto visible = [&](const char *name) {
            auto *found = screen.findChild<QWidget *>(QString::fromLatin1(name));
            return found && found->isVisible();
        };
        QCOMPARE(label("currentVersion"), QStringLiteral("v11.8"));
        QCOMPARE(label("newVersion"), QStringLiteral("v11.9"));
        QCOMPARE(label("updateSubtitle"),
                 fillOnce(Lang::txt("uc_yeni_surum"), QStringLiteral("Stravon")));
        QCOMPARE(label("newBadge"), QStringLiteral("YENİ"));
        QVERIFY(visible("changelogCard"));
        QVERIFY(label("changelogText").contains(QStringLiteral("Hızlı açılış")));
        QVERIFY(!visible("progressCard"));
        QVERIFY(visible("updateButton") && visible("laterButton") && !visible("retryButton"));

        QTest::mouseClick(screen.findChild<QPushButton *>(QStringLiteral("updateButton")),
                          Qt::LeftButton);
        // No waiting here: the click itself has to switch the view, so the update button cannot be
        // pressed a second time while the run goes on.
        QVERIFY(visible("progressCard") && visible("runningNote"));
        QVERIFY(!visible("updateButton") && !visible("laterButton"));
        // Turkish writes the percent sign before the number.
        QVERIFY(label("percentText").startsWith(u'%'));

        QTRY_VERIFY_WITH_TIMEOUT(visible("retryButton"), kLimit);
        QVERIFY(visible("errorTitle") && visible("laterButton") && !visible("runningNote"));
        QVERIFY(!visible("progressBar") && !visible("percentText"));
        QCOMPARE(label("errorTitle"), screen.run().errorTitle());
        // The later button is hidden during the run and returns with the error. Here it has to
        // report the wish to postpone, and do so once per click.
        QSignalSpy postponed(&screen, &UpdateScreen::postponed);
        QTest::mouseClick(screen.findChild<QPushButton *>(QStringLiteral("laterButton")),
                          Qt::LeftButton);
        QCOMPARE(postponed.size(), 1);
    }

    void screenWithoutDescriptionHasNoChangelog()
    {
        QJsonObject object = manifest();
        object.insert(QStringLiteral("windows_description"), QString());
        UpdateScreen screen(judged(object), QStringLiteral("Stravon"), 11.8,
                            std::make_shared<FakePlatform>(m_dir->path()), quickTimeouts());
        // The card is not created at all, unlike the progress card, which exists but may be
        // hidden. Looking for the widget is therefore enough, and the screen need not be shown.
        QVERIFY(!screen.findChild<QWidget *>(QStringLiteral("changelogCard")));
        // Without a version the label shows its bare prefix "v". judged() still returns such a
        // manifest because it ignores the verdict.
        object.remove(QStringLiteral("windows_versiyon"));
        UpdateScreen noVersion(judged(object), QStringLiteral("Stravon"), 11.8,
                               std::make_shared<FakePlatform>(m_dir->path()), quickTimeouts());
        QCOMPARE(noVersion.findChild<QLabel *>(QStringLiteral("newVersion"))->text(),
                 QStringLiteral("v"));
    }

    // Pictures for a look at the screen, written when STRAVON_UPDATE_SHOTS names a folder.
    void renders_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("state");
        QTest::newRow("tr 1366x768 idle") << "tr" << QSize(1366, 768) << "idle";
        QTest::newRow("tr 700x900 running") << "tr" << QSize(700, 900) << "running";
        QTest::newRow("tr 700x900 error") << "tr" << QSize(700, 900) << "error";
        QTest::newRow("ar 700x900 running") << "ar" << QSize(700, 900) << "running";
        QTest::newRow("ar 1366x768 error") << "ar" << QSize(1366, 768) << "error";
        QTest::newRow("tr 700x900 loading") << "tr" << QSize(700, 900) << "loading";
    }
    void renders()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(QString, state);
        const QString folder = qEnvironmentVariable("STRAVON_UPDATE_SHOTS");
        // Skipped before the language and the layout direction are touched, so an ordinary test
        // run does not change these global settings.
        if (folder.isEmpty())
            QSKIP("STRAVON_UPDATE_SHOTS is not set");
        QVERIFY(core::Lang::load(language));
        core::AppContext::instance().appLangCode = language;
        const bool rtl = language == u"ar";
        // The direction applies to the whole application, so it is set before the window is built
        // and put back at the end of the row.
        QApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);

        serveDefaultFiles();
        FileRoute slow =
            zipRoute({{"app/Stravon.exe", updatetest::noise(2 << 20)}}, FileRoute::Delivery::Slow);
        // 2 MiB in pieces of 16 KiB makes about 128 pieces, 20 ms apart, or roughly 2.6 s. That
        // leaves time to catch the running view before the download ends.
        slow.slowChunk = 16 * 1024;
        slow.slowIntervalMs = 20;
        m_server->setRoute(QStringLiteral("/files/package.zip"), slow);
        if (state == u"error")
            m_server->removeRoute(QStringLiteral("/files/updater.zip"));
        QJsonObject object = manifest();
        object.insert(
            QStringLiteral("windows_description"),
            rtl ? QStringLiteral("<ul><li>تقارير أسرع للعضويات</li><li>طباعة الإيصالات من "
                                 "الشاشة مباشرة</li><li>إصلاحات في مزامنة الفروع</li></ul>")
                : QStringLiteral("<p>Bu sürümde:</p><ul><li>Üyelik raporları daha hızlı "
                                 "açılıyor</li><li>Tahsilat fişleri doğrudan ekrandan "
                                 "yazdırılıyor</li><li>Şube eşitlemesindeki hatalar "
                                 "giderildi</li></ul>"));
        QWidget *shown = nullptr;
        std::unique_ptr<QWidget> window;
        if (state == u"loading") {
            window = std::make_unique<UpdateLoadingView>();
            shown = window.get();
        } else {
            auto screen = std::make_unique<UpdateScreen>(
                judged(object), QStringLiteral("Stravon"), 11.8,
                std::make_shared<FakePlatform>(m_dir->path()), quickTimeouts());
            // Taken before the move, because the owner below knows the window just as a QWidget,
            // and the run is reached through UpdateScreen.
            UpdateScreen *raw = screen.get();
            window = std::move(screen);
            shown = raw;
            if (state != u"idle")
                raw->run().start();
        }
        window->resize(size);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The loading view is no UpdateScreen, so the cast gives null and there is no run to wait
        // for.
        if (auto *screen = qobject_cast<UpdateScreen *>(shown)) {
            // Above 0.3 the run is inside the package download, which covers 0.05 to 0.75, so the
            // picture shows a partly filled bar.
            if (state == u"running")
                QTRY_VERIFY_WITH_TIMEOUT(screen->run().progress() > 0.3, kLimit);
            if (state == u"error")
                QTRY_COMPARE_WITH_TIMEOUT(screen->run().state(), UpdateRun::State::error, kLimit);
        }
        // The picture is taken after the layout has settled; a window that has just been exposed
        // may still have layout work waiting.
        QVERIFY(laidOut(window.get()));
        QDir().mkpath(folder);
        // Gives names such as update-tr-running-700x900.png, so the rows do not overwrite each
        // other's pictures.
        const QString name = QStringLiteral("%1/update-%2-%3-%4x%5.png")
                                 .arg(folder, language, state)
                                 .arg(size.width())
                                 .arg(size.height());
        QVERIFY(window->grab().save(name));
        // The window goes first, together with its run, so that it does not react to the language
        // and direction being put back for the tests that follow.
        window.reset();
        QApplication::setLayoutDirection(Qt::LeftToRight);
        core::Lang::load(QStringLiteral("tr"));
        core::AppContext::instance().appLangCode = QStringLiteral("tr");
    }
};

// Provides main() with a QApplication, which the widgets need. The class is declared in this
// source file, so the generated moc code has to be included after it.
QTEST_MAIN(TestUpdate)
#include "tst_update.moc"
