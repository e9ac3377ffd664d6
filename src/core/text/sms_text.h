#pragma once

// The length rule of an SMS text: how many characters a message takes with the 5-character
// header code the provider adds, whether it holds a Turkish letter, how many SMS it is split
// into (1 to 6), and its conversion to plain English letters. The client's counter panel and
// the stand-in's count of a send both use it, so the two never disagree. QtCore only, no
// widgets: the stand-in links it without the client (library "sms_text").
//
// Everything works on single UTF-16 code units, as the text is typed: nothing is trimmed, a
// line break counts 1 and a character outside the Basic Multilingual Plane (two units) 2.

#include <QString>

namespace core {

//! The measurement of one message text.
struct SmsMeasure
{
    //! 0 for an empty text; otherwise 5 plus 1 a code unit and 2 for each of ğ Ğ ş Ş ı İ ç.
    int charCount = 0;
    //! 1 to 6; 1 for an empty text.
    int smsCount = 1;
    //! True when a unit is one of ü Ü ö Ö ç Ç ğ Ğ ş Ş ı İ.
    bool isTurkish = false;

    bool operator==(const SmsMeasure &) const = default;
};

class SmsText
{
public:
    //! The header code the provider puts in front of every message.
    static constexpr int kHeaderLength = 5;
    //! No message is split into more SMS than this.
    static constexpr int kMaxSmsCount = 6;

    //! The character count of a non-empty text (an empty one gives the header alone, 5).
    static int calculateCharCount(const QString &text);
    //! Whether a unit of `text` is one of the twelve Turkish letters.
    static bool checkIsTurkish(const QString &text);
    //! The SMS a character count takes on the ladder of Turkish or of other text (1 to 6).
    static int smsCountFor(int charCount, bool isTurkish);
    //! The three values of `text`; the empty text gives {0, 1, false}.
    static SmsMeasure measure(const QString &text);

    //! ç→c Ç→C ğ→g Ğ→G ı→i İ→I ö→o Ö→O ş→s Ş→S ü→u Ü→U.
    static QString transliterate(const QString &text);
    //! | → I, ^ → ', € → E, { [ → (, } ] → ), \ → /, ~ → ?; then every unit outside the 98
    //! allowed ones (letters, the twelve Turkish letters, digits, the space and
    //! @*:!$_#()+-;,<>=./'?%&") becomes ?, line breaks and tabs included.
    static QString cleanMessage(const QString &text);
    //! The conversion of the counter panel's button: `transliterate`, then `cleanMessage`.
    static QString toEnglishLetters(const QString &text);

    //! A spreadsheet cell's number in its normal form, ten digits that begin with "5", or the
    //! empty text: every non-digit removed, then a leading "90", then a leading "0", whatever
    //! the length ("0090…" therefore gives nothing).
    static QString normalizeGsm(const QString &text);
    //! The validity test after normalizeGsm: digits and "+" kept, one leading "+" removed, a
    //! leading "90" of 12 characters and then a leading "0" of 11 removed; ten characters that
    //! begin with "5" are valid.
    static bool isValidPhoneNumber(const QString &text);
    //! Both in that order: the normal form, or the empty text when either refuses it.
    static QString mobileNumberOf(const QString &text);

    //! The counter panel's fixed texts (not translated).
    static QString infoText();
    static QString totalCharsText(int charCount);
    static QString smsSizeText(int smsCount);
    //! "(155/137 karakter/SMS)" for Turkish text, else "(160/153 karakter/SMS)".
    static QString ladderHint(bool isTurkish);
    //! "TÜRKÇE" or "İNGİLİZCE".
    static QString languageBadge(bool isTurkish);
    static QString maximumWarning();
    static QString turkishNote();
    static QString convertButtonText();
    static QString convertedToast();
    //! What the opt-out button appends: " SMS iptal için <kod> yaz <numara> gönder ".
    static QString optOutSentence(const QString &kod, const QString &numara);
};

} // namespace core
