#pragma once

// The two account forms other modules open for one member in a dialog: a collection onto the
// member's balance and a credit onto the member's virtual wallet.

#include "core/model/server_record.h"

#include <QCoroTask>

class QWidget;

namespace finans {

//! The collection form titled "bakiye_yukle" for `member` (the member's user record) in a dialog
//! at most 1200 pixels wide over `context`'s window: true when a collection was booked.
QCoro::Task<bool> openBakiyeYukleDialog(QWidget *context, core::ServerRecord member);
//! The virtual-wallet credit form titled "cuzdan_kredi_yukle" for `member` in the same kind of
//! dialog: true when credit was loaded.
QCoro::Task<bool> openCuzdanKrediYukleDialog(QWidget *context, core::ServerRecord member);

} // namespace finans
