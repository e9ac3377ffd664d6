// The start's two hand-overs to whoever launched the program: the login handed in through the
// environment (taken once, out of the environment, never logged) and the end of an unattended
// run at the signed-in first screen, a failed sign-in or the time-out.

#include "core/app/first_screen.h"
#include "core/app/start_login.h"
#include "support/log_capture.h"

#include <QList>
#include <QTest>
#include <chrono>
#include <optional>

using namespace core;
using namespace std::chrono_literals;
using testsupport::LogCapture;

// Feeds takeStartLogin() and exitAtFirstScreen() one situation per data row and compares what they
// return, log and leave behind. The login rows set or unset three environment variables, take the
// login, then look at the result, the environment and the captured log. The ending rows report
// outcomes to a FirstScreenNotifier and collect each exit code in a list, so that a second ending
// would show as a second entry. The last test checks the log line that a launcher can read the
// start time from. Each test makes its own notifier, but the environment and the start clock
// belong to the process.
class TestFirstScreen : public QObject
{
    Q_OBJECT

    static void setVariables(const QString &accountNo, const QString &username,
                             const QString &password)
    {
        // Every call writes or removes all three variables, so no row inherits a value from the
        // row before it.
        const std::pair<const char *, QString> values[] = {
            {kStartLoginAccountNoVariable, accountNo},
            {kStartLoginUsernameVariable, username},
            {kStartLoginPasswordVariable, password}};
        // A null string removes the variable, while an empty or blank one is still set. The rows
        // need that difference: "  " as user name arrives as a variable holding two blanks.
        for (const auto &[name, value] : values) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value.toUtf8());
        }
    }

private slots:
    void startLoginIsTakenOutOfTheEnvironment_data()
    {
        QTest::addColumn<QString>("accountNo");
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("warning");
        // Default-constructed and therefore null, which setVariables() turns into an unset
        // variable.
        const QString none;
        QTest::newRow("all three") << "100200"
                                   << "admin@demo.club"
                                   << "Demo1234!" << true << "";
        // Account number and user name are expected back without their outer blanks and the tab,
        // the password with both of its blanks.
        QTest::newRow("blanks around the code and the name") << " 100200 "
                                                             << " admin@demo.club\t"
                                                             << " pass word " << true << "";
        // With none of the three set there is no login and no warning either: an ordinary start
        // stays quiet.
        QTest::newRow("none") << none << none << none << false << "";
        // A login with a part lacking is refused as a whole, and the warning column holds the name
        // of the variable at fault.
        QTest::newRow("no password")
            << "100200"
            << "admin@demo.club" << none << false << "STRAVON_LOGIN_PASSWORD";
        QTest::newRow("blank user name") << "100200"
                                         << "  "
                                         << "Demo1234!" << false << "STRAVON_LOGIN_USERNAME";
        // Looked up as one text, so the log has to list both names in this order with ", " between
        // them.
        QTest::newRow("password only") << none << none << "Demo1234!" << false
                                       << "STRAVON_LOGIN_ACCOUNT_NO, STRAVON_LOGIN_USERNAME";
    }

    void startLoginIsTakenOutOfTheEnvironment()
    {
        QFETCH(QString, accountNo);
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(bool, taken);
        QFETCH(QString, warning);
        setVariables(accountNo, username, password);

        // Has to exist before the login is taken, since the warning is written during that call.
        LogCapture log;
        const std::optional<StartLogin> login = takeStartLogin();

        // A failed QCOMPARE leaves the test function, so the optional is not dereferenced below
        // when it is unexpectedly empty.
        QCOMPARE(login.has_value(), taken);
        if (taken) {
            QCOMPARE(login->accountNo, accountNo.trimmed());
            QCOMPARE(login->username, username.trimmed());
            QCOMPARE(login->password, password); // as given: blanks may belong to it
        }
        // Whatever was set is gone, so that no program started later inherits the password.
        QVERIFY(!qEnvironmentVariableIsSet(kStartLoginAccountNoVariable));
        QVERIFY(!qEnvironmentVariableIsSet(kStartLoginUsernameVariable));
        QVERIFY(!qEnvironmentVariableIsSet(kStartLoginPasswordVariable));
        QCOMPARE(log.contains(QStringLiteral("start login ignored")), !warning.isEmpty());
        if (!warning.isEmpty())
            QVERIFY2(log.contains(warning), qPrintable(log.lines().join(u'\n')));
        // Searched for without its outer blanks, so that " pass word " is also found where a log
        // line had trimmed it.
        if (!password.isEmpty())
            QVERIFY2(!log.contains(password.trimmed()), "the password was logged");
        QVERIFY(!takeStartLogin()); // taken once
    }

    void unattendedRunEndsOnceWithTheFirstOutcome_data()
    {
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<int>("status");
        QTest::newRow("first screen") << QStringList{"shown"} << 0;
        QTest::newRow("refused sign-in") << QStringList{"failed"} << 1;
        QTest::newRow("nothing until the time-out") << QStringList{} << 2;
        // A second outcome in the same pass must not end the run a second time.
        QTest::newRow("first screen, then a failure") << QStringList{"shown", "failed"} << 0;
        QTest::newRow("failure, then a first screen") << QStringList{"failed", "shown"} << 1;
    }

    void unattendedRunEndsOnceWithTheFirstOutcome()
    {
        QFETCH(QStringList, reports);
        QFETCH(int, status);
        FirstScreenNotifier notifier;
        QList<int> ends;
        LogCapture log;
        // With nothing to report, 50 ms bring the time-out quickly. In the other rows 60 s lie far
        // beyond the five seconds QTRY_COMPARE waits by default, so a time-out cannot pass for the
        // reported outcome.
        exitAtFirstScreen(notifier, reports.isEmpty() ? 50ms : 60s,
                          [&ends](int code) { ends.append(code); });
        // The reports follow each other without a turn of the event loop in between, which is what
        // puts two outcomes into the same pass.
        for (const QString &report : reports) {
            if (report == u"shown")
                notifier.reportShown();
            else
                notifier.reportSignInFailed(QStringLiteral("E-posta veya şifre hatalı."));
        }
        // Compares the whole list, so {0, 1} fails where a look at the first code alone would
        // pass. The wait turns the event loop for an ending that arrives later.
        QTRY_COMPARE(ends, QList<int>{status});
        // The watch has let go: later reports end nothing.
        QTRY_VERIFY(notifier.findChildren<QObject *>().isEmpty());
        notifier.reportShown();
        notifier.reportSignInFailed(QStringLiteral("x"));
        QCOMPARE(ends, QList<int>{status});
        if (status == 1)
            QVERIFY(
                log.contains(QStringLiteral("sign-in failed, ending: E-posta veya şifre hatalı.")));
        if (status == 2)
            QVERIFY(log.contains(QStringLiteral("the first screen did not appear within")));
    }

    void firstScreenLineNamesTheTimeSinceStart()
    {
        // The time in the line counts from here, so the clock is started before the report.
        FirstScreenNotifier::startClock();
        FirstScreenNotifier notifier;
        LogCapture log;
        notifier.reportShown();
        // Picked by the constant first, then matched in full from ^ to $: changing the category,
        // the wording or the unit breaks the test even if the constant is changed along with it.
        const QStringList lines = log.lines().filter(QString::fromLatin1(kFirstScreenLine));
        QCOMPARE(lines.size(), 1);
        static const QRegularExpression line(
            QStringLiteral("^stravon\\.app: \\[Shell\\] first screen shown after \\d+ ms$"));
        QVERIFY2(line.match(lines.first()).hasMatch(), qPrintable(lines.first()));
    }
};

QTEST_GUILESS_MAIN(TestFirstScreen)
#include "tst_first_screen.moc"
