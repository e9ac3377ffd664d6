#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>

class QWidget;

namespace media {

//! How a player is created.
struct VideoBackendOptions
{
    //! Play alongside other sound sources instead of taking the audio over.
    bool mixWithOthers = true;
};

//! The platform player behind `VideoPlayerWidget`: created for one address, initialised
//! asynchronously, then driven and watched. Releasing it is deleting it; its picture view goes
//! with it.
class VideoBackend : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    //! Starts loading; ends with exactly one of `initialized` or `initializationFailed`, on a
    //! later turn of the event loop.
    virtual void initialize() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seekTo(qint64 positionMs) = 0;
    virtual void setLooping(bool looping) = 0;
    //! 0 (silent) to 1 (full).
    virtual void setVolume(double volume) = 0;

    virtual bool isInitialized() const = 0;
    virtual bool isPlaying() const = 0;
    virtual qint64 positionMs() const = 0;
    //! 0 while the duration is not known.
    virtual qint64 durationMs() const = 0;
    //! Width ÷ height of the picture; 0 while the player does not know it.
    virtual double aspectRatio() const = 0;
    virtual double volume() const = 0;

    //! The widget the current picture is drawn in. The backend owns it; callers move it between
    //! parents (the embedded player and the full-screen page) but never delete it.
    virtual QWidget *videoView() = 0;

signals:
    void initialized();
    void initializationFailed(const QString &errorText);
    //! Position, duration, playing state, aspect ratio or volume changed.
    void changed();
};

//! Makes the player for an address.
using VideoBackendFactory = std::function<std::unique_ptr<VideoBackend>(
    const QUrl &url, const VideoBackendOptions &options)>;

//! The player for `url`: Qt Multimedia's unless a test installed another factory.
std::unique_ptr<VideoBackend> createVideoBackend(const QUrl &url,
                                                 const VideoBackendOptions &options = {});
//! Replaces the factory (tests install a fake player); an empty one restores Qt Multimedia.
void setVideoBackendFactory(VideoBackendFactory factory);

} // namespace media
