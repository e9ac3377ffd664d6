#pragma once

// The catalogue keys the documents' stored statuses are shown with. A value the tables do not
// know is shown as it came; an empty one is left to the caller ("bilinmiyor", "yok").

#include "core/i18n/value_keys.h"

namespace evraktakip {

//! A document's "status": "waiting", "completed", "cancelled".
core::ValueKeys evrakStatusKeys();
//! A document's "alertStatus": "active", "disable".
core::ValueKeys alertStatusKeys();

} // namespace evraktakip
