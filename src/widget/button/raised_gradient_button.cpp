/*
 * Builds and runs the face that the gradient buttons share. A subclass constructor calls `build`
 * once to install the label and layout, then sets the size, direction and tap callback. Painting
 * asks the subclass for its two colours through `gradientColors`. Mouse and key input ends in
 * `m_onTab`, and a left press also drives `m_ripple` from 0 to 1, which `paintEvent` reads
 * together with hover and focus.
 */
#include "widget/button/raised_gradient_button.h"

#include "widget/display/shrink_label.h"
#include "widget/style/style.h"

#include <QBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace widget::detail {

namespace {

//! The face's label. The face has a fixed height (`setBoxSize`) and its row gives the label all
//! of it, so the line height of the smallest size bounds nothing; measuring it made a font of
//! two pixels at every start (in faces that are often never shown, such as a retry button).
class FaceLabel final : public ShrinkLabel
{
public:
    using ShrinkLabel::ShrinkLabel;

    QSize minimumSizeHint() const override { return {0, 0}; }
};

} // namespace

RaisedGradientButton::RaisedGradientButton(QWidget *parent)
    : QWidget(parent)
{
    // Makes Qt repaint on enter and leave; `paintEvent` reads `underMouse()`, so without this the
    // hover tint would wait for some other repaint.
    setAttribute(Qt::WA_Hover);
    style::followTheme(this);
}

void RaisedGradientButton::build(const QString &text, QWidget *leading, bool directionalGap,
                                 int fontMax, int weight, const QColor &textColor)
{
    m_directionalGap = directionalGap;
    m_label = new FaceLabel(text, this);
    // The upper size is capped at 12: a caller's 14 becomes 12, while 10 stays 10.
    m_label->setFontSizeRange(2, std::min(fontMax, 12));
    m_label->setMaxLines(2);
    m_label->setWeight(weight);
    m_label->setColor(textColor);
    m_label->setAlignment(Qt::AlignCenter);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Without a leading element there is no `m_leadingBox`, and `applyGap` then returns at once.
    if (!leading) {
        row->addWidget(m_label);
        return;
    }
    m_leading = leading;
    m_leadingBox = new QWidget(this);
    auto *box = new QHBoxLayout(m_leadingBox);
    box->setSpacing(0);
    box->addWidget(leading);
    applyGap();
    row->addStretch(0);
    row->addWidget(m_leadingBox, 0, Qt::AlignVCenter);
    row->addWidget(m_label, 1);
    row->addStretch(0);
}

// Layout margins are physical left and right and Qt does not mirror them, so the side is worked
// out here, once from `build` and again on a direction change.
void RaisedGradientButton::applyGap()
{
    if (!m_leadingBox)
        return;
    // The gap sits after the icon: at its end edge, or always on its right for a plain face.
    const bool onLeft = m_directionalGap && layoutDirection() == Qt::RightToLeft;
    m_leadingBox->layout()->setContentsMargins(onLeft ? 5 : 0, 0, onLeft ? 0 : 5, 0);
}

void RaisedGradientButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange) {
        // Qt mirrors a horizontal box layout under right-to-left, so asking for `RightToLeft`
        // there cancels the mirroring and the icon stays on the left. `layout()` is null until
        // `build` has run.
        if (!m_directionalGap && layout()) {
            // A plain face keeps its left-to-right order in every direction.
            static_cast<QBoxLayout *>(layout())->setDirection(layoutDirection() == Qt::RightToLeft
                                                                  ? QBoxLayout::RightToLeft
                                                                  : QBoxLayout::LeftToRight);
        }
        applyGap();
    }
    QWidget::changeEvent(event);
}

void RaisedGradientButton::focusInEvent(QFocusEvent *event)
{
    // The focus ring is for keyboard users; a click or the first focus of a window shows none.
    m_keyboardFocus =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QWidget::focusInEvent(event);
}

// A negative width, such as `SButton::fill`, leaves the width to the parent's layout, and
// `sizeHint` then offers 150. The height is fixed in both cases.
void RaisedGradientButton::setBoxSize(int width, int height)
{
    m_width = width;
    m_height = height;
    setFixedHeight(height);
    if (width >= 0)
        setFixedWidth(width);
    else
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize RaisedGradientButton::sizeHint() const
{
    return {m_width >= 0 ? m_width : 150, m_height};
}

void RaisedGradientButton::setOnTab(std::function<void()> onTab)
{
    m_onTab = std::move(onTab);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

// Has to come after any `setOnTab`, which would turn keyboard focus back on.
void RaisedGradientButton::makeFaceOnly()
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void RaisedGradientButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_ripplePos = event->position();
    // Created on the first press and reused, so a button that is never pressed carries no
    // animation.
    if (!m_rippleAnimation) {
        m_rippleAnimation = new QVariantAnimation(this);
        m_rippleAnimation->setDuration(350);
        m_rippleAnimation->setStartValue(0.0);
        m_rippleAnimation->setEndValue(1.0);
        connect(m_rippleAnimation, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &v) {
                    m_ripple = v.toReal();
                    update();
                });
        connect(m_rippleAnimation, &QVariantAnimation::finished, this, [this] {
            m_ripple = 0;
            update();
        });
    }
    // `start()` does nothing while the animation runs; stopping first lets a quick second press
    // begin again from 0 at the new point.
    m_rippleAnimation->stop();
    m_rippleAnimation->start();
    event->accept();
}

void RaisedGradientButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the box cancels the tap. The callback comes last, with the event already
    // accepted and no member used after it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        if (m_onTab)
            m_onTab();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void RaisedGradientButton::keyPressEvent(QKeyEvent *event)
{
    // Without a callback these keys go on to the base class, which leaves them to the parent.
    if (m_onTab && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                    event->key() == Qt::Key_Enter)) {
        m_onTab();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RaisedGradientButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto [first, second] = gradientColors();
    const QRectF box = rect();
    QLinearGradient gradient;
    if (m_direction == GradientDirection::Vertical) {
        gradient = QLinearGradient(box.center().x(), box.top(), box.center().x(), box.bottom());
    } else if (layoutDirection() == Qt::RightToLeft) {
        gradient = QLinearGradient(box.topRight(), box.bottomLeft());
    } else {
        gradient = QLinearGradient(box.topLeft(), box.bottomRight());
    }
    gradient.setColorAt(0, first);
    gradient.setColorAt(1, second);
    QPainterPath path;
    path.addRoundedRect(box, 5, 5);
    p.fillPath(path, gradient);
    if (hasFocus() && m_keyboardFocus && m_onTab) {
        p.setPen(QPen(QColor(255, 255, 255, 140), 1.5, Qt::DotLine));
        p.drawRoundedRect(box.adjusted(2, 2, -2, -2), 4, 4);
    }
    if (underMouse() && m_onTab)
        p.fillPath(path, QColor(255, 255, 255, 18));
    if (m_ripple > 0) {
        p.setClipPath(path);
        // The radius grows to the box's diagonal, so the circle covers the box from any press
        // point while it fades. For 150 × 50 at 0.5 the radius is about 79 and the alpha 30.
        const qreal radius = std::hypot(box.width(), box.height()) * m_ripple;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, int(60 * (1 - m_ripple))));
        p.drawEllipse(m_ripplePos, radius, radius);
    }
}

} // namespace widget::detail
