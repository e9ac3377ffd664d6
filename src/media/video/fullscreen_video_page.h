#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace media {

class AspectBox;
class VideoBackend;
class VideoControlsOverlay;

//! The video over the whole screen, driving the player of the `VideoPlayerWidget` that opened it:
//! the picture view moves here while the page is open and goes back when it closes. The page
//! never releases the player; volume changes are handed back through `onVolumeChanged`.
class FullscreenVideoPage : public QWidget
{
    Q_OBJECT
public:
    FullscreenVideoPage(VideoBackend *player, double initialVolume,
                        std::function<void(double)> onVolumeChanged, QWidget *parent = nullptr);
    ~FullscreenVideoPage() override;

    double volume() const { return m_volume; }
    VideoControlsOverlay *controls() const { return m_overlay; }
    //! Shows the page full screen on the screen of `near`.
    void open(QWidget *near);
    //! Stops listening to the player and drops the volume callback (its owner is going away).
    void detach();

    void setVolume(double volume);
    void toggleMute();

signals:
    //! The page is closing; the picture view is free to go back.
    void closing();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refresh();

    QPointer<VideoBackend> m_player;
    std::function<void(double)> m_onVolumeChanged;
    double m_volume;
    AspectBox *m_picture;
    VideoControlsOverlay *m_overlay;
    bool m_closed = false;
};

} // namespace media
