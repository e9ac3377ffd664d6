#pragma once

// Picking a file from the user's computer and posting it as a multipart form to an upload
// endpoint of the application server. `StorageUploadWidget` is the control pages use; this is
// the work behind it.

#include "core/model/rest_result.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace widget {

//! Asks the user for a file to upload: the parent for a dialog, the allowed extensions
//! (without dots) and whether they are all image types. None when the choice was cancelled.
using FilePicker = std::function<QCoro::Task<std::optional<QString>>(QWidget *, QStringList, bool)>;
//! Takes a picture with a camera and answers the file it was saved to; none when cancelled.
using CameraCapture = std::function<QCoro::Task<std::optional<QString>>(QWidget *)>;

//! The computer's camera as uploads reach it. The camera code lives in a library loaded on
//! first use, so the program installs this at start; without it there is no camera.
struct CameraSupport
{
    //! Whether a camera is connected now; asked each time an image is asked for.
    std::function<bool()> available;
    //! Takes one picture.
    CameraCapture capture;
};

//! Where an image comes from when the user is asked.
enum class ImageSource { camera, gallery };
//! The camera-or-gallery choice ("kamera", "galeri"), the camera's entry offered only when
//! `cameraAvailable`; none when dismissed.
using ImageSourceChooser =
    std::function<QCoro::Task<std::optional<ImageSource>>(QWidget *, bool cameraAvailable)>;
//! The wait between two attempts of a post.
using RetryPause = std::function<QCoro::Task<>(std::chrono::milliseconds)>;

//! The outcome of one multipart post, however many attempts it took.
struct UploadResult
{
    //! A response with a status from 200 to 299 arrived.
    bool ok = false;
    //! The status of the response; none when no response came.
    std::optional<int> statusCode;
    //! The response's body as received.
    QByteArray body;
    //! Why the post failed; empty when it did not.
    QString error;
    //! How many times the form was sent.
    int attempts = 0;
};

//! Picks and uploads files. Every upload builds its own form and request; nothing persists
//! between uploads.
class DioUploader
{
public:
    //! Attempts of one post, and the step of the wait between them (700 ms, then 1,400 ms).
    static constexpr int kMaxAttempts = 3;
    static constexpr std::chrono::milliseconds kRetryStep{700};
    static constexpr std::chrono::seconds kConnectTimeout{15};
    static constexpr std::chrono::seconds kReceiveTimeout{60};

    //! The file dialog for one file, limited to `allowedExtensions` (any file when empty).
    static QCoro::Task<std::optional<QString>> pickFile(QWidget *parent,
                                                        QStringList allowedExtensions);
    //! An image: the user chooses camera or gallery first (the gallery is a file dialog of
    //! `imageExtensions`). Without a camera its entry shows, disabled, that this computer has
    //! none.
    static QCoro::Task<std::optional<QString>> pickImage(QWidget *parent,
                                                         QStringList imageExtensions);

    //! Posts the file at `filePath` as the part "file" after the text fields `postData` (in
    //! order) to `endpoint` of `modulePath` under the club, with the session's headers. Never
    //! throws: an unreadable file, a refusal or a failed connection give a failed result.
    //! A 2xx response counts as stored even when its body carries no record.
    QCoro::Task<core::RestResult> uploadFile(QString filePath, QString modulePath, QString endpoint,
                                             QList<QPair<QString, QString>> postData);

    //! Sends `body` to `url`; only a post that reached nothing (refused, no host, no
    //! connection in time) is sent again, at most `kMaxAttempts` times in all. Any response,
    //! whatever its status, is final: the server may already have stored the file.
    static QCoro::Task<UploadResult> postForm(QUrl url,
                                              QList<QPair<QByteArray, QByteArray>> headers,
                                              QByteArray body, QByteArray contentType);

    //! The MIME type of a file name by its extension; "application/octet-stream" when unknown.
    static QString mimeTypeFor(const QString &fileName);
    //! Type and subtype of a MIME text; "octet-stream" as subtype when there is no "/".
    static std::pair<QString, QString> toMediaType(const QString &mimeType);
    //! `uploadPath`, and "/" + `subPath` when that is not empty.
    static QString endpointFor(const QString &uploadPath, const QString &subPath);
    //! Whether every extension (case ignored) names an image type; false for an empty list.
    static bool onlyImages(const QStringList &extensions);

    //! Replaces the platform's file dialog (tests); empty restores it.
    static void setFilePicker(FilePicker picker);
    //! The camera; empty (the default) is a computer without one.
    static void setCameraSupport(CameraSupport support);
    //! Whether a camera can take the picture now.
    static bool hasCamera();
    //! Replaces the camera-or-gallery menu (tests); empty restores it.
    static void setImageSourceChooser(ImageSourceChooser chooser);
    //! Replaces the timer between attempts (tests); empty restores it.
    static void setRetryPause(RetryPause pause);
};

} // namespace widget
