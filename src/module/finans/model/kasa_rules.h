#pragma once

// Rules of the cash register pages that need no server and no screen: the register record the
// page keeps, the branch choices of its dialogs, the status figures' text and the status search.

#include "core/model/server_record.h"
#include "widget/dropdown/drop_down_model.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace finans::kasa {

//! The register record of the registers page, made from one element of the list reply: exactly
//! "objectId" (null when missing), "name" ("" when missing), "primary" (false when missing),
//! "__className" and "branch" (null when missing; null means every branch).
QJsonObject registerRecord(const QJsonValue &element);

//! The register's branch id; "" for a register of every branch.
QString branchIdOf(const QJsonObject &record);
//! The register's branch name; none for a register of every branch.
std::optional<QString> branchNameOf(const QJsonObject &record);
//! True for the main register.
bool isPrimary(const QJsonObject &record);
//! The record's "objectId" as text.
QString idOf(const QJsonObject &record);

//! The branch choices of the register dialogs, in list order: records without an id are left
//! out, an id given twice is offered once with its first record's label, a record without
//! "branchName" is labelled "Unknown Branch".
QList<widget::SDropDownModel> branchEntries(const QList<core::ServerRecord> &branches);

//! What goes to the server for a chosen branch id: the id, or none (JSON null, every branch)
//! for "" and for an id of blanks.
std::optional<QString> branchForWire(const QString &chosenId);

//! The branch record a register takes after the server accepted `branchId`: none for every
//! branch; the listed record of that id; the register's own record when the id is the one it
//! already had (a branch the page does not list stays as it was); else a record holding the id.
std::optional<QJsonObject> branchAfterChange(const QJsonObject &record,
                                             const std::optional<QString> &branchId,
                                             const QList<core::ServerRecord> &branches);

//! A status figure as the server sent it: a number in plain decimal without grouping or
//! exponent ("12.5", "1500", "-300.75"), a text as it is, "-" when the figure is missing.
QString figureText(const QJsonValue &value);

//! The records whose `nameKey` text contains `search` ignoring case (Unicode lower case, no
//! Turkish rule), in order; every record for an empty search.
QList<QJsonObject> searchByName(const QList<QJsonObject> &records, const QString &nameKey,
                                const QString &search);

} // namespace finans::kasa
