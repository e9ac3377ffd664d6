#pragma once

#include "standin/record_store.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

namespace standin {

//! One-time codes of the contact verification and the password recovery, stored as
//! "_OneTimeCode" records (objectId = the request's uuid) so that a backup instance on the
//! same database accepts them too. Only a salted SHA-256 of the code is stored.
namespace onetime {

inline const QString kClassName = QStringLiteral("_OneTimeCode");
inline const QString kAdminVerify = QStringLiteral("admin-verify");
inline const QString kPasswordRecovery = QStringLiteral("password-recovery");
//! Wrong codes (or tokens) a request takes before it is thrown away.
constexpr int kMaxAttempts = 5;
constexpr qint64 kCodeValiditySeconds = 180;

struct Issued
{
    QString uuid;
    QString code;
    QDateTime expiresAt;
};

//! Stores a new code of `digits` digits. `fields` must hold "purpose" and whatever the later
//! check compares (user, channel, address, accounts).
Issued issue(RecordStore &store, const QString &tenant, QJsonObject fields, int digits,
             qint64 validForSeconds = kCodeValiditySeconds);

enum class Outcome {
    Accepted,
    Refused,  //!< unknown request, another purpose/user/address, or a wrong code
    Expired,  //!< the code ran out; the request is gone
    Exhausted //!< this was the last allowed wrong code; the request is gone
};

struct Verdict
{
    Outcome outcome = Outcome::Refused;
    //! The request as it stood when the code was accepted.
    std::optional<Record> record;
};

//! Checks a code in one write transaction. Every field of `expected` must equal the stored
//! one; a mismatch refuses without counting. A wrong code counts an attempt. An accepted code
//! is spent: the record is removed, or, when `changesOnAccept` is not empty, updated with it
//! (and its code hash dropped), so that the code cannot be used twice.
Verdict verify(RecordStore &store, const QString &tenant, const QString &uuid, const QString &code,
               const QJsonObject &expected, const QJsonObject &changesOnAccept = {});

//! Lower-case hex SHA-256 of a secret, salted with `salt`.
QString digest(const QString &salt, const QString &secret);
//! Compares two digests in time independent of where they differ.
bool sameDigest(const QString &a, const QString &b);
//! A random secret of 128 bits in hex, for reset tokens.
QString newSecret();
bool isExpired(const Record &record, const QString &field = QStringLiteral("expiresAt"));

} // namespace onetime
} // namespace standin
