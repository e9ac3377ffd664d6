#pragma once

// The summary of one member that the member profile's home tab shows: the member's details with
// their references resolved, the membership status, the visits, the money figures the caller may
// see, the leads and the blacklist entries.
//
// Records it reads (all of the club, "user" names the member by id; a record may carry
// "createdDaysBeforeSeed" to date it that many days before it was stored):
// - "Abonelik": memberships, last day "bitisTarihi" (yyyy-MM-dd), and "GymUserPackets": member
//   packages ("userId"); either running makes the member "aktif", only ended ones "pasif";
// - "Ziyaret": visits, "dakika" (minutes inside) and "tahmini" (true when the exit was not read
//   and the minutes are an estimate);
// - "Lead": leads, "status", "category" (a "LeadKategori" id), "source" ({name}), "ownername",
//   "description";
// - "KaraListe": blacklist entries with their "reason";
// - "Gorusme": interviews, "message" and "guser" (the staff user who held it, by id).
// Money figures: "balance" is the account's balance on the club's side, a debt negative (the
// member's ledger postings, ledger.h, as the statement's "guncelBakiye"); "credit" the virtual
// wallet's balance; "vade" what the member's instalments still owe, by the statement's rule
// (finans_tahsilat_shared.h, openInstalments).

#include "standin/record_store.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

namespace standin::musteri {

inline const QString kMembershipClass = QStringLiteral("Abonelik");
inline const QString kVisitClass = QStringLiteral("Ziyaret");
inline const QString kLeadClass = QStringLiteral("Lead");
inline const QString kBlacklistClass = QStringLiteral("KaraListe");
inline const QString kInterviewClass = QStringLiteral("Gorusme");

//! Which money figures a caller may see (the finance module's keys, by the client's rule).
struct MoneyVisibility
{
    //! "bakiye" and "taksit": "st_profile_report_page" or "profilFinansOzet".
    bool balance = false;
    //! "sanal_cuzdan": "st_cuzdan_page" or "profilFinansOzet".
    bool wallet = false;
};

//! What `caller` (a staff record) may see of the money figures.
MoneyVisibility moneyVisibilityFor(const Record &caller);

//! The reply's result: "bilgiler", "abonelik", "ziyaret" (left out without visits), "finans"
//! (left out when the caller may see no figure; a figure the caller may not see is left out),
//! "leads" and "karaliste". `now` dates the membership status and the 30-day figures.
QJsonObject profileHomeReply(const RecordStore &store, const QString &accountNo, const Record &user,
                             MoneyVisibility money, const QDateTime &now);

} // namespace standin::musteri
