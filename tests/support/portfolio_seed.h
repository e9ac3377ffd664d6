#pragma once

// The sales representatives' and portfolios' demo club (tests/fixtures/crm_temsilci): a
// representative of two branches with 120 customers, members of every segment, balances owed,
// in credit, settled and none, and members nobody holds. Kept out of the stand-in's own seed, so
// that the other modules' lists and counts stay as they were; the portfolio tests seed it into
// their stand-in after it started.

#include "standin/record_store.h"
#include "standin/seeder.h"

#include <QString>

namespace testsupport {

//! Seeds the portfolio club into `store`; false, with the reason in `error`, when it failed.
inline bool seedPortfolioClub(standin::RecordStore &store, QString *error)
{
    // Every test folder sits beside tests/fixtures.
    return standin::seeder::seedDirectory(
        store, QStringLiteral(QT_TESTCASE_SOURCEDIR "/../fixtures/crm_temsilci"), error);
}

} // namespace testsupport
