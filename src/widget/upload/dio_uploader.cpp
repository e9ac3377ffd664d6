/*
 * Lets the user choose a file or take a picture, and posts a file as a multipart form with
 * retries. The pick functions return a path or nothing; uploadFile() reads the file, encodes the
 * form once and hands it to postForm(), which repeats the request after connection failures and
 * reports an UploadResult that uploadFile() turns into a RestResult. The dialog, the menu, the
 * camera and the retry wait are replaceable functions held in process-wide statics. Each operation
 * copies the function it needs before awaiting it.
 */
#include "widget/upload/dio_uploader.h"

#include "core/api/api_request.h"
#include "core/api/http_transport.h"
#include "core/i18n/lang.h"
#include "template/icon/material_icon.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/upload/multipart_form.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMenu>
#include <QMimeDatabase>
#include <QPointer>

namespace widget {

namespace {

Q_LOGGING_CATEGORY(lcUploader, "stravon.widget.upload")

const QString kOctetStream = QStringLiteral("application/octet-stream");

// An empty function means that no replacement is set, and callers then use platformPicker. The
// static is created on first use and shared by the whole process; the three accessors below work
// the same way.
FilePicker &pickerOverride()
{
    static FilePicker picker;
    return picker;
}

CameraSupport &camera()
{
    static CameraSupport support;
    return support;
}

ImageSourceChooser &chooserOverride()
{
    static ImageSourceChooser chooser;
    return chooser;
}

RetryPause &pauseOverride()
{
    static RetryPause pause;
    return pause;
}

// The platform's dialog, opened without a nested event loop and awaited.
QCoro::Task<std::optional<QString>> platformPicker(QWidget *parent, QStringList extensions,
                                                   bool imagesOnly)
{
    QStringList patterns;
    // Extensions come without dots: jpg and png with imagesOnly give "Images (*.jpg *.png)". An
    // empty list leaves the filter unset, so the dialog offers any file.
    for (const QString &extension : std::as_const(extensions))
        patterns.append(QStringLiteral("*.") + extension);
    QString filter;
    if (!patterns.isEmpty())
        filter = (imagesOnly ? QStringLiteral("Images (") : QStringLiteral("Files (")) +
                 patterns.join(u' ') + u')';
    // The parent owns the dialog and may be destroyed while this coroutine waits. The QPointer
    // then turns null, which is why it is tested again after the await.
    QPointer<QFileDialog> dialog = new QFileDialog(parent);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    if (!filter.isEmpty())
        dialog->setNameFilter(filter);
    dialog->open();
    const int outcome = co_await widget::dialogFinished(dialog.data());
    std::optional<QString> chosen;
    if (dialog && outcome == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        chosen = dialog->selectedFiles().constFirst();
    if (dialog)
        dialog->deleteLater();
    co_return chosen;
}

// The two entries under the pointer; closing the menu any other way chooses nothing. Without a
// camera its entry stays in the menu, disabled, and says why.
QCoro::Task<std::optional<ImageSource>> menuChooser(QWidget *parent, bool cameraAvailable)
{
    // Owned by the parent like the file dialog, so it too can vanish during the waits below.
    QPointer<QMenu> menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("imageSourceMenu"));
    const QColor iconColor = menu->palette().color(QPalette::Text);
    QAction *cameraEntry = menu->addAction(
        tmpl::MaterialIcon::icon(QStringLiteral("photo_camera"), iconColor),
        core::Lang::txt(cameraAvailable ? QStringLiteral("kamera")
                                        : QStringLiteral("kamera_bu_bilgisayarda_yok")));
    cameraEntry->setObjectName(QStringLiteral("imageSourceCamera"));
    // The entry carries its enum value as data, which the triggered handler converts back. An
    // entry added without data would read as 0, the camera.
    cameraEntry->setData(int(ImageSource::camera));
    cameraEntry->setEnabled(cameraAvailable);
    QAction *galleryEntry =
        menu->addAction(tmpl::MaterialIcon::icon(QStringLiteral("photo_library"), iconColor),
                        core::Lang::txt(QStringLiteral("galeri")));
    galleryEntry->setObjectName(QStringLiteral("imageSourceGallery"));
    galleryEntry->setData(int(ImageSource::gallery));
    std::optional<ImageSource> chosen;
    // The handler writes to a local of this coroutine, which lives in the coroutine's frame and so
    // outlasts the suspensions below.
    QObject::connect(menu.data(), &QMenu::triggered, menu.data(),
                     [&chosen](QAction *action) { chosen = ImageSource(action->data().toInt()); });
    menu->popup(QCursor::pos());
    // The menu hides both when an entry is picked and when it is dismissed, so this one signal
    // ends the wait in either case.
    co_await qCoro(menu.data(), &QMenu::aboutToHide);
    // `triggered` follows `aboutToHide` within the same turn of the event loop.
    const std::chrono::milliseconds nextTurn{0};
    QCoro::Task<> turn = QCoro::sleepFor(nextTurn);
    // Reading the choice without this extra turn would make a picked entry look like a dismissed
    // menu.
    co_await std::move(turn);
    if (menu)
        menu->deleteLater();
    co_return chosen;
}

QCoro::Task<> timerPause(std::chrono::milliseconds wait)
{
    co_await QCoro::sleepFor(wait);
}

// The extensions the uploads of this program send, with the types servers expect; the
// platform's table answers the rest.
const QHash<QString, QString> &knownTypes()
{
    // Keys are lower case and without a dot; mimeTypeFor() brings the suffix into that form before
    // looking it up.
    static const QHash<QString, QString> table = {
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("png"), QStringLiteral("image/png")},
        {QStringLiteral("gif"), QStringLiteral("image/gif")},
        {QStringLiteral("webp"), QStringLiteral("image/webp")},
        {QStringLiteral("bmp"), QStringLiteral("image/bmp")},
        {QStringLiteral("heic"), QStringLiteral("image/heic")},
        {QStringLiteral("heif"), QStringLiteral("image/heif")},
        {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
    };
    return table;
}

// The request layer's address and headers, and its network access of this thread.
class UploadClient final : public core::ApiRequest
{
public:
    // Gives postForm(), which does not derive from ApiRequest, a way to the network access of that
    // class.
    static QNetworkAccessManager &access() { return network(); }
};

} // namespace

QCoro::Task<std::optional<QString>> DioUploader::pickFile(QWidget *parent,
                                                          QStringList allowedExtensions)
{
    // This is a copy, so replacing the picker while a dialog is open does not affect the pick in
    // progress.
    const FilePicker picker = pickerOverride() ? pickerOverride() : FilePicker(platformPicker);
    const bool imagesOnly = false;
    try {
        std::optional<QString> chosen = co_await picker(parent, allowedExtensions, imagesOnly);
        co_return chosen;
    } catch (const std::exception &failure) {
        // A cancelled dialog is an empty result and does not come here. A real failure is logged
        // and passed on, so callers must be ready for an exception.
        qCWarning(lcUploader).noquote()
            << QStringLiteral("StorageUploadWidget: the file dialog failed: ") +
                   QString::fromUtf8(failure.what());
        throw;
    }
}

QCoro::Task<std::optional<QString>> DioUploader::pickImage(QWidget *parent,
                                                           QStringList imageExtensions)
{
    // The chooser may stay open for long, and the parent may be gone when it answers. Passing the
    // raw pointer on to a camera or dialog would then use a destroyed widget.
    QPointer<QWidget> guard = parent;
    const bool cameraAvailable = hasCamera();
    const ImageSourceChooser chooser =
        chooserOverride() ? chooserOverride() : ImageSourceChooser(menuChooser);
    const std::optional<ImageSource> source = co_await chooser(parent, cameraAvailable);
    if (!source || !guard)
        co_return std::nullopt;
    if (*source == ImageSource::camera) {
        // The camera may have gone while the menu was open.
        const CameraCapture capture = camera().capture;
        // A replaced chooser can answer camera although none was available, and calling an empty
        // capture function would throw std::bad_function_call. Both cases end like a cancelled
        // choice.
        if (!cameraAvailable || !capture)
            co_return std::nullopt;
        std::optional<QString> shot = co_await capture(parent);
        co_return shot;
    }
    const FilePicker picker = pickerOverride() ? pickerOverride() : FilePicker(platformPicker);
    // With the platform's dialog this flag changes only the label of the filter; the extensions do
    // the limiting.
    const bool imagesOnly = true;
    std::optional<QString> chosen = co_await picker(parent, imageExtensions, imagesOnly);
    co_return chosen;
}

QCoro::Task<core::RestResult> DioUploader::uploadFile(QString filePath, QString modulePath,
                                                      QString endpoint,
                                                      QList<QPair<QString, QString>> postData)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcUploader).noquote() << QStringLiteral("❌ Upload hata: the file cannot be read");
        co_return core::RestResult::failure(core::Lang::txt(QStringLiteral("yukleme_basarisiz")));
    }
    MultipartForm form;
    form.fields = std::move(postData);
    // Only the bare name goes into the form, not the local folder. The content type is derived
    // from that name, not from the file's bytes.
    form.fileName = QFileInfo(filePath).fileName();
    form.fileContentType = mimeTypeFor(form.fileName).toUtf8();
    // The whole file is held in memory, and the encoded body is a further copy, so memory use
    // grows with a multiple of the file size.
    form.fileContent = file.readAll();
    file.close();
    const QByteArray body = form.encode();
    // A multipart content type names the boundary that separates the parts of the body, so both
    // must come from the same form object.
    const QByteArray contentType = form.contentType();

    const UploadClient client;
    const QUrl url(client.getToUrl(endpoint, modulePath));
    const core::HeaderList headers = client.getHeaders();
    QCoro::Task<UploadResult> posting = postForm(url, headers, body, contentType);
    const UploadResult sent = co_await std::move(posting);

    core::RestResult result;
    // Failures are reported with status 0 and the reason as message, even when the server did
    // answer. The real status goes only to the log, as -1 when there was no response.
    if (!sent.ok) {
        result.statusCode = 0;
        result.message = sent.error;
        qCWarning(lcUploader).noquote() << QStringLiteral("❌ Upload hata");
        qCWarning(lcUploader).noquote()
            << QStringLiteral("Status: ") + QString::number(sent.statusCode.value_or(-1));
        qCWarning(lcUploader).noquote() << QStringLiteral("Message: ") + sent.error;
        co_return result;
    }
    // Reading the status without a check relies on postForm(), which sets it whenever it sets ok.
    qCInfo(lcUploader).noquote() << QStringLiteral("✅ Yüklendi: ") +
                                        QString::number(*sent.statusCode);
    // Only a 200 with a body is read as an envelope. A 201, a 204 or an empty 200 goes straight to
    // the plain success at the end.
    if (*sent.statusCode == 200 && !sent.body.isEmpty()) {
        const QString where = QStringLiteral("POST ") + url.path();
        result = core::readEnvelope(200, sent.body, where);
        if (result.statusCode == 200)
            co_return result;
        // A 2xx whose body is no envelope: the server took the file all the same.
        qCWarning(lcUploader).noquote()
            << QStringLiteral("StorageUploadWidget: the upload was answered without a record");
        // Starting afresh drops whatever the failed reading left behind, such as a message that
        // would contradict the success set below.
        result = core::RestResult();
    }
    // Another 2xx: stored, with nothing to read.
    result.success = true;
    result.statusCode = *sent.statusCode;
    co_return result;
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the first suspension. The same body is sent on each attempt.
QCoro::Task<UploadResult> DioUploader::postForm(QUrl url,
                                                QList<QPair<QByteArray, QByteArray>> headers,
                                                QByteArray body, QByteArray contentType)
{
    UploadResult result;
    const RetryPause pause = pauseOverride() ? pauseOverride() : RetryPause(timerPause);
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        core::HttpExchange exchange;
        exchange.verb = "POST";
        exchange.url = url;
        exchange.headers = headers;
        exchange.body = body;
        exchange.contentType = contentType;
        exchange.connectTimeout = kConnectTimeout;
        exchange.receiveTimeout = kReceiveTimeout;
        // A large file may take longer than the verbs' send limit to go out.
        exchange.sendTimeout = kReceiveTimeout;
        // Set before sending, so that every way out of the loop reports the right count.
        result.attempts = attempt;
        QNetworkAccessManager *network = &UploadClient::access();
        QCoro::Task<core::HttpOutcome> sending = core::sendHttp(network, exchange);
        const core::HttpOutcome outcome = co_await std::move(sending);
        if (!outcome.error) {
            result.ok = true;
            result.statusCode = outcome.status;
            result.body = outcome.body;
            // An earlier attempt may have left its message here; a success on the second try must
            // not carry it.
            result.error.clear();
            co_return result;
        }
        const core::TransportError &error = *outcome.error;
        result.error = error.message;
        if (error.kind == core::TransportErrorKind::badResponse) {
            // The server answered: whatever it did with the file, sending it again could store
            // a second copy.
            result.statusCode = error.status;
            result.body = error.body;
            qCWarning(lcUploader).noquote()
                << QStringLiteral("Server response: ") + QString::number(error.status);
            // Prefers the server's own reason: a body of {"error": "too large"} makes that text
            // the message. A body that is not JSON gives an empty document and so an empty text,
            // and the transport's message stays.
            const QJsonDocument document = QJsonDocument::fromJson(error.body);
            const QString text = document.object().value(QLatin1String("error")).toString();
            if (!text.isEmpty())
                result.error = text;
            co_return result;
        }
        // A cancelled post is final as well and is not tried again.
        if (error.kind == core::TransportErrorKind::cancel) {
            result.error = QStringLiteral("canceled");
            co_return result;
        }
        // Other errors end here because the file may have gone out already. The last attempt
        // returns before the pause, so a post that fails three times waits 700 + 1,400 = 2,100 ms
        // in between.
        if (!error.isConnectionFailure() || attempt == kMaxAttempts)
            co_return result;
        const std::chrono::milliseconds wait = kRetryStep * attempt;
        qCInfo(lcUploader).noquote()
            << QStringLiteral(
                   "StorageUploadWidget: nothing reached the server, trying again in %1 ms")
                   .arg(wait.count());
        co_await pause(wait);
    }
    co_return result;
}

QString DioUploader::mimeTypeFor(const QString &fileName)
{
    // Case does not matter and only the last extension counts: "scan.JPG" is looked up as jpg, and
    // "a.tar.gz" as gz.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix.isEmpty())
        return kOctetStream;
    const auto known = knownTypes().constFind(suffix);
    if (known != knownTypes().constEnd())
        return *known;
    // Matching by extension goes by the name alone, so the file need not exist. A name the
    // platform does not know yields its default type, which ends as octet-stream too.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    return type.isValid() && !type.isDefault() ? type.name() : kOctetStream;
}

std::pair<QString, QString> DioUploader::toMediaType(const QString &mimeType)
{
    const qsizetype slash = mimeType.indexOf(u'/');
    if (slash < 0)
        return {mimeType, QStringLiteral("octet-stream")};
    // Splits at the first slash: "image/svg+xml" becomes "image" and "svg+xml".
    return {mimeType.left(slash), mimeType.mid(slash + 1)};
}

QString DioUploader::endpointFor(const QString &uploadPath, const QString &subPath)
{
    // The parts are joined as they are: "files" and "2024" give "files/2024", while a slash at the
    // end of uploadPath would be doubled.
    return subPath.isEmpty() ? uploadPath : uploadPath + u'/' + subPath;
}

bool DioUploader::onlyImages(const QStringList &extensions)
{
    // This list is separate from knownTypes(); an image type added there does not count as an
    // image here until it is added to both. Entries have no dot, so ".jpg" does not match.
    static const QStringList images = {QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                       QStringLiteral("png"),  QStringLiteral("gif"),
                                       QStringLiteral("webp"), QStringLiteral("bmp"),
                                       QStringLiteral("heic"), QStringLiteral("heif")};
    if (extensions.isEmpty())
        return false;
    // One other type is enough to fail: jpg with pdf gives false.
    for (const QString &extension : extensions) {
        if (!images.contains(extension.toLower()))
            return false;
    }
    return true;
}

void DioUploader::setFilePicker(FilePicker picker)
{
    // Applies to picks started later; one already waiting keeps the picker it copied.
    pickerOverride() = std::move(picker);
}

void DioUploader::setCameraSupport(CameraSupport support)
{
    camera() = std::move(support);
}

bool DioUploader::hasCamera()
{
    const CameraSupport &support = camera();
    // Both functions are tested before available() is called, since calling an empty std::function
    // throws. The answer is not stored, so it holds only for the moment of the call.
    return support.capture && support.available && support.available();
}

void DioUploader::setImageSourceChooser(ImageSourceChooser chooser)
{
    chooserOverride() = std::move(chooser);
}

void DioUploader::setRetryPause(RetryPause pause)
{
    // postForm() copies the pause once before its first attempt, so a change made during a post
    // takes effect with the next one.
    pauseOverride() = std::move(pause);
}

} // namespace widget
