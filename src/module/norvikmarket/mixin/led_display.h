#pragma once

// The LED price display of the till: a small display on a serial port that shows the amount due.
// The till does not drive the port itself; a script of the installation does, started with the
// amount and the port name. Which interpreter and which script run is the installation's choice
// in the preferences, never a file that happens to lie in the working directory: without both
// the display stays off.

#include "core/money/money.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QProcess;
class QSettings;
class QTimer;

namespace norvikmarket {

struct CartModel;

//! The cart's total as the LED shows it: each line's unit price after discount times its
//! quantity, rounded to the kuruş (half away from zero), summed; payments are not subtracted.
core::Money ledCartTotal(const CartModel &cart);

//! An amount as the display script takes it: two decimals, a point, no grouping, no currency
//! ("1234.50", "-7.00").
QString ledAmountText(core::Money amount);

//! Where the amount due is shown: the seam between the sale screen and the display.
class LedDisplay
{
public:
    virtual ~LedDisplay() = default;

    //! Shows the total of `cart` (`ledCartTotal`); returns without waiting for the display.
    void ledSetPriceToCart(const CartModel &cart);
    //! Shows "0.00"; returns without waiting for the display.
    void ledDisplayMessage();

    //! Shows `amount`, a text of `ledAmountText`.
    virtual void showAmount(const QString &amount) = 0;
};

//! How the display script is started; read from the preferences.
struct LedDisplaySettings
{
    //! The interpreter: an absolute path, or a bare command name looked up on the search path.
    QString interpreter;
    //! The display script; only an absolute path is run.
    QString script;
    //! The serial port handed to the script.
    QString port = QStringLiteral("COM1");

    //! The preference keys.
    static constexpr QLatin1StringView kInterpreterKey{"market_ledInterpreter"};
    static constexpr QLatin1StringView kScriptKey{"market_ledScript"};
    static constexpr QLatin1StringView kPortKey{"market_ledPort"};

    //! The settings stored in `preferences`; "COM1" when no port is stored.
    static LedDisplaySettings fromPreferences(QSettings &preferences);
    //! The settings of this till (the application's preferences).
    static LedDisplaySettings current();
};

//! One run of the display script: no shell, the arguments as they are.
struct LedCommand
{
    QString program;
    QStringList arguments;
    QString workingDirectory;
};

//! The command that shows `amount`: the interpreter, then the script, the amount and the port,
//! in the script's own folder. None, and the display stays off, unless an interpreter is set and
//! found (an absolute executable, or a bare name on the search path's absolute folders) and the
//! script is an absolute path to an existing file.
std::optional<LedCommand> ledCommand(const LedDisplaySettings &settings, const QString &amount);

//! The display of a till: runs the display script through `QProcess`. One script runs at a time
//! so that two runs never write to the port together; amounts asked for meanwhile wait, and
//! only the newest of them is shown once the running script has ended. A script that does not
//! end within `kScriptLimitMs` is stopped.
class ProcessLedDisplay final : public QObject, public LedDisplay
{
    Q_OBJECT

public:
    using SettingsSource = std::function<LedDisplaySettings()>;

    static constexpr int kScriptLimitMs = 10000;

    //! Reads `settings` for every run (the preferences of this till when none is given).
    explicit ProcessLedDisplay(SettingsSource settings = {}, QObject *parent = nullptr);
    ~ProcessLedDisplay() override;

    void showAmount(const QString &amount) override;

    //! Stops a script after `milliseconds` instead of `kScriptLimitMs`.
    void setScriptLimit(int milliseconds);

    //! Whether a script is running now.
    bool isBusy() const;
    //! The amount that waits for the running script to end; none when nothing waits.
    std::optional<QString> pendingAmount() const { return m_pending; }

signals:
    //! A script run has ended (or could not start); the next waiting amount, if any, has started.
    void runEnded();

private:
    void start(const QString &amount);
    void finishRun();

    SettingsSource m_settings;
    QPointer<QProcess> m_process;
    QTimer *m_limit = nullptr;
    std::optional<QString> m_pending;
    bool m_reportedOff = false;
};

//! The one LED display of the till, shared by every sale tab (so that their scripts never run
//! side by side): the script runner unless a test put another display in its place.
class LedDisplays
{
public:
    static LedDisplay &display();
    //! Replaces the display; null goes back to the script runner.
    static void setDisplay(std::shared_ptr<LedDisplay> display);
    static void reset();
};

} // namespace norvikmarket
