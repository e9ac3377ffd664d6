#pragma once

// The member chat dialog: `ChatViewPage`, the conversation with one member opened from the
// member profile's "mesaj_gonder" without the inbox, and the button that opens it.

#include "core/module/app_module.h"
#include "module/stravonChat/notifier/stravon_chat_notifier.h"

#include <QVariantMap>
#include <QWidget>
#include <memory>

namespace stravonChat {

class ChatInboxContent;

class ChatViewPage final : public QWidget
{
    Q_OBJECT
public:
    //! `user`: the member's record as a map ("objectId", "nameSurname", "avatarUrl").
    explicit ChatViewPage(const QVariantMap &user, QWidget *parent = nullptr);
    ChatViewPage(const QVariantMap &user, StravonChatNotifier::Calls calls,
                 QWidget *parent = nullptr);
    ~ChatViewPage() override;

    StravonChatNotifier &state() { return *m_state; }
    ChatInboxContent *content() const { return m_content; }
    //! A conversation needs room: the dialog takes this within its 800 × 700.
    QSize sizeHint() const override { return {760, 640}; }
    QSize minimumSizeHint() const override { return {360, 420}; }

    //! The partner a member map makes.
    static ChatPartnerModel partnerOf(const QVariantMap &user);

private:
    std::unique_ptr<StravonChatNotifier> m_state;
    ChatInboxContent *m_content = nullptr;
};

//! The member profile's "mesaj_gonder": opens the chat dialog titled with the member's name
//! ("" without one). Object name "chatSendMessageButton".
QWidget *createSendMessageButton(core::Context context, const QVariantMap &hookData);
//! Opens the member chat dialog and completes when it closes.
QCoro::Task<> openMemberChatDialog(QWidget *context, QVariantMap user);

} // namespace stravonChat
