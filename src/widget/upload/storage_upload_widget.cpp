#include "widget/upload/storage_upload_widget.h"

#include "core/api/api_request.h"
#include "core/async/fire_and_forget.h"
#include "widget/upload/multipart_form.h"

#include <QAbstractButton>
#include <QCoroSignal>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace widget {

namespace {

Q_LOGGING_CATEGORY(lcUpload, "stravon.widget.upload")

FilePicker &pickerOverride()
{
    static FilePicker picker;
    return picker;
}

// The platform's dialog, opened without a nested event loop and awaited.
QCoro::Task<std::optional<QString>> platformPicker(QWidget *parent, QStringList extensions,
                                                   bool imagesOnly)
{
    QStringList patterns;
    for (const QString &extension : std::as_const(extensions))
        patterns.append(QStringLiteral("*.") + extension);
    QString filter;
    if (!patterns.isEmpty())
        filter = (imagesOnly ? QStringLiteral("Images (") : QStringLiteral("Files (")) +
                 patterns.join(u' ') + u')';
    QPointer<QFileDialog> dialog = new QFileDialog(parent);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    if (!filter.isEmpty())
        dialog->setNameFilter(filter);
    dialog->open();
    const int outcome = co_await qCoro(dialog.data(), &QDialog::finished);
    std::optional<QString> chosen;
    if (dialog && outcome == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        chosen = dialog->selectedFiles().constFirst();
    if (dialog)
        dialog->deleteLater();
    co_return chosen;
}

} // namespace

StorageUploadWidget::StorageUploadWidget(QStringList allowedExtensions, QWidget *label,
                                         QString modulePath, QString endpoint,
                                         QVariantMap extraFields, Completion onComplete,
                                         QWidget *parent)
    : QWidget(parent)
    , m_extensions(std::move(allowedExtensions))
    , m_label(label)
    , m_module(std::move(modulePath))
    , m_endpoint(std::move(endpoint))
    , m_extraFields(std::move(extraFields))
    , m_onComplete(std::move(onComplete))
{
    setObjectName(QStringLiteral("storageUpload"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    if (m_label) {
        column->addWidget(m_label, 0, Qt::AlignHCenter);
        m_label->setCursor(Qt::PointingHandCursor);
        if (auto *button = qobject_cast<QAbstractButton *>(m_label))
            connect(button, &QAbstractButton::clicked, this, &StorageUploadWidget::start);
        else
            m_label->installEventFilter(this);
    }
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("uploadProgress"));
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    m_progress->hide();
    column->addWidget(m_progress);
}

void StorageUploadWidget::setFilePicker(FilePicker picker)
{
    pickerOverride() = std::move(picker);
}

bool StorageUploadWidget::onlyImages(const QStringList &extensions)
{
    static const QStringList images = {QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                       QStringLiteral("png"),  QStringLiteral("gif"),
                                       QStringLiteral("webp"), QStringLiteral("bmp"),
                                       QStringLiteral("heic")};
    if (extensions.isEmpty())
        return false;
    for (const QString &extension : extensions) {
        if (!images.contains(extension.toLower()))
            return false;
    }
    return true;
}

bool StorageUploadWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_label && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && m_label->rect().contains(mouse->position().toPoint()))
            start();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void StorageUploadWidget::start()
{
    if (m_busy)
        return;
    core::fireAndForget(run(), "storage upload");
}

QCoro::Task<> StorageUploadWidget::run()
{
    QPointer<StorageUploadWidget> self = this;
    m_busy = true;
    const FilePicker picker = pickerOverride() ? pickerOverride() : FilePicker(platformPicker);
    const QStringList extensions = m_extensions;
    const bool imagesOnly = onlyImages(extensions);
    QWidget *dialogParent = this;
    const std::optional<QString> path = co_await picker(dialogParent, extensions, imagesOnly);
    if (!self)
        co_return;
    if (!path) {
        m_busy = false;
        co_return;
    }

    std::optional<core::ServerRecord> stored;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcUpload).noquote() << QStringLiteral("[Upload] the chosen file cannot be read");
    } else {
        MultipartForm form;
        for (auto it = m_extraFields.constBegin(); it != m_extraFields.constEnd(); ++it)
            form.fields.append({it.key(), it.value().toString()});
        form.fileName = QFileInfo(*path).fileName();
        form.fileContentType = QMimeDatabase().mimeTypeForFile(*path).name().toUtf8();
        form.fileContent = file.readAll();
        file.close();
        const QByteArray body = form.encode();
        const QByteArray contentType = form.contentType();
        const QString module = m_module;
        const QString endpoint = m_endpoint;
        core::RequestTimeouts timeouts;
        timeouts.connect = kConnectTimeout;
        timeouts.receive = kReceiveTimeout;
        // A large picture may take longer than the verbs' send limit to go out.
        timeouts.send = kReceiveTimeout;
        m_progress->show();
        core::ApiRequest api;
        const core::RestResult result =
            co_await api.postEncoded(module, endpoint, body, contentType, timeouts);
        if (!self)
            co_return;
        m_progress->hide();
        if (result.success && result.resultObject)
            stored = result.resultObject;
        else
            qCWarning(lcUpload).noquote()
                << QStringLiteral("[Upload] failed: ") + result.message.value_or(QString());
    }
    m_busy = false;
    // The callback may close the page that holds this control.
    const Completion done = m_onComplete;
    emit finished(stored.has_value());
    if (done)
        done(stored);
}

} // namespace widget
