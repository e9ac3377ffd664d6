#include "core/session/admin_api.h"

namespace core {

namespace {
const QString kAdmin = QStringLiteral("admin");
}

// Each operation hands its request to the verb directly; the verb's task owns its arguments.

QCoro::Task<RestResult> AdminApi::dogrulamaKontrol()
{
    return get(kAdmin, QStringLiteral("dogrula-kontrol"));
}

QCoro::Task<RestResult> AdminApi::sendValidateRequest(QString keyName, QString type)
{
    return post(kAdmin, QStringLiteral("dogrula-hazirla"),
                QJsonObject{{QStringLiteral("type"), type}, {QStringLiteral("keyName"), keyName}});
}

QCoro::Task<RestResult> AdminApi::sendValidate(QString code, QString keyName, QString type,
                                               QString uuid)
{
    return post(kAdmin, QStringLiteral("dogrula"),
                QJsonObject{{QStringLiteral("uuid"), uuid},
                            {QStringLiteral("type"), type},
                            {QStringLiteral("keyName"), keyName},
                            {QStringLiteral("code"), code}});
}

QCoro::Task<RestResult> AdminApi::updateInfo(QString name, QString surname)
{
    return post(kAdmin, QStringLiteral("update-info"),
                QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("surname"), surname}});
}

QCoro::Task<RestResult> AdminApi::dogrulamaIptal(QString userId, bool yetkiKaldir)
{
    return post(kAdmin, QStringLiteral("dogrulama-iptal"),
                QJsonObject{{QStringLiteral("userId"), userId},
                            {QStringLiteral("yetkiKaldir"), yetkiKaldir}});
}

QCoro::Task<RestResult> AdminApi::sifremiUnuttumTalep(QString keyName, QString type)
{
    return customPost(
        QStringLiteral("sifremi-unuttum"),
        QJsonObject{{QStringLiteral("type"), type}, {QStringLiteral("keyName"), keyName}});
}

QCoro::Task<RestResult> AdminApi::sifremiUnuttumDogrula(QString code, QString uuid)
{
    return customPost(QStringLiteral("sifremi-unuttum-dogrula"),
                      QJsonObject{{QStringLiteral("uuid"), uuid}, {QStringLiteral("code"), code}});
}

QCoro::Task<RestResult> AdminApi::yeniSifre(QString accountNo, QString password, QString token,
                                            QString userId, QString username, QString uuid)
{
    return customPost(QStringLiteral("sifremi-unuttum-yeni-sifre"),
                      QJsonObject{{QStringLiteral("token"), token},
                                  {QStringLiteral("accountNo"), accountNo},
                                  {QStringLiteral("userId"), userId},
                                  {QStringLiteral("password"), password},
                                  {QStringLiteral("username"), username},
                                  {QStringLiteral("uuid"), uuid}});
}

} // namespace core
