#pragma once

// The inbox: `ChatInboxPage` behind the navigation entry "chat" (it resets the badge and owns a
// fresh chat state), `ChatInboxContent` (the partner column and the conversation view, beside
// each other on wide windows and over each other on narrow ones; the conversation alone for a
// member chat dialog) and the painted rows of `ChatPartnerDelegate`. A failed inbox load shows
// the failure with "tekrar_dene" and keeps the new-chat button.

#include "module/stravonChat/notifier/stravon_chat_notifier.h"

#include <QListView>
#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QStackedWidget;

namespace usersearch {
class UserSelectPopup;
}

namespace stravonChat {

class ChatPage;
class ChatPartnerDelegate;

//! The new-chat button: the member search around an add icon and "yeni_sohbet" on the primary
//! colour; a picked member's conversation opens at once.
QWidget *createNewChatButton(StravonChatNotifier &state, QWidget *parent = nullptr);

class ChatInboxContent final : public QWidget
{
    Q_OBJECT
public:
    explicit ChatInboxContent(StravonChatNotifier &state, QWidget *parent = nullptr);

    ChatPage *chatPage() const { return m_chat; }
    QListView *partnerList() const { return m_list; }
    ChatPartnerDelegate *partnerCards() const { return m_cards; }
    QWidget *partnerColumn() const { return m_column; }
    QWidget *loadingPanel() const { return m_loading; }
    QWidget *emptyPanel() const { return m_empty; }
    QWidget *errorPanel() const { return m_error; }
    QWidget *mainPanel() const { return m_main; }
    //! "sohbet_bulunamadi" in the partner column while no row is listed.
    QLabel *noRowsLabel() const { return m_noRows; }
    //! The panel shown now.
    QWidget *shownPanel() const;
    //! True when the list and the conversation stand side by side.
    bool isWide() const { return m_wide; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void arrange();

    StravonChatNotifier &m_state;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_error = nullptr;
    QWidget *m_errorBody = nullptr;
    QWidget *m_main = nullptr;
    QWidget *m_column = nullptr;
    QStackedWidget *m_columnStack = nullptr;
    QListView *m_list = nullptr;
    ChatPartnerDelegate *m_cards = nullptr;
    QLabel *m_noRows = nullptr;
    ChatPage *m_chat = nullptr;
    bool m_wide = true;
};

//! The navigation page "chat".
class ChatInboxPage final : public QWidget
{
    Q_OBJECT
public:
    //! Resets the badge, subscribes a fresh state to the app's WebSocket and loads the inbox.
    explicit ChatInboxPage(QWidget *parent = nullptr);
    //! The same over replaced calls (tests, benchmarks).
    explicit ChatInboxPage(StravonChatNotifier::Calls calls, QWidget *parent = nullptr);
    ~ChatInboxPage() override;

    StravonChatNotifier &state() { return *m_state; }
    ChatInboxContent *content() const { return m_content; }

private:
    std::unique_ptr<StravonChatNotifier> m_state;
    ChatInboxContent *m_content = nullptr;
};

} // namespace stravonChat
