#pragma once

#include "standin/envelope.h"

#include <QHostAddress>
#include <QString>

namespace standin {

class RecordStore;
struct Record;
struct RequestContext;

//! The club's logs that the administration module reads: the staff users' sessions, the
//! changes of their permissions and the notices for authorised staff. Each is a record class
//! of its own; the lists answer in the report framework's form ("items", "totalCount"), newest
//! first, filtered by branch ("branch": one id or a JSON array text) and by the dates
//! "startDate" and "expiryDate" (local time without a zone designator, both ends included).
namespace auditlogs {

inline const QString kSessionLogClass = QStringLiteral("OturumLog");
inline const QString kRoleLogClass = QStringLiteral("YetkiLog");
inline const QString kNoticeClass = QStringLiteral("YetkiliBilgilendirme");

//! What happened to a session: a sign-in, a sign-out, an expired session removed when its user
//! signed in again.
inline const QString kLogin = QStringLiteral("login");
inline const QString kLogout = QStringLiteral("logout");
inline const QString kRemoveByLogin = QStringLiteral("removeByLogin");

//! Writes one session event of `user`: its name, branch, the address the request came from
//! ("ipAdress") and the device read from the User-Agent header ("logData").
void writeSession(RecordStore &store, const QString &accountNo, const Record &user,
                  const QString &type, const QHostAddress &peer, const QByteArray &userAgent);
//! Deletes the expired sessions of `user` and writes one "removeByLogin" event for each.
int removeExpiredSessions(RecordStore &store, const QString &accountNo, const Record &user,
                          const QHostAddress &peer, const QByteArray &userAgent);
//! Writes one permission change: `role` granted ("add") or withdrawn ("remove") for `target`
//! by `by`. The group is the module part of a module key ("brinvale-home": "brinvale").
void writeRoleChange(RecordStore &store, const QString &accountNo, const Record &target,
                     const Record &by, const QString &role, const QString &type);

//! GET session/oturum-loglari (`ownOnly` false) and session/oturum-loglarim (the caller's own).
//! "username" narrows the list to one user name.
Reply sessionLogs(const RequestContext &context, bool ownOnly);
//! GET sistem/yetki-log; "roleName" narrows the list to one permission key.
Reply roleLogs(const RequestContext &context);
//! GET sistem/bilgilendirmeler.
Reply notices(const RequestContext &context);

} // namespace auditlogs
} // namespace standin
