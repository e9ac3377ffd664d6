#pragma once

// The factories of the shelf pages, for the module's registration and the home page's
// navigation: the shelf and motor configuration ("otomatRaflarConfig") and the shelf settings
// ("otomatRafDuzenle", also the web-view route "otomat-raf-duzenleme"), and what their dialogs
// share.

#include "core/model/rest_result.h"

#include <QCoroTask>
#include <functional>

class QObject;
class QStackedWidget;
class QWidget;

namespace otomat {

//! `OtomatRaflariConfigPage`: the machines' shelves and motors.
QWidget *createRaflariConfigPage(QWidget *parent = nullptr);
//! `OtomatRafAyarlari`: each shelf's product, price, capacity and stock.
QWidget *createRafAyarlariPage(QWidget *parent = nullptr);

//! The save of a shelf dialog whose body is `stack` (the form its page 0, the busy bar its
//! page 1), started and not awaited: while `call` is out the busy bar shows and `*saving` (a
//! flag of `page`) is raised; a refusal shows the server's message and keeps the dialog with
//! what was typed (`core::awaitedSave`); once saved, `saved` is told (when given) and the
//! dialog around `stack` closes. `what` names the save in the log.
void saveFromShelfDialog(QObject *page, bool *saving, QStackedWidget *stack,
                         std::function<QCoro::Task<core::RestResult>()> call,
                         std::function<void(QWidget *stack)> saved, const char *what);

} // namespace otomat
