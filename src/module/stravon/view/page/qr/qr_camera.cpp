/*
 * Drives the system's camera through Qt Multimedia and passes its frames on as signals. start()
 * picks a device and a format, joins the camera to the sink through the session, and then reports
 * either ready() or failed(). After a failure m_failed holds back both signals for the rest of the
 * object's life.
 */
#include "module/stravon/view/page/qr/qr_camera.h"

#include "module/stravon/view/page/qr/qr_frame_decoder.h"

#include <QCamera>
#include <QCameraDevice>
#include <QCameraFormat>
#include <QMediaDevices>

namespace stravon {

Q_LOGGING_CATEGORY(lcQrScanner, "stravon.stravon.qr")

namespace {

// Larger pictures make no code easier to read at the desk, only each decode slower.
constexpr int kQrMaxFramePixels = 1280 * 720;

//! The largest format up to 1280 × 720 that the decoder reads in place; none when
//! the camera offers no such format (it then keeps its own choice).
std::optional<QCameraFormat> qrPreferredFormat(const QCameraDevice &device)
{
    std::optional<QCameraFormat> best;
    const auto pixels = [](const QCameraFormat &f) {
        return f.resolution().width() * f.resolution().height();
    };
    for (const QCameraFormat &format : device.videoFormats()) {
        // 1920 × 1080 is 2,073,600 pixels, above the limit of 921,600, and is skipped; 1280 × 720
        // just fits.
        if (!decodesInPlace(format.pixelFormat()) || pixels(format) > kQrMaxFramePixels)
            continue;
        // Between formats of equal size the higher frame rate wins.
        if (!best || pixels(format) > pixels(*best) ||
            (pixels(format) == pixels(*best) && format.maxFrameRate() > best->maxFrameRate()))
            best = format;
    }
    return best;
}

} // namespace

MultimediaQrCamera::MultimediaQrCamera(QObject *parent)
    : QrCamera(parent)
{
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, &QrCamera::frameArrived);
}

MultimediaQrCamera::~MultimediaQrCamera()
{
    if (!m_camera)
        return;
    // The camera is a child object, deleted only after the members are gone, so it is stopped and
    // detached from the session first.
    m_camera->stop();
    if (m_camera->error() != QCamera::NoError)
        qCWarning(lcQrScanner).noquote() << "Camera dispose error: " + m_camera->errorString();
    m_session.setCamera(nullptr);
    m_session.setVideoSink(nullptr);
}

void MultimediaQrCamera::start()
{
    // One start per object: a later call does nothing, even after a failure.
    if (m_started)
        return;
    m_started = true;
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    if (inputs.isEmpty()) {
        fail(QStringLiteral("kamera_bulunamadi"));
        return;
    }
    QCameraDevice device = QMediaDevices::defaultVideoInput();
    // The system may name no default although cameras are listed.
    if (device.isNull())
        device = inputs.first();
    m_camera = new QCamera(device, this);
    if (const std::optional<QCameraFormat> format = qrPreferredFormat(device))
        m_camera->setCameraFormat(*format);
    // Connected before the camera starts, so an error raised while it opens is not missed.
    connect(m_camera, &QCamera::errorOccurred, this,
            [this](QCamera::Error error, const QString &text) {
                if (error == QCamera::NoError)
                    return;
                qCWarning(lcQrScanner).noquote() << "Camera error: " + text;
                fail(QStringLiteral("kamera_acilamadi"));
            });
    connect(m_camera, &QCamera::activeChanged, this, [this](bool active) {
        if (active && !m_failed)
            emit ready();
    });
    m_session.setCamera(m_camera);
    m_session.setVideoSink(&m_sink);
    m_camera->start();
}

bool MultimediaQrCamera::anyConnected()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

void MultimediaQrCamera::fail(const QString &reasonKey)
{
    // Only the first failure is reported; one fault may raise several errors.
    if (m_failed)
        return;
    m_failed = true;
    qCInfo(lcQrScanner).noquote() << "Camera unavailable: " + reasonKey;
    emit failed(reasonKey);
}

} // namespace stravon
