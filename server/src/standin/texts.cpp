/*
 * Supplies the wording of the messages and keeps no state, so the functions can be called in any
 * order and from any thread. Fixed messages are Turkish sentences; the others fill in a field
 * name, a limit or a waiting time. Some rules live in the sentence itself, such as a minimum
 * length or whether an equal date is allowed, so such a text and the check that uses it have to
 * change together. Translations::in, at the end, chooses by language code and falls back to the
 * Turkish text it is given.
 */
#include "standin/texts.h"

#include <algorithm>

namespace standin::texts {

// Unlike the sentences below, this is a code read by a program, so translating or rewording it
// breaks the match.
QString invalidSession()
{
    // The client recognises this code and offers to sign in again in place.
    return QStringLiteral("session_error");
}
// Says that the club exists but is closed to this user; unknownTenant is for a club that cannot be
// found.
QString forbiddenTenant()
{
    return QStringLiteral("Bu kulübe erişim yetkiniz yok.");
}
// requireClub sends this with status 404, both for a missing account number and for an unknown
// one.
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
// The sentence asks for a JSON object, so it also fits a body that is valid JSON of another kind,
// such as a list.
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
// Gives the same sentence as managerOnly, so the reader of the message cannot tell the two
// refusals apart.
QString administratorOnly()
{
    return QStringLiteral("Bu işlemi yalnızca yönetici yapabilir.");
}
// The general refusal; operationNotPermitted names the operation and a code as well.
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
// Protects one particular record: only the administrator may change the administrator's own.
QString administratorRecordOnly()
{
    return QStringLiteral("Yöneticinin kaydını yalnızca yönetici değiştirebilir.");
}
// Says that staff accounts cannot be changed through the customer operations.
QString staffRecordNotCustomer()
{
    return QStringLiteral("Personel hesapları müşteri işlemleriyle değiştirilemez.");
}

// The minimum of 4 is part of the sentence, here and in passwordTooShort, and has to agree with
// the check.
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
// Either an e-mail address or a telephone number is enough; the text is for a user with neither.
QString contactMissing()
{
    return QStringLiteral("E-posta adresi veya telefon numarası girilmelidir.");
}

QString tooManyAttempts(qint64 waitMs)
{
    // Rounds up to whole seconds, so the user is not told to come back too early: 1500 ms gives 2.
    // A wait of zero or less still reads as 1 second.
    const qint64 seconds = std::max<qint64>(1, (waitMs + 999) / 1000);
    // From two minutes on the time is given in minutes, again rounded up: 120 seconds read as 2
    // minutes and 121 as 3, while 119 stay seconds.
    if (seconds >= 120) {
        return QStringLiteral("Çok fazla hatalı giriş denemesi yapıldı. Lütfen %1 dakika sonra "
                              "tekrar deneyin.")
            .arg((seconds + 59) / 60);
    }
    return QStringLiteral("Çok fazla hatalı giriş denemesi yapıldı. Lütfen %1 saniye sonra tekrar "
                          "deneyin.")
        .arg(seconds);
}

// The key is shown in quotes exactly as passed in, not as a translated label.
QString fieldMissing(const QString &key)
{
    return QStringLiteral("\"%1\" girilmelidir.").arg(key);
}
QString fieldNotText(const QString &key)
{
    return QStringLiteral("\"%1\" metin olmalıdır.").arg(key);
}
// The key is filled in first and the number takes the marker that is left, so the key itself must
// not contain a marker such as %1.
QString fieldTooShort(const QString &key, int minLength)
{
    return QStringLiteral("\"%1\" en az %2 karakter olmalıdır.").arg(key).arg(minLength);
}
QString fieldTooLong(const QString &key, int maxLength)
{
    return QStringLiteral("\"%1\" en fazla %2 karakter olabilir.").arg(key).arg(maxLength);
}
// The division drops the remainder: 10485760 bytes read as 10 MB, and 1572864 bytes as 1 MB.
QString bodyTooLarge(qint64 maxBytes)
{
    return QStringLiteral("Gönderilen veri çok büyük; en fazla %1 MB gönderilebilir.")
        .arg(maxBytes / (1024 * 1024));
}
QString fieldHasControl(const QString &key)
{
    return QStringLiteral("\"%1\" geçersiz bir karakter (NUL) içeriyor.").arg(key);
}
// For an id that leads to no record; fieldNotId is for a value that is not a valid id at all.
QString fieldUnknownRecord(const QString &key)
{
    return QStringLiteral("\"%1\" alanındaki kayıt bulunamadı.").arg(key);
}
QString fieldNotInteger(const QString &key)
{
    return QStringLiteral("\"%1\" tam sayı olmalıdır.").arg(key);
}
// The bounds come as text, so the caller decides how numbers are written. All three values are
// filled in at one pass, so a percent sign in one of them does not disturb the others.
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
QString fieldNotList(const QString &key)
{
    return QStringLiteral("\"%1\" bir liste olmalıdır.").arg(key);
}
// A kuruş is a hundredth of a lira, so this fits an amount such as 12.345, which fieldNotAmount
// would wrongly call invalid as a whole.
QString fieldFractionOfKurus(const QString &key)
{
    return QStringLiteral("\"%1\" kuruştan küçük kesir içeremez.").arg(key);
}
QString fieldNotId(const QString &key)
{
    return QStringLiteral("\"%1\" geçerli bir kayıt kimliği olmalıdır.").arg(key);
}
// The allowed values come as one finished text; the caller joins them.
QString fieldNotOneOf(const QString &key, const QString &allowed)
{
    return QStringLiteral("\"%1\" şunlardan biri olmalıdır: %2.").arg(key, allowed);
}
QString fieldUnknown(const QString &key)
{
    return QStringLiteral("\"%1\" bu kayıtta bulunmayan bir alan.").arg(key);
}
// Names no parameter, unlike reportPaging and limitSkipInvalid, which both mention limit and skip
// and accept 0.
QString badPaging()
{
    return QStringLiteral("Geçersiz sayfalama değeri.");
}

QString reportPaging()
{
    return QStringLiteral("\"limit\" ve \"skip\" 0 veya daha büyük bir tam sayı olmalı.");
}

QString branchNotFound()
{
    return QStringLiteral("Şube bulunamadı.");
}
// Asks the user to choose a branch, while branchNotChosen only states that none was chosen.
QString branchMissing()
{
    return QStringLiteral("Şube seçilmelidir.");
}
QString branchNotChosen()
{
    return QStringLiteral("Şube seçilmedi.");
}
QString branchNotPermitted()
{
    return QStringLiteral("Bu şubede işlem yapma yetkiniz yok.");
}
QString memberNotFound()
{
    return QStringLiteral("Üye bulunamadı.");
}
QString memberMissing()
{
    return QStringLiteral("Üye seçilmelidir.");
}
// Customer and member are different words in Turkish too, so this and memberNotFound are not
// interchangeable.
QString customerNotFound()
{
    return QStringLiteral("Müşteri bulunamadı.");
}
QString customerMissing()
{
    return QStringLiteral("Müşteri seçilmelidir.");
}
QString userAndBranchMissing()
{
    return QStringLiteral("Kullanıcı ve şube seçilmelidir.");
}
QString permissionsManagerOnly()
{
    return QStringLiteral("Yetkileri yalnızca yönetici değiştirebilir.");
}
QString currencyNotFound()
{
    return QStringLiteral("Para birimi bulunamadı.");
}
// Speaks of a foreign currency, where currencyNotFound covers any currency.
QString foreignCurrencyNotFound()
{
    return QStringLiteral("Döviz bulunamadı.");
}
QString foreignCurrencyMissing()
{
    return QStringLiteral("Döviz seçilmelidir.");
}
QString exchangeRateNotPositive()
{
    return QStringLiteral("Döviz kuru sıfırdan büyük olmalıdır.");
}
// Asks for a rate to be entered for a foreign currency transaction; exchangeRateNotPositive only
// states the rule. Zero is refused by both.
QString foreignRateMissing()
{
    return QStringLiteral("Döviz işlemi için sıfırdan büyük bir kur girin.");
}
QString registerNotFound()
{
    return QStringLiteral("Kasa bulunamadı.");
}
// The register was found but belongs to another branch, which tells the user to choose again and
// not to look for a missing record.
QString registerOfOtherBranch()
{
    return QStringLiteral("Seçilen kasa bu şubeye ait değil.");
}
QString bankAccountNotFound()
{
    return QStringLiteral("Banka hesabı bulunamadı.");
}
QString bankAccountOfOtherBranch()
{
    return QStringLiteral("Seçilen banka hesabı bu şubeye ait değil.");
}
// Here the account exists and it is the payment type that rules it out.
QString bankAccountNotForPaymentType()
{
    return QStringLiteral("Seçilen banka hesabı bu ödeme türünde kullanılamaz.");
}
QString cashierAccountNotFound()
{
    return QStringLiteral("Kasiyer hesabı bulunamadı.");
}
QString paymentTypeInvalid()
{
    return QStringLiteral("Geçersiz ödeme türü.");
}
// The words "in" and "out" stay untranslated because they are the values the request has to carry.
QString directionInvalid()
{
    return QStringLiteral("İşlem yönü \"in\" ya da \"out\" olmalıdır.");
}
QString paymentNotFound()
{
    return QStringLiteral("Ödeme bulunamadı.");
}
QString instalmentNotFound()
{
    return QStringLiteral("Taksit bulunamadı.");
}
QString orderNotFound()
{
    return QStringLiteral("Sipariş bulunamadı.");
}
// Zero is refused along with negative amounts. The instalment, collection and payment versions
// below state the same rule for their own amount.
QString amountNotPositive()
{
    return QStringLiteral("Tutar sıfırdan büyük olmalıdır.");
}
// Fewer decimals are fine: 12 and 12.5 meet the rule, 12.345 does not.
QString amountNotTwoDecimals()
{
    return QStringLiteral("Tutar en çok iki ondalık basamaklı bir sayı olmalıdır.");
}
QString instalmentAmountNotPositive()
{
    return QStringLiteral("Taksit tutarı sıfırdan büyük olmalıdır.");
}
QString collectionAmountNotPositive()
{
    return QStringLiteral("Tahsilat tutarı sıfırdan büyük olmalıdır.");
}
QString paymentAmountNotPositive()
{
    return QStringLiteral("Ödeme tutarı sıfırdan büyük olmalıdır.");
}
// Today itself is allowed; only later days are refused.
QString entryDateInFuture()
{
    return QStringLiteral("İşlem tarihi bugünden sonra olamaz.");
}
// The opposite limit to entryDateInFuture, and today is allowed here as well.
QString dueDateInPast()
{
    return QStringLiteral("Vade tarihi bugünden önce olamaz.");
}
QString dateMissing()
{
    return QStringLiteral("Geçerli bir tarih seçin.");
}
QString periodMissing()
{
    return QStringLiteral("Geçerli bir başlangıç ve bitiş tarihi seçin.");
}
// An end equal to the start is allowed by this wording.
QString endBeforeStart()
{
    return QStringLiteral("Bitiş tarihi başlangıç tarihinden önce olamaz.");
}
// The strict form: an end equal to the start is refused, so it does not fit a check that lets
// one-day periods pass.
QString endNotAfterStart()
{
    return QStringLiteral("Bitiş tarihi başlangıç tarihinden sonra olmalıdır.");
}
// The same rule as endBeforeStart, told from the start date, for when that is the field to
// correct.
QString startAfterEnd()
{
    return QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz.");
}
// "Kalem" means a line item here, as it does in lineAmountUnreadable and lineFiguresDisagree.
QString linesMissing()
{
    return QStringLiteral("Kalem ekleyin.");
}
QString lineAmountUnreadable()
{
    return QStringLiteral("Kalem tutarı okunamadı.");
}
// "Stopaj" is tax withheld at source.
QString withholdingRateInvalid()
{
    return QStringLiteral("Stopaj oranı geçersiz.");
}
QString invoicePdfNotFound()
{
    return QStringLiteral("Fatura PDF'i bulunamadı.");
}
QString emailInvalid()
{
    return QStringLiteral("Geçersiz e-posta adresi.");
}
QString nameRequired()
{
    return QStringLiteral("Ad zorunludur.");
}
QString depotNotFound()
{
    return QStringLiteral("Depo bulunamadı.");
}
QString depotMissing()
{
    return QStringLiteral("Depo seçilmelidir.");
}
QString productNotFound()
{
    return QStringLiteral("Ürün bulunamadı.");
}
QString categoryNotFound()
{
    return QStringLiteral("Kategori bulunamadı.");
}
QString fileNotFound()
{
    return QStringLiteral("Dosya bulunamadı.");
}
QString uploadNotMultipart()
{
    return QStringLiteral("Dosya multipart/form-data olarak gönderilmelidir.");
}
// For a form that cannot be read; uploadNotMultipart is for an upload sent in another format.
QString uploadUnreadable()
{
    return QStringLiteral("Gönderilen form okunamadı.");
}
// Says that the lead has been deleted, which is more exact than a plain "not found".
QString leadRemoved()
{
    return QStringLiteral("Bu lead silinmiş.");
}
QString taskNotFound()
{
    return QStringLiteral("Görev bulunamadı.");
}
QString taskTemplateNotFound()
{
    return QStringLiteral("Görev şablonu bulunamadı.");
}
QString taskDateMissing()
{
    return QStringLiteral("Görev için tarih seçilmelidir.");
}
QString turnstileNotFound()
{
    return QStringLiteral("Turnike bulunamadı.");
}
QString turnstileNameMissing()
{
    return QStringLiteral("Turnike adı boş olamaz.");
}
QString turnstileTokenMissing()
{
    return QStringLiteral("Turnike token'ı boş olamaz.");
}
// A token identifies one turnstile, so no two may share it.
QString turnstileTokenTaken()
{
    return QStringLiteral("Bu token başka bir turnikede kullanılıyor.");
}
QString lockerNotFound()
{
    return QStringLiteral("Dolap bulunamadı.");
}
QString cardNotFound()
{
    return QStringLiteral("Kart bulunamadı.");
}
QString rfidNumberMissing()
{
    return QStringLiteral("RFID numarası giriniz.");
}
QString packageNotFound()
{
    return QStringLiteral("Paket bulunamadı.");
}
QString packageGroupNotFound()
{
    return QStringLiteral("Paket grubu bulunamadı.");
}
QString campaignNotFound()
{
    return QStringLiteral("Kampanya bulunamadı.");
}
QString categoryNameMissing()
{
    return QStringLiteral("Kategori adı boş olamaz.");
}
QString groupNameMissing()
{
    return QStringLiteral("Grup adı boş olamaz.");
}
QString foodCategoryNotFound()
{
    return QStringLiteral("Besin kategorisi bulunamadı.");
}
QString foodNotFound()
{
    return QStringLiteral("Besin bulunamadı.");
}
QString mealNotFound()
{
    return QStringLiteral("Öğün bulunamadı.");
}
QString measurementNotFound()
{
    return QStringLiteral("Ölçüm bulunamadı.");
}
// Gives no limit, so the limit can change without touching the text; fieldTooLong is the version
// that shows one.
QString descriptionTooLong()
{
    return QStringLiteral("Açıklama çok uzun.");
}
// Applies to timed exercises only; the others need no duration.
QString timedExerciseDurationMissing()
{
    return QStringLiteral("Zamanlı hareketin süresi girilmelidir.");
}
// The operation opens the sentence, so it must be a Turkish phrase that fits before "yetkiniz
// yok", such as "Dosya yükleme". The code follows a fixed prefix in brackets, and both values are
// filled in at one pass.
QString operationNotPermitted(const QString &operation, const QString &code)
{
    return QStringLiteral("%1 yetkiniz yok (tavelo-%2).").arg(operation, code);
}
// The number is printed as given and read as an ordinal, so 3 means the third line; a caller with
// an index from zero has to add one.
QString lineFiguresDisagree(int number)
{
    return QStringLiteral("%1. kalemin tutarları uyuşmuyor.").arg(number);
}

QString lockMissing()
{
    return QStringLiteral("Kilit seçilmelidir.");
}
QString incomingInvoiceNotFound()
{
    return QStringLiteral("Gelen fatura bulunamadı.");
}
QString invoicePartyNotFound()
{
    return QStringLiteral("Fatura bilgisi bulunamadı.");
}
QString dayNameMissing()
{
    return QStringLiteral("Gün adı boş olamaz.");
}
QString instalmentDueDateMissing()
{
    return QStringLiteral("Taksit için bir vade tarihi seçin.");
}
QString projectNotFound()
{
    return QStringLiteral("Proje bulunamadı.");
}
QString projectStatusMissing()
{
    return QStringLiteral("Proje durumu seçilmelidir.");
}
QString permissionTemplateNotFound()
{
    return QStringLiteral("Yetki şablonu bulunamadı.");
}
QString departmentMissing()
{
    return QStringLiteral("Departman seçilmelidir.");
}
QString leadStatusUnknown()
{
    return QStringLiteral("Bilinmeyen lead durumu.");
}
// The chosen person may well exist but cannot be responsible for this lead.
QString leadOwnerNotAllowed()
{
    return QStringLiteral("Seçilen kişi bu lead'in sorumlusu olamaz.");
}
QString discountOverHundredPercent()
{
    // The percent sign is plain text only because arg() is not called here; arg() would read the
    // %10 in it as a place marker.
    return QStringLiteral("İndirim oranı %100'den büyük olamaz.");
}
QString amountAndQuantityNotPositive()
{
    return QStringLiteral("Tutar ve miktar sıfırdan büyük olmalıdır.");
}
// An amount equal to the remainder is allowed, which is how a debt is settled in full.
QString amountOverRemainder()
{
    return QStringLiteral("Tutar kalan tutardan fazla olamaz.");
}
QString triggerApiInvalid()
{
    return QStringLiteral("Geçersiz trigger API bilgisi.");
}
QString branchListInvalid()
{
    return QStringLiteral("Şube listesi geçerli değil.");
}
QString customFieldNotFound()
{
    return QStringLiteral("Özel alan bulunamadı.");
}
QString customerAddNotPermitted()
{
    return QStringLiteral("Müşteri ekleme yetkiniz yok.");
}
QString planNameMissing()
{
    return QStringLiteral("Plan adı boş olamaz.");
}
QString lockerMissing()
{
    return QStringLiteral("Dolap seçilmelidir.");
}
QString barcodeTaken()
{
    return QStringLiteral("Bu barkod başka bir üründe kullanılıyor.");
}
// Says that the branch already has a special price, so a second one cannot be added beside it.
QString branchPriceExists()
{
    return QStringLiteral("Bu şube için zaten özel fiyat tanımlı.");
}
QString planDayNotFound()
{
    return QStringLiteral("Plan günü bulunamadı.");
}
QString timeLimitsNotObject()
{
    return QStringLiteral("Zaman limitleri bir nesne olmalıdır.");
}
QString creditNotPositive()
{
    return QStringLiteral("Kredi sıfırdan büyük olmalıdır.");
}
QString cashierAccountMissing()
{
    return QStringLiteral("Kasiyer hesabı seçilmelidir.");
}
QString couponNotFound()
{
    return QStringLiteral("Kupon bulunamadı.");
}
// The coupon is known but spent, so this must not be replaced by couponNotFound.
QString couponUsed()
{
    return QStringLiteral("Bu kupon daha önce kullanılmış.");
}
// The cart exists without products in it; cartNotFound is for a cart that is missing.
QString cartEmpty()
{
    return QStringLiteral("Sepette ürün yok.");
}
QString cartNotFound()
{
    return QStringLiteral("Sepet bulunamadı.");
}
QString walletCollectionNotPermitted()
{
    return QStringLiteral("Sanal cüzdan tahsilat yetkiniz yok.");
}
// Stricter than amountNotTwoDecimals: even 12.5 is refused.
QString amountNotWhole()
{
    return QStringLiteral("Tutar tam sayı olmalıdır.");
}
QString customerListNotPermitted()
{
    return QStringLiteral("Bu müşteri listesini görme yetkiniz yok.");
}
QString trainerNotFound()
{
    return QStringLiteral("Antrenör bulunamadı.");
}
QString serviceNotFound()
{
    return QStringLiteral("Hizmet bulunamadı.");
}
QString roomNotFound()
{
    return QStringLiteral("Oda bulunamadı.");
}
// Two rules in one sentence: the capacity must be a whole number and at least 1, so 0 is refused.
QString capacityNotPositive()
{
    return QStringLiteral("Kontenjan en az 1 olan bir tam sayı olmalıdır.");
}
QString sessionCancelled()
{
    return QStringLiteral("Ders iptal edilmiş.");
}

// Both ends count, so the week runs from 1 to 7 and 0 is not a day.
QString dayNotInWeek()
{
    return QStringLiteral("Gün 1 ile 7 arasında olmalıdır.");
}

QString startHourInvalid()
{
    return QStringLiteral("Başlangıç saati 0 ile 23 arasında bir tam sayı olmalıdır.");
}

QString startMinuteInvalid()
{
    return QStringLiteral("Başlangıç dakikası 0 ile 59 arasında bir tam sayı olmalıdır.");
}

// The range is the same as for the start hour, so midnight as an end cannot be written as 24.
QString endHourInvalid()
{
    return QStringLiteral("Bitiş saati 0 ile 23 arasında bir tam sayı olmalıdır.");
}

QString endMinuteInvalid()
{
    return QStringLiteral("Bitiş dakikası 0 ile 59 arasında bir tam sayı olmalıdır.");
}
QString foodLabelsUnreadable()
{
    return QStringLiteral("Besin etiketleri okunamadı.");
}
QString noActivePackage()
{
    return QStringLiteral("Üyenin aktif paketi yok.");
}
// Zero is allowed for both values; only negative or fractional numbers break the rule.
QString limitSkipInvalid()
{
    return QStringLiteral(
        "Kayıt sayısı (limit) ve atlanacak kayıt sayısı (skip) sıfır ya da pozitif "
        "tam sayı olmalıdır.");
}
QString packagePriceNotPositive()
{
    return QStringLiteral("Paket fiyatı sıfırdan büyük olmalıdır.");
}
QString productGroupNotFound()
{
    return QStringLiteral("Ürün grubu bulunamadı.");
}
// The "choice" texts speak of what the user selected in a form, so trainerChoiceNotFound points at
// a field where trainerNotFound speaks of the record itself.
QString professionChoiceNotFound()
{
    return QStringLiteral("Seçilen meslek bulunamadı.");
}
QString customerGroupChoiceNotFound()
{
    return QStringLiteral("Seçilen müşteri grubu bulunamadı.");
}
QString salesChannelChoiceNotFound()
{
    return QStringLiteral("Seçilen satış kanalı bulunamadı.");
}
QString representativeChoiceNotFound()
{
    return QStringLiteral("Seçilen satış temsilcisi bulunamadı.");
}
QString trainerChoiceNotFound()
{
    return QStringLiteral("Seçilen antrenör bulunamadı.");
}
// The key is appended after the colon and not filled into a marker, so percent signs in it do no
// harm.
QString queryDateInvalid(const QString &key)
{
    return QStringLiteral("Geçersiz tarih: ") + key;
}
QString queryMomentInvalid(const QString &key)
{
    return QStringLiteral("Tarih geçerli değil: %1").arg(key);
}
// The sample in brackets shows the expected form, with milliseconds and no time zone, and has to
// stay in step with what the parser accepts.
QString queryIsoMomentInvalid(const QString &key)
{
    return QStringLiteral("Tarih ISO biçiminde olmalı (2026-12-19T00:00:00.000): ") + key;
}
// Whatever the caller passes ends the message as it is, without a closing full stop.
QString choiceInvalid(const QString &what)
{
    return QStringLiteral("Geçersiz seçim: ") + what;
}

} // namespace standin::texts

namespace standin {

// The codes are compared exactly, so "EN" or "en-US" gets the Turkish text, as does an empty or
// unknown code. Turkish comes from the caller, while the other three languages are UTF-16 members
// converted on each call.
QString Translations::in(const QString &langCode, const QString &turkish) const
{
    if (langCode == QLatin1String("az"))
        return QString::fromUtf16(az);
    if (langCode == QLatin1String("en"))
        return QString::fromUtf16(en);
    if (langCode == QLatin1String("ar"))
        return QString::fromUtf16(ar);
    return turkish;
}

} // namespace standin
