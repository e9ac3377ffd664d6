/*
 * Shows a live camera preview in a dialog and saves one frame of it as a picture file.
 * takePicture() opens the dialog and waits for its end; the first show starts the camera, and
 * frames reach the preview once the camera has reported ready. The shoot button saves the frame
 * the preview holds and accepts the dialog, whose file path then goes back to the caller. Closing,
 * cancelling and a camera failure all release the camera through stopCamera().
 */
#include "module/stravon/view/page/qr/camera_shot_dialog.h"

#include "core/i18n/lang.h"
#include "module/stravon/view/page/qr/kod_oku.h"
#include "module/stravon/view/page/qr/qr_camera.h"
#include "template/icon/material_icon.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/style/style.h"

#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace stravon {

using core::Lang;

namespace {

constexpr QSize kPreviewSize{560, 420};

// The folder of the program's camera pictures, removed when the program ends.
QTemporaryDir &pictureFolder()
{
    // Created at the first call. QTemporaryDir replaces the X characters with random ones, so two
    // running programs have separate folders; savePicture() relies on that when it deletes every
    // file it finds.
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/stravon-kamera-XXXXXX"));
    return folder;
}

// JPEG where the image plugins have it; PNG, which Qt always writes, otherwise.
QByteArray pictureFormat()
{
    // Looked up once. savePicture() compares the result with "jpeg" to choose both the quality and
    // the file extension, so a change of the name here has to be made there too.
    static const QByteArray format =
        QImageWriter::supportedImageFormats().contains("jpeg") ? QByteArray("jpeg") : "png";
    return format;
}

// Writes `picture` as the folder's only file: a picture is read whole when its upload starts,
// so the one before it is no longer needed and the folder never grows. Empty on failure.
QString savePicture(const QImage &picture)
{
    QTemporaryDir &folder = pictureFolder();
    if (!folder.isValid()) {
        qCWarning(lcQrScanner).noquote() << "Camera picture folder: " + folder.errorString();
        return {};
    }
    QDir dir(folder.path());
    // Earlier files go before the new one is written, so a path returned by an earlier call stops
    // being valid here, even if the write below fails.
    for (const QString &earlier : dir.entryList(QDir::Files))
        dir.remove(earlier);
    const QByteArray format = pictureFormat();
    // The name is exact to the second. Two pictures within one second get the same name, which
    // does no harm because the first has just been removed.
    const QString path =
        dir.filePath(QStringLiteral("kamera-") +
                     QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                     (format == "jpeg" ? QStringLiteral(".jpg") : QStringLiteral(".png")));
    QImageWriter writer(path, format);
    // Set for JPEG alone, where it trades size against detail; PNG is lossless.
    if (format == "jpeg")
        writer.setQuality(90);
    if (!writer.write(picture)) {
        qCWarning(lcQrScanner).noquote() << "Camera picture not saved: " + writer.errorString();
        return {};
    }
    return path;
}

} // namespace

// Builds the widgets and keeps the factory, but opens no camera: that waits until the dialog is
// shown.
CameraShotDialog::CameraShotDialog(QWidget *window, CameraFactory camera)
    : core::OverlayDialog(window, true)
    , m_cameraFactory(std::move(camera))
{
    setObjectName(QStringLiteral("cameraShotDialog"));
    const QColor text = widget::style::isDarkMode() ? Qt::white : Qt::black;
    auto *column = new QVBoxLayout;
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(12);
    cardLayout()->addLayout(column);

    auto *header = new QHBoxLayout;
    auto *title = new QLabel(Lang::txt(QStringLiteral("fotograf_cek")), card());
    title->setObjectName(QStringLiteral("cameraShotTitle"));
    title->setFont(widget::style::font(widget::style::titleMedium()));
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, text);
    title->setPalette(titlePalette);
    header->addWidget(title, 1);
    m_close = new QToolButton(card());
    m_close->setObjectName(QStringLiteral("cameraShotClose"));
    m_close->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), text));
    m_close->setIconSize(QSize(24, 24));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setToolTip(Lang::txt(QStringLiteral("kapat")));
    header->addWidget(m_close);
    column->addLayout(header);

    auto *picture = new QWidget(card());
    // A fixed size, so the dialog does not change its size when the status text and the preview
    // take turns.
    picture->setFixedSize(kPreviewSize);
    m_stack = new QStackedLayout(picture);
    m_status = new QLabel(Lang::txt(QStringLiteral("kamera_aciliyor")), picture);
    m_status->setObjectName(QStringLiteral("cameraShotStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    m_status->setFont(widget::style::font(widget::style::titleMedium()));
    // A label does not paint its background by default; without this the black of the palette
    // below would not show.
    m_status->setAutoFillBackground(true);
    QPalette statusPalette = m_status->palette();
    statusPalette.setColor(QPalette::Window, Qt::black);
    statusPalette.setColor(QPalette::WindowText, Qt::white);
    m_status->setPalette(statusPalette);
    // Added first, which makes it the stack's current page: the opening message stays until a
    // frame arrives or a failure replaces its text.
    m_stack->addWidget(m_status);
    m_preview = new QrCameraPreview(picture);
    // The whole picture, as it will be saved.
    m_preview->setShowsWholeFrame(true);
    m_stack->addWidget(m_preview);
    column->addWidget(picture, 0, Qt::AlignHCenter);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    m_cancel = new QPushButton(Lang::txt(QStringLiteral("vazgec")), card());
    m_cancel->setObjectName(QStringLiteral("cameraShotCancel"));
    m_cancel->setMinimumHeight(40);
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_shoot = new QPushButton(tmpl::MaterialIcon::icon(QStringLiteral("photo_camera"), Qt::white),
                              Lang::txt(QStringLiteral("fotograf_cek")), card());
    m_shoot->setObjectName(QStringLiteral("cameraShotShoot"));
    m_shoot->setMinimumHeight(40);
    m_shoot->setCursor(Qt::PointingHandCursor);
    m_shoot->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:white;border:none;"
                       "border-radius:6px;padding:0 16px;}"
                       "QPushButton:disabled{background:%2;}")
            .arg(widget::ClientTemplate::colorPrimary().name(), QColor(Qt::gray).name()));
    // onFrame() enables it with the first usable frame, so there is a picture to save when it is
    // pressed. As the default button it also answers to Enter.
    m_shoot->setEnabled(false);
    m_shoot->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_shoot);
    column->addLayout(buttons);

    // Both ways out reject the dialog, which takePicture() turns into an empty result.
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_shoot, &QPushButton::clicked, this, &CameraShotDialog::shoot);
    // The camera goes with the dialog's end, not with its destruction later.
    connect(this, &QDialog::finished, this, &CameraShotDialog::stopCamera);
}

CameraShotDialog::~CameraShotDialog()
{
    // The camera first: no frame may reach a half-destroyed dialog.
    m_camera.reset();
}

// Gives the path of the saved picture, or none when the dialog was rejected, was destroyed early
// or has no file. `context` is used only before the wait, so it need not outlive the dialog.
QCoro::Task<std::optional<QString>> CameraShotDialog::takePicture(QWidget *context,
                                                                  CameraFactory camera)
{
    // A guarded pointer, because the dialog deletes itself on closing and may be gone when the
    // wait ends.
    QPointer<CameraShotDialog> dialog =
        new CameraShotDialog(context ? context->window() : nullptr, std::move(camera));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    const int outcome = co_await widget::dialogFinished(dialog.data());
    // The null check has to come first, as the other two conditions read the dialog.
    if (!dialog || outcome != QDialog::Accepted || dialog->pictureFile().isEmpty())
        co_return std::nullopt;
    co_return dialog->pictureFile();
}

// A dialog can be shown more than once, for instance after being hidden. The flag lets only the
// first show start the camera, and stopCamera() does not clear it.
void CameraShotDialog::showEvent(QShowEvent *event)
{
    core::OverlayDialog::showEvent(event);
    if (m_cameraStarted)
        return;
    m_cameraStarted = true;
    // After the first paint, so that the dialog is on screen while the camera is asked for.
    QTimer::singleShot(0, this, &CameraShotDialog::startCamera);
}

void CameraShotDialog::startCamera()
{
    // The dialog may have been closed between the show and this delayed call. stopCamera() has
    // then already run, and a camera opened now would stay on behind a closed dialog.
    if (!isVisible())
        return;
    // Without a factory the multimedia camera is used. A factory may return null, which is
    // reported as a camera that was not found.
    m_camera = m_cameraFactory ? m_cameraFactory() : std::make_unique<MultimediaQrCamera>();
    if (!m_camera) {
        showFailure(QStringLiteral("kamera_bulunamadi"));
        return;
    }
    // A plain pointer, because a failure signalled during start() empties `m_camera`. The object
    // itself lives on until its deferred deletion. The connections come before start() so that no
    // early signal is missed.
    QrCamera *source = m_camera.get();
    connect(source, &QrCamera::ready, this, [this] { m_cameraReady = true; });
    connect(source, &QrCamera::failed, this, &CameraShotDialog::showFailure);
    connect(source, &QrCamera::frameArrived, this, &CameraShotDialog::onFrame);
    source->start();
}

// Frames before `ready` are dropped. So are those that a released camera still sends before it is
// deleted, since stopCamera() clears the flag first.
void CameraShotDialog::onFrame(const QVideoFrame &frame)
{
    if (!m_cameraReady || !frame.isValid())
        return;
    m_preview->setFrame(frame);
    m_stack->setCurrentWidget(m_preview);
    m_shoot->setEnabled(true);
}

// May run twice, for example on a failure and again when the dialog finishes. The first call
// leaves `m_camera` empty, so the second finds nothing to release. The deletion is deferred
// because the camera may still be on the call stack.
void CameraShotDialog::stopCamera()
{
    m_cameraReady = false;
    // Possibly inside one of the camera's own signals.
    if (m_camera)
        m_camera.release()->deleteLater();
}

// Takes a translation key, not a finished text. The camera is stopped first, so that a late frame
// cannot put the preview back over the message or enable the button again.
void CameraShotDialog::showFailure(const QString &reasonKey)
{
    stopCamera();
    m_status->setText(Lang::txt(reasonKey));
    m_stack->setCurrentWidget(m_status);
    m_shoot->setEnabled(false);
}

void CameraShotDialog::shoot()
{
    // Taken from the preview rather than from the camera, so the saved picture is the frame the
    // user saw. If it cannot be converted to an image, the dialog simply stays open.
    const QImage picture = m_preview->frame().toImage();
    if (picture.isNull())
        return;
    const QString file = savePicture(picture);
    // A failed save does not end the dialog: the camera keeps running and the button stays
    // enabled, so the user can try again.
    if (file.isEmpty()) {
        m_status->setText(Lang::txt(QStringLiteral("fotograf_kaydedilemedi")));
        m_stack->setCurrentWidget(m_status);
        return;
    }
    // Set before accept(), because that ends the wait in takePicture(), which then reads the path.
    m_pictureFile = file;
    accept();
}

} // namespace stravon
