#include "standin/texts.h"

#include <algorithm>

namespace standin::texts {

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
QString serverError()
{
    return QStringLiteral("Sunucuda beklenmeyen bir hata oluştu.");
}

QString staffOnly()
{
    return QStringLiteral("Bu işlem yalnızca personel içindir.");
}
QString managerOnly()
{
    return QStringLiteral("Bu işlemi yalnızca yönetici yapabilir.");
}
QString administratorOnly()
{
    return QStringLiteral("Bu işlemi yalnızca yönetici yapabilir.");
}
QString permissionMissing()
{
    return QStringLiteral("Bu işlem için yetkiniz yok.");
}
QString uploadPermissionMissing()
{
    return QStringLiteral("Dosya yükleme yetkiniz yok.");
}

QString recordNotFound()
{
    return QStringLiteral("Kayıt bulunamadı.");
}
QString userNotFound()
{
    return QStringLiteral("Kullanıcı bulunamadı.");
}
QString staffNotFound()
{
    return QStringLiteral("Personel bulunamadı.");
}
QString administratorRecordOnly()
{
    return QStringLiteral("Yöneticinin kaydını yalnızca yönetici değiştirebilir.");
}
QString staffRecordNotCustomer()
{
    return QStringLiteral("Personel hesapları müşteri işlemleriyle değiştirilemez.");
}

QString usernameTooShort()
{
    return QStringLiteral("Kullanıcı adı en az 4 karakter olmalıdır.");
}
QString passwordTooShort()
{
    return QStringLiteral("Şifre en az 4 karakter olmalıdır.");
}
QString usernameTaken()
{
    return QStringLiteral("Bu kullanıcı adı başka bir kullanıcıda kayıtlı.");
}
QString contactMissing()
{
    return QStringLiteral("E-posta adresi veya telefon numarası girilmelidir.");
}

QString tooManyAttempts(qint64 waitMs)
{
    const qint64 seconds = std::max<qint64>(1, (waitMs + 999) / 1000);
    if (seconds >= 120) {
        return QStringLiteral("Çok fazla hatalı giriş denemesi yapıldı. Lütfen %1 dakika sonra "
                              "tekrar deneyin.")
            .arg((seconds + 59) / 60);
    }
    return QStringLiteral("Çok fazla hatalı giriş denemesi yapıldı. Lütfen %1 saniye sonra tekrar "
                          "deneyin.")
        .arg(seconds);
}

QString fieldMissing(const QString &key)
{
    return QStringLiteral("\"%1\" girilmelidir.").arg(key);
}
QString fieldNotText(const QString &key)
{
    return QStringLiteral("\"%1\" metin olmalıdır.").arg(key);
}
QString fieldTooShort(const QString &key, int minLength)
{
    return QStringLiteral("\"%1\" en az %2 karakter olmalıdır.").arg(key).arg(minLength);
}
QString fieldTooLong(const QString &key, int maxLength)
{
    return QStringLiteral("\"%1\" en fazla %2 karakter olabilir.").arg(key).arg(maxLength);
}
QString fieldHasControl(const QString &key)
{
    return QStringLiteral("\"%1\" geçersiz bir karakter (NUL) içeriyor.").arg(key);
}
QString fieldUnknownRecord(const QString &key)
{
    return QStringLiteral("\"%1\" alanındaki kayıt bulunamadı.").arg(key);
}
QString fieldNotInteger(const QString &key)
{
    return QStringLiteral("\"%1\" tam sayı olmalıdır.").arg(key);
}
QString fieldOutOfRange(const QString &key, const QString &min, const QString &max)
{
    return QStringLiteral("\"%1\" %2 ile %3 arasında olmalıdır.").arg(key, min, max);
}
QString fieldNotBoolean(const QString &key)
{
    return QStringLiteral("\"%1\" doğru/yanlış değeri olmalıdır.").arg(key);
}
QString fieldNotAmount(const QString &key)
{
    return QStringLiteral("\"%1\" geçerli bir tutar olmalıdır.").arg(key);
}
QString fieldFractionOfKurus(const QString &key)
{
    return QStringLiteral("\"%1\" kuruştan küçük kesir içeremez.").arg(key);
}
QString fieldNotId(const QString &key)
{
    return QStringLiteral("\"%1\" geçerli bir kayıt kimliği olmalıdır.").arg(key);
}
QString fieldNotOneOf(const QString &key, const QString &allowed)
{
    return QStringLiteral("\"%1\" şunlardan biri olmalıdır: %2.").arg(key, allowed);
}
QString fieldUnknown(const QString &key)
{
    return QStringLiteral("\"%1\" bu kayıtta bulunmayan bir alan.").arg(key);
}
QString badPaging()
{
    return QStringLiteral("Geçersiz sayfalama değeri.");
}

} // namespace standin::texts
