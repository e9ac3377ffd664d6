#include "core/app/first_screen.h"

#include "core/app/startup_hooks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <memory>

namespace core {

namespace {

QElapsedTimer &programClock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock;
}

} // namespace

void FirstScreenNotifier::startClock()
{
    programClock();
}

void FirstScreenNotifier::reportShown()
{
    qCInfo(lcStartup).noquote() << QString::fromLatin1(kFirstScreenLine) +
                                       QStringLiteral(" after %1 ms").arg(programClock().elapsed());
    emit shown();
}

void FirstScreenNotifier::reportSignInFailed(const QString &reason)
{
    emit signInFailed(reason);
}

void exitAtFirstScreen(FirstScreenNotifier &notifier, std::chrono::milliseconds timeout,
                       std::function<void(int)> end)
{
    if (!end)
        end = [](int status) { QCoreApplication::exit(status); };
    // Whichever comes first ends the run; the watch then lets go of the notifier.
    auto *watch = new QObject(&notifier);
    auto ended = std::make_shared<bool>(false);
    auto once = [watch, ended, end = std::move(end)](FirstScreenExit status) {
        if (*ended)
            return;
        *ended = true;
        watch->deleteLater();
        end(static_cast<int>(status));
    };
    QObject::connect(&notifier, &FirstScreenNotifier::shown, watch,
                     [once] { once(FirstScreenExit::shown); });
    QObject::connect(&notifier, &FirstScreenNotifier::signInFailed, watch,
                     [once](const QString &reason) {
                         qCCritical(lcStartup).noquote()
                             << QStringLiteral("[Shell] sign-in failed, ending: ") + reason;
                         once(FirstScreenExit::signInFailed);
                     });
    auto *timer = new QTimer(watch);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, watch, [once, timeout] {
        qCCritical(lcStartup).noquote()
            << QStringLiteral("[Shell] the first screen did not appear within %1 s, ending")
                   .arg(std::chrono::duration_cast<std::chrono::seconds>(timeout).count());
        once(FirstScreenExit::timedOut);
    });
    timer->start(timeout);
}

} // namespace core
