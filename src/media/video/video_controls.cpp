/*
 * Draws the video control overlay and the small widgets around it, and does the time, seek and
 * volume arithmetic they need. State comes in through showState, which sets sliders, labels and
 * icons; user input leaves as signals, so the overlay never touches a player. Sliders emit
 * valueChanged in both directions, and m_showingState tells them apart. Visibility takes its own
 * path: taps flip m_controlsVisible and m_volumeRowVisible, and applyVisibility turns these into
 * mouse flags and two opacity animations.
 */
#include "media/video/video_controls.h"

#include "template/icon/material_icon.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSlider>
#include <QTextLayout>
#include <QVBoxLayout>
#include <cmath>

namespace media {

namespace {

// A QSlider holds integers, so fractions are scaled to steps: in a ten minute video one step is 60
// ms.
constexpr int progressSteps = 10000;
constexpr int volumeSteps = 100;

QColor white(double alpha)
{
    QColor color(Qt::white);
    color.setAlphaF(float(alpha));
    return color;
}

void paintGlyph(QPainter &p, const QString &name, const QRectF &box, const QColor &color, int size,
                qreal ratio)
{
    // The pixmap is measured in device pixels and the box in logical ones. A 40 pixel glyph with a
    // ratio of 2 is drawn 20 units wide, centred in the box; the source rectangle stays in pixmap
    // pixels.
    const QPixmap glyph = tmpl::MaterialIcon::pixmap(name, color, size, ratio);
    const QSizeF logical = QSizeF(glyph.size()) / glyph.devicePixelRatio();
    p.drawPixmap(QRectF(box.center() - QPointF(logical.width(), logical.height()) / 2, logical),
                 glyph, QRectF(glyph.rect()));
}

QLabel *timeLabel(const QColor &color, int pixelSize, QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    QPalette palette = label->palette();
    // QLabel draws its text in the WindowText colour.
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace

QString formatDuration(qint64 ms)
{
    // Negative times count as zero and a started second is not rounded up: 65999 ms gives 65
    // seconds, shown as "01:05".
    const qint64 seconds = std::max<qint64>(0, ms) / 1000;
    return QStringLiteral("%1:%2")
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

double progressFraction(qint64 positionMs, qint64 durationMs)
{
    // An unknown duration puts the slider at its start and avoids a division by zero. Otherwise
    // 30000 of 120000 ms gives 0.25, and a position past the end gives 1.
    if (durationMs <= 0)
        return 0;
    return std::clamp(double(positionMs) / double(durationMs), 0.0, 1.0);
}

qint64 seekPosition(double value, qint64 durationMs)
{
    // The inverse of progressFraction: 0.25 of 120000 ms is 30000. An unknown duration gives 0 for
    // every value.
    return qint64(std::llround(value * double(std::max<qint64>(0, durationMs))));
}

QString volumeIconName(double volume, bool muted)
{
    // Muted wins over any level. Without it, 0.5 and above is the loud icon and anything between 0
    // and 0.5 the quiet one.
    if (muted || volume <= 0)
        return QStringLiteral("volume_off");
    return volume >= 0.5 ? QStringLiteral("volume_up") : QStringLiteral("volume_down");
}

// ControlButton

ControlButton::ControlButton(const QString &iconName, std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent)
    , m_iconName(iconName)
{
    setFixedSize(36, 36);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // The action is looked up at click time, so setAction can replace it without a new connection.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_action)
            m_action();
    });
    setAction(std::move(action));
}

void ControlButton::setIconName(const QString &iconName)
{
    m_iconName = iconName;
    update();
}

void ControlButton::setAction(std::function<void()> action)
{
    m_action = std::move(action);
    // A button without an action lets the mouse through to the widget below it instead of
    // swallowing the click.
    setAttribute(Qt::WA_TransparentForMouseEvents, !m_action);
}

void ControlButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 89));
    p.drawEllipse(QRectF(rect()));
    paintGlyph(p, m_iconName, QRectF(rect()), Qt::white, 20, devicePixelRatioF());
}

// PlayPauseButton

PlayPauseButton::PlayPauseButton(int diameter, int iconSize, QWidget *parent)
    : QAbstractButton(parent)
    , m_diameter(diameter)
    , m_iconSize(iconSize)
{
    setFixedSize(diameter, diameter);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void PlayPauseButton::setPlaying(bool playing)
{
    // The overlay calls this on every state update, so an unchanged value must not cost a repaint.
    if (m_playing == playing)
        return;
    m_playing = playing;
    update();
}

QString PlayPauseButton::iconName() const
{
    return m_playing ? QStringLiteral("pause") : QStringLiteral("play_arrow");
}

void PlayPauseButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(white(0.6), 1.5));
    p.setBrush(white(0.2));
    // Inset by half the 1.5 wide pen, so the outline is not cut off at the widget's edge.
    p.drawEllipse(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
    paintGlyph(p, iconName(), QRectF(rect()), Qt::white, m_iconSize, devicePixelRatioF());
}

// GlyphButton

GlyphButton::GlyphButton(const QString &iconName, int iconSize, QWidget *parent)
    : QAbstractButton(parent)
    , m_iconName(iconName)
    , m_iconSize(iconSize)
{
    // Leaves 4 pixels around the icon on each side: an 18 pixel icon gets a 26 pixel button.
    setFixedSize(iconSize + 8, iconSize + 8);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void GlyphButton::setIconName(const QString &iconName)
{
    if (m_iconName == iconName)
        return;
    m_iconName = iconName;
    update();
}

void GlyphButton::setTapsEnabled(bool enabled)
{
    // Taps that are switched off pass to the widget below; the button looks the same as before.
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void GlyphButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintGlyph(p, m_iconName, QRectF(rect()), Qt::white, m_iconSize, devicePixelRatioF());
}

// BusyRing

BusyRing::BusyRing(int diameter, QWidget *parent)
    : QWidget(parent)
    , m_spin(new QPropertyAnimation(this))
{
    setFixedSize(diameter, diameter);
    m_spin->setTargetObject(this);
    m_spin->setStartValue(0);
    // Stops one degree short of a full turn, because 360 would draw the same picture as 0 again.
    // The loop count of -1 repeats the turn until stop() is called.
    m_spin->setEndValue(359);
    m_spin->setDuration(1000);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_angle = value.toInt();
        update();
    });
}

void BusyRing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::white, 4);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise, so the negated start makes
    // the ring turn clockwise. The 270 degree span leaves a quarter open, and the inset of 3 keeps
    // the 4 wide pen inside the widget.
    p.drawArc(QRectF(rect()).adjusted(3, 3, -3, -3), -m_angle * 16, 270 * 16);
}

void BusyRing::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spins only between the show and hide events, so a hidden ring causes no timer work or
    // repaints.
    m_spin->start();
}

void BusyRing::hideEvent(QHideEvent *event)
{
    m_spin->stop();
    QWidget::hideEvent(event);
}

// ElidedText

ElidedText::ElidedText(const QString &text, int maxLines, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_maxLines(maxLines)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidedText::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    // The size hints depend on the text, so the layout has to ask for them again.
    updateGeometry();
    update();
}

// Breaks the text into the lines to draw at this width. The argument can only lower the widget's
// own limit: with m_maxLines at 3, asking for 2 gives 2, while 5 or 0 gives 3. Measuring and
// painting both go through here, so they agree on the line breaks.
QStringList ElidedText::visibleLines(int width, int maxLines) const
{
    maxLines = maxLines > 0 ? std::min(maxLines, m_maxLines) : m_maxLines;
    QStringList lines;
    if (m_text.isEmpty() || width <= 0)
        return lines;
    const QFontMetrics metrics(font());
    QTextLayout layout(m_text, font());
    QTextOption option(Qt::AlignHCenter);
    option.setTextDirection(m_text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    // Breaks between words where it can, and inside a word that is wider than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            // The last line allowed takes the rest of the text, cut with an ellipsis.
            const QString rest = m_text.mid(line.textStart()).simplified();
            // elidedText returns text that fits unchanged, so an ellipsis appears only when
            // something is really cut.
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << m_text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

int ElidedText::heightForWidth(int width) const
{
    return int(visibleLines(width).size()) * QFontMetrics(font()).lineSpacing();
}

QSize ElidedText::sizeHint() const
{
    const int natural = std::min(QFontMetrics(font()).horizontalAdvance(m_text), 400);
    // Before the widget has a width, the height is worked out for the one-line width, capped at
    // 400; later the current width counts.
    return {natural, heightForWidth(width() > 0 ? width() : natural)};
}

QSize ElidedText::minimumSizeHint() const
{
    // The layout may squeeze the text down to one line; paintEvent then shows fewer lines and
    // elides the last.
    return {0, m_text.isEmpty() ? 0 : QFontMetrics(font()).lineSpacing()};
}

void ElidedText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The text's own direction, not the window's: an English error in an Arabic window keeps
    // its punctuation where it belongs.
    p.setLayoutDirection(m_text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    p.setPen(palette().color(QPalette::WindowText));
    const int lineHeight = QFontMetrics(font()).lineSpacing();
    // Only whole lines are drawn, but at least one even in a lower widget. At height 50 with 20
    // pixel lines two fit, and the block starts at y = 5.
    const int fitting = std::max(1, height() / lineHeight);
    const QStringList lines = visibleLines(width(), fitting);
    int y = (height() - int(lines.size()) * lineHeight) / 2;
    for (const QString &line : lines) {
        p.drawText(QRect(0, y, width(), lineHeight), Qt::AlignHCenter | Qt::AlignVCenter, line);
        y += lineHeight;
    }
}

// AspectBox

AspectBox::AspectBox(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void AspectBox::setRatio(double ratio)
{
    // A backend reports 0 while it does not know the ratio; the content is then laid out as a
    // square. This also keeps the division in place() away from zero.
    ratio = ratio > 0 ? ratio : 1.0;
    if (qFuzzyCompare(ratio, m_ratio))
        return;
    m_ratio = ratio;
    place();
}

void AspectBox::setContent(QWidget *content)
{
    m_content = content;
    if (!content)
        return;
    // Takes the widget out of its former parent. setParent() hides a widget, hence the show()
    // below, which comes after place() so that it appears at its final size. As a Qt child the
    // content is deleted with this box unless it is moved away first.
    content->setParent(this);
    place();
    content->show();
}

void AspectBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void AspectBox::place()
{
    // The content may have been given to another parent since, as happens when a picture view
    // moves between pages. Its geometry then belongs to that parent.
    if (!m_content || m_content->parentWidget() != this)
        return;
    // Fits the width first and falls back to the height. At 16:9 a box of 800 x 600 gives 800 x
    // 450, placed 75 from the top; a box of 800 x 300 would need 450, so the height becomes 300
    // and the width about 533.
    double w = width();
    double h = w / m_ratio;
    if (h > height()) {
        h = height();
        w = h * m_ratio;
    }
    m_content->setGeometry(QRectF((width() - w) / 2, (height() - h) / 2, w, h).toRect());
}

// Looks

OverlayLook OverlayLook::embedded()
{
    OverlayLook look;
    look.gradientTop = QColor(0, 0, 0, 102);
    look.gradientBottom = QColor(0, 0, 0, 179);
    return look;
}

OverlayLook OverlayLook::fullscreenPage()
{
    OverlayLook look;
    look.gradientTop = QColor(0, 0, 0, 128);
    look.gradientBottom = QColor(0, 0, 0, 191);
    look.playDiameter = 64;
    look.playIconSize = 36;
    look.timeFontSize = 13;
    look.volumeIconSize = 22;
    look.margin = 16;
    // Besides the sizes above, this flag changes the top button's icon, object name and side in
    // the overlay's constructor.
    look.fullscreen = true;
    return look;
}

// VideoControlsOverlay

namespace {
// The played part is white and the rest faint; a right-to-left slider grows from the right, and
// style sheets name the parts by side, not by value.
QString sliderStyle(Qt::LayoutDirection direction)
{
    const QString played = QStringLiteral("white");
    const QString rest = QStringLiteral("rgba(255,255,255,77)");
    // sub-page and add-page swap colours by direction, while the groove behind them stays faint.
    const bool rtl = direction == Qt::RightToLeft;
    return QStringLiteral(
               "QSlider { background: transparent; min-height: 20px; }"
               "QSlider::groove:horizontal { height: 3px; border-radius: 1px; background: %1; }"
               "QSlider::sub-page:horizontal { background: %2; border-radius: 1px; }"
               "QSlider::add-page:horizontal { background: %3; border-radius: 1px; }"
               "QSlider::handle:horizontal { background: white; width: 12px; height: 12px;"
               " margin: -5px 0; border-radius: 6px; }")
        .arg(rest, rtl ? rest : played, rtl ? played : rest);
}
} // namespace

QSlider *VideoControlsOverlay::makeSlider(QWidget *parent)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    // Without focus the sliders take no key presses, so keys such as Escape stay with the window.
    slider->setFocusPolicy(Qt::NoFocus);
    slider->setCursor(Qt::PointingHandCursor);
    slider->setStyleSheet(sliderStyle(parent->layoutDirection()));
    return slider;
}

void VideoControlsOverlay::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The style sheets are written for one direction, so a change of direction needs both of them
    // built again.
    if (event->type() == QEvent::LayoutDirectionChange) {
        m_progress->setStyleSheet(sliderStyle(layoutDirection()));
        m_volumeSlider->setStyleSheet(sliderStyle(layoutDirection()));
    }
}

VideoControlsOverlay::VideoControlsOverlay(const OverlayLook &look, QWidget *parent)
    : QWidget(parent)
    , m_look(look)
{
    setObjectName(QStringLiteral("videoControls"));
    m_fade = new QGraphicsOpacityEffect(this);
    m_fade->setOpacity(1);
    m_fade->setEnabled(false); // only while it is not fully opaque
    setGraphicsEffect(m_fade);
    m_fadeAnimation = new QPropertyAnimation(m_fade, "opacity", this);
    m_fadeAnimation->setDuration(250);
    // Runs only when a fade reaches its end, not when stop() interrupts it. After fading in, the
    // effect is switched off; after fading out, it stays on, since it is what keeps the overlay
    // invisible. A volume row that faded along with the overlay is hidden here and reset to start
    // from 0 next time.
    connect(m_fadeAnimation, &QAbstractAnimation::finished, this, [this] {
        m_fade->setEnabled(m_fade->opacity() < 1);
        if (!m_controlsVisible && !m_volumeRowVisible) {
            m_volumeRow->hide();
            m_rowFade->setOpacity(0);
        }
    });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(8, 8, 8, 8);
    // Created without an action; applyVisibility supplies it while the controls are visible.
    m_topButton = new ControlButton(look.fullscreen ? QStringLiteral("fullscreen_exit")
                                                    : QStringLiteral("fullscreen"),
                                    {}, this);
    m_topButton->setObjectName(look.fullscreen ? QStringLiteral("exitFullscreenButton")
                                               : QStringLiteral("fullscreenButton"));
    if (look.fullscreen) {
        top->addWidget(m_topButton);
        top->addStretch(1);
    } else {
        top->addStretch(1);
        top->addWidget(m_topButton);
    }
    column->addLayout(top);
    // This stretch and the equal one below the play button centre it in the space between the top
    // and bottom rows.
    column->addStretch(1);

    auto *centre = new QHBoxLayout;
    m_play = new PlayPauseButton(look.playDiameter, look.playIconSize, this);
    m_play->setObjectName(QStringLiteral("playButton"));
    centre->addStretch(1);
    centre->addWidget(m_play);
    centre->addStretch(1);
    column->addLayout(centre);
    column->addStretch(1);

    auto *bottom = new QVBoxLayout;
    bottom->setContentsMargins(look.margin, 0, look.margin, look.margin);
    bottom->setSpacing(2);

    m_volumeRow = new QWidget(this);
    m_volumeRow->setObjectName(QStringLiteral("volumeRow"));
    auto *volume = new QHBoxLayout(m_volumeRow);
    volume->setContentsMargins(0, 0, 0, 0);
    m_mute = new GlyphButton(QStringLiteral("volume_mute"), 18, m_volumeRow);
    m_mute->setObjectName(QStringLiteral("muteButton"));
    m_volumeSlider = makeSlider(m_volumeRow);
    m_volumeSlider->setObjectName(QStringLiteral("volumeSlider"));
    m_volumeSlider->setRange(0, volumeSteps);
    m_volumeUp = new GlyphButton(QStringLiteral("volume_up"), 18, m_volumeRow);
    m_volumeUp->setObjectName(QStringLiteral("volumeUpButton"));
    volume->addWidget(m_mute);
    volume->addWidget(m_volumeSlider, 1);
    volume->addWidget(m_volumeUp);
    m_rowFade = new QGraphicsOpacityEffect(m_volumeRow);
    m_rowFade->setOpacity(0);
    m_volumeRow->setGraphicsEffect(m_rowFade);
    m_rowAnimation = new QPropertyAnimation(m_rowFade, "opacity", this);
    m_rowAnimation->setDuration(200);
    // The flag is read when the animation ends, so one handler serves both opening and closing the
    // row.
    connect(m_rowAnimation, &QAbstractAnimation::finished, this, [this] {
        if (m_volumeRowVisible)
            m_rowFade->setEnabled(false); // fully shown: no offscreen drawing
        else
            m_volumeRow->hide();
    });
    m_volumeRow->hide();
    bottom->addWidget(m_volumeRow);

    m_progress = makeSlider(this);
    m_progress->setObjectName(QStringLiteral("progressSlider"));
    m_progress->setRange(0, progressSteps);
    bottom->addWidget(m_progress);

    auto *times = new QHBoxLayout;
    // "elapsed / total" reads left to right in every language; the group still sits at the
    // leading edge.
    auto *clock = new QWidget(this);
    clock->setLayoutDirection(Qt::LeftToRight);
    auto *clockRow = new QHBoxLayout(clock);
    clockRow->setContentsMargins(0, 0, 0, 0);
    clockRow->setSpacing(4);
    m_elapsed = timeLabel(Qt::white, look.timeFontSize, clock);
    m_elapsed->setObjectName(QStringLiteral("elapsedTime"));
    m_total = timeLabel(white(0.5), look.timeFontSize, clock);
    m_total->setObjectName(QStringLiteral("totalTime"));
    clockRow->addWidget(m_elapsed);
    clockRow->addWidget(m_total);
    m_volumeIcon = new GlyphButton(QStringLiteral("volume_up"), look.volumeIconSize, this);
    m_volumeIcon->setObjectName(QStringLiteral("volumeButton"));
    times->addWidget(clock);
    times->addStretch(1);
    times->addWidget(m_volumeIcon);
    bottom->addLayout(times);
    column->addLayout(bottom);

    connect(m_play, &QAbstractButton::clicked, this, &VideoControlsOverlay::playTapped);
    connect(m_mute, &QAbstractButton::clicked, this, &VideoControlsOverlay::muteTapped);
    connect(m_volumeUp, &QAbstractButton::clicked, this, &VideoControlsOverlay::volumeFullTapped);
    connect(m_volumeIcon, &QAbstractButton::clicked, this, &VideoControlsOverlay::toggleVolumeRow);
    // Reports only changes made by the user; 40 of 100 steps is sent as 0.4.
    connect(m_volumeSlider, &QSlider::valueChanged, this, [this](int value) {
        if (!m_showingState)
            emit volumeDragged(double(value) / volumeSteps);
    });
    // Uses the duration of the last shown state: step 2500 of 10000 in a 120000 ms video asks for
    // 30000 ms.
    connect(m_progress, &QSlider::valueChanged, this, [this](int value) {
        if (!m_showingState)
            emit seekRequested(seekPosition(double(value) / progressSteps, m_state.durationMs));
    });
    applyVisibility();
    showState({});
}

void VideoControlsOverlay::showState(const OverlayState &state)
{
    // Stored before the sliders move, as the seek handler takes the duration from it.
    m_state = state;
    // setValue() emits valueChanged before it returns, so the flag has to cover both calls.
    // Without it every position update would go back to the player as a seek.
    m_showingState = true;
    m_play->setPlaying(state.playing);
    // A handle the user is holding is left alone, or playback would pull it away during the drag.
    if (!m_progress->isSliderDown())
        m_progress->setValue(
            int(std::lround(progressFraction(state.positionMs, state.durationMs) * progressSteps)));
    if (!m_volumeSlider->isSliderDown())
        m_volumeSlider->setValue(
            int(std::lround(std::clamp(state.volume, 0.0, 1.0) * volumeSteps)));
    m_showingState = false;
    m_elapsed->setText(formatDuration(state.positionMs));
    m_total->setText(QStringLiteral("/ ") + formatDuration(state.durationMs));
    // This icon follows the level only, while the one in the bottom row also honours the muted
    // flag.
    m_mute->setIconName(state.volume <= 0 ? QStringLiteral("volume_off")
                                          : QStringLiteral("volume_mute"));
    m_volumeIcon->setIconName(volumeIconName(state.volume, state.muted));
}

void VideoControlsOverlay::toggleControls()
{
    m_controlsVisible = !m_controlsVisible;
    // The row closes with the controls, so showing them again does not bring it back.
    if (!m_controlsVisible)
        m_volumeRowVisible = false;
    applyVisibility();
}

void VideoControlsOverlay::toggleVolumeRow()
{
    m_volumeRowVisible = !m_volumeRowVisible;
    applyVisibility();
}

double VideoControlsOverlay::opacity() const
{
    // A disabled effect draws the overlay fully opaque, whatever opacity is stored in it.
    return m_fade->isEnabled() ? m_fade->opacity() : 1.0;
}

// Brings mouse handling and both animations in line with the two visibility flags. It may be
// called in the middle of a fade: each animation starts from what is on screen now, and nothing
// restarts when the target is already reached.
void VideoControlsOverlay::applyVisibility()
{
    // Hidden controls take no taps (they fall through to the overlay, which shows it again);
    // the play button keeps working while the overlay is hidden.
    m_topButton->setAction(m_controlsVisible
                               ? std::function<void()>([this] { emit topButtonTapped(); })
                               : std::function<void()>());
    m_progress->setAttribute(Qt::WA_TransparentForMouseEvents, !m_controlsVisible);
    m_volumeIcon->setTapsEnabled(m_controlsVisible);

    const double target = m_controlsVisible ? 1.0 : 0.0;
    // qFuzzyCompare does not work against 0, so both sides are shifted by 1.
    if (!qFuzzyCompare(1.0 + opacity(), 1.0 + target)) {
        m_fadeAnimation->stop();
        m_fade->setEnabled(true);
        // A fade reversed at 0.4 goes on from 0.4, without a jump to either end.
        m_fadeAnimation->setStartValue(m_fade->opacity());
        m_fadeAnimation->setEndValue(target);
        m_fadeAnimation->start();
    }

    // Graphics effects do not nest: while the overlay fades, the row is drawn without its own
    // effect and leaves with the overlay.
    if (!m_controlsVisible) {
        m_rowAnimation->stop();
        m_rowFade->setEnabled(false);
        // A row that is still visible keeps its place and fades with the overlay; one that is
        // already hidden is only reset for its next opening.
        if (!m_volumeRow->isVisible())
            m_rowFade->setOpacity(0);
        return;
    }
    const double rowTarget = m_volumeRowVisible ? 1.0 : 0.0;
    // What the eye sees of the row: 0 when hidden, 1 when visible with the effect off, otherwise
    // the effect's opacity.
    const double rowNow =
        m_volumeRow->isVisible() ? (m_rowFade->isEnabled() ? m_rowFade->opacity() : 1.0) : 0.0;
    if (qFuzzyCompare(1.0 + rowNow, 1.0 + rowTarget))
        return;
    m_rowAnimation->stop();
    // The effect may have been switched off in the middle of a fade with an old opacity left in
    // it, so the visible value is written before it is enabled again.
    m_rowFade->setOpacity(rowNow);
    m_rowFade->setEnabled(true);
    // Needed before fading in; when fading out the row is visible already, and the finished
    // handler hides it.
    m_volumeRow->show();
    m_rowAnimation->setStartValue(rowNow);
    m_rowAnimation->setEndValue(rowTarget);
    m_rowAnimation->start();
}

void VideoControlsOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_look.gradientTop);
    // Dark only behind the controls: the shade fades out by 30% of the height and starts again at
    // 60%, leaving the picture between them untinted.
    gradient.setColorAt(0.3, Qt::transparent);
    gradient.setColorAt(0.6, Qt::transparent);
    gradient.setColorAt(1, m_look.gradientBottom);
    p.fillRect(rect(), gradient);
}

void VideoControlsOverlay::mousePressEvent(QMouseEvent *event)
{
    // An ignored press would go on to the parent, and the release would follow it there.
    event->accept(); // the release that follows toggles the overlay
}

void VideoControlsOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged off the overlay before release changes nothing. Clicks on buttons that let
    // the mouse through arrive here too, so a tap on a hidden control brings the controls back.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        toggleControls();
}

} // namespace media
