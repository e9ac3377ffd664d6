#pragma once

// The accounting orders of the stand-in ("MuhasebeSiparis" with their "MuhasebeSiparisKalem"
// lines), read by the "muhasebe/siparis" routes and the accounting home page's figures.

#include "standin/record_store.h"
#include "standin/router.h"

#include <QString>

namespace standin::muhasebe {

inline const QString kSiparis = QStringLiteral("MuhasebeSiparis");

//! An order counts as active until it is closed or cancelled.
bool mhOrderActive(const Record &order);
//! Whether a line of the sales order still has something that no invoice holds.
bool mhOrderUninvoiced(const RequestContext &context, const Record &order);

} // namespace standin::muhasebe
