#pragma once

// The two lookup lists of the customer records, customer groups (`MusteriGruplariPage`) and
// professions (`MusteriMesleklerPage`), as record-list pages.

#include "page/record_list/record_list_descriptor.h"

namespace musteri {

//! The customer groups' page: calls, permission "grupEkleGuncelleSil", texts.
recordlist::Descriptor gruplarDescriptor();
//! The professions' page: calls, permission "meslekEkleGuncelleSil", texts.
recordlist::Descriptor mesleklerDescriptor();

} // namespace musteri
