#pragma once

// The rules the representative and portfolio pages share, as plain functions: the lead-state
// and segment badges (one text and colour for the screen and the export), the portfolio's
// filter options, the branch picker (none chosen means every branch), paging of a
// representative's customers, the record-date cell, the gender and the export rows.

#include "core/i18n/value_keys.h"
#include "module/crm/model/lead/lead_rules.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace crm {

//! A badge's text (translated) and fill colour.
struct PortfoyBadge
{
    QString text;
    QColor colour;

    bool operator==(const PortfoyBadge &) const = default;
};

//! The segment codes with their catalogue keys ("aktif_lead", "aktif", "azalan", "pasif",
//! "potansiyel").
const core::ValueKeys &portfoySegmentKeys();
//! A lead state's badge, compared without regard to case; none for a missing or null state
//! (the cell shows "-"). A state the table lacks shows itself in capitals on grey.
std::optional<PortfoyBadge> leadStatusBadge(const QJsonValue &status);
//! A segment's badge: "-" on grey for a missing or null one, an unknown one in capitals.
PortfoyBadge segmentBadge(const QJsonValue &segment);

//! One entry of a drop-down: its identifier and label.
struct PortfoyOption
{
    QString id;
    QString label;

    bool operator==(const PortfoyOption &) const = default;
};
//! The segment filter: the empty entry, then the five codes with their texts.
QList<PortfoyOption> segmentOptions();
//! The remaining-days filter: "1" to "365", each "n <gun_alti>".
QList<PortfoyOption> dayOptions();
//! Whether the remaining-days filter is shown for the chosen segment (hidden for "pasif",
//! "potansiyel" and "aktif_lead").
bool dayFilterShown(const std::optional<QString> &segment);
//! The "gun" sent: the chosen day count while its filter is shown, else none, so that a
//! hidden filter never narrows the list.
std::optional<QString> sentDays(const std::optional<QString> &segment,
                                const std::optional<QString> &days);

//! The branches as drop-down entries in list order: id "objectId", label "branchName" or
//! "Unknown Branch"; a branch without an id is left out.
QList<PortfoyOption> subeDropdownList(const QJsonArray &branches);
//! The branches a definition is sent for: the chosen ones, or every listed one when none is.
QStringList definedBranches(const QStringList &chosen, const QList<PortfoyOption> &branches);
//! The picker's starting ticks: a copy of the chosen ones, or every listed one.
QStringList pickerStart(const QStringList &chosen, const QList<PortfoyOption> &branches);
//! The define dialog's branch field: the chosen branches' labels in list order joined with
//! ", ", or the text of "sube_secin" when none is chosen.
QString branchFieldText(const QStringList &chosen, const QList<PortfoyOption> &branches);

//! Paging of a representative's customers: ask from the number listed; more remain while fewer
//! than "totalCount" are listed and the last page was not empty.
struct CustomerPaging
{
    int listed = 0;
    std::optional<int> total;
    bool lastEmpty = false;

    bool hasMore() const { return !lastEmpty && (!total || listed < *total); }
    int nextSkip() const { return listed; }
};

//! A record date in local time: "dd.MM.yyyy" over "HH:mm"; "-" on both lines for a value that
//! is missing or no date.
DateCell recordDateCell(const QJsonValue &value);

//! "isWoman" as text is "true" (the flag true or the text "true").
bool isWomanValue(const QJsonValue &value);
//! "Kadın" or "Erkek" in the interface language.
QString genderText(const QJsonValue &value);

//! A row value as text, "-" when missing, null or empty.
QString dashText(const QJsonValue &value);
//! "dd-MM-yyyy" in local time, or "-".
QString exportDate(const QJsonValue &value);
//! The portfolio export's nine values of a row, the representative first; the members nobody
//! holds export the same columns (their representative "-").
QStringList portfoyExportRow(const QJsonObject &row);
//! The customers-by-representative export's six values of a row under the representative the
//! rows were listed for.
QStringList customersExportRow(const QJsonObject &row, const QString &representativeName);

} // namespace crm
