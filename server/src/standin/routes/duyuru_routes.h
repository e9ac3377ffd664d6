#pragma once

#include <QJsonObject>
#include <QString>

namespace standin {

class RecordStore;

//! The platform announcements of a club, for the test-control interface.
namespace duyuru {

inline const QString kClassName = QStringLiteral("SistemDuyuru");

//! Stores a new announcement (unread by everyone); returns its objectId.
QString add(RecordStore &store, const QString &accountNo, const QJsonObject &fields);
//! Whether the user has an announcement of the club that they have not acknowledged.
bool hasUnread(const RecordStore &store, const QString &accountNo, const QString &userId);
//! Removes every announcement of the club.
void clear(RecordStore &store, const QString &accountNo);

} // namespace duyuru
} // namespace standin
