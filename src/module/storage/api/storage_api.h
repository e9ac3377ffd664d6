#pragma once

#include "core/api/api_request.h"

#include <QJsonArray>
#include <QLoggingCategory>

namespace storage {

//! The storage module's console lines ("StorageApi: ...", "StorageNotifier: ...").
Q_DECLARE_LOGGING_CATEGORY(lcStorage)

//! The client of module path "storage". Every operation returns the call's result and never
//! throws: a refusal made here (a blank id or name) and a failure inside the call come back as a
//! failed result carrying the message to show.
class StorageApi : public core::ApiRequest
{
public:
    //! The club's folders: the records of `results`.
    QCoro::Task<core::RestResult> loadFolders();
    //! The first page (20) of a folder's files: `items` becomes the result's record list,
    //! `result["totalCount"]` stays where it is.
    QCoro::Task<core::RestResult> loadFolderItems(QString folderId);
    //! A new folder of the trimmed name; its record when the answer carries one.
    QCoro::Task<core::RestResult> createFolder(QString name);
    QCoro::Task<core::RestResult> deleteFile(QString fileId);

    //! File records from a list: objects only, each of its "__className" or else of class
    //! "Storage"; other elements are skipped. The order stays.
    static QList<core::ServerRecord> toParseItemsList(const QJsonArray &list);
};

} // namespace storage
