#pragma once

// The pages of the vending module that its home navigation, the all-operations button and the
// web-view router open, in one table: which page, under which title, with or without the
// frame's app bar. A page that is not part of this version opens as `shell::notBuiltPage`.

#include <QPointer>
#include <QString>
#include <QWidget>

namespace otomat {

enum class OtomatPage {
    rafAyarlari,  //!< shelf settings
    satislar,     //!< the sales report
    satisOzeti,   //!< the stock summary report
    loglar,       //!< the device log
    urunGrubu,    //!< product groups
    otomatlar,    //!< the machine list
    raflarConfig, //!< shelves and motors
    v1ToV3        //!< the device version conversion
};

//! The title key of a page as its entry opens it.
QString otomatPageTitle(OtomatPage page);
//! Whether the page opens without the frame's app bar (it brings its own).
bool otomatPageHasOwnAppBar(OtomatPage page);
//! A new instance of the page.
QWidget *createOtomatPage(OtomatPage page);
//! Opens the page full screen over `context`, titled by its translated title.
void openOtomatPage(QPointer<QWidget> context, OtomatPage page);

} // namespace otomat
