#pragma once

// The three document reports, each a page that checks its own permission and brings its own
// bar.

class QWidget;

namespace evraktakip {

//! Documents missing a file ("dosyasiEksikEvraklar").
QWidget *createDosyasiEksikEvraklar();
//! Document alerts ("evrakUyarilari").
QWidget *createEvrakTakipEvrakUyarilari();
//! Expired documents ("suresiDolanEvraklar").
QWidget *createEvrakTakipSuresiDolanEvraklar();

} // namespace evraktakip
