#pragma once

#include <QString>

namespace standin {

class RecordStore;

//! Loads the demo data of a seed directory: every *.json, in name order, merged per club.
//!
//! One file per module. A file holds one entry, or a list of entries for several clubs:
//! {
//!   "accountNo": "100200",
//!   "classes": [ {"className": "Sube", "records": [ {"objectId": "...", ...fields}, ... ]}, ... ]
//! }
//! Exactly one file declares each club with "tenant" (its "_Tenant" record, "accountNo" inside)
//! in place of "accountNo". "objectId" is optional and lets records refer to each other. In
//! class "_User" a plain "password" field is replaced by its PBKDF2 "passwordHash" before
//! storing.
//!
//! A club is seeded in one write transaction. Each file leaves a "_SeedFile" record (objectId:
//! the file's name without ".json") in every club it seeded, so a restart seeds nothing twice
//! and a module file added later is seeded into an existing database (its records whose
//! objectId is already taken are left alone). A club seeded before the data was split into
//! module files (no "_SeedFile" records) takes the present files as seeded.
namespace seeder {

//! Returns false and fills errorText when a file is unreadable or malformed or a write fails;
//! clubs seeded before the failure stay seeded.
bool seedDirectory(RecordStore &store, const QString &directory, QString *errorText);

} // namespace seeder
} // namespace standin
