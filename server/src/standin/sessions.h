#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace standin {

class RecordStore;

//! A signed-in user of one tenant, as stored in class "_Session".
struct Session
{
    QString objectId;
    QString accountNo;
    QString userId;
    QDateTime expiresAt;
};

//! The "_Session" class: tokens are opaque random strings ("r:" + 32 hex digits).
namespace sessions {

inline const QString kClassName = QStringLiteral("_Session");

//! Creates a session and returns its token. A negative validity gives an expired session.
QString create(RecordStore &store, const QString &accountNo, const QString &userId,
               qint64 validForSeconds = 24 * 3600);
//! The unexpired session with this token, if any.
std::optional<Session> find(const RecordStore &store, const QString &token);
//! Ends the session; false when there was none.
bool revoke(RecordStore &store, const QString &token);

} // namespace sessions
} // namespace standin
