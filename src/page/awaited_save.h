#pragma once

#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QStackedWidget;
class QWidget;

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

//! How a form tells that its save failed, where it does not show the standard notice with the
//! server's message.
struct SaveFailure
{
    //! Shown for every failure in place of the server's message or the exception's text (a form
    //! that names its own failure: "olcum_eklenirken_hata").
    QString text{};
    //! Shown when the server refuses without a message, in place of "islem_basarisiz_oldu".
    QString fallback{};
    //! Shows the failure's text in the form's own place (a notifier's message line, a snack
    //! bar) instead of the standard notice.
    std::function<void(const QString &text)> show{};
    //! Told of every failure before it is shown: the text shown and whether the call threw (a
    //! form that logs it, keeps it, or tells a refusal from a fault).
    std::function<void(const QString &text, bool thrown)> seen{};
    //! Shows the failure itself from the reply: the refusal as the server sent it, an error as
    //! a failure carrying the exception's text. Takes the place of `show`.
    std::function<void(const RestResult &failure)> showReply{};
};

//! The awaited save every form repeats: marks the form busy, awaits `call`, and when the form
//! still exists shows a refusal (the server's message, else "islem_basarisiz_oldu") or an error
//! (the exception's text), clears the busy mark and hands back the successful result. Nothing
//! is shown and nothing is touched once `form` is gone (it is watched through a guarded
//! pointer). `failure` changes what a failure shows and where. Gives the result of a successful
//! save, else nothing.
QCoro::Task<std::optional<RestResult>> awaitedSave(QObject *form, SaveBusy busy,
                                                   std::function<QCoro::Task<RestResult>()> call);

//! `awaitedSave` whose failure shows as `failure` says.
QCoro::Task<std::optional<RestResult>> awaitedSave(QObject *form, SaveBusy busy,
                                                   std::function<QCoro::Task<RestResult>()> call,
                                                   SaveFailure failure);

//! `awaitedSave` for a form that tells a failure its own way: a refusal, or an error as a
//! failure carrying the exception's text, goes to `showFailure` instead of the message dialog.
QCoro::Task<std::optional<RestResult>>
awaitedSave(QObject *form, SaveBusy busy, std::function<QCoro::Task<RestResult>()> call,
            std::function<void(const RestResult &failure)> showFailure);

//! `awaitedSave` for a save that tells its own outcome (a notifier's save that shows its refusal
//! itself and answers whether it went through): marks the form busy, awaits `save` and, when the
//! form still exists, clears the busy mark. Gives whether the save went through, or nothing once
//! the form is gone (then nothing is touched).
QCoro::Task<std::optional<bool>> awaitedSave(QObject *form, SaveBusy busy,
                                             std::function<QCoro::Task<bool>()> save);

//! The save of a form page that closes once saved: `stack` shows `busy` while `call` runs and
//! `form` after it; a failure shows as `awaitedSave` shows it and keeps every value; a save that
//! went through pops `page` from its navigator with true. Gives whether it went through (false
//! also once the page is gone).
QCoro::Task<bool> saveThenClose(QWidget *page, QStackedWidget *stack, QWidget *busy, QWidget *form,
                                std::function<QCoro::Task<RestResult>()> call);

//! The same for a page over a save that tells its own outcome (the `bool` form of `awaitedSave`,
//! a notifier's save): `busy` marks the page while `save` runs, a refusal keeps every value, a
//! save that went through pops `page` from its navigator with true (the entry pages).
QCoro::Task<bool> saveThenClose(QWidget *page, SaveBusy busy,
                                std::function<QCoro::Task<bool>()> save);

} // namespace core
