/*
 * Turns a cart or a plain amount into text and has an external script show it, one process at a
 * time. The base class reduces each request to one amount text, and the process runner either
 * starts a script with it or parks it while another run is active. The end of a run, a failed
 * start and a timeout kill all lead to the same finishing step, which frees the runner and starts
 * the parked amount. The accessor at the end hands out a replacement display when one is set,
 * otherwise a runner created on first use.
 */
#include "module/norvikmarket/mixin/led_display.h"

#include "core/app_context.h"
#include "module/norvikmarket/model/sale_records.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <cmath>
#include <cstdlib>

namespace norvikmarket {

namespace {

Q_LOGGING_CATEGORY(ledLog, "stravon.norvikmarket.led")

// A bare command name is looked up only in the search path's absolute folders: an empty or
// relative entry would mean the working directory.
QString ledFindInterpreter(const QString &interpreter)
{
    if (interpreter.isEmpty())
        return {};
    if (QDir::isAbsolutePath(interpreter)) {
        const QFileInfo file(interpreter);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    // A name with a separator that is not absolute, such as "tools/run", depends on the working
    // directory, so it counts as not found.
    if (interpreter.contains(u'/') || interpreter.contains(u'\\'))
        return {};
    QStringList folders;
    const QStringList entries =
        qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        if (QDir::isAbsolutePath(entry))
            folders.append(entry);
    }
    // findExecutable searches the system path itself when given an empty list, which would bring
    // the dropped relative entries back.
    if (folders.isEmpty())
        return {};
    return QStandardPaths::findExecutable(interpreter, folders);
}

std::shared_ptr<LedDisplay> &ledSlot()
{
    static std::shared_ptr<LedDisplay> display;
    return display;
}

QPointer<ProcessLedDisplay> &ledRunner()
{
    // The runner's parent deletes it, so a guarded pointer is kept here: it turns null instead of
    // dangling.
    static QPointer<ProcessLedDisplay> runner;
    return runner;
}

} // namespace

core::Money ledCartTotal(const CartModel &cart)
{
    qint64 total = 0;
    for (const CartItemModel &item : cart.items) {
        // Each line is rounded before it is added: 9.99 times 1.5 is 1498.5 kuruş, which counts as
        // 1499. An infinite or NaN product has no integer value and is left out.
        const double line = double(item.price.kurus()) * item.amount;
        if (std::isfinite(line))
            total += std::llround(line);
    }
    return core::Money::fromKurus(total);
}

QString ledAmountText(core::Money amount)
{
    const core::DecimalAmount decimal = amount.toDecimal();
    const QString sign = decimal.negative ? QStringLiteral("-") : QString();
    return sign + decimal.integerDigits + u'.' + decimal.fractionDigits;
}

void LedDisplay::ledSetPriceToCart(const CartModel &cart)
{
    showAmount(ledAmountText(ledCartTotal(cart)));
}

void LedDisplay::ledDisplayMessage()
{
    showAmount(ledAmountText(core::Money()));
}

LedDisplaySettings LedDisplaySettings::fromPreferences(QSettings &preferences)
{
    LedDisplaySettings settings;
    settings.interpreter = preferences.value(kInterpreterKey).toString().trimmed();
    settings.script = preferences.value(kScriptKey).toString().trimmed();
    const QString port = preferences.value(kPortKey).toString().trimmed();
    if (!port.isEmpty())
        settings.port = port;
    return settings;
}

LedDisplaySettings LedDisplaySettings::current()
{
    return fromPreferences(core::AppContext::instance().preferences());
}

std::optional<LedCommand> ledCommand(const LedDisplaySettings &settings, const QString &amount)
{
    const QString program = ledFindInterpreter(settings.interpreter);
    if (program.isEmpty() || !QDir::isAbsolutePath(settings.script))
        return std::nullopt;
    const QFileInfo script(settings.script);
    if (!script.isFile())
        return std::nullopt;
    LedCommand command;
    command.program = program;
    command.arguments = {script.absoluteFilePath(), amount, settings.port};
    command.workingDirectory = script.absolutePath();
    return command;
}

ProcessLedDisplay::ProcessLedDisplay(SettingsSource settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings ? std::move(settings) : SettingsSource(&LedDisplaySettings::current))
    , m_limit(new QTimer(this))
{
    // One shot per run; the timer is started again with each script.
    m_limit->setSingleShot(true);
    m_limit->setInterval(kScriptLimitMs);
    connect(m_limit, &QTimer::timeout, this, [this] {
        if (m_process) {
            qCWarning(ledLog) << "the LED display script did not end in time; stopped";
            // Killing only requests the end. The finished signal that follows runs finishRun, so
            // m_process is not cleared here.
            m_process->kill();
        }
    });
}

ProcessLedDisplay::~ProcessLedDisplay()
{
    if (m_process) {
        // Disconnecting comes first: waitForFinished can emit finished, and finishRun would then
        // start the waiting amount from inside the destructor.
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

void ProcessLedDisplay::setScriptLimit(int milliseconds)
{
    m_limit->setInterval(milliseconds);
}

bool ProcessLedDisplay::isBusy() const
{
    return m_process != nullptr;
}

void ProcessLedDisplay::showAmount(const QString &amount)
{
    if (m_process) {
        // The newest amount is the one the customer must see; older waiting ones are dropped.
        m_pending = amount;
        return;
    }
    start(amount);
}

void ProcessLedDisplay::start(const QString &amount)
{
    const std::optional<LedCommand> command = ledCommand(m_settings(), amount);
    // With no usable command the amount is dropped, and the notice is logged once until a command
    // is found again.
    if (!command) {
        if (!m_reportedOff) {
            m_reportedOff = true;
            qCInfo(ledLog) << "the LED display is off: no interpreter and absolute script path"
                              " are configured, or they were not found";
        }
        return;
    }
    m_reportedOff = false;
    auto *process = new QProcess(this);
    process->setProgram(command->program);
    process->setArguments(command->arguments);
    process->setWorkingDirectory(command->workingDirectory);
    // Nothing is read from the script and nothing is written to it.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    connect(process, &QProcess::finished, this, [this, process] {
        if (process == m_process)
            finishRun();
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // A process that fails to start emits no finished signal, so the run must be closed here.
        // After a crash finished still follows, and handling both would end the run twice.
        if (error != QProcess::FailedToStart || process != m_process)
            return;
        qCWarning(ledLog) << "the LED display script could not be started:"
                          << process->errorString();
        finishRun();
    });
    // m_process and the timer are set before start, because a failed start may be reported from
    // within that call; the handler compares against m_process, and finishRun must find the timer
    // already running to stop it.
    m_process = process;
    m_limit->start();
    process->start();
}

void ProcessLedDisplay::finishRun()
{
    m_limit->stop();
    // This runs inside a signal of the process itself, so deletion waits for the event loop.
    if (m_process)
        m_process->deleteLater();
    m_process = nullptr;
    if (m_pending) {
        // The text is copied out and the slot emptied before the next start, so that finishing the
        // next run does not show the same amount again.
        const QString next = *m_pending;
        m_pending.reset();
        start(next);
    }
    emit runEnded();
}

LedDisplay &LedDisplays::display()
{
    if (ledSlot())
        return *ledSlot();
    // Owned by the application, so that a running script is stopped before the application
    // goes.
    if (!ledRunner())
        ledRunner() = new ProcessLedDisplay({}, QCoreApplication::instance());
    return *ledRunner();
}

void LedDisplays::setDisplay(std::shared_ptr<LedDisplay> display)
{
    // A runner that already exists is kept while a replacement is set and is used again once the
    // slot is empty.
    ledSlot() = std::move(display);
}

void LedDisplays::reset()
{
    ledSlot().reset();
}

} // namespace norvikmarket
