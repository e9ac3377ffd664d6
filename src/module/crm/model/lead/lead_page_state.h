#pragma once

// The lead detail page's one state, read by its tabs and dialogs. A load replaces it as a whole
// from the detail reply; nothing is patched into it locally.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/crm/model/lead/lead_rules.h"

#include <QList>
#include <QString>
#include <optional>

namespace crm {

namespace tab {
inline const QString ciro = QStringLiteral("ciro");
inline const QString aktiviteler = QStringLiteral("aktiviteler");
inline const QString gorevler = QStringLiteral("gorevler");
inline const QString notlar = QStringLiteral("notlar");
inline const QString iletisimler = QStringLiteral("iletisimler");
inline const QString etkilesimler = QStringLiteral("etkilesimler");
inline const QString playbook = QStringLiteral("playbook");
} // namespace tab

struct SocialChannel
{
    QString key;
    QString label;
};

//! What one detail reply holds, classified for the tabs.
struct LeadData
{
    core::ServerRecord lead;
    QList<core::ServerRecord> activities;
    QList<core::ServerRecord> allActivities;
    QList<core::ServerRecord> notes;
    QList<core::ServerRecord> communications;
    QList<core::ServerRecord> interactions;
    QList<core::ServerRecord> playbooks;
    QList<core::ServerRecord> actions;
    TaskGroups tasks;
    QList<SocialChannel> socialChannels;

    QString status() const { return leadStatus(lead); }
    bool isClosed() const { return isClosedStatus(lead.get(QStringLiteral("status")).toString()); }
    bool isRemoved() const { return lead.get(QStringLiteral("remove")).toBool(false); }
    bool hasOwner() const { return lead.get(QStringLiteral("ownerId")).isString(); }
    //! The activity a completed task names, if it is among this cycle's.
    std::optional<core::ServerRecord> activity(const QString &objectId) const;
};

//! The data of a successful detail reply; none when it failed, lacks "lead" or one of the four
//! lists, or holds a record without "__className" (the page then keeps what it shows).
std::optional<LeadData> leadDataFromReply(const core::RestResult &reply, const QDateTime &now);

} // namespace crm
