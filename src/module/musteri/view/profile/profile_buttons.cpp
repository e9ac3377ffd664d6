/*
 * Builds the buttons of a member's profile in a fixed order: edit, if the user may edit this
 * member, then the widgets contributed through a module hook, then the card print button. The
 * member is the "bilgiler" object of the profile response; if that is missing, the member is an
 * empty object with an empty identifier. Click handlers own copies of what they need, because they
 * run long after this call has returned.
 */
#include "module/musteri/view/profile/profile_buttons.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/session/account_model.h"
#include "module/musteri/musteri_constants.h"
#include "module/musteri/public/customer_entry_pages.h"
#include "module/musteri/view/profile/member_card_dialog.h"
#include "page/manager.h"
#include "widget/button/s_button.h"

#include <QPointer>
#include <QVariantMap>

namespace musteri {

using core::Lang;

namespace {

constexpr widget::IconData kProfilePrintIcon{0xe8ad};
const QString kProfileButtonsHook = QStringLiteral("musteriprofilebuttons");

// The edit page for the member; the tab reloads when it closes, whatever it closed with.
QCoro::Task<> editMember(QPointer<QWidget> context, QString memberId,
                         std::function<void()> refreshPage)
{
    QWidget *page = createMusteriDuzenlePage(context.data(), memberId);
    auto opening = core::Manager::openExtrenalPage(page, context.data());
    co_await std::move(opening);
    // Calling an empty std::function would throw, so callers may leave the callback out.
    if (refreshPage)
        refreshPage();
}

// Staff who may edit members may edit this one, unless it is an administrator's record and
// they are not an administrator themselves.
bool mayEditMember(const QJsonObject &member)
{
    // A permission error ends the check at once; the administrator rule is consulted only after it
    // passes.
    if (core::AccountService::yetkiHatasi(kModuleName, QStringLiteral("musteriGuncelle")))
        return false;
    // A missing or non-boolean "isAdmin" counts as false, so such a record is treated as an
    // ordinary member's.
    return member.value(QLatin1String("isAdmin")).toBool(false) != true ||
           core::AccountService::isAdmin();
}

} // namespace

QList<QWidget *> profileButtons(QWidget *context, const QJsonObject &result,
                                std::function<void()> refreshPage)
{
    const QJsonObject bilgiler = result.value(QLatin1String("bilgiler")).toObject();
    const QString memberId = bilgiler.value(QLatin1String("objectId")).toString();
    // Held weakly by the click handlers, so it turns null instead of dangling when the widget is
    // destroyed.
    QPointer<QWidget> owner = context;
    QList<QWidget *> buttons;

    if (mayEditMember(bilgiler)) {
        auto *edit = new widget::SButton(
            Lang::txt(QStringLiteral("profili_duzenle")),
            {.onTab =
                 [owner, memberId, refreshPage] {
                     core::fireAndForget(editMember(owner, memberId, refreshPage), "edit member");
                 },
             .iconData = widget::Icons::edit},
            context);
        edit->setObjectName(QStringLiteral("profileEditButton"));
        buttons.append(edit);
    }

    // The member as a server record in its wire form, whose class contributors may read.
    QJsonObject user = bilgiler;
    // Added only when absent, so a class name sent by the server is kept. The change is made on a
    // copy; the card dialog gets `bilgiler` as it came.
    if (!user.contains(QLatin1String("__className")))
        user.insert(QLatin1String("__className"), QStringLiteral("_User"));
    const QVariantMap arguments{
        {QStringLiteral("user"), user.toVariantMap()},
        {QStringLiteral("userId"), memberId},
        {QStringLiteral("data"), result.toVariantMap()},
    };
    // Contributed widgets call this to reload the profile; the value they pass is ignored.
    const core::HookCallback reload = [refreshPage](const QVariant &) {
        if (refreshPage)
            refreshPage();
    };
    for (QWidget *contributed :
         core::ModuleManager::getHookWidgets(context, kProfileButtonsHook, arguments, reload)) {
        // Null entries are skipped, so the caller need not expect them in the list.
        if (contributed)
            buttons.append(contributed);
    }

    // Added without a permission test, so the list is never empty.
    auto *print = new widget::SButton(
        Lang::txt(QStringLiteral("musteri_karti")),
        {.onTab =
             [owner, bilgiler] {
                 core::fireAndForget(openMemberCardDialog(owner, bilgiler), "member card");
             },
         .iconData = kProfilePrintIcon},
        context);
    print->setObjectName(QStringLiteral("profilePrintButton"));
    buttons.append(print);
    return buttons;
}

} // namespace musteri
