#pragma once

// One picture from the computer's camera for an image upload. It shares the scanner's camera
// (`QrCamera`) and preview, so it lives in the scanner's library with Qt Multimedia; the program
// reaches it through the library's entry (public/qr_scanner_entry.h).

#include "page/overlay_dialog.h"

#include <QCoroTask>
#include <QVideoFrame>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QStackedLayout;
class QToolButton;

namespace stravon {

class QrCamera;
class QrCameraPreview;

//! The camera's picture over the window, with "fotograf_cek" and "vazgec". Taking the picture
//! keeps the newest frame as a JPEG in the program's camera folder and closes the dialog with
//! that file; closing it any other way, or a camera that cannot be used, gives none.
class CameraShotDialog final : public core::OverlayDialog
{
    Q_OBJECT
public:
    using CameraFactory = std::function<std::unique_ptr<QrCamera>()>;

    //! `camera` empty: the system's camera.
    explicit CameraShotDialog(QWidget *window, CameraFactory camera = {});
    ~CameraShotDialog() override;

    //! Opens the dialog over the window of `context` and waits for it: the picture's file, or
    //! none when no picture was taken.
    static QCoro::Task<std::optional<QString>> takePicture(QWidget *context,
                                                           CameraFactory camera = {});

    //! The file of the picture taken; empty until one was.
    const QString &pictureFile() const { return m_pictureFile; }
    QPushButton *shootButton() const { return m_shoot; }
    QPushButton *cancelButton() const { return m_cancel; }
    QToolButton *closeButton() const { return m_close; }
    QrCameraPreview *preview() const { return m_preview; }
    //! The waiting or failure text while no picture shows.
    QLabel *statusLabel() const { return m_status; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void startCamera();
    void stopCamera();
    void onFrame(const QVideoFrame &frame);
    void showFailure(const QString &reasonKey);
    void shoot();

    CameraFactory m_cameraFactory;
    std::unique_ptr<QrCamera> m_camera;
    bool m_cameraStarted = false;
    bool m_cameraReady = false;
    QString m_pictureFile;

    QStackedLayout *m_stack = nullptr;
    QLabel *m_status = nullptr;
    QrCameraPreview *m_preview = nullptr;
    QPushButton *m_shoot = nullptr;
    QPushButton *m_cancel = nullptr;
    QToolButton *m_close = nullptr;
};

} // namespace stravon
