/*
 * Builds a chat widget for one member and shows it in a dialog. A click on the button starts a
 * detached coroutine that opens the dialog; the dialog's body builder then makes the page, and the
 * page's constructor starts the conversation. The page owns the notifier while its content works
 * on a reference to it, so the order of setup and teardown matters.
 */
#include "module/stravonChat/view/page/chat_view_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/websocket/websocket_notifier.h"
#include "module/stravonChat/stravonChat_constants.h"
#include "module/stravonChat/view/page/chat_inbox_page.h"
#include "page/manager.h"
#include "template/icon/material_icon.h"
#include "widget/button/s_button.h"

#include <QJsonObject>
#include <QPointer>
#include <QVBoxLayout>

namespace stravonChat {

ChatPartnerModel ChatViewPage::partnerOf(const QVariantMap &user)
{
    return partnerFromUser(QJsonObject::fromVariantMap(user));
}

ChatViewPage::ChatViewPage(const QVariantMap &user, QWidget *parent)
    : ChatViewPage(user, StravonChatNotifier::serverCalls(), parent)
{}

ChatViewPage::ChatViewPage(const QVariantMap &user, StravonChatNotifier::Calls calls,
                           QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<StravonChatNotifier>(std::move(calls)))
{
    setObjectName(QStringLiteral("chatViewPage"));
    m_state->setDialogMode(true);
    m_state->setWebSocket(core::WebSocketNotifier::instance());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_content = new ChatInboxContent(*m_state, this);
    layout->addWidget(m_content);
    // Comes last, once dialog mode, socket and content are in place. A constructor cannot await,
    // so the task runs detached.
    core::fireAndForget(m_state->starDirectChat(partnerOf(user)), "chat direct");
}

ChatViewPage::~ChatViewPage()
{
    // Deleted by hand while the notifier still exists. Left to QWidget's destructor, the content
    // would outlive `m_state`, which is destroyed earlier as a member, and its reference would
    // dangle.
    delete m_content;
    m_state->dispose();
}

QCoro::Task<> openMemberChatDialog(QWidget *context, QVariantMap user)
{
    // A null context ends the coroutine without a dialog. `user` is a by-value parameter, so the
    // coroutine keeps its own copy while it is suspended.
    const QPointer<QWidget> owner(context);
    if (!owner)
        co_return;
    core::DialogOptions options;
    options.title = user.value(QStringLiteral("nameSurname")).toString();
    options.titleIcon = tmpl::MaterialIcon::icon(QString(kBubbleIcon), Qt::white, 24);
    options.mode = core::DialogMode::standard;
    options.scrollable = false;
    core::DialogBodyBuilder body = [user](core::Context, core::DialogRefresh) {
        return new ChatViewPage(user);
    };
    QCoro::Task<QVariant> shown =
        core::Manager::openDialog(std::move(body), owner.data(), std::move(options));
    co_await std::move(shown);
}

QWidget *createSendMessageButton(core::Context context, const QVariantMap &hookData)
{
    const QVariantMap user = hookData.value(QStringLiteral("user")).toMap();
    // The click handler holds a guarded pointer and its own copy of the record: once the context
    // widget is destroyed, a click does nothing.
    const QPointer<QWidget> owner(context);
    widget::SButton::Options options;
    options.onTab = [owner, user] {
        if (owner)
            core::fireAndForget(openMemberChatDialog(owner.data(), user), "member chat dialog");
    };
    options.iconData = {tmpl::MaterialIcon::codePoint(QString(kBubbleIcon))};
    auto *button = new widget::SButton(core::Lang::txt(QStringLiteral("mesaj_gonder")),
                                       std::move(options), context);
    button->setObjectName(QStringLiteral("chatSendMessageButton"));
    return button;
}

} // namespace stravonChat
