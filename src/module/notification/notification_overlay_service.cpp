/*
 * Shows toasts as cards on a transparent layer laid over a window. show picks the window and finds
 * or creates its NotificationOverlayHost, whose insert makes an entry that holds one card, its
 * display timer and a slide. The entry's slide and the card's own slide both report to the host's
 * place, which works out the card's position and refreshes the layer's mask. A click slides the
 * card back and then the entry out, a timeout slides the entry out directly, and both paths end in
 * the host's remove.
 */
#include "module/notification/notification_overlay_service.h"

#include "core/websocket/scheduler.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "template/icon/material_icon.h"
#include "widget/style/style.h"

#include <QEasingCurve>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>
#include <QToolButton>
#include <QVariantAnimation>
#include <chrono>

namespace notification {

namespace {

// From the start edge a card holds the bar, padding, icon box, gap, text, gap, close button and
// padding. The fixed parts add up to 4 + 12 + 40 + 12 + 12 + 28 + 12 = 120, so a card 400 wide
// leaves 280 for the text.
constexpr int kToastPad = 12;
constexpr int kToastIconBox = 40;
constexpr int kToastIconSize = 24;
constexpr int kToastGap = 12;
constexpr int kToastCloseSize = 28;
constexpr int kToastBar = 4;
constexpr int kToastRadius = 10;
constexpr int kToastTitleGap = 2;
constexpr int kToastMessageLines = 2;

const QFont &toastTitleFont()
{
    // Built on first use rather than at load time, when the application object a font depends on
    // may not exist yet.
    static const QFont font = widget::style::font(14, 600);
    return font;
}

const QFont &toastMessageFont()
{
    static const QFont font = widget::style::font(13);
    return font;
}

std::shared_ptr<core::Scheduler> &toastSchedulerSlot()
{
    // One slot serves setScheduler and scheduler, so both see the same object, and it is empty
    // until one of them fills it.
    static std::shared_ptr<core::Scheduler> slot;
    return slot;
}

//! One line of a text in its own direction (a Turkish message under an Arabic layout keeps its
//! figures and full stop where they belong), set against the layout's leading edge.
void paintToastText(QPainter &p, const QRect &box, const QString &text, Qt::LayoutDirection layout)
{
    QTextOption option(Qt::AlignVCenter |
                       (layout == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    p.drawText(QRectF(box), text, option);
}

QRect mirrored(const QRect &box, const QWidget *widget)
{
    if (widget->layoutDirection() != Qt::RightToLeft)
        return box;
    // QRect::right() is the last column inside the box, hence the extra 1. In a widget 400 wide, a
    // box at x 16 and 40 wide has right() 55 and moves to 344, which leaves the same 16 on the
    // other side.
    return QRect(widget->width() - box.right() - 1, box.y(), box.width(), box.height());
}

} // namespace

// --- the card -----------------------------------------------------------------------------

NotificationOverlayCard::NotificationOverlayCard(QString title, QString message, QString type,
                                                 std::function<void()> dismiss, QWidget *parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_message(std::move(message))
    , m_type(std::move(type))
    , m_dismiss(std::move(dismiss))
    , m_close(new QToolButton(this))
    , m_controller(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("notificationOverlayCard"));
    // A toast must not take the keyboard from the field someone is typing in; the close button is
    // set up the same way.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::PointingHandCursor);
    m_close->setObjectName(QStringLiteral("notificationOverlayClose"));
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setAutoRaise(true);
    m_close->setFixedSize(kToastCloseSize, kToastCloseSize);
    m_close->setIconSize(QSize(18, 18));
    m_close->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"),
                                              widget::style::scheme().onSurfaceVariant, 18));
    // The callback may be an empty function, and calling that would throw.
    connect(m_close, &QToolButton::clicked, this, [this] {
        if (m_dismiss)
            m_dismiss();
    });
    m_controller->setDuration(NotificationOverlayService::kSlideMs);
    m_controller->setStartValue(0.0);
    m_controller->setEndValue(1.0);
    m_controller->setEasingCurve(QEasingCurve::OutCubic);
    // The card does not move itself: each step is passed on as slideMoved, and the entry has the
    // host place the card again.
    connect(m_controller, &QVariantAnimation::valueChanged, this,
            &NotificationOverlayCard::slideMoved);
}

struct NotificationOverlayCard::Metrics
{
    int titleHeight;
    int messageLineHeight;
};

int NotificationOverlayCard::heightForWidth(int width) const
{
    // This must equal the width of textRect for a card of that width. If the two differ, the lines
    // counted here are not the lines painted, and the text no longer fits the height.
    const int textWidth =
        width - kToastBar - 2 * kToastPad - kToastIconBox - 2 * kToastGap - kToastCloseSize;
    const int lines =
        int(wrappedLines(m_message, toastMessageFont(), textWidth, kToastMessageLines).size());
    int text = lines * QFontMetrics(toastMessageFont()).lineSpacing();
    // The gap counts only between a title and a message. With a title 20 high and two lines of 18
    // the text is 20 + 2 + 36 = 58.
    if (showsTitle())
        text += QFontMetrics(toastTitleFont()).height() + (lines > 0 ? kToastTitleGap : 0);
    // The icon box sets the least height: a text of 58 gives 24 + 58 = 82, while a single line of
    // 18 still gives 24 + 40 = 64.
    return 2 * kToastPad + std::max(kToastIconBox, text);
}

QRect NotificationOverlayCard::textRect() const
{
    // Measured as for a left-to-right layout; the painter mirrors the result, which keeps its
    // width, so line wrapping is the same in both directions.
    const int left = kToastBar + kToastPad + kToastIconBox + kToastGap;
    const int right = kToastPad + kToastCloseSize + kToastGap;
    return QRect(left, kToastPad, width() - left - right, height() - 2 * kToastPad);
}

QStringList NotificationOverlayCard::messageLines() const
{
    return wrappedLines(m_message, toastMessageFont(), textRect().width(), kToastMessageLines);
}

int NotificationOverlayCard::slideOffset() const
{
    // Progress 0 gives the full height and progress 1 gives 0. A card 82 high at progress 0.25 is
    // offset by 61, the fraction being cut off.
    const double progress = m_controller->currentValue().toDouble();
    return int((1.0 - progress) * height());
}

void NotificationOverlayCard::slideIn()
{
    m_controller->setDirection(QAbstractAnimation::Forward);
    m_controller->start();
}

void NotificationOverlayCard::slideBack(std::function<void()> done)
{
    m_controller->stop();
    m_controller->setDirection(QAbstractAnimation::Backward);
    // Backwards from where the card is now (it may still be sliding in).
    m_controller->setCurrentTime(
        int(m_controller->currentValue().toDouble() * NotificationOverlayService::kSlideMs));
    // Connected after the stop and for a single shot, so an earlier slide-in's end does not call
    // done and a later run does not call it twice.
    connect(
        m_controller, &QVariantAnimation::finished, this, [done = std::move(done)] { done(); },
        Qt::SingleShotConnection);
    m_controller->start();
}

void NotificationOverlayCard::resizeEvent(QResizeEvent *)
{
    // The card has no layout, so the button is placed by hand whenever the size changes. On a card
    // of 400 by 82 it sits at x 360, y 27, or at x 12 in a right-to-left layout.
    const QRect box(width() - kToastPad - kToastCloseSize, (height() - kToastCloseSize) / 2,
                    kToastCloseSize, kToastCloseSize);
    m_close->setGeometry(mirrored(box, this));
}

void NotificationOverlayCard::mousePressEvent(QMouseEvent *event)
{
    // Taken here, so that the release comes back to the card and nothing underneath reacts.
    event->accept();
}

void NotificationOverlayCard::mouseReleaseEvent(QMouseEvent *event)
{
    // The press made the card the receiver of the release, wherever the pointer is by then.
    // Testing the position lets someone press, drag off the card and let go without closing it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_dismiss)
        m_dismiss();
}

void NotificationOverlayCard::paintEvent(QPaintEvent *)
{
    const NotificationKind k = kind();
    const widget::SchemeColors colors = widget::style::scheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    // A line one pixel wide is centred on its path, so the path runs half a pixel inside the edge;
    // otherwise half of the border would be cut off.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(card, kToastRadius, kToastRadius);
    p.fillPath(shape, colors.surface);
    p.setPen(QPen(widget::style::withOpacity(colors.outline, 0.35), 1));
    p.drawPath(shape);

    // The kind's bar along the card's start edge.
    p.save();
    // The bar is a plain rectangle, and the clip rounds its corners to the card's shape. The
    // surrounding save and restore keep the clip from the painting that follows.
    p.setClipPath(shape);
    p.fillRect(mirrored(QRect(0, 0, kToastBar, height()), this), k.color);
    p.restore();

    const QRect iconBox = mirrored(
        QRect(kToastBar + kToastPad, (height() - kToastIconBox) / 2, kToastIconBox, kToastIconBox),
        this);
    QPainterPath square;
    square.addRoundedRect(QRectF(iconBox), 8, 8);
    p.fillPath(square, widget::style::withOpacity(k.color, 0.15));
    // Rendered for the screen's pixel ratio so that the icon stays sharp on scaled displays.
    const QPixmap glyph =
        tmpl::MaterialIcon::pixmap(k.icon, k.color, kToastIconSize, devicePixelRatioF());
    p.drawPixmap(iconBox.x() + (kToastIconBox - kToastIconSize) / 2,
                 iconBox.y() + (kToastIconBox - kToastIconSize) / 2, glyph);

    const QRect text = mirrored(textRect(), this);
    const QStringList lines = messageLines();
    const QFontMetrics titleMetrics(toastTitleFont());
    const QFontMetrics messageMetrics(toastMessageFont());
    // The same sum as in heightForWidth, with the same condition on the gap; a change to one has
    // to be made in the other.
    int contentHeight = int(lines.size()) * messageMetrics.lineSpacing();
    if (showsTitle())
        contentHeight += titleMetrics.height() + (lines.isEmpty() ? 0 : kToastTitleGap);
    // The content is centred, which matters when the icon box sets the height: 20 of content in a
    // text area of 40 starts 10 lower.
    int y = text.y() + (text.height() - contentHeight) / 2;
    if (showsTitle()) {
        p.setFont(toastTitleFont());
        p.setPen(colors.onSurface);
        // The title has a single line, so a long one is shortened; the message has been wrapped
        // and shortened by wrappedLines already.
        const QString elided = titleMetrics.elidedText(m_title, Qt::ElideRight, text.width());
        paintToastText(p, QRect(text.x(), y, text.width(), titleMetrics.height()), elided,
                       layoutDirection());
        y += titleMetrics.height() + kToastTitleGap;
    }
    p.setFont(toastMessageFont());
    p.setPen(widget::style::withOpacity(colors.onSurface, 0.8));
    for (const QString &line : lines) {
        paintToastText(p, QRect(text.x(), y, text.width(), messageMetrics.lineSpacing()), line,
                       layoutDirection());
        y += messageMetrics.lineSpacing();
    }
}

// --- one entry of the layer -----------------------------------------------------------------

//! One toast on the layer: its card, its own display timer and the slide of the whole entry
//! from below the window's edge.
class NotificationOverlayEntry : public QObject
{
public:
    // The entry and its card are both children of the host, not of each other. Closing the window
    // therefore frees both, but removing a single toast has to delete each of them.
    NotificationOverlayEntry(NotificationOverlayHost *host, const PushedNotification &shown)
        : QObject(host)
        , m_host(host)
        , m_slide(new QVariantAnimation(this))
    {
        m_card = new NotificationOverlayCard(
            shown.title, shown.message, shown.type, [this] { dismiss(); }, host);
        m_slide->setDuration(NotificationOverlayService::kSlideMs);
        m_slide->setStartValue(0.0);
        m_slide->setEndValue(1.0);
        m_slide->setEasingCurve(QEasingCurve::InOutCubic);
        // Either animation can move the card, and both may run at once, so each one triggers a
        // full placement from the two current values.
        connect(m_slide, &QVariantAnimation::valueChanged, this, [this] { m_host->place(this); });
        connect(m_card, &NotificationOverlayCard::slideMoved, this,
                [this] { m_host->place(this); });
        // The display time starts with the entry, so it includes the slide-in.
        m_timer = NotificationOverlayService::scheduler().singleShot(
            std::chrono::milliseconds(shown.durationMs), [this] { leave(); });
    }

    NotificationOverlayCard *card() const { return m_card; }
    bool isLeaving() const { return m_leaving; }

    //! How far the entry is below its place, as a share of its travel (0: in place).
    double belowShare() const { return 1.0 - m_slide->currentValue().toDouble(); }

    void start()
    {
        // Placed before it is shown, so that the card does not flash at its default position and
        // size.
        m_host->place(this);
        m_card->show();
        m_card->raise();
        m_slide->setDirection(QAbstractAnimation::Forward);
        m_slide->start();
        m_card->slideIn();
    }

    //! The card slides back first, then the entry leaves.
    void dismiss()
    {
        // A second click, or a timeout during the slide, must not start another departure, because
        // the entry would then reach the host's remove twice.
        if (m_leaving)
            return;
        m_leaving = true;
        m_timer.reset();
        // The entry stays in the host's list during this slide, so the host keeps placing the card
        // and keeps it in the mask.
        m_card->slideBack([this] { slideOut(); });
    }

    //! The display time ran out.
    void leave()
    {
        if (m_leaving)
            return;
        m_leaving = true;
        m_timer.reset();
        // A timeout skips the card's own slide back and goes straight to the step that dismiss
        // reaches last.
        slideOut();
    }

private:
    void slideOut()
    {
        m_slide->stop();
        m_slide->setDirection(QAbstractAnimation::Backward);
        m_slide->setCurrentTime(
            int(m_slide->currentValue().toDouble() * NotificationOverlayService::kSlideMs));
        // The host lets go of the entry after the slide has ended; until then its position is
        // still being computed from m_slide.
        connect(
            m_slide, &QVariantAnimation::finished, this, [this] { m_host->remove(this); },
            Qt::SingleShotConnection);
        m_slide->start();
    }

    NotificationOverlayHost *m_host;
    NotificationOverlayCard *m_card = nullptr;
    QVariantAnimation *m_slide;
    std::unique_ptr<core::Scheduler::Timer> m_timer;
    // Set by whichever of dismiss and leave comes first and not cleared again: a departing entry
    // does not come back.
    bool m_leaving = false;
};

// --- the layer ------------------------------------------------------------------------------

NotificationOverlayHost::NotificationOverlayHost(QWidget *window)
    : QWidget(window)
{
    // find looks the layer up by this name, so the two texts must stay the same.
    setObjectName(QStringLiteral("notificationOverlayHost"));
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    // The layer is in no layout, so it learns of the window's size changes by watching its events.
    window->installEventFilter(this);
    setGeometry(window->rect());
    // Hidden until the first card: without a mask, a visible layer would cover the whole window
    // and take its clicks.
    hide();
}

NotificationOverlayHost *NotificationOverlayHost::find(QWidget *context)
{
    if (!context)
        return nullptr;
    // The search covers just the window's direct children, so each window gets a layer of its own
    // and a dialog does not pick up another window's.
    return context->window()->findChild<NotificationOverlayHost *>(
        QStringLiteral("notificationOverlayHost"), Qt::FindDirectChildrenOnly);
}

NotificationOverlayHost *NotificationOverlayHost::of(QWidget *context)
{
    // Reusing the layer keeps a window's toasts in one list and one mask. The context must not be
    // null, since creating a layer reads its window; show tests this beforehand.
    if (NotificationOverlayHost *host = find(context))
        return host;
    return new NotificationOverlayHost(context->window());
}

NotificationOverlayCard *NotificationOverlayHost::insert(const PushedNotification &notification)
{
    auto *entry = new NotificationOverlayEntry(this, notification);
    // The entry has to be listed before it starts, because start places the card and place
    // rebuilds the mask from the list. With the first toast missing there, the region would be
    // empty and the layer would hide itself.
    m_entries.append(entry);
    show();
    raise();
    entry->start();
    return entry->card();
}

QList<NotificationOverlayCard *> NotificationOverlayHost::cards() const
{
    // Oldest first, including cards that are still sliding out.
    QList<NotificationOverlayCard *> out;
    for (const NotificationOverlayEntry *entry : m_entries)
        out.append(entry->card());
    return out;
}

void NotificationOverlayHost::place(NotificationOverlayEntry *entry)
{
    NotificationOverlayCard *card = entry->card();
    // The card fills the window less the inset on both sides, up to its widest size, and is
    // centred below.
    const int width = std::min(this->width() - 2 * kInset, kMaxCardWidth);
    const int height = card->heightForWidth(width);
    const int x = (this->width() - width) / 2;
    // Entries share one resting place at the bottom and are not stacked: start raises the newest
    // card over the older ones.
    const int restY = this->height() - kInset - height;
    // The entry rises from below the window's edge; the card drops from one card height above.
    const int below = int(entry->belowShare() * (height + kInset));
    // At the start both shifts are full: the entry adds the height plus kInset and the card takes
    // the height away, so the card begins kInset below its place. At rest both are 0.
    const int y = restY + below - card->slideOffset();
    card->setGeometry(x, y, width, height);
    updateMask();
}

void NotificationOverlayHost::remove(NotificationOverlayEntry *entry)
{
    // Taken off the list first, so that neither the mask nor a later resize reaches the departing
    // entry.
    m_entries.removeOne(entry);
    // Deletion waits for the event loop, since this runs inside a signal of the entry's own
    // animation; deleting at once would destroy the sender in the middle of its signal.
    entry->card()->deleteLater();
    entry->deleteLater();
    updateMask();
}

void NotificationOverlayHost::updateMask()
{
    QRegion region;
    // The cards are children of the layer, so their geometry is already in the layer's
    // coordinates.
    for (const NotificationOverlayEntry *entry : std::as_const(m_entries))
        region += entry->card()->geometry();
    // An empty mask would mean "everywhere": with no card the layer hides instead.
    if (region.isEmpty()) {
        hide();
        return;
    }
    // The mask limits the layer to its cards for painting and for the mouse, so clicks beside a
    // card reach the window underneath.
    setMask(region);
    if (!isVisible())
        show();
}

bool NotificationOverlayHost::eventFilter(QObject *watched, QEvent *event)
{
    // A child added to the window later would lie above the layer, so ChildAdded raises the layer
    // again just as Resize refits it.
    if (watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
        setGeometry(parentWidget()->rect());
        if (!m_entries.isEmpty())
            raise();
        // A new width can wrap the message differently, so the height is worked out again along
        // with the position.
        for (NotificationOverlayEntry *entry : std::as_const(m_entries))
            place(entry);
    }
    // The base class does not consume the event, so the window still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

// --- the service ----------------------------------------------------------------------------

NotificationOverlayCard *
NotificationOverlayService::show(const QString &title, const QString &message, const QString &type,
                                 std::optional<int> durationMs, QWidget *context)
{
    // The caller's widget wins, then the place message toasts use, then the main context. With
    // none of them nothing is shown and the result is null.
    QWidget *where = context ? context : core::MessageDialog::toastContext();
    if (!where)
        where = core::Manager::mainContext();
    if (!where || !where->window())
        return nullptr;
    PushedNotification shown;
    shown.title = title;
    shown.message = message;
    shown.type = type;
    // An absent, zero or negative duration keeps the default of PushedNotification.
    if (durationMs && *durationMs > 0)
        shown.durationMs = *durationMs;
    // The returned card belongs to the layer and is deleted once the toast has left, so a caller
    // must not keep the bare pointer beyond that.
    return NotificationOverlayHost::of(where)->insert(shown);
}

void NotificationOverlayService::setScheduler(std::shared_ptr<core::Scheduler> scheduler)
{
    // An entry takes its timer when it is created, so a new scheduler applies to later toasts.
    // Setting null makes the next use create the default one.
    toastSchedulerSlot() = std::move(scheduler);
}

core::Scheduler &NotificationOverlayService::scheduler()
{
    std::shared_ptr<core::Scheduler> &slot = toastSchedulerSlot();
    // Created on first need, so a scheduler set beforehand is used and no default is built.
    if (!slot)
        slot = std::make_shared<core::QtScheduler>();
    return *slot;
}

} // namespace notification
