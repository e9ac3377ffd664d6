#pragma once

// The conversation view `ChatPage`: the header (unless the state is a dialog's), the messages
// as painted bubbles in `ChatMessageView`, the waiting file over them and the send bar. It
// reads the state it is given and follows its notifications; the list follows the message
// model's own row changes, so a push repaints one row, not the conversation.

#include "module/stravonChat/notifier/stravon_chat_notifier.h"

#include <QListView>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace widget {
class STextInput;
class StorageUploadWidget;
} // namespace widget

namespace stravonChat {

class ChatBubbleDelegate;

//! The message list: batched layout, per-pixel scrolling, the viewport kept in place when older
//! messages are put above, scrolling to the end on request, older pages asked for at the top,
//! a long press on an own bubble deleting it and a tap on a thumbnail opening the picture.
class ChatMessageView final : public QListView
{
    Q_OBJECT
public:
    //! Distance from the top within which older messages are asked for.
    static constexpr int kTopZone = 50;
    static constexpr int kLongPressMs = 600;

    explicit ChatMessageView(StravonChatNotifier &state, QWidget *parent = nullptr);

    ChatBubbleDelegate *bubbles() const { return m_delegate; }
    //! Scrolls to the end over 300 ms and stays there while the layout grows.
    void scrollToEnd();
    //! Starts asking for older pages at the top (500 ms after the view is first shown).
    void armTopTrigger() { m_topArmed = true; }
    bool isTopArmed() const { return m_topArmed; }
    bool isAtEnd() const;

signals:
    void attachmentClicked(int row);
    void deleteRequested(int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void onRangeChanged(int min, int max);
    void onValueChanged(int value);
    void onUserScroll();
    void setScroll(int value);
    void askOlder();

    StravonChatNotifier &m_state;
    ChatBubbleDelegate *m_delegate;
    QVariantAnimation m_animation;
    QTimer m_longPress;
    int m_pressedRow = -1;
    bool m_programmatic = false;
    bool m_stickToEnd = false;
    bool m_keepPlace = false;
    int m_keptValue = 0;
    int m_keptMax = 0;
    bool m_topArmed = false;
    bool m_shownOnce = false;
};

class ChatPage final : public QWidget
{
    Q_OBJECT
public:
    explicit ChatPage(StravonChatNotifier &state, QWidget *parent = nullptr);

    ChatMessageView *messageList() const { return m_list; }
    QWidget *header() const { return m_header; }
    QToolButton *backButton() const { return m_back; }
    QPushButton *nameButton() const { return m_name; }
    //! The prompt shown with no open conversation.
    QLabel *prompt() const { return m_prompt; }
    QWidget *loadingPanel() const { return m_loading; }
    QWidget *errorPanel() const { return m_error; }
    QProgressBar *olderProgress() const { return m_olderProgress; }
    QWidget *uploadLayer() const { return m_uploadLayer; }
    QToolButton *uploadCancel() const { return m_uploadCancel; }
    widget::STextInput *messageBox() const { return m_input; }
    QToolButton *sendButton() const { return m_send; }
    QWidget *sendingIndicator() const { return m_sending; }
    widget::StorageUploadWidget *attachButton() const { return m_attach; }
    //! The panel shown in the message area now.
    QWidget *shownArea() const;

    //! Opens the picture dialog of a message's attachment.
    static void openAttachment(QWidget *context, const QString &fileName);

private:
    void rebuild();
    void rebuildHeader();
    void rebuildError();

    StravonChatNotifier &m_state;
    QStackedWidget *m_views = nullptr;
    QLabel *m_prompt = nullptr;
    QWidget *m_conversation = nullptr;
    QWidget *m_header = nullptr;
    QToolButton *m_back = nullptr;
    QWidget *m_avatarSlot = nullptr;
    QWidget *m_avatar = nullptr;
    QPushButton *m_name = nullptr;
    QString m_headerFor;
    QStackedWidget *m_area = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_listPanel = nullptr;
    QWidget *m_error = nullptr;
    const core::RestResult *m_errorShown = nullptr;
    ChatMessageView *m_list = nullptr;
    QProgressBar *m_olderProgress = nullptr;
    QWidget *m_uploadLayer = nullptr;
    QWidget *m_uploadPreviewSlot = nullptr;
    QString m_previewFor;
    QToolButton *m_uploadCancel = nullptr;
    widget::StorageUploadWidget *m_attach = nullptr;
    widget::STextInput *m_input = nullptr;
    QToolButton *m_send = nullptr;
    QWidget *m_sending = nullptr;
};

} // namespace stravonChat
