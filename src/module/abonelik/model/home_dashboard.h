#pragma once

// The membership dashboard read from the result map of `AbonelikApi::getHomePage`: the month's
// counts, the active members per package and their gender split, and the package view's
// category groups and bar weights. Plain values and functions, no widget.
//
// Counts arrive as numbers or numeric texts. Whole counts ("yeniKayitSayisi", the grouping's
// "userCount") read only a whole number ("12", 12); "12.0", "2.5", words, null or nothing read
// as 0. Member counts of the chart and the cards ("userCount", "womanCount", "manCount" as
// amounts) read any plain number (12, "12", "2.5") and 0 otherwise.

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace abonelik::home {

//! A whole count from its text form: a JSON number without a fraction, or a text of digits
//! with an optional sign; none for anything else.
std::optional<qint64> readWhole(const QJsonValue &value);
//! A whole count from its text form: a JSON number without a fraction, or a text of digits
//! with an optional sign ("12", " 7 "); anything else is 0.
qint64 wholeCount(const QJsonValue &value);
//! A member count from its text form: any finite JSON number, or a text that reads as a plain
//! decimal number; anything else is 0.
double memberCount(const QJsonValue &value);
//! A count written as a whole number without grouping (the fraction cut off): 12.9 gives "12".
QString countText(double value);
//! A value as the server sent it, for the card's count in parentheses: a text as it is, a number
//! in its shortest form, "-" when there is none.
QString receivedText(const QJsonValue &value);

//! The dashboard's figures.
struct Figures
{
    qint64 yeniKayitSayisi = 0;
    qint64 yenilemeSayisi = 0;
    qint64 pasifSayisi = 0;
    //! The women and the men of every package with members ("womanCount" plus "manCount"; a
    //! member whose gender is not recorded is in "userCount" only and not counted here).
    double aktifSayisi = 0;
    //! The gender chart: women and men of the packages with members.
    double kadin = 0;
    double erkek = 0;
    //! The entries of "paketlerinAktifAboneleri" as received (none when it is absent).
    QList<QJsonObject> paketler;
};

//! Reads the result map of a successful reply.
Figures readHomePage(const QJsonObject &result);

//! One category of the package view.
struct CategoryGroup
{
    //! "categoryId" as text, or "yok" without one.
    QString key;
    //! "kategoriAdi", or the text of "kategorisiz" without one.
    QString adi;
    //! The category's entries, most members first.
    QList<QJsonObject> paketler;
    //! The sum of their whole "userCount".
    qint64 total = 0;
};

//! The package view's groups: the entries whose whole "userCount" is not 0 (an entry whose
//! count is missing or unreadable stays in), grouped by category in order of first appearance,
//! then sorted by total, largest first (ties keep their order).
QList<CategoryGroup> groupPackages(const QList<QJsonObject> &entries);

//! The selection kept after a reload: the chosen category while it is still among `groups`,
//! none (every category) once it is gone.
std::optional<QString> keptCategory(const std::optional<QString> &selected,
                                    const QList<CategoryGroup> &groups);

//! The weights of a card's proportion bar: 100 × women ÷ users and 100 × men ÷ users, each to
//! the nearest whole number (halves away from zero) within 0..100; both 0 without users.
struct BarWeights
{
    int women = 0;
    int men = 0;
    friend bool operator==(const BarWeights &, const BarWeights &) = default;
};
BarWeights barWeights(double users, double women, double men);

} // namespace abonelik::home
