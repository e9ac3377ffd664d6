#pragma once

// The board view's dialogs around the board: adding a participant with a role, the list of
// participants (removing any but the admin), and the archive box (an archived card opened
// read-only, or restored into a chosen list).

#include <QJsonValue>
#include <QString>

class QWidget;

namespace crm {

class IstakipPanoNotifier;

//! A participant's "createdAt" (a date-time text) as its local day "dd.MM.yyyy"; "-" when
//! absent or unreadable.
QString participantDate(const QJsonValue &value);

void showUserRoleDialog(QWidget *context, IstakipPanoNotifier *notifier);
void showParticipantsDialog(QWidget *context, IstakipPanoNotifier *notifier);
void showArchiveBox(QWidget *context, IstakipPanoNotifier *notifier);

} // namespace crm
