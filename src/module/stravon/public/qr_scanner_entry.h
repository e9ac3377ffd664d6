#pragma once

// The QR scanner reads the camera through Qt Multimedia, which brings the sound system's
// libraries with it. The program does not link the scanner: the module loads its library when
// the scanner is first opened (core::pluginTable), so a start maps none of it. Tests link the
// library and use its classes directly.

class QWidget;

namespace stravon {

//! The library's name for core::pluginTable.
inline constexpr char kQrScannerLibrary[] = "qr_scanner";

//! The entry points of the scanner's library.
struct QrScannerEntry
{
    //! A `KodOku` page.
    QWidget *(*scannerPage)();
};

} // namespace stravon
