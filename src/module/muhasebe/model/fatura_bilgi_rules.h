#pragma once

// The billing party: its nineteen stored keys, the form's prefill from the customer, the form's
// save checks, the map the form sends, and the check of a party before an e-invoice is sent
// (whose messages the invoice view shows and which blocks the sending while one fails).

#include "core/model/ordered_json.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace muhasebe {

//! The nineteen keys of a party, in the order the form sends them.
const QStringList &faturaBilgiKeys();

//! The form's texts, by party key.
using PartyFields = QHash<QString, QString>;

//! A new party's texts from the customer: name, surname, identity, address, phone, tax office
//! and the country "Türkiye"; missing customer fields give empty texts.
PartyFields prefillFromCustomer(const QJsonObject &customer);
//! A stored party's texts: its "bilgiler" (empty texts without it).
PartyFields fieldsOfStoredParty(const QJsonObject &party);
//! True for a legal person: a stored "tip" other than "gercek" (a missing "tip" is a person).
bool storedPartyIsCompany(const QJsonObject &party);

//! The first save check that fails, as its translation key; none when all pass.
std::optional<QString> partyFormRefusal(bool company, const PartyFields &fields);
//! "tip" then the nineteen keys, each trimmed (every key, whatever the kind).
core::OrderedJsonObject partyMap(bool company, const PartyFields &fields);

//! The failed rules of a party before an e-invoice is sent: result key → message key, in the
//! rules' order. Empty for any document type but "eInvoice"; "general" when no party is chosen.
QList<QPair<QString, QString>> validateCustomerData(const QString &documentType,
                                                    const std::optional<QJsonObject> &party,
                                                    bool customerIsCompany);

//! The e-mail rule of the party check.
bool isValidEmail(const QString &email);

} // namespace muhasebe
