#pragma once

// The QR scanner and the pictures of image uploads read the camera through Qt Multimedia, which
// brings the sound system's libraries with it. The program does not link them: the scanner's
// library is loaded when the scanner is first opened or an image upload first asks whether
// there is a camera (core::pluginTable), so a start maps none of it. Tests link the library and
// use its classes directly.

#include <QCoroTask>
#include <QString>
#include <optional>

class QWidget;

namespace stravon {

//! The library's name for core::pluginTable.
inline constexpr char kQrScannerLibrary[] = "qr_scanner";

//! The entry points of the scanner's library.
struct QrScannerEntry
{
    //! A `KodOku` page.
    QWidget *(*scannerPage)();
    //! Whether a camera is connected to this computer.
    bool (*cameraAvailable)();
    //! A `CameraShotDialog` over the window of `context`: the picture's file, none when none
    //! was taken.
    QCoro::Task<std::optional<QString>> (*takePicture)(QWidget *context);
};

} // namespace stravon
