#pragma once

// The trainer bonus rules the bonus settings page and the bonus report apply: the packages'
// counts and filters, what a card shows, the reading of a bonus value and of an exception, the
// exception list's one entry per trainer, and the report's row filters.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace tavelo {

inline const QString kPrimSabit = QStringLiteral("sabit");
inline const QString kPrimOran = QStringLiteral("oran");

//! The page's filter values.
inline const QString kPrimFilterWith = QStringLiteral("with_prim");
inline const QString kPrimFilterWithout = QStringLiteral("no_prim");

//! Both the type and the value are there (the "with_prim" filter and the "primli" count).
bool hasPrimRule(const QJsonObject &paket);
//! Whether the package passes the filter `value` ("with_prim", "no_prim"; anything else: all).
bool primFilterMatches(const QJsonObject &paket, const QString &value);

//! The four counts over every loaded package.
struct PrimCounts
{
    int toplam = 0;
    int primli = 0;
    //! "primType" exactly "sabit" / "oran".
    int sabit = 0;
    int oran = 0;

    friend bool operator==(const PrimCounts &, const PrimCounts &) = default;
};
PrimCounts primCounts(const QList<QJsonObject> &paketler);

//! Whether the card shows a bonus: a type, and a value whose text is not "0".
bool showsPrim(const QJsonObject &paket);
//! The translation key of a type: "sabit", "oran" (case ignored), else "belirlenmemis".
QString primTypeKey(const QJsonValue &type);
//! A value with its unit: a rate "12.5%" when the type is exactly "oran", else an amount in lira
//! "150,00 ₺".
QString primValueText(const QJsonValue &type, const QJsonValue &value);
//! The card's label: the type's text, ": " and the value; "prim_yok" without a bonus.
QString primLabel(const QJsonObject &paket);

//! A typed bonus value of `type` ("sabit" when none is chosen) read and checked: the number
//! sent, or the refusal's translation key. A fixed amount is read as money ("250,50", "250.50";
//! a fraction of a kuruş, a word or a value below 0 refused: "gecerli_bir_deger_girin"); a rate
//! is any decimal with a point from 0 to 100 ("oran_100_den_buyuk_olamaz"), a comma refused.
struct PrimValue
{
    std::optional<double> value;
    QString refusalKey;
};
PrimValue readPrimValue(const QString &type, const QString &text);
//! A checked value as the exception list carries it: a number text with a point, every decimal
//! kept ("250.5", "12.3456").
QString primNumberText(double value);

//! An exception entry for `coachId` as the list sends it (`type`, `deger` a number text,
//! `coachId`), or the refusal's key; a type that is neither "sabit" nor "oran", or no trainer,
//! gives "gecerli_bir_deger_girin" too.
struct IstisnaEntry
{
    std::optional<QJsonObject> entry;
    QString refusalKey;
};
IstisnaEntry readIstisna(const QString &coachId, const QString &type, const QString &text);
//! The list with `entry` in it: a trainer who already has one gets it replaced in its place.
QJsonArray withIstisna(QJsonArray list, const QJsonObject &entry);

//! The name of trainer `coachId` among `trainers` (their `nameSurname`); "bilinmeyen_antrenor"
//! for none.
QString antrenorName(const QList<QJsonObject> &trainers, const QString &coachId);

//! The report's rows kept by its two options: only a bonus above 0, only attended sessions.
QList<QJsonObject> primReportRows(QList<QJsonObject> rows, bool sadecePrimli, bool katilimSarti);

} // namespace tavelo
