#pragma once

// How the storage module reads the file records of a folder's listing, for code outside the
// module that meets the same lists (the fuzz harness of this reading).

#include "core/model/server_record.h"

#include <QJsonArray>
#include <QList>

namespace storage {

//! File records from a listing's "items": objects only, each of its "__className" or else of
//! class "Storage"; elements that are no object or carry an unreadable class are skipped. The
//! order stays.
QList<core::ServerRecord> fileRecordsOf(const QJsonArray &list);

} // namespace storage
