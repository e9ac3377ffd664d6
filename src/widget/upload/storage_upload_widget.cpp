/*
 * Lets one trigger widget upload one file at a time. Both constructors end in setUp(), which wires
 * a tap on the trigger to start(), and start() launches the coroutine run(). There DioUploader
 * picks a file and sends it while a bar replaces the trigger; the answer becomes an UploadOutcome,
 * reported through finished and then the handler. m_busy is held from the beginning of run() until
 * a cancelled choice or just before the report, and turns further taps away meanwhile. The widget
 * may be deleted during a wait, so run() checks a QPointer before it touches members again.
 */
#include "widget/upload/storage_upload_widget.h"

#include "core/async/fire_and_forget.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace widget {

namespace {

Q_LOGGING_CATEGORY(lcUpload, "stravon.widget.upload")

const QString kConnectedUserId = QStringLiteral("connectedUserId");

// The record a successful answer stands for: the envelope's record, else its result map when
// that is a non-empty object (class from "__className", else "Storage").
std::optional<core::ServerRecord> storedRecord(const core::RestResult &result)
{
    if (result.resultObject)
        return result.resultObject;
    if (!result.result.isObject())
        return std::nullopt;
    const QJsonObject map = result.result.toObject();
    if (map.isEmpty())
        return std::nullopt;
    const QJsonValue className = map.value(QLatin1String("__className"));
    // A missing or null class name falls through to "Storage", but one of another type rejects the
    // map: {"__className": 5} gives no record, {"name": "a"} a Storage record.
    if (!className.isUndefined() && !className.isNull() && !className.isString())
        return std::nullopt;
    return core::ServerRecord(
        className.isString() ? className.toString() : QStringLiteral("Storage"), map);
}

} // namespace

StorageUploadWidget::StorageUploadWidget(QStringList allowedExtensions, QWidget *label,
                                         QString modulePath, QString endpoint,
                                         QVariantMap extraFields, Completion onComplete,
                                         QWidget *parent)
    : StorageUploadWidget(
          StorageUploadOptions{.allowedExtensions = std::move(allowedExtensions),
                               .modulePath = std::move(modulePath),
                               .uploadPath = std::move(endpoint),
                               .postData = std::move(extraFields)},
          label,
          [done = std::move(onComplete)](const UploadOutcome &outcome) {
              // An empty std::function would throw when called. This form gets nothing both for a
              // failed upload and for a stored one without a record; an OutcomeHandler can tell
              // them apart by stored.
              if (done)
                  done(outcome.record);
          },
          parent)
{}

StorageUploadWidget::StorageUploadWidget(StorageUploadOptions options, QWidget *label,
                                         OutcomeHandler onOutcome, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_label(label)
    , m_onOutcome(std::move(onOutcome))
{
    setUp();
}

void StorageUploadWidget::setUp()
{
    setObjectName(QStringLiteral("storageUpload"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // Without a label nothing here triggers an upload, and start() has to be called from outside.
    // With one, the layout makes it a child of this widget.
    if (m_label) {
        column->addWidget(m_label);
        m_label->setCursor(Qt::PointingHandCursor);
        // A button reports clicks itself, from the keyboard too; for other widgets the mouse
        // release is caught in eventFilter().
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
    DioUploader::setFilePicker(std::move(picker));
}

bool StorageUploadWidget::onlyImages(const QStringList &extensions)
{
    return DioUploader::onlyImages(extensions);
}

QString StorageUploadWidget::endpoint() const
{
    return DioUploader::endpointFor(m_options.uploadPath, m_options.subPath);
}

QList<QPair<QString, QString>> StorageUploadWidget::formFields() const
{
    QList<QPair<QString, QString>> fields;
    for (auto it = m_options.postData.constBegin(); it != m_options.postData.constEnd(); ++it) {
        // The option wins over the same key in postData, so the field is sent once: postData {a:
        // 1, connectedUserId: 7} with the option "9" gives a=1, connectedUserId=9; with an empty
        // option the 7 stays.
        if (it.key() != kConnectedUserId || m_options.connectedUserId.isEmpty())
            fields.append({it.key(), it.value().toString()});
    }
    if (!m_options.connectedUserId.isEmpty())
        fields.append({kConnectedUserId, m_options.connectedUserId});
    return fields;
}

bool StorageUploadWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_label && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The widget that took the press also gets the release, even with the pointer outside it,
        // so dragging off the label cancels the tap.
        if (mouse->button() == Qt::LeftButton &&
            m_label->rect().contains(mouse->position().toPoint()))
            start();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void StorageUploadWidget::start()
{
    // run() starts at once and sets the flag before its first wait, so a second tap already finds
    // it set.
    if (m_busy)
        return;
    core::fireAndForget(run(), "storage upload");
}

QCoro::Task<> StorageUploadWidget::run()
{
    QPointer<StorageUploadWidget> self = this;
    m_busy = true;
    const QStringList extensions = m_options.allowedExtensions;
    QWidget *dialogParent = this;
    std::optional<QString> path;
    UploadOutcome outcome;
    bool failedBeforeSending = false;
    try {
        if (DioUploader::onlyImages(extensions)) {
            QCoro::Task<std::optional<QString>> picking =
                DioUploader::pickImage(dialogParent, extensions);
            path = co_await std::move(picking);
        } else {
            QCoro::Task<std::optional<QString>> picking =
                DioUploader::pickFile(dialogParent, extensions);
            path = co_await std::move(picking);
        }
    } catch (const std::exception &failure) {
        qCWarning(lcUpload).noquote() << QStringLiteral("StorageUploadWidget: picking failed: ") +
                                             QString::fromUtf8(failure.what());
        // A failed pick skips the sending but is still reported, with stored false and no
        // filePath, whereas a cancelled one ends silently below.
        failedBeforeSending = true;
    }
    if (!self)
        co_return;
    if (!failedBeforeSending && (!path || path->isEmpty())) {
        qCInfo(lcUpload).noquote() << QStringLiteral("StorageUploadWidget: no file chosen");
        m_busy = false;
        co_return;
    }

    if (!failedBeforeSending) {
        // The trigger gives way to the bar, so no second upload starts from here meanwhile.
        if (m_label)
            m_label->hide();
        m_progress->show();
        outcome.filePath = *path;
        DioUploader uploader;
        const QString module = m_options.modulePath;
        const QString target = endpoint();
        QCoro::Task<core::RestResult> sending =
            uploader.uploadFile(*path, module, target, formFields());
        const core::RestResult result = co_await std::move(sending);
        if (!self)
            co_return;
        m_progress->hide();
        if (m_label)
            m_label->show();
        outcome.stored = result.success;
        if (result.success) {
            outcome.record = storedRecord(result);
            if (!outcome.record)
                qCInfo(lcUpload).noquote() << QStringLiteral(
                    "StorageUploadWidget: stored, without a record in the answer");
        } else {
            outcome.message = result.message.value_or(QString());
            qCWarning(lcUpload).noquote()
                << QStringLiteral("StorageUploadWidget: upload failed: ") + outcome.message;
        }
    }
    // Cleared before the report, so a handler can start the next upload right away.
    m_busy = false;
    // The handler may close the page that holds this control.
    const OutcomeHandler done = m_onOutcome;
    // From here on no member is read, as a slot or the handler may delete the widget; done and
    // outcome live in the coroutine frame.
    emit finished(outcome.stored);
    if (done)
        done(outcome);
}

} // namespace widget
