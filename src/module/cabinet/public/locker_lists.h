#pragma once

// The locker panels and the locks of a panel as record lists whose rows read as a table, under
// a strip of the pages' own (`Paneller`, `Kilitler`): their descriptions and what both compose
// on the kit's page.

#include "page/record_list/record_list_descriptor.h"

#include <QString>
#include <functional>
#include <optional>

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace cabinet {

//! The panels list: "liste" with the branch value `branch` gives (none: no branch), its rows
//! painted as a table; in technical mode a delete through "remove".
recordlist::Descriptor panelsDescriptor(bool teknikMod,
                                        std::function<std::optional<QString>()> branch = {});

//! The locks of the panel `panelId`: "kilitler/<panel>", its rows painted as a table with the
//! ticks `ticked` tells; `loading` runs as each load starts; in technical mode a delete through
//! "kilit-sil".
recordlist::Descriptor locksDescriptor(QString panelId, bool teknikMod = false,
                                       std::function<bool(const QString &id)> ticked = {},
                                       std::function<void()> loading = {});

//! What the locker lists compose on the kit's page under their strip: no kit header, the busy
//! bar without room of its own (the rows start right under the table's header), and the add,
//! edit and delete requests their own (the strip's add button, their own forms and questions).
void composeLockerList(recordlist::RecordListPage &page);

//! The panels list composed for its strip, with its first load started; the calls `calls` has
//! stand in for the server's. A host connects to the list after its first load has started: it
//! reads the list's state as it connects, and the load's answer comes later.
recordlist::RecordListPage *createPanelListPage(bool teknikMod,
                                                std::function<std::optional<QString>()> branch,
                                                recordlist::Calls calls = {});
//! The locks of `panelId` the same way.
recordlist::RecordListPage *createLockListPage(QString panelId, bool teknikMod,
                                               std::function<bool(const QString &id)> ticked,
                                               std::function<void()> loading,
                                               recordlist::Calls calls = {});

} // namespace cabinet
