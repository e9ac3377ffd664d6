#include "media/video/multimedia_video_backend.h"

#include <QAudioOutput>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPainter>
#include <QTimer>
#include <QVideoSink>

namespace media {

VideoFrameView::VideoFrameView(QWidget *parent)
    : QWidget(parent)
    , m_sink(new QVideoSink(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        m_frame = frame;
        ++m_framesReceived;
        if (frame.size() != m_frameSize) {
            m_frameSize = frame.size();
            // The sink may still hold its own lock here; listeners that read it hear later.
            QMetaObject::invokeMethod(this, &VideoFrameView::frameSizeChanged,
                                      Qt::QueuedConnection);
        }
        update();
    });
}

void VideoFrameView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!m_frame.isValid())
        return;
    const QImage image = m_frame.toImage();
    if (image.isNull())
        return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The view is laid out at the picture's aspect ratio, so the frame fills it.
    p.drawImage(QRectF(rect()), image);
}

MultimediaVideoBackend::MultimediaVideoBackend(const QUrl &url, const VideoBackendOptions &options,
                                               QObject *parent)
    : VideoBackend(parent)
    , m_url(url)
    , m_options(options)
    , m_player(new QMediaPlayer(this))
    , m_audio(new QAudioOutput(this))
    , m_view(new VideoFrameView)
{
    // Desktop audio always mixes with other programs' sound, so `mixWithOthers` needs no setting
    // here; it matters only where the system hands the audio to one program at a time.
    m_player->setAudioOutput(m_audio);
    m_player->setVideoSink(m_view->sink());

    connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                switch (status) {
                case QMediaPlayer::LoadedMedia:
                case QMediaPlayer::BufferingMedia:
                case QMediaPlayer::BufferedMedia:
                    succeed();
                    break;
                case QMediaPlayer::InvalidMedia:
                    fail(m_player->errorString());
                    break;
                default:
                    break;
                }
                emit changed();
            });
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString &text) { fail(text); });
    connect(m_player, &QMediaPlayer::positionChanged, this, &VideoBackend::changed);
    connect(m_player, &QMediaPlayer::durationChanged, this, &VideoBackend::changed);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &VideoBackend::changed);
    connect(m_player, &QMediaPlayer::metaDataChanged, this, &VideoBackend::changed);
    connect(m_view, &VideoFrameView::frameSizeChanged, this, &VideoBackend::changed);
    connect(m_audio, &QAudioOutput::volumeChanged, this, &VideoBackend::changed);
}

MultimediaVideoBackend::~MultimediaVideoBackend()
{
    m_player->stop();
    m_player->setVideoSink(nullptr); // the sink goes with the view
    // The view may sit in another widget's layout; deleting it takes it out of there.
    delete m_view.data();
}

void MultimediaVideoBackend::initialize()
{
    if (m_started)
        return;
    m_started = true;
    const bool usable = m_url.isValid() && !m_url.scheme().isEmpty() &&
                        (m_url.isLocalFile() || !m_url.host().isEmpty());
    if (!usable) {
        // Reported like every other failure: later, never inside the caller's own call.
        QTimer::singleShot(0, this, [this] { fail(QStringLiteral("Invalid video address")); });
        return;
    }
    m_player->setSource(m_url);
}

void MultimediaVideoBackend::succeed()
{
    if (m_initialized || m_failed)
        return;
    m_initialized = true;
    emit initialized();
}

void MultimediaVideoBackend::fail(const QString &text)
{
    if (m_initialized || m_failed)
        return; // errors after a successful start show in the playing state only
    m_failed = true;
    emit initializationFailed(text.isEmpty() ? QStringLiteral("Unknown error") : text);
}

void MultimediaVideoBackend::play()
{
    m_player->play();
}

void MultimediaVideoBackend::pause()
{
    m_player->pause();
}

void MultimediaVideoBackend::seekTo(qint64 positionMs)
{
    m_player->setPosition(positionMs);
}

void MultimediaVideoBackend::setLooping(bool looping)
{
    m_player->setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
}

void MultimediaVideoBackend::setVolume(double volume)
{
    m_audio->setVolume(float(std::clamp(volume, 0.0, 1.0)));
}

bool MultimediaVideoBackend::isPlaying() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}

qint64 MultimediaVideoBackend::positionMs() const
{
    return m_player->position();
}

qint64 MultimediaVideoBackend::durationMs() const
{
    return std::max<qint64>(0, m_player->duration());
}

double MultimediaVideoBackend::aspectRatio() const
{
    // Not QVideoSink::videoSize(): it takes the lock the sink holds while it reports a new frame.
    QSize size = m_view ? m_view->frameSize() : QSize();
    if (size.isEmpty())
        size = m_player->metaData().value(QMediaMetaData::Resolution).toSize();
    return size.isEmpty() ? 0.0 : double(size.width()) / size.height();
}

double MultimediaVideoBackend::volume() const
{
    return m_audio->volume();
}

QWidget *MultimediaVideoBackend::videoView()
{
    return m_view;
}

} // namespace media
