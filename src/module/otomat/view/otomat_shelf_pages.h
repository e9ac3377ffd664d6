#pragma once

// The factories of the shelf pages, for the module's registration and the home page's
// navigation: the shelf and motor configuration ("otomatRaflarConfig") and the shelf settings
// ("otomatRafDuzenle", also the web-view route "otomat-raf-duzenleme").

class QWidget;

namespace otomat {

//! `OtomatRaflariConfigPage`: the machines' shelves and motors.
QWidget *createRaflariConfigPage(QWidget *parent = nullptr);
//! `OtomatRafAyarlari`: each shelf's product, price, capacity and stock.
QWidget *createRafAyarlariPage(QWidget *parent = nullptr);

} // namespace otomat
