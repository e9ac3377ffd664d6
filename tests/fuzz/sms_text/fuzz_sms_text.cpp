// The SMS length rule and the spreadsheet's number rule on any text (UTF-16 units as they come,
// lone surrogates included). Properties:
//   - the measurement: an empty text is {0, 1, false}; otherwise the character count is at
//     least 5 plus the length and at most 5 plus twice it, the SMS count 1 to 6 and never less
//     for a longer text of the same kind;
//   - the conversion to plain letters keeps the length, leaves no Turkish letter and only the
//     allowed units, and converts its own result to itself;
//   - a mobile number is empty or ten digits beginning with "5", and reads back as itself.
// Input: the first byte picks the reading: odd takes byte pairs as UTF-16 units, even maps each
// byte onto digits, blanks, signs and the Turkish letters (a spreadsheet cell or a message).

#include "core/text/sms_text.h"
#include "fuzz_support.h"

using core::SmsText;

namespace {

const QString kAlphabet = QStringLiteral("0123456789 +()-.abcçğıöşüÇĞİÖŞÜ{}[]|~^€\\\n\t😀");

QString alphabetText(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text += kAlphabet.at(quint8(byte) % kAlphabet.size());
    return text;
}

QString utf16Text(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(char16_t(quint8(bytes.at(i)) | (quint8(bytes.at(i + 1)) << 8)));
    return text;
}

void checkMeasure(const QString &text)
{
    const core::SmsMeasure measured = SmsText::measure(text);
    if (text.isEmpty()) {
        FUZZ_CHECK(measured == core::SmsMeasure{});
        return;
    }
    FUZZ_CHECK(measured.charCount >= SmsText::kHeaderLength + text.size());
    FUZZ_CHECK(measured.charCount <= SmsText::kHeaderLength + 2 * text.size());
    FUZZ_CHECK(measured.smsCount >= 1 && measured.smsCount <= SmsText::kMaxSmsCount);
    const core::SmsMeasure longer = SmsText::measure(text + u'a');
    if (longer.isTurkish == measured.isTurkish)
        FUZZ_CHECK(longer.smsCount >= measured.smsCount);
}

void checkConversion(const QString &text)
{
    const QString converted = SmsText::toEnglishLetters(text);
    FUZZ_CHECK(converted.size() == text.size());
    FUZZ_CHECK(!SmsText::checkIsTurkish(converted));
    FUZZ_CHECK(SmsText::toEnglishLetters(converted) == converted);
    FUZZ_CHECK(SmsText::cleanMessage(converted) == converted);
}

void checkNumber(const QString &text)
{
    const QString number = SmsText::mobileNumberOf(text);
    if (number.isEmpty())
        return;
    FUZZ_CHECK(number.size() == 10 && number.startsWith(u'5'));
    for (const QChar digit : number)
        FUZZ_CHECK(digit >= u'0' && digit <= u'9');
    FUZZ_CHECK(SmsText::mobileNumberOf(number) == number);
    FUZZ_CHECK(SmsText::normalizeGsm(text) == number);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    const bool units = input.flag();
    const QByteArray bytes = input.rest();
    const QString text = units ? utf16Text(bytes) : alphabetText(bytes);
    checkMeasure(text);
    checkConversion(text);
    checkNumber(text);
    checkNumber(QString::fromUtf8(bytes));
    return 0;
}
