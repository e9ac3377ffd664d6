#pragma once

// What the module's lists of saved items (datasets, workflows) share as column reports: their
// filter settings, how their page is mounted with the branch source, and the centred button for
// a new item above the table.

#include "report/model/core_report_model.h"
#include "report/page/core_auto_report_page.h"

#include <QString>
#include <functional>

class QWidget;

namespace intelligence {

//! The lists' filter settings: no date, time or field choice and no branch choice.
report::CoreReportModel::Params listReportParams();

//! Mounts `report`'s page into `host` (the page the report describes) with the branch source
//! and tells `press` of every pressed cell while `host` lives.
report::CoreAutoReportPage *mountListReport(report::AutoReport &report, QWidget *host,
                                            report::CellPress press);

//! The filter row's button for a new item, centred: `text` its title, `objectName` its name,
//! `onTap` what a tap does.
QWidget *newItemButtonRow(const QString &text, const QString &objectName,
                          std::function<void()> onTap);

} // namespace intelligence
