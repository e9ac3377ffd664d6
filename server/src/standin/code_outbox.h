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
//! have. Test mode keeps the codes for the control routes and, when asked (the executable's
//! "--test-control"), prints each on the console so that a person at the machine can type it.
//! Outside test mode a code goes nowhere and is never printed: whoever reads a log that holds
//! codes can reset any password.
class CodeOutbox
{
public:
    void setTestMode(bool testMode, bool printCodes = false);
    void deliver(const IssuedCode &code);

    QList<IssuedCode> codes() const;
    std::optional<IssuedCode> find(const QString &uuid) const;
    void clear();

private:
    static constexpr qsizetype kMaxKept = 1000;

    mutable QMutex m_mutex;
    bool m_testMode = false;
    bool m_printCodes = false;
    QList<IssuedCode> m_codes;
};

} // namespace standin
