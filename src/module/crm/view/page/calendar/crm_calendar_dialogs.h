#pragma once

// The personal calendar's entry dialogs over the page's `CrmCalendarNotifier`, whose form they
// fill completely when they open: the new entry ("etkinlik_ekle", at the tapped moment, an hour
// long) and the change of an entry ("etkinlik_duzenle"; a meeting reminder's text and customer
// stay as they are). Saves and the deletion go through `core::awaitedSave`: a time that does
// not read, an end before the start, an empty new text or the server's refusal are said and the
// dialog stays; a done one closes it. Complete with true once the server took the change.

#include "module/crm/model/calendar/meeting.h"

#include <QCoroTask>
#include <QDateTime>

class QWidget;

namespace crm {

class CrmCalendarNotifier;

QCoro::Task<bool> openNewEntryDialog(QWidget *context, CrmCalendarNotifier *notifier, QDateTime at);
QCoro::Task<bool> openEditEntryDialog(QWidget *context, CrmCalendarNotifier *notifier,
                                      Meeting entry);

} // namespace crm
