#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>

namespace core {

//! The start of the line written each time the signed-in shell's first screen appears; the
//! whole line reads "[Shell] first screen shown after <ms> ms" (from `startClock`).
inline constexpr char kFirstScreenLine[] = "[Shell] first screen shown";

//! What a start reached: the signed-in shell's first screen, or a sign-in that failed. The shell
//! reports both; `--exit-at-first-screen` listens (`exitAtFirstScreen`), and so can a start-up
//! measurement.
class FirstScreenNotifier final : public QObject
{
    Q_OBJECT
public:
    //! Starts the clock the first-screen line counts from; `main` calls it first of all.
    static void startClock();

    //! The signed-in first screen has been painted: writes the first-screen line (under
    //! "stravon.app") and emits `shown`.
    void reportShown();
    //! A sign-in was refused or could not be made (a password login, a session confirmation);
    //! `reason` says why, in the server's words where it gave some; never a secret.
    void reportSignInFailed(const QString &reason);

signals:
    void shown();
    void signInFailed(const QString &reason);
};

//! Exit statuses of `--exit-at-first-screen`.
enum class FirstScreenExit { shown = 0, signInFailed = 1, timedOut = 2 };

//! `--exit-at-first-screen`: ends the run once, through `end` (`QCoreApplication::exit` when
//! unset), with 0 when the signed-in first screen is shown, 1 when a sign-in fails and 2 when
//! neither has happened within `timeout`; the two failures are logged first.
void exitAtFirstScreen(FirstScreenNotifier &notifier, std::chrono::milliseconds timeout,
                       std::function<void(int)> end = {});

} // namespace core
