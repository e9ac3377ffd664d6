#include "standin/envelope.h"

namespace standin {

Reply ok(const QJsonObject &result)
{
    return Reply{
        200, QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("result"), result}}};
}

Reply okList(const QJsonArray &results)
{
    return Reply{
        200, QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("results"), results}}};
}

Reply error(int status, const QString &text)
{
    Q_ASSERT(status >= 400);
    return Reply{status,
                 QJsonObject{{QStringLiteral("success"), false}, {QStringLiteral("error"), text}}};
}

namespace texts {
QString invalidSession()
{
    // The client recognises this code and offers to sign in again in place.
    return QStringLiteral("session_error");
}
QString forbiddenTenant()
{
    return QStringLiteral("Bu kulübe erişim yetkiniz yok.");
}
QString unknownTenant()
{
    return QStringLiteral("Kulüp bulunamadı.");
}
QString unknownRoute()
{
    return QStringLiteral("İstenen işlem bulunamadı.");
}
QString methodNotAllowed()
{
    return QStringLiteral("Bu işlem için yöntem desteklenmiyor.");
}
QString badBody()
{
    return QStringLiteral("İstek gövdesi geçerli bir JSON nesnesi değil.");
}
QString recordNotFound()
{
    return QStringLiteral("Kayıt bulunamadı.");
}
QString serverError()
{
    return QStringLiteral("Sunucuda beklenmeyen bir hata oluştu.");
}
} // namespace texts

} // namespace standin
