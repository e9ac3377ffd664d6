#pragma once

// The document templates and a template's items as record-list pages.

class QWidget;

namespace evraktakip {

//! The template list ("sablonListePage"), its first load started.
QWidget *createSablonListePage();

} // namespace evraktakip
