#pragma once

// The cells the follow-up, call and wishes reports draw alike: a time as its local date over its
// local time, the header of centred keys; the profile a link opens, and the dialog that shows a
// long note whole.

#include "report/column/auto_report_column.h"
#include "report/column/cell_builders.h"
#include "report/notifier/report_notifier.h"
#include "report/page/core_report_page.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace widget {
class BranchNotifier;
}

namespace crm {

//! The date over its time, both local, "-" for each part that is missing.
report::CellView trDateCell(const QJsonValue &value);
//! The header of translated `keys`, centred but for the columns `startAligned` names.
QList<report::ReportHeaderCell> trHeader(const QStringList &keys, QList<int> startAligned = {});
//! Opens the member profile of `userId`; nothing for an empty id.
void trOpenProfile(QWidget *context, const QString &userId);
//! A dialog titled "mesaj_detay" holding the whole `text`; a tap outside closes it.
void trShowText(QWidget *context, const QString &text);
//! Puts the report into `host` over the app's branch state (or `branches`).
void trMount(QWidget *host, report::Report &page, widget::BranchNotifier *branches);
//! The nested `key` of a row's object `parent` as text.
QString trNested(const QJsonObject &row, const char *parent, const char *key);

} // namespace crm
