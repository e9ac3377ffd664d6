#pragma once

#include "media/video/fullscreen_video_page.h"
#include "media/video/video_backend.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;
class QStackedLayout;

namespace media {

class AspectBox;
class ElidedText;
class VideoControlsOverlay;

//! Plays one video from a network address. Without controls it is the bare picture, started by
//! itself and looping; with controls it adds the overlay (play, progress, time, volume, full
//! screen). The player is released with the widget, so closing what holds it stops the video.
class VideoPlayerWidget : public QWidget
{
    Q_OBJECT
public:
    //! `autoPlay` matters only with `showControls`: without them the video always starts.
    explicit VideoPlayerWidget(QString url, bool showControls = false, bool autoPlay = false,
                               QWidget *parent = nullptr);
    ~VideoPlayerWidget() override;

    QString url() const { return m_url; }
    bool showControls() const { return m_showControls; }
    bool isInitialized() const { return m_initialized; }
    bool hasFailed() const { return m_failed; }
    QString errorText() const { return m_errorText; }
    double volume() const { return m_volume; }
    bool isMuted() const { return m_muted; }
    //! The overlay (null without controls).
    VideoControlsOverlay *controls() const { return m_overlay; }
    //! The player; null only while none exists.
    VideoBackend *player() const { return m_controller.get(); }
    //! The open full-screen page, if any.
    FullscreenVideoPage *fullscreenPage() const { return m_fullscreen; }

    //! Volume 0 to 1; 0 marks the player muted.
    void setVolume(double volume);
    //! Muted: back to full volume; otherwise silent.
    void toggleMute();
    void togglePlay();
    //! Opens the full-screen page over the same player.
    void openFullscreen();

private:
    void initController();
    void refresh();
    void takeBackPicture();
    QWidget *buildLoadingFace();
    QWidget *buildErrorFace();
    QWidget *buildPlayerFace();

    QString m_url;
    bool m_showControls;
    bool m_autoPlay;
    std::unique_ptr<VideoBackend> m_controller;
    bool m_initialized = false;
    bool m_failed = false;
    QString m_errorText;
    bool m_muted = false;
    double m_volume = 1.0;

    QStackedLayout *m_faces = nullptr;
    QWidget *m_loadingFace = nullptr;
    QWidget *m_errorFace = nullptr;
    ElidedText *m_errorLabel = nullptr;
    QWidget *m_playerFace = nullptr;
    AspectBox *m_picture = nullptr;
    VideoControlsOverlay *m_overlay = nullptr;
    QPointer<FullscreenVideoPage> m_fullscreen;
};

} // namespace media
