#pragma once

// The membership reports behind the module's routes, all-operations buttons and navigation, by
// the key of the entry that opens them ("paket_hareketleri", "aktif_abonelikler", ...).

#include <QString>

class QWidget;

namespace abonelik {

//! The report page of an entry key; null for a key that names no report.
QWidget *createAbonelikRaporPage(const QString &key);
//! The active members of one package (the dashboard's package tiles).
QWidget *createAboneAktiflerRaporu(const QString &packageId);

} // namespace abonelik
