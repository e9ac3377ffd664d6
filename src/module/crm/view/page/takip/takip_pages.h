#pragma once

// The follow-up and call pages the CRM module opens by class name.

#include "module/crm/public/crm_pages.h"

class QWidget;

namespace crm {

//! Puts the follow-up, call and wishes pages into `pages`.
void registerTakipPages(QHash<QString, CrmPageBuilder> &pages);

//! Opens the call list of one group as a page titled with the group's name.
void openAramaListesi(QWidget *context, const QString &groupId, const QString &groupName);

} // namespace crm
