/*
 * Checks the generator's input, derives each lock's fields from a shared template and creates the
 * locks strictly one after another. The run is a coroutine that can outlive its generator, so
 * after each wait it checks a guarded pointer before touching members. Listeners follow it through
 * the changed signal and read the tally from the getters. A failed lock is recorded and the run
 * goes on.
 */
#include "module/cabinet/model/lock_generator.h"

#include "core/i18n/lang.h"

#include <coroutine>

namespace cabinet {

GeneratorCheck checkGenerator(const QString &secureCode, const QString &countText)
{
    if (secureCode.trimmed().isEmpty())
        return {0, QStringLiteral("guvenlik_anahtari_bos_olamaz")};
    bool whole = false;
    // toInt fails on text such as "12a" and on numbers too large for an int, so both are refused
    // as invalid rather than as above the maximum. 300 passes and 301 does not.
    const int count = countText.trimmed().toInt(&whole);
    if (!whole || count <= 0)
        return {0, QStringLiteral("gecerli_adet_giriniz")};
    if (count > kMaxGeneratedLocks)
        return {0, QStringLiteral("maksimum_300_kilit_olusturabilirsiniz")};
    return {count, {}};
}

int generatorStart(const QString &text)
{
    bool whole = false;
    const int value = text.trimmed().toInt(&whole);
    // Only unreadable text falls back to 1; zero and negative numbers are taken as typed.
    return whole ? value : 1;
}

QString generatedLockName(const QString &prefix, int number)
{
    const QString trimmed = prefix.trimmed();
    return (trimmed.isEmpty() ? core::Lang::txt(QStringLiteral("kilit")) : trimmed) + u' ' +
           QString::number(number);
}

KilitAlanlari generatedLock(const GeneratorTemplate &shared, int index)
{
    // With startNumber 5 and startCode 100, index 2 gives number and order "7" and code "102".
    const int number = shared.startNumber + index;
    KilitAlanlari lock;
    lock.userGroupId = std::nullopt;
    lock.secureCode = shared.secureCode.trimmed();
    lock.gender = shared.gender;
    lock.sira = QString::number(number);
    lock.number = QString::number(number);
    lock.name = generatedLockName(shared.prefix, number);
    lock.code = QString::number(shared.startCode + index);
    lock.cardCode = shared.cardCode.trimmed();
    lock.showDirect = shared.showDirect;
    lock.isRentable = shared.isRentable;
    lock.isVip = shared.isVip;
    return lock;
}

LockGenerator::LockGenerator(Create create, std::shared_ptr<core::Scheduler> scheduler,
                             QObject *parent)
    : QObject(parent)
    , m_create(std::move(create))
    , m_scheduler(scheduler ? std::move(scheduler) : std::make_shared<core::QtScheduler>())
{}

// Waits on the scheduler. The timer lives in the waiting coroutine's frame, not in the
// generator, so the wait ends (and the run sees its owner gone) even when the generator was
// destroyed meanwhile; nothing is left suspended. Not in an unnamed namespace: the frame of the
// member coroutine that awaits it holds it, and that frame has linkage.
class SchedulerPause
{
public:
    SchedulerPause(std::shared_ptr<core::Scheduler> scheduler, std::chrono::milliseconds delay)
        : m_scheduler(std::move(scheduler))
        , m_delay(delay)
        , m_timer(std::make_shared<std::unique_ptr<core::Scheduler::Timer>>())
    {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        *m_timer = m_scheduler->singleShot(m_delay, [waiting] { waiting.resume(); });
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<core::Scheduler> m_scheduler;
    std::chrono::milliseconds m_delay;
    // Shared, so that a copy the compiler makes of the awaiter holds the same timer.
    std::shared_ptr<std::unique_ptr<core::Scheduler::Timer>> m_timer;
};

// The template is taken by value because the coroutine's frame needs it after the caller's
// statement has ended.
QCoro::Task<> LockGenerator::run(GeneratorTemplate shared, int count)
{
    QPointer<LockGenerator> self(this);
    // Held in the frame, so the pause can use it without going through the generator.
    const std::shared_ptr<core::Scheduler> scheduler = m_scheduler;
    m_running = true;
    m_done = false;
    m_progress = 0;
    m_total = count;
    m_success = 0;
    m_errors = 0;
    m_errorLines.clear();
    m_status = core::Lang::txt(QStringLiteral("kilitler_olusturuluyor"));
    emit changed();
    for (int i = 0; i < count; ++i) {
        if (!self || self->m_cancelled)
            co_return;
        const KilitAlanlari lock = generatedLock(shared, i);
        self->m_status = lock.name + u' ' + core::Lang::txt(QStringLiteral("olusturuluyor")) +
                         QStringLiteral("...");
        emit self->changed();
        core::RestResult result;
        try {
            // The call sits inside the try, so an exception thrown before a task is returned is
            // counted as a failure just like one thrown while waiting.
            QCoro::Task<core::RestResult> pending = self->m_create(shared.panelId, lock);
            result = co_await std::move(pending);
        } catch (const std::exception &error) {
            result = core::RestResult::failure(QString::fromUtf8(error.what()));
        }
        if (!self)
            co_return;
        self->m_progress = i + 1;
        if (result.success) {
            ++self->m_success;
        } else {
            ++self->m_errors;
            self->m_errorLines.append(
                lock.name + QStringLiteral(": ") +
                result.messageOr(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu"))));
        }
        emit self->changed();
        // Checked after the tally, so the request that was in flight is counted. A cancelled run
        // returns here or at the top of the loop and leaves m_done false.
        if (self->m_cancelled)
            co_return;
        // A named awaiter: GCC 12 mishandles temporaries that live across a suspension.
        SchedulerPause pause(scheduler, kGeneratorPause);
        // Follows the last lock too, so completion is reported one pause after the final result;
        // 300 locks spend at least 15 seconds in pauses.
        co_await pause;
        if (!self)
            co_return;
    }
    self->m_done = true;
    self->m_status = core::Lang::txt(QStringLiteral("islem_tamamlandi"));
    emit self->changed();
}

} // namespace cabinet
