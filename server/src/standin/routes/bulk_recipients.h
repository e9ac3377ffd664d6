#pragma once

// The members a bulk send's filters choose, for every bulk route (notifications, SMS): the
// filter body of the bulk pages, the memberships it is judged against and the walk over the
// club's members. Members are the club's "_User" records of kind "musteri"; a prospect carries
// "potansiyel" true, a profession "meslek" and a customer group "musteriGrubu" (ids).
// Memberships are "Abonelik" records (member "user", package "paket", last day "bitisTarihi"):
// active until the end of that day, passive after it.
//
// A filter that its page hides goes as not chosen: the packages count only under a status, the
// ending-soon days only under "aktif" and the ended days only under "pasif"; a day count under
// its filter is a whole number from 0 to 3650 (400 otherwise).

#include "standin/record_store.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <utility>

namespace standin {

struct RequestContext;

namespace bulk {

inline const QString kProfessionClass = QStringLiteral("Meslek");
inline const QString kCustomerGroupClass = QStringLiteral("MusteriGrubu");
inline const QString kPackageClass = QStringLiteral("Paket");
inline const QString kMembershipClass = QStringLiteral("Abonelik");
//! The largest day count of the ending-soon and ended-days limits.
constexpr qint64 kMaxLimitDays = 3650;

struct BulkFilter
{
    std::optional<QString> gender;
    bool prospectsOnly = false;
    std::optional<QSet<QString>> branches;
    std::optional<QString> profession;
    std::optional<QString> customerGroup;
    std::optional<QString> status;
    std::optional<QSet<QString>> packages;
    std::optional<qint64> endingWithinDays;
    std::optional<qint64> endedWithinDays;

    //! The filter of a bulk page's body; refuses (400) a value of the wrong kind.
    static BulkFilter read(const QJsonObject &body);
};

//! The last days of each member's memberships, with their packages, by member id.
using Memberships = QHash<QString, QList<std::pair<QDate, QString>>>;
Memberships membershipsOf(const RequestContext &context);

//! Whether a member with the memberships `owned` meets the filter's status, packages and days.
bool matchesStatus(const BulkFilter &filter, const QList<std::pair<QDate, QString>> &owned,
                   const QDate &today);

//! A club member (not staff, kind "musteri").
bool isMember(const Record &user);
//! A reference field as an id: the id text itself or a pointer object with its objectId.
QString referenceId(const QJsonObject &fields, const QString &key);
//! "kadin", "erkek", or empty for a member whose record tells neither (a company).
QString genderOf(const QJsonObject &fields);
//! The name a recipient list shows: "uname", else "nameSurname".
QString memberName(const QJsonObject &fields);

//! The club's members the filter chooses, in the store's order: never a deleted one, and only
//! of the caller's branches (a branch chosen outside them is 403, Guard::branchFilter's rule).
QList<Record> matchingMembers(const RequestContext &context, const BulkFilter &filter);

//! Every record of a class as the wire gives it (a page's choices: professions, groups,
//! packages).
QJsonArray recordsJson(const RequestContext &context, const QString &className);

} // namespace bulk
} // namespace standin
