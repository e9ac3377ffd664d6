#pragma once

// The VIP, loyalty, blacklist and tag club (tests/fixtures/crm_sadakat): 60 VIP customers of
// every level (a quarter without a note, a third with a representative), loyal and risky
// members with phones written "0532 …", "90…", "+49…" and "+90", blacklist entries in force
// and lifted in two branches, and a tag on 40 members beside tags of a third kind. Kept out of
// the stand-in's own seed so the other modules' lists and counts stay as they were.

#include "standin/record_store.h"
#include "standin/seeder.h"

#include <QString>

namespace testsupport {

//! Seeds the club into `store`; false, with the reason in `error`, when it failed.
inline bool seedSadakatClub(standin::RecordStore &store, QString *error)
{
    return standin::seeder::seedDirectory(
        store, QStringLiteral(QT_TESTCASE_SOURCEDIR "/../fixtures/crm_sadakat"), error);
}

} // namespace testsupport
