/*
 * Takes the deletion of one member from the button press to the closed profile. The button starts
 * askAndDelete(), which waits for the confirmation and then runs deleteConfirmed(); that one has
 * the notifier make the server call and show the outcome. The notifier's loading flag drives the
 * page, which swaps spinner and content on each change signal. The page can be destroyed during
 * any of the waits, so the coroutines hold weak pointers and test them before they use the page
 * again.
 */
#include "module/musteri/view/profile/member_delete_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "template/theme/s_alert.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_spinner.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace musteri {

using core::Lang;
using core::MessageDialog;
using core::MessageDialogType;
using core::RestResult;

QCoro::Task<RestResult> UserDeleteNotifier::deleteUser(QString userId)
{
    QPointer<UserDeleteNotifier> self = this;
    // A copy of the shared pointer keeps the provider alive for the whole call, even if the
    // notifier is destroyed meanwhile.
    const std::shared_ptr<MusteriProvider> calls = provider;
    QString failureText;
    bool threw = false;
    // The two callbacks share `threw` and `failureText`, which are locals of this coroutine, so
    // neither may be called after it has ended. The form that `show` picks depends on what `seen`
    // stored, so `seen` has to run first.
    core::SaveFailure failure{
        .show =
            [this, &threw](const QString &reason) {
                if (!context)
                    return;
                // A thrown error is shown as its bare text. A refusal with the reason "x" is shown
                // as the translated failure text followed by ": x", in the error colour.
                if (threw)
                    MessageDialog::show(reason);
                else
                    MessageDialog::show(QString(Lang::txt(QStringLiteral("abone_silinemedi")) +
                                                QStringLiteral(": ") + reason),
                                        MessageDialogType::error, tmpl::getColors().error);
            },
        .seen =
            [&failureText, &threw](const QString &text, bool thrown) {
                failureText = text;
                threw = thrown;
            }};
    QCoro::Task<std::optional<RestResult>> removing = core::awaitedSave(
        this, {.set = [this](bool on) { setLoadingStatus(on); }},
        [calls, userId] { return calls->musteriSil(userId); }, std::move(failure));
    const std::optional<RestResult> removed = co_await std::move(removing);
    // No value means that the save failed; the text recorded by `seen` becomes the message of the
    // result.
    if (!removed)
        co_return RestResult::failure(failureText);
    // `self` is tested first because `context` is a member of the notifier and cannot be read once
    // that is gone.
    if (self && context)
        MessageDialog::show(Lang::txt(QStringLiteral("abone_basariyla_silindi")),
                            MessageDialogType::success, tmpl::getColors().primary);
    co_return *removed;
}

// ---------------------------------------------------------------------------------------------

UserProfileDelete::UserProfileDelete(const core::ServerRecord &member, QWidget *parent)
    : QWidget(parent)
    , m_member(member)
    , m_notifier(new UserDeleteNotifier(this))
    , m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("memberDeletePage"));
    m_notifier->context = this;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    // Added to the stack first, which makes it the current page until sync() chooses another.
    m_spinnerPage = new QWidget;
    auto *spinnerLayout = new QVBoxLayout(m_spinnerPage);
    spinnerLayout->addWidget(new widget::BusySpinner(48), 0, Qt::AlignCenter);
    m_stack->addWidget(m_spinnerPage);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_delete = new widget::SButton(
        Lang::txt(QStringLiteral("aboneyi_sil")),
        {.onTab = [this] { core::fireAndForget(askAndDelete(), "member delete"); },
         .bgColor = QColor(0xE5, 0x39, 0x35),
         .width = widget::SButton::fill,
         .iconData = widget::Icons::deleteOutline});
    m_delete->setObjectName(QStringLiteral("deleteMemberButton"));
    column->addWidget(m_delete);
    auto *notice = new tmpl::SAlert(Lang::txt(QStringLiteral("silinen_musteri_geri_alinamaz")),
                                    tmpl::AlertType::danger);
    notice->setObjectName(QStringLiteral("deleteNotice"));
    column->addWidget(notice);
    auto *panel = new widget::SContentPrimaryContainer(content);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_contentPage = new QWidget;
    auto *holder = new QVBoxLayout(m_contentPage);
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addWidget(panel);
    // The stretch takes the spare height, so the panel stays at the top of the page.
    holder->addStretch(1);
    m_stack->addWidget(m_contentPage);

    // Connected before the loading flag is cleared, so that this first change already reaches
    // sync() and replaces the spinner with the content.
    connect(m_notifier, &core::ChangeNotifier::changed, this, &UserProfileDelete::sync);
    // Nothing to load: the page opens ready.
    m_notifier->setLoadingStatus(false);
}

bool UserProfileDelete::isShowingSpinner() const
{
    return m_stack->currentWidget() == m_spinnerPage;
}

void UserProfileDelete::sync()
{
    m_stack->setCurrentWidget(m_notifier->isLoading() ? m_spinnerPage : m_contentPage);
}

QCoro::Task<> UserProfileDelete::askAndDelete()
{
    // A press while a deletion is running is ignored.
    if (m_notifier->isLoading())
        co_return;
    QPointer<UserProfileDelete> self = this;
    // The name is the dialog's title. "  Ada " gives "Ada", while a missing or blank name falls
    // back to the button's text.
    QString name = m_member.get(QStringLiteral("nameSurname")).toString().trimmed();
    if (name.isEmpty())
        name = Lang::txt(QStringLiteral("aboneyi_sil"));
    QPointer<widget::ConfirmDialog> dialog = new widget::ConfirmDialog(
        window(), name, Lang::txt(QStringLiteral("kullanici_silinecek_onayliyor_musunuz")), true);
    dialog->setObjectName(QStringLiteral("memberDeleteDialog"));
    dialog->confirmButton()->setText(Lang::txt(QStringLiteral("sil")));
    dialog->cancelButton()->setText(Lang::txt(QStringLiteral("vazgec")));
    // open() returns at once, unlike exec(); the answer arrives through the awaited
    // dialogFinished().
    dialog->open();
    const int code = co_await widget::dialogFinished(dialog.data());
    // The dialog is disposed of before the page is tested, so it is also removed when the page has
    // gone. It may itself have been destroyed during the wait, hence the test.
    if (dialog)
        dialog->deleteLater();
    if (!self || code != QDialog::Accepted)
        co_return;
    auto deleting = deleteConfirmed();
    co_await std::move(deleting);
}

// Does not ask for confirmation; askAndDelete() does that before calling it. On failure the page
// stays open, and the notifier has already dealt with the message.
QCoro::Task<bool> UserProfileDelete::deleteConfirmed()
{
    QPointer<UserProfileDelete> self = this;
    auto deleting = m_notifier->deleteUser(m_member.get(QStringLiteral("objectId")).toString());
    const RestResult result = co_await std::move(deleting);
    if (!result.success)
        co_return false;
    // The member is gone: the profile that showed it closes.
    if (self)
        core::Navigator::popFrom(self);
    // Also true when the page vanished during the call, since the member was deleted all the same.
    co_return true;
}

} // namespace musteri
