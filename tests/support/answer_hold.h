#pragma once

#include <QCoroTask>
#include <coroutine>
#include <utility>

namespace testsupport {

//! Holds the answer of a chosen request back until the test lets it go: "an earlier, slower reply
//! arrives after a later one", in exactly that order and without a timer. A query the test owns
//! wraps its request in pass(); holdNext() marks the next one.
//!
//!     hold.holdNext();
//!     table.choosePage(1);                 // answered, then held
//!     QTRY_VERIFY(hold.isHolding());
//!     table.choosePage(2);                 // answered at once
//!     ...
//!     hold.release();                      // the page-1 answer arrives now, last
class AnswerHold
{
public:
    void holdNext() { m_holdNext = true; }
    //! An answer is back and waits for release().
    bool isHolding() const { return bool(m_waiting); }
    //! Hands the held answer to its caller now; the caller's continuation runs inside this call.
    void release()
    {
        m_open = true;
        if (auto waiting = std::exchange(m_waiting, {}))
            waiting.resume();
    }
    //! How many answers have passed so far, held ones included once released.
    int passed() const { return m_passed; }

    template <typename T> QCoro::Task<T> pass(QCoro::Task<T> request)
    {
        const bool hold = std::exchange(m_holdNext, false);
        T answer = co_await std::move(request);
        if (hold) {
            m_open = false;
            co_await Gate{this};
        }
        ++m_passed;
        co_return answer;
    }

private:
    // Lives in the waiting coroutine's frame: a frame destroyed while held leaves no dangling
    // handle behind.
    struct Gate
    {
        AnswerHold *hold;
        bool await_ready() const noexcept { return hold->m_open; }
        void await_suspend(std::coroutine_handle<> waiting) noexcept { hold->m_waiting = waiting; }
        void await_resume() const noexcept {}
        ~Gate()
        {
            if (hold->m_waiting && !hold->m_open)
                hold->m_waiting = {};
        }
    };

    bool m_holdNext = false;
    bool m_open = true;
    int m_passed = 0;
    std::coroutine_handle<> m_waiting;
};

} // namespace testsupport
