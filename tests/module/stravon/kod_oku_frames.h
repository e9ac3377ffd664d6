#pragma once

// Camera pictures for the QR scanner's tests and benchmark: QR codes drawn by the program's own
// QR view (libqrencode), placed in a camera-like picture, packed into video frames of the pixel
// layouts cameras deliver, and a camera that hands them in when the test says so.

#include "module/stravon/view/page/qr/qr_camera.h"
#include "widget/qr/qr_image.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <cstring>

namespace kodoku {

//! The QR code of `text` on white, `side` pixels square (with its quiet zone).
inline QImage codePicture(const QString &text, int side = 300)
{
    QImage picture(side, side, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QSvgRenderer renderer(widget::QrImage::encodeSvg(text));
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(0, 0, side, side));
    return picture;
}

//! A picture the size of a camera frame: a grey desk with some texture, and `codes` side by
//! side in its middle third.
inline QImage cameraPicture(const QList<QImage> &codes = {}, QSize size = QSize(1280, 720))
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(QColor(0x8a, 0x86, 0x80));
    QPainter painter(&picture);
    painter.setPen(QColor(0x70, 0x6c, 0x66));
    for (int x = 0; x < size.width(); x += 23)
        painter.drawLine(x, 0, x + size.height() / 3, size.height());
    int left = (size.width() - int(codes.size()) * 320) / 2;
    for (const QImage &code : codes) {
        painter.drawImage(QPoint(left, (size.height() - code.height()) / 2), code);
        left += 320;
    }
    return picture;
}

//! `picture` as a frame of `format`; colours are reduced to grey for the YUV layouts.
inline QVideoFrame
videoFrame(const QImage &picture,
           QVideoFrameFormat::PixelFormat format = QVideoFrameFormat::Format_BGRA8888)
{
    using F = QVideoFrameFormat;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    QVideoFrame frame(QVideoFrameFormat(picture.size(), format));
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    const int width = picture.width();
    const int height = picture.height();
    const auto rgbOrder = [format]() -> const char * {
        switch (format) {
        case F::Format_ARGB8888:
            return "ARGB";
        case F::Format_XRGB8888:
            return "XRGB";
        case F::Format_BGRA8888:
            return "BGRA";
        case F::Format_BGRX8888:
            return "BGRX";
        case F::Format_ABGR8888:
            return "ABGR";
        case F::Format_XBGR8888:
            return "XBGR";
        case F::Format_RGBA8888:
            return "RGBA";
        case F::Format_RGBX8888:
            return "RGBX";
        default:
            return nullptr;
        }
    }();
    for (int y = 0; y < height; ++y) {
        uchar *line = frame.bits(0) + y * frame.bytesPerLine(0);
        const auto *source = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        const uchar *luma = gray.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            if (rgbOrder) {
                for (int i = 0; i < 4; ++i) {
                    const char c = rgbOrder[i];
                    line[4 * x + i] = uchar(c == 'R'   ? qRed(source[x])
                                            : c == 'G' ? qGreen(source[x])
                                            : c == 'B' ? qBlue(source[x])
                                                       : 255);
                }
            } else if (format == F::Format_YUYV || format == F::Format_UYVY) {
                const bool yFirst = format == F::Format_YUYV;
                line[2 * x + (yFirst ? 0 : 1)] = luma[x];
                line[2 * x + (yFirst ? 1 : 0)] = 128;
            } else if (format == F::Format_AYUV) {
                line[4 * x] = 255;
                line[4 * x + 1] = luma[x];
                line[4 * x + 2] = 128;
                line[4 * x + 3] = 128;
            } else {
                line[x] = luma[x]; // Y8, NV12 and the planar layouts: the luminance plane
            }
        }
    }
    for (int plane = 1; plane < frame.planeCount(); ++plane)
        std::memset(frame.bits(plane), 128, size_t(frame.mappedBytes(plane)));
    frame.unmap();
    return frame;
}

//! A camera the test drives: it becomes ready or fails when told, and hands in frames.
class FakeCamera final : public stravon::QrCamera
{
public:
    //! With `readyAtStart`, `ready` follows `start` at once.
    explicit FakeCamera(bool readyAtStart = true)
        : m_readyAtStart(readyAtStart)
    {}

    void start() override
    {
        ++m_starts;
        if (m_readyAtStart)
            emit ready();
    }

    int starts() const { return m_starts; }
    void becomeReady() { emit ready(); }
    void fail(const QString &reasonKey) { emit failed(reasonKey); }
    void show(const QVideoFrame &frame) { emit frameArrived(frame); }

private:
    bool m_readyAtStart;
    int m_starts = 0;
};

} // namespace kodoku
