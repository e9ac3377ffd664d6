#pragma once

// The customers dashboard ("musteri/home-page"): the women, men and total of a branch's
// customers, their age ranges and registration seasons, and the last 30 registered.
//
// Customers are the records the all-customers list shows (musteri::isListedCustomer: members
// and prospects that are not deleted), so the total is that list's count; a company counts in
// the total but is neither a woman nor a man. Every customer falls in exactly one age range (one
// without a readable birthday in "Belirtilmemiş") and one season (by the month of registration,
// registrations of every year counted), so each chart adds up to the total. Ranges and seasons
// without customers are left out; the rest keep the fixed order below. The labels are the
// caller's language ("x-app-lang-code": "tr", "az", "en" or "ar"; Turkish for any other): the
// dashboard shows them as they come.

#include "standin/record_store.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace standin::musteri {

//! How many of the last registered customers the dashboard lists.
constexpr int kHomeLastCount = 30;

//! The age-range labels in their order.
QStringList homeAgeRanges();
//! The season labels in their order.
QStringList homeSeasons();

//! The range of a customer born on `birthday` on `today`: "0-17", "18-24", "25-34", "35-44",
//! "45-54", "55+", or "Belirtilmemiş" without a birthday or for one after today.
QString homeAgeRange(const std::optional<QDate> &birthday, const QDate &today);
//! The season of a day: "Kış" (December to February), "İlkbahar", "Yaz" or "Sonbahar".
QString homeSeason(const QDate &day);

//! `label` (a season or an age range as above) in the language `langCode`; Turkish for a
//! language without labels of its own. The ranges' figures read the same in every language.
QString homeLabel(const QString &label, const QString &langCode);

//! The customer's birthday from "birthday" or "birthDate" (ISO, its first ten characters).
std::optional<QDate> homeBirthday(const Record &user);

//! The dashboard's result map for the customers of `branches` (none: every branch) on `today`,
//! its labels in `langCode`.
QJsonObject homePageResult(const RecordStore &store, const QString &accountNo,
                           const std::optional<QSet<QString>> &branches, const QDate &today,
                           const QString &langCode = QStringLiteral("tr"));

} // namespace standin::musteri
