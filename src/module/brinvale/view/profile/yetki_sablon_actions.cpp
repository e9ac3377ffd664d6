/*
 * Carries out operations on a user's permissions as chains of coroutines: a confirmation or a name
 * box, one server call behind the loader dialog, then in some cases a new fetch through the
 * notifier. Each call is a send coroutine that owns its arguments, started by a small factory that
 * copies the strings. The template dialog shares one list object between the coroutine that loads
 * it and the builder that draws it. Widgets and the notifier are held as QPointer and tested again
 * after a wait, because either may be deleted while a coroutine is suspended.
 */
#include "module/brinvale/view/profile/yetki_sablon_actions.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/admin_api.h"
#include "module/brinvale/notifier/profile_yetki_notifier.h"
#include "page/manager.h"
#include "page/overlay_dialog.h"
#include "shell/sistem_api.h"
#include "template/icon/material_icon.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/input/input.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace brinvale::yetki {

using core::Lang;
using core::RestResult;

namespace {

const QColor kSablonRed(0xe5, 0x39, 0x35);

//! Runs one call behind the loader dialog; true when it succeeded.
QCoro::Task<bool> sablonRunLoader(QPointer<QWidget> context,
                                  std::function<QCoro::Task<RestResult>()> call)
{
    // The widget may have gone since the caller's confirmation closed. The call is then never
    // started, and false makes this look like a failed call.
    if (!context)
        co_return false;
    core::LoaderDialogOptions options;
    options.onExec = std::move(call);
    co_return co_await core::Manager::loaderDialog(context, options);
}

// A widget that has gone counts as a refusal, so callers can pass their pointer on without testing
// it first.
QCoro::Task<bool> sablonConfirm(QPointer<QWidget> context)
{
    if (!context)
        co_return false;
    co_return co_await widget::Template::confirmDialog(context, {});
}

void sablonCloseDialogOf(QWidget *inside)
{
    // Climbs the QObject parents, starting with the widget itself, to the nearest overlay dialog.
    // The return after closing matters: going on would also close dialogs further out. With no
    // such dialog above, nothing happens.
    for (QObject *object = inside; object; object = object->parent()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(object)) {
            dialog->closeWith({});
            return;
        }
    }
}

//! The server calls, each a coroutine over its own arguments (the loader dialog keeps the
//! lambda that starts it, not the call's state).
QCoro::Task<RestResult> sendApply(QString templateId, QString userId)
{
    // The api object lives in this coroutine's frame until the awaited call has ended. Returning
    // the call's task without awaiting it would destroy the object at once. The other send
    // functions are built the same way.
    shell::SistemApi api;
    co_return co_await api.sablondaYetkiTanimla(std::move(templateId), std::move(userId));
}
QCoro::Task<RestResult> sendDelete(QString templateId)
{
    shell::SistemApi api;
    co_return co_await api.yetkiSablonSil(std::move(templateId));
}
QCoro::Task<RestResult> sendSave(QString name, QString userId)
{
    shell::SistemApi api;
    co_return co_await api.yetkiSablonKaydet(std::move(name), std::move(userId));
}
QCoro::Task<RestResult> sendRemoveAll(QString userId)
{
    shell::SistemApi api;
    co_return co_await api.tumYekileriKaldir(std::move(userId));
}
QCoro::Task<RestResult> sendMove(QString staffId)
{
    shell::SistemApi api;
    co_return co_await api.personelYetkiTasi(std::move(staffId));
}
// Goes through AdminApi, where the other calls in this group use SistemApi.
QCoro::Task<RestResult> sendCancelVerification(QString userId, bool removeRight)
{
    core::AdminApi api;
    co_return co_await api.dogrulamaIptal(std::move(userId), removeRight);
}

//! The calls as the loader dialog runs them. Built outside the coroutines: GCC 12 mishandles a
//! lambda inside a coroutine that captures a parameter of it by copy (destroyed twice).
using Call = std::function<QCoro::Task<RestResult>()>;
// The lambda keeps its own copies, and each run copies them again into the parameters of the send
// coroutine. The Call may therefore be destroyed while its request is still under way.
Call applyCall(QString templateId, QString userId)
{
    return [templateId, userId] { return sendApply(templateId, userId); };
}
Call deleteCall(QString templateId)
{
    return [templateId] { return sendDelete(templateId); };
}
Call saveCall(QString name, QString userId)
{
    return [name, userId] { return sendSave(name, userId); };
}
Call removeAllCall(QString userId)
{
    return [userId] { return sendRemoveAll(userId); };
}
Call moveCall(QString staffId)
{
    return [staffId] { return sendMove(staffId); };
}
Call cancelVerificationCall(QString userId, bool removeRight)
{
    return [userId, removeRight] { return sendCancelVerification(userId, removeRight); };
}

} // namespace

//! What the template dialog shows: the templates, or why there are none. Outside the unnamed
//! namespace: the frame of `chooseTemplate` holds it.
struct TemplateList
{
    // Stays empty both when the server has no templates and when loading failed; `error` tells the
    // two apart.
    QList<core::ServerRecord> items;
    // Set only by a failed load. The dialog body tests it before the items.
    std::optional<QString> error;
};

namespace {

// Holds a share of the list, so the result has a place to go even if the dialog has been closed
// while the request was running.
QCoro::Task<> loadTemplates(std::shared_ptr<TemplateList> list)
{
    shell::SistemApi api;
    const RestResult result = co_await api.yetkiSablonlari();
    if (result.success)
        list->items = result.items;
    else
        // A failed list is not an empty one: the reason is shown instead of "no templates".
        list->error = result.messageOr(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
}

QCoro::Task<> applyTemplate(QPointer<QWidget> row, QPointer<ProfileYetkiNotifier> notifier,
                            QString templateId)
{
    // The confirmation is awaited first and the notifier tested after it, so this sees a notifier
    // that was deleted while the question was open.
    if (!co_await sablonConfirm(row) || !notifier)
        co_return;
    // Read before the call and kept as a copy, because the notifier may disappear while the server
    // is working.
    const QString userId = notifier->user().objectId();
    const bool done = co_await sablonRunLoader(row, applyCall(templateId, userId));
    if (!done)
        co_return;
    // The dialog is closed before the user is read again, so it does not stay open during the
    // fetch. Row and notifier are tested separately: with the row gone, the fetch must still run,
    // since the permissions have changed.
    if (row)
        sablonCloseDialogOf(row);
    if (notifier)
        co_await notifier->fetch();
}

// Needs no notifier, since the call carries just the template's id. Nothing here takes the row out
// of the list, so closing the dialog is what keeps a deleted template from staying on show. After
// a failure the dialog stays open.
QCoro::Task<> deleteTemplate(QPointer<QWidget> row, QString templateId)
{
    if (!co_await sablonConfirm(row))
        co_return;
    const bool done = co_await sablonRunLoader(row, deleteCall(templateId));
    if (done && row)
        sablonCloseDialogOf(row);
}

// Returns a row without a parent; adding it to the body's layout makes the body its owner.
QWidget *templateRow(const core::ServerRecord &item, QPointer<ProfileYetkiNotifier> notifier)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("template_") + item.objectId());
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const QColor text = widget::style::scheme().textColor();
    auto *apply =
        new QPushButton(tmpl::MaterialIcon::icon(QStringLiteral("arrow_forward"), text, 20),
                        item.get(QStringLiteral("name")).toString(), row);
    apply->setObjectName(QStringLiteral("applyTemplate"));
    apply->setFlat(true);
    apply->setCursor(Qt::PointingHandCursor);
    apply->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 8px; }"));
    apply->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *remove = new QToolButton(row);
    remove->setObjectName(QStringLiteral("deleteTemplate"));
    remove->setAutoRaise(true);
    remove->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("delete"), kSablonRed, 22));
    remove->setCursor(Qt::PointingHandCursor);
    // Copied because the click handlers run long after the reference to the record has ended.
    const QString id = item.objectId();
    // The handlers pass this guarded pointer to coroutines that outlive the click and may outlive
    // the row. Using `row` as the connection's context covers the click alone.
    QPointer<QWidget> self(row);
    QObject::connect(apply, &QPushButton::clicked, row, [self, notifier, id] {
        core::fireAndForget(applyTemplate(self, notifier, id), "yetki apply template");
    });
    QObject::connect(remove, &QToolButton::clicked, row, [self, id] {
        core::fireAndForget(deleteTemplate(self, id), "yetki delete template");
    });
    layout->addWidget(apply, 1);
    layout->addWidget(remove);
    return row;
}

//! The template dialog's body over the loaded list (built outside the coroutine, see Call).
core::DialogBodyBuilder templateBody(std::shared_ptr<TemplateList> list,
                                     QPointer<ProfileYetkiNotifier> notifier)
{
    // The list is read when the builder runs, not when it is made, so it can be handed over while
    // still empty. The captured share keeps the list alive as long as the builder exists.
    return [list, notifier](core::Context, core::DialogRefresh) -> QWidget * {
        auto *content = new QWidget;
        content->setObjectName(QStringLiteral("templateList"));
        auto *column = new QVBoxLayout(content);
        // A failed load shows its message, a successful load of zero templates shows the "not
        // found" text. The label's object name differs as well, so the two states can be told
        // apart.
        if (list->error || list->items.isEmpty()) {
            auto *icon = new QLabel(content);
            icon->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("warning"), kSablonRed, 48));
            icon->setAlignment(Qt::AlignCenter);
            column->addWidget(icon);
            auto *text = new QLabel(list->error ? *list->error
                                                : Lang::txt(QStringLiteral("sablon_bulunamadi")),
                                    content);
            text->setObjectName(list->error ? QStringLiteral("templateListError")
                                            : QStringLiteral("templateListEmpty"));
            text->setAlignment(Qt::AlignCenter);
            text->setWordWrap(true);
            column->addWidget(text);
            return content;
        }
        // Read as const so that the loop does not detach the shared QList and copy it.
        for (const core::ServerRecord &item : std::as_const(list->items))
            column->addWidget(templateRow(item, notifier));
        // Takes up the spare height, so a short list stays at the top.
        column->addStretch(1);
        return content;
    };
}

} // namespace

QCoro::Task<> saveAsTemplate(QPointer<QWidget> context, QPointer<ProfileYetkiNotifier> notifier)
{
    if (!context || !notifier)
        co_return;
    QString label = Lang::txt(QStringLiteral("sablon_adi"));
    const std::optional<QString> name =
        co_await widget::Input::changeValueBox(context, std::move(label), QString());
    // A missing value and the box's `nonValue` marker both end here, before any call. An empty
    // text passes this test.
    if (!name || *name == widget::Input::nonValue)
        co_return;
    // The notifier is tested again inside, since the name box may have been open for long.
    // Trimming happens here only: "  Kasa " is saved as "Kasa".
    co_await saveTemplateNamed(context, notifier, name->trimmed());
}

QCoro::Task<> saveTemplateNamed(QPointer<QWidget> context, QPointer<ProfileYetkiNotifier> notifier,
                                QString name)
{
    // Only the notifier is tested, as the user's id is read from it. A missing context is caught
    // by sablonRunLoader, which then sends nothing.
    if (!notifier)
        co_return;
    const QString userId = notifier->user().objectId();
    co_await sablonRunLoader(context, saveCall(name, userId));
}

QCoro::Task<> chooseTemplate(QPointer<QWidget> context, QPointer<ProfileYetkiNotifier> notifier)
{
    // The notifier is not tested here: listing and deleting work without it, and applyTemplate
    // tests it after its confirmation.
    if (!context)
        co_return;
    // Shared by the loader and the body builder below; both must get this same object, or the
    // dialog would draw a list that is never filled.
    auto list = std::make_shared<TemplateList>();
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("yetki_sablonlari"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("find_replace"), Qt::white, 24);
    options.onInit = [list] { return loadTemplates(list); };
    core::DialogBodyBuilder body = templateBody(list, notifier);
    co_await core::Manager::openDialog(body, context, options);
}

QCoro::Task<> removeAllPermissions(QPointer<QWidget> context,
                                   QPointer<ProfileYetkiNotifier> notifier)
{
    // As in applyTemplate, the notifier is tested after the wait for the answer.
    if (!co_await sablonConfirm(context) || !notifier)
        co_return;
    const QString userId = notifier->user().objectId();
    const bool done = co_await sablonRunLoader(context, removeAllCall(userId));
    if (done && notifier)
        co_await notifier->fetch();
}

// Starts without a confirmation and drops the loader's result. `redraw` also runs when the context
// has gone and no call was made, so the callback has to guard whatever widgets it touches. An
// empty callback is allowed.
QCoro::Task<> moveLegacyPermissions(QPointer<QWidget> context,
                                    QPointer<ProfileYetkiNotifier> notifier,
                                    std::function<void()> redraw)
{
    if (!notifier)
        co_return;
    const QString staffId = notifier->user().objectId();
    co_await sablonRunLoader(context, moveCall(staffId));
    if (redraw)
        redraw();
}

QCoro::Task<> cancelAdminVerification(QPointer<QWidget> context,
                                      QPointer<ProfileYetkiNotifier> notifier, bool removeRight)
{
    if (!co_await sablonConfirm(context) || !notifier)
        co_return;
    const QString userId = notifier->user().objectId();
    co_await sablonRunLoader(context, cancelVerificationCall(userId, removeRight));
    // The loader's result is not consulted, so the user is read again after a failed call too, and
    // what is shown follows the server's state.
    if (notifier)
        co_await notifier->fetch();
}

} // namespace brinvale::yetki
