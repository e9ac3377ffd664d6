#pragma once

#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

namespace core {

//! The busy mark of the form that saves: set before the call, cleared after it.
struct SaveBusy
{
    //! Turns the form's busy state on or off; called only while the form exists.
    std::function<void(bool busy)> set;
    //! Leaves the form busy after a successful save, for forms that go away or move on next
    //! (a restart, a following step that resets the mark itself).
    bool keepOnSuccess = false;
};

//! The awaited save every form repeats: marks the form busy, awaits `call`, and when the form
//! still exists shows a refusal (the server's message) or an error (the exception's text),
//! clears the busy mark and hands back the successful result. Nothing is shown and nothing is
//! touched once `form` is gone (it is watched through a guarded pointer). Gives the result of a
//! successful save, else nothing.
QCoro::Task<std::optional<RestResult>> awaitedSave(QObject *form, SaveBusy busy,
                                                   std::function<QCoro::Task<RestResult>()> call);

//! `awaitedSave` for a form that tells a failure its own way: a refusal, or an error as a
//! failure carrying the exception's text, goes to `showFailure` instead of the message dialog.
QCoro::Task<std::optional<RestResult>>
awaitedSave(QObject *form, SaveBusy busy, std::function<QCoro::Task<RestResult>()> call,
            std::function<void(const RestResult &failure)> showFailure);

} // namespace core
