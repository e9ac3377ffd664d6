#pragma once

#include "core/api/api_request.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace core {

//! Reads and changes staff users; each call goes through a new ApiRequest.
class CoreUserProvider : public ProviderController
{
public:
    QCoro::Task<RestResult> getUserWithId(QString userId);
    //! The staff user with its "authorities" and its "branch" in "result".
    QCoro::Task<RestResult> getUserRolesWithId(QString userId);
    QCoro::Task<RestResult> updateUsernamePassword(QString userId, QString username,
                                                   QString password);
    //! `type` is "add" or "remove".
    QCoro::Task<RestResult> userRole(QString role, QString type, QString userId);
    //! The users (members, companies, staff) whose name, phone, card or identity numbers match
    //! `text`, in the server's order, as the records of "items". A failed call comes back as
    //! it failed, message included: an empty list means "nobody found" only when `success`.
    QCoro::Task<RestResult> searchUser(QString text);
};

} // namespace core
