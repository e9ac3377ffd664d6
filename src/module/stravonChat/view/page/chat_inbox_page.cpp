/*
 * Shows the chat inbox as one stack of four panels: loading, empty, error, and the partner list
 * with its conversation. ChatInboxPage owns the StravonChatNotifier and starts the inbox load;
 * ChatInboxContent borrows the state and picks a panel from it in rebuild whenever the state
 * signals a change. Row clicks, picks from the new-chat popup and the retry button start
 * coroutines on that same state instead of touching the panels. The content refers to the state
 * throughout its life, so it has to be destroyed first.
 */
#include "module/stravonChat/view/page/chat_inbox_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/websocket/websocket_notifier.h"
#include "module/stravonChat/view/page/chat_page.h"
#include "module/stravonChat/view/widget/chat_badge.h"
#include "module/stravonChat/view/widget/chat_delegates.h"
#include "module/stravonChat/view/widget/chat_image_cache.h"
#include "module/usersearch/public/user_select_popup.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/container/containers.h"
#include "widget/display/busy_spinner.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace stravonChat {

using core::Lang;

// Builds the button that opens the user picker; the inbox places one in the empty panel, one in
// the error panel and one under the partner list. The chosen user's fields become a partner that
// is passed to startChat.
QWidget *createNewChatButton(StravonChatNotifier &state, QWidget *parent)
{
    // Falls back to white when the scheme has no valid onPrimary, so the icon and label get a
    // defined colour on the primary background.
    const QColor onPrimary = widget::style::scheme().onPrimary.isValid()
                                 ? widget::style::scheme().onPrimary
                                 : QColor(Qt::white);
    auto *face = new QWidget;
    face->setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(face);
    row->setContentsMargins(12, 10, 12, 10);
    row->addStretch();
    auto *icon = new QLabel(face);
    icon->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("add"), onPrimary, 22));
    row->addWidget(icon);
    auto *label = new QLabel(Lang::txt(QStringLiteral("yeni_sohbet")), face);
    label->setFont(widget::style::font(15, 600));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, onPrimary);
    label->setPalette(palette);
    row->addWidget(label);
    row->addStretch();

    // The pointer is weak because the picker's callback may run after the state is gone; the
    // choice is then ignored.
    const QPointer<StravonChatNotifier> owner(&state);
    auto *picker = new usersearch::UserSelectPopup(face, [owner](const core::ServerRecord &user) {
        if (owner)
            core::fireAndForget(owner->startChat(partnerFromUser(user.fields())), "chat start");
    });
    picker->setObjectName(QStringLiteral("chatNewChat"));
    widget::SContentPrimaryContainer::Options options;
    options.bgColor = widget::style::scheme().primary;
    options.padding = QMargins(0, 0, 0, 0);
    auto *box = new widget::SContentPrimaryContainer(picker, options, parent);
    box->setObjectName(QStringLiteral("chatNewChatBox"));
    return box;
}

ChatInboxContent::ChatInboxContent(StravonChatNotifier &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("chatInboxContent"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack);

    m_loading = new QWidget(m_stack);
    auto *loading = new QVBoxLayout(m_loading);
    loading->addWidget(new widget::BusySpinner(36, m_loading), 0, Qt::AlignCenter);
    m_stack->addWidget(m_loading);

    m_empty = new QWidget(m_stack);
    m_empty->setObjectName(QStringLiteral("chatEmptyInbox"));
    auto *empty = new QVBoxLayout(m_empty);
    empty->addStretch();
    auto *none = new QLabel(Lang::txt(QStringLiteral("sohbet_bulunmuyor")), m_empty);
    none->setFont(widget::style::font(22));
    none->setAlignment(Qt::AlignCenter);
    none->setWordWrap(true);
    empty->addWidget(none);
    empty->addSpacing(30);
    QWidget *emptyButton = createNewChatButton(m_state, m_empty);
    emptyButton->setMaximumWidth(200);
    emptyButton->setMinimumWidth(200);
    empty->addWidget(emptyButton, 0, Qt::AlignHCenter);
    empty->addStretch();
    m_stack->addWidget(m_empty);

    m_error = new QWidget(m_stack);
    m_error->setObjectName(QStringLiteral("chatInboxError"));
    auto *errorColumn = new QVBoxLayout(m_error);
    // The two stretches hold places 0 and 1 and the button goes in at 2. When rebuild later
    // inserts the error body at 1, the order becomes stretch, body, stretch, button, spacing: the
    // error is centred in the room above a button that stays near the bottom.
    errorColumn->addStretch();
    errorColumn->addStretch();
    QWidget *errorButton = createNewChatButton(m_state, m_error);
    errorButton->setFixedWidth(200);
    errorColumn->insertWidget(2, errorButton, 0, Qt::AlignHCenter);
    errorColumn->addSpacing(20);
    m_stack->addWidget(m_error);

    // The list and the conversation; laid out by hand so the narrow window lays one over the
    // other.
    m_main = new QWidget(m_stack);
    m_column = new QWidget(m_main);
    m_column->setObjectName(QStringLiteral("chatPartnerColumn"));
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    m_columnStack = new QStackedWidget;
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("chatPartnerList"));
    // The view does not take ownership of its model, which remains part of the state; the delegate
    // below is freed through its parent, the list.
    m_list->setModel(&m_state.partners());
    m_cards = new ChatPartnerDelegate(&m_state.partners(), m_list);
    m_list->setItemDelegate(m_cards);
    // Rows of one height lay out in one pass at once, however many; batches would only paint
    // the list twice.
    m_list->setUniformItemSizes(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setCursor(Qt::PointingHandCursor);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) {
        // The row is checked against the current list before it is read. startChat takes its
        // partner by value, so the running coroutine does not depend on the row staying in place.
        if (index.isValid() && index.row() < m_state.partners().size())
            core::fireAndForget(m_state.startChat(m_state.partners().at(index.row())),
                                "chat start");
    });
    // A picture that arrives late changes no model data, so the list has to be told to repaint.
    // Using the viewport as context ends the connection when the viewport is destroyed.
    connect(&ChatImageCache::instance(), &ChatImageCache::loaded, m_list->viewport(),
            [list = m_list] { list->viewport()->update(); });
    m_columnStack->addWidget(m_list);
    m_noRows = new QLabel(Lang::txt(QStringLiteral("sohbet_bulunamadi")));
    m_noRows->setAlignment(Qt::AlignCenter);
    m_noRows->setWordWrap(true);
    m_columnStack->addWidget(m_noRows);
    widget::SContentPrimaryContainer::Options listOptions;
    auto *listBox = new widget::SContentPrimaryContainer(m_columnStack, listOptions, m_column);
    column->addWidget(listBox, 1);
    column->addWidget(createNewChatButton(m_state, m_column));
    m_chat = new ChatPage(m_state, m_main);
    m_stack->addWidget(m_main);
    // The stack sizes its page after this widget's own resize: lay out when the page is sized.
    m_main->installEventFilter(this);

    connect(&m_state, &core::ChangeNotifier::changed, this, &ChatInboxContent::rebuild);
    // The signal reports later changes only; this call shows the state as it is now.
    rebuild();
}

QWidget *ChatInboxContent::shownPanel() const
{
    return m_stack->currentWidget();
}

void ChatInboxContent::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

// Watches m_main's resize without consuming it: the event still takes its normal course.
bool ChatInboxContent::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_main && event->type() == QEvent::Resize)
        arrange();
    return QWidget::eventFilter(watched, event);
}

// Places the partner column and the conversation inside m_main. A direct chat fills the area
// without the column, a wide window puts the two side by side, and a narrow one gives both the
// full area with the conversation on top.
void ChatInboxContent::arrange()
{
    const QRect area = m_main->rect();
    m_wide = !tmpl::Template::isMobileView(this);
    if (m_state.isDirectChat()) {
        m_column->hide();
        m_chat->setGeometry(area);
        m_chat->show();
        return;
    }
    if (m_wide) {
        // The column takes its responsive share but is never narrower than 240 pixels.
        const int columnWidth =
            std::max(240, int(tmpl::Template::getResponsiveWidth(this, 4, {.lg = 3, .xl = 3})));
        const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
        // QRect::right() is left + width - 1, hence the + 1. With an area 1200 wide starting at 0
        // and a column of 300, right-to-left puts the column at 1199 - 300 + 1 = 900 and the
        // conversation at 0 to 899; left-to-right puts them at 0 and 300.
        const QRect columnRect(rightToLeft ? area.right() - columnWidth + 1 : area.left(),
                               area.top(), columnWidth, area.height());
        const QRect chatRect(rightToLeft ? area.left() : area.left() + columnWidth, area.top(),
                             area.width() - columnWidth, area.height());
        m_column->setGeometry(columnRect);
        m_chat->setGeometry(chatRect);
        m_column->show();
        m_chat->show();
        return;
    }
    m_column->setGeometry(area);
    m_chat->setGeometry(area);
    m_column->show();
    // With no partner selected the conversation must be hidden here, or it would cover the list it
    // shares the area with.
    m_chat->setVisible(m_state.selectedPartner.has_value());
    m_chat->raise();
}

// Chooses the panel; the first matching case wins, so the order matters. Loading comes before
// everything, and a direct chat comes before the inbox checks because it needs no partner list.
void ChatInboxContent::rebuild()
{
    if (m_state.isLoading()) {
        m_stack->setCurrentWidget(m_loading);
        return;
    }
    if (m_state.isDirectChat()) {
        m_stack->setCurrentWidget(m_main);
        arrange();
        return;
    }
    // A failed inbox load takes over the screen only while no conversation is open; with a partner
    // selected the conversation stays visible.
    if (m_state.inboxFailure() && !m_state.selectedPartner) {
        // The previous error body is removed before a new one is built, otherwise repeated
        // failures would stack up in the column.
        delete m_errorBody;
        const QPointer<StravonChatNotifier> owner(&m_state);
        QWidget *retry = shell::retryButton([owner] {
            if (owner) {
                // Loading is set before the request starts so that rebuild can choose the spinner
                // over the old failure.
                owner->setLoadingStatus(true);
                core::fireAndForget(owner->loadInbox(), "chat inbox retry");
            }
        });
        m_errorBody = new shell::ApiErrorWidget(m_state.inboxFailure(), retry, m_error);
        static_cast<QVBoxLayout *>(m_error->layout())->insertWidget(1, m_errorBody);
        m_stack->setCurrentWidget(m_error);
        return;
    }
    if (m_state.partners().isEmpty() && !m_state.selectedPartner) {
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    // The list can be empty here only when a partner is selected, since the check above has
    // handled the other case; the column then shows its "no rows" text beside the conversation.
    m_columnStack->setCurrentWidget(m_state.partners().isEmpty() ? static_cast<QWidget *>(m_noRows)
                                                                 : m_list);
    m_stack->setCurrentWidget(m_main);
    arrange();
}

// ---- the page ----------------------------------------------------------------------------------

ChatInboxPage::ChatInboxPage(QWidget *parent)
    : ChatInboxPage(StravonChatNotifier::serverCalls(), parent)
{}

// Sets up in a fixed order: the state exists before the content that refers to it, and the content
// is connected before the load starts, so it sees the changes the load signals.
ChatInboxPage::ChatInboxPage(StravonChatNotifier::Calls calls, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<StravonChatNotifier>(std::move(calls)))
{
    setObjectName(QStringLiteral("chatInboxPage"));
    resetChatBadge();
    m_state->setWebSocket(core::WebSocketNotifier::instance());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_content = new ChatInboxContent(*m_state, this);
    layout->addWidget(m_content);
    core::fireAndForget(m_state->loadInbox(), "chat inbox");
}

// Deletes the content by hand because members are destroyed before QObject deletes its children:
// left to that, the content would outlive m_state and hold a dangling reference.
ChatInboxPage::~ChatInboxPage()
{
    // The widgets go first: they listen to the state.
    delete m_content;
    m_state->dispose();
}

} // namespace stravonChat
