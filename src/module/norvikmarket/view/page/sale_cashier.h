#pragma once

// Cashier selection of the sale screen: the account cards, the selection view shown while no
// cashier is chosen, the change dialog of the app bar, and `setKasiyer`, which asks before a
// change empties a cart with lines.
//
// A card shows the account's branch ("Şube Belirtilmemiş" without one), its cash register,
// warehouse and bank account (each with its "... Yok" text when absent) and one chip per payment
// or search permission the record grants. The selection view lists the cards; with no account at
// all it shows a warning, and an administrator gets the panel that defines one (saving it reloads
// the sale page). The change dialog marks the selected account; tapping it does nothing, tapping
// another asks first when the cart has lines and closes only once the change was made.

#include "core/model/server_record.h"

#include <QCoroTask>
#include <QWidget>
#include <functional>

namespace norvikmarket {

class SaleScreen;

//! Makes `kasiyer` the screen's cashier (and the page's shared one). With lines in the cart it
//! asks first ("sepet_sifirlanacak") on `upContext` (the screen when null): true when the
//! cashier was set, false when the user declined.
QCoro::Task<bool> setKasiyer(SaleScreen &page, core::ServerRecord kasiyer,
                             QWidget *upContext = nullptr);
//! What follows a new cashier: the warehouse and the default payment kind.
void initKasiyer(SaleScreen &page);
//! The selection view (the body while no cashier is chosen).
QWidget *kasiyerSecimiYapin(SaleScreen &page, QWidget *parent = nullptr);
//! The change dialog of the app bar's cashier button; completes when it closed.
QCoro::Task<> openKasiyerDegistir(SaleScreen &page);

//! The mark at the start of an account card.
enum class KasiyerMark { box, ticked };

//! One account's card; a tap (press and release on it) runs `onTap`. Object name
//! "kasiyerCard", its property "objectId" the account's.
QWidget *kasiyerCard(const core::ServerRecord &kasiyer, KasiyerMark mark,
                     std::function<void()> onTap, QWidget *parent = nullptr);

} // namespace norvikmarket
