#pragma once

#include "core/api/api_request.h"
#include "core/session/account_model.h"

#include <QCoroTask>
#include <QString>

namespace core {

//! The session calls of the application server: login, re-login and the server-side
//! logout of a saved login. Every address is built from the account number the call is given,
//! never with a second tenant segment from `currentAccount`, and carries that account's tenant.
class AccountProvider : public ProviderController
{
public:
    //! Signs in to a club; on success rewrites the saved-login list and makes the account the
    //! signed-in one. Throws ApiException with the result's message (empty when none) when refused.
    QCoro::Task<AccountModel> login(QString accountName, QString accountNo, QString email,
                                    QString password);
    //! The session-error view's re-login: the same request to the given account number.
    QCoro::Task<AccountModel> relogin(QString accountName, QString accountNo, QString email,
                                      QString password);
    //! Ends that saved login's session on the server; no failover, no retry.
    QCoro::Task<RestResult> logout(AccountModel account);

    //! `<base>/<accountNo>/session/<path>`, the account number percent-encoded; the base is the
    //! backup server's while failover is active, else `primaryApiUrl`.
    static QString sessionUrl(const QString &accountNo, const QString &path);

private:
    enum class Flavor { Post, Logout };
    QCoro::Task<AccountModel> signIn(QString accountName, QString accountNo, QString email,
                                     QString password);
    QCoro::Task<RestResult> send(QString url, HeaderList headers, QByteArray body, Flavor flavor);
    static HeaderList headersFor(const QString &sessionToken, const QString &accountNo);
};

} // namespace core
