#pragma once

// What the virtual POS routes and the package sale share of a POS account ("SanalPosHesap"):
// its merchant password and secure key never leave the server, whichever route answers it.

#include "standin/record_store.h"

#include <QJsonObject>
#include <QString>

namespace standin::sanalpos {

inline const QString kPosClass = QStringLiteral("SanalPosHesap");
inline const QString kMerchantPassword = QStringLiteral("merchantPassword");
inline const QString kSecureToken = QStringLiteral("secureToken");

//! A POS account as any answer carries it: its stored fields without its secrets.
inline QJsonObject posWithoutSecrets(const Record &pos)
{
    QJsonObject json = pos.toJson();
    json.remove(kMerchantPassword);
    json.remove(kSecureToken);
    return json;
}

} // namespace standin::sanalpos
