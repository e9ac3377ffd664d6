#pragma once

#include "report/export/report_output.h"

#include <QString>

class QPagedPaintDevice;

namespace report {

//! The text as printed: empty when blank, otherwise with the twelve Turkish letters ş Ş ı İ ö Ö
//! ç Ç ğ Ğ ü Ü written as s S i I o O c C g G u U.
QString fixLang(const QString &text);

//! Lays `output` out on `device` (a QPdfWriter or a QPrinter) as a flow of pages: the title
//! centred in 16 points, then the header row in bold and the rows in 10 points, each followed by
//! a 0.7 point divider. Sets the device to A4 with 20 mm margins. False when the device refused
//! to paint or to start a page.
bool paintReport(QPagedPaintDevice &device, const ReportOutput &output);

//! Writes the printed form of `output` to a PDF file at `path`; false when it could not.
bool writeReportPdf(const QString &path, const ReportOutput &output, const QString &documentTitle);

} // namespace report
