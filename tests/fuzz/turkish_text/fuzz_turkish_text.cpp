// TurkishText's case mapping and folding. Properties on any text (UTF-16 units as they come,
// lone surrogates included):
//   - folding and search folding are idempotent; a folded text holds none of ç ğ ı ö ş ü nor
//     their capitals; a search-folded text has no blanks at its ends and no runs of blanks;
//   - an upper-cased text holds no "i" or "ı", a lower-cased one no "I" or "İ".
// On texts of the Turkish alphabet (letters, digits, blanks, punctuation):
//   - upper and lower case keep the length, and each letter maps to its Turkish partner;
//   - upper(lower(x)) == upper(x), lower(upper(x)) == lower(x);
//   - x, upper(x) and lower(x) fold and search-fold to one text.
// Input: the first byte picks the reading: odd maps each byte onto the Turkish alphabet, even
// takes byte pairs as UTF-16 units.

#include "core/text/turkish_text.h"
#include "fuzz_support.h"

using core::TurkishText;

namespace {

const QString kLower = QStringLiteral("abcçdefgğhıijklmnoöprsştuüvyzqwx");
const QString kUpper = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZQWX");
const QString kOther = QStringLiteral("0123456789 .,-'\t");

QString alphabetText(const QByteArray &bytes)
{
    const QString alphabet = kLower + kUpper + kOther;
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text += alphabet.at(quint8(byte) % alphabet.size());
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

bool holdsAny(const QString &text, QStringView letters)
{
    for (const QChar letter : letters) {
        if (text.contains(letter))
            return true;
    }
    return false;
}

void checkAnyText(const QString &text)
{
    const QString folded = TurkishText::fold(text);
    FUZZ_CHECK(TurkishText::fold(folded) == folded);
    FUZZ_CHECK(!holdsAny(folded, u"çğıöşüÇĞIİÖŞÜ"));

    const QString search = TurkishText::foldForSearch(text);
    FUZZ_CHECK(TurkishText::foldForSearch(search) == search);
    FUZZ_CHECK(search == search.simplified());

    FUZZ_CHECK(!holdsAny(TurkishText::toUpper(text), u"iı"));
    FUZZ_CHECK(!holdsAny(TurkishText::toLower(text), u"Iİ"));
}

void checkAlphabetText(const QString &text)
{
    const QString upper = TurkishText::toUpper(text);
    const QString lower = TurkishText::toLower(text);
    FUZZ_CHECK(upper.size() == text.size() && lower.size() == text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype small = kLower.indexOf(text.at(i));
        const qsizetype capital = kUpper.indexOf(text.at(i));
        const qsizetype letter = small >= 0 ? small : capital;
        if (letter < 0) {
            FUZZ_CHECK(upper.at(i) == text.at(i) && lower.at(i) == text.at(i));
        } else {
            FUZZ_CHECK(upper.at(i) == kUpper.at(letter) && lower.at(i) == kLower.at(letter));
        }
    }
    FUZZ_CHECK(TurkishText::toUpper(lower) == upper);
    FUZZ_CHECK(TurkishText::toLower(upper) == lower);

    const QString folded = TurkishText::fold(text);
    FUZZ_CHECK(TurkishText::fold(upper) == folded && TurkishText::fold(lower) == folded);
    const QString search = TurkishText::foldForSearch(text);
    FUZZ_CHECK(TurkishText::foldForSearch(upper) == search &&
               TurkishText::foldForSearch(lower) == search);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    const bool alphabet = input.flag();
    const QByteArray bytes = input.rest();
    if (alphabet) {
        const QString text = alphabetText(bytes);
        checkAnyText(text);
        checkAlphabetText(text);
    } else {
        checkAnyText(utf16Text(bytes));
        checkAnyText(QString::fromUtf8(bytes));
    }
    return 0;
}
