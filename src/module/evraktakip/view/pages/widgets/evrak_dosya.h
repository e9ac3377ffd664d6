#pragma once

// A document's file ("evrak": "fileName", "type"), opened where the profile's cards and the
// reports' details offer it: a PDF on a page of its own titled "pdf_goruntuleyici", a picture in
// the full-window photo viewer, from the address the stored-file tile loads it from.

#include <QJsonValue>
#include <QString>

class QWidget;

namespace evraktakip {

//! What a document's file opens in.
enum class EvrakViewer { none, pdf, image };

//! The viewer of `file`: "pdf" and "image" with a file name; none otherwise.
EvrakViewer viewerOf(const QJsonValue &file);
//! The address the viewers load `file` from (the session token of a private file included).
QString evrakFileAddress(const QJsonValue &file);
//! Opens `file` over the window of `context`; what it opened.
EvrakViewer openEvrakFile(QWidget *context, const QJsonValue &file);

} // namespace evraktakip
