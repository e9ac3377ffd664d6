#pragma once

// Cashier selection of the sale screen: the account cards, the selection view shown while no
// cashier is chosen, the change dialog of the app bar, and `setKasiyer`, which asks before a
// change empties a cart with lines.

#include "core/model/server_record.h"

#include <QCoroTask>
#include <QWidget>

namespace norvikmarket {

class SaleBodyPage;

//! Makes `kasiyer` the screen's cashier (and the page's shared one). With lines in the cart it
//! asks first ("sepet_sifirlanacak") on `upContext` (the screen when null): true when the
//! cashier was set, false when the user declined.
QCoro::Task<bool> setKasiyer(SaleBodyPage &page, core::ServerRecord kasiyer,
                             QWidget *upContext = nullptr);
//! What follows a new cashier: the warehouse and the default payment kind.
void initKasiyer(SaleBodyPage &page);
//! The selection view (the body while no cashier is chosen).
QWidget *kasiyerSecimiYapin(SaleBodyPage &page, QWidget *parent = nullptr);
//! The change dialog of the app bar's cashier button; completes when it closed.
QCoro::Task<> openKasiyerDegistir(SaleBodyPage &page);

} // namespace norvikmarket
