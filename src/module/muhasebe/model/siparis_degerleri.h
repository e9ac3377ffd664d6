#pragma once

// The stored values of an order that are shown through catalogue keys: its status (as the
// order list works it out) and its department ("type"). `MuhasebeModule::valueKeyTables` lists
// them, so the catalogue check asks every language for their keys.

#include "core/i18n/value_keys.h"

namespace muhasebe {

//! "acik", "kapali", "odendi" and "iptal_edildi", each shown by its own key.
core::ValueKeys siparisDurumuKeys();
//! The departments with a label of their own ("gym", "restaurant", "gympack"); any other
//! department is shown as it came.
core::ValueKeys siparisDepartmaniKeys();
//! The order list's department filter after "tumu", in its order: "Gym", then the module's
//! departments by their own keys.
core::ValueKeys siparisDepartmanFiltresiKeys();

} // namespace muhasebe
