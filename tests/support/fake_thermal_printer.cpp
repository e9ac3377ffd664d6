/*
 * Collects the bytes of each loopback connection and, once it closes, decodes them into a job that
 * is stored and then signalled. Decoding is a single forward pass: the reader takes one command
 * byte, hands ESC and GS sequences to their own methods, and each of these must consume exactly
 * its parameters, or the next parameter would be read as a command. Column bands are gathered
 * during the pass and joined at the end, while a raster becomes the image at once.
 */
#include "support/fake_thermal_printer.h"

#include <QPainter>
#include <QTcpSocket>
#include <memory>

namespace testsupport {

namespace {

// Reads the job's commands in order; a command it does not know ends the reading.
class JobReader
{
public:
    explicit JobReader(const QByteArray &bytes)
        : m_bytes(bytes)
    {}

    ThermalJob read()
    {
        ThermalJob job;
        job.bytes = m_bytes;
        QList<QImage> bands;
        while (m_at < m_bytes.size() && job.fault.isEmpty()) {
            const uchar command = byte();
            if (command == 0x0a)
                continue; // a line feed
            if (command == 0x1b) {
                escape(job, bands);
            } else if (command == 0x1c && byte() == 0x2e) {
                // FS .: Kanji mode off
            } else if (command == 0x1d) {
                group(job);
            } else {
                job.fault =
                    QStringLiteral("unknown byte %1 at %2").arg(command, 2, 16).arg(m_at - 1);
            }
            // Replaces a fault set just above: a job ending right after ESC reads 0 as its command
            // and is first called unknown, though the real cause is the missing byte.
            if (m_short)
                job.fault = QStringLiteral("the job ends inside a command");
        }
        // When a job holds both kinds of image, the bands win over the raster.
        if (!bands.isEmpty())
            job.image = stack(bands);
        return job;
    }

private:
    uchar byte()
    {
        // Past the end it returns 0 and sets a flag instead of failing, so callers can read on and
        // the main loop reports it.
        if (m_at >= m_bytes.size()) {
            m_short = true;
            return 0;
        }
        return uchar(m_bytes.at(m_at++));
    }
    int word()
    {
        // The low byte needs a statement of its own, since C++ does not fix the order in which the
        // operands of | are evaluated. Bytes 0x80 0x01 give 128 + 256 = 384.
        const int low = byte();
        return low | (byte() << 8);
    }

    void escape(ThermalJob &job, QList<QImage> &bands)
    {
        const uchar command = byte();
        switch (command) {
        case 0x40: // ESC @
        case 0x32: // ESC 2
            return;
        case 0x61: // ESC a n
        case 0x33: // ESC 3 n
            byte();
            return;
        case 0x64: // ESC d n
            // Feeds add up over the job: 3 lines and then 2 give 5.
            job.feedLines += byte();
            return;
        case 0x70: // ESC p m t1 t2
            byte();
            byte();
            byte();
            job.drawer = true;
            return;
        case 0x2a: { // ESC * m nL nH, then 3 bytes a column
            byte();
            const int width = word();
            QImage band(width, 24, QImage::Format_Grayscale8);
            band.fill(255);
            // The width comes from the job and can be as high as 65535, so the loop stops once the
            // data runs out.
            for (int x = 0; x < width && !m_short; ++x) {
                for (int part = 0; part < 3; ++part) {
                    const uchar bits = byte();
                    for (int bit = 0; bit < 8; ++bit) {
                        // The highest bit is the topmost dot of its byte: 0x80 in the second byte
                        // (part 1) blackens row 8.
                        if (bits & (0x80u >> bit))
                            band.scanLine(part * 8 + bit)[x] = 0;
                    }
                }
            }
            bands.append(band);
            return;
        }
        default:
            job.fault = QStringLiteral("unknown ESC %1").arg(command, 2, 16);
        }
    }

    void group(ThermalJob &job)
    {
        const uchar command = byte();
        if (command == 0x56) { // GS V m
            byte();
            job.cut = true;
            return;
        }
        if (command != 0x76 || byte() != 0x30) {
            job.fault = QStringLiteral("unknown GS %1").arg(command, 2, 16);
            return;
        }
        byte(); // the mode
        const int rowBytes = word();
        const int rows = word();
        // Each byte holds eight dots side by side, highest bit leftmost: 48 bytes a row make 384
        // pixels.
        QImage image(rowBytes * 8, rows, QImage::Format_Grayscale8);
        image.fill(255);
        for (int y = 0; y < rows && !m_short; ++y) {
            for (int column = 0; column < rowBytes; ++column) {
                const uchar bits = byte();
                for (int bit = 0; bit < 8; ++bit) {
                    if (bits & (0x80u >> bit))
                        image.scanLine(y)[column * 8 + bit] = 0;
                }
            }
        }
        job.image = image;
        job.raster = true;
    }

    static QImage stack(const QList<QImage> &bands)
    {
        // The first band sets the width; a wider one after it is clipped, a narrower one leaves
        // white at its right.
        QImage image(bands.first().width(), int(bands.size()) * 24, QImage::Format_Grayscale8);
        image.fill(255);
        QPainter painter(&image);
        for (qsizetype i = 0; i < bands.size(); ++i)
            painter.drawImage(0, int(i) * 24, bands.at(i));
        return image;
    }

    // Only a reference, so the bytes must outlive the reader.
    const QByteArray &m_bytes;
    qsizetype m_at = 0;
    bool m_short = false;
};

} // namespace

ThermalJob ThermalJob::decode(const QByteArray &bytes)
{
    return JobReader(bytes).read();
}

FakeThermalPrinter::FakeThermalPrinter(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // Takes every waiting connection, as several may be pending by the time this runs.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            ++m_open;
            auto received = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket,
                    [socket, received] { received->append(socket->readAll()); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket, received] {
                // Picks up bytes still buffered at the close, before the job is decoded.
                received->append(socket->readAll());
                --m_open;
                m_jobs.append(ThermalJob::decode(*received));
                // Deferred because the socket is still emitting the signal being handled.
                socket->deleteLater();
                emit jobReceived(m_jobs.last());
            });
        }
    });
}

bool FakeThermalPrinter::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

} // namespace testsupport
