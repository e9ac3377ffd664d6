#pragma once

// What a network thermal printer receives: a plain stream of ESC/POS commands carrying the page
// as a black-and-white image (no text is sent as text, so what Qt shaped is what prints), and
// the raw TCP send that delivers it. There is no driver, no answer and no status: a job that was
// sent is not known to have printed.

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QLoggingCategory>
#include <QString>
#include <chrono>
#include <stdexcept>

Q_DECLARE_LOGGING_CATEGORY(lcTcpSend)

namespace widget {

//! How the image goes out and what follows it.
struct EscPosOptions
{
    //! The raster bit image (GS v 0), else 24-dot column bands (ESC *).
    bool raster = true;
    //! Lines fed after the image; outside 1-255 none.
    int feedLines = 2;
    bool cut = true;
    //! The cash drawer's pulse after printing.
    bool drawer = false;
};

//! The job for `image`, whose pixels print black where their grey is below 128 (the image is
//! already black and white): initialise, centre, cancel Kanji mode, the image, the feed, five
//! line feeds and the full cut, the drawer pulse.
QByteArray escPosJob(const QImage &image, const EscPosOptions &options);

//! The page as the printer prints it: scaled smoothly to `dotWidth` dots across (its height in
//! proportion), made grey, and each pixel black where its grey is below `threshold`, else
//! white (a grey equal to the threshold stays white). A transparent pixel counts as white.
QImage thermalImage(const QImage &page, int dotWidth, int threshold);

//! A failed send: the socket's error, or a write or close that did not finish in time.
class TcpSendError : public std::runtime_error
{
public:
    TcpSendError(const QString &message, QString host, quint16 port)
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_host(std::move(host))
        , m_port(port)
    {}
    QString message() const { return m_message; }
    QString host() const { return m_host; }
    quint16 port() const { return m_port; }

private:
    QString m_message;
    QString m_host;
    quint16 m_port;
};

constexpr std::chrono::milliseconds kTcpSendTimeout{10000};

//! Opens a TCP connection to `host`:`port` (given up after `timeout`), writes all of `bytes`,
//! waits until they are written, closes and waits for the close. Throws `TcpSendError` on any
//! failure, after closing what was opened; true otherwise, which means sent, not printed.
//! "[tcp_send] " lines go to `lcTcpSend`, never the bytes.
QCoro::Task<bool> sendBytesOverTcp(QByteArray bytes, QString host, quint16 port,
                                   std::chrono::milliseconds timeout = kTcpSendTimeout);

} // namespace widget
