/*
 * Keeps the folder list, the selected folder and its files in step with the server and tells
 * listeners about changes. Selecting a folder starts a file load; creating, deleting and uploading
 * are followed by a folder reload, so that the folder records show the new counts. File loads are
 * numbered and only the newest may store its answer. The notifier can be destroyed during an
 * await, so the coroutines check a QPointer to it before they touch members again. Messages are
 * logged, and shown only while a context is set.
 */
#include "module/storage/notifier/storage_notifier.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/storage/storage_constants.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "template/theme/theme_access.h"
#include "widget/model/text_controller.h"

#include <QWidget>

namespace storage {

using core::Lang;
using core::RestResult;
using core::ServerRecord;

namespace {

// Numbers are turned into text without a needless fraction: 3.0 gives "3" and 2.5 gives "2.5".
// Values that are neither number nor string give an empty string.
QString fieldText(const ServerRecord &record, QLatin1StringView key)
{
    const QJsonValue value = record.get(QString(key));
    if (value.isDouble()) {
        const double number = value.toDouble();
        return number == double(qint64(number)) ? QString::number(qint64(number))
                                                : QString::number(number);
    }
    if (value.isString())
        return value.toString();
    return QString();
}

// "totalCount" as a whole number, from a number or its text; 0 when missing or unreadable.
int countOf(const QJsonValue &value)
{
    if (value.isDouble())
        return int(value.toDouble());
    bool ok = false;
    // The whole text must be a number: " 12 " gives 12 after trimming, while "12 files" fails and
    // counts as 0.
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? number : 0;
}

} // namespace

// The text controller is a child of the notifier and is deleted with it. The file source is stored
// as a function that captures this, so it must not be called after the notifier is gone.
StorageNotifier::StorageNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , m_folderName(new widget::TextController({}, this))
{
    // The loading flag covers the first folder load, which `init` starts.
    m_itemsSource = [this](QString folderId) { return m_api.loadFolderItems(std::move(folderId)); };
}

StorageNotifier::~StorageNotifier() = default;

// loadFolders() reports a std::exception itself instead of passing it on, so the loading flag is
// also lowered after such a failure.
QCoro::Task<> StorageNotifier::init(OnSelect onSelect)
{
    QPointer<StorageNotifier> self = this;
    m_onSelect = std::move(onSelect);
    setLoadingStatus(true);
    QCoro::Task<> loading = loadFolders();
    co_await std::move(loading);
    if (self)
        setLoadingStatus(false);
}

// On failure the previous list and selection stay in place and only an error is reported.
QCoro::Task<> StorageNotifier::loadFolders()
{
    QPointer<StorageNotifier> self = this;
    try {
        QCoro::Task<RestResult> call = m_api.loadFolders();
        const RestResult result = co_await std::move(call);
        if (!self)
            co_return;
        if (!result.success) {
            showError(QStringLiteral("klasorler_yuklenirken_hata"), result.messageOr(QString()));
            co_return;
        }
        m_folders = result.items;
        // The header of the selected folder reads its record: take the new one, with the count
        // as it is now.
        if (m_selected) {
            // Records are matched by object id. A selected folder that is not in the new list
            // keeps its old record.
            for (const ServerRecord &folder : std::as_const(m_folders)) {
                if (folder.objectId() == m_selected->objectId()) {
                    m_selected = folder;
                    break;
                }
            }
        }
        notifyListeners();
    } catch (const std::exception &failure) {
        if (self)
            showError(QStringLiteral("klasorler_yuklenirken_hata"),
                      QString::fromUtf8(failure.what()));
    }
}

// An empty optional clears the file view; a folder starts loading its files without waiting for
// them.
void StorageNotifier::setSelectedFolder(std::optional<ServerRecord> folder)
{
    m_selected = std::move(folder);
    if (!m_selected) {
        // A load still on its way must not bring the list back.
        m_fileLoads.invalidate();
        m_files.clear();
        m_totalCount = 0;
        // The invalidated load returns early and leaves this flag alone, so it has to be lowered
        // here.
        m_loadingFiles = false;
    } else {
        // A QCoro task runs at once up to its first suspension, so the old files are already
        // cleared and the loading flag is set when the listeners are told below.
        core::fireAndForget(loadFolderItems(m_selected->objectId()), "storage folder files");
    }
    notifyListeners();
}

// Empties the list before the request, so files of the previous folder are not shown while the new
// ones load; after a failure the list therefore stays empty.
QCoro::Task<> StorageNotifier::loadFolderItems(QString folderId)
{
    if (folderId.isEmpty()) {
        showError(QStringLiteral("gecersiz_klasor_id"));
        co_return;
    }
    QPointer<StorageNotifier> self = this;
    // Taking a new number makes earlier loads stale. Say folder A gets 1 and folder B then gets 2:
    // if A answers last, 1 is no longer current and its files do not appear under B.
    const quint64 generation = m_fileLoads.next();
    m_loadingFiles = true;
    m_files.clear();
    resetPaginate();
    notifyListeners();
    try {
        // The local copy keeps the function alive across the await even if the member is replaced
        // meanwhile.
        const ItemsSource source = m_itemsSource;
        QCoro::Task<RestResult> call = source(folderId);
        const RestResult result = co_await std::move(call);
        // The pointer is tested first because the counter is a member. A stale load leaves without
        // lowering the loading flag, which now belongs to the newer load.
        if (!self || !m_fileLoads.isCurrent(generation))
            co_return;
        if (result.success) {
            const QJsonObject map = result.result.toObject();
            m_totalCount = countOf(map.value(QLatin1String("totalCount")));
            m_files = result.items;
            // Makes the selection follow the folder just loaded, using its record from the current
            // list. If the list lacks that id, the selection stays as it is.
            for (const ServerRecord &folder : std::as_const(m_folders)) {
                if (folder.objectId() == folderId) {
                    m_selected = folder;
                    break;
                }
            }
        } else {
            showError(QStringLiteral("klasor_icerigi_yuklenirken_hata"),
                      result.messageOr(QString()));
        }
    } catch (const std::exception &failure) {
        if (!self || !m_fileLoads.isCurrent(generation))
            co_return;
        showError(QStringLiteral("klasor_icerigi_yuklenirken_hata"),
                  QString::fromUtf8(failure.what()));
    }
    // Reached only by the current load, after success and failure alike.
    m_loadingFiles = false;
    notifyListeners();
}

// Until the answer brings "totalCount", the media count in the selected folder's record stands in
// for it: a record with 7 shows 7 at once, and no selection gives 0.
void StorageNotifier::resetPaginate()
{
    m_totalCount = m_selected ? countOf(m_selected->get(QString(kMediaCount))) : 0;
    m_pageSize = kPageSize;
    m_offset = 0;
}

// The form check reads the text controller, while the request carries the name argument. The
// result tells whether the folder was created, not whether the reload after it succeeded.
QCoro::Task<bool> StorageNotifier::createFolder(QString name)
{
    if (!isCreateFormValid()) {
        showError(QStringLiteral("lutfen_tum_alanlari_doldurun"));
        co_return false;
    }
    QPointer<StorageNotifier> self = this;
    StorageApi *api = &m_api;
    const core::SaveBusy busy{.set = [self](bool on) {
        self->m_creatingFolder = on;
        self->notifyListeners();
    }};
    const core::SaveFailure failure{.show = [self](const QString &text) {
        self->showError(QStringLiteral("klasor_eklenirken_hata"), text);
    }};
    QCoro::Task<std::optional<RestResult>> saving = core::awaitedSave(
        this, busy, [api, name] { return api->createFolder(name); }, failure);
    // The await must stand on the left: the notifier may vanish during it, so the pointer is only
    // meaningful afterwards. An empty optional counts as not saved.
    if (!(co_await std::move(saving)) || !self)
        co_return false;
    QCoro::Task<> reload = loadFolders();
    co_await std::move(reload);
    // The folder already exists on the server, so the answer is true even though the notifier is
    // gone.
    if (!self)
        co_return true;
    clearCreateForm();
    showSuccess(QStringLiteral("klasor_basariyla_eklendi"));
    notifyListeners();
    co_return true;
}

bool StorageNotifier::isCreateFormValid() const
{
    return !m_folderName->text().trimmed().isEmpty();
}

void StorageNotifier::clearCreateForm()
{
    m_folderName->clear();
}

QCoro::Task<bool> StorageNotifier::deleteFile(QString fileId)
{
    if (fileId.isEmpty()) {
        showError(QStringLiteral("gecersiz_dosya_id"));
        co_return false;
    }
    QPointer<StorageNotifier> self = this;
    StorageApi *api = &m_api;
    const core::SaveBusy busy{.set = [self, fileId](bool on) {
        self->m_deletingFile = on;
        // The id is set and cleared together with the flag, so it names a file only while that
        // file's deletion is under way.
        self->m_deletingFileId = on ? std::optional<QString>(fileId) : std::nullopt;
        self->notifyListeners();
    }};
    const core::SaveFailure failure{.show = [self](const QString &text) {
        self->showError(QStringLiteral("dosya_silinemedi"), text);
    }};
    QCoro::Task<std::optional<RestResult>> removing = core::awaitedSave(
        this, busy, [api, fileId] { return api->deleteFile(fileId); }, failure);
    if (!(co_await std::move(removing)) || !self)
        co_return false;
    // The file is taken out locally instead of loading the page again. The total drops by one but
    // not below zero: 5 becomes 4, and 0 stays 0.
    m_files.removeIf([&fileId](const ServerRecord &file) { return file.objectId() == fileId; });
    m_totalCount = std::max(0, m_totalCount - 1);
    // Fetches the folder records again, so the selected folder's media count reflects the
    // deletion.
    QCoro::Task<> reload = loadFolders();
    co_await std::move(reload);
    if (!self)
        co_return true;
    showSuccess(QStringLiteral("dosya_basariyla_silindi"));
    notifyListeners();
    co_return true;
}

// Does nothing without a selected folder. The files are loaded first and the folders after them,
// one at a time, and the success message waits for both.
QCoro::Task<> StorageNotifier::onFileUploaded()
{
    if (!m_selected)
        co_return;
    QPointer<StorageNotifier> self = this;
    // The id is copied because the selection can change while the load is suspended.
    const QString id = m_selected->objectId();
    QCoro::Task<> files = loadFolderItems(id);
    co_await std::move(files);
    if (!self)
        co_return;
    QCoro::Task<> folders = loadFolders();
    co_await std::move(folders);
    if (self)
        showSuccess(QStringLiteral("dosya_basariyla_yuklendi"));
}

void StorageNotifier::onFileUploadFailed()
{
    showError(QStringLiteral("dosya_yuklenirken_hata"), QStringLiteral("Dosya yüklenemedi"));
}

// Passing null turns the visible messages off again; errors and successes are then only logged.
void StorageNotifier::setContext(QWidget *context)
{
    m_context = context;
    m_hasContext = context != nullptr;
}

QString StorageNotifier::getFolderName(const ServerRecord &folder)
{
    return fieldText(folder, kFolderName);
}

QString StorageNotifier::getFolderCode(const ServerRecord &folder)
{
    return fieldText(folder, kFolderCode);
}

// A folder without a readable count is shown with "0" rather than an empty text.
QString StorageNotifier::getFolderMediaCount(const ServerRecord &folder)
{
    const QString count = fieldText(folder, kMediaCount);
    return count.isEmpty() ? QStringLiteral("0") : count;
}

// Only the JSON value true counts; the number 1 or the text "true" does not make a folder the
// root.
bool StorageNotifier::isRootFolder(const ServerRecord &folder)
{
    return folder.get(QString(kRootFolder)) == QJsonValue(true);
}

// The key is translated, and the detail, if given, follows after a colon. The line is logged
// before the context check, so an error leaves a trace even when no dialog can be shown.
void StorageNotifier::showError(const QString &key, const std::optional<QString> &detail)
{
    QString text = Lang::txt(key);
    if (detail)
        text += QStringLiteral(": ") + *detail;
    qCWarning(lcStorage).noquote() << QStringLiteral("StorageNotifier: ") + text;
    if (!m_hasContext)
        return;
    core::MessageDialog::show(QVariant(text), core::MessageDialogType::error,
                              tmpl::getColors().error);
    emit messageShown(text, true);
}

void StorageNotifier::showSuccess(const QString &key)
{
    const QString text = Lang::txt(key);
    qCInfo(lcStorage).noquote() << QStringLiteral("StorageNotifier: ") + text;
    if (!m_hasContext)
        return;
    core::MessageDialog::show(QVariant(text), core::MessageDialogType::success,
                              tmpl::getColors().primary);
    // The second argument tells listeners the kind of message: false for success, true for the
    // errors sent by showError().
    emit messageShown(text, false);
}

} // namespace storage
