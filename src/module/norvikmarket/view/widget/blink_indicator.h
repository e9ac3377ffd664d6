#pragma once

// Blinking wrappers of the till's figures: `BlinkItem` fades its child in and out for as long as
// it lives; `SingleBlinkItem` shows a text at full opacity and blinks it once on demand (the
// finance summary's total and paid figures blink when a sale rule changes them).

#include <QPointer>
#include <QWidget>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QSequentialAnimationGroup;

namespace widget {
class ShrinkLabel;
}

namespace norvikmarket {

//! Fades `child` from invisible to full in one second and back in one, over and over.
class BlinkItem final : public QWidget
{
    Q_OBJECT
public:
    //! Takes `child` into its layout.
    explicit BlinkItem(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    //! The child's opacity now, 0 to 1.
    qreal opacity() const;

    static constexpr int kHalfPeriodMs = 1000;

private:
    QPointer<QWidget> m_child;
    QGraphicsOpacityEffect *m_effect;
    QSequentialAnimationGroup *m_animation;
};

//! A one-line text that shrinks to fit, blinked once by `blink`.
class SingleBlinkItem final : public QWidget
{
    Q_OBJECT
public:
    explicit SingleBlinkItem(const QString &text = {}, QWidget *parent = nullptr);

    widget::ShrinkLabel *label() const { return m_label; }
    void setText(const QString &text);

    //! Runs one blink: to invisible in 200 ms and back in 200 ms, eased in and out. Nothing
    //! happens while a blink runs.
    void blink();
    bool isBlinking() const { return m_blinking; }
    qreal opacity() const;

    static constexpr int kHalfBlinkMs = 200;

signals:
    //! One blink ended; the text is at full opacity again.
    void blinkFinished();

private:
    widget::ShrinkLabel *m_label;
    QGraphicsOpacityEffect *m_effect;
    QSequentialAnimationGroup *m_animation;
    bool m_blinking = false;
};

} // namespace norvikmarket
