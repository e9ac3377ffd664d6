#pragma once

// A one-column PDF of plain text lines in an embedded TrueType font, so every letter a club
// writes (Turkish, Arabic) reaches the page: Arabic is joined into its presentation forms and a
// line whose first strong letter is Arabic runs right to left, right-aligned. Long lines wrap at
// spaces; pages follow as the lines need.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace standin {

//! The font the writer embeds: STRAVON_STANDIN_PDF_FONT when set, else DejaVu Sans of Debian's
//! fonts-dejavu-core (Latin, Turkish and Arabic with its presentation forms). Empty when none is
//! readable.
QString textPdfFontPath();

//! The PDF of `rows`, one line each (an empty row leaves an empty line); empty when the font
//! cannot be read.
QByteArray writeTextPdf(const QStringList &rows, const QString &fontPath = textPdfFontPath());

//! A PDF file of `objects` (object i + 1 is `objects[i]`, the first the document catalogue), with
//! its cross-reference table and trailer: what every PDF the stand-in writes is put together by.
QByteArray pdfOfObjects(const QList<QByteArray> &objects);

//! `logical` in the order it is drawn, Arabic letters in their joined forms: the visual form the
//! PDF lays down, left to right.
QString visualLine(const QString &logical);

} // namespace standin
