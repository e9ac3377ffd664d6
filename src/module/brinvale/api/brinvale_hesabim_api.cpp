#include "module/brinvale/api/brinvale_hesabim_api.h"

#include "core/api/checked_call.h"

#include <QLoggingCategory>

namespace brinvale {

Q_LOGGING_CATEGORY(lcHesabimApi, "stravon.brinvale.hesabim")

namespace {

// A refusal is written and thrown with the server's message, else "Bağlantı Başarısız Oldu!";
// what the call throws goes on to the caller unwritten.
const core::CallChecks kHesabimChecks{.category = lcHesabimApi,
                                      .fallback = QStringLiteral("Bağlantı Başarısız Oldu!")};

} // namespace

QCoro::Task<core::RestResult> BrinvaleHesabimApi::getHesapBilgileri()
{
    QCoro::Task<core::RestResult> call = get(QStringLiteral("sistem"), QStringLiteral("hesabim"));
    co_return co_await core::checkedCall(kHesabimChecks, std::move(call),
                                         {QStringLiteral("Hesap bilgileri getirme hatası: "), {}});
}

QCoro::Task<core::RestResult> BrinvaleHesabimApi::sifreGuncelle(QString oldPassword,
                                                                QString password, QString username)
{
    const QJsonObject body{{QStringLiteral("username"), username},
                           {QStringLiteral("password"), password},
                           {QStringLiteral("oldPassword"), oldPassword}};
    QCoro::Task<core::RestResult> call =
        patch(QStringLiteral("sistem"), QStringLiteral("sifremi-guncelle"), body);
    co_return co_await core::checkedCall(kHesabimChecks, std::move(call),
                                         {QStringLiteral("Şifre güncelleme hatası: "), {}});
}

} // namespace brinvale
