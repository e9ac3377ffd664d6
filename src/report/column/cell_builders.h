#pragma once

// The cells and header cells that many reports draw alike. A report whose cell looks different
// builds on these and sets its own fields after them.

#include "report/column/auto_report_column.h"
#include "report/notifier/report_notifier.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace report {

//! A header cell showing the catalogue's text for `key` (none for a null or blank key), centred
//! or at the cell's leading edge.
ReportHeaderCell headerCell(const char *key, bool centred);
//! `headerCell`, and a header at the leading edge also aligned there, vertically centred.
ReportHeaderCell alignedHeaderCell(const char *key, bool centred = true);
//! One `headerCell` per catalogue key, all centred or all at the leading edge.
QList<ReportHeaderCell> headerCells(const QStringList &keys, bool centred);
QList<ReportHeaderCell> headerCells(std::initializer_list<const char *> keys, bool centred);

//! A `Text` cell showing `text` as it is, centred or at the leading edge.
CellView textCell(QString text, bool centred = false);
//! `textCell`, or an `Empty` cell when there is no text.
CellView textOrEmptyCell(QString text, bool centred = false);
//! A centred `textCell` drawn as a rounded tag tinted with `colour`.
CellView badgeCell(QString text, const QColor &colour);
//! A centred `textCell` in the theme's primary colour and medium weight: a pressable text.
CellView linkCell(QString text);
//! A centred `textCell` in small type over a grey second line (a day over its time).
CellView detailCell(QString text, QString detail);

} // namespace report
