#pragma once

// The pages of the virtual POS module that its home navigation, its web-view page and its
// member-profile button open, in one table: which page, under which title, with or without the
// frame's app bar. The recurring payments are not part of this version: they open as
// `shell::notBuiltPage`.

#include <QPointer>
#include <QString>
#include <QWidget>

namespace sanalPos {

enum class SanalPosPage {
    yeniOdemeLink,           //!< a new payment link
    aktifOdemeLinkleri,      //!< the waiting links
    tamamlananOdemeLinkleri, //!< the paid links
    gecersizOdemeLinkleri,   //!< the expired and cancelled links
    yeniTekrarliOdeme,       //!< a new recurring payment
    aktifOdemeler,           //!< the active recurring payments
    basarisizOdemeler,       //!< the failed recurring payments
    iptalIslemler,           //!< the cancelled recurring payments
    tamamlananIslemler,      //!< the completed recurring payments
    islemDokumu,             //!< the transaction statement
    loglar,                  //!< the POS log
    sanalPoslar              //!< the POS accounts
};

//! The title key of a page as its entry opens it (also the entry's own key).
QString sanalPosPageTitle(SanalPosPage page);
//! Whether the page opens without the frame's app bar (it brings its own).
bool sanalPosPageHasOwnAppBar(SanalPosPage page);
//! A new instance of the page.
QWidget *createSanalPosPage(SanalPosPage page);
//! Opens the page full screen over `context`, titled by its translated title.
void openSanalPosPage(QPointer<QWidget> context, SanalPosPage page);

} // namespace sanalPos
