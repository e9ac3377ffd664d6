#pragma once

#include "core/model/server_record.h"
#include "module/storage/notifier/storage_notifier.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

#include "widget/upload/storage_upload_widget.h"

namespace widget {
class STextInput;
} // namespace widget

namespace storage {

class StorageManagementPage;

//! The storage entry page: a strip of the club's folders above the management page. It owns its
//! notifier, which starts loading when the page is made. With `onSelect` (the picker) a tap on
//! a file's picture hands that file over; without it a tap does nothing.
class StorageHomePage final : public QWidget
{
    Q_OBJECT
public:
    explicit StorageHomePage(StorageNotifier::OnSelect onSelect = {}, QWidget *parent = nullptr);
    ~StorageHomePage() override;

    StorageNotifier &notifier() const { return *m_notifier; }
    StorageManagementPage *managementPage() const { return m_management; }
    //! The strip's button of a folder; null when the strip shows none.
    QWidget *folderButton(const QString &folderId) const;
    //! The buttons of the strip, in order.
    QList<QWidget *> folderButtons() const;

private:
    void rebuild();

    StorageNotifier *m_notifier;
    QWidget *m_spinner = nullptr;
    QScrollArea *m_strip = nullptr;
    QPointer<QWidget> m_stripRow;
    StorageManagementPage *m_management = nullptr;
};

//! The selected folder's detail (header, upload area or the root folder's notice, the file
//! grid) and the folder-creation form, in one scrolling column.
class StorageManagementPage final : public QWidget
{
    Q_OBJECT
public:
    StorageManagementPage(StorageNotifier &notifier, QWidget *parent = nullptr);
    ~StorageManagementPage() override;

    //! Null while no folder is selected.
    QWidget *detailSection() const { return m_detail; }
    //! The root folder's notice; null for other folders.
    QWidget *rootNotice() const;
    //! The upload area; null for the root folder and for users who may not upload.
    widget::StorageUploadWidget *uploadArea() const { return m_upload; }
    //! The tile of a shown file; null when none is shown.
    QWidget *fileTile(const QString &fileId) const;
    QList<QWidget *> fileTiles() const;
    widget::STextInput *folderNameInput() const { return m_nameInput; }
    //! The "klasor_olustur" button; null while a folder is being created.
    QWidget *createButton() const { return m_createButton; }

    //! The confirmation before a file is deleted; a tap outside does not close it.
    QCoro::Task<> showDeleteFileDialog(core::ServerRecord file);
    //! What "klasor_olustur" does: creates the folder when the name is not blank.
    void pressCreate();

private:
    void rebuild();
    void updateCreateSection();
    QWidget *buildFolderDetailSection(const core::ServerRecord &folder);
    QWidget *buildUploadArea(const core::ServerRecord &folder);
    QWidget *buildFileTile(const core::ServerRecord &file);
    QWidget *buildCreateFolderSection();

    StorageNotifier &m_notifier;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_spinner = nullptr;
    QPointer<QWidget> m_detail;
    QPointer<widget::StorageUploadWidget> m_upload;
    //! The folder the upload area sends into; the area survives rebuilds for that folder, so an
    //! upload under way keeps its control.
    QString m_uploadFolderId;
    QPointer<QWidget> m_uploadHolder;
    QWidget *m_create = nullptr;
    widget::STextInput *m_nameInput = nullptr;
    QPointer<QWidget> m_createButton;
    QPointer<QWidget> m_creatingRow;
    QHBoxLayout *m_createActions = nullptr;
};

//! One form row of the management page: label and input side by side, 2 to 3, 16 apart.
QWidget *buildRow(QWidget *label, QWidget *input, QWidget *parent = nullptr);

} // namespace storage
