/*
 * Sends the storage requests for folders and files and shapes the answers into results that the
 * callers can use directly. Blank ids and names are refused before a request is made. A
 * std::exception thrown during a request is caught and returned as a failed result, so a caller
 * has one kind of outcome to check. List elements pass through a shared parser that decides the
 * class of each record.
 */
#include "module/storage/api/storage_api.h"

#include "core/i18n/lang.h"
#include "module/storage/public/storage_records.h"
#include "module/storage/storage_constants.h"

namespace storage {

Q_LOGGING_CATEGORY(lcStorage, "stravon.storage.api")

namespace {

const QString kModule = QString(kModuleName);

// Marks the result as a connection error whatever the type of the exception, and puts the prefix
// before its text, so the message can be shown as it is.
core::RestResult exceptionResult(const QString &prefix, const std::exception &failure)
{
    core::RestResult result = core::RestResult::failure(prefix + QString::fromUtf8(failure.what()));
    result.isConnectionError = true;
    qCWarning(lcStorage).noquote() << QStringLiteral("StorageApi: ") + *result.message;
    return result;
}

// Logging stays out of the coroutines' frames.
void note(const QString &line)
{
    qCInfo(lcStorage).noquote() << QStringLiteral("StorageApi: ") + line;
}

// The name is filled in before the message is appended, so a "%1" inside the message stays
// untouched.
void logOutcome(const QString &what, const core::RestResult &result)
{
    if (result.success)
        qCInfo(lcStorage).noquote() << QStringLiteral("StorageApi: %1 tamam").arg(what);
    else
        qCWarning(lcStorage).noquote()
            << QStringLiteral("StorageApi: %1 hatası: ").arg(what) + result.messageOr(QString());
}

} // namespace

// The answer is returned as it came; unlike the file listing, no record list is built here.
QCoro::Task<core::RestResult> StorageApi::loadFolders()
{
    note(QStringLiteral("klasörler yükleniyor"));
    try {
        const QString path = QString(kFoldersEndpoint);
        // The path is a named local, so it stays alive in the coroutine's frame until the answer
        // has arrived.
        QCoro::Task<core::RestResult> call = get(kModule, path);
        core::RestResult result = co_await std::move(call);
        logOutcome(QStringLiteral("Klasör listesi"), result);
        co_return result;
    } catch (const std::exception &failure) {
        co_return exceptionResult(QStringLiteral("Klasörler yüklenirken hata oluştu: "), failure);
    }
}

// The id is taken by value: the coroutine keeps its own copy, which outlives the caller's argument
// while the request is under way.
QCoro::Task<core::RestResult> StorageApi::loadFolderItems(QString folderId)
{
    if (folderId.trimmed().isEmpty())
        co_return core::RestResult::failure(QStringLiteral("Klasör ID'si boş olamaz"));
    note(QStringLiteral("klasör içeriği yükleniyor"));
    try {
        const QString path = QString(kListEndpoint) + folderId;
        // The offset is fixed at 0, so this call reads the first page and offers no way to reach a
        // later one.
        const QJsonObject query{{QStringLiteral("limit"), kPageSize}, {QStringLiteral("skip"), 0}};
        QCoro::Task<core::RestResult> call = get(kModule, path, query);
        core::RestResult result = co_await std::move(call);
        // A failed answer or one that is no object keeps its record list as it was. An object
        // without "items" gives an empty list, because toArray() on a missing value returns an
        // empty array.
        if (result.success && result.result.isObject()) {
            const QJsonValue items = result.result.toObject().value(QLatin1String("items"));
            result.items = toParseItemsList(items.toArray());
        }
        logOutcome(QStringLiteral("Klasör içeriği"), result);
        co_return result;
    } catch (const std::exception &failure) {
        co_return exceptionResult(QStringLiteral("Klasör içeriği yüklenirken hata oluştu: "),
                                  failure);
    }
}

// The trimmed name is both checked and sent: "  Logo " creates "Logo", and a name of blanks alone
// is refused without a request.
QCoro::Task<core::RestResult> StorageApi::createFolder(QString name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        co_return core::RestResult::failure(
            core::Lang::txt(QStringLiteral("klasor_adi_bos_olamaz")));
    try {
        const QString path = QString(kCreateFolderEndpoint);
        const QJsonObject body{{QString(kFolderName), trimmed}};
        QCoro::Task<core::RestResult> call = post(kModule, path, body);
        core::RestResult result = co_await std::move(call);
        // A record that is already in the result is kept. Otherwise one is built only from an
        // object whose "__className" is a string; an answer without it stays successful but has no
        // resultObject.
        if (result.success && !result.resultObject && result.result.isObject()) {
            const QJsonObject map = result.result.toObject();
            if (map.value(QLatin1String("__className")).isString())
                result.resultObject = core::ServerRecord::fromJson(map);
        }
        logOutcome(QStringLiteral("Klasör oluşturma"), result);
        co_return result;
    } catch (const std::exception &failure) {
        co_return exceptionResult(QStringLiteral("Klasör oluşturulurken hata oluştu: "), failure);
    }
}

// The trimmed id becomes the end of the path, so a blank one must be refused first: the path would
// otherwise name no file.
QCoro::Task<core::RestResult> StorageApi::deleteFile(QString fileId)
{
    const QString trimmed = fileId.trimmed();
    if (trimmed.isEmpty())
        co_return core::RestResult::failure(core::Lang::txt(QStringLiteral("dosya_id_bos_olamaz")));
    try {
        const QString path = QString(kRemoveFileEndpoint) + trimmed;
        QCoro::Task<core::RestResult> call = del(kModule, path, QJsonObject());
        core::RestResult result = co_await std::move(call);
        logOutcome(QStringLiteral("Dosya silme"), result);
        co_return result;
    } catch (const std::exception &failure) {
        co_return exceptionResult(QStringLiteral("Dosya silinirken hata oluştu: "), failure);
    }
}

QList<core::ServerRecord> StorageApi::toParseItemsList(const QJsonArray &list)
{
    return fileRecordsOf(list);
}

// For example, the list [{"objectId": "a"}, 5, {"__className": ""}] yields one record, "a", of the
// default file class; the number and the object with the empty class name are logged and left out.
QList<core::ServerRecord> fileRecordsOf(const QJsonArray &list)
{
    QList<core::ServerRecord> records;
    records.reserve(list.size());
    for (const QJsonValue element : list) {
        if (!element.isObject()) {
            qCWarning(lcStorage).noquote()
                << QStringLiteral("StorageApi: a list element that is no object was skipped");
            continue;
        }
        const QJsonObject object = element.toObject();
        const QJsonValue className = object.value(QLatin1String("__className"));
        // A missing or null class means a plain file record. A class that is present but is an
        // empty string or no string at all is not replaced by the default; that element falls to
        // the last branch.
        if (className.isUndefined() || className.isNull()) {
            records.append(core::ServerRecord(QString(kFileClass), object));
        } else if (className.isString() && !className.toString().isEmpty()) {
            records.append(core::ServerRecord(className.toString(), object));
        } else {
            qCWarning(lcStorage).noquote()
                << QStringLiteral("StorageApi: a record with an unreadable class was skipped");
        }
    }
    return records;
}

} // namespace storage
