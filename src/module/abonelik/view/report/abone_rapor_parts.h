#pragma once

// What the membership report pages share: the column description (header, widths, cell) from
// which a row report answers its header, widths and cells; the avatar, member link and date
// cells; the package checklist and the drop-down options of the member reports; opening a
// member's profile; and mounting a report page in its host.

#include "report/page/core_report_page.h"
#include "widget/dropdown/drop_down_model.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QWidget>
#include <functional>

namespace widget {
class BranchNotifier;
}

namespace abonelik::rapor {

//! One column of a row report: its header, its widths and its cell.
struct Column
{
    QString header;
    bool centred = false;
    bool boldHeader = true;
    report::TableSize wide;
    report::TableSize narrow;
    std::function<report::CellView(const QJsonObject &row)> cell;
};

QList<report::ReportHeaderCell> headerCells(const QList<Column> &columns);
QList<report::TableSize> columnWidths(const QList<Column> &columns, bool wide);
QList<report::CellView> rowCells(const QList<Column> &columns, const QJsonObject &row);

//! A plain text cell; empty for an empty text.
report::CellView textCell(QString text, bool centred = false);
//! The avatar cell of a report row: the member's initials in a round picture, centred.
report::CellView avatarCell(const QString &name, const QString &avatarUrl, bool isWoman = false);
//! The member link of a movement row: `customername` (the "bilinmiyor" text when absent), blue
//! when the row has a `userId`, grey when not.
report::CellView memberLinkCell(const QJsonObject &row);
//! A member's name as a link: blue while `linked`, grey otherwise.
report::CellView linkCell(QString name, bool linked);
//! Opens the member profile of `userId` from `context`, titled with the "profil_sayfasi" text on
//! a narrow window and with `name` otherwise; nothing for an empty id.
void openMember(QWidget *context, const QString &userId, const QString &name);

//! The package checklist from the records of the packages on offer: the identifier "objectId",
//! the label "name" followed by " (<branchName>)" for a package of one branch with a named
//! branch; all unchecked, in the records' order. Entries without an identifier are left out.
QList<report::CoreReportCheckItem> packageChecklist(const QJsonArray &records);
//! The query types "hepsi", "abonelik", "seans" labelled by `allKey`, "abonelikler",
//! "seanslar".
QList<widget::SDropDownModel> queryTypeOptions(const QString &allKey);
//! 1 to 365 as values, each labelled "<n> <suffix text>"; with `withAll` first "hepsi".
QList<widget::SDropDownModel> numberOptions(const QString &suffixKey, bool withAll);

//! Lays the host's report page into `host`: the branch source, the table's taps handed to
//! `press` with the row and the column, and the back control closing the host.
void mount(QWidget *host, report::Report &page, widget::BranchNotifier *branches,
           std::function<void(const QJsonObject &row, int column)> press);

} // namespace abonelik::rapor
