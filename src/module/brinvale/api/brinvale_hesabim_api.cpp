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
    return core::checkedCall(kHesabimChecks,
                             get(QStringLiteral("sistem"), QStringLiteral("hesabim")),
                             {QStringLiteral("Hesap bilgileri getirme hatası: "), {}});
}

QCoro::Task<core::RestResult> BrinvaleHesabimApi::sifreGuncelle(QString oldPassword,
                                                                QString password, QString username)
{
    const QJsonObject body{{QStringLiteral("username"), username},
                           {QStringLiteral("password"), password},
                           {QStringLiteral("oldPassword"), oldPassword}};
    return core::checkedCall(
        kHesabimChecks, patch(QStringLiteral("sistem"), QStringLiteral("sifremi-guncelle"), body),
        {QStringLiteral("Şifre güncelleme hatası: "), {}});
}

} // namespace brinvale
