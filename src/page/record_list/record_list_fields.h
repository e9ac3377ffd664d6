#pragma once

// Builders of the form fields and choice lists that several record-list pages share, so that a
// page states only what is its own (keys and texts).

#include "core/model/server_record.h"
#include "page/record_list/record_list_descriptor.h"

#include <QList>
#include <QString>
#include <optional>

namespace widget {
class BranchNotifier;
}

namespace recordlist {

//! A text input under `key` with the hint `hintKey` that refuses a blank entry: with the words
//! of `requiredKey`, or without a word (the form simply stays open).
Field requiredText(QString key, QString hintKey, std::optional<QString> requiredKey = std::nullopt);
//! A tick under `key` labelled with the text of `hintKey`, sent as a bool.
Field checkbox(QString key, QString hintKey);

//! Every branch `branches` holds, in its order: the branch's "objectId" and its "branchName";
//! none without a branch state.
QList<Choice> branchChoices(const widget::BranchNotifier *branches);
//! The same for the branches `branches`.
QList<Choice> branchChoices(const QList<core::ServerRecord> &branches);
//! "true" labelled with the text of `yesKey`, then "false" with that of `noKey`.
QList<Choice> yesNoChoices(const QString &yesKey, const QString &noKey);

} // namespace recordlist
