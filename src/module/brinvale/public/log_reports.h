#pragma once

// The log reports, for the program and for tools outside the module (the benchmark): the
// pages, their row cells and the delegate that paints them.

#include "module/brinvale/model/log_records.h"
#include "module/brinvale/view/report/log_cell_delegate.h"
#include "module/brinvale/view/report/log_reports.h"
