#pragma once

#include <QString>

class QWidget;

namespace shell {

//! Loads the catalogue of `code`, makes it the saved language that requests carry, and sets
//! the application's locale and layout direction. False, with nothing changed, when no
//! catalogue of that code loads.
bool switchLanguage(const QString &code);

//! Builds the signed-in shell of `context`'s window afresh, so that every text and the layout
//! direction follow a language change. Open pages of the content area close. Nothing happens
//! outside a signed-in shell.
void rebuildShell(QWidget *context);

} // namespace shell
