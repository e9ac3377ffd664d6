#pragma once

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/page/base_notifier.h"
#include "module/storage/api/storage_api.h"

#include <QCoroTask>
#include <QPointer>
#include <functional>
#include <optional>

class QWidget;

namespace widget {
class TextController;
} // namespace widget

namespace storage {

//! The state behind the storage pages and the stored-file picker: the club's folders, the
//! selected folder and its files, the create-folder form and the flags of the operations under
//! way. Its messages show as toasts once a page has called `setContext`; before that they are
//! dropped.
class StorageNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    using OnSelect = std::function<void(const core::ServerRecord &)>;
    //! Where a folder's files come from (the server unless a test replaces it).
    using ItemsSource = std::function<QCoro::Task<core::RestResult>(QString folderId)>;

    explicit StorageNotifier(QObject *parent = nullptr);
    ~StorageNotifier() override;

    //! Keeps the picker's callback and loads the folders under the loading flag.
    QCoro::Task<> init(OnSelect onSelect = {});
    //! Replaces the folder list with the server's; a failure keeps the old list. A selected
    //! folder is replaced by its new record, so its header shows the new count.
    QCoro::Task<> loadFolders();
    //! Selects a folder (its files load, not awaited) or none (the file list empties).
    //! The folder selected last wins: a reply for an earlier selection is dropped.
    void setSelectedFolder(std::optional<core::ServerRecord> folder);
    //! Loads a folder's first page of files; only the latest load's reply is applied.
    QCoro::Task<> loadFolderItems(QString folderId);
    void resetPaginate();
    //! Creates a folder; true when created. A blank form field shows an error and sends nothing.
    QCoro::Task<bool> createFolder(QString name);
    bool isCreateFormValid() const;
    void clearCreateForm();
    //! Deletes a file; true when deleted.
    QCoro::Task<bool> deleteFile(QString fileId);
    //! After an upload the server took: the selected folder's files and the folders reload,
    //! then the success message shows. Nothing without a selected folder.
    QCoro::Task<> onFileUploaded();
    void onFileUploadFailed();
    //! The page whose window shows the messages.
    void setContext(QWidget *context);

    static QString getFolderName(const core::ServerRecord &folder);
    static QString getFolderCode(const core::ServerRecord &folder);
    static QString getFolderMediaCount(const core::ServerRecord &folder);
    static bool isRootFolder(const core::ServerRecord &folder);

    const QList<core::ServerRecord> &folders() const { return m_folders; }
    const std::optional<core::ServerRecord> &selectedFolder() const { return m_selected; }
    const QList<core::ServerRecord> &files() const { return m_files; }
    const OnSelect &onSelect() const { return m_onSelect; }
    widget::TextController &folderName() const { return *m_folderName; }
    bool isCreatingFolder() const { return m_creatingFolder; }
    bool isLoadingFiles() const { return m_loadingFiles; }
    bool isDeletingFile() const { return m_deletingFile; }
    const std::optional<QString> &deletingFileId() const { return m_deletingFileId; }
    int totalCount() const { return m_totalCount; }
    int pageSize() const { return m_pageSize; }
    int offset() const { return m_offset; }

    StorageApi &api() { return m_api; }
    //! Replaces where folder files come from (tests that stage late replies).
    void setItemsSource(ItemsSource source) { m_itemsSource = std::move(source); }

signals:
    //! A message was shown: its text and whether it reports a failure.
    void messageShown(const QString &text, bool isError);

private:
    void showError(const QString &key, const std::optional<QString> &detail = std::nullopt);
    void showSuccess(const QString &key);

    StorageApi m_api;
    ItemsSource m_itemsSource;
    QList<core::ServerRecord> m_folders;
    std::optional<core::ServerRecord> m_selected;
    QList<core::ServerRecord> m_files;
    OnSelect m_onSelect;
    QPointer<QWidget> m_context;
    bool m_hasContext = false;
    widget::TextController *m_folderName = nullptr;
    bool m_creatingFolder = false;
    bool m_loadingFiles = false;
    bool m_deletingFile = false;
    std::optional<QString> m_deletingFileId;
    int m_totalCount = 0;
    int m_pageSize = 20;
    int m_offset = 0;
    core::LatestRequest m_fileLoads;
};

} // namespace storage
