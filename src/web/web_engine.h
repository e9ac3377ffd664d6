#pragma once

#include <QLoggingCategory>

class QWebEngineProfile;

Q_DECLARE_LOGGING_CATEGORY(lcWeb)

namespace web {

//! The profile every web view of the client shares, made on first use. It keeps nothing on
//! disk: no HTTP cache, no persistent cookies, no visited-links history, so pages opened with the
//! session's headers leave no trace once the program ends. Requires a QApplication. Made first,
//! before any view: as root it switches Chromium's sandbox off (logged once), without which the
//! engine would not start.
QWebEngineProfile *sharedProfile();

//! Application attributes the engine needs; call before the QApplication is constructed.
void prepareApplication();

} // namespace web
