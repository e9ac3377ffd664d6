#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace standin {

class RecordStore;

//! A club's switches that the session confirmation hands to the client (first-start page,
//! administrator verification, announcements, home page variants). One "_ClubFlags" record
//! per tenant, objectId "club"; a tenant without one gets the defaults.
namespace clubflags {

inline const QString kClassName = QStringLiteral("_ClubFlags");
inline const QString kObjectId = QStringLiteral("club");

//! The flag names, as the session confirmation sends them.
QStringList names();
//! Every flag, stored value or default.
QJsonObject read(const RecordStore &store, const QString &accountNo);
//! Sets the given flags. Refuses (false, errorText) an unknown name or a value that is not a
//! boolean, changing nothing.
bool write(RecordStore &store, const QString &accountNo, const QJsonObject &changes,
           QString *errorText);

} // namespace clubflags
} // namespace standin
