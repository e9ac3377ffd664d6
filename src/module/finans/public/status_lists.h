#pragma once

// The two read-only status lists as record-list pages: each register's (`KasaDurumlari`, searched
// by name) and each bank account's (`BankaHesapDurumlari`, hidden while it loads) incoming,
// outgoing and balance, the figures shown as the number the server sent; the app bar's refresh
// loads again.

#include "page/record_list/record_list_descriptor.h"

namespace finans {

//! The register statuses ("kasaName", "inTotal", "outTotal", "balance").
recordlist::Descriptor kasaDurumlariDescriptor();
//! What the registers' page adds to the kit's page: the search by name.
void composeKasaDurumlari(recordlist::RecordListPage &page);
//! The bank account statuses ("accountName", "inTotal", "outTotal", "balance").
recordlist::Descriptor bankaHesapDurumlariDescriptor();

} // namespace finans
