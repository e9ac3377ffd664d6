#pragma once

// The SMS credit as the credit page reads and shows it.
//
// The credit comes from the first of the known keys that the reply's result holds. Only a
// whole number is a credit: a JSON number without a fraction (250 and 250.0 alike), or a text
// of digits. A reply without any of the keys, a number with a fraction, a flag or a text that
// is no whole number is no credit at all: the page shows it as a failure, never as 0.

#include <QJsonValue>
#include <QStringView>
#include <QString>
#include <array>
#include <optional>

namespace sms {

//! The keys a credit reply may hold the remaining credit under, in the order they are tried.
inline constexpr std::array<QStringView, 9> kKrediKeys{
    u"kredi",    u"kalanKredi",    u"kalan_kredi", u"smsKredi", u"sms_kredi",
    u"kullanımHakkı", u"kullanim_hakki", u"balance", u"credit",
};

//! The full scale of the gauge.
inline constexpr qint64 kKrediScale = 5000;

//! A value read as a whole number: a JSON number without a fraction or a text of an integer;
//! none for anything else.
std::optional<qint64> wholeNumberOf(const QJsonValue &value);

//! The remaining credit of a reply's result: a map's first present known key, or the result
//! itself when it is no map; none when that is no whole number (or no known key is present).
std::optional<qint64> readKredi(const QJsonValue &result);

//! How the credit stands.
enum class KrediLevel {
    good,     //!< above 1000
    low,      //!< 501 to 1000
    critical, //!< 101 to 500: the orange warning card "dikkat"
    empty,    //!< 100 or less: the error-coloured card "kritik_durum"
};

KrediLevel krediLevel(qint64 kredi);
//! The status key of a level: "kredi_durumu_iyi", "kredi_durumu_dikkat", "kredi_durumu_kritik".
QString krediDurumKey(KrediLevel level);
//! The credit against the full scale, 0 to 1.
double krediRatio(qint64 kredi);
//! The whole percentage of the scale, the fraction cut off (2499 gives 49).
int krediPercent(qint64 kredi);
//! `kredi` divided by `days`, rounded to the nearest whole number, halves away from zero.
qint64 krediPer(qint64 kredi, qint64 days);
//! The credit with its thousands grouped the Turkish way ("1.234.567").
QString formattedKredi(qint64 kredi);

} // namespace sms
