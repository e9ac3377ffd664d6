#include "module/brinvale/api/brinvale_hesabim_api.h"

#include <QLoggingCategory>

namespace brinvale {

Q_LOGGING_CATEGORY(lcHesabimApi, "stravon.brinvale.hesabim")

namespace {

// Outside the coroutines: a logging category's guard must not live in a coroutine frame.
void hesabimLog(const QString &text)
{
    qCWarning(lcHesabimApi).noquote() << text;
}

QString hesabimFailure(const core::RestResult &result)
{
    return result.messageOr(QStringLiteral("Bağlantı Başarısız Oldu!"));
}

} // namespace

QCoro::Task<core::RestResult> BrinvaleHesabimApi::getHesapBilgileri()
{
    QCoro::Task<core::RestResult> call = get(QStringLiteral("sistem"), QStringLiteral("hesabim"));
    const core::RestResult result = co_await std::move(call);
    if (!result.success) {
        const QString message = hesabimFailure(result);
        hesabimLog(QStringLiteral("Hesap bilgileri getirme hatası: ") + message);
        throw core::ApiException(message);
    }
    co_return result;
}

QCoro::Task<core::RestResult> BrinvaleHesabimApi::sifreGuncelle(QString oldPassword,
                                                                QString password, QString username)
{
    const QJsonObject body{{QStringLiteral("username"), username},
                           {QStringLiteral("password"), password},
                           {QStringLiteral("oldPassword"), oldPassword}};
    QCoro::Task<core::RestResult> call =
        patch(QStringLiteral("sistem"), QStringLiteral("sifremi-guncelle"), body);
    const core::RestResult result = co_await std::move(call);
    if (!result.success) {
        const QString message = hesabimFailure(result);
        hesabimLog(QStringLiteral("Şifre güncelleme hatası: ") + message);
        throw core::ApiException(message);
    }
    co_return result;
}

} // namespace brinvale
