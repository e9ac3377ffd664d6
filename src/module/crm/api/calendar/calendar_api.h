#pragma once

// The personal CRM calendar's requests (module path "crm/calendar"): a range, a new
// appointment, a change, a move and a deletion. Date-times go as local wall-clock texts without
// a zone; the entry's own kind travels with every change, since the server keeps kinds apart.
// Every call yields the request layer's result unchanged.

#include "core/api/api_request.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"

#include <QCoroTask>
#include <QDateTime>
#include <optional>

namespace crm {

//! "2024-03-05T14:30:00.000", local, no zone.
QString calendarDateText(const QDateTime &moment);
//! The body of a new or changed appointment: "startDate", "expiryDate", "tumGun", "message",
//! "customerId" (null without one), "type".
core::OrderedJsonObject appointmentBody(const QDateTime &start, const QDateTime &end, bool allDay,
                                        const QString &message,
                                        const std::optional<QString> &customerId,
                                        const QString &type);

class CalendarApi : public core::ApiRequest
{
public:
    QCoro::Task<core::RestResult> getCalendar(QDateTime startDate, QDateTime expiryDate);
    QCoro::Task<core::RestResult> addAppointment(QDateTime startDate, QDateTime expiryDate,
                                                 bool tumGun, QString message,
                                                 std::optional<QString> customerId);
    QCoro::Task<core::RestResult>
    updateAppointment(QString id, QDateTime startDate, QDateTime expiryDate, bool tumGun,
                      QString message, std::optional<QString> customerId, QString type);
    QCoro::Task<core::RestResult> deteleAppointment(QString id, QString type);
    QCoro::Task<core::RestResult> timeChangeAppointment(QString id, QDateTime startDate,
                                                        QDateTime expiryDate, QString type);

private:
    const QString m_module = QStringLiteral("crm/calendar");
};

} // namespace crm
