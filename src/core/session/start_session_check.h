#pragma once

#include <QCoroTask>

namespace core {

//! Sends the session check of the saved login this start signs in with (the only one, with no
//! lock code) while the window is still being built, with the modules' requests that go beside
//! it (`AppModule::sessionCheckSent`). The first confirmation after it
//! (`AccountModel::setParseCurrentUser`) takes its answer when it is composed as that
//! confirmation's own would be, and drops it otherwise; signing out drops it too.
QCoro::Task<> sendStartSessionCheck();

} // namespace core
