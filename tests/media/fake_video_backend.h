#pragma once

// A player that does nothing on its own: the test decides when it finishes initialising, whether
// that fails, and what position, duration and size it reports.

#include "media/video/video_backend.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class FakeVideoBackend final : public media::VideoBackend
{
    Q_OBJECT
public:
    //! Every fake alive now, oldest first.
    static QList<FakeVideoBackend *> &alive()
    {
        static QList<FakeVideoBackend *> list;
        return list;
    }
    //! How many were created since the last `install`.
    static int &created()
    {
        static int count = 0;
        return count;
    }
    //! Fakes alive when the newest one was created (0: its forerunner was released first).
    static int &aliveAtLastCreation()
    {
        static int count = 0;
        return count;
    }
    static void install()
    {
        created() = 0;
        media::setVideoBackendFactory([](const QUrl &url, const media::VideoBackendOptions &o) {
            aliveAtLastCreation() = int(alive().size());
            ++created();
            return std::make_unique<FakeVideoBackend>(url, o);
        });
    }
    static void uninstall() { media::setVideoBackendFactory({}); }
    static FakeVideoBackend *last() { return alive().isEmpty() ? nullptr : alive().last(); }

    FakeVideoBackend(const QUrl &url, const media::VideoBackendOptions &options)
        : url(url)
        , options(options)
        , m_view(new QWidget)
    {
        m_view->setObjectName(QStringLiteral("fakeVideoView"));
        alive().append(this);
    }
    ~FakeVideoBackend() override
    {
        alive().removeOne(this);
        delete m_view.data();
    }

    // What the test makes the player do.
    void succeed(qint64 duration = 0, double aspect = 0)
    {
        m_duration = duration;
        m_aspect = aspect;
        m_initialized = true;
        emit initialized();
    }
    void fail(const QString &text) { emit initializationFailed(text); }
    void report(qint64 position, qint64 duration)
    {
        m_position = position;
        m_duration = duration;
        emit changed();
    }

    // VideoBackend
    void initialize() override { ++initializeCalls; }
    void play() override
    {
        m_playing = true;
        emit changed();
    }
    void pause() override
    {
        m_playing = false;
        emit changed();
    }
    void seekTo(qint64 position) override
    {
        seeks.append(position);
        m_position = position;
        emit changed();
    }
    void setLooping(bool on) override { looping = on; }
    void setVolume(double v) override
    {
        m_volume = v;
        emit changed();
    }
    bool isInitialized() const override { return m_initialized; }
    bool isPlaying() const override { return m_playing; }
    qint64 positionMs() const override { return m_position; }
    qint64 durationMs() const override { return m_duration; }
    double aspectRatio() const override { return m_aspect; }
    double volume() const override { return m_volume; }
    QWidget *videoView() override { return m_view; }

    QUrl url;
    media::VideoBackendOptions options;
    int initializeCalls = 0;
    bool looping = false;
    QList<qint64> seeks;

private:
    QPointer<QWidget> m_view;
    bool m_initialized = false;
    bool m_playing = false;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    double m_aspect = 0;
    double m_volume = -1;
};
