#pragma once

// The pages the entry-control menus, buttons, routes, the right-bar tab, the member-profile
// buttons and hooks and the web-view page open. The entry reports, the member entry pages and the
// visit summary come with later versions: until then each opens an honest "not built yet" panel
// under its own title.

#include "core/model/server_record.h"

#include <QString>
#include <QVariantMap>

class QWidget;

namespace geciskontrol {

//! A page of a later version titled with the translation of `titleKey`. With `ownAppBar` it
//! carries its own app bar (title, back and close), for callers that open it without the frame's,
//! so the user can always leave it. Object name "gecisKontrolNotBuiltPage".
QWidget *createGecisKontrolNotBuiltPage(const QString &titleKey, bool ownAppBar);

//! The page behind an all-operations button or a named route, by its label or route key
//! ("tum_gecisler", "turnike_ayarlari", "gun_istatistigi", ...). `ownAppBar`: the page is opened
//! without the frame's app bar and brings its own.
QWidget *createGecisKontrolPage(const QString &key, bool ownAppBar);

//! The module's home page (the navigation entry "gecis_kontrol").
QWidget *createGecisKontrolHomePage();

//! The content of the right-bar tab "last_pass": the latest passes and the occupancy, loaded
//! through the data provider's "son-gecisler".
QWidget *createLastPassContent();

//! A member page of the profile buttons ("turnike_gecisleri", "gecis_engel_ekle_kaldir",
//! "misafir_gecisi"), built with the member record.
QWidget *createMemberEntryPage(const QString &key, const core::ServerRecord &member);

//! The member's facility visit summary, the body of the visit-history dialog.
QWidget *createTesisZiyaretOzet(const QString &userId);

//! The member command panel of the facility-status dialog: the member's pass through a chosen
//! turnstile.
QWidget *createMemberCommandPanel(const QString &userId);

//! The web-view page "tumGecisler" (all passes).
QWidget *createTumGecislerWebViewPage(const QVariantMap &arguments);

} // namespace geciskontrol
