#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QString>
#include <optional>

namespace standin {

//! A one-time code as it would have gone out by SMS or e-mail.
struct IssuedCode
{
    QString purpose;   //!< "admin-verify" or "password-recovery"
    QString accountNo; //!< empty for password recovery, which runs before a club is known
    QString channel;   //!< "email" or "gsm"
    QString keyName;   //!< the address the code went to
    QString uuid;
    QString code;
    QDateTime expiresAt;

    QJsonObject toJson() const;
};

//! Where one-time codes go in place of an SMS or e-mail gateway, which the stand-in does not
//! have. Demo mode prints each code on the server console so that a person at the machine can
//! type it; test mode keeps the codes for the control routes instead and prints nothing, so
//! that no code reaches a log that tests collect.
class CodeOutbox
{
public:
    void setTestMode(bool testMode);
    void deliver(const IssuedCode &code);

    QList<IssuedCode> codes() const;
    std::optional<IssuedCode> find(const QString &uuid) const;
    void clear();

private:
    static constexpr qsizetype kMaxKept = 1000;

    mutable QMutex m_mutex;
    bool m_testMode = false;
    QList<IssuedCode> m_codes;
};

} // namespace standin
