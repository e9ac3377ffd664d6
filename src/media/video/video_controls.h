#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>

class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class QSlider;

namespace media {

//! "mm:ss" of a time: whole minutes and seconds, each modulo 60; hours are not shown.
QString formatDuration(qint64 ms);
//! Elapsed ÷ total, clamped to 0..1; 0 while the total is not known.
double progressFraction(qint64 positionMs, qint64 durationMs);
//! The position a progress value stands for: round(value × total).
qint64 seekPosition(double value, qint64 durationMs);

//! A round button of the control overlay: 36 pixels, 35 % black, a white 20-pixel icon. Without
//! an action it takes no taps at all, so they reach the overlay beneath.
class ControlButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ControlButton(const QString &iconName, std::function<void()> action = {},
                           QWidget *parent = nullptr);
    void setIconName(const QString &iconName);
    QString iconName() const { return m_iconName; }
    void setAction(std::function<void()> action);
    bool hasAction() const { return static_cast<bool>(m_action); }
    QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_iconName;
    std::function<void()> m_action;
};

//! The round play and pause button in the middle of the overlay.
class PlayPauseButton : public QAbstractButton
{
    Q_OBJECT
public:
    PlayPauseButton(int diameter, int iconSize, QWidget *parent = nullptr);
    void setPlaying(bool playing);
    //! "pause" while playing, "play_arrow" otherwise.
    QString iconName() const;
    QSize sizeHint() const override { return {m_diameter, m_diameter}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_diameter;
    int m_iconSize;
    bool m_playing = false;
};

//! A bare icon that acts on a tap; with taps off it lets them through to what lies beneath.
class GlyphButton : public QAbstractButton
{
    Q_OBJECT
public:
    GlyphButton(const QString &iconName, int iconSize, QWidget *parent = nullptr);
    void setIconName(const QString &iconName);
    QString iconName() const { return m_iconName; }
    void setTapsEnabled(bool enabled);
    QSize sizeHint() const override { return {m_iconSize + 8, m_iconSize + 8}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_iconName;
    int m_iconSize;
};

//! A white spinning ring: the loading indicator of the player.
class BusyRing : public QWidget
{
    Q_OBJECT
public:
    explicit BusyRing(int diameter, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QPropertyAnimation *m_spin;
    int m_angle = 0;
};

//! Text cut to a number of lines, the last one ending in an ellipsis when the text goes on.
class ElidedText : public QWidget
{
    Q_OBJECT
public:
    ElidedText(const QString &text, int maxLines, QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const { return m_text; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    //! One line: in a short area the text gives way first, down to a single elided line.
    QSize minimumSizeHint() const override;
    //! The lines as drawn at `width`, at most `maxLines` (0: the widget's own limit).
    QStringList visibleLines(int width, int maxLines = 0) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    int m_maxLines;
};

//! Lays one widget out centred at a width ÷ height ratio, as large as fits.
class AspectBox : public QWidget
{
    Q_OBJECT
public:
    explicit AspectBox(QWidget *parent = nullptr);
    //! Ratios of zero or less count as 1.
    void setRatio(double ratio);
    double ratio() const { return m_ratio; }
    //! Places `content` here; it keeps its owner (the player owns its picture view).
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    QPointer<QWidget> m_content;
    double m_ratio = 1;
};

//! How an overlay looks: the embedded player's and the full-screen page's differ.
struct OverlayLook
{
    QColor gradientTop;
    QColor gradientBottom;
    int playDiameter = 56;
    int playIconSize = 32;
    int timeFontSize = 12;
    int volumeIconSize = 20;
    int margin = 12;
    bool fullscreen = false; //!< exit button at the leading edge, instead of the open button
    static OverlayLook embedded();
    static OverlayLook fullscreenPage();
};

//! What the overlay shows of the player.
struct OverlayState
{
    bool playing = false;
    qint64 positionMs = 0;
    qint64 durationMs = 0;
    double volume = 1;
    bool muted = false;
};

//! The control overlay over the picture: top button, play button, volume row, progress slider and
//! the time line. It owns its two visibility flags; a tap on its free area toggles it.
class VideoControlsOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit VideoControlsOverlay(const OverlayLook &look, QWidget *parent = nullptr);

    void showState(const OverlayState &state);
    bool controlsVisible() const { return m_controlsVisible; }
    bool volumeRowVisible() const { return m_volumeRowVisible; }
    //! Flips the overlay; hiding it also closes the volume row.
    void toggleControls();
    void toggleVolumeRow();
    //! The overlay's opacity as drawn now (it fades).
    double opacity() const;

    ControlButton *topButton() const { return m_topButton; }
    PlayPauseButton *playButton() const { return m_play; }
    QSlider *progressSlider() const { return m_progress; }
    QSlider *volumeSlider() const { return m_volumeSlider; }
    GlyphButton *muteButton() const { return m_mute; }
    GlyphButton *volumeUpButton() const { return m_volumeUp; }
    GlyphButton *volumeButton() const { return m_volumeIcon; }
    QWidget *volumeRow() const { return m_volumeRow; }
    QLabel *elapsedLabel() const { return m_elapsed; }
    QLabel *totalLabel() const { return m_total; }

signals:
    void topButtonTapped();
    void playTapped();
    void seekRequested(qint64 positionMs);
    void muteTapped();
    void volumeDragged(double volume);
    void volumeFullTapped();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void applyVisibility();
    static QSlider *makeSlider(QWidget *parent);

    OverlayLook m_look;
    OverlayState m_state;
    bool m_controlsVisible = true;
    bool m_volumeRowVisible = false;
    bool m_showingState = false;
    QGraphicsOpacityEffect *m_fade = nullptr;
    QPropertyAnimation *m_fadeAnimation = nullptr;
    QGraphicsOpacityEffect *m_rowFade = nullptr;
    QPropertyAnimation *m_rowAnimation = nullptr;
    ControlButton *m_topButton = nullptr;
    PlayPauseButton *m_play = nullptr;
    QWidget *m_volumeRow = nullptr;
    GlyphButton *m_mute = nullptr;
    QSlider *m_volumeSlider = nullptr;
    GlyphButton *m_volumeUp = nullptr;
    QSlider *m_progress = nullptr;
    QLabel *m_elapsed = nullptr;
    QLabel *m_total = nullptr;
    GlyphButton *m_volumeIcon = nullptr;
};

//! The icon of the volume button: off when muted or silent, up from half volume, down below.
QString volumeIconName(double volume, bool muted);

} // namespace media
