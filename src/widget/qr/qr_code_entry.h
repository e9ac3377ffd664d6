#pragma once

// libqrencode lives in a library of its own that the program loads when a QR code is first made
// (core::pluginTable), so that a start maps none of it. qr_image.cpp is its only user.

#include <QByteArray>

namespace widget {

inline constexpr char kQrCodeLibrary[] = "qr_code";

//! libqrencode's answer that qr_image.cpp reads, in Qt's types.
struct QrCodeEntry
{
    //! Encodes `bytes` in byte mode at error correction level M: false when they do not fit in
    //! the largest QR code; else `width` modules a side and `modules`, row by row, one byte per
    //! module whose lowest bit is set for a dark one.
    bool (*encode)(const QByteArray &bytes, int *width, QByteArray *modules);
};

} // namespace widget
