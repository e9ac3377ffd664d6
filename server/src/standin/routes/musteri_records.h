#pragma once

// What the customer routes ("musteri", "crm/potansiyel") and the customer lists share: the record
// classes of the customer form's choices, which users count as members, prospects and deleted
// members, and the wire form of a member record.
//
// Members are "_User" records with "tip" "musteri" and "isStaff" false. A prospect (a customer
// the CRM created, not yet a member) carries "potansiyel" true and "isCustomer" false; a member
// created by the customer form carries "isCustomer" true. A deleted member keeps its record with
// "isDeleted" true. Trainers carry "isCoach", sales representatives "isTemsilci"; both list the
// branches they serve in "branchIds".

#include "standin/envelope.h"
#include "standin/record_store.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace standin::musteri {

inline const QString kModule = QStringLiteral("musteri");
inline const QString kProfessionClass = QStringLiteral("Meslek");
inline const QString kGroupClass = QStringLiteral("MusteriGrubu");
inline const QString kChannelClass = QStringLiteral("SatisKanali");
inline const QString kLeadCategoryClass = QStringLiteral("LeadKategori");
inline const QString kCustomFieldClass = QStringLiteral("MusteriOzelAlan");
inline const QString kRequiredRuleClass = QStringLiteral("MusteriZorunluAlan");
inline const QString kBloodGroupClass = QStringLiteral("KanGrubu");
inline const QString kCardClass = QStringLiteral("RfidKart");
//! The class the client gives the blood-group records it builds from the names.
inline const QString kBloodGroupWireClass = QStringLiteral("kangrubu");

//! A seeded record may carry this many days: its registration moment is that long before the
//! moment it was stored (a fixture cannot set "createdAt", which the store sets itself).
inline const QString kDaysBeforeSeed = QStringLiteral("createdDaysBeforeSeed");

//! Far above a club's records of one class; the store's page limit for whole-class scans.
constexpr int kAllRecords = 100000;

//! Every record of a class in the club, in store order.
QList<Record> listAll(const RecordStore &store, const QString &accountNo, const QString &className);

//! The club's custom fields that `keep` accepts, by their "order", as the pages read them.
QJsonArray customFieldsJson(const RecordStore &store, const QString &accountNo,
                            const std::function<bool(const Record &field)> &keep);

bool flag(const Record &record, const QString &key);
//! A member or prospect: not staff, of kind "musteri".
bool isMember(const Record &user);
bool isProspect(const Record &user);
//! Why a customer route may not change `user` for `caller`: a staff user's record (its login,
//! e-mail, picture, warning, branch, name) changes through the staff routes and their
//! permissions only, and an administrator's record only by an administrator. None when it may.
std::optional<Reply> customerChangeRefusal(const Record &caller, const Record &user);
bool isDeleted(const Record &user);
//! A customer record of the all-customers list and of the customers dashboard's total: a member
//! or prospect (isMember) that is not deleted. One rule, so the dashboard counts what the list
//! shows.
bool isListedCustomer(const Record &user);
bool isCoach(const Record &user);
bool isRepresentative(const Record &user);

//! A reference as an id: the id text itself or a nested record with its objectId.
QString referenceId(const QJsonObject &fields, const QString &key);
//! The member's group id: the nested "group", else the plain id "musteriGrubu".
QString groupId(const QJsonObject &fields);

//! When the member registered: the stored creation moment, moved back by kDaysBeforeSeed.
QDateTime registeredAt(const Record &user);
//! The stored wire form, with "createdAt" the registration moment and without kDaysBeforeSeed.
QJsonObject memberJson(const Record &user);

//! The club's blood groups ("0 RH +", ...), in their order; the eight standard ones when the
//! club keeps none.
QStringList bloodGroups(const RecordStore &store, const QString &accountNo);

//! The name of a branch of the club ("branchName", else "name"); empty for none.
QString branchName(const RecordStore &store, const QString &accountNo, const QString &branchId);

//! The trainers (`isCoach`) or representatives (`isRepresentative`) of the club as the form's
//! drop-downs read them: objectId, nameSurname, uname, the two flags and "branchIds"; by name.
QJsonArray staffChoices(const RecordStore &store, const QString &accountNo,
                        bool (*kind)(const Record &));

//! Records sorted by their folded "name" (Turkish letters beside their plain ones), then id.
QJsonArray sortedByName(const QList<Record> &records);
//! The choice lists of the member form and the member query: professions, groups and channels
//! by name, representatives and coaches.
QJsonObject memberChoices(const RecordStore &store, const QString &accountNo);

} // namespace standin::musteri
