/*
 * Measures an SMS text, converts it to the characters a message may hold and checks mobile
 * numbers. measure() joins the three steps of the count: the Turkish test picks the ladder, the
 * character count is the place on it, and smsCountFor reads off the number of SMS. The conversions
 * replace unit by unit and so keep the text's length. The functions hold no state, and the panel's
 * fixed texts repeat figures from the constants, so the two must be changed together.
 */
#include "core/text/sms_text.h"

#include <QStringView>
#include <array>

namespace core {

namespace {

// The upper bound of each SMS but the last, on the two ladders.
constexpr std::array<int, 5> kTurkishLimits{155, 292, 439, 587, 735};
// The bounds include the 5-character header, so on this ladder a first SMS has room for 155
// characters of the message itself.
constexpr std::array<int, 5> kOtherLimits{160, 306, 459, 612, 765};

// The letters that count twice, the twelve Turkish letters, and the signs a message may hold
// besides letters, digits and the space.
constexpr QStringView kDoubleWidth = u"ğĞşŞıİç";
// A wider set than the double-width one: ü Ü ö Ö and Ç put a text on the Turkish ladder yet count
// 1. isAllowed uses it too, which is why cleanMessage alone leaves Turkish letters in place.
constexpr QStringView kTurkishLetters = u"üÜöÖçÇğĞşŞıİ";
constexpr QStringView kSigns = u"@*:!$_#()+-;,<>=./'?%&\"";

bool isDoubleWidth(char16_t unit)
{
    return kDoubleWidth.contains(QChar(unit));
}

bool isTurkishLetter(char16_t unit)
{
    return kTurkishLetters.contains(QChar(unit));
}

bool isAllowed(char16_t unit)
{
    return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') ||
           (unit >= u'0' && unit <= u'9') || unit == u' ' || isTurkishLetter(unit) ||
           kSigns.contains(QChar(unit));
}

//! `text` with each unit found in `from` replaced by the unit at the same place in `to`.
QString replacedUnits(QString text, QStringView from, QStringView to)
{
    // The two lists are matched by position, so a letter added to one needs its partner at the
    // same place in the other. Each unit is looked up once, and a replacement is not replaced
    // again.
    Q_ASSERT(from.size() == to.size());
    for (QChar &unit : text) {
        if (const qsizetype at = from.indexOf(unit); at >= 0)
            unit = to[at];
    }
    return text;
}

} // namespace

int SmsText::calculateCharCount(const QString &text)
{
    int count = kHeaderLength;
    for (const QChar unit : text)
        count += isDoubleWidth(unit.unicode()) ? 2 : 1;
    return count;
}

bool SmsText::checkIsTurkish(const QString &text)
{
    for (const QChar unit : text) {
        if (isTurkishLetter(unit.unicode()))
            return true;
    }
    return false;
}

int SmsText::smsCountFor(int charCount, bool isTurkish)
{
    // Bounds are inclusive: on the Turkish ladder 155 gives 1 and 156 gives 2. Anything above the
    // fifth bound, from 736 on, gives 6 however long the text is.
    const std::array<int, 5> &limits = isTurkish ? kTurkishLimits : kOtherLimits;
    for (std::size_t i = 0; i < limits.size(); ++i) {
        if (charCount <= limits[i])
            return int(i) + 1;
    }
    return kMaxSmsCount;
}

SmsMeasure SmsText::measure(const QString &text)
{
    // Without this exit an empty text would be counted as 5, the header alone. For comparison,
    // "Işık" gives 1 + 2 + 2 + 1 plus 5, that is 11 characters, Turkish, 1 SMS.
    if (text.isEmpty())
        return {};
    SmsMeasure measured;
    measured.isTurkish = checkIsTurkish(text);
    measured.charCount = calculateCharCount(text);
    measured.smsCount = smsCountFor(measured.charCount, measured.isTurkish);
    return measured;
}

QString SmsText::transliterate(const QString &text)
{
    return replacedUnits(text, u"çÇğĞıİöÖşŞüÜ", u"cCgGiIoOsSuU");
}

QString SmsText::cleanMessage(const QString &text)
{
    // These replacements must precede the filter below, which would turn the same characters into
    // "?". Their results are all allowed units and pass it untouched.
    QString result = replacedUnits(text, u"|^€{[}]\\~", u"I'E(())/?");
    for (QChar &unit : result) {
        if (!isAllowed(unit.unicode()))
            unit = QLatin1Char('?');
    }
    return result;
}

QString SmsText::toEnglishLetters(const QString &text)
{
    // "Şık €5" becomes "Sik €5" and then "Sik E5". No Turkish letter is left, so the result is
    // measured on the other ladder.
    return cleanMessage(transliterate(text));
}

QString SmsText::normalizeGsm(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar unit : text) {
        if (unit >= QLatin1Char('0') && unit <= QLatin1Char('9'))
            digits.append(unit);
    }
    // The country code goes before the trunk zero, so "+90 (0532) 000 00 00" is reduced from
    // 9005320000000 to 05320000000 and then to 5320000000.
    if (digits.startsWith(QLatin1String("90")))
        digits.remove(0, 2);
    if (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.size() == 10 && digits.startsWith(QLatin1Char('5')))
        return digits;
    return {};
}

bool SmsText::isValidPhoneNumber(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar unit : text) {
        if ((unit >= QLatin1Char('0') && unit <= QLatin1Char('9')) || unit == QLatin1Char('+'))
            kept.append(unit);
    }
    if (kept.startsWith(QLatin1Char('+')))
        kept.remove(0, 1);
    // Unlike in normalizeGsm, a prefix is removed only when the total length shows that it is one.
    // The "+" has to be gone by now, or the 12 would not match.
    if (kept.startsWith(QLatin1String("90")) && kept.size() == 12)
        kept.remove(0, 2);
    if (kept.startsWith(QLatin1Char('0')) && kept.size() == 11)
        kept.remove(0, 1);
    return kept.size() == 10 && kept.startsWith(QLatin1Char('5'));
}

QString SmsText::mobileNumberOf(const QString &text)
{
    const QString normal = normalizeGsm(text);
    return !normal.isEmpty() && isValidPhoneNumber(normal) ? normal : QString();
}

QString SmsText::infoText()
{
    return QStringLiteral("Mesajınıza 5 karakterlik başlık kodu eklenecektir (B013 )");
}

QString SmsText::totalCharsText(int charCount)
{
    return QStringLiteral("Toplam Karakter: ") + QString::number(charCount);
}

QString SmsText::smsSizeText(int smsCount)
{
    return QStringLiteral("SMS Boyutu: ") + QString::number(smsCount);
}

QString SmsText::ladderHint(bool isTurkish)
{
    // The first figures repeat the first bounds of the two ladders as plain text; they do not
    // follow a change there.
    return isTurkish ? QStringLiteral("(155/137 karakter/SMS)")
                     : QStringLiteral("(160/153 karakter/SMS)");
}

QString SmsText::languageBadge(bool isTurkish)
{
    return isTurkish ? QStringLiteral("TÜRKÇE") : QStringLiteral("İNGİLİZCE");
}

QString SmsText::maximumWarning()
{
    return QStringLiteral("⚠️ Mesaj 6 SMS boyutunda (maksimum)");
}

QString SmsText::turkishNote()
{
    return QStringLiteral(
        "ℹ️ Mesajda Türkçe karakter kullanıldı (ğ, Ğ, ş, Ş, ı, İ, ç = 2 karakter)");
}

QString SmsText::convertButtonText()
{
    return QStringLiteral("SMS'i Temizle (İngilizce'ye Çevir)");
}

QString SmsText::convertedToast()
{
    return QStringLiteral("Mesaj temizlendi ve İngilizce karakterlere çevrildi");
}

QString SmsText::optOutSentence(const QString &kod, const QString &numara)
{
    // The outer spaces keep the sentence apart from what is typed around it. Its "ç" and "ö" move
    // the message to the Turkish ladder, and the fixed words alone add 30 to the count.
    return QStringLiteral(" SMS iptal için ") + kod + QStringLiteral(" yaz ") + numara +
           QStringLiteral(" gönder ");
}

} // namespace core
