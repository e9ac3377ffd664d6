#pragma once

// The special-code list as a record-list page.

class QWidget;

namespace evraktakip {

//! The special-code list ("ozelKodListePage"), its first load started.
QWidget *createOzelKodListePage();

} // namespace evraktakip
