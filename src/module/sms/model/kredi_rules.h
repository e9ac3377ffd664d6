#pragma once

// The SMS credit as the credit page shows it: its level, its share of the gauge's scale and
// its figures per day, week and month. The credit is read from a reply by SvSmsApi::krediOf.

#include <QString>

namespace sms {

//! The full scale of the gauge.
inline constexpr qint64 kKrediScale = 5000;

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
