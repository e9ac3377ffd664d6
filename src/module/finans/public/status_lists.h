#pragma once

// The two read-only status lists as record-list pages: each register's (`KasaDurumlari`, searched
// by name) and each bank account's (`BankaHesapDurumlari`, hidden while it loads) incoming,
// outgoing and balance, the figures shown as the number the server sent; the app bar's refresh
// loads again.

#include "page/record_list/record_list_descriptor.h"

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace finans {

//! The register statuses ("kasaName", "inTotal", "outTotal", "balance").
recordlist::Descriptor kasaDurumlariDescriptor();
//! The bank account statuses ("accountName", "inTotal", "outTotal", "balance").
recordlist::Descriptor bankaHesapDurumlariDescriptor();

//! What each page's factory adds to the kit's page: the app bar with the back block and the
//! refresh button, and the look while a load runs (the registers' busy bar over the bar, the
//! accounts' cards hidden); the registers' search by name.
void composeKasaDurumlariPage(recordlist::RecordListPage &page);
void composeBankaHesapDurumlariPage(recordlist::RecordListPage &page);

} // namespace finans
