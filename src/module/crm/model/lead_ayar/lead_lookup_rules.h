#pragma once

// The lead lookups' rules without widgets: the fixed choice lists (platforms, reason statuses,
// action types), the duplicate-platform check, the sources' grouping and the bodies the five
// editors send.

#include "core/model/ordered_json.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace crm {

struct LeadChoice
{
    QString key;
    QString label;
};
//! The fourteen platforms a social source is tied to, in their order.
const QList<LeadChoice> &leadSocialPlatforms();
//! The six statuses a reason is given for; each is its own label.
const QStringList &leadReasonStatuses();
//! The twelve action types of a template; each is its own label.
const QStringList &leadTemplateActionTypes();

//! Whether another source than `excludeId` already holds the platform `code` (social or not,
//! exact comparison). An empty code is never held.
bool isDuplicatePlatform(const QList<QJsonObject> &sources, const QString &code,
                         const std::optional<QString> &excludeId);

//! The group of a source: social only for an "isSocial" that is JSON true.
enum class LeadSourceGroup { social, other };
LeadSourceGroup leadSourceGroup(const QJsonObject &source);

//! The bodies of "add" and "update", keys in their order; texts trimmed. `values` are the
//! form's values by key.
core::OrderedJsonObject leadSourceBody(const QJsonObject &values);
core::OrderedJsonObject leadCategoryBody(const QJsonObject &values);
core::OrderedJsonObject leadReasonBody(const QJsonObject &values);
core::OrderedJsonObject leadPlaybookBody(const QJsonObject &values);
core::OrderedJsonObject leadTemplateBody(const QJsonObject &values);

} // namespace crm
