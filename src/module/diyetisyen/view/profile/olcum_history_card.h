#pragma once

// The card of one body measurement in the plan creation form: weight and BMI, the date, every
// value the record carries as a chip, and its note.

#include "module/diyetisyen/model/olcum_model.h"

class QWidget;

namespace diyetisyen {

QWidget *olcumHistoryCard(const OlcumModel &olcum);

} // namespace diyetisyen
