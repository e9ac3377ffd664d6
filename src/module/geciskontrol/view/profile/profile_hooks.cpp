/*
 * Builds two profile buttons from a hook data map and runs the dialogs behind them as detached
 * coroutines. The inside flag and the member identifier are read once, when a button is built,
 * then passed by value through tap handler, dialog and footer, so a changed flag shows only in a
 * button built anew. The status path goes from button to entry dialog to footer button to loader
 * dialog; closing the entry dialog resumes the coroutine that opened it, which then calls the
 * refresh callback. Widgets used after a suspension are held in a QPointer and tested again.
 */
#include "module/geciskontrol/view/profile/profile_hooks.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/geciskontrol/api/turnike_api.h"
#include "module/geciskontrol/view/page/geciskontrol_pages.h"
#include "page/manager.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/button/s_button.h"
#include "widget/style/material_glyph.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace geciskontrol {

using core::Lang;

namespace {

const QString kHooksWalkIcon = QStringLiteral("directions_walk");
const QString kHooksTimelineIcon = QStringLiteral("timeline");

// Walks up from the widget itself and returns the nearest dialog, or null when no ancestor is one,
// in which case the caller closes nothing.
core::OverlayDialog *hooksEnclosingDialog(QWidget *widget)
{
    for (QObject *object = widget; object; object = object->parent()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(object))
            return dialog;
    }
    return nullptr;
}

// Turns the member's inside flag over behind the loader dialog (which shows a refusal with its
// retry), then closes the entry dialog, whatever the loader dialog closed with.
QCoro::Task<> hooksChangeInside(QPointer<QWidget> footer, bool newState, QString userId,
                                std::shared_ptr<TurnstileApi> api)
{
    if (!footer)
        co_return;
    core::LoaderDialogOptions options;
    // The target state is fixed at the tap, so each run of this call asks for the same one: for a
    // member who was inside, a retry sends false again and does not flip back.
    options.onExec = [api, newState, userId] {
        return api->icerideDisaridaDurumDegistir(newState, userId);
    };
    QCoro::Task<bool> running = core::Manager::loaderDialog(footer.data(), std::move(options));
    co_await std::move(running);
    // The entry dialog can be destroyed while the loader dialog is open, and the footer with it,
    // so the pointer is tested again before its parents are walked.
    if (!footer)
        co_return;
    // Closing here ends the wait in hooksOpenEntryDialog, which ignores the value and goes on to
    // the refresh.
    if (core::OverlayDialog *dialog = hooksEnclosingDialog(footer.data()))
        dialog->closeWith(true);
}

// The one centred button under the entry dialog's body.
QWidget *hooksEntryFooter(bool inside, const QString &userId,
                          const std::shared_ptr<TurnstileApi> &api)
{
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("gecisFacilityFooter"));
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    // The tap's coroutine can outlast the footer; the QPointer then turns null where a raw pointer
    // would dangle.
    QPointer<QWidget> guard(footer);
    widget::SButton::Options options;
    options.onTab = [guard, inside, userId, api] {
        core::fireAndForget(hooksChangeInside(guard, !inside, userId, api), "facility status");
    };
    if (inside)
        options.bgColor = tmpl::Template::colorRed();
    options.width = 200;
    auto *button = new widget::SButton(Lang::txt(inside ? QStringLiteral("tesis_durumu_disarida")
                                                        : QStringLiteral("tesis_durumu_içeride")),
                                       std::move(options), footer);
    button->setObjectName(QStringLiteral("gecisFacilityToggleButton"));
    row->addStretch(1);
    row->addWidget(button);
    row->addStretch(1);
    return footer;
}

// Parameters are taken by value so that the coroutine keeps its own copies: the button and its tap
// handler may be gone by the time the dialog closes.
QCoro::Task<> hooksOpenEntryDialog(QPointer<QWidget> owner, bool inside, QString userId,
                                   std::shared_ptr<TurnstileApi> api, core::HookCallback refresh)
{
    if (!owner)
        co_return;
    core::DialogOptions options;
    options.title =
        Lang::txt(inside ? QStringLiteral("tesis_cikis_yap") : QStringLiteral("tesis_giris_yap"));
    options.titleIcon = tmpl::MaterialIcon::icon(kHooksWalkIcon, Qt::white, 24);
    options.mode = inside ? core::DialogMode::danger : core::DialogMode::standard;
    options.constraints = QSize(350, 500);
    // A line of the mode colour over the footer: a filled one would hide the button of the same
    // colour.
    options.footerStyle = core::DialogHeaderStyle::minimal;
    options.onBottomWidget = [inside, userId, api](core::Context, core::DialogRefresh) {
        return hooksEntryFooter(inside, userId, api);
    };
    core::DialogBodyBuilder body = [userId](core::Context, core::DialogRefresh) {
        return createMemberCommandPanel(userId);
    };
    QCoro::Task<QVariant> shown =
        core::Manager::openDialog(std::move(body), owner.data(), std::move(options));
    co_await std::move(shown);
    // The profile reloads after every close; a profile that has gone has nothing to reload.
    if (owner && refresh)
        refresh(QVariant());
}

// Unlike the entry dialog, nothing follows the close, so the owner is needed only to open the
// dialog and is not tested again.
QCoro::Task<> hooksOpenVisitHistory(QPointer<QWidget> owner, QString userId)
{
    if (!owner)
        co_return;
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("ziyaret_gecmisi"));
    options.titleIcon = tmpl::MaterialIcon::icon(kHooksTimelineIcon, Qt::white, 24);
    options.scrollable = false;
    core::DialogBodyBuilder body = [userId](core::Context, core::DialogRefresh) {
        return createTesisZiyaretOzet(userId);
    };
    QCoro::Task<QVariant> shown =
        core::Manager::openDialog(std::move(body), owner.data(), std::move(options));
    co_await std::move(shown);
}

} // namespace

bool memberIsInside(const QVariantMap &hookData)
{
    // A missing key gives an invalid QVariant, whose toMap() is an empty map, so the chain needs
    // no test at each level.
    const QVariant flag = hookData.value(QStringLiteral("data"))
                              .toMap()
                              .value(QStringLiteral("bilgiler"))
                              .toMap()
                              .value(QStringLiteral("isInside"));
    // QVariant's toBool() would also accept the number 1 or the text "true"; the type test makes
    // both count as outside.
    return flag.typeId() == QMetaType::Bool && flag.toBool();
}

QString memberObjectId(const QVariantMap &hookData)
{
    const QString fromUser =
        hookData.value(QStringLiteral("user")).toMap().value(QStringLiteral("objectId")).toString();
    // An empty "objectId" falls back just like a missing one; with neither key set the result is
    // an empty string.
    return fromUser.isEmpty() ? hookData.value(QStringLiteral("userId")).toString() : fromUser;
}

QWidget *createFacilityStatusButton(core::Context context, const QVariantMap &hookData,
                                    const core::HookCallback &refresh)
{
    const bool inside = memberIsInside(hookData);
    const QString userId = memberObjectId(hookData);
    // Shared ownership keeps the client alive for a dialog or request that outlasts the button;
    // repeated taps use the same one.
    auto api = std::make_shared<TurnstileApi>();
    const QPointer<QWidget> owner(context);
    widget::SButton::Options options;
    options.onTab = [owner, inside, userId, api, refresh] {
        core::fireAndForget(hooksOpenEntryDialog(owner, inside, userId, api, refresh),
                            "facility status dialog");
    };
    options.bgColor = inside ? tmpl::Template::colorGreen() : tmpl::Template::colorRed();
    options.iconData = widget::materialGlyph(kHooksWalkIcon);
    auto *button = new widget::SButton(
        Lang::txt(inside ? QStringLiteral("tesiste") : QStringLiteral("tesiste_degil")),
        std::move(options), context);
    button->setObjectName(QStringLiteral("gecisFacilityStatusButton"));
    return button;
}

QWidget *createVisitHistoryButton(core::Context context, const QVariantMap &hookData)
{
    const QString userId = memberObjectId(hookData);
    const QPointer<QWidget> owner(context);
    widget::SButton::Options options;
    options.onTab = [owner, userId] {
        core::fireAndForget(hooksOpenVisitHistory(owner, userId), "visit history dialog");
    };
    options.iconData = widget::materialGlyph(kHooksTimelineIcon);
    auto *button = new widget::SButton(Lang::txt(QStringLiteral("ziyaret_gecmisi")),
                                       std::move(options), context);
    button->setObjectName(QStringLiteral("gecisVisitHistoryButton"));
    return button;
}

} // namespace geciskontrol
