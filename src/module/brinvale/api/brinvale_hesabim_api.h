#pragma once

#include "core/api/api_request.h"

namespace brinvale {

//! The signed-in user's own account on module path "sistem". Both calls return the result only
//! when it succeeded and otherwise throw `core::ApiException` with the server's message.
class BrinvaleHesabimApi : public core::ApiRequest
{
public:
    //! GET "hesabim": the account, its "profile" map in the result.
    QCoro::Task<core::RestResult> getHesapBilgileri();
    //! PATCH "sifremi-guncelle" with {username, password, oldPassword}.
    QCoro::Task<core::RestResult> sifreGuncelle(QString oldPassword, QString password,
                                                QString username);
};

} // namespace brinvale
