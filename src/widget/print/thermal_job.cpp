/*
 * Reduces a rendered page to black and white dots, encodes an image as an ESC/POS byte stream, and
 * delivers bytes over TCP. The three public functions share no state and do not call each other;
 * the caller passes each result on. thermalImage has to come before escPosJob, which neither
 * scales nor flattens transparency. sendBytesOverTcp takes whatever bytes it is given, without
 * looking into them.
 */
#include "widget/print/thermal_job.h"

#include <QCoroAbstractSocket>
#include <QCoroSignal>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPainter>
#include <QTcpSocket>
#include <memory>

Q_LOGGING_CATEGORY(lcTcpSend, "stravon.print.tcp")

namespace widget {

namespace {

// Low byte first: 384 (0x0180) goes out as 0x80, 0x01. Only the low 16 bits are sent, so a value
// has to stay within 0-65535.
void appendWord(QByteArray &bytes, int value)
{
    bytes.append(char(value & 0xff));
    bytes.append(char((value >> 8) & 0xff));
}

// Black where the grey is below 128; outside the image white.
bool isBlack(const QImage &image, int x, int y)
{
    // Both encoders round up to whole bytes or bands and so ask for pixels past the right or
    // bottom edge, where QImage::pixel must not be called.
    if (x >= image.width() || y >= image.height())
        return false;
    // qGray ignores alpha, so a transparent pixel stored as 0 would count as black.
    return qGray(image.pixel(x, y)) < 128;
}

void appendRaster(QByteArray &job, const QImage &image)
{
    const int w = image.width();
    const int h = image.height();
    // Rounded up to whole bytes: a 10-dot row takes 2 bytes, whose last 6 bits stay 0, which is
    // white.
    const int rowBytes = (w + 7) / 8;
    job.append("\x1d\x76\x30\x00", 4);
    appendWord(job, rowBytes);
    appendWord(job, h);
    for (int y = 0; y < h; ++y) {
        for (int byte = 0; byte < rowBytes; ++byte) {
            unsigned char bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                // The leftmost dot is the highest bit: black at x = 0 and x = 3 alone gives 0x90.
                if (isBlack(image, byte * 8 + bit, y))
                    bits |= 0x80u >> bit;
            }
            job.append(char(bits));
        }
    }
}

void appendColumns(QByteArray &job, const QImage &image)
{
    const int w = image.width();
    const int h = image.height();
    // Line spacing 0 lets the bands join without a white gap; the default is restored after the
    // last one.
    job.append("\x1b\x33\x00", 3);
    for (int top = 0; top < h; top += 24) {
        job.append("\x1b\x2a\x21", 3);
        appendWord(job, w);
        for (int x = 0; x < w; ++x) {
            for (int part = 0; part < 3; ++part) {
                unsigned char bits = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    // Three bytes stacked downwards make one column, highest bit on top: row top +
                    // 13 is part 1, bit 5.
                    if (isBlack(image, x, top + part * 8 + bit))
                        bits |= 0x80u >> bit;
                }
                job.append(char(bits));
            }
        }
        job.append('\n');
    }
    job.append("\x1b\x32", 2);
}

} // namespace

QByteArray escPosJob(const QImage &image, const EscPosOptions &options)
{
    QByteArray job;
    job.reserve(32 + ((image.width() + 7) / 8) * image.height() * (options.raster ? 1 : 3));
    job.append("\x1b\x40", 2);
    job.append("\x1b\x61\x31", 3);
    job.append("\x1c\x2e", 2);
    if (options.raster)
        appendRaster(job, image);
    else
        appendColumns(job, image);
    // The count is a single byte: 256 would go out as 0, so a value that does not fit is skipped.
    if (options.feedLines >= 1 && options.feedLines <= 255) {
        job.append("\x1b\x64", 2);
        job.append(char(options.feedLines));
    }
    if (options.cut)
        job.append("\n\n\n\n\n\x1d\x56\x30", 8);
    if (options.drawer)
        job.append("\x1b\x70\x30\x33\x30", 5);
    return job;
}

QImage thermalImage(const QImage &page, int dotWidth, int threshold)
{
    if (page.isNull() || dotWidth <= 0)
        return {};
    // Transparency over white, then smooth scaling to the dots across.
    QImage opaque(page.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, page);
    }
    const QImage scaled = opaque.scaledToWidth(dotWidth, Qt::SmoothTransformation);
    const QImage grey = scaled.convertToFormat(QImage::Format_Grayscale8);
    QImage result(grey.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *from = grey.constScanLine(y);
        uchar *to = result.scanLine(y);
        // With threshold 128 a grey of 127 becomes 0 and 128 becomes 255. Only these two values
        // occur, so the fixed test at 128 in isBlack leaves the result unchanged.
        for (int x = 0; x < grey.width(); ++x)
            to[x] = from[x] < threshold ? 0 : 255;
    }
    return result;
}

QCoro::Task<bool> sendBytesOverTcp(QByteArray bytes, QString host, quint16 port,
                                   std::chrono::milliseconds timeout)
{
    QElapsedTimer total;
    total.start();
    qCInfo(lcTcpSend).noquote() << QStringLiteral(
                                       "[tcp_send] connecting to %1:%2 (timeout=%3s, bytes=%4)")
                                       .arg(host)
                                       .arg(port)
                                       .arg(timeout.count() / 1000)
                                       .arg(bytes.size());
    auto socket = std::make_unique<QTcpSocket>();
    // Logs and builds the error but does not throw it. It runs before closeQuietly, so the
    // socket's error is read while it still describes the failure.
    const auto fail = [&](const QString &message) -> TcpSendError {
        qCWarning(lcTcpSend).noquote()
            << QStringLiteral("[tcp_send] SocketException after %1 ms").arg(total.elapsed());
        qCWarning(lcTcpSend).noquote() << QStringLiteral("  message: ") + message;
        qCWarning(lcTcpSend).noquote() << QStringLiteral("  osError: %1").arg(int(socket->error()));
        qCWarning(lcTcpSend).noquote() << QStringLiteral("  address: ") + host;
        qCWarning(lcTcpSend).noquote() << QStringLiteral("  port: %1").arg(port);
        return TcpSendError(message, host, port);
    };
    // What was opened is closed before the error goes to the caller; the close's own error
    // does not count.
    const auto closeQuietly = [&socket] { socket->abort(); };

    // The socket's state, not its connected() signal alone: a refused connection or a failed
    // lookup falls back to unconnected at once and fails at once, not after the time-out.
    const QDeadlineTimer deadline(timeout);
    socket->connectToHost(host, port);
    // Lookup and connecting are separate state changes drawing on one deadline: if the first takes
    // 3 s of 10 s, the next wait gets 7 s.
    while (socket->state() != QAbstractSocket::ConnectedState &&
           socket->state() != QAbstractSocket::UnconnectedState && !deadline.hasExpired()) {
        co_await qCoro(socket.get(), &QAbstractSocket::stateChanged,
                       std::chrono::milliseconds(deadline.remainingTime()));
    }
    const bool connected = socket->state() == QAbstractSocket::ConnectedState;
    if (!connected) {
        // UnknownSocketError is the value a socket starts with, so here it means that no error was
        // reported before the deadline.
        const QString message = socket->error() == QAbstractSocket::UnknownSocketError
                                    ? QStringLiteral("Connection timed out")
                                    : socket->errorString();
        const TcpSendError error = fail(message);
        closeQuietly();
        throw error;
    }
    qCInfo(lcTcpSend).noquote() << QStringLiteral("[tcp_send] connected in %1 ms (remote=%2:%3)")
                                       .arg(total.elapsed())
                                       .arg(socket->peerAddress().toString())
                                       .arg(socket->peerPort());

    QElapsedTimer step;
    step.start();
    // write only queues the bytes; the loop below waits for them to leave. Empty input skips it,
    // yet the connection is still opened and closed.
    if (!bytes.isEmpty() && socket->write(bytes) != bytes.size()) {
        const TcpSendError error = fail(socket->errorString());
        closeQuietly();
        throw error;
    }
    qCInfo(lcTcpSend).noquote()
        << QStringLiteral("[tcp_send] bytes added to socket buffer (%1 ms)").arg(step.elapsed());

    step.restart();
    // Each wait gets the full timeout anew, so a slow printer that keeps accepting data is not cut
    // off, and the whole write may outlast timeout.
    while (socket->bytesToWrite() > 0) {
        const std::optional<qint64> written =
            co_await qCoro(socket.get()).waitForBytesWritten(timeout);
        if (!written || socket->state() != QAbstractSocket::ConnectedState) {
            const TcpSendError error = fail(socket->error() == QAbstractSocket::UnknownSocketError
                                                ? QStringLiteral("Write timed out")
                                                : socket->errorString());
            closeQuietly();
            throw error;
        }
    }
    qCInfo(lcTcpSend).noquote()
        << QStringLiteral("[tcp_send] flushed in %1 ms").arg(step.elapsed());

    step.restart();
    socket->disconnectFromHost();
    // With nothing left to send the socket can disconnect at once, and there is then no signal
    // left to wait for.
    if (socket->state() != QAbstractSocket::UnconnectedState) {
        const bool closed = co_await qCoro(socket.get()).waitForDisconnected(timeout);
        if (!closed && socket->state() != QAbstractSocket::UnconnectedState) {
            const TcpSendError error = fail(QStringLiteral("Close timed out"));
            closeQuietly();
            throw error;
        }
    }
    qCInfo(lcTcpSend).noquote() << QStringLiteral("[tcp_send] closed in %1 ms").arg(step.elapsed());
    qCInfo(lcTcpSend).noquote()
        << QStringLiteral("[tcp_send] DONE \u2014 total %1 ms").arg(total.elapsed());
    co_return true;
}

} // namespace widget
