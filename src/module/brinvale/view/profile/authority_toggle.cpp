/*
 * Shows one authority as a toggle in one of two forms: a checkbox row painted by hand, or a layout
 * with a gradient button and a side text. A tap only reports the key and the present state through
 * the callback; the look changes when the owner calls setState with the new held and pending
 * values. From there the gradient form replaces its button or shows a bar, while the checkbox form
 * runs a spinner timer and repaints.
 */
#include "module/brinvale/view/profile/authority_toggle.h"

#include "core/i18n/lang.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_bar.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QStyle>
#include <QTimer>

namespace brinvale {

using core::Lang;

namespace {

// The checkbox row's measures in pixels, shared by sizeHint and paintEvent so that the space asked
// for matches what is drawn.
constexpr int kToggleIconWidth = 20;
constexpr int kToggleBoxSize = 20;
constexpr int kToggleLabelGap = 15;
constexpr int kToggleRowHeight = 32;
constexpr int kToggleWarningHeight = 14;

const QColor kToggleGreen(0x2e, 0x7d, 0x32);
const QColor kToggleRed(0xe5, 0x39, 0x35);
const QColor kToggleOrange(0xfb, 0x8c, 0x00);

} // namespace

// The label and warning are translated from m_face, since the parameter has been moved from by
// then; m_face must therefore stay declared before both members. The texts are looked up once here
// and not again on a state change.
AuthorityToggle::AuthorityToggle(Face face, OnTap onTap, QWidget *parent)
    : QWidget(parent)
    , m_face(std::move(face))
    , m_onTap(std::move(onTap))
    , m_label(Lang::txt(m_face.labelKey))
    , m_warning(m_face.warningKey.isEmpty() ? QString() : Lang::txt(m_face.warningKey))
{
    setObjectName(QStringLiteral("toggle_") + m_face.key);
    setCursor(Qt::PointingHandCursor);
    if (m_face.form == Form::checkbox) {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The label is only painted, with no child widget to carry it, so assistive tools need it
        // as the accessible name.
        setAccessibleName(m_label);
    } else {
        m_row = new QHBoxLayout(this);
        m_row->setContentsMargins(10, 0, 0, 0);
        m_row->setSpacing(kToggleLabelGap);
        m_sideText = new QLabel(this);
        m_sideText->setObjectName(QStringLiteral("sideText"));
        m_row->addWidget(m_sideText, 1);
        // Comes last because it inserts into m_row and writes to m_sideText.
        buildGradient();
    }
}

void AuthorityToggle::setState(bool held, bool pending)
{
    // An unchanged state returns early, which spares the gradient form from replacing its button
    // for nothing.
    if (held == m_held && pending == m_pending)
        return;
    m_held = held;
    m_pending = pending;
    if (m_face.form == Form::gradient)
        buildGradient();
    updateSpinner();
    update();
}

void AuthorityToggle::tap()
{
    // A full button reacts only while held, so it can be used to report a held authority but not
    // one that is not held.
    if (m_face.isFullButton && !m_held)
        return;
    // The callback gets the state before the tap, not the wanted one: a tap on a held toggle
    // passes true.
    if (m_onTap)
        m_onTap(m_face.key, m_held);
}

void AuthorityToggle::buildGradient()
{
    // The button's face depends on the held state, so it is made again for each state; only a
    // handful of gradient toggles exist on any tab.
    if (m_button) {
        // This can run inside the old button's own click, when the callback of tap leads straight
        // to setState, so the button is retired instead of being deleted here. Clearing the
        // pointer matters as the pending branch creates no button, and the next call must not
        // retire the old one twice.
        m_row->removeWidget(m_button);
        widget::retireWidget(m_button);
        m_button = nullptr;
    }
    if (m_pending) {
        if (!m_progress) {
            m_progress =
                widget::busyBar(QStringLiteral("pendingBar"), this, widget::kNativeBusyBar);
            m_progress->setFixedSize(100, 4);
        }
        // Index 0 puts the bar where the button was, before the side text. The bar is made once
        // and then hidden and reused, unlike the button.
        m_row->insertWidget(0, m_progress);
        m_progress->show();
    } else {
        if (m_progress) {
            m_row->removeWidget(m_progress);
            m_progress->hide();
        }
        const QString text = m_label + u' ' + u'(' +
                             Lang::txt(m_held ? QStringLiteral("aktif") : QStringLiteral("pasif")) +
                             u')';
        widget::SButtonGrandient::Options options;
        options.colorTop = m_held ? kToggleRed : QColor(0x90, 0xca, 0xf9);
        options.colorBottom = m_held ? QColor(0xc6, 0x28, 0x28) : QColor(0x64, 0xb5, 0xf6);
        options.buttonTextStye = {14, m_held ? 700 : 500, Qt::white};
        auto *button = new widget::SButtonGrandient(
            text, [this] { tap(); }, options, this);
        button->setObjectName(QStringLiteral("gradientButton"));
        m_button = button;
        m_row->insertWidget(0, m_button);
    }
    m_sideText->setText(m_held ? m_face.activeText : m_face.inactiveText);
}

// The timer is created at the first pending state and stopped, not deleted, afterwards, so toggles
// that never wait have none.
void AuthorityToggle::updateSpinner()
{
    if (m_face.form != Form::checkbox)
        return;
    if (m_pending && !m_spinTimer) {
        m_spinTimer = new QTimer(this);
        m_spinTimer->setInterval(50);
        connect(m_spinTimer, &QTimer::timeout, this, [this] {
            // A step of 30 degrees every 50 ms makes a full turn in 12 steps, or 600 ms; the
            // modulo keeps the angle from 0 to 330.
            m_spinAngle = (m_spinAngle + 30) % 360;
            update();
        });
    }
    if (m_spinTimer) {
        if (m_pending)
            m_spinTimer->start();
        else
            m_spinTimer->stop();
    }
}

QSize AuthorityToggle::sizeHint() const
{
    if (m_face.form == Form::gradient)
        return QWidget::sizeHint();
    const QFontMetrics metrics(widget::style::font(14));
    // With no indent and a label 100 pixels wide this gives 0 + 20 + 20 + 15 + 100 + 8 = 163. The
    // height is 32, or 46 with a warning line.
    const int width = m_face.indent + kToggleIconWidth + kToggleBoxSize + kToggleLabelGap +
                      metrics.horizontalAdvance(m_label) + 8;
    return {width, kToggleRowHeight + (m_warning.isEmpty() ? 0 : kToggleWarningHeight)};
}

void AuthorityToggle::paintEvent(QPaintEvent *event)
{
    if (m_face.form == Form::gradient) {
        QWidget::paintEvent(event);
        return;
    }
    const widget::SchemeColors colors = widget::style::scheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Qt::LayoutDirection direction = layoutDirection();
    // Positions are worked out left to right and mirrored here for RTL. In a widget 200 wide, a
    // box at x 20 and 20 wide lands at x 160. Text and shapes must both go through this to stay
    // aligned.
    const auto place = [&](const QRect &logical) {
        return QStyle::visualRect(direction, rect(), logical);
    };

    int x = m_face.indent;
    const int boxTop = (kToggleRowHeight - kToggleBoxSize) / 2;
    if (!m_face.icon.isNull()) {
        painter.setFont(QFont(widget::style::iconFamily(), 18));
        painter.setPen(m_face.iconColor.isValid() ? m_face.iconColor : colors.textColor());
        painter.drawText(place(QRect(x, boxTop, kToggleIconWidth, kToggleBoxSize)), Qt::AlignCenter,
                         QString::fromUcs4(&m_face.icon.codePoint, 1));
    }
    // The icon column is kept even without an icon, so the boxes of rows with the same indent line
    // up.
    x += kToggleIconWidth;
    // The inset of 1.5 leaves room for the pen, which is centred on the outline: the widest, 2.5,
    // reaches 1.25 beyond it.
    const QRectF box =
        place(QRect(x, boxTop, kToggleBoxSize, kToggleBoxSize)).adjusted(1.5, 1.5, -1.5, -1.5);
    // Pending is tested first, so the spinner replaces the box whether or not the authority is
    // held; the label's colour still follows the held state.
    if (m_pending) {
        painter.setPen(QPen(colors.primary.isValid() ? colors.primary : QColor(Qt::gray), 2.5));
        // Qt counts these angles in sixteenths of a degree, counter-clockwise. The minus sign
        // makes the arc turn clockwise, and its span of 270 degrees leaves a quarter open so that
        // the turning can be seen.
        painter.drawArc(box, -m_spinAngle * 16, 270 * 16);
    } else if (m_held) {
        painter.setPen(QPen(kToggleGreen, 2));
        painter.drawRoundedRect(box, 3, 3);
        QPainterPath tick;
        // The tick's points are fractions of the box, so it scales with the box size.
        tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
        tick.lineTo(box.left() + box.width() * 0.80, box.top() + box.height() * 0.30);
        painter.drawPath(tick);
    } else {
        painter.setPen(QPen(kToggleRed, 2));
        painter.drawRoundedRect(box, 3, 3);
    }
    x += kToggleBoxSize + kToggleLabelGap;
    const int textWidth = width() - x;
    painter.setFont(widget::style::font(14));
    painter.setPen(m_held ? kToggleGreen : colors.textColor());
    // The painter follows the widget's direction: AlignLeft is the leading side, right under RTL.
    const Qt::Alignment along = Qt::AlignLeft;
    if (m_warning.isEmpty()) {
        painter.drawText(place(QRect(x, 0, textWidth, kToggleRowHeight)), along | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(m_label, Qt::ElideRight, textWidth));
    } else {
        // With a warning the label is centred in rows 4 to 32 and the warning starts at 30, ending
        // at 44, within the 46 that sizeHint asks for.
        painter.drawText(place(QRect(x, 4, textWidth, kToggleRowHeight - 4)),
                         along | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(m_label, Qt::ElideRight, textWidth));
        painter.setFont(widget::style::font(10));
        painter.setPen(kToggleOrange);
        painter.drawText(place(QRect(x, kToggleRowHeight - 2, textWidth, kToggleWarningHeight)),
                         along | Qt::AlignTop,
                         painter.fontMetrics().elidedText(m_warning, Qt::ElideRight, textWidth));
    }
}

void AuthorityToggle::mouseReleaseEvent(QMouseEvent *event)
{
    // The whole row counts, not just the box. A release outside it does not tap, so a press can be
    // cancelled by dragging away.
    if (m_face.form == Form::checkbox && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint())) {
        tap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void AuthorityToggle::changeEvent(QEvent *event)
{
    // The mirroring is computed while painting, so a change of direction needs only a repaint.
    if (event->type() == QEvent::LayoutDirectionChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace brinvale
