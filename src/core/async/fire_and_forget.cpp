#include "core/async/fire_and_forget.h"

#include <exception>

namespace core {

Q_LOGGING_CATEGORY(lcAsync, "stravon.async")

namespace {
QCoro::Task<> guarded(QCoro::Task<> task, const char *what)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        qCWarning(lcAsync) << "[Async]" << what << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcAsync) << "[Async]" << what << "failed with an unknown error";
    }
}
} // namespace

void fireAndForget(QCoro::Task<> task, const char *what)
{
    // The returned task is dropped on purpose: QCoro lets a detached coroutine finish on its own.
    guarded(std::move(task), what);
}

} // namespace core
