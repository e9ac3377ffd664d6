#pragma once

// The lead workspace's rules without widgets: status tables, the bell's badge, the WhatsApp
// number, the status-note rule, task grouping and order, the tasks badge, activity titles and
// payload chips, and the date texts. The pages only lay these out.

#include "core/i18n/value_keys.h"
#include "core/model/server_record.h"

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace crm {

// ---- statuses -----------------------------------------------------------------------------------

//! A missing status counts as "new".
QString leadStatus(const core::ServerRecord &lead);
//! "won" and "lost".
bool isClosedStatus(const QString &status);
//! A lead's "status" ("new", "contacted", …) as every CRM page shows it.
const core::ValueKeys &leadStatusKeys();
//! The text key of a status; none for an unknown one, which is shown as it came.
std::optional<QString> statusTextKey(const QString &status);
//! The translated status name, or the key itself.
QString statusText(const QString &status);

//! One row of the change-status popup.
struct StatusOption
{
    QString key;
    QString labelKey;
    bool current = false;
};
//! The popup's rows for a lead's stored status (empty = none): "new" only when the status is
//! exactly "new", then "contacted" to "negotiation"; the current one marked.
QList<StatusOption> statusOptions(const QString &storedStatus);

//! Whether a status change may be sent. The change dialog needs a note of 30 trimmed characters;
//! the won and lost dialogs accept a chosen reason in its place.
bool statusNoteAccepted(const QString &note, bool reasonChosen, bool reasonMayReplaceNote);

//! The deletion confirmation's message key for a status.
QString deleteMessage(const QString &status);

// ---- the bell and the tasks badge ---------------------------------------------------------------

//! The bell's badge: none at 0 or below, the count up to 999, "999+" above.
std::optional<QString> bellBadgeText(int count);
//! The tasks tab's badge: none at 0, the count up to 99, "99+" from 100 on.
std::optional<QString> tasksBadgeText(int pendingCount);

// ---- WhatsApp -----------------------------------------------------------------------------------

//! The click-to-chat number of a stored phone text: "+" and digits only, a national "0" dropped,
//! "+90" in front of a number without a country code. None when the text holds no digit, so
//! nothing is opened for it.
std::optional<QString> whatsappNumber(const QString &gsmNo);
//! The click-to-chat address: `base` (the deployment's setting) and the encoded number; empty
//! when there is no number or no setting.
QUrl whatsappAddress(const QString &base, const QString &gsmNo);

// ---- tasks --------------------------------------------------------------------------------------

//! A missing status counts as "pending".
QString taskStatus(const core::ServerRecord &task);
struct TaskGroups
{
    QList<core::ServerRecord> pending;   //!< soonest due first
    QList<core::ServerRecord> completed; //!< latest completion first
    QList<core::ServerRecord> canceled;  //!< latest change first
    QList<core::ServerRecord> ordered() const { return pending + completed + canceled; }
    //! Tasks whose status is exactly "pending" (a missing one counts).
    int pendingBadgeCount = 0;
};
//! Groups and orders the tasks; a missing date counts as `now`.
TaskGroups groupTasks(const QList<core::ServerRecord> &tasks, const QDateTime &now);
//! The status label key of a task card: "tamamlandi", "iptal_edildi", "gecikmiş", "beklemede".
QString taskStateKey(const core::ServerRecord &task, const QDateTime &now);

// ---- dates --------------------------------------------------------------------------------------

//! A record's date-time (ISO text or {"__type":"Date","iso"}) in local time; invalid when absent.
QDateTime recordTime(const QJsonValue &value);
//! dd.MM.yyyy HH:mm of a moment as given; empty for an invalid one.
QString formatDateTime(const QDateTime &moment);
//! dd.MM.yyyy of an ISO text; a text that does not parse comes back unchanged.
QString formatDate(const QString &isoText);

// ---- activities ---------------------------------------------------------------------------------

//! The title of an activity: its title key translated, the two statuses of a status change,
//! or the type key itself.
QString activityTitle(const QString &type, const QString &oldStatus, const QString &newStatus);
//! The activity's icon name and colour.
struct KindLook
{
    QString icon;
    QColor color;
};
KindLook activityLook(const QString &type);
//! The text key of a call result; the dialog's and the display table's keys both have one.
QString callResultTextKey(const QString &result);
QString callResultIcon(const QString &result);
//! A social channel's shown name and icon.
QString socialChannelText(const QString &code);
QString socialChannelIcon(const QString &code);
QString priorityText(const QString &priority);

//! One detail chip of an activity.
struct PayloadChip
{
    QString text;
    QString icon;
};
//! The chips of an activity's payload by its type; clock texts written without a zone are shown
//! as written.
QList<PayloadChip> payloadChips(const QString &type, const QJsonObject &payload);

//! The activity kinds of the three tabs.
bool isNoteKind(const QString &type);
bool isCommunicationKind(const QString &type);
bool isInteractionKind(const QString &type);

//! A record's time as two lines in local time: "dd.MM.yyyy" over "HH:mm"; "-" on each line when
//! the value is missing or no time (the follow-up and portfolio rows).
struct DateCell
{
    QString date;
    QString time;

    bool operator==(const DateCell &) const = default;
};

} // namespace crm
