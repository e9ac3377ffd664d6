/*
 * Shows a borrowed player's picture over a whole screen with the control overlay on top. Taps and
 * drags on the overlay go to the player or to setVolume, and the player's changed signal comes
 * back through refresh, which builds a new overlay state each time. The volume shown is the page's
 * own m_volume, not the player's. Each use of the player is guarded, because detach clears the
 * pointer and the QPointer empties itself when the player is deleted.
 */
#include "media/video/fullscreen_video_page.h"

#include "media/video/video_backend.h"
#include "media/video/video_controls.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace media {

FullscreenVideoPage::FullscreenVideoPage(VideoBackend *player, double initialVolume,
                                         std::function<void(double)> onVolumeChanged,
                                         QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_player(player)
    , m_onVolumeChanged(std::move(onVolumeChanged))
    , m_volume(initialVolume)
    , m_picture(new AspectBox(this))
    , m_overlay(new VideoControlsOverlay(OverlayLook::fullscreenPage(), this))
{
    setObjectName(QStringLiteral("fullscreenVideoPage"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt does not clear the background of such a widget, so paintEvent has to fill the whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // Both widgets share one grid cell, so the overlay covers the picture.
    grid->addWidget(m_picture, 0, 0);
    grid->addWidget(m_overlay, 0, 0);
    m_overlay->raise();

    if (m_player) {
        m_picture->setContent(m_player->videoView());
        connect(m_player, &VideoBackend::changed, this, &FullscreenVideoPage::refresh);
    }
    connect(m_overlay, &VideoControlsOverlay::topButtonTapped, this, &QWidget::close);
    connect(m_overlay, &VideoControlsOverlay::playTapped, this, [this] {
        if (!m_player)
            return;
        if (m_player->isPlaying())
            m_player->pause();
        else
            m_player->play();
        refresh();
    });
    connect(m_overlay, &VideoControlsOverlay::seekRequested, this, [this](qint64 position) {
        if (m_player)
            m_player->seekTo(position);
    });
    connect(m_overlay, &VideoControlsOverlay::muteTapped, this, &FullscreenVideoPage::toggleMute);
    connect(m_overlay, &VideoControlsOverlay::volumeDragged, this, &FullscreenVideoPage::setVolume);
    connect(m_overlay, &VideoControlsOverlay::volumeFullTapped, this, [this] { setVolume(1.0); });
    refresh();
}

FullscreenVideoPage::~FullscreenVideoPage() = default;

void FullscreenVideoPage::open(QWidget *near)
{
    // The geometry decides which screen is filled, so it has to be set before showFullScreen().
    if (near && near->screen())
        setGeometry(near->screen()->geometry());
    showFullScreen();
    raise();
    activateWindow();
}

void FullscreenVideoPage::detach()
{
    // Disconnects first, while the pointer still names the sender.
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = nullptr;
    m_onVolumeChanged = nullptr;
}

void FullscreenVideoPage::setVolume(double volume)
{
    // Stored before the player is told: a player that emits changed at once runs refresh, which
    // reads m_volume.
    m_volume = std::clamp(volume, 0.0, 1.0);
    if (m_player)
        m_player->setVolume(m_volume);
    refresh();
    if (m_onVolumeChanged)
        m_onVolumeChanged(m_volume);
}

void FullscreenVideoPage::toggleMute()
{
    // The earlier level is not remembered: from 0.4 the first call gives 0 and the next one 1.0.
    setVolume(m_volume <= 0 ? 1.0 : 0.0);
}

void FullscreenVideoPage::refresh()
{
    OverlayState state;
    state.volume = m_volume;
    state.muted = m_volume <= 0;
    if (m_player) {
        state.playing = m_player->isPlaying();
        state.positionMs = m_player->positionMs();
        state.durationMs = m_player->durationMs();
        m_picture->setRatio(m_player->aspectRatio());
    }
    m_overlay->showState(state);
}

void FullscreenVideoPage::closeEvent(QCloseEvent *event)
{
    // A second close event must not announce closing again. The player is disconnected first so
    // that no refresh runs while the listener takes the picture view back, and the signal goes out
    // while the page, still the view's ancestor, exists.
    if (!m_closed) {
        m_closed = true;
        if (m_player)
            disconnect(m_player, nullptr, this, nullptr);
        emit closing();
    }
    QWidget::closeEvent(event);
}

void FullscreenVideoPage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FullscreenVideoPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::black);
}

} // namespace media
