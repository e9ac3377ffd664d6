#pragma once

#include <QDateTime>
#include <QString>

namespace report {

//! The slug of a text: trimmed, lower case, accented Latin letters plain, runs of white space
//! one hyphen, and every character but letters and digits (of any script), "_" and "-" dropped,
//! marks and file-system separators among them.
QString slugify(const QString &text);

//! The export time stamp "dd-MM-yyyy-HH-mm-sss", where "sss" is the seconds on three digits.
QString exportTimeStamp(const QDateTime &localTime);

//! The spreadsheet name of a report: the slug of title, "-" and the time stamp, with ".xlsx".
QString excelFileName(const QString &title, const QDateTime &localTime);

} // namespace report
