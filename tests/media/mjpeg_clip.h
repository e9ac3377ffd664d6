#pragma once

// Writes a tiny Motion-JPEG AVI clip in memory: a coloured square moving over a few frames. Any
// platform decoder reads it (AVI demuxer and JPEG decoder), and nothing binary is kept in the
// tree.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QtEndian>

namespace testclip {

inline void putU32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

inline void putU16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

inline QByteArray chunk(const char *fourcc, const QByteArray &data)
{
    QByteArray out(fourcc, 4);
    putU32(out, quint32(data.size()));
    out += data;
    if (data.size() % 2)
        out.append('\0');
    return out;
}

inline QByteArray list(const char *type, const QByteArray &data)
{
    return chunk("LIST", QByteArray(type, 4) + data);
}

//! A clip of `frames` JPEG frames of `width` × `height` at `fps` frames a second.
inline QByteArray mjpegAvi(int width = 160, int height = 120, int frames = 20, int fps = 10)
{
    QList<QByteArray> jpegs;
    for (int i = 0; i < frames; ++i) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(0x20, 0x40, 0x80));
        QPainter p(&image);
        p.fillRect(QRect(i * (width - 40) / std::max(1, frames - 1), height / 2 - 20, 40, 40),
                   QColor(0xFF, 0xC0, 0x20));
        p.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG", 70);
        jpegs << bytes;
    }
    int largest = 0;
    for (const QByteArray &jpeg : jpegs)
        largest = std::max(largest, int(jpeg.size()));

    QByteArray avih;
    putU32(avih, quint32(1000000 / fps)); // microseconds per frame
    putU32(avih, quint32(largest * fps));
    putU32(avih, 0);
    putU32(avih, 0x10); // has an index
    putU32(avih, quint32(frames));
    putU32(avih, 0);
    putU32(avih, 1); // streams
    putU32(avih, quint32(largest));
    putU32(avih, quint32(width));
    putU32(avih, quint32(height));
    for (int i = 0; i < 4; ++i)
        putU32(avih, 0);

    QByteArray strh("vidsMJPG", 8);
    putU32(strh, 0);            // flags
    putU16(strh, 0);            // priority
    putU16(strh, 0);            // language
    putU32(strh, 0);            // initial frames
    putU32(strh, 1);            // scale
    putU32(strh, quint32(fps)); // rate
    putU32(strh, 0);            // start
    putU32(strh, quint32(frames));
    putU32(strh, quint32(largest));
    putU32(strh, 0xFFFFFFFF); // quality
    putU32(strh, 0);          // sample size
    putU16(strh, 0);
    putU16(strh, 0);
    putU16(strh, quint16(width));
    putU16(strh, quint16(height));

    QByteArray strf;
    putU32(strf, 40);
    putU32(strf, quint32(width));
    putU32(strf, quint32(height));
    putU16(strf, 1);
    putU16(strf, 24);
    strf += QByteArray("MJPG", 4);
    putU32(strf, quint32(width * height * 3));
    for (int i = 0; i < 4; ++i)
        putU32(strf, 0);

    const QByteArray hdrl =
        list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));

    QByteArray movi("movi", 4);
    QByteArray index;
    for (const QByteArray &jpeg : jpegs) {
        index += QByteArray("00dc", 4);
        putU32(index, 0x10);                 // key frame
        putU32(index, quint32(movi.size())); // from the "movi" mark
        putU32(index, quint32(jpeg.size()));
        movi += chunk("00dc", jpeg);
    }
    const QByteArray body =
        QByteArray("AVI ", 4) + hdrl + chunk("LIST", movi) + chunk("idx1", index);
    return chunk("RIFF", body);
}

} // namespace testclip
