#pragma once

// The shop's cashier definitions ("MarketKasiyer") as the back office reads them: the cashier
// list, a staff user's "kasiyerSubeleri" in the permission editor's "user/role/<id>", and the
// role that marks a staff user a cashier. The till's start-up reads the same records
// (norvik_market_routes.cpp).

#include "standin/record_store.h"
#include "standin/router.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace standin::kasiyer {

inline const QString kClass = QStringLiteral("MarketKasiyer");
//! The till permission flags of a definition, each stored as a JSON boolean: the back office
//! writes them and the till's start-up lists them as stored.
inline const QStringList kFlags{
    QStringLiteral("nakitTahsilat"),    QStringLiteral("kkTahsilat"),
    QStringLiteral("cariTahsilat"),     QStringLiteral("kuponKullanimi"),
    QStringLiteral("puanKullanimi"),    QStringLiteral("sanalCuzdanTahsilat"),
    QStringLiteral("indirimYapabilir"), QStringLiteral("aboneArama")};
//! The permission key of the staff role "Cashier": granting it makes the user a cashier.
inline const QString kCashierRole = QStringLiteral("market-Cashier");

//! A definition with the names the pages show: "uname", "subeAdi", "kasaAdi", "bankaHesapAdi",
//! "depoAdi", and the client's "bankAccountId" beside the stored "bankaHesapId".
QJsonObject definitionJson(const RequestContext &context, const Record &definition);
//! The live definitions of a staff user, in store order, as definitionJson writes them.
QJsonArray definitionsOf(const RequestContext &context, const QString &userId);

} // namespace standin::kasiyer
