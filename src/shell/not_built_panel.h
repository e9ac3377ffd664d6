#pragma once

#include <QString>

class QWidget;

namespace shell {

//! What a page shows while its content is not part of this version: a quiet framed note with
//! `title` as its heading (none when empty) and the text of "bolum_henuz_hazir_degil" under it.
//! Nothing has gone wrong, so nothing here looks like an error. The colours follow the theme,
//! also when it changes while the panel is shown. Object names: the panel "notBuiltPanel", the
//! heading "notBuiltTitle", the note "notYetAvailable".
QWidget *notBuiltPanel(const QString &title, QWidget *parent = nullptr);

//! A whole page of a later version: the panel, and with `ownAppBar` a `core::PageAppBar` (title,
//! back and close) above it, for pages opened without the frame's, so the user can always leave.
//! Either that bar or the frame's shows `title`, so the panel does not repeat it: its heading is
//! kept hidden, as the page's title for whoever reads the page. The page is named `objectName`.
QWidget *notBuiltPage(const QString &title, bool ownAppBar, const QString &objectName);

} // namespace shell
