// The LED price display: the amount text, the command line, and the script runner driven
// against a recording script (a shell script in a temporary folder that appends what it was
// started with to a file).

#include "core/app_context.h"
#include "module/norvikmarket/mixin/led_display.h"
#include "module/norvikmarket/model/sale_records.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using namespace norvikmarket;
using namespace Qt::StringLiterals;

namespace {

// The unit price is in kuruş and `amount` is the quantity, so line(1250, 3) means three pieces at
// 12.50 and a negative quantity makes a return line.
CartItemModel line(qint64 unitKurus, double amount)
{
    CartItemModel item;
    item.product.productName = u"Su"_s;
    item.price = core::Money::fromKurus(unitKurus);
    item.amount = amount;
    return item;
}

// The list is taken by value and moved into the cart, so callers can pass a braced list without an
// extra copy.
CartModel cartOf(QList<CartItemModel> items)
{
    CartModel cart;
    cart.items = std::move(items);
    return cart;
}

// Writes `body` as an executable shell script.
QString writeScript(const QString &path, const QByteArray &body)
{
    QFile file(path);
    // An empty path reports that the file could not be opened; init() checks for it, so a test
    // does not go on without its script.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(body);
    file.close();
    // The execute bit matters when the file itself is started as a program, as the garbage
    // interpreter is. The scripts handed to sh as an argument need no more than read access.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

// A file that does not exist yet gives an empty list, so the tests can poll this function before
// the script has written anything.
QStringList recordedLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Skipping empty parts drops the piece after the last newline, so the list size equals the
    // number of echo lines. A complete run adds two.
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// Every test gets its own folder, preferences file, script and record file. The tests start real
// processes and then judge them by the lines the script left in the record.
class TestLedDisplay : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, and before each data row of it, so no row sees
    // the record of an earlier one.
    void init()
    {
        core::AppContext::reset();
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        // The path is set after the context reset and points into the temporary folder, so the
        // preferences the tests write disappear with that folder.
        core::AppContext::instance().preferencesPath = m_dir->filePath(u"preferences.ini"_s);
        m_record = m_dir->filePath(u"record.txt"_s);
        // Appends "start <args> <folder>", waits a little, then "end <amount>": overlapping runs
        // show as two starts in a row.
        m_script =
            writeScript(m_dir->filePath(u"posstart.sh"_s), "#!/bin/sh\n"
                                                           "echo \"start $1 $2 $(pwd)\" >> '" +
                                                               m_record.toUtf8() +
                                                               "'\n"
                                                               "sleep 0.05\n"
                                                               "echo \"end $1\" >> '" +
                                                               m_record.toUtf8() + "'\n");
        QVERIFY(!m_script.isEmpty());
    }

    void cleanup()
    {
        // The shared display is reset while the folder with its script still exists; resetting
        // `m_dir` next deletes the folder.
        LedDisplays::reset();
        m_dir.reset();
        core::AppContext::reset();
    }

    void totalAndAmountText_data()
    {
        QTest::addColumn<QList<CartItemModel>>("items");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty cart") << QList<CartItemModel>{} << u"0.00"_s;
        QTest::newRow("1234.5") << QList<CartItemModel>{line(123450, 1)} << u"1234.50"_s;
        QTest::newRow("one million") << QList<CartItemModel>{line(100000000, 1)} << u"1000000.00"_s;
        // The sum is 3 x 12.50 = 37.50 plus 1.5 x 10.00 = 15.00, which gives 52.50.
        QTest::newRow("lines summed, quantity times unit price")
            << QList<CartItemModel>{line(1250, 3), line(1000, 1.5)} << u"52.50"_s;
        QTest::newRow("three lines of 0.10 are 0.30")
            << QList<CartItemModel>{line(10, 1), line(10, 1), line(10, 1)} << u"0.30"_s;
        // Half a piece at 1 kuruş is 0.5 kuruş, which becomes 1 kuruş and not 0.
        QTest::newRow("a fraction of a kuruş rounds half away from zero")
            << QList<CartItemModel>{line(1, 0.5)} << u"0.01"_s;
        QTest::newRow("a return line makes a negative total")
            << QList<CartItemModel>{line(500, -1)} << u"-5.00"_s;
    }

    void totalAndAmountText()
    {
        QFETCH(QList<CartItemModel>, items);
        QFETCH(QString, expected);
        QCOMPARE(ledAmountText(ledCartTotal(cartOf(items))), expected);
    }

    // Off means that ledCommand() yields no command and showAmount() starts nothing. The second
    // half fills in the preferences and checks that the same call now builds a full command.
    void defaultSettingsAreOffWithPortCom1()
    {
        const LedDisplaySettings settings = LedDisplaySettings::current();
        QVERIFY(settings.interpreter.isEmpty());
        QVERIFY(settings.script.isEmpty());
        QCOMPARE(settings.port, u"COM1"_s);
        QVERIFY(!ledCommand(settings, u"1.00"_s).has_value());
        {
            ProcessLedDisplay display;
            display.showAmount(u"1.00"_s);
            QVERIFY(!display.isBusy());
        }

        QSettings &prefs = core::AppContext::instance().preferences();
        prefs.setValue(LedDisplaySettings::kInterpreterKey, u"/bin/sh"_s);
        prefs.setValue(LedDisplaySettings::kScriptKey, m_script);
        prefs.setValue(LedDisplaySettings::kPortKey, u"COM3"_s);
        const std::optional<LedCommand> command =
            ledCommand(LedDisplaySettings::current(), u"1.00"_s);
        QVERIFY(command.has_value());
        QCOMPARE(command->program, u"/bin/sh"_s);
        // The order is part of the contract with the script: its own path first, then the amount
        // as $1 and the port as $2.
        QCOMPARE(command->arguments, (QStringList{m_script, u"1.00"_s, u"COM3"_s}));
        // Comparing QDir objects compares folders, not the spelling of their paths.
        QCOMPARE(QDir(command->workingDirectory), QDir(m_dir->path()));
    }

    // Nothing of the configuration may lead to a program or script chosen by the folder the
    // till was started in.
    void unsafeOrMissingSettingsRunNothing_data()
    {
        // Qt Test runs the data function before init(), so the path of the script is not known
        // here. The rows carry the placeholders <script> and <missing>, which the test replaces
        // once the folder exists.
        QTest::addColumn<QString>("interpreter");
        QTest::addColumn<QString>("script");
        QTest::newRow("nothing configured") << QString() << QString();
        QTest::newRow("no interpreter") << QString() << u"<script>"_s;
        QTest::newRow("no script") << u"sh"_s << QString();
        QTest::newRow("relative script in the working directory") << u"sh"_s << u"posstart.sh"_s;
        QTest::newRow("relative script with a folder") << u"sh"_s << u"./posstart.sh"_s;
        QTest::newRow("absolute script that is missing") << u"sh"_s << u"<missing>"_s;
        QTest::newRow("relative interpreter path") << u"./sh"_s << u"<script>"_s;
        QTest::newRow("interpreter not found") << u"no-such-interpreter-xyz"_s << u"<script>"_s;
    }

    void unsafeOrMissingSettingsRunNothing()
    {
        QFETCH(QString, interpreter);
        QFETCH(QString, script);
        script.replace(u"<script>"_s, m_script);
        script.replace(u"<missing>"_s, m_dir->filePath(u"absent.sh"_s));
        // The script also lies in the working directory, where a careless lookup would find it.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir->path()));
        LedDisplaySettings settings;
        settings.interpreter = interpreter;
        settings.script = script;
        // The display gets its settings from this function instead of the preferences, so each row
        // can supply its own pair.
        ProcessLedDisplay display([settings] { return settings; });
        display.showAmount(u"1.00"_s);
        // The state is stored first and checked after the working directory is restored. A failing
        // QVERIFY leaves the function at once and would otherwise leave the process in a folder
        // that cleanup() deletes.
        const bool busy = display.isBusy();
        QVERIFY(QDir::setCurrent(before));
        QVERIFY(!busy);
        QVERIFY(!QFile::exists(m_record));
    }

    void bareInterpreterNameIsFoundOnTheSearchPath()
    {
        const QString sh = QStandardPaths::findExecutable(u"sh"_s);
        if (sh.isEmpty())
            QSKIP("no sh on the search path");
        LedDisplaySettings settings;
        settings.interpreter = u"sh"_s;
        settings.script = m_script;
        const std::optional<LedCommand> command = ledCommand(settings, u"2.00"_s);
        QVERIFY(command.has_value());
        // A bare name must come back resolved to an absolute path, so what is started does not
        // depend on the working directory.
        QVERIFY(QDir::isAbsolutePath(command->program));
    }

    void cartTotalReachesTheScript()
    {
        configure();
        LedDisplay &display = LedDisplays::display();
        display.ledSetPriceToCart(cartOf({line(123450, 1)}));
        // Two lines mean that the run has ended. The call returns before that, so the record is
        // polled for up to ten seconds.
        QTRY_COMPARE_WITH_TIMEOUT(recordedLines(m_record).size(), 2, 10000);
        QCOMPARE(recordedLines(m_record).constFirst(),
                 u"start 1234.50 COM1 "_s + QDir(m_dir->path()).canonicalPath());
        display.ledDisplayMessage();
        QTRY_COMPARE_WITH_TIMEOUT(recordedLines(m_record).size(), 4, 10000);
        // ledDisplayMessage() sends the amount 0.00. The section keeps the first three words and
        // leaves the folder out of the comparison.
        QCOMPARE(recordedLines(m_record).at(2).section(u' ', 0, 2), u"start 0.00 COM1"_s);
    }

    // Regression: every change used to start its own script, so runs overlapped on the port
    // and an older amount could be written last.
    void quickChangesRunOneAtATimeAndEndOnTheNewest()
    {
        configure();
        ProcessLedDisplay display;
        QSignalSpy ended(&display, &ProcessLedDisplay::runEnded);
        // The amounts go from 1.00 to 10.00 without returning to the event loop in between, so the
        // first run cannot be seen to end before the last change arrives.
        for (int i = 1; i <= 10; ++i)
            display.ledSetPriceToCart(cartOf({line(i * 100, 1)}));
        // Both conditions are needed: no run in progress and no amount still waiting for its turn.
        QTRY_VERIFY_WITH_TIMEOUT(!display.isBusy() && !display.pendingAmount(), 10000);
        const QStringList lines = recordedLines(m_record);
        QVERIFY2(lines.size() >= 2 && lines.size() % 2 == 0, qPrintable(lines.join(u" | ")));
        // Lines are read in pairs. A start must be followed directly by the end of the same
        // amount; two overlapping runs would break the pairing.
        for (qsizetype i = 0; i < lines.size(); i += 2) {
            const QString amount = lines.at(i).section(u' ', 1, 1);
            QVERIFY2(lines.at(i).startsWith(u"start "_s), qPrintable(lines.join(u" | ")));
            QCOMPARE(lines.at(i + 1), u"end "_s + amount);
        }
        QCOMPARE(lines.constLast(), u"end 10.00"_s);
        // The first change runs at once; the eight in between are replaced by the newest.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.constFirst().section(u' ', 1, 1), u"1.00"_s);
        QCOMPARE(ended.size(), 2);
    }

    // One run at a time must not let a broken or hanging script stop the display for good.
    void failedOrHangingRunLetsTheNextAmountThrough_data()
    {
        QTest::addColumn<QByteArray>("firstInterpreter");
        QTest::newRow("interpreter cannot be executed") << QByteArray("garbage");
        QTest::newRow("script never ends") << QByteArray("hang");
    }

    void failedOrHangingRunLetsTheNextAmountThrough()
    {
        QFETCH(QByteArray, firstInterpreter);
        const QString garbage =
            writeScript(m_dir->filePath(u"garbage-interpreter"_s), "\x7f\x01not a program");
        // exec replaces the shell with sleep, so ending the started process ends the sleep too and
        // leaves no child behind for 30 seconds.
        const QString hanging =
            writeScript(m_dir->filePath(u"hang.sh"_s), "#!/bin/sh\nexec sleep 30\n");
        int runs = 0;
        // The counter makes the first request for settings return the broken setup and later ones
        // the working script. This relies on the display asking for its settings once per run.
        ProcessLedDisplay display([&] {
            LedDisplaySettings settings;
            settings.interpreter = u"/bin/sh"_s;
            settings.script = m_script;
            if (runs++ == 0) {
                if (firstInterpreter == "garbage")
                    settings.interpreter = garbage;
                else
                    settings.script = hanging;
            }
            return settings;
        });
        QSignalSpy ended(&display, &ProcessLedDisplay::runEnded);
        // 300 ms is far below the 30 seconds of the hanging script, so the limit is what ends that
        // run.
        display.setScriptLimit(300);
        display.showAmount(u"1.00"_s);
        // runEnded must come for a program that fails to start as well as for one stopped at the
        // limit; otherwise the display would stay busy.
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 10000);
        QVERIFY(!display.isBusy());
        // A working run gets the usual time, however slow this machine is today.
        display.setScriptLimit(ProcessLedDisplay::kScriptLimitMs);
        display.showAmount(u"2.00"_s);
        QTRY_COMPARE_WITH_TIMEOUT(recordedLines(m_record).size(), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!display.isBusy(), 10000);
        // The broken first run writes nothing to the record, so both lines belong to the amount
        // 2.00.
        const QStringList lines = recordedLines(m_record);
        QCOMPARE(lines.constFirst().section(u' ', 0, 1), u"start 2.00"_s);
        QCOMPARE(lines.constLast(), u"end 2.00"_s);
    }

private:
    // The port is left unset on purpose of the tests that use this: they expect the default COM1
    // in the record.
    void configure()
    {
        QSettings &prefs = core::AppContext::instance().preferences();
        prefs.setValue(LedDisplaySettings::kInterpreterKey, u"/bin/sh"_s);
        prefs.setValue(LedDisplaySettings::kScriptKey, m_script);
    }

    // An optional lets init() build a new folder and cleanup() delete it within the life of one
    // test object.
    std::optional<QTemporaryDir> m_dir;
    QString m_record;
    QString m_script;
};

QTEST_MAIN(TestLedDisplay)
#include "tst_led_display.moc"
