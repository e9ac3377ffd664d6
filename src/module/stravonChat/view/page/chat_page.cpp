/*
 * Builds and drives the conversation view: a scrolling list of painted bubbles, the header, the
 * send bar and the picture dialog. The shared `StravonChatNotifier` holds the data. User actions
 * call into it, and its change signal runs `rebuild()`, which decides from the state alone which
 * panels show. The list listens to the message model directly and keeps its own scroll state, in
 * which following the end and holding a place exclude each other and the user's own scrolling ends
 * both. Requests start as detached coroutines, so what they need is handed over by value or
 * through guarded pointers.
 */
#include "module/stravonChat/view/page/chat_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/stravonChat/stravonChat_constants.h"
#include "module/stravonChat/view/widget/attachment_download.h"
#include "module/stravonChat/view/widget/chat_delegates.h"
#include "module/stravonChat/view/widget/chat_image_cache.h"
#include "page/manager.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_bar.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/network_image.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"
#include "widget/upload/storage_upload_widget.h"

#include <QEasingCurve>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace stravonChat {

using core::Lang;

namespace {

const QColor kPageGrey(0x75, 0x75, 0x75);

// Renders the icon at the same size the button shows it, so it is not scaled again. Auto-raise
// leaves the button flat until the pointer is over it.
QToolButton *iconButton(const QString &icon, const QColor &colour, int size, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(tmpl::MaterialIcon::icon(icon, colour, size));
    button->setIconSize(QSize(size, size));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

//! A round grey face with a person: the picture's stand-in.
QLabel *personFace(int side, QWidget *parent = nullptr)
{
    // The icon takes six tenths of the side and is centred: for a side of 40 it is 24 pixels wide
    // and starts at (40 - 24) / 2 = 8.
    QPixmap face(side, side);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xBD, 0xBD, 0xBD));
    painter.drawEllipse(face.rect());
    const int icon = side * 6 / 10;
    painter.drawPixmap((side - icon) / 2, (side - icon) / 2,
                       tmpl::MaterialIcon::pixmap(QStringLiteral("person"), Qt::white, icon));
    // Painting ends before the label takes the pixmap, because a pixmap should not be shared while
    // a painter is still active on it.
    painter.end();
    auto *label = new QLabel(parent);
    label->setPixmap(face);
    label->setFixedSize(side, side);
    return label;
}

// Without an address, or with one of blanks only, the drawn face itself is returned; otherwise it
// becomes the placeholder of the network picture. The face is created without a parent, so the
// caller has to put the result into a widget, as `rebuildHeader()` does.
QWidget *roundPicture(const std::optional<QString> &address, int side)
{
    QLabel *placeholder = personFace(side);
    if (!address || address->trimmed().isEmpty())
        return placeholder;
    QWidget *picture = tmpl::Template::urlImageWidget(
        placeholder, *address,
        {.fit = tmpl::ImageFit::Cover, .height = side, .key = {}, .thumb = {}, .width = side});
    // The circular shape is a feature of `NetworkImage` alone; a widget of another type is
    // returned as it came.
    if (auto *image = qobject_cast<widget::NetworkImage *>(picture))
        image->setCircular(true);
    return picture;
}

//! The dark layer over the list while a file waits to be sent.
class UploadLayer final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Fills the whole layer with black at 140 of 255, about 55 percent, so the list stays visible
    // beneath. The layer is a sibling of the list, so mouse events it does not handle go to their
    // common parent and not to the bubbles under it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, 140));
    }
};

} // namespace

// ---- the list ----------------------------------------------------------------------------------

ChatMessageView::ChatMessageView(StravonChatNotifier &state, QWidget *parent)
    : QListView(parent)
    , m_state(state)
    , m_delegate(new ChatBubbleDelegate(&state.messages(), this))
{
    setObjectName(QStringLiteral("chatMessageList"));
    setModel(&state.messages());
    setItemDelegate(m_delegate);
    // Rows are laid out in batches of 400, so the scroll range of a long conversation grows in
    // several steps. `onRangeChanged()` exists to correct the position after each of them.
    setLayoutMode(QListView::Batched);
    setBatchSize(400);
    setResizeMode(QListView::Adjust);
    // The scroll bar has to count pixels, not rows: `kTopZone`, the kept offset and the animation
    // all calculate in pixels.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    // The list takes no keyboard focus, so a click on a bubble does not pull the cursor out of the
    // message box.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    // Without tracking, move events arrive only while a button is held, which is all the long
    // press needs.
    setMouseTracking(false);
    verticalScrollBar()->setSingleStep(24);
    viewport()->setAutoFillBackground(true);
    // The viewport fills itself with the Base role, so that is the one to colour; the fixed light
    // grey stands in when the theme has no valid page colour.
    QPalette palette = viewport()->palette();
    const QColor page = widget::style::customColors().pageBackground;
    palette.setColor(QPalette::Base, page.isValid() ? page : QColor(0xF4, 0xF5, 0xF7));
    viewport()->setPalette(palette);

    // The animation runs over a share from 0 to 1 and not over scroll values, because the maximum
    // may change on the way. Starting at 200 with a maximum of 1000, the half-way value is 600; if
    // the maximum has grown to 1400 by then, it is 800.
    m_animation.setDuration(300);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    // Both handlers below share this number: one stores the position as the animation starts
    // running, the other calculates from it. The shared pointer keeps it alive as long as either
    // connection exists.
    const auto start = std::make_shared<int>(0);
    connect(&m_animation, &QVariantAnimation::stateChanged, this,
            [this, start](QAbstractAnimation::State now, QAbstractAnimation::State) {
                if (now == QAbstractAnimation::Running)
                    *start = verticalScrollBar()->value();
            });
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this, start](const QVariant &progress) {
                const int end = verticalScrollBar()->maximum();
                setScroll(*start + int((end - *start) * progress.toReal()));
            });
    // The list may have grown while it moved: the end of that moment.
    connect(&m_animation, &QVariantAnimation::finished, this,
            [this] { setScroll(verticalScrollBar()->maximum()); });

    m_longPress.setSingleShot(true);
    m_longPress.setInterval(kLongPressMs);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        // The row is read and cleared before the signal goes out, so a handler that changes the
        // list leaves no old row number behind.
        const int row = m_pressedRow;
        m_pressedRow = -1;
        if (row >= 0)
            emit deleteRequested(row);
    });

    // `actionTriggered` comes from user actions on the bar and not from `setValue()`. Qt emits it
    // before the new value is applied, so `onUserScroll()` has already cleared the flags when
    // `onValueChanged()` looks at them. Without that order the first scroll to the top would not
    // ask for older messages.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &ChatMessageView::onRangeChanged);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ChatMessageView::onValueChanged);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            &ChatMessageView::onUserScroll);
    // Older messages go above: the rows on screen keep their place (offset plus growth).
    connect(&state.messages(), &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &, int first, int) {
                // Only rows put before existing ones count; filling an empty list has no place to
                // keep. The position and maximum must be taken here, before the insertion, since
                // the range afterwards already includes the new rows.
                if (first == 0 && model()->rowCount() > 0) {
                    m_keepPlace = true;
                    m_stickToEnd = false;
                    m_keptValue = verticalScrollBar()->value();
                    m_keptMax = verticalScrollBar()->maximum();
                }
            });
    // A kept offset refers to rows that are now gone. `m_stickToEnd` is left as it is, so a list
    // that was following its end goes on doing so with the new content.
    connect(&state.messages(), &QAbstractItemModel::modelReset, this, [this] {
        m_keepPlace = false;
        m_animation.stop();
    });
    // Any loaded picture repaints the whole visible part, without working out which bubble shows
    // it.
    connect(&ChatImageCache::instance(), &ChatImageCache::loaded, viewport(),
            [this] { viewport()->update(); });
}

// Moves the bar while marking the move as the view's own. `setValue()` emits `valueChanged` before
// it returns, so the flag covers exactly that call and `onValueChanged()` does not mistake the
// move for someone reaching the top.
void ChatMessageView::setScroll(int value)
{
    m_programmatic = true;
    verticalScrollBar()->setValue(value);
    m_programmatic = false;
}

// Also true when everything fits into the view, since value and maximum are then equal.
bool ChatMessageView::isAtEnd() const
{
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum();
}

// The flags are set before the animation starts, so range changes during it no longer restore an
// older place. `start()` does nothing on a running animation, hence the `stop()` first: a second
// request begins again from the present position. Once the animation is over, `m_stickToEnd` keeps
// the list at its end until the user scrolls or older messages are put above.
void ChatMessageView::scrollToEnd()
{
    m_keepPlace = false;
    m_stickToEnd = true;
    m_animation.stop();
    m_animation.start();
}

void ChatMessageView::onRangeChanged(int, int max)
{
    // The kept place wins over following the end. With a kept value of 30 and a kept maximum of
    // 1000, a new maximum of 1600 scrolls to 30 + 600 = 630. Each batch calculates from the same
    // two stored numbers, so several range changes in a row do not add up wrongly.
    if (m_keepPlace) {
        setScroll(m_keptValue + (max - m_keptMax));
        return;
    }
    // While the animation runs it reads the maximum at every step itself; jumping here as well
    // would cut the movement short.
    if (m_stickToEnd && m_animation.state() != QAbstractAnimation::Running)
        setScroll(max);
}

void ChatMessageView::onUserScroll()
{
    // Only the user's own scrolling ends following the end or the kept place: the scroll bar
    // also moves by itself while a batched layout shrinks and regrows its range.
    m_stickToEnd = false;
    // Both modes end together with the animation; if it went on, its next step would pull the list
    // away from where the user has just moved it.
    m_keepPlace = false;
    m_animation.stop();
}

// Asks for older messages only when the position came from the user: moves by `setScroll()` and
// shifts while the list follows its end or keeps its place are left out. Otherwise a layout
// passing through low values could fetch page after page. With a minimum of 0, a value of 50 asks
// and 51 does not.
void ChatMessageView::onValueChanged(int value)
{
    if (!m_programmatic && !m_stickToEnd && !m_keepPlace &&
        value <= verticalScrollBar()->minimum() + kTopZone)
        askOlder();
}

void ChatMessageView::askOlder()
{
    // One turn of the wheel can lead here twice, from `wheelEvent()` and from the value change it
    // causes. Nothing is asked before the trigger is armed or while the state reports a page as
    // loading.
    if (!m_topArmed || m_state.isLoadingOlder())
        return;
    core::fireAndForget(m_state.loadOlderMessages(), "chat older messages");
}

void ChatMessageView::wheelEvent(QWheelEvent *event)
{
    // A list that does not fill the view never scrolls, yet turning the wheel up at the top
    // still asks for the older messages.
    if (event->angleDelta().y() > 0 &&
        verticalScrollBar()->value() <= verticalScrollBar()->minimum() + kTopZone)
        askOlder();
    // The scrolling itself happens here, after the check, which therefore saw the position before
    // this turn. A turn that goes from 80 to 0 is caught by `onValueChanged()` instead.
    QListView::wheelEvent(event);
}

void ChatMessageView::showEvent(QShowEvent *event)
{
    QListView::showEvent(event);
    // Only the first showing scrolls to the end; later ones leave the position as it was. The zero
    // timer lets the event loop come round first. The top trigger waits 500 ms, longer than the
    // 300 ms animation, because a new list starts at the top and would otherwise ask for older
    // messages at once.
    if (!m_shownOnce) {
        m_shownOnce = true;
        QTimer::singleShot(0, this, [this] { scrollToEnd(); });
        QTimer::singleShot(500, this, [this] { armTopTrigger(); });
    }
}

void ChatMessageView::mousePressEvent(QMouseEvent *event)
{
    // Forgets the previous press first, so a press beside a bubble, on someone else's message or
    // with another button leaves no row waiting. The hit test takes the bubble's rectangle from
    // the delegate, with the same row rectangle and text direction, so the free space beside the
    // bubble does not count.
    m_pressedRow = -1;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton &&
        m_state.messages().isOwn(index.row())) {
        const BubbleGeometry parts = m_delegate->geometry(index.row(), visualRect(index),
                                                          layoutDirection() == Qt::RightToLeft);
        if (parts.bubble.contains(event->position().toPoint())) {
            m_pressedRow = index.row();
            m_longPress.start();
        }
    }
    QListView::mousePressEvent(event);
}

void ChatMessageView::mouseMoveEvent(QMouseEvent *event)
{
    // The press is given up as soon as the pointer leaves the row. Moving within the row, even off
    // the bubble, lets the timer run on.
    if (m_longPress.isActive()) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (!index.isValid() || index.row() != m_pressedRow) {
            m_longPress.stop();
            m_pressedRow = -1;
        }
    }
    QListView::mouseMoveEvent(event);
}

void ChatMessageView::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressing = m_longPress.isActive() || m_pressedRow < 0;
    m_longPress.stop();
    m_pressedRow = -1;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (wasPressing && index.isValid() && event->button() == Qt::LeftButton) {
        // The thumbnail is looked up for the row under the pointer at release. Unlike the long
        // press, this works on messages from both sides, so it does not depend on `isOwn()`.
        const BubbleGeometry parts = m_delegate->geometry(index.row(), visualRect(index),
                                                          layoutDirection() == Qt::RightToLeft);
        if (parts.image.contains(event->position().toPoint()))
            emit attachmentClicked(index.row());
    }
    QListView::mouseReleaseEvent(event);
}

// ---- the conversation view ---------------------------------------------------------------------

ChatPage::ChatPage(StravonChatNotifier &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("chatPage"));
    // Laid over the partner list on narrow windows: nothing of the list may show through.
    setAutoFillBackground(true);
    // A plain widget fills itself with the Window role, where the list's viewport uses Base; both
    // get the same colour so the page looks like one surface.
    QPalette background = palette();
    const QColor page = widget::style::customColors().pageBackground;
    background.setColor(QPalette::Window, page.isValid() ? page : QColor(0xF4, 0xF5, 0xF7));
    setPalette(background);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_views = new QStackedWidget(this);
    outer->addWidget(m_views);

    m_prompt = new QLabel(Lang::txt(QStringLiteral("sohbet_yada_kullanici_secin")), m_views);
    m_prompt->setAlignment(Qt::AlignCenter);
    m_prompt->setWordWrap(true);
    m_prompt->setFont(widget::style::font(16));
    m_views->addWidget(m_prompt);

    m_conversation = new QWidget(m_views);
    auto *column = new QVBoxLayout(m_conversation);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_views->addWidget(m_conversation);

    // Header.
    m_header = new QWidget(m_conversation);
    m_header->setObjectName(QStringLiteral("chatHeader"));
    auto *headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(8, 6, 8, 6);
    headerRow->setSpacing(8);
    m_back = iconButton(layoutDirection() == Qt::RightToLeft ? QStringLiteral("arrow_forward")
                                                             : QStringLiteral("arrow_back"),
                        widget::style::scheme().textColor(), 24, m_header);
    m_back->setObjectName(QStringLiteral("chatBack"));
    // The button only tells the state. The page goes back to the prompt when `rebuild()` finds no
    // selected partner.
    connect(m_back, &QToolButton::clicked, this, [this] { m_state.closeMessage(); });
    headerRow->addWidget(m_back);
    m_avatarSlot = new QWidget(m_header);
    // The slot has the size of the picture `rebuildHeader()` puts in, so exchanging the picture
    // does not move the name.
    m_avatarSlot->setFixedSize(40, 40);
    new QHBoxLayout(m_avatarSlot);
    m_avatarSlot->layout()->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(m_avatarSlot);
    m_name = new QPushButton(m_header);
    m_name->setObjectName(QStringLiteral("chatPartnerName"));
    m_name->setFlat(true);
    m_name->setFont(widget::style::font(16, 600));
    m_name->setCursor(Qt::PointingHandCursor);
    // Qt mirrors the alignment for right-to-left layouts itself.
    m_name->setStyleSheet(
        QStringLiteral("QPushButton{text-align:left;border:none;padding:0 4px;color:%1;}")
            .arg(widget::style::scheme().textColor().name()));
    connect(m_name, &QPushButton::clicked, this, [this] {
        // In a direct chat the name is plain text in effect: a click opens no profile.
        if (!m_state.selectedPartner || m_state.isDirectChat())
            return;
        const ChatPartnerModel partner = *m_state.selectedPartner;
        // The coroutine receives its data as parameters, not as captures: parameters live in its
        // own frame, while the lambda object is gone after this statement. The partner is a copy,
        // so choosing another conversation meanwhile does not change whose profile opens.
        core::fireAndForget(
            [](QPointer<QWidget> context, ChatPartnerModel who) -> QCoro::Task<> {
                if (!context)
                    co_return;
                QCoro::Task<QVariant> opened =
                    core::Manager::openProfilePage(context.data(), who.partnerId, who.nameSurname);
                co_await std::move(opened);
            }(QPointer<QWidget>(this), partner),
            "chat partner profile");
    });
    headerRow->addWidget(m_name, 1);
    column->addWidget(m_header);
    auto *line = new QFrame(m_conversation);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: rgba(0,0,0,30);"));
    column->addWidget(line);

    // Message area.
    m_area = new QStackedWidget(m_conversation);
    column->addWidget(m_area, 1);
    m_loading = new QWidget(m_area);
    auto *loadingLayout = new QVBoxLayout(m_loading);
    loadingLayout->addWidget(new widget::BusySpinner(36, m_loading), 0, Qt::AlignCenter);
    m_area->addWidget(m_loading);

    m_listPanel = new QWidget(m_area);
    auto *grid = new QGridLayout(m_listPanel);
    grid->setContentsMargins(0, 0, 0, 0);
    m_list = new ChatMessageView(m_state, m_listPanel);
    grid->addWidget(m_list, 0, 0);
    // The list, this bar and the upload layer share one grid cell and lie over each other in the
    // order they are created. The bar thus takes no height from the list, and showing or hiding it
    // does not change the scroll range.
    m_olderProgress =
        widget::busyBar(QStringLiteral("chatOlderProgress"), m_listPanel, widget::kNativeBusyBar);
    m_olderProgress->setFixedHeight(3);
    grid->addWidget(m_olderProgress, 0, 0, Qt::AlignTop);
    m_uploadLayer = new UploadLayer(m_listPanel);
    m_uploadLayer->setObjectName(QStringLiteral("chatUploadLayer"));
    auto *layerGrid = new QGridLayout(m_uploadLayer);
    auto *previewBox = new QWidget(m_uploadLayer);
    // The box is 16 pixels larger than the 150 pixel preview, which sits at its lower left. The
    // cancel button covers x 134 to 164 and y 0 to 30 and so overlaps the preview's upper right
    // corner; its radius of 15, half its side, makes it round.
    previewBox->setFixedSize(166, 166);
    m_uploadPreviewSlot = new QWidget(previewBox);
    m_uploadPreviewSlot->setGeometry(0, 16, 150, 150);
    new QHBoxLayout(m_uploadPreviewSlot);
    m_uploadPreviewSlot->layout()->setContentsMargins(0, 0, 0, 0);
    m_uploadCancel = new QToolButton(previewBox);
    m_uploadCancel->setObjectName(QStringLiteral("chatUploadCancel"));
    m_uploadCancel->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), Qt::white, 16));
    m_uploadCancel->setGeometry(134, 0, 30, 30);
    m_uploadCancel->setCursor(Qt::PointingHandCursor);
    m_uploadCancel->setStyleSheet(
        QStringLiteral("QToolButton{background:#e53935;border-radius:15px;border:none;}"));
    connect(m_uploadCancel, &QToolButton::clicked, this, [this] { m_state.fileUploadedCancel(); });
    layerGrid->addWidget(previewBox, 0, 0, Qt::AlignCenter);
    grid->addWidget(m_uploadLayer, 0, 0);
    m_area->addWidget(m_listPanel);

    connect(m_list, &ChatMessageView::attachmentClicked, this,
            [this](int row) { openAttachment(this, m_state.messages().at(row).attachmentName()); });
    connect(m_list, &ChatMessageView::deleteRequested, this, [this](int row) {
        // The row is checked against the list as it is now, the bounds first because `isOwn()` and
        // `at()` need an existing row. The request carries the message's id, since row numbers can
        // shift while it is under way.
        if (row < m_state.messages().size() && m_state.messages().isOwn(row))
            core::fireAndForget(m_state.deleteMessage(m_state.messages().at(row).objectId),
                                "chat delete");
    });

    // Send bar.
    auto *bar = new QWidget(m_conversation);
    bar->setObjectName(QStringLiteral("chatSendBar"));
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 6, 8, 6);
    barRow->setSpacing(0);
    auto *attachFace = new QLabel(bar);
    attachFace->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("attach_file"), kPageGrey, 24,
                                                     devicePixelRatioF()));
    attachFace->setAlignment(Qt::AlignCenter);
    attachFace->setFixedSize(40, 40);
    attachFace->setCursor(Qt::PointingHandCursor);
    // The callbacks below are handed to other widgets and may be called late, for instance when an
    // upload ends. The guarded pointer turns null if the state is destroyed, which the reference
    // `m_state` could not show.
    const QPointer<StravonChatNotifier> owner(&m_state);
    m_attach = new widget::StorageUploadWidget(
        QStringList(), attachFace, QString(kApiPath), QString(kUploadEndpoint), QVariantMap(),
        [owner](std::optional<core::ServerRecord> file) {
            if (owner)
                owner->fileUploaded(std::move(file));
        },
        bar);
    m_attach->setObjectName(QStringLiteral("chatAttach"));
    m_attach->setFixedWidth(40);
    barRow->addWidget(m_attach);
    barRow->addSpacing(5);
    widget::STextInput::Options options;
    options.autoFocus = true;
    // The submitted text is not used: the box edits the state's own `messageController`, and
    // `sendMessage()` takes no text. Enter and the send button share the same check, so neither
    // starts a second sending while one is running.
    options.onSubmit = [owner](const QString &) {
        if (owner && !owner->isSending())
            core::fireAndForget(owner->sendMessage(), "chat send");
    };
    m_input = new widget::STextInput(&m_state.messageController, std::move(options), bar);
    m_input->setObjectName(QStringLiteral("chatMessageBox"));
    barRow->addWidget(m_input, 1);
    barRow->addSpacing(5);
    m_send = iconButton(QStringLiteral("send"), widget::style::scheme().primary, 26, bar);
    if (layoutDirection() == Qt::RightToLeft) {
        // The arrow points the way the text runs.
        const QPixmap arrow = tmpl::MaterialIcon::pixmap(QStringLiteral("send"),
                                                         widget::style::scheme().primary, 26, 2.0);
        m_send->setIcon(QIcon(QPixmap::fromImage(arrow.toImage().mirrored(true, false))));
    }
    m_send->setObjectName(QStringLiteral("chatSend"));
    m_send->setFixedSize(40, 40);
    connect(m_send, &QToolButton::clicked, this, [owner] {
        if (owner && !owner->isSending())
            core::fireAndForget(owner->sendMessage(), "chat send");
    });
    barRow->addWidget(m_send);
    m_sending = new widget::BusySpinner(24, bar);
    m_sending->setObjectName(QStringLiteral("chatSending"));
    m_sending->setFixedSize(24, 24);
    barRow->addWidget(m_sending);
    column->addWidget(bar);

    connect(&m_state, &core::ChangeNotifier::changed, this, &ChatPage::rebuild);
    // The scroll is put off to the next round of the event loop, so changes still in progress when
    // the signal comes are finished first. With the list as context, the timer does nothing if the
    // list is gone by then.
    connect(&m_state, &StravonChatNotifier::scrollToBottomRequested, m_list,
            [list = m_list] { QTimer::singleShot(0, list, [list] { list->scrollToEnd(); }); });
    connect(&m_state, &StravonChatNotifier::focusRequested, this, [this] {
        // Focus goes only to an editor that can take it now, not to one hidden behind the prompt.
        if (QWidget *editor = m_input->editor();
            editor && editor->isVisible() && editor->isEnabled())
            editor->setFocus(Qt::OtherFocusReason);
    });
    // The first run sets the panels from the present state, as the change signal reports later
    // changes only. It has to come last, because it uses nearly every widget created above.
    rebuild();
}

// Answers for the message area alone, even while the prompt covers the whole conversation.
QWidget *ChatPage::shownArea() const
{
    return m_area->currentWidget();
}

// Needs a selected partner, since it reads the optional without a check; `rebuild()` returns
// before this call when there is none. A dialog hides the whole header, a direct chat only the
// back button.
void ChatPage::rebuildHeader()
{
    const ChatPartnerModel &partner = *m_state.selectedPartner;
    m_header->setVisible(!m_state.isDialogMode());
    m_back->setVisible(!m_state.isDirectChat());
    m_name->setEnabled(true);
    m_name->setText(partner.nameSurname);
    // The name is set on every run, but the picture is replaced only when the partner or the
    // address changes, for example from "7|a.png" to "7|b.png". Without the key, every
    // notification would build and load the picture again.
    const QString key = partner.partnerId + u'|' + partner.avatarUrl.value_or(QString());
    if (key == m_headerFor)
        return;
    m_headerFor = key;
    // Deleting the old picture also takes it out of the slot's layout, so the slot holds one
    // picture at a time. On the first run the pointer is null and the deletion does nothing.
    delete m_avatar;
    m_avatar = roundPicture(partner.avatarUrl, 40);
    m_avatar->setParent(m_avatarSlot);
    m_avatarSlot->layout()->addWidget(m_avatar);
}

// Makes the error panel exist only while the conversation has a failure. `m_error` being null or
// not is then what `rebuild()` goes by when it chooses the page.
void ChatPage::rebuildError()
{
    const bool failed = m_state.conversationFailure().has_value();
    if (!failed && m_error) {
        // `removeWidget()` takes the page out of the stack but does not delete it, so it is
        // retired separately. The pointer is cleared at once, so the rest of this run no longer
        // chooses the panel.
        m_area->removeWidget(m_error);
        widget::retireWidget(m_error);
        m_error = nullptr;
    } else if (failed && !m_error) {
        const QPointer<StravonChatNotifier> owner(&m_state);
        QWidget *retry = shell::retryButton([owner] {
            if (owner)
                core::fireAndForget(owner->reloadConversation(), "chat conversation retry");
        });
        m_error = new shell::ApiErrorWidget(m_state.conversationFailure(), retry, m_area);
        m_error->setObjectName(QStringLiteral("chatConversationError"));
        m_area->addWidget(m_error);
    }
}

// Brings every panel in line with the state and can run any number of times; the costly parts, the
// two pictures, are rebuilt only when their source changes. `rebuildError()` must come before the
// page is chosen, as it creates or removes `m_error`. Loading goes before a failure, and a failure
// before the list.
void ChatPage::rebuild()
{
    if (!m_state.selectedPartner) {
        m_views->setCurrentWidget(m_prompt);
        // Without a partner the error panel is still brought up to date, so an old failure does
        // not wait behind the prompt for the next conversation.
        rebuildError();
        return;
    }
    m_views->setCurrentWidget(m_conversation);
    rebuildHeader();
    rebuildError();
    if (m_state.isLoadingMessages())
        m_area->setCurrentWidget(m_loading);
    else if (m_error)
        m_area->setCurrentWidget(m_error);
    else
        m_area->setCurrentWidget(m_listPanel);
    m_olderProgress->setVisible(m_state.isLoadingOlder());

    const QString waiting = m_state.uploadedFile
                                ? m_state.uploadedFile->get(QStringLiteral("fileName")).toString()
                                : QString();
    // The layer depends on the file being there, the preview on its name. A file without a name
    // darkens the list and shows the cancel button, but no picture.
    m_uploadLayer->setVisible(m_state.uploadedFile.has_value());
    // Compares with the name shown last, so other notifications do not load the same preview
    // again. An empty name, after sending or cancelling, only clears the slot.
    if (waiting != m_previewFor) {
        m_previewFor = waiting;
        widget::clearLayout(m_uploadPreviewSlot->layout());
        if (!waiting.isEmpty()) {
            auto *placeholder = new QLabel;
            placeholder->setPixmap(
                tmpl::MaterialIcon::pixmap(QStringLiteral("attach_file"), Qt::white, 64));
            placeholder->setAlignment(Qt::AlignCenter);
            QWidget *preview = tmpl::Template::urlImageWidget(placeholder, waiting,
                                                              {.fit = tmpl::ImageFit::Cover,
                                                               .height = 150,
                                                               .key = {},
                                                               .thumb = {},
                                                               .width = 150});
            if (auto *image = qobject_cast<widget::NetworkImage *>(preview))
                image->setCornerRadius(12);
            m_uploadPreviewSlot->layout()->addWidget(preview);
        }
    }

    const bool sending = m_state.isSending();
    // The field becomes read-only and not disabled, because a disabled widget would lose the
    // keyboard focus. The send button and the spinner below take turns: exactly one of them is set
    // visible.
    if (QLineEdit *edit = m_input->lineEdit())
        edit->setReadOnly(sending);
    m_send->setVisible(!sending);
    m_sending->setVisible(sending);
}

// Does nothing for an empty name, so callers can pass on a message without an attachment. It is
// static and works from the given context alone, with no need for an open conversation.
void ChatPage::openAttachment(QWidget *context, const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("gorsel"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("perm_media"), Qt::white, 24);
    options.constraints = QSize(800, 700);
    options.scrollable = false;
    // The builder keeps its own copy of the file name, as it may run after this function has
    // returned.
    core::DialogBodyBuilder body = [fileName](core::Context dialogContext, core::DialogRefresh) {
        auto *content = new QWidget;
        content->setObjectName(QStringLiteral("chatImageDialog"));
        auto *column = new QVBoxLayout(content);
        auto *placeholder = new QLabel;
        placeholder->setPixmap(
            tmpl::MaterialIcon::pixmap(QStringLiteral("image"), QColor(0x9E, 0x9E, 0x9E), 96));
        placeholder->setAlignment(Qt::AlignCenter);
        QWidget *image = tmpl::Template::urlImageWidget(
            placeholder, fileName,
            {.fit = tmpl::ImageFit::Contain, .height = {}, .key = {}, .thumb = false, .width = {}});
        // The picture has a lower limit of 200 by 200 and takes all the height the download button
        // leaves, because it alone has a stretch factor.
        image->setMinimumSize(200, 200);
        image->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        column->addWidget(image, 1);
        widget::SButton::Options buttonOptions;
        // The download can be started at any time while the dialog is open and may go on after it
        // closes; the guarded pointer is null by then instead of pointing at a deleted widget.
        const QPointer<QWidget> owner(dialogContext);
        buttonOptions.onTab = [fileName, owner] {
            core::fireAndForget(
                [](QString name, QPointer<QWidget> where) -> QCoro::Task<> {
                    QCoro::Task<DownloadOutcome> saving =
                        AttachmentDownload::save(name, where.data());
                    co_await std::move(saving);
                }(fileName, owner),
                "chat attachment download");
        };
        buttonOptions.iconData = {tmpl::MaterialIcon::codePoint(QStringLiteral("download"))};
        auto *download = new widget::SButton(Lang::txt(QStringLiteral("indir")),
                                             std::move(buttonOptions), content);
        download->setObjectName(QStringLiteral("chatDownload"));
        column->addWidget(download, 0, Qt::AlignHCenter);
        return content;
    };
    // The builder and the options are moved into the coroutine's parameters, so they last until
    // the dialog has closed. If the context is already gone, no dialog is opened.
    core::fireAndForget(
        [](core::DialogBodyBuilder builder, QPointer<QWidget> where,
           core::DialogOptions dialogOptions) -> QCoro::Task<> {
            if (!where)
                co_return;
            QCoro::Task<QVariant> shown = core::Manager::openDialog(
                std::move(builder), where.data(), std::move(dialogOptions));
            co_await std::move(shown);
        }(std::move(body), QPointer<QWidget>(context), std::move(options)),
        "chat picture dialog");
}

} // namespace stravonChat
