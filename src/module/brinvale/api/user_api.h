#pragma once

#include "core/api/api_request.h"

namespace brinvale {

//! The client of module path "user" for the signed-in user's home page. Both calls return the
//! call's result and never throw on a server or transport failure.
class UserApi : public core::ApiRequest
{
public:
    //! Stores the home button arrangement: POST "home-button-save" with {"homeButtons": the JSON
    //! text of the stored form}, the array travelling as one string.
    QCoro::Task<core::RestResult> saveHomeButtons(QString homeButtonsJson);
    //! Chooses the classic (true) or the standard home page: POST "update-home-page".
    QCoro::Task<core::RestResult> setOldHomePage(bool oldHomePage);
};

} // namespace brinvale
