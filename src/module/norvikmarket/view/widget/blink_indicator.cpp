/*
 * Both widgets here fade by driving the opacity property of a QGraphicsOpacityEffect, set on the
 * wrapper itself so that everything inside it fades together. Each builds a group of two fades
 * from the same helper, run one after the other. One group loops from construction on and needs no
 * calls, while the other waits for blink() and reports its end through a signal.
 */
#include "module/norvikmarket/view/widget/blink_indicator.h"

#include "widget/display/shrink_label.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QVBoxLayout>

namespace norvikmarket {

namespace {

// The animation is created without a parent: addAnimation() on the group takes ownership, so a
// caller that doesn't add it to a group must delete it itself.
QPropertyAnimation *blinkFade(QGraphicsOpacityEffect *effect, qreal from, qreal to, int ms,
                              QEasingCurve curve)
{
    auto *fade = new QPropertyAnimation(effect, "opacity");
    fade->setStartValue(from);
    fade->setEndValue(to);
    fade->setDuration(ms);
    fade->setEasingCurve(curve);
    return fade;
}

} // namespace

// A null `child` leaves the layout empty, and the animation still runs. Opacity starts at 0 to
// match the first fade's start value. One loop lasts 2000 ms: opacity is 0.5 at 500 ms, 1 at 1000
// ms and 0.5 again at 1500 ms.
BlinkItem::BlinkItem(QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_effect(new QGraphicsOpacityEffect(this))
    , m_animation(new QSequentialAnimationGroup(this))
{
    setObjectName(QStringLiteral("blinkItem"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    m_effect->setOpacity(0);
    setGraphicsEffect(m_effect);
    m_animation->addAnimation(blinkFade(m_effect, 0, 1, kHalfPeriodMs, QEasingCurve::Linear));
    m_animation->addAnimation(blinkFade(m_effect, 1, 0, kHalfPeriodMs, QEasingCurve::Linear));
    m_animation->setLoopCount(-1);
    // Runs until the item goes: the group is its child.
    m_animation->start();
}

qreal BlinkItem::opacity() const
{
    return m_effect->opacity();
}

SingleBlinkItem::SingleBlinkItem(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_label(new widget::ShrinkLabel(text, this))
    , m_effect(new QGraphicsOpacityEffect(this))
    , m_animation(new QSequentialAnimationGroup(this))
{
    setObjectName(QStringLiteral("singleBlinkItem"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    m_effect->setOpacity(1);
    setGraphicsEffect(m_effect);
    m_animation->addAnimation(blinkFade(m_effect, 1, 0, kHalfBlinkMs, QEasingCurve::InOutCubic));
    m_animation->addAnimation(blinkFade(m_effect, 0, 1, kHalfBlinkMs, QEasingCurve::InOutCubic));
    // The flag is cleared before the signal goes out, so a slot on blinkFinished() can call
    // blink() again at once.
    connect(m_animation, &QAbstractAnimation::finished, this, [this] {
        m_blinking = false;
        m_effect->setOpacity(1);
        update();
        emit blinkFinished();
    });
}

void SingleBlinkItem::setText(const QString &text)
{
    m_label->setText(text);
}

// Calls during a blink are dropped, not queued: calls at 0 ms and 150 ms give one blink, ending at
// about 400 ms, and one blinkFinished().
void SingleBlinkItem::blink()
{
    if (m_blinking)
        return;
    m_blinking = true;
    m_animation->start();
}

qreal SingleBlinkItem::opacity() const
{
    return m_effect->opacity();
}

} // namespace norvikmarket
