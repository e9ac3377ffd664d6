#pragma once

#include "core/api/api_request.h"

#include <QCoroTask>
#include <QString>

namespace core {

//! The administrator's contact verification and the password recovery before any login
//!. The recovery calls go to the tenant-less "custom" endpoints.
class AdminApi : public ApiRequest
{
public:
    QCoro::Task<RestResult> dogrulamaKontrol();
    QCoro::Task<RestResult> sendValidateRequest(QString keyName, QString type);
    QCoro::Task<RestResult> sendValidate(QString code, QString keyName, QString type, QString uuid);
    QCoro::Task<RestResult> updateInfo(QString name, QString surname);
    QCoro::Task<RestResult> dogrulamaIptal(QString userId, bool yetkiKaldir);
    QCoro::Task<RestResult> sifremiUnuttumTalep(QString keyName, QString type);
    QCoro::Task<RestResult> sifremiUnuttumDogrula(QString code, QString uuid);
    QCoro::Task<RestResult> yeniSifre(QString accountNo, QString password, QString token,
                                      QString userId, QString username, QString uuid);
};

} // namespace core
