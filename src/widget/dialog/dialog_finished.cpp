#include "widget/dialog/dialog_finished.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <coroutine>
#include <utility>

namespace widget {

namespace {

// Waits whose dialog was destroyed, resumed together on the next turn of the event loop, or when
// the application object goes away first (a test ending, the program quitting), so that no
// waiting coroutine is left suspended for ever.
QList<std::coroutine_handle<>> &orphaned()
{
    static QList<std::coroutine_handle<>> waits;
    return waits;
}

void resumeOrphaned()
{
    const QList<std::coroutine_handle<>> waits = std::exchange(orphaned(), {});
    for (std::coroutine_handle<> waiting : waits)
        waiting.resume();
}

void resumeLater(std::coroutine_handle<> waiting)
{
    static bool atExit = false;
    if (!atExit) {
        qAddPostRoutine(resumeOrphaned);
        atExit = true;
    }
    if (orphaned().isEmpty())
        QTimer::singleShot(0, QCoreApplication::instance(), resumeOrphaned);
    orphaned().append(waiting);
}

// Resumes on `finished` with its code, or after `destroyed` with Rejected; whichever comes first
// drops both connections, so the other never touches the finished wait.
class FinishedAwaiter
{
public:
    explicit FinishedAwaiter(QDialog *dialog)
        : m_dialog(dialog)
    {}

    bool await_ready() const noexcept { return !m_dialog; }

    void await_suspend(std::coroutine_handle<> waiting)
    {
        m_finished = QObject::connect(m_dialog, &QDialog::finished, [this, waiting](int code) {
            disconnectBoth();
            m_code = code;
            waiting.resume();
        });
        m_destroyed = QObject::connect(m_dialog, &QObject::destroyed, [this, waiting] {
            disconnectBoth();
            resumeLater(waiting);
        });
    }

    int await_resume() const noexcept { return m_code; }

private:
    void disconnectBoth()
    {
        QObject::disconnect(m_finished);
        QObject::disconnect(m_destroyed);
    }

    QPointer<QDialog> m_dialog;
    QMetaObject::Connection m_finished;
    QMetaObject::Connection m_destroyed;
    int m_code = QDialog::Rejected;
};

} // namespace

QCoro::Task<int> dialogFinished(QDialog *dialog)
{
    FinishedAwaiter finished(dialog);
    const int code = co_await finished;
    co_return code;
}

} // namespace widget
