#pragma once

// The machine pages of the vending module, for its registration: each factory makes the page
// ready to be opened full screen.

#include <QJsonObject>

class QWidget;

namespace otomat {

//! `OtomatEkle`, a new machine.
QWidget *createOtomatEkle();
//! `OtomatDuzenle` for a machine record as the list has it.
QWidget *createOtomatDuzenle(const QJsonObject &machine);
//! `OtomatV1ToV3`, the conversion of an old device.
QWidget *createOtomatV1ToV3();

} // namespace otomat
