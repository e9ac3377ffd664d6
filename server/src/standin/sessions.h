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

//! The "_Session" class: tokens are opaque random strings ("r:" + 32 hex digits). A session
//! record keeps only the SHA-256 of its token ("tokenHash"), and sessions are found by that
//! hash, so the database holds nothing that signs anyone in.
namespace sessions {

inline const QString kClassName = QStringLiteral("_Session");

//! Creates a session and returns its token. A negative validity gives an expired session.
QString create(RecordStore &store, const QString &accountNo, const QString &userId,
               qint64 validForSeconds = 24 * 3600);
//! The unexpired session with this token, if any.
std::optional<Session> find(const RecordStore &store, const QString &token);
//! Ends the session; false when there was none.
bool revoke(RecordStore &store, const QString &token);
//! Ends every session of a user of a tenant but `keepSessionId` (none when empty): after a
//! password change, so that whoever knew the old password is signed out everywhere. Returns
//! how many it ended.
int revokeAllOf(RecordStore &store, const QString &accountNo, const QString &userId,
                const QString &keepSessionId = {});
//! The stored form of a token (hex SHA-256).
QString tokenHash(const QString &token);
//! Brings the sessions of an older database up to date: a session that still holds its token
//! in clear keeps working with only the token's hash stored; expired sessions are deleted.
//! Returns how many sessions it changed or deleted.
int tidy(RecordStore &store);

} // namespace sessions
} // namespace standin
