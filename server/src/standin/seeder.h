#pragma once

#include <QString>

namespace standin {

class RecordStore;

//! Loads tenants from the JSON fixtures of a seed directory (every *.json, in name order).
//!
//! One file per tenant:
//! {
//!   "tenant":  {"accountNo": "100200", "name": "Demo Spor Kulübü", ...},
//!   "classes": [ {"className": "Sube", "records": [ {"objectId": "...", ...fields}, ... ]}, ... ]
//! }
//! "objectId" is optional and lets records refer to each other. In class "_User" a plain
//! "password" field is replaced by its PBKDF2 "passwordHash" before storing.
//! A tenant whose "_Tenant" record already exists is left alone, so seeding an existing
//! database changes nothing (beyond listing it in the club index, see tenant_index.h).
namespace seeder {

//! Returns false and fills errorText when a fixture is unreadable or a write fails; tenants
//! seeded before the failure stay seeded.
bool seedDirectory(RecordStore &store, const QString &directory, QString *errorText);

} // namespace seeder
} // namespace standin
