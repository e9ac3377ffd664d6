#pragma once

#include "core/model/server_record.h"

#include <QCoroTask>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

class QProgressBar;

namespace widget {

//! Asks the user for a file to upload: the parent for a dialog, the allowed extensions
//! (without dots) and whether they are all image types. None when the choice was cancelled.
using FilePicker =
    std::function<QCoro::Task<std::optional<QString>>(QWidget *, QStringList, bool)>;

//! A label that uploads a chosen file to the server's storage: a tap opens the file picker,
//! the file goes as the form field "file" (with the extra fields) by a POST to the module path
//! and endpoint under the tenant, a progress bar runs meanwhile, and the completion callback
//! gets the stored record, or nothing when the upload failed. A cancelled choice calls nothing.
class StorageUploadWidget : public QWidget
{
    Q_OBJECT
public:
    using Completion = std::function<void(std::optional<core::ServerRecord>)>;

    StorageUploadWidget(QStringList allowedExtensions, QWidget *label, QString modulePath,
                        QString endpoint, QVariantMap extraFields, Completion onComplete,
                        QWidget *parent = nullptr);

    //! Replaces the platform's picker for every upload control (tests); empty restores it.
    static void setFilePicker(FilePicker picker);
    //! Whether every allowed extension names an image type.
    static bool onlyImages(const QStringList &extensions);

    //! What a tap on the label does; nothing while a choice or an upload is under way.
    void start();
    bool isBusy() const { return m_busy; }
    QWidget *label() const { return m_label; }
    QProgressBar *progressBar() const { return m_progress; }

    static constexpr std::chrono::seconds kConnectTimeout{15};
    static constexpr std::chrono::seconds kReceiveTimeout{60};

signals:
    //! After the completion callback ran; `stored` tells whether a record came back.
    void finished(bool stored);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<> run();

    QStringList m_extensions;
    QWidget *m_label = nullptr;
    QString m_module;
    QString m_endpoint;
    QVariantMap m_extraFields;
    Completion m_onComplete;
    QProgressBar *m_progress = nullptr;
    bool m_busy = false;
};

} // namespace widget
