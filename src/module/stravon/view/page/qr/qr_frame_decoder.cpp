#include "module/stravon/view/page/qr/qr_frame_decoder.h"

// The reader hands texts back as UTF-8 with this set (its 1.4 default is still wide strings).
#define ZX_USE_UTF8 1
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <ZXing/ReadBarcode.h>
#include <optional>

namespace stravon {

namespace {

ZXing::DecodeHints qrHints()
{
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    // A QR code reads the same at any angle; turning the picture only costs time.
    hints.setTryRotate(false);
    hints.setTryHarder(true);
    return hints;
}

QStringList qrRead(const ZXing::ImageView &view)
{
    QStringList texts;
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, qrHints())) {
        if (result.isValid())
            texts.append(QString::fromStdString(result.text()));
    }
    return texts;
}

//! Where a pixel layout keeps what the reader needs: the reader's own format for the first
//! plane, the byte the first pixel starts at and the bytes from one pixel to the next (0: the
//! format's own). Video pixel formats name their bytes in memory order.
struct QrLayout
{
    ZXing::ImageFormat format;
    int offset = 0;
    int step = 0;
};

std::optional<QrLayout> qrLayoutOf(QVideoFrameFormat::PixelFormat pixelFormat)
{
    using F = QVideoFrameFormat;
    switch (pixelFormat) {
    case F::Format_Y8:
    case F::Format_NV12:
    case F::Format_NV21:
    case F::Format_YUV420P:
    case F::Format_YUV422P:
    case F::Format_YV12:
        return QrLayout{ZXing::ImageFormat::Lum}; // the first plane is the luminance
    case F::Format_UYVY:
        return QrLayout{ZXing::ImageFormat::Lum, 1, 2};
    case F::Format_YUYV:
        return QrLayout{ZXing::ImageFormat::Lum, 0, 2};
    case F::Format_ARGB8888:
    case F::Format_ARGB8888_Premultiplied:
    case F::Format_XRGB8888:
        return QrLayout{ZXing::ImageFormat::XRGB};
    case F::Format_BGRA8888:
    case F::Format_BGRA8888_Premultiplied:
    case F::Format_BGRX8888:
        return QrLayout{ZXing::ImageFormat::BGRX};
    case F::Format_ABGR8888:
    case F::Format_XBGR8888:
        return QrLayout{ZXing::ImageFormat::XBGR};
    case F::Format_RGBA8888:
    case F::Format_RGBX8888:
        return QrLayout{ZXing::ImageFormat::RGBX};
    default:
        return std::nullopt;
    }
}

//! True when the worker can read the frame as it is (memory it can map, a known layout).
bool qrReadableInPlace(const QVideoFrame &frame)
{
    return frame.handleType() == QVideoFrame::NoHandle && qrLayoutOf(frame.pixelFormat());
}

} // namespace

QStringList decodeQrTexts(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    return qrRead(ZXing::ImageView(gray.constBits(), gray.width(), gray.height(),
                                   ZXing::ImageFormat::Lum, int(gray.bytesPerLine())));
}

QStringList decodeQrTexts(const QVideoFrame &frame)
{
    const std::optional<QrLayout> layout = qrLayoutOf(frame.pixelFormat());
    QVideoFrame mapped = frame;
    if (!layout || !mapped.isValid() || !mapped.map(QVideoFrame::ReadOnly))
        return {};
    QStringList texts;
    const uint8_t *bits = mapped.bits(0);
    if (bits && mapped.width() > 0 && mapped.height() > 0 && mapped.bytesPerLine(0) > 0) {
        texts = qrRead(ZXing::ImageView(bits + layout->offset, mapped.width(), mapped.height(),
                                        layout->format, mapped.bytesPerLine(0), layout->step));
    }
    mapped.unmap();
    return texts;
}

bool decodesInPlace(QVideoFrameFormat::PixelFormat format)
{
    return qrLayoutOf(format).has_value();
}

QrFrameDecoder::QrFrameDecoder(QObject *parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<QStringList>::finished, this, &QrFrameDecoder::finished);
}

// The running decode holds its own copy of the frame and nothing of this object, so it may end
// after the page has gone; waiting for it here would hold up the closing page.
QrFrameDecoder::~QrFrameDecoder() = default;

void QrFrameDecoder::submit(const QVideoFrame &frame)
{
    if (!frame.isValid())
        return;
    if (m_busy) {
        if (m_pending)
            ++m_dropped;
        m_pending = frame;
        return;
    }
    start(frame);
}

void QrFrameDecoder::dropPending()
{
    if (m_pending) {
        ++m_dropped;
        m_pending.reset();
    }
}

void QrFrameDecoder::start(QVideoFrame frame)
{
    m_busy = true;
    if (qrReadableInPlace(frame)) {
        m_watcher.setFuture(
            QtConcurrent::run([frame = std::move(frame)] { return decodeQrTexts(frame); }));
    } else {
        // Layouts the reader cannot take as they are (and frames in video memory) are converted
        // here, where the platform's converter may use the window's graphics context.
        m_watcher.setFuture(
            QtConcurrent::run([picture = frame.toImage()] { return decodeQrTexts(picture); }));
    }
}

void QrFrameDecoder::finished()
{
    m_busy = false;
    ++m_decoded;
    const QStringList texts = m_watcher.result();
    if (m_pending) {
        QVideoFrame next = std::move(*m_pending);
        m_pending.reset();
        start(std::move(next));
    }
    // A listener may drop this decoder while it handles the codes.
    const QPointer<QrFrameDecoder> self(this);
    if (!texts.isEmpty())
        emit detected(texts);
    if (self)
        emit frameDecoded();
}

} // namespace stravon
