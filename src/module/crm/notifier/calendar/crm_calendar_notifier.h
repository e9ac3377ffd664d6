#pragma once

// The state of one open CRM calendar: its entries by identifier (in the order they came), the
// dialogs' form, and the operations on the server.
//
// A range is asked for from its first day's 00:00 to the end of its last day. The newest reply
// for a range replaces what the page held in it (an entry another user deleted or moved away
// goes); an older reply that arrives later is dropped, and a reply asked for before this page
// changed an entry leaves that entry as the change made it. A failed load is kept (`loadFailure`)
// for the page to show with a retry, the entries stay. A move shows the entry at its new place at
// once and puts it back when the server refuses. Saves refuse a time that does not read, an end
// before the start and an empty text before anything is sent, and hand back the server's
// refusal.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/page/base_notifier.h"
#include "module/crm/api/calendar/calendar_api.h"
#include "module/crm/model/calendar/meeting.h"
#include "widget/calendar/calendar_geometry.h"

#include <QHash>
#include <QStringList>
#include <map>
#include <optional>

namespace widget {
class TextController;
}

namespace crm {

class CrmCalendarNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    explicit CrmCalendarNotifier(QObject *parent = nullptr);
    ~CrmCalendarNotifier() override;

    //! The entries, in the order they first came.
    QList<Meeting> meetings() const;
    std::optional<Meeting> meeting(const QString &id) const;
    //! Counts the changes of the entries (not of the loading flag): a page rebuilds what it
    //! shows of them only when it moved on.
    quint64 revision() const { return m_revision; }
    const std::optional<core::RestResult> &loadFailure() const { return m_failure; }

    QCoro::Task<> loadMeetings(QDate first, QDate last);
    QCoro::Task<core::RestResult> addAppointment();
    QCoro::Task<core::RestResult> editAppointment(QString id);
    QCoro::Task<core::RestResult> deleteAppointment(QString id, QString type);
    //! Nothing for an identifier the page does not hold (then nothing is sent).
    QCoro::Task<std::optional<core::RestResult>> timeChangeAppointment(QString id, QDateTime start,
                                                                       QDateTime end);

    // The dialogs' form; a dialog fills all of it when it opens.
    QDateTime startDate;
    QDateTime endDate;
    widget::TextController *messageController;
    widget::TextController *startTimeController;
    widget::TextController *endTimeController;
    bool allDay = false;
    std::optional<core::ServerRecord> selectedCustomer;

    //! The view the user last chose (the week when the page opens); kept without a notification.
    widget::CalendarMode view = widget::CalendarMode::week;

    //! Replaces the calendar's client (tests stage replies through their routes anyway).
    CalendarApi &api() { return m_api; }

private:
    void store(Meeting meeting);
    bool changedSince(const QString &id, quint64 generation) const;
    //! The span the form would send, or its refusal as a failed result.
    std::optional<core::RestResult> formRefusal(SaveSpan &span, bool requireText) const;
    Meeting fromReply(const core::RestResult &reply, const QString &id, const Meeting &kept) const;

    CalendarApi m_api;
    QHash<QString, Meeting> m_byId;
    QStringList m_order;
    //! The loads of each range (a map: its entries stay where they are while loads run).
    std::map<QString, core::LatestRequest> m_rangeLoads;
    //! When this page last changed an entry: a reply asked for before that knows nothing of it.
    QHash<QString, quint64> m_touched;
    quint64 m_generation = 0;
    quint64 m_revision = 0;
    std::optional<core::RestResult> m_failure;
};

} // namespace crm
