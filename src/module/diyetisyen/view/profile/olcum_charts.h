#pragma once

// The progress charts of a member's measurements: the weight trend (an area), the BMI trend (a
// spline) and the latest two measurements compared by girth. The trends take the records in
// date order, one point per record that carries the value; a value stored as no number ("", an
// unreadable text) is a gap, a value with a decimal comma ("72,5") a point.

#include "module/diyetisyen/model/olcum_model.h"

#include <QList>
#include <QStringList>

class QWidget;

namespace diyetisyen {

//! One trend: its category labels ("dd/MM") and values (NaN for a gap).
struct OlcumTrend
{
    QStringList labels;
    QList<double> values;
};
//! The trend of `key` over `sorted` (oldest first): the records that carry the key; a record
//! without a date is labelled with `now`.
OlcumTrend olcumTrend(const QList<OlcumModel> &sorted, const QString &key, const QDateTime &now);

//! The card of the overview: the two trends (their placeholder when no record carries the
//! value) and, with two or more records, the comparison of the latest two.
QWidget *olcumProgressCharts(const QList<OlcumModel> &records, QWidget *parent);

} // namespace diyetisyen
