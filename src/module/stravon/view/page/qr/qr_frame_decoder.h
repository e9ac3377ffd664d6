#pragma once

// Finding QR codes in camera frames, off the interface thread. One frame is decoded at a time;
// a frame that arrives meanwhile waits in the one pending place, and a newer one replaces it, so
// the decoder always works on the latest picture and the interface never queues up behind it.

#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QVideoFrame>
#include <optional>

namespace stravon {

//! The texts of the QR codes in a picture, in the order the reader finds them; other symbols
//! are not looked for.
QStringList decodeQrTexts(const QImage &picture);
//! The same for a camera frame; its luminance is read in place where the pixel format allows.
QStringList decodeQrTexts(const QVideoFrame &frame);
//! True for the pixel layouts whose frames the decoder reads without converting them first.
bool decodesInPlace(QVideoFrameFormat::PixelFormat format);

//! Decodes submitted frames on a worker thread, latest frame first (see the top of the file).
class QrFrameDecoder : public QObject
{
    Q_OBJECT
public:
    explicit QrFrameDecoder(QObject *parent = nullptr);
    ~QrFrameDecoder() override;

    //! Decodes `frame` now when idle, else keeps it as the next one (replacing a waiting frame).
    void submit(const QVideoFrame &frame);
    //! Forgets the waiting frame; the one being decoded still reports.
    void dropPending();

    bool isBusy() const { return m_busy; }
    int decodedFrames() const { return m_decoded; }
    //! Frames replaced or forgotten before they were decoded.
    int droppedFrames() const { return m_dropped; }

signals:
    //! The codes found in one frame; not emitted for a frame without any.
    void detected(const QStringList &texts);
    //! A frame has been decoded (with or without codes).
    void frameDecoded();

private:
    void start(QVideoFrame frame);
    void finished();

    QFutureWatcher<QStringList> m_watcher;
    std::optional<QVideoFrame> m_pending;
    bool m_busy = false;
    int m_decoded = 0;
    int m_dropped = 0;
};

} // namespace stravon
