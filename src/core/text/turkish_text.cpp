/*
 * Maps letter case the Turkish way and reduces texts to a plain form for comparison. The methods
 * build on one another: foldForSearch calls fold, which calls toLower, and each stage relies on
 * the one before having settled its letters.
 */
#include "core/text/turkish_text.h"

namespace core {

namespace {
constexpr char16_t kDottedCapitalI = u'\u0130'; // İ
constexpr char16_t kDotlessSmallI = u'\u0131';  // ı
} // namespace

QString TurkishText::toUpper(const QString &text)
{
    // The two i letters are exchanged before Qt's mapping runs, which then finds them already in
    // upper case and leaves them alone: "ışık izi" becomes "IŞIK İZİ".
    QString mapped = text;
    for (QChar &c : mapped) {
        if (c == u'i')
            c = QChar(kDottedCapitalI);
        else if (c == kDotlessSmallI)
            c = u'I';
    }
    return mapped.toUpper();
}

QString TurkishText::toLower(const QString &text)
{
    // Qt lowers "İ" to "i" plus a combining dot; mapping it first keeps one plain "i".
    QString mapped = text;
    for (QChar &c : mapped) {
        if (c == u'I')
            c = QChar(kDotlessSmallI);
        else if (c == kDottedCapitalI)
            c = u'i';
    }
    return mapped.toLower();
}

QString TurkishText::fold(const QString &text)
{
    // Lower-casing first means the switch needs only small letters: "IŞIK" becomes "ışık", then
    // "isik". Dotted and dotless i merge here, so the result serves for comparing, not for
    // display.
    QString folded = toLower(text);
    for (QChar &c : folded) {
        switch (c.unicode()) {
        case u'\u00E7':
            c = u'c';
            break; // ç
        case u'\u011F':
            c = u'g';
            break; // ğ
        case kDotlessSmallI:
            c = u'i';
            break;
        case u'\u00F6':
            c = u'o';
            break; // ö
        case u'\u015F':
            c = u's';
            break; // ş
        case u'\u00FC':
            c = u'u';
            break; // ü
        default:
            break;
        }
    }
    return folded;
}

QString TurkishText::foldForSearch(const QString &text)
{
    // The circumflex vowels are handled here only, so fold() itself keeps them. "  Kâğıt   İşi "
    // ends as "kagit isi".
    QString folded = fold(text);
    for (QChar &c : folded) {
        switch (c.unicode()) {
        case u'\u00E2':
            c = u'a';
            break; // â
        case u'\u00EE':
            c = u'i';
            break; // î
        case u'\u00FB':
            c = u'u';
            break; // û
        default:
            break;
        }
    }
    return folded.simplified();
}

} // namespace core
