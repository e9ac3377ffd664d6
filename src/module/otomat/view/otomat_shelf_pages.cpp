/*
 * Builds the two shelf pages and runs the save that their dialogs share. `saveFromShelfDialog`
 * returns at once; the coroutine it starts waits for the server call through `core::awaitedSave`,
 * and the stack is held in a `QPointer` because the dialog may be gone before the reply. The busy
 * callback keeps the page's flag and the stack's visible page in step.
 */
#include "module/otomat/view/otomat_shelf_pages.h"

#include "core/async/fire_and_forget.h"
#include "module/otomat/view/otomat_raf_ayarlari.h"
#include "module/otomat/view/otomat_raflari_config_page.h"
#include "page/awaited_save.h"
#include "page/overlay_dialog.h"

#include <QPointer>
#include <QStackedWidget>
#include <optional>

namespace otomat {

QWidget *createRaflariConfigPage(QWidget *parent)
{
    return new OtomatRaflariConfigPage(parent);
}

QWidget *createRafAyarlariPage(QWidget *parent)
{
    return new OtomatRafAyarlari({}, parent);
}

namespace {

QCoro::Task<> runShelfDialogSave(QPointer<QObject> page, QPointer<QStackedWidget> stack,
                                 core::SaveBusy busy,
                                 std::function<QCoro::Task<core::RestResult>()> call,
                                 std::function<void(QWidget *)> saved)
{
    QCoro::Task<std::optional<core::RestResult>> saving =
        core::awaitedSave(page.data(), std::move(busy), std::move(call));
    const std::optional<core::RestResult> result = co_await std::move(saving);
    // A refusal keeps the dialog open with what was typed.
    if (!result || !stack)
        co_return;
    // Told before the dialog closes, so the callback still gets a live stack to read or change.
    if (saved)
        saved(stack);
    // The climb starts at the stack itself and stops at the nearest overlay dialog, so a dialog
    // further out stays open.
    for (QWidget *at = stack; at; at = at->parentWidget()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(at)) {
            dialog->closeWith(true);
            break;
        }
    }
}

} // namespace

void saveFromShelfDialog(QObject *page, bool *saving, QStackedWidget *stack,
                         std::function<QCoro::Task<core::RestResult>()> call,
                         std::function<void(QWidget *stack)> saved, const char *what)
{
    const QPointer<QStackedWidget> guard(stack);
    // Told only while the page exists (`core::awaitedSave`).
    core::SaveBusy busy{[saving, guard](bool on) {
        *saving = on;
        if (guard)
            guard->setCurrentIndex(on ? 1 : 0);
    }};
    core::fireAndForget(
        runShelfDialogSave(page, guard, std::move(busy), std::move(call), std::move(saved)), what);
}

} // namespace otomat
