#pragma once

// The pages the CRM module opens by class name. The module builds its own (the lead board, the
// distribution, the analyses, the history, the member's leads); the lead settings and reports,
// follow-up, portfolio, boards and dataset pages and the member-profile controls of those areas
// come with their own modules, which put their builders here. Until one does, its page is the
// shell's "not built yet" panel under its own title.

#include "core/model/server_record.h"

#include <QHash>
#include <QString>
#include <functional>

class QWidget;

namespace crm {

using CrmPageBuilder = std::function<QWidget *()>;
using CrmMemberPageBuilder = std::function<QWidget *(const core::ServerRecord &member)>;

//! Builders by page class name ("VipMusterilerPage", "LeadCategory", ...).
QHash<QString, CrmPageBuilder> &crmPageFactories();
//! Builders of the member profile's pages and controls by class name ("ProfilKaraliste",
//! "GorusmeKayitlariProfile", "CrmMusteriEtiketPage").
QHash<QString, CrmMemberPageBuilder> &crmMemberPageFactories();

//! The page of `className`, or the not-built panel titled `title` (with its own bar when
//! `ownAppBar`).
QWidget *crmPage(const QString &className, const QString &title, bool ownAppBar);
QWidget *crmMemberPage(const QString &className, const core::ServerRecord &member,
                       const QString &title);

} // namespace crm
