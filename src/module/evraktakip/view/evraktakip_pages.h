#pragma once

// The pages the module's entries open (the named pages, the all-operations buttons, the home
// page's navigation and counters), in one table: which page, under which title, with or without
// the frame's app bar.

#include <QPointer>
#include <QString>
#include <QWidget>

namespace evraktakip {

enum class EvrakTakipPage {
    ozelKodlar,           //!< the special-code list
    sablonlar,            //!< the template list
    dosyasiEksikEvraklar, //!< documents missing a file
    suresiDolanEvraklar,  //!< expired documents
    evrakUyarilari,       //!< document alerts
};

//! The page's named-page name (also its title key on the home page's navigation).
QString evrakTakipRouteName(EvrakTakipPage page);
//! The permission code that shows the page's entries.
QString evrakTakipPagePermission(EvrakTakipPage page);
//! Whether the page brings its own bar (the three reports): it opens without the frame's.
bool evrakTakipPageHasOwnAppBar(EvrakTakipPage page);
//! A new instance of the page.
QWidget *createEvrakTakipPage(EvrakTakipPage page);
//! Opens a new instance full screen over `context` titled `title` (already translated), with
//! the frame's app bar unless the page brings its own.
void openEvrakTakipPage(QPointer<QWidget> context, EvrakTakipPage page, const QString &title);

} // namespace evraktakip
