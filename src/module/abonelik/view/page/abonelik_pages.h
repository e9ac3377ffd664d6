#pragma once

// The pages the membership menus, buttons, routes, the member-profile button, the finance sales
// entry and the web-view pages open. The package catalogue, the settings pages (categories,
// groups, campaigns), the sale and member-package pages and the membership reports come with
// later versions: until then each opens an honest "not built yet" panel under its own title.

#include "core/model/server_record.h"

#include <QString>
#include <QVariantMap>
#include <optional>

class QWidget;

namespace abonelik {

//! A page of a later version titled with the translation of `titleKey`. With `ownAppBar` it
//! carries its own app bar (title, back and close), for callers that open it without the frame's,
//! so the user can always leave it. Object name "abonelikNotBuiltPage".
QWidget *createAbonelikNotBuiltPage(const QString &titleKey, bool ownAppBar);

//! The page behind a button, route or menu key (its title key: "aktif_abonelikler",
//! "paket_gruplari", "paketler_ve_ayarlari", ...). `ownAppBar`: the page is opened without the
//! frame's app bar and brings its own.
QWidget *createAbonelikPage(const QString &key, bool ownAppBar);

//! The module's home page (the navigation entry "abonelik"): `AboneHomePage`.
QWidget *createAbonelikHomePage();

//! The active members report of the package `packageId` (empty: every package), opened from a
//! package card of the dashboard without the frame's app bar.
QWidget *createAbonelikAktiflerPage(const QString &packageId);

//! The member's packages, opened from the member profile.
QWidget *createProfilePacksPage(const core::ServerRecord &member);

//! The package sales report, opened from the finance sales menu without the frame's app bar.
QWidget *createPaketSatislariPage();

//! The records a web-view page is opened with: the member ("user", class "_User") and, for the
//! pages of one package, the member's package ("packet", class "GymUserPackets").
struct WebViewRecords
{
    core::ServerRecord user;
    std::optional<core::ServerRecord> packet;
};

//! Reads the arguments of the web-view page `page` ("userpacket" needs "user"; "userpacketinfo"
//! and "useraddpacket" need "user" and "packet"). None when an argument is missing or is not a
//! JSON object (a map), or when the page is not one of the three.
std::optional<WebViewRecords> readWebViewRecords(const QString &page, const QVariantMap &arguments);

//! The web-view page `page` for `arguments`; the not-found message (object name
//! "abonelikWebViewNotFound") when readWebViewRecords refuses them.
QWidget *createAbonelikWebViewPage(const QString &page, const QVariantMap &arguments);

//! The text shown for a web-view address that names no page this client can open.
QString webViewNotFoundText();

} // namespace abonelik
