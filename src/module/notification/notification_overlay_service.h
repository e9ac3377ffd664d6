#pragma once

// Pushed notifications shown for a moment as cards at the bottom of the window. The cards live
// on the window's own overlay layer (a child of the window, like the toast layer), never in a
// window of their own, so they take no focus and leave the page underneath usable: only the
// cards themselves take clicks.

#include "module/notification/public/notification_display.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QToolButton;
class QVariantAnimation;

namespace core {
class Scheduler;
}

namespace notification {

//! One pushed notification as a card: a bar and the kind's icon in the kind's colour, the title
//! (one line, left out when empty), the message (two lines at most) and a close cross. Pressing
//! the cross or anywhere on the card dismisses it.
class NotificationOverlayCard : public QWidget
{
    Q_OBJECT
public:
    NotificationOverlayCard(QString title, QString message, QString type,
                            std::function<void()> dismiss, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QString type() const { return m_type; }
    NotificationKind kind() const { return toastKind(m_type); }
    //! The message as painted at the card's width: two lines at most, the last cut with "…".
    QStringList messageLines() const;
    //! Whether a title line is painted.
    bool showsTitle() const { return !m_title.isEmpty(); }
    QToolButton *closeButton() const { return m_close; }

    //! The card's height at `width`.
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

    //! How far the card's own slide has it above its place, in pixels (0: in place).
    int slideOffset() const;
    //! Runs the card's slide forward: from one card height above its place down into it.
    void slideIn();
    //! Runs the slide backward, then calls `done`.
    void slideBack(std::function<void()> done);

signals:
    //! The card's own slide moved.
    void slideMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Metrics;
    QRect textRect() const;

    QString m_title;
    QString m_message;
    QString m_type;
    std::function<void()> m_dismiss;
    QToolButton *m_close;
    QVariantAnimation *m_controller;
};

class NotificationOverlayEntry;

//! The overlay layer of one window: cards are placed at its bottom edge, a newer one over the
//! older ones at the same place. It covers the window but takes mouse input only where a card is.
class NotificationOverlayHost : public QWidget
{
    Q_OBJECT
public:
    //! The layer of `context`'s window, created on first use.
    static NotificationOverlayHost *of(QWidget *context);
    //! The layer of `context`'s window if one was made; null otherwise.
    static NotificationOverlayHost *find(QWidget *context);

    //! Inserts a new entry above all others; it leaves by itself after `durationMs`.
    NotificationOverlayCard *insert(const PushedNotification &notification);
    //! The cards on screen, oldest first (the last is the one on top).
    QList<NotificationOverlayCard *> cards() const;

    //! Space between the cards and the window's sides and bottom edge.
    static constexpr int kInset = 16;
    //! The widest a card gets on a wide window.
    static constexpr int kMaxCardWidth = 640;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class NotificationOverlayEntry;
    explicit NotificationOverlayHost(QWidget *window);
    void place(NotificationOverlayEntry *entry);
    void remove(NotificationOverlayEntry *entry);
    void updateMask();

    QList<NotificationOverlayEntry *> m_entries;
};

//! The one entry point of pushed-notification toasts.
class NotificationOverlayService
{
public:
    //! The length of every slide.
    static constexpr int kSlideMs = 300;

    //! Shows one card for `durationMs` (none or 0: 2 seconds) and returns at once. The card goes
    //! on the overlay of `context`'s window, or of the window the message toasts use when no
    //! context is given; without a window nothing is shown. Null when nothing was shown.
    static NotificationOverlayCard *show(const QString &title, const QString &message,
                                         const QString &type,
                                         std::optional<int> durationMs = std::nullopt,
                                         QWidget *context = nullptr);

    //! Where the display timers run; null: the event loop's timers. Tests drive a manual one.
    static void setScheduler(std::shared_ptr<core::Scheduler> scheduler);
    static core::Scheduler &scheduler();
};

} // namespace notification
