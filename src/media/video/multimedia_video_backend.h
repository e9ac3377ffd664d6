#pragma once

#include "media/video/video_backend.h"

#include <QVideoFrame>
#include <QWidget>

class QAudioOutput;
class QMediaPlayer;
class QVideoSink;

namespace media {

//! Draws the latest frame of a video sink over its whole area. The frame is converted only when
//! painted, so a hidden view costs nothing but the decoding.
class VideoFrameView : public QWidget
{
    Q_OBJECT
public:
    explicit VideoFrameView(QWidget *parent = nullptr);
    QVideoSink *sink() const { return m_sink; }
    //! Frames received since creation (tests read it to see that a picture arrived).
    int framesReceived() const { return m_framesReceived; }
    //! The size of the latest frame; empty before the first one.
    QSize frameSize() const { return m_frameSize; }

signals:
    void frameSizeChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVideoSink *m_sink;
    QVideoFrame m_frame;
    QSize m_frameSize;
    int m_framesReceived = 0;
};

//! The player on Qt Multimedia (GStreamer on Linux, Media Foundation on Windows).
class MultimediaVideoBackend final : public VideoBackend
{
    Q_OBJECT
public:
    MultimediaVideoBackend(const QUrl &url, const VideoBackendOptions &options,
                           QObject *parent = nullptr);
    ~MultimediaVideoBackend() override;

    void initialize() override;
    void play() override;
    void pause() override;
    void seekTo(qint64 positionMs) override;
    void setLooping(bool looping) override;
    void setVolume(double volume) override;

    bool isInitialized() const override { return m_initialized; }
    bool isPlaying() const override;
    qint64 positionMs() const override;
    qint64 durationMs() const override;
    double aspectRatio() const override;
    double volume() const override;
    QWidget *videoView() override;

private:
    void succeed();
    void fail(const QString &text);

    QUrl m_url;
    VideoBackendOptions m_options;
    QMediaPlayer *m_player;
    QAudioOutput *m_audio;
    QPointer<VideoFrameView> m_view;
    bool m_started = false;
    bool m_initialized = false;
    bool m_failed = false;
};

} // namespace media
