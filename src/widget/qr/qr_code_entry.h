#pragma once

// libqrencode lives in a library of its own that the program loads when a QR code is first made
// (core::pluginTable), so that a start maps none of it. qr_image.cpp is its only user.

#include <QByteArray>

namespace widget {

inline constexpr char kQrCodeLibrary[] = "qr_code";

//! libqrencode's answer that qr_image.cpp reads, in Qt's types.
struct QrCodeEntry
{
    //! Error correction levels as the code's own two-bit indicators.
    static constexpr int kLevelL = 1;
    static constexpr int kLevelM = 0;
    static constexpr int kLevelQ = 3;
    static constexpr int kLevelH = 2;
    //! Encodes `bytes` in byte mode, in the smallest version that holds them, at error
    //! correction `level` (one of the above): false when they do not fit in the largest QR code
    //! or the level is none of them; else `width` modules a side and `modules`, row by row, one
    //! byte per module whose lowest bit is set for a dark one.
    bool (*encode)(const QByteArray &bytes, int level, int *width, QByteArray *modules);
};

} // namespace widget
