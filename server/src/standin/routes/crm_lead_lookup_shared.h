#pragma once

// The lead lookups the lead settings pages keep, one module path each below "crm/lead/"
// ("source", "category", "status-reason", "playbook", "action-template"): the shared parts of
// their route files. Each class is a plain record list (`registerCrud`): GET "list", POST "add",
// PATCH "update/:id", DELETE "delete/:id"; any staff user reads, the writes need the page's key
// ("crm-leadSourceEdit" ... "crm-leadActionTemplateEdit").

#include "standin/crud.h"
#include "standin/routes/crm_lead_shared.h"

#include <QStringList>

namespace standin {
namespace crm {

//! The fourteen platforms a social lead source may be tied to.
const QStringList &crmSocialPlatforms();
//! The six statuses a status reason may be given for.
const QStringList &crmReasonStatuses();
//! The twelve action types of an action template.
const QStringList &crmTemplateActionTypes();

//! The trimmed, required "name" of a lookup body; 400 `refusal` when blank.
QString crmLookupName(const RequestContext &context, const QString &refusal);

//! The crud routes of one lookup at "crm/lead/<path>/…", its writes behind `editCode`.
CrudRoutes crmLookupRoutes(const QString &className, const QString &path, const QString &editCode,
                           CrudHooks hooks);

} // namespace crm
} // namespace standin
