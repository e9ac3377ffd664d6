#pragma once

// The pages the finance menus, buttons and routes open. The settings pages (registers, banks,
// currencies, payment types, statuses, spreadsheet imports) are built; reports and wallet
// reports come with later versions: until then each opens an honest "not built yet" panel under
// its own title.

#include "module/finans/model/gelir_gider_type.h"

#include <QString>
#include <functional>

class QWidget;

namespace finans {

//! Title key of the entry page of `type`: "gelir_ekle" or "gider_ekle".
QString gelirGiderTitleKey(GelirGiderType type);

//! Builds the income or expense entry page. The page closes with true after an entry was saved.
//! `ownAppBar`: the page is opened without the frame's app bar and brings its own.
using GelirGiderPageFactory = std::function<QWidget *(GelirGiderType type, bool ownAppBar)>;

//! A page of a later version titled with the translation of `titleKey`. With `ownAppBar` it
//! carries its own app bar (title, back and close), for callers that open it without the frame's,
//! so the user can always leave it. Object name "finansNotBuiltPage".
QWidget *createFinansNotBuiltPage(const QString &titleKey, bool ownAppBar);

//! The page behind a button, route or menu key: a settings page when it is built, else the
//! not-built page of `key`. The settings pages bring their own app bar whatever `ownAppBar`
//! says, except the spreadsheet imports, which never do.
QWidget *createFinansPage(const QString &key, bool ownAppBar);
//! The title key of the page behind a button or route key: the key itself, except where the
//! page is known by another name ("masraflar_raporu" is the "alim_rapor" report).
QString finansPageTitleKey(const QString &key);

//! The income or expense entry page through the finance module's factory (the not-built page
//! while the module has none, or when no finance module is registered).
QWidget *createGelirGiderEklePage(GelirGiderType type, bool ownAppBar);

} // namespace finans
