#pragma once

// The camera seam of the QR scanner: the page asks a `QrCamera` to start and takes its frames;
// the program uses the system's camera through Qt Multimedia, tests hand in pictures.

#include <QLoggingCategory>
#include <QMediaCaptureSession>
#include <QObject>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>

class QCamera;

namespace stravon {

Q_DECLARE_LOGGING_CATEGORY(lcQrScanner)

//! A source of camera frames for the scanner.
class QrCamera : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    //! Asks for the camera once; ends in `ready` (frames follow) or in `failed`.
    virtual void start() = 0;

signals:
    //! The camera is running.
    void ready();
    //! The camera cannot be used; `reasonKey` is the translation key of why.
    void failed(const QString &reasonKey);
    //! One picture of the running camera (any thread may emit it).
    void frameArrived(const QVideoFrame &frame);
};

//! The system's default camera through Qt Multimedia (a camera, a capture session and a sink).
//! Without a camera, or when the camera reports an error, it fails with "kamera_bulunamadi" or
//! "kamera_acilamadi"; destroying it stops the camera.
class MultimediaQrCamera final : public QrCamera
{
    Q_OBJECT
public:
    explicit MultimediaQrCamera(QObject *parent = nullptr);
    ~MultimediaQrCamera() override;

    void start() override;
    //! Whether the system lists a camera at all.
    static bool anyConnected();

private:
    void fail(const QString &reasonKey);

    QPointer<QCamera> m_camera;
    QMediaCaptureSession m_session;
    QVideoSink m_sink;
    bool m_started = false;
    bool m_failed = false;
};

} // namespace stravon
