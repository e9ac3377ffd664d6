#pragma once

#include "core/model/server_record.h"
#include "widget/upload/dio_uploader.h"

#include <QCoroTask>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

class QProgressBar;

namespace widget {

//! Where and what an upload control sends.
struct StorageUploadOptions
{
    //! Extensions without the dot ("jpg", "pdf"); empty allows any file. A list of image types
    //! only asks for an image (camera or gallery), any other list opens the file dialog.
    QStringList allowedExtensions;
    //! The server module path of the upload endpoint ("storage").
    QString modulePath;
    //! The endpoint under the module path ("upload/" + a folder id, "custom-upload").
    QString uploadPath;
    //! When not empty the endpoint becomes `uploadPath` + "/" + `subPath`.
    QString subPath = {};
    //! When not empty, sent as the form field "connectedUserId" after `postData`.
    QString connectedUserId = {};
    //! Further form fields, sent as texts in the map's order before the file.
    QVariantMap postData = {};
};

//! How an upload ended.
struct UploadOutcome
{
    //! The server took the file (a 2xx answer), whether or not it answered a record.
    bool stored = false;
    //! The stored file's record, when the answer carried a usable one.
    std::optional<core::ServerRecord> record;
    //! Why it failed; empty when stored.
    QString message;
    //! The chosen file on this machine; empty when none was picked.
    QString filePath;
};

//! A trigger that uploads a chosen file to the server: a tap asks for a file (the file dialog,
//! or for image-only lists a picture), the file goes as the form field "file" after the other
//! fields by a POST to the module path and endpoint under the tenant, a progress bar stands in
//! for the trigger meanwhile, and the completion gets the outcome. A cancelled choice calls
//! nothing, and so does an upload whose control was closed before it ended.
class StorageUploadWidget : public QWidget
{
    Q_OBJECT
public:
    using Completion = std::function<void(std::optional<core::ServerRecord>)>;
    using OutcomeHandler = std::function<void(const UploadOutcome &)>;

    //! The completion gets the stored record, or nothing when no record came back.
    StorageUploadWidget(QStringList allowedExtensions, QWidget *label, QString modulePath,
                        QString endpoint, QVariantMap extraFields, Completion onComplete,
                        QWidget *parent = nullptr);
    StorageUploadWidget(StorageUploadOptions options, QWidget *label, OutcomeHandler onOutcome,
                        QWidget *parent = nullptr);

    //! Replaces the platform's picker for every upload control (tests); empty restores it.
    static void setFilePicker(FilePicker picker);
    //! Whether every allowed extension names an image type.
    static bool onlyImages(const QStringList &extensions);
    //! The endpoint the file goes to (`uploadPath`, with "/" + `subPath` when one is given).
    QString endpoint() const;
    //! The text fields of the form, in the order they are sent.
    QList<QPair<QString, QString>> formFields() const;

    //! What a tap on the label does; nothing while a choice or an upload is under way.
    void start();
    bool isBusy() const { return m_busy; }
    QWidget *label() const { return m_label; }
    QProgressBar *progressBar() const { return m_progress; }

signals:
    //! After the completion callback ran; `stored` tells whether the server took the file.
    void finished(bool stored);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<> run();

    void setUp();

    StorageUploadOptions m_options;
    QWidget *m_label = nullptr;
    OutcomeHandler m_onOutcome;
    QProgressBar *m_progress = nullptr;
    bool m_busy = false;
};

} // namespace widget
