#pragma once

// The columns of the lead reports: the shared columns A to K of the lead column reports and the
// task, pipeline and interaction columns, each with its header, widths, cell, export text and
// the action a press on it runs. Cells and export texts read the row the same way: a value the
// row lacks (or a date it cannot read) is "-", never a made-up one.

#include "module/crm/api/lead/lead_report_api.h"
#include "report/column/auto_report_column.h"
#include "report/model/report_table_size.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>

namespace crm {

//! What a press on a cell opens.
enum class LeadRowAction {
    none,
    //! The lead detail of the row's "objectId".
    lead,
    //! The lead detail of the row's "leadId" on its activities tab.
    leadActivities,
    //! The profile of the row's "ownerId", titled with "ownername".
    owner,
    //! The profile of the row's "userId", titled with "customername".
    customer,
    //! The row's activities in a dialog.
    activities,
};

struct LeadReportColumn
{
    QString key;
    //! The header's text key; " " for none.
    QString titleKey;
    report::TableSize width = report::TableSize(120);
    report::TableSize narrowWidth = report::TableSize(120);
    bool centred = true;
    LeadRowAction action = LeadRowAction::none;
    std::function<report::CellView(const QJsonObject &row)> cell;
    //! The text of the export and the printout.
    std::function<QString(const QJsonObject &row)> text;
};

//! A shared column by its letter, 'A' to 'K'.
LeadReportColumn leadColumn(char letter);
//! The columns of a lead column report, in order.
QList<LeadReportColumn> leadReportColumns(LeadReportKind kind);

//! A row's date-time in the reports' form, "-" when it is missing or unreadable.
QString leadReportDateTime(const QJsonValue &value);
//! The shown text of a value: "-" for a missing or empty one.
QString leadReportText(const QJsonValue &value);
//! The `field` of an embedded record ("branch" → "branchName"); "-" when there is none.
QString leadEmbeddedText(const QJsonValue &value, const QString &field);

//! An activity type's label in the reports: the lead workspace's title of the type (the type
//! key itself when it has none).
QString leadActivityTypeText(const QString &type);
//! An activity type's icon and colour; an unknown type is a grey circle.
struct LeadLook
{
    QString icon;
    QColor color;
};
LeadLook leadActivityTypeLook(const QString &type);
//! A call result's label, "-" for an empty one; an unknown result is shown as itself.
QString leadCallResultText(const QString &result);

//! A lead status chip's text and colour; an unknown status is itself, in grey.
struct LeadStatusChip
{
    QString text;
    QColor color;
};
LeadStatusChip leadStatusChip(const QString &status);
//! The status change of an activity: both statuses of a "status_change" that carries both,
//! joined by " → " as the export writes it; "-" otherwise.
QString leadStatusChangeText(const QJsonObject &row);

//! A won lead's revenue as money text: a number or a numeric text ("750.25", "1.234,56");
//! "-" for none or an unreadable one.
QString leadRevenueText(const QJsonValue &value);
//! A won lead's state: "onaylandi" in green when `isActive` is false, "bekliyor" in red
//! otherwise (true or missing).
LeadStatusChip leadWonState(const QJsonValue &isActive);

//! The activities of an interaction row: its "activities" list, empty when it is none.
QList<QJsonObject> leadRowActivities(const QJsonObject &row);
//! The activity pill's text: the count, a blank and "aktivite".
QString leadActivityPillText(int count);

} // namespace crm
